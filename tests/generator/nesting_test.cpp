#include "create2_run.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/harness.h"
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <gtest/gtest.h>

// Pages nested far deeper than any design: every generator writes them, on the run's own
// thread and on the page pool's, without running out of stack.

namespace {

namespace nfs = platform::fs;

class Nesting : public ProgramFolderTest {
protected:
    // A project of one page: `depth` panels, each inside the one before, the innermost
    // holding a label.
    QString nestedProject(const QString& frame, int depth)
    {
        QString comps;
        comps.reserve(depth * 200);
        QString parent = QStringLiteral("jFormRoot");
        for (int i = 1; i <= depth; ++i) {
            const QString name = QStringLiteral("page1_jPanel%1").arg(i);
            comps += QStringLiteral("<%1><name>%1</name><type>TJPanel</type><pareant>%2</pareant><htmlId>p%3</htmlId>"
                                    "<style>默认</style><left>0</left><top>0</top><width>100</width><height>100</height></%1>")
                         .arg(name, parent)
                         .arg(i);
            parent = name;
        }
        comps += QStringLiteral("<page1_jLabel1><name>page1_jLabel1</name><type>TJLabel</type><pareant>%1</pareant><htmlId>deepest</htmlId>"
                                "<style>默认</style><left>0</left><top>0</top><width>50</width><height>20</height><text>deepest</text></page1_jLabel1>")
                     .arg(parent);
        const QString dir = m_dir->path() + QStringLiteral("/nest_") + frame + QLatin1Char('/');
        gentest::writeOnePageProject(dir, frame, comps, QStringLiteral("deep.html"));
        return dir;
    }
    // How a test tree's items hang together.
    enum class Shape {
        Deep,    // each item under the one before
        Flat,    // every item at the top
        Broom,   // a chain down to the nesting bound, the other items all under its end
        Repeated // three items to each id, each id under the one before: without care every
                 // item with an id is written under each item with the id above it
    };
    // A project of one page holding one component of `kind` whose tree has `count` items of
    // the shape, each with a link and a target; a drop-down menu bar sits on a toolbar, so
    // its top items become buttons as well.
    QString treeProject(const QString& frame, const QString& kind, int count, Shape shape = Shape::Deep)
    {
        QString view, ids, links, targets;
        view.reserve(count * 80);
        for (int i = 1; i <= count; ++i) {
            const int id = shape == Shape::Repeated ? (i + 2) / 3 : i;
            const int parent = shape == Shape::Flat       ? 0
                               : shape == Shape::Repeated ? id - 1
                               : shape == Shape::Broom    ? qMin(i, sitegen::SiteRun::kMaxNesting) - 1
                                                          : i - 1;
            view += QStringLiteral("<n><id>%1</id><name>n%2</name><pareantId>%3</pareantId></n>").arg(id).arg(i).arg(parent);
            ids += QStringLiteral("<i>%1</i>").arg(id);
            links += QStringLiteral("<i>url|http://example.com/l%1</i>").arg(i);
            targets += QStringLiteral("<i>_blank</i>");
        }
        const bool onBar = kind == QLatin1String("TJExtMenuH");
        QString comps;
        if (onBar)
            comps = QStringLiteral("<page1_bar><name>page1_bar</name><type>TJToolbar</type><pareant>jFormRoot</pareant><htmlId>bar</htmlId>"
                                   "<style>默认</style><left>0</left><top>0</top><width>400</width><height>30</height></page1_bar>");
        comps += QStringLiteral("<page1_t><name>page1_t</name><type>%1</type><pareant>%2</pareant><htmlId>t</htmlId><style>默认</style>"
                                "<left>0</left><top>40</top><width>200</width><height>200</height><tree><treeview>%3</treeview><treeId>%4</treeId><treeLinkId>%5</treeLinkId><treeTargetId>%6</treeTargetId></tree></page1_t>")
                     .arg(kind, onBar ? QStringLiteral("page1_bar") : QStringLiteral("jFormRoot"), view, ids, links, targets);
        const QString dir = m_dir->path() + QStringLiteral("/tree_%1_%2_%3_%4/").arg(frame, kind).arg(count).arg(int(shape));
        gentest::writeOnePageProject(dir, frame, comps, QStringLiteral("deep.html"));
        return dir;
    }
    // The shipped menu styles write two or three levels; these tests want every level the
    // generator would write.
    void unboundMenuStyles()
    {
        const QString file = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
        QString text = QString::fromUtf8(testsupport::readBytes(file));
        static const QRegularExpression level(QStringLiteral("<maxlevel>[0-9]+</maxlevel>"));
        text.replace(level, QStringLiteral("<maxlevel>100000</maxlevel>"));
        testsupport::writeBytes(file, text.toUtf8());
    }
    void useExtFixture()
    {
        platform::TIniFile(appPath() + QStringLiteral("Config.ini"))
            .WriteString(QStringLiteral("ExtJs"), QStringLiteral("4.1"), nfs::designer(QStringLiteral(TARVIK_FIXTURES_DIR "/generator/extjs41")));
    }
    sitegen::SiteRun::Outcome generate(const QString& frame, const QString& dir, int threads)
    {
        // A fresh folder each time: a page script left by an earlier run must not count.
        const QString out = m_dir->path() + QStringLiteral("/out_%1_%2_%3/").arg(frame).arg(threads).arg(++runs);
        QDir().mkpath(out);
        sitegen::SiteRun::Options o;
        o.appPath = appPath();
        o.projectDir = nfs::designer(dir);
        o.target = nfs::designer(out);
        o.mode = QStringLiteral("all");
        o.renderThreads = threads;
        std::unique_ptr<sitegen::SiteRun> run;
        if (frame == QLatin1String("Bootstrap") || frame == QLatin1String("Mobile_Html5_MUI"))
            run = std::make_unique<TFormCreate2Run>(o, sitegen::SiteRun::Callbacks{});
        else
            run = std::make_unique<TFormCreateAllHtml>(o, sitegen::SiteRun::Callbacks{});
        const sitegen::SiteRun::Outcome outcome = run->createAllHtml();
        lastError = run->errorText();
        lastPage = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("deep.html")));
        lastScript = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("deep.js")));
        return outcome;
    }
    QString lastError, lastPage, lastScript;
    int runs = 0;
    static QStringList shown()
    {
        QStringList out; // the site libraries are not in the test's program folder: their messages aside
        for (const platform::ui::Record& r : platform::ui::records())
            if (!r.text.contains(QStringLiteral("文件不存在")))
                out << r.text;
        return out;
    }
};

