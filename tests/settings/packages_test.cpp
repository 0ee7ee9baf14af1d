/*
 * Tests import and export with packages built on the spot. makeZip writes an archive from listed
 * entries, the XML helpers supply project and page documents, and importFile scripts the import
 * dialog and reports whether a project was created. The tests then compare the projects folder,
 * info.xml and the page files with what is expected: refused or failed imports must leave no
 * trace, and accepted ones must keep pages, links and notes together when ids change. The last
 * test covers an export that fails or is declined.
 */
#include "platform/zip.h"
#include "settings/UnitExportProject.h"
#include "settings/UnitImportProject.h"
#include "settings_fixture.h"
#include <QPushButton>
#include <sys/stat.h>
#include <zip.h>

namespace {

using platform::XmlNode;

// Adds archive building and a scripted import to the settings fixture. The archives are written
// with libzip directly, so that entry names and attributes reach the file exactly as a test gives
// them.
class PackageTest : public SettingsTest {
protected:
    struct Entry {
        QByteArray name;
        QByteArray content;
        // When true, the entry is stored as a symbolic link and content holds the path it points
        // to.
        bool link = false;
    };
    // A zip written entry by entry, as a hostile tool would.
    QString makeZip(const QString& file, const QList<Entry>& entries)
    {
        const QString archive = m_dir->path() + QLatin1Char('/') + file;
        int code = 0;
        // ZIP_TRUNCATE discards the content of an archive already there, so the result holds only
        // the listed entries.
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_TRUE(z);
        // libzip reads a buffer source when the archive is closed, not when the entry is added,
        // and the 0 passed below means it does not take over the memory. This list holds the bytes
        // until zip_close has run; growing it moves the QByteArray objects but not the data they
        // point to.
        QList<QByteArray> kept;
        for (const Entry& e : entries) {
            kept.append(e.content);
            zip_source_t* s = zip_source_buffer(z, kept.last().constData(), kept.last().size(), 0);
            const zip_int64_t i = zip_file_add(z, e.name.constData(), s, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(i, 0) << e.name.constData();
            // For entries marked as made on Unix, the upper 16 bits of the external attributes
            // hold the file mode, hence the shift. S_IFLNK is what makes the entry a symbolic
            // link.
            if (e.link)
                zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        }
        EXPECT_EQ(zip_close(z), 0);
        return archive;
    }
    // Runs the import dialog on the file; true when it imported.
    bool importFile(const QString& file, const QString& name = QStringLiteral("导入"), const QString& mode = {})
    {
        // Capturing by reference works because the handler runs inside showImportProjectDialog
        // below, while file and name still exist.
        platform::ui::queueModal([&](QDialog* d) {
            auto* dialog = qobject_cast<TFormImportProject*>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->EditFile->setText(file);
            dialog->EditProjectName->setText(name);
            dialog->ButtonOk->click();
            return dialog->result();
        });
        // Cleared first, so that the value returned tells about this import and not an earlier one
        // in the same test.
        w->localProjectCreated = false;
        w->showImportProjectDialog(mode);
        return w->localProjectCreated;
    }
    // AllEntries includes plain files, so a stray file left in the projects folder is noticed as
    // well as a folder.
    QStringList projectFolders() const { return QDir(projectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

// The id 77 and owner 3 are set so that a test can see the import reset them. The arg call with
// two arguments fills both places in one pass, so a percent sign inside tree is not taken for a
// placeholder.
QByteArray projectXml(const QString& frame, const QString& tree)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project>\r\n\t<name>src</name>\r\n\t<id>77</id>\r\n"
                           "\t<frame>%1</frame>\r\n\t<frameVersion></frameVersion>\r\n\t<owner>3</owner>\r\n"
                           "\t<treeView maxid=\"10002\">%2</treeView>\r\n</project>\r\n")
                .arg(frame, tree))
        .toUtf8();
}

// The id also forms the name and both file names: treeEntry("3", "10001") gives p3, page3.htm and
// page3.xml below page 10001.
QString treeEntry(const char* id, const char* parent)
{
    return QStringLiteral("<tree><id>%1</id><pareantId>%2</pareantId><name>p%1</name><htmlfile>page%1.htm</htmlfile>"
                          "<fliename>page%1.xml</fliename><update></update><user>bob</user><object>o</object>"
                          "<objectNote>n</objectNote></tree>")
        .arg(QLatin1String(id), QLatin1String(parent));
}

// The marker is stored as pageType and stays with the document, so after renumbering a test can
// tell which original page ended up in which file. The link goes to the page's single button.
QByteArray pageXml(const char* marker, const char* link)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<page>\r\n<nameList><name>m_jButton1</name></nameList>"
                          "<componet><m_jButton1><name>m_jButton1</name><type>TJButton</type><htmlId>m_jButton1</htmlId>"
                          "<link>%2</link><target></target><action></action><tabindex></tabindex><events></events>"
                          "</m_jButton1></componet><pageType>%1</pageType></page>\r\n")
        .arg(QLatin1String(marker), QLatin1String(link))
        .toUtf8();
}

