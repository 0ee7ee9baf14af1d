/*
 * Builds small pages from XML text, runs one Ext script writer at a time on them and compares the
 * script text it returns, mostly character for character. The free helpers put together the markup
 * of components, value lists and tree items. The fixture's make() turns that markup into a
 * prepared run and a fresh writer, which the other fixture helpers use, so each test calls make()
 * first and calls it again for every new page. Expected texts show the two line endings in use:
 * the outer lines of a statement end in CR, while nested item blocks have CR LF inside.
 */
#include "generator/UnitCreateAllHtml.h"
#include "generator/extjs/UnitCreateAllHtmlExt.h"
#include "generator/extjs/extscript.h"
#include "platform/paths.h"
#include "support/harness.h"
#include <QDir>
#include <gtest/gtest.h>

// The Ext4.1 page script writers on small pages given as text; expected texts are exact,
// CR and CR LF included.

namespace {

using extjs::ExtScript;

// The name also becomes the htmlId, so tests look a component up and recognise its script variable
// by the same word: "btn" gives btn_obj. `extra` is raw markup and is not escaped here, so callers
// write entities themselves, as in "a=1&amp;b=2".
QString exComp(const QString& name, const QString& type, const QString& extra = QString(),
               const QString& pareant = QStringLiteral("jFormRoot"))
{
    // The four-argument arg() replaces all places in one pass, so a percent sign within `extra`,
    // such as "70%", is never taken for a place marker. Chained single arg() calls would scan the
    // inserted text again.
    return QStringLiteral("<c><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%1</htmlId>%4</c>")
        .arg(name, type, pareant, extra);
}

// exList("name", {"a|1", "b"}) gives <name><v>a|1</v><v>b</v></name>. An empty value still writes
// its own <v></v>, which matters because several lists are read in parallel by position: dropping
// it would shift every later value to the wrong partner.
QString exList(const QString& element, const QStringList& values)
{
    QString s = QStringLiteral("<") + element + QLatin1Char('>');
    for (const QString& v : values)
        s += QStringLiteral("<v>") + v.toHtmlEscaped() + QStringLiteral("</v>");
    return s + QStringLiteral("</") + element + QLatin1Char('>');
}

// The items stay a flat list, and nesting comes from pareantId alone, with "0" as the top level.
// Each inner list must hold three strings, since i[0] to i[2] are read without a length check.
// Only the name is escaped.
QString exItems(const QList<QStringList>& items) // id, pareantId, name
{
    QString s = QStringLiteral("<treeview>");
    for (const QStringList& i : items)
        s += QStringLiteral("<treenode><id>%1</id><pareantId>%2</pareantId><name>%3</name></treenode>").arg(i[0], i[1], i[2].toHtmlEscaped());
    return s + QStringLiteral("</treeview>");
}

// run and script are null until make() is called, so comp(), config() and onReady() must not come
// before it. script is constructed on *run and declared after it, so it is destroyed first.
class ExtScriptTest : public ProgramFolderTest {
protected:
    // Each call replaces run and script, which gives every case of a loop a clean page with
    // nothing left from the case before. References obtained through comp() do not outlive the
    // next call.
    TFormCreateAllHtml& make(const QString& components, const QString& version = QStringLiteral("4.1"))
    {
        // filePath() keeps the trailing slash of "proj/", and the lines below rely on it when they
        // append "pages" and "site" directly.
        const QString project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        TFormCreateAllHtml::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(project);
        o.target = platform::fs::designer(project + QStringLiteral("site"));
        o.mode = QStringLiteral("all");
        // The run gets an empty set of callbacks and is not started. The tests call single writers
        // instead, so the values a writer may ask for are set by hand on the next lines.
        run = std::make_unique<TFormCreateAllHtml>(o, TFormCreateAllHtml::Callbacks{});
        run->frame = QStringLiteral("Ext4.1");
        run->frameVersion = version;
        run->currentPageName = QStringLiteral("P1");
        run->page.loadFromText(QStringLiteral("<page><componet>") + components + QStringLiteral("</componet></page>"));
        platform::XmlDocument main;
        // The project tree knows one page, id 2 with the output name two.html. The links in these
        // tests use the "url|" form, so they carry their address themselves.
        main.loadFromText(QStringLiteral("<project><treeView><tree><id>2</id><fliename>page2.xml</fliename><htmlfile>two.html</htmlfile></tree></treeView></project>"));
        run->project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
        // The old writer was built on the run that was just replaced, so a new one has to be made
        // here, after the page and the project are loaded, before anything else uses script.
        script = std::make_unique<ExtScript>(*run);
        return *run;
    }
    // The result of find() is dereferenced unchecked, so the name must be on the current page. The
    // page belongs to run; keep no reference across a make() call.
    const sitegen::Comp& comp(const QString& name) { return *run->page.find(name); }
    QString config(const QString& name, const QString& owner = QString()) { return script->createComponentConfig(comp(name), owner); }
    // Writes the script of the whole page rather than of one component. Tests use it where the
    // order between statements matters, or where an error must end the run.
    QString onReady() { return TFormCreateAllHtmlExt::createOnReadyScript(*run); }

