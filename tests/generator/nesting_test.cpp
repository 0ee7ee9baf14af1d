#include "create2_run.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/harness.h"
#include <QDir>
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
    // A project of one page holding one component of `kind` whose tree nests `depth` items,
    // each under the one before.
    QString deepTreeProject(const QString& frame, const QString& kind, int depth)
    {
        QString view, ids;
        for (int i = 1; i <= depth; ++i) {
            view += QStringLiteral("<n><id>%1</id><name>n%1</name><pareantId>%2</pareantId></n>").arg(i).arg(i - 1);
            ids += QStringLiteral("<i>%1</i>").arg(i);
        }
        const QString dir = m_dir->path() + QStringLiteral("/tree_") + frame + QLatin1Char('/');
        gentest::writeOnePageProject(dir, frame,
                                     QStringLiteral("<page1_t><name>page1_t</name><type>%1</type><pareant>jFormRoot</pareant><htmlId>t</htmlId>"
                                                    "<style>默认</style><tree><treeview>%2</treeview><treeId>%3</treeId></tree></page1_t>")
                                         .arg(kind, view, ids),
                                     QStringLiteral("deep.html"));
        return dir;
    }
    sitegen::SiteRun::Outcome generate(const QString& frame, const QString& dir, int threads)
    {
        const QString out = m_dir->path() + QStringLiteral("/out_%1_%2/").arg(frame).arg(threads);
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
    platform::TIniFile(appPath() + QStringLiteral("Config.ini"))
        .WriteString(QStringLiteral("ExtJs"), QStringLiteral("4.1"), nfs::designer(QStringLiteral(TARVIK_FIXTURES_DIR "/generator/extjs41")));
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

// The Bootstrap tree menu and the MUI list picker write their items level by level the same
// way: a tree of 5,000 levels ended the program (the menu) or grew its indented item list
// past the memory (the picker). Items below the bound are left out, said once.
TEST_F(Nesting, FiveThousandLevelTreesAreBounded)
{
    platform::ui::setTestMode(true);
    const int bound = sitegen::SiteRun::kMaxNesting;
    struct Case {
        QString frame, kind;
    };
    for (const Case& c : {Case{QStringLiteral("Bootstrap"), QStringLiteral("TJMenuV")}, Case{QStringLiteral("Mobile_Html5_MUI"), QStringLiteral("TJListSelect")}}) {
        SCOPED_TRACE(c.kind.toStdString());
        platform::ui::clearRecords();
        ASSERT_EQ(generate(c.frame, deepTreeProject(c.frame, c.kind, 5000), 2), sitegen::SiteRun::Outcome::Finished) << qPrintable(lastError);
        const QStringList told = shown();
        ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QLatin1Char('\n')));
        EXPECT_TRUE(told[0].contains(QStringLiteral("page1_t")) && told[0].contains(QString::number(bound))) << qPrintable(told[0]);
        const QString written = lastPage + lastScript;
        EXPECT_TRUE(written.contains(QStringLiteral("n%1").arg(bound)));
        EXPECT_FALSE(written.contains(QStringLiteral("n%1").arg(bound + 1)));
    }
}

} // namespace
