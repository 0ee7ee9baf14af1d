/*
 * Drives the cloud synchronisation form through whole runs against a loopback store, with its
 * dialogs and questions answered from queues filled beforehand. One program plays the members in
 * turn: open() switches to a member's project folder, edit() changes a page or its note, and
 * sync() performs the run whose result is checked on both sides. The helpers that take no member,
 * such as native(), journal() and entries(), read the project that is current, so the order of
 * open() calls decides whose state is seen. Most scenarios end by comparing contents() of two
 * members, or by checking that a run that stopped left the files alone and the lock line of the
 * info object empty.
 */
#include "cloud/sync_fixture.h"
#include "platform/instancelock.h"
#include "platform/zip.h"
#include "settings/UnitProjectSavaAs.h"
#include "cloud/sync_files.h"
#include "platform/http.h"
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace sync_test {

// Covers the arithmetic on version texts, where "no" means no version at all, an empty text is the
// base object and a number is a later version.
TEST(SyncRules, VersionTexts)
{
    // Pruning looks three versions back: 10 gives 7, 4 gives 1, and 3 gives the empty text because
    // the version before 1 is the base object. From 2 downwards there is nothing that far back,
    // hence "no".
    const struct {
        const char *in, *next, *pruned, *suffix;
    } cases[] = {
        {"no", "", "no", "\\no"}, {"", "1", "no", ""},    {"1", "2", "no", "\\1"}, {"2", "3", "no", "\\2"},
        {"3", "4", "", "\\3"},    {"4", "5", "1", "\\4"}, {"10", "11", "7", "\\10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TFormCloudSync::nextVersion(QString::fromLatin1(c.in)), QString::fromLatin1(c.next));
        EXPECT_EQ(TFormCloudSync::prunedVersion(QString::fromLatin1(c.in)), QString::fromLatin1(c.pruned));
        // The suffix is appended to an object key, so the base object's key carries none, while
        // version 4 of a page ends in \4.
        EXPECT_EQ(TFormCloudSync::versionSuffix(QString::fromLatin1(c.in)), QString::fromLatin1(c.suffix));
    }
    // A page without a file name must give an empty note name and not a bare ".htm".
    EXPECT_EQ(TFormCloudSync::noteFileName(QStringLiteral("page12.xml")), QStringLiteral("page12.htm"));
    EXPECT_EQ(TFormCloudSync::noteFileName(QString()), QString());
}

// Takes one project up from alice and down to bob, then checks that the two folders match and that
// a further run has nothing to fetch.
TEST_F(SyncTest, FirstUploadAndTheProjectManagersDownloadGiveTheSameProject)
{
    // Creating the project only makes it locally; the store gets its page objects from the sync
    // further down.
    const Member alice = create(QStringLiteral("alice"), 2);
    testsupport::writeBytes(native(QStringLiteral("files/logo.png")), "png");
    edit(1, QStringLiteral("first"));
    EXPECT_TRUE(FormCloudSync->hasLocalChanges());
    ASSERT_TRUE(sync());
    EXPECT_FALSE(FormCloudSync->hasLocalChanges());
    // Every object is a base object; the journal is empty; the lock is free again.
    for (const char* key : {"123\\pages\\page1.xml.zip", "123\\pages\\page1.htm.zip", "123\\pages\\page2.xml.zip",
                            "123\\files\\logo.png.zip", "123\\mainsrv.xml.zip", "123\\mainsrv.xml.zip\\1", "123\\mainalice.xml.zip"})
        EXPECT_TRUE(store->has(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(journal("new").isEmpty());
    // The second line of the info object names the holder of the lock, and empty means that nobody
    // holds it.
    EXPECT_EQ(infoLines().value(1), QString());
    EXPECT_EQ(infoLines().value(4), QStringLiteral("2"));
    // The run's working folder under cloud/ must be gone once it has ended.
    EXPECT_FALSE(QFileInfo::exists(platform::fs::native(w->appPath + QStringLiteral("cloud/123"))));

    const Member bob = download(QStringLiteral("bob"));
    // Two separate folders are needed here, since comparing a folder with itself would prove
    // nothing.
    EXPECT_NE(bob.dir, alice.dir);
    EXPECT_EQ(contents(bob), contents(alice));
    EXPECT_EQ(note(bob, 1), QStringLiteral("first"));
    EXPECT_TRUE(w->projectOpen);
    // A sync with nothing changed on either side fetches no server copy and ends complete.
    store->clearRequests();
    // Cleared just before this run, the request list holds its requests alone; the loop then looks
    // for a GET of the server copy among them.
    ASSERT_TRUE(sync());
    for (const testsupport::RecordedRequest& r : store->requests())
        EXPECT_FALSE(r.method == "GET" && r.operation == QStringLiteral("123\\mainsrv.xml.zip"));
}

// A member new to the project has no page counter on the store yet and no pages before
// the download brings them: neither is anything to tell the user about.
TEST_F(SyncTest, AMembersFirstDownloadAndSyncShowNoMessage)
{
    // The member returned is not needed, because after this only bob's side is looked at.
    create(QStringLiteral("alice"), 2);
    edit(1, QStringLiteral("first"));
    ASSERT_TRUE(sync());
    platform::ui::clearRecords();
    const Member bob = download(QStringLiteral("bob"));
    edit(2, QStringLiteral("bob's"));
    ASSERT_TRUE(sync());
    QStringList shown;
    for (const platform::ui::Record& r : platform::ui::records())
        shown << r.kind + QLatin1Char(' ') + r.text;
    // Compares the whole list of records, questions and modal dialogs included, so that a failure
    // prints the text that was shown and not just a count.
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(pageMark(bob, 1), QStringLiteral("first"));
}

// Save-as while logged in makes a new cloud project; a Yes to the offer that follows
// uploads the copy whole, and another member's first download gets the same project.
TEST_F(SyncTest, SaveAsOffersTheSyncAndYesUploadsTheWholeCopy)
{
    const Member alice = create(QStringLiteral("alice"), 2);
    testsupport::writeBytes(native(QStringLiteral("files/logo.png")), "png");
    edit(1, QStringLiteral("mine"));
    // The service answers with a status line and the new project's id; the id 124 is what
    // cloudProjectId must hold afterwards.
    service->reply(QStringLiteral("newproject"), QStringLiteral("0\r\n124\r\n"));
    // The run reads the info object first, so the new project needs one before the sync starts:
    // not deleted, not locked, with its name on the third line.
    store->put(QStringLiteral("124\\info"), QByteArray("\r\n\r\n副本\r\n\r\n0\r\n"));
    // Dialogs run modally inside projectSaveAs(), so the answers have to be queued before the
    // call. Any other dialog turning up here is rejected, which makes the checks below fail.
    platform::ui::queueModal([](QDialog* d) {
        auto* dialog = qobject_cast<TFormProjectSavaAs*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->EditProjectFile->setText(QStringLiteral("副本"));
        dialog->ButtonOk->click();
        return dialog->result();
    });
    platform::ui::queueAnswer(platform::ui::Answer::Yes); // sync now?
    w->projectSaveAs();
    // No answer left over proves that the offer to sync was really made and took the Yes.
    EXPECT_EQ(platform::ui::pendingAnswers(), 0);
    ASSERT_EQ(w->cloudProjectId, QStringLiteral("124"));
    ASSERT_NE(w->projectDir, alice.dir);
    EXPECT_TRUE(FormCloudSync->runCompleted);
    EXPECT_FALSE(FormCloudSync->isVisible());
    for (const char* key : {"124\\pages\\page1.xml.zip", "124\\pages\\page1.htm.zip", "124\\pages\\page2.xml.zip",
                            "124\\files\\logo.png.zip", "124\\mainsrv.xml.zip", "124\\mainalice.xml.zip"})
        EXPECT_TRUE(store->has(QString::fromLatin1(key))) << key;
    // Alice never synced project 123, so a server copy under that id could only come from the copy
    // being uploaded to the wrong place.
    EXPECT_FALSE(store->has(QStringLiteral("123\\mainsrv.xml.zip"))) << "the project it was copied from stays as it was";
    const Member copy{alice.user, w->projectDir};
    // The save-as switched the program to the copy without going through open(), so the fixture's
    // current folder is moved by hand; journal() would otherwise read the old project.
    dir = copy.dir;
    EXPECT_TRUE(journal("new").isEmpty());
    EXPECT_FALSE(FormCloudSync->hasLocalChanges());

    // The fixture's download() takes no project id, so the steps for project 124 are done here one
    // by one: close, change the user, then download under the new id.
    w->closeProject();
    w->loginUser = QStringLiteral("bob");
    ASSERT_EQ(TFormOpenProject::downloadNewProject(QStringLiteral("124"), QStringLiteral("副本")), QStringLiteral("0"));
    const Member bob{QStringLiteral("bob"), w->projectDir};
    EXPECT_NE(bob.dir, copy.dir);
    EXPECT_EQ(contents(bob), contents(copy));
    EXPECT_EQ(note(bob, 1), QStringLiteral("mine"));
}

// The parameter is true when the conflict is answered with the local page and false when it is
// answered with the server's.
class BothEdit : public SyncTest, public ::testing::WithParamInterface<bool> {};

// Bob and alice both change page 1 from the same base, and alice syncs first, so bob's run is the
// one that meets the conflict. Whatever he answers, alice's next sync must bring her to the same
// state.
TEST_P(BothEdit, TheSecondSyncAsksAndEitherAnswerLeavesBothEqual)
{
    const bool keepLocal = GetParam();
    const Member alice = create(QStringLiteral("alice"), 2);
    edit(1, QStringLiteral("base"));
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    edit(1, QStringLiteral("bob's"));
    open(alice);
    edit(1, QStringLiteral("alice's"));
    ASSERT_TRUE(sync()); // the server has not changed since alice's last sync: no question

    open(bob);
    QStringList rows;
    // The list names the pages for which the server's version is taken; an empty list keeps each
    // local one. The rows shown are collected for the check below.
    answerPageConflicts(keepLocal ? QStringList() : QStringList{QStringLiteral("page1.xml")}, &rows);
    ASSERT_TRUE(sync());
    // A row reads file name, local change, server change: here modified on both sides.
    EXPECT_EQ(rows, QStringList{QStringLiteral("page1.xml 修改 修改")});
    EXPECT_EQ(platform::ui::pendingAnswers(), 0);
    const QString kept = keepLocal ? QStringLiteral("bob's") : QStringLiteral("alice's");
    EXPECT_EQ(pageMark(bob, 1), kept);
    // The edits change the page and its note alike, so one answer has to carry both; a mix of
    // bob's page and alice's note would be wrong.
    EXPECT_EQ(note(bob, 1), kept);

    open(alice);
    // When bob kept his own page this run brings it to alice; when he took hers she already has
    // it. No answer is queued, as no question is due in either case.
    ASSERT_TRUE(sync());
    EXPECT_EQ(pageMark(alice, 1), kept);
    EXPECT_EQ(note(alice, 1), kept);
    EXPECT_EQ(contents(alice), contents(bob));
    EXPECT_FALSE(FormCloudSync->hasLocalChanges());
}

INSTANTIATE_TEST_SUITE_P(KeepLocalOrServer, BothEdit, ::testing::Bool());

// Cancelling the conflict dialog ends a run that already holds the lock, so the run has to free
// the lock as well as leave bob's files untouched.
TEST_F(SyncTest, CancelInTheConflictDialogChangesNothingAndFreesTheLock)
{
    const Member alice = create(QStringLiteral("alice"), 1);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    edit(1, QStringLiteral("bob's"));
    open(alice);
    edit(1, QStringLiteral("alice's"));
    ASSERT_TRUE(sync());
    open(bob);
    // Taken after bob's own edit, so the comparison also proves that his unsynchronised change
    // survives the cancel.
    const QStringList before = contents(bob);
    platform::ui::queueModal([](QDialog* d) {
        static_cast<TFormCompList*>(d)->ButtonCancelClick();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(sync());
    EXPECT_TRUE(FormCloudSync->cancelRequested);
    EXPECT_EQ(contents(bob), before);
    EXPECT_EQ(infoLines().value(1), QString());
}

// Both machines number new pages on their own from the last count they knew, so the ids 6 and 7
// are given out twice. The machine that syncs second has to move its pages above the server's
// counter.
TEST_F(SyncTest, SameUserOnTwoMachinesMovesTheNewPagesAboveTheOtherMachines)
{
    const Member one = create(QStringLiteral("alice"), 5);
    ASSERT_TRUE(sync());
    const Member two = download(QStringLiteral("alice"));
    newPageThrough(&TFormMain::openAddPage);
    newPageThrough(&TFormMain::openAddPage);
    ASSERT_TRUE(sync()); // the server's counter of alice is now 7

    open(one);
    for (int i = 0; i < 3; ++i)
        newPageThrough(&TFormMain::openAddPage); // 6, 7, 8 here
    // Page 1 changed here refers to page 7 of this machine.
    platform::XmlDocument page;
    // The link is written straight into the page file, in the form id|component, to see whether
    // renumbering follows references in pages that keep their own id.
    page.loadFromFile(dir + QStringLiteral("pages\\page1.xml"));
    platform::XmlNode c = page.documentElement().child(QStringLiteral("componet")).addChild(QStringLiteral("c"));
    c.addChild(QStringLiteral("type")).setText(QStringLiteral("TJButton"));
    c.addChild(QStringLiteral("link")).setText(QStringLiteral("7|page7_button1"));
    c.addChild(QStringLiteral("target")).setText(QStringLiteral("_blank"));
    page.saveToFile(dir + QStringLiteral("pages\\page1.xml"));
    // Writing the page file does not touch its tree entry, so the entry's update time is set by
    // hand. The project is loaded afresh first, so that saving it keeps the three new entries.
    w->XMLDocument.loadFromFile(dir + QStringLiteral("main.xml"));
    for (platform::XmlNode e : w->XMLDocument.documentElement().child(QStringLiteral("treeView")).children())
        if (e.child(QStringLiteral("id")).text() == QLatin1String("1"))
            e.child(QStringLiteral("update")).setText(QStringLiteral("2031-01-01T00:00:00Z"));
    w->saveProjectFile();

    ASSERT_TRUE(sync());
    QStringList ids;
    for (const QString& line : entries())
        ids << line.section(QLatin1Char(' '), 0, 0);
    // With the server's counter at 7, the local pages 6, 7 and 8 become 8, 9 and 10. They stay
    // where they were in the tree, and the other machine's 6 and 7 are added after them.
    EXPECT_EQ(ids, (QStringList{"1", "2", "3", "4", "5", "8", "9", "10", "6", "7"}));
    platform::XmlDocument project;
    project.loadFromFile(dir + QStringLiteral("main.xml"));
    // Both counters must reach the highest id in use, or the next new page would be given a number
    // that is taken.
    EXPECT_EQ(project.documentElement().findChild(QStringLiteral("treeView")).attribute(QStringLiteral("maxid")), QStringLiteral("10"));
    EXPECT_EQ(project.documentElement().findChild(QStringLiteral("lastMaxid")).text(), QStringLiteral("10"));
    page.loadFromFile(dir + QStringLiteral("pages\\page1.xml"));
    // The button was added as the last component, so it is found by position; its link to page 7
    // must now name page 9 in both the id and the component part.
    const platform::XmlNode moved = page.documentElement().findChild(QStringLiteral("componet")).childAt(
        page.documentElement().findChild(QStringLiteral("componet")).childCount() - 1);
    EXPECT_EQ(platform::childTextOf(moved, QStringLiteral("link")), QStringLiteral("9|page9_button1"));
    EXPECT_EQ(platform::childTextOf(moved, QStringLiteral("target")), QStringLiteral("_blank"));
    for (const char* f : {"page6.xml", "page7.xml", "page8.xml", "page9.xml", "page10.xml"})
        EXPECT_TRUE(pageFiles().contains(QString::fromLatin1(f))) << f;

    // The second machine gets the three moved pages and the changed page 1, after which both
    // folders of the same user agree.
    open(two);
    ASSERT_TRUE(sync());
    EXPECT_EQ(contents(one), contents(two));
}

// Goes through the first two lines of the info object: who deleted the project and who holds the
// lock. Each stops a run in its own way, by a question or by a message.
TEST_F(SyncTest, ALockOfAnotherUserStopsTheRunAndOnlyItsHolderFreesIt)
{
    create(QStringLiteral("alice"), 1);
    store->put(kId + QStringLiteral("\\info"), QByteArray("gone-by\r\ncarol\r\n演示\r\nkeep\r\n1\r\n"));
    // Line 1 names a deletion; answered No the run ends and the project stays.
    platform::ui::queueAnswer(platform::ui::Answer::No);
    EXPECT_FALSE(sync());
    EXPECT_TRUE(w->projectOpen);
    // With the first line empty the project counts as present, and the run gets as far as the
    // lock, which carol holds.
    store->put(kId + QStringLiteral("\\info"), QByteArray("\r\ncarol\r\n演示\r\nkeep\r\n1\r\n"));
    platform::ui::clearRecords();
    EXPECT_FALSE(sync());
    EXPECT_EQ(messages().value(0).left(5), QStringLiteral("carol"));
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("项目已被锁定")));
    // The lock is checked before anything is uploaded, so the store must still have no server
    // copy.
    EXPECT_FALSE(store->has(kId + QStringLiteral("\\mainsrv.xml.zip")));

    store->put(kId + QStringLiteral("\\info"), QByteArray("deleted-by\r\ncarol\r\n演示\r\nkeep\r\n1\r\n"));
    platform::ui::clearRecords();
    FormCloudSync->manualUnlock(); // alice is not the holder
    EXPECT_EQ(messages(), QStringList{QStringLiteral("只能由锁定用户解锁！当前锁定用户为：carol")});
    EXPECT_EQ(infoLines().value(1), QStringLiteral("carol"));
    w->loginUser = QStringLiteral("carol");
    platform::ui::clearRecords();
    FormCloudSync->manualUnlock();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("解锁成功！")});
    // Unlocking rewrites the whole info object but may clear only the second line; the deletion
    // mark, the name and the other lines have to come back unchanged.
    EXPECT_EQ(infoLines().mid(0, 5), (QStringList{"deleted-by", "", "演示", "keep", "1"}));
    platform::ui::clearRecords();
    FormCloudSync->manualUnlock();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("当前项目未锁定！")});
}

