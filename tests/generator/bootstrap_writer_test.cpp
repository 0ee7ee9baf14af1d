#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "platform/paths.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The component writer's own bookkeeping: the path of components being written and the
// run's table of style entries.
namespace bs2writer {

using gentest::comp;

class Bs2Writer : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
    }
    // A Bootstrap run whose style file holds `styleKinds` and whose page holds `components`.
    TFormCreate2Run& make(const QString& styleKinds, const QString& components)
    {
        run = gentest::create2Run(appPath(), project, QStringLiteral("Bootstrap"), styleKinds,
                                  QStringLiteral("<page><componet>") + components + QStringLiteral("</componet></page>"));
        return *run;
    }
    QString html(const QString& name)
    {
        Create2Renderer renderer(*run);
        return renderer.createComponentHtml(*run->page.find(name), QStringLiteral("TJSideSlip, TJMenuPop"), QString());
    }

    QString project;
    std::unique_ptr<TFormCreate2Run> run;
};

QString styleNamed(const QString& kind, const QString& name, const QString& html)
{
    return QStringLiteral("<%1><style><name>%2</name><html>%3</html></style></%1>").arg(kind, name, html.toHtmlEscaped());
}

const QString kPanel = QStringLiteral("<div id=\"$id$\">$children$$#13$</div>");

// A component is written once on its own path (a pareant cycle would recurse for ever),
// and leaves the path when its markup is done: a component of the same name in another
// branch is written again.
TEST_F(Bs2Writer, PathCutsCyclesAndFreesNamesOfFinishedBranches)
{
    make(styleNamed(QStringLiteral("TJPanel"), QStringLiteral("s"), kPanel) +
             styleNamed(QStringLiteral("TJLabel"), QStringLiteral("s"), QStringLiteral("<l>$content$</l>")),
         // a and b are each other's pareant
         comp(QStringLiteral("a"), QStringLiteral("TJPanel"), QString(), QStringLiteral("b")) +
             comp(QStringLiteral("b"), QStringLiteral("TJPanel"), QString(), QStringLiteral("a")) +
             // p holds q1 and q2, each holding a label named x; a label under q1 bears p's name
             comp(QStringLiteral("p"), QStringLiteral("TJPanel")) +
             comp(QStringLiteral("q1"), QStringLiteral("TJPanel"), QString(), QStringLiteral("p")) +
             comp(QStringLiteral("q2"), QStringLiteral("TJPanel"), QString(), QStringLiteral("p")) +
             comp(QStringLiteral("x"), QStringLiteral("TJLabel"), QStringLiteral("<text>one</text>"), QStringLiteral("q1")) +
             comp(QStringLiteral("x"), QStringLiteral("TJLabel"), QStringLiteral("<text>two</text>"), QStringLiteral("q2")) +
             comp(QStringLiteral("p"), QStringLiteral("TJLabel"), QStringLiteral("<text>three</text>"), QStringLiteral("q1")));

    const QString cycle = html(QStringLiteral("a"));
    // b is written inside a, and a not again inside b.
    EXPECT_EQ(cycle, QStringLiteral("<div id=\"a\">\r\t<div id=\"b\">\r\n\t\r\n\t</div>\r</div>\r")) << qPrintable(cycle);
    // Written again from the other end: the path of the first writing is gone.
    EXPECT_EQ(html(QStringLiteral("b")), QStringLiteral("<div id=\"b\">\r\t<div id=\"a\">\r\n\t\r\n\t</div>\r</div>\r"));

    const QString branches = html(QStringLiteral("p"));
    EXPECT_TRUE(branches.contains(QStringLiteral("<l>one</l>"))) << qPrintable(branches);
    EXPECT_TRUE(branches.contains(QStringLiteral("<l>two</l>"))) << qPrintable(branches);
    EXPECT_FALSE(branches.contains(QStringLiteral("three"))) << qPrintable(branches);
}

