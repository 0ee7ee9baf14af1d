/*
 * Checks which entries the property sheet's combo boxes offer for a framework and a component
 * class, and what a change of list does to the entry shown. initPropertyCombos() loads the lists
 * that belong to the framework, while showing rows for a component adjusts those that also depend
 * on its class. Both go by the projectFrame set at that moment, so the tests set it first. The
 * last two tests cover the rows that follow an Ext layout and the pictures drawn with the entries.
 */
#include "properties/sheet_fixture.h"
#include "properties/sheet_pictures.h"
#include <QPainter>
#include <QStandardItemModel>

namespace {

using SheetCombosTest = SheetTest;

TEST_F(SheetCombosTest, IconfontSizesSwitchOnceAndPlacementKeepsTheShownText)
{
    sheet->setKindComboItems(QStringLiteral("TJLabel"));
    sheet->setKindComboItems(QStringLiteral("TJIconfont"));
    EXPECT_EQ(caption("LabelFontSize"), QStringLiteral("图标大小："));
    EXPECT_EQ(items("ComboBoxFontSize"), split("|16|24|32|64"));
    // Index 2 of this list is 24, as the empty entry counts as index 0. Filling the list again
    // would lose the pick, so the repeated call for the same class must change nothing.
    sheet->combo(QStringLiteral("ComboBoxFontSize"))->setCurrentIndex(2);
    sheet->setKindComboItems(QStringLiteral("TJIconfont")); // already right: left alone
    EXPECT_EQ(sheet->combo(QStringLiteral("ComboBoxFontSize"))->currentText(), QStringLiteral("24"));

    showRows(QStringLiteral("字号"), QStringLiteral("TJLabel"));
    EXPECT_EQ(caption("LabelFontSize"), QStringLiteral("字号："));
    EXPECT_EQ(items("ComboBoxFontSize"), split("|9|10|12|14|16|18|24|36"));
    // The text is kept, not the index: 24 moves from index 2 to index 7, and keeping index 2 would
    // show 10.
    EXPECT_EQ(sheet->combo(QStringLiteral("ComboBoxFontSize"))->currentText(), QStringLiteral("24"));
}

TEST_F(SheetCombosTest, KindListsByFramework)
{
    struct Case {
        const char* frame;
        const char* cls;
        const char* row;
        const char* box;
        const char* items;
    };
    // The cases share one sheet and run in this order, so each list has to replace what an earlier
    // case left in the same box. Neighbouring cases often differ in the framework or the class
    // alone.
    const Case cases[] = {
        {"Bootstrap", "TJButton", "对齐", "ComboBoxAlignment", "no|left|center|right"},
        {"Bootstrap", "TJLabel", "对齐", "ComboBoxAlignment", "no|left|right"},
        {"html5", "TJButton", "对齐", "ComboBoxAlignment", "no|left|right"},
        {"Bootstrap", "TJTabControl", "颜色类型", "ComboBoxButtonColor", "default|blue|green|aqua|yellow|red"},
        {"html5", "TJTabControl", "颜色类型", "ComboBoxButtonColor", "default|green|red"},
        {"Bootstrap", "TJButton", "圆角", "ComboBoxFillet", "no|small"},
        {"Bootstrap", "TJPanel", "圆角", "ComboBoxFillet", "no|small|medium|large|circle"},
        {"Bootstrap", "TJIconfont", "背景色类型", "ComboBoxBackcolorType",
         "default|blue|green|aqua|yellow|red|maroon|purple|navy|orange|olive"},
        {"Mobile_Html5_MUI", "TJEdit", "ext编辑框类型", "ComboBoxExtEditType", "normal|password|search|clear"},
        {"Jquery", "TJButton", "图标位置", "ComboBoxTabIconPosition", "left|right"},
        {"Jquery", "TJTabControl", "图标位置", "ComboBoxTabIconPosition", "left|top"},
    };
    for (const Case& c : cases) {
        w->projectFrame = QLatin1String(c.frame);
        showRows(QString::fromUtf8(c.row), QLatin1String(c.cls));
        EXPECT_EQ(items(c.box), split(c.items)) << c.frame << ' ' << c.cls << ' ' << c.box;
    }
}

TEST_F(SheetCombosTest, FrameworkListsAndChartTypes)
{
    w->projectFrame = QStringLiteral("Ext4.1");
    sheet->initPropertyCombos();
    EXPECT_EQ(items("ComboBoxChartType"), split("column|bar|line|pie|area|point|doughnut|gauge|radar"));
    EXPECT_EQ(items("ComboBoxLayout"), split("absolute|border|fit|anchor|accordion|hbox|vbox"));
    w->projectFrame = QStringLiteral("Jquery");
    sheet->initPropertyCombos();
    EXPECT_EQ(items("ComboBoxChartType").size(), 10);
    EXPECT_EQ(items("ComboBoxChartType").last(), QStringLiteral("column_line"));
    // html5 names no legend or theme list: the Jquery ones stay.
    w->projectFrame = QStringLiteral("html5");
    sheet->initPropertyCombos();
    // This count depends on the order of the calls: initPropertyCombos() leaves a list alone if
    // the framework names none, so the ten legend entries come from the run for Jquery before it.
    EXPECT_EQ(items("ComboBoxLegend").size(), 10);
    EXPECT_EQ(items("ComboBoxTheme").first(), QStringLiteral("default"));
    EXPECT_EQ(items("ComboBoxLayout"), split("normal|border"));
    EXPECT_EQ(items("ComboBoxFillet"), split("no|small|medium|large|circle"));
}

TEST_F(SheetCombosTest, ExtBoxLayoutRows)
{
    w->projectFrame = QStringLiteral("Ext4.1");
    // Must run first, as it loads the Ext layouts that the following steps select by their text.
    sheet->initPropertyCombos();
    QComboBox* layout = sheet->combo(QStringLiteral("ComboBoxLayout"));
    QComboBox* align = sheet->combo(QStringLiteral("ComboBoxAlignHbox"));
    layout->setCurrentText(QStringLiteral("hbox"));
    sheet->updateLayoutRows();
    align->setCurrentIndex(2);
    layout->setCurrentText(QStringLiteral("vbox"));
    sheet->updateLayoutRows();
    EXPECT_EQ(items("ComboBoxAlignHbox"), split("left|center|stretch|stretchmax"));
    // The alignment list belongs to the box layout and changes with it, but the chosen position
    // must survive the change.
    EXPECT_EQ(align->currentIndex(), 2);
    EXPECT_EQ(caption("LabelPack"), QStringLiteral("垂直对齐"));
    layout->setCurrentText(QStringLiteral("fit"));
    sheet->updateLayoutRows();
    for (const char* n : {"LabelSpacing", "EditSpacing", "LabelPack", "ComboBoxPack", "LabelAlignHbox", "ComboBoxAlignHbox"})
        EXPECT_FALSE(ctl(QLatin1String(n))->isEnabled()) << n;
    // A layout that does not use the alignment disables its box without emptying it, so the
    // entries from vbox are still there under fit.
    EXPECT_EQ(items("ComboBoxAlignHbox"), split("left|center|stretch|stretchmax"));
    EXPECT_TRUE(ctl(QStringLiteral("EditBodyPadding"))->isEnabled());
    layout->setCurrentText(QStringLiteral("absolute"));
    sheet->updateLayoutRows();
    EXPECT_FALSE(ctl(QStringLiteral("EditBodyPadding"))->isEnabled());
}

TEST_F(SheetCombosTest, PictureItemsMaskPureRedAndPlaceTheText)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 255));
    img.setPixel(0, 0, qRgb(255, 0, 0));
    // The source format has no alpha channel, so the transparent pixel at (0, 0) can only come
    // from the masking of pure red. Blue must stay opaque.
    const QPixmap p = sheetpictures::maskedPicture(img);
    const QImage back = p.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(back.pixel(1, 1)), 255);

    QComboBox* fillet = sheet->combo(QStringLiteral("ComboBoxFillet"));
    EXPECT_FALSE(fillet->itemIcon(0).isNull());
    auto* delegate = dynamic_cast<sheetpictures::PictureItemDelegate*>(fillet->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 17);
    EXPECT_EQ(delegate->sizeHint(option, fillet->model()->index(0, 0)).height(), 17);

    // An entry without a picture keeps its text at the left edge; a red pixel shows the background.
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("x")));
    auto* withPicture = new QStandardItem(QIcon(p), QStringLiteral("y"));
    model.appendRow(withPicture);
    QImage canvas(100, 17, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The canvas is white and the base colour green, so a green pixel shows that the delegate
    // painted the background itself.
    option.palette.setColor(QPalette::Base, Qt::green);
    delegate->paint(&painter, option, model.index(1, 0));
    painter.end();
    // The picture starts at (2, 2) in the row. Its red corner (0, 0) falls there and lets the
    // green through, and its blue pixel (1, 1) lands on (3, 3).
    EXPECT_EQ(canvas.pixel(2, 2), QColor(Qt::green).rgb());
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 255));
}

} // namespace
