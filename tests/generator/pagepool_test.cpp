#include "manypages_fixture.h"
#include "generator/sitegen_pagepool.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include <QThread>
#include <atomic>
#include <mutex>
#include <stdexcept>

// Pages written side by side on worker threads must leave no trace: the site, the messages,
// the error, the front's callbacks and where a run stops are those of a run that writes one
// page after another on its own thread.
namespace {

class SideBySide : public ManyPages {};

struct Family {
    const char* frame;
    const char* fixture;
};
const Family kFamilies[] = {{"Jquery", "site"}, {"Bootstrap", "site_bootstrap"}, {"Mobile_Html5_MUI", "site_mui"}};

TEST_F(SideBySide, SiteMessagesAndCallbacksAreThoseOfOnePageAfterAnother)
{
    if (!FormMain2)
        FormMain2 = new TFormMain2(FormMain);
    const QList<Case> cases = page9Cases();
    for (const Family& f : kFamilies) {
        const QString frame = QString::fromLatin1(f.frame);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.frame) + ": " + c.name);
            const QString dir = makeProject(frame, QString::fromLatin1(f.fixture));
            makePage9(dir, c);
            const QString name = frame + QLatin1Char('_') + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
            const Result side = run(frame, dir, target(name + QStringLiteral("_side")), 4);
            const Result inTurn = run(frame, dir, target(name + QStringLiteral("_inturn")), 1);
            EXPECT_EQ(side.outcome, c.outcome) << qPrintable(side.error);
            expectSame(side, inTurn);
            // The run ends at page 9 when it cannot be read, after the pages before it.
            EXPECT_TRUE(side.site.contains(QStringLiteral("page8.html")));
            EXPECT_EQ(side.site.contains(QStringLiteral("page9.html")), c.outcome == Outcome::Finished);
            EXPECT_EQ(side.site.contains(QStringLiteral("page10.html")), c.outcome == Outcome::Finished);
            if (c.outcome == Outcome::Failed)
                EXPECT_TRUE(side.error.contains(QStringLiteral("page9.xml"))) << qPrintable(side.error);
            else
                EXPECT_TRUE(side.site.contains(QStringLiteral("page14.html")));
            // The missing picture is named, and so is the failed copy where the family says so;
            // the page merging page 2 was written.
            const QString boxes = side.messages.join(QLatin1Char('\n'));
            EXPECT_TRUE(boxes.contains(QStringLiteral("missing.png"))) << qPrintable(boxes);
            if (frame != QLatin1String("Jquery")) {
                EXPECT_TRUE(boxes.contains(QStringLiteral("页7----复制文件失败"))) << qPrintable(boxes);
            }
            EXPECT_TRUE(side.site.contains(QStringLiteral("page5.html")));
            QDir(dir).removeRecursively();
        }
    }
}

TEST_F(SideBySide, CancelStopsAtTheSamePage)
{
    if (!FormMain2)
        FormMain2 = new TFormMain2(FormMain);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.frame);
        const QString frame = QString::fromLatin1(f.frame);
        const QString dir = makeProject(frame, QString::fromLatin1(f.fixture));
        const Result side = run(frame, dir, target(frame + QStringLiteral("_cancel_side")), 4, QStringLiteral("页6"));
        const Result inTurn = run(frame, dir, target(frame + QStringLiteral("_cancel_inturn")), 1, QStringLiteral("页6"));
        EXPECT_EQ(side.outcome, Outcome::Cancelled);
        expectSame(side, inTurn);
        EXPECT_TRUE(side.site.contains(QStringLiteral("page6.html")));
        EXPECT_FALSE(side.site.contains(QStringLiteral("page7.html")));
        QDir(dir).removeRecursively();
    }
}

// A page's notes are found as the run of one page after another finds them: a notes file
// named in another case counts, a folder of the notes' name does not.
TEST_F(SideBySide, NotesAreFoundInAnyCaseAndOnlyAsFiles)
{
    if (!FormMain2)
        FormMain2 = new TFormMain2(FormMain);
    const QString dir = makeProject(QStringLiteral("Bootstrap"), QStringLiteral("site_bootstrap"));
    testsupport::writeBytes(dir + QStringLiteral("pages/PAGE2.HTM"), "<html>notes of page 2</html>");
    testsupport::writeBytes(dir + QStringLiteral("pages/page4.htm"), "<html>notes of page 4</html>");
    QDir().mkpath(dir + QStringLiteral("pages/page6.htm"));
    const Result side = run(QStringLiteral("Bootstrap"), dir, target(QStringLiteral("notes_side")), 4);
    const Result inTurn = run(QStringLiteral("Bootstrap"), dir, target(QStringLiteral("notes_inturn")), 1);
    EXPECT_EQ(side.outcome, Outcome::Finished) << qPrintable(side.error);
    expectSame(side, inTurn);
    for (const auto& [note, made] : {std::pair{"page2_note.html", true}, {"page4_note.html", true}, {"page6_note.html", false}})
        EXPECT_EQ(side.site.contains(QLatin1String(note)), made) << note;
    QDir(dir).removeRecursively();
}

