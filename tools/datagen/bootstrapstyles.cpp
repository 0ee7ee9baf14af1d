// Markup of the Bootstrap and Mobile_Html5_MUI site generator in componentstyle.xml:
// every style's templates (html, ahtml, html2 and the composite writers' fields), the
// colour and size signs, the style-sheet rule of each kind and the page bodies; the
// property styles (componentpropertystyle.xml); the tab plug-in of the whole-page layout.
// Bootstrap classes are Bootstrap 3.4.1 and AdminLTE 2.4.18, MUI classes MUI 3.7.0.
#include "htmleditor.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace {

// Makes data the whole content of the file at path, creating missing parent directories on the
// way. A failure ends the process with exit code 1, so callers carry on without checking a result.
// The bytes are stored as given, since no text mode is set: line ends are the caller's business,
// which is why crlfBytes and the flowCss calls convert them beforehand.
void putFile(const QString& path, const QByteArray& data)
{
    // QFile creates a file but not the directories above it, so the parent chain has to exist
    // before the open. mkpath also succeeds when it is already there; where it cannot create it,
    // the open below fails and reports the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // The open stands first in the condition, so nothing is written through a file that did not
    // open. Truncate drops the tail of a longer earlier file. write returns the number of bytes
    // taken or -1, so comparing with the full size treats a partial write like a failed one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// One field of the styles of a kind: frameworks (B Bootstrap, M MUI), kind, field, value.
// "$#13$" is a line break and "$#9$" a tab of the generated page.
struct Field {
    // Letters of the frameworks the row serves, looked up with strchr: "B", "M", or "BM" for both.
    // The letter of the current pass is derived from the framework's element name in
    // writeBootstrapStyles, so a further framework needs a letter of its own there and in these
    // rows.
    const char* frameworks;
    // Compared whole and case-sensitively with the name of the kind's element in
    // componentstyle.xml. A misspelt kind matches nothing, and its row is passed over without a
    // message.
    const char* kind;
    // Name of the child element of the style that takes the value. In kFields, css and jsBack are
    // added to a list while other fields replace the element's text; in kScripts it is javascript
    // that replaces and the others that are added.
    const char* field;
    // Stored unescaped: pugixml escapes it when the document is saved, so escaping it here would
    // show up twice. An empty string is written too, which clears the element or creates it empty.
    const char* value;
};

// Both macros are string literals, so the compiler joins them with the template pieces beside them
// and the marker text lands in the XML as it stands. They are undefined again after the MUI tab
// tables, the last ones that use them.
#define NL "$#13$"
#define T1 "$#9$"

// Applied from top to bottom to the styles of the matching kind, so a later row for the same
// framework, kind and field would replace an earlier one. Styles of one kind thus start from the
// same template and differ by their other elements and the layout marking. A kind in the XML needs
// an html row here unless writeBootstrapStyles exempts it. The row may be empty, as for
// Bootstrap's TJMenuPop, because the check looks for the row and not for its text. Derived ids
// such as $id$_box of TJDataGrid are used again by scripts and rules below.
const Field kFields[] = {
    // ---- texts and buttons ----
    {"B", "TJLabel", "html", "<$htmlTag$ id=\"$id$\" class=\"tv_label$buttoncolor$$lableAlign$$alignment$$hidden$$gridWidth$$additionalStyle$\"$hint$$dropdownSign$>$bullet$$content$$dropButton$</$htmlTag$>"},
    {"M", "TJLabel", "html", "<$htmlTag$ id=\"$id$\" class=\"tv_label$alignment$$additionalStyle$\"$hint$>$bullet$$content$</$htmlTag$>"},
    {"B", "TJLabel", "buttonColorSign", "text"},
    {"B", "TJIconfont", "html", "<a id=\"$id$\" class=\"tv_iconfont$buttoncolor$$alignment$$hidden$$additionalStyle$\"$hrefTarget$$hint$$dropdownSign$><i class=\"$bulletClass$\"></i>$iconBadge$$dropButton$</a>"},
    {"M", "TJIconfont", "html", "<a id=\"$id$\" class=\"tv_iconfont$alignment$$additionalStyle$\"$hrefTarget$><span class=\"$bulletClass$\"></span>$iconBadge$</a>"},
    {"M", "TJIconfont", "ahtml", "<a id=\"$id$\" class=\"tv_iconfont$alignment$$additionalStyle$\" href=\"$popMenu$\"><span class=\"$bulletClass$\"></span>$iconBadge$</a>"},
    {"B", "TJMutiText", "html", "<p id=\"$id$\" class=\"tv_text$lableAlign$$hidden$$gridWidth$$additionalStyle$\"$hint$>$memocontent$</p>"},
    {"M", "TJMutiText", "html", "<p id=\"$id$\" class=\"tv_text$additionalStyle$\">$memocontent$</p>"},
    {"B", "TJButton", "html", "<a id=\"$id$\" role=\"button\" class=\"btn$buttoncolor$$buttonHeight$$flat$$alignment$$hidden$$disabled$$gridWidth$$additionalStyle$\"$hrefTarget$$hint$$dropdownSign$>$lbullet$$content$$rbullet$$dropButton$</a>"},
    {"B", "TJButton", "buttonColorSign", "btn"},
    {"B", "TJButton", "buttonHeightSign", "btn"},
    {"M", "TJButton", "html", "<button type=\"button\" id=\"$id$\" name=\"$htmlName$\" class=\"mui-btn$buttoncolor$$buttonHeight$$alignment$$additionalStyle$\">$lbullet$$content$$rbullet$</button>"},
    {"M", "TJButton", "ahtml", "<a id=\"$id$\" href=\"$popMenu$\" class=\"mui-btn$buttoncolor$$buttonHeight$$alignment$$additionalStyle$\">$lbullet$$content$$rbullet$</a>"},
    {"B", "TJTag", "html", "<span id=\"$id$\" class=\"label$buttoncolor$$hidden$$additionalStyle$\"$hint$>$content$</span>"},
    {"B", "TJTag", "buttonColorSign", "label"},
    {"B", "TJBadge", "html", "<span id=\"$id$\" class=\"badge$buttoncolor$$hidden$$additionalStyle$\"$hint$>$content$</span>"},
    {"M", "TJBadge", "html", "<span id=\"$id$\" class=\"mui-badge$buttoncolor$$additionalStyle$\">$content$</span>"},
    {"B", "TJLink", "html", "<a id=\"$id$\" class=\"tv_link$buttoncolor$$alignment$$hidden$$additionalStyle$\"$hrefTarget$$hint$$dropdownSign$>$bullet$$content$$dropButton$</a>"},
    {"B", "TJLink", "buttonColorSign", "text"},
    {"M", "TJLink", "html", "<a id=\"$id$\" class=\"tv_link$alignment$$additionalStyle$\"$hrefTarget$>$bullet$$content$</a>"},
    {"B", "TJImageButton", "html", "<a id=\"$id$\" class=\"tv_imagebutton$buttoncolor$$hidden$$additionalStyle$\"$hrefTarget$$hint$$dropdownSign$><span>$content$</span>$dropButton$</a>"},
    {"B", "TJImageButton", "buttonColorSign", "tv_imagebutton"},
    {"M", "TJImageButton", "html", "<a id=\"$id$\" class=\"tv_imagebutton$additionalStyle$\"$hrefTarget$><span>$content$</span></a>"},
    {"B", "TJSwitch", "html", "$labelInputLeft$<div id=\"$id$\" class=\"checkbox tv_switch$buttonColor$$tabShowText$$hidden$$additionalStyle$\"$hint$><label><input type=\"checkbox\" name=\"$htmlName$\"$checked$ /> $content$</label></div>$labelInputRight$"},
    {"M", "TJSwitch", "html", "$labelInputLeft$<div id=\"$id$\" class=\"mui-switch$buttonColor$$tabShowText$$selected$$additionalStyle$\">" NL T1 "<div class=\"mui-switch-handle\"></div>" NL "</div>$labelInputRight$"},
    {"B", "TJRadioButton", "html", "<div id=\"$id$\" class=\"radio$hidden$$additionalStyle$\"$hint$><label><input type=\"radio\" id=\"$id$_input\" name=\"$groupId$\" value=\"$htmlName$\"$checked$ />$content$</label></div>"},
    {"M", "TJRadioButton", "html", "<div id=\"$id$\" class=\"mui-input-row mui-radio mui-left$additionalStyle$\"><label>$content$</label><input type=\"radio\" name=\"$groupId$\" value=\"$htmlName$\"$checked$ /></div>"},
    {"B", "TJCheckBox", "html", "<div id=\"$id$\" class=\"checkbox$hidden$$additionalStyle$\"$hint$><label><input type=\"checkbox\" id=\"$id$_input\" name=\"$htmlName$\"$checked$ />$content$</label></div>"},
    {"M", "TJCheckBox", "html", "<div id=\"$id$\" class=\"mui-input-row mui-checkbox mui-left$additionalStyle$\"><label>$content$</label><input type=\"checkbox\" name=\"$htmlName$\"$checked$ /></div>"},
    // The canvas's editor; the hidden field takes what the area holds, for the form.
    {"B", "TJHtmlEditor", "html", "<div class=\"form-group$gridWidth$$hidden$$additionalStyle$\"$hint$>$labelInput$<div id=\"$id$\" class=\"tv_htmleditor\">"
                                  TV_HTMLEDITOR_BAR "<div class=\"tv_htmleditor_area\" contenteditable=\"true\" data-placeholder=\"$placeholder$\">$htmlText$</div>"
                                  "<textarea name=\"$htmlName$\" hidden></textarea></div></div>"},
    // ---- inputs ----
    {"B", "TJEdit", "html", "<div class=\"form-group$gridWidth$$hidden$$additionalStyle$\"$hint$>$labelInput$<input type=\"$inputType$\" id=\"$id$\" name=\"$htmlName$\" class=\"form-control$buttonHeight$\" placeholder=\"$placeholder$\"$readOnly$ /></div>"},
    {"B", "TJEdit", "buttonHeightSign", "input"},
    {"M", "TJEdit", "html", "<div class=\"mui-input-row$extEditType$$additionalStyle$\">$labelInput$<input type=\"$inputType$\" id=\"$id$\" name=\"$htmlName$\"$editClassType$ placeholder=\"$placeholder$\"$readOnly$ /></div>"},
    {"B", "TJMemo", "html", "<div class=\"form-group$gridWidth$$hidden$$additionalStyle$\"$hint$>$labelInput$<textarea id=\"$id$\" name=\"$htmlName$\" class=\"form-control\" rows=\"$rowNum$\" placeholder=\"$placeholder$\"$readOnly$>$memocontent$</textarea></div>"},
    {"M", "TJMemo", "html", "<div class=\"mui-input-row$additionalStyle$\">$labelInput$<textarea id=\"$id$\" name=\"$htmlName$\" rows=\"$rowNum$\" placeholder=\"$placeholder$\"$readOnly$>$memocontent$</textarea></div>"},
    {"B", "TJSelectFile", "html", "<div class=\"form-group$gridWidth$$hidden$$additionalStyle$\"$hint$><input type=\"file\" id=\"$id$\" name=\"$htmlName$\" /></div>"},
    {"B", "TJComboBox", "html", "$labelInputLeft$<select id=\"$id$\" name=\"$htmlName$\" class=\"form-control$buttonHeight$$hidden$$additionalStyle$\"$hint$>$option$</select>$labelInputRight$"},
    {"B", "TJComboBox", "buttonHeightSign", "input"},
    {"M", "TJComboBox", "html", "$labelInputLeft$<select id=\"$id$\" name=\"$htmlName$\" class=\"tv_select$additionalStyle$\">$option$</select>$labelInputRight$"},
    {"B", "TJListBox", "html", "<select id=\"$id$\" name=\"$htmlName$\" class=\"form-control$hidden$$additionalStyle$\" multiple=\"multiple\"$hint$>$option$</select>"},
    {"B", "TJUpDownEdit", "html", "$labelInputLeft$<input type=\"number\" id=\"$id$\" name=\"$htmlName$\" class=\"form-control$hidden$$additionalStyle$\" min=\"$minValue$\" max=\"$maxValue$\" step=\"$step$\" value=\"$sliderPosition$\" />$labelInputRight$"},
    {"M", "TJUpDownEdit", "html", "$labelInputLeft$<div id=\"$id$\" class=\"mui-numbox$additionalStyle$\" data-numbox-min=\"$minValue$\" data-numbox-max=\"$maxValue$\" data-numbox-step=\"$step$\">" NL T1 "<button class=\"mui-btn mui-btn-numbox-minus\" type=\"button\">-</button>" NL T1 "<input class=\"mui-input-numbox\" type=\"number\" value=\"$sliderPosition$\" />" NL T1 "<button class=\"mui-btn mui-btn-numbox-plus\" type=\"button\">+</button>" NL "</div>$labelInputRight$"},
    {"B", "TJDateTimePicker", "html", "<div class=\"form-group$gridWidth$$hidden$$additionalStyle$\"><input type=\"text\" id=\"$id$\" name=\"$htmlName$\" class=\"form-control\" data-date-format=\"$dateFormat$\" /></div>"},
    {"M", "TJDateTimePicker", "html", "<div class=\"mui-input-row$additionalStyle$\"><input type=\"text\" id=\"$id$\" name=\"$htmlName$\" placeholder=\"$dateFormat$\" readonly=\"readonly\" /></div>"},
    {"B", "TJDatemenu", "html", "<div id=\"$id$\" class=\"tv_datemenu$hidden$$additionalStyle$\"></div>"},
    {"BM", "TJTimeSelect", "html", "<div id=\"$id$\" class=\"tv_picker$additionalStyle$\"></div>"},
    {"BM", "TJListSelect", "html", "<div id=\"$id$\" class=\"tv_picker$additionalStyle$\"></div>"},
    {"B", "TJSlider", "html", "<div id=\"$id$\" class=\"tv_slider$hidden$$additionalStyle$\"><input id=\"$id$_input\" type=\"text\" class=\"slider form-control\" data-slider-min=\"$minValue$\" data-slider-max=\"$maxValue$\" data-slider-step=\"$step$\" data-slider-value=\"$sliderPosition$\" data-slider-orientation=\"$sliderType$\" data-slider-id=\"$buttoncolor$\" /></div>"},
    {"M", "TJSlider", "html", "<div id=\"$id$\" class=\"mui-input-range$additionalStyle$\"><input type=\"range\" min=\"$minValue$\" max=\"$maxValue$\" step=\"$step$\" value=\"$sliderPosition$\" /></div>"},
    {"B", "TJProgressBar", "html", "<div id=\"$id$\" class=\"progress$buttonHeight$$hidden$$additionalStyle$\">" NL T1 "<div class=\"progress-bar$buttoncolor$\" role=\"progressbar\" style=\"width: $progress$%\"></div>" NL "</div>"},
    {"B", "TJProgressBar", "buttonColorSign", "progress-bar"},
    {"B", "TJProgressBar", "buttonHeightSign", "progress"},
    {"M", "TJProgressBar", "html", "<div id=\"$id$\" class=\"mui-progressbar$additionalStyle$\"><span></span></div>"},
    // ---- pictures, charts, data ----
    {"B", "TJImages", "html", "<img id=\"$id$\" src=\"$imageurl$\" class=\"img-responsive$circle$$alignment$$hidden$$additionalStyle$\"$map$ alt=\"\"$hint$ />"},
    {"M", "TJImages", "html", "<img id=\"$id$\" src=\"$imageurl$\" class=\"tv_image$alignment$$additionalStyle$\"$map$ alt=\"\" />"},
    {"BM", "TJChart", "html", "<div id=\"$id$\" class=\"tv_chart$gridWidth$$additionalStyle$\"></div>"},
    {"B", "TJTreeView", "html", "<div class=\"tv_treeview$hidden$$additionalStyle$\"><ul id=\"$id$\" class=\"ztree\"></ul></div>"},
    {"B", "TJDataGrid", "html", "<div id=\"$id$_box\" class=\"tv_datagrid$hidden$$additionalStyle$\">" NL T1 "<table id=\"$id$\"></table>" NL T1 "<div id=\"$id$_pager\"></div>" NL "</div>"},
    {"B", "TJTable", "html", "<i class=\"tv_break\"></i><table id=\"$id$\" class=\"table$isHover$$isCondensed$$tabelBorder$$hidden$$additionalStyle$\">$tablecontent$</table>"},
    {"B", "TJTable", "trclass", ""},
    {"B", "TJTable", "tdclass", ""},
    {"M", "TJTable", "html", "<table id=\"$id$\" class=\"tv_table$additionalStyle$\" border=\"$boderLine$\">$tablecontent$</table>"},
    {"M", "TJTable", "trclass", "tr_odd,tr_even,"},
    {"M", "TJTable", "tdclass", ""},
    // A page with its title bar: what the canvas holds in its body stands there where it was put.
    {"M", "TJWebview", "html", "<div id=\"$id$\" class=\"tv_webview$additionalStyle$\">" NL T1 "<header class=\"mui-bar mui-bar-nav\"><h1 class=\"mui-title\">$content$</h1></header>" NL T1 "<div id=\"$id$_panel\" class=\"tv_webview_body\">$children$" NL T1 "</div>" NL "</div>"},
    // A template page: per tab a sheet in the bar at the top, where its components stand where they were put; the tab bar below.
    {"M", "TJModelPage", "html", "<div id=\"$id$\" class=\"tv_modelpage$additionalStyle$\">" NL T1 "<div class=\"tv_modelpage_head\">$tabContent$" NL T1 "</div>" NL T1 "<nav class=\"mui-bar mui-bar-tab\">$tabList$" NL T1 "</nav>" NL "</div>"},
    {"M", "TJModelPage", "tablist", "<a id=\"$tabListId$_a\" class=\"mui-tab-item\" href=\"#$tabListId$\"><span class=\"mui-tab-label\">$tabContent$</span></a>"},
    {"M", "TJModelPage", "tablistActive", "<a id=\"$tabListId$_a\" class=\"mui-tab-item mui-active\" href=\"#$tabListId$\"><span class=\"mui-tab-label\">$tabContent$</span></a>"},
    {"M", "TJModelPage", "tabContentList", "<div id=\"$tabListId$\" class=\"mui-control-content tv_modelpage_sheet\">$children$" NL "</div>"},
    {"M", "TJModelPage", "tabContentListActive", "<div id=\"$tabListId$\" class=\"mui-control-content mui-active tv_modelpage_sheet\">$children$" NL "</div>"},
    // A group box: its frame with the caption set into the top line, and the inner area, where what it holds stands where it was put.
    {"B", "TJGroupBox", "html", "<fieldset id=\"$id$\" class=\"tv_groupbox$hidden$$additionalStyle$\"><div class=\"tv_groupbox_frame\"></div><legend class=\"tv_groupbox_caption\">$content$</legend><div id=\"$id$_panel\" class=\"tv_groupbox_body\">$children$" NL "</div></fieldset>"},
    {"BM", "TJIframe", "html", "<i class=\"tv_break\"></i><iframe id=\"$id$\" name=\"$id$\"$mainIframe$ src=\"$iframeSrc$\" frameborder=\"$iframeBorder$\" scrolling=\"$iframeScroll$\"></iframe>"},
    {"BM", "TJPageComponents", "html", "<iframe id=\"$id$\" name=\"$id$\" src=\"$iframeSrc$\" frameborder=\"$iframeBorder$\" scrolling=\"$iframeScroll$\"></iframe>"},
    // ---- lists ----
    {"B", "TJTextLi", "html", "<div id=\"$id$\" class=\"tv_textli$gridWidth$$hidden$$additionalStyle$\"><ul class=\"list-unstyled$isHover$\">$list$" NL "</ul></div>"},
    {"M", "TJTextLi", "html", "<ul id=\"$id$\" class=\"mui-table-view tv_textli$isHover$$additionalStyle$\">$list$" NL "</ul>"},
    {"BM", "TJTextLi", "li", "<li>$bullet$$order$$aLeft$$col1$$col2$$aRight$</li>"},
    {"B", "TJTextLi", "col1", "<span class=\"pull-right\">$content1$</span>"},
    {"M", "TJTextLi", "col1", "<span class=\"mui-pull-right\">$content1$</span>"},
    {"BM", "TJTextLi", "col2", "<span>$content2$</span>"},
    {"B", "TJPathNavigation", "html", "<ol id=\"$id$\" class=\"breadcrumb$alignment$$hidden$$additionalStyle$\">$option$" NL "</ol>"},
    {"B", "TJPaging", "html", "<nav id=\"$id$\" class=\"tv_paging$alignment$$hidden$$additionalStyle$\">" NL T1 "<ul class=\"pagination$buttonHeight$\">$option$" NL T1 "</ul>" NL "</nav>"},
    {"B", "TJPaging", "buttonHeightSign", "pagination"},
    {"BM", "TJList", "html", "<ul id=\"$id$\" class=\"mui-table-view tv_list$additionalStyle$\">$lilist$" NL "</ul>"},
    {"BM", "TJList", "lilist", "<li class=\"mui-table-view-cell tv_box$liTitleClass$\"$listBackground$>$liTitleLeft$$children$$liTitleRight$" NL "</li>"},
    {"BM", "TJListTable", "html", "<ul id=\"$id$\" class=\"mui-table-view mui-grid-view tv_listtable$allColSize$$additionalStyle$\">$lilist$" NL "</ul>"},
    {"BM", "TJListTable", "lilist", "<li class=\"mui-table-view-cell mui-media tv_box$colSize$\">$children$" NL "</li>"},
    // ---- menus and navigation ----
    {"B", "TJMenuH", "html", "<nav id=\"$id$\" class=\"navbar navbar-default tv_menuh$hidden$$additionalStyle$\">" NL T1 "<ul class=\"nav navbar-nav\">$childAll$" NL T1 "</ul>" NL "</nav>"},
    {"B", "TJMenuH", "maxlevel", ""},
    {"B", "TJMenuH", "hasMenuArrow", "true"},
    {"B", "TJMenuH", "menuHeader", "<li class=\"dropdown-header\">$headerText$</li>"},
    {"B", "TJMenuH", "menuLi", "<li>$liChild$" NL "</li>"},
    {"B", "TJMenuH", "menuLiActive", "<li class=\"active\">$liChild$" NL "</li>"},
    {"B", "TJMenuH", "menuLiHasChilds", "<li class=\"dropdown\">$liChild$" NL "</li>"},
    {"B", "TJMenuH", "menuLiHasChildsActive", "<li class=\"dropdown active\">$liChild$" NL "</li>"},
    {"B", "TJMenuH", "menuLiIconText", "<a href=\"$href$\"$target$$dropdownSign$>$bullet$<span>$content$</span>$arrow$</a>"},
    {"B", "TJMenuH", "menuTree", "<ul class=\"dropdown-menu\">$menuChild$" NL "</ul>"},
    {"B", "TJMenuV", "html", "<ul id=\"$id$\" class=\"sidebar-menu$hidden$$additionalStyle$\" data-widget=\"tree\">$childAll$" NL "</ul>"},
    {"B", "TJMenuV", "maxlevel", ""},
    {"B", "TJMenuV", "hasMenuArrow", "true"},
    {"B", "TJMenuV", "menuHeader", "<li class=\"header\">$headerText$</li>"},
    {"B", "TJMenuV", "menuLi", "<li>$liChild$" NL "</li>"},
    {"B", "TJMenuV", "menuLiActive", "<li class=\"active\">$liChild$" NL "</li>"},
    {"B", "TJMenuV", "menuLiHasChilds", "<li class=\"treeview\">$liChild$" NL "</li>"},
    {"B", "TJMenuV", "menuLiHasChildsActive", "<li class=\"treeview active menu-open\">$liChild$" NL "</li>"},
    {"B", "TJMenuV", "menuLiIconText", "<a href=\"$href$\"$target$$dropdownSign$>$bullet$<span>$content$</span><span class=\"pull-right-container\">$arrow$</span></a>"},
    {"B", "TJMenuV", "menuTree", "<ul class=\"treeview-menu\">$menuChild$" NL "</ul>"},
    {"B", "TJMenuPop", "html", ""},
    {"M", "TJMenuPop", "html", "<div id=\"$id$\" class=\"mui-popover$additionalStyle$\">$menuPopLeft$$ulList$$menuPopRight$" NL "</div>"},
    {"M", "TJMenuPop", "lilist", "<li id=\"$listId$\" class=\"mui-table-view-cell\">$liContent$</li>"},
    {"M", "TJMenuPop", "ullist", "<ul class=\"mui-table-view\">$liList$" NL T1 "</ul>"},
    {"B", "TJNavigation", "html", "<nav id=\"$id$\" class=\"navbar navbar-default tv_navigation$hidden$$additionalStyle$\">" NL T1 "<ul class=\"nav navbar-nav\">$tabList$" NL T1 "</ul>" NL "</nav>"},
    {"B", "TJNavigation", "tablist", "<li class=\"$dropdown$\"><a id=\"$tabId$\"$hrefTarget$$dropdownSign$>$bullet$$content$$iconBadge$$dropButton$</a>$popMenuList$</li>"},
    {"B", "TJNavigation", "tablistActive", "<li class=\"active$dropdown$\"><a id=\"$tabId$\"$hrefTarget$$dropdownSign$>$bullet$$content$$iconBadge$$dropButton$</a>$popMenuList$</li>"},
    {"M", "TJNavigation", "html", "<$dom$ id=\"$id$\" class=\"mui-bar mui-bar-tab$tabIconPosition$$fontIconType$$additionalStyle$\"$colNum$>$tabList$" NL "</$dom$>"},
    {"M", "TJNavigation", "tablist", "<a id=\"$tabId$\" class=\"mui-tab-item\" href=\"$link$\">$bullet$$content$</a>"},
    {"M", "TJNavigation", "tablistActive", "<a id=\"$tabId$\" class=\"mui-tab-item mui-active\" href=\"$link$\">$bullet$$content$</a>"},
    {"B", "TJTabControl", "html", "<div id=\"$id$\" class=\"nav-tabs-custom tv_tabs$hidden$$additionalStyle$\">" NL T1 "<ul class=\"nav nav-tabs$tabColor$\">$tabList$" NL T1 "</ul>$tabContent$" NL "</div>"},
    {"B", "TJTabControl", "tablist", "<li class=\"$dropdown$\"><a id=\"$tabListId$_a\" href=\"#$tabListId$\"$dropdownSign$ data-toggle=\"tab\">$bulletUp$$bulletLeft$$tabContent$$dropButton$</a>$popMenuList$</li>"},
    {"B", "TJTabControl", "tablistActive", "<li class=\"active$dropdown$\"><a id=\"$tabListId$_a\" href=\"#$tabListId$\"$dropdownSign$ data-toggle=\"tab\">$bulletUp$$bulletLeft$$tabContent$$dropButton$</a>$popMenuList$</li>"},
    {"B", "TJTabControl", "tabContent", NL T1 "<div class=\"tab-content\">$tabContentList$" NL T1 "</div>"},
    {"B", "TJTabControl", "tabContentList", "<div class=\"tab-pane tv_box\" id=\"$tabListId$\">$children$" NL "</div>"},
    {"B", "TJTabControl", "tabContentListActive", "<div class=\"tab-pane active tv_box\" id=\"$tabListId$\">$children$" NL "</div>"},
    {"M", "TJTabControl", "html", "<div id=\"$id$\" class=\"tv_tabs$additionalStyle$\">$tabList$$tabContent$" NL "</div>"},
    // ---- containers ----
    {"B", "TJPanel", "html", "<$htmlTag$ id=\"$id$\" class=\"tv_panel tv_box$isRow$$gridWidth$$backcolorType$$fillet$$alignment$$hidden$$additionalStyle$\"$hint$>$children$" NL "</$htmlTag$>"},
    {"M", "TJPanel", "html", "<$htmlTag$ id=\"$id$\" class=\"tv_panel tv_box$fillet$$alignment$$additionalStyle$\">$children$" NL "</$htmlTag$>"},
    {"B", "TJPopPanel", "html", "<div id=\"$id$\" class=\"dropdown-menu tv_poppanel tv_box$fillet$$additionalStyle$\">$children$" NL "</div>"},
    {"B", "TJPopPanel", "menutype", "tv_popopener"},
    {"M", "TJPopPanel", "html", "<div id=\"$id$\" class=\"mui-popover tv_poppanel tv_box$fillet$$additionalStyle$\">$children$" NL "</div>"},
    {"M", "TJPopPanel", "menutype", "tv_popopener"},
    {"B", "TJSideSlip", "html", "<aside id=\"$id$\" class=\"control-sidebar control-sidebar-dark control-sidebar-open tv_sideslip tv_box$additionalStyle$\">$children$" NL "</aside>$otherBody$"},
    {"M", "TJSideSlip", "html", "<div class=\"mui-off-canvas-wrap mui-draggable\">" NL T1 "<aside id=\"$id$\" class=\"$sideslip$$additionalStyle$\">" NL T1 T1 "<div class=\"mui-scroll-wrapper\">" NL T1 T1 T1 "<div class=\"mui-scroll\">$children$" NL T1 T1 T1 "</div>" NL T1 T1 "</div>" NL T1 "</aside>" NL T1 "<div class=\"mui-inner-wrap\">" NL T1 T1 "<div class=\"mui-content tv_page\">$otherBody$" NL T1 T1 "</div>" NL T1 "</div>" NL "</div>"},
    {"BM", "TJAbsolutediv", "html", "<div id=\"$id$\" class=\"tv_absolutediv tv_box$additionalStyle$\"$showLayer$>$children$" NL "</div>"},
    {"B", "TJContainer", "html", "<div id=\"$id$\" class=\"$containerType$ tv_box$hidden$$additionalStyle$\">$children$" NL "</div>"},
    {"B", "TJRowContainer", "html", "<div id=\"$id$\" class=\"row tv_box$hidden$$additionalStyle$\">$children$" NL "</div>"},
    {"B", "TJColContainer", "html", "<div id=\"$id$\" class=\"tv_col tv_box$gridWidth$$hidden$$additionalStyle$\">$children$" NL "</div>"},
    {"B", "TJCallout", "html", "<div id=\"$id$\" class=\"callout tv_box$buttoncolor$$isRow$$gridWidth$$hidden$$additionalStyle$\">$children$" NL "</div>"},
    {"B", "TJCallout", "buttonColorSign", "callout"},
    {"B", "TJInputGroup", "html", "<div class=\"tv_inputgroup$gridWidth$$hidden$\">" NL T1 "<div id=\"$id$\" class=\"input-group tv_box$buttonHeight$$additionalStyle$\">$children$" NL T1 "</div>" NL "</div>"},
    {"B", "TJInputGroup", "buttonHeightSign", "input-group"},
    {"B", "TJButtonGroup", "html", "<div id=\"$id$\" class=\"btn-group tv_box$toolbarType$$buttonHeight$$hidden$$additionalStyle$\" role=\"group\">$children$" NL "</div>"},
    {"B", "TJButtonGroup", "buttonHeightSign", "btn-group"},
    {"B", "TJHtmlForm", "html", "<form id=\"$id$\" name=\"$htmlName$\" class=\"tv_form tv_box$isRow$$gridWidth$$alignment$$hidden$$additionalStyle$\">$children$" NL "</form>"},
    {"M", "TJHtmlForm", "html", "<form id=\"$id$\" name=\"$htmlName$\" class=\"mui-input-group tv_box$additionalStyle$\">$children$" NL "</form>"},
    {"B", "TJFormGroup", "html", "<div id=\"$id$\" class=\"form-group tv_box$buttonHeight$$isRow$$gridWidth$$hidden$$additionalStyle$\">$children$" NL "</div>"},
    {"B", "TJFormGroup", "buttonHeightSign", "form-group"},
    {"B", "TJToolbar", "html", "<div id=\"$id$\" class=\"btn-toolbar tv_box$hidden$$additionalStyle$\" role=\"toolbar\">$children$" NL "</div>"},
    {"BM", "TJLinkAarrow", "html", "<ul id=\"$id$\" class=\"mui-table-view tv_linkarrow$additionalStyle$\"><li class=\"mui-table-view-cell\"><a$classNavigateRight$$hrefTarget$></a><div class=\"tv_box\">$children$" NL "</div></li></ul>"},
    // ---- composites with parts ----
    {"B", "TJDialog", "html", "<div id=\"$id$\" class=\"modal fade$additionalStyle$\" tabindex=\"-1\" role=\"dialog\">" NL T1 "<div class=\"modal-dialog$buttonHeight$\" role=\"document\">" NL T1 T1 "<div class=\"modal-content\">" NL T1 T1 T1 "<div class=\"modal-header\">$childTools$$childHeader$" NL T1 T1 T1 "</div>" NL T1 T1 T1 "<div class=\"modal-body\">$childBody$" NL T1 T1 T1 "</div>" NL T1 T1 T1 "<div class=\"modal-footer\">$childFooter$" NL T1 T1 T1 "</div>" NL T1 T1 "</div>" NL T1 "</div>" NL "</div>"},
    {"B", "TJDialog", "buttonHeightSign", "modal"},
    {"B", "TJExtPanel", "html", "<div id=\"$id$\" class=\"box tv_extpanel$buttoncolor$$gridWidth$$backcolorType$$hidden$$additionalStyle$\"$background$>$childrenAll$" NL "</div>"},
    {"B", "TJExtPanel", "buttonColorSign", "box"},
    {"B", "TJExtPanel", "htmlHeader", "<div class=\"box-header tv_box$splitline$\"$titleBackground$><h3 class=\"box-title\">$content$</h3>$childHeader$$childTools$" NL "</div>"},
    {"B", "TJExtPanel", "htmlTools", "<div class=\"box-tools pull-right\">$childRight$$childCollapse$$childClose$" NL "</div>"},
    {"B", "TJExtPanel", "htmlCollapse", "<button type=\"button\" class=\"btn btn-box-tool\" data-widget=\"collapse\"><i class=\"fa fa-minus\"></i></button>"},
    {"B", "TJExtPanel", "htmlClose", "<button type=\"button\" class=\"btn btn-box-tool\" data-widget=\"remove\"><i class=\"fa fa-times\"></i></button>"},
    {"B", "TJExtPanel", "htmlBody", "<div class=\"box-body tv_box$contentPadding$\">$childBody$" NL "</div>"},
    {"B", "TJExtPanel", "htmlFooter", "<div class=\"box-footer tv_box$footerSplitline$$footerPadding$\">$childFooter$" NL "</div>"},
    {"B", "TJInfobox", "html", "<div id=\"$id$\" class=\"info-box tv_infobox$buttoncolor$$gridWidth$$hidden$$additionalStyle$\">" NL T1 "<div class=\"info-box-content tv_box\">$boxcontent$" NL T1 "</div>" NL T1 "<div class=\"tv_infobox_footer tv_box\">$boxfooter$" NL T1 "</div>" NL "</div>"},
    {"B", "TJInfobox", "html2", "<div id=\"$id$\" class=\"small-box tv_infobox2$buttoncolor$$gridWidth$$hidden$$additionalStyle$\">" NL T1 "<div class=\"inner tv_box\">$boxcontent$" NL T1 "</div>" NL T1 "<div class=\"small-box-footer tv_box\">$boxfooter$" NL T1 "</div>" NL "</div>"},
    {"B", "TJMedia", "html", "<div id=\"$id$\" class=\"media tv_media$gridWidth$$hidden$$additionalStyle$\">$mediaTitle$" NL T1 "<div class=\"media-body tv_box\">$mediaBodyChild$" NL T1 "</div>$mediaFooter$" NL "</div>"},
    {"B", "TJMedia", "mediaLeft", "<div class=\"media-left tv_box$alignVLeft$\">$mediaLeftChild$" NL "</div>"},
    {"B", "TJMedia", "mediaRight", "<div class=\"media-right tv_box$alignVRight$\">$mediaRightChild$" NL "</div>"},
    {"B", "TJAccordion", "html", "<div id=\"$id$\" class=\"panel-group tv_accordion$hidden$$additionalStyle$\" role=\"tablist\">$childAll$" NL "</div>"},
    {"B", "TJAccordion", "buttonColorSign", "panel"},
    {"B", "TJAccordion", "tablist", "<div class=\"panel$buttoncolor$\">$tabListHead$$tabListContent$" NL "</div>"},
    {"B", "TJAccordion", "tabListHead", "<div class=\"panel-heading\" role=\"tab\" id=\"$headListId$\">" NL T1 "<h4 class=\"panel-title\"><a role=\"button\" data-toggle=\"collapse\" data-parent=\"#$id$\" href=\"#$tabListId$\">$tabContent$" NL T1 "</a></h4>" NL "</div>"},
    {"B", "TJAccordion", "tabListContent", "<div id=\"$tabListId$\" class=\"panel-collapse collapse\" role=\"tabpanel\">" NL T1 "<div class=\"panel-body tv_box\">$tabBody$" NL T1 "</div>" NL "</div>"},
    {"B", "TJAccordion", "tabListContentActive", "<div id=\"$tabListId$\" class=\"panel-collapse collapse in\" role=\"tabpanel\">" NL T1 "<div class=\"panel-body tv_box\">$tabBody$" NL T1 "</div>" NL "</div>"},
    {"M", "TJAccordion", "html", "<ul id=\"$id$\" class=\"mui-table-view$additionalStyle$\">$liCardList$" NL "</ul>"},
    {"B", "TJTurns", "html", "<div id=\"$id$\" class=\"carousel slide tv_turns$hidden$$additionalStyle$\" data-ride=\"carousel\">" NL T1 "<ol class=\"carousel-indicators\">$sliderList$" NL T1 "</ol>" NL T1 "<div class=\"carousel-inner\" role=\"listbox\">$sliderBody$" NL T1 "</div>" NL T1 "<a class=\"left carousel-control\" href=\"#$id$\" role=\"button\" data-slide=\"prev\"><span class=\"glyphicon glyphicon-chevron-left\"></span></a>" NL T1 "<a class=\"right carousel-control\" href=\"#$id$\" role=\"button\" data-slide=\"next\"><span class=\"glyphicon glyphicon-chevron-right\"></span></a>" NL "</div>"},
    {"M", "TJTurns", "html", "<div id=\"$id$\" class=\"mui-slider tv_turns$additionalStyle$\" data-active=\"$turnsBright$\" data-count=\"$turnsNum$\">" NL T1 "<div class=\"mui-slider-group mui-slider-loop\">$sliderBody$" NL T1 "</div>" NL T1 "<div class=\"mui-slider-indicator\">$sliderList$" NL T1 "</div>" NL "</div>"},
    // ---- the whole-page layout ----
    {"B", "TJWrapper", "html", "<div id=\"$id$\" class=\"wrapper\">$childrenAll$" NL "</div>"},
    {"B", "TJWrapper", "htmlHeader", "<header class=\"main-header\">$containerLeft$$htmlLogo$" NL T1 "<nav class=\"navbar navbar-static-top\">$htmlAutoCollapse$$htmlCollapse$$htmlToolsLeft$$htmlTools$$navAddtabs$" NL T1 "</nav>$containerRight$" NL "</header>"},
    {"B", "TJWrapper", "htmlLogo", "<a href=\"#\" class=\"logo\">$childLogo$" NL "</a>"},
    {"B", "TJWrapper", "htmlAutoCollapse", "<div class=\"navbar-header\">$htmlLogo$" NL T1 "<button type=\"button\" class=\"navbar-toggle collapsed\" data-toggle=\"collapse\" data-target=\".navbar-collapse\"><i class=\"fa fa-bars\"></i></button>" NL "</div>"},
    {"B", "TJWrapper", "htmlLogoAutoCollapse", "<a href=\"#\" class=\"navbar-brand\">$childLogo$" NL "</a>"},
    {"B", "TJWrapper", "htmlCollapse", "<a href=\"#\" class=\"sidebar-toggle\" data-toggle=\"push-menu\" role=\"button\"><span class=\"sr-only\">Toggle navigation</span></a>"},
    {"B", "TJWrapper", "htmlToolsLeft", "<div class=\"navbar-left\">$childToolsLeft$" NL "</div>"},
    {"B", "TJWrapper", "htmlToolsLeftUl", "<ul class=\"nav navbar-nav\">$childToolsLeftUl$" NL "</ul>"},
    {"B", "TJWrapper", "htmlToolsLeftLi", "<li class=\"dropdown$menuType$\"><a href=\"#\" class=\"tv_tool\"$dropdownSign$>$childToolsLeftLi$" NL "</a>$dropButton$" NL "</li>"},
    {"B", "TJWrapper", "htmlTools", "<div class=\"navbar-custom-menu\">$childTools$" NL "</div>"},
    {"B", "TJWrapper", "htmlToolsUl", "<ul class=\"nav navbar-nav\">$childToolsUl$" NL "</ul>"},
    {"B", "TJWrapper", "htmlToolsLi", "<li class=\"dropdown$menuType$\"><a href=\"#\" class=\"tv_tool\"$dropdownSign$>$childToolsLi$" NL "</a>$dropButton$" NL "</li>"},
    {"B", "TJWrapper", "htmlLeftNav", "<aside class=\"main-sidebar\">" NL T1 "<section class=\"sidebar\">$childLeftNav$" NL T1 "</section>" NL "</aside>"},
    {"B", "TJWrapper", "htmlContent", "<div class=\"content-wrapper\">" NL T1 "<section class=\"content\">$childContent$" NL T1 "</section>" NL "</div>"},
    {"B", "TJWrapper", "htmlFooter", "<footer class=\"main-footer\">$containerLeft$$childFooter$" NL "$containerRight$</footer>"},
    {"B", "TJWrapper", "css", "tvtabnav.css"},
    {"B", "TJWrapper", "jsBack", "tvtabnav.js"},
};

// Libraries and page-script templates: the ";" lists (css, js, jsBack) name the plug-ins a
// kind's page script calls, found in the kind's folder of the colour style (cmake/sitelib.cmake
// puts the pinned libraries there); "javascript" is filled by the page script ("@id@" and the
// kind's holes; "@#13@" a line break, "@#9@" a tab). The public lists load Bootstrap 3, AdminLTE 2
// and Font Awesome 4, or MUI 3, on every page.
#define JNL "@#13@"
// The script table writes its markers with @ where the markup table has $, so the two pairs of
// macros are not interchangeable.
#define JT "@#9@"
// Handled after kFields for the same style. Row order becomes list order: for an MUI TJChart the
// first matching row adds jquery-1.10.2.js and echarts-all.js, then the shared row adds the nine
// theme files, so the list runs jQuery, ECharts, themes. A Bootstrap chart gets echarts-all.js and
// the same themes, with jQuery coming from the public list. Moving the shared row up would put the
// themes ahead of the library on MUI pages.
const Field kScripts[] = {
    {"B", "TJComboBox", "css", "select2.min.css"},
    {"B", "TJComboBox", "js", "select2.min.js"},
    {"B", "TJSlider", "css", "bootstrap-slider.min.css"},
    {"B", "TJSlider", "js", "bootstrap-slider.min.js"},
    {"B", "TJDataGrid", "css", "ui.jqgrid.css"},
    {"B", "TJDataGrid", "js", "jquery.jqgrid.min.js"},
    // The grid takes the width of its box, as the canvas shows it, its columns shrunk to fit.
    {"B", "TJDataGrid", "javascript", "$(function () {@datagridParameters@" JNL JT "jQuery('#@id@').jqGrid('setGridWidth', jQuery('#@id@_box').width(), true);" JNL "});"},
    {"B", "TJChart", "js", "echarts-all.js"},
    // A calendar is the date picker shown in its box.
    {"B", "TJDatemenu", "javascript", "$(function () {" JNL JT "$('#@id@').datepicker({language: 'zh-CN', todayHighlight: true});" JNL "});"},
    {"B", "TJHtmlEditor", "js", "tvhtmleditor.js"},
    {"B", "TJDatemenu", "css", "bootstrap-datepicker3.min.css"},
    {"B", "TJDatemenu", "js", "bootstrap-datepicker.min.js;bootstrap-datepicker.zh-CN.min.js"},
    // Charts start in $(document).ready: MUI pages load jQuery for them.
    {"M", "TJChart", "js", "jquery-1.10.2.js;echarts-all.js"},
    {"BM", "TJChart", "js", "themeinfographic.js;thememacarons.js;themeshine.js;themedark.js;themeblue.js;themegreen.js;themered.js;themegray.js;themehelianthus.js"},
    {"M", "TJTimeSelect", "css", "mui.picker.min.css"},
    {"M", "TJTimeSelect", "js", "mui.picker.min.js"},
    {"M", "TJListSelect", "css", "mui.picker.min.css"},
    {"M", "TJListSelect", "js", "mui.picker.min.js"},
    {"M", "TJListSelect", "javascript", "var @id@ = [" JNL "@pickerData@" JNL "];"},
    {"M", "TJPopPanel", "javascript",
     "var @id@_obj = {" JNL JT "open: function () { mui('#@id@').popover('show'); }," JNL JT "close: function () { mui('#@id@').popover('hide'); }" JNL "};" JNL
     "if (@open@) @id@_obj.open();" JNL "if ('@closeMode@' === 'any') mui('#@id@')[0].addEventListener('tap', function () { @id@_obj.close(); });"},
    {"M", "TJProgressBar", "javascript", "mui('#@id@').progressbar({progress: @progress@}).show();"},
    {"M", "TJSideSlip", "javascript", "mui('#@id@ .mui-scroll-wrapper').scroll();"},
    {"M", "TJTurns", "javascript", "mui('#@id@').slider({interval: @interval@});"},
    // Options linked to pages carry the page as their value: choosing one opens it.
    {"M", "TJComboBox", "javascript",
     "document.getElementById('@id@').addEventListener('change', function () {" JNL JT
     "var o = this.options[this.selectedIndex];" JNL JT "if (o && o.id && o.value && o.value !== '#') window.location.href = o.value;" JNL "});"},
};
#undef JNL
#undef JT

// The Bootstrap date boxes: per TJEdit style its picker kind (editSign) and the picker's files.
struct EditSign {
    // Compared as a whole with the text of the style's name element. A TJEdit style whose name is
    // not in the table keeps its elements as they are.
    const char* style;
    // Goes into the style's editSign element and replaces what that held.
    const char* sign;
    // Added to the list as one entry: unlike js, this value is not split at ";", so it should name
    // one sheet.
    const char* css;
    // A ";" list that is split and added file by file in this order, so a library can be put ahead
    // of the plug-in that needs it.
    const char* js;
};
// daterangepicker.js builds on moment, so moment.min.js precedes it in the three range rows. The
// first name is the beginning of the second, which does no harm because whole names are compared.
// For the style 日期范围, editSign becomes date-date, daterangepicker.css joins css, and js gains
// moment.min.js and daterangepicker.js behind whatever it already held.
const EditSign kEditSigns[] = {
    {"日期", "date", "bootstrap-datepicker3.min.css", "bootstrap-datepicker.min.js"},
    {"日期范围", "date-date", "daterangepicker.css", "moment.min.js;daterangepicker.js"},
    {"日期时间范围", "datetime-datetime", "daterangepicker.css", "moment.min.js;daterangepicker.js"},
    {"快捷日期范围", "quick date", "daterangepicker.css", "moment.min.js;daterangepicker.js"},
};

// The framework's public lists: css, js, file and jsBack as the head includes read them,
// noMerge (every public and library sheet: merging would drop the public ones and break the
// libraries' relative font paths), csspath and the fonts copied into the site's "fonts".
struct PublicList {
    // The full name of the framework's element, compared with strcmp. The one-letter codes of
    // Field and Rule would match nothing here.
    const char* framework;
    // Child of the framework's public element that takes the value. Its earlier text is replaced,
    // not extended, so a file wanted on all pages has to be named in this table.
    const char* field;
    const char* value;
};
// jquery-1.10.2.js stands ahead of bootstrap.min.js and adminlte.min.js, which both need jQuery.
// The empty rows are not idle: they clear the element or create it empty. noMerge repeats by hand
// the sheets named in css, kScripts and kEditSigns; nothing checks the lists against each other,
// so a new library sheet has to be entered in both places. For example, select2.min.css appears in
// the TJComboBox row of kScripts and again here.
const PublicList kPublicLists[] = {
    {"Bootstrap", "css", "bootstrap.min.css;font-awesome.min.css;AdminLTE.min.css;tvflow.css"},
    {"Bootstrap", "js", "jquery-1.10.2.js;bootstrap.min.js;adminlte.min.js;tvflow.js"},
    {"Bootstrap", "file", ""},
    {"Bootstrap", "jsBack", ""},
    {"Bootstrap", "noMerge",
     "bootstrap.min.css;font-awesome.min.css;AdminLTE.min.css;tvflow.css;select2.min.css;bootstrap-slider.min.css;bootstrap-datepicker3.min.css;"
     "daterangepicker.css;ui.jqgrid.css"},
    {"Bootstrap", "csspath", ""},
    {"Bootstrap", "fonts",
     "glyphicons-halflings-regular.eot;glyphicons-halflings-regular.svg;glyphicons-halflings-regular.ttf;glyphicons-halflings-regular.woff;"
     "glyphicons-halflings-regular.woff2;FontAwesome.otf;fontawesome-webfont.eot;fontawesome-webfont.svg;fontawesome-webfont.ttf;"
     "fontawesome-webfont.woff;fontawesome-webfont.woff2"},
    {"Mobile_Html5_MUI", "css", "mui.min.css;tvflow.css"},
    {"Mobile_Html5_MUI", "js", "mui.min.js;tvflow.js"},
    {"Mobile_Html5_MUI", "file", ""},
    {"Mobile_Html5_MUI", "jsBack", ""},
    {"Mobile_Html5_MUI", "noMerge", "mui.min.css;tvflow.css;mui.picker.min.css"},
    {"Mobile_Html5_MUI", "csspath", ""},
    {"Mobile_Html5_MUI", "fonts", "mui.ttf"},
};

// The tab-control variants of MUI, chosen by the control's tab type.
struct TabVariant {
    // Becomes the name of the item in componentpropertystyle.xml. writePropertyStyles also tests
    // it for "top_drop" to choose the slider sheets, so that name has to change in both places
    // together.
    const char* name;
    // Markup of the whole control, and the one field that writePropertyStyles changes on the way
    // out: its first element gains the class tv_wide.
    const char* html;
    // A tab that is not showing its sheet. The href is # followed by $tabListId$, the id that the
    // sheet templates below carry, and that is how the framework finds the sheet belonging to the
    // tab.
    const char* tablist;
    // The same link with mui-active added. The sheet shown at the start carries that class as
    // well, so tab and sheet have to be marked together.
    const char* tablistActive;
    // The frame around the sheets. It begins with a line break and a tab because it follows
    // directly on other markup in the control.
    const char* tabContent;
};
// The variants differ in where the tab links stand and in what moves the sheets. "bottom" puts
// $tabContent$ ahead of the links; "left" shares a row of twelve columns, 3 for the links and 9
// for the sheets. "top_drop" is an MUI slider, so its frame is mui-slider-group rather than
// tv_tabs_body and its sheets must be slider items. A new variant built on the slider needs the
// test in writePropertyStyles widened too.
const TabVariant kMuiTabTypes[] = {
    {"top",
     "<div id=\"$id$\" class=\"tv_tabs$additionalStyle$\">" NL T1 "<div class=\"mui-segmented-control$tabColor$\">$tabList$" NL T1 "</div>$tabContent$" NL "</div>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item mui-active\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     NL T1 "<div class=\"tv_tabs_body\">$tabContentList$" NL T1 "</div>"},
    {"top_drop",
     "<div id=\"$id$\" class=\"mui-slider tv_tabs$additionalStyle$\">" NL T1 "<div class=\"mui-slider-indicator mui-segmented-control mui-segmented-control-inverted$tabColor$\">$tabList$" NL T1 "</div>" NL T1 "<div class=\"mui-slider-progress-bar\"></div>$tabContent$" NL "</div>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item mui-active\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     NL T1 "<div class=\"mui-slider-group\">$tabContentList$" NL T1 "</div>"},
    {"bottom",
     "<div id=\"$id$\" class=\"tv_tabs tv_tabs_bottom$additionalStyle$\">$tabContent$" NL T1 "<div class=\"mui-segmented-control$tabColor$\">$tabList$" NL T1 "</div>" NL "</div>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item mui-active\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     NL T1 "<div class=\"tv_tabs_body\">$tabContentList$" NL T1 "</div>"},
    {"left",
     "<div id=\"$id$\" class=\"mui-row tv_tabs tv_tabs_left$additionalStyle$\">" NL T1 "<div class=\"mui-col-xs-3\"><div class=\"mui-segmented-control mui-segmented-control-inverted mui-segmented-control-vertical$tabColor$\">$tabList$" NL T1 "</div></div>" NL T1 "<div class=\"mui-col-xs-9\">$tabContent$" NL T1 "</div>" NL "</div>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     "<a id=\"$tabListId$_a\" class=\"mui-control-item mui-active\" href=\"#$tabListId$\">$bulletUp$$bulletLeft$$tabContent$</a>",
     NL T1 "<div class=\"tv_tabs_body\">$tabContentList$" NL T1 "</div>"},
};
// A sheet of the plain variants. tv_box makes it a flowing container, and the flow sheet hides a
// mui-control-content with tv_box until it also has mui-active.
const char* kMuiTabContentList = "<div id=\"$tabListId$\" class=\"mui-control-content tv_box\">$children$" NL "</div>";
// The sheet visible at the start: mui-active matches the flow sheet's rule that turns it into a
// flow-root block. Apart from that class it is the same text as the one above, and the two should
// stay so.
const char* kMuiTabContentListActive = "<div id=\"$tabListId$\" class=\"mui-control-content mui-active tv_box\">$children$" NL "</div>";
// Sheet of the "top_drop" variant. mui-slider-item is what the MUI slider moves, and the flow
// sheet also places the children of such an item.
const char* kMuiTabSliderItem = "<div id=\"$tabListId$\" class=\"mui-slider-item mui-control-content tv_box\">$children$" NL "</div>";
const char* kMuiTabSliderItemActive = "<div id=\"$tabListId$\" class=\"mui-slider-item mui-control-content mui-active tv_box\">$children$" NL "</div>";

#undef NL
#undef T1

// Style-sheet rule of each kind (its first config; the selector is the component's id).
// Flowing layouts place components themselves: the rules carry texts, sizes where the kind
// has no size of its own, and the position only of the absolute kinds.
const char* kTextRule = "$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$";
// Ties one style-sheet text to a group of kinds, so kinds that are sized alike share a row instead
// of repeating the text.
struct Rule {
    // Framework letters, tested as in Field. A kind can have a row per framework, as TJPopPanel
    // and TJSideSlip do, because the rows of the other framework are skipped.
    const char* frameworks;
    // Comma-separated kind names. They are trimmed after the split, so a blank behind the comma is
    // harmless here, unlike in the lists of fillsItsRow.
    const char* kinds;
    // Declarations with holes in $ signs. A hole without a property name around it, such as
    // $fontcolor$, stands where a whole declaration belongs, while $height$ stands for a value
    // only.
    const char* rule;
};
// The search does not stop at a match, so if a kind were listed twice for a framework the last row
// would win. A kind without a row gets kTextRule, as TJDialog does; an empty rule, as for
// TJScript, is a match and leaves the kind without declarations. Containers take min-height rather
// than height so that they can grow with the components flowing inside them. TJDataGrid's rule is
// taken apart again in writeBootstrapStyles, which removes exactly the text height:$height$; from
// it.
const Rule kRules[] = {
    {"BM", "TJPanel", "min-height:$height$;$panelAlign$$rWidth$$panelWidth$$minHeight$$panelBackground$$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$$panelScrollBar$$lableAlign$$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$"},
    {"B", "TJPopPanel", "$rWidth$width:$width$;$minHeight$$panelBackground$"},
    // A popover shown without an opener to stand by (open at start, or by its action) stays
    // where its rule puts it: where the canvas shows it, as high.
    {"M", "TJPopPanel", "$rWidth$width:$width$;left:$left$;top:$top$;min-height:$height$;$minHeight$$panelBackground$"},
    {"BM", "TJAbsolutediv", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"BM", "TJContainer, TJRowContainer, TJColContainer, TJList, TJListTable", "min-height:$height$;$panelBackground$"},
    {"B", "TJSideSlip", "left:$left$;top:$top$;right:auto;width:$width$;height:$height$;$panelBackground$"},
    {"M", "TJSideSlip", "$panelBackground$"},
    {"BM", "TJLabel", "width:$width$;height:$height$;$lableAlign$$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$"},
    {"BM", "TJIconfont", "width:$width$;height:$height$;$fontcolor$$fontSize$$panelBackground$"},
    {"BM", "TJImages, TJChart", "width:$width$;height:$height$;"},
    {"BM", "TJWebview, TJModelPage, TJHtml", "height:$height$;"},
    {"B", "TJTreeView", "width:$width$;height:$height$;$treeBoder$"},
    {"BM", "TJIframe, TJPageComponents", "width:$width$;height:$height$;"},
    {"B", "TJMenuV", "width:$width$;height:$height$;$fontcolor$$fontSize$$font$"},
    {"B", "TJMenuH", "height:$height$;min-height:0;$fontcolor$$fontSize$$font$"},
    {"BM", "TJTabControl", "min-height:$height$;$tabsWidth$$fontcolor$$fontSize$$font$"},
    {"BM", "TJTextLi", "height:$height$;$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$"},
    {"B", "TJExtPanel", "min-height:$height$;$extPanelBackgroundColor$$extPanelBackgroundImage$$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$$panelScrollBar$$border$"},
    {"B", "TJToolbar", "height:$height$;$boderTop$$boderBottom$$boderLeft$$boderRight$$boderColor$"},
    {"BM", "TJImageButton", "display:inline-block;width:$imageButtonWidth$px;height:$imageButtonHeight$px;$imageButtonPadding$$imageButtoBackgroundImage$$imageButtonBackgroundPosition$background-repeat:no-repeat;$verticalAlign$$fontcolor$$fontSize$"},
    {"BM", "TJAnchor, TJTimeSelect, TJListSelect", "position:absolute;left:$left$;top:$top$;width:$width$;height:$height$;"},
    {"BM", "TJScript, TJHotRectangle, TJHotOval, TJMenuPop", ""},
    {"BM", "TJMutiText, TJButton, TJTag, TJBadge, TJSwitch, TJRadioButton, TJCheckBox, TJLink, TJGroupBox, TJDatemenu, TJPaging, TJPathNavigation, TJSlider, TJTable",
     "width:$width$;height:$height$;$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$"},
    {"BM", "TJEdit, TJMemo, TJComboBox, TJListBox, TJHtmlEditor, TJSelectFile, TJUpDownEdit, TJDateTimePicker, TJProgressBar, TJNavigation, TJDataGrid",
     "height:$height$;$fontcolor$$fontSize$$font$$bold$$italic$$lineHeight$"},
    {"BM", "TJCallout, TJInputGroup, TJButtonGroup, TJHtmlForm, TJFormGroup, TJLinkAarrow, TJInfobox, TJMedia, TJAccordion, TJTurns, TJWrapper", "min-height:$height$;"},
};

// The page bodies, one per page type.
struct Body {
    // The full element name, as in PublicList, and not a letter.
    const char* framework;
    // Page type, written as the name of the style. It is data that is compared elsewhere as text,
    // so it has to stay exactly as it is, Chinese characters included.
    const char* name;
    // The body element with its holes. The inner div has to keep the class tv_page, since the flow
    // sheet and the flow script both find the page by it.
    const char* html;
};
// Bootstrap has two page types: the first places the page with a style attribute from
// $pageWidthAlign$, the second has container-fluid instead and no such hole. MUI has one page
// type, and its div also carries mui-content. These rows replace whatever TBody held, so a page
// type left out here is gone from the result.
const Body kBodies[] = {
    {"Bootstrap", "默认",
     "<body class=\"$wrapper$$allScroll$$collapse$$showLeftNav$$colorstyleCss$\"$bodyEvent$$pageBackground$>$#13$<div id=\"$pagename$\" class=\"tv_page\" style=\"$pageWidthAlign$\">$sideSlipBody$$body$$bodyScript$$#13$</div>$#13$</body>"},
    {"Bootstrap", "满屏",
     "<body class=\"$wrapper$$allScroll$$collapse$$showLeftNav$$colorstyleCss$\"$bodyEvent$$pageBackground$>$#13$<div id=\"$pagename$\" class=\"tv_page container-fluid\">$sideSlipBody$$body$$bodyScript$$#13$</div>$#13$</body>"},
    {"Mobile_Html5_MUI", "默认",
     "<body class=\"$colorstyleCss$\"$bodyEvent$$pageBackground$>$#13$<div id=\"$pagename$\" class=\"mui-content tv_page\" style=\"$pageWidthAlign$\">$sideSlipBody$$body$$bodyScript$$#13$</div>$#13$</body>"},
};

// Navigation-bar icon looks of MUI: declarations per font-icon type.
const char* kNavigationIconStyles = R"(<FontIconType>
	<item>
		<name>entity</name>
		<config name="#$id$ .mui-tab-item"><declaration name="color">$fontColor$</declaration><declaration name="background-color">$backgroundColor$</declaration></config>
		<config name="#$id$ .mui-tab-item.mui-active"><declaration name="color">$fontColor2$</declaration><declaration name="background-color">$backgroundColor2$</declaration></config>
		<config name="#$id$ .mui-tab-item .mui-icon"><declaration name="color">$fontIconColor$</declaration></config>
		<config name="#$id$ .mui-tab-item.mui-active .mui-icon"><declaration name="color">$fontIconColor2$</declaration></config>
		<configloop name="#$listId$"><declaration name="color">$fontColor$</declaration></configloop>
		<configloop name="#$listId$ .mui-icon"><declaration name="color">$fontIconColor$</declaration></configloop>
	</item>
	<item>
		<name>line</name>
		<config name="#$id$ .mui-tab-item"><declaration name="color">$fontColor$</declaration><declaration name="background-color">$backgroundColor$</declaration></config>
		<config name="#$id$ .mui-tab-item.mui-active"><declaration name="color">$fontColor2$</declaration><declaration name="background-color">$backgroundColor2$</declaration></config>
		<configloop name="#$listId$"><declaration name="color">$fontColor$</declaration></configloop>
	</item>
	<item>
		<name>line in circle</name>
		<config name="#$id$ .mui-tab-item"><declaration name="color">$fontColor$</declaration><declaration name="background-color">$backgroundColor$</declaration></config>
		<config name="#$id$ .mui-tab-item .mui-icon"><declaration name="border">1px solid</declaration><declaration name="border-radius">50%</declaration><declaration name="color">$fontIconColor$</declaration></config>
		<config name="#$id$ .mui-tab-item.mui-active .mui-icon"><declaration name="color">$fontIconColor2$</declaration></config>
	</item>
</FontIconType>
)";

