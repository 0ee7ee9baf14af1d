/*
 * Holds the vocabulary of the page document: which elements exist, what form their values take,
 * and which elements each component kind receives when it is created. The constant tables are
 * indexed once, on first use, into a Catalogue, and the lookup functions read from that shared
 * object. Kind rows may name groups, which are expanded while the index is built, so callers of
 * creationElements see plain element names in the order in which they are written. storedValue and
 * shownValue translate between a choice's text and the index kept in the document. appendEntry
 * joins these parts to add a new component to a page, making its checks before it changes
 * anything.
 */
#include "mainwindow/pagedoc_elements.h"
#include "platform/errors.h"

namespace pagedoc {

namespace {

// One row for each element: its name, the form of its value and, for OneOf and IndexOf, the
// choices separated by '|'. For IndexOf the order of the choices is part of the file format,
// because storedValue writes the position: bold is kept as 0 for True and 1 for False, so
// reordering or inserting a choice changes the meaning of pages already saved. OneOf values such
// as hidden are kept as text. A leading '|', as in gridWidthPc, makes the empty value a choice of
// its own. Spellings must stay as they are, since the names are also the tags in the document.
constexpr ElementInfo kElements[] = {
    {"name", Form::Name, ""},
    {"type", Form::Text, ""},
    {"pareant", Form::Name, ""},
    {"ParentImageName", Form::Name, ""},
    {"left", Form::Integer, ""},
    {"top", Form::Integer, ""},
    {"width", Form::Integer, ""},
    {"height", Form::Integer, ""},
    {"right", Form::IntegerOrEmpty, ""},
    {"bottom", Form::IntegerOrEmpty, ""},
    {"rWidth", Form::NumberOrEmpty, ""},
    {"rHeight", Form::NumberOrEmpty, ""},
    {"minHeight", Form::IntegerOrEmpty, ""},
    {"panelWidth", Form::IntegerOrEmpty, ""},
    {"region", Form::OneOf, "north|east|center|south|west"},
    {"layout", Form::OneOf, "absolute|border|fit|anchor|accordion|hbox|vbox"},
    {"pack", Form::OneOf, "start|center|end"},
    {"alignHbox", Form::OneOf, "top|middle|stretch|stretchmax"},
    {"spacing", Form::IntegerOrEmpty, ""},
    {"bodyPadding", Form::IntegerOrEmpty, ""},
    {"positionH", Form::OneOf, "left|center|right"},
    {"containerPosition", Form::OneOf, "fixed|center_horizontal|auto_left|auto_right"},
    {"containerType", Form::OneOf, "default|100% width"},
    {"isRow", Form::IndexOf, "true|false"},
    {"gridWidthPc", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"gridWidthPcBig", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"gridWidthPad", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"gridWidthPhone", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"offsetPc", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"offsetPcBig", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"offsetPad", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"offsetPhone", Form::OneOf, "|1/12|2/12|3/12|4/12|5/12|6/12|7/12|8/12|9/12|10/12|11/12|12/12"},
    {"alignment", Form::OneOf, "no|left|right"},
    {"width1", Form::Integer, ""},
    {"width2", Form::Integer, ""},
    {"width3", Form::Integer, ""},
    {"width4", Form::Integer, ""},
    {"width5", Form::Integer, ""},
    {"height1", Form::Integer, ""},
    {"height2", Form::Integer, ""},
    {"height3", Form::Integer, ""},
    {"height4", Form::Integer, ""},
    {"height5", Form::Integer, ""},
    {"height6", Form::Integer, ""},
    {"htmlId", Form::Text, ""},
    {"htmlName", Form::Text, ""},
    {"tabindex", Form::IntegerOrEmpty, ""},
    {"style", Form::Text, ""},
    {"additionalStyle", Form::Text, ""},
    {"hidden", Form::OneOf, "True|False"},
    {"disabled", Form::OneOf, "True|False"},
    {"hint", Form::Text, ""},
    {"hintTitle", Form::Text, ""},
    {"hintDirection", Form::OneOf, "top|bottom|left|right"},
    {"hintType", Form::OneOf, "hover|click"},
    {"text", Form::Text, ""},
    {"memo", Form::Text, ""},
    {"mutiText", Form::Text, ""},
    {"placeholder", Form::Text, ""},
    {"labels", Form::Text, ""},
    {"hideLabels", Form::IndexOf, "True|False"},
    {"labelsWidth", Form::IntegerOrEmpty, ""},
    {"lableAlign", Form::OneOf, "left|center|right"},
    {"rowHieght", Form::IntegerOrEmpty, ""},
    {"fontColor", Form::Colour, ""},
    {"fontColor2", Form::Colour, ""},
    {"fontSize", Form::OneOf, "|9|10|12|14|16|18|24|36"},
    {"font", Form::Text, ""},
    {"bold", Form::IndexOf, "True|False"},
    {"italic", Form::IndexOf, "True|False"},
    {"textSize", Form::OneOf, "small|medium|more|large"},
    {"textColor", Form::OneOf, "dark|light_colour"},
    {"textPosition", Form::OneOf,
     "top-left|top-center|top-right|center-left|center-center|center-right|bottom-left|"
     "bottom-center|bottom-right"},
    {"marginsV", Form::IntegerOrEmpty, ""},
    {"tabShowText", Form::OneOf, "True|False"},
    {"buttonColor", Form::OneOf,
     "default|blue|green|yellow|red|purple|gray_NoBgColor|blue_NoBgColor|green_NoBgColor|"
     "yellow_NoBgColor|red_NoBgColor|purple_NoBgColor"},
    {"backcolorType", Form::OneOf,
     "default|light-blue|green|aqua|yellow|red|maroon|purple|navy|orange|teal|black|"
     "light-blue-active|green-active|aqua-active|yellow-active|red-active|maroon-active|"
     "purple-active|navy-active|orange-active|teal-active|black-active"},
    {"backgroundColor", Form::Colour, ""},
    {"backgroundColor2", Form::Colour, ""},
    {"backgroundTrans", Form::IndexOf, "True|False"},
    {"image", Form::File, ""},
    {"imagePosition", Form::OneOf,
     "top-left|top-center|top-right|center-left|center-center|center-right|bottom-left|"
     "bottom-center|bottom-right"},
    {"imageSize", Form::IntegerOrEmpty, ""},
    {"marginsH", Form::IntegerOrEmpty, ""},
    {"hover", Form::File, ""},
    {"bullet", Form::File, ""},
    {"panelRepeat", Form::OneOf, "repeat|repeat-x|repeat-y|no-repeat"},
    {"titleBackground", Form::File, ""},
    {"backgroundLevel1", Form::File, ""},
    {"backgroundLevel2", Form::File, ""},
    {"hover1", Form::File, ""},
    {"hover2", Form::File, ""},
    {"fillet", Form::OneOf, "no|large|medium|small|circle"},
    {"shadow", Form::OneOf, "no|large|medium|small"},
    {"shadowType", Form::OneOf, "outerShadow|InnerShadow|outerGlow|InnerGlow"},
    {"pressDown", Form::OneOf, "normal|selected|disable"},
    {"buttonHeight", Form::OneOf, "large|medium|small"},
    {"tabIconPosition", Form::OneOf, "left|top"},
    {"imageButtonBoder", Form::OneOf, "no|mousemove_border|light_colour_border|dark_border"},
    {"Border", Form::IndexOf, "True|False"},
    {"boderLine", Form::IntegerOrEmpty, ""},
    {"boderColor", Form::Colour, ""},
    {"panelBorder", Form::OneOf, "no|solid|dashed"},
    {"boderTop", Form::OneOf, "default|false"},
    {"boderBottom", Form::OneOf, "default|false"},
    {"boderLeft", Form::OneOf, "default|false"},
    {"boderRight", Form::OneOf, "default|false"},
    {"regionBoder", Form::IndexOf, "auto|false"},
    {"toolsBorder", Form::OneOf, "top_bottom|top|bottom|left_right|left|right|no"},
    {"circle", Form::OneOf, "True|False"},
    {"isHover", Form::OneOf, "True|False"},
    {"isCondensed", Form::OneOf, "True|False"},
    {"splitline", Form::OneOf, "True|False"},
    {"contentPadding", Form::OneOf, "True|False"},
    {"footerPadding", Form::OneOf, "True|False"},
    {"htmlTag", Form::OneOf,
     "div|a|b|big|dl|dt|em|h1|h2|h3|h4|h5|h6|header|i|label|li|ol|p|q|small|span|strong|sub|sup|"
     "title|tt|ul"},
    {"link", Form::Reference, ""},
    {"target", Form::Reference, ""},
    {"action", Form::Reference, ""},
    {"titleRightText", Form::Text, ""},
    {"titleRightLink", Form::Reference, ""},
    {"titleRightTarget", Form::Reference, ""},
    {"resultShow", Form::Reference, ""},
    {"groupId", Form::Text, ""},
    {"PanelLink", Form::PageId, ""},
    {"PanelLink1", Form::PageId, ""},
    {"PanelLink2", Form::PageId, ""},
    {"PanelLink3", Form::PageId, ""},
    {"PanelLink4", Form::PageId, ""},
    {"PanelLink5", Form::PageId, ""},
    {"PanelLink6", Form::PageId, ""},
    {"createCode", Form::OneOf, "in page|iframe"},
    {"bright", Form::IntegerOrEmpty, ""},
    {"bright2", Form::IntegerOrEmpty, ""},
    {"anchorName", Form::Text, ""},
    {"flash", Form::File, ""},
    {"parameter", Form::Text, ""},
    {"selected", Form::IndexOf, "True|False"},
    {"readOnly", Form::IndexOf, "True|False"},
    {"extEditType", Form::IndexOf, "text|password"},
    {"dateFormat", Form::OneOf, "mm/dd/yyyy|mm/dd/yy|yyyy-mm-dd|yy-mm-dd|yyyy/mm/dd|yyyy/mm|yyyy-mm|mm/dd|mm-dd"},
    {"dateTimeSelectType", Form::OneOf, "yyyy-MM-dd|yyyy-MM|yyyy-MM-dd-hh-mm|yyyy-MM-dd-hh|hh-mm"},
    {"showColNumber", Form::OneOf, "1|2|3"},
    {"valueType", Form::OneOf, "all|last"},
    {"progress", Form::OneOf, "0|10%|20%|30%|40%|50%|60%|70%|80%|90%|100%"},
    {"sliderType", Form::OneOf, "horizontal|vertical"},
    {"sliderPosition", Form::NumberOrEmpty, ""},
    {"sliderPosition2", Form::NumberOrEmpty, ""},
    {"maxValue", Form::NumberOrEmpty, ""},
    {"minValue", Form::NumberOrEmpty, ""},
    {"step", Form::NumberOrEmpty, ""},
    {"chartType", Form::OneOf, "column|bar|line|pie|area|point|doughnut|bubble|gauge|radar"},
    {"theme", Form::OneOf, "Base|Green|Sky|Red|Purple|Blue|Yellow|Category1|Category6"},
    {"legend", Form::OneOf, "no|left|right|top|bottom"},
    {"legendLayout", Form::OneOf, "horizontal|vertical"},
    {"labelRotate", Form::OneOf, "90|60|30|0|-30|-60|-90"},
    {"showValue", Form::IndexOf, "True|False"},
    {"expandLevel", Form::OneOf, "no|2|3|4|all"},
    {"checkboxModel", Form::IndexOf, "True|False"},
    {"colNumber", Form::OneOf, "1|2"},
    {"rowNumberer", Form::IndexOf, "True|False"},
    {"hideHeaders", Form::IndexOf, "True|False"},
    {"sort", Form::IndexOf, "True|False"},
    {"stripeRow", Form::IndexOf, "True|False"},
    {"columnLines", Form::IndexOf, "True|False"},
    {"paging", Form::IndexOf, "True|False"},
    {"rowNum", Form::IntegerOrEmpty, ""},
    {"navigateAarrow", Form::IndexOf, "True|False"},
    {"toolbarType", Form::OneOf, "horizontal|vertical"},
    {"separatorType", Form::OneOf, "horizontal|vertical"},
    {"open", Form::IndexOf, "True|False"},
    {"closeMode", Form::OneOf, "anywhere|event"},
    {"sideslip", Form::OneOf, "from left|from right"},
    {"layer", Form::OneOf, "top|bottom"},
    {"splits", Form::IndexOf, "True|False"},
    {"splitsButton", Form::IndexOf, "True|False"},
    {"extScrollBar", Form::IndexOf, "True|False"},
    {"ScrollBar", Form::IndexOf, "True|False|Auto"},
    {"modal", Form::IndexOf, "True|False"},
    {"resize", Form::IndexOf, "True|False"},
    {"title", Form::IndexOf, "True|False"},
    {"closeButton", Form::IndexOf, "True|False"},
    {"maxButton", Form::IndexOf, "True|False"},
    {"collapseButton", Form::IndexOf, "True|False"},
    {"collapseAlign", Form::IndexOf, "top|bottom|left|right"},
    {"collapse", Form::IndexOf, "True|False"},
    {"popup", Form::IndexOf, "center|left|right|top|bottom|left-top|left-bottom|right-top|right-bottom|design"},
    {"showfooter", Form::IndexOf, "true|false"},
    {"dock", Form::OneOf, "none|top|bottom|left|right"},
    {"alignVLeft", Form::IndexOf, "top|center|bottom"},
    {"alignVRight", Form::IndexOf, "top|center|bottom"},
    {"mediaType", Form::OneOf, "only left|only right|both"},
    {"allScroll", Form::OneOf, "True|False"},
    {"showLeftNav", Form::IndexOf, "true|false"},
    {"showLogo", Form::IndexOf, "true|false"},
    {"mutiTabs", Form::IndexOf, "true|false"},
    {"tabType", Form::OneOf, "top|top_drop|bottom|left"},
    {"tabsWidth", Form::IntegerOrEmpty, ""},
    {"interval", Form::IntegerOrEmpty, ""},
    {"colNum", Form::IntegerOrEmpty, ""},
    {"isBottom", Form::IndexOf, "true|false"},
    {"fontIconType", Form::OneOf, "entity|line|line in circle"},
    {"fontIconType2", Form::OneOf, "entity|line|line in circle"},
    {"fontIconColor", Form::Colour, ""},
    {"fontIconColor2", Form::Colour, ""},
    {"rowCount", Form::Integer, ""},
    {"colCount", Form::Integer, ""},
    {"cellpadding", Form::Integer, ""},
    {"scriptText", Form::Text, ""},
    {"scriptUses", Form::Text, ""},
    {"scriptType", Form::Text, ""},
    {"scriptLanguage", Form::Text, ""},
    {"events", Form::Children, ""},
    {"list", Form::Children, ""},
    {"tree", Form::Children, ""},
    {"hots", Form::Children, ""},
    {"chartData", Form::Children, ""},
    {"table", Form::Children, ""},
    {"datatable", Form::Children, ""},
    {"RowContainerRepeat", Form::Empty, ""},
    {"ColContainerRepeat", Form::Empty, ""},
};

// A shorthand for elements that several kinds share. Catalogue replaces the group name in a kind's
// list with these elements, in this order and at that place.
struct GroupRow {
    // Matched with exact case against the items of a kind's list. The group Font and the element
    // font differ in nothing but case, as do Hint and hint, so changing the case of either would
    // change what a list means.
    const char* group;
    // Element names separated by commas. They are not looked up as groups again, so naming one
    // group inside another would put the group's name into the list as if it were an element.
    const char* elements;
};

// Changing a group changes the creation list of each kind that names it, for components created
// from then on; entries already in a page keep the elements they were given. Anchors is Edges plus
// rWidth and rHeight, so a kind names one or the other, not both, or right and bottom would be
// added twice.
constexpr GroupRow kGroups[] = {
    {"Head", "name, type, pareant, left, top, height, width"},
    {"Anchors", "right, bottom, rWidth, rHeight"},
    {"Edges", "right, bottom"},
    {"Grid", "gridWidthPc, gridWidthPcBig, gridWidthPad, gridWidthPhone, offsetPc, offsetPcBig, offsetPad, offsetPhone, "
             "alignment"},
    {"State", "hidden, disabled"},
    {"Caption", "labels, hideLabels, labelsWidth"},
    {"Font", "fontSize, font, bold, italic"},
    {"Borders", "boderTop, boderBottom, boderLeft, boderRight"},
    {"Hint", "additionalStyle, hint, hintTitle, hintDirection, hintType"},
    {"Nav", "link, target, action"},
    {"Tail", "tabindex, htmlId, events"},
};

// Two hot-spot kinds are created by the canvas editing, the others by the drop handler.
constexpr KindRow kKinds[] = {
    {"TJButton",
     "Head, Anchors, text, bullet, textSize, buttonColor, tabIconPosition, fillet, shadow, "
     "shadowType, pressDown, style, buttonHeight, region, Grid, State, Hint, Nav, Tail",
     ""},
    {"TJTag",
     "Head, Edges, text, lableAlign, style, Grid, State, rowHieght, buttonColor, region, fontColor, "
     "Font, Nav, Hint, Tail",
     ""},
    {"TJSelectFile", "Head, Edges, style, Grid, State, Nav, Hint, Tail", ""},
    {"TJBadge", "Head, Anchors, text, buttonColor, style, Grid, State, Nav, Hint, Tail", ""},
    {"TJSwitch", "Head, Edges, Caption, buttonColor, selected, tabShowText, style, Grid, State, Nav, Hint, Tail", ""},
    {"TJImageButton",
     "Head, Anchors, text, image, imagePosition, textPosition, marginsH, marginsV, imageSize, "
     "textSize, buttonColor, textColor, hover, imageButtonBoder, fillet, pressDown, style, Nav, Hint, "
     "Tail",
     ""},
    {"TJLabel",
     "Head, Edges, text, lableAlign, style, buttonColor, Grid, State, rowHieght, region, fontColor, "
     "Font, Nav, Hint, Tail",
     ""},
    {"TJIconfont",
     "Head, Edges, text, style, Grid, State, bullet, fontColor, backgroundColor, fontSize, rowHieght, "
     "buttonColor, backcolorType, Nav, Hint, Tail",
     ""},
    {"TJMutiText", "Head, Anchors, memo, style, fontColor, Font, Nav, Hint, Tail", ""},
    {"TJHtml", "Head, Anchors, Grid, State, mutiText, tabindex, htmlId", ""},
    {"TJHtmlEditor",
     "Head, Anchors, style, Grid, State, Caption, region, placeholder, mutiText, Hint, tabindex, "
     "htmlId",
     ""},
    {"TJEdit",
     "Head, Anchors, text, placeholder, Caption, extEditType, readOnly, style, Grid, State, "
     "buttonHeight, region, Nav, Hint, tabindex, htmlId, htmlName, events",
     ""},
    {"TJMemo",
     "Head, Anchors, memo, placeholder, style, Grid, State, Caption, readOnly, region, link, target, "
     "Hint, tabindex, htmlId, htmlName, events",
     "action"},
    {"TJChart",
     "Head, Anchors, chartType, theme, legendLayout, legend, labelRotate, showValue, style, Grid, "
     "State, region, Border, Nav, Hint, chartData, Tail",
     ""},
    {"TJDatemenu", "Head, Anchors, style, Grid, State, region, Hint, Nav, Tail", ""},
    {"TJRadioButton",
     "Head, Anchors, text, style, Grid, State, Caption, region, Nav, Hint, selected, groupId, "
     "tabindex, htmlId, htmlName, events",
     ""},
    {"TJCheckBox",
     "Head, Anchors, text, style, Grid, State, Caption, region, Nav, Hint, selected, tabindex, "
     "htmlId, htmlName, events",
     ""},
    {"TJTextLi",
     "Head, Anchors, style, gridWidthPc, gridWidthPcBig, gridWidthPad, gridWidthPhone, offsetPc, "
     "offsetPcBig, offsetPad, offsetPhone, isHover, alignment, State, Hint, bright, colNumber, "
     "rowNumberer, bullet, list, Tail",
     ""},
    {"TJComboBox",
     "Head, Anchors, style, Grid, State, Caption, buttonHeight, region, Nav, Hint, bright, list, "
     "tabindex, htmlId, htmlName, events",
     ""},
    {"TJListBox",
     "Head, Anchors, style, region, Grid, State, Nav, Hint, bright, list, tabindex, htmlId, htmlName, "
     "events",
     ""},
    {"TJPathNavigation", "Head, Anchors, style, Grid, State, Nav, Hint, list, Tail", ""},
    {"TJPaging", "Head, Anchors, style, Grid, State, buttonHeight, bright, Nav, Hint, list, Tail", ""},
    {"TJTreeView", "Head, Anchors, style, region, expandLevel, Border, Hint, checkboxModel, tree, Tail", ""},
    {"TJImages", "Head, Anchors, style, Grid, State, buttonHeight, circle, region, image, Nav, Hint, hots, Tail", ""},
    {"TJExtMenuH", "Head, style, bright, Hint, tree, Tail", ""},
    {"TJToolbar",
     "Head, rWidth, rHeight, style, Grid, State, isRow, region, Border, toolbarType, toolsBorder, "
     "Borders, Hint, Tail",
     ""},
    {"TJSeparator", "Head, style, separatorType, Hint, htmlId, events", ""},
    {"TJMenuH",
     "Head, Edges, style, Grid, State, bright, hover1, hover2, backgroundLevel1, backgroundLevel2, "
     "Hint, tree, Tail",
     ""},
    {"TJMenuV",
     "Head, Anchors, style, Grid, State, bright, hover1, hover2, backgroundLevel1, backgroundLevel2, "
     "text, Hint, tree, Tail",
     ""},
    {"TJMenuPop", "Head, Anchors, style, State, Hint, tree, Tail", ""},
    {"TJPanel",
     "Head, Anchors, minHeight, panelWidth, layout, style, Grid, State, positionH, isRow, image, "
     "panelRepeat, backgroundColor, panelBorder, Borders, boderColor, extScrollBar, fillet, shadow, "
     "shadowType, backcolorType, htmlTag, lableAlign, Font, Nav, Hint, Tail",
     ""},
    {"TJPopPanel",
     "Head, Anchors, minHeight, style, State, image, panelRepeat, backgroundColor, panelBorder, "
     "boderColor, fillet, open, closeMode, Nav, Hint, Tail",
     ""},
    {"TJSideSlip", "Head, Edges, style, State, backgroundColor, sideslip, Nav, Hint, Tail", "rWidth, rHeight"},
    {"TJAbsolutediv", "Head, Anchors, style, State, layer, Hint, Tail", ""},
    {"TJInputGroup", "Head, style, Grid, State, buttonHeight, isRow, Hint, Nav, htmlId, events", ""},
    {"TJButtonGroup", "Head, style, Grid, State, buttonHeight, toolbarType, isRow, Hint, Nav, htmlId, events", ""},
    {"TJContainer",
     "Head, Anchors, style, State, layout, containerType, bodyPadding, backgroundColor, regionBoder, "
     "containerPosition, Hint, Tail",
     ""},
    {"TJRowContainer", "Head, style, State, image, panelRepeat, backgroundColor, Hint, htmlId, events", ""},
    {"TJColContainer", "Head, style, Grid, State, image, panelRepeat, backgroundColor, Hint, htmlId, events", ""},
    {"TJCallout", "Head, style, buttonColor, Grid, State, isRow, Hint, htmlId, events", ""},
    {"TJRegion",
     "Head, rWidth, rHeight, layout, region, splits, splitsButton, style, image, panelRepeat, "
     "backgroundColor, panelBorder, Borders, boderColor, regionBoder, extScrollBar, Hint, Tail",
     ""},
    {"TJGroupBox",
     "Head, Edges, style, text, rWidth, rHeight, spacing, layout, pack, alignHbox, region, Nav, Hint, "
     "Tail",
     ""},
    {"TJDialog",
     "Head, style, State, open, modal, resize, text, bodyPadding, spacing, image, panelRepeat, "
     "backgroundColor, boderColor, title, closeButton, maxButton, popup, layout, pack, alignHbox, "
     "bullet, extScrollBar, buttonColor, collapseButton, showfooter, buttonHeight, Nav, Hint, Tail",
     ""},
    {"TJExtPanel",
     "Head, Edges, style, Grid, State, splitline, contentPadding, footerPadding, text, rWidth, "
     "rHeight, bodyPadding, spacing, image, titleBackground, panelRepeat, backgroundColor, fontColor, "
     "boderColor, backgroundTrans, title, buttonColor, backcolorType, titleRightText, titleRightLink, "
     "titleRightTarget, bullet, closeButton, maxButton, collapseButton, collapseAlign, collapse, "
     "splits, layout, pack, alignHbox, region, dock, extScrollBar, Border, Borders, showfooter, "
     "isRow, Hint, Tail",
     ""},
    {"TJInfobox",
     "Head, Edges, style, Grid, State, rWidth, rHeight, toolbarType, buttonColor, isRow, Hint, "
     "htmlId, events",
     ""},
    {"TJMedia",
     "Head, Edges, style, Grid, State, rWidth, rHeight, buttonColor, alignVLeft, alignVRight, "
     "mediaType, isRow, Hint, htmlId, events",
     ""},
    {"TJWrapper",
     "Head, Edges, style, Grid, State, allScroll, rWidth, rHeight, createCode, containerType, title, "
     "showLeftNav, showLogo, showfooter, titleBackground, buttonColor, collapseButton, collapse, "
     "mutiTabs, Hint, Tail",
     ""},
    {"TJWebview",
     "Head, Edges, style, text, rWidth, rHeight, backgroundColor, fontColor, titleRightLink, "
     "titleRightTarget, bullet, Hint, Tail",
     ""},
    {"TJExtForm",
     "Head, style, text, bullet, rWidth, rHeight, bodyPadding, spacing, image, panelRepeat, "
     "backgroundColor, boderColor, backgroundTrans, title, closeButton, collapseButton, "
     "collapseAlign, collapse, splits, layout, pack, alignHbox, region, dock, extScrollBar, Border, "
     "Hint, Tail",
     ""},
    {"TJViewport", "Head, layout, pack, alignHbox, spacing, Tail", ""},
    {"TJTabControl",
     "Head, Anchors, minHeight, style, Grid, State, region, tabType, buttonColor, tabIconPosition, "
     "tabShowText, isRow, Hint, list, bright, backgroundLevel1, hover1, tabsWidth, closeButton, Tail",
     ""},
    {"TJTurns", "Head, Anchors, style, Grid, State, isRow, Hint, list, bright, interval, Tail", ""},
    {"TJModelPage",
     "Head, Anchors, style, region, tabIconPosition, tabShowText, list, bright, backgroundLevel1, "
     "hover1, tabsWidth, closeButton, Hint, Tail",
     ""},
    {"TJNavigation",
     "Head, Anchors, style, Grid, State, tabIconPosition, tabShowText, colNum, isBottom, "
     "fontIconType, fontIconType2, fontColor, fontColor2, fontIconColor, fontIconColor2, "
     "backgroundColor, backgroundColor2, Hint, list, bright, Tail",
     ""},
    {"TJAccordion",
     "Head, Anchors, style, Grid, State, isRow, region, Hint, list, bright, backgroundLevel1, hover1, "
     "tabsWidth, closeButton, buttonColor, Tail",
     ""},
    {"TJHtmlForm", "Head, Anchors, style, Grid, State, isRow, Hint, Tail", ""},
    {"TJFormGroup", "Head, Anchors, style, Grid, State, buttonHeight, buttonColor, isRow, Hint, Nav, Tail", ""},
    {"TJStatusbar", "Head, rWidth, rHeight, style, region, Hint, Tail", "toolbarType"},
    {"TJIframe", "Head, Anchors, style, Grid, State, Border, ScrollBar, createCode, PanelLink, htmlId", ""},
    {"TJPageComponents", "Head, PanelLink, createCode, bright2, htmlId", ""},
    {"TJTable",
     "Head, Anchors, style, Border, Grid, State, isHover, isCondensed, hideHeaders, rowCount, "
     "colCount, boderLine, cellpadding, Hint, tabindex, htmlId, table, events",
     ""},
    {"TJList",
     "Head, Anchors, style, Grid, State, backgroundColor, rowCount, navigateAarrow, Hint, tabindex, "
     "htmlId, table, events",
     ""},
    {"TJLinkAarrow", "Head, style, backgroundColor, navigateAarrow, Nav, Hint, htmlId, events", ""},
    {"TJListTable",
     "Head, Anchors, style, backgroundColor, Hint, rowCount, colCount, tabindex, htmlId, table, "
     "events",
     ""},
    {"TJDataGrid",
     "Head, Anchors, style, Grid, State, region, Border, hideHeaders, sort, stripeRow, columnLines, "
     "rowNumberer, paging, rowNum, checkboxModel, Hint, rowCount, colCount, datatable, tabindex, "
     "htmlId",
     ""},
    {"TJLink", "Head, Edges, text, style, Grid, State, Nav, Hint, Tail", ""},
    {"TJFlash", "Head, Anchors, style, region, Nav, flash, parameter, Hint, Tail", ""},
    {"TJAnchor", "Head, anchorName, htmlId", ""},
    {"TJScript", "Head, scriptText, scriptUses, scriptType, scriptLanguage, htmlId", ""},
    {"TJDateTimePicker",
     "Head, Anchors, style, Grid, State, Caption, region, dateFormat, Nav, Hint, tabindex, htmlId, "
     "htmlName, events",
     ""},
    {"TJTimeSelect", "Head, Anchors, style, dateTimeSelectType, resultShow, Nav, Hint, Tail", ""},
    {"TJListSelect", "Head, Anchors, style, showColNumber, tree, resultShow, valueType, Nav, Hint, Tail", ""},
    {"TJProgressBar",
     "Head, Anchors, style, Grid, State, buttonHeight, region, text, progress, buttonColor, Hint, "
     "Tail",
     ""},
    {"TJSlider",
     "Head, Anchors, style, Grid, State, Caption, region, sliderType, sliderPosition, "
     "sliderPosition2, maxValue, minValue, buttonColor, Hint, tabindex, htmlId, htmlName, events",
     ""},
    {"TJUpDownEdit",
     "Head, Anchors, style, Grid, State, buttonHeight, Caption, region, sliderPosition, maxValue, "
     "minValue, step, Nav, Hint, tabindex, htmlId, htmlName, events",
     ""},
    {"TJFramesetLeftRight", "Head, width1, PanelLink1, PanelLink2, Border, boderLine, ScrollBar, htmlId", ""},
    {"TJFramesetTopBottom", "Head, height1, PanelLink1, PanelLink2, Border, boderLine, ScrollBar, htmlId", ""},
    {"TJFramesetLeftCenterRight",
     "Head, width1, width3, PanelLink1, PanelLink2, PanelLink3, Border, boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetTopCenterBottom",
     "Head, height1, height3, PanelLink1, PanelLink2, PanelLink3, Border, boderLine, ScrollBar, "
     "htmlId",
     ""},
    {"TJFramesetOther1",
     "Head, height1, height4, width2, PanelLink1, PanelLink2, PanelLink3, PanelLink4, Border, "
     "boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther2",
     "Head, height1, height5, width2, width4, PanelLink1, PanelLink2, PanelLink3, PanelLink4, "
     "PanelLink5, Border, boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther3",
     "Head, height2, height4, width1, PanelLink1, PanelLink2, PanelLink3, PanelLink4, Border, "
     "boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther4",
     "Head, height1, height2, height5, width3, PanelLink1, PanelLink2, PanelLink3, PanelLink4, "
     "PanelLink5, Border, boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther5",
     "Head, height1, height4, width1, width2, PanelLink1, PanelLink2, PanelLink3, PanelLink4, Border, "
     "boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther6",
     "Head, height2, height4, width1, PanelLink1, PanelLink2, PanelLink3, PanelLink4, Border, "
     "boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther7",
     "Head, height2, width1, PanelLink1, PanelLink2, PanelLink3, Border, boderLine, ScrollBar, "
     "htmlId",
     ""},
    {"TJFramesetOther8",
     "Head, height2, height4, width1, width5, PanelLink1, PanelLink2, PanelLink3, PanelLink4, "
     "PanelLink5, Border, boderLine, ScrollBar, htmlId",
     ""},
    {"TJFramesetOther9",
     "Head, height1, height3, height6, width1, width4, PanelLink1, PanelLink2, PanelLink3, "
     "PanelLink4, PanelLink5, PanelLink6, Border, boderLine, ScrollBar, htmlId",
     ""},
    {"TJHotRectangle",
     "name, type, pareant, ParentImageName, left, top, height, width, link, target, htmlId",
     "action"},
    {"TJHotOval", "name, type, pareant, ParentImageName, left, top, height, width, link, target, htmlId", "action"},
};

// Turns a comma-separated table text into its items, in order. Trimming lets the tables put blanks
// after commas and break a long text over several literals. The comma at such a break is still
// needed, because adjacent literals are joined into one text and two names without a comma between
// them would become one item.
QStringList splitList(const char* text)
{
    QStringList out;
    for (const QString& part : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        // SkipEmptyParts drops parts of no length, but a part made of blanks becomes empty only
        // after trimming, so it is tested again here.
        if (!item.isEmpty())
            out.append(item);
    }
    return out;
}

// Hash indexes over the three constant tables, with the group names in the creation lists already
// replaced. It is filled in the constructor and reached through a const reference afterwards, so
// the lookups can hand out references and pointers into it without copying.
struct Catalogue {
    // Points into kElements, which lives as long as the program, so the pointers stay valid
    // however the hash arranges its nodes.
    QHash<QString, const ElementInfo*> elements;
    // Group name to its elements. The constructor also reads it while expanding the kinds, and
    // groupElements serves it to callers.
    QHash<QString, QStringList> groups;
    // Kind to the elements a new entry gets, groups expanded and order kept. Each kind row has a
    // key here, which is why isKnownKind asks this hash.
    QHash<QString, QStringList> created;
    // Kind to the elements that are not written at creation. appendEntry does not read it, so a
    // new entry lacks them: a new TJMemo, for example, has link and target but no action.
    QHash<QString, QStringList> later;

