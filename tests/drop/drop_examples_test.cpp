/*
 * Drags palette entries onto an open page and checks what each drop leaves behind. Each test first
 * opens a project in one framework, then may change a default in memory with setDefault, and then
 * calls dropNew, which returns the new component's name. That name leads to both halves of the
 * result: control() finds the widget, while entry() and value() read the page document. The order
 * matters, because a default or a dialog answer has to be in place before the drop that uses it.
 */
#include "components/UnitDataGrid.h"
#include "components/UnitFramesets.h"
#include "components/UnitJTabControl.h"
#include "drop/drop_fixture.h"
#include "drop/pagedrop.h"

namespace {

// Overwrites one default in the property document that w holds. No save follows, so the change
// lives in memory, and a component dropped earlier keeps the size it was given.
void setDefault(TFormMain* w, const QString& kind, const QString& property, const QString& text)
{
    w->XMLDocumentProperty.documentElement().child(kind).child(property).setText(text);
}

} // namespace

TEST_F(DropTest, DefaultsLookupTakesOnlyIntegersInRangeAndExactGridTexts)
{
    openProject(QStringLiteral("html5"));
    // The lookup is called with 77 as its fallback, so a row expecting 77 is a text that was
    // refused. Blanks on either side, a unit, a fraction and a lone minus sign are all refused.
    // 2147483647 is the largest 32-bit int and still passes, while 99999999999 lies beyond it and
    // falls back.
    const struct {
        const char* text;
        int expected;
    } ints[] = {{"-5", -5},   {"120", 120},  {" 6", 77},       {"6 ", 77},          {"6px", 77},
                {"6.5", 77},  {"", 77},      {"-", 77},        {"99999999999", 77}, {"2147483647", 2147483647}};
    for (const auto& c : ints) {
        // Each row overwrites the same element, so the cases need no clean-up between them.
        setDefault(w, QStringLiteral("TJButton"), QStringLiteral("width"), QString::fromUtf8(c.text));
        EXPECT_EQ(FormMainFuLoadPage->getDefaultInt(QStringLiteral("width"), QStringLiteral("TJButton"), 77), c.expected)
            << c.text;
    }
    // A missing class reads as empty and leaves an empty element behind in memory.
    EXPECT_EQ(FormMainFuLoadPage->getDefaultInt(QStringLiteral("width"), QStringLiteral("TJNothing"), 9), 9);
    EXPECT_TRUE(w->XMLDocumentProperty.documentElement().hasChild(QStringLiteral("TJNothing")));
    EXPECT_EQ(FormMainFuLoadPage->getDefaultText(QStringLiteral("gridWidth"), QStringLiteral("TJNothing")), QString());

    // Zero columns means the text was not taken. The match is on the exact text and not on its
    // numeric value: "06/12" would count as 6 if parsed, yet gives 0. The accepted rows run from
    // 1/12 to 12/12, with 0/12 and 13/12 refused just outside.
    const struct {
        const char* text;
        int cols;
    } grids[] = {{"6/12", 6}, {"1/12", 1}, {"12/12", 12}, {" 6/12", 0}, {"6/12 ", 0}, {"06/12", 0}, {"13/12", 0},
                 {"0/12", 0}, {"", 0}};
    for (const auto& g : grids)
        EXPECT_EQ(TFormMainFuLoadPage::getGridCols(QString::fromUtf8(g.text)), g.cols) << g.text;
}

// Sizes on a page laid out as placed; Bootstrap's grid would stretch them.
TEST_F(DropTest, DefaultsGiveSizes)
{
    openProject(QStringLiteral("Jquery"));
    // The memo alone reads capitalised names.
    setDefault(w, QStringLiteral("TJMemo"), QStringLiteral("Width"), QString());
    setDefault(w, QStringLiteral("TJMemo"), QStringLiteral("Height"), QString());
    // Decoys: if the drop read these lower-case names, the memo would measure 300 x 300 and not
    // the 150 x 122 it falls back to while Width and Height are empty.
    setDefault(w, QStringLiteral("TJMemo"), QStringLiteral("width"), QStringLiteral("300"));
    setDefault(w, QStringLiteral("TJMemo"), QStringLiteral("height"), QStringLiteral("300"));
    const QString memo = dropNew(QStringLiteral("多行编辑框"), page(), QPoint(5, 5));
    EXPECT_EQ(control(memo)->size(), QSize(150, 122));

    setDefault(w, QStringLiteral("TJButton"), QStringLiteral("width"), QStringLiteral("99999999999"));
    const QString b = dropNew(QStringLiteral("按钮"), page(), QPoint(5, 200));
    EXPECT_EQ(control(b)->width(), 96); // out of range: the fallback
}

