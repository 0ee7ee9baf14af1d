// Writes the XML data files of the program folder: the component styles, the
// palette with each kind's property rows and defaults per framework, the screen
// sizes, the local project index and the empty library indexes.
// Run by hand: datagen <repository>/data
#include "binding/acceptance.h"
#include "mainwindow/kinds.h"
#include "properties/propertyrows.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {

// The name serves as the folder of components.xml and as an element name in the style and index
// files, so it must be a valid XML name. The letter is the key that the tables below use for the
// framework.
struct Framework {
    const char* name;
    char letter;
};
// The order here is the order of the framework elements in componentstyle.xml and in the library
// indexes. A new framework also needs its letter in the offer table, otherwise it gets the
// frameset kinds alone.
constexpr Framework kFrameworks[] = {
    {"html5", 'H'}, {"Jquery", 'J'}, {"Ext4.1", 'E'}, {"Bootstrap", 'B'}, {"Mobile_Html5_MUI", 'M'},
};

// Ends the run with status 1 when the tables disagree or a file cannot be written. Files written
// earlier in the run stay on disk. Being noreturn, it may stand at the end of a function that has
// to return a value, as in offers().
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "datagen: %s\n", qPrintable(what));
    std::exit(1);
}

// Turns a comma-separated table text into trimmed names and drops empty parts, so "Height1,
// Height3" gives "Height1" and "Height3". Callers compare whole names, which matters because
// "TJList" is also the beginning of "TJListBox".
QStringList splitList(const char* text)
{
    QStringList out;
    for (const QString& part : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

// ---- write commands each kind accepts: the binding's table (binding/acceptance.h) ----

// Frame sizes a frameset writes with its size, in the order it writes them.
struct FrameSizes {
    const char* cls;
    // Property row keys, not row names: rowsOf() translates them through its key table. A key
    // without a row becomes an empty name there, which has no place in the row order and stops the
    // run.
    const char* sizes;
};
constexpr FrameSizes kFrameSizes[] = {
    {"TJFramesetLeftRight", "Width1"},
    {"TJFramesetTopBottom", "Height1"},
    {"TJFramesetTopCenterBottom", "Height1, Height3"},
    {"TJFramesetLeftCenterRight", "Width1, Width3"},
    {"TJFramesetOther1", "Height1, Height4, Width2"},
    {"TJFramesetOther2", "Height1, Height5, Width2, Width4"},
    {"TJFramesetOther3", "Height2, Height4, Width1"},
    {"TJFramesetOther4", "Height1, Height2, Height5, Width3"},
    {"TJFramesetOther5", "Height1, Height4, Width1, Width2"},
    {"TJFramesetOther6", "Height2, Height4, Width1"},
    {"TJFramesetOther7", "Height2, Width1"},
    {"TJFramesetOther8", "Height2, Height4, Width1, Width5"},
    {"TJFramesetOther9", "Height1, Height3, Height6, Width1, Width4"},
};

// Kinds whose entry holds `right` and `bottom`: only they show the two rows.
constexpr const char* kRightBottomKinds =
    "TJButton, TJTag, TJSelectFile, TJBadge, TJSwitch, TJImageButton, TJLabel, TJIconfont, TJMutiText, "
    "TJHtml, TJHtmlEditor, TJEdit, TJMemo, TJChart, TJDatemenu, TJRadioButton, TJCheckBox, TJTextLi, "
    "TJComboBox, TJListBox, TJPathNavigation, TJPaging, TJTreeView, TJMenuH, TJMenuV, TJMenuPop, TJImages, "
    "TJPanel, TJPopPanel, TJSideSlip, TJAbsolutediv, TJContainer, TJGroupBox, TJExtPanel, TJInfobox, "
    "TJMedia, TJWrapper, TJWebview, TJTabControl, TJTurns, TJModelPage, TJNavigation, TJAccordion, "
    "TJHtmlForm, TJFormGroup, TJIframe, TJTable, TJList, TJListTable, TJDataGrid, TJLink, TJFlash, "
    "TJDateTimePicker, TJTimeSelect, TJListSelect, TJProgressBar, TJSlider, TJUpDownEdit";

// Rows that store nothing through a command but belong on a kind's sheet.
struct ExtraRows {
    // The class name is compared exactly, and the rows are given by name, unlike the keys in the
    // frame size table. They pass the same order and existence checks as the rows that come from
    // commands.
    const char* cls;
    const char* rows;
};
constexpr ExtraRows kExtraRows[] = {
    {"TJChart", "图表数据"},
    {"TJDataGrid", "表格内容"},
    {"TJTable", "水平对齐, 垂直对齐"},
};

// Rows whose value a framework's site does not carry: the sheet does not offer them there,
// but to the kinds named as exceptions.
struct NotCarried {
    // Framework letters, one row name and a list of kinds. The row is removed from a kind when the
    // framework's letter is listed and the kind is not among the exceptions.
    const char* frameworks;
    const char* row;
    const char* except;
};
// For example, TJButton keeps the colour style row in html5 and Jquery but loses it in Ext4.1,
// while TJImageButton keeps it in all three. Bootstrap and MUI match no entry, so nothing is
// removed there.
constexpr NotCarried kNotCarried[] = {
    // Ext pages take the colour style of picture buttons only, written as HTML; html5 and
    // Jquery pages those of buttons too.
    {"E", "颜色类型", "TJImageButton"},
    {"HJ", "颜色类型", "TJButton, TJImageButton"},
};

// Placement order of the rows on the sheet: identity, geometry, content, the
// kind's own settings, looks, links, then hints and visibility.
constexpr const char* kRowOrder =
    "类型, HtmlId, HtmlName, 样式, "
    "左, 上, 右, 下, 宽, 高, 1区宽, 2区宽, 3区宽, 4区宽, 5区宽, 1区高, 2区高, 3区高, 4区高, 5区高, 6区高, "
    "相对宽度, 相对高度, 最小高度, 宽度, 栅格宽度, 列偏移, 对齐, 水平位置, 垂直位置, 区域, 停靠位置, "
    "文本, 多行文本, HTML, 提示文字, 标签, 隐藏标签, 标签宽度, 组Id, 选中, 只读, ext编辑框类型, 锚点名, 脚本, "
    "flash, 参数, 图表类型, 图表主题, 图例, 图例方向, 标签旋转, 显示数值, 图表数据, "
    "菜单, 列表, 选项, 高亮, 高亮2, 列数, 显示列数, 导航菜单列数, 值类型, 结果显示到, 日期格式, 日期选择类型, "
    "展开级数, 复选框, 显示序列, Hover效果, 紧凑型, 隐藏标题, 排序, 隔行换色, 列分隔线, 显示分页, 每页行数, "
    "表格内容, 边框宽度, 水平对齐, 垂直对齐, 导航箭头, 进度, 滑块类型, 滑块位置, 滑块位置2, 最大值, 最小值, 步长, "
    "选项卡类型, 图标位置, 显示文字, 页签宽度, 一级背景图, hover1, 二级背景图, hover2, 循环间隔, 是否底部, "
    "图标类型, 图标类型选中时, 布局, 充满, 盒子对齐, Hbox对齐, 内边距, 内间距, 容器类型, 容器位置, 各区域边框, "
    "分隔条, 分隔条按钮, 是否行容器, 工具栏类型, 工具栏边框, 显示层级, 侧滑方向, 默认打开, 关闭方式, 模态, "
    "调整大小, 弹出位置, 标题栏, 关闭按钮, 最大化按钮, 折叠按钮, 折叠方向, 折叠, 显示页脚, 头部分割线, "
    "内容内边距, 页脚内边距, 左侧导航, logo区域, 页签模式, 整页滚动, 生成代码, 指向, 1区指向, 2区指向, "
    "3区指向, 4区指向, 5区指向, 6区指向, 对象类型, 左垂直对齐, 右垂直对齐, 图片, 图片尺寸, hover, 图片位置, "
    "文字位置, 图片边距, 文字边距, 图片按钮边框类型, 字色深浅, 圆形, 标题背景图, 项目符号, 右标题, 右标题链接, "
    "右标题目标, 字体颜色, 字体颜色选中时, 图标颜色, 图标颜色选中时, 背景色, 背景色选中时, 背景透明, 重复, "
    "字号, 字体, 加粗, 斜体, 文字对齐, 行高, 文字大小, 颜色类型, 背景色类型, 高度类型, 按钮状态, 圆角, 阴影, "
    "阴影类型, 边框, 边框类型, 边框颜色, 上边框, 下边框, 左边框, 右边框, 滚动条, Ext滚动条, HTML标签, "
    "链接, 目标, 动作, 提示内容, 提示标题, 提示方向, 提示类型, 附加样式, 隐藏, 禁用";

// ---- which frameworks offer a kind (H html5, J Jquery, E Ext4.1, B Bootstrap, M MUI) ----

struct Offer {
    // The letters form a set that offers() searches for one character, so their order has no
    // meaning.
    const char* cls;
    const char* frameworks;
};
// A kind from kinds::all() whose name does not start with "TJFrameset" needs an entry here, or
// offers() stops the run. Both components.xml and componentstyle.xml follow this table, so a kind
// is in both for a framework or in neither.
constexpr Offer kOffers[] = {
    {"TJHtml", "HJEBM"}, {"TJHtmlEditor", "HJEB"}, {"TJLabel", "HJEBM"}, {"TJIconfont", "HJBM"},
    {"TJMutiText", "HJEBM"}, {"TJButton", "HJEBM"}, {"TJTag", "HJB"}, {"TJSelectFile", "B"},
    {"TJBadge", "HJBM"}, {"TJSwitch", "HJBM"}, {"TJImageButton", "HJEBM"}, {"TJEdit", "HJEBM"},
    {"TJMemo", "HJEBM"}, {"TJChart", "HJEBM"}, {"TJDatemenu", "HJEB"}, {"TJRadioButton", "HJEBM"},
    {"TJCheckBox", "HJEBM"}, {"TJTextLi", "HJBM"}, {"TJComboBox", "HJEBM"}, {"TJListBox", "HJB"},
    {"TJPathNavigation", "HJB"}, {"TJPaging", "HJB"}, {"TJTreeView", "HJEB"}, {"TJExtMenuH", "E"},
    {"TJSeparator", "HJE"}, {"TJMenuH", "HJEB"}, {"TJMenuV", "HJEB"}, {"TJMenuPop", "BM"},
    {"TJImages", "HJEBM"}, {"TJTable", "HJEBM"}, {"TJList", "HJBM"}, {"TJListTable", "HJBM"},
    {"TJDataGrid", "HJEB"}, {"TJLink", "HJEBM"}, {"TJFlash", "HJE"}, {"TJPanel", "HJEBM"},
    {"TJPopPanel", "BM"}, {"TJSideSlip", "BM"}, {"TJAbsolutediv", "HJBM"}, {"TJContainer", "HJB"},
    {"TJRowContainer", "B"}, {"TJColContainer", "B"}, {"TJCallout", "B"}, {"TJInputGroup", "B"},
    {"TJButtonGroup", "B"}, {"TJRegion", "HJ"}, {"TJGroupBox", "HJEB"}, {"TJLinkAarrow", "BM"},
    {"TJDialog", "HJEB"}, {"TJExtPanel", "HJEB"}, {"TJInfobox", "B"}, {"TJMedia", "B"},
    {"TJWrapper", "B"}, {"TJWebview", "M"}, {"TJExtForm", "E"}, {"TJViewport", "E"},
    {"TJTabControl", "HJEBM"}, {"TJTurns", "BM"}, {"TJModelPage", "M"}, {"TJNavigation", "BM"},
    {"TJAccordion", "HJEBM"}, {"TJHtmlForm", "HJBM"}, {"TJFormGroup", "B"}, {"TJToolbar", "HJEB"},
    {"TJStatusbar", "E"}, {"TJAnchor", "HJEBM"}, {"TJScript", "HJEBM"}, {"TJHotRectangle", "HJEBM"},
    {"TJHotOval", "HJEBM"}, {"TJIframe", "HJEBM"}, {"TJPageComponents", "HJEBM"},
    {"TJDateTimePicker", "HJEBM"}, {"TJTimeSelect", "BM"}, {"TJListSelect", "BM"},
    {"TJProgressBar", "HJEBM"}, {"TJSlider", "HJEBM"}, {"TJUpDownEdit", "HJEBM"},
};

// ---- component defaults read by the drop ----

// Sizes a dropped kind starts with; the same as the drop's own fallbacks unless a
// framework's look asks for another. Kinds that size themselves have none.
struct Size {
    const char* cls;
    int width;
    int height; // 0: the kind reads only its width
};
// List a kind once: writeComponents() does not stop at the first match, so a second entry would
// write a second pair of size elements. A kind without an entry, such as TJTable, gets no size
// elements.
constexpr Size kSizes[] = {
    {"TJHtml", 200, 42}, {"TJHtmlEditor", 542, 252}, {"TJLabel", 36, 18}, {"TJIconfont", 24, 24},
    {"TJMutiText", 206, 24}, {"TJButton", 96, 22}, {"TJTag", 36, 18}, {"TJSelectFile", 170, 22},
    {"TJBadge", 19, 16}, {"TJSwitch", 74, 30}, {"TJImageButton", 90, 50}, {"TJEdit", 150, 20},
    {"TJMemo", 150, 122}, {"TJChart", 432, 309}, {"TJDatemenu", 200, 196}, {"TJRadioButton", 69, 22},
    {"TJCheckBox", 69, 22}, {"TJTextLi", 253, 192}, {"TJComboBox", 150, 20}, {"TJListBox", 185, 200},
    {"TJPathNavigation", 185, 200}, {"TJPaging", 185, 200}, {"TJTreeView", 229, 256},
    {"TJExtMenuH", 480, 28}, {"TJMenuH", 500, 36}, {"TJMenuV", 95, 300}, {"TJMenuPop", 280, 230},
    {"TJImages", 105, 105}, {"TJList", 300, 0}, {"TJListTable", 300, 0}, {"TJLink", 50, 22},
    {"TJFlash", 220, 220}, {"TJPanel", 220, 220}, {"TJPopPanel", 220, 220}, {"TJSideSlip", 220, 220},
    {"TJAbsolutediv", 220, 220}, {"TJContainer", 230, 260}, {"TJRowContainer", 220, 220},
    {"TJColContainer", 220, 220}, {"TJCallout", 220, 220}, {"TJInputGroup", 220, 220},
    {"TJButtonGroup", 220, 60}, {"TJRegion", 180, 200}, {"TJGroupBox", 220, 150},
    {"TJLinkAarrow", 300, 100}, {"TJDialog", 560, 410}, {"TJExtPanel", 220, 220}, {"TJInfobox", 220, 220},
    {"TJMedia", 220, 220}, {"TJWrapper", 220, 220}, {"TJWebview", 220, 320}, {"TJExtForm", 620, 430},
    {"TJTabControl", 346, 300}, {"TJTurns", 346, 300}, {"TJModelPage", 346, 300},
    {"TJNavigation", 346, 300}, {"TJAccordion", 236, 450}, {"TJHtmlForm", 150, 80},
    {"TJFormGroup", 150, 80}, {"TJToolbar", 500, 31}, {"TJIframe", 300, 400},
    {"TJPageComponents", 148, 36}, {"TJDateTimePicker", 150, 20}, {"TJTimeSelect", 150, 20},
    {"TJListSelect", 150, 20}, {"TJProgressBar", 268, 2}, {"TJSlider", 268, 20}, {"TJUpDownEdit", 150, 20},
};

// Framework looks: Bootstrap's controls are 34 high, MUI's form rows 40.
struct SizeOverride {
    // Replaces width and height together for one framework letter. It is looked up while a kSizes
    // entry is being written, so an override for a kind missing from that table has no effect.
    char framework;
    const char* cls;
    int width;
    int height;
};
// A Bootstrap button is written as 80 by 34 instead of 96 by 22. If a pair of framework and kind
// were listed twice, the later entry would win.
constexpr SizeOverride kSizeOverrides[] = {
    {'B', "TJButton", 80, 34}, {'B', "TJEdit", 200, 34}, {'B', "TJComboBox", 200, 34},
    {'B', "TJDateTimePicker", 200, 34}, {'B', "TJUpDownEdit", 200, 34}, {'B', "TJSelectFile", 200, 34},
    {'B', "TJMemo", 200, 80}, {'B', "TJLabel", 36, 20}, {'B', "TJProgressBar", 268, 20},
    {'B', "TJTabControl", 400, 300}, {'B', "TJPanel", 300, 150}, {'B', "TJNavigation", 600, 50},
    {'M', "TJButton", 80, 38}, {'M', "TJEdit", 300, 40}, {'M', "TJComboBox", 300, 40},
    {'M', "TJDateTimePicker", 300, 40}, {'M', "TJUpDownEdit", 120, 35}, {'M', "TJMemo", 300, 80},
    {'M', "TJLabel", 36, 21}, {'M', "TJTimeSelect", 300, 40}, {'M', "TJListSelect", 300, 40},
    {'M', "TJPanel", 375, 150},
};

// Sample contents a dropped kind starts with, in every framework that offers it.
struct TextDefault {
    // The element name is written as it stands inside the kind's entry, so it has to be a valid
    // XML name. The value is escaped on writing.
    const char* cls;
    const char* element;
    const char* value;
};
constexpr TextDefault kTextDefaults[] = {
    // The items of a new horizontal menu ("|"-separated).
    {"TJMenuH", "menu", "首页|产品|服务|关于我们"},
};

// Grid widths (Bootstrap only: the other layouts do not use the grid).
struct Grid {
    const char* cls;
    const char* grid;
};
// Written as gridWidth, and for the letter B alone. The fraction is stored as text; nothing here
// computes with it.
constexpr Grid kBootstrapGrid[] = {
    {"TJPanel", "12/12"}, {"TJColContainer", "6/12"}, {"TJCallout", "12/12"}, {"TJInfobox", "3/12"},
    {"TJMedia", "12/12"}, {"TJExtPanel", "6/12"}, {"TJInputGroup", "4/12"}, {"TJFormGroup", "12/12"},
    {"TJHtmlForm", "12/12"},
};

// ---- component styles ----

struct Style {
    // One style of a kind for the frameworks whose letters are listed. A style that needs
    // different layout flags per framework takes one entry for each, as the block button does for
    // B and M.
    const char* frameworks;
    const char* cls;
    const char* name;
    const char* preview;
    const char* desc;
    // Flags separated by ";", some with a value after ":". The text is copied into the layout
    // element without being checked here, so a misspelt flag passes unnoticed.
    const char* layout;
};

// The block button style for Bootstrap repeats this list as literal text, so a changed height has
// to be edited in both places.
constexpr const char* kButtonHeights = "buttonheight:large=46,medium=34,small=30,extrasmall=22";

// Layout flags of the default style in the flowing layouts (Bootstrap, MUI).
struct FlowFlags {
    const char* kinds;
    const char* flags;
};
// TJButton is absent because defaultFlags() handles it before this table. A kind that is not
// listed, such as TJImages, gets an empty layout. If a kind were listed twice, the first entry
// would win.
constexpr FlowFlags kFlowFlags[] = {
    {"TJLabel", "autosize;fontsize:14"},
    {"TJLink, TJRadioButton, TJCheckBox, TJSwitch, TJTag", "autosize"},
    {"TJPanel, TJTabControl, TJAccordion, TJList, TJListTable, TJHtmlForm, TJFormGroup, TJCallout, "
     "TJInputGroup, TJButtonGroup, TJContainer, TJRowContainer, TJColContainer, TJExtPanel, TJInfobox, "
     "TJMedia, TJLinkAarrow, TJTurns",
     "autoheight"},
    {"TJWrapper", "wholerow;width:100%;autoheight"},
    {"TJDialog", "absolute;autoheight"},
    {"TJAbsolutediv, TJPopPanel, TJSideSlip, TJMenuPop, TJTimeSelect, TJListSelect", "absolute"},
    {"TJEdit, TJMemo, TJComboBox, TJDateTimePicker, TJUpDownEdit, TJHtmlEditor, TJSelectFile, TJToolbar, "
     "TJDataGrid, TJProgressBar, TJListBox, TJTextLi, TJWebview, TJModelPage, TJNavigation, TJMenuH",
     "wholerow;width:100%"},
    {"TJAnchor, TJScript, TJHotRectangle, TJHotOval", "noalign"},
};

// Further styles beside the default, with the names the layout engine and the
// drop look for.
constexpr Style kExtraStyles[] = {
    {"BM", "TJPanel", "按钮容器", "buttonrow.png", "按钮容器：容器内的按钮按行居中排列", "autoheight;wholerow"},
    {"BM", "TJPanel", "卡片页脚", "cardfooter.png", "卡片页脚：容器内的组件在整个宽度上均匀排开", "autoheight;wholerow"},
    {"BM", "TJPanel", "顶部固定", "pintop.png", "固定在页面顶部的块", "top:0;wholerow"},
    {"BM", "TJPanel", "底部固定", "pinbottom.png", "固定在页面底部的块", "bottom:0;wholerow"},
    {"B", "TJNavigation", "顶部导航区菜单", "topnav.png", "整体布局标题区中的导航菜单", "height:50"},
    {"B", "TJButton", "块级按钮", "block.png", "占满整行的按钮", "wholerow;width:100%;buttonheight:large=46,medium=34,small=30,extrasmall=22"},
    {"M", "TJButton", "块级按钮", "block.png", "占满整行的按钮", "wholerow;width:100%"},
    {"BM", "TJLabel", "标题", "heading.png", "独占一行的标题文字", "wholerow;autosize;fontsize:24"},
    {"BM", "TJImages", "全宽图片", "fullwidth.png", "宽度充满容器的图片", "imageallwidth"},
    {"B", "TJImages", "原始尺寸", "natural.png", "按图片原始尺寸显示", "imagesize"},
    {"BM", "TJEdit", "行内", "inline.png", "保持自己的宽度、与前后的组件同行排列的编辑框", ""},
    // Date boxes: the style's editSign picks the picker the page script starts.
    {"B", "TJEdit", "日期", "date.png", "点击时弹出日期选择的编辑框", "wholerow;width:100%"},
    {"B", "TJEdit", "日期范围", "daterange.png", "选择起止日期的编辑框", "wholerow;width:100%"},
    {"B", "TJEdit", "日期时间范围", "datetimerange.png", "选择起止日期和时间的编辑框", "wholerow;width:100%"},
    {"B", "TJEdit", "快捷日期范围", "quickdate.png", "带今天、昨天、最近7天等快捷选项的日期范围编辑框", "wholerow;width:100%"},
};

// Gives the layout text of a kind's default style. TJLabel yields "autosize;fontsize:14" for B and
// M but an empty text for H, J and E, where five kinds in total carry a flag.
QString defaultFlags(char framework, const QString& cls)
{
    if (framework == 'B' || framework == 'M') {
        // Buttons are treated apart because the two flowing frameworks differ: Bootstrap adds the
        // list of named heights, MUI takes plain "autosize".
        if (cls == QLatin1String("TJButton"))
            return framework == 'B' ? QStringLiteral("autosize;") + QLatin1String(kButtonHeights)
                                    : QStringLiteral("autosize");
        for (const FlowFlags& f : kFlowFlags)
            if (splitList(f.kinds).contains(cls))
                return QString::fromUtf8(f.flags);
        return {};
    }
    // From here on the framework is html5, Jquery or Ext4.1, which share the same few flags.
    if (cls == QLatin1String("TJAbsolutediv"))
        return QStringLiteral("absolute");
    if (QStringList{"TJAnchor", "TJScript", "TJHotRectangle", "TJHotOval"}.contains(cls))
        return QStringLiteral("noalign");
    return {};
}

// ---- writing ----

QString esc(const QString& s)
{
    // The ampersand has to go first. Replaced after "<", it would also hit the entity just made
    // and turn "&lt;" into "&amp;lt;".
    QString out = s;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

// Builds a document as text, one line per call, indented with a tab per open element. It keeps no
// stack of names, so the caller must close elements in reverse order with the same names; a
// mismatch is not detected.
class Xml {
public:
    // The tag is written before the depth grows, and close() lowers the depth before it writes, so
    // both tags of an element stand at the same indentation.
    void open(const QString& name) { line(QLatin1Char('<') + name + QLatin1Char('>')); ++m_depth; }
    void close(const QString& name) { --m_depth; line(QLatin1String("</") + name + QLatin1Char('>')); }
    // Escapes the value but not the element name. An empty value still gives an opening and a
    // closing tag, so the element is present for a reader.
    void text(const QString& name, const QString& value)
    {
        line(QLatin1Char('<') + name + QLatin1Char('>') + esc(value) + QLatin1String("</") + name + QLatin1Char('>'));
    }
    // For markup that text() cannot produce, such as an element with an attribute. Nothing is
    // escaped, so the caller passes well-formed XML.
    void raw(const QString& s) { line(s); }
    // The declaration is put in front of a copy, so the collected text stays unchanged. It names
    // UTF-8, which has to agree with the conversion made here.
    QByteArray bytes() const { return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + m_out).toUtf8(); }

private:
    void line(const QString& s) { m_out += QString(m_depth, QLatin1Char('\t')) + s + QLatin1Char('\n'); }
    QString m_out;
    int m_depth = 0;
};

// Creates missing parent folders and replaces an existing file. Empty data is valid: writing
// nothing returns 0, which equals the size, and leaves an empty file. writeFolders() relies on
// this.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open skips the write, and a short or failed write differs from the expected size.
    // Both end the run through fail().
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        fail(QStringLiteral("cannot write ") + path);
}

// Tells whether a kind belongs in a framework's files. For 'E', TJSwitch with "HJBM" gives false
// and TJFlash with "HJE" gives true.
bool offers(char framework, const QString& cls)
{
    // Has to come before the table search: the frameset kinds have no entry in kOffers and would
    // otherwise end in fail(). The files keep the order of kinds::all(), so these kinds stand last
    // only if they do so there.
    if (cls.startsWith(QLatin1String("TJFrameset")))
        return true; // the palette's frame mode reads the last 13 entries of every list
    for (const Offer& o : kOffers)
        if (cls == QLatin1String(o.cls))
            return std::strchr(o.frameworks, framework) != nullptr;
    // A kind without an entry is an error, not a kind offered nowhere, so a newly added kind
    // cannot silently drop out of the files.
    fail(QStringLiteral("no offer for ") + cls);
}

// Fetches a kind's write commands and stops the run when the binding's table has gaps, so rowsOf()
// can count on at least one command.
QStringList acceptedCommands(const kinds::KindInfo& kind)
{
    const QString cls = QString::fromUtf8(kind.className);
    // A set name that the binding cannot resolve would mean an incomplete command list. This
    // concerns the table as a whole, not just this kind, so it is tested before the lookup.
    if (!binding::unknownCommandSets().isEmpty())
        fail(QStringLiteral("unknown set ") + binding::unknownCommandSets().first());
    const QStringList& commands = binding::acceptedCommands(cls);
    if (commands.isEmpty())
        fail(QStringLiteral("no acceptance for ") + cls);
    return commands;
}

// Derives the rows of a kind's sheet from the commands it accepts, adds the extra rows, then sorts
// them by kRowOrder. The result does not depend on the framework; writeComponents() removes the
// rows a framework lacks.
QStringList rowsOf(const kinds::KindInfo& kind)
{
    const QString cls = QString::fromUtf8(kind.className);
    // Maps a row's key to its name. It is filled on the first call and kept for the rest of the
    // run. If two rows shared a key, the later one would replace the earlier.
    static QHash<QString, QString> byKey;
    if (byKey.isEmpty())
        for (const propertyrows::PropertyRow& r : propertyrows::all())
            byKey.insert(QString::fromUtf8(r.key), QString::fromUtf8(r.name));

    // A set, because several commands and tables may name the same row. It starts with the type
    // row, which therefore appears on the sheet of every kind.
    QSet<QString> rows{QStringLiteral("类型")};
    for (const QString& command : acceptedCommands(kind)) {
        // XY, Size and Select are tested before the general lookup because they do not stand for
        // the one row of the same key: XY alone yields two rows, or four for the kinds listed with
        // right and bottom.
        if (command == QLatin1String("XY")) {
            rows << QStringLiteral("左") << QStringLiteral("上");
            if (splitList(kRightBottomKinds).contains(cls))
                rows << QStringLiteral("右") << QStringLiteral("下");
        } else if (command == QLatin1String("Size")) {
            rows << QStringLiteral("宽") << QStringLiteral("高");
            // A frameset adds the rows of its frame sizes to width and height.
            // TJFramesetLeftCenterRight, for example, adds the rows with the keys Width1 and
            // Width3.
            for (const FrameSizes& f : kFrameSizes)
                if (cls == QLatin1String(f.cls))
                    for (const QString& key : splitList(f.sizes))
                        rows << byKey.value(key);
        } else if (command == QLatin1String("Select")) {
            rows << QStringLiteral("选中");
        } else if (byKey.contains(command)) {
            rows << byKey.value(command);
        } else {
            // A command that no row can edit points to a mismatch between the binding's table and
            // the property rows, so the run stops instead of leaving the row out.
            fail(QStringLiteral("no row for command ") + command);
        }
    }
    for (const ExtraRows& e : kExtraRows)
        if (cls == QLatin1String(e.cls))
            for (const QString& r : splitList(e.rows))
                rows << r;

    // Walks the fixed order and takes out the rows the set contains, because a QSet has no useful
    // order of its own. A set of 高, 类型 and 左 comes out as 类型, 左, 高.
    const QStringList order = splitList(kRowOrder);
    QStringList out;
    for (const QString& r : order)
        if (rows.remove(r))
            out << r;
    // What is left in the set is missing from kRowOrder. Without this check, a new row would
    // vanish from the sheets with no message.
    if (!rows.isEmpty())
        fail(QStringLiteral("rows without a place: ") + QStringList(rows.values()).join(QLatin1Char(',')));
    // Catches names that appear in the tables here but not among the property rows, such as a
    // misspelt one in kExtraRows that is also in the row order.
    for (const QString& r : out)
        if (!propertyrows::byName(r))
            fail(QStringLiteral("unknown row ") + r);
    return out;
}

// Writes one framework's components.xml: per offered kind its caption, its rows, and where the
// tables have them its size, sample content and grid width. The file is written after the last
// kind, so a failed table check leaves this framework's old file untouched.
void writeComponents(const QString& dataDir, const Framework& fw)
{
    Xml x;
    x.open(QStringLiteral("components"));
    for (const kinds::KindInfo& kind : kinds::all()) {
        const QString cls = QString::fromUtf8(kind.className);
        if (!offers(fw.letter, cls))
            continue;
        x.open(cls);
        x.text(QStringLiteral("name"), QString::fromUtf8(kind.caption));
        QStringList rows = rowsOf(kind);
        // rowsOf() knows nothing of frameworks, so the rows that this one's pages cannot carry are
        // removed here, after the order has been fixed.
        for (const NotCarried& n : kNotCarried)
            if (std::strchr(n.frameworks, fw.letter) && !splitList(n.except).contains(cls))
                rows.removeAll(QString::fromUtf8(n.row));
        x.text(QStringLiteral("property"), rows.join(QLatin1Char(',')));
        for (const Size& s : kSizes) {
            if (cls != QLatin1String(s.cls))
                continue;
            int w = s.width, h = s.height;
            // The size table's zero height survives an override: such a kind takes the new width
            // and keeps 0, so no height element is written for it.
            for (const SizeOverride& o : kSizeOverrides)
                if (o.framework == fw.letter && cls == QLatin1String(o.cls))
                    w = o.width, h = s.height ? o.height : 0;
            // The memo alone looks its size up under capitalised names.
            const bool memo = cls == QLatin1String("TJMemo");
            x.text(memo ? QStringLiteral("Width") : QStringLiteral("width"), QString::number(w));
            // TJList with 300 and 0 gets a width element alone. A written 0 would be a value to
            // read, not a missing one.
            if (h)
                x.text(memo ? QStringLiteral("Height") : QStringLiteral("height"), QString::number(h));
        }
        for (const TextDefault& d : kTextDefaults)
            if (cls == QLatin1String(d.cls))
                x.text(QString::fromUtf8(d.element), QString::fromUtf8(d.value));
        // Tests for Bootstrap because the grid table carries no framework letter of its own.
        if (fw.letter == 'B')
            for (const Grid& g : kBootstrapGrid)
                if (cls == QLatin1String(g.cls))
                    x.text(QStringLiteral("gridWidth"), QString::fromUtf8(g.grid));
        x.close(cls);
    }
    x.close(QStringLiteral("components"));
    writeFile(dataDir + QStringLiteral("/componentstyle/") + QString::fromUtf8(fw.name) + QStringLiteral("/components.xml"),
              x.bytes());
}

// Writes one style element with a fixed set of children. Those without content are written empty,
// so the default and the further styles have the same structure.
void writeStyle(Xml& x, const QString& name, const QString& preview, const QString& desc, const QString& layout)
{
    x.open(QStringLiteral("style"));
    x.text(QStringLiteral("name"), name);
    x.text(QStringLiteral("preview"), preview);
    x.text(QStringLiteral("desc"), desc);
    x.raw(QStringLiteral("<html></html>"));
    x.raw(QStringLiteral("<javascript></javascript>"));
    x.text(QStringLiteral("layout"), layout);
    // Written raw because text() has no way to add an attribute. "$id$" goes into the file
    // literally; nothing here replaces it.
    x.raw(QStringLiteral("<config name=\"$id$\"></config>"));
    x.close(QStringLiteral("style"));
}

// Writes a single file for all frameworks: below the root one element per framework, in it the
// shared part, the page style and the offered kinds with their styles.
void writeComponentStyles(const QString& dataDir)
{
    Xml x;
    x.open(QStringLiteral("componentstyle"));
    for (const Framework& fw : kFrameworks) {
        const QString fwName = QString::fromUtf8(fw.name);
        x.open(fwName);
        // Shared files of the framework and the page styles, filled by the generators.
        x.open(QStringLiteral("public"));
        x.raw(QStringLiteral("<css></css>"));
        x.raw(QStringLiteral("<js></js>"));
        x.raw(QStringLiteral("<file></file>"));
        x.close(QStringLiteral("public"));
        x.open(QStringLiteral("TBody"));
        x.open(QStringLiteral("style"));
        x.text(QStringLiteral("name"), QStringLiteral("默认"));
        x.raw(QStringLiteral("<html></html>"));
        x.close(QStringLiteral("style"));
        x.close(QStringLiteral("TBody"));
        for (const kinds::KindInfo& kind : kinds::all()) {
            const QString cls = QString::fromUtf8(kind.className);
            if (!offers(fw.letter, cls))
                continue;
            x.open(cls);
            // Previews only where there are styles to choose between: each preview
            // needs two folders of its own, and a kind with a single style has
            // nothing to compare.
            bool preview = false;
            // True as soon as one further style fits both the kind and the framework. TJButton has
            // one in Bootstrap, so its default style names default.png; in html5 it has none and
            // the preview stays empty.
            for (const Style& s : kExtraStyles)
                preview = preview || (cls == QLatin1String(s.cls) && std::strchr(s.frameworks, fw.letter));
            writeStyle(x, QStringLiteral("默认"), preview ? QStringLiteral("default.png") : QString(),
                       QString::fromUtf8(kind.caption) + QStringLiteral("的默认样式"), defaultFlags(fw.letter, cls));
            // Uses the same test as the search above, so a default preview is named exactly when
            // further styles follow. The default comes first and the others keep their table
            // order: TJPanel in MUI gets five styles.
            for (const Style& s : kExtraStyles)
                if (cls == QLatin1String(s.cls) && std::strchr(s.frameworks, fw.letter))
                    writeStyle(x, QString::fromUtf8(s.name), QString::fromUtf8(s.preview),
                               QString::fromUtf8(s.desc), QString::fromUtf8(s.layout));
            x.close(cls);
        }
        x.close(fwName);
    }
    x.close(QStringLiteral("componentstyle"));
    writeFile(dataDir + QStringLiteral("/componentstyle/componentstyle.xml"), x.bytes());
}

// Preset screen sizes per terminal: name, width, height. "自定义" keeps the
// typed values of the page dialogs.
void writeScreenSizes(const QString& dataDir)
{
    struct Preset {
        const char* terminal;
        // Entries are separated by "|", and each is "label,width,height". The label has a "*"
        // between the numbers, so it adds no comma to the entry.
        const char* values;
    };
    const Preset presets[] = {
        {"PC", "1024*768,1024,768|1280*800,1280,800|1366*768,1366,768|1440*900,1440,900|1920*1080,1920,1080|自定义,1024,768"},
        {"Pad", "768*1024,768,1024|800*1280,800,1280|1024*1366,1024,1366|自定义,768,1024"},
        {"Phone", "375*667,375,667|414*736,414,736|360*640,360,640|428*760,428,760|自定义,375,667"},
    };
    Xml x;
    x.open(QStringLiteral("ConfSize"));
    for (const Preset& p : presets) {
        x.open(QStringLiteral("item"));
        x.text(QStringLiteral("name"), QString::fromUtf8(p.terminal));
        x.open(QStringLiteral("values"));
        // Splits the entries but leaves their commas in place. PC gives six v elements, the first
        // holding "1024*768,1024,768".
        for (const QString& v : QString::fromUtf8(p.values).split(QLatin1Char('|')))
            x.text(QStringLiteral("v"), v);
        x.close(QStringLiteral("values"));
        x.close(QStringLiteral("item"));
    }
    x.close(QStringLiteral("ConfSize"));
    writeFile(dataDir + QStringLiteral("/ConfSize.xml"), x.bytes());
}

// Writes empty starting files and replaces those already there. Run on a folder in use, it would
// clear the project list and both library indexes.
void writeIndexes(const QString& dataDir)
{
    // Local project list: no client id yet, so the first start takes this installation's.
    Xml info;
    info.open(QStringLiteral("info"));
    info.raw(QStringLiteral("<componet></componet>"));
    info.raw(QStringLiteral("<projects></projects>"));
    info.close(QStringLiteral("info"));
    writeFile(dataDir + QStringLiteral("/info.xml"), info.bytes());

    // Library indexes: one empty element per framework.
    for (const char* library : {"componentgroup", "componentcustom"}) {
        // Names both the folder and the file, as in componentgroup/componentgroup.xml.
        // writeFolders() adds the xml, images and preview folders beside that file.
        const QString lib = QString::fromUtf8(library);
        // Both indexes use the root element name of the main style file, not their own library
        // name.
        const QString root = QStringLiteral("componentstyle");
        Xml x;
        x.open(root);
        for (const Framework& fw : kFrameworks)
            x.raw(QLatin1Char('<') + QString::fromUtf8(fw.name) + QLatin1String("></") + QString::fromUtf8(fw.name) + QLatin1Char('>'));
        x.close(root);
        writeFile(dataDir + QLatin1Char('/') + lib + QLatin1Char('/') + lib + QStringLiteral(".xml"), x.bytes());
    }
}

// Folders the designer expects in its program folder and never creates; git
// keeps them through an empty marker file.
void writeFolders(const QString& dataDir)
{
    // writeFile() creates the folder as a side effect of writing the marker. Folders that earlier
    // steps have made are fine, and of their contents only the marker is replaced.
    for (const char* folder : {"temp", "code", "cloud", "componentgroup/xml", "componentgroup/images",
                               "componentgroup/preview", "componentcustom/xml", "componentcustom/images",
                               "componentcustom/preview", "model/xml", "model/images", "model/preview"})
        writeFile(dataDir + QLatin1Char('/') + QString::fromUtf8(folder) + QStringLiteral("/.gitkeep"), QByteArray());
}

} // namespace

