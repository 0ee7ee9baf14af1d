#include "browsercheck_run.h"
#include "generator/sitegen_page.h"
#include "site_fixture.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <tuple>

// Ext4.1 sites in a real Ext engine: the test-only extjs-gpl package (tests/extengine, installed
// by scripts/setup) laid out as the Ext JS 4.1 download the pages load, with our chart-name shim.
// One headless Chromium opens every page; each must run its script to the end and show what
// the script makes.

namespace {

const QString eeBuild = QStringLiteral(TARVIK_SOURCE_DIR "/tests/extengine/node_modules/extjs-gpl/build/");

// The engine as an Ext 4.1 download folder ("ext-all.js", "resources/css/ext-all.css" and its
// pictures), made once per test process; empty when the engine is not installed.
QString eeEngineFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (made)
        return dir.path() + QStringLiteral("/extjs41/");
    const QString root = dir.path() + QStringLiteral("/extjs41/");
    const auto join = [](const QStringList& files) {
        QByteArray all;
        for (const QString& f : files) {
            QFile in(f);
            if (!in.open(QIODevice::ReadOnly))
                return QByteArray();
            all += in.readAll() + "\n";
        }
        return all;
    };
    const QString theme = eeBuild + QStringLiteral("classic/theme-classic/");
    const QByteArray script = join({eeBuild + QStringLiteral("ext-all.js"), theme + QStringLiteral("theme-classic.js"),
                                    eeBuild + QStringLiteral("packages/charts/classic/charts.js"),
                                    QStringLiteral(TARVIK_SOURCE_DIR "/tests/extengine/chartshim.js")});
    const QByteArray css = join({theme + QStringLiteral("resources/theme-classic-all_1.css"),
                                 theme + QStringLiteral("resources/theme-classic-all_2.css"),
                                 eeBuild + QStringLiteral("packages/charts/classic/classic/resources/charts-all.css")});
    if (script.isEmpty() || css.isEmpty())
        return QString();
    testsupport::writeBytes(root + QStringLiteral("ext-all.js"), script);
    testsupport::writeBytes(root + QStringLiteral("resources/css/ext-all.css"), css);
    testsupport::copyTree(theme + QStringLiteral("resources/images"), root + QStringLiteral("resources/css/images"));
    made = true;
    return root;
}

// Console errors of the engine that Ext JS 4.1 would not give, each with why it is no fault of
// the page. The 4.1 names that 6.2 no longer knows are the chart classes, which the shim maps;
// every other class, xtype, store, menu, listener and layout key of the pages resolves as it
// stands, so no error is tolerated today. An entry names the message and the difference.
struct EeTolerated {
    QString pattern;
    const char* reason;
};
const QList<EeTolerated> eeTolerated = {};

bool eeIsTolerated(const QString& error)
{
    for (const EeTolerated& t : eeTolerated)
        if (QRegularExpression(t.pattern).match(error).hasMatch())
            return true;
    return false;
}

// The kinds the page script writes as items of an Ext container, with the plain-HTML kinds
// and the status bar beside them in every container.
const char* const eeItemKinds[] = {
    "TJHtmlEditor", "TJLabel",    "TJButton",     "TJEdit",     "TJMemo",       "TJChart",      "TJDatemenu",
    "TJRadioButton", "TJCheckBox", "TJComboBox",   "TJTreeView", "TJImages",     "TJDataGrid",   "TJFlash",
    "TJGroupBox",   "TJExtPanel", "TJExtForm",    "TJTabControl", "TJToolbar",  "TJDateTimePicker", "TJProgressBar",
    "TJSlider",     "TJUpDownEdit", "TJStatusbar", "TJLink",     "TJHtml",       "TJTable",
};
const char* const eeLayouts[] = {"absolute", "fit", "anchor", "border", "vbox", "hbox", "accordion"};

