#include "browsercheck_run.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Bootstrap and MUI pages used in headless Chromium as a visitor would, all in one browser:
// what a tap opens, what a cell's text may not do.

namespace {

QString bbEntry(const QString& name, const QString& htmlId, const QString& type, const QString& elements)
{
    return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>jFormRoot</pareant><htmlId>%3</htmlId><style>默认</style>%4</%1>")
        .arg(name, type, htmlId, elements);
}

class BrowserUse : public ProgramFolderTest {
protected:
    // A project of one page of the framework, its components given.
    QString onePageProject(const QString& frame, const QString& comps)
    {
        const QString dir = m_dir->path() + QStringLiteral("/use_") + frame + QLatin1Char('/');
        gentest::writeOnePageProject(dir, frame, comps, QStringLiteral("use.html"));
        return dir;
    }
    // The page written into a folder of its own; its address.
    QString generate(const QString& frame, const QString& dir)
    {
        const QString out = m_dir->path() + QStringLiteral("/site_") + frame + QLatin1Char('/');
        QDir().mkpath(out);
        TFormCreate2Run::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(dir);
        o.target = platform::fs::designer(out);
        o.mode = QStringLiteral("all");
        TFormCreate2Run run(o, {});
        EXPECT_EQ(run.createAllHtml(), TFormCreate2Run::Outcome::Finished) << qPrintable(run.errorText());
        return QStringLiteral("file://") + out + QStringLiteral("use.html");
    }
};

// An MUI button that opens a pop-up menu, the menu with an htmlId of its own (as soon as a
// user sets one): the button's markup looked the menu up by that id while the action names
// the menu's component name, so the tap opened nothing. A tap on the button now shows the
// menu. Beside it, a Bootstrap table whose cells hold markup: none of it runs.
TEST_F(BrowserUse, TapOnMuiMenuButtonShowsTheMenuAndCellTextsRunNothing)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    platform::ui::setTestMode(true);

    const QString mui = generate(
        QStringLiteral("Mobile_Html5_MUI"),
        onePageProject(QStringLiteral("Mobile_Html5_MUI"),
                       bbEntry(QStringLiteral("page1_jMenuPop1"), QStringLiteral("menuBox"), QStringLiteral("TJMenuPop"),
                               QStringLiteral("<tree><treeview><n><id>1</id><name>one</name><pareantId>0</pareantId></n>"
                                              "<n><id>2</id><name>two</name><pareantId>0</pareantId></n></treeview></tree>")) +
                           bbEntry(QStringLiteral("page1_jButton1"), QStringLiteral("openBtn"), QStringLiteral("TJButton"),
                                   QStringLiteral("<text>menu</text><action>open|page1_jMenuPop1</action>"))));
    const QString attack = QStringLiteral("</td></tr></table><script>window.tvHacked = 1</script><img src=x onerror=\"window.tvHacked = 2\">");
    const QString bootstrap = generate(
        QStringLiteral("Bootstrap"),
        onePageProject(QStringLiteral("Bootstrap"),
                       bbEntry(QStringLiteral("page1_jTable1"), QStringLiteral("tbl"), QStringLiteral("TJTable"),
                               QStringLiteral("<rowCount>2</rowCount><colCount>1</colCount><hideHeaders>0</hideHeaders><table><r><c>") +
                                   attack.toHtmlEscaped() + QStringLiteral("</c></r><r><c>") + attack.toHtmlEscaped() +
                                   QStringLiteral("</c></r></table>"))));
    if (HasFailure())
        return;

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BROWSERCHECK_CLICK"), QStringLiteral("openBtn"));
    env.insert(QStringLiteral("BROWSERCHECK_EVAL"),
               QStringLiteral("(function(){var m=document.getElementById('menuBox');"
                              "return {menu: m ? m.classList.contains('mui-active') : null, hacked: window.tvHacked || 0,"
                              "cells: Array.from(document.querySelectorAll('td,th')).map(function(c){return c.textContent;})};})()"));
    p.setProcessEnvironment(env);
    p.start(tools->node, {QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/browsercheck.js"), tools->chromium, mui, bootstrap});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QJsonArray report = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(report.size(), 2);
    for (const QJsonValue& v : report) {
        const QJsonObject page = v.toObject();
        for (const char* what : {"errors", "failed", "remote"})
            for (const QJsonValue& e : page.value(QLatin1String(what)).toArray())
                ADD_FAILURE() << what << " on " << qPrintable(page.value(QStringLiteral("url")).toString()) << ": " << qPrintable(e.toString());
    }
    const QJsonObject tapped = report[0].toObject().value(QStringLiteral("evaluated")).toObject();
    EXPECT_EQ(tapped.value(QStringLiteral("menu")), QJsonValue(true)) << qPrintable(QJsonDocument(tapped).toJson());
    const QJsonObject table = report[1].toObject().value(QStringLiteral("evaluated")).toObject();
    EXPECT_EQ(table.value(QStringLiteral("hacked")).toInt(), 0);
    // Each cell shows the text as it was typed, line by line.
    EXPECT_EQ(table.value(QStringLiteral("cells")).toArray(), (QJsonArray{attack, attack})) << qPrintable(QJsonDocument(table).toJson());
}

} // namespace
