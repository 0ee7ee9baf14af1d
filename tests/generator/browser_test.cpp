/*
 * Builds small site projects as XML, runs the site generators on them and judges what headless
 * Chromium reports about the generated pages. Component entries are joined as text into pages, and
 * a fixture method writes those pages to disk with a main.xml whose page ids serve as link targets
 * between them. A test then puts the libraries in place, prepares its project, runs a generator
 * until it reports Finished, collects the written pages as file URLs and passes them to the
 * browser; each step reads files the previous one left, so the order is fixed. The login test also
 * takes its project through the designer and starts the browser script itself.
 */
#include "browsercheck_run.h"
#include "generator/UnitCreateAllHtml.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "mainwindow/main.h"
#include "support/designer.h"
#include "support/harness.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every page of a project holding every html5 and Jquery kind, opened in headless Chromium:
// no script error, no failed local load, no request off the machine.

namespace {

namespace bfs = platform::fs;

// Texts that break a script when written into a quoted string unescaped.
const QString bcHostile = QStringLiteral("it's \"q\" \\ </script><b>x</b>\nline2");

// Wraps a list as one element with a <value> child per entry, in order. An empty or null string
// still gets its own empty <value>, so entry i of one list stays lined up with entry i of another.
// Values are escaped here and must be passed raw; the element name is inserted as it is.
QString bcValues(const QString& name, const QStringList& values)
{
    QString s = QStringLiteral("<") + name + QLatin1Char('>');
    for (const QString& v : values)
        s += QStringLiteral("<value>") + v.toHtmlEscaped() + QStringLiteral("</value>");
    return s + QStringLiteral("</") + name + QLatin1Char('>');
}

// Makes one component entry. The name is used three times, as element tag, as <name> and as
// <htmlId>, so it has to be a valid XML tag name and should be unique on its page. The elements
// text goes in unescaped because it is markup itself: callers escape the texts inside it first.
QString bcEntry(const QString& name, const QString& type, const QString& elements, const QString& pareant = QStringLiteral("jFormRoot"),
                const QString& style = QStringLiteral("默认"))
{
    // The four-string arg() fills its places in one pass, so a percent sign followed by a digit
    // inside the elements text is not taken for a further place. The places are numbered by
    // argument, not by position: the style is %5 although it stands before the elements, %4.
    return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%1</htmlId><style>%5</style>%4</%1>")
        .arg(name, type, pareant, elements, style);
}

// The second page: every chart type, grids, a tree, dialogs with their buttons, a border
// layout, all with texts that would break an unescaped script.
QString bcExtrasPage()
{
    QString comps;
    // One data block shared by all charts. The nth title, type and data type describe the list
    // columnN, so column2 is the y column titled with the hostile text. Its values cover a
    // negative number and an empty one; column3, declared int, also holds "x" and "0.5", so the
    // chart scripts have to cope with values that do not fit their type.
    const QString data = QStringLiteral("<chartData>") +
                         bcValues(QStringLiteral("columnTitle"), {QStringLiteral("k"), bcHostile, QStringLiteral("v")}) +
                         bcValues(QStringLiteral("columnType"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("value")}) +
                         bcValues(QStringLiteral("dataType"), {QStringLiteral("string"), QStringLiteral("int"), QStringLiteral("int")}) +
                         bcValues(QStringLiteral("column1"), {bcHostile, QStringLiteral("b"), QStringLiteral("c")}) +
                         bcValues(QStringLiteral("column2"), {QStringLiteral("-45"), QStringLiteral("10"), QString()}) +
                         bcValues(QStringLiteral("column3"), {QStringLiteral("3"), QStringLiteral("x"), QStringLiteral("0.5")}) +
                         QStringLiteral("</chartData>");
    int n = 0;
    // The charts are numbered from 1, and the number drives the rest: chart1 is a column chart at
    // left 10 with the macarons theme, chart2 a bar chart at left 20 with dark, and so on in turn
    // up to chart11. They overlap on the page, which does not matter for a script check.
    for (const char* type : {"column", "bar", "line", "pie", "area", "point", "doughnut", "bubble", "gauge", "radar", "column_line"}) {
        ++n;
        comps += bcEntry(QStringLiteral("chart%1").arg(n), QStringLiteral("TJChart"),
                         QStringLiteral("<left>%1</left><top>10</top><width>200</width><height>150</height><chartType>%2</chartType>"
                                        "<theme>%3</theme><legend>top_left</legend><labelRotate>30</labelRotate><showValue>0</showValue>")
                                 .arg(n * 10)
                                 .arg(QLatin1String(type), n % 2 ? QStringLiteral("macarons") : QStringLiteral("dark")) +
                             data);
    }
    // The same table serves both grids: two rows of two cells, with the hostile text once in each
    // row. It is escaped here because bcEntry inserts its elements as markup.
    const QString table = QStringLiteral("<datatable><tr><td width=\"80\">") + bcHostile.toHtmlEscaped() +
                          QStringLiteral("</td><td width=\"60\">n</td></tr><tr><td>") + bcHostile.toHtmlEscaped() +
                          QStringLiteral("</td><td>1</td></tr></datatable>");
    comps += bcEntry(QStringLiteral("grid1"), QStringLiteral("TJDataGrid"),
                     QStringLiteral("<left>0</left><top>200</top><width>420</width><height>200</height><paging>0</paging><rowNum>5</rowNum>"
                                    "<checkboxModel>0</checkboxModel><rowNumberer>0</rowNumberer><hideHeaders>1</hideHeaders>") + table);
    comps += bcEntry(QStringLiteral("tab1"), QStringLiteral("TJTabControl"),
                     QStringLiteral("<left>450</left><top>200</top><width>300</width><height>200</height><rWidth>40</rWidth><bright>1</bright>"
                                    "<list><v>a</v><v>b</v></list>"));
    // This grid lies inside the tab control: its pareant is the tab control's name plus "_sheet1",
    // so renaming tab1 means changing this text as well.
    comps += bcEntry(QStringLiteral("grid2"), QStringLiteral("TJDataGrid"),
                     QStringLiteral("<left>0</left><top>0</top><width>200</width><height>100</height><rWidth>100</rWidth><paging>1</paging>") + table,
                     QStringLiteral("tab1_sheet1"));
    // The nodes form a loop: 1 lies under 0, 2 under 1, and a second node with id 1 under 2. Code
    // that walks the tree from pareant to child without a guard would go 1, 2, 1, 2 without end.
    // treeId, treeLinkId and treeTargetId are parallel lists, so node 2 links to page 1, opened in
    // _self.
    comps += bcEntry(QStringLiteral("tree1"), QStringLiteral("TJTreeView"),
                     QStringLiteral("<left>0</left><top>420</top><width>200</width><height>200</height><checkboxModel>0</checkboxModel>"
                                    "<expandLevel>2</expandLevel><tree><treeview>"
                                    "<n><id>1</id><pareantId>0</pareantId><name>") + bcHostile.toHtmlEscaped() + QStringLiteral("</name></n>"
                                    "<n><id>2</id><pareantId>1</pareantId><name>c</name></n>"
                                    "<n><id>1</id><pareantId>2</pareantId><name>cycle</name></n>"
                                    "</treeview><treeId><i>2</i></treeId><treeLinkId><i>1</i></treeLinkId><treeTargetId><i>_self</i></treeTargetId></tree>"));
    comps += bcEntry(QStringLiteral("dlg1"), QStringLiteral("TJDialog"),
                     QStringLiteral("<left>10</left><top>20</top><width>200</width><height>150</height><open>1</open><modal>0</modal><popup>9</popup>"));
    // An action is a verb and a component name with a bar between them. The name must match the
    // dialog entry above, dlg1, or the button refers to nothing on the page.
    comps += bcEntry(QStringLiteral("btnOpen"), QStringLiteral("TJButton"),
                     QStringLiteral("<left>250</left><top>420</top><width>80</width><height>24</height><text>open</text><action>open|dlg1</action>"));
    comps += bcEntry(QStringLiteral("btnClose"), QStringLiteral("TJButton"),
                     QStringLiteral("<left>250</left><top>450</top><width>80</width><height>24</height><text>close</text><action>close|dlg1</action>"));
    comps += bcEntry(QStringLiteral("date1"), QStringLiteral("TJDateTimePicker"),
                     QStringLiteral("<left>350</left><top>420</top><width>120</width><height>24</height><dateFormat>yyyy-mm-dd</dateFormat>"));
    comps += bcEntry(QStringLiteral("box1"), QStringLiteral("TJContainer"),
                     QStringLiteral("<left>500</left><top>420</top><width>300</width><height>200</height><layout>border</layout>"));
    // The regions are separate components tied to the container in two ways: their names start
    // with box1_ and their pareant is box1. Only three regions are given, so the border layout is
    // also tried without its south and east sides.
    for (const char* region : {"north", "west", "center"})
        comps += bcEntry(QStringLiteral("box1_") + QLatin1String(region), QStringLiteral("TJRegion"),
                         QStringLiteral("<region>%1</region><width>80</width><height>40</height><splits>0</splits>").arg(QLatin1String(region)),
                         QStringLiteral("box1"));
    // The comment is attached to grid1 by name and carries the hostile text, so a generator run
    // with comments on has to write that text into its output without breaking the page. The page
    // also brings a script of its own, to be placed by scriptPageIn.
    return QStringLiteral("<page><componet>") + comps + QStringLiteral("</componet>"
                          "<comments><c><commentName>grid1</commentName><commentText>") + bcHostile.toHtmlEscaped() +
           QStringLiteral("</commentText></c></comments>"
                          "<scriptText>var own = 1;</scriptText><scriptPageIn>js文件后</scriptPageIn><pageType>默认</pageType></page>");
}

// Bootstrap and MUI extras: a tabs-mode whole-page layout with a left menu and tool groups,
// drop-downs, pop panels and dialogs opened by buttons, a merged table with a component in a
// cell, a chart, a side slip and pickers; captions, hints, options and titles hostile.
QString bcFlowExtrasPage(const QString& frame)
{
    // Any frame other than "Bootstrap" takes the MUI branch. The entries after the two branches
    // are shared by both frames, so their names must not clash with those used in either branch.
    const bool bootstrap = frame == QLatin1String("Bootstrap");
    const QString h = bcHostile.toHtmlEscaped();
    QString comps;
    if (bootstrap) {
        // The wrapper's areas are addressed by name: the entries below use wrap_logo, wrap_title,
        // wrap_left, wrap_panel and wrap_footer as their pareant. With createCode set to tabs, a
        // click in the left menu opens a tab, which the Bootstrap test checks on this very page.
        comps += bcEntry(QStringLiteral("wrap"), QStringLiteral("TJWrapper"),
                         QStringLiteral("<title>0</title><showLogo>0</showLogo><showLeftNav>0</showLeftNav><showfooter>0</showfooter>"
                                        "<collapseButton>0</collapseButton><createCode>tabs</createCode>"));
        comps += bcEntry(QStringLiteral("logo"), QStringLiteral("TJLabel"), QStringLiteral("<text>") + h + QStringLiteral("</text>"), QStringLiteral("wrap_logo"));
        comps += bcEntry(QStringLiteral("tb1"), QStringLiteral("TJButton"), QStringLiteral("<text>menu</text><action>open|pm</action>"), QStringLiteral("wrap_title"));
        comps += bcEntry(QStringLiteral("tg1"), QStringLiteral("TJTag"), QStringLiteral("<text>3</text>"), QStringLiteral("wrap_title"));
        comps += bcEntry(QStringLiteral("tf1"), QStringLiteral("TJHtmlForm"), QString(), QStringLiteral("wrap_title"));
        comps += bcEntry(QStringLiteral("tb2"), QStringLiteral("TJButton"), QStringLiteral("<text>refresh</text><action>refresh tab|wrap</action><alignment>right</alignment>"),
                         QStringLiteral("wrap_title"));
        // treeId, treeLinkId and treeTargetId are read side by side. Node 1 has an empty link and
        // target, node 2 opens page 3 in "content", and node 3 opens page 1 there; these are the
        // ids that makeProject gives to the pages framed and all. An entry left out of one list
        // would shift the ones after it.
        comps += bcEntry(QStringLiteral("menu"), QStringLiteral("TJMenuV"),
                         QStringLiteral("<bright>0</bright><tree><treeview><n><id>1</id><name>") + h +
                             QStringLiteral("</name><pareantId>0</pareantId></n><n><id>2</id><name>framed</name><pareantId>1</pareantId></n>"
                                            "<n><id>3</id><name>all</name><pareantId>0</pareantId></n></treeview>"
                                            "<treeId><i>1</i><i>2</i><i>3</i></treeId><treeLinkId><i></i><i>3</i><i>1</i></treeLinkId>"
                                            "<treeTargetId><i></i><i>content</i><i>content</i></treeTargetId></tree>"),
                         QStringLiteral("wrap_left"));
        // The name of this frame is the target the menu entries above give, so the two must stay
        // the same. It starts out showing page 3, the small page with a single label.
        comps += bcEntry(QStringLiteral("content"), QStringLiteral("TJIframe"), QStringLiteral("<PanelLink>3</PanelLink>"), QStringLiteral("wrap_panel"));
        comps += bcEntry(QStringLiteral("foot"), QStringLiteral("TJLabel"), QStringLiteral("<text>footer</text>"), QStringLiteral("wrap_footer"));
        // Node 2, named "-", stands between the two real entries and has no place in treeId. The
        // link lists therefore hold two items for three nodes: node 1 links to page 3 and node 3
        // has an empty link.
        comps += bcEntry(QStringLiteral("pm"), QStringLiteral("TJMenuPop"),
                         QStringLiteral("<tree><treeview><n><id>1</id><name>") + h +
                             QStringLiteral("</name><pareantId>0</pareantId></n><n><id>2</id><name>-</name><pareantId>0</pareantId></n>"
                                            "<n><id>3</id><name>b</name><pareantId>0</pareantId></n></treeview>"
                                            "<treeId><i>1</i><i>3</i></treeId><treeLinkId><i>3</i><i></i></treeLinkId></tree>"));
        comps += bcEntry(QStringLiteral("pop"), QStringLiteral("TJPopPanel"), QString());
        comps += bcEntry(QStringLiteral("popText"), QStringLiteral("TJLabel"), QStringLiteral("<text>in pop</text>"), QStringLiteral("pop"));
        comps += bcEntry(QStringLiteral("btnPop"), QStringLiteral("TJButton"), QStringLiteral("<text>pop</text><action>open|pop</action>"), QStringLiteral("wrap_panel"));
        comps += bcEntry(QStringLiteral("dlg"), QStringLiteral("TJDialog"), QStringLiteral("<title>0</title><closeButton>0</closeButton><showfooter>0</showfooter>"));
        comps += bcEntry(QStringLiteral("btnDlg"), QStringLiteral("TJButton"), QStringLiteral("<text>dialog</text><action>open|dlg</action>"), QStringLiteral("wrap_panel"));
        comps += bcEntry(QStringLiteral("btnClose"), QStringLiteral("TJButton"), QStringLiteral("<text>close</text><action>close|dlg</action>"), QStringLiteral("dlg_footer"));
        comps += bcEntry(QStringLiteral("slip"), QStringLiteral("TJSideSlip"), QString());
        // The date boxes, one per picker the styles start.
        int n = 0;
        // The order of the styles fixes the ids date1 to date4, and the Bootstrap test relies on
        // it: date1 must start a datepicker, the other three a daterangepicker. The names are not
        // ASCII, hence fromUtf8 rather than QLatin1String.
        for (const char* style : {"日期", "日期范围", "日期时间范围", "快捷日期范围"})
            comps += bcEntry(QStringLiteral("date%1").arg(++n), QStringLiteral("TJEdit"), QString(), QStringLiteral("wrap_panel"), QString::fromUtf8(style));
    } else {
        comps += bcEntry(QStringLiteral("slip"), QStringLiteral("TJSideSlip"), QStringLiteral("<sideslip>from left</sideslip>"));
        comps += bcEntry(QStringLiteral("pm"), QStringLiteral("TJMenuPop"),
                         QStringLiteral("<tree><treeview><n><id>1</id><name>") + h + QStringLiteral("</name><pareantId>0</pareantId></n></treeview></tree>"));
        comps += bcEntry(QStringLiteral("btnMenu"), QStringLiteral("TJButton"), QStringLiteral("<text>menu</text><action>open|pm</action>"));
        comps += bcEntry(QStringLiteral("tabs"), QStringLiteral("TJTabControl"),
                         QStringLiteral("<tabType>top_drop</tabType><bright>0</bright><tabShowText>True</tabShowText><list><i>a</i><i>") + h + QStringLiteral("</i></list>"));
        comps += bcEntry(QStringLiteral("slider"), QStringLiteral("TJTurns"), QStringLiteral("<bright>1</bright><list><i>a</i><i>b</i></list>"));
        comps += bcEntry(QStringLiteral("time"), QStringLiteral("TJTimeSelect"), QString());
        // A two-level list, with a1 under the hostile entry. The test looks for "var pick = [" in
        // the page's script, so the name of this component is part of that check.
        comps += bcEntry(QStringLiteral("pick"), QStringLiteral("TJListSelect"),
                         QStringLiteral("<tree><treeview><n><id>1</id><name>") + h +
                             QStringLiteral("</name><pareantId>0</pareantId></n><n><id>2</id><name>a1</name><pareantId>1</pareantId></n></treeview></tree>"));
        comps += bcEntry(QStringLiteral("btnPick"), QStringLiteral("TJButton"), QStringLiteral("<text>pick</text><action>open|pick</action>"));
    }
    comps += bcEntry(QStringLiteral("lab"), QStringLiteral("TJLabel"),
                     QStringLiteral("<text>") + h + QStringLiteral("</text><hint>") + h + QStringLiteral("</hint><hintTitle>") + h +
                         QStringLiteral("</hintTitle><hintType>click</hintType>"));
    // An option is written as text and value with a bar between them. The first uses the hostile
    // text for both sides, so it has to survive in the value attribute as well as in the visible
    // text; the second shows "b" and has the value 2.
    comps += bcEntry(QStringLiteral("combo"), QStringLiteral("TJComboBox"),
                     QStringLiteral("<bright>0</bright><list><name><i>") + h + QStringLiteral("|") + h + QStringLiteral("</i><i>b|2</i></name></list>"));
    comps += bcEntry(QStringLiteral("tbl"), QStringLiteral("TJTable"),
                     QStringLiteral("<rowCount>2</rowCount><colCount>2</colCount><hideHeaders>0</hideHeaders><table>"
                                    "<r><c colspan=\"2\">") + h + QStringLiteral("</c></r><r><c>1</c><c></c></r></table>"));
    // The pareant names a table cell by row and column, counted from 1: tbl_cell_2_2 is the second
    // cell of the second row, which the table above leaves empty. The first row has one cell
    // spanning both columns, so this also checks that merging there does not upset the addressing
    // in the row below.
    comps += bcEntry(QStringLiteral("cellBtn"), QStringLiteral("TJButton"), QStringLiteral("<text>cell</text>"), QStringLiteral("tbl_cell_2_2"));
    comps += bcEntry(QStringLiteral("chart"), QStringLiteral("TJChart"), QStringLiteral("<width>300</width><height>200</height><chartType>column</chartType>"));
    return QStringLiteral("<page><componet>") + comps + QStringLiteral("</componet><pageType>默认</pageType></page>");
}

// Fixture for the browser tests: it finds the browser tools, writes the project, starts the check
// and turns its report into test failures. The methods share the temporary folder of the base
// class, and each project lies in a folder named after its frame, so two frames in one test do not
// overwrite each other.
class BrowserCheck : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the tests use the folders it sets up. A skip raised in
        // SetUp keeps the test body from running, so the bodies may take chromium and node as
        // present.
        ProgramFolderTest::SetUp();
        if (tools.missing())
            GTEST_SKIP() << gentest::kNoBrowser;
    }
    // The project: page 1 holds every kind the palette offers (as dropped, with its
    // defaults, also inside a block), page 2 the extras, then one page per frameset kind;
    // on request a page without components last.
    QString makeProject(const QString& frame, bool emptyPage = false)
    {
        // The returned folder ends in a slash, and the callers rely on that: they append names
        // such as "pages/page2.xml" directly.
        const QString dir = m_dir->path() + QStringLiteral("/proj_") + frame + QLatin1Char('/');
        QDir().mkpath(dir + QStringLiteral("pages"));
        QDir().mkpath(dir + QStringLiteral("files"));
        platform::XmlDocument all;
        // The golden file is wrapped in a <page> element so that its content has a single root and
        // can be loaded as one document.
        all.loadFromText(QStringLiteral("<page>") +
                         QString::fromUtf8(testsupport::readBytes(QStringLiteral(TARVIK_FIXTURES_DIR "/drop/golden/") + frame + QStringLiteral(".xml"))) +
                         QStringLiteral("</page>"));
        all.documentElement().child(QStringLiteral("pageType")).setText(QStringLiteral("默认"));
        platform::XmlNode list = all.documentElement().findChild(QStringLiteral("componet"));
        QStringList framesets;
        // Each frameset is moved out of page 1 to a page of its own. The copy has to be made and
        // turned into text before removeChild(), since the node is gone from the list after that.
        for (const platform::XmlNode& c : list.children()) {
            if (!sitegen::childText(c, QStringLiteral("type")).startsWith(QStringLiteral("TJFrameset")))
                continue;
            platform::XmlDocument one;
            one.createRoot(QStringLiteral("page"));
            platform::XmlNode copy = one.documentElement().child(QStringLiteral("componet")).appendCopy(c);
            // Every PanelLink field of the copied frameset is pointed at page 3. That page holds
            // one label and no frames, so each frame has an existing page to load and no frameset
            // can end up showing itself.
            for (const platform::XmlNode& e : copy.children())
                if (e.nodeName().startsWith(QStringLiteral("PanelLink")))
                    e.raw().text().set("3");
            framesets << one.toText();
            list.removeChild(c);
        }
        // Page 1 is saved only after the loop above, when the framesets have been taken out of it.
        // Saved earlier, it would still contain them.
        testsupport::writeBytes(dir + QStringLiteral("pages/page1.xml"), all.toText().toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("pages/page2.xml"), bcExtrasPage().toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("pages/page3.xml"),
                                (QStringLiteral("<page><componet>") + bcEntry(QStringLiteral("label1"), QStringLiteral("TJLabel"), QStringLiteral("<text>frame</text>")) +
                                 QStringLiteral("</componet><pageType>默认</pageType></page>")).toUtf8());
        QString tree = QStringLiteral("<tree><id>1</id><name>all</name><pareantId>0</pareantId><fliename>page1.xml</fliename><htmlfile>all.html</htmlfile></tree>"
                                      "<tree><id>2</id><name>extras</name><pareantId>0</pareantId><fliename>page2.xml</fliename><htmlfile>extras.html</htmlfile></tree>"
                                      "<tree><id>3</id><name>framed</name><pareantId>0</pareantId><fliename>page3.xml</fliename><htmlfile>framed.html</htmlfile></tree>");
        for (int i = 0; i < framesets.size(); ++i) {
            // Ids 1 to 3 belong to the fixed pages, so the first frameset becomes id 4, with the
            // files page4.xml and frames4.html. The Bootstrap test counts the framesets by this
            // frames-number pattern.
            const int id = i + 4;
            testsupport::writeBytes(dir + QStringLiteral("pages/page%1.xml").arg(id), framesets[i].toUtf8());
            tree += QStringLiteral("<tree><id>%1</id><name>frames%1</name><pareantId>1</pareantId><fliename>page%1.xml</fliename><htmlfile>frames%1.html</htmlfile></tree>").arg(id);
        }
        // Id 90 lies well above the ids given to the framesets, which count up from 4, and below
        // the maxid of 99 written to main.xml. More than 86 framesets would run into it.
        if (emptyPage) {
            testsupport::writeBytes(dir + QStringLiteral("pages/page90.xml"), QByteArrayLiteral("<page><componet></componet><pageType>默认</pageType></page>"));
            tree += QStringLiteral("<tree><id>90</id><name>empty</name><pareantId>0</pareantId><fliename>page90.xml</fliename><htmlfile>empty.html</htmlfile></tree>");
        }
        // Written last, when the page tree is complete. The value of indexAllHtmlFile is the base
        // name of the index page that the Bootstrap test later expects as index_AllHtmlFile.htm.
        testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                                (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>check</name><frame>") + frame +
                                 QStringLiteral("</frame><frameVersion></frameVersion><colorstyle>默认</colorstyle><configCss>config.css</configCss>"
                                                "<TarvikCss>Tarvik.css</TarvikCss><indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile><treeView maxid=\"99\">") +
                                 tree + QStringLiteral("</treeView></project>"))
                                    .toUtf8());
        return dir;
    }
    // The site libraries the generator copies, from the built program folder.
    void useProgramLibraries()
    {
        // A fatal failure inside a helper ends only that helper, not the test that called it. The
        // tests therefore ask HasFatalFailure() right after this call and return if it is set.
        gentest::copySiteLibraries(nativeDir());
        platform::ui::setTestMode(true);
    }
    // One report per page: its script errors, failed loads and requests off the machine.
    QJsonArray browse(const QStringList& urls, const QString& evaluate = QString())
    {
        // The evaluate text is a script expression run in each page; its result comes back in that
        // page's report under "evaluated". Left empty, no expression is asked for.
        return gentest::runBrowserCheck(node, chromium, urls, evaluate);
    }
    // A failure for every script error, failed local load and request off the machine.
    static void expectClean(const QJsonArray& report)
    {
        // Uses ADD_FAILURE, which does not stop the loop, so one run lists the problems of all
        // pages. A key that a page's report lacks reads as an empty array and adds nothing.
        for (const QJsonValue& v : report) {
            const QJsonObject page = v.toObject();
            const QString url = page.value(QStringLiteral("url")).toString();
            for (const char* what : {"errors", "failed", "remote"})
                for (const QJsonValue& e : page.value(QLatin1String(what)).toArray())
                    ADD_FAILURE() << what << " on " << qPrintable(url) << ": " << qPrintable(e.toString());
        }
    }
    gentest::BrowserTools tools;
    // These are references into tools, not copies, so they follow whatever it holds and are valid
    // as long as it is. Keep them declared after it.
    const QString &chromium = tools.chromium, &node = tools.node;
};

