/*
 * Exercises the comparing and merging steps of the cloud synchronisation one at a time, without a
 * server. Tests write up to three small project files: the local state, the server copy of the
 * last run and the current server copy. Collecting compares the local and the server state with
 * the last one and fills the form's run lists; resolving conflicts then removes entries from those
 * lists, and building the new copy consumes them. The lists sit in the shared form, so they have
 * to be cleared between tests and the steps depend on what ran before. Dialogs are answered by
 * handlers queued beforehand.
 */
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitCloudSync_dialogs.h"
#include "cloud/UnitHttp.h"
#include "cloud/sync_files.h"
#include "mainwindow/projects_fixture.h"
#include <QTreeWidget>
#include <QPushButton>

// The comparison, conflict rules and new server copies on small hand-made copies.
namespace sync_records_test {

// One tree entry of a hand-made copy. The stamps can be single letters such as "a" and "b", since
// the page tests depend on whether they differ and not on a time.
struct Page {
    int id, parent;
    const char* update;
    const char* note;
};

// Pages appear in the order given, and that order matters to the tree comparison. `extra` lands
// after the tree, inside the project element, where file lists and the history of copies belong.
QString copyText(const QList<Page>& pages, const QString& extra = QString())
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project><name>p</name><treeView maxid=\"9\">");
    // Pages start at object version 2, so the next version of a changed one is 3. The two stamps
    // are filled in by one call, so a percent sign in the first could not be taken for a marker.
    for (const Page& p : pages)
        text += QStringLiteral("<tree><id>%1</id><name>n%1</name><pareantId>%2</pareantId><fliename>page%1.xml</fliename>"
                               "<htmlfile>page%1.html</htmlfile><update>%3</update><updateNote>%4</updateNote><user>u</user>"
                               "<object>2</object><objectNote></objectNote></tree>")
                    .arg(p.id)
                    .arg(p.parent)
                    .arg(QString::fromLatin1(p.update), QString::fromLatin1(p.note));
    return text + QStringLiteral("</treeView>") + extra + QStringLiteral("</project>");
}

class SyncRecordsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        project = platform::fs::designer(m_dir->path() + QStringLiteral("/p/"));
        scratch = platform::fs::designer(m_dir->path() + QStringLiteral("/s/"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/p/files"));
        QDir().mkpath(m_dir->path() + QStringLiteral("/s"));
        // No project is loaded; the folder alone tells the collecting steps where to look.
        w->projectDir = project;
        s = FormCloudSync;
        s->scratchDir = scratch;
        // The form outlives the test, and entries left by an earlier one would be counted again.
        s->clearRunLists();
    }
    void write(const QString& file, const QString& text) const
    {
        testsupport::writeBytes(platform::fs::native(file), text.toUtf8());
    }
    // The arguments run local, last, server. The local and current server copies go to the scratch
    // folder, while the last one stays in the project folder, as it has to survive from run to
    // run.
    void copies(const QList<Page>& local, const QList<Page>& last, const QList<Page>& server, const QString& lastExtra = {},
                const QString& serverExtra = {})
    {
        write(scratch + QStringLiteral("main.xml"), copyText(local));
        write(project + QStringLiteral("mainsrvLast.xml"), copyText(last, lastExtra));
        write(scratch + QStringLiteral("mainsrv.xml"), copyText(server, serverExtra));
    }
    QString project, scratch;
    // Points at the shared form, which the fixture does not own.
    TFormCloudSync* s = nullptr;
};