// A container turns the tab and line-break escapes its children's markup still holds
// before it indents that markup, so a turned break is indented like any other; a later
// hole in the children (here $content$) is filled into the container's own markup too.
TEST_F(Bs2Writer, ContainersTurnTheirChildrensEscapesBeforeIndenting)
{
    make(styleNamed(QStringLiteral("TJPanel"), QStringLiteral("s"), kPanel) +
             styleNamed(QStringLiteral("TJLabel"), QStringLiteral("s"), QStringLiteral("<l>$content$</l>")) +
             styleNamed(QStringLiteral("TJEdit"), QStringLiteral("s"), QStringLiteral("<e>$htmlName$</e>")),
         comp(QStringLiteral("p"), QStringLiteral("TJPanel"), QStringLiteral("<text>own</text>")) +
             comp(QStringLiteral("l1"), QStringLiteral("TJLabel"), QStringLiteral("<text>a$#13$b$#9$c</text>"), QStringLiteral("p")) +
             comp(QStringLiteral("l2"), QStringLiteral("TJLabel"), QStringLiteral("<text>$content$</text>"), QStringLiteral("p")));
    const QString out = html(QStringLiteral("p"));
    EXPECT_EQ(out, QStringLiteral("<div id=\"p\">\r\t<l>a\r\n\tb\tc</l>\r\n\t<l>own</l>\r</div>\r")) << qPrintable(out);
}

// The run keeps the style entries it looked up in a table that grows as kinds and styles
// come: every entry must be found again after it grew, and a missing one stays missing.
TEST_F(Bs2Writer, StyleEntriesAreFoundAgainAfterTheTableGrows)
{
    QString kinds;
    QList<QPair<QString, QString>> asked;
    for (int k = 0; k < 60; ++k) {
        // Names alike in length and ends, so that many start their search at one place.
        const QString kind = QStringLiteral("TJK%1x").arg(k, 2, 10, QLatin1Char('0'));
        kinds += QStringLiteral("<%1><style><name>a</name><html>%1a</html></style><style><name>默认</name><html>%1d</html></style>"
                                "<style><name></name><html>%1e</html></style></%1>")
                     .arg(kind);
        for (const QString& s : {QStringLiteral("a"), QStringLiteral("默认"), QString(), QStringLiteral("missing")})
            asked.append({kind, s});
    }
    TFormCreate2Run& r = make(kinds, QString());
    auto expected = [&](const QString& kind, const QString& s) { return r.styles.entry(r.frame, kind, s); };
    for (int round = 0; round < 2; ++round)
        for (const auto& [kind, s] : asked) {
            const sitegen::StyleEntry* e = r.styleEntry(kind, s);
            EXPECT_EQ(e, expected(kind, s)) << qPrintable(kind) << " / " << qPrintable(s) << " round " << round;
            if (s == QLatin1String("missing"))
                EXPECT_EQ(e, nullptr);
            else if (e)
                EXPECT_EQ(e->fields.value(QStringLiteral("html")), kind + (s == QLatin1String("a") ? u'a' : s.isEmpty() ? u'e' : u'd'));
            else
                ADD_FAILURE() << "no entry for " << qPrintable(kind) << " / " << qPrintable(s);
        }
    // An empty style and a null one are the same style.
    EXPECT_EQ(r.styleEntry(QStringLiteral("TJK07x"), QLatin1String("")), r.styleEntry(QStringLiteral("TJK07x"), QString()));
    EXPECT_EQ(r.styleEntry(QStringLiteral("TJNone"), QStringLiteral("a")), nullptr);
}