// The page's terminal decides whether the gridWidth default is stored, and in which member.
// value() returns "<no entry>" for an unknown component, so an empty string here also proves that
// the button was recorded.
TEST_F(DropTest, GridMembersFollowTheTerminal)
{
    openProject(QStringLiteral("Bootstrap"));
    setDefault(w, QStringLiteral("TJButton"), QStringLiteral("gridWidth"), QStringLiteral("6/12"));
    const QString b = dropNew(QStringLiteral("按钮"), page(), QPoint(5, 200));
    EXPECT_EQ(value(b, QStringLiteral("gridWidthPc")), QStringLiteral("6/12"));
    for (const char* member : {"gridWidthPcBig", "gridWidthPad", "gridWidthPhone", "offsetPc"})
        EXPECT_EQ(value(b, QLatin1String(member)), QString()) << member;

    // The default stays at 6/12, so the changed terminal is what leaves the second button without
    // any of the four widths.
    w->pageDocument().documentElement().child(QStringLiteral("terminal")).setText(QStringLiteral("PC"));
    const QString b2 = dropNew(QStringLiteral("按钮"), page(), QPoint(5, 300));
    for (const char* member : {"gridWidthPc", "gridWidthPcBig", "gridWidthPad", "gridWidthPhone"})
        EXPECT_EQ(value(b2, QLatin1String(member)), QString()) << member;
}

// A row holds sixteen fields parted by fifteen bars, and empty fields keep their bars, so a
// value's position carries its meaning.
TEST_F(DropTest, TabKindsWriteSixteenFieldRows)
{
    openProject(QStringLiteral("Mobile_Html5_MUI"));
    const QString tabs = dropNew(QStringLiteral("选项卡"), page(), QPoint(5, 5));
    const platform::XmlNode list = entry(tabs).findChild(QStringLiteral("list"));
    ASSERT_EQ(list.childCount(), 3);
    EXPECT_EQ(list.childAt(0).text(), QStringLiteral("选项1|absolute|||start|top|false||||default|||||"));
    EXPECT_EQ(list.childAt(2).text().count(QLatin1Char('|')), 15);
    auto* t = static_cast<TJTabControl*>(control(tabs));
    // Sheet widgets are named after the tab control and numbered from 1, whereas the list rows are
    // indexed from 0: childAt(2) belongs to _sheet3.
    EXPECT_NE(control(tabs + QStringLiteral("_sheet1")), nullptr);
    EXPECT_TRUE(pagedrop::isDropTarget(control(tabs + QStringLiteral("_sheet3"))));
    EXPECT_EQ(t->TabList().Count(), 3);

    const QString model = dropNew(QStringLiteral("模板页面"), page(), QPoint(400, 5));
    const platform::XmlNode one = entry(model).findChild(QStringLiteral("list"));
    ASSERT_EQ(one.childCount(), 1);
    EXPECT_EQ(one.childAt(0).text(), QStringLiteral("菜单|absolute|||start|top|false||||default|||||"));

    // The accordion's row differs from the tab row in its eleventh field, which is empty where
    // tabs have "default". The bar count is still fifteen.
    const QString accordion = dropNew(QStringLiteral("折叠菜单"), page(), QPoint(800, 5));
    EXPECT_EQ(entry(accordion).findChild(QStringLiteral("list")).childAt(0).text(),
              QStringLiteral("选项1|absolute|||start|top|false|||||||||"));
    EXPECT_EQ(value(accordion, QStringLiteral("tabsWidth")), QStringLiteral("44"));
}

