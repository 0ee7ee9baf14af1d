/*
 * Fills the choice lists of the property form's combo boxes from constant tables. Boxes just made
 * take the fixed lists first, then pictures and whatever the framework prescribes, so
 * initFixedCombos has to run before initPictureLists and keepUpFrameworkLists, or its plain lists
 * would wipe theirs. initPropertyCombos sets the framework lists for a project and remembers them
 * for boxes made later. Lists that depend on the kind of component are refilled by class name. The
 * shared fill helpers leave no item chosen, so a value has to be set after the fill.
 */
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/paths.h"
#include "properties/UnitProperty.h"
#include "properties/sheet_pictures.h"
#include "utilities/UnitLanguage.h"
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace sheetcombos_detail {

// The lists as the form holds them: controls (comma-separated) and items ("|"-separated).
struct FixedList {
    const char* controls;
    const char* items;
};

// Splitting on the bar keeps empty parts, so a leading bar gives a blank first choice:
// ComboBoxFontSize gets nine entries, the blank one and 9 to 36. The texts are matched
// case-sensitively later, so "True|False" and "true|false" are different lists.
constexpr FixedList kFixedLists[] = {
    {"ComboBoxSelected,ComboBoxBorder,ComboBoxBold,ComboBoxItalic,ComboBoxTitle,ComboBoxCloseButton,ComboBoxOpen,"
     "ComboBoxModal,ComboBoxResize,ComboBoxCollapseButton,ComboBoxMaxButton,ComboBoxCollapse,ComboBoxHideHeaders,"
     "ComboBoxSort,ComboBoxStripeRow,ComboBoxColumnLines,ComboBoxRowNumberer,ComboBoxCheckboxModel,ComboBoxPaging,"
     "ComboBoxSplits,ComboBoxReadOnly,ComboBoxHideLabels,ComboBoxBackgroundTrans,ComboBoxExtScrollBar,"
     "ComboBoxSplitsButton,ComboBoxShowValue,ComboBoxTabShowText,ComboBoxNavigateAarrow,ComboBoxHidden,"
     "ComboBoxDisabled,ComboBoxSplitline,ComboBoxContentPadding,ComboBoxFooterPadding,ComboBoxIsHover,"
     "ComboBoxIsCondensed,ComboBoxCircle,ComboBoxAllScroll",
     "True|False"},
    {"ComboBoxScrollBar", "True|False|Auto"},
    {"ComboBoxPanelRepeat", "repeat|repeat-x|repeat-y|no-repeat"},
    {"ComboBoxFontSize", "|9|10|12|14|16|18|24|36"},
    {"ComboBoxColNumber", "1|2"},
    {"ComboBoxFont", "9|10|12|14|16|18|24|36"},
    {"ComboBoxPopup", "center|left|right|top|bottom|left-top|left-bottom|right-top|right-bottom|design"},
    {"ComboBoxCollapseAlign,ComboBoxHintDirection", "top|bottom|left|right"},
    {"ComboBoxLayout", "absolute|border|fit|anchor|accordion|hbox|vbox"},
    {"ComboBoxRegion", "north|east|center|south|west"},
    {"ComboBoxDock", "none|top|bottom|left|right"},
    {"ComboBoxDateFormat", "mm/dd/yyyy|mm/dd/yy|yyyy-mm-dd|yy-mm-dd|yyyy/mm/dd|yyyy/mm|yyyy-mm|mm/dd|mm-dd"},
    {"ComboBoxFillet", "no|large|medium|small|circle"},
    {"ComboBoxShadow", "no|large|medium|small"},
    {"ComboBoxShadowType", "outerShadow|InnerShadow|outerGlow|InnerGlow"},
    {"ComboBoxPanelBorder", "no|solid|dashed"},
    {"ComboBoxProgress", "0|10%|20%|30%|40%|50%|60%|70%|80%|90%|100%"},
    {"ComboBoxSliderType,ComboBoxToolbarType,ComboBoxLegendLayout", "horizontal|vertical"},
    {"ComboBoxImageButtonBoder", "no|mousemove_border|light_colour_border|dark_border"},
    {"ComboBoxImagePosition,ComboBoxTextPosition",
     "top-left|top-center|top-right|center-left|center-center|center-right|bottom-left|bottom-center|bottom-right"},
    {"ComboBoxTextColor", "dark|light_colour"},
    {"ComboBoxTextSize", "small|medium|more|large"},
    {"ComboBoxChartType", "column|bar|line|pie|area|point|doughnut|bubble|gauge|radar"},
    {"ComboBoxExtEditType", "text|password"},
    {"ComboBoxPressDown", "normal|selected|disable"},
    {"ComboBoxLegend", "no|left|right|top|bottom"},
    {"ComboBoxPack", "start|center|end"},
    {"ComboBoxAlignHbox", "top|middle|stretch|stretchmax"},
    {"ComboBoxAlignH", "Left|Center|Right"},
    {"ComboBoxAlignV", "Top|Center|Bottom"},
    {"ComboBoxExpandLevel", "no|2|3|4|all"},
    {"ComboBoxPositionH,ComboBoxLableAlign", "left|center|right"},
    {"ComboBoxPositionV,ComboBoxAlignVLeft,ComboBoxAlignVRight", "top|center|bottom"},
    {"ComboBoxContainerPosition", "fixed|center_horizontal|auto_left|auto_right"},
    {"ComboBoxRegionBoder", "auto|false"},
    {"ComboBoxFit,ComboBoxIsBottom,ComboBoxShowfooter,ComboBoxShowLeftNav,ComboBoxShowLogo,ComboBoxIsRow,ComboBoxMutiTabs",
     "true|false"},
    {"ComboBoxTheme", "Base|Green|Sky|Red|Purple|Blue|Yellow|Category1|Category2|Category3|Category4|Category5|Category6"},
    {"ComboBoxToolsBorder", "top_bottom|top|bottom|left_right|left|right|no"},
    {"ComboBoxBoderTop,ComboBoxBoderBottom,ComboBoxBoderLeft,ComboBoxBoderRight", "default|false"},
    {"ComboBoxLabelRotate", "90|60|30|0|-30|-60|-90"},
    {"ComboBoxButtonColor", "default|blue|green|yellow|red|purple|gray_NoBgColor|blue_NoBgColor|green_NoBgColor|"
                            "yellow_NoBgColor|red_NoBgColor|purple_NoBgColor"},
    {"ComboBoxTabType", "top|top_drop|bottom|left"},
    {"ComboBoxTabIconPosition", "left|top"},
    {"ComboBoxDateTimeSelectType", "yyyy-MM-dd|yyyy-MM|yyyy-MM-dd-hh-mm|yyyy-MM-dd-hh|hh-mm"},
    {"ComboBoxShowColNumber", "1|2|3"},
    {"ComboBoxCreateCode", "in page|iframe"},
    {"ComboBoxAlignment", "no|left|right"},
    {"ComboBoxSideslip", "from left|from right"},
    {"ComboBoxButtonHeight", "large|medium|small"},
    {"ComboBoxValueType", "all|last"},
    {"ComboBoxCloseMode", "anywhere|event"},
    {"ComboBoxFontIconType,ComboBoxFontIconType2", "entity|line|line in circle"},
    {"ComboBoxLayer", "top|bottom"},
    {"ComboBoxContainerType", "default|100% width"},
    {"ComboBoxGridWidth,ComboBoxOffset", "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"ComboBoxBackcolorType", "default|light-blue|green|aqua|yellow|red|maroon|purple|navy|orange|teal|black|"
                              "light-blue-active|green-active|aqua-active|yellow-active|red-active|maroon-active|"
                              "purple-active|navy-active|orange-active|teal-active|black-active"},
    {"ComboBoxHtmlTag", "div|a|b|big|dl|dt|em|h1|h2|h3|h4|h5|h6|header|i|label|li|ol|p|q|small|span|strong|sub|sup|"
                        "title|tt|ul"},
    {"ComboBoxHintType", "hover|click"},
    {"ComboBoxMediaType", "only left|only right|both"},
};

// Lists that follow the framework, set for each project: framework list (comma-separated),
// control, items. A list no line names for the framework keeps what it has.
struct FrameworkList {
    const char* frameworks;
    const char* control;
    const char* items;
};

// Every line that names the framework is applied, unlike the kind table, where the first match
// ends the search. Jquery matches three lines and gets its own layout, legend and theme lists,
// while html5 matches the layout line alone.
constexpr FrameworkList kFrameworkLists[] = {
    {"Jquery,html5", "ComboBoxLayout", "normal|border"},
    {"Ext4.1", "ComboBoxLayout", "absolute|border|fit|anchor|accordion|hbox|vbox"},
    {"Ext4.1", "ComboBoxLegend", "no|left|right|top|bottom"},
    {"Ext4.1", "ComboBoxTheme", "Base|Green|Sky|Red|Purple|Blue|Yellow|Category1|Category2|Category3|Category4|"
                                "Category5|Category6"},
    {"Jquery,Mobile_Html5_MUI,Bootstrap", "ComboBoxLegend",
     "no|top_left|top_center|top_right|center_left|center_center|center_right|bottom_left|bottom_center|bottom_right"},
    {"Jquery,Mobile_Html5_MUI,Bootstrap", "ComboBoxTheme",
     "default|infographic|macarons|shine|dark|blue|green|red|gray|helianthus"},
};

// Lists that follow the kind and the framework: the first line whose framework list
// (empty = any) and class list (empty = any) match gives the items.
struct KindList {
    const char* control;
    const char* frameworks;
    const char* classes;
    const char* items;
};

// The order of the lines matters: narrow ones stand before the line with both lists empty, which
// ends each control's group and catches the rest. For ComboBoxButtonColor a TJTabControl under
// Bootstrap takes the six entries from default to red, under html5 it passes those lines and takes
// default|green|red, and a class named nowhere takes the twelve of the last line.
constexpr KindList kKindLists[] = {
    {"ComboBoxCreateCode", "", "TJPageComponents", "in page|iframe"},
    {"ComboBoxCreateCode", "", "", "iframe|tabs"},
    {"ComboBoxLableAlign", "Bootstrap", "", "left|center|right|justify|nowrap"},
    {"ComboBoxLableAlign", "", "", "left|center|right"},
    {"ComboBoxAlignment", "Bootstrap", "TJButton,TJPanel,TJImages", "no|left|center|right"},
    {"ComboBoxAlignment", "", "", "no|left|right"},
    {"ComboBoxButtonHeight", "Bootstrap", "TJButton,TJButtonGroup", "large|medium|small|extraSmall"},
    {"ComboBoxButtonHeight", "Bootstrap", "TJProgressBar", "medium|small|extraSmall|minimum"},
    {"ComboBoxButtonHeight", "", "", "large|medium|small"},
    {"ComboBoxDateTimeSelectType", "Mobile_Html5_MUI", "", "yyyy-MM-dd|yyyy-MM|yyyy-MM-dd-hh-mm|yyyy-MM-dd-hh|hh-mm"},
    {"ComboBoxDateTimeSelectType", "", "", "date|date-date|datetime-datetime|quick date"},
    {"ComboBoxButtonColor", "Bootstrap", "TJButton,TJLabel,TJIconfont,TJTag,TJProgressBar,TJBadge",
     "default|blue|green|aqua|yellow|red|maroon|purple|navy|orange|olive"},
    {"ComboBoxButtonColor", "Bootstrap", "TJSlider", "default|blue|green|aqua|yellow|red|purple"},
    {"ComboBoxButtonColor", "Bootstrap", "TJExtPanel,TJDialog,TJTabControl,TJAccordion,TJInfobox",
     "default|blue|green|aqua|yellow|red"},
    {"ComboBoxButtonColor", "Bootstrap", "TJFormGroup", "default|green|yellow"},
    {"ComboBoxButtonColor", "", "TJCallout", "default|aqua|green|yellow|red"},
    {"ComboBoxButtonColor", "", "TJSwitch", "default|blue"},
    {"ComboBoxButtonColor", "", "TJTabControl", "default|green|red"},
    {"ComboBoxButtonColor", "", "",
     "default|blue|green|yellow|red|purple|gray_NoBgColor|blue_NoBgColor|green_NoBgColor|yellow_NoBgColor|red_NoBgColor|"
     "purple_NoBgColor"},
    {"ComboBoxBackcolorType", "Bootstrap", "TJIconfont", "default|blue|green|aqua|yellow|red|maroon|purple|navy|orange|olive"},
    {"ComboBoxBackcolorType", "", "",
     "default|light-blue|green|aqua|yellow|red|maroon|purple|navy|orange|teal|black|light-blue-active|green-active|"
     "aqua-active|yellow-active|red-active|maroon-active|purple-active|navy-active|orange-active|teal-active|black-active"},
    {"ComboBoxExtEditType", "Mobile_Html5_MUI", "", "normal|password|search|clear"},
    {"ComboBoxExtEditType", "Bootstrap", "",
     "text|password|datetime|datetime-local|date|month|time|week|number|email|url|search|tel|color"},
    {"ComboBoxExtEditType", "", "", "text|password"},
    {"ComboBoxTabIconPosition", "", "TJButton", "left|right"},
    {"ComboBoxTabIconPosition", "", "", "left|top"},
};

// Rows whose list is rebuilt when placed, by key, and the kind lists setKindComboItems fills.
constexpr const char* kPlacedKindRows = "CreateCode,LableAlign,Alignment,ButtonHeight,DateTimeSelectType,ButtonColor,"
                                        "BackcolorType,ExtEditType,TabIconPosition";
// Full control names here, bare keys in the list above: these go to fillKindList as they are,
// while refreshKindList adds the ComboBox prefix itself. The five are also among the placed rows;
// setKindComboItems leaves the other four to refreshKindList.
constexpr const char* kCreationKindLists =
    "ComboBoxCreateCode,ComboBoxLableAlign,ComboBoxAlignment,ComboBoxButtonHeight,ComboBoxDateTimeSelectType";

QStringList comboSplit(const char* text, char sep)
{
    return QString::fromUtf8(text).split(QLatin1Char(sep));
}

// Compares whole entries, case-sensitively and without the blanks around them, so TJButton is not
// found in a list that holds just TJButtonGroup.
bool comboInList(const QString& name, const char* list)
{
    // An empty list means no restriction. This has to come before the split, which would yield one
    // empty entry and match no real name.
    if (!*list)
        return true;
    for (const QString& entry : comboSplit(list, ','))
        if (entry.trimmed() == name)
            return true;
    return false;
}

void comboSetItems(QComboBox* box, const QStringList& items)
{
    // Null is expected: the lookups for fresh or already made boxes give it when the box is not
    // there, and the call then does nothing.
    if (!box)
        return;
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    // Adding items to an empty box makes Qt choose the first one, which would look like a stored
    // value. With -1 nothing is chosen until the real value is set.
    box->setCurrentIndex(-1);
}

// Without an open project the lists are those of html5.
QString comboFrame() { return OpenProject ? OpenProject->projectFrame : QStringLiteral("html5"); }

void fillKindList(TFormProperty& sheet, const QString& control, const QString& className)
{
    for (const KindList& k : kKindLists) {
        if (control != QLatin1String(k.control) || !comboInList(comboFrame(), k.frameworks) || !comboInList(className, k.classes))
            continue;
        comboSetItems(sheet.combo(control), comboSplit(k.items, '|'));
        // Stopping here makes the first match win; going on would let the catch-all line overwrite
        // the narrower list.
        return;
    }
}

// Font-size list: the icon sizes for TJIconfont, the text sizes for the rest; the caption
// records which list is present, so a list already right is left alone.
void fillFontSizeList(TFormProperty& sheet, const QString& className)
{
    QLabel* label = sheet.control<QLabel>(QStringLiteral("LabelFontSize"));
    QComboBox* box = sheet.combo(QStringLiteral("ComboBoxFontSize"));
    const bool icon = className == QLatin1String("TJIconfont");
    const QString caption = icon ? getLangText(QStringLiteral("图标大小："), 10591) : getLangText(QStringLiteral("字号："), 10262);
    // Leaving early also keeps the size now shown, which the refill below would clear. The caption
    // stands for the list, so the two must change together.
    if (label->text() == caption)
        return;
    label->setText(caption);
    label->adjustSize();
    const QSignalBlocker block(box);
    box->clear();
    box->clearEditText();
    box->addItems(icon ? QStringList{QString(), QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32"), QStringLiteral("64")}
                       : comboSplit("|9|10|12|14|16|18|24|36", '|'));
    box->setCurrentIndex(-1);
}

// Runs parallel to the first nine texts in setChartTypes, column to radar: the picture at an index
// belongs to the text at the same index. A type added to one must be added to the other at the
// same place.
const char* const kChartPictures[] = {"chartColumn", "chartBar",      "chartLine",  "chartPie",  "chartArea",
                                      "chartPoint",  "chartDoughnut", "chartGauge", "chartRadar"};
const char* const kFilletPictures[] = {"filletNo", "filletSmall", "filletMedium", "filletLarge", "filletCircle"};

QStringList pictureFiles(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QStringLiteral("images\\") + QLatin1String(n) + QStringLiteral(".bmp");
    return out;
}

} // namespace sheetcombos_detail

using namespace sheetcombos_detail;

// Gives the boxes in fresh_ their fixed lists and a few starting choices. Boxes made earlier are
// not touched, so values already shown in them stay.
void TFormProperty::initFixedCombos()
{
    if (fresh_.isEmpty())
        return;
    for (const FixedList& list : kFixedLists)
        for (const QString& name : comboSplit(list.controls, ','))
            comboSetItems(fresh<QComboBox>(name), comboSplit(list.items, '|'));
    // Chooses an item by its text. A text not in the list gives -1 from findText, which leaves the
    // box without a choice, and "False" does not match "false".
    const auto select = [this](const char* name, const char* text) {
        QComboBox* box = fresh<QComboBox>(QLatin1String(name));
        if (!box)
            return;
        const QSignalBlocker block(box);
        box->setCurrentIndex(box->findText(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
    };
    select("ComboBoxPanelRepeat", "repeat");
    for (const char* n : {"ComboBoxHidden", "ComboBoxDisabled", "ComboBoxSplitline", "ComboBoxContentPadding",
                          "ComboBoxFooterPadding", "ComboBoxIsHover", "ComboBoxIsCondensed", "ComboBoxCircle",
                          "ComboBoxAllScroll"})
        select(n, "False");

    // The installed font families replace the numbers the table put in just before, so this has to
    // follow the loop. The blank entry in front lets the user choose no family.
    if (auto* font = fresh<QComboBox>(QStringLiteral("ComboBoxFont"))) {
        QStringList fonts = QFontDatabase::families();
        fonts.prepend(QString());
        comboSetItems(font, fonts);
    }
    QComboBox* dates = fresh<QComboBox>(QStringLiteral("ComboBoxDateFormat"));
    // The five Chinese patterns go after the nine from the table, so fourteen in all, and the
    // earlier ones keep their indexes. Without Program the language counts as Chinese.
    if (dates && (!Program || Program->language == QLatin1String("Chinese"))) {
        const QSignalBlocker block(dates);
        dates->addItems({QStringLiteral("yyyy年mm月dd日"), QStringLiteral("yy年mm月dd日"), QStringLiteral("yyyy年mm月"),
                         QStringLiteral("yy年mm月"), QStringLiteral("mm月dd日")});
    }
}

// The lists go to the controls made so far; one made later takes what they hold then.
void TFormProperty::initPropertyCombos()
{
    const QString fw = comboFrame();
    const auto made = [this](const QString& name) { return qobject_cast<QComboBox*>(controls_.value(name, nullptr)); };
    for (const FrameworkList& f : kFrameworkLists)
        if (comboInList(fw, f.frameworks)) {
            // The stored pointer leads into the constant table, so it stays valid. An entry whose
            // control the new framework does not name is left from the project before: going from
            // Ext4.1 to html5 replaces the layout list and keeps the legend and theme ones.
            frameworkLists_.insert(QLatin1String(f.control), f.items);
            comboSetItems(made(QLatin1String(f.control)), comboSplit(f.items, '|'));
        }
    chartFrame_ = fw;
    setChartTypes(made(QStringLiteral("ComboBoxChartType")), fw);
}

// Brings boxes made after initPropertyCombos up to the current framework. It has to follow
// initFixedCombos, whose table also holds layout, legend and theme lists that would otherwise win.
void TFormProperty::keepUpFrameworkLists()
{
    for (auto it = frameworkLists_.cbegin(); it != frameworkLists_.cend(); ++it)
        comboSetItems(fresh<QComboBox>(it.key()), comboSplit(it.value(), '|'));
    // Still empty means no project has set the lists, and the chart box keeps the fixed one.
    if (!chartFrame_.isEmpty())
        setChartTypes(fresh<QComboBox>(QStringLiteral("ComboBoxChartType")), chartFrame_);
}

void TFormProperty::setChartTypes(QComboBox* box, const QString& fw)
{
    QStringList items{QStringLiteral("column"), QStringLiteral("bar"), QStringLiteral("line"), QStringLiteral("pie"),
                      QStringLiteral("area"), QStringLiteral("point"), QStringLiteral("doughnut"), QStringLiteral("gauge"),
                      QStringLiteral("radar")};
    QStringList files;
    for (const char* n : kChartPictures)
        files << QStringLiteral("images\\") + QLatin1String(n) + QStringLiteral(".bmp");
    // Text and picture are appended together, so the tenth text still meets the tenth picture.
    // Under Ext4.1 the list ends at radar, with nine.
    if (fw != QLatin1String("Ext4.1")) {
        items << QStringLiteral("column_line");
        files << QStringLiteral("images\\chartColumnLine.bmp");
    }
    setPictureItems(box, items, files);
}

// Refills the font sizes and the five creation lists for a class. Those five lose their choice, so
// the component's values have to be shown after this call.
void TFormProperty::setKindComboItems(const QString& className)
{
    fillFontSizeList(*this, className);
    for (const QString& control : comboSplit(kCreationKindLists, ','))
        fillKindList(*this, control, className);
}

// Rebuilds the list of one row; the key is the control name without its ComboBox prefix. Keys
// outside the three cases below change nothing. Apart from FontSize, a rebuilt row ends with
// nothing chosen and needs its value set again.
void TFormProperty::refreshKindList(const QString& key, const QString& className)
{
    if (key == QLatin1String("FontSize")) {
        QComboBox* box = combo(QStringLiteral("ComboBoxFontSize"));
        // The size may be typed and not in the list, so the text is saved, not the index; the
        // refill clears it and setEditText puts it back.
        const QString shown = box->currentText();
        fillFontSizeList(*this, className);
        const QSignalBlocker block(box);
        box->setEditText(shown);
        return;
    }
    if (key == QLatin1String("Fillet")) {
        // A TJButton under Bootstrap is offered two choices, everything else five. Texts and files
        // grow in the same order, since setPictureItems pairs them by index.
        QStringList items{QStringLiteral("no"), QStringLiteral("small")};
        QStringList files = pictureFiles({"filletNo", "filletSmall"});
        if (!(comboFrame() == QLatin1String("Bootstrap") && className == QLatin1String("TJButton"))) {
            items << QStringLiteral("medium") << QStringLiteral("large") << QStringLiteral("circle");
            files << pictureFiles({"filletMedium", "filletLarge", "filletCircle"});
        }
        setPictureItems(combo(QStringLiteral("ComboBoxFillet")), items, files);
        return;
    }
    if (comboInList(key, kPlacedKindRows))
        fillKindList(*this, QStringLiteral("ComboBox") + key, className);
}

void TFormProperty::updateLayoutRows()
{
    if (comboFrame() == QLatin1String("Ext4.1"))
        setBoxLayoutRows();
}

// Fits the spacing, pack and align rows to the chosen layout. They are enabled for hbox and vbox
// alone, and the two captions trade places, because the main axis runs across in an hbox and down
// in a vbox.
void TFormProperty::setBoxLayoutRows()
{
    const QString layout = combo(QStringLiteral("ComboBoxLayout"))->currentText();
    QWidget* const box[] = {control(QStringLiteral("LabelSpacing")), control(QStringLiteral("EditSpacing")),
                            control(QStringLiteral("LabelPack")),    control(QStringLiteral("ComboBoxPack")),
                            control(QStringLiteral("LabelAlignHbox")), control(QStringLiteral("ComboBoxAlignHbox"))};
    const bool hbox = layout == QLatin1String("hbox");
    if (hbox || layout == QLatin1String("vbox")) {
        for (QWidget* w : box)
            w->setEnabled(true);
        const QString horizontal = getLangText(QStringLiteral("水平对齐"), 10144);
        const QString vertical = getLangText(QStringLiteral("垂直对齐"), 10145);
        control<QLabel>(QStringLiteral("LabelPack"))->setText(hbox ? horizontal : vertical);
        control<QLabel>(QStringLiteral("LabelAlignHbox"))->setText(hbox ? vertical : horizontal);
        QComboBox* align = combo(QStringLiteral("ComboBoxAlignHbox"));
        // The index is kept rather than the text, as the two lists match by position: going from
        // hbox to vbox, "middle" at index 1 becomes "center", and "stretch" at 2 stays. A box with
        // no choice stays at -1.
        const int kept = align->currentIndex();
        comboSetItems(align, hbox ? comboSplit("top|middle|stretch|stretchmax", '|') : comboSplit("left|center|stretch|stretchmax", '|'));
        const QSignalBlocker block(align);
        align->setCurrentIndex(kept);
    } else {
        for (QWidget* w : box)
            w->setEnabled(false);
    }
    // Separate from the box rows: fit or border disable those and still allow padding. Just
    // absolute turns it off.
    const bool padding = layout != QLatin1String("absolute");
    control(QStringLiteral("LabelBodyPadding"))->setEnabled(padding);
    control(QStringLiteral("EditBodyPadding"))->setEnabled(padding);
}

// Replaces the plain lists of these fresh boxes by lists with pictures. The Fillet order here runs
// from small to large, unlike the fixed table, so the same index can mean different texts in the
// two.
void TFormProperty::initPictureLists()
{
    struct PictureList {
        const char* control;
        const char* items;
        const char* pictures;
    };
    static constexpr PictureList lists[] = {
        {"ComboBoxPanelBorder", "no|solid|dashed", "blankIcon|lineTypeSolid|lineTypeDashed"},
        {"ComboBoxFillet", "no|small|medium|large|circle", "filletNo|filletSmall|filletMedium|filletLarge|filletCircle"},
        {"ComboBoxTextColor", "dark|light_colour", "textColorDark|textColorLight"},
        {"ComboBoxImageButtonBoder", "no|mousemove_border|light_colour_border|dark_border",
         "buttonBoderNo|buttonBoderMousemove|buttonBoderLight|buttonBoderDark"},
        {"ComboBoxSliderType", "horizontal|vertical", "sliderH|sliderV"},
        {"ComboBoxToolbarType", "horizontal|vertical", "toolbarH|toolbarV"},
        {"ComboBoxRegion", "north|east|center|south|west", "regionNorth|regionEast|regionCenter|regionSouth|regionWest"},
    };
    for (const PictureList& l : lists) {
        QComboBox* box = fresh<QComboBox>(QLatin1String(l.control));
        if (!box)
            continue;
        QStringList files;
        for (const QString& p : comboSplit(l.pictures, '|'))
            files << QStringLiteral("images\\") + p + QStringLiteral(".bmp");
        setPictureItems(box, comboSplit(l.items, '|'), files);
    }
}

// Fills a box with texts and, where there is one, a picture beside each. The item text is the same
// with or without a picture, so reading currentText does not depend on it.
void TFormProperty::setPictureItems(QComboBox* box, const QStringList& items, const QStringList& pictureFiles)
{
    if (!box)
        return;
    sheetpictures::makePictureList(box);
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < items.size(); ++i) {
        // Fewer pictures than texts are allowed: the items past the end get a null pixmap and
        // appear as text.
        const QPixmap picture = i < pictureFiles.size() ? sheetpictures::picture(pictureFiles[i]) : QPixmap();
        if (picture.isNull())
            box->addItem(items[i]);
        else
            box->addItem(QIcon(picture), items[i]);
    }
    box->setCurrentIndex(-1);
}