// Escapes text for the property file, which is put together as a string. The main file does not go
// through here, because pugixml escapes on saving. Single quotes stay as they are, which is enough
// for text between tags and inside double quotes.
QString xmlEsc(const QString& s)
{
    QString out = s;
    // The ampersand has to be first. Replaced last, it would hit the entities just made: a
    // less-than sign would become &lt; and then &amp;lt;, and the reader would get the entity's
    // letters instead of the sign.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

// Declared ahead because writePropertyStyles uses it and the definition stands further down,
// beside flowMarked.
QString withClass(const QString& html, const QString& cls);

// Builds componentpropertystyle.xml from nothing, in one string, and replaces any earlier file.
// Bootstrap gets an empty element, MUI the tab types and the navigation icon looks. Because no XML
// library checks the nesting, each opening tag added here needs its closing tag in the matching
// piece.
void writePropertyStyles(const QString& dataDir)
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<componentpropertystyle>\n");
    x += QStringLiteral("<Bootstrap>\n</Bootstrap>\n<Mobile_Html5_MUI>\n<TJTabControl>\n<TabType>\n");
    for (const TabVariant& v : kMuiTabTypes) {
        // The slider moves elements of the class mui-slider-item, so this one variant takes its
        // sheets from the slider pair. The flag is used twice below, for the hidden and for the
        // active sheet, and both have to come from the same pair.
        const bool slider = std::strcmp(v.name, "top_drop") == 0;
        x += QStringLiteral("\t<item>\n\t\t<name>") + QString::fromUtf8(v.name) + QStringLiteral("</name>\n");
        // Pairs of element name and finished text, written out in this order. The names go into
        // the tags as they are and must be valid XML names; the texts are escaped in the loop. In
        // the "top" variant the first class attribute starts with tv_tabs and becomes tv_wide
        // tv_tabs, which lets the control take the width of its container. The sheets come from
        // the shared constants, since they depend only on whether the variant slides.
        const QList<QPair<const char*, QString>> fields = {
            {"html", withClass(QString::fromUtf8(v.html), QStringLiteral("tv_wide"))},
            {"tablist", QString::fromUtf8(v.tablist)},
            {"tablistActive", QString::fromUtf8(v.tablistActive)},
            {"tabContent", QString::fromUtf8(v.tabContent)},
            {"tabContentList", QString::fromUtf8(slider ? kMuiTabSliderItem : kMuiTabContentList)},
            {"tabContentListActive", QString::fromUtf8(slider ? kMuiTabSliderItemActive : kMuiTabContentListActive)},
        };
        // The texts are markup themselves, and escaping turns them into plain character data, so a
        // reader of the XML gets the template back as one string instead of a tree of elements.
        for (const auto& f : fields)
            x += QStringLiteral("\t\t<") + QLatin1String(f.first) + QLatin1Char('>') + xmlEsc(f.second) + QStringLiteral("</") +
                 QLatin1String(f.first) + QStringLiteral(">\n");
        x += QStringLiteral("\t</item>\n");
    }
    // The icon looks go in without xmlEsc: they are elements of this file, not text, and escaping
    // them would turn the whole block into one string.
    x += QStringLiteral("</TabType>\n</TJTabControl>\n<TJNavigation>\n") + QString::fromUtf8(kNavigationIconStyles) +
         QStringLiteral("</TJNavigation>\n</Mobile_Html5_MUI>\n</componentpropertystyle>\n");
    putFile(dataDir + QStringLiteral("/componentstyle/componentpropertystyle.xml"), x.toUtf8());
}

