/*
 * Runs the file and folder routines against real files in a temporary work folder and checks what
 * is left on disk. Paths go in both in native form and in the designer's backslash form, since the
 * routines take either. Much of the weight lies on limits: links are not followed, empty folder
 * texts touch nothing, existing files are not overwritten, and a copy cannot feed on its own
 * output. The project counts read their root from the main form's cachePath, a shared value the
 * fixture saves and puts back.
 */
#include "support/harness.h"
#include "support/socketfile.h"
#include "utilities/UnitFunction.h"
#include "mainwindow/main.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

class FilesTest : public ProgramFolderTest {
protected:
    // The base class must go first: the work folder is made inside the temporary folder it
    // provides.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        work = m_dir->path() + QStringLiteral("/work/");
        QDir().mkpath(work);
        savedCachePath = FormMain->cachePath;
    }
    // The steps of SetUp are undone in reverse, so cachePath no longer points into the work folder
    // when the base class cleans up.
    void TearDown() override
    {
        FormMain->cachePath = savedCachePath;
        ProgramFolderTest::TearDown();
    }

    // Gives paths relative to root, hidden entries included, so two trees can be compared as
    // lists. Links show up as entries but are not entered, because the iterator is not told to
    // follow them.
    static QStringList listing(const QString& root)
    {
        QStringList out;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(root).relativeFilePath(it.next());
        // The iterator promises no order; sorting makes the list fit for a direct comparison.
        out.sort();
        return out;
    }

    QString work;
    QString savedCachePath;
};

// Gaps are filled from below: with page1 and page3 taken the answer is page2, not page4.
TEST_F(FilesTest, UniqueFileNameTakesTheFirstFreeNumber)
{
    struct Case {
        QStringList files;
        QStringList folders;
        QString expected;
    };
    const QList<Case> cases = {
        {{}, {}, "page1.xml"},
        {{"page1.xml"}, {}, "page2.xml"},
        {{"page1.xml", "page3.xml"}, {}, "page2.xml"},
        {{"page1.xml", "page2.xml"}, {}, "page3.xml"},
        {{}, {"page1.xml"}, "page1.xml"},       // a folder of that name does not count
        {{"PAGE1.XML"}, {}, "page2.xml"},       // names match case-insensitively, as on Windows
    };
    for (const Case& c : cases) {
        const QString dir = work + "u/";
        // Each case starts from an empty folder, otherwise files of the previous case would occupy
        // numbers.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        for (const QString& f : c.files)
            testsupport::writeBytes(dir + f, "x");
        for (const QString& f : c.folders)
            QDir().mkpath(dir + f);
        const QString folder = platform::fs::designer(dir);
        // The result is the folder text as it was passed in with the name appended, so the caller
        // stays in the path form it used.
        EXPECT_EQ(TFormFunction::uniqueFileName(folder, "page", ".xml"), folder + c.expected)
            << c.files.join(',').toStdString();
    }
}

// Handing out a taken name would let the caller overwrite an existing page.
TEST_F(FilesTest, UniqueFileNameFailsWhenEveryCandidateIsTaken)
{
    for (int i = 1; i <= 3; ++i)
        testsupport::writeBytes(work + QStringLiteral("page%1.xml").arg(i), "x");
    // The last argument is the highest number tried, itself included: with three pages taken, 3
    // fails and 4 yields page4.
    EXPECT_THROW(TFormFunction::uniqueFileName(work, "page", ".xml", 3), platform::EFileError);
    EXPECT_EQ(TFormFunction::uniqueFileName(work, "page", ".xml", 4), work + "page4.xml");
}

TEST_F(FilesTest, DeleteDirRemovesTheWholeTreeHiddenFilesIncluded)
{
    // The tree mixes a hidden file deep down, a hidden folder and an empty one, since a plain
    // listing would miss the hidden entries and the folder could then not be removed.
    testsupport::writeBytes(work + "tree/a/b/c/.hidden", "h");
    testsupport::writeBytes(work + "tree/a/file.txt", "f");
    testsupport::writeBytes(work + "tree/.dot/x", "x");
    QDir().mkpath(work + "tree/empty");
    TFormFunction::deleteDir(platform::fs::designer(work + "tree"));
    EXPECT_FALSE(QFileInfo::exists(work + "tree"));

    TFormFunction::deleteDir(work + "missing\\"); // nothing happens
    // The parent must survive a call for a folder that does not exist below it.
    EXPECT_TRUE(QFileInfo::exists(work));
}