// Bob deletes a page that alice changes meanwhile. Taking the server's version must restore the
// page file and also its entry in the tree, otherwise the page would exist without being
// reachable.
TEST_F(SyncTest, AKeptServerChangeOfAPageDeletedHereBringsItsEntryBack)
{
    const Member alice = create(QStringLiteral("alice"), 2);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    // Deleting acts on the current tree item and asks first, so the item is selected and the Yes
    // queued before the call.
    w->TreeView->setCurrentItem(w->findPageNode(2));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    w->deletePage();
    open(alice);
    edit(2, QStringLiteral("alice's"));
    ASSERT_TRUE(sync());
    open(bob);
    QStringList rows;
    answerPageConflicts({QStringLiteral("page2.xml")}, &rows);
    ASSERT_TRUE(sync());
    // The local change comes first in the row: deleted here, modified on the server.
    EXPECT_EQ(rows, QStringList{QStringLiteral("page2.xml 删除 修改")});
    EXPECT_EQ(pageMark(bob, 2), QStringLiteral("alice's"));
    EXPECT_EQ(entries().size(), 2);
    open(alice);
    ASSERT_TRUE(sync());
    EXPECT_EQ(contents(alice), contents(bob));
    // Alice must not end up with page 2 twice, nor lose it to bob's earlier deletion.
    EXPECT_EQ(entries().size(), 2);
}