// Without a bound every generator recursed once per level and ran out of stack on a page
// pool thread (or the run's own) long before the 5,000th panel. Panels below the bound are
// left out, with what they hold, and the user is told once.
TEST_F(Nesting, FiveThousandNestedPanelsCrashNoGenerator)
{
    platform::ui::setTestMode(true);
    useExtFixture();
    const int bound = sitegen::SiteRun::kMaxNesting;
    for (const QString& frame : {QStringLiteral("html5"), QStringLiteral("Jquery"), QStringLiteral("Ext4.1"), QStringLiteral("Bootstrap"),
                                 QStringLiteral("Mobile_Html5_MUI")}) {
        const QString dir = nestedProject(frame, 5000);
        for (int threads : {1, 2}) {
            SCOPED_TRACE(frame.toStdString() + " on " + std::to_string(threads) + " thread(s)");
            platform::ui::clearRecords();
            ASSERT_EQ(generate(frame, dir, threads), sitegen::SiteRun::Outcome::Finished) << qPrintable(lastError);
            const QStringList told = shown();
            ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QLatin1Char('\n')));
            EXPECT_TRUE(told[0].contains(QStringLiteral("page1_jPanel%1").arg(bound + 1)) && told[0].contains(QStringLiteral("\"one\"")))
                << qPrintable(told[0]);
            if (frame == QLatin1String("Ext4.1"))
                continue; // the Ext page renders its panels from the script
            EXPECT_TRUE(lastPage.contains(QStringLiteral("id=\"p%1\"").arg(bound)));
            EXPECT_FALSE(lastPage.contains(QStringLiteral("id=\"p%1\"").arg(bound + 1)));
            EXPECT_FALSE(lastPage.contains(QStringLiteral("deepest")));
        }
    }
}

// The writers of item trees, in every framework.
struct TreeCase {
    const char* frame;
    const char* kind;
};
const TreeCase kTreeCases[] = {
    {"Bootstrap", "TJMenuV"}, {"Mobile_Html5_MUI", "TJListSelect"}, {"html5", "TJTreeView"}, {"Jquery", "TJTreeView"},
    {"Ext4.1", "TJTreeView"}, {"Ext4.1", "TJExtMenuH"},              {"html5", "TJMenuV"},    {"Jquery", "TJMenuH"},
    {"Ext4.1", "TJMenuV"},
};

