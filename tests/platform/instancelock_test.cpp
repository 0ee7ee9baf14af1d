/*
 * Takes several locks on one file, within a process and across a fork, and checks what each holder
 * learns of the others. othersRunning is asked again as holders come and go, so its answer for the
 * same lock changes.
 */
#include "platform/instancelock.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The temp folder does not exist at first, so acquire has to make it.
    QString file() const { return dir.path() + QStringLiteral("/temp/Quillstar.lock"); }
};

TEST_F(InstanceLockTest, StartsSeeWhoRunsAndCloseSeesWhoIsLeft)
{
    platform::InstanceLock first(file());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(first.othersWereRunning());
    EXPECT_FALSE(first.othersRunning());
    {
        platform::InstanceLock second(file());
        ASSERT_TRUE(second.acquire());
        EXPECT_TRUE(second.othersWereRunning());
        EXPECT_TRUE(first.othersRunning());
        EXPECT_TRUE(second.othersRunning());
        // Asking does not give the lock up.
        EXPECT_TRUE(first.othersRunning());
    }
    // second was released by its destructor at the end of the block, without an explicit call.
    EXPECT_FALSE(first.othersRunning());
    first.release();
    platform::InstanceLock third(file());
    ASSERT_TRUE(third.acquire());
    EXPECT_FALSE(third.othersWereRunning());
}

TEST_F(InstanceLockTest, DesignerPathFormIsAccepted)
{
    QString designer = file();
    designer.replace(QLatin1Char('/'), QLatin1Char('\\'));
    platform::InstanceLock lock(designer);
    ASSERT_TRUE(lock.acquire());
    EXPECT_TRUE(QFile::exists(file()));
}

TEST_F(InstanceLockTest, AKilledInstanceNoLongerCountsAsRunning)
{
    // A crashed designer must not hold the others' shared files hostage.
    int ready[2];
    // The child reports through the pipe once it has tried to take the lock, so the parent's read
    // waits until there is another holder to see.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block: returning would run the remaining tests twice, and
    // destroying the lock would release it before the kill.
    if (child == 0) {
        platform::InstanceLock lock(file());
        const char ok = lock.acquire() ? 1 : 0;
        [[maybe_unused]] const auto n = write(ready[1], &ok, 1);
        for (;;)
            pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    platform::InstanceLock mine(file());
    ASSERT_TRUE(mine.acquire());
    EXPECT_TRUE(mine.othersWereRunning());
    EXPECT_TRUE(mine.othersRunning());
    kill(child, SIGKILL);
    // Waiting for the child makes sure it is gone before the lock is asked again.
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(mine.othersRunning());
    close(ready[0]);
    close(ready[1]);
}

TEST_F(InstanceLockTest, UnusableLockFileIsReported)
{
    // The folder cannot be made: a file stands where it would go.
    QFile blocker(dir.path() + QStringLiteral("/temp"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::InstanceLock lock(file());
    EXPECT_FALSE(lock.acquire());
    EXPECT_FALSE(lock.isAcquired());
    EXPECT_FALSE(lock.othersRunning());
}

} // namespace