// A run that removes a folder and makes it again in another case writes into the new
// one: the folder it saw before is not believed after the removal.
TEST_F(FilesTest, DeleteDirWithinARunForgetsTheFolder)
{
    // The cache has to live across the removal and the second lookup; it stands for one run of the
    // program's work.
    const platform::fs::ListingCache run;
    QDir().mkpath(work + "out");
    // This first lookup makes the run see "out"; without it there would be nothing to forget.
    EXPECT_EQ(platform::fs::native(platform::fs::designer(work + "out/a.html")), work + "out/a.html");
    TFormFunction::deleteDir(platform::fs::designer(work + "out"));
    QDir().mkpath(work + "OUT");
    // A remembered "out" would give out/b.html, a path that no longer exists where case matters.
    // The fresh look finds OUT and uses its spelling.
    EXPECT_EQ(platform::fs::native(platform::fs::designer(work + "out/b.html")), work + "OUT/b.html");
}

TEST_F(FilesTest, ClearDirKeepsTheFolderEmpty)
{
    testsupport::writeBytes(work + "tree/a/b.txt", "b");
    testsupport::writeBytes(work + "tree/.hidden", "h");
    // The trailing separator is added on purpose, as callers may pass a folder with or without
    // one.
    TFormFunction::clearDir(platform::fs::designer(work + "tree") + "\\");
    EXPECT_TRUE(QFileInfo(work + "tree").isDir());
    EXPECT_TRUE(listing(work + "tree").isEmpty());
    TFormFunction::clearDir(work + "missing"); // nothing happens
}

// Following a link would delete the user's files outside the folder being removed.
TEST_F(FilesTest, DeleteAndClearRemoveLinksButNotWhatTheyPointTo)
{
    testsupport::writeBytes(work + "outside/keep.txt", "k");
    testsupport::writeBytes(work + "outsidefile.txt", "k");
    for (const bool clearOnly : {false, true}) {
        testsupport::writeBytes(work + "tree/own.txt", "o");
        // Asserted, because without the links the checks below would pass while proving nothing.
        ASSERT_TRUE(QFile::link(work + "outside", work + "tree/dirlink"));
        ASSERT_TRUE(QFile::link(work + "outsidefile.txt", work + "tree/filelink"));
        if (clearOnly)
            TFormFunction::clearDir(work + "tree");
        else
            TFormFunction::deleteDir(work + "tree");
        // This is the one difference between the two routines: clearing leaves the folder itself,
        // deleting takes it away.
        EXPECT_EQ(QFileInfo(work + "tree").isDir(), clearOnly);
        // isSymLink looks at the entry itself, so it would also notice a link left behind with its
        // target gone.
        EXPECT_FALSE(QFileInfo(work + "tree/dirlink").isSymLink());
        EXPECT_EQ(testsupport::readBytes(work + "outside/keep.txt"), "k");
        EXPECT_EQ(testsupport::readBytes(work + "outsidefile.txt"), "k");
        // After clearDir the empty folder is still there; removing it gives the next pass and the
        // linked-folder case below a fresh start.
        QDir(work + "tree").removeRecursively();
    }

    // A folder that is itself a link: the link goes, the target stays.
    ASSERT_TRUE(QFile::link(work + "outside", work + "linked"));
    TFormFunction::deleteDir(work + "linked");
    EXPECT_FALSE(QFileInfo(work + "linked").isSymLink());
    EXPECT_EQ(testsupport::readBytes(work + "outside/keep.txt"), "k");
}

// An empty folder text would otherwise mean the working folder.
TEST_F(FilesTest, EmptyFolderTextRemovesNothing)
{
    const QString cwd = QDir::currentPath();
    testsupport::writeBytes(work + "cwd/canary.txt", "c");
    // The working folder is moved to one with a canary file, so an empty text taken as the working
    // folder would cost only this file and the test would show it.
    QDir::setCurrent(work + "cwd");
    TFormFunction::deleteDir("");
    TFormFunction::clearDir("");
    // Restored before the check, so later tests do not run from a temporary folder that is about
    // to vanish.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QFile::exists(work + "cwd/canary.txt"));
}