// Two changes that are easy to miss: a note edited while its page stays the same, and a new page
// that the journal does not list.
TEST_F(SyncTest, NoteOnlyEditsAndUnjournalledPagesTravel)
{
    const Member alice = create(QStringLiteral("alice"), 1);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    open(alice);
    // The two flags choose the note and the page; with the second one false the page itself is
    // left alone.
    edit(1, QStringLiteral("note only"), true, false);
    // A page whose journal entry was lost still goes up as new.
    newPageThrough(&TFormMain::openAddPage);
    // Starts the journal anew, which drops the record of page 2; the run then has to recognise the
    // page as new without it.
    TFormCloudSync::newProcessFile(dir);
    ASSERT_TRUE(sync());
    EXPECT_TRUE(store->has(kId + QStringLiteral("\\pages\\page2.xml.zip")));
    open(bob);
    ASSERT_TRUE(sync());
    EXPECT_EQ(note(bob, 1), QStringLiteral("note only"));
    EXPECT_EQ(contents(bob), contents(alice));
}

// A downloaded archive may hold just the file it stands for. One with a second file, here a
// main.xml, must end the run before any project file is replaced.
TEST_F(SyncTest, AnObjectZipWithOtherContentEndsTheRunBeforeTheProjectChanges)
{
    const auto [alice, bob] = bobBehindAlice();
    // The stored page now unpacks to a second, unexpected file.
    const QString zipPath = m_dir->path() + QStringLiteral("/evil.zip");
    const QString evilDir = m_dir->path() + QStringLiteral("/evil/");
    QDir().mkpath(evilDir);
    testsupport::writeBytes(evilDir + QStringLiteral("page1.xml"), "<page/>");
    testsupport::writeBytes(evilDir + QStringLiteral("main.xml"), "<project/>");
    platform::zip::writeFolder(zipPath, evilDir, QString());
    // Alice's first upload of page 1 is the base object, so her later change is stored as version
    // 1 and that is the object bob has to fetch.
    const QString key = kId + QStringLiteral("\\pages\\page1.xml.zip\\1");
    ASSERT_TRUE(store->has(key));
    // The object's metadata is put back as it was, so the only difference bob's run can meet is
    // the archive's content.
    store->put(key, testsupport::readBytes(zipPath), store->meta(key));

    open(bob);
    const QByteArray mainBefore = testsupport::readBytes(native(QStringLiteral("main.xml")));
    // mainsrvLast.xml is the server copy as of the last complete sync. If it moved on after a
    // failed run, the next one would take alice's change as already received.
    const QByteArray lastBefore = testsupport::readBytes(native(QStringLiteral("mainsrvLast.xml")));
    EXPECT_FALSE(sync());
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), mainBefore);
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("mainsrvLast.xml"))), lastBefore);
    EXPECT_NE(pageMark(bob, 1), QStringLiteral("alice's"));
    EXPECT_EQ(infoLines().value(1), QString());
}

