/*
 * Checks where the property sheet places its rows, what it hides, and how it answers scrolling,
 * type texts, selections and presses. The layout tests pass showRows a comma-separated list of row
 * names, fetch the widgets by name through ctl and compare their geometry. Expected sizes come
 * from expectedFor, expected heights from a running y in list order. Several tests call showRows
 * repeatedly, so they also show that an earlier list leaves no trace.
 */
#include "properties/sheet_fixture.h"
#include "components/UnitTexts.h"
#include <QLineEdit>
#include <QWheelEvent>

namespace {

using propertyrows::RowLayout;
using SheetRowsTest = SheetTest;

// Where a row's editor and buttons go, relative to its top y.
struct Expected {
    int editorWidth;
    int dialogX; // -1: none
    int clearX;  // -1: none
};

// Restates the geometry as literal pixels instead of asking the sheet for it. Callers must filter
// out hidden rows first: these would fall through to the default and be given a width of 160.
Expected expectedFor(const propertyrows::PropertyRow& row)
{
    switch (row.layout) {
    case RowLayout::NarrowEdit:
        return {36, -1, -1};
    case RowLayout::WideEdit:
        return {135, -1, -1};
    case RowLayout::DialogEdit:
        return {135, 208, -1};
    case RowLayout::DialogClearEdit:
        return {110, 182, 208};
    case RowLayout::Colour:
        return {113, -1, 210};
    // The layout alone does not settle a tall row: a memo is as wide as a plain edit and has no
    // button, other editors are narrower to leave room for one.
    case RowLayout::Tall:
        return {row.editorType == propertyrows::EditorType::Memo ? 160 : 135,
                row.editorType == propertyrows::EditorType::Memo ? -1 : 208, -1};
    default:
        return {160, -1, -1};
    }
}

// Predicts a row's y by adding up the heights of the visible rows before it: three rows of 30 land
// at 5, 35 and 65. A visible row named twice in one list would fail, since its single editor
// cannot be at both places.
TEST_F(SheetRowsTest, EveryClassOfEveryFrameworkShowsItsRowsInListOrderAtTheirPlaces)
{
    int classes = 0;
    for (const char* fw : {"html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"}) {
        platform::XmlDocument doc;
        doc.loadFromFile(nativeDir() + QStringLiteral("componentstyle/") + QLatin1String(fw) + QStringLiteral("/components.xml"));
        for (const platform::XmlNode& kind : doc.documentElement().children()) {
            const QString cls = kind.nodeName();
            const QString rows = kind.findChild(QStringLiteral("property")).text();
            SCOPED_TRACE(QString(QLatin1String(fw) + QLatin1Char(' ') + cls).toStdString());
            showRows(rows, cls);
            ++classes;
            const QStringList names = rows.split(QLatin1Char(','));
            int y = 5;
            QSet<QString> shown;
            for (const QString& name : names) {
                const propertyrows::PropertyRow* row = propertyrows::byName(name.trimmed());
                ASSERT_NE(row, nullptr) << name.toStdString();
                shown << name.trimmed();
                // A hidden row takes no height: continue skips the addition to y, so the next
                // visible row closes up.
                if (row->layout == RowLayout::Hidden) {
                    EXPECT_FALSE(ctl(propertyrows::editorName(*row))->isVisible());
                    continue;
                }
                const Expected e = expectedFor(*row);
                QWidget* editor = ctl(propertyrows::editorName(*row));
                QWidget* label = ctl(propertyrows::labelName(*row));
                ASSERT_TRUE(editor && label);
                EXPECT_TRUE(editor->isVisible() && label->isVisible()) << row->key;
                EXPECT_EQ(label->pos(), QPoint(6, y + 3)) << row->key;
                EXPECT_EQ(editor->geometry().topLeft(), QPoint(72, y)) << row->key;
                EXPECT_EQ(editor->width(), e.editorWidth) << row->key;
                if (e.dialogX >= 0) {
                    EXPECT_EQ(ctl(propertyrows::dialogButtonName(*row))->pos(), QPoint(e.dialogX, y)) << row->key;
                }
                if (e.clearX >= 0) {
                    // Only x is compared, because the clear button of a colour row sits one pixel
                    // above the row's top.
                    EXPECT_EQ(ctl(propertyrows::clearButtonName(*row))->x(), e.clearX) << row->key;
                }
                y += propertyrows::rowHeight(row->layout);
            }
            // The reverse check: a row still visible from the class shown before, or shown without
            // being listed, fails here.
            for (const propertyrows::PropertyRow& row : propertyrows::all()) {
                if (!shown.contains(QString::fromUtf8(row.name))) {
                    EXPECT_FALSE(ctl(propertyrows::editorName(row))->isVisible()) << row.key;
                }
            }
        }
    }
    // A class counts once per framework that has it. If the component files gave no classes, the
    // loops would check nothing and pass; this floor prevents that.
    EXPECT_GT(classes, 300);
}

TEST_F(SheetRowsTest, PlacementAnchors)
{
    showRows(QStringLiteral(" 左 , 上 ,htmlid,图片尺寸"), QStringLiteral("TJButton"));
    EXPECT_EQ(ctl(QStringLiteral("EditLeft"))->y(), 5);
    EXPECT_EQ(ctl(QStringLiteral("EditTop"))->y(), 35);
    EXPECT_FALSE(ctl(QStringLiteral("EditHtmlId"))->isVisible()); // names are case-sensitive
    EXPECT_FALSE(ctl(QStringLiteral("EditImageSize"))->isVisible());

    // A row named twice ends at its second place.
    showRows(QStringLiteral("左,上,左"), QStringLiteral("TJButton"));
    // The first mention still uses up its 30 pixels: 左 at 5, 上 at 35, then 左 again at 65.
    EXPECT_EQ(ctl(QStringLiteral("EditLeft"))->y(), 65);

    // Ten rows of 30 and one tall row end at 395; the colour row's swatch and "X" sit 1 higher.
    showRows(QStringLiteral("类型,HtmlId,左,上,宽,高,文本,字号,背景色,边框,菜单,右"), QStringLiteral("TJButton"));
    // 5 + 10 * 30 = 305, which leaves 90 for the tall row.
    EXPECT_EQ(ctl(QStringLiteral("EditRight"))->y(), 395);
    EXPECT_EQ(ctl(QStringLiteral("panelBackgroundColor"))->y(), ctl(QStringLiteral("EditBackgroundColor"))->y() - 1);
    EXPECT_EQ(ctl(QStringLiteral("SpeedButtonBackgroundColorFree"))->pos(),
              QPoint(210, ctl(QStringLiteral("EditBackgroundColor"))->y() - 1));

    // Either of two related rows alone.
    showRows(QStringLiteral("logo区域"), QStringLiteral("TJWebview"));
    EXPECT_TRUE(ctl(QStringLiteral("ComboBoxShowLogo"))->isVisible());
    EXPECT_FALSE(ctl(QStringLiteral("ComboBoxIsRow"))->isVisible());
    showRows(QStringLiteral("是否行容器"), QStringLiteral("TJPanel"));
    EXPECT_FALSE(ctl(QStringLiteral("ComboBoxShowLogo"))->isVisible());
    EXPECT_TRUE(ctl(QStringLiteral("ComboBoxIsRow"))->isVisible());

    // An empty list hides the sheet and leaves the rows alone.
    showRows(QString(), QString());
    EXPECT_FALSE(sheet->isVisible());
    // isHidden reads the widget's own flag; isVisible would be false here anyway, because the
    // sheet around it is hidden.
    EXPECT_FALSE(ctl(QStringLiteral("ComboBoxIsRow"))->isHidden());
}

TEST_F(SheetRowsTest, ScrollingAndWheel)
{
    QStringList many;
    for (const propertyrows::PropertyRow& row : propertyrows::all())
        if (row.layout == RowLayout::PlainEdit)
            many << QString::fromUtf8(row.name);
    showRows(many.join(QLatin1Char(',')), QStringLiteral("TJButton"));
    sheet->setScrollPosition(100);
    EXPECT_EQ(sheet->scrollPosition(), 100);
    // Showing the rows again must keep the scroll position, so the first row's top becomes 5 - 100
    // = -95.
    showRows(many.join(QLatin1Char(',')), QStringLiteral("TJButton"));
    EXPECT_EQ(ctl(QStringLiteral("EditType"))->y(), -95); // 5 within the scrolled area

    const auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), sheet->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(sheet, &e);
    };
    wheel(120);
    // The position moves by a fifth of the delta, against its sign: 100 - 24 = 76, then 76 + 48 =
    // 124. A delta of 4 is less than one pixel and changes nothing.
    EXPECT_EQ(sheet->scrollPosition(), 76);
    wheel(-240);
    EXPECT_EQ(sheet->scrollPosition(), 124);
    wheel(4);
    EXPECT_EQ(sheet->scrollPosition(), 124);
    EXPECT_EQ(ctl(QStringLiteral("EditType"))->y(), 5 - 124);
}