// A page file made by a worker ahead of its page's turn leaves the site that a run writing
// page after page leaves: with files of the pages' names already in the target, two pages
// writing one file, a page named as another page's notes or as the index page, a page file
// that cannot be written, and a run cancelled after the workers made the later pages.
TEST_F(SideBySide, PageFilesMadeAheadLeaveTheSiteOfOnePageAfterAnother)
{
    if (!FormMain2)
        FormMain2 = new TFormMain2(FormMain);
    struct Case {
        const char* name;
        QList<QPair<int, QString>> htmlFiles;      // page -> the site file it writes
        QList<QPair<QString, QByteArray>> inTarget; // in the target before the run; null bytes: a folder
        bool notes;                                 // page 2 has notes
        Outcome outcome;                            // when not cancelled
    };
    const QList<Case> cases = {
        {"page files already there",
         {},
         {{QStringLiteral("page10.html"), "old page 10"}, {QStringLiteral("PAGE12.HTML"), "old page 12"},
          {QStringLiteral("page13.js"), "old script"}},
         false,
         Outcome::Finished},
        {"two pages writing one file", {{4, QStringLiteral("Page3.html")}, {10, QStringLiteral("PAGE11.html")}}, {}, false, Outcome::Finished},
        {"pages named as notes and as the index page",
         {{8, QStringLiteral("page2_note.html")}, {13, QStringLiteral("INDEX_ALLHTMLFILE.HTM")}},
         {},
         true,
         Outcome::Finished},
        {"a page file that cannot be written", {}, {{QStringLiteral("page12.html"), QByteArray()}}, false, Outcome::Failed},
    };
    // The workers make the later pages, and their files, before page 2's turn.
    pauseAt = QStringLiteral("页1");
    for (const Family& f : kFamilies) {
        const QString frame = QString::fromLatin1(f.frame);
        for (const Case& c : cases) {
            const QString dir = makeProject(frame, QString::fromLatin1(f.fixture));
            for (const auto& [page, file] : c.htmlFiles)
                setHtmlFile(dir, page, file);
            if (c.notes)
                testsupport::writeBytes(dir + QStringLiteral("pages/page2.htm"), "<html>notes of page 2</html>");
            for (const QString& cancelAt : {QString(), QStringLiteral("页6")}) {
                SCOPED_TRACE(std::string(f.frame) + ": " + c.name + (cancelAt.isEmpty() ? "" : ", cancelled"));
                // Both runs write to one folder in turn: the error names it.
                const QString out = target(frame + QStringLiteral("_made_ahead"));
                Result runs[2];
                for (int threads : {4, 1}) {
                    QDir(out).removeRecursively();
                    QDir().mkpath(out);
                    for (const auto& [name, bytes] : c.inTarget) {
                        if (bytes.isNull())
                            QDir().mkpath(out + name);
                        else
                            testsupport::writeBytes(out + name, bytes);
                    }
                    runs[threads == 1] = run(frame, dir, out, threads, cancelAt);
                }
                const Result& side = runs[0];
                expectSame(side, runs[1]);
                EXPECT_EQ(side.outcome, cancelAt.isEmpty() ? c.outcome : Outcome::Cancelled) << qPrintable(side.error);
                if (side.outcome == Outcome::Failed) {
                    EXPECT_TRUE(side.error.contains(QStringLiteral("page12.html"))) << qPrintable(side.error);
                }
                // Files the run did not come to are as they were.
                const bool early = side.outcome != Outcome::Finished;
                EXPECT_EQ(side.site.contains(QStringLiteral("page14.html")), !early);
                for (const auto& [name, bytes] : c.inTarget)
                    if (!bytes.isNull() && early && name != QLatin1String("PAGE12.HTML")) {
                        EXPECT_EQ(side.site.value(name), bytes) << qPrintable(name);
                    }
                if (cancelAt.isEmpty() && c.notes) {
                    EXPECT_FALSE(side.site.value(QStringLiteral("page2_note.html")).contains("notes of page 2"));
                }
            }
            QDir(dir).removeRecursively();
        }
    }
}

