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
#include <optional>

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
    // What the script gives back on a Bootstrap page of the components, written in test
    // mode; empty when the page fails, none where the machine has no browser to run it.
    std::optional<QJsonObject> seenOnBootstrap(const QString& comps, const QString& script)
    {
        const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
        if (!tools)
            return std::nullopt;
        platform::ui::setTestMode(true);
        const QString page = generate(QStringLiteral("Bootstrap"), onePageProject(QStringLiteral("Bootstrap"), comps));
        if (HasFailure())
            return QJsonObject();
        const QJsonArray report = gentest::runBrowserCheck(tools->node, tools->chromium, {page}, script);
        EXPECT_EQ(report.size(), 1);
        return report.isEmpty() ? QJsonObject() : report[0].toObject().value(QStringLiteral("evaluated")).toObject();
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

// A Bootstrap switch showed as a bare check box, a Bootstrap calendar as an empty box, a picture
// button of either framework as a link's text without the ground and edge the canvas gives it,
// and an MUI radio button or check box without its caption. Each now shows the canvas's look:
// the switch's track, knob and word by its state, colour and width; the calendar's Chinese month
// in its box; the picture button's ground by its colour style, its caption centred; the caption
// beside the mark.
TEST_F(BrowserUse, SwitchesCalendarsPictureButtonsChoicesAndBadgesShowTheirCanvasLook)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    platform::ui::setTestMode(true);
    const auto sized = [](int width, int height, const QString& more) {
        return QStringLiteral("<width>%1</width><height>%2</height>").arg(width).arg(height) + more;
    };
    const auto picture = [&](const char* id, const char* colour) {
        return bbEntry(QLatin1String(id), QLatin1String(id), QStringLiteral("TJImageButton"),
                       sized(90, 50, QStringLiteral("<text>pic</text><buttonColor>%1</buttonColor>").arg(QLatin1String(colour))));
    };
    const auto switchOf = [&](const char* id, int width, const char* colour, const char* selected, const char* words) {
        return bbEntry(QLatin1String(id), QLatin1String(id), QStringLiteral("TJSwitch"),
                       sized(width, 30, QStringLiteral("<buttonColor>%1</buttonColor><selected>%2</selected><tabShowText>%3</tabShowText>")
                                            .arg(QLatin1String(colour), QLatin1String(selected), QLatin1String(words))));
    };
    const QString bootstrap = generate(
        QStringLiteral("Bootstrap"),
        onePageProject(QStringLiteral("Bootstrap"),
                       switchOf("swon", 74, "default", "0", "True") + switchOf("swoff", 74, "blue", "1", "True") +
                           switchOf("swmini", 47, "default", "0", "False") + picture("ib", "default") + picture("ibb", "blue") +
                           picture("ibm", "maroon") +
                           bbEntry(QStringLiteral("bd"), QStringLiteral("bd"), QStringLiteral("TJBadge"),
                                   QStringLiteral("<text>3</text><buttonColor>default</buttonColor>")) +
                           bbEntry(QStringLiteral("dm"), QStringLiteral("dm"), QStringLiteral("TJDatemenu"), sized(200, 196, QString()))));
    const auto choice = [&](const char* id, const char* kind) {
        return bbEntry(QLatin1String(id), QLatin1String(id), QLatin1String(kind), sized(59, 22, QStringLiteral("<text>选项</text>")));
    };
    const QString mui = generate(QStringLiteral("Mobile_Html5_MUI"),
                                 onePageProject(QStringLiteral("Mobile_Html5_MUI"),
                                                picture("ib", "default") + choice("rb", "TJRadioButton") + choice("cb", "TJCheckBox") +
                                                    switchOf("swon", 74, "default", "0", "True") + switchOf("swoff", 74, "blue", "1", "True") +
                                                    switchOf("swmini", 47, "default", "0", "False")));
    if (HasFailure())
        return;
    const QJsonArray report = gentest::runBrowserCheck(tools->node, tools->chromium, {bootstrap, mui},
        QStringLiteral("(function(){var el=function(id){return document.getElementById(id);};"
                       "var sw=function(id){if(!el(id))return null;if(el(id).classList.contains('mui-switch'))return muiSwitch(el(id));"
                       "var t=el(id).querySelector('label'),r=t.getBoundingClientRect(),"
                       "o=el(id).getBoundingClientRect();return {bg:getComputedStyle(t).backgroundColor,width:r.width,fromRight:o.right-r.right,"
                       "box:el(id).querySelector('input').getBoundingClientRect().width,knob:getComputedStyle(t,'::before').left,"
                       "says:getComputedStyle(t,'::after').content};};"
                       "var ib=function(id){if(!el(id))return null;var b=el(id).getBoundingClientRect(),c=el(id).querySelector('span')"
                       ".getBoundingClientRect(),s=getComputedStyle(el(id));return {bg:s.backgroundColor,color:s.color,"
                       "border:s.borderTopWidth+' '+s.borderTopStyle+' '+s.borderTopColor,across:(c.left+c.right-b.left-b.right)/2,"
                       "down:(c.top+c.bottom-b.top-b.bottom)/2};};"
                       "var bd=el('bd')?getComputedStyle(el('bd')):null;"
                       "var dm=function(){var d=el('dm'),t=d&&d.querySelector('.datepicker-switch');if(!t)return null;"
                       "return {title:t.innerText,bg:getComputedStyle(t).backgroundColor,firstDay:d.querySelector('th.dow').innerText,"
                       "inBox:d.querySelector('.datepicker').getBoundingClientRect().height<=d.getBoundingClientRect().height};};"
                       "var choice=function(id){var e=el(id);if(!e)return null;var b=e.getBoundingClientRect(),t=document.createRange();"
                       "t.selectNodeContents(e.querySelector('label'));var c=t.getBoundingClientRect(),m=e.querySelector('input').getBoundingClientRect();"
                       "return {inside:c.left>=b.left&&c.right<=b.right&&c.top>=b.top-1&&c.bottom<=b.bottom+1,markFirst:m.right<=c.left,"
                       "markInside:m.left>=b.left&&m.right<=b.right};};"
                       "function muiSwitch(e){var r=e.getBoundingClientRect(),k=e.querySelector('.mui-switch-handle').getBoundingClientRect();"
                       "return {bg:getComputedStyle(e).backgroundColor,width:r.width,fromRight:0,box:0,knob:(k.left-r.left)+'px',"
                       "says:getComputedStyle(e,'::before').content};}"
                       "return {swon:sw('swon'),swoff:sw('swoff'),swmini:sw('swmini'),ib:ib('ib'),ibb:ib('ibb'),ibm:ib('ibm'),"
                       "bd:bd?{bg:bd.backgroundColor,color:bd.color}:null,dm:dm(),rb:choice('rb'),cb:choice('cb')};})()"));
    ASSERT_EQ(report.size(), 2);
    static const struct {
        int page;
        const char* id;
        const char* what;
        const char* shows;
    } kLooks[] = {
        // Bootstrap switches: green when default, blue otherwise; the check box itself unseen.
        {0, "swon", "bg", "rgb(76, 217, 100)"},
        {0, "swon", "width", "74"},
        {0, "swon", "fromRight", "0"},
        {0, "swon", "box", "0"},
        {0, "swon", "knob", "42px"},
        {0, "swon", "says", "\"ON\""},
        {0, "swoff", "bg", "rgb(0, 122, 255)"},
        {0, "swoff", "knob", "2px"},
        {0, "swoff", "says", "\"OFF\""},
        {0, "swmini", "width", "47"},
        {0, "swmini", "knob", "15px"},
        {0, "swmini", "says", "none"},
        // Bootstrap picture buttons: the canvas's ground for the colour style, black or white caption.
        {0, "ib", "bg", "rgb(224, 224, 224)"},
        {0, "ib", "color", "rgb(0, 0, 0)"},
        {0, "ibb", "bg", "rgb(60, 141, 188)"},
        {0, "ibb", "color", "rgb(255, 255, 255)"},
        {0, "ibm", "bg", "rgb(216, 27, 96)"},
        {0, "ibm", "color", "rgb(255, 255, 255)"},
        // A default badge: light grey, dark number.
        {0, "bd", "bg", "rgb(224, 224, 224)"},
        {0, "bd", "color", "rgb(0, 0, 0)"},
        // The Bootstrap calendar: the month in Chinese on the blue title row, the week from Monday.
        {0, "dm", "bg", "rgb(60, 141, 188)"},
        {0, "dm", "firstDay", "一"},
        // MUI: the default colour style's white ground, grey edge and black caption.
        {1, "ib", "bg", "rgb(255, 255, 255)"},
        {1, "ib", "border", "1px solid rgb(204, 204, 204)"},
        {1, "ib", "color", "rgb(0, 0, 0)"},
        // MUI switches, as the Bootstrap ones: the colour style's track whether on or off.
        {1, "swon", "bg", "rgb(76, 217, 100)"},
        {1, "swon", "width", "74"},
        {1, "swon", "knob", "42px"},
        {1, "swon", "says", "\"ON\""},
        {1, "swoff", "bg", "rgb(0, 122, 255)"},
        {1, "swoff", "knob", "2px"},
        {1, "swoff", "says", "\"OFF\""},
        {1, "swmini", "width", "47"},
        {1, "swmini", "knob", "15px"},
        {1, "swmini", "says", "none"},
    };
    for (const auto& look : kLooks) {
        const QJsonObject seen = report[look.page].toObject().value(QStringLiteral("evaluated")).toObject();
        const QJsonValue v = seen.value(QLatin1String(look.id)).toObject().value(QLatin1String(look.what));
        EXPECT_EQ(v.isDouble() ? QString::number(v.toDouble()) : v.toString(), QString::fromUtf8(look.shows))
            << look.page << ' ' << look.id << ' ' << look.what << '\n' << qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact));
    }
    // MUI radio buttons and check boxes: the caption beside the mark, inside the component's box
    // (it was pushed out of it, and so hidden).
    for (const char* id : {"rb", "cb"}) {
        const QJsonObject choice = report[1].toObject().value(QStringLiteral("evaluated")).toObject().value(QLatin1String(id)).toObject();
        for (const char* what : {"inside", "markFirst", "markInside"})
            EXPECT_TRUE(choice.value(QLatin1String(what)).toBool()) << id << ' ' << what << ' ' << qPrintable(QJsonDocument(choice).toJson());
    }
    const QJsonObject calendar = report[0].toObject().value(QStringLiteral("evaluated")).toObject().value(QStringLiteral("dm")).toObject();
    EXPECT_TRUE(calendar.value(QStringLiteral("title")).toString().contains(QStringLiteral("年"))) << qPrintable(QJsonDocument(calendar).toJson());
    EXPECT_TRUE(calendar.value(QStringLiteral("inBox")).toBool()) << "the calendar runs out of its box";
    for (int page : {0, 1}) {
        const QJsonObject ib = report[page].toObject().value(QStringLiteral("evaluated")).toObject().value(QStringLiteral("ib")).toObject();
        EXPECT_NEAR(ib.value(QStringLiteral("across")).toDouble(), 0, 1.5) << page;
        EXPECT_NEAR(ib.value(QStringLiteral("down")).toDouble(), 0, 1.5) << page;
    }
}