TEST_F(SyncRecordsTest, ChangeDetection)
{
    const QList<Page> last = {{1, 0, "a", ""}, {2, 0, "a", ""}, {3, 0, "a", ""}, {4, 3, "a", "x"}, {5, 0, "a", ""}};
    // Local: 1 renamed only (same stamp), 2 changed, 4's note alone changed, 6 new (journalled).
    // Server: 2 changed, 4 moved from 3 to 5, 7 added under 3, 5 deleted.
    copies({{1, 0, "a", ""}, {2, 0, "b", ""}, {3, 0, "a", ""}, {4, 3, "a", "y"}, {5, 0, "a", ""}, {6, 0, "c", "n"}}, last,
           {{1, 0, "a", ""}, {2, 0, "c", ""}, {3, 0, "a", ""}, {4, 5, "a", "x"}, {7, 3, "d", ""}});
    // The journal is what marks page 6 as created here; it is absent from the last copy.
    s->journalNewPageIds = {QStringLiteral("6")};
    s->collectLocalChanges();
    EXPECT_EQ(s->localChangedPages, (QStringList{"page2.xml", "page6.xml"}));
    // The next version is the last object number plus one: page 2 goes from 2 to 3. Page 6 has no
    // object yet, so its version is empty.
    EXPECT_EQ(s->localChangedPageVersions, (QStringList{"3", ""}));
    // Page and note are compared separately: page 4 appears just here, page 2 just above, and the
    // new page 6 in both.
    EXPECT_EQ(s->localChangedNotes, (QStringList{"page4.htm", "page6.htm"}));
    EXPECT_TRUE(s->localDeletedPages.isEmpty());
    EXPECT_TRUE(s->localTreeChanges.isEmpty()); // a pure addition is no tree change
    s->collectServerChanges();
    EXPECT_EQ(s->serverChangedPages, (QStringList{"page2.xml", "page7.xml"}));
    EXPECT_EQ(s->serverNewPages, QStringList{"page7.xml"});
    EXPECT_EQ(s->serverDeletedPages, QStringList{"page5.xml"});
    // Parent 3 lost page 4 and gained page 7. Page 5 gained page 4 but is itself gone from the
    // server copy, and it is not listed; the next test keeps page 5 and gets both parents.
    EXPECT_EQ(s->serverTreeChanges, (QStringList{"3"}));
    QStringList rows;
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormCompPage*>(d);
        for (int i = 0; dialog && i < dialog->ListView->topLevelItemCount(); ++i)
            rows << dialog->ListView->topLevelItem(i)->text(0);
        // The rows are left as they are, so OK keeps the local side of page 2.
        if (dialog)
            dialog->ButtonOkClick();
        return int(QDialog::Accepted);
    });
    s->resolveConflicts(); // page 2 on both sides
    EXPECT_EQ(s->pageConflicts, QStringList{"page2.xml"});
    EXPECT_EQ(rows, QStringList{"page2.xml"});
    EXPECT_EQ(s->serverChangedPages, QStringList{"page7.xml"}); // kept local: page 2 is not fetched
}

TEST_F(SyncRecordsTest, MovesBetweenParentsAndJournalledDeletions)
{
    // Page 4 is gone locally, while the server moved it from parent 3 to parent 5.
    copies({{1, 0, "a", ""}, {3, 0, "a", ""}, {5, 0, "a", ""}}, {{1, 0, "a", ""}, {3, 0, "a", ""}, {5, 0, "a", ""}, {4, 3, "a", ""}},
           {{1, 0, "a", ""}, {3, 0, "a", ""}, {5, 0, "a", ""}, {4, 5, "a", ""}});
    s->journalDeletedPageIds = {QStringLiteral("4")};
    s->collectLocalChanges();
    EXPECT_EQ(s->localDeletedPages, QStringList{"page4.xml"});
    // Removing a page does not reorder its parent's remaining children, so it is no tree change,
    // just as a pure addition is none.
    EXPECT_TRUE(s->localTreeChanges.isEmpty());
    s->collectServerChanges();
    // A move touches two lists of children, so both the old and the new parent are reported.
    EXPECT_EQ(s->serverTreeChanges, (QStringList{"3", "5"}));
}

TEST_F(SyncRecordsTest, FileStampsCompareAsTimesAndFoldersAndLinksAreIgnored)
{
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/p/files/a.png"), "a");
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/p/files/new.png"), "n");
    // A hidden file counts as project content, unlike the folder and the link made below.
    testsupport::writeBytes(m_dir->path() + QStringLiteral("/p/files/.hidden"), "h");
    QDir().mkpath(m_dir->path() + QStringLiteral("/p/files/sub"));
    QFile::link(m_dir->path() + QStringLiteral("/p/files/a.png"), m_dir->path() + QStringLiteral("/p/files/link.png"));
    const QString stamp = TFormHttp::fileTimeStamp(QFileInfo(m_dir->path() + QStringLiteral("/p/files/a.png")).lastModified().toUTC());
    // The same instant written with an offset.
    const QString shifted = TFormHttp::formatStamp(TFormHttp::parseStamp(stamp).addSecs(3600)).replace(QLatin1Char('Z'), QStringLiteral("+01:00"));
    // If a.png is stamped 10:00:00Z, the entry reads 11:00:00+01:00. Comparing the texts would
    // report a change; comparing the instants does not. The second entry has no file on disk and
    // so appears as deleted.
    const QString files = QStringLiteral("<files><file><name>a.png</name><updatetime>%1</updatetime><object>1</object></file>"
                                         "<file><name>gone.png</name><updatetime>%1</updatetime><object></object></file></files>")
                              .arg(shifted);
    copies({}, {}, {}, files, files);
    s->collectLocalChanges();
    EXPECT_EQ(s->localChangedFiles, (QStringList{".hidden", "new.png"}));
    EXPECT_EQ(s->localNewFiles, (QStringList{".hidden", "new.png"}));
    EXPECT_EQ(s->localDeletedFiles, QStringList{"gone.png"});
    // The listing's stamps are the ones the close-time check compares with.
    const QList<syncfiles::DiskFile> disk = syncfiles::diskFiles(w->projectDir);
    // The three are .hidden, a.png and new.png in name order, which puts a.png at index 1.
    ASSERT_EQ(disk.size(), 3);
    EXPECT_EQ(disk[1].name, QStringLiteral("a.png"));
    EXPECT_EQ(disk[1].stamp, stamp);
    s->collectServerChanges();
    // Both copies hold the same entries, yet gone.png is listed because it is not on disk; a.png
    // is there with its stamp and is left alone.
    EXPECT_EQ(s->serverChangedFiles, QStringList{"gone.png"});
}

