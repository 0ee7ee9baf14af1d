#include "generator/sitegen_filequeue.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// The run's queue of new page files: each made once, in turn, by whichever thread comes to
// it; a name that is taken gives the bytes back; a dropped file is never left behind.
namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FileQueue, MakesNewFilesGivesBackTakenNamesAndDropsWhatMayNotStay)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    QFile taken(d + QStringLiteral("taken.html"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("old");
    taken.close();
    sitegen::FileQueue q;
    const int made = q.add(d + QStringLiteral("a.html"), "a");
    const int clash = q.add(d + QStringLiteral("taken.html"), "new");
    const int notBegun = q.add(d + QStringLiteral("b.html"), "b");
    const int intoNothing = q.add(d + QStringLiteral("no/such/c.html"), "c");
    // Nothing is written until a thread comes to it: a drop before that leaves nothing.
    q.drop(notBegun);
    QByteArray back;
    EXPECT_TRUE(q.wait(made, back));
    EXPECT_EQ(contentOf(d + QStringLiteral("a.html")), "a");
    EXPECT_FALSE(q.wait(clash, back));
    EXPECT_EQ(back, "new");
    EXPECT_EQ(contentOf(d + QStringLiteral("taken.html")), "old");
    EXPECT_FALSE(q.wait(intoNothing, back));
    EXPECT_EQ(back, "c");
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("b.html")));
    // A file made and then dropped goes; a later one is still made; a second drop is harmless.
    const int later = q.add(d + QStringLiteral("d.html"), "d");
    q.writeWaiting();
    EXPECT_TRUE(QFile::exists(d + QStringLiteral("d.html")));
    q.drop(later);
    q.drop(later);
    q.drop(made);
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("d.html")));
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("a.html")));
    EXPECT_EQ(contentOf(d + QStringLiteral("taken.html")), "old");
}

// Threads hand files over and write what waits while the taking thread waits for them in
// order and drops every third: each kept file is there once with its bytes, no dropped one.
TEST(FileQueue, ThreadsSideBySideMakeEachFileOnceAndTheWaiterSeesItMade)
{
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    sitegen::FileQueue q;
    constexpr int kThreads = 6, kEach = 40;
    std::vector<std::atomic<int>> tickets(kThreads * kEach);
    for (auto& t : tickets)
        t = -1;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < kThreads * kEach; i += kThreads) {
                tickets[size_t(i)] = q.add(d + QStringLiteral("f%1").arg(i), QByteArray::number(i));
                q.writeWaiting();
            }
        });
    for (int i = 0; i < kThreads * kEach; ++i) {
        while (tickets[size_t(i)] < 0)
            std::this_thread::yield();
        if (i % 3 == 2) {
            q.drop(tickets[size_t(i)]);
            continue;
        }
        QByteArray back;
        EXPECT_TRUE(q.wait(tickets[size_t(i)], back)) << i;
        EXPECT_EQ(contentOf(d + QStringLiteral("f%1").arg(i)), QByteArray::number(i)) << i;
    }
    for (std::thread& t : threads)
        t.join();
    q.writeWaiting();
    for (int i = 0; i < kThreads * kEach; ++i)
        EXPECT_EQ(QFile::exists(d + QStringLiteral("f%1").arg(i)), i % 3 != 2) << i;
}

} // namespace