// A Bootstrap data grid took its box's height on the grid's own table, and the grid's
// hidden sizing row stretched over that height: the rows began far below their header. The
// box keeps the canvas's height and the rows follow their header, on the canvas's light-blue
// title row.
TEST_F(BrowserUse, BootstrapDataGridRowsFollowTheirHeaderInTheCanvasBox)
{
    const std::optional<QJsonObject> page = seenOnBootstrap(
        bbEntry(QStringLiteral("dg"), QStringLiteral("dg"), QStringLiteral("TJDataGrid"),
                QStringLiteral("<width>400</width><height>300</height><paging>10</paging><datatable><tr><td width=\"80\">名</td><td width=\"80\">值</td></tr>"
                               "<tr><td>a</td><td>1</td></tr><tr><td>b</td><td>2</td></tr></datatable>")),
        QStringLiteral("(function(){var r=function(s){var e=document.querySelector(s);return e?e.getBoundingClientRect():null;};"
                       "var box=r('#dg_box'),body=r('#gview_dg .ui-jqgrid-bdiv'),row=r('#dg tr.jqgrow'),th=document.querySelector('#gview_dg .ui-jqgrid-htable th');"
                       "return {box:box?box.height:-1,gap:body&&row?row.top-body.top:-1,title:th?th.getBoundingClientRect().height:-1,"
                       "titleGround:th?getComputedStyle(th).backgroundColor:'',"
                       "first:(document.querySelector('#dg tr.jqgrow')||{}).innerText||''};})()"));
    if (!page)
        return;
    const QJsonObject& seen = *page;
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(seen.value(QStringLiteral("box")).toDouble(), 300);
    EXPECT_GE(seen.value(QStringLiteral("gap")).toDouble(), 0);
    EXPECT_LE(seen.value(QStringLiteral("gap")).toDouble(), 2);
    EXPECT_TRUE(seen.value(QStringLiteral("first")).toString().contains(QLatin1Char('a')));
    // The title row: the canvas's light blue, a line high.
    EXPECT_GE(seen.value(QStringLiteral("title")).toDouble(), 21);
    EXPECT_EQ(seen.value(QStringLiteral("titleGround")).toString(), QStringLiteral("rgb(206, 221, 240)"));
}

