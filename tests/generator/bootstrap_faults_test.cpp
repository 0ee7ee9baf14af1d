#include "comp_text.h"
#include "create2_run.h"
#include "site_fixture.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "generator_print.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Faults of the Bootstrap and MUI writers met by pages a designer can make, and by pages
// made to break them: hostile ids and cell texts, counts no designer shows, sizes named by
// more than their property.

namespace {

using namespace sitegen;

const QString kBfBootstrap = QStringLiteral("Bootstrap");
const QString kBfMui = QStringLiteral("Mobile_Html5_MUI");

QString bfStyle(const QString& kind, const QString& html, const QString& fields = QString())
{
    return QStringLiteral("<%1><style><name>s</name><html>%2</html>%3</style></%1>").arg(kind, html.toHtmlEscaped(), fields);
}

QString bfField(const QString& name, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
}

// A component whose htmlId is not its name.
QString bfComp(const QString& name, const QString& htmlId, const QString& type, const QString& extra = QString(),
               const QString& pareant = QStringLiteral("jFormRoot"))
{
    return QStringLiteral("<%1><name>%1</name><type>%2</type><pareant>%3</pareant><htmlId>%4</htmlId><style>s</style>%5</%1>")
        .arg(name, type, pareant, htmlId.toHtmlEscaped(), extra);
}

// A run of the test's own styles on one page given as text.
class BfRender : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        platform::ui::setTestMode(true);
        platform::ui::clearRecords();
    }
    void make(const QString& frame, const QString& styleKinds, const QString& components)
    {
        QFile f(project + QStringLiteral("styles.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("<componentstyle><%1>%2</%1></componentstyle>").arg(frame, styleKinds).toUtf8());
        f.close();
        TFormCreate2Run::Options o;
        o.appPath = appPath();
        o.projectDir = platform::fs::designer(project);
        run = std::make_unique<gentest::SheetRun>(o, TFormCreate2Run::Callbacks{});
        run->frame = frame;
        run->pageName = QStringLiteral("页一");
        run->styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
        run->page.loadFromText(QStringLiteral("<page><componet>") + components + QStringLiteral("</componet></page>"));
        renderer = std::make_unique<Create2Renderer>(*run);
    }
    QString html(const QString& name)
    {
        return renderer->createComponentHtml(*run->page.find(name), QStringLiteral("TJSideSlip, TJMenuPop"), QString());
    }
    static QStringList shown()
    {
        QStringList out;
        for (const platform::ui::Record& r : platform::ui::records())
            out << r.text;
        return out;
    }

    QString project;
    std::unique_ptr<gentest::SheetRun> run;
    std::unique_ptr<Create2Renderer> renderer;
};

// An MUI button opening a pop-up menu named the menu by its component name in its action,
// but the markup looked that name up as an htmlId: once a user gave the menu an htmlId of
// its own, the button got its plain template and no tap opened the menu. The page script
// (which leaves the tap to the markup) reads the name, so neither wrote one.
TEST_F(BfRender, MuiMenuOpenerFindsTheMenuByItsName)
{
    make(kBfMui,
         bfStyle(QStringLiteral("TJButton"), QStringLiteral("<b id=\"$id$\">$content$</b>"),
                 bfField(QStringLiteral("ahtml"), QStringLiteral("<a id=\"$id$\" href=\"$popMenu$\">$content$</a>"))) +
             bfStyle(QStringLiteral("TJMenuPop"), QStringLiteral("<div id=\"$id$\"></div>")),
         bfComp(QStringLiteral("page1_jMenuPop1"), QStringLiteral("menuBox"), QStringLiteral("TJMenuPop")) +
             bfComp(QStringLiteral("page1_jButton1"), QStringLiteral("openBtn"), QStringLiteral("TJButton"),
                    QStringLiteral("<text>go</text><action>open|page1_jMenuPop1</action>")) +
             // An action naming the menu's htmlId names no component: the plain button.
             bfComp(QStringLiteral("page1_jButton2"), QStringLiteral("byId"), QStringLiteral("TJButton"),
                    QStringLiteral("<text>id</text><action>open|menuBox</action>")));
    EXPECT_EQ(html(QStringLiteral("page1_jButton1")), QStringLiteral("<a id=\"openBtn\" href=\"#menuBox\">go</a>\r"));
    EXPECT_EQ(html(QStringLiteral("page1_jButton2")), QStringLiteral("<b id=\"byId\">id</b>\r"));
    // The button's own tap is left to its markup.
    const QString script = run->createPageScript();
    EXPECT_FALSE(script.contains(QStringLiteral("mui('#openBtn')"))) << qPrintable(script);
}

// A percent width or height took the place of the first declaration that merely held
// "width:" or "height:": a "max-width", "min-height" or "line-height" was lost and the real
// width stayed in pixels beside it.
TEST_F(BfRender, PercentSizesReplaceOnlyWidthAndHeight)
{
    make(kBfBootstrap,
         QStringLiteral("<TJButton><style><name>s</name><html/><config name=\"$id$\">max-width: 300px;width:$width$;min-height:10px;"
                        "line-height: 20px;height:$height$</config><config name=\"$id$ .inner\">width:$width$</config></style></TJButton>"),
         bfComp(QStringLiteral("p"), QStringLiteral("p"), QStringLiteral("TJButton"),
                QStringLiteral("<width>100</width><height>50</height><rWidth>50</rWidth><rHeight>40</rHeight>")));
    EXPECT_EQ(run->pageCss(project + QStringLiteral("c.css")),
              QStringLiteral("#p{\r\n  max-width: 300px;\r\n  width: 50%;\r\n  min-height:10px;\r\n  line-height: 20px;\r\n  height: 40%;\r\n}\r\n\r\n"
                             "#p .inner{\r\n  width: 50%;\r\n}\r\n\r\n"));
}

// Cell texts went into the page as markup: a cell could end the table and run a script.
// They are escaped before line breaks become "<br>", in the full table and the data table.
TEST_F(BfRender, TableCellTextsAreNoMarkup)
{
    const QString attack = QStringLiteral("</td></tr></table><script>alert(7)</script>");
    const QString rows = QStringLiteral("<r><c>") + attack.toHtmlEscaped() + QStringLiteral("</c></r><r><c>") + attack.toHtmlEscaped() +
                         QStringLiteral("</c></r><r><c>a &lt;b&gt;\nc &amp;d</c></r>");
    make(kBfBootstrap,
         bfStyle(QStringLiteral("TJTable"), QStringLiteral("<table>$tablecontent$</table>")) +
             QStringLiteral("<TJTable><style><name>d</name><html>&lt;table&gt;$tablecontent$&lt;/table&gt;</html><dataGridSign>datetable</dataGridSign></style></TJTable>"),
         bfComp(QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("TJTable"),
                QStringLiteral("<rowCount>3</rowCount><colCount>1</colCount><hideHeaders>0</hideHeaders><table>") + rows + QStringLiteral("</table>")) +
             QStringLiteral("<d><name>d</name><type>TJTable</type><pareant>jFormRoot</pareant><htmlId>d</htmlId><style>d</style>"
                            "<rowCount>3</rowCount><colCount>1</colCount><table>") + rows + QStringLiteral("</table></d>"));
    const QString escaped = QStringLiteral("&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;alert(7)&lt;/script&gt;");
    for (const char* name : {"t", "d"}) {
        SCOPED_TRACE(name);
        const QString out = html(QLatin1String(name));
        EXPECT_FALSE(out.contains(QStringLiteral("<script>"))) << qPrintable(out);
        EXPECT_EQ(out.count(escaped), 2) << qPrintable(out);
    }
    EXPECT_TRUE(html(QStringLiteral("t")).contains(QStringLiteral(">a &lt;b&gt;<br>c &amp;d</td>")));
    EXPECT_TRUE(html(QStringLiteral("d")).contains(QStringLiteral("<td>a &lt;b&gt;\nc &amp;d</td>")));
}

// An htmlId that a run refuses can still reach a writer (a page read some other way): it
// is escaped wherever markup takes it, in every writer that writes one.
TEST_F(BfRender, HostileIdsStayInsideTheirAttribute)
{
    const QString id = QStringLiteral("x\" onclick=\"alert(3)");
    QString kinds = bfStyle(QStringLiteral("TJButton"), QStringLiteral("<b id=\"$id$\">$content$</b>")) +
                    bfStyle(QStringLiteral("TJAnchor"), QStringLiteral("<i/>")) +
                    bfStyle(QStringLiteral("TJImages"), QStringLiteral("<img id=\"$id$\"$map$>")) +
                    bfStyle(QStringLiteral("TJIconfont"), QStringLiteral("<i id=\"$id$\">$iconBadge$</i>")) +
                    bfStyle(QStringLiteral("TJList"), QStringLiteral("<ul id=\"$id$\">$lilist$</ul>"), bfField(QStringLiteral("lilist"), QStringLiteral("<li>$children$</li>"))) +
                    bfStyle(QStringLiteral("TJListTable"), QStringLiteral("<ul id=\"$id$\">$lilist$</ul>"), bfField(QStringLiteral("lilist"), QStringLiteral("<li>$children$</li>"))) +
                    bfStyle(QStringLiteral("TJTabControl"), QStringLiteral("<div id=\"$id$\">$tabList$$tabContent$</div>"),
                            bfField(QStringLiteral("tablist"), QStringLiteral("<a id=\"$tabListId$\">$tabContent$</a>")) +
                                bfField(QStringLiteral("tabContent"), QStringLiteral("$tabContentList$")) +
                                bfField(QStringLiteral("tabContentList"), QStringLiteral("<p id=\"$tabListId$\">$children$</p>"))) +
                    bfStyle(QStringLiteral("TJNavigation"), QStringLiteral("<nav id=\"$id$\">$tabList$</nav>"),
                            bfField(QStringLiteral("tablist"), QStringLiteral("<a id=\"$tabId$\">$content$</a>"))) +
                    bfStyle(QStringLiteral("TJDialog"), QStringLiteral("<div id=\"$id$\"></div>"));
    const QString comps = bfComp(QStringLiteral("b"), id, QStringLiteral("TJButton"), QStringLiteral("<text>b</text>")) +
                          bfComp(QStringLiteral("a"), id, QStringLiteral("TJAnchor"), QStringLiteral("<anchorName>n</anchorName>")) +
                          QStringLiteral("<f><name>f</name><type>TJIframe</type><pareant>jFormRoot</pareant><htmlId>") + id.toHtmlEscaped() +
                          QStringLiteral("</htmlId><style></style></f>") +
                          bfComp(QStringLiteral("img"), id, QStringLiteral("TJImages"), QStringLiteral("<hots><h>spot</h></hots>")) +
                          bfComp(QStringLiteral("spot"), QStringLiteral("spot"), QStringLiteral("TJHotRectangle"),
                                 QStringLiteral("<left>0</left><top>0</top><width>5</width><height>5</height>"), QStringLiteral("img")) +
                          bfComp(QStringLiteral("ic"), id, QStringLiteral("TJIconfont"), QStringLiteral("<text>3</text>")) +
                          bfComp(QStringLiteral("l"), id, QStringLiteral("TJList"), QStringLiteral("<rowCount>1</rowCount>")) +
                          bfComp(QStringLiteral("lt"), id, QStringLiteral("TJListTable"), QStringLiteral("<rowCount>1</rowCount><colCount>1</colCount>")) +
                          bfComp(QStringLiteral("tab"), id, QStringLiteral("TJTabControl"), QStringLiteral("<bright>0</bright><list><i>a</i></list>")) +
                          bfComp(QStringLiteral("nav"), id, QStringLiteral("TJNavigation"), QStringLiteral("<bright>0</bright><list><i>a</i></list>")) +
                          bfComp(QStringLiteral("dlg"), id, QStringLiteral("TJDialog")) +
                          bfComp(QStringLiteral("opener"), QStringLiteral("opener"), QStringLiteral("TJButton"),
                                 QStringLiteral("<text>o</text><action>open|dlg</action>"));
    for (const QString& frame : {kBfBootstrap, kBfMui}) {
        make(frame, kinds, comps);
        for (const char* name : {"b", "a", "f", "img", "ic", "l", "lt", "tab", "nav", "opener"}) {
            SCOPED_TRACE(frame.toStdString() + " " + name);
            if (frame == kBfMui && QLatin1String(name) == QLatin1String("tab"))
                continue; // an MUI tab control takes its template from the property styles
            const QString out = html(QLatin1String(name));
            EXPECT_FALSE(out.isEmpty());
            EXPECT_FALSE(out.contains(QStringLiteral("\" onclick=\""))) << qPrintable(out);
        }
    }
}

// Lists, picture grids and tables are written part by part from their stored counts: a list
// of 100,000,000 rows grew the designer past 2 GB, a 65536 x 65537 table ended in bad_alloc.
// Past the limit the designer keeps to, the component is left out and the user told; at the
// limit it is written.
TEST_F(BfRender, PartCountsPastTheLimitLeaveTheComponentOut)
{
    const QString cell = bfField(QStringLiteral("lilist"), QStringLiteral("<li>$children$</li>"));
    const QString kinds = bfStyle(QStringLiteral("TJList"), QStringLiteral("<ul>$lilist$</ul>"), cell) +
                          bfStyle(QStringLiteral("TJListTable"), QStringLiteral("<ol>$lilist$</ol>"), cell) +
                          bfStyle(QStringLiteral("TJTable"), QStringLiteral("<table>$tablecontent$</table>"));
    struct Case {
        const char* type;
        const char* counts;
        bool written;
    };
    const Case cases[] = {
        {"TJList", "<rowCount>100000000</rowCount>", false},
        {"TJList", "<rowCount>10001</rowCount>", false},
        {"TJList", "<rowCount>10000</rowCount>", true},
        {"TJList", "<rowCount>-3</rowCount>", true}, // no rows, as ever
        {"TJListTable", "<rowCount>101</rowCount><colCount>100</colCount>", false},
        {"TJListTable", "<rowCount>100</rowCount><colCount>100</colCount>", true},
        {"TJTable", "<rowCount>65536</rowCount><colCount>65537</colCount>", false},
        {"TJTable", "<rowCount>9000</rowCount><colCount>9000</colCount>", false},
        {"TJTable", "<rowCount>2</rowCount><colCount>2</colCount>", true},
    };
    QString comps;
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("c%1").arg(++n);
        comps += bfComp(name, name, QLatin1String(c.type), QLatin1String(c.counts));
    }
    // A table whose cell elements, not its counts, run past the limit: one row of 101 cells
    // and 100 rows below it.
    QString wide = QStringLiteral("<r>") + QStringLiteral("<c>x</c>").repeated(101) + QStringLiteral("</r>") +
                   QStringLiteral("<r><c>y</c></r>").repeated(100);
    comps += bfComp(QStringLiteral("wide"), QStringLiteral("wide"), QStringLiteral("TJTable"),
                    QStringLiteral("<rowCount>1</rowCount><colCount>1</colCount><table>") + wide + QStringLiteral("</table>"));
    for (const QString& frame : {kBfBootstrap, kBfMui}) {
        make(frame, kinds, comps);
        platform::ui::clearRecords();
        n = 0;
        for (const Case& c : cases) {
            const QString name = QStringLiteral("c%1").arg(++n);
            SCOPED_TRACE(frame.toStdString() + " " + c.type + " " + c.counts);
            EXPECT_EQ(!html(name).isEmpty(), c.written);
            EXPECT_EQ(shown().filter(QStringLiteral("\"") + name + QStringLiteral("\"")).size(), c.written ? 0 : 1)
                << qPrintable(shown().join(QLatin1Char('\n')));
        }
        EXPECT_EQ(html(QStringLiteral("wide")), QString());
        ASSERT_EQ(shown().filter(QStringLiteral("\"wide\"")).size(), 1);
        EXPECT_TRUE(shown().filter(QStringLiteral("\"wide\"")).first().contains(QStringLiteral("页一")));
    }
}

