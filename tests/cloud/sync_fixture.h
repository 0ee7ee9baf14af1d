/*
 * Lets tests play several members of one cloud project in a single designer, against one loopback
 * service and store. A member is just a login name and a project folder; creating, downloading or
 * opening one closes the current project, switches the login and points the inherited `dir` at
 * that folder. Edits and synchronisation then act on the member opened last. The comparison
 * helpers read project files from disk or unpack the store's copy, so they can look at a member
 * who is not open.
 */
#pragma once
#include "cloud/UnitCloudSync.h"
#include "cloud/UnitCloudSync_dialogs.h"
#include "cloud/UnitHttp.h"
#include "cloud/UnitOpenProject.h"
#include "cloud/UnitThreads.h"
#include "mainwindow/projects_fixture.h"
#include "platform/ini.h"
#include "platform/zip.h"
#include "support/loopback.h"
#include "utilities/UnitFunction.h"
#include <QDir>
#include <QFile>

// Members of project 123 against the loopback service and store, one designer: each
// member has a login name and a project folder; `open` switches between them.
class SyncTest : public ProjectTest {
protected:
    // The folder ends in a separator, as file names are appended to it directly.
    struct Member {
        QString user, dir;
    };
    inline static const QString kId = QStringLiteral("123");

    // Both servers have to be configured before a test synchronises. The project's info object is
    // seeded here because no upload has created it yet.
    void SetUp() override
    {
        ProjectTest::SetUp();
        cloudthreads::waitAll();
        service = std::make_unique<testsupport::LoopbackService>();
        service->configure(w->configFile);
        store = std::make_unique<testsupport::LoopbackStore>(QStringLiteral("AKID"), QStringLiteral("secret"),
                                                             QStringLiteral("token"));
        store->configure(w->configFile);
        const QDateTime serverTime = QDateTime::currentDateTimeUtc();
        // The store's clock stands 3600 seconds behind the time in the credentials reply, which is
        // the hour the client takes off when it dates its requests.
        store->setNow(serverTime.addSecs(-3600));
        service->reply(QStringLiteral("getTempToken"),
                       QStringLiteral("0\r\n%1\r\nAKID\r\nsecret\r\ntoken\r\n").arg(serverTime.toString(Qt::ISODate)));
        service->reply(QStringLiteral("getProjectInfo"), QStringLiteral("0\r\nx\r\n10001\r\n1\r\n"));
        store->put(kId + QStringLiteral("\\info"), QByteArray("\r\n\r\n演示\r\n\r\n0\r\n"));
        platform::TIniFile(w->configFile).WriteString(QStringLiteral("System"), QStringLiteral("syncCloserProject"), QStringLiteral("1"));
        TFormHttp::writeCredentialFile(QStringLiteral("alice?") +
                                       makeLoginToken(TFormFunction::getClientId(), getMd5(QStringLiteral("pw"))));
        w->loginToken = QStringLiteral("token");
        w->offline = QStringLiteral("0");
        platform::ui::clearRecords();
    }
    void TearDown() override
    {
        // Answers left over from a test that failed early must not reply to a dialog raised while
        // the project closes.
        platform::ui::clearQueue();
        // The window is tested for null, and the project is closed while the store and service
        // still exist.
        if (w && w->projectOpen)
            w->closeProject();
        store.reset();
        service.reset();
        ProjectTest::TearDown();
    }