// Without the checks before anything is created, a hostile package left a folder,
// a list entry or files outside the projects folder behind.
TEST_F(PackageTest, HostilePackagesAreRefusedWhole)
{
    const QByteArray main = projectXml(QStringLiteral("Jquery"), QString());
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/notzip.pcg"), "this is no zip archive");
    // The first three packages hold the same main.xml and differ in one extra entry, so it is that
    // entry that must cause the refusal. The next two have no main.xml at the root, and the last
    // is not an archive at all.
    const struct {
        const char* label;
        QString file;
    } cases[] = {
        {"dot-dot", makeZip("up.pcg", {{"main.xml", main}, {"../escaped.txt", "x"}})},
        {"absolute", makeZip("abs.pcg", {{"main.xml", main}, {"/tmp/tarvik_escaped.txt", "x"}})},
        {"symlink", makeZip("link.pcg", {{"main.xml", main}, {"files/evil", "/etc/passwd", true}})},
        {"no main.xml", makeZip("nomain.pcg", {{"pages/page1.xml", "<page/>"}})},
        {"main.xml not at the root", makeZip("deep.pcg", {{"project1/main.xml", main}})},
        {"not a zip", m_dir->path() + QStringLiteral("/notzip.pcg")},
    };
    // Kept as raw bytes: a refused import must leave the project list exactly as it was, not
    // merely without a new entry.
    const QByteArray info = testsupport::readBytes(nativeDir() + QStringLiteral("info.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the messages of earlier cases would add up and the count of one below would
        // fail from the second case on.
        platform::ui::clearRecords();
        EXPECT_FALSE(importFile(c.file));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("导入文件不是有效的项目：")));
        EXPECT_TRUE(projectFolders().isEmpty());
        EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("info.xml")), info);
        EXPECT_FALSE(w->projectOpen);
    }
    // projectFolders() sees only the projects folder, so these two look for files written outside
    // it.
    EXPECT_FALSE(QFileInfo::exists(m_dir->path() + QStringLiteral("/escaped.txt")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/tarvik_escaped.txt")));
}

// A package that passes the checks but cannot be opened leaves nothing behind either.
TEST_F(PackageTest, ImportFailingLateIsUndone)
{
    // The archive is well formed and has its main.xml at the root; what stops it is the framework
    // name Flash, which is met only after those checks.
    const QString file = makeZip("badframe.pcg", {{"main.xml", projectXml(QStringLiteral("Flash"), QString())}});
    const QByteArray info = testsupport::readBytes(nativeDir() + QStringLiteral("info.xml"));
    EXPECT_FALSE(importFile(file));
    EXPECT_TRUE(projectFolders().isEmpty());
    EXPECT_EQ(testsupport::readBytes(nativeDir() + QStringLiteral("info.xml")), info);
}

// One id above 10000 is enough to renumber the whole tree. The pages are numbered from 1 in the
// order they are listed: 1 and 2 stay, 10001 becomes 3, 3 becomes 4 and 10002 becomes 5. File
// names, parents and links have to follow.
TEST_F(PackageTest, PageIdsAboveTenThousandAreNumberedInTreeOrder)
{
    // Page 3 is a child of 10001, so its parent reference changes along with its own id.
    const QString tree = treeEntry("1", "0") + treeEntry("2", "1") + treeEntry("10001", "0") + treeEntry("3", "10001")
                         + treeEntry("10002", "0");
    const QString file = makeZip("big.pcg", {
                                                {"main.xml", projectXml(QStringLiteral("Jquery"), tree)},
                                                {"mainsrvLast.xml", "<project/>"},
                                                {"pages/page1.xml", pageXml("m1", "10002")},
                                                {"pages/page2.xml", pageXml("m2", "url|http://x")},
                                                {"pages/page10001.xml", pageXml("m10001", "3|page3_jButton1")},
                                                {"pages/page10001.htm", "note of 10001"},
                                                {"pages/page3.xml", pageXml("m3", "10001")},
                                                {"pages/page10002.xml", pageXml("m10002", "goback")},
                                            });
    ASSERT_TRUE(importFile(file));
    dir = w->projectDir;
    // Each string gives id, name, parent, XML file and HTML file. The names still show the old
    // ids: p3 now has id 4, and its parent 10001 has become 3.
    EXPECT_EQ(entries(), (QStringList{"1 p1 0 page1.xml page1.htm", "2 p2 1 page2.xml page2.htm",
                                      "3 p10001 0 page3.xml page3.htm", "4 p3 3 page4.xml page4.htm",
                                      "5 p10002 0 page5.xml page5.htm"}));
    // Page ids in links are translated: 10002 becomes 5, and 3|page3_jButton1 becomes
    // 4|page4_jButton1, with the component prefix changed too. Links that are an address or goback
    // stay as they are. The markers would reveal an overwrite, since page3.xml is the new name of
    // one page while it is still the old name of another.
    const struct {
        const char* file;
        const char* marker;
        const char* link;
    } pages[] = {
        {"pages/page1.xml", "m1", "5"},
        {"pages/page2.xml", "m2", "url|http://x"},
        {"pages/page3.xml", "m10001", "4|page4_jButton1"},
        {"pages/page4.xml", "m3", "3"},
        {"pages/page5.xml", "m10002", "goback"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QString::fromLatin1(p.file));
        EXPECT_EQ(docread::childText(doc.documentElement(), QStringLiteral("pageType")), QString::fromLatin1(p.marker));
        const XmlNode button = doc.documentElement().findChild(QStringLiteral("componet")).childAt(0);
        EXPECT_EQ(docread::childText(button, QStringLiteral("link")), QString::fromLatin1(p.link));
    }
    // The note belonging to page 10001 moves with its page and keeps its content.
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("pages/page3.htm"))), "note of 10001");
    // The full list also shows that no file is left under an old name.
    EXPECT_EQ(pageFiles(), (QStringList{"page1.xml", "page2.xml", "page3.htm", "page3.xml", "page4.xml", "page5.xml"}));
    // The source had id 77 and owner 3; an imported project starts with no id and owner 0.
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("id")), QString());
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("owner")), QStringLiteral("0"));
    // Without the journal following the renumbering, the next sync would miss pages 3 to 5.
    EXPECT_EQ(journal("new"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("mainsrvLast.xml"))));
    // Pages 1, 3 and 5 are at the top level, while 2 and 4 lie below their parents.
    EXPECT_EQ(w->TreeView->topLevelItemCount(), 3);
}

