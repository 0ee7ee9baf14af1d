#include "comp_text.h"
#include "site_fixture.h"

namespace {

// A component at 10,10 of 100 x 30 with the default style.
QString xsComp(const QString& name, const QString& type, const QString& extra = QString(),
               const QString& pareant = QStringLiteral("jFormRoot"))
{
    return gentest::comp(name, type, QStringLiteral("<left>10</left><top>10</top><width>100</width><height>30</height>") + extra, pareant,
                         QStringLiteral("默认"));
}

QString xsValues(const QString& element, const QStringList& values)
{
    QString s = QStringLiteral("<") + element + QLatin1Char('>');
    for (const QString& v : values)
        s += QStringLiteral("<value>") + v.toHtmlEscaped() + QStringLiteral("</value>");
    return s + QStringLiteral("</") + element + QLatin1Char('>');
}

class ExtSite : public Site {
protected:
    void SetUp() override
    {
        Site::SetUp();
        platform::ui::setTestMode(true);
        platform::ui::clearRecords();
        useExtPackage();
    }
    // A project of one page holding `components`, generated; the outcome.
    Outcome generate(const QString& components)
    {
        const QString dir = m_dir->path() + QStringLiteral("/proj/");
        QDir().mkpath(dir + QStringLiteral("pages"));
        QDir().mkpath(dir + QStringLiteral("files"));
        testsupport::writeBytes(dir + QStringLiteral("pages/page1.xml"),
                                (QStringLiteral("<page><componet>") + components + QStringLiteral("</componet><pageType>默认</pageType></page>")).toUtf8());
        testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                                QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>x</name><frame>Ext4.1</frame>"
                                                  "<frameVersion>4.1</frameVersion><colorstyle>默认</colorstyle><configCss>config.css</configCss>"
                                                  "<TarvikCss>Tarvik.css</TarvikCss><indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile>"
                                                  "<treeView maxid=\"1\"><tree><id>1</id><name>页一</name><pareantId>0</pareantId>"
                                                  "<fliename>page1.xml</fliename><htmlfile>p.html</htmlfile></tree></treeView></project>"));
        site = target(QStringLiteral("site"));
        return Site::generate(dir, site);
    }
    QString file(const QString& name) const { return QString::fromUtf8(testsupport::readBytes(site + name)); }
    QString body() const
    {
        const QString page = file(QStringLiteral("p.html"));
        return page.mid(page.indexOf(QStringLiteral("<body")));
    }
    static QStringList messages()
    {
        QStringList out;
        for (const auto& r : platform::ui::records())
            out << r.text;
        return out;
    }

    QString site;
};