// A stamp from the store that is no time ended every run at the comparison (and a run's
// own copy kept it there); it is logged and its file travels again as changed.
TEST_F(SyncRecordsTest, FileStampsThatAreNoTimeAreLoggedAndCountAsChanges)
{
    w->offline = QStringLiteral("0");
    // The second text has the shape of a stamp but impossible fields, so a check of the shape
    // alone would let it through.
    for (const char* garbage : {"not-a-date", "2031-13-45T25:61:61Z"}) {
        SCOPED_TRACE(garbage);
        // Both rounds use the same form, so the second must not find the entries of the first.
        s->clearRunLists();
        testsupport::writeBytes(m_dir->path() + QStringLiteral("/p/files/a.png"), "a");
        const QString files = QStringLiteral("<files><file><name>a.png</name><updatetime>%1</updatetime><object>1</object></file></files>")
                                  .arg(QString::fromLatin1(garbage));
        copies({}, {}, {}, files, files);
        EXPECT_NO_THROW(s->collectLocalChanges());
        EXPECT_EQ(s->localChangedFiles, QStringList{"a.png"});
        // The file still counts as a known one: its object 1 is followed by version 2.
        EXPECT_EQ(s->localChangedFileVersions, QStringList{"2"});
        EXPECT_NO_THROW(s->collectServerChanges());
        // The same unreadable stamp marks the file as changed on the server side too, so it
        // appears in both lists.
        EXPECT_EQ(s->serverChangedFiles, QStringList{"a.png"});
        EXPECT_TRUE(FormCloudSync->hasLocalChanges());
        EXPECT_TRUE(log().contains(QStringLiteral("'%1' is not a valid date and time").arg(QString::fromLatin1(garbage))));
    }
    // The server copy's modification stamp: a stamp and three digits, nothing else.
    const struct {
        // Three digits do not rescue an impossible date, and a stamp with none, or with a letter
        // among them, is refused as well.
        const char* text;
        bool ok;
    } stamps[] = {{"2026-01-01T00:00:00Z042", true}, {"", false}, {"2026-01-01T00:00:00Z", false},
                  {"2031-13-45T25:61:61Z000", false}, {"not-a-date", false}, {"2026-01-01T00:00:00Z04x", false}};
    for (const auto& c : stamps)
        EXPECT_EQ(syncfiles::isRunStamp(QString::fromLatin1(c.text)), c.ok) << c.text;
    // The check logs a refused text itself, so the caller has no need to.
    EXPECT_TRUE(log().contains(QStringLiteral("'not-a-date' is no modification stamp")));
}