// The tab strip of a whole-page layout in tabs mode: links carrying data-toggle="addtab"
// open their page in a tab of ul.nav-addtabs beside iframe.main_iframe.
const char* kTabNavJs = R"(// tvtabnav: pages of the whole-page layout opened as tabs.
(function ($) {
	function strip() { return $('ul.nav-addtabs'); }
	function frames() { return $('iframe.main_iframe').first().parent(); }
	function show(id) {
		strip().children('li').removeClass('active');
		strip().children('li[data-id="' + id + '"]').addClass('active');
		frames().children('iframe.tv_tabframe, iframe.main_iframe').hide();
		frames().children('iframe[data-id="' + id + '"]').show();
	}
	function addtab(id, url, title, icon) {
		if (!strip().length) return;
		if (!strip().children('li[data-id="' + id + '"]').length) {
			var li = $('<li role="presentation"></li>').attr('data-id', id);
			var a = $('<a href="#"></a>');
			if (icon) a.append($('<i></i>').addClass(icon)).append(' ');
			a.append(document.createTextNode(title || url));
			a.append($('<span class="tv_tabclose">&times;</span>'));
			li.append(a).appendTo(strip());
			var first = $('iframe.main_iframe').first();
			var frame = $('<iframe class="tv_tabframe" frameborder="0"></iframe>').attr('data-id', id).attr('src', url);
			frame.css({width: first.css('width'), height: first.css('height')});
			frames().append(frame);
		}
		show(id);
	}
	function closetab(id) {
		strip().children('li[data-id="' + id + '"]').remove();
		frames().children('iframe.tv_tabframe[data-id="' + id + '"]').remove();
		var last = strip().children('li').last();
		show(last.length ? last.attr('data-id') : '001');
	}
	function refreshtab() {
		var id = strip().children('li.active').attr('data-id') || '001';
		var frame = frames().children('iframe[data-id="' + id + '"]')[0];
		if (frame && frame.contentWindow) frame.contentWindow.location.reload();
	}
	function closealltab() {
		strip().children('li').each(function () { closetab($(this).attr('data-id')); });
		show('001');
	}
	function closeOthertab() {
		var id = strip().children('li.active').attr('data-id');
		strip().children('li').each(function () {
			if ($(this).attr('data-id') !== id) closetab($(this).attr('data-id'));
		});
		if (id) show(id);
	}
	$(document).on('click', '[data-toggle="addtab"]', function (e) {
		e.preventDefault();
		var t = $(this);
		addtab(String(t.attr('data-id')), t.attr('data-url'), t.attr('data-title'), t.attr('data-icon'));
	});
	$(document).on('click', 'ul.nav-addtabs > li > a', function (e) {
		e.preventDefault();
		show($(this).parent().attr('data-id'));
	});
	$(document).on('click', 'ul.nav-addtabs .tv_tabclose', function (e) {
		e.preventDefault();
		e.stopPropagation();
		closetab($(this).closest('li').attr('data-id'));
	});
	$(document).on('click', '[data-toggle="refreshtab"]', function (e) { e.preventDefault(); refreshtab(); });
	$(document).on('click', '[data-toggle="closealltab"]', function (e) { e.preventDefault(); closealltab(); });
	$(document).on('click', '[data-toggle="closeOthertab"]', function (e) { e.preventDefault(); closeOthertab(); });
	window.tvtabnav = {addtab: addtab, closetab: closetab, refreshtab: refreshtab, closealltab: closealltab, closeOthertab: closeOthertab};
})(jQuery);
)";

