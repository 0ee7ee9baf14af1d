/*
 * Follows a page edit from the open tab into its file and its numbered undo snapshots, and from
 * there to the saved state and the closing question. The tests drive the main window `w` through
 * the fixture's helpers: `change` marks an edit, `savePage` writes it with a snapshot, and
 * `saveCommand` or `saveAll` makes the result the saved state. What they check is shared between
 * the tab lists, such as `tabWritten` and `tabSavedSnapshot`, the page file and the undo folder.
 * Order matters: a change has to be marked before the save that should pick it up.
 */
#include "mainwindow/tabs_fixture.h"
#include <QDateTime>

namespace {

using PageSaveTest = TabsTest;

// Reads the width out of snapshot bytes, so that a test can tell which edit a snapshot holds
// without comparing whole pages.
QString widthOf(const QByteArray& xml)
{
    platform::XmlDocument doc;
    doc.loadFromText(QString::fromUtf8(xml));
    return doc.documentElement().findChild(QStringLiteral("pageWidth")).text();
}

TEST_F(PageSaveTest, SnapshotsCountFromOneAndANewOneAfterUndoReplacesThoseAbove)
{
    // Opening takes the first snapshot before any edit, so the undo chain has the untouched page
    // at its bottom.
    open(3);
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1"}));
    for (const char* width : {"801", "802", "803"}) {
        change(QLatin1String(width));
        EXPECT_EQ(w->tabWritten[0], "false");
        w->savePage(QStringLiteral("redo"));
        EXPECT_EQ(w->tabWritten[0], "true");
    }
    // One snapshot from opening plus three saves gives four. The width saved in round n is
    // therefore in snapshot n + 1: 801 in 2, 802 in 3 and 803 in 4.
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1", "page3.2", "page3.3", "page3.4"}));
    EXPECT_EQ(widthOf(snapshot("page3", 2)), "801");
    EXPECT_EQ(snapshot("page3", 4), pageBytes(3));
    EXPECT_EQ(w->tabUndoPos[0], "0");
    // `savePage` writes the file but does not make it the saved state; that takes the save command
    // or save all, so closing now would still ask.
    EXPECT_EQ(w->tabSaved[0], "false");

    undoTo(3);
    undoTo(2);
    EXPECT_EQ(widthInFile(3), "801");
    // The page stands at snapshot 2, so this save becomes 3. The old 3 (802) and 4 (803) belong to
    // the undone branch and must go, or a redo would bring back edits that do not follow from 900.
    change(QStringLiteral("900"));
    w->savePage(QStringLiteral("redo"));
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1", "page3.2", "page3.3"}));
    EXPECT_EQ(widthOf(snapshot("page3", 3)), "900");
    EXPECT_EQ(w->tabUndoPos[0], "0");

    // "No Redo" writes without an undo step.
    change(QStringLiteral("901"));
    w->savePage(QStringLiteral("No Redo"));
    EXPECT_EQ(widthInFile(3), "901");
    EXPECT_EQ(snapshots("page3").size(), 3);
}

TEST_F(PageSaveTest, OnlyAMarkedChangeIsWrittenAndOnlyOnce)
{
    open(3);
    change(QStringLiteral("801"));
    w->savePage(QStringLiteral("redo"));
    QFile file(pageFile(3));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The file is backdated because two saves in quick succession could carry the same time. A
    // second write would replace this old time with the present one, so finding it unchanged
    // proves that the file was not touched.
    const QDateTime past(QDate(2001, 1, 1), QTime(0, 0));
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();
    w->savePage(QStringLiteral("redo"));
    EXPECT_EQ(QFileInfo(pageFile(3)).lastModified(), past);
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1", "page3.2"}));

    // A handler that saves before it marks leaves its change for the next save.
    w->pageDocument().documentElement().child(QStringLiteral("pageWidth")).setText(QStringLiteral("802"));
    // The text was set without a mark, so this save has nothing to do and 801 stays in the file.
    // The mark that follows makes the next save write 802.
    w->savePage(QStringLiteral("redo"));
    w->markModified();
    EXPECT_EQ(widthInFile(3), "801");
    w->savePage(QStringLiteral("redo"));
    EXPECT_EQ(widthInFile(3), "802");
}

TEST_F(PageSaveTest, TheSaveCommandMakesTheNewestSnapshotTheSavedState)
{
    open(3);
    change(QStringLiteral("801"));
    w->savePage(QStringLiteral("redo"));
    change(QStringLiteral("802"));
    saveCommand();
    // Snapshot 1 is from opening, 2 holds 801, and the save command itself writes the pending 802
    // as 3. That number is recorded as the saved one, which is why closing then asks nothing.
    EXPECT_EQ(w->tabSavedSnapshot[0], "3");
    EXPECT_EQ(w->tabSaved[0], "true");
    w->closePageTab(0, QString());
    EXPECT_TRUE(confirms().isEmpty());
    EXPECT_EQ(widthInFile(3), "802");
    EXPECT_TRUE(QDir(undoDir()).entryList({QStringLiteral("page3.*")}, QDir::Files).isEmpty());
}

TEST_F(PageSaveTest, ClosingAChangedPageAsksAndKeepsOrRestoresIt)
{
    // `width` is what the page file must hold after closing with the given mode and answer; `asks`
    // tells whether the question is due.
    struct Case {
        QString mode;
        platform::ui::Answer answer;
        bool asks;
        const char* width;
    };
    const Case cases[] = {
        {QString(), platform::ui::Answer::No, true, "1024"},  // the state at opening, written since
        {QString(), platform::ui::Answer::Yes, true, "805"},
        {QStringLiteral("noprompt"), platform::ui::Answer::No, false, "805"},
    };
    const QByteArray atOpening = pageBytes(3);
    for (const Case& c : cases) {
        // An earlier round leaves 805 in the file, so the opening bytes are put back first;
        // otherwise 1024 would no longer be the state at opening.
        testsupport::writeBytes(pageFile(3), atOpening);
        platform::ui::clearRecords();
        open(3);
        change(QStringLiteral("801"));
        w->savePage(QStringLiteral("redo"));
        // This second change gets no `savePage`, so the rounds that expect 805 also show that
        // closing writes a change still pending.
        change(QStringLiteral("805"));
        if (c.asks)
            platform::ui::queueAnswer(c.answer);
        w->closePageTab(0, c.mode);
        EXPECT_EQ(confirms(), c.asks ? QStringList({"是否保存页面：\"详情\"?"}) : QStringList()) << c.width;
        EXPECT_EQ(widthInFile(3), QLatin1String(c.width));
        // After "No" the page has to match byte for byte, not merely in its width.
        if (QLatin1String(c.width) == QLatin1String("1024")) {
            EXPECT_EQ(pageBytes(3), atOpening);
        }
        EXPECT_TRUE(QDir(undoDir()).entryList({QStringLiteral("page3.*")}, QDir::Files).isEmpty());
        EXPECT_TRUE(w->tabPageIds.isEmpty());
    }
}

// Saved at snapshot 4, undone to 2 and changed: snapshot 4 is pruned, and "No" found
// nothing to restore, leaving the unsaved change in the file.
TEST_F(PageSaveTest, NoRestoresTheSavedPageEvenAfterUndoPrunedItsSnapshot)
{
    open(3);
    for (const char* width : {"801", "802"}) {
        change(QLatin1String(width));
        w->savePage(QStringLiteral("redo"));
    }
    change(QStringLiteral("803"));
    saveCommand();
    ASSERT_EQ(w->tabSavedSnapshot[0], "4");
    undoTo(3);
    undoTo(2);
    change(QStringLiteral("900"));
    w->savePage(QStringLiteral("redo"));
    // Snapshot 3 now holds 900 and the saved snapshot 4 is gone, so "No" has to get 803 back from
    // somewhere other than the numbered snapshots.
    ASSERT_EQ(widthOf(snapshot("page3", 3)), "900");
    ASSERT_TRUE(snapshot("page3", 4).isEmpty());

    platform::ui::queueAnswer(platform::ui::Answer::No);
    w->closePageTab(0, QString());
    EXPECT_EQ(widthInFile(3), "803");
}

TEST_F(PageSaveTest, SaveAllWritesEveryTabAndTakesSnapshotsOfTheUnsavedOnes)
{
    open(1);
    open(3);
    change(QStringLiteral("777"));
    w->saveAll();
    EXPECT_EQ(widthInFile(3), "777");
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1", "page3.2"}));
    EXPECT_EQ(snapshots("page1"), QStringList({"page1.1"}));
    EXPECT_EQ(w->tabSaved, QStringList({"true", "true"}));
    // Lists run in tab order. Page 1 was not changed and keeps its opening snapshot 1 as the saved
    // one, while page 3 got snapshot 2 for 777.
    EXPECT_EQ(w->tabSavedSnapshot, QStringList({"1", "2"}));
    EXPECT_EQ(w->tabWritten, QStringList({"true", "false"})); // save all leaves the flag
    w->closePageTab(1, QString());
    EXPECT_TRUE(confirms().isEmpty());
    EXPECT_EQ(widthInFile(3), "777");
}

// Two instances that started a project at once took the same number, and the first to
// close deleted the other's snapshots; the last by count deleted live folders too.
TEST_F(PageSaveTest, EachProjectHasItsOwnUndoFolderThatOnlyItsOwnerRemoves)
{
    ASSERT_EQ(w->undoSession, "1");
    open(3);
    TFormMain other; // a second designer on the same program folder
    other.appPath = appPath();
    other.newUndoSession();
    EXPECT_EQ(other.undoSession, "2");
    testsupport::writeBytes(nativeDir() + QStringLiteral("temp/redo/7/page1.1"), "<page/>"); // left by a crash

    // Folder 1 belongs to `w` and folder 2 to `other`, so both stay; 7 has no running owner and is
    // removed.
    other.clearRedoFolder();
    EXPECT_TRUE(QFile::exists(undoDir() + QStringLiteral("page3.1")));
    EXPECT_TRUE(QDir(nativeDir() + QStringLiteral("temp/redo/2")).exists());
    EXPECT_FALSE(QDir(nativeDir() + QStringLiteral("temp/redo/7")).exists());

    other.clearUndoSession();
    EXPECT_EQ(other.undoSession, "-1");
    EXPECT_FALSE(QDir(nativeDir() + QStringLiteral("temp/redo/2")).exists());
    EXPECT_TRUE(QFile::exists(undoDir() + QStringLiteral("page3.1")));

    // Numbers that exist are skipped, live or not.
    testsupport::writeBytes(nativeDir() + QStringLiteral("temp/redo/2/x"), "");
    other.newUndoSession();
    EXPECT_EQ(other.undoSession, "3");
    other.clearUndoSession();

    w->closeProject();
    EXPECT_EQ(w->undoSession, "-1");
    EXPECT_FALSE(QDir(nativeDir() + QStringLiteral("temp/redo/1")).exists());
    // With both sessions given up, even the stray folder 2 has no owner, so the sweep can remove
    // `temp/redo` itself.
    w->clearRedoFolder();
    EXPECT_FALSE(QDir(nativeDir() + QStringLiteral("temp/redo")).exists());
}

// The folder was made one level at a time: without "temp" it failed and no page of
// the project had undo.
TEST_F(PageSaveTest, UndoWorksWithoutATempFolderAndWithoutAFolderFromTheProjectLoad)
{
    w->closeProject();
    QDir(nativeDir() + QStringLiteral("temp")).removeRecursively();
    openFixture(QStringLiteral("tabs"));
    EXPECT_EQ(w->undoSession, "1");
    open(3);
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1"}));

    w->clearUndoSession(); // as if the load had found no folder
    change(QStringLiteral("801"));
    // The save finds no session, takes a new one and starts the count again, so the changed page
    // becomes snapshot 1 instead of going without undo.
    w->savePage(QStringLiteral("redo"));
    EXPECT_EQ(w->undoSession, "1");
    EXPECT_EQ(snapshots("page3"), QStringList({"page3.1"}));
    EXPECT_EQ(widthOf(snapshot("page3", 1)), "801");
    EXPECT_FALSE(log().contains(QStringLiteral("error: 56")));
    EXPECT_FALSE(log().contains(QStringLiteral("error: 211")));
}

} // namespace
