/*
 * Checks the script and markup text a run builds for Bootstrap and Mobile_Html5_MUI pages, first
 * piece by piece and then as a whole page script. The free helpers write components, styles and
 * events as XML text; make wraps them into one page, attaches a small project tree and returns the
 * run for the test to call directly. Expected values are literal strings, so carriage returns,
 * line feeds and tabs all count. make needs the project folder that SetUp creates. Each call
 * replaces the run held by the fixture, so a reference from an earlier call must not be used after
 * it.
 */
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "platform/paths.h"
#include "generator_print.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace sitegen;

// The name also serves as the htmlId, so look-ups by either find the same component. Further child
// elements go in through extra, after the fixed ones.
QString bsComp(const QString& name, const QString& type, const QString& extra = QString(),
               const QString& pareant = QStringLiteral("jFormRoot"))
{
    // All four values go into one arg call, which replaces the markers in a single pass. Chained
    // calls would scan inserted text again, and an extra holding a percent sign and a digit could
    // be changed.
    return QStringLiteral("<c><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%1</htmlId><style>s</style>%4</c>")
        .arg(name, type, pareant, extra);
}

// The style is named "s", the name bsComp writes into each component's style element. That shared
// name is what links a component to the style file of the test.
QString bsStyle(const QString& kind, const QString& fields)
{
    return QStringLiteral("<%1><style><name>s</name>%2</style></%1>").arg(kind, fields);
}

// An empty list still gives an events element, just without entries, which differs from a
// component that has no such element.
QString bsEvents(const QList<std::pair<QString, QString>>& events)
{
    QString out = QStringLiteral("<events>");
    // The statement text is escaped because it may hold characters such as < or & that would break
    // the XML. The event type goes in as it is, so it must be plain text.
    for (const auto& [type, text] : events)
        out += QStringLiteral("<e><eventType>%1</eventType><eventText>%2</eventText></e>").arg(type, text.toHtmlEscaped());
    return out + QStringLiteral("</events>");
}

// A Bootstrap/MUI run object on one page given as text, with a style file of the test's own.
class Create2Script : public ProgramFolderTest {
protected:
    // The base class runs first because the project path is built from its temporary folder. The
    // path ends in a slash, so the tests can append relative names directly.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        QDir().mkpath(project + QStringLiteral("site"));
        // Another page of the project, for two-field targets.
        QFile p2(project + QStringLiteral("pages/page2.xml"));
        // The file is closed, and so flushed, when p2 goes out of scope at the end of SetUp. That
        // is before a test can ask for a component of page 2.
        p2.open(QIODevice::WriteOnly);
        p2.write(QStringLiteral("<page><componet>%1</componet></page>").arg(bsComp(QStringLiteral("frameB"), QStringLiteral("TJIframe"))).toUtf8());
    }
    // components lands inside the componet element and pageElements beside it, directly under
    // page. styleKinds is the content of the style file; left empty, the page has no styles of its
    // own.
    TFormCreate2Run& make(const QString& frame, const QString& components, const QString& pageElements = QString(),
                          const QString& styleKinds = QString())
    {
        run = gentest::create2Run(appPath(), project, frame, styleKinds,
                                  QStringLiteral("<page><componet>") + components + QStringLiteral("</componet>") + pageElements +
                                      QStringLiteral("</page>"));
        // The page name must be set by hand because no site run does it here. The data grid test
        // expects "P1" in its error text.
        run->currentPageName = QStringLiteral("P1");
        platform::XmlDocument main;
        // Entry 2 points at the page2.xml written by SetUp, while entry 5 names a page5.xml that
        // is not on disk. The target test needs both, to tell a listed page from a readable one.
        main.loadFromText(QStringLiteral("<project><treeView>"
                                         "<tree><id>2</id><fliename>page2.xml</fliename><htmlfile>two.html</htmlfile></tree>"
                                         "<tree><id>5</id><fliename>page5.xml</fliename><htmlfile>five.html</htmlfile></tree>"
                                         "</treeView></project>"));
        run->project.load(platform::fs::designer(project), main.documentElement().findChild(QStringLiteral("treeView")));
        return *run;
    }
    QString project;
    std::unique_ptr<TFormCreate2Run> run;
};

TEST_F(Create2Script, IndentTurnsEscapesAndJoinsWithCrLf)
{
    // Stored text carries control characters as numbers between $# and $: 13 becomes a line break
    // and 9 a tab. The closing line break adds no empty third line, so the result has two lines,
    // each indented by two tabs.
    EXPECT_EQ(TFormCreate2Run::indentLines(QStringLiteral("a$#13$b$#9$c\r\n"), 2), QStringLiteral("\t\ta\r\n\t\tb\tc"));
    // No text gives no text, not a line of three tabs.
    EXPECT_EQ(TFormCreate2Run::indentLines(QString(), 3), QString());
    // An empty line in the middle is kept and still gets its indent, and a single line feed comes
    // out as carriage return plus line feed.
    EXPECT_EQ(TFormCreate2Run::indentLines(QStringLiteral("x\n\ny"), 1), QStringLiteral("\tx\r\n\t\r\n\ty"));
}

