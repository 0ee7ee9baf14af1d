#pragma once
#include "site_fixture.h"
#include <QThread>
#include <memory>

// Beside Site, which is local to each test file, so that each file's copy derives from its
// own Site.
namespace {

// A project of many pages made from a fixture's pages, and a run of it recorded as its front
// sees it, for the tests that show that a faster way of writing a site leaves no trace: the
// site, the messages, the error and the front's callbacks equal to those of the plain way.
class ManyPages : public Site {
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

    // Gives page `page` of the project at `dir` the site file `name`.
    static void setHtmlFile(const QString& dir, int page, const QString& name)
    {
        QByteArray main = testsupport::readBytes(dir + QStringLiteral("main.xml"));
        const QByteArray was = "<fliename>page" + QByteArray::number(page) + ".xml</fliename><htmlfile>";
        const qsizetype at = main.indexOf(was);
        ASSERT_GE(at, 0);
        const qsizetype from = at + was.size(), to = main.indexOf("</htmlfile>", from);
        main.replace(from, to - from, name.toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("main.xml"), main);
    }

    // Page 9 as made, missing, or not parsing; the outcome a run has with it.
    struct Case {
        const char* name;
        QByteArray page9; // null: as made; empty: no file
        Outcome outcome;
    };
    static QList<Case> page9Cases()
    {
        return {
            {"embedded page", QByteArray(), Outcome::Finished},
            {"missing page file", QByteArray(""), Outcome::Failed},
            {"page that does not parse", QByteArray("<page><componet><x><name>x</name></componet></page>"), Outcome::Failed},
        };
    }
    // Writes page 9 of the project at `dir` as the case has it.
    static void makePage9(const QString& dir, const Case& c)
    {
        const QString page9 = dir + QStringLiteral("pages/page9.xml");
        if (!c.page9.isNull() && c.page9.isEmpty())
            QFile::remove(page9);
        else if (!c.page9.isNull())
            testsupport::writeBytes(page9, c.page9);
    }

    // A page name the front takes a while to show.
    QString pauseAt;

    struct Result {
        Outcome outcome;
        QString error;
        QStringList front;    // status texts, progress values and cancel questions, in the order they came
        QStringList messages; // message boxes
        QMap<QString, QByteArray> site;
        int pageCount = 0;
    };
    // `cancelAt`: the front answers "cancel" from the first question after it showed that page's name;
    // `threads`: the option of that name; `readAhead` likewise.
    Result run(const QString& frame, const QString& dir, const QString& out, int threads, const QString& cancelAt = QString(),
               bool readAhead = true)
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
        o.readAhead = readAhead;
        sitegen::SiteRun::Callbacks cb;
        const Qt::HANDLE self = QThread::currentThreadId();
        bool otherThread = false, cancelNow = false;
        auto here = [&] { otherThread = otherThread || QThread::currentThreadId() != self; };
        cb.status = [&](const QString& s) {
            here();
            r.front << QStringLiteral("status ") + s;
            if (!cancelAt.isEmpty() && s == cancelAt)
                cancelNow = true;
            // Workers go on with the pages after it meanwhile.
            if (!pauseAt.isEmpty() && s == pauseAt)
                QThread::msleep(150);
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

} // namespace