// ---- whole runs ----

class BfSite : public Site {
protected:
    void SetUp() override
    {
        Site::SetUp();
        platform::ui::clearRecords();
    }
    // The fixture project of a framework family, with `edits` made to one of its pages.
    QString bfProject(const QString& frame, const char* page = nullptr, std::initializer_list<std::pair<QString, QString>> edits = {})
    {
        const QString dir = project(frame, frame == kBfBootstrap ? QStringLiteral("site_bootstrap")
                                           : frame == kBfMui     ? QStringLiteral("site_mui")
                                                                 : QStringLiteral("site"));
        if (page) {
            const QString file = dir + QStringLiteral("pages/") + QLatin1String(page);
            QString text = QString::fromUtf8(testsupport::readBytes(file));
            for (const auto& [from, to] : edits) {
                EXPECT_TRUE(text.contains(from)) << qPrintable(from);
                text.replace(from, to);
            }
            testsupport::writeBytes(file, text.toUtf8());
        }
        return dir;
    }
    static QStringList shown(const QString& containing)
    {
        QStringList out;
        for (const platform::ui::Record& r : platform::ui::records())
            if (r.text.contains(containing))
                out << r.text;
        return out;
    }
    QString logText() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + QStringLiteral("log/log.txt"))); }
};

// An htmlId went raw into markup, selectors and scripts: "btn\" onclick=\"alert(3)" became
// a live handler on a Bootstrap or MUI page. Such an id ends the run with the message the
// Ext4.1 generator gives, naming page, component and id, before the page is written.
TEST_F(BfSite, HtmlIdThatIsNoScriptNameEndsTheRun)
{
    create2 = true;
    for (const QString& frame : {kBfBootstrap, kBfMui})
        for (const QString& id : {QStringLiteral("btn\" onclick=\"alert(3)"), QStringLiteral("a-b"), QStringLiteral("1st")}) {
            SCOPED_TRACE(frame.toStdString() + " " + id.toStdString());
            const QString dir = bfProject(frame, "page2.xml", {{QStringLiteral("<htmlId>jLabel1</htmlId>"), QStringLiteral("<htmlId>") + id.toHtmlEscaped() + QStringLiteral("</htmlId>")}});
            const QString out = target(QStringLiteral("ids"));
            EXPECT_EQ(generate(dir, out), Outcome::Failed);
            EXPECT_TRUE(lastError.contains(QStringLiteral("产品 <&>")) && lastError.contains(QStringLiteral("page2_jLabel1")) &&
                        lastError.contains(QStringLiteral("htmlId: \"") + id + QLatin1Char('"')) && lastError.contains(QStringLiteral("不能作脚本变量名")))
                << qPrintable(lastError);
            EXPECT_FALSE(QFile::exists(out + QStringLiteral("page2.html")));
            QDir(dir).removeRecursively();
            QDir(out).removeRecursively();
        }
}