// Every writer of an item tree went down it level by level: a tree of 5,000 levels ended
// the program (the Bootstrap menu), grew its indented item list past the memory (the MUI
// picker, the html5 and Jquery tree nodes, the Ext tree store) or ran for minutes (the Ext
// drop-down menus, whose variable names lengthen with the depth). Items below the bound are
// left out, said once. A tree exactly as deep as the bound loses nothing, yet the Bootstrap
// menu and the MUI picker said it did: nothing is said of it.
TEST_F(Nesting, FiveThousandLevelTreesAreBounded)
{
    platform::ui::setTestMode(true);
    useExtFixture();
    unboundMenuStyles();
    const int bound = sitegen::SiteRun::kMaxNesting;
    for (const int depth : {5000, bound}) {
        for (const TreeCase& c : kTreeCases) {
            SCOPED_TRACE(std::string(c.frame) + " " + c.kind + " " + std::to_string(depth) + " levels");
            const QString frame = QLatin1String(c.frame);
            platform::ui::clearRecords();
            ASSERT_EQ(generate(frame, treeProject(frame, QLatin1String(c.kind), depth), 2), sitegen::SiteRun::Outcome::Finished)
                << qPrintable(lastError);
            const QStringList told = shown();
            const QString written = lastPage + lastScript;
            EXPECT_TRUE(written.contains(QStringLiteral("n%1").arg(bound)));
            if (depth == bound) {
                EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join(QLatin1Char('\n')));
                continue;
            }
            ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QLatin1Char('\n')));
            EXPECT_TRUE(told[0].contains(QStringLiteral("page1_t")) && told[0].contains(QString::number(bound))) << qPrintable(told[0]);
            EXPECT_FALSE(written.contains(QStringLiteral("n%1").arg(bound + 1)));
        }
    }
}

// Each item's children, class, link and target were looked up by walking every item (and
// every stored link) again, so a menu or tree of 10,000 items took many seconds (Flat).
// Every level indented its children's text again, so 10,000 items hanging a hundred levels
// down were copied a hundred times and their lines took thousands of tabs each: the MUI
// picker wrote 99 million characters in a minute, the Ext tree store 250 million (Broom).
// The items are written in place, and indentation stops growing past a limit. (The
// Bootstrap tree menu fills its row templates level by level and is no such writer.)
TEST_F(Nesting, TenThousandItemTreesWriteInWellUnderASecond)
{
    platform::ui::setTestMode(true);
    useExtFixture();
    unboundMenuStyles();
    for (const Shape shape : {Shape::Flat, Shape::Broom}) {
        for (const TreeCase& c : kTreeCases) {
            const QString frame = QLatin1String(c.frame);
            if (shape == Shape::Broom && frame == QLatin1String("Bootstrap"))
                continue;
            SCOPED_TRACE(std::string(c.frame) + " " + c.kind + (shape == Shape::Flat ? " flat" : " at the bound"));
            const QString dir = treeProject(frame, QLatin1String(c.kind), 10000, shape);
            platform::ui::clearRecords();
            QElapsedTimer clock;
            clock.start();
            ASSERT_EQ(generate(frame, dir, 1), sitegen::SiteRun::Outcome::Finished) << qPrintable(lastError);
            const qint64 took = clock.elapsed();
#ifndef __SANITIZE_ADDRESS__
            EXPECT_LT(took, 1000);
#else
            EXPECT_LT(took, 4000); // AddressSanitizer makes every allocation several times dearer
#endif
            EXPECT_TRUE(shown().isEmpty()) << qPrintable(shown().join(QLatin1Char('\n')));
            EXPECT_LT(lastPage.size() + lastScript.size(), 16 * 1024 * 1024);
            EXPECT_TRUE((lastPage + lastScript).contains(QStringLiteral("n10000")));
        }
    }
}

// Items sharing an id were each written under every item of the id above, so 60 items in
// threes made 3^20 entries and the run ran out of memory. The items under an id are written
// once, under the first item holding it.
TEST_F(Nesting, ItemsSharingIdsAreWrittenOnce)
{
    platform::ui::setTestMode(true);
    useExtFixture();
    unboundMenuStyles();
    for (const TreeCase& c : kTreeCases) {
        const QString frame = QLatin1String(c.frame);
        SCOPED_TRACE(std::string(c.frame) + " " + c.kind);
        platform::ui::clearRecords();
        ASSERT_EQ(generate(frame, treeProject(frame, QLatin1String(c.kind), 60, Shape::Repeated), 1), sitegen::SiteRun::Outcome::Finished)
            << qPrintable(lastError);
        const QString written = lastPage + lastScript;
        EXPECT_LT(written.size(), 200000);
        for (int i = 1; i <= 60; ++i)
            EXPECT_TRUE(written.contains(QStringLiteral("n%1").arg(i))) << i;
    }
}

} // namespace
