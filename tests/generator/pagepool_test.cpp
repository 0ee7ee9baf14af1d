#include "site_fixture.h"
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

class SideBySide : public Site {
protected:
    static constexpr int kPages = 14;

    // A project of kPages pages made from the fixture's pages in turn: page 5 holds page 2
    // "in page"; pages 7 and 11 have a background picture whose copy fails (a folder of its
    // name is in the way), page 6 one that is missing.
    QString makeProject(const QString& frame, const QString& fixture)
    {
        const QString dir = project(frame, fixture);
        int sources = 0;
        while (QFile::exists(dir + QStringLiteral("pages/page%1.xml").arg(sources + 1)))
            ++sources;
        QList<QByteArray> source;
        for (int n = 1; n <= sources; ++n)
            source << testsupport::readBytes(dir + QStringLiteral("pages/page%1.xml").arg(n));
        QFile::copy(dir + QStringLiteral("files/logo.png"), dir + QStringLiteral("files/bg.png"));
        QString tree;
        for (int n = 1; n <= kPages; ++n) {
            tree += QStringLiteral("<tree><id>%1</id><name>页%1</name><pareantId>0</pareantId><fliename>page%1.xml</fliename>"
                                   "<htmlfile>%2</htmlfile><update>2024-05-01T10:00:00Z</update></tree>")
                        .arg(n)
                        .arg(n == 1 ? QStringLiteral("index.html") : QStringLiteral("page%1.html").arg(n));
            if (n <= sources && n != 5)
                continue;
            const int from = (n - 1) % sources + 1;
            QByteArray page = source[from - 1];
            page.replace("page" + QByteArray::number(from) + "_", "page" + QByteArray::number(n) + "_");
            if (n == 5)
                page.replace("</componet>", "<page5_jPageComponents1><name>page5_jPageComponents1</name><type>TJPageComponents</type>"
                                            "<pareant>jFormRoot</pareant><htmlId>shown</htmlId><createCode>in page</createCode>"
                                            "<PanelLink>2</PanelLink><left>10</left><top>20</top></page5_jPageComponents1></componet>");
            if (n == 7 || n == 11)
                page.replace("</page>", "<background>bg.png</background></page>");
            if (n == 6)
                page.replace("</page>", "<background>missing.png</background></page>");
            testsupport::writeBytes(dir + QStringLiteral("pages/page%1.xml").arg(n), page);
        }
        QByteArray main = testsupport::readBytes(dir + QStringLiteral("main.xml"));
        const qsizetype from = main.indexOf("<treeView"), to = main.indexOf("</treeView>");
        main.replace(from, to - from, "<treeView>" + tree.toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("main.xml"), main);
        return dir;
    }

    struct Result {
        Outcome outcome;
        QString error;
        QStringList front;    // status texts, progress values and cancel questions, in the order they came
        QStringList messages; // message boxes
        QMap<QString, QByteArray> site;
        int pageCount = 0;
    };
    // `cancelAt`: the front answers "cancel" from the first question after it showed that page's name.
    Result run(const QString& frame, const QString& dir, const QString& out, int threads, const QString& cancelAt = QString())
    {
        Result r;
        platform::ui::clearRecords();
        // The copy of bg.png fails: a folder holds its place in the site.
        QDir().mkpath(out + QStringLiteral("images/bg.png"));
        sitegen::SiteRun::Options o;
        o.appPath = appPath();
        o.projectDir = fs::designer(dir);
        o.target = fs::designer(out);
        o.mode = QStringLiteral("all");
        o.currentPageId = QStringLiteral("1");
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
        o.renderThreads = threads;
        sitegen::SiteRun::Callbacks cb;
        const Qt::HANDLE self = QThread::currentThreadId();
        bool otherThread = false, cancelNow = false;
        auto here = [&] { otherThread = otherThread || QThread::currentThreadId() != self; };
        cb.status = [&](const QString& s) {
            here();
            r.front << QStringLiteral("status ") + s;
            if (!cancelAt.isEmpty() && s == cancelAt)
                cancelNow = true;
        };
        cb.progress = [&](int v) {
            here();
            r.front << QStringLiteral("progress ") + QString::number(v);
        };
        cb.isCancelled = [&] {
            here();
            r.front << QStringLiteral("asked");
            return cancelNow;
        };
        cb.checkDialog = [&](const QStringList& ids) {
            here();
            r.front << QStringLiteral("check ") + QString::number(ids.size());
            return QStringLiteral("continue");
        };
        std::unique_ptr<sitegen::SiteRun> generator;
        if (frame == QLatin1String("Jquery"))
            generator = std::make_unique<TFormCreateAllHtml>(o, cb);
        else
            generator = std::make_unique<TFormCreate2Run>(o, cb);
        r.outcome = generator->createAllHtml();
        r.error = generator->errorText();
        r.pageCount = generator->pageCount;
        EXPECT_FALSE(otherThread);
        for (const auto& rec : platform::ui::records())
            r.messages << rec.kind + QLatin1Char(' ') + rec.text;
        r.site = snapshot(out);
        for (auto it = r.site.begin(); it != r.site.end(); ++it)
            if (it.key().endsWith(QStringLiteral("Tarvik_home.html")))
                *it = stripTime(*it);
        return r;
    }