// A Bootstrap HTML editor was a bare text box where the canvas draws a tool bar above an
// editing area. It is now the canvas's editor; its buttons edit, and the form's field beside
// it takes what the area holds.
TEST_F(BrowserUse, BootstrapHtmlEditorShowsItsToolBarAndItsFieldFollowsTheArea)
{
    const std::optional<QJsonObject> page = seenOnBootstrap(
        bbEntry(QStringLiteral("he"), QStringLiteral("he"), QStringLiteral("TJHtmlEditor"),
                QStringLiteral("<width>400</width><height>200</height><htmlName>body</htmlName>"
                               "<mutiText>&lt;p&gt;hi &lt;i&gt;x&lt;/i&gt;&lt;/p&gt;</mutiText>")),
        QStringLiteral("(function(){var he=document.getElementById('he');if(!he)return {};var area=he.querySelector('.tv_htmleditor_area'),"
                       "bar=he.querySelector('.tv_htmleditor_bar'),field=he.querySelector('textarea[name=body]');var shown=area.innerHTML,kept=field.value;"
                       "var r=document.createRange();r.selectNodeContents(area);var s=window.getSelection();s.removeAllRanges();s.addRange(r);"
                       "bar.querySelector('[data-command=bold]').click();"
                       "return {shown:shown,kept:kept,buttons:bar.querySelectorAll('button').length,bar:bar.getBoundingClientRect().height,"
                       "height:he.getBoundingClientRect().height,editable:area.isContentEditable,bold:area.querySelectorAll('b').length,"
                       "follows:field.value===area.innerHTML,fieldShown:field.getClientRects().length};})()"));
    if (!page)
        return;
    const QJsonObject& seen = *page;
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(seen.value(QStringLiteral("shown")).toString(), QStringLiteral("<p>hi <i>x</i></p>"));
    EXPECT_EQ(seen.value(QStringLiteral("kept")).toString(), QStringLiteral("<p>hi <i>x</i></p>"));
    EXPECT_EQ(seen.value(QStringLiteral("buttons")).toInt(), 10);
    EXPECT_EQ(seen.value(QStringLiteral("bar")).toDouble(), 28);
    EXPECT_EQ(seen.value(QStringLiteral("height")).toDouble(), 200);
    EXPECT_TRUE(seen.value(QStringLiteral("editable")).toBool());
    EXPECT_GE(seen.value(QStringLiteral("bold")).toInt(), 1);
    EXPECT_TRUE(seen.value(QStringLiteral("follows")).toBool());
    EXPECT_EQ(seen.value(QStringLiteral("fieldShown")).toInt(), 0);
}