// Ordinary leaves are written from their template in one pass; what they write must stay
// what filling one hole after another writes, where a value brings a hole of its own (here
// the additional style holds "$content$", filled after it) or fills the space between two
// holes with a hole's name (a tag of "dateFormat" between $href$ and $checked$, which the
// date format's fill then takes, or an option's name holds "$content$"), and where a hole
// the kind does not fill stays as it is.
TEST_F(Bs2Writer, LeavesWriteWhatFillingHoleAfterHoleWrites)
{
    struct Case {
        const char* kind;
        const char* html;
        const char* fields;
        const char* expected;
    } const cases[] = {
        {"TJLabel", "<l class=\"a$additionalStyle$\">$content$</l>", "<additionalStyle>$content$</additionalStyle><text>T</text>",
         "<l class=\"a T\">T</l>\r"},
        {"TJLabel", "<l>$href$$htmlTag$$checked$</l>", "<htmlTag>dateFormat</htmlTag><dateFormat>D</dateFormat>",
         "<l>$hrefDchecked$</l>\r"},
        {"TJButton", "<a id=\"$id$\" class=\"$hidden$\" t=\"$htmlTag$\">$lbullet$$content$$rbullet$</a><i for=\"$id$\"/>", "<text>go</text>",
         "<a id=\"x\" t=\"$htmlTag$\">go</a><i for=\"x\"/>\r"},
        {"TJCheckBox", "<c$checked$>$content$$flat$</c>", "<selected>0</selected><text>a &amp;lt; b</text>",
         "<c checked>a &lt; b$flat$</c>\r"},
        // An option's name is filled like any text after the list is in.
        {"TJComboBox", "<s>$option$</s>", "<text>T</text><bright>0</bright><list><name><i>$content$|v</i></name></list>",
         "<s>\r\t<option value=\"v\" selected=\"selected\">T</option>\r</s>\r"},
        {"TJComboBox", "$labelInputLeft$<s id=\"$id$\">$option$</s>$labelInputRight$",
         "<hideLabels>1</hideLabels><labels>L</labels><bright>1</bright><list><name><i>a|1</i><i>b|2</i></name></list>",
         "<div class=\"mui-input-row\"><label>L</label>\r<s id=\"x\">\r\t<option value=\"1\">a</option>\r\t"
         "<option value=\"2\" selected=\"selected\">b</option>\r</s>\r</div>\r"},
    };
    for (const Case& k : cases) {
        const QString kind = QString::fromLatin1(k.kind);
        make(styleNamed(kind, QStringLiteral("s"), QString::fromUtf8(k.html)),
             comp(QStringLiteral("x"), kind, QString::fromUtf8(k.fields)));
        EXPECT_EQ(html(QStringLiteral("x")), QString::fromUtf8(k.expected)) << k.kind << " " << k.html;
    }
}

// The components of one style on one page share their style's signs but not their values:
// each button's colour and size classes are those of its own values, as when it is
// written alone, whatever the buttons written before it had (a class kept from the one
// before would be wrong).
TEST_F(Bs2Writer, ButtonsOfOneStyleEachTakeTheirOwnColourAndSize)
{
    const char* const values[][2] = {{"primary", "large"}, {"primary", "large"}, {"default", "large"}, {"danger", "small"},
                                     {"danger", "small"}, {"", ""}, {"primary", "extraSmall"}};
    QString buttons;
    for (int i = 0; i < int(std::size(values)); ++i)
        buttons += comp(QStringLiteral("b%1").arg(i), QStringLiteral("TJButton"),
                        QStringLiteral("<text>B%1</text><buttonColor>%2</buttonColor><buttonHeight>%3</buttonHeight>")
                            .arg(i)
                            .arg(QLatin1String(values[i][0]), QLatin1String(values[i][1])),
                        QStringLiteral("p"));
    make(styleNamed(QStringLiteral("TJPanel"), QStringLiteral("s"), kPanel) +
             QStringLiteral("<TJButton><style><name>s</name><html>%1</html><buttonColorSign>btn</buttonColorSign>"
                            "<buttonHeightSign>btn</buttonHeightSign></style></TJButton>")
                 .arg(QStringLiteral("<b class=\"btn$buttoncolor$$buttonHeight$\">$content$</b>").toHtmlEscaped()),
         comp(QStringLiteral("p"), QStringLiteral("TJPanel")) + buttons);
    const QString all = html(QStringLiteral("p"));
    for (int i = 0; i < int(std::size(values)); ++i) {
        const QString alone = html(QStringLiteral("b%1").arg(i)).trimmed();
        EXPECT_TRUE(alone.startsWith(QStringLiteral("<b class=\"btn"))) << alone.toStdString();
        EXPECT_TRUE(all.contains(alone)) << alone.toStdString() << "\n" << all.toStdString();
    }
}

} // namespace bs2writer