// Between reading the server copy and replacing it, a run must notice that someone else has
// written it, or that member's changes would be overwritten.
TEST_F(SyncTest, AServerCopyWrittenDuringTheUploadStopsTheRunBeforeTheMainFile)
{
    const Member alice = create(QStringLiteral("alice"), 1);
    ASSERT_TRUE(sync());
    edit(1, QStringLiteral("alice's"));
    const QByteArray serverBefore = store->object(kId + QStringLiteral("\\mainsrv.xml.zip"));
    // Another member's upload lands while this run uploads its page.
    store->onRequest([&](int) {
        for (const testsupport::RecordedRequest& r : store->requests())
            if (r.method == "PUT" && r.operation.startsWith(kId + QStringLiteral("\\pages\\"))) {
                store->onRequest({});
                // The bytes are the same as before and only the metadata differs, so the run can
                // notice the change by the metadata alone.
                store->put(kId + QStringLiteral("\\mainsrv.xml.zip"), serverBefore, "2099-01-01T00:00:00Z000");
                break;
            }
        return false;
    });
    platform::ui::clearRecords();
    const QByteArray lastBefore = testsupport::readBytes(native(QStringLiteral("mainsrvLast.xml")));
    EXPECT_FALSE(sync());
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("请再同步一次")));
    // The foreign metadata still being there proves that this run did not upload its main file
    // over the other member's.
    EXPECT_EQ(store->meta(kId + QStringLiteral("\\mainsrv.xml.zip")), "2099-01-01T00:00:00Z000");
    // With the old base kept, the sync the user is asked to repeat starts from the right
    // comparison.
    EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("mainsrvLast.xml"))), lastBefore);
    EXPECT_EQ(infoLines().value(1), QString());
}

