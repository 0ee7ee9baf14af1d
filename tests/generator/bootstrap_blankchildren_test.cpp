/*
 * Renders a panel whose labels have a whitespace-only template and expects exactly the markup of
 * the same panel with no labels, then checks that one label with a real tag does change the
 * result.
 */
#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2Run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "support/harness.h"
#include <QDir>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

using gentest::comp;

// Children whose markup is blank leave a plain container as one without children: its
// "$children$" becomes a lone break, not an indented blank line.
class Bs2BlankChildren : public ProgramFolderTest {};

TEST_F(Bs2BlankChildren, ReadAsNoChildren)
{
    const QString project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
    QDir().mkpath(project + QStringLiteral("pages"));
    const QString styles = QStringLiteral("<TJPanel><style><name>s</name><html>&lt;div&gt;$children$&lt;/div&gt;</html></style></TJPanel>"
                                          "<TJLabel><style><name>s</name><html>%1</html></style></TJLabel>");
    // The template goes into the style XML unescaped, so callers must pass markup as entities, as
    // the last check does. With 0 children it goes unused.
    auto render = [&](const QString& childTemplate, int children) {
        QString comps = comp(QStringLiteral("p"), QStringLiteral("TJPanel"));
        for (int i = 1; i <= children; ++i)
            comps += comp(QStringLiteral("c%1").arg(i), QStringLiteral("TJLabel"), QString(), QStringLiteral("p"));
        const auto run = gentest::create2Run(appPath(), project, QStringLiteral("Bootstrap"), styles.arg(childTemplate),
                                             QStringLiteral("<page><componet>") + comps + QStringLiteral("</componet></page>"));
        Create2Renderer renderer(*run);
        return renderer.createComponentHtml(*run->page.find(QStringLiteral("p")), QString(), QString());
    };
    const QString none = render(QStringLiteral("x"), 0);
    // Without this, a panel that failed to render would equal an equally empty result in the loop
    // below.
    ASSERT_FALSE(none.isEmpty());
    // An XML parser turns a literal CR LF into one LF but keeps referenced characters, so both
    // spellings are tried. Three children also cover several blank pieces joined together.
    for (const char* blank : {" ", "\t\r\n", "&#13;&#10;  &#13;&#10;"})
        for (int children : {1, 3}) {
            SCOPED_TRACE(std::string(blank) + " x" + std::to_string(children));
            EXPECT_EQ(render(QString::fromLatin1(blank), children), none);
        }
    // A child with markup is written.
    EXPECT_NE(render(QStringLiteral("&lt;b&gt;&#13;&#10;"), 1), none);
}

} // namespace