// The third argument of showRows is the type text. Going from 窗口 to 标签 must bring the ordinary
// captions back, since the same labels are reused.
TEST_F(SheetRowsTest, CaptionsFollowTheTypeText)
{
    showRows(QStringLiteral("文本,项目符号,背景色类型,工具栏类型"), QStringLiteral("TJDialog"), QStringLiteral("窗口"));
    EXPECT_EQ(caption("LabelText"), QStringLiteral("标题文字："));
    EXPECT_EQ(caption("LabelBullet"), QStringLiteral("标题图标："));
    EXPECT_EQ(caption("LabelToolbarType"), QStringLiteral("方向："));
    showRows(QStringLiteral("文本,项目符号,背景色类型"), QStringLiteral("TJLabel"), QStringLiteral("标签"));
    EXPECT_EQ(caption("LabelText"), QStringLiteral("文本："));
    EXPECT_EQ(caption("LabelBullet"), QStringLiteral("项目符号："));
    EXPECT_EQ(caption("LabelBackcolorType"), QStringLiteral("背景色类型："));
    showRows(QStringLiteral("背景色类型,滑块位置"), QStringLiteral("TJIconfont"), QStringLiteral("字体图标"));
    EXPECT_EQ(caption("LabelBackcolorType"), QStringLiteral("角标颜色"));
    EXPECT_EQ(caption("LabelSliderPosition"), QStringLiteral("值："));
    // HtmlId is not in the list just shown: its label has the hint and the cursor even when its
    // row is not on view.
    EXPECT_EQ(ctl(QStringLiteral("LabelHtmlId"))->toolTip(), QStringLiteral("单击查看属性说明"));
    EXPECT_EQ(ctl(QStringLiteral("LabelHtmlId"))->cursor().shape(), Qt::WhatsThisCursor);
}