// These functions are defined in other source files and declared here without a header. They stand
// outside the unnamed namespace, which would give them internal linkage, and a changed signature
// must be changed here too.
void writeModels(const QString& dataDir); // model.cpp
void writeSiteData(const QString& dataDir);
void writeBootstrapStyles(const QString& dataDir); // bootstrapstyles.cpp
void writeSheetData(const QString& dataDir); // gen_sheet.cpp
void writeEditorData(const QString& dataDir); // gen_editors.cpp

// Returns 2 for a wrong call; fail() exits with 1, so a script can tell the two apart. The writers
// return nothing and end the process on an error.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen <data folder>\n");
        return 2;
    }
    // The argument comes in the system's 8-bit encoding, so a path with non-ASCII letters needs
    // this conversion. A relative path is taken from the current directory.
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    // The first pass asks offers() about every kind before it writes a file, so a missing offer
    // stops the run with the folder unchanged. A row error in a kind that html5 lacks, such as
    // TJViewport, shows up in a later pass, after earlier files are written.
    for (const Framework& fw : kFrameworks)
        writeComponents(dataDir, fw);
    writeComponentStyles(dataDir);
    writeSiteData(dataDir);
    writeBootstrapStyles(dataDir);
    writeScreenSizes(dataDir);
    writeIndexes(dataDir);
    writeModels(dataDir);
    writeEditorData(dataDir);
    writeFolders(dataDir);
    writeSheetData(dataDir);
    // Reached only when no writer ended the process, so this line on the output means that the run
    // was complete.
    std::printf("datagen: wrote the data files into %s\n", argv[1]);
    return 0;
}
