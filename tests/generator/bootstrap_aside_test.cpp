#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "support/harness.h"
#include <QDir>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

using gentest::comp;

// Plain containers in plain containers leave their children's markup aside until the
// outermost writer copies it in, once, with the tabs of every level between. The markup
// must come out as if each level had indented its children's finished markup in turn.
class Bs2Aside : public ProgramFolderTest {
protected:
    // A Bootstrap run of one page of the given components, with the given styles.
    auto runOf(const QString& styles, const QString& comps)
    {
        const QString project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        return gentest::create2Run(appPath(), project, QStringLiteral("Bootstrap"), styles,
                                   QStringLiteral("<page><componet>") + comps + QStringLiteral("</componet></page>"));
    }

    QString panelsAroundLabel(const QString& labelTemplate, const QString& labelText, const QString& ask)
    {
        const QString styles = QStringLiteral("<TJPanel><style><name>s</name><html>%1</html></style></TJPanel>"
                                              "<TJInputGroup><style><name>s</name><html>%1</html></style></TJInputGroup>"
                                              "<TJLabel><style><name>s</name><html>%2</html></style></TJLabel>")
                                   .arg(QStringLiteral("<div id=\"$id$\">$children$$#13$</div>").toHtmlEscaped(), labelTemplate.toHtmlEscaped());
        // outer > mid (an input group: children two tabs in) > inner > label, and a second
        // label in mid after inner, so that a set-aside text is followed by another.
        const QString comps = comp(QStringLiteral("outer"), QStringLiteral("TJPanel")) +
                              comp(QStringLiteral("mid"), QStringLiteral("TJInputGroup"), QString(), QStringLiteral("outer")) +
                              comp(QStringLiteral("inner"), QStringLiteral("TJPanel"), QString(), QStringLiteral("mid")) +
                              comp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<text>%1</text>").arg(labelText), QStringLiteral("inner")) +
                              comp(QStringLiteral("after"), QStringLiteral("TJLabel"), QStringLiteral("<text>z</text>"), QStringLiteral("mid"));
        const auto run = runOf(styles, comps);
        Create2Renderer renderer(*run);
        return renderer.createComponentHtml(*run->page.find(ask), QStringLiteral("TJSideSlip, TJMenuPop"), QString());
    }
};

// What a panel's markup is when its children's markup is indented into it as one text.
QString panel(const QString& id, const QString& children, int depth = 1)
{
    return QStringLiteral("<div id=\"") + id + QStringLiteral("\">\r") + bs2::indent(children, depth) + QStringLiteral("\r</div>\r");
}

TEST_F(Bs2Aside, NestedChildrenTakeTheTabsOfEveryLevelAsIfIndentedInTurn)
{
    // Label markups whose lines break in every way the indenting knows: CR, LF, blank
    // lines, a break ending the text; each must come out of three levels as it does when
    // every level indents the finished markup below it.
    const char* const templates[] = {
        "<l>$content$</l>",
        "<l>$#13$$#13$x\n\ny$content$</l>",
        "<l>\na$#13$\nb$#13$</l>",
        "<l>$content$</l>$#13$$#13$",
    };
    for (const char* templ : templates) {
        SCOPED_TRACE(templ);
        const QString label = panelsAroundLabel(QString::fromLatin1(templ), QStringLiteral("t"), QStringLiteral("lab"));
        const QString after = panelsAroundLabel(QString::fromLatin1(templ), QStringLiteral("t"), QStringLiteral("after"));
        ASSERT_FALSE(label.isEmpty());
        const QString inner = panel(QStringLiteral("inner"), label);
        EXPECT_EQ(panelsAroundLabel(QString::fromLatin1(templ), QStringLiteral("t"), QStringLiteral("inner")), inner);
        const QString mid = panel(QStringLiteral("mid"), inner + after, 2);
        EXPECT_EQ(panelsAroundLabel(QString::fromLatin1(templ), QStringLiteral("t"), QStringLiteral("mid")), mid);
        EXPECT_EQ(panelsAroundLabel(QString::fromLatin1(templ), QStringLiteral("t"), QStringLiteral("outer")), panel(QStringLiteral("outer"), mid));
    }
}

TEST_F(Bs2Aside, TheMarkSignInACaptionIsWrittenAsItIs)
{
    // The sign that stands for set-aside children can come in with a caption (a document
    // may hold it): deep in the markup it is text like any other, never taken for children.
    const QString sign(QChar(0xFFFF));
    const QString text = QStringLiteral("a") + sign + QStringLiteral("b") + sign;
    const QString label = panelsAroundLabel(QStringLiteral("<l>$content$</l>"), text, QStringLiteral("lab"));
    const QString after = panelsAroundLabel(QStringLiteral("<l>$content$</l>"), text, QStringLiteral("after"));
    EXPECT_EQ(label, QStringLiteral("<l>") + text + QStringLiteral("</l>\r"));
    const QString mid = panel(QStringLiteral("mid"), panel(QStringLiteral("inner"), label) + after, 2);
    const QString outer = panelsAroundLabel(QStringLiteral("<l>$content$</l>"), text, QStringLiteral("outer"));
    EXPECT_EQ(outer, panel(QStringLiteral("outer"), mid));
    EXPECT_EQ(outer.count(sign), 2);
}