// A project holding every Ext kind as the palette drops it (the drop handler's golden page), in
// every Ext container and parent layout: the page, an HTML panel, Ext panels, forms, field sets,
// tab sheets, dialog bodies, a viewport and a tool bar.
class EeProject {
public:
    EeProject()
    {
        m_golden.loadFromText(QStringLiteral("<page>") +
                              QString::fromUtf8(testsupport::readBytes(QStringLiteral(TARVIK_FIXTURES_DIR "/drop/golden/Ext4.1.xml"))) +
                              QStringLiteral("</page>"));
        for (const platform::XmlNode& c : m_golden.documentElement().findChild(QStringLiteral("componet")).children())
            if (sitegen::childText(c, QStringLiteral("pareant")) == QLatin1String("jFormRoot"))
                m_dropped.insert(sitegen::childText(c, QStringLiteral("type")), c);
    }
    // A new page; components go to it until the next one.
    void page(const QString& file)
    {
        m_pages.append({file, std::make_shared<platform::XmlDocument>()});
        m_pages.last().second->createRoot(QStringLiteral("page")).child(QStringLiteral("pageType")).setText(QStringLiteral("默认"));
        m_count = 0;
    }
    // One component of `kind` as dropped, named and placed; its element for further settings.
    platform::XmlNode add(const QString& kind, const QString& name, const QString& pareant = QStringLiteral("jFormRoot"))
    {
        platform::XmlNode list = m_pages.last().second->documentElement().child(QStringLiteral("componet"));
        // The kinds that only a tool bar takes are not on the dropped page: written bare.
        platform::XmlNode c = m_dropped.contains(kind) ? list.appendCopy(m_dropped.value(kind)) : list.addChild(name);
        c.raw().set_name(name.toUtf8().constData());
        for (const auto& [element, value] : {std::pair{"name", name}, std::pair{"htmlId", name}, std::pair{"pareant", pareant},
                                             std::pair{"type", kind}, std::pair{"style", QStringLiteral("默认")}})
            c.child(QLatin1String(element)).setText(value);
        c.child(QStringLiteral("left")).setText(QString::number(10 + (m_count % 4) * 240));
        c.child(QStringLiteral("top")).setText(QString::number(10 + (m_count / 4) * 120));
        ++m_count;
        return c;
    }
    // Every item kind in `part`; `region` names the border region of the n-th child.
    void fill(const QString& part, const QString& prefix, const std::function<QString(int)>& region = {})
    {
        int n = 0;
        for (const char* kind : eeItemKinds) {
            platform::XmlNode c = add(QLatin1String(kind), prefix + QStringLiteral("_") + QString::fromLatin1(kind).mid(2).toLower(), part);
            c.child(QStringLiteral("region")).setText(region ? region(n) : QStringLiteral("center"));
            ++n;
        }
    }
    // Writes the project into `dir` (pages in the order given); returns it.
    QString write(const QString& dir)
    {
        QDir().mkpath(dir + QStringLiteral("pages"));
        QDir().mkpath(dir + QStringLiteral("files"));
        QString tree;
        int id = 0;
        for (const auto& [file, doc] : m_pages) {
            ++id;
            testsupport::writeBytes(dir + QStringLiteral("pages/page%1.xml").arg(id), doc->toText().toUtf8());
            tree += QStringLiteral("<tree><id>%1</id><name>%2</name><pareantId>0</pareantId><fliename>page%1.xml</fliename>"
                                   "<htmlfile>%2.html</htmlfile></tree>")
                        .arg(id)
                        .arg(file);
        }
        testsupport::writeBytes(dir + QStringLiteral("main.xml"),
                                (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><name>ext</name><frame>Ext4.1</frame>"
                                                "<frameVersion>4.1</frameVersion><colorstyle>默认</colorstyle><configCss>config.css</configCss>"
                                                "<TarvikCss>Tarvik.css</TarvikCss><indexAllHtmlFile>index_AllHtmlFile</indexAllHtmlFile>"
                                                "<treeView maxid=\"%1\">")
                                     .arg(id) +
                                 tree + QStringLiteral("</treeView></project>"))
                                    .toUtf8());
        return dir;
    }

private:
    platform::XmlDocument m_golden;
    QHash<QString, platform::XmlNode> m_dropped;
    QList<std::pair<QString, std::shared_ptr<platform::XmlDocument>>> m_pages;
    int m_count = 0;
};