TEST_F(SheetRowsTest, SelectingAButtonShowsItsRowsAndWritesNothing)
{
    auto* b = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 20, 100, 30});
    commit();
    w->selectComponent(b);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(ctl(QStringLiteral("EditLeft"))->isVisible());
    // Allows 30 for each name before 左, which holds only while none of those rows is tall or
    // hidden.
    EXPECT_EQ(ctl(QStringLiteral("EditLeft"))->y(), 5 + 30 * int(sheet->shownRows.split(QLatin1Char(',')).indexOf(QStringLiteral("左"))));
    EXPECT_EQ(sheet->EditLeft->text(), QStringLiteral("10"));
    EXPECT_TRUE(TFormProperty::isSingleSelection());
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(w->tabWritten[w->currentTab], QStringLiteral("true"));
}

// The presses land on bare sheet: x 240 is right of a plain editor's end at 72 + 160 = 232, and y
// 300 is below the last row.
TEST_F(SheetRowsTest, APressOnTheSheetFocusesTheIdRowOnlyWhenShown)
{
    showRows(QStringLiteral("左"), QStringLiteral("TJButton"));
    sheet->EditLeft->setFocus();
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(240, 300));
    EXPECT_FALSE(sheet->EditHtmlId->hasFocus());
    showRows(QStringLiteral("HtmlId,左"), QStringLiteral("TJButton"));
    sheet->EditHtmlId->setText(QStringLiteral("abc"));
    sheet->activateWindow();
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(240, 300));
    if (QApplication::focusWidget()) { // offscreen windows may not take the focus
        EXPECT_EQ(QApplication::focusWidget(), sheet->EditHtmlId);
    }
    // setText leaves the cursor behind the last letter, at 3, so 0 shows that the press moved it,
    // even where the window got no focus.
    EXPECT_EQ(sheet->EditHtmlId->cursorPosition(), 0);
}

TEST_F(SheetRowsTest, NoPageOrTwoSelectedIsNoSingleSelection)
{
    auto* a = add<TJButton>(QStringLiteral("page3_jButton1"), {10, 0, 100, 20});
    add<TJButton>(QStringLiteral("page3_jButton2"), {10, 50, 100, 20});
    commit();
    w->selectComponent(a);
    EXPECT_TRUE(TFormProperty::isSingleSelection());
    // The area covers both buttons, which reach no further than x 110 and y 70.
    w->pageMultiSelect(0, 0, 300, 300);
    EXPECT_FALSE(TFormProperty::isSingleSelection());
}

} // namespace
