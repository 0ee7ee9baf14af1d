/*
 * Checks that a component's style rules do not depend on what stands before it on the page. For
 * each case the sheet of every component alone on a page is generated and joined, and the sheet of
 * one page holding them all must equal that text. Both kinds of sheet come from the fixture's
 * css(), which builds the project and then runs the sheet writer over it.
 */
#include "comp_text.h"
#include "create2_run.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include "support/harness.h"
#include "support/testutil.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A style rule that came out blank for one component is skipped for the next ones of the
// same kind and style whose elements it read are empty as well. Whatever the order, each
// component's rules must read as they do when it is the page's only component.
namespace {

using gentest::comp;
using gentest::SheetRun;

class Bs2BlankRules : public ProgramFolderTest {
protected:
    // The base set-up has to come first, because the project path is built from m_dir.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        project = QDir(m_dir->path()).filePath(QStringLiteral("proj/"));
        QDir().mkpath(project);
    }
    // The component rules of a page holding `components`, in that order.
    QString css(const QString& frame, const QString& kinds, const QString& components)
    {
        // This has to precede the load below: the kinds reach the sheet run only through
        // styles.xml in the project folder. The page is handed over as text and parsed afresh.
        auto made = gentest::create2Run(appPath(), project, frame, kinds,
                                        QStringLiteral("<page><componet>") + components + QStringLiteral("</componet></page>"));
        SheetRun run(TFormCreate2Run::Options{}, TFormCreate2Run::Callbacks{});
        run.frame = frame;
        run.styles.load(platform::fs::designer(project + QStringLiteral("styles.xml")));
        run.page.loadFromText(made->page.doc.toText());
        return run.pageCss(project + QStringLiteral("c.css"));
    }
    // Ends in a slash, so file names are appended to it directly.
    QString project;
};

TEST_F(Bs2BlankRules, EachComponentReadsAsAlone)
{
    // Both label styles share this one rule and differ only in their layout size, 14 for s and 16
    // for t. The id in the rule's name keeps each component's output distinct.
    const QString fonts = QStringLiteral("<config name=\"$id$\">$lableAlign$$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$</config>");
    const QString kinds =
        QStringLiteral("<TJLabel><style><name>s</name><html/><layout>fontsize:14</layout>%1</style>"
                       "<style><name>t</name><html/><layout>fontsize:16</layout>%1</style></TJLabel>"
                       "<TJPanel><style><name>s</name><html/><config name=\"$id$\">$rWidth$$panelWidth$</config>"
                       "<config name=\"$id$ .in\">$rWidth$$minHeight$</config></style></TJPanel>")
            .arg(fonts);
    auto label = [](const char* name, const char* elements, const char* style = "s") {
        return comp(QString::fromLatin1(name), QStringLiteral("TJLabel"), QString::fromUtf8(elements), QStringLiteral("jFormRoot"),
                    QString::fromLatin1(style));
    };
    auto panel = [](const char* name, const char* elements) {
        return comp(QString::fromLatin1(name), QStringLiteral("TJPanel"), QString::fromUtf8(elements));
    };
    struct Case {
        const char* what;
        QStringList components; // in page order
    };
    // The order inside a case matters. In the case with another style, size 16 differs from the
    // size of s, then equals that of t, and 14 then differs from t, so a skip remembered by
    // elements alone or by style alone would show up.
    const Case cases[] = {
        {"a blank label, then one with a colour", {label("a", ""), label("b", "<fontColor>red</fontColor>")}},
        {"an empty element held, then the same filled", {label("a", "<fontColor></fontColor><bold>1</bold>"), label("b", "<fontColor>red</fontColor>")}},
        {"blank, then a value only a later fill reads", {label("a", "<fontSize>14</fontSize>"), label("b", "<rowHieght>30</rowHieght>")}},
        {"the style's own size is blank, another is not", {label("a", "<fontSize>14</fontSize>"), label("b", "<fontSize>21</fontSize>"), label("c", "")}},
        {"the same elements under another style", {label("a", "<fontSize>16</fontSize>"), label("b", "<fontSize>16</fontSize>", "t"), label("c", "<fontSize>14</fontSize>", "t")}},
        {"a blank label after a written one", {label("a", "<bold>0</bold>"), label("b", ""), label("c", "<italic>0</italic>")}},
        {"a percent width taken by the first rule only", {panel("p", ""), panel("q", "<rWidth>50</rWidth>"), panel("r", "<minHeight>20</minHeight>")}},
        {"a panel width, then a blank panel, then a percent", {panel("p", "<panelWidth>90</panelWidth>"), panel("q", "<right>3</right>"), panel("r", "<rWidth>40</rWidth><minHeight>5</minHeight>")}},
    };
    for (const char* frame : {"Bootstrap", "Mobile_Html5_MUI"}) {
        for (const Case& c : cases) {
            QString alone;
            // Each component gets its own page and its own sheet run, so nothing remembered for
            // one can reach the next. Joining in page order makes the text comparable with the
            // shared page: for a and b, the sheet of a followed by that of b.
            for (const QString& one : c.components)
                alone += css(QString::fromLatin1(frame), kinds, one);
            ASSERT_FALSE(alone.isEmpty()) << c.what; // the case writes something to get wrong
            const QString together = css(QString::fromLatin1(frame), kinds, c.components.join(QString()));
            EXPECT_EQ(together, alone) << frame << ": " << c.what;
        }
    }
}

} // namespace