TEST_F(SyncRecordsTest, ThreeTreeConflictsStopAtTheCancelOfTheSecond)
{
    // The root holds 1 and 2, page 1 holds 3 and 4, page 2 holds 5 and 6. The server copy swaps
    // each pair, so three parents differ in order alone.
    const QList<Page> local = {{1, 0, "a", ""}, {2, 0, "a", ""}, {3, 1, "a", ""}, {4, 1, "a", ""}, {5, 2, "a", ""}, {6, 2, "a", ""}};
    copies(local, local, {{2, 0, "a", ""}, {1, 0, "a", ""}, {4, 1, "a", ""}, {3, 1, "a", ""}, {6, 2, "a", ""}, {5, 2, "a", ""}});
    w->XMLDocument.loadFromText(copyText(local));
    // The lists are filled by hand with the parents 0, 1 and 2; the dialogs come up in this order.
    s->localTreeChanges = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    s->serverTreeChanges = s->localTreeChanges;
    QStringList shown;
    // Choosing the local order settles parent 0, which then leaves the server's list.
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormPageChild*>(d);
        shown << dialog->TreeViewLocal->topLevelItem(0)->text(0);
        dialog->ButtonLocalClick();
        return int(QDialog::Accepted);
    });
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormPageChild*>(d);
        shown << dialog->TreeViewLocal->topLevelItem(0)->text(0);
        dialog->ButtonCancelClick();
        return int(QDialog::Rejected);
    });
    // This handler has to stay unused: a third dialog would add "third" to the list and leave no
    // pending answer.
    platform::ui::queueModal([&](QDialog*) {
        shown << QStringLiteral("third");
        return int(QDialog::Rejected);
    });
    s->cancelRequested = false;
    s->resolveConflicts();
    EXPECT_EQ(shown, (QStringList{"根目录", "n1"}));
    EXPECT_TRUE(s->cancelRequested);
    // Parent 1 was cancelled and parent 2 was not asked about, so both remain unresolved.
    EXPECT_EQ(s->serverTreeChanges, (QStringList{"1", "2"}));
    EXPECT_EQ(platform::ui::pendingAnswers(), 1);
    // The unused handler would otherwise answer a dialog of the next test, and the cancel flag on
    // the shared form would stay set.
    platform::ui::clearQueue();
    s->cancelRequested = false;
}

TEST_F(SyncRecordsTest, PageDialogRowsAndSorting)
{
    // The window's document has pages 1 and 2, while the server copy also has page 3 below page 2.
    // The local name of page 3 is therefore empty in its row.
    w->XMLDocument.loadFromText(copyText({{1, 0, "2026-01-01T00:00:00Z", ""}, {2, 1, "a", ""}}));
    copies({}, {}, {{1, 0, "a", ""}, {2, 1, "a", ""}, {3, 2, "a", ""}});
    s->pageConflicts = {QStringLiteral("page2.xml"), QStringLiteral("page3.xml")};
    // Names and kinds are matched by position. The local action comes first: "modify_delete" is a
    // page changed here and deleted on the server.
    s->pageConflictKinds = {QStringLiteral("modify_delete"), QStringLiteral("delete_modify")};
    // Built directly and not through the queue, so its rows can be read and sorted before OK is
    // applied.
    TFormCompPage dialog(s);
    const auto row = [&](int i) {
        QStringList out;
        for (int c = 0; c < 8; ++c)
            out << dialog.ListView->topLevelItem(i)->text(c);
        return out;
    };
    // File, local name and action, then server name and action. The last column is the path from
    // the top page down, found through the parents: page 3 lies under 2 and 2 under 1, giving "n1
    // - n2 - n3".
    EXPECT_EQ(row(0), (QStringList{"page2.xml", "n2", "修改", "n2", "删除", "u", "", "n1 - n2"}));
    EXPECT_EQ(row(1), (QStringList{"page3.xml", "", "删除", "n3", "修改", "", "", "n1 - n2 - n3"}));
    // Reads the top row afresh on each call, as sorting moves the items.
    const auto first = [&] { return dialog.ListView->topLevelItem(0)->text(0); };
    // The first call on a column sorts ascending, and a repeat on the same column reverses it.
    dialog.sortByColumn(0);
    EXPECT_EQ(first(), QStringLiteral("page2.xml"));
    dialog.sortByColumn(0);
    EXPECT_EQ(first(), QStringLiteral("page3.xml"));
    dialog.sortByColumn(1); // ascending again, on another column: "" before "n2"
    EXPECT_EQ(first(), QStringLiteral("page3.xml"));
    dialog.sortByColumn(1);
    EXPECT_EQ(first(), QStringLiteral("page2.xml"));
    // OK with every row ticked keeps the local lists and empties the server's of them.
    s->serverChangedPages = {QStringLiteral("page3.xml")};
    s->serverChangedPageVersions = {QStringLiteral("4")};
    s->serverDeletedPages = {QStringLiteral("page2.xml")};
    s->localChangedPages = {QStringLiteral("page2.xml")};
    s->localChangedPageVersions = {QStringLiteral("1")};
    s->localDeletedPages = {QStringLiteral("page3.xml")};
    // Both rows are still ticked. The server's change of page 3 and its deletion of page 2 are
    // dropped, so the local upload of page 2 and the local deletion of page 3 stand.
    dialog.ButtonOkClick();
    EXPECT_TRUE(s->serverChangedPages.isEmpty());
    EXPECT_TRUE(s->serverDeletedPages.isEmpty());
    EXPECT_EQ(s->localChangedPages, QStringList{"page2.xml"});
    EXPECT_EQ(s->localDeletedPages, QStringList{"page3.xml"});
}