// Every Ext kind in every container and layout, and the cases the engine showed wrong: a bubble
// chart, a grid paged by two over three rows, ids that are names of the window, a tool bar and
// a tab control as dropped. Each layout once (in Ext panels) and each container once keep it small.
QString eeEveryKindProject(const QString& dir)
{
    EeProject p;
    const QStringList regions{"center", "north", "south", "west", "east"};
    const auto region = [&](const QString& layout) {
        return [layout, regions](int n) { return layout == QLatin1String("border") ? regions[n % regions.size()] : QStringLiteral("center"); };
    };
    const auto container = [&](const QString& kind, const QString& layout) {
        const QString name = kind.mid(2).toLower() + QLatin1Char('_') + layout;
        platform::XmlNode c = p.add(kind, name);
        c.child(QStringLiteral("layout")).setText(layout);
        c.child(QStringLiteral("spacing")).setText(QStringLiteral("4"));
        c.child(QStringLiteral("width")).setText(QStringLiteral("900"));
        c.child(QStringLiteral("height")).setText(QStringLiteral("600"));
        p.fill(name + QStringLiteral("_panel"), name, region(layout));
    };
    p.page(QStringLiteral("layouts"));
    for (const char* layout : eeLayouts)
        container(QStringLiteral("TJExtPanel"), QLatin1String(layout));
    p.page(QStringLiteral("containers"));
    container(QStringLiteral("TJExtForm"), QStringLiteral("anchor"));
    container(QStringLiteral("TJGroupBox"), QStringLiteral("vbox"));
    container(QStringLiteral("TJDialog"), QStringLiteral("accordion"));
    platform::XmlNode t = p.add(QStringLiteral("TJTabControl"), QStringLiteral("tabs"));
    t.child(QStringLiteral("list")).childAt(1).setText(QStringLiteral("二|border||4|start|stretch|true"));
    p.fill(QStringLiteral("tabs_sheet2"), QStringLiteral("tabs"), region(QStringLiteral("border")));
    p.page(QStringLiteral("viewport"));
    platform::XmlNode vp = p.add(QStringLiteral("TJViewport"), QStringLiteral("vp"));
    vp.child(QStringLiteral("layout")).setText(QStringLiteral("border"));
    p.fill(QStringLiteral("vp"), QStringLiteral("vp"), [&](int n) { return regions[n % regions.size()]; });
    p.add(QStringLiteral("TJDialog"), QStringLiteral("vp_dialog"), QStringLiteral("vp"));

    p.page(QStringLiteral("root"));
    p.fill(QStringLiteral("jFormRoot"), QStringLiteral("root"));
    p.add(QStringLiteral("TJPanel"), QStringLiteral("html"));
    p.fill(QStringLiteral("html"), QStringLiteral("html"));
    p.add(QStringLiteral("TJToolbar"), QStringLiteral("bar"));
    p.add(QStringLiteral("TJButton"), QStringLiteral("bar_button"), QStringLiteral("bar"));
    p.add(QStringLiteral("TJSeparator"), QStringLiteral("bar_separator"), QStringLiteral("bar"));
    platform::XmlNode menu = p.add(QStringLiteral("TJExtMenuH"), QStringLiteral("bar_menu"), QStringLiteral("bar"));
    menu.child(QStringLiteral("tree")).child(QStringLiteral("treeview")).removeAllChildren();
    for (const auto& [id, parent, caption] : {std::tuple{"1", "0", "文件"}, std::tuple{"2", "1", "新建"}, std::tuple{"3", "2", "页面"}}) {
        platform::XmlNode item = menu.child(QStringLiteral("tree")).child(QStringLiteral("treeview")).addChild(QStringLiteral("treenode"));
        item.addChild(QStringLiteral("id")).setText(QLatin1String(id));
        item.addChild(QStringLiteral("pareantId")).setText(QLatin1String(parent));
        item.addChild(QStringLiteral("name")).setText(QString::fromUtf8(caption));
    }
    p.add(QStringLiteral("TJLink"), QStringLiteral("bar_link"), QStringLiteral("bar"));
    p.add(QStringLiteral("TJAccordion"), QStringLiteral("accordion"));
    for (const char* kind : {"TJLabel", "TJLink"})
        p.add(QLatin1String(kind), QStringLiteral("accordion_") + QString::fromLatin1(kind).mid(2).toLower(), QStringLiteral("accordion_sheet1"));
    platform::XmlNode bubble = p.add(QStringLiteral("TJChart"), QStringLiteral("bubble"));
    bubble.child(QStringLiteral("chartType")).setText(QStringLiteral("bubble"));
    platform::XmlNode grid = p.add(QStringLiteral("TJDataGrid"), QStringLiteral("paged"));
    grid.child(QStringLiteral("paging")).setText(QStringLiteral("0"));
    grid.child(QStringLiteral("rowNum")).setText(QStringLiteral("2"));
    grid.child(QStringLiteral("width")).setText(QStringLiteral("420"));
    platform::XmlNode table = grid.child(QStringLiteral("datatable"));
    while (table.childCount() > 4)
        table.removeChild(table.childAt(4));
    const QStringList windowNames{"top", "toolbar", "name", "status", "statusbar"};
    const QStringList windowKinds{"TJLabel", "TJButton", "TJEdit", "TJComboBox", "TJExtPanel"};
    for (int i = 0; i < windowNames.size(); ++i)
        p.add(windowKinds[i], windowNames[i]);
    return p.write(dir);
}

