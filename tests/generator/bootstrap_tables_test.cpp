/*
 * Pins down the exact strings and numbers that the bs2 helpers give when page markup is written
 * with Bootstrap or "mui-" classes. Several tests walk a local table of inputs and expected
 * outputs and print the input on a mismatch, so a new case is usually one more row. Many class
 * results carry a leading blank, ready to be appended to other class text, and an unknown value
 * either comes back as it was or gives an empty string, depending on the helper. The tests share
 * no state. Call order matters only within a test, for a class cycle, which remembers its
 * position, and for the in-place class clean-up.
 */
#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "generator/bootstrap/UnitCreate2_render.h"
#include <QHash>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

// The escapes for line break and tab are turned first, so a break written as an escape also starts
// an indented line. With n = 2, "a$#13$b$#9$c" becomes two lines led by two tabs each, and the tab
// between b and c stays inside its line. A lone "\r" comes out as "\r\n", a blank line in the
// middle still gets its tabs, one break at the end is dropped, and empty input gets no tab at all.
TEST(Bs2Tables, IndentTurnsEscapesAndIndentsEveryLine)
{
    struct Case {
        const char* in;
        int n;
        const char* out;
    } cases[] = {
        {"a\rb", 1, "\ta\r\n\tb"},
        {"a\r", 1, "\ta"},
        {"", 1, ""},
        {"a$#13$b$#9$c", 2, "\t\ta\r\n\t\tb\tc"},
        {"a\r\n\r\nb", 1, "\ta\r\n\t\r\n\tb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bs2::indent(QString::fromUtf8(c.in), c.n), QString::fromUtf8(c.out)) << c.in;
        // Written after a lead, the lines come out as they would when appended to it.
        EXPECT_EQ(bs2::indent(QString::fromUtf8(c.in), c.n, u"\r"), QLatin1Char('\r') + QString::fromUtf8(c.out)) << c.in;
    }
}

// An empty or blank class attribute goes together with the blank before it, and a leading blank
// inside the value is cut. The attribute counts only with a blank before its name, the equals sign
// and quote directly after it, and a closing quote, so "data-class", a gap after the equals sign
// and an unclosed value are left alone.
TEST(Bs2Tables, EmptyAndBlankLedClassAttributesAreTidied)
{
    struct Case {
        const char* in;
        // Also says whether the text changes: in the rows marked false, the expected output equals
        // the input.
        bool tidied;
        const char* out;
    } cases[] = {
        {"<a class=\"\">", true, "<a>"},
        {"<a class=\" \">x</a>", true, "<a>x</a>"},
        {"<a class=\" b\">", true, "<a class=\"b\">"},
        {"<a id=\"i\" class=\"b\"><b class=\"\"></b>", true, "<a id=\"i\" class=\"b\"><b></b>"},
        {"<a class=\"b\" title=\"a=b\">", false, "<a class=\"b\" title=\"a=b\">"},
        {"<a data-class=\" b\">", false, "<a data-class=\" b\">"},
        {"class=\"\"", false, "class=\"\""},
        {"<a class= \"\">", false, "<a class= \"\">"},
        {"<a class=\"", false, "<a class=\""},
        {"=\" \"", false, "=\" \""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        QString t = QString::fromUtf8(c.in);
        // Asked before the clean-up, because cleanClasses changes t in place.
        EXPECT_EQ(bs2::hasClassToClean(t), c.tidied) << c.in;
        bs2::cleanClasses(t);
        EXPECT_EQ(t, QString::fromUtf8(c.out)) << c.in;
    }
    // Anywhere in a longer text, behind other "=" close by or at its very end.
    for (int pad = 0; pad < 24; ++pad) {
        // The lead holds other equals signs and quotes just before the attribute, and the padding
        // moves it through 24 offsets, so a search that depended on position or stopped at the
        // first equals sign would show up.
        const QString lead = QString(pad, QLatin1Char('x')) + QStringLiteral("<i a=\"=\" b==\"c\"");
        for (const char* attribute : {" class=\" d\"", " class=\"\"", " class=\"d\"", " klass=\" d\""}) {
            const QString t = lead + QString::fromUtf8(attribute);
            // Index 1 is the first letter of the name and index 8 the character after the opening
            // quote. A blank or a closing quote there means there is something to tidy, while "d"
            // means the value already starts cleanly.
            const bool tidied = attribute[1] == 'c' && attribute[8] != 'd';
            EXPECT_EQ(bs2::hasClassToClean(t), tidied) << pad << attribute;
            EXPECT_EQ(bs2::hasClassToClean(t + QStringLiteral("></i>")), tidied) << pad << attribute;
        }
    }
}

TEST(Bs2Tables, GridClassesInPrefixOrder)
{
    // Only two elements have a value; the lookup gives an empty string for the others, and they
    // must add no class. "6/12" becomes " col-md-6", so just the part before the slash is used.
    const QHash<QString, QString> values{{"gridWidthPc", "6/12"}, {"offsetPhone", "2/12"}};
    EXPECT_EQ(bs2::gridClassesAt([&](int i) { return values.value(QString::fromLatin1(bs2::kGridElements[i])); }),
              QStringLiteral(" col-md-6 col-xs-offset-2"));
    // An empty width must not leave the bare prefix behind as a class.
    EXPECT_EQ(bs2::gridColumnClass(QStringLiteral("col-md-"), QString()), QString());
}

// The same colour differs by framework and kind: "blue" is " btn-primary" on a Bootstrap button, "
// mui-btn-primary" on the other side, and comes back unchanged for a callout. A colour handed back
// unchanged has no leading blank, unlike the mapped classes.
TEST(Bs2Tables, ColourClassesByFrameworkAndKind)
{
    struct Case {
        bool bootstrap;
        const char* kind;
        const char* colour;
        const char* out;
    } cases[] = {
        {true, "TJLabel", "default", ""},
        {true, "TJLabel", "blue", " text-blue"},
        {true, "TJIconfont", "gray_NoBgColor", "gray_NoBgColor"},
        {true, "TJBadge", "olive", " bg-olive"},
        {true, "TJInfobox", "red", " bg-red"},
        {true, "TJCallout", "default", " callout-info"},
        {true, "TJCallout", "blue", "blue"},
        {true, "TJCallout", "green", " callout-success"},
        {true, "TJButton", "default", " btn-default"},
        {true, "TJButton", "blue", " btn-primary"},
        {true, "TJButton", "maroon", " bg-maroon"},
        {true, "TJButton", "nothing-known", "nothing-known"},
        {true, "TJSlider", "default", ""},
        {true, "TJSlider", "red", "red"},
        {false, "TJButton", "blue", " mui-btn-primary"},
        {false, "TJButton", "aqua", "aqua"},
        {false, "TJButton", "purple_NoBgColor", " mui-btn-royal mui-btn-outlined"},
        {false, "TJBadge", "blue", " mui-badge-primary"},
        {false, "TJBadge", "red_NoBgColor", " mui-badge-danger mui-badge-inverted"},
        {false, "TJBadge", "gray_NoBgColor", " mui-badge-inverted"},
        {false, "TJLabel", "blue", ""},
    };
    for (const Case& c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        const QString sign = kind == QLatin1String("TJCallout") ? QStringLiteral("callout") : QStringLiteral("btn");
        EXPECT_EQ(bs2::colourClass(c.bootstrap, kind, QString::fromUtf8(c.colour), sign), QString::fromUtf8(c.out))
            << c.kind << " " << c.colour;
    }
}

// Bootstrap writes nothing for "medium", while the other framework falls back to "
// btnsize_default" for "minimum" and for an empty height. A kind that takes no size class gets its
// height back unchanged, as with "large" on a label.
TEST(Bs2Tables, SizeClassesByFrameworkAndKind)
{
    struct Case {
        bool bootstrap;
        const char* kind;
        const char* height;
        const char* out;
    } cases[] = {
        {true, "TJButton", "large", " btn-lg"},    {true, "TJEdit", "small", " btn-sm"},
        {true, "TJPaging", "extraSmall", " btn-xs"}, {true, "TJDialog", "minimum", " btn-xxs"},
        {true, "TJButton", "medium", ""},          {true, "TJLabel", "large", "large"},
        {false, "TJButton", "large", " btnsize_big"}, {false, "TJButton", "small", " btnsize_small"},
        {false, "TJButton", "minimum", " btnsize_default"}, {false, "TJButton", "", " btnsize_default"},
        {false, "TJEdit", "small", "small"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bs2::sizeClass(c.bootstrap, QString::fromUtf8(c.kind), QString::fromUtf8(c.height), QStringLiteral("btn")),
                  QString::fromUtf8(c.out))
            << c.kind << " " << c.height;
}

TEST(Bs2Tables, EditTypesAndAlignments)
{
    EXPECT_EQ(bs2::muiEditType(QStringLiteral("1")).editClassType, QStringLiteral(" class=\"mui-input-password\""));
    EXPECT_EQ(bs2::muiEditType(QStringLiteral("2")).extEditType, QStringLiteral(" mui-search"));
    EXPECT_EQ(bs2::muiEditType(QStringLiteral("3")).inputType, QStringLiteral("text"));
    // An unknown code is handed back in extEditType, while inputType stays empty.
    EXPECT_EQ(bs2::muiEditType(QStringLiteral("9")).extEditType, QStringLiteral("9"));
    EXPECT_EQ(bs2::muiEditType(QStringLiteral("9")).inputType, QString());
    EXPECT_EQ(bs2::bootstrapInputType(QStringLiteral("0")), QStringLiteral("text"));
    EXPECT_EQ(bs2::bootstrapInputType(QStringLiteral("13")), QStringLiteral("color"));
    // One past the last code, and text that is not a number, both give an empty type.
    EXPECT_EQ(bs2::bootstrapInputType(QStringLiteral("14")), QString());
    EXPECT_EQ(bs2::bootstrapInputType(QStringLiteral("x")), QString());
    EXPECT_EQ(bs2::alignmentOf(true, QStringLiteral("center")).alignmentClass, QStringLiteral(" class=\"center-block\""));
    EXPECT_EQ(bs2::alignmentOf(false, QStringLiteral("left")).alignment, QStringLiteral(" mui-pull-left"));
    EXPECT_EQ(bs2::alignmentOf(false, QStringLiteral("center")).alignment, QString());
}

TEST(Bs2Tables, TagLabelsListTableSizesAndBadges)
{
    EXPECT_EQ(bs2::tagLabelHtml(QStringLiteral("3"), QStringLiteral("olive"), QStringLiteral("i")),
              QStringLiteral("<span id=\"i_tag\" class=\"label bg-olive\">3</span>"));
    // Without a colour the class must end at "label", with no blank left over.
    EXPECT_EQ(bs2::tagLabelHtml(QStringLiteral("3"), QString(), QStringLiteral("i")), QStringLiteral("<span id=\"i_tag\" class=\"label\">3</span>"));
    EXPECT_EQ(bs2::tagLabelHtml(QString(), QStringLiteral("red"), QStringLiteral("i")), QString());
    // The size is 12 divided by the column count, rounded to the nearest whole number with halves
    // going to the even one: 12/8 = 1.5 gives 2, 12/9 = 1.33 gives 1, and 12/24 = 0.5 gives 0.
    // Plain integer division would fail for 8 and 23.
    const int sizes[][2] = {{1, 12}, {2, 6}, {3, 4}, {4, 3}, {5, 2}, {8, 2}, {9, 1}, {23, 1}, {24, 0}};
    for (const auto& s : sizes)
        EXPECT_EQ(bs2::listTableColSize(s[0]), QStringLiteral(" mui-col-xs-") + QString::number(s[1])) << s[0];
    EXPECT_EQ(bs2::listTableColSize(0), QString()); // no columns: no cells and no size class
    EXPECT_EQ(bs2::menuBadgeClass(QStringLiteral("deep blue")), QStringLiteral(" label-primary"));
    // An unknown colour falls back to the default label here, whereas accordionColourClass below
    // returns it unchanged.
    EXPECT_EQ(bs2::menuBadgeClass(QStringLiteral("pink")), QStringLiteral(" label-default"));
    EXPECT_EQ(bs2::accordionColourClass(QStringLiteral("blue"), QStringLiteral("panel")), QStringLiteral(" panel-primary"));
    EXPECT_EQ(bs2::accordionColourClass(QStringLiteral("pink"), QStringLiteral("panel")), QStringLiteral("pink"));
}

// Verb and kind decide together: "open" gives a modal toggle for a dialog, a dropdown for a menu
// or panel, and nothing for a button. Closing a dialog also needs the component flag; without it
// the result is empty.
TEST(Bs2Tables, ActionVocabulary)
{
    struct Case {
        const char* verb;
        const char* kind;
        bool component;
        const char* toggle;
        const char* drop;
        const char* cls;
        bs2::Opener::Content content;
    } cases[] = {
        {"collapse", "TJButton", false, " data-toggle=\"push-menu\"", "", "", bs2::Opener::None},
        {"refresh tab", "", false, " data-toggle=\"refreshtab\"", "", "", bs2::Opener::None},
        {"close all tabs", "", false, " data-toggle=\"closealltab\"", "", "", bs2::Opener::None},
        {"close other tabs", "", false, " data-toggle=\"closeOthertab\"", "", "", bs2::Opener::None},
        {"open", "TJDialog", false, " data-toggle=\"modal\" data-target=\"#dlg\"", "", " dropdown", bs2::Opener::None},
        {"open", "TJMenuPop", false, " data-toggle=\"dropdown\"", "<span class=\"caret\"></span>", " dropdown", bs2::Opener::DropdownMenu},
        {"open", "TJPopPanel", false, " data-toggle=\"dropdown\"", "", " dropdown", bs2::Opener::PopPanel},
        {"close", "TJDialog", true, " data-dismiss=\"modal\"", "", "", bs2::Opener::None},
        {"close", "TJDialog", false, "", "", "", bs2::Opener::None},
        {"open", "TJButton", true, "", "", "", bs2::Opener::None},
        {"", "", true, "", "", "", bs2::Opener::None},
    };
    for (const Case& c : cases) {
        // The id "dlg" shows up only in the dialog's data-target; the dropdown rows must not
        // contain it.
        const bs2::Opener o = bs2::openerOf(QString::fromUtf8(c.verb), QString::fromUtf8(c.kind), QStringLiteral("dlg"), c.component);
        EXPECT_EQ(o.toggle, QString::fromUtf8(c.toggle)) << c.verb << " " << c.kind;
        EXPECT_EQ(o.dropButton, QString::fromUtf8(c.drop)) << c.verb << " " << c.kind;
        EXPECT_EQ(o.cls, QString::fromUtf8(c.cls)) << c.verb << " " << c.kind;
        EXPECT_EQ(o.content, c.content) << c.verb << " " << c.kind;
    }
}

// Builds the rows of spans from nested braces, each pair being rows spanned, then columns spanned.
// Rows may differ in length, since a place covered by a span from above or from the left is not
// listed.
QList<QList<bs2::CellSpan>> grid(std::initializer_list<std::initializer_list<std::pair<int, int>>> rows)
{
    QList<QList<bs2::CellSpan>> out;
    for (const auto& row : rows) {
        QList<bs2::CellSpan> line;
        for (const auto& cell : row)
            line << bs2::CellSpan{cell.first, cell.second};
        out << line;
    }
    return out;
}

// Marks say which sizes a cell writes: 4 width and height, 3 width only, 2 height only, 1 neither,
// and 0 fills a row that has fewer cells than columns. A cell over several columns cannot give one
// column's width, nor a cell over several rows one row's height, so that size moves to another
// cell. In the row-span case the first cell gives only its width (3), its neighbour gives width
// and the first row's height (4), and the second row's single cell gives the height (2).
TEST(Bs2Tables, TableMarks)
{
    using M = QVector<QVector<int>>;
    // Plain 2 x 2: width and height, width, height, nothing.
    EXPECT_EQ(bs2::tableMarks(2, 2, grid({{{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}})), (M{{4, 3}, {2, 1}}));
    // First row one cell over both columns: its row's height only; the widths go below.
    EXPECT_EQ(bs2::tableMarks(2, 2, grid({{{1, 2}}, {{1, 1}, {1, 1}}})), (M{{2, 0}, {4, 3}}));
    // A cell over two rows: the second row's cell stands in column 1 and is packed left.
    EXPECT_EQ(bs2::tableMarks(2, 2, grid({{{2, 1}, {1, 1}}, {{1, 1}}})), (M{{3, 4}, {2, 0}}));
    // Maps a cell's place in its row to its real grid column. The second row's only cell has index
    // 0 but stands in column 1, and unlike the marks, short rows are not filled up.
    EXPECT_EQ(bs2::cellColumns(2, 2, grid({{{2, 1}, {1, 1}}, {{1, 1}}})), (M{{0, 1}, {1}}));
    // Spans past the grid are clamped; a grid of no rows is empty.
    EXPECT_EQ(bs2::tableMarks(1, 2, grid({{{5, 9}}})), (M{{2, 0}}));
    EXPECT_EQ(bs2::tableMarks(0, 0, {}), M{});
}

// The end of the list is its marker: a trailing comma repeats the entries, a trailing "Null" lets
// them run out. Neither marker is handed out as a class.
TEST(Bs2Tables, ClassCycles)
{
    bs2::ClassCycle repeat(QStringLiteral("a,b,"));
    EXPECT_EQ(repeat.next(), QStringLiteral("a"));
    EXPECT_EQ(repeat.next(), QStringLiteral("b"));
    EXPECT_EQ(repeat.next(), QStringLiteral("a"));
    bs2::ClassCycle once(QStringLiteral("a,Null"));
    EXPECT_EQ(once.next(), QStringLiteral("a"));
    // Once used up, the cycle keeps giving an empty string, also on later calls.
    EXPECT_EQ(once.next(), QString());
    EXPECT_EQ(once.next(), QString());
    // A list without its marker repeats over all its entries instead of writing no tag.
    bs2::ClassCycle bare(QStringLiteral("a,b"));
    EXPECT_EQ(bare.next(), QStringLiteral("a"));
    EXPECT_EQ(bare.next(), QStringLiteral("b"));
    EXPECT_EQ(bare.next(), QStringLiteral("a"));
    bs2::ClassCycle cells(QStringLiteral("x,y,"));
    cells.skip(); // a header cell uses its entry
    EXPECT_EQ(cells.next(), QStringLiteral("y"));
    // Goes back to the first entry, whatever was skipped or taken before.
    cells.restart();
    EXPECT_EQ(cells.next(), QStringLiteral("x"));
    EXPECT_TRUE(bs2::ClassCycle(QString()).empty());
}

} // namespace