    std::unique_ptr<TFormCreateAllHtml> run;
    std::unique_ptr<ExtScript> script;
};

// Checks the data stores that combo boxes and grids refer to by name, such as c1_store, beginning
// with a page that has no components and therefore gives an empty script.
TEST_F(ExtScriptTest, StoresOfComboBoxesAndGrids)
{
    make(QString());
    EXPECT_EQ(onReady(), QString());

    // "a|1" is split at the bar into label and value, while "b" has no bar and gets an empty
    // value. c2 has no list at all and must still get a store, with empty data, because its
    // variable is named by the box.
    make(exComp(QStringLiteral("c1"), QStringLiteral("TJComboBox"), QStringLiteral("<list>") + exList(QStringLiteral("name"), {"a|1", "b"}) + QStringLiteral("</list>")) +
         exComp(QStringLiteral("c2"), QStringLiteral("TJComboBox"), QStringLiteral("<pareant>x</pareant>")));
    const QString stores = script->createComboStore(comp(QStringLiteral("c1"))) + script->createComboStore(comp(QStringLiteral("c2")));
    EXPECT_EQ(stores, QStringLiteral("\rvar c1_store = new Ext.data.SimpleStore({\r\tfields : ['label', 'value'],\r\tdata : [['a', '1'],['b', '']]\r});\r"
                                     "\rvar c2_store = new Ext.data.SimpleStore({\r\tfields : ['label', 'value'],\r\tdata : []\r});\r"));

    // The first table row only sets the number of fields: three cells give A1 to A3, and the cell
    // texts x, y and z do not appear in the store. The data starts with the second row.
    const QString table = QStringLiteral("<datatable><tr><td>x</td><td>y</td><td>z</td></tr></datatable>");
    const QString rows = QStringLiteral("<datatable><tr><td>x</td><td>y</td></tr><tr><td>1</td><td>it's</td></tr><tr><td>3</td><td>4</td></tr></datatable>");
    struct Case { QString version, paging, rowNum, table, want; };
    // The part after the fields and the page size is the same for every case, so it is kept once.
    // It ends at the open bracket of the data, which each case closes itself.
    const QString tail = QStringLiteral("\tproxy: {\r\t\ttype: 'memory',\r\t\treader: {\r\t\t\ttype: 'array'\r\t\t}\r\t},\r\tdata: [");
    // The plain Ext.data.Store appears for version "5.0" exactly; "5.0 " with a trailing blank
    // gets the paging store. The page size is written for paging "0" with a number, and as it
    // stands: " 20" leaves two blanks after the colon. Paging "1", a blank row number and letters
    // leave the key out. In the case with rows, the quote of it's is escaped and every row after
    // the first begins with a comma on its own line.
    const QList<Case> cases{
        {"4.1", "0", " 20", table, "\rvar g_store = new Ext.ux.data.PagingStore({\r\tfields : ['A1', 'A2', 'A3'],\r\tpageSize:  20,\r" + tail + "]\r});\r"},
        {"5.0", "0", "0", table, "\rvar g_store = new Ext.data.Store({\r\tfields : ['A1', 'A2', 'A3'],\r" + tail + "]\r});\r"},
        {"5.0 ", "1", "20", table, "\rvar g_store = new Ext.ux.data.PagingStore({\r\tfields : ['A1', 'A2', 'A3'],\r" + tail + "]\r});\r"},
        {"4.1", "0", " \t", rows, "\rvar g_store = new Ext.ux.data.PagingStore({\r\tfields : ['A1', 'A2'],\r" + tail +
                                     "['1', 'it\\'s']\r\t\t,['3', '4']\r]\r});\r"},
        // A grid without rows has no fields; a letter page size is left out.
        {"4.1", "0", "ab", QString(), "\rvar g_store = new Ext.ux.data.PagingStore({\r\tfields : [],\r" + tail + "]\r});\r"},
    };
    for (const Case& c : cases) {
        make(exComp(QStringLiteral("g"), QStringLiteral("TJDataGrid"), "<paging>" + c.paging + "</paging><rowNum>" + c.rowNum + "</rowNum>" + c.table), c.version);
        EXPECT_EQ(script->createGridStore(comp(QStringLiteral("g"))), c.want) << qPrintable(c.version + "/" + c.rowNum);
    }
}

// A progress bar's value is not part of its configuration but a separate updateProgress call. How
// the bar is reached in that call depends on where it stands, so one bar lies in a panel and one
// on the page.
TEST_F(ExtScriptTest, ProgressUpdatesAndBadProgress)
{
    // The bar in p_panel has no variable of its own and is fetched by id with Ext.getCmp, where
    // 70% becomes 0.7. The bar on the page has the variable top_obj, and its call directly follows
    // its own statement.
    make(exComp(QStringLiteral("p"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>fit</layout>")) +
         exComp(QStringLiteral("bar"), QStringLiteral("TJProgressBar"), QStringLiteral("<text>上传</text><progress>70%</progress>"), QStringLiteral("p_panel")) +
         exComp(QStringLiteral("top"), QStringLiteral("TJProgressBar"), QStringLiteral("<width>100</width><height>20</height><text>t</text><progress>50</progress>")));
    const QString all = onReady();
    EXPECT_TRUE(all.contains(QStringLiteral("\rExt.getCmp('bar').updateProgress(0.7,'上传',true);\r"))) << qPrintable(all);
    // A bar on the page takes its value from its own statement; "50" without "%" is 50%.
    EXPECT_TRUE(all.contains(QStringLiteral("\r});\rtop_obj.updateProgress(0.5,'t',true);\r"))) << qPrintable(all);
    // Two bars must give two calls in total. A higher count would mean that one bar was met by
    // both the page walk and the panel walk.
    EXPECT_EQ(all.count(QStringLiteral("updateProgress")), 2);

    // The percent is turned into a fraction without trailing zeros: 100% gives 1 and 5% gives
    // 0.05. Both "0" and an empty element give 0, so a missing value is no error, unlike letters.
    for (const QString& p : {QStringLiteral("100%"), QStringLiteral("5%"), QStringLiteral("0"), QString()}) {
        make(exComp(QStringLiteral("b"), QStringLiteral("TJProgressBar"), "<progress>" + p + "</progress>"));
        const QString want = p == "100%" ? "1" : p == "5%" ? "0.05" : "0";
        EXPECT_EQ(script->progressValue(comp(QStringLiteral("b"))), want) << qPrintable(p);
    }
    make(exComp(QStringLiteral("b"), QStringLiteral("TJProgressBar"), QStringLiteral("<progress>abc</progress>")));
    try {
        onReady();
        // Reached only when onReady() returns normally, so the test fails if the bad value is
        // quietly accepted.
        ADD_FAILURE() << "a letter progress must end the run";
    } catch (const sitegen::GenerateError& e) {
        // The message has to name both the component and the element, so that a user can find the
        // setting that ended the run.
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"b\"")) && e.text().contains(QStringLiteral("progress"))) << qPrintable(e.text());
    }
}

// The page has two charts and two combo boxes, in mixed order. Each require line must still come
// once, so the lines depend on which kinds are present and not on how many components there are.
TEST_F(ExtScriptTest, RequireLinesOfChartsAndComboBoxes)
{
    make(exComp(QStringLiteral("a"), QStringLiteral("TJChart")) + exComp(QStringLiteral("b"), QStringLiteral("TJComboBox")) +
         exComp(QStringLiteral("c"), QStringLiteral("TJComboBox")) + exComp(QStringLiteral("d"), QStringLiteral("TJChart")));
    EXPECT_EQ(TFormCreateAllHtmlExt::createRequires(run->page),
              QStringLiteral("Ext.require('Ext.data.ArrayStore');\rExt.require('Ext.chart.*');\r"
                             "Ext.require('Ext.form.field.ComboBox');\rExt.require('Ext.data.SimpleStore');\r"));
}