class ExtEngine : public Site {
protected:
    void SetUp() override
    {
        Site::SetUp();
        if (tools.missing())
            GTEST_SKIP() << gentest::kNoBrowser;
    }
    // The site libraries of the built program folder and the engine as the Ext 4.1 folder.
    void useEngine()
    {
        gentest::copySiteLibraries(nativeDir());
        if (testing::Test::HasFatalFailure())
            return;
        const QString engine = eeEngineFolder();
        ASSERT_FALSE(engine.isEmpty()) << "the test Ext engine is not installed: run scripts/setup";
        platform::TIniFile ini(appPath() + QStringLiteral("Config.ini"));
        ini.WriteString(QStringLiteral("ExtJs"), QStringLiteral("4.1"), fs::designer(engine));
        platform::ui::setTestMode(true);
    }
    // Generates the project into `out` and lists its pages with the targets and ids their scripts name.
    void generateAndList(const QString& dir, const QString& out)
    {
        ASSERT_EQ(generate(dir, out), Outcome::Finished) << qPrintable(lastError);
        if (qEnvironmentVariableIsSet("TARVIK_KEEP_GENERATED"))
            testsupport::copyTree(out, qEnvironmentVariable("TARVIK_KEEP_GENERATED") + QLatin1Char('/') + QFileInfo(out.chopped(1)).fileName());
        static const QRegularExpression target(QStringLiteral("renderTo: '?([A-Za-z0-9_$]+)"));
        static const QRegularExpression id(QStringLiteral("[{,]\\s*id: '([^']+)'"));
        QDirIterator it(out, {QStringLiteral("*.html")}, QDir::Files);
        while (it.hasNext()) {
            const QString html = it.next();
            const QString base = QFileInfo(html).fileName().section(QLatin1Char('.'), 0, 0);
            const QString script = QString::fromUtf8(testsupport::readBytes(out + base + QStringLiteral(".js")));
            if (script.isEmpty())
                continue; // home and index pages
            QJsonArray targets, ids;
            for (auto m = target.globalMatch(script); m.hasNext();)
                targets.append(m.next().captured(1));
            for (auto m = id.globalMatch(script); m.hasNext();)
                ids.append(m.next().captured(1));
            pages.insert(QFileInfo(html).absoluteFilePath(), QJsonObject{{QStringLiteral("targets"), targets}, {QStringLiteral("ids"), ids}});
            urls << QStringLiteral("file://") + html;
        }
    }
    // Opens every listed page in one Chromium; one report per page.
    QJsonArray browse()
    {
        QFile check(QStringLiteral(TARVIK_SOURCE_DIR "/tests/generator/extengine_check.js"));
        EXPECT_TRUE(check.open(QIODevice::ReadOnly));
        const QString expression = QString::fromUtf8(check.readAll()).trimmed() + QLatin1Char('(') +
                                   QString::fromUtf8(QJsonDocument(pages).toJson(QJsonDocument::Compact)) + QLatin1Char(')');
        urls.sort();
        return gentest::runBrowserCheck(node, chromium, urls, expression);
    }
    // What is wrong with one page of the report, a line each; empty when nothing is.
    static QString problems(const QJsonObject& page)
    {
        QStringList out;
        for (const QJsonValue& e : page.value(QStringLiteral("errors")).toArray())
            if (!e.toString().startsWith(QStringLiteral("network:")) && !eeIsTolerated(e.toString()))
                out << QStringLiteral("error: ") + e.toString();
        for (const char* what : {"failed", "remote"})
            for (const QJsonValue& e : page.value(QLatin1String(what)).toArray())
                out << QLatin1String(what) + QStringLiteral(": ") + e.toString();
        const QJsonObject seen = page.value(QStringLiteral("evaluated")).toObject();
        for (const QJsonValue& e : seen.value(QStringLiteral("opening")).toArray())
            out << QStringLiteral("opening: ") + e.toString();
        const QJsonObject targets = seen.value(QStringLiteral("targets")).toObject();
        for (auto t = targets.begin(); t != targets.end(); ++t)
            if (!t.value().toBool())
                out << QStringLiteral("render target stays empty: ") + t.key();
        const QJsonObject ids = seen.value(QStringLiteral("ids")).toObject();
        for (auto i = ids.begin(); i != ids.end(); ++i)
            if (i.value().toString() != QLatin1String("rendered"))
                out << i.value().toString() + QStringLiteral(": ") + i.key();
        for (const QJsonValue& d : seen.value(QStringLiteral("duplicates")).toArray())
            out << QStringLiteral("id twice: ") + d.toString();
        for (const QJsonValue& h : seen.value(QStringLiteral("holes")).toArray())
            out << QStringLiteral("hole: ") + h.toString();
        return out.join(QLatin1Char('\n'));
    }
    gentest::BrowserTools tools;
    const QString &chromium = tools.chromium, &node = tools.node;
    QJsonObject pages; // page path -> {targets, ids}
    QStringList urls;
};