TEST_F(DropTest, GridKindsAreSizedFromTheirRowsAndColumns)
{
    openProject(QStringLiteral("html5"));
    // The answer is queued before the drop because the dialog opens inside dropNew, when drag()
    // sends the posted events. A zero leaves that spin box at its preset.
    answerGridDialog(0, 0); // the presets, 5 x 4
    const QString table = dropNew(QStringLiteral("表格"), page(), QPoint(5, 5));
    EXPECT_EQ(lastDialogTitle, QStringLiteral("插入表格"));
    EXPECT_EQ(control(table)->size(), QSize(400, 150));
    const platform::XmlNode rows = entry(table).findChild(QStringLiteral("table"));
    ASSERT_EQ(rows.childCount(), 5);
    for (const platform::XmlNode& tr : rows.children()) {
        ASSERT_EQ(tr.childCount(), 4);
        for (const platform::XmlNode& td : tr.children()) {
            EXPECT_EQ(td.attribute(QStringLiteral("colspan")), QStringLiteral("1"));
            EXPECT_EQ(td.attribute(QStringLiteral("rowspan")), QStringLiteral("1"));
            EXPECT_EQ(td.attribute(QStringLiteral("align")), QStringLiteral("left"));
            EXPECT_EQ(td.attribute(QStringLiteral("valign")), QStringLiteral("center"));
        }
    }
    EXPECT_EQ(value(table, QStringLiteral("rowCount")), QStringLiteral("5"));
    EXPECT_EQ(value(table, QStringLiteral("cellpadding")), QStringLiteral("2"));

    answerGridDialog(4, 2);
    const QString pictures = dropNew(QStringLiteral("图文表格"), page(), QPoint(5, 300));
    EXPECT_EQ(lastDialogTitle, QStringLiteral("插入图文表格"));
    // Four rows of 44 and a closing pixel make 177. The 44 is one more than the height of 43
    // stored on each row.
    EXPECT_EQ(control(pictures)->height(), 4 * 44 + 1);
    for (const platform::XmlNode& tr : entry(pictures).findChild(QStringLiteral("table")).children())
        EXPECT_EQ(tr.attribute(QStringLiteral("height")), QStringLiteral("43"));

    answerGridDialog(7, 3);
    const QString grid = dropNew(QStringLiteral("数据表格"), page(), QPoint(500, 5));
    EXPECT_EQ(lastDialogTitle, QStringLiteral("插入数据表格"));
    // Three columns and seven rows give 196 x 155. The height counts the seven rows asked for, not
    // the eighth that the widget holds as its header, and the stored rowCount is 7 as well.
    EXPECT_EQ(control(grid)->size(), QSize(3 * 65 + 1, 7 * 22 + 1));
    EXPECT_EQ(static_cast<TJDataGrid*>(control(grid))->RowCount(), 8); // an empty header row above
    EXPECT_EQ(value(grid, QStringLiteral("rowCount")), QStringLiteral("7"));
    EXPECT_EQ(value(grid, QStringLiteral("rowNum")), QStringLiteral("20"));
}

TEST_F(DropTest, ChartGetsItsSampleData)
{
    openProject(QStringLiteral("Ext4.1"));
    const QString chart = dropNew(QStringLiteral("图表"), page(), QPoint(5, 5));
    EXPECT_EQ(value(chart, QStringLiteral("theme")), QStringLiteral("Base"));
    // Flattens each column to "name:value,value,value", so a single comparison covers the names,
    // the order and the values. Empty values stay visible: "column3:,," is three empty ones.
    const platform::XmlNode data = entry(chart).findChild(QStringLiteral("chartData"));
    QStringList lines;
    for (const platform::XmlNode& column : data.children()) {
        QStringList values;
        for (const platform::XmlNode& v : column.children())
            values << v.text();
        lines << column.nodeName() + QLatin1Char(':') + values.join(QLatin1Char(','));
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("columnType:x,y,value"), QStringLiteral("dataType:string,int,int"),
                                  QStringLiteral("columnTitle:年份,收入,"), QStringLiteral("column1:2014,2015,2016"),
                                  QStringLiteral("column2:210,268,352"), QStringLiteral("column3:,,")}));
}