// Repeated ids above 10000 were renumbered by id: both entries got the same new id and
// file, and the second page's document was reachable from none.
TEST_F(PackageTest, RepeatedPageIdsKeepEveryPage)
{
    // Unlike treeEntry, this takes the file names separately from the id, so that entries can
    // repeat an id, a file or both.
    const auto entry = [](const char* id, const char* name, const char* file, const char* html) {
        return QStringLiteral("<tree><id>%1</id><pareantId>0</pareantId><name>%2</name><htmlfile>%4</htmlfile>"
                              "<fliename>%3</fliename></tree>")
            .arg(QLatin1String(id), QLatin1String(name), QLatin1String(file), QLatin1String(html));
    };
    // The first two entries share an id and the HTML file but have different XML files. The last
    // two share everything except their name.
    const QString tree = entry("10001", "a", "page10001.xml", "page10001.htm")
                         + entry("10001", "b", "other.xml", "page10001.htm")
                         + entry("10002", "c", "page10002.xml", "page10002.html")
                         + entry("10002", "d", "page10002.xml", "page10002.html");
    const QString file = makeZip("repeat.pcg", {
                                                   {"main.xml", projectXml(QStringLiteral("Jquery"), tree)},
                                                   {"pages/page10001.xml", pageXml("ma", "10002")},
                                                   {"pages/page10001.htm", "note"},
                                                   {"pages/other.xml", pageXml("mb", "10001|page10001_jButton1")},
                                                   {"pages/page10002.xml", pageXml("mc", "10001")},
                                               });
    ASSERT_TRUE(importFile(file));
    dir = w->projectDir;
    // Numbers are given per entry and not per old id, so the four entries become 1 to 4. The
    // ending of the HTML name is kept, .htm or .html.
    EXPECT_EQ(entries(), (QStringList{"1 a 0 page1.xml page1.htm", "2 b 0 page2.xml page2.htm",
                                      "3 c 0 page3.xml page3.html", "4 d 0 page4.xml page4.html"}));
    // A link to a repeated id goes to the first entry that had it, so 10002 becomes 3 and 10001
    // becomes 1. Pages 3 and 4 came from the same document, so both carry the marker mc.
    const struct {
        const char* file;
        const char* marker;
        const char* link;
    } pages[] = {
        {"pages/page1.xml", "ma", "3"},
        {"pages/page2.xml", "mb", "1|page1_jButton1"}, // a repeated id names its first page
        {"pages/page3.xml", "mc", "1"},
        {"pages/page4.xml", "mc", "1"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QString::fromLatin1(p.file));
        EXPECT_EQ(docread::childText(doc.documentElement(), QStringLiteral("pageType")), QString::fromLatin1(p.marker));
        const XmlNode button = doc.documentElement().findChild(QStringLiteral("componet")).childAt(0);
        EXPECT_EQ(docread::childText(button, QStringLiteral("link")), QString::fromLatin1(p.link));
    }
    // The shared note is copied for pages 1 and 2. Pages 3 and 4 have no HTML file because the
    // package contained none for them.
    EXPECT_EQ(pageFiles(), (QStringList{"page1.htm", "page1.xml", "page2.htm", "page2.xml", "page3.xml", "page4.xml"}));
}

