#include "cloud/sync_fixture.h"
#include "support/designer.h"
#include <QCoreApplication>
#include <QProcess>
#include <atomic>
#include <csignal>

namespace sync_crash_test {

// The child side of the crash test: one sync of the project named by the parent in
// TARVIK_SYNC_CHILD ("<program folder>\n<project folder>\n<user>"); skipped otherwise.
TEST(SyncChild, RunsOneSync)
{
    const QStringList args = qEnvironmentVariable("TARVIK_SYNC_CHILD").split(QLatin1Char('\n'));
    if (args.size() < 3)
        GTEST_SKIP() << "started by the crash test only";
    testsupport::startDesigner(args[0]);
    FormMain->loginUser = args[2];
    FormMain->loginToken = QStringLiteral("token");
    FormMain->offline = QStringLiteral("0");
    FormMain->loadProject(args[1], QStringLiteral("main.xml"));
    FormMain->cloudProjectId = QStringLiteral("123");
    FormCloudSync->syncMode = QStringLiteral("sync");
    FormCloudSync->runSync();
    testsupport::closeDesigner();
}

TEST_F(SyncTest, ARunKilledAtAnyObjectRequestIsCompletedByTheNext)
{
    const Member alice = create(QStringLiteral("alice"), 2);
    ASSERT_TRUE(sync());
    const Member bob = download(QStringLiteral("bob"));
    w->closeProject();
    std::atomic<qint64> child{0};
    std::atomic<bool> killed{false};
    for (int k = 1; k < 60; ++k) {
        SCOPED_TRACE(k);
        // Changes on both sides for the child's run to exchange.
        open(bob);
        edit(1, QStringLiteral("bob %1").arg(k));
        testsupport::writeBytes(native(QStringLiteral("files/f%1.txt").arg(k)), "file");
        open(alice);
        edit(2, QStringLiteral("alice %1").arg(k));
        ASSERT_TRUE(sync());
        w->closeProject();

        killed = false;
        store->onRequest([&, k](int n) {
            if (n != k)
                return false;
            ::kill(pid_t(child.load()), SIGKILL);
            killed = true;
            return true;
        });
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVIK_SYNC_CHILD"), appPath() + QLatin1Char('\n') + bob.dir + QStringLiteral("\nbob"));
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SyncChild.RunsOneSync")});
        ASSERT_TRUE(process.waitForStarted());
        child = process.processId();
        ASSERT_TRUE(process.waitForFinished(120000));
        store->onRequest({});

        // The next run of bob completes (his own stale lock is taken again), then alice's.
        open(bob);
        platform::ui::clearRecords();
        EXPECT_TRUE(sync()) << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(platform::ui::pendingAnswers(), 0);
        open(alice);
        EXPECT_TRUE(sync());
        EXPECT_EQ(contents(alice), contents(bob));
        EXPECT_EQ(pageMark(alice, 1), QStringLiteral("bob %1").arg(k));
        EXPECT_EQ(pageMark(bob, 2), QStringLiteral("alice %1").arg(k));
        w->closeProject();
        if (!killed)
            break; // the child's whole run took fewer than k requests
    }
    EXPECT_FALSE(killed);
}

} // namespace sync_crash_test
