#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "support/harness.h"
#include <QDir>
#include <gtest/gtest.h>

// The group box, the title-bar page and the template page keep what the user put in their
// parts where it was put: the flow layouts leave those parts alone. Their children reach
// the site, each in a box at its place, and so does all that stands inside them.

namespace {

using gentest::comp;
using sitegen::GenerateError;

QString laStyle(const QString& kind, const QString& html, const QString& layout = QString(), const QString& fields = QString())
{
    return QStringLiteral("<%1><style><name>s</name><html>%2</html><layout>%3</layout>%4</style></%1>")
        .arg(kind, html.toHtmlEscaped(), layout, fields);
}

QString laField(const char* name, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value.toHtmlEscaped());
}

QString laAt(const char* box, const QString& markup)
{
    return QStringLiteral("<div class=\"tv_at\" style=\"%1\">").arg(QLatin1String(box)) + markup + QStringLiteral("</div>");
}

const QString kButton = QStringLiteral("<b id=\"$id$\">x</b>");

class Bs2LeftAlone : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
    }
    void make(const QString& frame, const QString& styleKinds, const QString& components)
    {
        run = gentest::create2Run(appPath(), project, frame, styleKinds,
                                  QStringLiteral("<page><componet>") + components + QStringLiteral("</componet></page>"));
        renderer = std::make_unique<Create2Renderer>(*run);
    }
    QString html(const QString& name) { return renderer->createComponentHtml(*run->page.find(name), QStringLiteral("TJSideSlip, TJMenuPop"), QString()); }

    QString project;
    std::unique_ptr<TFormCreate2Run> run;
    std::unique_ptr<Create2Renderer> renderer;
};

// Before, a group box and a title-bar page wrote none of their children: what the user put
// in them was missing from the site. A plain panel's children still flow as they did.
TEST_F(Bs2LeftAlone, BodyChildrenAreWrittenWhereTheyWerePut)
{
    const QString at = QStringLiteral("<left>12</left><top>30</top><width>80</width><height>34</height>");
    struct Case {
        const char* frame;
        const char* kind;
        const char* html;
        const char* part; // the pareant of the child
        QString want;
    } cases[] = {
        {"Bootstrap", "TJGroupBox", "<g id=\"$id$\"><i>$content$</i><p id=\"$id$_panel\">$children$</p></g>", "c_panel",
         QStringLiteral("<g id=\"c\"><i>cap</i><p id=\"c_panel\">\r\t") + laAt("left:12px;top:30px;width:80px;height:34px", QStringLiteral("<b id=\"k\">x</b>")) +
             QStringLiteral("</p></g>\r")},
        {"Mobile_Html5_MUI", "TJWebview", "<w id=\"$id$\"><h>$content$</h>$#13$$#9$<p>$children$</p></w>", "c_panel",
         QStringLiteral("<w id=\"c\"><h>cap</h>\r\t<p>\r\t\t") + laAt("left:12px;top:30px;width:80px;height:34px", QStringLiteral("<b id=\"k\">x</b>")) +
             QStringLiteral("</p></w>\r")},
        // A plain panel's children flow: no box, as before.
        {"Bootstrap", "TJPanel", "<d id=\"$id$\">$children$</d>", "c", QStringLiteral("<d id=\"c\">\r\t<b id=\"k\">x</b></d>\r")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        make(QLatin1String(k.frame), laStyle(QLatin1String(k.kind), QLatin1String(k.html)) + laStyle(QStringLiteral("TJButton"), kButton),
             comp(QStringLiteral("c"), QLatin1String(k.kind), laField("text", QStringLiteral("cap"))) +
                 comp(QStringLiteral("k"), QStringLiteral("TJButton"), at, QLatin1String(k.part)));
        EXPECT_EQ(html(QStringLiteral("c")), k.want);
    }
}

// What stands inside a component in such a part is not laid out either: it is boxed at its
// place too. A kind whose style places it by its own rule needs no box; a component on the
// page, or in a part that flows, gets none.
TEST_F(Bs2LeftAlone, AllThatStandsInsideIsBoxedUnlessItPlacesItself)
{
    make(QStringLiteral("Bootstrap"),
         laStyle(QStringLiteral("TJGroupBox"), QStringLiteral("<g>$children$</g>")) + laStyle(QStringLiteral("TJPanel"), QStringLiteral("<d id=\"$id$\">$children$</d>")) +
             laStyle(QStringLiteral("TJAbsolutediv"), QStringLiteral("<a id=\"$id$\"></a>"), QStringLiteral("absolute")) +
             laStyle(QStringLiteral("TJButton"), kButton),
         comp(QStringLiteral("g"), QStringLiteral("TJGroupBox")) +
             comp(QStringLiteral("p"), QStringLiteral("TJPanel"), QStringLiteral("<left>1</left><top>2</top><width>3</width><height>4</height>"), QStringLiteral("g_panel")) +
             comp(QStringLiteral("k"), QStringLiteral("TJButton"), QStringLiteral("<left>5</left><top>6</top><width>7</width><height>8</height>"), QStringLiteral("p")) +
             comp(QStringLiteral("a"), QStringLiteral("TJAbsolutediv"), QStringLiteral("<left>9</left><top>9</top>"), QStringLiteral("g_panel")) +
             comp(QStringLiteral("q"), QStringLiteral("TJPanel")) + comp(QStringLiteral("m"), QStringLiteral("TJButton"), QString(), QStringLiteral("q")));
    EXPECT_EQ(html(QStringLiteral("g")), QStringLiteral("<g>\r\t") +
                                             laAt("left:1px;top:2px;width:3px;height:4px",
                                                  QStringLiteral("<d id=\"p\">\r\n\t\t") + laAt("left:5px;top:6px;width:7px;height:8px", QStringLiteral("<b id=\"k\">x</b>")) +
                                                      QStringLiteral("</d>")) +
                                             QStringLiteral("\r\n\t<a id=\"a\"></a></g>\r"));
    EXPECT_EQ(html(QStringLiteral("q")), QStringLiteral("<d id=\"q\">\r\t<b id=\"m\">x</b></d>\r"));
}

// A box's place comes from numbers: one that is none ends the run naming it, as every bad
// number does. A pareant cycle among components on a page with a group box still ends.
TEST_F(Bs2LeftAlone, BadPlacesAndPareantCycles)
{
    make(QStringLiteral("Bootstrap"),
         laStyle(QStringLiteral("TJGroupBox"), QStringLiteral("<g>$children$</g>")) + laStyle(QStringLiteral("TJPanel"), QStringLiteral("<d id=\"$id$\">$children$</d>")) +
             laStyle(QStringLiteral("TJButton"), kButton),
         comp(QStringLiteral("g"), QStringLiteral("TJGroupBox")) +
             comp(QStringLiteral("k"), QStringLiteral("TJButton"), QStringLiteral("<left>1x</left>"), QStringLiteral("g_panel")) +
             comp(QStringLiteral("p1"), QStringLiteral("TJPanel"), QString(), QStringLiteral("p2")) +
             comp(QStringLiteral("p2"), QStringLiteral("TJPanel"), QString(), QStringLiteral("p1")));
    try {
        html(QStringLiteral("g"));
        ADD_FAILURE() << "a left of \"1x\" was taken";
    } catch (const GenerateError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"k\", left: \"1x\""))) << qPrintable(e.text());
    }
    EXPECT_EQ(html(QStringLiteral("p1")), QStringLiteral("<d id=\"p1\">\r\t<d id=\"p2\">\r\n\t</d></d>\r"));
}