TEST_F(DropTest, FramesetsFillThePageAndRecordTheirFrames)
{
    openProject(QStringLiteral("html5"));
    // The drop point (300, 200) has no effect: the frameset starts at the origin and covers 1024 x
    // 768.
    const QString lr = dropNew(QStringLiteral("左右框架"), page(), QPoint(300, 200));
    EXPECT_EQ(control(lr)->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(value(lr, QStringLiteral("left")), QStringLiteral("0"));
    EXPECT_EQ(value(lr, QStringLiteral("width1")), QStringLiteral("150"));
    EXPECT_EQ(value(lr, QStringLiteral("Border")), QStringLiteral("1"));
    EXPECT_EQ(value(lr, QStringLiteral("boderLine")), QStringLiteral("1"));
    EXPECT_EQ(value(lr, QStringLiteral("ScrollBar")), QStringLiteral("1"));
    EXPECT_EQ(static_cast<platform::TControl*>(control(lr + QStringLiteral("_panel2")))->Caption(), QStringLiteral("2"));

    const QString nine = dropNew(QStringLiteral("其它框架9"), page(), QPoint(10, 10));
    // Skips the first seven elements and compares the rest as an ordered list, so a moved element
    // fails as surely as a missing one.
    EXPECT_EQ(elementNames(nine).mid(7),
              QStringList({QStringLiteral("height1"), QStringLiteral("height3"), QStringLiteral("height6"),
                           QStringLiteral("width1"), QStringLiteral("width4"), QStringLiteral("PanelLink1"),
                           QStringLiteral("PanelLink2"), QStringLiteral("PanelLink3"), QStringLiteral("PanelLink4"),
                           QStringLiteral("PanelLink5"), QStringLiteral("PanelLink6"), QStringLiteral("Border"),
                           QStringLiteral("boderLine"), QStringLiteral("ScrollBar"), QStringLiteral("htmlId"),
                           // selecting the new frameset reads its position, right and bottom included
                           QStringLiteral("right"), QStringLiteral("bottom")}));

    // Dropped onto a container, the first four kinds still sit on the page.
    const QString panel = dropNew(QStringLiteral("块"), page(), QPoint(50, 50));
    const QString tb = dropNew(QStringLiteral("上下框架"), control(panel), QPoint(5, 5));
    EXPECT_EQ(control(tb)->parentWidget(), page());
    // The entry names the panel that was dropped on, although the widget's parent is the page. The
    // document and the widget tree differ here.
    EXPECT_EQ(value(tb, QStringLiteral("pareant")), panel);
    EXPECT_EQ(value(tb, QStringLiteral("height1")), QStringLiteral("120"));
    // This kind does become a child of the panel, but it sits at the panel's origin and not at the
    // drop point (5, 5).
    const QString other = dropNew(QStringLiteral("其它框架1"), control(panel), QPoint(5, 5));
    EXPECT_EQ(control(other)->parentWidget(), control(panel));
    EXPECT_EQ(control(other)->pos(), QPoint(0, 0));
}

// The default named width ends up as the bar's height and the one named height as its width: 30
// and 600 give a bar of 600 x 30.
TEST_F(DropTest, StatusBarAndFlashReadTheirDefaultsCrosswise)
{
    openProject(QStringLiteral("Ext4.1"));
    // Dropped before any default is set, and measured only at the end, so it also shows that later
    // defaults do not resize an existing bar.
    const QString plain = dropNew(QStringLiteral("状态栏"), page(), QPoint(5, 5));
    setDefault(w, QStringLiteral("TJStatusbar"), QStringLiteral("width"), QStringLiteral("30"));
    setDefault(w, QStringLiteral("TJStatusbar"), QStringLiteral("height"), QStringLiteral("600"));
    const QString bar = dropNew(QStringLiteral("状态栏"), page(), QPoint(5, 100));
    EXPECT_EQ(control(bar)->size(), QSize(600, 30));
    EXPECT_EQ(value(bar, QStringLiteral("region")), QStringLiteral("south"));
    EXPECT_EQ(control(plain)->size(), QSize(500, 27)); // no defaults: the fallbacks
}