// A Bootstrap or MUI list showed its rows 5 px high without the lines between them, and a
// picture grid its cells 5 px high (and 5 px wide in Bootstrap, which has no rules for the
// column classes it writes). Rows now stand at the canvas's height with its lines, and cells side by side in their columns.
TEST_F(BrowserUse, ListRowsAndGridCellsStandAsTheCanvasDrawsThem)
{
    const std::optional<gentest::BrowserTools> tools = gentest::browserWithSiteLibraries(nativeDir());
    if (!tools)
        return;
    platform::ui::setTestMode(true);
    const auto page = [&](const QString& frame) {
        return generate(frame, onePageProject(frame,
                       bbEntry(QStringLiteral("li"), QStringLiteral("li"), QStringLiteral("TJList"),
                               QStringLiteral("<width>300</width><height>133</height><rowCount>3</rowCount><table><tr background=\"\" rowTitle=\"noTitle\" height=\"43\"/>"
                                              "<tr background=\"\" rowTitle=\"noTitle\" height=\"43\"/><tr background=\"\" rowTitle=\"noTitle\" height=\"43\"/></table>")) +
                           bbEntry(QStringLiteral("gr"), QStringLiteral("gr"), QStringLiteral("TJListTable"),
                                   QStringLiteral("<width>300</width><height>89</height><rowCount>2</rowCount><colCount>3</colCount>"))));
    };
    const QStringList pages{page(QStringLiteral("Bootstrap")), page(QStringLiteral("Mobile_Html5_MUI"))};
    if (HasFailure())
        return;
    const QJsonArray report = gentest::runBrowserCheck(tools->node, tools->chromium, pages,
        QStringLiteral("(function(){var cells=function(id){var e=document.getElementById(id);if(!e)return [];var o=e.getBoundingClientRect();"
                       "return Array.prototype.map.call(e.children,function(c){var b=c.getBoundingClientRect();"
                       "return [Math.round(b.left-o.left),Math.round(b.top-o.top),Math.round(b.width),Math.round(b.height)].join(' ');});};"
                       "var second=document.querySelector('#li > li + li');"
                       "return {rows:cells('li'),cells:cells('gr'),line:second?getComputedStyle(second).borderTopColor:'',"
                       "edge:getComputedStyle(document.getElementById('li')).outlineColor,grid:document.getElementById('gr').getBoundingClientRect().width};})()"));
    ASSERT_EQ(report.size(), 2);
    for (const QJsonValue& one : report) {
    const QJsonObject seen = one.toObject().value(QStringLiteral("evaluated")).toObject();
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    const QJsonArray rows = seen.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 3);
    for (const QJsonValue& r : rows)
        EXPECT_GE(r.toString().section(QLatin1Char(' '), 3, 3).toInt(), 43) << qPrintable(r.toString());
    EXPECT_EQ(seen.value(QStringLiteral("line")).toString(), QStringLiteral("rgb(195, 228, 102)"));
    EXPECT_EQ(seen.value(QStringLiteral("edge")).toString(), QStringLiteral("rgb(195, 228, 102)"));
    // Three cells a row, each a third of the grid, the second row below the first.
    const QJsonArray cells = seen.value(QStringLiteral("cells")).toArray();
    ASSERT_EQ(cells.size(), 6);
    const double third = seen.value(QStringLiteral("grid")).toDouble() / 3;
    for (int i = 0; i < 6; ++i) {
        const QStringList box = cells[i].toString().split(QLatin1Char(' '));
        EXPECT_NEAR(box[0].toDouble(), (i % 3) * third, 1.5) << i;
        EXPECT_NEAR(box[2].toDouble(), third, 1.5) << i;
        EXPECT_GE(box[3].toInt(), 43) << i;
        EXPECT_EQ(box[1].toInt() > 0, i >= 3) << i;
    }
    }
}