TEST_F(ExtEngine, EveryPageRunsItsScriptAndShowsWhatItMakes)
{
    useEngine();
    if (HasFatalFailure())
        return;
    generateAndList(copyFixture(QStringLiteral("generator/ext41")), target(QStringLiteral("site_ext41")));
    platform::ui::clearRecords();
    generateAndList(eeEveryKindProject(m_dir->path() + QStringLiteral("/every/")), target(QStringLiteral("site_every")));
    // Components as the palette drops them need nothing the program does not ship: no message
    // held the run (tool bars and tab controls named pictures their colour style lacked).
    for (const auto& r : platform::ui::records())
        ADD_FAILURE() << "message during the run: " << qPrintable(r.text);
    const QJsonArray report = browse();
    QJsonObject root;
    for (const QJsonValue& v : report) {
        const QString wrong = problems(v.toObject());
        EXPECT_TRUE(wrong.isEmpty()) << qPrintable(v.toObject().value(QStringLiteral("url")).toString()) << "\n" << qPrintable(wrong);
        if (v.toObject().value(QStringLiteral("url")).toString().endsWith(QStringLiteral("site_every/root.html")))
            root = v.toObject().value(QStringLiteral("evaluated")).toObject();
    }
    // Ids that name properties of the window render like any other (they used to reach the property).
    const QJsonObject targets = root.value(QStringLiteral("targets")).toObject();
    for (const char* id : {"top", "toolbar", "name", "status", "statusbar", "bubble"})
        EXPECT_TRUE(targets.value(QLatin1String(id)).toBool()) << id;
    // A grid paged by two shows two of its three rows, then the third (it used to show all three).
    const QJsonObject paged = root.value(QStringLiteral("grids")).toObject().value(QStringLiteral("paged")).toObject();
    EXPECT_EQ(paged.value(QStringLiteral("rows")).toInt(-1), 2);
    EXPECT_EQ(paged.value(QStringLiteral("total")).toInt(-1), 3);
    EXPECT_EQ(paged.value(QStringLiteral("next")).toInt(-1), 1);
}

} // namespace