// Looks of the strip that kTabNavJs fills. The class names nav-addtabs, tv_tabclose, main_iframe
// and tv_tabframe are shared with that script, so a rename has to be made in both. The active tab
// is a tenth of black laid over the bar, so it follows whatever colour the bar has. The script
// also sets width and height on a new frame directly, and those settings win over the 100% here.
const char* kTabNavCss = R"(@charset "utf-8";
ul.nav-addtabs { display: inline-block; margin: 0; border-bottom: none; }
ul.nav-addtabs > li > a { padding: 15px 12px; color: #fff; border: none; border-radius: 0; }
ul.nav-addtabs > li.active > a, ul.nav-addtabs > li.active > a:hover { background: rgba(0, 0, 0, 0.1); color: #fff; border: none; }
ul.nav-addtabs .tv_tabclose { margin-left: 6px; opacity: 0.7; }
ul.nav-addtabs .tv_tabclose:hover { opacity: 1; }
iframe.main_iframe, iframe.tv_tabframe { border: 0; width: 100%; }
)";

// The flow sheet: the page and its containers flow their components as the designer's
// canvas lays them out, the way text flows: rows of inline blocks from the left, 5 px
// apart, 5 px inside a container, a row as high as its highest member; components aligned
// left or right float to that side of their row. The flow script takes out the blanks
// between the components, which the rows have no room for. A member keeps its own size; what the
// layout stretches over the row (tv_full) or gives a row of its own (tv_row) is a block,
// what it widens to its container (tv_wide) is as wide, and tv_break starts a row.
const char* kFlowCss = R"(@charset "utf-8";
.tv_page, .tv_box, .tv_turns > .carousel-inner > .item.active, .tv_turns .mui-slider-item { display: flow-root; position: relative; box-sizing: border-box; line-height: 0; }
.tv_box, .tv_turns > .carousel-inner > .item.active, .tv_turns .mui-slider-item { padding: 5px 0 0 5px; min-width: 0; }
:where(.tv_page, .tv_box, .tv_turns > .carousel-inner > .item.active, .tv_turns .mui-slider-item) > :not(script):not(style) { display: inline-block; }
.tv_page > *, .tv_box > *, .tv_turns > .carousel-inner > .item.active > *, .tv_turns .mui-slider-item > * { vertical-align: top; float: none; margin-top: 0; margin-right: 5px; margin-bottom: 5px; box-sizing: border-box; line-height: $lineHeight$; }
.tv_page > .pull-right, .tv_box > .pull-right, .tv_page > .mui-pull-right, .tv_box > .mui-pull-right { float: right; }
.tv_page > .pull-right, .tv_page > .mui-pull-right { margin-right: 0; }
.tv_page > .pull-left, .tv_box > .pull-left, .tv_page > .mui-pull-left, .tv_box > .mui-pull-left { float: left; }
.tv_page > table, .tv_box > table { display: inline-table; }
.tv_page > .checkbox, .tv_box > .checkbox, .tv_page > .radio, .tv_box > .radio, .tv_page > .img-responsive, .tv_box > .img-responsive, .tv_page > .label, .tv_box > .label, .tv_page > .mui-switch, .tv_box > .mui-switch { display: inline-block; }
.tv_page > .tv_box, .tv_box > .tv_box, .tv_turns > .carousel-inner > .item.active > .tv_box, .tv_turns .mui-slider-item > .tv_box { display: inline-block; }
.tv_page > .container.tv_box, .tv_box > .container.tv_box { display: block; }
.tv_box.row, .tv_box.container-fluid { margin-left: 0; }
.tv_center { text-align: center; }
:where(.tv_center) > * { text-align: left; }
.tv_treeview > ul { margin: 0; }
.tv_html { display: flow-root; overflow: auto; }
.tv_page > .wrapper { min-height: 0 !important; height: auto !important; }
.tv_page > .wrapper > .content-wrapper { min-height: 420px !important; }
.tv_page > .wrapper > .main-footer { min-height: 51px; }
.tv_page > .tv_full, .tv_box > .tv_full, .tv_page > .tv_row, .tv_box > .tv_row, .tv_page > .tv_break, .tv_box > .tv_break { display: flow-root; }
.tv_page > .tv_full, .tv_page > .tv_wide { width: 100%; }
.tv_box > .tv_full, .tv_box > .tv_wide { width: calc(100% - 5px); }
.tv_row > * { display: inline-block; vertical-align: top; margin: 0; }
.tv_page > .tv_break, .tv_box > .tv_break { height: 0; margin: 0; }
.tv_page .table > tbody > tr > td, .tv_page .table > tbody > tr > th { padding-top: 0; padding-bottom: 0; vertical-align: middle; }
.tv_page > div:has(> a[name]:only-child), .tv_box > div:has(> a[name]:only-child) { position: absolute; }
.tv_box.btn-toolbar, .tv_inputgroup, .tv_box.btn-toolbar > * { margin-left: 0; }
.tv_box.btn-toolbar > *, .tv_box.btn-group > * { float: none; }
.tv_inputgroup { padding: 0; }
.tv_full > input[type=file] { width: 100%; }
.tv_page > div.mui-bar, .tv_box > div.mui-bar { position: relative !important; }
.tv_box.control-sidebar, .tv_box.dropdown-menu, .tv_box.mui-popover { position: absolute; }
.tv_page .mui-off-canvas-wrap { overflow-x: clip; overflow-y: visible; }
.tv_slider .slider.slider-horizontal { width: 100%; }
.tv_box.dropdown-menu, .tv_box.mui-popover, .tv_box.modal { display: none; }
.open > .tv_box.dropdown-menu, .tv_box.mui-popover.mui-active, .tv_box.modal.in, .tab-content > .active.tv_box, .mui-control-content.mui-active.tv_box { display: flow-root; }
.mui-control-content.tv_box:not(.mui-active) { display: none; }
.tv_full > input, .tv_full > textarea, .tv_full > select { margin-bottom: 0; }
.tv_list, .tv_listtable, .tv_linkarrow { list-style: none; padding: 0; }
.tv_list > li, .tv_listtable > li, .tv_linkarrow > li { margin: 0; }
ul.tv_list > li.tv_box.mui-table-view-cell, ul.tv_listtable > li.tv_box.mui-table-view-cell { padding: 5px 0 0 5px; text-align: left; }
.mui-table-view-cell.tv_box > .mui-btn, .mui-table-view-cell.tv_box > .mui-badge, .mui-table-view-cell.tv_box > .mui-switch, .mui-table-view-cell.tv_box > .mui-radio, .mui-table-view-cell.tv_box > .mui-checkbox { position: relative; right: auto; top: auto; transform: none; -webkit-transform: none; }
.tv_listtable { display: inline-flex; flex-wrap: wrap; }
.tv_linkarrow > li { position: relative; padding: 0 28px 0 0; }
.tv_linkarrow > li > a { position: absolute; left: 0; top: 0; right: 0; bottom: 0; margin: 0; padding: 0; }
.tv_linkarrow > li > .tv_box { position: relative; pointer-events: none; }
.tv_linkarrow > li > .tv_box > * { pointer-events: auto; }
.tv_extpanel, .tv_infobox, .tv_infobox2, .tv_media, .tv_turns, .tv_tabs, .tv_accordion, .tv_list, .tv_listtable, .tv_linkarrow { border: none; border-radius: 0; box-shadow: none; outline: 1px solid #d2d6de; outline-offset: -1px; }
.tv_page > [class*="col-"]:not(.tv_box), .tv_box > [class*="col-"]:not(.tv_box) { padding-left: 0; padding-right: 0; }
.tv_box[class*="col-"] { padding: 5px 0 0 5px; }
.tv_box.callout { padding-left: 0; }
.tv_extpanel { display: inline-flex; flex-direction: column; }
.tv_extpanel > .box-header { min-height: 38px; padding: 5px 0 0 5px; }
.tv_extpanel > .box-header > .box-title { position: absolute; left: 8px; top: 9px; margin: 0; font-size: 14px; line-height: 21px; }
.tv_extpanel > .box-body { flex: 1 0 auto; }
.tv_extpanel > .box-footer { min-height: 41px; }
.tv_infobox { display: inline-flex; min-height: 0; }
.tv_infobox > .tv_infobox_footer { order: -1; width: 90px; }
.tv_infobox > .info-box-content { flex: 1 1 0; margin-left: 0; }
.tv_infobox2 { display: inline-flex; flex-direction: column; }
.tv_infobox2 > .inner { flex: 1 0 auto; }
.tv_infobox2 > .small-box-footer { min-height: 26px; }
.tv_media { display: inline-flex; margin-top: 0; }
.tv_media > .media-left { width: 74px; }
.tv_media > .media-body { flex: 1 1 0; width: auto; }
.tv_media > .media-right { width: 74px; }
.tv_accordion > .panel { margin: 0; border: none; border-radius: 0; box-shadow: none; }
.tv_accordion > .panel + .panel { margin-top: 0; }
.tv_accordion .panel-heading { height: 44px; padding: 0 15px; display: flex; align-items: center; }
.tv_accordion .panel-collapse > .panel-body { padding: 5px 0 0 5px; }
/* The open section of an accordion takes the height its box has left below the headings, as the canvas draws it. */
.tv_accordion.panel-group { display: inline-flex; flex-direction: column; }
.tv_accordion > .panel:has(> .panel-collapse.in) { flex: 1 1 auto; display: flex; flex-direction: column; }
.tv_accordion > .panel > .panel-collapse.in { flex: 1 1 auto; }
.tv_menuh { display: flex; align-items: stretch; border-radius: 0; }
.tv_menuh > .navbar-nav { display: flex; height: 100%; margin: 0; float: none; }
.tv_menuh > .navbar-nav > li { float: none; position: relative; }
.tv_menuh > .navbar-nav > li > a { height: 100%; display: flex; align-items: center; justify-content: center; padding: 0 32px; font-size: 12px; }
.tv_menuh .fa-angle-left { float: none; margin-left: 6px; }
.tv_menuh > .navbar-nav > li > a > .fa-angle-left:before { content: "\f107"; }
.tv_menuh li.dropdown:hover > .dropdown-menu { display: block; }
.tv_menuh .dropdown-menu li.dropdown { position: relative; }
.tv_menuh .dropdown-menu .dropdown-menu { left: 100%; top: 0; }
.tv_tabs > .nav-tabs { height: 43px; }
.tv_tabs > .tab-content { padding: 0; }
.tv_tabs > .mui-segmented-control { height: 59px; }
.tv_at { position: absolute; margin: 0; box-sizing: border-box; }
.tv_groupbox { position: relative; min-width: 0; margin: 0; padding: 0; border: 0; }
.tv_groupbox > .tv_groupbox_frame { position: absolute; left: 0; top: 7px; right: 0; bottom: 0; border: 1px solid #9bcdff; }
.tv_groupbox > .tv_groupbox_caption { position: absolute; left: 16px; top: 0; width: auto; height: 14px; margin: 0; padding: 0; border: 0; font-size: 12px; line-height: 14px; background: #fff; white-space: nowrap; }
.tv_groupbox > .tv_groupbox_body { position: absolute; left: 10px; top: 26px; right: 10px; bottom: 13px; }
.tv_webview, .tv_modelpage { position: relative; background-color: #efeff4; }
.tv_webview > .mui-bar, .tv_modelpage > .mui-bar { position: absolute; }
.tv_webview > .tv_webview_body { position: absolute; left: 0; top: 44px; right: 0; bottom: 0; }
.tv_modelpage > .tv_modelpage_head { position: absolute; left: 0; top: 0; right: 0; height: 44px; background-color: #f7f7f7; box-shadow: 0 0 1px rgba(0, 0, 0, 0.85); }
.tv_modelpage_sheet { position: absolute; left: 0; top: 0; right: 0; bottom: 0; }
)";

// Components drawn as the canvas draws them, after the layout rules: the picture button in both
// frameworks, then Bootstrap's switch, colours, badge and calendar, and MUI's picture-button
// frame, radio and check marks and switch.
const char* kFlowImageButtonCss = R"(/* A picture button as the canvas draws it: the caption centred in the button, not a link's. */
a.tv_imagebutton, a.tv_imagebutton:hover, a.tv_imagebutton:focus { color: #000; text-align: center; text-decoration: none; }
.tv_imagebutton > span { position: relative; top: 50%; display: block; transform: translateY(-50%); }
)";
// The knob positions follow from the sizes. The track is 74 px wide and the knob 30 px with 2 px
// to spare, so it stands at left 2 when off and at 74 - 30 - 2 = 42 when on; on the 47 px mini
// track that gives 47 - 30 - 2 = 15. The label's font size of 0 hides the caption, and the drawn
// OFF and ON set their own. The check box is made invisible but stays in place, because its
// checked state drives the knob through :has.
const char* kBootstrapSwitchCss = R"(/* A switch as the canvas draws it: the track at the right edge, the knob left when off and right when on, "OFF" or "ON" on the wide track. */
.tv_switch > label { position: absolute; right: 0; top: 0; width: 74px; height: 30px; min-height: 0; padding: 0; margin: 0; border-radius: 15px; background-color: #4CD964; color: #000; font-size: 0; }
.tv_switch.mui-switch-blue > label { background-color: #007AFF; color: #fff; }
.tv_switch > label > input[type=checkbox] { position: absolute; width: 0; height: 0; margin: 0; opacity: 0; }
.tv_switch > label::before { content: ""; position: absolute; left: 2px; top: 1px; width: 30px; height: 28px; box-sizing: border-box; border: 1px solid #000; border-radius: 50%; background-color: #fff; }
.tv_switch > label::after { content: "OFF"; position: absolute; left: 34px; top: 5px; font-size: 16px; line-height: 20px; }
.tv_switch > label:has(> input:checked)::before { left: 42px; }
.tv_switch > label:has(> input:checked)::after { content: "ON"; left: 17px; }
.tv_switch.mui-switch-mini > label { width: 47px; }
.tv_switch.mui-switch-mini > label::after, .tv_switch.mui-switch-mini > label:has(> input:checked)::after { content: none; }
.tv_switch.mui-switch-mini > label:has(> input:checked)::before { left: 15px; }
)";
// The tv_imagebutton- class names consist of the kind's buttonColorSign and a colour, so they
// change together with that row of kFields. The white caption ties in specificity with the hover
// rule of kFlowImageButtonCss and wins by coming later, which fixes the order of the two in
// flowCss. The [id] parts add weight to a selector without narrowing it, as the templates give
// these elements an id. The dots are 23 px apart because each is 8 px wide with 7.5 px on both
// sides.
const char* kBootstrapLooksCss = R"(/* Its colour style's ground, with a white caption on every colour but the default. */
.tv_imagebutton-default { background-color: #e0e0e0; }
.tv_imagebutton-primary { background-color: #3c8dbc; }
.tv_imagebutton-success { background-color: #00a65a; }
.tv_imagebutton-info { background-color: #00c0ef; }
.tv_imagebutton-warning { background-color: #f39c12; }
.tv_imagebutton-danger { background-color: #dd4b39; }
a.tv_imagebutton:is(.tv_imagebutton-primary, .tv_imagebutton-success, .tv_imagebutton-info, .tv_imagebutton-warning, .tv_imagebutton-danger) { color: #fff; }
/* A badge of the default colour style: the canvas's light grey with a dark number. */
span.badge[id]:not([class*=" bg-"]) { background-color: #e0e0e0; color: #000; }
/* A calendar as the canvas draws it: within its box, the month on a blue title row, today in blue. */
.tv_datemenu .datepicker-inline { width: 100%; padding: 0; }
.tv_datemenu .datepicker table { width: 100%; font-size: 12px; }
.tv_datemenu .datepicker table tr td, .tv_datemenu .datepicker table tr th { width: auto; height: 24px; padding: 0; }
.tv_datemenu .datepicker thead th:is(.prev, .datepicker-switch, .next) { border-radius: 0; background-color: #3c8dbc; color: #fff; }
.tv_datemenu .datepicker table tr td.today { background: #3c8dbc; color: #fff; }
/* A data grid's title row as the canvas draws it: a light-blue row of a line's height, its titles centred, also when they are empty. */
.tv_datagrid[id] .ui-jqgrid-htable th { height: 21px; background-color: #CEDDF0; text-align: center; }
/* A horizontal menu as the canvas draws it: on its grey, each item on the light fade of its picture and closed by a grey line, the bright one blue, the captions dark blue. */
.tv_menuh.navbar-default { background-color: #F3F3F3; border: none; }
.tv_menuh.navbar-default > .navbar-nav > li > a, .tv_menuh.navbar-default > .navbar-nav > li > a:is(:hover, :focus) { background: linear-gradient(#F6F6F6, #E3E3E3); box-shadow: inset -1px 0 #C8C8C8; color: #003E7B; }
.tv_menuh.navbar-default > .navbar-nav > li.active > a, .tv_menuh.navbar-default > .navbar-nav > li.active > a:is(:hover, :focus) { background: linear-gradient(#599ED9, #2C6DB1); color: #003E7B; }
/* A carousel's tab dots as the canvas draws them: grey dots 23 px apart near its foot, the shown one blue. */
.tv_turns > .carousel-indicators { bottom: 13px; height: 8px; margin-bottom: 0; font-size: 0; line-height: 0; }
.tv_turns > .carousel-indicators > li, .tv_turns > .carousel-indicators > li.active { width: 8px; height: 8px; margin: 0 7.5px; border: 0; border-radius: 50%; background-color: #ccc; vertical-align: top; }
.tv_turns > .carousel-indicators > li.active { background-color: #3c8dbc; }
)";
// Joins the shared editor sheet from htmleditor.h with the placeholder rule. The placeholder is
// drawn while the area is :empty and takes its text from the data-placeholder attribute that the
// TJHtmlEditor template writes. Only the Bootstrap sheet gets this, since that template exists for
// Bootstrap only.
const char* kBootstrapEditorCss = "/* The HTML editor as the canvas draws it: the tool bar above the editable area. */\n" TV_HTMLEDITOR_CSS
                                  ".tv_htmleditor_area:empty::before { content: attr(data-placeholder); color: #999; }\n";
// Used by both frameworks because the list kinds share their templates. Bootstrap pages do not
// load mui.min.css, so the column classes need their widths here: k twelfths, for instance 4/12 =
// 33.3333%. The [id] selectors outweigh the general frame rules of kFlowCss, which is how the
// green and grey outline colours replace the common one.
const char* kFlowListCss = R"(/* A list and a picture grid as the canvas draws them: rows at least 43 px high with the canvas's lines between them, the grid's cells side by side in their columns. */
ul.tv_list[id] { outline-color: #C3E466; }
ul.tv_list > li.tv_box { min-height: 43px; box-sizing: border-box; }
ul.tv_list > li.tv_box + li.tv_box { border-top: 1px solid #C3E466; }
ul.tv_listtable[id] { padding: 0; outline-color: #E3E2E5; }
ul.tv_listtable[id] > li.tv_box { min-height: 44px; margin: 0; box-sizing: border-box; border-right: 1px solid #E3E2E5; border-bottom: 1px solid #E3E2E5; }
.tv_listtable > li.mui-col-xs-1 { width: 8.3333%; }
.tv_listtable > li.mui-col-xs-2 { width: 16.6667%; }
.tv_listtable > li.mui-col-xs-3 { width: 25%; }
.tv_listtable > li.mui-col-xs-4 { width: 33.3333%; }
.tv_listtable > li.mui-col-xs-6 { width: 50%; }
.tv_listtable > li.mui-col-xs-12 { width: 100%; }
)";
// The knob is moved by a transform here, starting from left 2: 2 + 40 = 42 on the wide track and 2
// + 13 = 15 on the mini one, the same places as in kBootstrapSwitchCss. A change of one switch
// therefore belongs in both. The on state is the class mui-active instead of a checked box. The
// [id] selectors give these rules more weight than the plain class rules of the framework's sheet.
const char* kMuiLooksCss = R"(.tv_imagebutton { border: 1px solid #CCCCCC; background-color: #fff; }
/* A radio button or check box as the canvas draws it: the mark at the left, its caption beside it, both within the component's box. */
.mui-input-row.mui-left:is(.mui-radio, .mui-checkbox)[id] > label { float: none; display: flex; align-items: center; box-sizing: border-box; width: auto; height: 100%; padding: 0 0 0 20px; white-space: nowrap; }
.mui-input-row.mui-left:is(.mui-radio, .mui-checkbox)[id] > input { top: 50%; left: 0; width: 16px; height: 16px; transform: translateY(-50%); }
.mui-input-row.mui-left:is(.mui-radio, .mui-checkbox)[id] > input::before { font-size: 16px; }
/* A switch as the canvas draws it: the colour style's track in both states, the knob left when off and right when on, "OFF" or "ON" on the wide track. */
.mui-switch[id] { box-sizing: border-box; border: none; border-radius: 15px; background-color: #4CD964; }
.mui-switch.mui-switch-blue[id] { background-color: #007AFF; }
.mui-switch[id]:before { content: "OFF"; left: 34px; right: auto; top: 5px; color: #000; font-size: 16px; line-height: 20px; text-transform: none; }
.mui-switch.mui-switch-blue[id]:before { color: #fff; }
.mui-switch.mui-active[id]:before { content: "ON"; left: 17px; }
.mui-switch.mui-switch-mini[id]:before { content: none; }
.mui-switch[id] > .mui-switch-handle { left: 2px; top: 1px; width: 30px; height: 28px; box-sizing: border-box; border: 1px solid #000; border-radius: 50%; box-shadow: none; }
.mui-switch.mui-active[id] > .mui-switch-handle { transform: translate(40px, 0); -webkit-transform: translate(40px, 0); }
.mui-switch.mui-switch-mini.mui-active[id] > .mui-switch-handle { transform: translate(13px, 0); -webkit-transform: translate(13px, 0); }
)";

// Puts the flow sheet of one framework together: true gives Bootstrap's, with column classes and
// container widths per screen band, false gives MUI's, which has no such grid. Both begin with
// kFlowCss and add the component looks afterwards, so that a look wins over a layout rule of equal
// weight. Line ends are plain \n; the caller turns them into \r\n.
QByteArray flowCss(bool grid)
{
    // A container's own lines are no higher than its components; each component takes the
    // body's line height again.
    QByteArray css(kFlowCss);
    // The Bootstrap value has no unit, so it scales with the font size of the component: 14 px
    // text gets 14 x 1.42857143 = 20 px lines. MUI components get 21 px whatever their font size.
    // Left unreplaced, the hole would make the declaration invalid and components would inherit
    // the container's line height of 0.
    css.replace("$lineHeight$", grid ? "1.42857143" : "21px");
    // A panel shows its frame as the canvas draws it, over its edge, not beside its children;
    // the page is white, as on the canvas.
    if (!grid)
        return css + ".tv_panel { outline: 1px solid #d2d2d2; outline-offset: -1px; }\n"
                     "body { background-color: #fff; }\n.tv_page.mui-content { background-color: transparent; }\n" +
               kFlowImageButtonCss + kFlowListCss + kMuiLooksCss;
    // Grid columns: k twelfths of what holds them; inside a container the canvas takes
    // k/12 of its width less the margin, and then the gap (k/12 x (W - 5) - 5).
    const struct {
        // The middle part of Bootstrap's column class, as in col-md-6.
        const char* band;
        // Smallest window width in px at which the band applies. 0 means from the start, and the
        // rules are then written without a media query.
        int minWidth;
        // Width in px of a fixed container in this band. 0 writes no rule, so below 768 px a
        // container keeps the width the other rules give it.
        int container;
    } bands[] = {{"xs", 0, 0}, {"sm", 768, 750}, {"md", 992, 970}, {"lg", 1200, 1170}};
    // The bands run from narrow to wide, and that order matters: on a window of 1000 px the xs, sm
    // and md rules all apply with the same weight, and the last one written has to win. An element
    // with col-xs-12 and col-md-6 thus gets its half width there.
    for (const auto& b : bands) {
        QByteArray rules;
        for (int k = 1; k <= 12; ++k) {
            const QByteArray n = QByteArray::number(k);
            // Six decimals keep the rounding far below a pixel: k = 4 gives 33.333333 and k = 12
            // gives 100.000000. QByteArray::number writes a decimal point whatever the locale,
            // which CSS requires.
            const QByteArray share = QByteArray::number(k * 100.0 / 12, 'f', 6);
            // Directly on the page a column takes its plain share. The page has no padding, so the
            // percentage refers to its full width.
            rules += ".tv_page > .col-" + QByteArray(b.band) + "-" + n + " { width: " + share + "%; }\n";
            // A percentage refers to the width inside the padding, which is the W - 5 of the
            // formula. In a container 605 px wide, col-6 is 50% of 600 less 5, which is 295 px;
            // with its 5 px right margin it fills 300, and two of them fill the row exactly.
            rules += ".tv_box > .col-" + QByteArray(b.band) + "-" + n + " { width: calc(" + share + "% - 5px); }\n";
        }
        // The auto margins centre the container. They take effect because kFlowCss makes
        // .container a block; an inline block would ignore them. The rule belongs to the band's
        // own text, so it ends up inside the media query.
        if (b.container)
            rules += ".tv_page > .container, .tv_box > .container { width: " + QByteArray::number(b.container) +
                     "px; margin-left: auto; margin-right: auto; }\n";
        // Wraps the rules of a band in its media query. The xs rules go in bare and apply at any
        // width until a wider band overrides them.
        css += b.minWidth ? "@media (min-width: " + QByteArray::number(b.minWidth) + "px) {\n" + rules + "}\n" : rules;
    }
    // This order is the cascade. kBootstrapLooksCss has to follow kFlowImageButtonCss, because its
    // white captions and the black hover caption have equal weight and the later rule wins. The
    // layout rules of kFlowCss and the grid stand ahead of the looks for the same reason.
    return css + kBootstrapSwitchCss + kFlowImageButtonCss + kBootstrapLooksCss + kFlowListCss + kBootstrapEditorCss;
}

// Kinds that the layout widens to what holds them before their children are placed.
bool fillsItsRow(char framework, const QString& kind)
{
    // Split once, on the first call, and kept. The names are not trimmed, so a blank after a comma
    // would make the name behind it miss its kind.
    static const QStringList bootstrap = QString::fromUtf8(
        "TJPanel,TJToolbar,TJButtonGroup,TJContainer,TJCallout,TJRowContainer,TJInputGroup,TJHtmlForm,TJFormGroup,"
        "TJLinkAarrow,TJExtPanel,TJInfobox,TJMedia,TJWrapper,TJTabControl,TJAccordion,TJTurns,TJList,TJListTable").split(QLatin1Char(','));
    // The shorter list for MUI: all its names are in the Bootstrap list as well. Several of the
    // others, such as TJRowContainer and TJMedia, have no MUI template in kFields.
    static const QStringList mui = QString::fromUtf8("TJPanel,TJHtmlForm,TJLinkAarrow,TJTabControl,TJAccordion,TJTurns,TJList,TJListTable")
                                       .split(QLatin1Char(','));
    // Any letter other than 'B' gets the MUI list, so a further framework would need a case of its
    // own here.
    return (framework == 'B' ? bootstrap : mui).contains(kind);
}

// The template with a class added to its first element.
QString withClass(const QString& html, const QString& cls)
{
    // Finds the first element, which need not be at the start of the text: a template such as the
    // TJSwitch one begins with the hole $labelInputLeft$, and that stays in front untouched.
    int open = html.indexOf(QLatin1Char('<'));
    // Passes over a "<" that does not open an element, such as that of a comment or a closing tag.
    // A "$" behind it is accepted, because the TJPanel and TJLabel templates have their tag name
    // in the hole $htmlTag$. The size check keeps a "<" at the very end from reading past the
    // text.
    while (open >= 0 && open + 1 < html.size() && !html.at(open + 1).isLetter() && html.at(open + 1) != QLatin1Char('$'))
        open = html.indexOf(QLatin1Char('<'), open + 1);
    // The first ">" is taken as the end of the opening tag, so the attributes of a template's
    // first element must not contain one.
    const int close = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    // Text without an element, or with an unfinished one, comes back unchanged. That covers the
    // empty template as well.
    if (close < 0)
        return html;
    // The search may run past the tag and find the class of an inner element, hence the test below
    // that it lies before close. The text must be written exactly class=" with double quotes.
    const int attr = html.indexOf(QLatin1String("class=\""), open);
    // class=" is seven characters long, so attr + 7 is the place right after the quote. With attr
    // at 3 and the value btn, tv_full goes in at 10 and gives tv_full btn. Adding in front leaves
    // the holes that follow the old class names joined to them.
    if (attr >= 0 && attr < close)
        return QString(html).insert(attr + 7, cls + QLatin1Char(' '));
    // In a self-closing tag the attribute has to go before the slash, otherwise the slash would
    // end up in the middle of the tag.
    const int end = html.at(close - 1) == QLatin1Char('/') ? close - 1 : close;
    return QString(html).insert(end, QStringLiteral(" class=\"") + cls + QLatin1Char('"'));
}

// A style's markup as the flow sheet places it, from the style's layout flags.
QString flowMarked(const QString& html, const QString& layout, bool fillsRow)
{
    // The layout text is a ";" list written with varying case and blanks; "Width:100%; WholeRow"
    // becomes the two flags width:100% and wholerow. Whole flags are compared from here on, not
    // parts of them.
    QStringList flags;
    for (const QString& f : layout.toLower().split(QLatin1Char(';')))
        flags << f.trimmed();
    // Components placed by position, or outside the alignment, take no part in the rows and must
    // not be widened, so this test comes before the others and overrides them. An empty template
    // stays empty instead of becoming an empty row.
    if (html.isEmpty() || flags.contains(QLatin1String("absolute")) || flags.contains(QLatin1String("noalign")))
        return html;
    // Full width is asked for by the style itself and goes ahead of what the kind does. tv_full
    // makes the element a block of its own as well as wide. "Width:100%; WholeRow" therefore ends
    // here, without a wrapper.
    if (flags.contains(QLatin1String("width:100%")))
        return withClass(html, QStringLiteral("tv_full"));
    // tv_wide sets the width alone. In a container that is 100% less 5 px, which leaves room for
    // the element's right margin.
    if (fillsRow)
        return withClass(html, QStringLiteral("tv_wide"));
    // The row is a wrapper, so the component keeps its own size and classes while the wrapper
    // takes up the line. A class added by a later withClass call then lands on the wrapper, as
    // that is now the first element.
    if (flags.contains(QLatin1String("wholerow")))
        return QStringLiteral("<div class=\"tv_row\">") + html + QStringLiteral("</div>");
    return html;
}

// Removing the blanks is needed because a blank between inline blocks has a width of its own, even
// with the line height at 0, and would add to the 5 px gaps until a full row no longer fits. Only
// text directly inside the listed containers is removed, and only when it is all white space. The
// next node is fetched before the removal, since a removed node has no sibling. All carousel items
// are treated, not just the active one, because the others come into view later. The list of
// containers has to follow the one in kFlowCss.
const char* kFlowJs = R"(// tvflow: a container's rows hold its components and nothing else; the line breaks and tabs
// between them in the page's text would stand in the rows as blanks.
(function () {
	function tidy() {
		var boxes = document.querySelectorAll('.tv_page, .tv_box, .tv_turns > .carousel-inner > .item, .tv_turns .mui-slider-item, .tv_at');
		for (var i = 0; i < boxes.length; i++) {
			for (var n = boxes[i].firstChild; n;) {
				var next = n.nextSibling;
				if (n.nodeType === 3 && !/\S/.test(n.nodeValue))
					n.parentNode.removeChild(n);
				n = next;
			}
		}
	}
	if (document.readyState === 'loading')
		document.addEventListener('DOMContentLoaded', tidy);
	else
		tidy();
})();
)";

// Gives the text with \r\n line ends. The input must have plain \n, as the raw strings here do;
// text that already had \r\n would come out with the \r doubled.
QByteArray crlfBytes(const char* text)
{
    QByteArray b(text);
    b.replace("\n", "\r\n");
    return b;
}

// Sets the text of the first child with this name and creates the child at the end if there is
// none, so a field occurs once however often it is set. Attributes of an existing child are kept.
// On a null parent pugixml's calls do nothing, and so does this function.
void setText(pugi::xml_node parent, const char* name, const QString& text)
{
    pugi::xml_node c = parent.child(name);
    if (!c)
        c = parent.append_child(name);
    // The UTF-8 buffer is a temporary that lasts until the end of the statement, and pugixml
    // copies the string before that. Escaping is left to the save.
    c.text().set(text.toUtf8().constData());
}

// Adds a file to a ";" list field, keeping what part one's data put there.
void addToList(pugi::xml_node style, const char* name, const QString& file)
{
    // A missing element reads as an empty string, and SkipEmptyParts turns that into an empty
    // list, so the first file does not get a ";" in front.
    QStringList items = QString::fromUtf8(style.child(name).text().get()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A file that is already listed keeps its earlier place. That matters for load order: a
    // library shared by two plug-ins stays ahead of both. Adding b.js to a.js gives a.js;b.js, and
    // adding a.js again changes nothing.
    if (!items.contains(file))
        items << file;
    setText(style, name, items.join(QLatin1Char(';')));
}

} // namespace

// Reads componentstyle.xml, fills both frameworks in memory and writes the file back, then writes
// the property styles and the files that the styles refer to. The XML must already exist, with its
// kinds, style names and layout flags, because these steer what is filled in. It should be freshly
// generated: the config of the pinned styles is inserted without looking for an earlier one, so a
// second run over the result would add another.
void writeBootstrapStyles(const QString& dataDir)
{
    const QString path = dataDir + QStringLiteral("/componentstyle/componentstyle.xml");
    pugi::xml_document doc;
    // parse_declaration keeps the XML declaration, which pugixml otherwise drops and replaces on
    // saving with one that names no encoding. Comments are not covered by parse_default, so those
    // in the file are lost when it is written back.
    if (!doc.load_file(path.toLocal8Bit().constData(), pugi::parse_default | pugi::parse_declaration)) {
        std::fprintf(stderr, "datagen: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    for (const char* fwName : {"Bootstrap", "Mobile_Html5_MUI"}) {
        // The letter by which Field and Rule name the framework. PublicList and Body compare the
        // full name instead.
        const char letter = fwName[0] == 'B' ? 'B' : 'M';
        // A framework that is missing from the file gives a null node. pugixml ignores calls on
        // it, so the pass ends without changes and without a message.
        pugi::xml_node fw = doc.document_element().child(fwName);
        pugi::xml_node pub = fw.child("public");
        for (const PublicList& l : kPublicLists)
            if (std::strcmp(l.framework, fwName) == 0)
                setText(pub, l.field, QString::fromUtf8(l.value));
        // Page bodies: one style per page type.
        pugi::xml_node tbody = fw.child("TBody");
        // The earlier page bodies are removed completely, since the new ones are appended rather
        // than matched by name. Taking the first child again each time avoids holding on to a node
        // that has been deleted.
        while (tbody.first_child())
            tbody.remove_child(tbody.first_child());
        // Table order is the order of the styles in the file, so the 默认 page type comes first for
        // both frameworks.
        for (const Body& b : kBodies) {
            if (std::strcmp(b.framework, fwName) != 0)
                continue;
            pugi::xml_node s = tbody.append_child("style");
            setText(s, "name", QString::fromUtf8(b.name));
            setText(s, "html", QString::fromUtf8(b.html));
        }
        // Walks over the framework's elements as they stand in the file. The XML decides which
        // kinds are filled: a table row whose kind does not occur there is left unused.
        for (pugi::xml_node kind = fw.first_child(); kind; kind = kind.next_sibling()) {
            const QString k = QString::fromUtf8(kind.name());
            // The prefix test also leaves out public and TBody, which were filled above. The
            // frameset kinds are passed over as a group and keep what the file has for them.
            if (!k.startsWith(QLatin1String("TJ")) || k.startsWith(QLatin1String("TJFrameset")))
                continue;
            // The fallback for kinds without a row in kRules. It is settled here once per kind,
            // and each style below starts from a copy.
            QString rule = QString::fromUtf8(kTextRule);
            // Runs through the whole table without stopping, so the last matching row decides.
            for (const Rule& r : kRules) {
                if (!std::strchr(r.frameworks, letter))
                    continue;
                for (const QString& n : QString::fromUtf8(r.kinds).split(QLatin1Char(',')))
                    if (n.trimmed() == k)
                        rule = QString::fromUtf8(r.rule);
            }
            // next_sibling("style") passes over other elements that stand between the styles of a
            // kind.
            for (pugi::xml_node style = kind.child("style"); style; style = style.next_sibling("style")) {
                // Starts anew for each style and records whether kFields had an html row for it.
                // Markup that the file already contained does not count.
                bool hasHtml = false;
                for (const Field& f : kFields) {
                    if (!std::strchr(f.frameworks, letter) || k != QLatin1String(f.kind))
                        continue;
                    const QString field = QString::fromUtf8(f.field);
                    // Lists are extended, because the file may already name sheets and scripts for
                    // the style. A plain js row is not expected in kFields: it would take the
                    // other branch and replace the list, so those belong in kScripts.
                    if (field == QLatin1String("css") || field == QLatin1String("jsBack")) {
                        addToList(style, f.field, QString::fromUtf8(f.value));
                        continue;
                    }
                    // Set by the field's name, so html2 or ahtml alone does not satisfy the check
                    // further down, while an html row with empty text does.
                    hasHtml = hasHtml || field == QLatin1String("html");
                    setText(style, f.field, QString::fromUtf8(f.value));
                }
                // Comes after kFields, so files from that table, such as tvtabnav.css, stand ahead
                // of the ones added here.
                for (const Field& f : kScripts) {
                    if (!std::strchr(f.frameworks, letter) || k != QLatin1String(f.kind))
                        continue;
                    // A page script is one text and replaces what was there. It must not reach the
                    // split below, which would cut it at its semicolons.
                    if (std::strcmp(f.field, "javascript") == 0) {
                        setText(style, f.field, QString::fromUtf8(f.value));
                        continue;
                    }
                    for (const QString& file : QString::fromUtf8(f.value).split(QLatin1Char(';')))
                        addToList(style, f.field, file);
                }
                {
                    // Reading the flags at this point is deliberate in its order: the templates
                    // have just been set from kFields, so the marking starts from clean text and a
                    // class is not added twice.
                    const QString layout = QString::fromUtf8(style.child("layout").text().get());
                    // A button container's rows stand centred, as the layout centres them.
                    const bool centred = QString::fromUtf8(style.child("name").text().get()) == QStringLiteral("按钮容器");
                    // The three fields that hold a complete component. The others are parts of
                    // one, such as lilist or htmlHeader, and their elements do not stand in the
                    // page's rows themselves.
                    for (const char* field : {"html", "html2", "ahtml"})
                        if (style.child(field)) {
                            // The flags of the style go first and the nature of the kind second. A
                            // TJPanel without flags gets tv_wide, one with width:100% gets
                            // tv_full, and an absolute one is left alone.
                            QString html = flowMarked(QString::fromUtf8(style.child(field).text().get()), layout, fillsItsRow(letter, k));
                            // Applied after flowMarked, so the class goes on the outermost
                            // element. For a TJPanel template the classes then begin tv_center
                            // tv_wide tv_panel. The flow sheet centres the container's rows by it
                            // and sets the text inside the components back to the left.
                            setText(style, field, centred ? withClass(html, QStringLiteral("tv_center")) : html);
                        }
                }
                // Date boxes are TJEdit styles told apart by name only, and MUI has no such styles
                // here. At most one row matches a name, so the missing break costs nothing but a
                // few comparisons.
                if (letter == 'B' && k == QLatin1String("TJEdit"))
                    for (const EditSign& e : kEditSigns)
                        if (QString::fromUtf8(style.child("name").text().get()) == QString::fromUtf8(e.style)) {
                            setText(style, "editSign", QString::fromUtf8(e.sign));
                            addToList(style, "css", QString::fromUtf8(e.css));
                            for (const QString& file : QString::fromUtf8(e.js).split(QLatin1Char(';')))
                                addToList(style, "js", file);
                        }
                // Stops the generator when a kind has no template, instead of letting it produce a
                // component without markup. The kinds listed are exempt from the check. A new kind
                // in the XML thus needs an html row in kFields or its name here. The exit comes
                // before the save, so the file on disk is still the one that was read.
                if (!hasHtml && k != QLatin1String("TJHtml") && k != QLatin1String("TJAnchor") && k != QLatin1String("TJScript") &&
                    k != QLatin1String("TJHotRectangle") && k != QLatin1String("TJHotOval") && k != QLatin1String("TJTabControl")) {
                    std::fprintf(stderr, "datagen: no markup for %s %s\n", fwName, qPrintable(k));
                    std::exit(1);
                }
                // Styles that stretch a component over the row keep the full width.
                const QString name = QString::fromUtf8(style.child("name").text().get());
                // A copy for this style. The additions below must not reach the kind's rule, which
                // the next style starts from.
                QString own = rule;
                if (name == QStringLiteral("块级按钮"))
                    own = QStringLiteral("display:block;width:100%;") + own;
                // Replaces the rule instead of adding to it. The fixed height goes as well, so the
                // picture keeps its proportions at whatever width the row gives it.
                if (name == QStringLiteral("全宽图片"))
                    own = QStringLiteral("width:100%;");
                // Kinds such as TJEdit have a rule with a height but no width, since their width
                // is left to the layout. A style that stands in the line needs its own, and
                // putting it first lets a width in the rule itself still win.
                if (name == QStringLiteral("行内"))
                    own = QStringLiteral("width:$width$;") + own;
                // The first config is the one for the component itself. Later ones belong to other
                // selectors and are left as they are, apart from the data grid's below.
                pugi::xml_node c = style.child("config");
                // A new config needs the selector name as well as the text. An existing one keeps
                // the name it has.
                if (!c) {
                    c = style.append_child("config");
                    c.append_attribute("name") = "$id$";
                }
                c.text().set(own.toUtf8().constData());
                // A data grid's box is the canvas's; the grid inside it is made by its script,
                // which gives its rows their height: a height on the table itself stretched its
                // hidden first row over the rows.
                if (letter == 'B' && k == QLatin1String("TJDataGrid")) {
                    // Sets the text a second time, now without the height:
                    // height:$height$;$fontcolor$ and so on becomes $fontcolor$ and so on. The
                    // removal looks for this exact text, so TJDataGrid's row in kRules has to keep
                    // that spelling.
                    c.text().set(QString(own).remove(QStringLiteral("height:$height$;")).toUtf8().constData());
                    // The second config is used for the box. If there is one already, only its
                    // text is replaced and its selector name stays; otherwise one is made for
                    // $id$_box, the id of the outer div in the TJDataGrid template, which the
                    // grid's script also measures.
                    pugi::xml_node box = c.next_sibling("config");
                    if (!box) {
                        box = style.insert_child_after("config", c);
                        box.append_attribute("name") = "$id$_box";
                    }
                    // The height removed from the table goes on the box, and whatever the grid
                    // needs beyond it is cut off.
                    box.text().set("height:$height$;overflow:hidden;");
                }
                // These two styles are recognised by name in any kind of either framework.
                if (name == QStringLiteral("顶部固定") || name == QStringLiteral("底部固定")) {
                    // A second config with the same selector, placed directly behind the first.
                    // Where both set a property, such as left or top, the later one has the same
                    // weight and wins, so the order must be kept.
                    pugi::xml_node pin = style.insert_child_after("config", c);
                    pin.append_attribute("name") = "$id$";
                    // left:0 and right:0 tie the element to both edges of the window; the name
                    // decides only between top:0 and bottom:0. The z-index lifts it above the
                    // content that scrolls beneath.
                    pin.text().set(name == QStringLiteral("顶部固定") ? "position:fixed;left:0;right:0;top:0;z-index:900;"
                                                                    : "position:fixed;left:0;right:0;bottom:0;z-index:900;");
                }
            }
        }
    }
    // Collects the saved document in memory, so that it reaches the disk through putFile with its
    // error handling and not through pugixml's own file writing.
    struct Writer : pugi::xml_writer {
        QByteArray bytes;
        // pugixml hands over its output in pieces and may call this many times, so the bytes are
        // appended.
        void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    } w;
    // format_no_empty_element_tags writes empty elements as an opening and a closing tag. Many
    // fields are empty on purpose, and they keep the same form as the filled ones. No byte order
    // mark is written, as the flag for it is not set.
    doc.save(w, "\t", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    // The first write to disk. All checks on the kinds are behind it, so a run that stops on one
    // of them leaves the files as they were.
    putFile(path, w.bytes);

    writePropertyStyles(dataDir);
    // The folder of the TJWrapper kind. The file names below must match those in its css and
    // jsBack rows of kFields, where they stand without the css and js subfolders.
    const QString wrapper = dataDir + QStringLiteral("/componentstyle/Bootstrap/default/TJWrapper/");
    putFile(wrapper + QStringLiteral("js/tvtabnav.js"), crlfBytes(kTabNavJs));
    putFile(wrapper + QStringLiteral("css/tvtabnav.css"), crlfBytes(kTabNavCss));
    // The two sheets have the same name but different content, so each framework's public folder
    // gets its own. The replace works on the temporary that flowCss returns, and putFile writes it
    // before the statement ends.
    putFile(dataDir + QStringLiteral("/componentstyle/Bootstrap/default/public/css/tvflow.css"), flowCss(true).replace("\n", "\r\n"));
    putFile(dataDir + QStringLiteral("/componentstyle/Mobile_Html5_MUI/default/public/css/tvflow.css"), flowCss(false).replace("\n", "\r\n"));
    // The flow script is the same for both frameworks: it uses plain DOM calls and neither jQuery
    // nor MUI, and its selectors cover the carousel markup of both.
    for (const char* framework : {"Bootstrap", "Mobile_Html5_MUI"})
        putFile(dataDir + QStringLiteral("/componentstyle/") + QLatin1String(framework) + QStringLiteral("/default/public/js/tvflow.js"), crlfBytes(kFlowJs));
}