// A Bootstrap accordion's open section was as high as what it held, nothing when empty, so
// the box ended under its headings. The open section now takes the height the box has left
// below the headings, as the canvas draws it, and a heading opened later takes it over.
TEST_F(BrowserUse, BootstrapAccordionsOpenSectionFillsItsBox)
{
    const std::optional<QJsonObject> page = seenOnBootstrap(
        bbEntry(QStringLiteral("ac"), QStringLiteral("ac"), QStringLiteral("TJAccordion"),
                QStringLiteral("<width>300</width><height>300</height><bright>0</bright><list><i>一</i><i>二</i><i>三</i></list>")),
        QStringLiteral("(function(){var o=document.getElementById('ac');if(!o)return {};var h=o.querySelectorAll('.panel-heading'),"
                       "open=o.querySelector('.panel-collapse.in');if(h.length!==3||!open)return {};var r=o.getBoundingClientRect(),"
                       "top=function(e){return e.getBoundingClientRect().top-r.top;};"
                       "return {box:r.height,open:open.getBoundingClientRect().height,headings:[top(h[0]),top(h[1]),top(h[2])].join(' ')};})()"));
    if (!page)
        return;
    const QJsonObject& seen = *page;
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(seen.value(QStringLiteral("box")).toDouble(), 300);
    EXPECT_EQ(seen.value(QStringLiteral("open")).toDouble(), 300 - 3 * 44);
    EXPECT_EQ(seen.value(QStringLiteral("headings")).toString(), QStringLiteral("0 212 256"));
}

