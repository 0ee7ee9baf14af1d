#include "browsercheck_run.h"
#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "platform/paths.h"
#include "support/harness.h"
#include "support/testutil.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

// What the shipped Bootstrap and MUI styles write for a component: its markup and its style
// rules, the ones the canvas's look depends on.

namespace {

using namespace sitegen;

class ShippedLook : public ProgramFolderTest {
protected:
    // The page's components through the program folder's component styles.
    void make(const QString& frame, const QString& components)
    {
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        TFormCreate2Run::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(project);
        o.target = platform::fs::designer(project + QStringLiteral("site"));
        o.mode = QStringLiteral("all");
        run = std::make_unique<gentest::SheetRun>(o, TFormCreate2Run::Callbacks{});
        run->frame = frame;
        run->styles.load(appPath() + QStringLiteral("componentstyle\\componentstyle.xml"));
        run->propertyStyle.loadFromFile(appPath() + QStringLiteral("componentstyle\\componentpropertystyle.xml"));
        run->page.loadFromText(QStringLiteral("<page><componet>") + components + QStringLiteral("</componet><pageType>默认</pageType></page>"));
        platform::XmlDocument main;
        main.loadFromText(QStringLiteral("<project><treeView><tree><id>2</id><name>Two</name><fliename>page2.xml</fliename>"
                                         "<htmlfile>two.html</htmlfile></tree></treeView></project>"));
        run->project.load(o.projectDir, main.documentElement().findChild(QStringLiteral("treeView")));
        renderer = std::make_unique<Create2Renderer>(*run);
    }
    QString html(const QString& name) { return renderer->createComponentHtml(*run->page.find(name), QStringLiteral("TJSideSlip, TJMenuPop"), QString()); }
    QString css() { return run->pageCss(project + QStringLiteral("rules.css")); }
    // The declarations of the rule of one selector, in one line.
    QString rule(const QString& sheet, const QString& selector)
    {
        const int at = sheet.indexOf(selector + QStringLiteral("{"));
        if (at < 0)
            return QStringLiteral("<no rule>");
        const int end = sheet.indexOf(QLatin1Char('}'), at);
        return sheet.mid(at + selector.size() + 1, end - at - selector.size() - 1).simplified();
    }