TEST_F(Bs2Aside, TheMarkSignInAContainersOwnFieldLeavesItsChildrenInPlace)
{
    // A container's own value filled before its children can bring the sign in too (kept
    // fills are not yet written when the children are placed): the markup must still be
    // the children indented into it at every level, with the sign as text, once.
    const QString sign(QChar(0xFFFF));
    const QString styles[][2] = {{QStringLiteral("q") + sign, QStringLiteral("r")},
                                 {QStringLiteral("q"), QStringLiteral("r") + sign},
                                 {QStringLiteral("q"), QStringLiteral("r")}};
    for (const auto& style : styles) {
        SCOPED_TRACE(style[0].toStdString() + " " + style[1].toStdString());
        const QString kinds = QStringLiteral("<TJPanel><style><name>s</name><html>%1</html></style></TJPanel>"
                                             "<TJLabel><style><name>s</name><html>%2</html></style></TJLabel>")
                                  .arg(QStringLiteral("<div id=\"$id$\" class=\"p$additionalStyle$\">$children$$#13$</div>").toHtmlEscaped(),
                                       QStringLiteral("<l>$content$</l>").toHtmlEscaped());
        auto field = [](const QString& v) { return QStringLiteral("<additionalStyle>%1</additionalStyle>").arg(v); };
        const QString comps = comp(QStringLiteral("outer"), QStringLiteral("TJPanel"), field(style[0])) +
                              comp(QStringLiteral("inner"), QStringLiteral("TJPanel"), field(style[1]), QStringLiteral("outer")) +
                              comp(QStringLiteral("lab"), QStringLiteral("TJLabel"), QStringLiteral("<text>t</text>"), QStringLiteral("inner"));
        const auto run = runOf(kinds, comps);
        Create2Renderer renderer(*run);
        auto box = [](const QString& id, const QString& cls, const QString& children) {
            return QStringLiteral("<div id=\"") + id + QStringLiteral("\" class=\"p ") + cls + QStringLiteral("\">\r") + bs2::indent(children, 1) +
                   QStringLiteral("\r</div>\r");
        };
        const QString written = renderer.createComponentHtml(*run->page.find(QStringLiteral("outer")), QStringLiteral("TJSideSlip, TJMenuPop"), QString());
        EXPECT_EQ(written, box(QStringLiteral("outer"), style[0], box(QStringLiteral("inner"), style[1], QStringLiteral("<l>t</l>\r"))));
        EXPECT_EQ(written.count(sign), style[0].count(sign) + style[1].count(sign));
    }
}

TEST_F(Bs2Aside, AWrapperSetsInSetAsideMarkupThatItsFillsWouldReach)
{
    // Under the whole-page layout, markup set aside two levels down goes in last, after the
    // layout's fills, unless it holds what those fills or the layout's own mark would find
    // ("$id$" is filled across the content, children included). Each must come out as the
    // content's children indented into it and the whole filled.
    const char* const captions[] = {"plain", "$id$", "a\xEF\xBF\xBE", "$"};
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        const QString styles =
            QStringLiteral("<TJWrapper><style><name>s</name><html/><htmlContent>%1</htmlContent></style></TJWrapper>"
                           "<TJPanel><style><name>s</name><html>%2</html></style></TJPanel>"
                           "<TJLabel><style><name>s</name><html>%3</html></style></TJLabel>")
                .arg(QStringLiteral("<c id=\"$id$\">$childContent$</c>").toHtmlEscaped(),
                     QStringLiteral("<div id=\"$id$\">$children$$#13$</div>").toHtmlEscaped(), QStringLiteral("<l>$content$</l>").toHtmlEscaped());
        const QString comps = comp(QStringLiteral("w"), QStringLiteral("TJWrapper")) +
                              comp(QStringLiteral("outer"), QStringLiteral("TJPanel"), QString(), QStringLiteral("w_panel")) +
                              comp(QStringLiteral("inner"), QStringLiteral("TJPanel"), QString(), QStringLiteral("outer")) +
                              comp(QStringLiteral("lab"), QStringLiteral("TJLabel"),
                                   QStringLiteral("<text>%1</text>").arg(QString::fromUtf8(caption).toHtmlEscaped()), QStringLiteral("inner")) +
                              comp(QStringLiteral("next"), QStringLiteral("TJLabel"), QStringLiteral("<text>n</text>"), QStringLiteral("w_panel"));
        const auto run = runOf(styles, comps);
        Create2Renderer renderer(*run);
        const QString layout = QStringLiteral("<w>$childrenAll$</w>");
        const QString written = renderer.createWrapperHtml(*run->page.find(QStringLiteral("w")), layout, QString(), QString());

        QString content = QStringLiteral("<c id=\"$id$\">$childContent$</c>");
        content.replace(QStringLiteral("$childContent$"), bs2::indent(renderer.partChildren(QStringLiteral("w_panel")), 1, u"\r"));
        QString expected = layout;
        expected.replace(QStringLiteral("$childrenAll$"), bs2::indent(QLatin1Char('\r') + content, 1));
        expected.replace(QStringLiteral("$id$"), QStringLiteral("w"));
        EXPECT_EQ(written, expected);
        EXPECT_TRUE(written.contains(QStringLiteral("\t\t\t\t<l>"))) << "the label sits four levels in";
    }
}