// 10000 is the highest id that does not set off renumbering. Both pages keep their numbers, even
// though 7 is listed after 10000.
TEST_F(PackageTest, IdsUpToTenThousandStay)
{
    const QString tree = treeEntry("10000", "0") + treeEntry("7", "0");
    const QString file = makeZip("keep.pcg", {{"main.xml", projectXml(QStringLiteral("Bootstrap"), tree)},
                                               {"pages/page10000.xml", pageXml("a", "")},
                                               {"pages/page7.xml", pageXml("b", "")}});
    ASSERT_TRUE(importFile(file));
    dir = w->projectDir;
    EXPECT_EQ(pageFiles(), (QStringList{"page10000.xml", "page7.xml"}));
    EXPECT_TRUE(QDir(native(QStringLiteral("files"))).exists()); // created when the package had none
}

// Here the source is a folder on disk rather than a package: the project's XML file is chosen,
// with its pages and files folders beside it, and the mode 3.x is passed to the dialog.
TEST_F(PackageTest, OlderProjectsAreConverted)
{
    const QString src = m_dir->path() + QStringLiteral("/old/");
    QDir().mkpath(src + QStringLiteral("pages"));
    QDir().mkpath(src + QStringLiteral("files"));
    // These entries have no update, updateNote or object field, so whatever the checks find there
    // was added by the conversion.
    testsupport::writeBytes(src + QStringLiteral("proj.xml"),
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>old</name><frame>Jquery</frame>"
                            "<treeView><tree><id>1</id><pareantId>0</pareantId><name>a</name><fliename>page1.xml</fliename></tree>"
                            "<tree><id>2</id><pareantId>0</pareantId><name>b</name><fliename>page2.xml</fliename></tree>"
                            "</treeView></project>");
    testsupport::writeBytes(src + QStringLiteral("pages/page1.xml"), pageXml("x", ""));
    // Only the first page gets a note, which is what makes the two updateNote checks below differ.
    testsupport::writeBytes(src + QStringLiteral("pages/page1.htm"), "note");
    testsupport::writeBytes(src + QStringLiteral("pages/page2.xml"), pageXml("y", ""));
    testsupport::writeBytes(src + QStringLiteral("files/pic.png"), "png");
    ASSERT_TRUE(importFile(src + QStringLiteral("proj.xml"), QStringLiteral("旧"), QStringLiteral("3.x")));
    dir = w->projectDir;
    EXPECT_EQ(w->projectFrame, QStringLiteral("Jquery"));
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("files/pic.png"))), "png");
    platform::XmlDocument doc;
    const XmlNode first = entryOf(doc, 1);
    EXPECT_FALSE(docread::childText(first, QStringLiteral("update")).isEmpty());
    // A page with a note gets the same value in updateNote as in update; the second page, which
    // has none, is left with an empty one.
    EXPECT_EQ(docread::childText(first, QStringLiteral("updateNote")), docread::childText(first, QStringLiteral("update")));
    EXPECT_EQ(docread::childText(first, QStringLiteral("object")), QStringLiteral("no"));
    EXPECT_EQ(docread::childText(entryOf(doc, 2), QStringLiteral("updateNote")), QString());
    EXPECT_EQ(rootValue(native(QStringLiteral("main.xml")), QStringLiteral("name")), QStringLiteral("旧"));

    // A 3.x project without its "files" folder is refused before anything is made.
    QDir(src + QStringLiteral("files")).removeRecursively();
    w->closeProject();
    // The first import left its own folder, so the refusal is checked against this list and not
    // against an empty one.
    const QStringList before = projectFolders();
    platform::ui::clearRecords();
    EXPECT_FALSE(importFile(src + QStringLiteral("proj.xml"), QStringLiteral("旧2"), QStringLiteral("3.x")));
    EXPECT_EQ(projectFolders(), before);
}