// A template page writes one sheet per tab, each holding what the user put on it, boxed;
// the tab chosen ("bright") is the one shown, the first when it names none. Before, it wrote
// neither the sheets nor the tabs.
TEST_F(Bs2LeftAlone, TemplatePageWritesEverySheetAndItsTab)
{
    const QString fields = laField("tablist", QStringLiteral("<t href=\"#$tabListId$\">$tabContent$</t>")) +
                           laField("tablistActive", QStringLiteral("<t class=\"on\" href=\"#$tabListId$\">$tabContent$</t>")) +
                           laField("tabContentList", QStringLiteral("<s id=\"$tabListId$\">$children$</s>")) +
                           laField("tabContentListActive", QStringLiteral("<s class=\"on\" id=\"$tabListId$\">$children$</s>"));
    const QString list = QStringLiteral("<list><name>一|absolute</name><name>a&lt;b|x</name></list>");
    auto sheets = [](int shown) {
        QString out;
        for (int k = 1; k <= 2; ++k) {
            const QString on = k == shown ? QStringLiteral(" class=\"on\"") : QString();
            out += QStringLiteral("\r\t\t<s%1 id=\"m_sheet%2\">\r\n\t\t\t").arg(on).arg(k) +
                   laAt(k == 1 ? "left:4px;top:3px;width:2px;height:1px" : "left:0px;top:0px;width:0px;height:0px",
                        QStringLiteral("<b id=\"k%1\">x</b>").arg(k)) +
                   QStringLiteral("</s>");
        }
        return out;
    };
    auto tabs = [](int shown) {
        QString out;
        const char* captions[] = {"一", "a&lt;b"};
        for (int k = 1; k <= 2; ++k)
            out += QStringLiteral("\r\t\t<t%1 href=\"#m_sheet%2\">%3</t>")
                       .arg(k == shown ? QStringLiteral(" class=\"on\"") : QString())
                       .arg(k)
                       .arg(QString::fromUtf8(captions[k - 1]));
        return out;
    };
    const struct {
        const char* bright;
        int shown;
    } cases[] = {{"1", 2}, {"0", 1}, {"2", 1}, {"-1", 1}, {"", 1}, {"x", 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.bright);
        make(QStringLiteral("Mobile_Html5_MUI"),
             laStyle(QStringLiteral("TJModelPage"), QStringLiteral("<p id=\"$id$\"><h>$tabContent$</h><n>$tabList$</n></p>"), QString(), fields) +
                 laStyle(QStringLiteral("TJButton"), kButton),
             comp(QStringLiteral("m"), QStringLiteral("TJModelPage"), list + laField("bright", QLatin1String(k.bright))) +
                 comp(QStringLiteral("k2"), QStringLiteral("TJButton"), QString(), QStringLiteral("m_sheet2")) +
                 comp(QStringLiteral("k1"), QStringLiteral("TJButton"), QStringLiteral("<left>4</left><top>3</top><width>2</width><height>1</height>"),
                      QStringLiteral("m_sheet1")));
        EXPECT_EQ(html(QStringLiteral("m")), QStringLiteral("<p id=\"m\"><h>") + sheets(k.shown) + QStringLiteral("</h><n>") + tabs(k.shown) + QStringLiteral("</n></p>\r"));
    }
    // No tabs: no sheets, no tab bar.
    make(QStringLiteral("Mobile_Html5_MUI"), laStyle(QStringLiteral("TJModelPage"), QStringLiteral("<p id=\"$id$\"><h>$tabContent$</h><n>$tabList$</n></p>"), QString(), fields),
         comp(QStringLiteral("m"), QStringLiteral("TJModelPage"), laField("bright", QStringLiteral("x"))));
    EXPECT_EQ(html(QStringLiteral("m")), QStringLiteral("<p id=\"m\"><h></h><n></n></p>\r"));
}

} // namespace