// A transfer is tried up to seven times. Each failed attempt shows its own message, and giving up
// adds one more that names the place in the program.
TEST_F(SyncTest, SevenFailedAttemptsShowSevenMessagesAndOneSite)
{
    create(QStringLiteral("alice"), 1);
    // Info, lock, read-back, server copy, lock again, read-back; then the page's attempts.
    store->onRequest([](int n) { return n >= 7 && n <= 13; });
    platform::ui::clearRecords();
    EXPECT_FALSE(sync());
    const QStringList shown = messages();
    // Seven upload messages and the closing one make eight; the check is an ASSERT because the
    // lines below index into the list.
    ASSERT_EQ(shown.size(), 8);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(shown[i].startsWith(QStringLiteral("上传文件出错："))) << shown[i].toStdString();
    EXPECT_EQ(shown[7], QStringLiteral("网络连接错误！5010"));
    store->onRequest({});
    // Six failures and a success count as transferred.
    store->onRequest([](int n) { return n >= 7 && n <= 12; });
    EXPECT_TRUE(sync());
}

// Collects the cases in which sync() returns false without a transfer error, and checks for each
// how much was asked of the store and what the user was told.
TEST_F(SyncTest, RunsThatEndEarly)
{
    create(QStringLiteral("alice"), 1);
    // A download without a synchronised copy ends quietly after the info object.
    store->clearRequests();
    platform::ui::clearRecords();
    EXPECT_FALSE(sync(QStringLiteral("download")));
    EXPECT_TRUE(messages().isEmpty());
    // The info object alone is read; without a synchronised copy on the store there is nothing to
    // lock or fetch.
    ASSERT_EQ(store->requests().size(), 1);
    ASSERT_TRUE(sync());
    // Unchanged server: a download ends quietly without the final text.
    EXPECT_FALSE(sync(QStringLiteral("download")));
    EXPECT_TRUE(messages().isEmpty());
    // An id that is no plain name is refused before anything is asked.
    w->cloudProjectId = QStringLiteral("../x");
    store->clearRequests();
    EXPECT_FALSE(sync());
    EXPECT_TRUE(store->requests().isEmpty());
    w->cloudProjectId = kId;
    // A folder held by a run elsewhere on this machine is refused.
    platform::ProjectLock other(dir + QStringLiteral("sync.lock"));
    // Holding sync.lock through a second lock object stands in for a run in another instance; it
    // is released again before the last check.
    ASSERT_TRUE(other.tryAcquire());
    platform::ui::clearRecords();
    EXPECT_FALSE(sync());
    // The request list was last cleared for the id check, so it being empty covers the refused id
    // and the held folder together.
    EXPECT_TRUE(store->requests().isEmpty());
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(FormCloudSync->projectBusy(dir));
    platform::ui::clearRecords();
    w->closeProject();
    // Closing the project is refused as long as its folder is busy.
    EXPECT_TRUE(w->projectOpen);
    other.release();
    EXPECT_FALSE(FormCloudSync->projectBusy(dir));
}

// A fresh download replaces the local project, so the old one may go only when the new one is
// complete. It is tried once with an empty server and once with a real copy.
TEST_F(SyncTest, RedownloadKeepsTheLocalProjectUntilTheServerCopyIsIn)
{
    const Member alice = create(QStringLiteral("alice"), 2);
    edit(1, QStringLiteral("mine"));
    // Nothing on the server yet: the local project stays as it is.
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    FormCloudSync->redownloadProject();
    EXPECT_EQ(pageMark(alice, 1), QStringLiteral("mine"));
    EXPECT_EQ(entries().size(), 2);
    ASSERT_TRUE(sync());
    edit(1, QStringLiteral("local change"));
    platform::ui::queueAnswer(platform::ui::Answer::Yes);
    FormCloudSync->redownloadProject();
    EXPECT_EQ(w->projectDir, alice.dir);
    // The unsynchronised edit is gone and the page is back at the version last uploaded, which is
    // what the user agreed to.
    EXPECT_EQ(pageMark(alice, 1), QStringLiteral("mine"));
    EXPECT_EQ(entries().size(), 2);
    // The new copy is gathered in a folder beside the project; chopping the trailing separator
    // gives the project's name to which _download is added.
    EXPECT_FALSE(QFileInfo::exists(platform::fs::native(alice.dir.chopped(1) + QStringLiteral("_download"))));
}