TEST_F(SyncRecordsTest, NewServerCopyKeepsTheLastThreeNumbersAndItsFiles)
{
    write(project + QStringLiteral("main.xml"), copyText({{1, 0, "a", ""}}));
    QString copiesText = QStringLiteral("<mainsrvs>");
    // The history holds the numbers 3 to 7, so the new copy becomes 8.
    for (int n = 3; n <= 7; ++n)
        copiesText += QStringLiteral("<mainsrv><name>s%1</name><updatetime>s%1</updatetime><object>%1</object></mainsrv>").arg(n);
    copiesText += QStringLiteral("</mainsrvs><files>"
                                 "<file><name>keep.png</name><updatetime>t0</updatetime><object>1</object></file>"
                                 "<file><name>mine.png</name><updatetime>t0</updatetime><object>2</object></file>"
                                 "<file><name>gone.png</name><updatetime>t0</updatetime><object></object></file>"
                                 "<file><name>theirs.png</name><updatetime>t9</updatetime><object>5</object></file></files>");
    // Building reads the current server copy here and writes the new one over it, which is why the
    // same path is loaded again below.
    write(scratch + QStringLiteral("mainsrv.xml"), copyText({{1, 0, "a", ""}}, copiesText));
    s->localChangedPages = {QStringLiteral("page1.xml")};
    s->localChangedPageVersions = {QStringLiteral("3")};
    s->localChangedFiles = {QStringLiteral("mine.png"), QStringLiteral("new.png")};
    // The version and stamp lists run parallel to the names. The empty version belongs to new.png,
    // which has no earlier object.
    s->localChangedFileVersions = {QStringLiteral("3"), QString()};
    s->localChangedFileStamps = {QStringLiteral("t1"), QStringLiteral("t2")};
    // A new file stands in the changed list and in this one; the result below still holds it once.
    s->localNewFiles = {QStringLiteral("new.png")};
    s->localNewFileStamps = {QStringLiteral("t2")};
    s->localDeletedFiles = {QStringLiteral("gone.png")};
    s->runStamp = QStringLiteral("R");
    s->runMillis = QStringLiteral("007");
    s->buildNewMainFile();
    EXPECT_EQ(s->mainVersion, QStringLiteral("8"));
    platform::XmlDocument doc;
    doc.loadFromFile(scratch + QStringLiteral("mainsrv.xml"));
    const platform::XmlNode root = doc.documentElement();
    QStringList numbers, files;
    for (const platform::XmlNode& c : root.findChild(QStringLiteral("mainsrvs")).children())
        numbers << platform::childTextOf(c, QStringLiteral("object"));
    for (const platform::XmlNode& f : root.findChild(QStringLiteral("files")).children())
        files << platform::childTextOf(f, QStringLiteral("name")) + QLatin1Char(' ') + platform::childTextOf(f, QStringLiteral("updatetime")) +
                     QLatin1Char(' ') + platform::childTextOf(f, QStringLiteral("object"));
    // Of the old entries 3 and 4 are dropped, the last three stay, and the new number is appended,
    // which makes four.
    EXPECT_EQ(numbers, (QStringList{"5", "6", "7", "8"}));
    // keep.png is untouched, mine.png takes its new stamp and version, and gone.png disappears.
    // theirs.png stays as the server had it, because a file without a local change must not be
    // reset. new.png is appended with an empty version.
    EXPECT_EQ(files, (QStringList{"keep.png t0 1", "mine.png t1 3", "theirs.png t9 5", "new.png t2 "}));
    // The run's stamp and its three digits are joined without a separator.
    EXPECT_EQ(platform::childTextOf(root, QStringLiteral("lastModifieTime")), QStringLiteral("R007"));
    EXPECT_FALSE(root.hasChild(QStringLiteral("lastModifieUser")));
    // The page entry gets the version from the changed list, 3 in place of 2.
    EXPECT_EQ(platform::childTextOf(root.findChild(QStringLiteral("treeView")).childAt(0), QStringLiteral("object")), QStringLiteral("3"));
}

} // namespace sync_records_test