// Numbers start at 10001 and belong to the URL, not to the title.
TEST_F(Create2Script, TabRegistryNumbersEachUrlOncePerPage)
{
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"), QString());
    r.resetPageState();
    EXPECT_EQ(r.registerTab(QStringLiteral("a.html"), QStringLiteral("A"), QString()), 10001);
    EXPECT_EQ(r.registerTab(QStringLiteral("b.html"), QStringLiteral("B"), QString()), 10002);
    // A URL seen before returns its first number. The new title "again" is dropped and lastTabId
    // stays at 10002, which the next two checks confirm.
    EXPECT_EQ(r.registerTab(QStringLiteral("a.html"), QStringLiteral("again"), QString()), 10001);
    EXPECT_EQ(r.lastTabId, 10002);
    EXPECT_EQ(r.tabTitles, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The reset starts the numbering afresh: b.html had 10002 before and is now the first URL, so
    // it gets 10001. Without the reset, numbers would run on from one page to the next.
    r.resetPageState();
    EXPECT_EQ(r.registerTab(QStringLiteral("b.html"), QString(), QString()), 10001);
}

TEST_F(Create2Script, LookUpsByNameAndHtmlId)
{
    // A tab entry is one text of ten fields split by bars. The ninth, here "panel1", is the one
    // that counts as tab content; the eighth and tenth are there to catch a field index that is
    // off by one.
    const QString tab = QStringLiteral("<list><i>a|b|c|d|e|f|g|eight|panel1|ten</i></list>");
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"),
                              bsComp(QStringLiteral("b1"), QStringLiteral("TJButton")) + bsComp(QStringLiteral("b1"), QStringLiteral("TJEdit")) +
                                  bsComp(QStringLiteral("g1"), QStringLiteral("TJInputGroup")) +
                                  bsComp(QStringLiteral("t1"), QStringLiteral("TJTabControl"), tab) +
                                  bsComp(QStringLiteral("tree1"), QStringLiteral("TJMenuV"),
                                         QStringLiteral("<tree><treeview><n><id>1</id></n><n><id>2</id></n></treeview></tree>")));
    // Two components share the name b1, a button and then an edit.
    EXPECT_EQ(r.typeOf(QStringLiteral("b1")), QStringLiteral("TJButton")); // the first of two
    // An empty name must give an empty type and not match some component by accident.
    EXPECT_EQ(r.typeOf(QString()), QString());
    EXPECT_EQ(r.typeOfHtmlId(QStringLiteral("g1")), QStringLiteral("TJInputGroup"));
    EXPECT_EQ(r.htmlIdOf(QStringLiteral("t1")), QStringLiteral("t1"));
    EXPECT_EQ(r.styleOf(QStringLiteral("t1")), QStringLiteral("s"));
    EXPECT_TRUE(r.isInputGroup(QStringLiteral("g1")));
    EXPECT_FALSE(r.isInputGroup(QStringLiteral("nobody")));
    EXPECT_TRUE(r.isTabContent(QStringLiteral("panel1")));
    EXPECT_FALSE(r.isTabContent(QStringLiteral("eight")));
    EXPECT_FALSE(r.isTabContent(QStringLiteral("ten")));
    // The tree has two n entries. A component without a tree counts as zero instead of failing.
    EXPECT_EQ(r.treeNodeCount(QStringLiteral("tree1")), 2);
    EXPECT_EQ(r.treeNodeCount(QStringLiteral("b1")), 0);
    // The stored text "0" is the one that means checked. The loop below shows that "1", an empty
    // text and "true" do not, so the value must not be read as an ordinary boolean.
    EXPECT_EQ(TFormCreate2Run::checkedAttribute(QStringLiteral("0")), QStringLiteral(" checked"));
    for (const char* other : {"1", "", "true"})
        EXPECT_EQ(TFormCreate2Run::checkedAttribute(QLatin1String(other)), QString());
    // This look-up goes through the project tree: id 2 leads to page2.xml, and frameB is found
    // there although the current page has no such component.
    EXPECT_EQ(r.htmlIdInPage(QStringLiteral("2"), QStringLiteral("frameB")), QStringLiteral("frameB"));
    EXPECT_EQ(r.htmlIdInPage(QStringLiteral("2"), QString()), QString());
}

// A stored target is a plain word, a page id and component name split by a bar, or a text of three
// fields ending in a frame number.
TEST_F(Create2Script, TargetsOfEveryForm)
{
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"), bsComp(QStringLiteral("frameA"), QStringLiteral("TJIframe")));
    // In the first rows the very short texts fall back to _self, frameA matches a component on
    // this page, and "nobody" matches none and gives an empty target. In the two-field rows "x" is
    // no page id, 5 is listed but has no file, and 9 is not listed. In the three-field rows 3
    // gives Frame3 and 7 gives nothing, as does the text with a fourth field.
    const struct {
        const char* stored;
        const char* target;
    } rows[] = {
        {"", "_self"},          {"ab", "_self"},         {"区", "_self"},           {"_top", "_top"},
        {"_blank", "_blank"},   {"frameA", "frameA"},    {"nobody", ""},            {"2|frameB", "frameB"},
        {"2| ", ""},             {"x|frameB", ""},        {"5|frameB", ""},          {"9|frameB", ""},
        {"a|b|3区", "Frame3"},  {"a|b|7区", ""},         {"a|b|c|1区", ""},
    };
    // The rows hold characters outside Latin-1, so they are decoded as UTF-8. The stored text is
    // printed on failure because the rows share one check.
    for (const auto& row : rows)
        EXPECT_EQ(r.resolveTarget(QString::fromUtf8(row.stored)), QString::fromUtf8(row.target)) << row.stored;
}