// Renumbers pages to 1 to 5 in tree order. The ids overlap, as 10001 has to become 3 while 3
// becomes 4, so moving files in the wrong order would overwrite a page.
TEST_F(SyncTest, CompactionRenumbersInTreeOrderWithoutLoss)
{
    create(QStringLiteral("alice"), 5);
    // Ids 1, 2, 10001, 3, 10002 in tree order; 10002 under 10001; page 1 links to 10001.
    // Each page carries its intended id in its script text, which a renumbering copies.
    const QStringList ids = {"1", "2", "10001", "3", "10002"};
    for (int i = 0; i < 5; ++i) {
        platform::XmlDocument page;
        page.loadFromFile(dir + QStringLiteral("pages\\page%1.xml").arg(i + 1));
        page.documentElement().child(QStringLiteral("scriptText")).setText(ids[i]);
        if (i == 0) {
            // A button as the designer writes it: listed by name, its element named after it.
            page.documentElement().child(QStringLiteral("nameList")).addChild(QStringLiteral("name")).setText(QStringLiteral("page1_button1"));
            platform::XmlNode c = page.documentElement().child(QStringLiteral("componet")).addChild(QStringLiteral("page1_button1"));
            c.addChild(QStringLiteral("name")).setText(QStringLiteral("page1_button1"));
            c.addChild(QStringLiteral("type")).setText(QStringLiteral("TJButton"));
            c.addChild(QStringLiteral("link")).setText(QStringLiteral("10001|page10001_button1"));
        }
        page.saveToFile(dir + QStringLiteral("pages\\page%1.xml").arg(i + 1));
    }
    // The order matters: page 3 leaves its name first, then page 4 can take it, and page 5 goes
    // last.
    for (const auto& [from, to] : {std::pair{3, 10001}, std::pair{4, 3}, std::pair{5, 10002}})
        QFile::rename(native(QStringLiteral("pages/page%1.xml").arg(from)), native(QStringLiteral("pages/page%1.xml").arg(to)));
    int n = 0;
    // The tree entries get the same ids by position, with file names and the one parent reference
    // to match, so the project is consistent before the renumbering starts.
    for (platform::XmlNode e : w->XMLDocument.documentElement().child(QStringLiteral("treeView")).children()) {
        const QString id = ids[n++];
        e.child(QStringLiteral("id")).setText(id);
        e.child(QStringLiteral("fliename")).setText(QStringLiteral("page") + id + QStringLiteral(".xml"));
        e.child(QStringLiteral("htmlfile")).setText(QStringLiteral("page") + id + QStringLiteral(".html"));
        e.child(QStringLiteral("pareantId")).setText(id == QLatin1String("10002") ? QStringLiteral("10001") : QStringLiteral("0"));
    }
    w->saveProjectFile();
    FormCloudSync->compactPageIds();
    // Each line gives id, title, parent, page file and HTML file. The titles show that the order
    // was kept, and the parent 10001 of the last page has become 3.
    EXPECT_EQ(entries(), (QStringList{"1 新页面1 0 page1.xml page1.html", "2 新页面2 0 page2.xml page2.html",
                                      "3 新页面3 0 page3.xml page3.html", "4 新页面4 0 page4.xml page4.html",
                                      "5 新页面5 3 page5.xml page5.html"}));
    for (int i = 0; i < 5; ++i) {
        platform::XmlDocument page;
        page.loadFromFile(dir + QStringLiteral("pages\\page%1.xml").arg(i + 1));
        // The script text still holds the id from before, so page 4 must read "3" and page 3 must
        // read "10001"; a lost or swapped page would show here.
        EXPECT_EQ(platform::childTextOf(page.documentElement(), QStringLiteral("scriptText")), ids[i]);
    }
    platform::XmlDocument first;
    first.loadFromFile(dir + QStringLiteral("pages\\page1.xml"));
    const platform::XmlNode parts = first.documentElement().findChild(QStringLiteral("componet"));
    // Page 10001 is now page 3, and both halves of the link have to follow.
    EXPECT_EQ(platform::childTextOf(parts.childAt(parts.childCount() - 1), QStringLiteral("link")), QStringLiteral("3|page3_button1"));
}

// A row that stands only for a note edited here, ticked "keep local" as it comes, took
// the other member's page off the server: his edit was reverted on the next sync of each.
TEST_F(SyncTest, KeepingALocalNoteKeepsOnlyTheNoteAndBringsTheOtherMembersPage)
{
    const Member alice = create(QStringLiteral("alice"), 3);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    edit(3, QStringLiteral("bob's"));
    ASSERT_TRUE(sync());
    open(alice);
    edit(3, QStringLiteral("alice's note"), true, false);
    QStringList rows;
    answerPageConflicts({}, &rows); // every row ticked: keep local
    ASSERT_TRUE(sync());
    // The row looks the same as for two changed pages, so it does not itself show that only the
    // note was changed here.
    EXPECT_EQ(rows, QStringList{QStringLiteral("page3.xml 修改 修改")});
    EXPECT_EQ(pageMark(alice, 3), QStringLiteral("bob's"));
    EXPECT_EQ(note(alice, 3), QStringLiteral("alice's note"));
    // The tree on the server must agree with the local one as well, since a stale entry there
    // would undo bob's page on a later sync.
    EXPECT_EQ(serverTreeLines(), treeLines(alice));
    open(bob);
    ASSERT_TRUE(sync());
    EXPECT_EQ(pageMark(bob, 3), QStringLiteral("bob's"));
    EXPECT_EQ(note(bob, 3), QStringLiteral("alice's note"));
    EXPECT_EQ(contents(alice), contents(bob));
    EXPECT_EQ(serverTreeLines(), treeLines(bob));
}

// The parameter is true when the local place of the page is kept and false when the server's is
// taken.
class TwoMoves : public SyncTest, public ::testing::WithParamInterface<bool> {};