// On a merged site (CssMerge "0") a public style sheet that noMerge does not list was left
// out of the merged sheet (it holds the component styles' sheets) and was neither linked
// nor copied: the page lost it. It is linked and copied as its own file.
TEST_F(BfSite, PublicSheetOfAMergedSiteReachesThePage)
{
    create2 = true;
    platform::TIniFile(appPath() + QStringLiteral("Config.ini")).WriteString(QStringLiteral("System"), QStringLiteral("CssMerge"), QStringLiteral("0"));
    const QString styles = nativeDir() + QStringLiteral("componentstyle/componentstyle.xml");
    QByteArray data = testsupport::readBytes(styles);
    ASSERT_TRUE(data.contains("<noMerge>mui.min.css;tvflow.css;mui.picker.min.css</noMerge>"));
    data.replace("<noMerge>mui.min.css;tvflow.css;mui.picker.min.css</noMerge>", "<noMerge>tvflow.css;mui.picker.min.css</noMerge>");
    testsupport::writeBytes(styles, data);
    const QString publicCss = nativeDir() + QStringLiteral("componentstyle/Mobile_Html5_MUI/default/public/css/");
    QDir().mkpath(publicCss);
    testsupport::writeBytes(publicCss + QStringLiteral("mui.min.css"), "body{}");
    const QString out = target();
    ASSERT_EQ(generate(bfProject(kBfMui), out), Outcome::Finished) << qPrintable(lastError);
    const QString page = QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("page2.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<link href=\"css/mui.min.css\" rel=\"stylesheet\" type=\"text/css\" />"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("<link href=\"css/Tarvik.css\"")));
    EXPECT_EQ(testsupport::readBytes(out + QStringLiteral("css/mui.min.css")), QByteArray("body{}"));
    // Merged, not copied: no component sheet stands in "css" beside the merged one.
    EXPECT_FALSE(QString::fromUtf8(testsupport::readBytes(out + QStringLiteral("css/Tarvik.css"))).contains(QStringLiteral("mui.min.css")));
}