// A Bootstrap horizontal menu showed Bootstrap's own bar: grey captions on a pale ground
// with a border round it. It now shows the canvas's: the items side by side at the canvas's
// widths, each on the light fade of its picture and closed by a grey line, the bright one
// blue, the captions dark blue, on the canvas's grey.
TEST_F(BrowserUse, BootstrapHorizontalMenuShowsTheCanvasItems)
{
    const std::optional<QJsonObject> page = seenOnBootstrap(
        bbEntry(QStringLiteral("mh"), QStringLiteral("mh"), QStringLiteral("TJMenuH"),
                QStringLiteral("<width>600</width><height>36</height><bright>1</bright><tree><treeview>"
                               "<n><id>1</id><name>首页</name><pareantId>0</pareantId></n>"
                               "<n><id>2</id><name>产品</name><pareantId>0</pareantId></n>"
                               "<n><id>3</id><name>关于我们</name><pareantId>0</pareantId></n></treeview></tree>")),
        QStringLiteral("(function(){var m=document.getElementById('mh');if(!m)return {};var a=m.querySelectorAll('.navbar-nav > li > a');"
                       "var o=m.getBoundingClientRect();return {ground:getComputedStyle(m).backgroundColor,border:getComputedStyle(m).borderTopWidth,"
                       "items:Array.prototype.map.call(a,function(e){var b=e.getBoundingClientRect(),s=getComputedStyle(e);"
                       "return [Math.round(b.left-o.left),Math.round(b.width),Math.round(b.height),s.color,s.backgroundImage,s.boxShadow].join('|');})};})()"));
    if (!page)
        return;
    const QJsonObject& seen = *page;
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(seen.value(QStringLiteral("ground")).toString(), QStringLiteral("rgb(243, 243, 243)"));
    EXPECT_EQ(seen.value(QStringLiteral("border")).toString(), QStringLiteral("0px"));
    const QJsonArray items = seen.value(QStringLiteral("items")).toArray();
    ASSERT_EQ(items.size(), 3);
    const struct {
        int left, width;
        const char* fade;
    } canvas[] = {{0, 88, "rgb(246, 246, 246), rgb(227, 227, 227)"},
                  {88, 88, "rgb(89, 158, 217), rgb(44, 109, 177)"},
                  {176, 112, "rgb(246, 246, 246), rgb(227, 227, 227)"}};
    for (int i = 0; i < 3; ++i) {
        const QStringList item = items[i].toString().split(QLatin1Char('|'));
        ASSERT_EQ(item.size(), 6);
        EXPECT_EQ(item[0].toInt(), canvas[i].left) << i;
        EXPECT_EQ(item[1].toInt(), canvas[i].width) << i;
        EXPECT_EQ(item[2].toInt(), 36) << i;
        EXPECT_EQ(item[3], QStringLiteral("rgb(0, 62, 123)")) << i;
        EXPECT_TRUE(item[4].contains(QLatin1String(canvas[i].fade))) << qPrintable(item[4]);
        EXPECT_TRUE(i == 1 || item[5].contains(QStringLiteral("rgb(200, 200, 200) -1px 0px 0px 0px inset"))) << qPrintable(item[5]);
    }
}