// Both members moved page 4 out of page 3 to different places: both emptied page 3, which
// passed for the same change, so the server's move replaced this one without a question.
TEST_P(TwoMoves, APageMovedToTwoPlacesAsksAndTheAnswerHolds)
{
    const bool keepLocal = GetParam();
    const Member alice = create(QStringLiteral("alice"), 5);
    setParent(4, 3);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    setParent(4, 5);
    ASSERT_TRUE(sync());
    open(alice);
    setParent(4, 1);
    QStringList asked;
    // Answers the dialog about the changed children of a page and notes which page it asked about,
    // so that a missing or an extra question is seen.
    platform::ui::queueModal([&](QDialog* d) {
        auto* dialog = qobject_cast<TFormPageChild*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        asked << FormCloudSync->conflictParentId;
        keepLocal ? dialog->ButtonLocalClick() : dialog->ButtonServerClick();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(sync());
    // The one question concerns page 3, the parent both members took the page from, and not the
    // two places it went to.
    EXPECT_EQ(asked, QStringList{QStringLiteral("3")});
    const QString place = keepLocal ? QStringLiteral("1") : QStringLiteral("5");
    // Finds the line of page 4 and takes its third field, the parent id; an empty result means
    // that the page is missing from the tree.
    const auto parentOf4 = [](const QStringList& lines) {
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("4|")))
                return l.section(QLatin1Char('|'), 2, 2);
        return QString();
    };
    EXPECT_EQ(parentOf4(treeLines(alice)), place);
    EXPECT_EQ(serverTreeLines(), treeLines(alice));
    open(bob);
    ASSERT_TRUE(sync());
    // Bob's run must not move the page back to where he had put it if alice kept her own place.
    EXPECT_EQ(parentOf4(treeLines(bob)), place);
    EXPECT_EQ(contents(alice), contents(bob));
    EXPECT_EQ(serverTreeLines(), treeLines(bob));
}

INSTANTIATE_TEST_SUITE_P(KeepLocalOrServer, TwoMoves, ::testing::Bool());

// Halves went away from zero: four objects showed 53 where the program's rule gives 52.
TEST_F(SyncTest, ProgressAndTheCentredStatusRoundHalvesToEven)
{
    create(QStringLiteral("alice"), 4);
    QList<int> shown;
    const QMetaObject::Connection c =
        QObject::connect(FormCloudSync->ProgressBar, &QProgressBar::valueChanged, [&](int v) { shown << v; });
    ASSERT_TRUE(sync());
    QObject::disconnect(c);
    QList<int> transfers;
    for (int v : shown)
        if (v > 10 && v < 100)
            transfers << v;
    // The values fit equal steps of 21.25 from 10 to 95: 31.25, 52.5, 73.75 and 95. Only 52.5 is a
    // half, and it goes to 52 where rounding away from zero would give 53.
    EXPECT_EQ(transfers, (QList<int>{31, 52, 74, 95}));

    // A text whose free width is 4k + 1 pixels stands at 2k.
    QLabel* label = FormCloudSync->LabelMessage;
    QString text = QStringLiteral("同步");
    int free = 0;
    // Adds narrow and wide letters in turn until the width left over has remainder 1 when divided
    // by 4. With 201 pixels the middle is 100.5, which gives 100; a remainder of 3 would round up
    // under either rule and prove nothing.
    for (int i = 0; i < 60; ++i, text += QLatin1Char(i % 2 ? 'i' : 'm')) {
        FormCloudSync->showStatus(text);
        free = FormCloudSync->width() - label->width();
        if (free % 4 == 1)
            break;
    }
    // Stops the test if no text reached the wanted width, as the position check would then say
    // nothing about halves.
    ASSERT_EQ(free % 4, 1);
    EXPECT_EQ(label->x(), (free - 1) / 2);
}

// A store answering an error page or garbage for the info object was read as "deleted by
// <html>...", and Yes to that question deleted the project with its unsynchronised pages.
TEST_F(SyncTest, AnInfoObjectThatIsNoneIsANetworkErrorAndNeverOffersDeleting)
{
    const Member alice = create(QStringLiteral("alice"), 1);
    edit(1, QStringLiteral("not yet up"));
    const QString info = kId + QStringLiteral("\\info");
    const QByteArray answers[] = {
        "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>",
        "<html>\r\n<body>\r\n<h1>Error</h1>\r\n</body>\r\n</html>\r\n<!-- 7 -->\r\n",
        QByteArray("\xff\xfe\x00garbage\r\nbob\r\n", 15),
        "mallory\x07\r\n\r\n演示\r\n\r\n1\r\n",
        "\r\nbob smith\r\n演示\r\n\r\n1\r\n",
        "\r\n\r\n演示\r\n\r\nmany\r\n",
        "", // stands for a store streaming without end
    };
    for (const QByteArray& answer : answers) {
        SCOPED_TRACE(answer.left(40).toStdString());
        if (answer.isEmpty())
            store->hostile(info, testsupport::LoopbackStore::Hostile::Endless);
        else
            store->put(info, answer);
        platform::ui::clearRecords();
        EXPECT_FALSE(sync());
        QStringList asked;
        for (const platform::ui::Record& r : platform::ui::records())
            if (r.kind != QLatin1String("message"))
                asked << r.text;
        EXPECT_EQ(asked, QStringList());
        // An answer cut off at its cap is a failed download, told as such first.
        const QStringList cut = answer.isEmpty() ? QStringList{QStringLiteral("下载文件出错：") + info} : QStringList();
        EXPECT_EQ(messages(), cut + QStringList{QStringLiteral("网络连接错误！5014")});
        EXPECT_TRUE(w->projectOpen);
        EXPECT_EQ(pageMark(alice, 1), QStringLiteral("not yet up"));
        EXPECT_FALSE(store->has(kId + QStringLiteral("\\mainsrv.xml.zip")));
        platform::ui::clearRecords();
        // Unlocking by hand reads the same object and has to refuse it too, with its own number in
        // the message.
        FormCloudSync->manualUnlock();
        EXPECT_EQ(messages(), cut + QStringList{QStringLiteral("网络连接错误！5016")});
    }
    EXPECT_TRUE(log().contains(QStringLiteral("error: 5025")));
}