    static void expectSame(const Result& side, const Result& inTurn)
    {
        EXPECT_EQ(side.outcome, inTurn.outcome);
        EXPECT_EQ(side.error, inTurn.error);
        EXPECT_EQ(side.front, inTurn.front);
        EXPECT_EQ(side.messages, inTurn.messages);
        EXPECT_EQ(side.pageCount, inTurn.pageCount);
        EXPECT_EQ(side.site.keys(), inTurn.site.keys());
        for (const QString& file : inTurn.site.keys())
            EXPECT_EQ(side.site.value(file), inTurn.site.value(file)) << qPrintable(file);
    }
};

struct Family {
    const char* frame;
    const char* fixture;
};
const Family kFamilies[] = {{"Jquery", "site"}, {"Bootstrap", "site_bootstrap"}, {"Mobile_Html5_MUI", "site_mui"}};

TEST_F(SideBySide, SiteMessagesAndCallbacksAreThoseOfOnePageAfterAnother)
{
    if (!FormMain2)
        FormMain2 = new TFormMain2(FormMain);
    struct Case {
        const char* name;
        QByteArray page9; // null: as made; empty: no file
        Outcome outcome;
    };
    const Case cases[] = {
        {"embedded page", QByteArray(), Outcome::Finished},
        {"missing page file", QByteArray(""), Outcome::Failed},
        {"page that does not parse", QByteArray("<page><componet><x><name>x</name></componet></page>"), Outcome::Failed},
    };
    for (const Family& f : kFamilies) {
        const QString frame = QString::fromLatin1(f.frame);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.frame) + ": " + c.name);
            const QString dir = makeProject(frame, QString::fromLatin1(f.fixture));
            const QString page9 = dir + QStringLiteral("pages/page9.xml");
            if (!c.page9.isNull() && c.page9.isEmpty())
                QFile::remove(page9);
            else if (!c.page9.isNull())
                testsupport::writeBytes(page9, c.page9);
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
            if (frame != QLatin1String("Jquery"))
                EXPECT_TRUE(boxes.contains(QStringLiteral("页7----复制文件失败"))) << qPrintable(boxes);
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

// The pipeline itself: items taken in order on the calling thread, made on the workers
// within the window; a failure or a stop at item k takes nothing after k and leaves no
// make running.
TEST(PagePool, TakesInOrderWithinTheWindowAndStopsWhereAsked)
{
    struct Case {
        int n, threads, window;
        int throwAt; // make throws at that item; -1: none
        int stopAt;  // take says stop at that item; -1: none
    };
    const Case cases[] = {
        {0, 4, 8, -1, -1}, {1, 4, 8, -1, -1}, {50, 1, 1, -1, -1}, {50, 4, 4, -1, -1}, {200, 8, 16, -1, -1},
        {50, 4, 8, 0, -1}, {50, 4, 8, 17, -1}, {50, 4, 8, 49, -1}, {50, 4, 8, -1, 0}, {50, 4, 8, -1, 23},
        {50, 3, 6, 30, 20}, {50, 3, 6, 20, 30},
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

} // namespace