// Components that the Ext page script writes inside containers, dialogs and tab sheets were
// also written into the page as plain HTML with the same ids: copies over the real ones, ids
// twice, unfilled "$name$" holes. Now each id stands once: a render target, or the element
// that holds plain-HTML children for the script.
TEST_F(ExtSite, ScriptWrittenComponentsTakeNoMarkupOfTheirOwn)
{
    const QString tabs = QStringLiteral("<list><v>一|fit</v><v>二|absolute</v></list>");
    ASSERT_EQ(generate(xsComp(QStringLiteral("p"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>vbox</layout>")) +
                       xsComp(QStringLiteral("p_lab"), QStringLiteral("TJLabel"), QStringLiteral("<text>t</text>"), QStringLiteral("p_panel")) +
                       xsComp(QStringLiteral("p_cb"), QStringLiteral("TJComboBox"), QString(), QStringLiteral("p_panel")) +
                       xsComp(QStringLiteral("p_link"), QStringLiteral("TJLink"), QStringLiteral("<text>go</text>"), QStringLiteral("p_panel")) +
                       xsComp(QStringLiteral("inner"), QStringLiteral("TJGroupBox"), QStringLiteral("<layout>fit</layout>"), QStringLiteral("p_panel")) +
                       xsComp(QStringLiteral("inner_btn"), QStringLiteral("TJButton"), QString(), QStringLiteral("inner_panel")) +
                       // plain HTML that writes nothing: its holder is there all the same
                       xsComp(QStringLiteral("inner_html"), QStringLiteral("TJHtml"), QString(), QStringLiteral("inner_panel")) +
                       xsComp(QStringLiteral("tabs"), QStringLiteral("TJTabControl"), tabs, QStringLiteral("p_panel")) +
                       xsComp(QStringLiteral("tabs_memo"), QStringLiteral("TJMemo"), QString(), QStringLiteral("tabs_sheet1")) +
                       xsComp(QStringLiteral("tabs_link"), QStringLiteral("TJLink"), QStringLiteral("<text>t2</text>"), QStringLiteral("tabs_sheet2")) +
                       xsComp(QStringLiteral("dlg"), QStringLiteral("TJDialog"), QStringLiteral("<text>窗</text>")) +
                       xsComp(QStringLiteral("dlg_edit"), QStringLiteral("TJEdit"), QString(), QStringLiteral("dlg_panel")) +
                       xsComp(QStringLiteral("dlg_link"), QStringLiteral("TJLink"), QStringLiteral("<text>d</text>"), QStringLiteral("dlg_panel")) +
                       xsComp(QStringLiteral("bar"), QStringLiteral("TJToolbar")) +
                       xsComp(QStringLiteral("bar_menu"), QStringLiteral("TJExtMenuH"), QString(), QStringLiteral("bar"))),
              Outcome::Finished)
        << qPrintable(lastError);
    const QString b = body();
    const QRegularExpression hole(QStringLiteral("\\$[A-Za-z][A-Za-z0-9]*\\$"));
    EXPECT_FALSE(hole.match(b).hasMatch()) << qPrintable(b);
    struct Want {
        const char* id;
        int count;
    };
    // Render targets, holders, plain HTML once each; what the script writes not at all.
    for (const Want& w : {Want{"p", 1}, Want{"p_content", 1}, Want{"p_link", 1}, Want{"inner_content", 1}, Want{"tabs_content_panel2", 1},
                          Want{"tabs_link", 1}, Want{"dlg_content", 1}, Want{"dlg_link", 1}, Want{"bar", 1}, Want{"p_lab", 0}, Want{"p_cb", 0},
                          Want{"inner", 0}, Want{"inner_btn", 0}, Want{"tabs", 0}, Want{"tabs_memo", 0}, Want{"dlg", 0}, Want{"dlg_edit", 0},
                          Want{"bar_menu", 0}})
        EXPECT_EQ(b.count(QStringLiteral("id=\"") + QLatin1String(w.id) + QLatin1Char('"')), w.count) << w.id << "\n" << qPrintable(b);
    // A holder stays hidden until the component that names it takes it.
    EXPECT_TRUE(b.contains(QStringLiteral("<div id=\"inner_content\" class=\"x-hidden\"></div>"))) << qPrintable(b);
    const QString script = file(QStringLiteral("p.js"));
    for (const char* holder : {"contentEl: 'p_content'", "contentEl: 'inner_content'", "contentEl: 'tabs_content_panel2'", "contentEl: 'dlg_content'"})
        EXPECT_TRUE(script.contains(QLatin1String(holder))) << holder;
}

// The page script names its render targets and holders by their id in quotes: a bare name such
// as top or toolbar is a property of the window, which Ext took for the element (and a label
// without a font size wrote "font-size:px;").
TEST_F(ExtSite, TargetsAreNamedByIdAndEmptyFontSizeIsTheDefault)
{
    QString comps;
    for (const char* id : {"top", "toolbar", "name", "status", "statusbar"})
        comps += xsComp(QLatin1String(id), QStringLiteral("TJLabel"), QStringLiteral("<text>x</text><fontSize></fontSize>"));
    comps += xsComp(QStringLiteral("big"), QStringLiteral("TJLabel"), QStringLiteral("<text>x</text><fontSize>14</fontSize>"));
    ASSERT_EQ(generate(comps), Outcome::Finished) << qPrintable(lastError);
    const QString script = file(QStringLiteral("p.js"));
    for (const char* id : {"top", "toolbar", "name", "status", "statusbar"})
        EXPECT_TRUE(script.contains(QStringLiteral("renderTo: '") + QLatin1String(id) + QLatin1Char('\''))) << id;
    EXPECT_FALSE(script.contains(QStringLiteral("font-size:px"))) << qPrintable(script);
    EXPECT_TRUE(script.contains(QStringLiteral("style: 'font-size:14px;'"))) << qPrintable(script);
}

// Items of an accordion layout that are no panels stopped the page's script (Ext's accordion
// lays out panels only): each now stands in a panel of its own; panels stay as they are. A
// bubble chart had no series type and threw too: its points are a scatter series.
TEST_F(ExtSite, AccordionItemsStandInPanelsAndBubblesAreScattered)
{
    const QString data = QStringLiteral("<chartData>") + xsValues(QStringLiteral("columnType"), {"x", "y", ""}) +
                         xsValues(QStringLiteral("dataType"), {"string", "int", ""}) + xsValues(QStringLiteral("columnTitle"), {"", "", ""}) +
                         xsValues(QStringLiteral("column1"), {"a"}) + xsValues(QStringLiteral("column2"), {"1"}) +
                         xsValues(QStringLiteral("column3"), {""}) + QStringLiteral("</chartData>");
    ASSERT_EQ(generate(xsComp(QStringLiteral("acc"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>accordion</layout>")) +
                       xsComp(QStringLiteral("acc_lab"), QStringLiteral("TJLabel"), QStringLiteral("<text>标题</text>"), QStringLiteral("acc_panel")) +
                       xsComp(QStringLiteral("acc_edit"), QStringLiteral("TJEdit"), QString(), QStringLiteral("acc_panel")) +
                       xsComp(QStringLiteral("acc_grid"), QStringLiteral("TJDataGrid"), QStringLiteral("<datatable><tr><td>h</td></tr></datatable>"),
                              QStringLiteral("acc_panel")) +
                       xsComp(QStringLiteral("bub"), QStringLiteral("TJChart"), QStringLiteral("<chartType>bubble</chartType><legend>no</legend>") + data)),
              Outcome::Finished)
        << qPrintable(lastError);
    const QString script = file(QStringLiteral("p.js"));
    // The label's panel is titled by its text, the edit box's by its id; the grid is a panel.
    EXPECT_TRUE(script.contains(QStringLiteral("xtype: 'panel',\r\n\t\t\t\ttitle: '标题',\r\n\t\t\t\tlayout: 'fit',\r\n\t\t\t\titems: [\r\n"
                                               "\t\t\t\t\t{\r\n\t\t\t\t\t\txtype: 'label',")))
        << qPrintable(script);
    EXPECT_TRUE(script.contains(QStringLiteral("title: 'acc_edit',"))) << qPrintable(script);
    EXPECT_EQ(script.count(QStringLiteral("layout: 'fit',")), 2) << qPrintable(script);
    EXPECT_TRUE(script.contains(QStringLiteral("series: [{\r\n\t\t\t\t\ttype: 'scatter',\r\n\t\t\t\t\taxis: 'left',\r\n\t\t\t\t\txField: 'A1',")))
        << qPrintable(script);
}

// Only one rule places an Ext component rendered into its own element: its style's rule said
// "position:absolute" and the place once more; what else the style says is kept.
TEST_F(ExtSite, ExtComponentsArePlacedByOneRule)
{
    ASSERT_EQ(generate(xsComp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<text>x</text><bold>0</bold>")) +
                       xsComp(QStringLiteral("btn"), QStringLiteral("TJButton"), QStringLiteral("<text>b</text>"))),
              Outcome::Finished)
        << qPrintable(lastError);
    const QString css = file(QStringLiteral("css/config.css"));
    EXPECT_EQ(css.count(QStringLiteral("position:absolute")), 2) << qPrintable(css);
    EXPECT_EQ(css.count(QStringLiteral("#btn{")), 1) << qPrintable(css);
    EXPECT_TRUE(css.contains(QStringLiteral("#lab{\r\n  font-weight: bold;\r\n}"))) << qPrintable(css);
}

// A radar row without a value for an x before the last one moved every later value into the
// series before it: each field keeps its place, a gap is null. The margins line of a chart in a
// box lost its leading tab.
TEST_F(ExtSite, RadarGapsAreNullAndChartMarginsKeepTheirTab)
{
    const QString radar = QStringLiteral("<chartType>radar</chartType><chartData>") +
                          xsValues(QStringLiteral("columnType"), {"x", "y", "value"}) + xsValues(QStringLiteral("dataType"), {"string", "string", "int"}) +
                          xsValues(QStringLiteral("columnTitle"), {"", "", ""}) + xsValues(QStringLiteral("column1"), {"p", "q", "r", "p"}) +
                          xsValues(QStringLiteral("column2"), {"u", "w", "u", "w"}) + xsValues(QStringLiteral("column3"), {"1", "2", "3", "4"}) +
                          QStringLiteral("</chartData>");
    ASSERT_EQ(generate(xsComp(QStringLiteral("box"), QStringLiteral("TJExtPanel"), QStringLiteral("<layout>vbox</layout><spacing>4</spacing>")) +
                       xsComp(QStringLiteral("rd"), QStringLiteral("TJChart"), radar, QStringLiteral("box_panel")) +
                       xsComp(QStringLiteral("last"), QStringLiteral("TJLabel"), QString(), QStringLiteral("box_panel"))),
              Outcome::Finished)
        << qPrintable(lastError);
    const QString script = file(QStringLiteral("p.js"));
    EXPECT_TRUE(script.contains(QStringLiteral("['u',1,null,3],\r\n\t\t\t['w',4,2,null]"))) << qPrintable(script);
    EXPECT_TRUE(script.contains(QStringLiteral("\r\n\t\tmargins:'0 0 4 0',\r\n\t\tstore: rd_store,"))) << qPrintable(script);
}

// A number that is none was left out and a tree whose link list is shorter than its ids
// linked the rest to "#", and the run said nothing: the page is written all the same, and once
// the run is done one message names each such value by page, component and field.
TEST_F(ExtSite, UnusableValuesAreToldOnceTheRunIsDone)
{
    const QString tree = QStringLiteral("<tree><treeview><n><id>1</id><pareantId>0</pareantId><name>a</name></n>"
                                        "<n><id>2</id><pareantId>0</pareantId><name>b</name></n></treeview>"
                                        "<treeId><v>1</v><v>2</v></treeId><treeLinkId><v>url|http://x.invalid/</v></treeLinkId>"
                                        "<treeTargetId><v>_blank</v><v>_blank</v></treeTargetId></tree>");
    ASSERT_EQ(generate(xsComp(QStringLiteral("btn"), QStringLiteral("TJButton"), QStringLiteral("<text>b</text><tabindex>abc</tabindex>")) +
                       xsComp(QStringLiteral("tree"), QStringLiteral("TJTreeView"), tree)),
              Outcome::Finished)
        << qPrintable(lastError);
    const QString script = file(QStringLiteral("p.js"));
    EXPECT_TRUE(script.contains(QStringLiteral("var btn_obj"))) << qPrintable(script);
    EXPECT_TRUE(script.contains(QStringLiteral("if (id=='2') {window.open('#','_blank');}"))) << qPrintable(script);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join(QLatin1Char('\n')));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("页面 \"页一\", 组件 \"btn\", tabindex: \"abc\""))) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("页面 \"页一\", 组件 \"tree\", tree/treeLinkId: \"1\""))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QStringLiteral("treeTargetId"))) << qPrintable(shown[0]);
}