// Cancel was looked at only between requests: a store that answered slowly held the run
// (and the window) until the object had come. Cancelled, a request's failure is no
// network error to tell.
TEST_F(SyncTest, ACancelPressedWhileAnObjectComesEndsTheRunAtOnce)
{
    const auto [alice, bob] = bobBehindAlice();
    const QString page = kId + QStringLiteral("\\pages\\page1.xml.zip\\1"), info = kId + QStringLiteral("\\info");
    ASSERT_TRUE(store->has(page));
    open(bob);
    const QStringList before = contents(bob);
    int slowAnswers = 0;
    // Both are tried on the same project, which works because a cancelled run leaves bob's files
    // and the lock as they were.
    for (const QString& slow : {page, info}) {
        SCOPED_TRACE(slow.toStdString());
        store->hostile(slow, testsupport::LoopbackStore::Hostile::Trickle);
        store->onRequest([&, slow](int) {
            if (store->requests().last().operation == slow)
                QMetaObject::invokeMethod(FormCloudSync, [] { FormCloudSync->ButtonCancel->click(); }, Qt::QueuedConnection);
            return false;
        });
        platform::ui::clearRecords();
        EXPECT_FALSE(sync());
        store->onRequest({});
        store->hostile(slow, testsupport::LoopbackStore::Hostile::None);
        EXPECT_TRUE(FormCloudSync->cancelRequested);
        // The store counts answers whose receiver went away before the end, so the count rising by
        // one each time proves that the run did not wait for the object.
        EXPECT_EQ(store->abandoned(), ++slowAnswers);
        EXPECT_EQ(messages(), QStringList());
        EXPECT_EQ(contents(bob), before);
        EXPECT_EQ(infoLines().value(1), QString());
    }
}

// A store answering a few bytes a second held a sync for minutes on a small server copy.
TEST_F(SyncTest, ASlowServerCopyEndsTheRunAtItsDeadline)
{
    create(QStringLiteral("alice"), 1);
    ASSERT_TRUE(sync());
    const platform::http::Pace before = platform::http::pace();
    // The pace applies to the whole program and is put back before the checks; no ASSERT stands in
    // between that could leave the test with the short one still set.
    platform::http::setPace({1000, 16 * 1024});
    store->hostile(kId + QStringLiteral("\\mainsrv.xml.zip"), testsupport::LoopbackStore::Hostile::Trickle);
    platform::ui::clearRecords();
    EXPECT_FALSE(sync());
    platform::http::setPace(before);
    EXPECT_GE(store->abandoned(), 1);
    // Running out of time is told once, as a network error, and the lock line is empty afterwards.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("网络连接错误！5012")});
    EXPECT_EQ(infoLines().value(1), QString());
}

// A page object that was no page document (or one far past any page's size) was taken
// in place of the page.
TEST_F(SyncTest, ADownloadedPageThatIsNoPageDocumentLeavesTheProjectAsItWas)
{
    const Member alice = create(QStringLiteral("alice"), 1);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    // In turn: no XML at all, a sound document with the wrong root, and a page that exceeds the
    // size limit by the 13 characters of its two tags.
    const QByteArray evil[] = {
        QByteArray("\x01\x02 not a document"),
        QByteArray("<project><treeView/></project>"),
        "<page>" + QByteArray(syncfiles::kMaxPageBytes, ' ') + "</page>",
    };
    int version = 0;
    for (const QByteArray& page : evil) {
        SCOPED_TRACE(page.left(30).toStdString());
        open(alice);
        // The first sync stored the base object, so each round's edit goes up as the next version,
        // 1, 2 and 3, and the counter gives the key to replace.
        edit(1, QStringLiteral("alice's %1").arg(++version));
        ASSERT_TRUE(sync());
        const QString key = kId + QStringLiteral("\\pages\\page1.xml.zip\\%1").arg(version);
        ASSERT_TRUE(store->has(key));
        const QString folder = m_dir->path() + QStringLiteral("/evil/");
        QDir().mkpath(folder);
        testsupport::writeBytes(folder + QStringLiteral("page1.xml"), page);
        platform::zip::writeFile(folder + QStringLiteral("page1.xml.zip"), folder + QStringLiteral("page1.xml"));
        store->put(key, testsupport::readBytes(folder + QStringLiteral("page1.xml.zip")), store->meta(key));

        open(bob);
        // Read anew in each round; bob's runs all fail, so he is still at the base version when
        // the next one starts.
        const QByteArray mainBefore = testsupport::readBytes(native(QStringLiteral("main.xml")));
        const QByteArray lastBefore = testsupport::readBytes(native(QStringLiteral("mainsrvLast.xml")));
        const QByteArray pageBefore = testsupport::readBytes(native(QStringLiteral("pages/page1.xml")));
        EXPECT_FALSE(sync());
        EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("main.xml"))), mainBefore);
        EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("mainsrvLast.xml"))), lastBefore);
        EXPECT_EQ(testsupport::readBytes(native(QStringLiteral("pages/page1.xml"))), pageBefore);
        EXPECT_EQ(infoLines().value(1), QString());
    }
    // A sound page afterwards comes through.
    open(alice);
    // Bob goes from the base straight to the fourth change, which shows that the refused rounds
    // left nothing behind that blocks a later sync.
    edit(1, QStringLiteral("sound"));
    ASSERT_TRUE(sync());
    open(bob);
    ASSERT_TRUE(sync());
    EXPECT_EQ(pageMark(bob, 1), QStringLiteral("sound"));
    EXPECT_EQ(contents(alice), contents(bob));
}

} // namespace sync_test