TEST_F(FilesTest, CopyDirKeepsExistingFilesAndRecreatesNesting)
{
    testsupport::writeBytes(work + "src/a.txt", "new a");
    testsupport::writeBytes(work + "src/b.txt", "new b");
    testsupport::writeBytes(work + "src/d1/d2/deep.txt", "deep");
    testsupport::writeBytes(work + "src/.hidden", "h");
    QDir().mkpath(work + "src/emptydir");
    testsupport::writeBytes(work + "dst/a.txt", "old a");
    testsupport::writeBytes(work + "dst/mine.txt", "mine");

    // The source has no trailing separator and the destination has one; both must work. A file
    // already present counts as handled, which is why the answer is true although a.txt was not
    // copied.
    EXPECT_TRUE(TFormFunction::copyDir(platform::fs::designer(work + "src"), platform::fs::designer(work + "dst") + "\\"));
    EXPECT_EQ(testsupport::readBytes(work + "dst/a.txt"), "old a");
    EXPECT_EQ(testsupport::readBytes(work + "dst/b.txt"), "new b");
    EXPECT_EQ(testsupport::readBytes(work + "dst/d1/d2/deep.txt"), "deep");
    EXPECT_EQ(testsupport::readBytes(work + "dst/.hidden"), "h");
    EXPECT_TRUE(QFileInfo(work + "dst/emptydir").isDir());
    EXPECT_EQ(testsupport::readBytes(work + "dst/mine.txt"), "mine");

    // Several missing levels of the destination are created on the way.
    EXPECT_TRUE(TFormFunction::copyDir(work + "src", work + "new/level/dst"));
    EXPECT_EQ(testsupport::readBytes(work + "new/level/dst/d1/d2/deep.txt"), "deep");
}

// A file that cannot be copied used to be skipped in silence and the copy reported whole.
TEST_F(FilesTest, CopyDirReportsAFileItCouldNotCopyAndCopiesTheRest)
{
    testsupport::writeBytes(work + "src/a.txt", "a");
    testsupport::writeBytes(work + "src/sub/b.txt", "b");
    // A socket file appears in the folder but cannot be opened and read like a normal file, which
    // makes the copy fail even for a user who may read everything.
    ASSERT_TRUE(testsupport::makeSocketFile(work + "src/sub/unreadable"));
    EXPECT_FALSE(TFormFunction::copyDir(work + "src", work + "dst"));
    EXPECT_EQ(testsupport::readBytes(work + "dst/a.txt"), "a");
    // b.txt sits beside the file that fails, so the copy must go on within the same folder, not
    // just with the others.
    EXPECT_EQ(testsupport::readBytes(work + "dst/sub/b.txt"), "b");
}

TEST_F(FilesTest, CopyDirOfAMissingSourceRaisesToTheCaller)
{
    EXPECT_THROW(TFormFunction::copyDir(work + "missing", work + "dst"), platform::EFileError);
    // The source is checked before anything is created, so a failed call leaves no empty
    // destination behind.
    EXPECT_FALSE(QFileInfo::exists(work + "dst"));
}

// A link back up the tree, or a destination inside the source, would copy forever.
TEST_F(FilesTest, CopyDirCannotLoop)
{
    testsupport::writeBytes(work + "src/a.txt", "a");
    testsupport::writeBytes(work + "src/sub/b.txt", "b");
    testsupport::writeBytes(work + "outside.txt", "secret");
    // Three kinds of link are set up: one to a folder above itself, one to a file outside the
    // source and one to a file inside it.
    ASSERT_TRUE(QFile::link(work + "src", work + "src/sub/up"));
    ASSERT_TRUE(QFile::link(work + "outside.txt", work + "src/leak.txt"));
    ASSERT_TRUE(QFile::link(work + "src/a.txt", work + "src/alias.txt"));

    EXPECT_TRUE(TFormFunction::copyDir(work + "src", work + "dst"));
    // The links "up" and "leak.txt" are left out, while "alias.txt" arrives as a file of its own
    // because its target lies inside the source. Leaving links out does not count as a failure, so
    // the copy still answers true.
    EXPECT_EQ(listing(work + "dst"), QStringList({"a.txt", "alias.txt", "sub", "sub/b.txt"}));
    EXPECT_FALSE(QFileInfo(work + "dst/alias.txt").isSymLink());

    EXPECT_TRUE(TFormFunction::copyDir(work + "src", work + "src/sub/copy"));
    EXPECT_EQ(testsupport::readBytes(work + "src/sub/copy/a.txt"), "a");
    EXPECT_EQ(testsupport::readBytes(work + "src/sub/copy/sub/b.txt"), "b");
    // The destination lies inside the source here; its parent "sub" is copied, but the destination
    // folder itself is passed over, which ends the recursion.
    EXPECT_FALSE(QFileInfo::exists(work + "src/sub/copy/sub/copy"));
}