// A freshly dropped tool bar or tab control stopped the run on "file missing" messages: the Ext
// colour styles carried none of the pictures their sheets name. A file that is missing indeed
// is named in one form, not half "/" and half "\".
TEST_F(ExtSite, ColourStylesCarryTheirPicturesAndMissingFilesAreNamedInOneForm)
{
    platform::XmlDocument styles;
    styles.loadFromFile(appPath() + QStringLiteral("colorstyle\\colorstyle.xml"));
    int folders = 0;
    for (const platform::XmlNode& e : styles.documentElement().findChild(QStringLiteral("Ext4.1")).children()) {
        const QString dir = nativeDir() + QStringLiteral("componentstyle/Ext4.1/") + platform::childTextOf(e, QStringLiteral("folder")) +
                            QStringLiteral("/colorImages/");
        for (const char* picture : {"jToolsbarH.png", "jToolsbarV.png", "jToolsSeparator.png", "jToolsSeparatorV.png", "jmenuicon01.png",
                                    "jmenuicon01hover.png", "jmenuicon01_l2.png", "jmenuicon01_l2hover.png"})
            EXPECT_TRUE(QFile::exists(dir + QLatin1String(picture))) << qPrintable(dir) << picture;
        ++folders;
    }
    EXPECT_EQ(folders, 5);
    ASSERT_EQ(generate(xsComp(QStringLiteral("bar"), QStringLiteral("TJToolbar")) +
                       xsComp(QStringLiteral("tabs"), QStringLiteral("TJTabControl"), QStringLiteral("<list><v>一|fit</v></list>")) +
                       xsComp(QStringLiteral("pic"), QStringLiteral("TJImages"), QStringLiteral("<image>gone.png</image>"))),
              Outcome::Finished)
        << qPrintable(lastError);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join(QLatin1Char('\n')));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("/files/gone.png"))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QLatin1Char('\\'))) << qPrintable(shown[0]);
}

} // namespace