TEST_F(BrowserCheck, EveryPageOfEveryKindOpensWithoutErrors)
{
    useProgramLibraries();
    if (HasFatalFailure())
        return;
    QStringList urls;
    for (const QString& frame : {QStringLiteral("html5"), QStringLiteral("Jquery")}) {
        // The project and its site get folders of their own for each frame. The paths handed to
        // the generator go through bfs::designer, while dir and out stay as they are for the Qt
        // file calls below.
        const QString dir = makeProject(frame);
        const QString out = m_dir->path() + QStringLiteral("/site_") + frame + QLatin1Char('/');
        QDir().mkpath(out);
        TFormCreateAllHtml::Options o;
        o.appPath = appPath();
        o.projectDir = bfs::designer(dir);
        o.target = bfs::designer(out);
        o.mode = QStringLiteral("all");
        o.comments = true;
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
        TFormCreateAllHtml run(o, {});
        // An assert rather than an expect: after a failed run the folder could hold part of a
        // site, and browser reports on that would only hide the generator's own error text.
        ASSERT_EQ(run.createAllHtml(), TFormCreateAllHtml::Outcome::Finished) << qPrintable(run.errorText());
        // When the variable is set, its value names a folder that receives a copy of each site.
        // The copy is made before the browser starts, so it is there even if the check fails.
        if (qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED"))
            testsupport::copyTree(out, qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QStringLiteral("/site_") + frame);
        // Without the Subdirectories flag the iterator stays in the top folder of the site, so
        // HTML files that come with a library in a subfolder are not opened.
        QDirIterator it(out, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files);
        while (it.hasNext())
            urls << QStringLiteral("file://") + it.next();
    }
    // The iterator gives files in no fixed order; sorting makes the order of the report
    // repeatable. The lower bound on the count keeps the test from passing because hardly a page
    // was written.
    urls.sort();
    ASSERT_GE(urls.size(), 20);
    const QJsonArray report = browse(urls);
    expectClean(report);
}

// Bootstrap and MUI sites with their pinned libraries: every kind, the extras, a page without
// components, the frame sets, home and index open without a script error, a failed local load
// or a request off the machine.
TEST_F(BrowserCheck, BootstrapAndMuiPagesOfEveryKindOpenWithoutErrors)
{
    useProgramLibraries();
    if (HasFatalFailure())
        return;
    QStringList urls;
    // Matches a template hole left unfilled, such as $content$: a letter, then letters or digits,
    // between two dollar signs. A jQuery call like $('#date1') does not match, because the
    // character after the dollar sign is no letter, and neither does $#13$.
    const QRegularExpression hole(QStringLiteral("\\$[A-Za-z][A-Za-z0-9]*\\$"));
    for (const QString& frame : {QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")}) {
        const QString dir = makeProject(frame, true);
        // Replaces the html5 extras that makeProject wrote as page 2. The page tree in main.xml
        // still names page2.xml and extras.html, so nothing else needs changing, but it has to
        // happen before the run reads the project.
        testsupport::writeBytes(dir + QStringLiteral("pages/page2.xml"), bcFlowExtrasPage(frame).toUtf8());
        const QString out = m_dir->path() + QStringLiteral("/site_") + frame + QLatin1Char('/');
        QDir().mkpath(out);
        TFormCreate2Run::Options o;
        o.appPath = appPath();
        o.projectDir = bfs::designer(dir);
        o.target = bfs::designer(out);
        o.mode = QStringLiteral("all");
        o.comments = true;
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
        TFormCreate2Run run(o, {});
        ASSERT_EQ(run.createAllHtml(), TFormCreate2Run::Outcome::Finished) << qPrintable(run.errorText());
        if (qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED"))
            testsupport::copyTree(out, qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QStringLiteral("/site_") + frame);
        // The date styles start their pickers; the list select gets its data.
        const QString extrasJs = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("extras.js")));
        if (frame == QLatin1String("Bootstrap")) {
            EXPECT_TRUE(extrasJs.contains(QStringLiteral("$('#date1').datepicker({")));
            for (const char* id : {"date2", "date3", "date4"})
                EXPECT_TRUE(extrasJs.contains(QStringLiteral("$('#%1').daterangepicker(").arg(QLatin1String(id)))) << id;
        } else {
            EXPECT_TRUE(extrasJs.contains(QStringLiteral("var pick = [")));
        }
        QDirIterator it(out, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            urls << QStringLiteral("file://") + file;
            const QString text = QString::fromUtf8(testsupport::readBytes(file));
            // All holes in the file are reported, not just the first, and the failure names both
            // the hole and the file.
            for (auto m = hole.globalMatch(text); m.hasNext();) {
                const QString found = m.next().captured(0);
                // Kept as it is: a page without a width.
                if (found != QLatin1String("$pageWidthAlign$"))
                    ADD_FAILURE() << qPrintable(found) << " left in " << qPrintable(file);
            }
        }
    }
    urls.sort();
    // Every kind of page is among them: the component-free one, all frame sets, home and index.
    for (const QString& frame : {QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")}) {
        // filter() looks for the text anywhere in the URL. The slashes around the site name keep
        // the two frames apart, and a size of exactly 1 fails both for a missing page and for one
        // listed twice.
        const QString site = QStringLiteral("/site_") + frame + QLatin1Char('/');
        for (const char* page : {"empty.html", "all.html", "extras.html", "Tarvik_home.html", "index_AllHtmlFile.htm"})
            EXPECT_EQ(urls.filter(site + QLatin1String(page)).size(), 1) << qPrintable(frame) << " " << page;
        // The folder path is escaped because it may hold characters with a meaning in a regular
        // expression, such as a dot. Only names like frames4.html at the very end of the URL are
        // counted.
        EXPECT_GE(urls.filter(QRegularExpression(QRegularExpression::escape(site) + QStringLiteral("frames\\d+\\.html$"))).size(), 13) << qPrintable(frame);
    }
    // The setting reaches the browser script through the environment, which belongs to the whole
    // test process. It is removed straight after the call, as a later test that starts the script
    // would otherwise inherit it.
    qputenv("BROWSERCHECK_ADDTAB", "1");
    const QJsonArray report = browse(urls);
    qunsetenv("BROWSERCHECK_ADDTAB");
    expectClean(report);
    bool opened = false;
    for (const QJsonValue& v : report) {
        const QJsonObject page = v.toObject();
        const QString url = page.value(QStringLiteral("url")).toString();
        // The tabs-mode page: a left-menu click opens its page as a tab beside the content frame.
        if (url.contains(QLatin1String("site_Bootstrap/extras.html"))) {
            // The click on the left menu must leave exactly one tab and one frame in the report.
            // The flag set here is checked after the loop; without it, a report lacking this page
            // would skip these checks unnoticed.
            const QJsonObject tab = page.value(QStringLiteral("addtab")).toObject();
            EXPECT_EQ(tab.value(QStringLiteral("tabs")).toInt(), 1) << qPrintable(url);
            EXPECT_EQ(tab.value(QStringLiteral("frames")).toArray().size(), 1) << qPrintable(url);
            opened = true;
        }
    }
    EXPECT_TRUE(opened);
}

// The visitor's first page: a new project's login page from the template library, with a
// click handler written with quotes, and a page of every kind that shows a text. Without
// the template's drop defaults the edit boxes were read-only; without escaping, the quotes
// ended the onclick attribute; the edit box's text and placeholder never reached the page.
TEST_F(BrowserCheck, LoginTemplateTakesTypingAndRunsAQuotedHandler)
{
    gentest::copySiteLibraries(nativeDir());
    if (HasFatalFailure())
        return;
    // In the page this reads window.tvClicked = "it's " + 'done'. It uses both kinds of quotes and
    // an apostrophe inside a string, so an attribute delimited by either kind has to escape it.
    // When it runs, the value is "it's done", which the check on "clicked" below expects.
    const QString handler = QStringLiteral("window.tvClicked = \"it's \" + 'done'");
    const QStringList textKinds{"TJButton", "TJLabel", "TJLink", "TJCheckBox", "TJRadioButton", "TJEdit",
                                "TJImageButton", "TJGroupBox", "TJExtPanel", "TJMutiText", "TJMemo"};
    for (const QString& frame : {QStringLiteral("html5"), QStringLiteral("Jquery")}) {
        SCOPED_TRACE(frame.toStdString());
        const QString dir = copyFixture(QStringLiteral("drop/project"));
        QByteArray main = testsupport::readBytes(dir + QStringLiteral("main.xml"));
        // This changes something only in the Jquery round; for html5 the text is replaced by
        // itself. It must be on disk before the designer loads the project.
        main.replace("<frame>html5</frame>", ("<frame>" + frame + "</frame>").toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("main.xml"), main);
        // The new page as the new-page dialog makes it from the login template.
        testsupport::startDesigner(appPath());
        FormMain->loadProject(bfs::designer(dir), QStringLiteral("main.xml"));
        ASSERT_TRUE(FormMain->projectOpen);
        // The template's picture, as the new-page dialog copies it into the project.
        QDir().mkpath(dir + QStringLiteral("files"));
        // (The second framework reuses the project folder of the first.)
        const QString logo = dir + QStringLiteral("files/logo.png");
        ASSERT_TRUE(QFile::exists(logo) || QFile::copy(nativeDir() + QStringLiteral("model/images/logo.png"), logo));
        // The template is picked by the lower-case frame name, so Jquery leads to
        // jquery_login.xml. A currentTab of 0 or more afterwards shows that a page is open.
        FormMain->createPage(QStringLiteral("self"),
                             appPath() + QStringLiteral("model\\xml\\") + frame.toLower() + QStringLiteral("_login.xml"),
                             QStringLiteral("768"), 1024);
        ASSERT_GE(FormMain->currentTab, 0);
        FormMain->saveAll();
        // The designer chose the file name, so it has to be asked for while the form still exists:
        // after saveAll(), which writes the page, and before closeDesigner().
        const QString loginFile = dir + QStringLiteral("pages/") + FormMain->tabPageFiles.value(FormMain->currentTab);
        testsupport::closeDesigner();

        platform::XmlDocument login;
        login.loadFromFile(bfs::designer(loginFile));
        // The handler is added to the saved file, after the designer has closed, so it cannot be
        // overwritten by a later save there. The loop variable is a handle into the document, not
        // a copy of the node, so the change is in what saveToFile() writes.
        for (platform::XmlNode c : login.documentElement().child(QStringLiteral("componet")).children())
            if (sitegen::childText(c, QStringLiteral("type")) == QLatin1String("TJButton")) {
                platform::XmlNode e = c.child(QStringLiteral("events")).addChild(QStringLiteral("event"));
                e.addChild(QStringLiteral("eventType")).setText(QStringLiteral("onclick"));
                e.addChild(QStringLiteral("eventText")).setText(handler);
            }
        login.saveToFile(bfs::designer(loginFile));
        // The kinds with a text, each showing its own.
        QString comps;
        int top = 0;
        for (const QString& kind : textKinds) {
            const QString text = QStringLiteral("text_") + kind;
            // The two many-line kinds keep their text in <memo>, the others in <text>. Each text
            // contains its kind, for example text_TJLink, so a failed check below tells which kind
            // did not show it. The components are placed 50 apart, from top 50 to top 550.
            const QString element = kind == QLatin1String("TJMutiText") || kind == QLatin1String("TJMemo") ? QStringLiteral("memo") : QStringLiteral("text");
            comps += bcEntry(kind.toLower(), kind,
                             QStringLiteral("<left>10</left><top>%1</top><width>200</width><height>40</height><readOnly>1</readOnly><%2>%3</%2>")
                                 .arg(top += 50)
                                 .arg(element, text));
        }
        // This edit box has no text, so its placeholder is what the page shows. The placeholder
        // contains double quotes, which would end the attribute early if they were written out
        // unescaped.
        comps += bcEntry(QStringLiteral("hinted"), QStringLiteral("TJEdit"),
                         QStringLiteral("<left>300</left><top>10</top><width>200</width><height>24</height><readOnly>1</readOnly>"
                                        "<placeholder>hint \"q\"</placeholder><extEditType>1</extEditType>"));
        testsupport::writeBytes(dir + QStringLiteral("pages/page90.xml"),
                                (QStringLiteral("<page><componet>") + comps + QStringLiteral("</componet><pageType>默认</pageType></page>")).toUtf8());
        // Read again from disk, because the designer has saved the project since the first
        // reading; writing the old bytes back would lose the login page it added. The new entry
        // goes in just before the end of the page tree.
        main = testsupport::readBytes(dir + QStringLiteral("main.xml"));
        main.replace("</treeView>", "<tree><id>90</id><name>texts</name><pareantId>0</pareantId><fliename>page90.xml</fliename>"
                                    "<htmlfile>texts.html</htmlfile></tree></treeView>");
        testsupport::writeBytes(dir + QStringLiteral("main.xml"), main);

        const QString out = m_dir->path() + QStringLiteral("/login_") + frame + QLatin1Char('/');
        QDir().mkpath(out);
        platform::ui::setTestMode(true);
        TFormCreateAllHtml::Options o;
        o.appPath = appPath();
        o.projectDir = bfs::designer(dir);
        o.target = bfs::designer(out);
        o.mode = QStringLiteral("all");
        o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
        TFormCreateAllHtml run(o, {});
        ASSERT_EQ(run.createAllHtml(), TFormCreateAllHtml::Outcome::Finished) << qPrintable(run.errorText());
        QStringList urls;
        QDirIterator it(out, {QStringLiteral("*.html")}, QDir::Files);
        while (it.hasNext())
            urls << QStringLiteral("file://") + it.next();
        // Started here rather than through browse() so that the extra variable can be set for this
        // one process. The environment is a copy of the current one, so the test process itself
        // stays unchanged.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BROWSERCHECK_INTERACT"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(node, QStringList{QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/browsercheck.js"), chromium} + urls);
        // False when the process could not be started as well as when it runs longer than two
        // minutes. A non-zero exit code is then reported together with what the script wrote to
        // its error output.
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        // Output that is not valid JSON parses to an empty array, so the size check on the next
        // line catches a broken report as well as one with pages missing.
        const QJsonArray report = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        ASSERT_EQ(report.size(), urls.size());
        bool sawLogin = false, sawTexts = false;
        for (const QJsonValue& v : report) {
            const QJsonObject page = v.toObject();
            const QString url = page.value(QStringLiteral("url")).toString();
            for (const char* what : {"errors", "failed", "remote"})
                for (const QJsonValue& e : page.value(QLatin1String(what)).toArray())
                    ADD_FAILURE() << what << " on " << qPrintable(url) << ": " << qPrintable(e.toString());
            const QJsonObject use = page.value(QStringLiteral("interact")).toObject();
            const QJsonObject typed = use.value(QStringLiteral("typed")).toObject();
            const QString shown = use.value(QStringLiteral("shown")).toString();
            // The texts page is known by its file name, the login page by its heading, since the
            // designer picked that page's name. Both flags are checked after the loop, so neither
            // group of checks can be passed over in silence.
            if (url.endsWith(QStringLiteral("texts.html"))) {
                sawTexts = true;
                for (const QString& kind : textKinds)
                    EXPECT_TRUE(shown.contains(QStringLiteral("text_") + kind)) << qPrintable(kind) << "\n" << qPrintable(shown);
                EXPECT_TRUE(shown.contains(QStringLiteral("hint \"q\""))) << qPrintable(shown);
            } else if (shown.contains(QStringLiteral("用户登录"))) {
                sawLogin = true;
                // Exactly two fields must have taken input, and each must read back what was
                // typed. A read-only box would keep its old value and fail here. The "clicked"
                // array must hold one entry, so the handler ran once and gave the right text.
                ASSERT_EQ(typed.size(), 2) << qPrintable(url);
                for (auto t = typed.begin(); t != typed.end(); ++t)
                    EXPECT_EQ(t.value().toString(), QStringLiteral("typed")) << qPrintable(t.key());
                EXPECT_EQ(use.value(QStringLiteral("clicked")).toArray(), QJsonArray{QStringLiteral("it's done")});
                EXPECT_TRUE(shown.contains(QStringLiteral("请输入用户名"))) << qPrintable(shown);
            }
        }
        EXPECT_TRUE(sawLogin);
        EXPECT_TRUE(sawTexts);
    }
}

// The Ext4.1 fixture project on the recording Ext stand-in: no statement names a variable
// before it is declared, misses a component by id or adds a menu button twice.
TEST_F(BrowserCheck, ExtPagesRunTheirScriptsWithoutErrors)
{
    useProgramLibraries();
    if (HasFatalFailure())
        return;
    platform::TIniFile ini(appPath() + QStringLiteral("Config.ini"));
    // Points the generator at the Ext folder of the fixtures by way of Config.ini in the program
    // folder. It has to be written before the run below, which gets that folder as its appPath.
    ini.WriteString(QStringLiteral("ExtJs"), QStringLiteral("4.1"), bfs::designer(QStringLiteral(TARVIK_FIXTURES_DIR) + QStringLiteral("/generator/extjs41")));
    const QString dir = copyFixture(QStringLiteral("generator/ext41"));
    const QString out = m_dir->path() + QStringLiteral("/site_ext/");
    QDir().mkpath(out);
    TFormCreateAllHtml::Options o;
    o.appPath = appPath();
    o.projectDir = bfs::designer(dir);
    o.target = bfs::designer(out);
    o.mode = QStringLiteral("all");
    o.comments = true;
    o.screenSizes = {QStringLiteral("PC,1024*768,1024,768")};
    TFormCreateAllHtml run(o, {});
    ASSERT_EQ(run.createAllHtml(), TFormCreateAllHtml::Outcome::Finished) << qPrintable(run.errorText());
    QStringList urls;
    // The order of this list matters: the report is read by position further down, with 0 for
    // index, 1 for containers and 2 for dialogs. The URLs are therefore not sorted here as they
    // are in the other tests.
    for (const char* page : {"index.html", "containers.html", "dialogs.html", "viewport.html"})
        urls << QStringLiteral("file://") + out + QLatin1String(page);
    // What each page's script made: per rendered component (its element's id), the menu
    // buttons added to it.
    const QJsonArray report = browse(urls, QStringLiteral(
        "(function(){var o={};Ext.records.forEach(function(r){var e=r.config.renderTo;"
        "if(e&&e.id)o[e.id]=r.added.map(function(a){return a.text;});});return o;})()"));
    ASSERT_EQ(report.size(), urls.size());
    // The fixture's pictures are not shipped: failed loads are not judged here.
    for (const QJsonValue& v : report) {
        const QJsonObject page = v.toObject();
        const QString url = page.value(QStringLiteral("url")).toString();
        // Script errors count, while entries starting with "network:" are passed over and the
        // "failed" list is not read at all. Requests off the machine are still failures.
        for (const QJsonValue& e : page.value(QStringLiteral("errors")).toArray())
            if (!e.toString().startsWith(QStringLiteral("network:")))
                ADD_FAILURE() << "error on " << qPrintable(url) << ": " << qPrintable(e.toString());
        for (const QJsonValue& e : page.value(QStringLiteral("remote")).toArray())
            ADD_FAILURE() << "remote on " << qPrintable(url) << ": " << qPrintable(e.toString());
    }
    // Charts on the page and everything in an HTML panel render into elements of their own,
    // and the HTML panel's toolbar gets each menu button once.
    const QJsonObject index = report[0].toObject().value(QStringLiteral("evaluated")).toObject();
    // Each object maps an element id to the texts of what was added to the component rendered
    // there; a component without a target element, or with one lacking an id, does not appear. A
    // toolbar with two buttons thus reads as hp_tb with the array 甲, 乙.
    const QJsonObject containers = report[1].toObject().value(QStringLiteral("evaluated")).toObject();
    const QJsonObject dialogs = report[2].toObject().value(QStringLiteral("evaluated")).toObject();
    EXPECT_TRUE(index.contains(QStringLiteral("p1_chart")) && index.contains(QStringLiteral("p1_bar"))) << qPrintable(QJsonDocument(index).toJson());
    for (const char* id : {"hp_lab", "hp_prog", "hp_chart"})
        EXPECT_TRUE(containers.contains(QLatin1String(id))) << id;
    // The arrays are compared whole, so order and count both matter: buttons added twice would
    // give four entries. The extra parentheses are needed because the macro would otherwise split
    // its argument at the comma inside the braces.
    EXPECT_EQ(containers.value(QStringLiteral("hp_tb")).toArray(), (QJsonArray{QStringLiteral("甲"), QStringLiteral("乙")}));
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(dialogs.contains(QStringLiteral("ch%1").arg(n))) << n;
}

} // namespace
