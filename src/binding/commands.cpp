/*
 * Turns the text of a write command into a row of a fixed table, and a class name into the list of
 * rows it is read with. A full command text loses its prefix first; the rest is found by binary
 * search, which depends on the table's order, so a row added out of place makes lookups miss. The
 * read list is built from the accepted commands plus a few extra pairs and is then kept for later
 * calls. Rows live in static storage, so a row pointer handed out stays valid for the whole run.
 */
#include "binding/commands.h"
#include "binding/acceptance.h"
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace binding {

namespace {

using F = Family;
// Sorted by suffix (byte order); checked by the binding tests.
constexpr Command kCommands[] = {
    {"Action", F::Action, "action", "EditActionId", "EditAction", 0, 261, ""},
    {"AdditionalStyle", F::Plain, "additionalStyle", "EditAdditionalStyle", "", 0, 0, ""},
    {"AlignHbox", F::Choice, "alignHbox", "ComboBoxAlignHbox", "", 0, 273, ""},
    {"AlignVLeft", F::AlignIndex, "alignVLeft", "ComboBoxAlignVLeft", "", 0, 0, ""},
    {"AlignVRight", F::AlignIndex, "alignVRight", "ComboBoxAlignVRight", "", 0, 0, ""},
    {"Alignment", F::Choice, "alignment", "ComboBoxAlignment", "", 0, 362, ""},
    {"AllScroll", F::Choice, "allScroll", "ComboBoxAllScroll", "", 0, 271, ""},
    {"AnchorName", F::Plain, "anchorName", "EditAnchorName", "", 0, 0, ""},
    {"BackcolorType", F::Choice, "backcolorType", "ComboBoxBackcolorType", "", 0, 0, ""},
    {"BackgroundColor", F::Colour, "backgroundColor", "EditBackgroundColor", "panelBackgroundColor", 0, 0, "#FFFFFF"},
    {"BackgroundColor2", F::Colour, "backgroundColor2", "EditBackgroundColor2", "panelBackgroundColor2", 0, 0, "#FFFFFF"},
    {"BackgroundLevel1", F::Plain, "backgroundLevel1", "EditBackgroundLevel1", "", 0, 0, ""},
    {"BackgroundLevel2", F::Plain, "backgroundLevel2", "EditBackgroundLevel2", "", 0, 0, ""},
    {"BackgroundTrans", F::Index, "backgroundTrans", "ComboBoxBackgroundTrans", "", 0, 0, ""},
    {"BoderBottom", F::Choice, "boderBottom", "ComboBoxBoderBottom", "", 0, 0, ""},
    {"BoderColor", F::Colour, "boderColor", "EditBoderColor", "PanelBoderColor", 0, 0, "line"},
    {"BoderLeft", F::Choice, "boderLeft", "ComboBoxBoderLeft", "", 0, 0, ""},
    {"BoderLine", F::Plain, "boderLine", "EditBoderLine", "", 0, 0, ""},
    {"BoderRight", F::Choice, "boderRight", "ComboBoxBoderRight", "", 0, 0, ""},
    {"BoderTop", F::Choice, "boderTop", "ComboBoxBoderTop", "", 0, 0, ""},
    {"BodyPadding", F::Plain, "bodyPadding", "EditBodyPadding", "", 0, 0, ""},
    {"Bold", F::Index, "bold", "ComboBoxBold", "", 0, 0, ""},
    {"Border", F::Index, "Border", "ComboBoxBorder", "", 0, 0, ""},
    {"Bright", F::Plain, "bright", "EditBright", "", 0, 0, ""},
    {"Bright2", F::Plain, "bright2", "EditBright2", "", 0, 0, ""},
    {"Bullet", F::Plain, "bullet", "EditBullet", "", 0, 0, ""},
    {"ButtonColor", F::Choice, "buttonColor", "ComboBoxButtonColor", "", 0, 0, ""},
    {"ButtonHeight", F::Choice, "buttonHeight", "ComboBoxButtonHeight", "", 0, 362, ""},
    {"ChartType", F::Choice, "chartType", "ComboBoxChartType", "", 0, 0, ""},
    {"CheckboxModel", F::Index, "checkboxModel", "ComboBoxCheckboxModel", "", 0, 0, ""},
    {"Circle", F::Choice, "circle", "ComboBoxCircle", "", 0, 271, ""},
    {"CloseButton", F::Index, "closeButton", "ComboBoxCloseButton", "", 0, 0, ""},
    {"CloseMode", F::Choice, "closeMode", "ComboBoxCloseMode", "", 0, 363, ""},
    {"ColNum", F::Plain, "colNum", "EditColNum", "", 246, 255, ""},
    {"ColNumber", F::ColNumber, "colNumber", "ComboBoxColNumber", "", 0, 0, ""},
    {"Collapse", F::Index, "collapse", "ComboBoxCollapse", "", 0, 0, ""},
    {"CollapseAlign", F::Index, "collapseAlign", "ComboBoxCollapseAlign", "", 0, 0, ""},
    {"CollapseButton", F::Index, "collapseButton", "ComboBoxCollapseButton", "", 0, 0, ""},
    {"ColumnLines", F::Index, "columnLines", "ComboBoxColumnLines", "", 0, 0, ""},
    {"ContainerPosition", F::Choice, "containerPosition", "ComboBoxContainerPosition", "", 0, 0, ""},
    {"ContainerType", F::Choice, "containerType", "ComboBoxContainerType", "", 0, 362, ""},
    {"ContentPadding", F::Choice, "contentPadding", "ComboBoxContentPadding", "", 0, 271, ""},
    {"CreateCode", F::Choice, "createCode", "ComboBoxCreateCode", "", 0, 0, ""},
    {"DateFormat", F::Choice, "dateFormat", "ComboBoxDateFormat", "", 0, 0, ""},
    {"DateTimeSelectType", F::Choice, "dateTimeSelectType", "ComboBoxDateTimeSelectType", "", 0, 0, ""},
    {"Disabled", F::Choice, "disabled", "ComboBoxDisabled", "", 0, 271, ""},
    {"Dock", F::Choice, "dock", "ComboBoxDock", "", 0, 0, ""},
    {"ExpandLevel", F::Choice, "expandLevel", "ComboBoxExpandLevel", "", 0, 0, ""},
    {"ExtEditType", F::Index, "extEditType", "ComboBoxExtEditType", "", 0, 0, ""},
    {"ExtScrollBar", F::Index, "extScrollBar", "ComboBoxExtScrollBar", "", 0, 0, ""},
    {"Fillet", F::Choice, "fillet", "ComboBoxFillet", "", 0, 0, ""},
    {"Flash", F::Plain, "flash", "EditFlash", "", 0, 0, ""},
    {"Font", F::Choice, "font", "ComboBoxFont", "", 0, 0, ""},
    {"FontColor", F::Colour, "fontColor", "EditFontColor", "PanelFontColor", 0, 0, "#000000"},
    {"FontColor2", F::Colour, "fontColor2", "EditFontColor2", "PanelFontColor2", 0, 0, "#000000"},
    {"FontIconColor", F::Colour, "fontIconColor", "EditFontIconColor", "PanelFontIconColor", 0, 0, "#000000"},
    {"FontIconColor2", F::Colour, "fontIconColor2", "EditFontIconColor2", "PanelFontIconColor2", 0, 0, "#000000"},
    {"FontIconType", F::Choice, "fontIconType", "ComboBoxFontIconType", "", 0, 362, ""},
    {"FontIconType2", F::Choice, "fontIconType2", "ComboBoxFontIconType2", "", 0, 362, ""},
    {"FontSize", F::FontSize, "fontSize", "ComboBoxFontSize", "", 0, 0, ""},
    {"FooterPadding", F::Choice, "footerPadding", "ComboBoxFooterPadding", "", 0, 271, ""},
    {"GridWidth", F::Grid, "gridWidth", "ComboBoxGridWidth", "", 0, 362, ""},
    {"GroupId", F::Plain, "groupId", "EditGroupId", "", 0, 0, ""},
    {"Hidden", F::Choice, "hidden", "ComboBoxHidden", "", 0, 271, ""},
    {"HideHeaders", F::Index, "hideHeaders", "ComboBoxHideHeaders", "", 0, 0, ""},
    {"HideLabels", F::Index, "hideLabels", "ComboBoxHideLabels", "", 0, 0, ""},
    {"Hint", F::Plain, "hint", "EditHint", "", 0, 0, ""},
    {"HintDirection", F::Choice, "hintDirection", "ComboBoxHintDirection", "", 0, 0, ""},
    {"HintTitle", F::Plain, "hintTitle", "EditHintTitle", "", 0, 0, ""},
    {"HintType", F::Choice, "hintType", "ComboBoxHintType", "", 0, 0, ""},
    {"Hover", F::Plain, "hover", "EditHover", "", 0, 0, ""},
    {"Hover1", F::Plain, "hover1", "EditHover1", "", 0, 0, ""},
    {"Hover2", F::Plain, "hover2", "EditHover2", "", 0, 0, ""},
    {"HtmlId", F::HtmlId, "htmlId", "EditHtmlId", "", 0, 0, ""},
    {"HtmlName", F::Ident, "htmlName", "EditHtmlName", "", 0, 0, ""},
    {"HtmlTag", F::Choice, "htmlTag", "ComboBoxHtmlTag", "", 0, 362, ""},
    {"Image", F::Plain, "image", "EditImage", "", 0, 0, ""},
    {"ImageButtonBoder", F::Choice, "imageButtonBoder", "ComboBoxImageButtonBoder", "", 0, 0, ""},
    {"ImagePosition", F::Choice, "imagePosition", "ComboBoxImagePosition", "", 0, 0, ""},
    {"ImageSize", F::Plain, "imageSize", "EditImageSize", "", 0, 0, ""},
    {"Interval", F::Plain, "interval", "EditInterval", "", 0, 0, ""},
    {"IsBottom", F::Index, "isBottom", "ComboBoxIsBottom", "", 0, 0, ""},
    {"IsCondensed", F::Choice, "isCondensed", "ComboBoxIsCondensed", "", 0, 271, ""},
    {"IsHover", F::Choice, "isHover", "ComboBoxIsHover", "", 0, 271, ""},
    {"IsRow", F::Index, "isRow", "ComboBoxIsRow", "", 0, 0, ""},
    {"Italic", F::Index, "italic", "ComboBoxItalic", "", 0, 0, ""},
    {"LabelRotate", F::Choice, "labelRotate", "ComboBoxLabelRotate", "", 0, 0, ""},
    {"Labels", F::Plain, "labels", "EditLabels", "", 0, 0, ""},
    {"LabelsWidth", F::Plain, "labelsWidth", "EditLabelsWidth", "", 0, 0, ""},
    {"LableAlign", F::Choice, "lableAlign", "ComboBoxLableAlign", "", 0, 362, ""},
    {"Layer", F::Choice, "layer", "ComboBoxLayer", "", 0, 0, ""},
    {"Layout", F::Choice, "layout", "ComboBoxLayout", "", 0, 271, ""},
    {"Legend", F::Choice, "legend", "ComboBoxLegend", "", 0, 0, ""},
    {"LegendLayout", F::Choice, "legendLayout", "ComboBoxLegendLayout", "", 0, 0, ""},
    {"Link", F::Link, "link", "EditLinkId", "EditLink", 0, 260, ""},
    {"List", F::List, "list", "ListBoxList", "", 248, 259, ""},
    {"MarginsH", F::Plain, "marginsH", "EditMarginsH", "", 0, 0, ""},
    {"MarginsV", F::Plain, "marginsV", "EditMarginsV", "", 0, 0, ""},
    {"MaxButton", F::Index, "maxButton", "ComboBoxMaxButton", "", 0, 0, ""},
    {"MaxValue", F::Plain, "maxValue", "EditMaxValue", "", 0, 0, ""},
    {"MediaType", F::Choice, "mediaType", "ComboBoxMediaType", "", 0, 0, ""},
    {"Memo", F::Memo, "memo", "MemoMemo", "", 0, 0, ""},
    {"Menu", F::Menu, "tree", "TreeViewMenu", "", 247, 257, ""},
    {"MinHeight", F::Plain, "minHeight", "EditMinHeight", "", 0, 0, ""},
    {"MinValue", F::Plain, "minValue", "EditMinValue", "", 0, 0, ""},
    {"Modal", F::Index, "modal", "ComboBoxModal", "", 0, 0, ""},
    {"MutiTabs", F::Index, "mutiTabs", "ComboBoxMutiTabs", "", 0, 0, ""},
    {"MutiText", F::MutiText, "mutiText", "EditMutiText", "", 0, 0, ""},
    {"NavigateAarrow", F::Index, "navigateAarrow", "ComboBoxNavigateAarrow", "", 0, 0, ""},
    {"Offset", F::Grid, "offset", "ComboBoxOffset", "", 0, 362, ""},
    {"Open", F::Index, "open", "ComboBoxOpen", "", 0, 0, ""},
    {"Pack", F::Choice, "pack", "ComboBoxPack", "", 0, 272, ""},
    {"Paging", F::Index, "paging", "ComboBoxPaging", "", 0, 0, ""},
    {"PanelBorder", F::Choice, "panelBorder", "ComboBoxPanelBorder", "", 0, 0, ""},
    {"PanelLink", F::FrameLink, "PanelLink", "EditPanelId", "EditPanelLink", 0, 264, ""},
    {"PanelLink1", F::FrameLink, "PanelLink1", "EditPanelId1", "EditPanelLink1", 0, 265, ""},
    {"PanelLink2", F::FrameLink, "PanelLink2", "EditPanelId2", "EditPanelLink2", 0, 266, ""},
    {"PanelLink3", F::FrameLink, "PanelLink3", "EditPanelId3", "EditPanelLink3", 0, 267, ""},
    {"PanelLink4", F::FrameLink, "PanelLink4", "EditPanelId4", "EditPanelLink4", 0, 268, ""},
    {"PanelLink5", F::FrameLink, "PanelLink5", "EditPanelId5", "EditPanelLink5", 0, 269, ""},
    {"PanelLink6", F::FrameLink, "PanelLink6", "EditPanelId6", "EditPanelLink6", 0, 270, ""},
    {"PanelRepeat", F::Choice, "panelRepeat", "ComboBoxPanelRepeat", "", 0, 0, ""},
    {"PanelWidth", F::Plain, "panelWidth", "EditPanelWidth", "", 0, 0, ""},
    {"Parameter", F::Plain, "parameter", "EditParameter", "", 0, 0, ""},
    {"Placeholder", F::Plain, "placeholder", "EditPlaceholder", "", 0, 0, ""},
    {"Popup", F::Index, "popup", "ComboBoxPopup", "", 0, 0, ""},
    {"PositionH", F::Choice, "positionH", "ComboBoxPositionH", "", 0, 362, ""},
    {"PressDown", F::Choice, "pressDown", "ComboBoxPressDown", "", 0, 0, ""},
    {"Progress", F::Choice, "progress", "ComboBoxProgress", "", 0, 0, ""},
    {"RHeight", F::Plain, "rHeight", "EditRHeight", "", 246, 255, ""},
    {"RWidth", F::Plain, "rWidth", "EditRWidth", "", 245, 254, ""},
    {"ReadOnly", F::Index, "readOnly", "ComboBoxReadOnly", "", 0, 0, ""},
    {"Region", F::Choice, "region", "ComboBoxRegion", "", 0, 0, ""},
    {"RegionBoder", F::Index, "regionBoder", "ComboBoxRegionBoder", "", 0, 0, ""},
    {"Resize", F::Index, "resize", "ComboBoxResize", "", 0, 0, ""},
    {"ResultShow", F::ResultShow, "resultShow", "EditResultShowId", "EditResultShow", 0, 261, ""},
    {"RowHieght", F::Plain, "rowHieght", "EditRowHieght", "", 0, 0, ""},
    {"RowNum", F::Plain, "rowNum", "EditRowNum", "", 0, 0, ""},
    {"RowNumberer", F::Index, "rowNumberer", "ComboBoxRowNumberer", "", 0, 0, ""},
    {"Script", F::Script, "scriptText,scriptUses,scriptType,scriptLanguage", "EditScript,CheckBoxScriptUses,EditScriptType,EditScriptLanguage", "", 0, 256, ""},
    {"ScrollBar", F::Index, "ScrollBar", "ComboBoxScrollBar", "", 0, 0, ""},
    {"Select", F::Index, "selected", "ComboBoxSelected", "", 0, 0, ""},
    {"Shadow", F::Choice, "shadow", "ComboBoxShadow", "", 0, 0, ""},
    {"ShadowType", F::Choice, "shadowType", "ComboBoxShadowType", "", 0, 0, ""},
    {"ShowColNumber", F::ShowColNumber, "showColNumber", "ComboBoxShowColNumber", "", 0, 0, ""},
    {"ShowLeftNav", F::Index, "showLeftNav", "ComboBoxShowLeftNav", "", 0, 0, ""},
    {"ShowLogo", F::Index, "showLogo", "ComboBoxShowLogo", "", 0, 0, ""},
    {"ShowValue", F::Index, "showValue", "ComboBoxShowValue", "", 0, 0, ""},
    {"Showfooter", F::Index, "showfooter", "ComboBoxShowfooter", "", 0, 0, ""},
    {"Sideslip", F::Choice, "sideslip", "ComboBoxSideslip", "", 0, 0, ""},
    {"Size", F::Size, "height,width", "EditHeight,EditWidth", "", 244, 253, ""},
    {"SliderPosition", F::Plain, "sliderPosition", "EditSliderPosition", "", 0, 0, ""},
    {"SliderPosition2", F::Plain, "sliderPosition2", "EditSliderPosition2", "", 0, 0, ""},
    {"SliderType", F::Choice, "sliderType", "ComboBoxSliderType", "", 0, 0, ""},
    {"Sort", F::Index, "sort", "ComboBoxSort", "", 0, 0, ""},
    {"Spacing", F::Plain, "spacing", "EditSpacing", "", 0, 0, ""},
    {"Splitline", F::Choice, "splitline", "ComboBoxSplitline", "", 0, 271, ""},
    {"Splits", F::Index, "splits", "ComboBoxSplits", "", 0, 0, ""},
    {"SplitsButton", F::Index, "splitsButton", "ComboBoxSplitsButton", "", 0, 0, ""},
    {"Step", F::Plain, "step", "EditStep", "", 0, 0, ""},
    {"StripeRow", F::Index, "stripeRow", "ComboBoxStripeRow", "", 0, 0, ""},
    {"Style", F::Plain, "style", "EditStyle", "", 0, 0, ""},
    {"TabIconPosition", F::Choice, "tabIconPosition", "ComboBoxTabIconPosition", "", 0, 0, ""},
    {"TabShowText", F::Choice, "tabShowText", "ComboBoxTabShowText", "", 0, 0, ""},
    {"TabType", F::Choice, "tabType", "ComboBoxTabType", "", 0, 0, ""},
    {"Tabs", F::Tabs, "list", "ListBoxTabs", "", 250, 0, ""},
    {"TabsWidth", F::Plain, "tabsWidth", "EditTabsWidth", "", 0, 0, ""},
    {"Target", F::Target, "target", "EditTargetId", "EditTarget", 0, 261, ""},
    {"Text", F::Plain, "text", "EditText", "", 0, 0, ""},
    {"TextColor", F::Choice, "textColor", "ComboBoxTextColor", "", 0, 0, ""},
    {"TextPosition", F::Choice, "textPosition", "ComboBoxTextPosition", "", 0, 0, ""},
    {"TextSize", F::Choice, "textSize", "ComboBoxTextSize", "", 0, 0, ""},
    {"Theme", F::Choice, "theme", "ComboBoxTheme", "", 0, 0, ""},
    {"Title", F::Index, "title", "ComboBoxTitle", "", 0, 0, ""},
    {"TitleBackground", F::Plain, "titleBackground", "EditTitleBackground", "", 0, 0, ""},
    {"TitleRightLink", F::TitleRightLink, "titleRightLink", "EditTitleRightLinkId", "EditTitleRightLink", 0, 262, ""},
    {"TitleRightTarget", F::TitleRightTarget, "titleRightTarget", "EditTitleRightTargetId", "EditTitleRightTarget", 0, 263, ""},
    {"TitleRightText", F::Plain, "titleRightText", "EditTitleRightText", "", 0, 0, ""},
    {"ToolbarType", F::Choice, "toolbarType", "ComboBoxToolbarType", "", 0, 0, ""},
    {"ToolsBorder", F::Choice, "toolsBorder", "ComboBoxToolsBorder", "", 0, 0, ""},
    {"ValueType", F::Choice, "valueType", "ComboBoxValueType", "", 0, 362, ""},
    {"XY", F::XY, "left,top,right,bottom", "EditLeft,EditTop,EditRight,EditBottom", "", 243, 252, ""},
};

// One pair adds one suffix to what readerSuffixes returns for one class. Writing is decided
// elsewhere, by accepts(), so a pair added here fills a control when the component is selected but
// does not make writeXml take the command for that class. To get both, the command has to be among
// the kind's accepted ones, and then no pair is needed here.
struct ExtraReader {
    // Compared exactly with the class name passed to readerSuffixes, so "TJPanel" matches and
    // "tjpanel" does not. It is read as Latin-1, like the other literals of the tables.
    const char* cls;
    // Has to equal the suffix of a row in kCommands, in the same case. readXml looks up each
    // suffix of the list with command() and passes over one without a row, so a misspelt pair
    // would be dropped without any message.
    const char* suffix;
};
// Readers a kind runs although it takes no such command.
constexpr ExtraReader kExtraReaders[] = {
    {"TJHtml", "Style"},
    {"TJPanel", "ButtonColor"},
};

} // namespace

// Gives a view of the table itself, without a copy, in suffix order. The array is constant and
// static, so the span and the rows behind it can be kept as long as the caller likes.
std::span<const Command> commands() { return kCommands; }

// Binary search over the sorted rows followed by a test for equality. "Size" ends on its own row.
// "Siz" also ends on the "Size" row, the first one not below it, but is not equal to it and gives
// nullptr. Callers that pass a suffix from outside have to test the result; a literal known to be
// in the table, such as "XY", can be used without a test.
const Command* command(QStringView suffix)
{
    // The comparison goes by character value and not by the user's language, which is the order
    // the rows are kept in: capitals come before small letters, so "ShowValue" stands before
    // "Showfooter" and "AlignVRight" before "Alignment". Sorting the rows without regard to case
    // would break this search.
    const auto* it = std::lower_bound(std::begin(kCommands), std::end(kCommands), suffix,
                                      [](const Command& row, QStringView s) { return QLatin1String(row.suffix) < s; });
    // The end test has to come first, because a suffix above the last row has nothing to compare
    // with. "size" in small letters is such a case: it sorts after "XY", so the search returns the
    // end and the answer is nullptr. The equality test then rejects a neighbour that merely
    // follows the wanted place.
    return it != std::end(kCommands) && QLatin1String(it->suffix) == suffix ? it : nullptr;
}

// Cuts the fixed prefix off and leaves the rest to command(). "writeXmlSize" becomes "Size" and
// gives that row; "writeXml" alone leaves an empty suffix, which lands on the first row, is not
// equal to it and gives nullptr. The result says only that the command exists, not that a given
// kind takes it; writeXml asks accepts() for that.
const Command* writeCommand(QStringView text)
{
    // Kept as one object so that the test and the cut below use the same length of 8 characters.
    // Changing the text here changes both together.
    static const QLatin1String prefix("writeXml");
    // The test is case-sensitive, so "writexmlSize" is refused here. It also has to come before
    // the cut: without it the first 8 characters of any text would be thrown away, and an
    // unrelated text ending in a valid suffix could find a row.
    if (!text.startsWith(prefix))
        return nullptr;
    // mid() on a view gives another view into the caller's text, so nothing is copied. The view is
    // used up inside the call, and the row that comes back does not refer to it.
    return command(text.mid(prefix.size()));
}

// Builds the list once per class name and returns it by value. The order matters to the caller, as
// readXml runs the readers one after another in this order and the List reader looks at the
// column-number combo box as it then stands. Extra readers therefore go to the end and leave the
// order of the accepted commands alone.
QStringList readerSuffixes(const QString& className)
{
    // Entries are never dropped or refreshed. That is right as long as both the accepted commands
    // and the extra pairs stay fixed during the run; if either could change, this cache would have
    // to be cleared with it. The hash has no lock, so calls should stay on one thread.
    static QHash<QString, QStringList> cache;
    // constFind keeps the lookup read-only: it neither detaches the hash nor adds an entry for a
    // class not seen before, which operator[] on this non-const hash would do.
    const auto it = cache.constFind(className);
    // A found entry is returned even when its list is empty. A class that is no kind has no
    // accepted commands, so its empty list is stored once and answered from here afterwards.
    if (it != cache.constEnd())
        return *it;
    // This is a copy of the list that acceptedCommands returns by reference. Appending to it below
    // detaches it, so the accepted commands themselves do not gain the extra suffixes and
    // accepts() is not affected.
    QStringList list = acceptedCommands(className);
    // A pair is appended only when its class matches and the suffix is not in the list yet. If a
    // kind later accepts the command itself, its reader still runs once, at its normal place in
    // the order. For "TJHtml" the first pair adds "Style" and the second is passed over.
    for (const ExtraReader& e : kExtraReaders)
        if (className == QLatin1String(e.cls) && !list.contains(QLatin1String(e.suffix)))
            list << QString::fromLatin1(e.suffix);
    // insert() returns an iterator to the stored entry, so the first call and later ones return
    // the same list. The returned list shares its data with the cached one until one of them is
    // changed, so a caller may edit its copy freely.
    return *cache.insert(className, list);
}

} // namespace binding
