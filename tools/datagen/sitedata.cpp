// Site data of the html5, Jquery and Ext4.1 generator: markup and style-sheet templates
// of every kind in componentstyle.xml, the body templates, the colour styles and their
// folders, the page and index templates and the index page's own scripts.
#include "htmleditor.h"
#include "components/colorstyletable.h"
#include "settings/colorscheme.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace {

// Replaces the file at path with exactly these bytes, creating its folders on the way. Failure
// ends the whole process with exit code 1, so callers test nothing and a run that goes on has had
// each earlier write accepted. Files written before the failing one stay on disk.
void put(const QString& path, const QByteArray& data)
{
    // The result of mkpath is not tested here: if a folder cannot be made, the open below fails
    // and reports the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate drops longer old content, so no tail of it is left behind the new bytes. write()
    // returns the count it took, or -1, so a short write counts as a failure too. Empty data
    // passes, since 0 equals size 0; the .gitkeep and blank page files rely on that.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Turns the bare line feeds of a literal into the CR LF line ends of the data files. The text must
// be NUL-terminated and hold no CR LF yet, since an existing pair would come out as CR CR LF.
QByteArray crlf(const char* text)
{
    // The constructor copies the text, so callers may pass the constData() of a temporary that
    // dies at the end of their statement.
    QByteArray b(text);
    // For example "a\nb\n" has 4 bytes and becomes "a\r\nb\r\n" with 6. Text without a line feed
    // passes unchanged.
    b.replace("\n", "\r\n");
    return b;
}

// ---- markup templates ($#13$ is a line break of the generated page) ----

const QString kBox = QStringLiteral("position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;");
// Unlike kBox, these holes stand without property names or semicolons between them, so each value
// filled in has to bring its whole declaration, closing semicolon included. An empty value then
// simply leaves nothing behind.
const QString kText = QStringLiteral("$fontcolor$$fontSize$$font$$bold$$italic$");

// One kind's markup and style rule. fillStyles keeps pointers to the rows and reads the first
// character of config, so the rows must live in static tables and none of the three pointers may
// be null.
struct Template {
    // Compared, case included, with the element name below a framework element of
    // componentstyle.xml. A kind that the document does not list is never written, even with a row
    // here.
    const char* kind;
    // An empty text is a choice of its own: the html element is written empty. The generic div is
    // used only for a kind without a row, not for a row with empty markup.
    const char* html;
    // Because the empty text selects the box rule, a row cannot ask for an empty rule this way;
    // TJHtml, with both texts empty, still gets kBox and kText.
    const char* config; // "" = the box rule
};

// The base table for html5, Jquery and Ext4.1; the first two look in kFlatTemplates before it. The
// rows go into a hash, so their order means nothing and a second row of a kind would replace the
// first. For TJMenuH and TJTreeView fillStyles sets the rule itself, so a config entered in those
// rows would have no effect.
const Template kTemplates[] = {
    {"TJButton", "<button type=\"button\" id=\"$id$\" name=\"$htmlName$\" class=\"tv_button$fillet$$textSize$\"$tabindex$$event$>$buttonIcon$$content$</button>", ""},
    {"TJImageButton", "<div id=\"$id$\" class=\"imgbutton$fillet$$textSize$$imagePosition$$textPosition$$textPositionV$$textColor$$imageButtonBoder$$buttonColor$\"$event$><span class=\"imgbutton_txt\">$content$</span></div>",
     "position:absolute;left:$left$;top:$top$;width:$imageButtonWidth$px;height:$imageButtonHeight$px;$imageButtonPadding$$imageButtoBackgroundImage$$imageButtonBackgroundPosition$"},
    {"TJLabel", "<div id=\"$id$\" class=\"tv_label\"$event$>$content$</div>", "position:absolute;left:$left$;top:$top$;$lableWidth$$lableAlign$$fontcolor$$fontSize$$font$$bold$$italic$"},
    {"TJLink", "<a id=\"$id$\" class=\"tv_link\" href=\"$href$\" target=\"$target$\"$event$>$content$</a>", ""},
    {"TJTag", "<span id=\"$id$\" class=\"tv_tag$buttonColor$\"$event$>$content$</span>", ""},
    {"TJMutiText", "<div id=\"$id$\" class=\"tv_text\"$event$>$memocontent$</div>", ""},
    {"TJEdit", "<input type=\"$editType$\" id=\"$id$\" name=\"$htmlName$\" class=\"tv_edit\" value=\"$value$\"$placeholder$$readOnly$$tabindex$$event$ />", ""},
    {"TJMemo", "<textarea id=\"$id$\" name=\"$htmlName$\" class=\"tv_memo\"$placeholder$$readOnly$$tabindex$$event$>$memocontent$</textarea>", ""},
    {"TJCheckBox", "<div id=\"$id$\" class=\"tv_check\"><input type=\"checkbox\" id=\"$id$_input\" name=\"$htmlName$\"$checked$$tabindex$$event$ /><label for=\"$id$_input\">$content$</label></div>", ""},
    {"TJRadioButton", "<div id=\"$id$\" class=\"tv_radio\"><input type=\"radio\" id=\"$id$_input\" name=\"$groupId$\"$checked$$tabindex$$event$ /><label for=\"$id$_input\">$content$</label></div>", ""},
    {"TJPanel", "<div id=\"$id$\" class=\"tv_panel$fillet$$panelBorder$\"$event$>$children$</div>",
     "$panelAlign$;position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$panelBackground$$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$$panelScrollBar$"},
    {"TJGroupBox", "<fieldset id=\"$id$\" class=\"tv_groupbox\"><legend>$content$</legend><div id=\"$id$_panel\" class=\"tv_groupbox_body\" style=\"height:$fieldsetHeight$px\">$children$</div></fieldset>", ""},
    {"TJExtPanel", "<div id=\"$id$\" class=\"tv_extpanel\"><div class=\"tv_extpanel_title\">$extPanelIcon$<span>$content$</span>$RightText$</div><div id=\"$id$_body\" class=\"tv_extpanel_body\">$children$</div></div>",
     "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$extPanelBackgroundColor$$extPanelBackgroundImage$$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$$panelScrollBar$$border$"},
    {"TJImages", "<img id=\"$id$\" src=\"$imageurl$\" $map$alt=\"\"$event$ />", ""},
    {"TJTable", "<table id=\"$id$\" class=\"tv_table\" border=\"$boderLine$\" cellspacing=\"0\" cellpadding=\"0\">$tablecontent$</table>", "position:absolute;left:$left$;top:$top$;"},
    {"TJMenuH", "<div id=\"$id$\" class=\"tv_menuh\">$menuContent$</div>", ""},
    {"TJMenuV", "<div id=\"$id$\" class=\"tv_menuv\">$menuContent$</div>", ""},
    {"TJTextLi", "<div id=\"$id$\" class=\"tv_textli\">$list$</div>", ""},
    {"TJListBox", "<div id=\"$id$\" class=\"tv_listbox\">$option$</div>", ""},
    {"TJComboBox", "<div id=\"$id$\" class=\"tv_combobox\">$option$</div>", ""},
    {"TJAccordion", "<div id=\"$id$\" class=\"tv_accordion\"><div id=\"$id$_body\">$AccordionBody$</div></div>", ""},
    {"TJTreeView", "<div id=\"$id$\" class=\"tv_treeview\"><ul id=\"$id$_ztree\" class=\"ztree\"></ul></div>", ""},
    {"TJDataGrid", "<div id=\"$id$\" class=\"tv_datagrid\"><table id=\"$id$_table\"></table><div id=\"$id$_pager\"></div></div>", ""},
    {"TJSlider", "<div id=\"$id$\" class=\"tv_slider\"><div id=\"$id$_body\"></div></div>", ""},
    {"TJProgressBar", "<div id=\"$id$\" class=\"tv_progressbar\"><div id=\"$id$_body\"></div></div>", ""},
    {"TJDatemenu", "<div id=\"$id$\" class=\"tv_datemenu\"><div id=\"$id$_date\"></div></div>", ""},
    {"TJDateTimePicker", "<input type=\"text\" id=\"$id$\" class=\"tv_datetimepicker\"$tabindex$$event$ />", ""},
    {"TJDialog", "<div id=\"$id$\" class=\"tv_dialog\"><div class=\"tv_dialog_title\">$dialogTitle$</div><div id=\"$id$_panel\" class=\"tv_dialog_body\">$dialogContent$</div></div>", ""},
    {"TJContainer", "", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"TJRegion", "<div class=\"tv_region $layoutId$\">$children$</div>", "$panelBackground$$panelBorder$$regionScrollBar$"},
    {"TJToolbar", "<div id=\"$id$\" class=\"tv_toolbar\">$children$</div>", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$toolsrepeat$$border$"},
    {"TJSeparator", "<div id=\"$id$\" class=\"tv_separator\"><img src=\"$imageSeparator$\" alt=\"\" /></div>", ""},
    {"TJUpDownEdit", "<span id=\"$id$\" class=\"tv_updown\"><input type=\"text\" id=\"$id$_input\" value=\"$sliderPosition$\"$tabindex$$event$ /></span>", ""},
    {"TJIframe", "<iframe id=\"$id$\" name=\"$id$\" src=\"$iframeSrc$\" frameborder=\"$iframeBorder$\" scrolling=\"$iframeScroll$\"></iframe>", ""},
    {"TJPageComponents", "<iframe id=\"$id$\" name=\"$id$\" src=\"$iframeSrc$\" frameborder=\"$iframeBorder$\" scrolling=\"$iframeScroll$\"></iframe>",
     "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"TJHtmlForm", "", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"TJAnchor", "", "position:absolute;left:$left$;top:$top$;"},
    {"TJHtml", "", ""},
    {"TJScript", "", "display:none;"},
    {"TJFlash", "", ""},
    {"TJHotRectangle", "", "display:none;"},
    {"TJHotOval", "", "display:none;"},
};

// html5 and Jquery place every component by its own rule, so the site stands as the canvas
// shows it: these templates take the place of the shared ones there. Sizes are outer sizes
// (the pages' style sheet gives the components border-box sizing).
const Template kFlatTemplates[] = {
    {"TJButton", "<button type=\"button\" id=\"$id$\" name=\"$htmlName$\" class=\"tv_button$fillet$$textSize$$buttonColor$$tabIconPosition$\"$tabindex$$event$>$buttonIcon$$content$</button>", ""},
    // The text, wrapped in the width, is centred in the height, as the canvas shows it.
    {"TJLabel", "<div id=\"$id$\" class=\"tv_label\"$event$><span>$content$</span></div>",
     "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;$lableAlign$$fontcolor$$fontSize$$font$$bold$$italic$"},
    {"TJTable", "<table id=\"$id$\" class=\"tv_table\" border=\"$boderLine$\" cellspacing=\"0\" cellpadding=\"0\">$tablecontent$</table>",
     "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    // The frame with the caption set into its top edge, the content area inside.
    {"TJGroupBox", "<div id=\"$id$\" class=\"tv_groupbox\"><div class=\"tv_groupbox_frame\"></div><span class=\"tv_groupbox_caption\">$content$</span><div id=\"$id$_panel\" class=\"tv_groupbox_body\">$children$</div></div>", ""},
    // The dialog widget puts the title bar and frame around the element and places them.
    {"TJDialog", "<div id=\"$id$\" class=\"tv_dialog\" title=\"$dialogTitle$\"><div id=\"$id$_panel\" class=\"tv_dialog_body\">$dialogContent$</div></div>",
     "$fontcolor$$fontSize$$font$$bold$$italic$"},
    // The canvas's tool bar above the editable area; its buttons edit the selection (tvhtmleditor.js).
    {"TJHtmlEditor",
     "<div id=\"$id$\" class=\"tv_htmleditor\"$event$>" TV_HTMLEDITOR_BAR
     "<div class=\"tv_htmleditor_area\" contenteditable=\"true\">$htmlText$</div></div>", ""},
    {"TJIconfont", "<div id=\"$id$\" class=\"tv_iconfont\"$event$>$iconImage$<span class=\"tv_iconfont_badge\">$content$</span></div>", ""},
    {"TJBadge", "<div id=\"$id$\" class=\"tv_badge$buttonColor$\"$event$>$content$</div>", ""},
    // The check box is hidden; the track after it draws the state.
    {"TJSwitch", "<label id=\"$id$\" class=\"tv_switch$buttonColor$$tabShowText$\"$event$><input type=\"checkbox\"$checked$/><span class=\"tv_switch_track\"></span></label>", ""},
    {"TJPathNavigation", "<div id=\"$id$\" class=\"tv_pathnavigation\"$event$><span>$list$</span></div>", ""},
    {"TJPaging", "<div id=\"$id$\" class=\"tv_paging\"$event$>$list$</div>", ""},
    // Containers whose components the page writes where the canvas draws them.
    {"TJList", "<div id=\"$id$\" class=\"tv_list\"$event$>$children$</div>", ""},
    {"TJListTable", "<div id=\"$id$\" class=\"tv_listtable\"$event$>$children$</div>", ""},
    {"TJAbsolutediv", "<div id=\"$id$\" class=\"tv_absolutediv\"$event$>$children$</div>", ""},
};

// Further rules of a kind's style on html5 and Jquery pages, each under its own selector.
struct FlatRule {
    // Several rows may share a kind; each becomes a rule of its own, in table order.
    const char* kind;
    // Written as the name attribute of an additional config element. The $id$ hole stays in the
    // text, just as in the name "$id$" of the main rule.
    const char* selector;
    // The declarations of that rule, holes included, stored as they stand here. A semicolon has to
    // follow a hole when another declaration comes after it.
    const char* body;
};
// The child combinators hold the first three rows to the top level of the menu, while "li li"
// reaches the links at each deeper level. Loosening "> ul > li > a" to descendants would put the
// first level's picture on the submenus as well.
const FlatRule kFlatRules[] = {
    // The menu's level pictures (the colour style's, or the user's) on its items, as the
    // canvas draws its buttons on the bar.
    {"TJMenuH", "$id$ > ul > li > a", "$backgroundLevel1$;background-size:auto 100%"},
    {"TJMenuH", "$id$ > ul > li > a:hover", "$hover1$;background-size:auto 100%"},
    {"TJMenuH", "$id$ > ul > li.active > a", "$hover1$;background-size:auto 100%"},
    {"TJMenuH", "$id$ li li > a", "$backgroundLevel2$;background-size:auto 100%"},
    {"TJMenuH", "$id$ li li > a:hover", "$hover2$;background-size:auto 100%"},
};

// Rules of the html5 and Jquery templates above and of the kinds' own markup.
const char* kFlatCss = R"(
/* Components keep the outer size the designer gives them. */
body{font-family:"Microsoft YaHei","Noto Sans CJK SC","PingFang SC",sans-serif;font-size:12px;color:#000}
.tv_label,.tv_text{overflow:hidden;word-wrap:break-word}
.tv_label{display:flex;align-items:center}
.tv_label > span{flex:1 1 auto;min-width:0}
.tv_button{box-sizing:border-box;margin:0;padding:0 4px;border:1px solid #9BCDFF;background:#D7E3F9;color:#000;font:inherit;overflow:hidden}
.tv_edit,.tv_memo,.tv_datetimepicker,.tv_updown input,.tv_combobox select,.tv_listbox select{box-sizing:border-box;margin:0;border:1px solid #9BCDFF;padding:0 3px;font:inherit;color:#000;background:#fff}
.tv_memo{padding:2px 3px;resize:none}
.tv_updown input,.tv_combobox select,.tv_listbox select{width:100%;height:100%}
.tv_treeview,.tv_chart,.tv_datagrid{box-sizing:border-box;border-color:#9BCDFF}
.tv_menuv{background:#F3F3F3}
.tv_table{table-layout:fixed}
.tv_groupbox_frame{position:absolute;left:0;top:7px;right:0;bottom:0;border:1px solid #9BCDFF}
.tv_groupbox_caption{position:absolute;left:16px;top:0;height:14px;line-height:14px;padding:0 2px;background:#fff;white-space:nowrap}
.tv_groupbox_body{position:absolute;left:10px;top:26px;right:10px;bottom:13px}
.tv_extpanel{box-sizing:border-box;border:1px solid #99BBE8;background:#fff}
.tv_extpanel_title{position:absolute;left:0;right:0;top:0;height:26px;line-height:26px;padding:0 8px;background:linear-gradient(#E3ECF7,#D5E1F2);border-bottom:1px solid #99BBE8;box-sizing:border-box;overflow:hidden;white-space:nowrap}
.tv_extpanel_body{position:absolute;left:0;right:0;top:26px;bottom:0;overflow:hidden}
.ui-dialog.ui-widget{box-sizing:border-box;padding:0;border:1px solid #99BBE8;border-radius:0;font:inherit}
.ui-dialog.ui-widget .ui-dialog-titlebar{height:26px;line-height:26px;padding:0 8px;border:0;border-radius:0;background:linear-gradient(#D2E1F1,#B1C8E6);font-weight:normal}
.ui-dialog.ui-widget .ui-dialog-title{margin:0;padding:0}
.ui-dialog .ui-dialog-content.tv_dialog{position:relative;padding:0;overflow:hidden}
.tv_dialog_body{position:absolute;left:0;top:0;right:0;bottom:0}
.tv_tabs{box-sizing:border-box;border:1px solid #9BCDFF;border-top:0;background:#fff}
.tv_tabs .tab_head{position:absolute;left:-1px;right:-1px;top:0;height:28px;border:1px solid #9BCDFF;box-sizing:border-box;background:#F3F3F3}
.tv_tabs .tab_head li{height:26px;line-height:26px;padding:0 18px;margin-right:-1px;border-right:1px solid #C8C8C8;background:linear-gradient(#F6F6F6,#E4E4E4)}
.tv_tabs .tab_head li.active{background:#fff;font-weight:normal}
.tv_tabs .tab_body{position:absolute;left:0;right:0;top:28px;bottom:0}
.tv_tabs .tab_box{position:absolute;left:0;top:0;right:0;bottom:0}
.tv_menuh{box-sizing:border-box;background:#F3F3F3;overflow:hidden}
.tv_menuh > ul{height:100%}
.tv_menuh > ul > li{height:100%}
.tv_menuh > ul > li > a{height:100%;padding:0 31px 0 32px;border-right:1px solid #C8C8C8;color:#003E7B;text-decoration:none;white-space:nowrap;box-sizing:border-box;display:flex;align-items:center}
.tv_menuh > ul > li.active > a,.tv_menuh > ul > li > a.active,.tv_menuh > ul > li > a:hover{color:#fff}
.tv_menuh li ul{top:100%;left:0;min-width:100%;background:#F3F3F3;border:1px solid #C8C8C8;z-index:10}
.tv_menuh li li{float:none}
.tv_menuh li li a{display:block;padding:6px 12px;color:#003E7B;text-decoration:none;white-space:nowrap}
.tv_menuh .menu_arrow{display:none}
)";

// A button's picture, in every colour style.
const char* kButtonIconCss = R"(/* A button's picture: the page writes it twice and shows the first, at the left, with the caption at the right, as the canvas has them */
.tv_button .btniconcum2{display:none}
.tv_button:has(> .btniconcum1){display:flex;align-items:center;justify-content:space-between;padding:0 5px}
.tv_button .btniconcum1 img{display:block}
)";

// Rules of the html5 and Jquery templates drawn as the canvas draws them; they follow the colour classes.
const char* kFlatLooksCss = R"(.tv_button.tv_icon_right:has(> .btniconcum1){flex-direction:row-reverse}
.tv_pathnavigation{display:flex;align-items:center;box-sizing:border-box;padding-left:10px;color:#808080;white-space:nowrap;overflow:hidden}
.tv_pathnavigation a,.tv_paging a{color:inherit;text-decoration:none}
.tv_paging{display:flex;box-sizing:border-box;padding:1px;overflow:hidden}
.tv_paging > span{display:flex;flex:none;align-items:center;justify-content:center;aspect-ratio:1;height:100%;color:#808080}
.tv_paging > .tv_paging_active{background-color:#0000FF;color:white}
)" TV_HTMLEDITOR_CSS R"(.tv_iconfont{display:flex;align-items:center;container-type:inline-size}
.tv_iconfont > img{display:block;width:100%;aspect-ratio:1}
.tv_iconfont_badge{position:absolute;right:0;top:0;width:10px;height:10px;border-radius:50%;background-color:#808080;color:black;font:7px/10px sans-serif;text-align:center;overflow:hidden}
.tv_iconfont_badge:empty{display:none}
@container (min-width:32px){.tv_iconfont_badge{width:16px;height:16px;font-size:10px;line-height:16px}}
.tv_toolbar{outline:1px solid #A6CAF0;outline-offset:-1px}
/* A tag: its caption centred on the ground of its colour style (the Bootstrap palette in every framework); a name outside that palette shows what lies beneath */
.tv_tag{display:flex;align-items:center;justify-content:center;box-sizing:border-box;white-space:nowrap;overflow:hidden}
:where(.tv_tag){background-color:#e0e0e0}
.tv_tag.tv_btncolor_blue{background-color:#3c8dbc}
.tv_tag.tv_btncolor_green{background-color:#00a65a}
.tv_tag.tv_btncolor_aqua{background-color:#00c0ef}
.tv_tag.tv_btncolor_yellow{background-color:#f39c12}
.tv_tag.tv_btncolor_red{background-color:#dd4b39}
.tv_tag.tv_btncolor_maroon{background-color:#d81b60}
.tv_tag.tv_btncolor_purple{background-color:#605ca8}
.tv_tag.tv_btncolor_navy{background-color:#001f3f}
.tv_tag.tv_btncolor_orange{background-color:#ff851b}
.tv_tag.tv_btncolor_olive{background-color:#3d9970}
.tv_tag[class*="tv_btncolor_"]{color:inherit}
.tv_tag[class*="_NoBgColor"]{background-color:transparent}
/* A badge: its number on a pill of its colour style, grey for the default */
.tv_badge{box-sizing:border-box;height:16px;padding:0 6px;border-radius:8px;font-size:12px;line-height:16px;text-align:center;white-space:nowrap;overflow:hidden}
:where(.tv_badge){background-color:#CCCCCC;color:black}
.tv_badge.tv_btncolor_gray_NoBgColor{color:#CCCCCC}
/* A switch: the track of its colour style at the right, the knob at the left when off and at the right when on; the wide track says "ON" or "OFF" */
label.tv_switch{display:block;background-color:transparent;cursor:pointer}
.tv_switch input{position:absolute;width:0;height:0;margin:0;opacity:0}
.tv_switch_track{position:absolute;right:0;top:0;width:74px;height:30px;border-radius:15px;background-color:#4CD964;color:black;font-size:16px}
.tv_switch.tv_btncolor_blue .tv_switch_track{background-color:#007AFF;color:white}
.tv_switch[class*="tv_btncolor_"]:not(.tv_btncolor_blue) .tv_switch_track{background-color:white;color:white}
.tv_switch_track::before{content:"";position:absolute;left:2px;top:1px;width:30px;height:28px;box-sizing:border-box;border:1px solid black;border-radius:50%;background-color:white;z-index:1}
.tv_switch_track::after{content:"OFF";position:absolute;left:34px;top:5px;line-height:20px}
.tv_switch input:checked + .tv_switch_track::before{left:42px}
.tv_switch input:checked + .tv_switch_track::after{content:"ON";left:17px}
.tv_switch_mini .tv_switch_track{width:47px}
.tv_switch_mini .tv_switch_track::after,.tv_switch_mini input:checked + .tv_switch_track::after{content:none}
.tv_switch_mini input:checked + .tv_switch_track::before{left:15px}
/* A picture button: the canvas's light-blue ground and edge, its caption centred in height and placed across by its text position */
.imgbutton{display:flex;flex-direction:column;justify-content:center;box-sizing:border-box;overflow:hidden}
:where(.imgbutton){background-color:#D7E3F9;border:1px solid #9BCDFF}
.imgbutton_txtl{align-items:flex-start}
.imgbutton_txtc{align-items:center}
.imgbutton_txtr{align-items:flex-end}
.tv_list{box-shadow:inset 0 0 0 1px #C3E466;background-color:white}
.tv_listtable{box-shadow:inset 0 0 0 1px #E3E2E5;background-color:white}
.tv_listrow,.tv_listcell{position:absolute;overflow:hidden;background-color:white}
.tv_listline{position:absolute;background-color:#C3E466}
.tv_listcellline{position:absolute;background-color:#E3E2E5}
.tv_listtitle{position:absolute;left:0;top:0;right:0;height:43px;line-height:43px;padding-left:8px;box-sizing:border-box;background-color:#F0F0F0;white-space:nowrap;overflow:hidden}
.tv_listbody{position:absolute;left:0;top:43px;right:0;bottom:0}
.tv_listarrow,.tv_listdown{position:absolute;width:16px;height:16px}
.tv_listdown{right:10px;top:13px}
.tv_listarrow::before,.tv_listdown::before{content:"";position:absolute;left:1px;top:4px;width:7px;height:7px;box-sizing:border-box;border-top:2px solid #999999;border-right:2px solid #999999;transform:rotate(45deg)}
.tv_listdown::before{left:4px;top:2px;transform:rotate(135deg)}
.tv_caption{overflow:hidden;white-space:nowrap;text-align:left}
/* A progress bar: the sky-blue edge on white, and the done part over it from the box's own edge, as the canvas draws them */
.tv_progressbar[id] > .ui-progressbar{height:100%;border:none;border-radius:0;box-shadow:inset 0 0 0 1px #A6CAF0;background:white}
.tv_progressbar[id] > .ui-progressbar > .ui-progressbar-value{height:100%;margin:0;border:none;border-radius:0;background:#3c8dbc}
/* A slider: a 6 px light-blue track through the middle of its box and a white thumb with a grey edge across it, as the canvas draws them */
.tv_slider[id] > .ui-slider{position:absolute;border:none;border-radius:0;background:#C5D5EC}
.tv_slider[id] > .ui-slider-horizontal{left:0;right:0;top:50%;height:6px;margin-top:-3px}
.tv_slider[id] > .ui-slider-vertical{top:0;bottom:0;left:50%;width:6px;height:auto;margin-left:-3px}
.tv_slider[id] > .ui-slider > .ui-slider-handle{box-sizing:border-box;width:12px;height:20px;top:-7px;margin-left:-6px;border:1px solid #888888;border-radius:3px;background:white}
.tv_slider[id] > .ui-slider-vertical > .ui-slider-handle{width:20px;height:12px;top:auto;left:-7px;margin-left:0;margin-bottom:-6px}
.tv_tabs[id]:has(> .ui-tabs){border:none}
.tv_tabs[id] > .ui-tabs{height:100%;box-sizing:border-box;padding:0;border:1px solid #A6CAF0;border-radius:0}
.tv_tabs[id] > .ui-tabs > .ui-tabs-nav{padding:0;border:none;border-bottom:1px solid #A6CAF0;border-radius:0;background:none}
.tv_tabs[id] > .ui-tabs > .ui-tabs-nav > li{margin:0;border:1px solid #B0B0B0;border-bottom:none;border-radius:3px 3px 0 0;background:linear-gradient(#F4F4F4,#E2E2E2)}
.tv_tabs[id] > .ui-tabs > .ui-tabs-nav > li.ui-tabs-active{margin-bottom:-1px;padding-bottom:1px;background:white}
.tv_tabs[id] > .ui-tabs > .ui-tabs-nav > li > a{padding:4px 16px;color:black}
.imgbutton_txttop{justify-content:flex-start}
.imgbutton_txtbottom{justify-content:flex-end}
/* An accordion: headers 31 px high with their captions centred, the open one on the canvas's blue with a grey caption and the others on its grey, each with its arrow at the right, all in one light-blue frame open at the top */
:where(.tv_accordion){position:relative}
.tv_accordion[id]::after{content:"";position:absolute;left:0;top:0;right:0;bottom:0;border:1px solid #9BCDFF;border-top:none;pointer-events:none}
.tv_accordion[id] .ui-accordion-header{box-sizing:border-box;height:31px;margin:0;padding:0 24px;border:none;border-bottom:1px solid #C7C7C7;border-radius:0;background:linear-gradient(#F7F7F7,#E4E4E4);color:black;line-height:30px;text-align:center;white-space:nowrap;overflow:hidden}
.tv_accordion[id] .ui-accordion-header-active{border-bottom-color:#BBCBDB;background:linear-gradient(#599ED9,#3A699D);color:#808080}
.tv_accordion[id] .ui-accordion-header > a{color:inherit;text-decoration:none}
.tv_accordion[id] .ui-accordion-header > .ui-accordion-header-icon{display:none}
.tv_accordion[id] .ui-accordion-header::after{content:"";position:absolute;right:14px;top:11px;width:6px;height:6px;border-top:1px solid #999999;border-right:1px solid #999999;transform:rotate(45deg)}
.tv_accordion[id] .ui-accordion-header-active::after{top:9px;border-color:white;transform:rotate(135deg)}
.tv_accordion[id] .ui-accordion-content{border:none;border-radius:0}
/* A data grid's title row as the canvas draws it: a light-blue row of a line's height, its titles centred, also when they are empty */
.tv_datagrid[id] .ui-jqgrid-htable th{height:21px;background:#CEDDF0;text-align:center}
)";

// A button's colour style as the canvas paints it: one class per name of the standard palette
// (html5 and Jquery buttons and picture buttons, Ext picture buttons).
QByteArray buttonColourCss()
{
    // The result is plain text with bare line feeds; the caller passes it through crlf together
    // with the other sheets.
    QByteArray out;
    // A row named blue becomes .tv_btncolor_blue with the row's ground, edge and text colour. The
    // selector is a single class, the same weight as .tv_button, so it wins only by standing later
    // in the sheet. The two-class rules in kFlatLooksCss, such as .tv_tag.tv_btncolor_blue,
    // outweigh it wherever they stand.
    for (const colorstyles::StandardRow& r : colorstyles::kStandardRows)
        out += QByteArray(".tv_btncolor_") + r.name + "{background-color:" + r.ground + ";border-color:" + r.line + ";color:" + r.text + "}\n";
    return out;
}

// The markup of a tab control, which depends on the framework and so has no row in the template
// tables. The ids inside are fixed by the scripts that look them up, and the two forms differ in
// them: "_body" with an underscore here, "-tabs" and "-body" with a hyphen there.
QString tabsTemplate(const QString& fw)
{
    // The one inner element takes heads and sheets together. Roru.refreshContainer finds it as the
    // control's id plus "_body" and refreshes it once it carries the class ui-tabs, so the id and
    // the script have to change together.
    if (fw == QLatin1String("Jquery"))
        return QStringLiteral("<div id=\"$id$\" class=\"tv_tabs\"><div id=\"$id$_body\">$tabBody$</div></div>");
    // Used for html5 and Ext4.1. The heads are list items directly below the "-tabs" list and the
    // sheets go into the "-body" element, which is the shape siteTabs expects. The holes $TabLi$
    // and $TabBody$ start with a capital, unlike $tabBody$ in the Jquery form.
    return QStringLiteral("<div id=\"$id$\" class=\"tv_tabs\"><ul id=\"$id$-tabs\" class=\"tab_head\">$TabLi$</ul><div id=\"$id$-body\" class=\"tab_body\">$TabBody$</div></div>");
}

// Extra fields of some kinds' styles.
const QHash<QString, QList<QPair<QString, QString>>>& extraFields()
{
    // Built at the first call and kept for the rest of the run. The inner type is a list, not a
    // hash, so new elements are appended to a style in the order written here. A kind without an
    // entry yields an empty list from value(), and the loop in fillStyles does nothing for it.
    static const QHash<QString, QList<QPair<QString, QString>>> fields = {
        {"TJMenuH", {{"maxlevel", "2"}, {"hasMenuArrow", "true"}, {"active", "li"}}},
        {"TJMenuV", {{"maxlevel", "3"}, {"hasMenuArrow", "false"}, {"active", "a"}}},
        {"TJTable", {{"trclass", "tr_odd,tr_even,"}, {"tdclass", ""}, {"header", "false"}}},
        {"TJTextLi", {{"bullet", "order"}, {"span", "ListNum;ListTitle"}}},
        {"TJTabControl", {{"bodyStyle", "display:none"}, {"bodyStyleAction", "display:block"}, {"liClass", "tab_li"}, {"liClassAction", "tab_li active"}}},
    };
    return fields;
}

// Script and library fields of some kinds' styles on html5 and Jquery: the page script fills
// "javascript" templates (@id@ and the kind's hole), "type" is the check-box plug-in's option
// object, "css"/"js" name the library files the style brings (source folders by kind).
struct ScriptField {
    // fillStyles searches this text for the framework's letter, so "hj" applies to both and the
    // order of the letters does not matter. Ext4.1 is looked up as '-', which must therefore not
    // appear here.
    const char* frameworks; // letters: h html5, j Jquery
    const char* kind;
    // The name of the child element set in the style. Two rows with the same kind, field and
    // framework would not add up: the later one overwrites the earlier.
    const char* field;
    // Stored without being interpreted. The marks between @ signs, such as @id@ and @#13@, go into
    // the data file as they are.
    const char* value;
};
// Rows are applied in table order after extraFields, and a field that the style does not have yet
// is appended, so this order is also the order of new elements. The script file names have to
// match the files written by writeScriptLibrary, for instance siteTabs.js and tvcheckbox.js.
const ScriptField kScriptFields[] = {
    {"hj", "TJTreeView", "css", "zTreeStyle.css"},
    {"hj", "TJTreeView", "js", "jquery.ztree.all.min.js"},
    {"hj", "TJDataGrid", "css", "ui.jqgrid.css"},
    {"hj", "TJDataGrid", "js", "jquery.jqgrid.min.js"},
    {"hj", "TJDataGrid", "javascript", "$(function(){@datagridParameters@});"},
    // The dialog widget takes its position as an object: the page script's [left, top] places it
    // on the page as the canvas shows it (kept inside the window), a name or pair of names
    // in the window.
    {"hj", "TJDialog", "javascript",
     "$(function(){@#13@@#9@var o = @dialogParameters@, p = o.position, page = $(\"#@id@\").closest('.tv_page');@#13@"
     "@#9@if (Array.isArray(p) && typeof p[0] === 'number')@#13@"
     "@#9@@#9@o.position = {my: 'left top', at: 'left+' + p[0] + ' top+' + p[1], of: page.length ? page : window};@#13@"
     "@#9@else if (p)@#13@"
     "@#9@@#9@o.position = {my: [].concat(p).join(' '), at: [].concat(p).join(' '), of: window};@#13@"
     "@#9@$(\"#@id@\").dialog(o);@#13@});"},
    {"hj", "TJDateTimePicker", "javascript", "$(function(){@#13@@#9@$(\"#@id@\").datepicker({dateFormat:'@dateFormat@'});@#13@});"},
    {"j", "TJCheckBox", "type", "{skin:'default'}"},
    {"j", "TJCheckBox", "js", "tvcheckbox.js"},
    {"hj", "TJHtmlEditor", "js", "tvhtmleditor.js"},
    {"h", "TJTabControl", "js", "siteTabs.js"},
    // html5 border layouts use the layout plug-in as well.
    {"h", "TJContainer", "js", "jquery.layout.js"},
    {"h", "TJRegion", "js", "jquery.layout.js"},
};

// The same body for html5, Jquery and Ext4.1. The wrapper's class tv_page carries weight:
// kCommonCss makes it position:relative, so the components' absolute left and top count from it,
// and the dialog script finds the page with closest('.tv_page').
QString bodyTemplate()
{
    return QStringLiteral("<body$bodyEvent$$pageBackground$>$#13$<div id=\"$pagename$\" class=\"tv_page\" style=\"$pageWidthAlign$\">$body$$bodyScript$$#13$</div>$#13$</body>");
}

// Sets the text of the first child with this name, or adds the child at the end if there is none.
// Since it replaces and does not append a second one, filling the same document again leaves it
// unchanged. The node is a light handle passed by value; the change lands in the caller's
// document.
void setChildText(pugi::xml_node parent, const char* name, const QString& text)
{
    // child() returns an empty handle when no element has the name, and that is what the test
    // below sees.
    pugi::xml_node c = parent.child(name);
    if (!c)
        c = parent.append_child(name);
    // The value is stored as text, not as child elements: markup such as <div> is escaped when the
    // document is saved and comes back as the same characters when it is read.
    c.text().set(text.toUtf8().constData());
}

// Rewrites componentstyle.xml in place: the file must exist, as it decides which kinds and styles
// there are, and the tables only supply their contents. For each style it picks markup and rule,
// cleans out old extra rules, then adds the kind's further fields. Kinds found only in the tables
// are not added.
void fillStyles(const QString& dataDir)
{
    const QString path = dataDir + QStringLiteral("/componentstyle/componentstyle.xml");
    pugi::xml_document doc;
    // parse_declaration keeps the file's own XML declaration as a node, so it is saved again as it
    // was; dropped at loading, pugixml would write its own short one. The default flags do not
    // keep XML comments, so comments in the file are gone after the run.
    if (!doc.load_file(path.toLocal8Bit().constData(), pugi::parse_default | pugi::parse_declaration)) {
        std::fprintf(stderr, "datagen: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    // Both hashes point into the static tables and copy nothing. They stay separate because Ext4.1
    // must see the shared row of a kind even where a flat one exists.
    QHash<QString, const Template*> byKind, flat;
    for (const Template& t : kTemplates)
        byKind.insert(QString::fromUtf8(t.kind), &t);
    for (const Template& t : kFlatTemplates)
        flat.insert(QString::fromUtf8(t.kind), &t);
    // The Bootstrap and MUI elements are not visited, so whatever the file holds for them is saved
    // again with its content unchanged.
    for (const char* fwName : {"html5", "Jquery", "Ext4.1"}) {
        const QString fw = QString::fromUtf8(fwName);
        // If the document lacks this framework, the handle is empty and the loop below runs zero
        // times, without a message.
        pugi::xml_node fwNode = doc.document_element().child(fwName);
        // Only nodes below kind are added or removed inside the loop, so stepping on with
        // next_sibling still visits each kind once.
        for (pugi::xml_node kind = fwNode.first_child(); kind; kind = kind.next_sibling()) {
            const QString k = QString::fromUtf8(kind.name());
            // This element holds files for the framework as a whole, not styles of a component. It
            // therefore leaves the loop before the style handling, with its js field set only for
            // html5.
            if (k == QLatin1String("public")) {
                // html5 page scripts call the resize object too: every html5 page loads it.
                if (fw == QLatin1String("html5"))
                    setChildText(kind, "js", QStringLiteral("resizeComponents.js"));
                // Without this, the children of the element would be treated as styles and be
                // given html and config elements.
                continue;
            }
            // The content depends on the framework and kind alone, never on the style, so a kind
            // with several styles gets the same markup and rules in each of them.
            for (pugi::xml_node style = kind.first_child(); style; style = style.next_sibling()) {
                // The page body takes only its markup; a config element already in the style is
                // left as it is.
                if (k == QLatin1String("TBody")) {
                    setChildText(style, "html", bodyTemplate());
                    continue;
                }
                // Flat row first for html5 and Jquery, shared row otherwise. TJButton on html5
                // takes the flat row, which adds $buttonColor$; on Ext4.1 it takes the shared one;
                // TJEdit has no flat row and uses the shared one in all three. A kind in neither
                // table gives a null pointer, which the next steps test.
                const Template* t = fw != QLatin1String("Ext4.1") && flat.contains(k) ? flat.value(k) : byKind.value(k);
                // The generic element drops the first two letters of the kind and lowers the rest:
                // TJChart, which has no row, becomes a div with the class tv_chart. On Ext4.1 this
                // also catches kinds that have only a flat row, so TJSwitch gives an empty div
                // with the class tv_switch there.
                QString html = t ? QString::fromUtf8(t->html)
                                 : QStringLiteral("<div id=\"$id$\" class=\"tv_") + k.mid(2).toLower() + QStringLiteral("\"$event$></div>");
                // The tab control has no row, so the line above has just made a generic div of it;
                // this replaces that with the markup whose class is tv_tabs, the name used in the
                // style sheets.
                if (k == QLatin1String("TJTabControl"))
                    html = tabsTemplate(fw);
                setChildText(style, "html", html);
                // The first character decides: TJLabel brings its own rule, TJButton has an empty
                // one and gets kBox + kText, and so does a kind without a row. The three kinds
                // tested below then override this, so they have to follow it.
                QString config = t && *t->config ? QString::fromUtf8(t->config) : kBox + kText;
                // On Ext4.1 the first level's picture lies on the bar itself. On html5 and Jquery
                // the bar keeps only its box, since kFlatRules puts the pictures on the items.
                if (k == QLatin1String("TJMenuH"))
                    config = fw == QLatin1String("Ext4.1") ? kBox + QStringLiteral("$backgroundLevel1$") : kBox;
                // Replaces the default rule, so the font holes of kText are left out for a tab
                // control and $tabsWidth$ is added.
                if (k == QLatin1String("TJTabControl"))
                    config = kBox + QStringLiteral("$tabsWidth$");
                // Here too the replacement leaves out kText: the rule is the box and the border
                // hole alone.
                if (k == QLatin1String("TJTreeView") || k == QLatin1String("TJChart"))
                    config = kBox + QStringLiteral("$treeBoder$");
                // The first config element is the main rule and is reused with whatever attributes
                // it has; only a missing one is created.
                pugi::xml_node c = style.child("config");
                if (!c) {
                    c = style.append_child("config");
                    // The main rule applies to the component's own element, so a new one is named
                    // by the bare id, while the extra rules below carry longer selectors.
                    c.append_attribute("name") = "$id$";
                }
                c.text().set(config.toUtf8().constData());
                // Removes the config elements after the main one, including the extra rules an
                // earlier run has added. Without it each run would add another five rules to a
                // TJMenuH style. It has to come before the insertion below, or it would delete the
                // new ones.
                while (c.next_sibling("config"))
                    style.remove_child(c.next_sibling("config"));
                // Ext4.1 gets no extra rules, but the removal above applies to it as well, so a
                // style there ends with exactly one config element.
                if (fw != QLatin1String("Ext4.1"))
                    for (const FlatRule& r : kFlatRules)
                        if (k == QLatin1String(r.kind)) {
                            // Inserted directly behind the last rule written, not at the end of
                            // the style, so the config elements stay together ahead of the fields
                            // that follow.
                            pugi::xml_node extra = style.insert_child_after("config", c);
                            extra.append_attribute("name") = r.selector;
                            extra.text().set(r.body);
                            // Moving c on keeps the table's order. If each rule went in behind the
                            // main one, the five menu rules would end up reversed.
                            c = extra;
                        }
                // These fields go to all three frameworks, unlike the script fields below. An
                // element already in the style gets the new text in its old place.
                for (const auto& f : extraFields().value(k))
                    setChildText(style, f.first.toUtf8().constData(), f.second);
                // Ext4.1 needs a letter that occurs in no row. It must not be '\0', because strchr
                // finds the terminating zero of each string and would then match every row.
                const char letter = fw == QLatin1String("html5") ? 'h' : fw == QLatin1String("Jquery") ? 'j' : '-';
                for (const ScriptField& f : kScriptFields)
                    if (k == QLatin1String(f.kind) && std::strchr(f.frameworks, letter))
                        setChildText(style, f.field, QString::fromUtf8(f.value));
            }
        }
    }
    // Collects the saved document in memory so that put() does the writing. The file then goes
    // through the same folder creation, size test and error exit as the other data files, and it
    // is truncated only when the whole text is ready.
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        // pugixml hands the document over in pieces, so the bytes are appended and not assigned;
        // the pieces carry no terminating zero, hence the explicit size.
        void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    } w;
    // format_no_empty_element_tags writes an element without text as a pair of tags,
    // <html></html>, and not as <html/>. Indenting with tabs gives the same layout whatever
    // spacing the file had before.
    doc.save(w, "\t", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    put(path, w.bytes);
}

// ---- colour styles ----

struct ColourStyle {
    // Serves twice, as element name in colorstyle.xml and as folder name below componentstyle, so
    // its spelling must fit both.
    const char* framework;
    const char* name;
    // The folder of the style inside its framework's folder. The name beside it may repeat between
    // frameworks, but this one must be unique within a framework, or two styles would write the
    // same files.
    const char* folder;
    // Also makes the name of the preview picture: 3 gives style3.png. The rows use 0 to 8, once
    // each, so no two styles share a preview.
    int imageindex;
};
// One table feeds both the index in colorstyle.xml and the folders on disk, so a new row brings
// both. Its framework must also be in the list that writeColourStyles walks through, or the
// folders would appear without an index entry.
const ColourStyle kColourStyles[] = {
    {"html5", "默认", "default", 0},   {"Jquery", "默认", "default", 1},
    {"Ext4.1", "默认", "default", 2},  {"Ext4.1", "access", "access", 3},
    {"Ext4.1", "crisp", "crisp", 4},   {"Ext4.1", "crisp-touch", "crisp-touch", 5},
    {"Ext4.1", "neptune-touch", "neptune-touch", 6},
    {"Bootstrap", "默认", "default", 7}, {"Mobile_Html5_MUI", "默认", "default", 8},
};

// The default scheme's colours per label: foreground, background, top, bottom, left, right border.
const char* const kSchemeColours[colorscheme::kLabelCount][colorscheme::kColourCount] = {
    {"#333333", "#FFFFFF", "", "", "", ""},                                    // 文本
    {"#FFFFFF", "#3C8DBC", "#367FA9", "#367FA9", "#367FA9", "#367FA9"},        // 按钮
    {"#333333", "#FFFFFF", "#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC"},        // 多行编辑框
    {"#333333", "#FFFFFF", "#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC"},        // 单行编辑框
    {"#333333", "#FFFFFF", "", "", "", ""},                                    // 单选框
    {"#333333", "#FFFFFF", "", "", "", ""},                                    // 复选框
    {"#333333", "#FFFFFF", "#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC"},        // 列表
    {"#333333", "#FFFFFF", "#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC"},        // 下拉框
    {"#333333", "#FFFFFF", "#DDDDDD", "#DDDDDD", "#DDDDDD", "#DDDDDD"},        // 树
    {"#FFFFFF", "#2F4050", "#2F4050", "#2F4050", "#2F4050", "#2F4050"},        // 横向菜单
    {"#FFFFFF", "#2F4050", "#2F4050", "#2F4050", "#2F4050", "#2F4050"},        // 纵向菜单
    {"#333333", "#FFFFFF", "#DDDDDD", "#DDDDDD", "#DDDDDD", "#DDDDDD"},        // 表格
    {"#3C8DBC", "", "", "", "", ""},                                           // 链接
    {"#333333", "#F5F5F5", "#E3E3E3", "#E3E3E3", "#E3E3E3", "#E3E3E3"},        // 块
    {"#333333", "#FFFFFF", "#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC"},        // 日期
    {"#333333", "#FFFFFF", "#DDDDDD", "#DDDDDD", "#DDDDDD", "#DDDDDD"},        // 选项卡
};

// Writes the list of colour styles per framework, then the default colour scheme with one
// component element per label. The XML is joined as text and nothing is escaped, so the names in
// the tables must not contain characters such as & or <.
void writeColourStyles(const QString& dataDir)
{
    // The literals carry their own CR LF here, unlike the sheets and scripts that go through crlf.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<colorstyle>\r\n";
    // The framework elements appear in this order, whatever the order of the table, and a
    // framework without a row would still get its empty element.
    for (const char* fw : {"html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"}) {
        x += "\t<" + QByteArray(fw) + ">\r\n";
        // The whole table is filtered for each framework, so styles keep their table order. The
        // access row gives the name access, the folder access, the image index 3 and the preview
        // style3.png.
        for (const ColourStyle& s : kColourStyles)
            if (qstrcmp(s.framework, fw) == 0)
                x += "\t\t<style>\r\n\t\t\t<name>" + QByteArray(s.name) + "</name>\r\n\t\t\t<folder>" + s.folder +
                     "</folder>\r\n\t\t\t<imageindex>" + QByteArray::number(s.imageindex) +
                     "</imageindex>\r\n\t\t\t<preview>style" + QByteArray::number(s.imageindex) +
                     ".png</preview>\r\n\t\t</style>\r\n";
        x += "\t</" + QByteArray(fw) + ">\r\n";
    }
    // The colour scheme "默认" of the scheme manager, beside the framework elements.
    x += "\t<style>\r\n\t\t<name>默认</name>\r\n\t\t<file></file>\r\n\t\t<components>\r\n";
    // Row i of kSchemeColours belongs to kLabels[i]; nothing but the position links them.
    // Inserting or moving a label therefore means changing both tables alike, or the colours land
    // on the wrong component.
    for (int i = 0; i < colorscheme::kLabelCount; ++i) {
        x += "\t\t\t<component>\r\n\t\t\t\t<name>" + QByteArray(colorscheme::kLabels[i]) + "</name>\r\n";
        // The column order is that of kColourFields in the same way. An empty colour still writes
        // its element, just without text, so each component has the same set of fields.
        for (int c = 0; c < colorscheme::kColourCount; ++c)
            x += "\t\t\t\t<" + QByteArray(colorscheme::kColourFields[c]) + ">" + kSchemeColours[i][c] + "</" +
                 QByteArray(colorscheme::kColourFields[c]) + ">\r\n";
        x += "\t\t\t</component>\r\n";
    }
    x += "\t\t</components>\r\n\t</style>\r\n";
    x += "</colorstyle>\r\n";
    // Handed over without crlf, because the lines already end in CR LF and a second pass would
    // double the carriage returns.
    put(dataDir + QStringLiteral("/colorstyle/colorstyle.xml"), x);
}

// Class rules of the markup templates, shared by the colour styles.
const char* kCommonCss = R"(@charset "utf-8";
/* Shared classes of generated pages */
.Panelbox_L{float:left}
.Panelbox_R{float:right}
.Panels4{margin-left:auto;margin-right:auto}
.Panels5{width:100%;height:100%}
.border_radius_3{border-radius:3px}
.border_radius_5{border-radius:5px}
.border_radius_8{border-radius:8px}
.border_radius_yuan{border-radius:50%}
.btn_font2{font-size:13px}
.btn_font3{font-size:14px}
.btn_font4{font-size:16px}
.border_grain01{border:1px solid #ccc}
.border_grain02{border:1px dashed #ccc}
.tv_page{position:relative;min-height:100%}
.tv_button{cursor:pointer;border:1px solid #bbb;background:#f5f5f5}
.tv_panel,.tv_extpanel,.tv_toolbar,.tv_dialog{overflow:hidden}
.tv_extpanel_title,.tv_dialog_title{height:26px;line-height:26px;padding:0 6px;background:#eee}
.j_morelink{float:right}
.imgbutton{display:table-cell;cursor:pointer;background-repeat:no-repeat}
.btntxt_color1{color:#666}
.btntxt_color2{color:#000}
.button_border1{border:1px solid #333}
.button_border2{border:1px solid #ddd}
.button_border3:hover{border:1px solid #999}
.button_border4{border:none}
.tv_table{border-collapse:collapse}
.tv_menuh ul,.tv_menuv ul{list-style:none;margin:0;padding:0}
.tv_menuh li{float:left;position:relative}
.tv_menuh li ul{display:none;position:absolute}
.tv_menuh li:hover > ul{display:block}
.tv_textli ul{list-style:none;margin:0;padding:0}
.tab_head{list-style:none;margin:0;padding:0}
.tab_head li{float:left;padding:4px 10px;cursor:pointer}
.tab_head li.active{font-weight:bold}
.tlayout_noborder{border:none}
)";

// Writes three groups of files: a folder for each colour style, the comment viewer once per
// framework, and the client-side paging store for Ext4.1. A folder is created by writing a file
// into it, so one that has to exist empty gets an empty .gitkeep.
void writeColourFolders(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/componentstyle/");
    // The component folders of a Jquery colour style. Entry i goes with entry i of mergedFiles:
    // TJGroupBox, at index 3, gets formset.css.
    const QStringList mergedFolders{"TJLink",  "TJPanel",   "TJExtPanel", "TJGroupBox", "TJTable",     "TJButton",
                                    "TJImageButton", "TJEdit", "TJMemo", "TJLabel",   "TJMutiText",  "TJCheckBox",
                                    "TJRadioButton", "TJMenuH", "TJMenuV", "TJImages", "TJTextLi",   "TJListBox",
                                    "TJComboBox", "TJTabControl", "TJDialog", "TJDateTimePicker", "TJToolbar",
                                    "TJSeparator", "TJAccordion"};
    // Must stay as long as mergedFolders, 25 entries now, since the loop below counts the folders
    // and reads this list with the same index. Text.css stands here twice on purpose of that
    // pairing: TJLabel and TJMutiText each have a copy in their own folder.
    const QStringList mergedFiles{"link.css",  "panel.css",  "extpanel.css", "formset.css",  "table.css",
                                  "button.css", "imgbutton.css", "Edit.css",  "memo.css",     "Text.css",
                                  "Text.css",  "checkbox.css", "RadioButton.css", "MenuH.css", "MenuV.css",
                                  "timage.css", "Tlist.css",  "datalist.css", "combobox.css", "tabs.css",
                                  "dialog.css", "datepicker.css", "toolbar.css", "separator.css", "accordion.css"};
    for (const ColourStyle& s : kColourStyles) {
        const QString fw = QString::fromUtf8(s.framework);
        // For the crisp row this ends in componentstyle/Ext4.1/crisp/. The closing slash is part
        // of it, so the names below are simply appended.
        const QString base = root + fw + QLatin1Char('/') + QString::fromUtf8(s.folder) + QLatin1Char('/');
        // Bootstrap and MUI colour styles: the folders their runs copy from; the libraries come from sitelib.
        if (fw == QLatin1String("Bootstrap") || fw == QLatin1String("Mobile_Html5_MUI")) {
            // The file has no content; it is there because put() creates the folders leading to
            // it.
            put(base + QStringLiteral("public/css/images/.gitkeep"), QByteArray());
            put(base + QStringLiteral("colorImages/.gitkeep"), QByteArray());
            // Leaves before the shared sheets, so css.css and the Flash files exist only for
            // html5, Jquery and Ext4.1.
            continue;
        }
        // The same division as in fillStyles: html5 and Jquery use the flat templates, so they
        // need the sheets written for that markup, and Ext4.1 does not.
        const bool flat = fw != QLatin1String("Ext4.1");
        // The order of the parts is the cascade. @charset counts only at the very start, so
        // kCommonCss leads. .tv_button has #f5f5f5 there, then #D7E3F9 from kFlatCss, then the
        // ground of its colour class; these selectors weigh the same, so the last one wins. Moving
        // the colours ahead of kFlatCss would paint each coloured button in the default blue. crlf
        // runs once, over the joined text.
        put(base + QStringLiteral("public/css/css.css"),
            crlf((QByteArray(kCommonCss) + (flat ? QByteArray(kFlatCss) : QByteArray()) + buttonColourCss() + kButtonIconCss +
                  (flat ? kFlatLooksCss : "")).constData()));
        put(base + QStringLiteral("public/css/movie.css"), crlf("@charset \"utf-8\";\n/* Flash movies */\n.tv_movie{position:absolute}\n"));
        put(base + QStringLiteral("public/css/css3.css"), crlf("@charset \"utf-8\";\n/* Rounded corners and shadows */\n.tv_shadow{box-shadow:0 1px 3px #999}\n"));
        put(base + QStringLiteral("public/css/reset.css"), crlf("@charset \"utf-8\";\nhtml,body{margin:0;padding:0}\nimg{border:0}\n"));
        put(base + QStringLiteral("public/css/jqueryui.css"), crlf("@charset \"utf-8\";\n/* jQuery UI theme of this colour style */\n.ui-widget{font-size:12px}\n"));
        // html5 and Jquery pages show a Flash movie's place as the canvas draws it.
        put(base + QStringLiteral("public/css/TFlash.css"),
            flat ? crlf("@charset \"utf-8\";\n.tv_flash{position:absolute;display:flex;align-items:center;justify-content:center;box-sizing:border-box;"
                        "margin:0;padding:4px;border:1px solid #A9A9A9;background-color:#A4A0A0;color:white;text-align:center;overflow-wrap:anywhere}\n")
                 : crlf("@charset \"utf-8\";\n.tv_flash{position:absolute}\n"));
        put(base + QStringLiteral("public/css/layout-default.css"), crlf("@charset \"utf-8\";\n.ui-layout-pane{background:#fff}\n"));
        put(base + QStringLiteral("public/css/tlayout.css"), crlf("@charset \"utf-8\";\n.tlayout_style1{position:relative;margin:0 auto}\n.tlayout_style2{position:fixed}\n.tlayout_style3{float:left}\n.tlayout_style4{float:right}\n"));
        // drawFlash puts a paragraph in front of the script that calls it. It finds that script
        // through document.currentScript, which is null inside callbacks, so it works only when
        // called directly while the page loads. For "movies/intro" the flat version shows
        // "intro.swf", since it cuts after the last slash, and "flash" for an empty name; the
        // Ext4.1 version shows the whole path.
        put(base + QStringLiteral("public/js/flashshow.js"),
            flat ? crlf("// Stands in for a Flash movie where the script stands, as the designer's canvas does: browsers\n"
                        "// play no Flash, so the place shows the movie's name (or \"flash\") on grey.\n"
                        "function drawFlash(movie, parameter, width, height) {\n"
                        "    var name = movie.substring(movie.lastIndexOf('/') + 1);\n"
                        "    var p = document.createElement('p');\n    p.className = 'tv_flash';\n    p.style.width = width + 'px';\n"
                        "    p.style.height = height + 'px';\n    p.appendChild(document.createTextNode(name ? name + '.swf' : 'flash'));\n"
                        "    var s = document.currentScript;\n    if (s && s.parentNode) s.parentNode.insertBefore(p, s);\n}\n")
                 : crlf("// Writes a Flash movie's object element where the script stands.\nfunction drawFlash(movie, parameter, width, height) {\n"
                        "    var p = document.createElement('p');\n    p.className = 'tv_flash';\n    p.style.width = width + 'px';\n"
                        "    p.style.height = height + 'px';\n    p.appendChild(document.createTextNode(movie + '.swf'));\n"
                        "    var s = document.currentScript;\n    if (s && s.parentNode) s.parentNode.insertBefore(p, s);\n}\n"));
        // An object of the expected name whose embedSWF does nothing, so a page script that calls
        // it runs on without an error.
        put(base + QStringLiteral("public/js/swfobject.js"), crlf("// Flash is not played; the page keeps its place.\nvar swfobject = { embedSWF: function () {} };\n"));
        put(base + QStringLiteral("colorImages/.gitkeep"), QByteArray());
        // Only Jquery gets a sheet per component. Each holds a comment and an empty rule named
        // after the kind, for example #tv_menuh for TJMenuH, so the file exists without changing
        // how anything looks.
        if (fw == QLatin1String("Jquery"))
            for (int i = 0; i < mergedFolders.size(); ++i)
                put(base + mergedFolders[i] + QStringLiteral("/css/") + mergedFiles[i],
                    crlf(("@charset \"utf-8\";\n/* " + mergedFolders[i] + " */\n#tv_" + mergedFolders[i].mid(2).toLower() + "{}\n").toUtf8().constData()));
        if (fw == QLatin1String("Jquery"))
            put(base + QStringLiteral("Tbody/css/body.css"), crlf("@charset \"utf-8\";\nbody{margin:0}\n"));
        if (fw == QLatin1String("Ext4.1"))
            put(base + QStringLiteral("extcss/.gitkeep"), QByteArray());
    }
    // Files of one framework: the comment viewer.
    for (const char* fw : {"html5", "Jquery", "Ext4.1", "Bootstrap", "Mobile_Html5_MUI"}) {
        // One level above the colour style folders, so the styles of a framework share a single
        // copy of the viewer.
        const QString base = root + QString::fromUtf8(fw) + QStringLiteral("/public/");
        // The script below sets only left and top on these two classes, so position:absolute has
        // to stay in this sheet. The box has the higher z-index, 9999 against 9998, so an open
        // comment covers the marks near it.
        put(base + QStringLiteral("css/comment.css"),
            crlf("@charset \"utf-8\";\n.tvinfo_box{position:absolute;z-index:9999;max-width:260px;padding:6px 8px;background:#fffbe6;border:1px solid #e5c46a;font-size:12px}\n"
                 ".tvinfo_mark{position:absolute;z-index:9998;width:16px;height:16px;border-radius:8px;background:#e5a400;color:#fff;font-size:11px;text-align:center;cursor:pointer}\n"));
        // Marks are numbered by array position: with an empty second entry, the page shows 1 and
        // 3. The positions are window coordinates plus the scroll offset, which makes them page
        // coordinates, and the box starts 18 pixels further right to clear the 16 pixel mark. The
        // inner function call binds each click to its own box, as the loop's var would otherwise
        // leave them all with the last one.
        put(base + QStringLiteral("js/comment.js"),
            crlf("// Shows the page's comments beside the elements they are about.\n"
                 "function tvtool_info(options) {\n"
                 "    this.options = options || {};\n"
                 "    var data = this.options.data || [];\n"
                 "    var show = function () {\n"
                 "        for (var i = 0; i < data.length; i++) {\n"
                 "            if (!data[i]) continue;\n"
                 "            var target = document.getElementById(data[i].id);\n"
                 "            var mark = document.createElement('div');\n"
                 "            mark.className = 'tvinfo_mark';\n"
                 "            mark.appendChild(document.createTextNode(String(i + 1)));\n"
                 "            var box = document.createElement('div');\n"
                 "            box.className = 'tvinfo_box';\n"
                 "            box.style.display = 'none';\n"
                 "            box.innerHTML = data[i].infoconten;\n"
                 "            mark.onclick = (function (b) { return function () { b.style.display = b.style.display === 'none' ? 'block' : 'none'; }; })(box);\n"
                 "            if (target) {\n"
                 "                var r = target.getBoundingClientRect();\n"
                 "                mark.style.left = (r.left + window.pageXOffset) + 'px';\n"
                 "                mark.style.top = (r.top + window.pageYOffset) + 'px';\n"
                 "                box.style.left = (r.left + window.pageXOffset + 18) + 'px';\n"
                 "                box.style.top = (r.top + window.pageYOffset) + 'px';\n"
                 "            }\n"
                 "            document.body.appendChild(mark);\n"
                 "            document.body.appendChild(box);\n"
                 "        }\n"
                 "    };\n"
                 "    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', show); else show();\n"
                 "}\n"));
    }
    // Every load goes through loadRecords: the store keeps all records and shows one page of
    // them, the first from the first load on; a page turn shows the next without the proxy.
    put(root + QStringLiteral("Ext4.1/public/js/Ext.ux.data.PagingStore.js"),
        crlf("// A store that pages its own data on the client.\n"
             "Ext.define('Ext.ux.data.PagingStore', {\n"
             "    extend: 'Ext.data.Store',\n"
             "    alias: 'store.pagingstore',\n"
             "    loadRecords: function (records, options) {\n"
             "        var me = this;\n"
             "        me.allData = options && options.addRecords ? (me.allData || []).concat(records) : records.slice();\n"
             "        me.showPage(options);\n"
             "    },\n"
             "    loadPage: function (page, options) {\n"
             "        var me = this;\n"
             "        me.currentPage = page;\n"
             "        me.showPage();\n"
             "        me.fireEvent('load', me, me.getRange(), true);\n"
             "        if (options && options.callback) options.callback.call(options.scope || me, me.getRange(), null, true);\n"
             "    },\n"
             "    showPage: function (options) {\n"
             "        var me = this, all = me.allData || [], size = me.getPageSize ? me.getPageSize() : me.pageSize,\n"
             "            start = ((me.currentPage || 1) - 1) * size;\n"
             "        me.totalCount = all.length;\n"
             "        Ext.ux.data.PagingStore.superclass.loadRecords.call(me, size ? all.slice(start, start + size) : all,\n"
             "            Ext.apply({}, { addRecords: false }, options));\n"
             "    },\n"
             "    getTotalCount: function () { return this.allData ? this.allData.length : 0; }\n"
             "});\n"));
}

// Writes the files from which pages and the index page are made. Marks such as @title@ and
// @treeview@ are left in the text for the generator to replace, so their spelling is a contract
// with it.
void writePageTemplates(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/componentstyle/");
    // Page files start empty: the writers put everything after these bytes.
    put(root + QStringLiteral("blank.html"), QByteArray());
    put(root + QStringLiteral("blankjs.htm"), QByteArray());
    // The component rules are added behind this head, so the @charset line stays first, the only
    // place where it counts.
    put(root + QStringLiteral("config.css"), crlf("@charset \"utf-8\";\n/* Site style sheet: the rules of every page's components follow. */\n"));
    // The order at the end of the body matters: the elements come first, then the script that
    // defines treeData and sizeData, then index_tree.js, which reads them as soon as it loads.
    // That script also looks for the ids mainframe and zhushiframe, which this text does not
    // contain, so the replaced iframe marks have to bring them. The page loads it from
    // index_AllHtmlFile/, not from the folder it is written to below.
    put(root + QStringLiteral("index_AllHtmlFile.htm"), crlf(R"(<!DOCTYPE html>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>@title@</title>
<style>
body{margin:0;padding:0;font-family:Microsoft YaHei, tahoma, arial, sans-serif;font-size:12px}
#side{position:absolute;left:0;top:0;bottom:0;width:240px;overflow:auto;border-right:1px solid #ddd;background:#fafafa}
#side h2{font-size:14px;margin:8px 10px;color:#00aacc}
#side ul{list-style:none;margin:0;padding-left:14px}
#side li{line-height:22px;white-space:nowrap}
#side a{color:#333;text-decoration:none}
#side a.current{color:#00aacc;font-weight:bold}
#side select{margin:6px 10px}
#main{position:absolute;left:241px;top:0;right:0;bottom:0;overflow:auto;background:#f0f0f0}
#frameBox{margin:0 auto;height:100%;background:#fff}
#noteBox{display:none;position:absolute;right:0;top:0;bottom:0;width:320px;border-left:1px solid #ddd;background:#fff}
</style>
</head>
<body>
<div id="side">
<h2>@projectName@</h2>
<select id="sizeList"></select>
<ul id="tree"></ul>
</div>
<div id="main"><div id="frameBox">@iframe1@</div></div>
<div id="noteBox">@iframe2@</div>
<script type="text/javascript">
var treeData = [
			@treeview@
];
var sizeData = [
		@selectlist@
];
</script>
<script type="text/javascript" src="index_AllHtmlFile/index_tree.js"></script>
</body>
</html>
)"));
    // The tree is built in one pass, so an entry must come after its parent in treeData; one whose
    // pid is not known yet is hung at the top level. A size is "width,height": "375,667" sets
    // 375px by 667px, and "all" or nothing sets the full width. A page's own preview size goes
    // before the one in the select box, unless it is "all". The click handler returns false, so
    // the link itself is not followed.
    put(root + QStringLiteral("indexUses/tree/index_tree.js"), crlf(R"(// Page tree and preview size of the index page; reads treeData and sizeData.
(function () {
    var tree = document.getElementById('tree');
    var sizes = document.getElementById('sizeList');
    var box = document.getElementById('frameBox');
    var note = document.getElementById('noteBox');
    var frame = document.getElementById('mainframe');
    var noteFrame = document.getElementById('zhushiframe');
    var nodes = {};
    function setSize(value) {
        if (!value || value === 'all') { box.style.width = '100%'; return; }
        var wh = String(value).split(',');
        box.style.width = wh[0] + 'px';
        box.style.height = wh[1] + 'px';
    }
    for (var i = 0; i < sizeData.length; i++) {
        var o = document.createElement('option');
        o.value = sizeData[i].value;
        o.appendChild(document.createTextNode(sizeData[i].name));
        sizes.appendChild(o);
    }
    sizes.onchange = function () { setSize(sizes.value); };
    function open(entry, link) {
        var links = tree.getElementsByTagName('a');
        for (var k = 0; k < links.length; k++) links[k].className = '';
        link.className = 'current';
        frame.src = entry.url;
        setSize(entry.previewmode && entry.previewmode.settingwh !== 'all' ? entry.previewmode.settingwh : sizes.value);
        if (entry.zhushiurl) { note.style.display = 'block'; noteFrame.src = entry.zhushiurl; }
        else note.style.display = 'none';
    }
    for (var j = 0; j < treeData.length; j++) {
        var e = treeData[j];
        var li = document.createElement('li');
        var a = document.createElement('a');
        a.href = e.url;
        a.target = 'mainframe';
        a.appendChild(document.createTextNode(e.value));
        a.onclick = (function (entry, link) { return function () { open(entry, link); return false; }; })(e, a);
        li.appendChild(a);
        var ul = document.createElement('ul');
        li.appendChild(ul);
        nodes[e.id] = ul;
        var parent = nodes[e.pid];
        (parent || tree).appendChild(li);
    }
})();
)"));
    // The time is put together by hand because the browser's own date text depends on its
    // language. getMonth() counts from 0, hence the + 1, and two() pads, so 9 becomes "09". The
    // text is added behind what the footer already holds, and a page without the element
    // homefooter is left alone.
    put(root + QStringLiteral("indexUses/tree/home.js"), crlf(R"(// Home page: the footer names the browser's time of opening, written as the page's
// generation time is (2024-05-01 09:30:05), whatever the browser's language.
(function () {
    function two(n) { return (n < 10 ? '0' : '') + n; }
    function fill() {
        var f = document.getElementById('homefooter');
        var d = new Date();
        var text = d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
            two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
        if (f) f.appendChild(document.createTextNode(text));
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fill); else fill();
})();
)"));
}

// ---- the site's own script library ----

const char* kResizeComponents = R"(// Roru: keeps data grids, tab controls and accordions fitted to their containers.
// The page script fills the lists and calls resizeall() on load and on every window resize;
// border layouts call resizegrid and refreshContainer from their panes' onresize.
var Roru = {
    jqgridobj: [],
    tabcontrolobj: [],
    accordionobj: [],
    // list: grid id, pixels its frame takes from the height, grid id, ...
    resizegrid: function (list) {
        if (!window.jQuery || !list) return;
        for (var i = 0; i + 1 < list.length; i += 2) {
            var table = jQuery('#' + list[i] + '_table'), box = jQuery('#' + list[i]);
            if (!table.length || !table.jqGrid || !table[0].grid) continue;
            var w = box.width(), h = box.height() - parseInt(list[i + 1], 10);
            if (w > 0) table.jqGrid('setGridWidth', w);
            if (h > 0) table.jqGrid('setGridHeight', h);
        }
    },
    refreshContainer: function (tabs, accordions) {
        if (!window.jQuery) return;
        var i, el;
        if (tabs && tabs.length)
            for (i = 0; i < tabs.length; i++) {
                el = jQuery('#' + tabs[i] + '_body');
                if (el.hasClass('ui-tabs')) el.tabs('refresh');
            }
        if (accordions && accordions.length)
            for (i = 0; i < accordions.length; i++) {
                el = jQuery('#' + accordions[i] + '_body');
                if (el.hasClass('ui-accordion')) el.accordion('refresh');
            }
    },
    resizeall: function () {
        Roru.resizegrid(Roru.jqgridobj);
        Roru.refreshContainer(Roru.tabcontrolobj, Roru.accordionobj);
    }
};
)";

// Head and sheet are paired by position alone: the third list item shows the third .tab_box.
// children() looks one level down only, so a tab control nested in a sheet keeps its own heads and
// sheets. The class active is the one that kFlatCss and kCommonCss style, and the markup in
// tabsTemplate has to keep list items and sheets as direct children.
const char* kSiteTabs = R"(// siteTabs: the html5 tab control. $('#id-tabs').siteTabs('id-body') shows the sheet
// of the clicked tab and hides the others.
(function ($) {
    $.fn.siteTabs = function (bodyId) {
        return this.each(function () {
            var heads = $(this).children('li');
            var sheets = $('#' + bodyId).children('.tab_box');
            heads.each(function (i) {
                $(this).on('click', function () {
                    heads.removeClass('active');
                    $(this).addClass('active');
                    sheets.hide().eq(i).show();
                });
            });
        });
    };
})(jQuery);
)";

// The plug-in is called on the outer element and finds the check box inside it, as the TJCheckBox
// markup nests them. The change event is triggered once right after binding, so a box that starts
// checked has its class without a click; other change handlers bound before that run as well. The
// option object comes from the "type" row in kScriptFields.
const char* kTvCheckbox = R"(// tvcheckbox: styled check boxes. $('#id').tvcheckbox({skin: 'default'}) marks the box
// with its skin's class and follows the check state with "tvcheckbox_checked".
(function ($) {
    $.fn.tvcheckbox = function (options) {
        var o = $.extend({ skin: 'default' }, options);
        return this.each(function () {
            var box = $(this).addClass('tvcheckbox tvcheckbox_' + o.skin);
            box.find('input[type=checkbox]').on('change', function () {
                box.toggleClass('tvcheckbox_checked', this.checked);
            }).trigger('change');
        });
    };
})(jQuery);
)";

// Chart themes of our own (infographic and macarons come from the chart library's package).
struct ChartTheme {
    // Becomes part of the file name and of the script variable: shine gives themeshine.js with var
    // themeshine, so it may hold only characters allowed in an identifier. The case of its first
    // letter also decides where the file goes, as only lower-case names reach the chart folders of
    // Bootstrap and MUI.
    const char* name;
    // Written between single quotes by writeScriptLibrary, so it stands here without them.
    const char* background;
    // Pasted as it is between the brackets of the color array, so the quotes and commas belong to
    // this text. The number of colours is free: the rows have between 5 and 8.
    const char* colours;
};
// 20 themes, 7 of them with a lower-case first letter. All 20 go to public/js and those 7 also to
// the Bootstrap and the MUI chart folder, which makes 20 + 7 + 7 = 34 files.
const ChartTheme kChartThemes[] = {
    {"shine", "#ffffff", "'#c12e34','#e6b600','#0098d9','#2b821d','#005eaa','#339ca8','#cda819','#32a487'"},
    {"dark", "#1b1b1b", "'#ff715e','#ffaf51','#ffee51','#8c6ac4','#715c87','#3d7ea6','#5bc49f','#ffffff'"},
    {"blue", "#ffffff", "'#1790cf','#1bb2d8','#99d2dd','#88b0bb','#1c7099','#038cc4','#75abd0','#afd6dd'"},
    {"green", "#ffffff", "'#408829','#68a54a','#a9cba2','#86b379','#397b29','#8abb6f','#759c6a','#bfd3b7'"},
    {"red", "#ffffff", "'#d8361b','#f16b4c','#f7b4a9','#d26666','#99311c','#c42703','#d07e75'"},
    {"gray", "#ffffff", "'#757575','#c7c7c7','#dadada','#8b8b8b','#b5b5b5','#e9e9e9'"},
    {"helianthus", "#f2f2e6", "'#e52c3c','#f7b1ab','#fa506c','#f59288','#f8c4d8','#e54f5c','#f06d5c','#e54f80'"},
    // html5 projects keep the theme list the chart sheet starts with.
    {"Base", "#ffffff", "'#94ae0a','#115fa6','#a61120','#ff8809','#ffd13e','#a61187','#24ad9a','#7c7474'"},
    {"Green", "#ffffff", "'#b1da5a','#c4e776','#a1c54f','#8fb53f','#7ca52f'"},
    {"Sky", "#ffffff", "'#6fd0e8','#52c0da','#3eb0cb','#2aa0bc','#1690ad'"},
    {"Red", "#ffffff", "'#f24f4f','#e53d3d','#d12c2c','#bd1b1b','#a90a0a'"},
    {"Purple", "#ffffff", "'#c86fdc','#b75bcc','#a648bc','#9535ac','#84229c'"},
    {"Blue", "#ffffff", "'#5a8ed8','#4a7dc8','#3a6cb8','#2a5ba8','#1a4a98'"},
    {"Yellow", "#ffffff", "'#f8d66e','#eec55a','#e4b446','#daa332','#d0921e'"},
    {"Category1", "#ffffff", "'#f0a50a','#c20024','#2044ba','#810065','#7eae29'"},
    {"Category2", "#ffffff", "'#6d9824','#87146e','#2a9196','#d39006','#1e40ac'"},
    {"Category3", "#ffffff", "'#fbbc29','#ce2e4e','#7e0062','#158b90','#3a6ac4'"},
    {"Category4", "#ffffff", "'#7f1b8c','#e5b91e','#3a5a97','#a4bf1f','#c5352d'"},
    {"Category5", "#ffffff", "'#e6641a','#4a2e8d','#9f1d5a','#1f7a58','#d1b11a'"},
    {"Category6", "#ffffff", "'#b8124b','#238aaf','#e3a316','#6b3b97','#4c8e14'"},
};

// Writes the library files that the styles refer to by name, so a renamed file has to be renamed
// in kScriptFields or fillStyles too. In the theme loop the test for 'p' recognises the shared
// public/js/ folder; a further folder starting with that letter would be taken for it and receive
// the capitalised themes as well.
void writeScriptLibrary(const QString& dataDir)
{
    const QString root = dataDir + QStringLiteral("/componentstyle/");
    put(root + QStringLiteral("public/js/resizeComponents.js"), crlf(kResizeComponents));
    // A second copy inside the html5 colour style, with the file name that fillStyles sets as the
    // js of the html5 "public" element.
    put(root + QStringLiteral("html5/default/public/js/resizeComponents.js"), crlf(kResizeComponents));
    // Lies in the folder of its kind, under the name given in the html5 row for TJTabControl in
    // kScriptFields.
    put(root + QStringLiteral("html5/default/TJTabControl/js/siteTabs.js"), crlf(kSiteTabs));
    // Only the Jquery style has this file, in line with the letter "j" of the TJCheckBox rows.
    put(root + QStringLiteral("Jquery/default/TJCheckBox/js/tvcheckbox.js"), crlf(kTvCheckbox));
    // The shared themes of html5 and Jquery; Bootstrap and MUI charts list the ones the chart
    // sheet offers (the lower-case names) in the chart's folder.
    for (const char* folder : {"public/js/", "Bootstrap/default/TJChart/js/", "Mobile_Html5_MUI/default/TJChart/js/"})
        for (const ChartTheme& t : kChartThemes)
            if (folder[0] == 'p' || QChar::isLower(char16_t(t.name[0])))
                put(root + QLatin1String(folder) + QStringLiteral("theme") + QString::fromUtf8(t.name) + QStringLiteral(".js"),
                    crlf(QStringLiteral("// Chart theme \"%1\".\nvar theme%1 = {\n    backgroundColor: '%2',\n    color: [%3]\n};\n")
                             .arg(QString::fromUtf8(t.name), QString::fromUtf8(t.background), QString::fromUtf8(t.colours))
                             .toUtf8()
                             .constData()));
}

} // namespace

// Runs the five steps on one data folder. They share no state and write different files, so they
// do not depend on each other's results. Only the first needs a file that is already there,
// componentstyle.xml; as it runs first, a missing one ends the process before anything has been
// written.
void writeSiteData(const QString& dataDir)
{
    fillStyles(dataDir);
    writeColourStyles(dataDir);
    writeColourFolders(dataDir);
    writePageTemplates(dataDir);
    writeScriptLibrary(dataDir);
}