// The parent's layout decides which size keys a child may carry. The cases pair each layout with
// fixed sizes (width, height) and relative ones (rWidth, rHeight), and "noHeight" stands for a
// caller that wants no fixed height.
TEST_F(ExtScriptTest, LayoutEntriesByParentLayout)
{
    make(exComp(QStringLiteral("w"), QStringLiteral("TJLabel")));
    struct Case { QString mode, layout; extjs::Place p; QString want; };
    const extjs::Place base{"5", "6", "100", "30", "", "", ""};
    // Copies the base place and changes only the region and the relative sizes, so each case shows
    // just what differs from 5, 6, 100 and 30.
    auto with = [&](QString region, QString rw, QString rh) { extjs::Place p = base; p.region = region; p.rWidth = rw; p.rHeight = rh; return p; };
    // In a border layout the trimmed region picks the axis: west and east take a width, north and
    // south a height, center neither. A relative size wins over the fixed one, and a blank one
    // falls back to it. Along a box's own direction a relative size is a flex, across it a
    // percentage: vbox with rHeight 2 gives flex 2, with rWidth 60 gives '60%'. An anchor with
    // only a height keeps its leading blank, ' 40%', even under "noHeight". Layout names are case
    // sensitive, so "VBOX" gets plain width and height.
    const QList<Case> cases{
        {"", "", base, ",\r\twidth: 100,\r\theight: 30"},
        {"", "absolute", base, ",\r\tx: 5,\r\ty: 6,\r\twidth: 100,\r\theight: 30"},
        {"noHeight", "absolute", base, ",\r\tx: 5,\r\ty: 6,\r\twidth: 100"},
        {"", "fit", base, ""},
        {"", "accordion", base, ""},
        {"", "border", with("center", "", ""), ""},
        {"", "border", with(" west ", "30", ""), ",\r\twidth: '30%'"},
        {"", "border", with("east", " ", ""), ",\r\twidth: 100"},
        {"", "border", with("north", "", " "), ",\r\theight: 30"},
        {"noHeight", "border", with("north", "", ""), ""},
        {"", "border", with("south", "", "25"), ",\r\theight: '25%'"},
        {"", "anchor", with("", "50", "40"), ",\r\tanchor: '50% 40%'"},
        {"", "anchor", with("", "50", ""), ",\r\tanchor: '50%',\r\theight: 30"},
        {"noHeight", "anchor", with("", "50", ""), ",\r\tanchor: '50%'"},
        {"noHeight", "anchor", with("", "", "40"), ",\r\twidth: 100,\r\tanchor: ' 40%'"},
        {"", "anchor", base, ",\r\twidth: 100,\r\theight: 30"},
        {"", "vbox", with("", "", "2"), ",\r\twidth: 100,\r\tflex: 2"},
        {"", "vbox", with("", "60", ""), ",\r\twidth: '60%',\r\theight: 30"},
        {"noHeight", "vbox", with("", "", "2"), ",\r\twidth: 100"},
        {"", "hbox", with("", "3", ""), ",\r\tflex: 3,\r\theight: 30"},
        {"", "hbox", with("", "", "70"), ",\r\twidth: 100,\r\theight: '70%'"},
        {"", "VBOX", base, ",\r\twidth: 100,\r\theight: 30"},
        // Letter and empty sizes leave their key out.
        {"", "absolute", extjs::Place{"a", "", "1e3", "30", "", "", ""}, ",\r\theight: 30"},
        {"", "hbox", with("", "x", ""), ",\r\theight: 30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(script->createLayoutConfig(c.mode, c.layout, c.p, comp(QStringLiteral("w"))), c.want)
            << qPrintable(c.mode + "/" + c.layout + "/" + c.p.region + "/" + c.p.rWidth + "/" + c.p.rHeight);
}

// A child names its parent as the owner's name plus a suffix: "_panel" for a container's body,
// "_sheet" and a number for a tab. The test follows that name back to the owner's layout and
// spacing, then to the margins made from them.
TEST_F(ExtScriptTest, ParentLayoutSpacingAndMargins)
{
    // A tab entry is split at the bars: the second field is the layout and the fourth the spacing,
    // so "C|hbox|5|12|start|top|true" gives hbox and 12. Short entries such as "A|fit" are
    // allowed. "box" and "box1" stand together so that a match by name prefix would find the wrong
    // owner.
    make(exComp(QStringLiteral("box"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>vbox</layout><spacing>8</spacing>")) +
         exComp(QStringLiteral("a"), QStringLiteral("TJButton"), QString(), QStringLiteral("box_panel")) +
         exComp(QStringLiteral("b"), QStringLiteral("TJButton"), QString(), QStringLiteral("box_panel")) +
         exComp(QStringLiteral("c"), QStringLiteral("TJButton"), QString(), QStringLiteral("box_panel")) +
         // names holding "_": the tab number follows the owner's name and "_sheet"
         exComp(QStringLiteral("my_tabs"), QStringLiteral("TJTabControl"), QStringLiteral("<layout>fit</layout><list>") +
                QStringLiteral("<v>A|fit</v><v>B|absolute|||</v><v>C|hbox|5|12|start|top|true</v></list>")) +
         exComp(QStringLiteral("box1"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>hbox</layout>")) +
         exComp(QStringLiteral("d"), QStringLiteral("TJButton"), QString(), QStringLiteral("box1_panel")) +
         exComp(QStringLiteral("e"), QStringLiteral("TJButton"), QString(), QStringLiteral("box1_panel")));
    // The page itself has no layout, so components directly on it get no layout-dependent entries
    // from a parent.
    EXPECT_EQ(script->getParentLayout(QStringLiteral("jFormRoot")), QString());
    EXPECT_EQ(script->getParentLayout(QStringLiteral("box_panel")), QStringLiteral("vbox"));
    EXPECT_EQ(script->getParentSpacing(QStringLiteral("box_panel")), QStringLiteral("8"));
    EXPECT_EQ(script->getParentLayout(QStringLiteral("box1_panel")), QStringLiteral("hbox"));
    EXPECT_EQ(script->getParentLayout(QStringLiteral("my_tabs_sheet3")), QStringLiteral("hbox"));
    EXPECT_EQ(script->getParentSpacing(QStringLiteral("my_tabs_sheet3")), QStringLiteral("12"));
    // Tab numbers count from 1, so sheet2 is the entry "B|absolute|||", whose spacing field is
    // present but empty.
    EXPECT_EQ(script->getParentLayout(QStringLiteral("my_tabs_sheet2")), QStringLiteral("absolute"));
    EXPECT_EQ(script->getParentSpacing(QStringLiteral("my_tabs_sheet2")), QString());
    // A missing tab gives empty layout and spacing.
    EXPECT_EQ(script->getParentLayout(QStringLiteral("my_tabs_sheet9")), QString());
    // A suffix that is no number, like an unknown owner on the next line, gives an empty layout
    // rather than an error. The control's own layout "fit" is not used in its place.
    EXPECT_EQ(script->getParentLayout(QStringLiteral("my_tabs_sheetx")), QString());
    EXPECT_EQ(script->getParentLayout(QStringLiteral("nobody_panel")), QString());

    // Takes layout and spacing from the same parent, as the two must belong together for the
    // margin to be right.
    const auto margins = [&](const QString& n, const QString& p) {
        return script->createBoxMargins(n, p, script->getParentLayout(p), script->getParentSpacing(p));
    };
    // The four numbers run top, right, bottom, left. A vbox puts its spacing below a child and an
    // hbox to the right of it. The last child, c, gets no margin, so no gap is left at the end of
    // the box.
    EXPECT_EQ(margins(QStringLiteral("a"), QStringLiteral("box_panel")), QStringLiteral(",\r\tmargins:'0 0 8 0'"));
    EXPECT_EQ(margins(QStringLiteral("b"), QStringLiteral("box_panel")), QStringLiteral(",\r\tmargins:'0 0 8 0'"));
    EXPECT_EQ(margins(QStringLiteral("c"), QStringLiteral("box_panel")), QString());
    EXPECT_EQ(margins(QStringLiteral("d"), QStringLiteral("box1_panel")), QString()); // no spacing
    // "x" is not on the page, so it is not the last child of the tab and receives the margin.
    EXPECT_EQ(script->createBoxMargins(QStringLiteral("x"), QStringLiteral("my_tabs_sheet3"), QStringLiteral("hbox"), QStringLiteral("12")),
              QStringLiteral(",\r\tmargins:'0 12 0 0'"));
    // Spacing has a meaning only along a vbox or hbox; a fit layout writes nothing even when a
    // spacing is given.
    EXPECT_EQ(script->createBoxMargins(QStringLiteral("x"), QStringLiteral("q"), QStringLiteral("fit"), QStringLiteral("12")), QString());
}

// Covers the event entries of a component and the nested text built from a flat tree list,
// including how far the tree is opened at the start.
TEST_F(ExtScriptTest, ListenersAndTreeStores)
{
    // An event needs both a type and a text that is not just white space, so the first two entries
    // disappear without leaving a comma. On a tree, click is written as a bare function, whereas
    // keydown becomes an object bound to the element 'el', with the later lines of its function
    // indented.
    const QString events = QStringLiteral("<events>"
                                          "<e><eventType></eventType><eventText>function(){}</eventText></e>"
                                          "<e><eventType>blur</eventType><eventText> \r\n </eventText></e>"
                                          "<e><eventType>click</eventType><eventText>function(){go();}</eventText></e>"
                                          "<e><eventType>keydown</eventType><eventText>function(){\r\na();}</eventText></e>"
                                          "</events>");
    make(exComp(QStringLiteral("t"), QStringLiteral("TJTreeView"), events));
    EXPECT_EQ(script->createListeners(comp(QStringLiteral("t"))),
              QStringLiteral("\"click\":function(){go();},\r\"keydown\":{\r\telement:\"el\",\r\tfn:function(){\r\n\t\ta();}\r}"));

    const QString head = QStringLiteral("\ttext: 'root',\r\texpanded: true,\r\tchildren: [\r");
    make(exComp(QStringLiteral("t"), QStringLiteral("TJTreeView")));
    EXPECT_EQ(script->createTreeStore(comp(QStringLiteral("t")), QStringLiteral("1")), head + QStringLiteral("\r\t]\r"));

    // Item 5 is its own parent and so cannot be reached from the top level "0"; it must be absent
    // from the result. Items 1, 2 and 3 form a chain of three levels, and 4 is a second top item.
    const QString tree = QStringLiteral("<tree>") +
                         exItems({{"1", "0", "A's"}, {"2", "1", "B"}, {"3", "2", "C"}, {"4", "0", "D"}, {"5", "5", "self"}}) +
                         QStringLiteral("</tree>");
    struct Case { QString level, checkbox; QStringList expanded; bool checked; };
    // `expanded` lists the ids expected to be open. Level "2" opens item 1 only and "no" opens
    // nothing. An empty level, another word and a number too large for a 32-bit int all open every
    // item that has children. A checkbox setting of "0" adds "checked: false" to each item.
    const QList<Case> cases{{"no", "1", {}, false}, {"2", "1", {"1"}, false}, {"", "0", {"1", "2"}, true}, {"word", "1", {"1", "2"}, false},
                            {"99999999999", "1", {"1", "2"}, false}};
    for (const Case& c : cases) {
        make(exComp(QStringLiteral("t"), QStringLiteral("TJTreeView"), "<expandLevel>" + c.level + "</expandLevel>" + tree));
        const QString ex1 = c.expanded.contains("1") ? "\t\t\t\texpanded: true,\r" : "";
        // Written with five tabs, then widened to six by the replace below, because the entries of
        // a second-level item stand at six. The CR is turned into CR LF there too.
        const QString ex2 = c.expanded.contains("2") ? "\t\t\t\t\texpanded: true,\r" : "";
        const QString ch = c.checked ? "checked: false,\r" : "";
        // The opening braces of the three levels stand at 3, 5 and 8 tabs. An item with children
        // ends in a children list and one without ends in "leaf: true", so the last entry of an
        // item never needs a comma after it.
        const QString want = head +
                             "\t\t\t{\r\n\t\t\t\tid: 1,\r\n\t\t\t\ttext: 'A\\'s',\r\n" + (c.checked ? "\t\t\t\t" + ch + "\n" : "") +
                             QString(ex1).replace("\r", "\r\n") + "\t\t\t\tchildren: [\r\n"
                             "\t\t\t\t\t{\r\n\t\t\t\t\t\tid: 2,\r\n\t\t\t\t\t\ttext: 'B',\r\n" + (c.checked ? "\t\t\t\t\t\t" + ch + "\n" : "") +
                             QString(ex2).replace("\t\t\t\t\t", "\t\t\t\t\t\t").replace("\r", "\r\n") + "\t\t\t\t\t\tchildren: [\r\n"
                             // each level indents its children by level + 1 tabs more
                             "\t\t\t\t\t\t\t\t{\r\n\t\t\t\t\t\t\t\t\tid: 3,\r\n\t\t\t\t\t\t\t\t\ttext: 'C',\r\n" + (c.checked ? "\t\t\t\t\t\t\t\t\t" + ch + "\n" : "") +
                             "\t\t\t\t\t\t\t\t\tleaf: true\r\n\t\t\t\t\t\t\t\t}\r\n"
                             "\t\t\t\t\t\t\t]\r\n"
                             "\t\t\t\t\t}\r\n"
                             "\t\t\t\t]\r\n"
                             "\t\t\t},\r\n"
                             "\t\t\t{\r\n\t\t\t\tid: 4,\r\n\t\t\t\ttext: 'D',\r\n" + (c.checked ? "\t\t\t\t" + ch + "\n" : "") +
                             "\t\t\t\tleaf: true\r\n\t\t\t}\r\t]\r";
        EXPECT_EQ(script->createTreeStore(comp(QStringLiteral("t")), c.checkbox), want) << qPrintable(c.level);
    }
}

// Some kinds write nothing as an item of a container. The separator between items must be set only
// between texts that are not empty, or the list would hold empty entries.
TEST_F(ExtScriptTest, ChildItemsLeaveNoStrayCommas)
{
    // In the panel the silent x and y alternate with s1 and s2, so a comma set per child would
    // show up at the start or in the middle. s3 names "fs" and not "fs_panel" as its parent and is
    // therefore not collected.
    make(exComp(QStringLiteral("fs"), QStringLiteral("TJGroupBox"), QStringLiteral("<layout>fit</layout>")) +
         exComp(QStringLiteral("x"), QStringLiteral("TJPanel"), QString(), QStringLiteral("fs_panel")) +
         exComp(QStringLiteral("s1"), QStringLiteral("TJSeparator"), QString(), QStringLiteral("fs_panel")) +
         exComp(QStringLiteral("y"), QStringLiteral("TJStatusbar"), QString(), QStringLiteral("fs_panel")) +
         exComp(QStringLiteral("s2"), QStringLiteral("TJSeparator"), QString(), QStringLiteral("fs_panel")) +
         exComp(QStringLiteral("s3"), QStringLiteral("TJSeparator"), QString(), QStringLiteral("fs")));
    EXPECT_EQ(script->collectChildItems(QStringLiteral("fs_panel")),
              QStringLiteral("\t{\r\n\t\txtype: 'tbseparator',\r\n\t\tid: 's1'\r\n\t},\r\t{\r\n\t\txtype: 'tbseparator',\r\n\t\tid: 's2'\r\n\t}"));
    EXPECT_EQ(config(QStringLiteral("s3")), QStringLiteral("{\r\txtype: 'tbseparator',\r\tid: 's3'\r}"));
    // Writing the same component twice must give the same text: whatever stops repeated walks may
    // not remember a component after its walk has ended.
    EXPECT_EQ(config(QStringLiteral("s3")), config(QStringLiteral("s3")));
    EXPECT_EQ(script->createComponentConfig(comp(QStringLiteral("s3")), QStringLiteral("HtmlParent")), QString());
    EXPECT_EQ(config(QStringLiteral("x")), QString());
}

// Repeated names and ids end a walk where they repeat, instead of recursing forever.
TEST_F(ExtScriptTest, RepeatsStopTheWalks)
{
    // Item "0" is its own parent, and id 1 occurs twice, the second time below item 2. Followed
    // without a stop, 1 leads to 2, 2 to 1 and so on without end.
    const QString items = QStringLiteral("<tree>") + exItems({{"0", "0", "zero"}, {"1", "0", "one"}, {"2", "1", "two"}, {"1", "2", "again"}}) +
                          QStringLiteral("</tree>");
    // a lies in b's panel and b in a's, so collecting the children of either one comes back to its
    // start.
    make(exComp(QStringLiteral("a"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>fit</layout>"), QStringLiteral("b_panel")) +
         exComp(QStringLiteral("b"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>fit</layout>"), QStringLiteral("a_panel")) +
         exComp(QStringLiteral("t"), QStringLiteral("TJTreeView"), items) + exComp(QStringLiteral("m"), QStringLiteral("TJExtMenuH"), items));
    const QString panels = script->collectChildItems(QStringLiteral("a_panel"));
    // The repeated item is still written where it is first met; only the descent below it ends.
    // This is why the counts are 1 and not 0, here and for "again" below.
    EXPECT_EQ(panels.count(QStringLiteral("id: 'b'")), 1) << qPrintable(panels);
    EXPECT_EQ(panels.count(QStringLiteral("id: 'a'")), 1) << qPrintable(panels);
    const QString tree = script->createTreeStore(comp(QStringLiteral("t")), QStringLiteral("1"));
    EXPECT_EQ(tree.count(QStringLiteral("text: 'zero'")), 1) << qPrintable(tree);
    EXPECT_EQ(tree.count(QStringLiteral("text: 'again'")), 1) << qPrintable(tree);
    const QString menus = script->createExtMenus(comp(QStringLiteral("m")));
    EXPECT_EQ(menus.count(QStringLiteral("text: 'again'")), 1) << qPrintable(menus);
}

// A component directly on the page becomes a statement with a variable and renderTo, and one
// inside an Ext container becomes an item with xtype and id. Both forms are checked, since
// position and size keys differ between them.
TEST_F(ExtScriptTest, SimpleKindsInBothForms)
{
    // In these settings "0" means yes: bold and italic with "0" turn the style on, hideLabels "0"
    // hides the label and selected "0" checks the radio button.
    make(exComp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<left>1</left><top>2</top><text>it's</text><bold>0</bold><italic>0</italic><fontSize>12</fontSize>")) +
         exComp(QStringLiteral("btn"), QStringLiteral("TJButton"), QStringLiteral("<width>80</width><height>24</height><tabindex>0</tabindex><text>Go</text><bullet> </bullet>"
                                                                                   "<link>url|http://x/?a=1&amp;b=2</link><target>_blank</target>")) +
         exComp(QStringLiteral("dlg"), QStringLiteral("TJDialog")) +
         exComp(QStringLiteral("cls"), QStringLiteral("TJButton"), QStringLiteral("<width>8</width><height>2</height><link>url|u</link><action>close|dlg</action>")) +
         exComp(QStringLiteral("abs"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>absolute</layout>")) +
         exComp(QStringLiteral("lab2"), QStringLiteral("TJLabel"), QStringLiteral("<left>1</left><top>2</top><width>50</width><text></text><fontSize>12</fontSize>"), QStringLiteral("abs_panel")) +
         exComp(QStringLiteral("memo"), QStringLiteral("TJMemo"), QStringLiteral("<left>1</left><top>2</top><width>50</width><height>40</height><memo>a\r\nb\t</memo>"
                                                                                  "<hideLabels>0</hideLabels>"), QStringLiteral("abs_panel")) +
         exComp(QStringLiteral("cb"), QStringLiteral("TJComboBox"), QStringLiteral("<width>90</width><height>20</height><bright>1</bright><labels>L</labels><labelsWidth>12px</labelsWidth>"
                                                                                "<list>") + exList(QStringLiteral("name"), {"x|1", "y|2", "z|3"}) +
                exList(QStringLiteral("linkId"), {"", "url|p"}) + QStringLiteral("</list>")) +
         exComp(QStringLiteral("r"), QStringLiteral("TJRadioButton"), QStringLiteral("<width>9</width><height>9</height><groupId>g</groupId><selected>0</selected><text>R</text>")));
    // The page form writes no x and y although left and top are set; position keys appear only
    // under an absolute parent, as for lab2 below.
    EXPECT_EQ(config(QStringLiteral("lab")),
              QStringLiteral("\rvar lab_obj = new Ext.form.Label({\r\trenderTo: 'lab',\r\tstyle: 'font-weight:bold;font-style:italic;',\r\ttext: 'it\\'s'\r});\r"));
    EXPECT_EQ(config(QStringLiteral("lab2")), QStringLiteral("{\r\txtype: 'label',\r\tid: 'lab2',\r\tx: 1,\r\ty: 2,\r\ttext: ''\r}"));
    EXPECT_EQ(config(QStringLiteral("btn")),
              QStringLiteral("\rvar btn_obj = new Ext.button.Button({\r\trenderTo: 'btn',\r\twidth: 80,\r\theight: 24,\r\ttabIndex: 0,\r\ttext: 'Go',\r\tlisteners:{\r"
                             "\t\t\"click\":function(){\r\n\t\t  window.open('http://x/?a=1\\u0026b=2','_blank');\r\n\t\t}\r\t}\r});\r"));
    // A close action replaces the link's handler.
    EXPECT_TRUE(config(QStringLiteral("cls")).contains(QStringLiteral("\t\t\"click\":function(){\r\n\t\t  dlg_obj.close();\r\n\t\t}")));
    // The line break within the memo becomes \n in the script, and the white space at its end is
    // dropped.
    EXPECT_EQ(config(QStringLiteral("memo")),
              QStringLiteral("{\r\txtype: 'textarea',\r\tid: 'memo',\r\tx: 1,\r\ty: 2,\r\twidth: 50,\r\theight: 40,\r\thideLabel: true,\r\tvalue: 'a\\nb'\r}"));
    // bright counts from 0, so 1 selects 'y'. A label width that is no plain number, "12px",
    // becomes 40. The link list is matched by position: x has an empty link and z has none, so
    // only y gets a branch in the handler.
    EXPECT_EQ(config(QStringLiteral("cb")),
              QStringLiteral("\rvar cb_obj = new Ext.form.field.ComboBox({\r\trenderTo: 'cb',\r\twidth: 90,\r\tvalue: 'y',\r\tstore: cb_store,\r\tdisplayField: 'label',"
                             "\r\tvalueField: 'value',\r\tfieldLabel: 'L',\r\tlabelWidth: 40,\r\tlisteners:{\r\t\t\"select\":function(combo, record, index){\r\n"
                             "\t\t  var s =this.getRawValue();\r\n\t\t  if (s=='y') {window.open('p','_self');}\r\n\t\t}\r\t}\r});\r"));
    EXPECT_EQ(config(QStringLiteral("r")),
              QStringLiteral("\rvar r_obj = new Ext.form.field.Radio({\r\trenderTo: 'r',\r\tname: 'g',\r\tfieldLabel: '',\r\tlabelWidth: 40,\r\tboxLabel: 'R',\r\tchecked: true\r});\r"));
}

// A Flash movie's sizes follow its parent's layout under the Flash component's keys.
TEST_F(ExtScriptTest, FlashSizesByParentLayout)
{
    struct Case { QString layout, region, rWidth, rHeight, width, want; };
    // The layout rules are those of other components, with swfWidth and swfHeight as the size
    // keys. The region is trimmed to choose the axis but written as given, which is why ' west '
    // keeps its blanks.
    const QList<Case> cases{
        {"absolute", "", "", "", "30", ",\r\tx: 1,\r\ty: 2,\r\tswfWidth: 30,\r\tswfHeight: 40"},
        {"absolute", "", "", "", "a", ",\r\tx: 1,\r\ty: 2,\r\tswfHeight: 40"}, // a letter width is left out
        {"fit", "", "5", "5", "30", ""},
        {"border", " west ", "30", "", "30", ",\r\tswfWidth: '30%',\r\tregion: ' west '"},
        {"border", "north", "", " ", "30", ",\r\tswfHeight: 40,\r\tregion: 'north'"},
        {"border", "center", "30", "30", "30", ",\r\tregion: 'center'"},
        {"anchor", "", "", "50", "30", ",\r\tswfWidth: 30,\r\tanchor: ' 50%'"},
        {"anchor", "", "20", "50", "30", ",\r\tanchor: '20% 50%'"},
        {"anchor", "", "20", "", "30", ",\r\tanchor: '20%',\r\tswfHeight: 40"},
        {"vbox", "", "", "", "30", ",\r\tswfWidth: 30,\r\tswfHeight: 40"},
        {"vbox", "", "60", "2", "30", ",\r\tswfWidth: '60%',\r\tflex: 2"},
        {"hbox", "", "2", "", "30", ",\r\tflex: 2,\r\tswfHeight: 40"},
        {"hbox", "", "", "70", "30", ",\r\tswfWidth: 30,\r\tswfHeight: '70%'"},
        {"", "", "", "", "30", ",\r\tswfWidth: 30,\r\tswfHeight: 40"},
    };
    // The movie's place is fixed at 1, 2 with a height of 40, so a number in the expected text can
    // be traced to its element. Only the file name is stored, and the writer puts "images/" before
    // it.
    for (const Case& c : cases) {
        make(exComp(QStringLiteral("box"), QStringLiteral("TJExtPanel"), "<layout>" + c.layout + "</layout>") +
             exComp(QStringLiteral("f"), QStringLiteral("TJFlash"),
                    "<left>1</left><top>2</top><width>" + c.width + "</width><height>40</height><region>" + c.region + "</region><rWidth>" +
                        c.rWidth + "</rWidth><rHeight>" + c.rHeight + "</rHeight><flash>m.swf</flash>",
                    QStringLiteral("box_panel")));
        EXPECT_EQ(config(QStringLiteral("f")), "{\r\txtype: 'flash',\r\tid: 'f'" + c.want + ",\r\turl: 'images/m.swf'\r}")
            << qPrintable(c.layout + "/" + c.rWidth + "/" + c.rHeight);
    }
    // In an accordion it has no size entries either, and stands in a panel of its own.
    make(exComp(QStringLiteral("box"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>accordion</layout>")) +
         exComp(QStringLiteral("f"), QStringLiteral("TJFlash"), QStringLiteral("<width>30</width><height>40</height><flash>m.swf</flash>"),
                QStringLiteral("box_panel")));
    // The panel around it takes the movie's name as its title and has layout 'fit', so the movie
    // fills it without any size keys.
    EXPECT_EQ(config(QStringLiteral("f")), QStringLiteral("{\r\txtype: 'panel',\r\ttitle: 'f',\r\tlayout: 'fit',\r\titems: [\r\t\t{\r\n"
                                                          "\t\t\txtype: 'flash',\r\n\t\t\tid: 'f',\r\n\t\t\turl: 'images/m.swf'\r\n\t\t}\r\t]\r}"));
}

TEST_F(ExtScriptTest, TabPanelIndentation)
{
    // bright "1" opens the second tab, counted from 0, and closeButton "0" makes each tab
    // closable. Both tabs ask for a padding of 10, but the one with an absolute layout gets none.
    // The label belongs to sheet 1 and the plain HTML component to sheet 2.
    make(exComp(QStringLiteral("tabs"), QStringLiteral("TJTabControl"),
                QStringLiteral("<width>300</width><height>200</height><bright>1</bright><closeButton>0</closeButton><list><v>One|fit|10|||</v><v>Two|absolute|10||||false</v></list>")) +
         exComp(QStringLiteral("l"), QStringLiteral("TJLabel"), QStringLiteral("<text>x</text><fontSize>12</fontSize>"), QStringLiteral("tabs_sheet1")) +
         exComp(QStringLiteral("h"), QStringLiteral("TJHtml"), QString(), QStringLiteral("tabs_sheet2")) +
         exComp(QStringLiteral("e"), QStringLiteral("TJTabControl"), QString(), QStringLiteral("box")) +
         exComp(QStringLiteral("box"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>fit</layout>")));
    // The second tab takes its content from the element tabs_content_panel2 by contentEl, and its
    // items list holds an empty line. The lines within the items end in CR LF, those of the
    // control itself in CR.
    EXPECT_EQ(config(QStringLiteral("tabs")),
              QStringLiteral("\rvar tabs_obj = new Ext.tab.Panel({\r\trenderTo: 'tabs',\r\twidth: 300,\r\theight: 200,\r\tactiveTab: 1,\r"
                             "\titems: [\r\n"
                             "\t\t{\r\n"
                             "\t\t\txtype: 'panel',\r\n"
                             "\t\t\ttitle: 'One',\r\n"
                             "\t\t\tclosable: true,\r\n"
                             "\t\t\tbodyPadding: 10,\r\n"
                             "\t\t\tlayout: 'fit',\r\n"
                             "\t\t\titems: [\r\n"
                             "\t\t\t\t{\r\n"
                             "\t\t\t\t\txtype: 'label',\r\n"
                             "\t\t\t\t\tid: 'l',\r\n"
                             "\t\t\t\t\ttext: 'x'\r\n"
                             "\t\t\t\t}\r\n"
                             "\t\t\t]},\r\n"
                             "\t\t{\r\n"
                             "\t\t\txtype: 'panel',\r\n"
                             "\t\t\tcontentEl: 'tabs_content_panel2',\r\n"
                             "\t\t\ttitle: 'Two',\r\n"
                             "\t\t\tclosable: true,\r\n"
                             "\t\t\tlayout: 'absolute',\r\n"
                             "\t\t\titems: [\r\n"
                             "\t\t\t\r\n"
                             "\t\t\t]}\r\n"
                             "\t]\r});\r"));
    // A control without tabs still writes its items key, holding one empty line.
    EXPECT_EQ(config(QStringLiteral("e")), QStringLiteral("{\r\txtype: 'tabpanel',\r\tid: 'e',\r\titems: [\r\n\t\r\n\t]\r}"));
}

// A menu variable must exist before another menu or a button names it, so sub-menus are written
// ahead of the menus that open them, and the toolbar's buttons come last.
TEST_F(ExtScriptTest, DropDownMenusDeclaredBeforeUse)
{
    // treeId and treeLinkId are parallel lists: item 5 gets r.html, and item 6 is listed without a
    // link. The name "-" stands for a separator line.
    const QString tree = QStringLiteral("<tree>") +
                         exItems({{"1", "0", "File"}, {"2", "1", "New"}, {"3", "1", "-"}, {"4", "1", "Open"}, {"5", "4", "Recent"},
                                  {"6", "0", "Edit"}, {"7", "6", "Undo"}, {"8", "7", "Deep"}, {"9", "6", "Redo"}, {"10", "9", "Deeper"}}) +
                         exList(QStringLiteral("treeId"), {"5", "6"}) + exList(QStringLiteral("treeLinkId"), {"url|r.html"}) + QStringLiteral("</tree>");
    // The menu comes first on the page, then its toolbar, then the panel that holds the toolbar.
    // The right order in the script can therefore not come from the order of the page.
    make(exComp(QStringLiteral("m"), QStringLiteral("TJExtMenuH"), tree, QStringLiteral("tb")) +
         exComp(QStringLiteral("tb"), QStringLiteral("TJToolbar"), QString(), QStringLiteral("p_panel")) +
         exComp(QStringLiteral("p"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>fit</layout>")));
    const QString menus = script->createExtMenus(comp(QStringLiteral("m")));
    // A sub-menu is named after the component, its top item and itself, so Open (4) below File (1)
    // is m_1_4. The blank at the end of "var m_6_7 " matters in the same way as in "var m_6 "
    // further down, which would otherwise also match m_6_7.
    EXPECT_EQ(menus.left(menus.indexOf(QStringLiteral("var m_6_7 "))),
              QStringLiteral("\rvar m_1_4 = new Ext.menu.Menu({\r\titems:[\r\t\t{\r\t\t\ttext: 'Recent',\r\t\t\thandler:function(){\r"
                             "\t\t\t\twindow.open('r.html','_self');\r\t\t\t}\r\t\t}\r\t]\r});\r\r"));
    EXPECT_TRUE(menus.contains(QStringLiteral("\rvar m_1 = new Ext.menu.Menu({\r\titems: [\r\t\t{\r\t\t\ttext: 'New'\r\t\t},\r\t\tnew Ext.menu.Separator(),\r"
                                              "\t\t{\r\t\t\ttext: 'Open',\r\t\t\tmenu: m_1_4\r\t\t}\r\t]\r});\r")))
        << qPrintable(menus);
    // Sibling sub-menus keep their own names.
    EXPECT_TRUE(menus.contains(QStringLiteral("menu: m_6_7\r")) && menus.contains(QStringLiteral("menu: m_6_9\r")));
    EXPECT_LT(menus.indexOf(QStringLiteral("var m_6_7 ")), menus.indexOf(QStringLiteral("var m_6 ")));
    EXPECT_EQ(script->createMenuButtons(comp(QStringLiteral("m")), QStringLiteral("Ext.getCmp('tb')")),
              // the second item's link is missing from the short list: no handler
              QStringLiteral("\rExt.getCmp('tb').add(\r\t{\r\t\ttext: 'File',\r\t\tmenu: m_1\r\t},\t\r\t{\r\t\ttext: 'Edit',\r\t\tmenu: m_6\r\t}\r);\r"));
    // The nested toolbar is reached by its htmlId, after the panel holding it is written.
    const QString all = onReady();
    EXPECT_EQ(all.count(QStringLiteral(".add(")), 1);
    // Ext.getCmp finds the toolbar only after the panel around it has been created, so the call
    // must follow the panel's statement.
    EXPECT_GT(all.indexOf(QStringLiteral("Ext.getCmp('tb').add(")), all.indexOf(QStringLiteral("var p_obj")));
}

// A toolbar in a plain HTML panel is a statement of its own, so the buttons are added through
// tb_obj and not through Ext.getCmp. One add call is expected, as a second would show File twice.
// File has no children and still names the menu m_1.
TEST_F(ExtScriptTest, ToolbarInHtmlPanelGetsItsMenuButtonsOnce)
{
    const QString tree = QStringLiteral("<tree>") + exItems({{"1", "0", "File"}}) + QStringLiteral("</tree>");
    make(exComp(QStringLiteral("hp"), QStringLiteral("TJPanel")) +
         exComp(QStringLiteral("tb"), QStringLiteral("TJToolbar"), QStringLiteral("<width>200</width><height>30</height>"), QStringLiteral("hp")) +
         exComp(QStringLiteral("m"), QStringLiteral("TJExtMenuH"), tree, QStringLiteral("tb")));
    const QString all = onReady();
    EXPECT_EQ(all.count(QStringLiteral(".add(")), 1) << qPrintable(all);
    EXPECT_TRUE(all.contains(QStringLiteral("\rtb_obj.add(\r\t{\r\t\ttext: 'File',\r\t\tmenu: m_1\r\t}\r);\r"))) << qPrintable(all);
}

TEST_F(ExtScriptTest, ChartStoresAxesAndRadarPivot)
{
    // Builds the chart's columns as parallel lists: the n-th role and data type belong to column
    // n. The titles are left empty, so names in the expected texts come from the data or the
    // column numbers.
    const auto data = [](QStringList roles, QStringList types, QStringList c1, QStringList c2, QStringList c3) {
        return QStringLiteral("<chartData>") + exList(QStringLiteral("columnType"), roles) + exList(QStringLiteral("dataType"), types) +
               exList(QStringLiteral("columnTitle"), {"", "", ""}) + exList(QStringLiteral("column1"), c1) + exList(QStringLiteral("column2"), c2) +
               exList(QStringLiteral("column3"), c3) + QStringLiteral("</chartData>");
    };
    // The third column has no role and is left out of the store, which holds only A1 and A2. A
    // string column is a bare name, an int column an object with its type. Legend "no" writes no
    // legend key, in contrast to the empty legend of the radar below.
    make(exComp(QStringLiteral("ch"), QStringLiteral("TJChart"),
                QStringLiteral("<width>200</width><height>100</height><chartType>column</chartType><theme>Base</theme><legend>no</legend>") +
                    data({"x", "y", ""}, {"string", "int", "string"}, {"a", "b"}, {"3", "5"}, {"", ""})));
    EXPECT_EQ(script->createExtChart(comp(QStringLiteral("ch"))),
              QStringLiteral("\rvar ch_store = new Ext.data.ArrayStore({\r\tfields : ['A1', {name:'A2',type:'int'}],\r\tdata : [['a', '3'],['b', '5']]\r});\r\r"
                             "var ch_obj = new Ext.chart.Chart({\r\trenderTo: 'ch',\r\twidth: 200,\r\theight: 100,\r\tstore: ch_store,\r"
                             "\taxes: [{\r\t\t\t\ttype: 'Category',\r\t\t\t\tposition: 'bottom',\r\t\t\t\tfields: ['A1']\r\t\t\t},\r"
                             "\t\t\t{\r\t\t\t\ttype: 'Numeric',\r\t\t\t\tposition: 'left',\r\t\t\t\tgrid: true,\r\t\t\t\tfields: ['A2']\r\t\t\t}],\r"
                             "\tseries: [{\r\t\t\t\ttype: 'column',\r\t\t\t\taxis: 'left',\r\t\t\t\txField: 'A1',\r\t\t\t\tyField: 'A2',\r\t\t\t}]\r\r});\r"));

    // A radar chart turns its rows around: each distinct x value becomes a field and each distinct
    // y value a row. Here p and q become A1 and A2, and u and w the rows. (p, u) is 1, (q, u) is 2
    // and (p, w) is 3.
    make(exComp(QStringLiteral("rd"), QStringLiteral("TJChart"),
                QStringLiteral("<chartType>radar</chartType><legend></legend>") +
                    data({"x", "y", "value"}, {"string", "string", "int"}, {"p", "q", "p"}, {"u", "u", "w"}, {"1", "2", "3"})));
    const QString radar = script->createExtChart(comp(QStringLiteral("rd")));
    // No row gives a value for q at w, so that place holds null. Leaving it out would make the row
    // shorter than the list of fields.
    EXPECT_TRUE(radar.startsWith(QStringLiteral("\rvar rd_store = new Ext.data.ArrayStore({\r\tfields : ['A',{name:'A1',type:'int'},{name:'A2',type:'int'}],\r"
                                                "\tdata: [\r\t\t['u',1,2],\r\t\t['w',3,null]\r\t]\r});\r\r"))) << qPrintable(radar);
    EXPECT_TRUE(radar.contains(QStringLiteral("\tlegend: {position: ''},\r")));
    // Each x value gets a series of its own, titled with the value itself, because the field names
    // A1 and A2 would tell a reader of the chart nothing.
    EXPECT_TRUE(radar.contains(QStringLiteral("\tseries: [{\r\t\t\ttype: 'radar',\r\t\t\txField: 'A',\r\t\t\tyField: 'A1',\r\t\t\ttitle: 'p',\r"
                                              "\t\t\tshowInLegend: true,\r\t\t\tstyle: {'stroke-width': 2,fill: 'none'}\r\t},{\r\t\t\ttype: 'radar',\r"
                                              "\t\t\txField: 'A',\r\t\t\tyField: 'A2',\r\t\t\ttitle: 'q',")));
    // A radar without value column has a gap for every field; a gauge without rows has no bounds.
    make(exComp(QStringLiteral("rd"), QStringLiteral("TJChart"), QStringLiteral("<chartType>radar</chartType>") +
                data({"x", "y", ""}, {"string", "string", ""}, {"p"}, {"u"}, {""})) +
         exComp(QStringLiteral("g"), QStringLiteral("TJChart"), QStringLiteral("<chartType>gauge</chartType>") + data({"x", "y", "value"}, {"int", "int", "int"}, {}, {}, {})));
    EXPECT_TRUE(script->createExtChart(comp(QStringLiteral("rd"))).contains(QStringLiteral("\tdata: [\r\t\t['u',null]\r\t]")));
    // The angle comes from the column with the role "value", here the third, and so the field is
    // A3.
    const QString gauge = script->createExtChart(comp(QStringLiteral("g")));
    EXPECT_TRUE(gauge.contains(QStringLiteral("\taxes: [{\r\t\t\t\ttype: 'gauge',\r\t\t\t\tposition: 'gauge',\r\t\t\t\tmargin: -10,\r\t\t\t}],\r"))) << qPrintable(gauge);
    EXPECT_TRUE(gauge.contains(QStringLiteral("\t\t\t\tangleField: 'A3'\r")));
    // Two y columns give two y axes, joined as two entries of the list.
    make(exComp(QStringLiteral("l"), QStringLiteral("TJChart"), QStringLiteral("<chartType>line</chartType>") +
                data({"x", "y", "y"}, {"string", "int", "int"}, {"a"}, {"1"}, {"2"})));
    EXPECT_TRUE(script->createExtChart(comp(QStringLiteral("l")))
                    .contains(QStringLiteral("\t\t\t\tfields: ['A2']\r\t\t\t},\t\t\t{\r\t\t\t\ttype: 'Numeric',\r\t\t\t\tposition: 'left',\r\t\t\t\tgrid: true,\r\t\t\t\tfields: ['A3']")));
}

// A dialog is written as a window variable whose items come from the children of its "_panel".
// Listeners that need those children have to wait until the window has been created.
TEST_F(ExtScriptTest, DialogWindowsAndTheirComponents)
{
    // Title "1" hides the header and open "0" shows the window at once. For the second dialog
    // closeButton "1" makes it not closable, and resize "0" leaves the resizable key out, while
    // the first, without that element, gets "resizable: false".
    make(exComp(QStringLiteral("d"), QStringLiteral("TJDialog"),
                QStringLiteral("<width>300</width><height>200</height><title>1</title><bullet>i.png</bullet><maxButton>0</maxButton><layout>fit</layout>"
                               "<bodyPadding>8</bodyPadding><backgroundColor>#ddeeff</backgroundColor><image>bg.png</image><panelRepeat>no-repeat</panelRepeat>"
                               "<open>0</open>")) +
         exComp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<text>t</text><fontSize>12</fontSize><link>url|x.html</link>"), QStringLiteral("d_panel")) +
         exComp(QStringLiteral("e"), QStringLiteral("TJDialog"), QStringLiteral("<width>3</width><height>2</height><title>0</title><text>T</text><layout>absolute</layout>"
                                                                                 "<bodyPadding>8</bodyPadding><closeButton>1</closeButton><backgroundColor>#fff</backgroundColor><resize>0</resize>")));
    EXPECT_EQ(script->createDialogWindow(comp(QStringLiteral("d"))),
              QStringLiteral("\rvar d_obj = new Ext.window.Window({\r\tid: 'd',\r\twidth: 300,\r\theight: 200,\r"
                             "\tbodyStyle:'background: #ddeeff url(images/bg.png) no-repeat',\r\theader: false,\r\tbodyPadding: 8,\r\tlayout: 'fit',\r"
                             "\tcloseAction: 'hide',\r\tresizable: false,\r\titems: [\r\t\t{\r\n\t\t\txtype: 'label',\r\n\t\t\tid: 'lab',\r\n\t\t\ttext: 't'\r\n\t\t}\r\t]\r}).show();\r"));
    // Without children there is no items key, and without open no show() call. The padding of 8 is
    // dropped under the absolute layout, as it is for tabs.
    EXPECT_EQ(script->createDialogWindow(comp(QStringLiteral("e"))),
              QStringLiteral("\rvar e_obj = new Ext.window.Window({\r\tid: 'e',\r\twidth: 3,\r\theight: 2,\r\tbodyStyle:'background: #fff',\r\ttitle: 'T',\r"
                             "\tclosable: false,\r\tlayout: 'absolute',\r\tcloseAction: 'hide'\r});\r"));
    // The label's click listener follows the window that creates it.
    const QString all = onReady();
    const int window = all.indexOf(QStringLiteral("var d_obj"));
    const int listener = all.indexOf(QStringLiteral("\rExt.getCmp('lab').addListener(\"click\", function(){\r  window.open('x.html','_self');\r},null,{element:'el'});\r"));
    // indexOf() gives -1 for a missing text. With the window known to be at 0 or later, the next
    // check also proves that the listener is present.
    EXPECT_GE(window, 0);
    EXPECT_GT(listener, window) << qPrintable(all);
}

TEST_F(ExtScriptTest, HostileTextsAreEscapedAndBadIdsEndTheRun)
{
    // Holds both kinds of quote, a backslash, CR, LF, the line separator U+2028 and a closing
    // script tag, each of which could end or break a script string if written as it stands.
    const QString hostile = QStringLiteral("a'b\"c\\d\re\nf\u2028g</script>&");
    make(exComp(QStringLiteral("lab"), QStringLiteral("TJLabel"), "<text>" + hostile.toHtmlEscaped() + "</text>" +
                "<events><e><eventType>" + hostile.toHtmlEscaped() + "</eventType><eventText>function(){}</eventText></e></events>"));
    const QString text = config(QStringLiteral("lab"));
    EXPECT_TRUE(text.contains(QStringLiteral("text: 'a\\'b\"c\\\\d\\re\\nf\\u2028g\\u003c/script\\u003e\\u0026'"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\"a'b\\\"c\\\\d\\re\\nf\\u2028g\\u003c/script\\u003e\\u0026\":function(){}"))) << qPrintable(text);

    // exComp always writes an htmlId equal to the name. That one is removed so that "a-b" is the
    // only htmlId of the component.
    make(exComp(QStringLiteral("bad"), QStringLiteral("TJButton"), QStringLiteral("<htmlId>a-b</htmlId>")).replace(QStringLiteral("<htmlId>bad</htmlId>"), QString()));
    try {
        onReady();
        ADD_FAILURE() << "an htmlId that is no script name must end the run";
    } catch (const sitegen::GenerateError& e) {
        // The htmlId forms the start of a variable name, and a-b_obj would read as a subtraction.
        // The message must give the component, the element and the value so the user can correct
        // it.
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"bad\"")) && e.text().contains(QStringLiteral("htmlId")) && e.text().contains(QStringLiteral("a-b")))
            << qPrintable(e.text());
    }
}

} // namespace
