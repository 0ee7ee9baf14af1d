#include "manypages_fixture.h"
#include "generator/sitegen_readahead.h"
#include "mainwindow/main.h"
#include "mainwindow/main2.h"
#include <QThread>

// Pages read and parsed on other threads ahead of their turn must leave no trace: the site,
// the messages, the error and the front's callbacks are those of a run that reads each page
// when it comes to it.
namespace {

class ReadAhead : public ManyPages {};

TEST_F(ReadAhead, SiteMessagesAndCallbacksAreThoseOfReadingEachPageInTurn)
{
    if (!FormMain2)
        FormMain2 = new TFormMain2(FormMain);
    const QList<Case> cases = page9Cases();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = makeProject(QStringLiteral("Jquery"), QStringLiteral("site"));
        makePage9(dir, c);
        const QString name = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        // The pages in turn on the run's own thread, read ahead or not.
        const Result ahead = run(QStringLiteral("Jquery"), dir, target(name + QStringLiteral("_ahead")), 1, QString(), true);
        const Result inTurn = run(QStringLiteral("Jquery"), dir, target(name + QStringLiteral("_inturn")), 1, QString(), false);
        EXPECT_EQ(ahead.outcome, c.outcome) << qPrintable(ahead.error);
        expectSame(ahead, inTurn);
        // The run ends at page 9 when it cannot be read, after the pages before it.
        EXPECT_TRUE(ahead.site.contains(QStringLiteral("page8.html")));
        EXPECT_EQ(ahead.site.contains(QStringLiteral("page9.html")), c.outcome == Outcome::Finished);
        if (c.outcome == Outcome::Failed)
            EXPECT_TRUE(ahead.error.contains(QStringLiteral("page9.xml"))) << qPrintable(ahead.error);
        else
            EXPECT_TRUE(ahead.site.contains(QStringLiteral("page14.html")));
        // Page 5 shows page 2's tabs; page 3, made from the same page, does not.
        EXPECT_TRUE(ahead.site.value(QStringLiteral("page5.html")).contains("id=\"tabs_tab2\""));
        EXPECT_FALSE(ahead.site.value(QStringLiteral("page3.html")).contains("id=\"tabs_tab2\""));
        QDir(dir).removeRecursively();
    }
}

} // namespace

namespace {

// The reader's window: pages skipped, passed without being loaded, asked for out of turn
// or out of the plan, and files that fail, each load giving what a read in turn gives.
TEST(PageReadAheadWindow, EveryLoadIsTheFileAskedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList plan;
    for (int n = 0; n < 20; ++n) {
        const QString path = dir.filePath(QStringLiteral("page%1.xml").arg(n));
        if (n != 7) // page 7 is planned but missing
            testsupport::writeBytes(path, QStringLiteral("<page><componet><c><name>c%1</name><type>TJButton</type></c></componet></page>").arg(n).toUtf8());
        plan << path;
    }
    testsupport::writeBytes(plan[8], "<page><componet>");
    const QString unplanned = dir.filePath(QStringLiteral("other.xml"));
    testsupport::writeBytes(unplanned, "<page><componet><c><name>other</name></c></componet></page>");
    struct Step {
        QString path;
        bool load; // false: the run reaches the page and loads something else (a merged copy)
    };
    QList<Step> steps;
    for (int n : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        steps.append({plan[n], n != 2 && n != 6});
    steps.append({unplanned, true});
    steps.append({plan[10], true});
    steps.append({plan[9], true}); // behind the window: read in turn
    steps.append({plan[19], true}); // far ahead of the window: read in turn
    steps.append({plan[11], true});
    steps.append({plan[12], true});
    for (const int depth : {1, 3, 0}) {
        SCOPED_TRACE(depth);
        sitegen::PageReadAhead ahead(plan, depth);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.path.toStdString());
            ahead.reach(s.path);
            if (!s.load)
                continue;
            sitegen::PageIndex got, want;
            QString gotError, wantError;
            try {
                ahead.load(s.path, got);
            } catch (const platform::EXmlError& e) {
                gotError = e.message();
            }
            try {
                want.loadFromFile(s.path);
            } catch (const platform::EXmlError& e) {
                wantError = e.message();
            }
            EXPECT_EQ(gotError, wantError);
            ASSERT_EQ(got.comps.size(), want.comps.size());
            for (int i = 0; i < want.comps.size(); ++i) {
                EXPECT_EQ(got.comps[i].name, want.comps[i].name);
                EXPECT_EQ(got.comps[i].get(QStringLiteral("type")), want.comps[i].get(QStringLiteral("type")));
                EXPECT_EQ(got.find(want.comps[i].name), &got.comps[i]);
            }
            EXPECT_EQ(got.root.isNull(), want.root.isNull());
            if (!want.root.isNull()) {
                EXPECT_EQ(got.doc.documentElement().childCount(), want.doc.documentElement().childCount());
            }
        }
    }
}