// The pipeline itself: items taken in order on the calling thread, made on the workers
// within the window; a failure or a stop at item k takes nothing after k and leaves no
// make running.
TEST(PagePool, TakesInOrderWithinTheWindowAndStopsWhereAsked)
{
    struct Case {
        int n, threads, window;
        int throwAt; // make throws at that item; -1: none
        int stopAt;  // take says stop at that item; -1: none
        int takeUs = 0; // how long a take lasts: slow takes keep the workers a window ahead
    };
    const Case cases[] = {
        {0, 4, 8, -1, -1}, {1, 4, 8, -1, -1}, {50, 1, 1, -1, -1}, {50, 4, 4, -1, -1}, {200, 8, 16, -1, -1},
        {50, 4, 8, 0, -1}, {50, 4, 8, 17, -1}, {50, 4, 8, 49, -1}, {50, 4, 8, -1, 0}, {50, 4, 8, -1, 23},
        {50, 3, 6, 30, 20}, {50, 3, 6, 20, 30}, {60, 4, 4, -1, -1, 400}, {60, 3, 7, -1, 40, 400},
        {60, 2, 5, 33, -1, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("n %1 threads %2 window %3 throw %4 stop %5")
                         .arg(c.n).arg(c.threads).arg(c.window).arg(c.throwAt).arg(c.stopAt).toStdString());
        const Qt::HANDLE self = QThread::currentThreadId();
        std::mutex lock;
        std::vector<int> made(size_t(c.n), 0);
        std::vector<int> taken;
        std::atomic<int> running{0}, tooFar{0}, onCaller{0}, offCaller{0}, takenCount{0};
        auto make = [&](int w, int i) {
            ++running;
            if (w < 0 || w >= c.threads)
                ++tooFar;
            if (QThread::currentThreadId() == self)
                ++onCaller;
            // The window counts from the item being taken.
            if (i >= takenCount.load() + qMax(c.window, c.threads))
                ++tooFar;
            {
                const std::lock_guard<std::mutex> hold(lock);
                ++made[size_t(i)];
            }
            QThread::usleep(i % 3 ? 50 : 300);
            --running;
            if (i == c.throwAt)
                throw std::runtime_error("item " + std::to_string(i));
        };
        auto take = [&](int i) {
            if (QThread::currentThreadId() != self)
                ++offCaller;
            taken.push_back(i);
            if (c.takeUs)
                QThread::usleep(c.takeUs);
            takenCount = i + 1;
            return i != c.stopAt;
        };
        bool through = false;
        std::string error;
        try {
            through = sitegen::PagePool::run(c.n, c.threads, c.window, make, take);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(running.load(), 0);
        EXPECT_EQ(tooFar.load(), 0);
        EXPECT_EQ(onCaller.load(), 0);
        EXPECT_EQ(offCaller.load(), 0);
        int last = c.n - 1;
        if (c.throwAt >= 0 && (c.stopAt < 0 || c.throwAt <= c.stopAt))
            last = c.throwAt - 1;
        else if (c.stopAt >= 0)
            last = c.stopAt;
        std::vector<int> expected;
        for (int i = 0; i <= last; ++i)
            expected.push_back(i);
        EXPECT_EQ(taken, expected);
        const bool threw = c.throwAt >= 0 && c.throwAt - 1 == last;
        EXPECT_EQ(error, threw ? "item " + std::to_string(c.throwAt) : std::string());
        EXPECT_EQ(through, !threw && c.stopAt < 0);
        for (int i = 0; i < c.n; ++i)
            EXPECT_LE(made[size_t(i)], 1) << i;
        for (int i = 0; i <= last; ++i)
            EXPECT_EQ(made[size_t(i)], 1) << i;
    }
}

// The caller's own first step runs once, on its thread, while the workers already make
// items, and before item 0 is taken; a stop or an error there takes nothing.
TEST(PagePool, FirstStepRunsBesideTheMakesBeforeAnyTake)
{
    enum class First { Goes, Stops, Throws };
    for (const First how : {First::Goes, First::Stops, First::Throws})
        for (const int n : {0, 1, 30}) {
            SCOPED_TRACE(QStringLiteral("step %1, %2 items").arg(int(how)).arg(n).toStdString());
            const Qt::HANDLE self = QThread::currentThreadId();
            std::atomic<int> made{0}, running{0};
            std::vector<int> taken;
            int firsts = 0;
            bool madeDuringFirst = false, offCaller = false;
            auto make = [&](int, int) {
                ++running;
                QThread::usleep(100);
                ++made;
                --running;
            };
            auto take = [&](int i) {
                taken.push_back(i);
                return true;
            };
            auto first = [&] {
                ++firsts;
                offCaller = QThread::currentThreadId() != self;
                // The workers are under way: the first item is made while this waits.
                for (int waited = 0; n > 0 && made.load() == 0 && waited < 5000; ++waited)
                    QThread::msleep(1);
                madeDuringFirst = made.load() > 0;
                if (how == First::Throws)
                    throw std::runtime_error("first");
                return how == First::Goes;
            };
            bool through = false;
            std::string error;
            try {
                through = sitegen::PagePool::run(n, 4, 8, make, take, {}, first);
            } catch (const std::runtime_error& e) {
                error = e.what();
            }
            EXPECT_EQ(firsts, 1);
            EXPECT_FALSE(offCaller);
            EXPECT_EQ(madeDuringFirst, n > 0);
            EXPECT_EQ(running.load(), 0);
            EXPECT_EQ(through, how == First::Goes);
            EXPECT_EQ(error, how == First::Throws ? "first" : "");
            EXPECT_EQ(int(taken.size()), how == First::Goes ? n : 0);
        }
}

} // namespace