TEST_F(PackageTest, FailedExportKeepsTheEarlierPackage)
{
    newProject();
    const QString target = m_dir->path() + QStringLiteral("/proj.pcg");
    // The content need not be a real archive: the test only checks whether these bytes survive.
    testsupport::writeBytes(target, "earlier package");
    // Nothing can be written where the temporary package would go.
    QDir().mkpath(target + QStringLiteral(".part/x"));
    // The export asks for the file name first and then, because the file exists, whether to
    // overwrite it; the two answers are queued to match.
    platform::ui::queueText(target);
    platform::ui::queueAnswer(platform::ui::Answer::Yes); // overwrite
    w->showExportProjectWindow();
    // The new package is built under the .part name first, so an export that fails there does not
    // touch the target even after a Yes.
    EXPECT_EQ(testsupport::readBytes(target), "earlier package");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("导出失败！")});

    // "No" to the overwrite question leaves it too; "Yes" replaces it.
    QDir(target + QStringLiteral(".part")).removeRecursively();
    // With the blocking folder gone the export is able to succeed, so the next two results depend
    // on the answer alone.
    platform::ui::queueText(target);
    platform::ui::queueAnswer(platform::ui::Answer::No);
    w->showExportProjectWindow();
    EXPECT_EQ(testsupport::readBytes(target), "earlier package");
    platform::ui::queueText(target);
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->showExportProjectWindow();
    // The target was plain text until now, so finding main.xml among its entries proves that it
    // was replaced by a real package.
    EXPECT_TRUE(platform::zip::entryNames(target).contains(QStringLiteral("main.xml")));
    // The temporary name must not remain after a successful export.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
}

} // namespace