// Summaries read side by side are those pageByFile reads one by one. Where asked, the bytes
// of each page scanned are kept for its writer, handed over once with its summary.
TEST(PageReadAheadWindow, SummariesReadSideBySideMatchThoseReadInTurn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath(QStringLiteral("pages")));
    QStringList names;
    for (int n = 1; n <= 30; ++n) {
        names << QStringLiteral("page%1.xml").arg(n);
        if (n % 10 == 3)
            continue; // missing
        testsupport::writeBytes(dir.filePath(QStringLiteral("pages/page%1.xml").arg(n)),
                                n % 10 == 4 ? QByteArray("<page><componet>")
                                            : QStringLiteral("<page><componet><c><name>c%1</name><type>TJIframe</type><htmlId>h%1</htmlId>"
                                                             "<PanelLink>%2</PanelLink></c></componet><terminal>Pad</terminal></page>")
                                                  .arg(n).arg(n + 1).toUtf8());
    }
    names << QStringLiteral("../main.xml") << QStringLiteral("page1.xml"); // not a page name; twice
    sitegen::ProjectPages side, inTurn;
    side.load(fs::designer(dir.path() + QLatin1Char('/')), platform::XmlNode());
    inTurn.load(fs::designer(dir.path() + QLatin1Char('/')), platform::XmlNode());
    side.keepPageBytes(true);
    side.readSummaries(names);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const sitegen::PageIndex* a = side.pageByFile(name);
        const sitegen::PageIndex* b = inTurn.pageByFile(name);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a)
            continue;
        EXPECT_EQ(a->page(QStringLiteral("terminal")), b->page(QStringLiteral("terminal")));
        ASSERT_EQ(a->comps.size(), b->comps.size());
        for (int i = 0; i < a->comps.size(); ++i) {
            EXPECT_EQ(a->comps[i].htmlId, b->comps[i].htmlId);
            EXPECT_EQ(a->comps[i].get(QStringLiteral("PanelLink")), b->comps[i].get(QStringLiteral("PanelLink")));
        }
    }
    QSet<QString> taken;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const sitegen::PageIndex* summary = nullptr;
        const QByteArray bytes = side.takePageBytes(name, summary);
        // Handed over once, for each page read.
        const bool first = side.pageByFile(name) && !taken.contains(name);
        taken.insert(name);
        EXPECT_EQ(bytes.isNull(), !first);
        EXPECT_EQ(summary, bytes.isNull() ? nullptr : side.pageByFile(name));
        EXPECT_TRUE(inTurn.takePageBytes(name, summary).isNull()); // not kept where not asked
        if (bytes.isNull())
            continue;
        EXPECT_EQ(bytes, testsupport::readBytes(dir.filePath(QStringLiteral("pages/") + name)));
        side.takePageBytes(name, summary);
        EXPECT_EQ(summary, nullptr);
        side.readSummaries({name}); // already read: nothing kept again
        EXPECT_TRUE(side.takePageBytes(name, summary).isNull());
    }
}

} // namespace