    // A new cloud project of `user` with `pages` pages, not yet synchronised.
    Member create(const QString& user, int pages)
    {
        // The window holds one project at a time, so the previous member's is closed under that
        // member's login, before the name changes.
        if (w->projectOpen)
            w->closeProject();
        w->loginUser = user;
        dir = TFormNewProject::createProject(QStringLiteral("演示"), QStringLiteral("Jquery"), kId);
        w->loadProject(dir, QStringLiteral("main.xml"));
        w->cloudProjectId = kId;
        for (int i = 0; i < pages; ++i)
            newPageThrough(&TFormMain::openAddPage);
        return {user, dir};
    }
    // Alice's one-page project, downloaded by bob, then edited and synchronised by alice:
    // bob's next sync brings page 1 as its object version 1.
    std::pair<Member, Member> bobBehindAlice()
    {
        const Member alice = create(QStringLiteral("alice"), 1);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result does not allow. A failure here is reported and the function goes on.
        EXPECT_TRUE(sync());
        const Member bob = download(QStringLiteral("bob"));
        open(alice);
        edit(1, QStringLiteral("alice's"));
        EXPECT_TRUE(sync());
        return {alice, bob};
    }
    // The login is set before the project loads, and later edits record it as the page's user.
    void open(const Member& m)
    {
        if (w->projectOpen)
            w->closeProject();
        w->loginUser = m.user;
        dir = m.dir;
        w->loadProject(m.dir, QStringLiteral("main.xml"));
        w->cloudProjectId = kId;
    }
    // The project manager's first download of project 123 by `user`.
    Member download(const QString& user)
    {
        if (w->projectOpen)
            w->closeProject();
        w->loginUser = user;
        // The download picks the folder itself, so the member's folder is taken from the window
        // afterwards and is meaningful only if this succeeded.
        EXPECT_EQ(TFormOpenProject::downloadNewProject(kId, QStringLiteral("演示")), QStringLiteral("0"));
        dir = w->projectDir;
        w->cloudProjectId = kId;
        return {user, w->projectDir};
    }
    // Runs on whichever member is open. The result is the form's completion flag, so false covers
    // a cancelled run as well as a failed one.
    bool sync(const QString& mode = QStringLiteral("sync"))
    {
        FormCloudSync->syncMode = mode;
        FormCloudSync->runSync();
        return FormCloudSync->runCompleted;
    }
    // A saved edit of page `id` (and of its note), stamped with a fresh stamp.
    void edit(int id, const QString& mark, bool withNote = true, bool withPage = true)
    {
        // The counter lives as long as the process, so consecutive edits get different stamps even
        // across tests. The 61st edit, for example, is stamped 00:01:01.
        static int tick = 0;
        ++tick;
        const QString stamp = QStringLiteral("2030-01-01T00:%1:%2Z").arg(tick / 60, 2, 10, QLatin1Char('0')).arg(tick % 60, 2, 10, QLatin1Char('0'));
        platform::XmlDocument& doc = w->XMLDocument;
        // Reloading from disk first drops unsaved changes in the window's document; saving at the
        // end leaves window and file alike.
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        for (platform::XmlNode e : doc.documentElement().child(QStringLiteral("treeView")).children()) {
            if (e.child(QStringLiteral("id")).text() != QString::number(id))
                continue;
            // The page file and its entry's stamp change together, because the comparison goes by
            // the stamp. With `withPage` false just the note and `updateNote` move, which makes a
            // note-only change.
            if (withPage) {
                platform::XmlDocument page;
                page.loadFromFile(dir + QStringLiteral("pages\\page%1.xml").arg(id));
                page.documentElement().child(QStringLiteral("syncMark")).setText(mark);
                page.saveToFile(dir + QStringLiteral("pages\\page%1.xml").arg(id));
                e.child(QStringLiteral("update")).setText(stamp);
                e.child(QStringLiteral("user")).setText(w->loginUser);
            }
            if (withNote) {
                testsupport::writeBytes(native(QStringLiteral("pages/page%1.htm").arg(id)), mark.toUtf8());
                e.child(QStringLiteral("updateNote")).setText(stamp);
            }
        }
        doc.saveToFile(dir + QStringLiteral("main.xml"));
    }
    // The page entries of a project file or server copy, one line each.
    static QStringList treeLines(const platform::XmlDocument& doc)
    {
        // Builds one line per page from the listed fields. The `user` field is not among them, so
        // a difference in it goes unnoticed here.
        QStringList out;
        for (const platform::XmlNode& e : doc.documentElement().findChild(QStringLiteral("treeView")).children()) {
            QStringList fields;
            for (const char* f : {"id", "name", "pareantId", "fliename", "update", "updateNote", "object", "objectNote"})
                fields << platform::childTextOf(e, QLatin1String(f));
            out << fields.join(QLatin1Char('|'));
        }
        // Pages new on both sides may stand in another order on each: their order is no content.
        out.sort();
        return out;
    }
    QStringList treeLines(const Member& m) const
    {
        platform::XmlDocument doc;
        doc.loadFromFile(m.dir + QStringLiteral("main.xml"));
        return treeLines(doc);
    }
    // The page entries of the server copy on the store.
    QStringList serverTreeLines() const
    {
        const QString zip = m_dir->path() + QStringLiteral("/server.zip"), out = m_dir->path() + QStringLiteral("/server/");
        testsupport::writeBytes(zip, store->object(kId + QStringLiteral("\\mainsrv.xml.zip")));
        // The previous extraction is removed so that an old server copy cannot stand in for one
        // that failed to unpack.
        QDir(out).removeRecursively();
        platform::zip::extractTo(zip, out);
        platform::XmlDocument doc;
        doc.loadFromFile(out + QStringLiteral("mainsrv.xml"));
        return treeLines(doc);
    }
    // Moves page `id` under `parent` in the open member's project file.
    void setParent(int id, int parent)
    {
        // Works on a separate document read from disk, then reloads the window's, which would
        // otherwise keep the old parent and could write it back.
        platform::XmlDocument doc;
        doc.loadFromFile(dir + QStringLiteral("main.xml"));
        for (platform::XmlNode e : doc.documentElement().child(QStringLiteral("treeView")).children())
            if (e.child(QStringLiteral("id")).text() == QString::number(id))
                e.child(QStringLiteral("pareantId")).setText(QString::number(parent));
        doc.saveToFile(dir + QStringLiteral("main.xml"));
        w->XMLDocument.loadFromFile(dir + QStringLiteral("main.xml"));
    }
    // What both members must agree on: page entries and the bytes of pages, notes and files.
    QStringList contents(const Member& m) const
    {
        // File contents enter as hashes, which keeps a failed comparison readable; the numbers are
        // meant for comparison within one process. The listing leaves out hidden files, and a
        // missing folder adds no lines.
        QStringList out = treeLines(m);
        for (const char* folder : {"pages", "files"}) {
            const QString path = platform::fs::native(m.dir + QLatin1String(folder));
            for (const QString& f : QDir(path).entryList(QDir::Files, QDir::Name))
                out << QLatin1String(folder) + QLatin1Char('/') + f + QLatin1Char('=') +
                           QString::number(qHash(testsupport::readBytes(path + QLatin1Char('/') + f)));
        }
        return out;
    }
    QString pageMark(const Member& m, int id) const
    {
        platform::XmlDocument page;
        page.loadFromFile(m.dir + QStringLiteral("pages\\page%1.xml").arg(id));
        return platform::childTextOf(page.documentElement(), QStringLiteral("syncMark"));
    }
    QString note(const Member& m, int id) const
    {
        return QString::fromUtf8(testsupport::readBytes(platform::fs::native(m.dir + QStringLiteral("pages\\page%1.htm").arg(id))));
    }
    QStringList infoLines() const
    {
        // The text ends in a line break, so the list ends in an empty entry. The seeded object
        // gives six entries, with the project name at index 2 and "0" at index 4.
        return QString::fromUtf8(store->object(kId + QStringLiteral("\\info"))).split(QStringLiteral("\r\n"));
    }
    // Answers the page conflict dialog: rows named in `server` unticked, then OK.
    void answerPageConflicts(const QStringList& server, QStringList* rowsSeen = nullptr)
    {
        // The handler runs when the dialog opens, so this has to be called before the run.
        // Everything is captured by copy, including the pointer, so the list behind `rowsSeen`
        // must outlive the run.
        platform::ui::queueModal([=](QDialog* d) {
            auto* dialog = qobject_cast<TFormCompList*>(d);
            // A different dialog is rejected and its rows are not touched; `rowsSeen` then stays
            // empty.
            if (!dialog)
                return int(QDialog::Rejected);
            for (int i = 0; i < dialog->ListView->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = dialog->ListView->topLevelItem(i);
                if (rowsSeen)
                    *rowsSeen << row->text(0) + QLatin1Char(' ') + row->text(2) + QLatin1Char(' ') + row->text(4);
                // An unticked row takes the server's side, a ticked one keeps the local side.
                if (server.contains(row->text(0)))
                    row->setCheckState(0, Qt::Unchecked);
            }
            // The click handler is called directly because it applies the choices; the returned
            // value alone would not.
            dialog->ButtonOkClick();
            return int(QDialog::Accepted);
        });
    }
    std::unique_ptr<testsupport::LoopbackService> service;
    std::unique_ptr<testsupport::LoopbackStore> store;
};
