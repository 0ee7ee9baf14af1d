#include "generator/bootstrap/UnitCreate2_rendertables.h"
#include "generator/sitegen_page.h"
#include <QStringList>
#include <gtest/gtest.h>
#include "generator_print.h"

namespace {

// The fills one after another, each every occurrence, as the writers' templates are filled.
QString filledInTurn(QString t, const QStringList& names, const QStringList& values)
{
    for (qsizetype k = 0; k < names.size(); ++k)
        sitegen::replaceAll(t, names[k], values[k]);
    return t;
}

// A template split for writing in place must read as the fills one after another; where a
// value could make a hole of the text around it (the later fill then finds its name there),
// or a "$" is not one of the holes, it must not be split, and the writer fills in turn.
TEST(Bs2SplitTemplate, WritesInPlaceOnlyWhereItReadsAsTheFillsInTurn)
{
    const QStringList row = {"$dropdownSign$", "$bullet$", "$arrow$", "$href$", "$target$", "$content$"};
    const QStringList table = {"$isHover$", "$isCondensed$", "$tabelBorder$", "$boderLine$", "$tablecontent$"};
    const QStringList abc = {"$a$", "$b$", "$c$"};
    struct Case {
        const char* what;
        const char* t;
        QStringList names, values;
        bool split;
    } cases[] = {
        {"a menu row, holes side by side", R"(<a href="$href$"$target$$dropdownSign$>$bullet$<span>$content$</span>$arrow$</a>)", row,
         {" data-toggle=\"x\"", "<i></i>", "", "page.html", "", "Home $a$"}, true},
        {"a table, holes side by side", R"(<table class="table$isHover$$isCondensed$$tabelBorder$" border="$boderLine$">$tablecontent$</table>)", table,
         {" table-hover", "", " table-bordered", "1", "\r\t<tr>$isHover$</tr>"}, true},
        {"a value naming a later hole, filled before its neighbours", "$a$$b$ x", abc, {"b", "c", ""}, true},
        {"the last value holds a \"$\"", "<p>$a$</p>$c$", abc, {"1", "2", "$a$$b$"}, true},
        {"a hole twice", "$a$-$b$-$a$", abc, {"1", "2", "3"}, true},
        {"no hole", "<br>", abc, {"1", "2", "3"}, true},
        {"a value joins two holes into a later name", "$a$$b$$c$", {"$b$", "$c$", "$a$"}, {"c", "X", "Y"}, false},
        {"name signs between two holes", "$a$x$b$", abc, {"1", "2", "3"}, false},
        {"a hole of another name", "$a$ $zz$", abc, {"1", "2", "3"}, false},
        {"a \"$\" alone", "cost $a$ 5$", abc, {"1", "2", "3"}, false},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.t);
        QVarLengthArray<QStringView, 8> names;
        for (const QString& n : c.names)
            names.append(n);
        bs2::TemplatePieces pieces;
        const bool split = bs2::splitTemplate(t, names.data(), int(names.size()), pieces);
        EXPECT_EQ(split, c.split) << c.what;
        if (!split) {
            EXPECT_TRUE(pieces.isEmpty()) << c.what;
            continue;
        }
        QString inPlace;
        for (const bs2::TemplatePiece& p : pieces)
            inPlace += p.hole < 0 ? QStringView(t).mid(p.at, p.size) : QStringView(c.values[p.hole]);
        EXPECT_EQ(inPlace, filledInTurn(t, c.names, c.values)) << c.what;
    }
}

} // namespace