    // The order of the loops matters: the kinds are expanded by looking in groups, so the groups
    // have to be complete first. If the kinds came first, names such as Head would stay in the
    // lists and be created as elements.
    Catalogue()
    {
        // The loop variable has to be a reference, because its address is stored. With a copy,
        // each pointer would refer to a variable that is gone after its pass through the loop.
        for (const ElementInfo& e : kElements)
            elements.insert(QString::fromUtf8(e.name), &e);
        // A second row with the same group name would silently replace the first, as QHash::insert
        // overwrites an existing key. The same holds for elements and kinds.
        for (const GroupRow& g : kGroups)
            groups.insert(QString::fromUtf8(g.group), splitList(g.elements));
        // The kind TJViewport shows the expansion: "Head, layout, pack, alignHbox, spacing, Tail"
        // has six items and becomes fourteen elements, seven from Head, the four named directly
        // and three from Tail.
        for (const KindRow& k : kKinds) {
            QStringList list;
            for (const QString& item : splitList(k.created)) {
                const auto g = groups.constFind(item);
                // An item that is not a group is taken as an element name without checking it
                // against kElements. A misspelt group or element therefore raises no error here
                // and ends up as a tag in new entries.
                if (g != groups.constEnd())
                    list += *g;
                else
                    list.append(item);
            }
            created.insert(QString::fromUtf8(k.kind), list);
            // Split but not expanded, so the later column has to name elements directly. A group
            // name there would be returned as written.
            later.insert(QString::fromUtf8(k.kind), splitList(k.later));
        }
    }
};

// The static local is built on the first call, and C++ guarantees that this happens once even if
// several threads arrive together. Later calls return the same object, which is what lets the
// functions below return references into it.
const Catalogue& catalogue()
{
    static const Catalogue c;
    return c;
}

// The list functions return references, so a failed lookup needs an object that outlives the call.
// One shared empty list serves them all; a temporary would leave the caller with a dangling
// reference.
const QStringList& emptyList()
{
    static const QStringList none;
    return none;
}

} // namespace

// The rows in table order, which callers can walk without building the catalogue. The span refers
// to static storage and can be kept.
std::span<const ElementInfo> allElements() { return kElements; }
// The raw rows, with group names such as Head still in the created text. For real element names,
// pass the row's kind to creationElements.
std::span<const KindRow> kindRows() { return kKinds; }

// Null for a name that is not in the table, so callers must test the result. The match is
// case-sensitive: Border is found, border is not.
const ElementInfo* element(const QString& name) { return catalogue().elements.value(name, nullptr); }

// The choices in table order; for IndexOf the position in this list is the number kept in the
// document. Empty parts are kept on purpose: fontSize starts with '|' and gives nine items, an
// empty one followed by eight sizes.
QStringList choices(const ElementInfo& info)
{
    // Forms without choices are turned away before the split, because splitting an empty text
    // gives a list with one empty string and not an empty list. Callers could then take a free
    // text for a choice with one option.
    if (info.form != Form::OneOf && info.form != Form::IndexOf)
        return {};
    return QString::fromUtf8(info.choices).split(QLatin1Char('|'));
}

// An unknown group gives the shared empty list and no error. The reference stays valid because the
// catalogue is not changed after it is built.
const QStringList& groupElements(const QString& group)
{
    const auto it = catalogue().groups.constFind(group);
    // Both branches are const references to lasting lists, so the conditional yields a reference
    // and copies nothing. Returning a fresh list in one branch would create a temporary and break
    // this; the next two functions depend on the same thing.
    return it == catalogue().groups.constEnd() ? emptyList() : *it;
}

// The order is the one in which appendEntry writes the elements. An unknown kind gives an empty
// list, so code that has to tell a wrong kind from a right one should ask isKnownKind first, as
// appendEntry does.
const QStringList& creationElements(const QString& kind)
{
    const auto it = catalogue().created.constFind(kind);
    return it == catalogue().created.constEnd() ? emptyList() : *it;
}

// Names elements a kind can have although its new entries come without them: TJSideSlip gives
// rWidth and rHeight, TJStatusbar gives toolbarType. An empty list is the normal answer for a kind
// without such elements, and also the answer for an unknown kind.
const QStringList& laterElements(const QString& kind)
{
    const auto it = catalogue().later.constFind(kind);
    return it == catalogue().later.constEnd() ? emptyList() : *it;
}

// Case-sensitive, and true for exactly the kinds that have a row in kKinds.
bool isKnownKind(const QString& kind) { return catalogue().created.contains(kind); }

// Decides the values that do not depend on the caller's defaults. True means that value was set,
// possibly to an empty string; false means that value was left untouched and has to come from
// elsewhere. The component's own name is not covered here, so appendEntry handles it first.
bool literalValue(const QString& kind, const QString& element, const QString& pareant, QString& value)
{
    if (element == QLatin1String("type")) {
        value = kind;
    } else if (element == QLatin1String("pareant")) {
        value = pareant;
    } else if (element == QLatin1String("tabindex") || element == QLatin1String("events")) {
        // An empty result still counts as decided, so a caller's default for tabindex is not used.
        // appendEntry does not ask about events at all, since its form is Children.
        value.clear();
    } else if (element == QLatin1String("selected") && kind == QLatin1String("TJRadioButton")) {
        // The stored form, not the shown one: selected has the choices True|False, so False is
        // index 1. Other kinds with this element, such as TJCheckBox, fall through and take the
        // caller's value.
        value = QStringLiteral("1"); // not checked
    } else if (element == QLatin1String("scriptUses") && kind == QLatin1String("TJScript")) {
        // Written as a word because scriptUses has the form Text, for which no index is kept.
        value = QStringLiteral("false");
    } else {
        // Reached without assigning value, so whatever the caller had in it is still there.
        return false;
    }
    return true;
}

// Builds the element name for one screen class from a common stem: "offset" with "Pad" gives
// offsetPad, and "gridWidth" with "Phone" gives gridWidthPhone. The result is not checked against
// the table, so the stem has to be one that exists with these endings.
QString gridElement(const QString& base, const QString& terminal)
{
    // Compared as a UTF-16 literal because the text has characters outside Latin-1, which
    // QLatin1String cannot represent. The terminal has to match this text exactly.
    if (terminal == QStringLiteral("PC大屏"))
        return base + QStringLiteral("PcBig");
    if (terminal == QLatin1String("Pad"))
        return base + QStringLiteral("Pad");
    if (terminal == QLatin1String("Phone"))
        return base + QStringLiteral("Phone");
    // Any other terminal, an empty or unknown one included, falls back to the Pc element.
    return base + QStringLiteral("Pc");
}

// Converts a choice's text to what the document keeps. For IndexOf that is the position, so
// ScrollBar with "Auto" gives "2"; other forms and unknown elements return the value unchanged. An
// index passed in again comes back as it is, because no IndexOf choice in the table is a number,
// so a second conversion does no harm.
QString storedValue(const QString& elementName, const QString& value)
{
    const ElementInfo* info = element(elementName);
    if (!info || info->form != Form::IndexOf)
        return value;
    const QStringList items = choices(*info);
    // An exact match is preferred. The loop below runs only when there is none and then ignores
    // case, so "True" for isRow, whose choices are true|false, still becomes "0".
    qsizetype at = items.indexOf(value);
    for (qsizetype i = 0; at < 0 && i < items.size(); ++i)
        if (items[i].compare(value, Qt::CaseInsensitive) == 0)
            at = i;
    // A text that matches no choice is kept as given and not replaced by a default, so nothing the
    // caller passed is lost.
    return at < 0 ? value : QString::number(at);
}

// The reverse of storedValue: for popup, "9" gives "design". Going through both functions returns
// the table's spelling, so "True" for isRow comes back as "true".
QString shownValue(const QString& elementName, const QString& stored)
{
    const ElementInfo* info = element(elementName);
    if (!info || info->form != Form::IndexOf)
        return stored;
    // toInt returns 0 when the text is not a number, and 0 is also the index of the first choice.
    // Without ok, an empty or worded value would be shown as that first choice.
    bool ok = false;
    const int at = stored.toInt(&ok);
    const QStringList items = choices(*info);
    // The bounds are tested before the list is indexed. Text that is no number, or an index
    // outside the choices, is shown as stored, so a page that holds "True" itself still reads
    // "True", and "10" for popup, which has ten choices, stays "10".
    return ok && at >= 0 && at < items.size() ? items[at] : stored;
}

// Adds a component at the end of both page sections and returns its new componet entry. The
// refusals throw before the first addition. Values are written as passed, without a call to
// storedValue, so an IndexOf element needs its index here: "0" and not "True" for bold. Since the
// order of entries is the z-order, the new component lies in front of the existing ones.
platform::XmlNode appendEntry(platform::XmlNode page, const QString& name, const QString& kind, const QString& pareant,
                              const QHash<QString, QString>& values)
{
    // Checked first because creationElements answers an unknown kind with an empty list, which
    // would produce an entry without a single element.
    if (!isKnownKind(kind))
        throw platform::EXmlError(QStringLiteral("unknown component kind '%1'").arg(kind));
    platform::XmlNode nameList = page.child(QStringLiteral("nameList"));
    // The two sections hold the name differently, as the text of a name element here and as the
    // tag of the entry in componet, so each needs its own test. A name left over in just one of
    // them is refused too.
    for (const platform::XmlNode& n : nameList.children())
        if (n.text() == name)
            throw platform::EXmlError(QStringLiteral("the page already has a component '%1'").arg(name));
    platform::XmlNode componet = page.child(QStringLiteral("componet"));
    if (componet.hasChild(name))
        throw platform::EXmlError(QStringLiteral("the page already has a component '%1'").arg(name));
    // The entry's element is named after the component: check the name before
    // anything is added, so a refused name leaves the page as it was.
    if (!platform::XmlNode::isValidName(name))
        throw platform::EXmlError(QStringLiteral("'%1' is not a valid component name").arg(name));

    // One addition to each section, both at the end, keeps the two lists parallel. The z-order
    // commands pair them by index, so adding to one without the other would join names to the
    // wrong entries.
    nameList.addChild(QStringLiteral("name")).setText(name);
    platform::XmlNode entry = componet.addChild(name);
    // A new TJAnchor, for example, gets the seven Head elements, then anchorName and htmlId.
    // Elements from laterElements are not added.
    for (const QString& el : creationElements(kind)) {
        // The element is added before its form is looked at, so each item of the creation list is
        // present in the entry even when it has no value.
        platform::XmlNode node = entry.addChild(el);
        const ElementInfo* info = element(el);
        // Elements such as events, list or tree hold child elements, so they stay empty here and a
        // text for them in values is ignored.
        if (info && info->form == Form::Children)
            continue;
        // The sources are tried in a fixed order: the name argument, then literalValue, then the
        // caller's values. A name, type or pareant in values is therefore ignored. A key missing
        // from values gives an empty string, because QHash::value returns a default-constructed
        // one.
        QString value;
        if (el == QLatin1String("name"))
            value = name;
        else if (!literalValue(kind, el, pareant, value))
            value = values.value(el);
        node.setText(value);
    }
    // Callers can use the returned entry to fill in the Children elements, which were left empty.
    return entry;
}

} // namespace pagedoc