TEST_F(Create2Script, IconsAndBadges)
{
    // The font icon checks further down depend on the framework chosen here: mui- and iconfont-
    // names count on this page, a glyphicon- name does not.
    TFormCreate2Run& r = make(QStringLiteral("Mobile_Html5_MUI"), QString());
    // Without a text there is no badge at all, whatever the colour.
    EXPECT_EQ(TFormCreate2Run::createBadgeHtml(QString(), QStringLiteral("red")), QString());
    EXPECT_EQ(TFormCreate2Run::createBadgeHtml(QStringLiteral("3"), QStringLiteral("red")),
              QStringLiteral("<span class=\"mui-badge mui-btn-danger\">3</span>"));
    // The ending _NoBgColor is split off the colour: "blue" picks the primary class, and the
    // ending adds the outlined class.
    EXPECT_EQ(TFormCreate2Run::createBadgeHtml(QStringLiteral("3"), QStringLiteral("blue_NoBgColor")),
              QStringLiteral("<span class=\"mui-badge mui-btn-primary mui-btn-outlined\">3</span>"));
    EXPECT_EQ(TFormCreate2Run::createBadgeHtml(QStringLiteral("3"), QStringLiteral("pink")), QStringLiteral("<span class=\"mui-badgepink\">3</span>"));
    // A name that is a picture file becomes an img from the images folder inside an icon span. The
    // extra class is passed with its own leading space and joined on unchanged.
    EXPECT_EQ(r.createIconHtml(QStringLiteral("photo-1.png"), QString(), QString(), QStringLiteral(" pull-left")),
              QStringLiteral("<span class=\"mui-icon pull-left\"><img src=\"images/photo-1.png\"></span>"));
    EXPECT_EQ(r.iconClassOf(QStringLiteral("photo-1.png")), QString());
    // A badge hangs on an icon, so without an icon the badge text "1" produces nothing.
    EXPECT_EQ(r.createIconHtml(QString(), QStringLiteral("1"), QStringLiteral("red"), QString()), QString());
    EXPECT_TRUE(r.isFontIcon(QStringLiteral("mui-home")));
    EXPECT_TRUE(r.isFontIcon(QStringLiteral("iconfont-x")));
    EXPECT_FALSE(r.isFontIcon(QStringLiteral("glyphicon-bell")));
    EXPECT_FALSE(r.isFontIcon(QString()));
}