TEST_F(FilesTest, CountLocalProjectsCountsLocalFoldersOfThatName)
{
    const QString root = work + "projects/";
    // A project counts when its id element is present but empty and its name matches exactly. For
    // "Shop" that leaves p1 and the indented file in the last row, so 2; "shop" matches p5 alone,
    // whose short form of the empty element counts as well.
    const QList<std::pair<QString, QByteArray>> projects = {
        {"p1", "<project><id></id><name>Shop</name></project>"},
        {"p2", "<project><id>123</id><name>Shop</name></project>"}, // a cloud project
        {"p3", ""},                                                   // no project file
        {"p5", "<project><id/><name>shop</name></project>"},          // name compared with case
        {"p6", "<project><name>Shop</name></project>"},               // no id element
        {QStringLiteral("商店"), "<project>\r\n\t<id></id>\r\n\t<name>Shop</name>\r\n</project>"},
    };
    for (const auto& [folder, xml] : projects) {
        QDir().mkpath(root + folder);
        if (!xml.isEmpty())
            testsupport::writeBytes(root + folder + "/main.xml", xml);
    }
    // A file directly under the root that bears the wanted name must not be taken for a project
    // folder.
    testsupport::writeBytes(root + "Shop", "a plain file");
    FormMain->cachePath = platform::fs::designer(root);
    EXPECT_EQ(TFormFunction::countLocalProjects("Shop"), 2);
    EXPECT_EQ(TFormFunction::countLocalProjects("shop"), 1);
    EXPECT_EQ(TFormFunction::countLocalProjects("Other"), 0);

    // A root that does not exist gives a count of zero, not an error.
    FormMain->cachePath = platform::fs::designer(work + "none\\");
    EXPECT_EQ(TFormFunction::countLocalProjects("Shop"), 0);
}

// One unreadable project file used to make the whole count fail, so the name
// check of the new-project dialog could not run at all.
TEST_F(FilesTest, CountLocalProjectsSkipsAnUnreadableProjectFile)
{
    const QString root = work + "projects/";
    testsupport::writeBytes(root + "a/main.xml", "<project><id></id><name>Shop</name></project>");
    // The cut-off file and the empty one lie between two good projects by name, so a count that
    // stopped at the first bad file in that order would give 1 instead of 2.
    testsupport::writeBytes(root + "b/main.xml", "<project><id></id><name>Sh");
    testsupport::writeBytes(root + "c/main.xml", "");
    testsupport::writeBytes(root + "d/main.xml", "<project><id></id><name>Shop</name></project>");
    FormMain->cachePath = platform::fs::designer(root);
    EXPECT_EQ(TFormFunction::countLocalProjects("Shop"), 2);
}

TEST_F(FilesTest, FileNameParts)
{
    // The split is made at the last dot, and only if no separator follows it: in "C:\\a.b\\file"
    // the dot belongs to the folder, so the name has no extension. " page .xml" is cut to " page "
    // and then trimmed. An empty extension does not tell "trailing." from "noext"; the stem does,
    // as it loses the dot.
    const QList<std::tuple<QString, QString, QString>> cases = {
        // name, without extension, extension
        {"page.xml", "page", "xml"},
        {"C:\\a.b\\file", "C:\\a.b\\file", ""},
        {"archive.tar.gz", "archive.tar", "gz"},
        {"noext", "noext", ""},
        {" page .xml", "page", "xml"},          // the part before the dot is trimmed
        {" plain ", " plain ", ""},             // without a dot nothing is trimmed
        {"C:file", "C:file", ""},
        {"C:.x", "C:", "x"},
        {"/home/u/a.b/file", "/home/u/a.b/file", ""},
        {"dir\\.hidden", "dir\\", "hidden"},
        {"trailing.", "trailing", ""},
    };
    for (const auto& [name, stem, ext] : cases) {
        EXPECT_EQ(TFormFunction::removeFileExt(name), stem) << name.toStdString();
        EXPECT_EQ(TFormFunction::getFileExtNoDot(name), ext) << name.toStdString();
    }
}

TEST_F(FilesTest, SelectFolderDialogAnswersInTheDesignersForm)
{
    // The old content shows that the answer replaces the variable and is not added to it.
    QString folder = "stale";
    // The queued text stands in for the user's choice, so no dialog has to be operated. It comes
    // back with backslashes and without its trailing separator.
    platform::ui::queueText("/home/user/site/");
    EXPECT_TRUE(TFormFunction::selectFolderDialog(nullptr, QStringLiteral("选择文件夹"), folder));
    EXPECT_EQ(folder, "\\home\\user\\site");
    // Exactly one dialog may have been recorded, and the next lines read it by index.
    ASSERT_EQ(platform::ui::records().size(), 1);
    EXPECT_EQ(platform::ui::records()[0].kind, "selectFolder");
    EXPECT_EQ(platform::ui::records()[0].caption, QStringLiteral("选择文件夹"));

    platform::ui::queueText("/");
    EXPECT_TRUE(TFormFunction::selectFolderDialog(nullptr, "t", folder));
    EXPECT_EQ(folder, "\\"); // a root keeps its separator

    platform::ui::queueText("");
    // An empty answer means no folder was chosen: the call returns false and also clears the
    // variable, so a caller cannot count on its earlier value after a refusal.
    EXPECT_FALSE(TFormFunction::selectFolderDialog(nullptr, "t", folder));
    EXPECT_EQ(folder, "");
}

} // namespace