TEST_F(Bs2Aside, AWrapperWritesItsContentAsIfInPlaceWhateverItsLaterFillsFind)
{
    // Written through the component writer, the layout's content children may wait aside
    // through the steps after the layout's writer, unless those steps would reach into
    // them: a hole they fill ("$content$" in a caption), a class attribute to tidy (one
    // tidied but still blank-led), a nested container's set-aside markup. Each must come
    // out as written with the children in place, which a mark sign in the layout's own
    // template forces (it is text, left where it is).
    const QString sign(QChar(0xFFFF));
    struct Case {
        const char* caption;
        const char* extra; // the label's other elements
    } const cases[] = {{"plain", ""}, {"$content$", ""}, {"c", "<additionalStyle>   x</additionalStyle>"}, {"$id$", ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        auto write = [&](const QString& lead) {
            const QString styles =
                QStringLiteral("<TJWrapper><style><name>s</name><html>%1</html><htmlContent>%2</htmlContent></style></TJWrapper>"
                               "<TJPanel><style><name>s</name><html>%3</html></style></TJPanel>"
                               "<TJLabel><style><name>s</name><html>%4</html></style></TJLabel>")
                    .arg((QStringLiteral("<w id=\"$id$\" class=\"a$backcolorType$\">") + lead + QStringLiteral("$childrenAll$$#13$$content$</w>")).toHtmlEscaped(),
                         QStringLiteral("<c>$childContent$</c>").toHtmlEscaped(),
                         QStringLiteral("<div id=\"$id$\">$children$$#13$</div>").toHtmlEscaped(),
                         QStringLiteral("<l class=\"$additionalStyle$\">$content$</l>").toHtmlEscaped());
            const QString comps = comp(QStringLiteral("w"), QStringLiteral("TJWrapper"), QStringLiteral("<text>W</text>")) +
                                  comp(QStringLiteral("outer"), QStringLiteral("TJPanel"), QString(), QStringLiteral("w_panel")) +
                                  comp(QStringLiteral("inner"), QStringLiteral("TJPanel"), QString(), QStringLiteral("outer")) +
                                  comp(QStringLiteral("lab"), QStringLiteral("TJLabel"),
                                       QStringLiteral("<text>%1</text>").arg(QString::fromUtf8(k.caption)) + QString::fromUtf8(k.extra),
                                       QStringLiteral("w_panel")) +
                                  comp(QStringLiteral("deep"), QStringLiteral("TJLabel"), QStringLiteral("<text>d</text>"), QStringLiteral("inner"));
            const auto run = runOf(styles, comps);
            Create2Renderer renderer(*run);
            return renderer.createComponentHtml(*run->page.find(QStringLiteral("w")), QStringLiteral("TJSideSlip, TJMenuPop"), QString());
        };
        const QString written = write(QString());
        QString inPlace = write(sign);
        ASSERT_EQ(inPlace.count(sign), 1);
        inPlace.remove(sign);
        EXPECT_EQ(written, inPlace);
        EXPECT_TRUE(written.contains(QStringLiteral("\t\t\t\t<l>d</l>"))) << "the deepest label sits four levels in";
    }
}

TEST_F(Bs2Aside, TheBodyTakesThePageMarkupForEveryBodyHole)
{
    // The page's markup goes straight into a body template that holds "$body$" once; a
    // template holding it twice, or with markup of its own after it, gets it at each.
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {"<b>$body$</b>", "<b>\r<l>x$body$</l>\r\r</b>\r"},
        {"<b>$body$|$body$</b>", "<b>\r<l>x$body$</l>\r\r|\r<l>x$body$</l>\r\r</b>\r"},
        {"$body$", "\r<l>x$body$</l>\r\r\r"},
        {"<b></b>", "<b></b>\r"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.body);
        const QString project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        const QString styles = QStringLiteral("<TBody><style><name>b</name><html>%1</html></style></TBody>"
                                              "<TJLabel><style><name>s</name><html>%2</html></style></TJLabel>")
                                   .arg(QString::fromLatin1(k.body).toHtmlEscaped(), QStringLiteral("<l>$content$</l>").toHtmlEscaped());
        const auto run = gentest::create2Run(appPath(), project, QStringLiteral("Bootstrap"), styles,
                                             QStringLiteral("<page><componet>") +
                                                 comp(QStringLiteral("a"), QStringLiteral("TJLabel"), QStringLiteral("<text>x$body$</text>")) +
                                                 QStringLiteral("</componet><pageType>b</pageType></page>"));
        Create2Renderer renderer(*run);
        EXPECT_EQ(gentest::bodyHtml(renderer, QStringLiteral("one.html")), QString::fromLatin1(k.expected));
    }
}

} // namespace