// Without the icon catalogue every font icon was dropped and the run reported success:
// the user is told once a run, whatever the pages and threads, and the log says why.
TEST_F(BfSite, MissingIconCatalogueIsToldOncePerRun)
{
    create2 = true;
    ASSERT_TRUE(QFile::remove(nativeDir() + QStringLiteral("iconfont/iconfontConfig.xml")));
    const QString icon = QStringLiteral("<bullet>mui-home.png</bullet><tabIconPosition>left</tabIconPosition>");
    QString dir = bfProject(kBfMui, "page2.xml", {{QStringLiteral("<action>open|page2_jPopPanel1</action>"), QStringLiteral("<action>open|page2_jPopPanel1</action>") + icon}});
    QString five = QString::fromUtf8(testsupport::readBytes(dir + QStringLiteral("pages/page5.xml")));
    five.replace(QStringLiteral("</componet>"), gentest::comp(QStringLiteral("page5_jButton1"), QStringLiteral("TJButton"), QStringLiteral("<text>b</text>") + icon,
                                                             QStringLiteral("jFormRoot"), QStringLiteral("默认")) +
                                                   QStringLiteral("</componet>"));
    testsupport::writeBytes(dir + QStringLiteral("pages/page5.xml"), five.toUtf8());
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        platform::ui::clearRecords();
        QFile::remove(nativeDir() + QStringLiteral("log/log.txt"));
        TFormCreate2Run::Options o;
        o.appPath = appPath();
        o.projectDir = fs::designer(dir);
        o.target = fs::designer(target(QStringLiteral("icons%1").arg(threads)));
        o.mode = QStringLiteral("all");
        o.renderThreads = threads;
        TFormCreate2Run run(o, {});
        ASSERT_EQ(run.createAllHtml(), Outcome::Finished) << qPrintable(run.errorText());
        const QStringList told = shown(QStringLiteral("iconfontConfig.xml"));
        ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QLatin1Char('\n')));
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("文件不存在:"))) << qPrintable(told[0]);
        EXPECT_EQ(logText().count(QStringLiteral("icon catalogue")), 1) << qPrintable(logText());
    }
}

// Mode "more" counts the pages linked from the chosen ones too, so the share written went
// past 99: values above 100 reached the 0-100 bar, which takes no value outside its range.
TEST_F(BfSite, ProgressStaysWithinTheBar)
{
    struct Case {
        QString frame, checked;
    };
    for (const Case& c : {Case{QStringLiteral("html5"), QStringLiteral("1")}, Case{kBfMui, QStringLiteral("2")}}) {
        SCOPED_TRACE(c.frame.toStdString());
        create2 = c.frame == kBfMui;
        QList<int> seen;
        TFormCreateAllHtml::Callbacks cb;
        cb.progress = [&](int value) { seen << value; };
        ASSERT_EQ(generate(bfProject(c.frame), target(QStringLiteral("more_") + c.frame), QStringLiteral("more"), cb, {c.checked}),
                  Outcome::Finished)
            << qPrintable(lastError);
        ASSERT_GE(seen.size(), 3); // the start, the chosen page, the page its frame shows
        for (int v : seen)
            EXPECT_TRUE(v >= 0 && v <= 100) << v;
        EXPECT_EQ(seen.last(), 100);
        EXPECT_EQ(lastProgress, 100);
    }
}

} // namespace
