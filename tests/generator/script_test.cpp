/*
 * Tests the JavaScript text that the generator produces for pages, widgets, trees, grids, dialogs
 * and charts. The page tests assemble small XML fragments, let make() write a style file and load
 * both into a fresh run object, then call one generating method and compare its text. The chart
 * tests need no run: they parse a fragment and pass its root element to static functions. Expected
 * strings are mostly exact, including bare \r line ends and tabs, so a change of spacing in the
 * generator shows up here. A generating call has to come after make(), because the fixture holds
 * no run before that.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/UnitCreateChart.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator_print.h"
#include "platform/paths.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace sitegen;

// The name doubles as htmlId, so expected scripts can be read straight from the component names.
// The style is fixed to s, the name scStyle() gives its entry. The multi-argument arg() fills the
// places in one pass, so a percent sign inside extra is not taken for another place.
QString scComp(const QString& name, const QString& type, const QString& extra = QString(),
               const QString& pareant = QStringLiteral("jFormRoot"))
{
    return QStringLiteral("<c><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%1</htmlId><style>s</style>%4</c>")
        .arg(name, type, pareant, extra);
}

// The kind becomes the element name and must equal the component type. Fields are pasted as raw
// XML, so markup meant as text has to be escaped by the caller, as the grid style does with &lt;.
QString scStyle(const QString& kind, const QString& fields)
{
    return QStringLiteral("<%1><style><name>s</name>%2</style></%1>").arg(kind, fields);
}

// A run object on one page given as text, with a style file of the test's own.
class PageScript : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line reads m_dir.
        ProgramFolderTest::SetUp();
        // The trailing slash matters: later paths are made by plain concatenation, such as project
        // + "styles.xml".
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        QDir().mkpath(project + QStringLiteral("site"));
    }
    // Builds a complete run from fragments. The frame is used twice, as the element around the
    // styles in styles.xml and as run->frame, so the styles always sit under the framework being
    // tested. Components go inside the componet element, while pageElements become its siblings,
    // which is where page-wide values such as scriptText belong.
    TFormCreateAllHtml& make(const QString& frame, const QString& components, const QString& pageElements = QString(),
                             const QString& styleKinds = QString())
    {
        QFile f(project + QStringLiteral("styles.xml"));
        // Truncate lets a test call make() again without leaving the tail of a longer earlier
        // style file behind.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QStringLiteral("<componentstyle><%1>%2</%1></componentstyle>").arg(frame, styleKinds).toUtf8());
        // Closing flushes the buffered text to disk, and styles.load() below reads that same file.
        f.close();
        TFormCreateAllHtml::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(project);
        o.target = platform::fs::designer(project + QStringLiteral("site"));
        o.mode = QStringLiteral("all");
        // Replaces the run of an earlier make() call, so a reference returned by that call is
        // dangling from here on.
        run = std::make_unique<TFormCreateAllHtml>(o, TFormCreateAllHtml::Callbacks{});
        run->frame = frame;
        // This name has to appear in error texts; the test for non-numeric values looks for "P1"
        // in quotes.
        run->currentPageName = QStringLiteral("P1");
        run->styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
        run->page.loadFromText(QStringLiteral("<page><componet>") + components + QStringLiteral("</componet>") + pageElements +
                               QStringLiteral("</page>"));
        platform::XmlDocument main;
        main.loadFromText(QStringLiteral("<project><treeView><tree><id>2</id><fliename>page2.xml</fliename><htmlfile>two.html</htmlfile></tree></treeView></project>"));
        run->project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
        return *run;
    }
    // Dereferences the result of find() without a check, so the name must be one of the components
    // given to the last make().
    QString widget(const QString& name) { return run->createWidgetScript(*run->page.find(name)); }
    // Same precondition as widget(). What comes back depends on the javascript entry of the
    // component's style, so tests using it pass a matching scStyle().
    QString templ(const QString& name) { return run->createTemplateScript(*run->page.find(name)); }

    QString project;
    // Null until make() is called, and owned by the fixture; gtest creates a new fixture object
    // for each test, so no run is carried over to another.
    std::unique_ptr<TFormCreateAllHtml> run;
};

// ---- border layouts ----

TEST_F(PageScript, BorderContainerOptionsAndEmptyResize)
{
    // One border container with four regions covering different ways to give a size: rHeight for
    // north, width for west, height for south, and none for center. No grid or tab control lies in
    // a region, so nothing needs resizing.
    auto& r = make(QStringLiteral("Jquery"),
                   scComp(QStringLiteral("c1"), QStringLiteral("TJContainer"), QStringLiteral("<layout>border</layout>")) +
                       scComp(QStringLiteral("n"), QStringLiteral("TJRegion"), QStringLiteral("<region>north</region><rHeight>10</rHeight><splits>0</splits>"), QStringLiteral("c1")) +
                       scComp(QStringLiteral("w"), QStringLiteral("TJRegion"), QStringLiteral("<region>west</region><width>200</width><splits>1</splits>"), QStringLiteral("c1")) +
                       scComp(QStringLiteral("ce"), QStringLiteral("TJRegion"), QStringLiteral("<region>center</region><splits>0</splits>"), QStringLiteral("c1")) +
                       scComp(QStringLiteral("s"), QStringLiteral("TJRegion"), QStringLiteral("<region>south</region><height>60</height><splits>0</splits><splitsButton>1</splitsButton>"), QStringLiteral("c1")));
    QString D;
    // D is filled by reference. With nothing to resize it stays empty, yet the returned text is
    // still a complete empty handler, which is passed on to createLayoutOptions() below.
    const QString O = r.createLayoutResize(QStringLiteral("c1"), QStringLiteral("c1"), D);
    EXPECT_EQ(O, QStringLiteral("onresize:function(){},"));
    EXPECT_EQ(D, QString());
    // A relative size becomes a quoted percentage (rHeight 10 gives '10%'), an absolute one a
    // plain number (width 200 gives 200). The splits value 1 on west adds spacing_open 0 and
    // splitsButton 1 on south adds closable false, while splits 0 adds no line. Center comes first
    // and has only its selector.
    EXPECT_EQ(r.createLayoutOptions(QStringLiteral("c1"), QStringLiteral("c1"), O),
              QStringLiteral("{\r\tonresize:function(){},\r"
                             "\tcenter__paneSelector:'.c1_center'\r"
                             "\t,north__paneSelector:'.c1_north'\r\t,north__size:'10%'\r"
                             "\t,west__paneSelector:'.c1_west'\r\t,west__size:\t200\r\t,west__spacing_open:\t0\r"
                             "\t,south__paneSelector:'.c1_south'\r\t,south__size:\t60\r\t,south__closable:\tfalse\r"
                             "\t,maskIframesOnResize: true\r}"));
    // Only the container is a layout of the page: the registry calls it, without Roru lines.
    const QString S = r.createPageScript();
    EXPECT_TRUE(S.contains(QStringLiteral("c1_obj=$('#c1_container').layout({")));
    // The ready handler has to close the script, since it uses c1_obj, which is assigned further
    // up.
    EXPECT_TRUE(S.endsWith(QStringLiteral("\r$(document).ready(function(){\r\tc1_obj.resizeAll();\r});")));
    EXPECT_FALSE(S.contains(QStringLiteral("Roru.resizeall")));
}

// Checks which resize list a component lands in. A border layout cuts the tree: whatever lies
// below it is reported for that layout and not for the page root.
TEST_F(PageScript, ResizeListsBelongToTheNearestBorderLayout)
{
    // Two entries in the list of t give it the sheets t_sheet1 and t_sheet2. Grid g1 lies on the
    // first, border container b on the second, and b holds the region rc, itself a border layout,
    // with g2 inside.
    auto& r = make(QStringLiteral("Jquery"),
                   scComp(QStringLiteral("t"), QStringLiteral("TJTabControl"), QStringLiteral("<rWidth>100</rWidth><bright>0</bright><list><i/><i/></list>")) +
                       scComp(QStringLiteral("g1"), QStringLiteral("TJDataGrid"), QStringLiteral("<rWidth>100</rWidth><paging>0</paging>"), QStringLiteral("t_sheet1")) +
                       scComp(QStringLiteral("b"), QStringLiteral("TJContainer"), QStringLiteral("<layout>border</layout>"), QStringLiteral("t_sheet2")) +
                       scComp(QStringLiteral("rc"), QStringLiteral("TJRegion"), QStringLiteral("<layout>border</layout><region>center</region>"), QStringLiteral("b")) +
                       scComp(QStringLiteral("g2"), QStringLiteral("TJDataGrid"), QStringLiteral("<rHeight>50</rHeight><paging>1</paging>"), QStringLiteral("rc")) +
                       scComp(QStringLiteral("g3"), QStringLiteral("TJDataGrid"), QStringLiteral("<paging>1</paging>")) +
                       scComp(QStringLiteral("pc"), QStringLiteral("TJContainer")) +
                       scComp(QStringLiteral("t2"), QStringLiteral("TJTabControl"), QStringLiteral("<rWidth>100</rWidth>"), QStringLiteral("pc")));
    // The list alternates grid id and a number: g1 has paging 0 and gets 49, g2 below has paging 1
    // and gets 24. Missing here are g2, which lies behind the border layout b, and g3, which has
    // neither rWidth nor rHeight.
    EXPECT_EQ(r.collectResizableGrids(QStringLiteral("jFormRoot")), QStringLiteral("\"g1\",\"49\""));
    EXPECT_EQ(r.collectResizableGrids(QStringLiteral("rc")), QStringLiteral("\"g2\",\"24\""));
    // t2 also has a relative width, but its parent pc is a container without a border layout, and
    // it is not reported for the page root.
    EXPECT_EQ(r.collectResizableKind(QStringLiteral("TJTabControl"), QStringLiteral("jFormRoot")), QStringLiteral("\"t\""));
    // The search stops at the first border layout on a branch. From the root it finds b but not
    // rc; a second call starting at b is needed to reach rc.
    EXPECT_EQ(r.collectBorderLayouts(QStringLiteral("jFormRoot")), QStringLiteral("b"));
    EXPECT_EQ(r.collectBorderLayouts(QStringLiteral("b")), QStringLiteral("rc"));
    EXPECT_EQ(r.borderContainerOf(QStringLiteral("t_sheet2")), QStringLiteral("b"));
    // The tab control resizes the border container on its second sheet and its grids when a tab opens.
    EXPECT_EQ(widget(QStringLiteral("t")),
              QStringLiteral("\rt_DataGrids=new Array(\"g1\",\"49\");\r$('#t_body').tabs({\r\theightStyle: \"fill\",\r"
                             "\tactivate: function( event, ui ) {\r\t\tb_obj.resizeAll();\r\t\tRoru.resizegrid(t_DataGrids);\r\t}\r});\r"));
    // Order counts in the ready handler: both arrays are assigned before the first
    // Roru.resizeall(), which is then also bound to the window's resize event. The border layout b
    // is resized last, and rc, nested in it, gets no call after that.
    const QString S = r.createPageScript();
    EXPECT_TRUE(S.contains(QStringLiteral("\r\tRoru.jqgridobj=new Array(\"g1\",\"49\");\r\tRoru.tabcontrolobj=new Array(\"t\");"
                                          "\r\tRoru.resizeall();\r\t$(window).resize(function(){Roru.resizeall()});\r\tb_obj.resizeAll();\r});")));
    // A region that is a layout too is selected by the class its container gives it, b_center, and
    // not by an id of its own like #c1_container in the test above.
    EXPECT_TRUE(S.contains(QStringLiteral("rc_obj=$('.b_center').layout(")));
}

TEST_F(PageScript, PareantCycleIsSkippedNotRecursed)
{
    // A damaged page where a name repeats inside its own subtree: without the guard the lists recurse until the stack runs out.
    auto& r = make(QStringLiteral("Jquery"),
                   scComp(QStringLiteral("a"), QStringLiteral("TJPanel")) +
                       scComp(QStringLiteral("b"), QStringLiteral("TJPanel"), QString(), QStringLiteral("a")) +
                       scComp(QStringLiteral("a"), QStringLiteral("TJPanel"), QString(), QStringLiteral("b")) +
                       scComp(QStringLiteral("g"), QStringLiteral("TJDataGrid"), QStringLiteral("<rWidth>1</rWidth>"), QStringLiteral("b")));
    // The grid under b is still found, and just once, so the guard cuts the repeated a without
    // losing its neighbours. With no paging element the number is 24, as with paging 1.
    EXPECT_EQ(r.collectResizableGrids(QStringLiteral("jFormRoot")), QStringLiteral("\"g\",\"24\""));
    // The other two collectors walk the same looping page. Nothing matches, so they have to go
    // through all of it and still come back with an empty text.
    EXPECT_EQ(r.collectResizableKind(QStringLiteral("TJAccordion"), QStringLiteral("jFormRoot")), QString());
    EXPECT_EQ(r.collectBorderLayouts(QStringLiteral("jFormRoot")), QString());
}

// ---- widget set-up ----

TEST_F(PageScript, WidgetPiecesOfTheWorkedExamples)
{
    // Pairs of components with and without a value, such as sp and sp0, show which options are
    // left out and which get a default. All go into one page, because widget() picks them by name.
    auto& r = make(QStringLiteral("Jquery"),
                   scComp(QStringLiteral("sp"), QStringLiteral("TJUpDownEdit"), QStringLiteral("<maxValue>9</maxValue>")) +
                       scComp(QStringLiteral("sp0"), QStringLiteral("TJUpDownEdit")) +
                       scComp(QStringLiteral("t"), QStringLiteral("TJTabControl"), QStringLiteral("<bright>2</bright>")) +
                       scComp(QStringLiteral("t0"), QStringLiteral("TJTabControl"), QStringLiteral("<bright>0</bright>")) +
                       scComp(QStringLiteral("ac"), QStringLiteral("TJAccordion"), QStringLiteral("<bright>abc</bright>")) +
                       scComp(QStringLiteral("pb"), QStringLiteral("TJProgressBar"), QStringLiteral("<progress>40%</progress>")) +
                       scComp(QStringLiteral("pb0"), QStringLiteral("TJProgressBar")) +
                       scComp(QStringLiteral("sl"), QStringLiteral("TJSlider"), QStringLiteral("<sliderPosition>x</sliderPosition><minValue>1</minValue><sliderType>horizontal</sliderType>")) +
                       scComp(QStringLiteral("dm"), QStringLiteral("TJDatemenu"),
                              QStringLiteral("<events><e><eventType>onSelect</eventType><eventText>f()</eventText></e></events>")) +
                       scComp(QStringLiteral("tv"), QStringLiteral("TJTreeView")) +
                       scComp(QStringLiteral("cb"), QStringLiteral("TJCheckBox")) + scComp(QStringLiteral("bt"), QStringLiteral("TJButton")),
                   QString(), scStyle(QStringLiteral("TJCheckBox"), QStringLiteral("<type>{skin:'a'}</type>")));
    Q_UNUSED(r)
    const struct {
        // A missing maxValue drops the option, but a missing progress gives value 0. The per cent
        // sign is cut, so 40% becomes 40. For tabs, bright 2 gives active 2 and bright 0 gives no
        // line. The accordion drops the non-numeric bright abc, whereas a tab control with the
        // same value ends the run, as a later test shows. The slider prints neither its position x
        // nor the type horizontal. A button needs no set-up and returns an empty text.
        const char* name;
        const char* script;
    } rows[] = {
        {"sp", "\r$(\"#sp_input\").spinner({\r\tmax: 9\r});\r"},
        {"sp0", "\r$(\"#sp0_input\").spinner({\r});\r"},
        {"t", "\r$('#t_body').tabs({\r\theightStyle: \"fill\",\r\tactive:\t2\r});\r"},
        {"t0", "\r$('#t0_body').tabs({\r\theightStyle: \"fill\"\r});\r"},
        {"ac", "\r$(\"#ac_body\").accordion({\r\theightStyle:\"fill\"\r});\r"},
        {"pb", "\r$(\"div#pb_body\").progressbar({\r\tvalue: 40\r});\r"},
        {"pb0", "\r$(\"div#pb0_body\").progressbar({\r\tvalue: 0\r});\r"},
        {"sl", "\r$(\"div#sl_body\").slider({\r\tmin: 1\r});\r"},
        {"dm", "\r$(\"div#dm_date\").datepicker({\r\tonSelect: f()\r});\r"},
        {"tv", "\rvar tv_setting = {\r};\rvar tv_zNodes =[\r\r]\r$.fn.zTree.init($('#tv_ztree'), tv_setting, tv_zNodes);\r"},
        {"cb", "\r$('#cb').tvcheckbox({skin:'a'});"},
        {"bt", ""},
    };
    // The row name is streamed into the failure message, since the line number alone would not
    // tell which widget differs.
    for (const auto& row : rows)
        EXPECT_EQ(widget(QLatin1String(row.name)), QString::fromUtf8(row.script)) << row.name;
}

// The same three components are generated under different frames, so a difference in output comes
// from run->frame and not from the page.
TEST_F(PageScript, FrameworkDecidesWhichWidgetsAreSetUp)
{
    const QString comps = scComp(QStringLiteral("t"), QStringLiteral("TJTabControl"), QStringLiteral("<bright>0</bright>")) +
                          scComp(QStringLiteral("cb"), QStringLiteral("TJCheckBox")) + scComp(QStringLiteral("sp"), QStringLiteral("TJUpDownEdit"));
    const QString style = scStyle(QStringLiteral("TJCheckBox"), QStringLiteral("<type>1</type>"));
    make(QStringLiteral("html5"), comps, QString(), style);
    // Under html5 the tabs are set up with siteTabs and ids joined by a hyphen, t-tabs and t-body,
    // where the Jquery frame uses t_body.
    EXPECT_EQ(widget(QStringLiteral("t")), QStringLiteral("\r$('#t-tabs').siteTabs('t-body');\r"));
    EXPECT_EQ(widget(QStringLiteral("cb")), QString());
    // A second make() rewrites the style file and replaces the run, so the calls after it see just
    // the Ext4.1 frame.
    make(QStringLiteral("Ext4.1"), comps, QString(), style);
    EXPECT_EQ(widget(QStringLiteral("sp")), QString());
}

// Values printed as bare numbers are not quoted in the script, so text in their place would become
// code. The run has to stop with an error that lets the user find the value on the page.
TEST_F(PageScript, NonNumericNumbersEndTheRunByName)
{
    // The bad values differ on purpose: one begins with a digit, two are plain words, and one
    // keeps its per cent sign, so that neither a leading digit nor a valid unit lets a value
    // through.
    make(QStringLiteral("Jquery"),
         scComp(QStringLiteral("sp"), QStringLiteral("TJUpDownEdit"), QStringLiteral("<minValue>1);alert(1</minValue>")) +
             scComp(QStringLiteral("t"), QStringLiteral("TJTabControl"), QStringLiteral("<bright>abc</bright>")) +
             scComp(QStringLiteral("g"), QStringLiteral("TJDataGrid"), QStringLiteral("<width>wide</width>")) +
             scComp(QStringLiteral("pb"), QStringLiteral("TJProgressBar"), QStringLiteral("<progress>x);y%</progress>")),
         QString(), scStyle(QStringLiteral("TJDataGrid"), QStringLiteral("<javascript>@datagridParameters@</javascript>")));
    // The templ flag marks the grid, whose width is read while its style template is filled; the
    // other three fail in createWidgetScript().
    const struct {
        const char* name;
        const char* element;
        bool templ;
    } rows[] = {{"sp", "minValue", false}, {"t", "bright", false}, {"g", "width", true}, {"pb", "progress", false}};
    for (const auto& row : rows) {
        try {
            // The returned text is thrown away, because what counts is the exception. Another
            // exception type would pass the handler below and be reported by gtest as a failure.
            row.templ ? templ(QLatin1String(row.name)) : widget(QLatin1String(row.name));
            ADD_FAILURE() << row.name << " did not end the run";
        } catch (const GenerateError& e) {
            // The message has to name the page and the component, both in quotes, and the element
            // with the bad value. The quotes matter for short names such as t or g, which would
            // otherwise match almost any sentence.
            EXPECT_TRUE(e.text().contains(QStringLiteral("\"P1\""))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("\"") + QLatin1String(row.name) + QStringLiteral("\""))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String(row.element))) << e.text().toStdString();
        }
    }
}

// ---- tree nodes ----

QString scTree(const QString& expand, const QString& extra = QString())
{
    // Nodes refer to their parent by id, with 0 for the top level: A holds A1, A1 holds A11, and B
    // stands alone. The node called lost names the parent 8, which does not exist, so it cannot be
    // reached from the top and must be missing from the output.
    return QStringLiteral("<expandLevel>%1</expandLevel><tree><treeview>"
                          "<n><id>1</id><pareantId>0</pareantId><name>A</name></n>"
                          "<n><id>2</id><pareantId>1</pareantId><name>A1</name></n>"
                          "<n><id>4</id><pareantId>2</pareantId><name>A11</name></n>"
                          "<n><id>3</id><pareantId>0</pareantId><name>B</name></n>"
                          "<n><id>9</id><pareantId>8</pareantId><name>lost</name></n>%2"
                          "</treeview></tree>")
        .arg(expand, extra);
}

// A node with children is open when its level is below expandLevel. With 2, A on level 1 is open
// and A1 on level 2 is not; with 3 both are.
TEST_F(PageScript, TreeNodesOpenByExpandLevel)
{
    // The word no closes all nodes, and both all and an empty value open them.
    const struct {
        const char* expand;
        const char* level1;
        const char* level2;
    } rows[] = {{"1", "", ""}, {"2", ", open: true", ""}, {"3", ", open: true", ", open: true"},
                {"no", "", ""}, {"all", ", open: true", ", open: true"}, {"", ", open: true", ", open: true"}};
    for (const auto& row : rows) {
        make(QStringLiteral("Jquery"), scComp(QStringLiteral("t"), QStringLiteral("TJTreeView"), scTree(QLatin1String(row.expand))));
        // A11 and B have no children and get no open option, not even with all. Nodes of one level
        // are joined by a comma and no comma follows the last, which the exact comparison also
        // checks.
        const QString expected = QStringLiteral("var t_zNodes =[\r\t{ name:'A'") + QLatin1String(row.level1) +
                                 QStringLiteral(",\r\n\t\tchildren: [\r\n\t\t{ name:'A1'") + QLatin1String(row.level2) +
                                 QStringLiteral(",\r\n\t\t\tchildren: [\r\n\t\t\t\t{ name:'A11'}\r\n\t\t\t]}\r\n\t\t]},\r\n\t{ name:'B'}\r]\r");
        EXPECT_EQ(run->createZTreeNodes(*run->page.find(QStringLiteral("t"))), expected) << row.expand;
    }
}

TEST_F(PageScript, TreeCaptionsEscapedAndIdCyclesCut)
{
    // A repeated id below itself would recurse forever; a caption with quotes or </script> would end the script.
    make(QStringLiteral("Jquery"),
         scComp(QStringLiteral("t"), QStringLiteral("TJTreeView"),
                QStringLiteral("<expandLevel>no</expandLevel><tree><treeview>"
                               "<n><id>1</id><pareantId>0</pareantId><name>it's &lt;/script&gt; \\ x</name></n>"
                               "<n><id>2</id><pareantId>1</pareantId><name>c</name></n>"
                               "<n><id>1</id><pareantId>2</pareantId><name>again</name></n>"
                               "</treeview><treeId><i>2</i></treeId><treeLinkId><i>url|http://x.org/?a='b'</i></treeLinkId>"
                               "<treeTargetId><i>_blank</i></treeTargetId></tree>")));
    const QString s = run->createZTreeNodes(*run->page.find(QStringLiteral("t")));
    EXPECT_TRUE(s.contains(QStringLiteral("{ name:'it\\'s \\u003c/script\\u003e \\\\ x',")));
    // The link and target belong to node 2, as named in treeId. The part up to the bar, url, is
    // not printed with the address, and quotes inside the address are escaped like those in
    // captions.
    EXPECT_TRUE(s.contains(QStringLiteral("{ name:'c', url:'http://x.org/?a=\\'b\\'', target:'_blank'}")));
    // The second node with id 1 hangs below node 2, which hangs below the first node 1. Output
    // stops there, so node c also has no children list.
    EXPECT_FALSE(s.contains(QStringLiteral("again")));
}

// ---- template-filled widgets and dialog actions ----

QString scGrid(const QString& name, const QString& elements)
{
    // The first row supplies the column titles and widths, the second the data. Its cells hold
    // both kinds of quote, an end tag, a line break and a backslash, so one row covers the
    // escaping needed inside a single-quoted string.
    return scComp(name, QStringLiteral("TJDataGrid"),
                  elements + QStringLiteral("<datatable><tr><td width=\"80\">H'1</td><td width=\"90\">H2</td></tr>"
                                            "<tr><td>a\"b'c</td><td>&lt;/script&gt;\nx\\</td></tr></datatable>"));
}

// Follows the style template of a grid: @id@ becomes the component's id and @datagridParameters@
// the whole run of jqGrid statements, not just the option object.
TEST_F(PageScript, GridStatements)
{
    // The three grids differ in paging, row count and width: g has rowNum 0, h switches paging to
    // 1, and k has both an absolute and a relative width.
    make(QStringLiteral("Jquery"),
         scGrid(QStringLiteral("g"), QStringLiteral("<width>401</width><height>300</height><paging>0</paging><rowNum>0</rowNum>")) +
             scGrid(QStringLiteral("h"), QStringLiteral("<width>400</width><height>300</height><paging>1</paging><rowNum>5</rowNum>")) +
             scGrid(QStringLiteral("k"), QStringLiteral("<width>300</width><height>300</height><paging>0</paging><rowNum>7</rowNum><rWidth>50</rWidth>")),
         QString(), scStyle(QStringLiteral("TJDataGrid"), QStringLiteral("<javascript>&lt;@id@&gt;@datagridParameters@</javascript>")));
    // With paging 0 a height of 300 is printed as 250, leaving 50 for the rest of the grid, and a
    // pager is added. Columns are named A0 and A1 by position, and the data row uses the same
    // names as keys. The double quote stays as it is, because the strings are single-quoted. A
    // rowNum of 0 prints no line.
    EXPECT_EQ(templ(QStringLiteral("g")),
              QStringLiteral("<g>\r\tjQuery('#g_table').jqGrid({\r\t\tdatatype: 'local',\r\t\tviewrecords: true,\r"
                             "\t\tcolNames:['H\\'1','H2'],\r\t\tcolModel:[\r\t\t\t{name:'A0',index:'A0', width:80},\r"
                             "\t\t\t{name:'A1',index:'A1', width:90}\r\t\t],\r\t\twidth: 401,\r\t\theight: 250,\r"
                             "\t\tpager: jQuery('#g_pager')\r\t}).navGrid('#g_pager',{edit:false,add:false,del:false});\r"
                             "\t$('#g_table').closest('.ui-jqgrid-bdiv').css({'overflow-y': 'auto'});\r"
                             "\t$('#g_table').jqGrid('addRowData',1,{A0:'a\"b\\'c',A1:'\\u003c/script\\u003e\\nx\\\\'});\r"
                             "\t$('#g_table').trigger('reloadGrid');\r"));
    const QString h = templ(QStringLiteral("h"));
    EXPECT_FALSE(h.contains(QStringLiteral("viewrecords")));
    // With paging 1 there is no pager and only 24 is taken off: 300 becomes 276. Height is then
    // the last option, so no comma may follow it.
    EXPECT_TRUE(h.contains(QStringLiteral("\t\theight: 276\r\t})")));
    EXPECT_FALSE(h.contains(QStringLiteral("pager:")));
    // The relative width wins: rWidth 50 gives '50%' although width is 300. Here rowNum is 7 and
    // gets its line.
    EXPECT_TRUE(templ(QStringLiteral("k")).contains(QStringLiteral(",\r\t\twidth: '50%',\r\t\theight: 250,\r\t\trowNum:7,\r\t\tpager:")));
}

TEST_F(PageScript, DialogOptionsDateFormatsAndActions)
{
    make(QStringLiteral("Jquery"),
         scComp(QStringLiteral("d"), QStringLiteral("TJDialog"),
                QStringLiteral("<open>1</open><width>300</width><height>200</height><left>10</left><top>20</top><popup>9</popup><modal>0</modal>")) +
             scComp(QStringLiteral("d0"), QStringLiteral("TJDialog"), QStringLiteral("<open>0</open><width>1</width><height>2</height><popup>0</popup><resize>1</resize>")) +
             scComp(QStringLiteral("b1"), QStringLiteral("TJButton"), QStringLiteral("<action>open|d</action>")) +
             scComp(QStringLiteral("b2"), QStringLiteral("TJButton"), QStringLiteral("<action>close | d0</action>")) +
             scComp(QStringLiteral("b3"), QStringLiteral("TJButton"), QStringLiteral("<action>open|nobody</action>")) +
             scComp(QStringLiteral("b4"), QStringLiteral("TJButton"), QStringLiteral("<action>toggle|d</action>")) +
             scComp(QStringLiteral("dt"), QStringLiteral("TJDateTimePicker"), QStringLiteral("<dateFormat>yyyy年mm月dd日</dateFormat>")),
         QString(),
         scStyle(QStringLiteral("TJDialog"), QStringLiteral("<javascript>$('#@id@').dialog(@dialogParameters@);</javascript>")) +
             scStyle(QStringLiteral("TJDateTimePicker"), QStringLiteral("<javascript>$('#@id@').datepicker({dateFormat:'@dateFormat@'});</javascript>")));
    // The flags run against their names: open 1 gives autoOpen false, modal 0 gives modal true,
    // and in d0 below open 0 gives autoOpen true and resize 1 gives resizable false. Left 10 and
    // top 20 become position [10,20]. An element missing from the component, such as resize here,
    // prints no option.
    EXPECT_EQ(templ(QStringLiteral("d")),
              QStringLiteral("$('#d').dialog({\r\t\tautoOpen:false\r\t\t,height:200\r\t\t,width:300\r\t\t,modal:true\r\t\t,position:[10,20]\r\t});"));
    EXPECT_EQ(templ(QStringLiteral("d0")), QStringLiteral("$('#d0').dialog({\r\t\tautoOpen:true\r\t\t,height:2\r\t\t,width:1\r\t\t,resizable:false\r\t});"));
    EXPECT_EQ(templ(QStringLiteral("dt")), QStringLiteral("$('#dt').datepicker({dateFormat:'yy年mm月dd日'});"));
    // An action is a verb and a dialog name split by a bar, and blanks around the parts are
    // dropped, as in b2. The verb toggle is neither open nor close, so b4 gets no handler.
    EXPECT_EQ(run->createDialogActions(),
              QStringLiteral("\r$(\"#b1\").click(function(){\r\t$(\"#d\").dialog(\"open\");\r});\r"
                             "\r$(\"#b2\").click(function(){\r\t$(\"#d0\").dialog(\"close\");\r});\r"
                             "\r$(\"#b3\").click(function(){\r\t$(\"#\").dialog(\"open\");\r});\r"));
    // In jQuery UI yy is the four-digit year and y the two-digit one, so each year loses letters:
    // yyyy becomes yy and yy becomes y. This is no plain letter swap, though: mm/dd alone becomes
    // m/d, without leading zeros, and the last row shows the day-first dd/mm/yyyy coming back as
    // mm/dd/yy.
    const char* const formats[][2] = {{"mm/dd/yyyy", "mm/dd/yy"}, {"mm/dd/yy", "mm/dd/y"}, {"yyyy-mm-dd", "yy-mm-dd"},
                                      {"yy-mm-dd", "y-mm-dd"},     {"yyyy/mm/dd", "yy/mm/dd"}, {"yyyy/mm", "yy/mm"},
                                      {"yyyy-mm", "yy-mm"},        {"mm/dd", "m/d"},           {"mm-dd", "m-d"},
                                      {"yyyy年mm月dd日", "yy年mm月dd日"}, {"yy年mm月dd日", "y年mm月dd日"}, {"yyyy年mm月", "yy年mm月"},
                                      {"yy年mm月", "y年mm月"},       {"mm月dd日", "mm月dd日"},     {"dd/mm/yyyy", "mm/dd/yy"}};
    for (const auto& f : formats)
        EXPECT_EQ(TFormCreateAllHtml::jqueryDateFormat(QString::fromUtf8(f[0])), QString::fromUtf8(f[1])) << f[0];
}

// ---- the frame ----

TEST_F(PageScript, OwnScriptPlacementMarkersAndBlock)
{
    // The placement value decides how the page's own script is treated. With this one the marker
    // @#9@ turns into the character with code 9, a tab, and two line ends follow the text.
    make(QStringLiteral("Jquery"), QString(), QStringLiteral("<scriptText>a@#9@b</scriptText><scriptPageIn>js文件前</scriptPageIn>"));
    EXPECT_EQ(run->createPageScript(), QStringLiteral("a\tb\r\r"));
    // With the other placement the same text is put in unchanged, marker included, and starts on a
    // new line.
    make(QStringLiteral("Jquery"), QString(), QStringLiteral("<scriptText>a@#9@b</scriptText><scriptPageIn>js文件后</scriptPageIn>"));
    EXPECT_EQ(run->createPageScript(), QStringLiteral("\ra@#9@b\r"));
    // A script of nothing but blanks and line ends counts as none, so neither the page script nor
    // the block may contain even an empty frame.
    make(QStringLiteral("Jquery"), QString(), QStringLiteral("<scriptText> \r\n </scriptText><scriptPageIn>js文件前</scriptPageIn><scriptLanguage>none</scriptLanguage>"));
    EXPECT_EQ(run->createPageScript(), QString());
    EXPECT_EQ(run->createPageScriptBlock(), QString());
    // Without a placement but with a language the script goes into a script element of its own.
    // The page script then has to stay empty, or the code would run twice.
    make(QStringLiteral("Jquery"), QString(), QStringLiteral("<scriptText>x()</scriptText><scriptLanguage>javascript</scriptLanguage>"));
    EXPECT_EQ(run->createPageScriptBlock(), QStringLiteral("<script language=\"javascript\">\rx()\r</script>\r"));
    EXPECT_EQ(run->createPageScript(), QString());
    make(QStringLiteral("Jquery"), scComp(QStringLiteral("sp"), QStringLiteral("TJUpDownEdit")));
    // Without a layout or resize list the ready handler holds just the widget statements. They are
    // indented on the way in, which turns their inner line ends into \r\n and a tab while the
    // frame keeps bare \r; the mix is part of the expected text.
    EXPECT_EQ(run->createPageScript(), QStringLiteral("$(document).ready(function(){\r\t\r\n\t$(\"#sp_input\").spinner({\r\n\t});\r});\r"));
}

// ---- charts ----

QString scChart(const QString& type, const QString& extra, const QString& data)
{
    // The htmlId is fixed to c, which is why the expected scripts speak of c_chart and
    // getElementById('c').
    return QStringLiteral("<c><htmlId>c</htmlId><chartType>%1</chartType>%2<chartData>%3</chartData></c>").arg(type, extra, data);
}

// Values are escaped here, so callers pass plain text, even an end tag. An empty string still
// gives a value element, which keeps the positions of the cells after it.
QString scList(const QString& name, const QStringList& values)
{
    QString s = QStringLiteral("<") + name + QLatin1Char('>');
    for (const QString& v : values)
        s += QStringLiteral("<value>") + v.toHtmlEscaped() + QStringLiteral("</value>");
    return s + QStringLiteral("</") + name + QLatin1Char('>');
}

// Parses into a local document that stays alive until the script has been built from its root
// element.
QString scChartScript(const QString& xml)
{
    platform::XmlDocument doc;
    doc.loadFromText(xml);
    return TFormCreateChart::createChartScript(doc.documentElement());
}

// Three columns with different roles: the categories a and b, one y series named S, and a column
// of type value without a title. Built during static initialization from functions in this file,
// so it is ready before a test runs.
const QString scColumnData = scList(QStringLiteral("columnTitle"), {QStringLiteral("T"), QStringLiteral("S"), QString()}) +
                             scList(QStringLiteral("columnType"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("value")}) +
                             scList(QStringLiteral("dataType"), {QStringLiteral("string"), QStringLiteral("int"), QStringLiteral("int")}) +
                             scList(QStringLiteral("column1"), {QStringLiteral("a"), QStringLiteral("b")}) +
                             scList(QStringLiteral("column2"), {QStringLiteral("1"), QStringLiteral("2")}) +
                             scList(QStringLiteral("column3"), {QStringLiteral("5"), QStringLiteral("6")});

TEST(ChartScript, ColumnChartBlock)
{
    // The y column alone becomes a series; the cells 5 and 6 of the value column do not appear.
    // Category cells are quoted and int cells are not. Without a legend element the legend is
    // hidden but still lists S.
    EXPECT_EQ(scChartScript(scChart(QStringLiteral("column"), QString(), scColumnData)),
              QStringLiteral("var c_chart = echarts.init(document.getElementById('c'));\r"
                             "c_chart.setOption({\r\ttooltip : {\r\t\ttrigger: 'axis'\r\t},\r"
                             "\tlegend: {\r\t\tshow: false,\r\t\tdata:['S']\r\t},\r"
                             "\txAxis: [\r\t\t{\r\t\t\ttype: 'category',\r\t\t\tdata: ['a','b']\r\t\t}\r\t],\r"
                             "\tyAxis: [\r\t\t{\r\t\t\ttype: 'value'\r\t\t}\r\t],\r"
                             "\tseries : [\r\t\t{\r\t\t\tname:'S',\r\t\t\ttype:'bar',\r\t\t\tdata:[1, 2]\r\t\t}\r\t]\r});\r"));
}

TEST(ChartScript, HeadsAndLegends)
{
    // No theme and the theme default give the same call with one argument. Another name is put
    // behind the word theme without quotes, so dark becomes themedark, a JavaScript variable the
    // page has to provide.
    const struct {
        const char* extra;
        const char* head;
    } heads[] = {{"", "('c'));"}, {"<theme>default</theme>", "('c'));"}, {"<theme>dark</theme>", "('c'),themedark);"},
                 {"<theme>macarons</theme>", "('c'),thememacarons);"}};
    for (const auto& h : heads)
        EXPECT_TRUE(scChartScript(scChart(QStringLiteral("line"), QLatin1String(h.extra), scColumnData))
                        .startsWith(QStringLiteral("var c_chart = echarts.init(document.getElementById") + QLatin1String(h.head)))
            << h.extra;
    // The setting reads vertical part first, then horizontal. Left and right print x, center and
    // bottom in the first part print y, while top and a horizontal center print nothing, so
    // top_center gives the same text as an unknown value.
    const struct {
        const char* legend;
        const char* lines;
    } legends[] = {{"no", "\t\tshow: false,\r"},
                   {"top_left", "\t\tx: 'left',\r"},
                   {"top_center", ""},
                   {"top_right", "\t\tx: 'right',\r"},
                   {"center_left", "\t\tx: 'left',\r\t\ty: 'center',\r"},
                   {"center_center", "\t\ty: 'center',\r"},
                   {"center_right", "\t\tx: 'right',\r\t\ty: 'center',\r"},
                   {"bottom_left", "\t\tx: 'left',\r\t\ty: 'bottom',\r"},
                   {"bottom_center", "\t\ty: 'bottom',\r"},
                   {"bottom_right", "\t\tx: 'right',\r\t\ty: 'bottom',\r"},
                   {"elsewhere", ""}};
    // The search text runs from the opening of the legend to its data line, so an extra or
    // reordered line between them fails the test too.
    for (const auto& l : legends)
        EXPECT_TRUE(scChartScript(scChart(QStringLiteral("column"), QStringLiteral("<legend>%1</legend>").arg(QLatin1String(l.legend)), scColumnData))
                        .contains(QStringLiteral("\tlegend: {\r") + QLatin1String(l.lines) + QStringLiteral("\t\tdata:['S']\r")))
            << l.legend;
    // A pie legend joins with ", " and lists every cell.
    EXPECT_TRUE(scChartScript(scChart(QStringLiteral("pie"), QString(), scColumnData)).contains(QStringLiteral("\t\tdata:['a', 'b']\r")));
}

// Axis bounds are returned as text and depend on the cells and on the list name. Without cells, or
// with the cell x beside 5 and 7, they are 200 and 0.
TEST(ChartScript, AxisBounds)
{
    // Worked values for column2: the maximum 3 gives 4, 10 gives 20 and 120 gives 200; the minimum
    // -45 gives -50 and -5 gives -10. Fractions move by one, so 0.5 gives 1.5 and -0.05 gives
    // -1.05. For column3 the same cells can differ: 0.5 gives 1.6 and -45 gives -100. Zero stays
    // inside the range, so positive data starts at 0.
    const struct {
        QStringList cells;
        const char* list;
        const char* max;
        const char* min;
    } rows[] = {
        {{}, "column2", "200", "0"},
        {{}, "column3", "200", "0"},
        {{"0.5"}, "column2", "1.5", "0"},
        {{"0.5"}, "column3", "1.6", "0"},
        {{"0", "3"}, "column2", "4", "0"},
        {{"-45", "10"}, "column2", "20", "-50"},
        {{"-45", "10"}, "column3", "20", "-100"},
        {{"x", "5", "7"}, "column2", "200", "0"},
        {{"120"}, "column2", "200", "0"},
        {{"0.05"}, "column2", "1.05", "0"},
        {{"-0.05"}, "column2", "0", "-1.05"},
        {{"-5", "-3"}, "column2", "0", "-10"}, // all negative: the upper bound is still a number
    };
    for (const auto& r : rows) {
        platform::XmlDocument doc;
        doc.loadFromText(QStringLiteral("<c><chartData>") + scList(QLatin1String(r.list), r.cells) + QStringLiteral("</chartData></c>"));
        EXPECT_EQ(TFormCreateChart::axisMax(doc.documentElement(), QLatin1String(r.list)), QLatin1String(r.max)) << r.cells.join(',').toStdString() << r.list;
        EXPECT_EQ(TFormCreateChart::axisMin(doc.documentElement(), QLatin1String(r.list)), QLatin1String(r.min)) << r.cells.join(',').toStdString() << r.list;
    }
}

TEST(ChartScript, TextsEscapedAndEveryTypeGivesAScript)
{
    // Titles and cells with quotes, backslashes, line breaks and </script> stay inside their strings.
    const QString data = scList(QStringLiteral("columnTitle"), {QStringLiteral("k"), QStringLiteral("it's \\ </script>"), QStringLiteral("v")}) +
                         scList(QStringLiteral("columnType"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("value")}) +
                         scList(QStringLiteral("dataType"), {QStringLiteral("string"), QStringLiteral("int"), QStringLiteral("string")}) +
                         scList(QStringLiteral("column1"), {QStringLiteral("a'\nb"), QStringLiteral("c")}) +
                         scList(QStringLiteral("column2"), {QStringLiteral("1"), QString()}) +
                         scList(QStringLiteral("column3"), {QStringLiteral("p"), QStringLiteral("q")});
    // The column chart shows the escaping in all three places: the series title in the legend, the
    // category cells, and the numeric data.
    const QString s = scChartScript(scChart(QStringLiteral("column"), QString(), data));
    EXPECT_TRUE(s.contains(QStringLiteral("data:['it\\'s \\\\ \\u003c/script\\u003e']")));
    EXPECT_TRUE(s.contains(QStringLiteral("data: ['a\\'\\nb','c']")));
    // An empty cell in a numeric column becomes '-', which ECharts draws as a gap. Leaving it out
    // would move later values to the wrong category.
    EXPECT_TRUE(s.contains(QStringLiteral("data:[1, '-']")));
    // The types place titles and cells in different parts of the script, so the same awkward data
    // goes through all of them. The unknown type other must also give a script that is closed
    // properly.
    for (const char* type : {"column", "bar", "line", "pie", "area", "point", "doughnut", "bubble", "gauge", "radar", "column_line", "other"}) {
        const QString t = scChartScript(scChart(QLatin1String(type), QString(), data));
        EXPECT_TRUE(t.endsWith(QStringLiteral("\t]\r});\r"))) << type;
        // This sequence inside a script element could end it early, so it may not appear in any
        // chart type.
        EXPECT_FALSE(t.contains(QStringLiteral("</"))) << type;
    }
    // A radar without a text column has no series data; a gauge without rows has its defaults.
    EXPECT_TRUE(scChartScript(scChart(QStringLiteral("radar"), QString(), QString()))
                    .endsWith(QStringLiteral("\t\t\tdata:[\r\t\t\t]\r\t\t}\r\r\t]\r});\r")));
    // With no rows the gauge still needs one data entry: its value is '-' and its name empty, on a
    // scale from 0 to 100.
    EXPECT_TRUE(scChartScript(scChart(QStringLiteral("gauge"), QString(), QString()))
                    .contains(QStringLiteral("\t\t\tmin:0,\r\t\t\tmax:100,\r\t\t\tdata:[{value: '-', name: ''}]\r\t\t}\r\r\t]")));
}

// ---- Ext script file ----

TEST_F(PageScript, ExtScriptFileLayoutAndFreshness)
{
    make(QStringLiteral("Ext4.1"), scComp(QStringLiteral("b"), QStringLiteral("TJButton")),
         QStringLiteral("<scriptText>own()</scriptText><scriptPageIn>js文件后</scriptPageIn>"));
    const QString file = project + QStringLiteral("site/p.js");
    // An older file is put in place first, to show that the script replaces its content and does
    // not append to it.
    testsupport::writeBytes(file, "old line\r\n");
    // The blank template is removed before the call, so the script file has to come out complete
    // without it.
    QFile::remove(nativeDir() + QStringLiteral("componentstyle/blankjs.htm"));
    // The script is named after the part before the first dot: p.one.html gives p.js, not
    // p.one.js.
    run->createExtPageScript(QStringLiteral("p.one.html"));
    const QByteArray written = testsupport::readBytes(file);
    // The require line comes from the component types on the page, here the button, and has to
    // stand before Ext.onReady. Unlike the page scripts above, this file uses \r\n line ends.
    EXPECT_TRUE(written.startsWith("Ext.require('Ext.button.*');\r\n\r\nExt.onReady(function(){\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("\tvar b_obj = new Ext.button.Button({\r\n")) << written.constData();
    // The page's own script follows the closed onReady block, as its placement value asks, so it
    // is not inside that function.
    EXPECT_TRUE(written.endsWith("});\r\n\r\nown()\r\n")) << written.constData();
    EXPECT_FALSE(written.contains("old line"));
    // Text made up of commas and white space counts as empty, while a single other character keeps
    // the whole text, leading comma included. QString treats null and empty as equal, so these
    // checks accept either.
    EXPECT_EQ(TFormCreateAllHtml::emptyIfOnlyCommas(QStringLiteral(" ,\r\n,\t")), QString());
    EXPECT_EQ(TFormCreateAllHtml::emptyIfOnlyCommas(QStringLiteral(",a")), QStringLiteral(",a"));
    EXPECT_EQ(TFormCreateAllHtml::emptyIfOnlyCommas(QString()), QString());
}

} // namespace