// A Bootstrap carousel showed Bootstrap's tab dots, white rings on its white ground, where
// the canvas draws grey dots near its foot with the shown tab's blue. The site now shows the
// canvas's dots: 8 px, 23 px apart, the bar 22 px above the foot, centred as the canvas
// centres its bar (within a pixel or two: the canvas's bar is a pixel a dot wider).
TEST_F(BrowserUse, BootstrapCarouselShowsTheCanvasDots)
{
    const std::optional<QJsonObject> page = seenOnBootstrap(
        bbEntry(QStringLiteral("tu"), QStringLiteral("tu"), QStringLiteral("TJTurns"),
                QStringLiteral("<width>300</width><height>200</height><bright>1</bright>"
                               "<list><i>一</i><i>二</i><i>三</i><i>四</i><i>五</i></list>")),
        QStringLiteral("(function(){var t=document.getElementById('tu');if(!t)return {};var o=t.getBoundingClientRect();"
                       "return {box:[Math.round(o.width),Math.round(o.height)].join(' '),"
                       "dots:Array.prototype.map.call(t.querySelectorAll('.carousel-indicators > li'),function(e){var b=e.getBoundingClientRect();"
                       "return [b.left-o.left,b.top-o.top,b.width,b.height,getComputedStyle(e).backgroundColor].join('|');})};})()"));
    if (!page)
        return;
    const QJsonObject& seen = *page;
    SCOPED_TRACE(qPrintable(QJsonDocument(seen).toJson(QJsonDocument::Compact)));
    // A carousel takes its row's width, on the canvas as in the site.
    const QStringList box = seen.value(QStringLiteral("box")).toString().split(QLatin1Char(' '));
    ASSERT_EQ(box.size(), 2);
    ASSERT_EQ(box[1].toInt(), 200);
    const QJsonArray dots = seen.value(QStringLiteral("dots")).toArray();
    ASSERT_EQ(dots.size(), 5);
    // The canvas: a 120 x 10 bar centred 22 px above the foot; 24 x 10 buttons at 0, 23,
    // 46, 69 and 92 in it, each with its 8 px dot 8 px from its left and 1 px from its top.
    const double bar = (box[0].toInt() - 120) / 2.0;
    for (int k = 0; k < 5; ++k) {
        const QStringList dot = dots[k].toString().split(QLatin1Char('|'));
        ASSERT_EQ(dot.size(), 5);
        EXPECT_NEAR(dot[0].toDouble(), bar + 23 * k + 8, 2) << k;
        EXPECT_EQ(dot[1].toDouble(), 179) << k;
        EXPECT_EQ(dot[2].toDouble(), 8) << k;
        EXPECT_EQ(dot[3].toDouble(), 8) << k;
        if (k > 0) {
            EXPECT_EQ(dot[0].toDouble() - dots[k - 1].toString().section(QLatin1Char('|'), 0, 0).toDouble(), 23) << k;
        }
        EXPECT_EQ(dot[4], k == 1 ? QStringLiteral("rgb(60, 141, 188)") : QStringLiteral("rgb(204, 204, 204)")) << k;
    }
}

} // namespace
