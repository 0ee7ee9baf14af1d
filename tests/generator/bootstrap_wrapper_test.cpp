#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "platform/paths.h"
#include "support/harness.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

using gentest::comp;

QString fieldText(const QString& name, const QString& value)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
}

// The whole-page layout sets its content's children in already indented by both levels. What
// it writes must be what indenting them into the content, and the content again with the
// rest, then filling the layout's template gives, also where the children hold "$" signs,
// escapes, blank lines or a last line break, or the content holds them twice or last.
class Bs2Wrapper : public ProgramFolderTest {
protected:
    struct Case {
        const char* child;   // the children's markup (a label's template)
        const char* content; // htmlContent
        bool footer;
        const char* layout; // the layout's own template
    };
    void check(const Case& k)
    {
        const QString project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project + QStringLiteral("pages"));
        const QString fields = fieldText(QStringLiteral("htmlContent"), QString::fromUtf8(k.content)) +
                               fieldText(QStringLiteral("htmlFooter"), QStringLiteral("<f>$childFooter$</f>"));
        const auto made = gentest::create2Run(
            appPath(), project, QStringLiteral("Bootstrap"),
            QStringLiteral("<TJWrapper><style><name>s</name><html/>%1</style></TJWrapper>"
                           "<TJLabel><style><name>s</name><html>%2</html></style></TJLabel>")
                .arg(fields, QString::fromUtf8(k.child).toHtmlEscaped()),
            QStringLiteral("<page><componet>") +
                comp(QStringLiteral("w"), QStringLiteral("TJWrapper"), k.footer ? QStringLiteral("<showfooter>0</showfooter>") : QString()) +
                comp(QStringLiteral("a"), QStringLiteral("TJLabel"), QStringLiteral("<text>one</text>"), QStringLiteral("w_panel")) +
                comp(QStringLiteral("b"), QStringLiteral("TJLabel"), QStringLiteral("<text>two</text>"), QStringLiteral("w_panel")) +
                QStringLiteral("</componet></page>"));
        TFormCreate2Run& run = *made;
        Create2Renderer renderer(run);
        const QString layout = QString::fromUtf8(k.layout);
        const QString written = renderer.createWrapperHtml(*run.page.find(QStringLiteral("w")), layout, QString(), QString());

        const QString children = renderer.partChildren(QStringLiteral("w_panel"));
        QString content = QString::fromUtf8(k.content);
        content.replace(QStringLiteral("$childContent$"), bs2::indent(children, 1, u"\r"));
        QString all = QLatin1Char('\r') + content;
        if (k.footer)
            all += QStringLiteral("\r<f>") + bs2::indent(renderer.partChildren(QStringLiteral("w_footer")), 1, u"\r") + QStringLiteral("</f>");
        QString expected = layout;
        expected.replace(QStringLiteral("$childrenAll$"), bs2::indent(all, 1));
        expected.replace(QStringLiteral("$id$"), QStringLiteral("w"));
        expected.replace(QStringLiteral("$#9$"), QStringLiteral("\t")).replace(QStringLiteral("$#13$"), QStringLiteral("\r"));
        EXPECT_EQ(written, expected) << k.child << " | " << k.content;
    }
};

TEST_F(Bs2Wrapper, ContentChildrenComeOutAsIndentedTwice)
{
    const Case cases[] = {
        {"<p>$content$</p>", "<c>$childContent$</c>", true, "<w>$childrenAll$</w>"},
        {"<p>$content$</p>", "<c>$childContent$", false, "<w>$childrenAll$</w>"}, // the children end the content
        {"<p>$content$</p>", "<c>$childContent$\r|\n$childContent$</c>", true, "<w>$childrenAll$</w>$childrenAll$"},
        {"<p>$content$</p>$#13$$#13$", "<c>\r$childContent$\n</c>", true, "<w>$childrenAll$</w>"}, // blank last lines
        {"<p>$content$$#9$</p>$#13$", "<c>$childContent$$#13$</c>", false, "<w>$#9$$childrenAll$</w>"},
        {"<p>$lbullet$$content$</p>", "<c>$childContent$</c>", true, "<w id=\"$id$\">$childrenAll$</w>"},
        // A "$" at their end and the content after them make a hole that the layout fills.
        {"<p>$content$</p>$i", "<c>$childContent$d$</c>", true, "<w>$childrenAll$</w>"},
        {"<p>$content$</p>$#", "<c>$childContent$13$</c>", true, "<w>$childrenAll$</w>"},
        // A hole the layout fills inside them.
        {"<p>$content$</p>$id$<q/>", "<c>$childContent$</c>", true, "<w>$childrenAll$</w>"},
        {"<p>$content$</p>\xef\xbf\xbe", "<c>$childContent$</c>", true, "<w>$childrenAll$</w>"}, // the mark sign itself
    };
    for (const Case& k : cases)
        check(k);
}

} // namespace