    QString project;
    std::unique_ptr<gentest::SheetRun> run;
    std::unique_ptr<Create2Renderer> renderer;
};

const QString kLookB = QStringLiteral("Bootstrap");
const QString kLookM = QStringLiteral("Mobile_Html5_MUI");

QString menuTree(const QStringList& nodes)
{
    // nodes: "id|name|pareantId"
    QString view, ids;
    for (const QString& n : nodes) {
        const QStringList f = n.split(QLatin1Char('|'));
        view += QStringLiteral("<n><id>%1</id><name>%2</name><pareantId>%3</pareantId></n>").arg(f[0], f[1], f[2]);
        ids += QStringLiteral("<i>%1</i>").arg(f[0]);
    }
    return QStringLiteral("<tree><treeview>") + view + QStringLiteral("</treeview><treeId>") + ids + QStringLiteral("</treeId></tree>");
}

// The Bootstrap horizontal menu's items reached the canvas and the page file but not the site:
// its style's markup held no place for them.
TEST_F(ShippedLook, BootstrapHorizontalMenuWritesItsItemsWithTheirSubmenus)
{
    make(kLookB, gentest::comp(QStringLiteral("m"), QStringLiteral("TJMenuH"),
                          menuTree({"1|文件|0", "2|打开|1", "3|帮助|0"}) + QStringLiteral("<bright>2</bright>"), QStringLiteral("jFormRoot"),
                          QStringLiteral("默认")));
    const QString m = html(QStringLiteral("m"));
    EXPECT_TRUE(m.startsWith(QStringLiteral("<nav id=\"m\" class=\"tv_full navbar navbar-default tv_menuh\">"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("<ul class=\"nav navbar-nav\">"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("<li class=\"dropdown\">"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("<span>文件</span>"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("<ul class=\"dropdown-menu\">"))) << qPrintable(m);
    EXPECT_TRUE(m.contains(QStringLiteral("<span>打开</span>"))) << qPrintable(m);
    // The third item of the tree is the bright one.
    EXPECT_TRUE(m.contains(QStringLiteral("\t<li class=\"active\">\r\n\t\t<a href=\"#\"><span>帮助</span></a>"))) << qPrintable(m);
    EXPECT_LT(m.indexOf(QStringLiteral("打开")), m.indexOf(QStringLiteral("帮助")));
}

// Rules the canvas's sizes reach the site through, per kind: without them a table stood as wide
// as the page, an empty MUI carousel collapsed to a strip, a panel's frame was not drawn and an
// MUI popover open at start stood at the page's left as high as its content.
TEST_F(ShippedLook, StyleRulesCarryTheCanvasSizes)
{
    struct Case {
        const char* framework;
        const char* kind;
        const char* elements;
        const char* declarations;
    };
    const Case cases[] = {
        {"B", "TJTable", "<width>520</width><height>60</height>", "width: 520px; height: 60px;"},
        {"B", "TJLabel", "<width>65</width><height>21</height>", "width: 65px; height: 21px;"},
        {"B", "TJMenuH", "<width>1024</width><height>36</height>", "height: 36px; min-height:0;"},
        {"B", "TJExtPanel", "<width>512</width><height>182</height>", "min-height: 182px; border:none;"},
        {"M", "TJTurns", "<width>375</width><height>179</height>", "min-height: 179px;"},
        {"M", "TJPanel", "<width>375</width><height>150</height>", "min-height: 150px;"},
        {"M", "TJEdit", "<width>375</width><height>36</height>", "height: 36px;"},
        {"M", "TJPopPanel", "<left>86</left><top>528</top><width>262</width><height>220</height>", "width: 262px; left: 86px; top: 528px; min-height: 220px;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.framework) + " " + k.kind);
        make(QLatin1String(k.framework) == QLatin1String("B") ? kLookB : kLookM,
             gentest::comp(QStringLiteral("c"), QLatin1String(k.kind), QLatin1String(k.elements), QStringLiteral("jFormRoot"), QStringLiteral("默认")));
        EXPECT_EQ(rule(css(), QStringLiteral("#c")), QString::fromUtf8(k.declarations));
    }
}

// The Bootstrap panel's header showed its title on the canvas and an empty header in the site.
TEST_F(ShippedLook, BootstrapPanelHeaderShowsItsTitle)
{
    make(kLookB, gentest::comp(QStringLiteral("p"), QStringLiteral("TJExtPanel"), QStringLiteral("<text>面板</text><title>0</title><showfooter>1</showfooter>"),
                          QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                gentest::comp(QStringLiteral("b"), QStringLiteral("TJButton"), QStringLiteral("<text>x</text>"), QStringLiteral("p_title"),
                              QStringLiteral("默认")));
    const QString p = html(QStringLiteral("p"));
    EXPECT_TRUE(p.contains(QStringLiteral("<h3 class=\"box-title\">面板</h3>"))) << qPrintable(p);
    // The title stands before the header's components, which follow in the header.
    EXPECT_LT(p.indexOf(QStringLiteral("box-title")), p.indexOf(QStringLiteral("id=\"b\""))) << qPrintable(p);
}

// The Bootstrap window's title bar showed its text on the canvas and only the close button in
// the site; a hidden title bar shows neither.
TEST_F(ShippedLook, BootstrapWindowTitleBarShowsItsText)
{
    struct Case {
        QString title;
        bool shown;
    };
    for (const Case& k : {Case{QStringLiteral("0"), true}, Case{QStringLiteral("1"), false}}) {
        make(kLookB, gentest::comp(QStringLiteral("d"), QStringLiteral("TJDialog"),
                                   QStringLiteral("<text>窗口 &lt;b&gt;</text><title>%1</title><closeButton>0</closeButton><showfooter>1</showfooter>").arg(k.title),
                                   QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                         gentest::comp(QStringLiteral("b"), QStringLiteral("TJButton"), QStringLiteral("<text>x</text>"), QStringLiteral("d_title"),
                                       QStringLiteral("默认")));
        const QString d = html(QStringLiteral("d"));
        const int header = d.indexOf(QStringLiteral("modal-header"));
        const int title = d.indexOf(QStringLiteral("<h4 class=\"modal-title\">窗口 &lt;b&gt;</h4>"));
        ASSERT_GE(header, 0) << qPrintable(d);
        if (k.shown) {
            EXPECT_GT(title, header) << qPrintable(d);
            EXPECT_LT(title, d.indexOf(QStringLiteral("id=\"b\""))) << qPrintable(d);
            EXPECT_LT(title, d.indexOf(QStringLiteral("modal-body"))) << qPrintable(d);
        } else {
            EXPECT_FALSE(d.contains(QStringLiteral("modal-title"))) << qPrintable(d);
            EXPECT_FALSE(d.contains(QStringLiteral("窗口"))) << qPrintable(d);
        }
    }
}

// An MUI panel shows the frame the canvas draws round its components; the site drew none.
// The frame lies over the panel's edge, so the components stand where the canvas puts them.
TEST_F(ShippedLook, MuiPanelShowsItsFrameOverItsEdge)
{
    const QString sheet = QString::fromUtf8(testsupport::readBytes(nativeDir() + QStringLiteral("componentstyle/Mobile_Html5_MUI/default/public/css/tvflow.css")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(".tv_panel { outline: 1px solid #d2d2d2; outline-offset: -1px; }"))) << qPrintable(sheet);
    make(kLookM, gentest::comp(QStringLiteral("p"), QStringLiteral("TJPanel"), QString(), QStringLiteral("jFormRoot"), QStringLiteral("默认")));
    EXPECT_TRUE(html(QStringLiteral("p")).contains(QStringLiteral("class=\"tv_wide tv_panel tv_box\""))) << qPrintable(html(QStringLiteral("p")));
}

// The HTML block stands in the flow in a box of the canvas's height; written bare, its text
// took no room of its own and every component after it moved up.
TEST_F(ShippedLook, HtmlBlockKeepsItsBoxInTheFlow)
{
    for (const QString& frame : {kLookB, kLookM}) {
        SCOPED_TRACE(frame.toStdString());
        make(frame, gentest::comp(QStringLiteral("h"), QStringLiteral("TJHtml"), QStringLiteral("<height>42</height><mutiText>&lt;b&gt;x&lt;/b&gt;</mutiText>"),
                                  QStringLiteral("jFormRoot"), QString()) +
                        gentest::comp(QStringLiteral("n"), QStringLiteral("TJHtml"), QStringLiteral("<height></height><mutiText>y</mutiText>"),
                                      QStringLiteral("jFormRoot"), QString()));
        EXPECT_EQ(html(QStringLiteral("h")), QStringLiteral("\t<div id=\"h\" class=\"tv_html tv_full\" style=\"height:42px\"><b>x</b></div>\r"));
        EXPECT_EQ(html(QStringLiteral("n")), QStringLiteral("\t<div id=\"n\" class=\"tv_html tv_full\">y</div>\r"));
    }
}

// A link row's components sit beside its link, not in it: a button (itself a link) inside the
// row's link was cut out of it by the browser, an anchor may not hold another.
TEST_F(ShippedLook, LinkRowHoldsNoLinkInsideItsLink)
{
    for (const QString& frame : {kLookB, kLookM}) {
        SCOPED_TRACE(frame.toStdString());
        make(frame, gentest::comp(QStringLiteral("r"), QStringLiteral("TJLinkAarrow"), QStringLiteral("<link>2</link><navigateAarrow>0</navigateAarrow>"),
                                  QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                        gentest::comp(QStringLiteral("b"), QStringLiteral("TJButton"), QStringLiteral("<text>x</text>"), QStringLiteral("r_panel"),
                                      QStringLiteral("默认")));
        const QString r = html(QStringLiteral("r"));
        const int open = r.indexOf(QStringLiteral("<a class=\"mui-navigate-right\" href=\"two.html\""));
        ASSERT_GE(open, 0) << qPrintable(r);
        const int close = r.indexOf(QStringLiteral("</a>"), open);
        ASSERT_GT(close, open);
        EXPECT_EQ(r.mid(open, close - open).count(QStringLiteral("<a")), 1) << qPrintable(r);
        EXPECT_GT(r.indexOf(QStringLiteral("id=\"b\"")), close) << qPrintable(r);
    }
}

} // namespace

namespace {

// The home page's footer names the time it was opened the way its generation time is written;
// the browser's own format ("12/16/2026, 9:11:28 AM" in an English browser) read differently.
TEST_F(ShippedLook, HomePageFooterWritesTheTimeAsTheGenerationTimeIs)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed (scripts/setup installs it)";
    const QString script = nativeDir() + QStringLiteral("componentstyle/indexUses/tree/home.js");
    ASSERT_TRUE(QFile::exists(script));
    QProcess p;
    p.start(node, {QStringLiteral("-e"),
                   QStringLiteral("global.document = {readyState: 'complete', createTextNode: function (v) { return v; },"
                                  " getElementById: function () { return {appendChild: function (t) { console.log(t); }}; }};"
                                  " require(process.argv[1]);"),
                   script});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString shown = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(shown).hasMatch()) << qPrintable(shown);
}

} // namespace

namespace {

QString entry(const QString& name, const QString& type, const QString& pareant, const QString& elements)
{
    return gentest::comp(name, type, elements, pareant, QStringLiteral("默认"));
}

// The boxes, in the browser, of the components of one page generated from a site fixture: page4
// of the fixture gets the components and is opened at the width.
class ShippedLookInBrowser : public ShippedLook {
protected:
    void SetUp() override
    {
        ShippedLook::SetUp();
        if (tools.missing())
            GTEST_SKIP() << gentest::kNoBrowser;
        gentest::copySiteLibraries(nativeDir());
    }
    QJsonObject boxesOf(const QString& fixture, const QString& components, int width, const QStringList& ids)
    {
        const QString dir = copyFixture(fixture);
        testsupport::writeBytes(dir + QStringLiteral("pages/page4.xml"),
                                (QStringLiteral("<page><componet>") + components +
                                 QStringLiteral("</componet><pageType>默认</pageType><pageWidth>%1</pageWidth></page>").arg(width))
                                    .toUtf8());
        const QString out = QDir(m_dir->path()).filePath(QStringLiteral("site/"));
        QDir().mkpath(out);
        TFormCreate2Run::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(dir);
        o.target = platform::fs::designer(out);
        o.mode = QStringLiteral("all");
        TFormCreate2Run generator(o, TFormCreate2Run::Callbacks{});
        EXPECT_EQ(generator.createAllHtml(), TFormCreate2Run::Outcome::Finished) << qPrintable(generator.errorText());
        const QString job = m_dir->path() + QStringLiteral("/job.json");
        testsupport::writeBytes(job, QStringLiteral("[{\"url\": \"file://%1page4.html\", \"root\": \"page4\", \"width\": %2, \"height\": 900, "
                                                    "\"ids\": [\"%3\"]}]")
                                         .arg(out)
                                         .arg(width)
                                         .arg(ids.join(QStringLiteral("\", \"")))
                                         .toUtf8());
        QProcess p;
        p.start(tools.node, {QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/canvascheck.js"), tools.chromium, job});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array().at(0).toObject().value(QStringLiteral("boxes")).toObject();
    }

    gentest::BrowserTools tools;
};

// A label, a grid column and a horizontal menu, as the canvas places them: the column beside
// the label, the menu below both. The label stood alone on its line, and the column's float
// was not closed so the menu lay over it: a click on the column's button landed on the menu.
TEST_F(ShippedLookInBrowser, AGridColumnStandsBesideALabelAndNothingCoversItsButton)
{
    const QJsonObject boxes = boxesOf(
        QStringLiteral("generator/site_bootstrap"),
        entry(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("jFormRoot"), QStringLiteral("<width>36</width><height>21</height><text>文本</text>")) +
            entry(QStringLiteral("col"), QStringLiteral("TJPanel"), QStringLiteral("jFormRoot"),
                  QStringLiteral("<width>512</width><height>44</height><gridWidthPc>6/12</gridWidthPc><isRow>0</isRow>")) +
            entry(QStringLiteral("go"), QStringLiteral("TJButton"), QStringLiteral("col"),
                  QStringLiteral("<width>54</width><height>34</height><text>去</text><buttonColor>red</buttonColor><link>2</link>")) +
            entry(QStringLiteral("bar"), QStringLiteral("TJMenuH"), QStringLiteral("jFormRoot"),
                  QStringLiteral("<width>1024</width><height>36</height>") + menuTree({"1|首页|0", "2|产品|0"})),
        1024, {QStringLiteral("lab"), QStringLiteral("col"), QStringLiteral("go"), QStringLiteral("bar")});
    const QJsonObject go = boxes.value(QStringLiteral("go")).toObject();
    EXPECT_TRUE(go.value(QStringLiteral("onTop")).toBool()) << "under " << qPrintable(go.value(QStringLiteral("atCentre")).toString());
    const QJsonObject lab = boxes.value(QStringLiteral("lab")).toObject(), col = boxes.value(QStringLiteral("col")).toObject(),
                      bar = boxes.value(QStringLiteral("bar")).toObject();
    EXPECT_EQ(col.value(QStringLiteral("y")).toDouble(), lab.value(QStringLiteral("y")).toDouble());
    EXPECT_EQ(col.value(QStringLiteral("x")).toDouble(), 41); // the label's 36 and the gap
    EXPECT_GE(bar.value(QStringLiteral("y")).toDouble(), col.value(QStringLiteral("y")).toDouble() + col.value(QStringLiteral("h")).toDouble());
    EXPECT_EQ(bar.value(QStringLiteral("items")).toArray().size(), 2);
}

// An MUI pop panel open at start stands where the canvas shows it, as high, over the page and
// out of its flow: it stood in the flow at the page's left, as high as its content, and pushed
// what followed it down.
TEST_F(ShippedLookInBrowser, MuiPopPanelOpenAtStartStandsWhereTheCanvasShowsIt)
{
    const QJsonObject boxes = boxesOf(
        QStringLiteral("generator/site_mui"),
        entry(QStringLiteral("pop"), QStringLiteral("TJPopPanel"), QStringLiteral("jFormRoot"),
              QStringLiteral("<left>99</left><top>300</top><width>262</width><height>220</height><open>0</open><closeMode>anywhere</closeMode>")) +
            entry(QStringLiteral("txt"), QStringLiteral("TJLabel"), QStringLiteral("pop"), QStringLiteral("<width>35</width><height>21</height><text>文本</text>")) +
            entry(QStringLiteral("go"), QStringLiteral("TJButton"), QStringLiteral("jFormRoot"), QStringLiteral("<width>48</width><height>34</height><text>去</text>")),
        375, {QStringLiteral("pop"), QStringLiteral("txt"), QStringLiteral("go")});
    const QJsonObject pop = boxes.value(QStringLiteral("pop")).toObject(), go = boxes.value(QStringLiteral("go")).toObject();
    EXPECT_EQ(pop.value(QStringLiteral("x")).toDouble(), 99);
    EXPECT_EQ(pop.value(QStringLiteral("y")).toDouble(), 300);
    EXPECT_EQ(pop.value(QStringLiteral("w")).toDouble(), 262);
    EXPECT_EQ(pop.value(QStringLiteral("h")).toDouble(), 220);
    EXPECT_TRUE(boxes.value(QStringLiteral("txt")).toObject().value(QStringLiteral("onTop")).toBool());
    // The button after it in the page keeps the flow's first place.
    EXPECT_EQ(go.value(QStringLiteral("y")).toDouble(), 0);
}

} // namespace