// The preview name is the key and the class is the value. mui-home is listed in both groups, a and
// b, with different classes, so the result shows which entry counts.
TEST_F(Create2Script, IconCatalogueLastMatchWins)
{
    QDir().mkpath(platform::fs::native(appPath() + QStringLiteral("iconfont")));
    QFile f(platform::fs::native(appPath() + QStringLiteral("iconfont/iconfontConfig.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<iconfont><Mobile_Html5_MUI>"
            "<a><icons><icon><preview>mui-home</preview><class>mui-icon mui-icon-home</class></icon></icons></a>"
            "<b><icons><icon><preview>mui-home</preview><class>mui-icon mui-icon-home-2</class></icon>"
            "<icon><preview>iconfont-cart</preview><class>icon-cart</class></icon>"
            "<icon><preview>fa-star</preview><class>fa fa-star</class></icon></icons></b>"
            "</Mobile_Html5_MUI></iconfont>");
    // The catalogue is closed before make is called, so that all of it is on disk by the time the
    // run can look up an icon.
    f.close();
    TFormCreate2Run& r = make(QStringLiteral("Mobile_Html5_MUI"), QString());
    EXPECT_EQ(r.iconClassOf(QStringLiteral("mui-home")), QStringLiteral("mui-icon mui-icon-home-2"));
    // For an iconfont- name the catalogue holds just "icon-cart", and the look-up puts the two
    // general classes in front. The mui- entry above already carries its own and is returned as
    // stored.
    EXPECT_EQ(r.iconClassOf(QStringLiteral("iconfont-cart")), QStringLiteral("mui-icon iconfont icon-cart"));
    EXPECT_EQ(r.iconClassOf(QStringLiteral("mui-none")), QString());
    // The badge goes inside the icon's span, and the extra class " x" is not written here. The fa-
    // icon below becomes an i element and does take it.
    EXPECT_EQ(r.createIconHtml(QStringLiteral("mui-home"), QStringLiteral("2"), QStringLiteral("green"), QStringLiteral(" x")),
              QStringLiteral("<span class=\"mui-icon mui-icon-home-2\"><span class=\"mui-badge mui-btn-success\">2</span></span>"));
    EXPECT_EQ(r.createIconHtml(QStringLiteral("fa-star"), QString(), QString(), QStringLiteral(" x")), QStringLiteral("<i class=\"fa fa-star x\"></i>"));
    EXPECT_EQ(r.createIconHtml(QStringLiteral("iconfont-cart"), QString(), QString(), QString()),
              QStringLiteral("<span class=\"mui-icon iconfont icon-cart\"></span>"));
    // A font icon name missing from the catalogue gives no markup, not an empty span.
    EXPECT_EQ(r.createIconHtml(QStringLiteral("mui-none"), QString(), QString(), QString()), QString());
}

TEST_F(Create2Script, DatePickerTexts)
{
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"), QString());
    // Line ends within these texts are bare carriage returns, unlike the CR LF pairs expected from
    // indentLines.
    EXPECT_EQ(r.createDatePickerScript(QStringLiteral("date"), QStringLiteral("d")), QStringLiteral("$('#d').datepicker({\r\tautoclose: true\r})"));
    EXPECT_EQ(r.createDatePickerScript(QStringLiteral("date-date"), QStringLiteral("d")), QStringLiteral("$('#d').daterangepicker();"));
    EXPECT_TRUE(r.createDatePickerScript(QStringLiteral("datetime-datetime"), QStringLiteral("d")).contains(QStringLiteral("timePickerIncrement: 10")));
    // The long text is checked by its beginning, with the first preset range, and by its end,
    // where the chosen range is written back into the field.
    const QString quick = r.createDatePickerScript(QStringLiteral("quick date"), QStringLiteral("d"));
    EXPECT_TRUE(quick.startsWith(QStringLiteral("$('#d').daterangepicker(\r\t{\r\t\tranges: {\r\t\t\t'Today'       : [moment(), moment()],")));
    EXPECT_TRUE(quick.endsWith(QStringLiteral("\r\t\t$('#d').val(start.format('MMMM D, YYYY') + ' - ' + end.format('MMMM D, YYYY'))\r\t}\r)")));
    // An unknown kind gives an empty text and no error, so an edit field with such a sign simply
    // gets no picker.
    EXPECT_EQ(r.createDatePickerScript(QStringLiteral("month"), QStringLiteral("d")), QString());
}

TEST_F(Create2Script, DataGridOptionsHeightPagerAndRows)
{
    // The first row supplies the column names and the others the data. The quote in "it's" and the
    // closing script tag are there because either would break the script if copied unchanged.
    const QString table = QStringLiteral("<datatable><tr><td>名</td><td>it's</td><td>c</td></tr><tr><td>1</td><td>2</td><td>3</td></tr>"
                                         "<tr><td>4</td><td>&lt;/script&gt;</td><td>6</td></tr></datatable>");
    // The style supplies the frame of the script, and the grid options are put in where
    // @datagridParameters@ stands.
    const QString style = bsStyle(QStringLiteral("TJDataGrid"), QStringLiteral("<javascript>$(function(){@datagridParameters@});</javascript>"));
    // Paging "0" means on, and it takes 50 off the height instead of 24: 300 gives 250 with a
    // pager and 276 without. A relative height of 80 replaces both with '80%'. viewrecords appears
    // from a width of 401, not at 400. rowNum is written for 10 with paging on, but not with
    // paging off, nor for 0 or an empty value.
    const struct {
        const char* width;
        const char* height;
        const char* rHeight;
        const char* paging;
        const char* rowNum;
        bool viewrecords;
        const char* heightText;
        bool pager;
        bool rowNumWritten;
    } rows[] = {
        {"300", "300", "", "1", "10", false, "height: 276", false, false},
        {"400", "300", "", "0", "10", false, "height: 250", true, true},
        {"401", "300", "80", "0", "0", true, "height: '80%'", true, false},
        {"500", "300", "", "0", "", true, "height: 250", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        const QString extra = QStringLiteral("<width>%1</width><height>%2</height><rHeight>%3</rHeight><paging>%4</paging><rowNum>%5</rowNum>")
                                  .arg(QLatin1String(row.width), QLatin1String(row.height), QLatin1String(row.rHeight),
                                       QLatin1String(row.paging), QLatin1String(row.rowNum)) + table;
        TFormCreate2Run& r = make(QStringLiteral("Bootstrap"), bsComp(QStringLiteral("g"), QStringLiteral("TJDataGrid"), extra), QString(), style);
        const QString s = r.createDataGridScript(*r.page.find(QStringLiteral("g")));
        EXPECT_EQ(s.contains(QStringLiteral("viewrecords: true,")), row.viewrecords);
        EXPECT_TRUE(s.contains(QLatin1String(row.heightText)));
        EXPECT_EQ(s.contains(QStringLiteral("pager: jQuery('#g_pager')")), row.pager);
        // The pager option and the navGrid call must come and go together, since the call refers
        // to the same g_pager element.
        EXPECT_EQ(s.contains(QStringLiteral(".navGrid('#g_pager'")), row.pager);
        EXPECT_EQ(s.contains(QStringLiteral("rowNum:")), row.rowNumWritten);
        EXPECT_TRUE(s.startsWith(QStringLiteral("$(function(){\r\t$.jgrid.defaults.styleUI = 'Bootstrap';")));
        // The quote gets a backslash so that it does not end the JavaScript string.
        EXPECT_TRUE(s.contains(QStringLiteral("colNames:['名','it\\'s','c'],")));
        // Columns are named A plus their index from zero, so the third is A2. It is the last one
        // and has no comma after it.
        EXPECT_TRUE(s.contains(QStringLiteral("\t\t\t{name:'A2',index:'A2'}\r\t\t]")));
        EXPECT_TRUE(s.contains(QStringLiteral("var gdata=[\r\t\t{A0:'1',A1:'2',A2:'3'},\r\t\t{A0:'4',A1:'\\u003c/script\\u003e',A2:'6'},\r\t]")));
    }
    // A width that is not a number ends the run naming page, component and element.
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"), bsComp(QStringLiteral("g"), QStringLiteral("TJDataGrid"), QStringLiteral("<width>wide</width>")));
    try {
        r.createDataGridScript(*r.page.find(QStringLiteral("g")));
        // Reached only if nothing was thrown. Without this line a run that accepts the bad width
        // would pass the test unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const GenerateError& e) {
        // The component name is looked for with its quotation marks, because a bare g would match
        // almost any message.
        EXPECT_TRUE(e.text().contains(QStringLiteral("P1")) && e.text().contains(QStringLiteral("width")) && e.text().contains(QStringLiteral("\"g\"")))
            << qPrintable(e.text());
    }
}

// An action is a verb and a component name split by a bar. The type of the named component decides
// which call is written, so the page holds one component for each case.
TEST_F(Create2Script, ActionStatements)
{
    TFormCreate2Run& r = make(
        QStringLiteral("Mobile_Html5_MUI"),
        bsComp(QStringLiteral("pop"), QStringLiteral("TJPopPanel")) + bsComp(QStringLiteral("menu"), QStringLiteral("TJMenuPop")) +
            bsComp(QStringLiteral("slip"), QStringLiteral("TJSideSlip")) + bsComp(QStringLiteral("ed"), QStringLiteral("TJEdit")) +
            bsComp(QStringLiteral("time"), QStringLiteral("TJTimeSelect"), QStringLiteral("<resultShow>ed</resultShow><dateTimeSelectType>yyyy-MM</dateTimeSelectType>")) +
            bsComp(QStringLiteral("time2"), QStringLiteral("TJTimeSelect"), QStringLiteral("<resultShow>lab</resultShow><dateTimeSelectType>yyyy</dateTimeSelectType>")) +
            bsComp(QStringLiteral("list"), QStringLiteral("TJListSelect"),
                   QStringLiteral("<resultShow>ed</resultShow><showColNumber>2</showColNumber><valueType>all</valueType>")) +
            bsComp(QStringLiteral("lab"), QStringLiteral("TJLabel")));
    // For the pickers, the type of the component in resultShow sets the last arguments: "ed" is an
    // edit and gives 'input', "lab" is a label and gives an empty text. The format yyyy-MM becomes
    // 'month' while yyyy stays as it is. For the list, 2 is its showColNumber and '1' stands for
    // valueType all. A label or an unknown name gives no statement.
    const struct {
        const char* action;
        const char* statement;
    } rows[] = {
        {"open|pop", "pop_obj.open();"},
        {"close|pop", "pop_obj.close();"},
        {"open|menu", "showMenuPop(menu,'show');"},
        {"close|menu", "showMenuPop(menu,'hide');"},
        {"open|slip", "showSideSlip('show');"},
        {"hide|slip", "showSideSlip('close');"},
        {"open|time", "showTimeSelect('month','ed','input');"},
        {"open|time2", "showTimeSelect('yyyy','lab','');"},
        {"close|list", "showListSelect(list,2,'ed','input','1');"},
        {"open|lab", ""},
        {"open|nobody", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(r.createActionScript(QLatin1String(row.action)), QLatin1String(row.statement)) << row.action;
}

// The nodes form a flat list, tied together only by pareantId, with 0 as the root.
TEST_F(Create2Script, PickerTreeNestsAndSurvivesLoops)
{
    // Node 4 names parent 9, which does not exist, and nodes 5 and 6 name each other. None of them
    // can be reached from 0, so they must be absent from the first result.
    const QString tree = QStringLiteral(
        "<tree><treeview>"
        "<n><id>1</id><name>A</name><pareantId>0</pareantId></n>"
        "<n><id>2</id><name>A1</name><pareantId>1</pareantId></n>"
        "<n><id>3</id><name>B</name><pareantId>0</pareantId></n>"
        "<n><id>4</id><name>lost</name><pareantId>9</pareantId></n>"
        "<n><id>5</id><name>x</name><pareantId>6</pareantId></n>"
        "<n><id>6</id><name>y</name><pareantId>5</pareantId></n>"
        "</treeview></tree>");
    TFormCreate2Run& r = make(QStringLiteral("Mobile_Html5_MUI"), bsComp(QStringLiteral("l"), QStringLiteral("TJListSelect"), tree));
    const Comp& c = *r.page.find(QStringLiteral("l"));
    // Starting from 0 gives A with its child A1, then B. The last entry of a level has no comma
    // after it.
    EXPECT_EQ(r.createPickerData(c, QStringLiteral("0"), 1),
              QStringLiteral("{ value:'',\r text:'A',\r\tchildren: [\r\t{ value:'',\r\n\t text:'A1'}\r\t]},\r{ value:'',\r text:'B'}"));
    // A loop of parents ends where it comes back.
    EXPECT_EQ(r.createPickerData(c, QStringLiteral("5"), 1), QStringLiteral("{ value:'',\r text:'y'}"));
}

TEST_F(Create2Script, EventStatementsAndEntries)
{
    // Two events of the same type check that both are kept, as separate handlers in the order they
    // are stored.
    const QString events = bsEvents({{QStringLiteral("click"), QStringLiteral("go();")}, {QStringLiteral("click"), QStringLiteral("two();")}});
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"),
                              bsComp(QStringLiteral("b"), QStringLiteral("TJButton"), events) +
                                  bsComp(QStringLiteral("s"), QStringLiteral("TJSideSlip"), bsEvents({{QStringLiteral("tap"), QStringLiteral("x();")}})) +
                                  bsComp(QStringLiteral("e"), QStringLiteral("TJEdit"),
                                         bsEvents({{QString(), QStringLiteral("a();")}, {QStringLiteral("blur"), QStringLiteral(" \r\n ")},
                                                   {QStringLiteral("focus"), QStringLiteral("f();$#13$g();")}})),
                              bsEvents({}).replace(QStringLiteral("events"), QStringLiteral("bodyEvents")));
    EXPECT_EQ(r.createBootstrapEventScript(*r.page.find(QStringLiteral("b"))),
              QStringLiteral("$('#b').click(function(e) {\r\tgo();\r});\r$('#b').click(function(e) {\r\ttwo();\r});\r"));
    // A side slip is bound through the class of the off-canvas wrapper, not through its own id as
    // the button below is.
    EXPECT_EQ(r.createMuiEventScript(*r.page.find(QStringLiteral("s"))),
              QStringLiteral("document.querySelector('.mui-off-canvas-wrap').addEventListener('tap', function(event) {\r\tx();\r});\r"));
    EXPECT_TRUE(r.createMuiEventScript(*r.page.find(QStringLiteral("b"))).startsWith(QStringLiteral("mui('#b')[0].addEventListener('click', function(e) {\r\tgo")));
    EXPECT_TRUE(r.createBootstrapEventScript(*r.page.find(QStringLiteral("e"))).startsWith(QStringLiteral("$('#e').(function(e) {\r\ta();\r")));
    // Of the three events one entry remains: the first has no type, and the text of blur is only
    // white space. The $#13$ in the focus text becomes a line break, and the second line gets its
    // own indent.
    EXPECT_EQ(r.createEvents(*r.page.find(QStringLiteral("e"))), QStringLiteral("\tfocus: f();\r\n\tg();"));
    // The page has a bodyEvents element without entries, made by renaming the tags of an empty
    // events element. Both families then give a single carriage return, not an empty text.
    EXPECT_EQ(r.createBootstrapBodyEventScript(), QStringLiteral("\r"));
    EXPECT_EQ(r.createMuiBodyEventScript(), QStringLiteral("\r"));

    // This replaces the run behind r, which is not used again below.
    TFormCreate2Run& b = make(QStringLiteral("Bootstrap"), QString(),
                              QStringLiteral("<bodyEvents><e><eventType>resize</eventType><eventText>r();</eventText></e>"
                                             "<e><eventType>Resize</eventType><eventText>d();</eventText></e></bodyEvents>"));
    // The type is compared with its case: "resize" is bound to the window, while "Resize" goes to
    // the document like other events. The MUI text below binds both to the body element.
    EXPECT_EQ(b.createBootstrapBodyEventScript(),
              QStringLiteral("$(window).resize(function(e) {\r\tr();\r});$(document).Resize(function(e) {\r\td();\r});\r"));
    EXPECT_EQ(b.createMuiBodyEventScript(),
              QStringLiteral("\rmui('body')[0].addEventListener('resize', function(e) {\r\tr();\r});"
                             "\rmui('body')[0].addEventListener('Resize', function(e) {\r\td();\r});\r"));
}

// A component's events are those of its first child element named "events"; others named
// alike or after it are not read, in both families.
TEST_F(Create2Script, PageScriptReadsTheFirstEventsElement)
{
    // The handler text is the same in each row, so a row differs only in where, or under which
    // name, the event stands.
    const QString click = bsEvents({{QStringLiteral("click"), QStringLiteral("c();")}});
    // Row a has other elements in front, which must not hide the events. In row b the empty first
    // element wins over the full second one. Rows c and d use a longer and a shorter name, which
    // would match if names were compared by their beginning. Row f has an e element outside any
    // events.
    const struct {
        const char* name;
        QString elements;
        bool written;
    } rows[] = {
        {"a", QStringLiteral("<edit>1</edit><e>2</e>") + click, true},
        {"b", QStringLiteral("<events/>") + click, false},
        {"c", QString(click).replace(QStringLiteral("events"), QStringLiteral("eventsX")), false},
        {"d", QString(click).replace(QStringLiteral("events"), QStringLiteral("event")), false},
        {"f", QStringLiteral("<e>x</e>"), false},
    };
    QString comps;
    for (const auto& row : rows)
        comps += bsComp(QLatin1String(row.name), QStringLiteral("TJButton"), row.elements);
    // One page holds all the rows, so each framework is generated once and the component's id in
    // the expected text tells the rows apart.
    for (const QString& frame : {QStringLiteral("Bootstrap"), QStringLiteral("Mobile_Html5_MUI")}) {
        const QString s = make(frame, comps).createPageScript();
        for (const auto& row : rows) {
            // Only the start of the binding is compared, as far as the click event, because its
            // form differs between the two families.
            const QString head = frame == QLatin1String("Bootstrap") ? QStringLiteral("$('#%1').click(").arg(QLatin1String(row.name))
                                                                     : QStringLiteral("mui('#%1')[0].addEventListener('click'").arg(QLatin1String(row.name));
            EXPECT_EQ(s.contains(head), row.written) << qPrintable(frame) << " " << row.name << "\n" << qPrintable(s);
        }
    }
}

TEST_F(Create2Script, CommentScript)
{
    // A page without comments gets no script at all, not a call with an empty data list.
    TFormCreate2Run& none = make(QStringLiteral("Mobile_Html5_MUI"), QString());
    EXPECT_EQ(none.createCommentScript(), QString());
    // The three comments cover a text of two lines, a quote and a backslash, and a text of blanks
    // only.
    TFormCreate2Run& r = make(QStringLiteral("Mobile_Html5_MUI"), QString(),
                              QStringLiteral("<terminal>Phone</terminal><comments>"
                                             "<c><commentName>n1</commentName><commentText>one\ntwo</commentText></c>"
                                             "<c><commentName>n'2</commentName><commentText>a\\b</commentText></c>"
                                             "<c><commentName>n3</commentName><commentText>  </commentText></c></comments>"));
    EXPECT_EQ(r.createCommentScript(),
              QStringLiteral("\rvar tvinfodata = {\r\tmode: 'mobile',\r\tshowlocal: 'flow',\r\tpowerlocal: 'tvinfo_setL',\r\tdata: [\r"
                             "\t\t{id: 'n1', infoconten: '\\u003cp\\u003eone\\u003c/p\\u003e\\u003cp\\u003etwo\\u003c/p\\u003e'},\r\n"
                             "\t\t{id: 'n\\'2', infoconten: 'a\\\\b'},\r\t]\r};\rvar test=new tvtool_info(tvinfodata);"));
}

TEST_F(Create2Script, MuiStartUpAndPageFunctions)
{
    // The markers between @ signs are filled from the component, so the calls searched for below
    // show both that the style's script was written and which values went in.
    const QString styles = bsStyle(QStringLiteral("TJProgressBar"), QStringLiteral("<javascript>bar('@id@',@progress@);</javascript>")) +
                           bsStyle(QStringLiteral("TJTurns"), QStringLiteral("<javascript>turn('@id@',@interval@);</javascript>")) +
                           bsStyle(QStringLiteral("TJSideSlip"), QStringLiteral("<javascript>slip('@id@');</javascript>"));
    TFormCreate2Run& empty = make(QStringLiteral("Mobile_Html5_MUI"), QString(), QString(), styles);
    // This is the least a MUI page gets: the mui.init call with its gestures and nothing for
    // components.
    EXPECT_EQ(empty.createPageScript(),
              QStringLiteral("\t\r\n\tmui.init({\r\n\t\tgestureConfig:{\r\n\t\t\ttap: true,\r\n\t\t\tdoubletap: true,\r\n\t\t\tlongtap: true,\r\n"
                             "\t\t\thold: true,\r\n\t\t\tdrag: true,\r\n\t\t\tswipe: true,\r\n\t\t\trelease: true\r\n\t\t}\r\n\t});\r"));

    // The number of list items sets the width of each tab: three items give 33.33%.
    const QString tabs = [](int n) {
        QString l = QStringLiteral("<tabType>top_drop</tabType><list>");
        for (int i = 0; i < n; ++i)
            l += QStringLiteral("<i>t</i>");
        return l + QStringLiteral("</list>");
    }(3);
    // The lists in the menu's tree belong together by position. Item 1 has an action, item 2 has
    // neither link nor action, and item 3 has a link and a target.
    TFormCreate2Run& r = make(QStringLiteral("Mobile_Html5_MUI"),
                              bsComp(QStringLiteral("p"), QStringLiteral("TJProgressBar"), QStringLiteral("<progress>60%</progress>")) +
                                  bsComp(QStringLiteral("t"), QStringLiteral("TJTurns"), QStringLiteral("<interval>3</interval>")) +
                                  bsComp(QStringLiteral("t2"), QStringLiteral("TJTurns"), QStringLiteral("<interval> </interval>")) +
                                  bsComp(QStringLiteral("tab"), QStringLiteral("TJTabControl"), tabs) +
                                  bsComp(QStringLiteral("s"), QStringLiteral("TJSideSlip")) +
                                  bsComp(QStringLiteral("m"), QStringLiteral("TJMenuPop"),
                                         QStringLiteral("<tree><treeview><n><id>1</id><name>a</name><pareantId>0</pareantId></n>"
                                                        "<n><id>2</id><name>-</name><pareantId>0</pareantId></n>"
                                                        "<n><id>3</id><name>c</name><pareantId>0</pareantId></n></treeview>"
                                                        "<treeId><i>1</i><i>2</i><i>3</i></treeId>"
                                                        "<treeLinkId><i></i><i></i><i>url|http://x/'a'|</i></treeLinkId>"
                                                        "<treeTargetId><i></i><i></i><i>_blank</i></treeTargetId>"
                                                        "<treeActionId><i>open|s</i><i></i><i></i></treeActionId></tree>")) +
                                  bsComp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<link>url|http://a|</link>")) +
                                  bsComp(QStringLiteral("btn"), QStringLiteral("TJButton"), QStringLiteral("<action>open|m</action><link>url|http://b|</link>")),
                              QStringLiteral("<scriptPageIn>js文件后</scriptPageIn><scriptText>own();</scriptText>"), styles);
    const QString s = r.createPageScript();
    EXPECT_TRUE(s.contains(QStringLiteral("\r\tmui('.mui-scroll-wrapper').scroll();\r"))) << qPrintable(s);
    // The stored value is "60%"; the percent sign has to go because the marker stands where the
    // script needs a number.
    EXPECT_TRUE(s.contains(QStringLiteral("bar('p',60);")));
    // The stored interval 3 is written as 3000. The second component has a blank interval, and for
    // it the call is left out instead of being written with a missing argument.
    EXPECT_TRUE(s.contains(QStringLiteral("turn('t',3000);")));
    EXPECT_FALSE(s.contains(QStringLiteral("turn('t2'")));
    EXPECT_TRUE(s.contains(QStringLiteral("width:33.33%")));
    // The helper functions are written for the kinds found on the page: a menu and a side slip are
    // here, a list select is not.
    EXPECT_TRUE(s.contains(QStringLiteral("function showMenuPop(domquery, state){")));
    EXPECT_TRUE(s.contains(QStringLiteral("function showSideSlip(state){")));
    EXPECT_FALSE(s.contains(QStringLiteral("showListSelect(data")));
    // Handlers are bound to the component's id plus _li and the node id. Item 1 carries the action
    // open|s, and s is a side slip, which gives showSideSlip.
    EXPECT_TRUE(s.contains(QStringLiteral("mui('#m_li1')[0].addEventListener('tap', function(e) {\r\n\t\tshowSideSlip('show');")));
    EXPECT_FALSE(s.contains(QStringLiteral("m_li2")));
    // The quotes inside the URL are escaped so that they do not end the argument early, and the
    // target comes from the third place of the target list.
    EXPECT_TRUE(s.contains(QStringLiteral("mui('#m_li3')[0].addEventListener('tap', function(e) {\r\n\t\twindow.open('http://x/\\'a\\'','_blank');")));
    EXPECT_FALSE(s.contains(QStringLiteral("#lab'"))); // a label's link is its markup
    EXPECT_FALSE(s.contains(QStringLiteral("showMenuPop(m,'show')"))); // the button's markup opens the menu
    // The button has both an action and a link. Only the link reaches the script, and with no
    // target stored it opens in _self.
    EXPECT_TRUE(s.contains(QStringLiteral("window.open('http://b','_self');")));
    // With this scriptPageIn value the page's own script comes last in the script text, after the
    // handlers.
    EXPECT_TRUE(s.endsWith(QStringLiteral("\r\r\town();\r")));
    // The share is cut to two decimals, not rounded: 100 / 6 gives 16.66. Trailing zeros are
    // dropped, so eight tabs give 12.5 and one gives 100.
    for (int n : {1, 6, 8}) {
        TFormCreate2Run& t = make(QStringLiteral("Mobile_Html5_MUI"),
                                  bsComp(QStringLiteral("tab"), QStringLiteral("TJTabControl"),
                                         QStringLiteral("<tabType>top_drop</tabType><list>") + QStringLiteral("<i>t</i>").repeated(n) +
                                             QStringLiteral("</list>")));
        const char* width = n == 1 ? "width:100%" : n == 6 ? "width:16.66%" : "width:12.5%";
        EXPECT_TRUE(t.createPageScript().contains(QLatin1String(width))) << n;
    }
}

TEST_F(Create2Script, BootstrapPluginsClicksChartsAndBodyEvents)
{
    // Even an empty page switches on popovers and tooltips, since that code works on attributes
    // and not on a component type.
    TFormCreate2Run& empty = make(QStringLiteral("Bootstrap"), QString());
    EXPECT_EQ(empty.createPageScript(),
              QStringLiteral("\r\t$(function () {\r\n\t\t$('[data-toggle=\"popover\"]').popover();\r\n\t\t$('[data-toggle=\"tooltip\"]').tooltip();\r\n\t})\r"));
    // The editSign of the style, not the component itself, makes this edit field a date field.
    const QString styles = bsStyle(QStringLiteral("TJEdit"), QStringLiteral("<editSign>date</editSign>"));
    TFormCreate2Run& r = make(QStringLiteral("Bootstrap"),
                              bsComp(QStringLiteral("sl"), QStringLiteral("TJSlider")) + bsComp(QStringLiteral("ed"), QStringLiteral("TJEdit")) +
                                  bsComp(QStringLiteral("lk"), QStringLiteral("TJLink"), QStringLiteral("<link>url|http://a|</link>")) +
                                  bsComp(QStringLiteral("bt"), QStringLiteral("TJButton"),
                                         QStringLiteral("<link>url|http://b|</link>") + bsEvents({{QStringLiteral("click"), QStringLiteral("c();")}})),
                              QStringLiteral("<bodyEvents><e><eventType>resize</eventType><eventText>r();</eventText></e></bodyEvents>"), styles);
    const QString s = r.createPageScript();
    // The start-up call for a plugin depends on what is on the page: the slider brings its own,
    // while select2 is absent because no component here needs it.
    EXPECT_TRUE(s.contains(QStringLiteral("$(function () {\r\n\t\t$('.slider').slider();\r\n\t})"))) << qPrintable(s);
    EXPECT_FALSE(s.contains(QStringLiteral("select2")));
    EXPECT_TRUE(s.contains(QStringLiteral("$('#ed').datepicker({")));
    // A link component gets no click handler, although it stores a link just as the button does.
    EXPECT_FALSE(s.contains(QStringLiteral("$('#lk')")));
    // The button's link and its click event become two separate handlers on the same id, so
    // neither replaces the other.
    EXPECT_TRUE(s.contains(QStringLiteral("$('#bt').click(function(e) {\r\n\t\twindow.open('http://b','_self');")));
    EXPECT_TRUE(s.contains(QStringLiteral("$('#bt').click(function(e) {\r\n\t\tc();")));
    EXPECT_TRUE(s.contains(QStringLiteral("\t$(window).resize(function(e) {")));
}

} // namespace
