/*
 * Holds the fixed catalogue of component kinds and answers lookups in it by class name or by
 * caption. One table describes each kind in general, a second one how it behaves on the canvas,
 * and a short list names the overlay classes, which are no kinds. On the first lookup index()
 * builds hash tables that point into these arrays; later calls only read them. Because both tables
 * and the index are bounded by kindCount, and the caption index also depends on row order, a new
 * kind has to be added with care in several places.
 */
#include "mainwindow/kinds.h"
#include <QHash>
#include <QSet>

namespace kinds {

namespace {
// The first two columns are the lookup keys of byClass and byCaption, so each must be unique. The
// true/false column and ExtContainer are separate facts: TJToolbar has true but not that bit. In
// this table every row with Ext bits has ExtLayout, while ExtComponent can be absent, as in
// TJDialog, TJViewport and TJExtMenuH. The number before the bits is nonzero only for the frameset
// kinds, from 2 to 6. Those rows stand together at the end, and the caption index relies on that
// position.
constexpr KindInfo kTable[] = {
    {"TJHtml", "HTML", "jHtml", false, 0, 0},
    {"TJHtmlEditor", "Html编辑器", "jHtmlEditor", false, 0, ExtComponent | ExtLayout},
    {"TJLabel", "文本", "jLabel", false, 0, ExtComponent | ExtLayout},
    {"TJIconfont", "字体图标", "jIconfont", false, 0, 0},
    {"TJMutiText", "多行文本", "jMutiText", false, 0, 0},
    {"TJButton", "按钮", "jButton", false, 0, ExtComponent | ExtLayout},
    {"TJTag", "标签", "jTag", false, 0, 0},
    {"TJSelectFile", "选择文件", "jSelectFile", false, 0, 0},
    {"TJBadge", "数字角标", "jBadge", false, 0, 0},
    {"TJSwitch", "开关", "jSwitch", false, 0, 0},
    {"TJImageButton", "图片按钮", "jImageButton", false, 0, 0},
    {"TJEdit", "编辑框", "jEdit", false, 0, ExtComponent | ExtLayout},
    {"TJMemo", "多行编辑框", "jMemo", false, 0, ExtComponent | ExtLayout},
    {"TJChart", "图表", "jChart", false, 0, ExtComponent | ExtLayout},
    {"TJDatemenu", "日历", "jDatemenu", false, 0, ExtComponent | ExtLayout},
    {"TJRadioButton", "单选框", "jRadioButton", false, 0, ExtComponent | ExtLayout},
    {"TJCheckBox", "复选框", "jCheckBox", false, 0, ExtComponent | ExtLayout},
    {"TJTextLi", "文字列表", "jTextLi", false, 0, 0},
    {"TJComboBox", "下拉框", "jComboBox", false, 0, ExtComponent | ExtLayout},
    {"TJListBox", "列表框", "jListBox", false, 0, 0},
    {"TJPathNavigation", "路径导航", "jPathNavigation", false, 0, 0},
    {"TJPaging", "分页", "jPaging", false, 0, 0},
    {"TJTreeView", "树", "jTreeView", false, 0, ExtComponent | ExtLayout},
    {"TJExtMenuH", "Ext菜单", "jExtMenuH", false, 0, ExtLayout},
    {"TJSeparator", "工具栏分隔条", "jSeparator", false, 0, 0},
    {"TJMenuH", "横向菜单", "jMenuH", false, 0, 0},
    {"TJMenuV", "纵向菜单", "jMenuV", false, 0, 0},
    {"TJMenuPop", "弹出菜单", "jMenuPop", false, 0, 0},
    {"TJImages", "图片", "jImages", false, 0, ExtComponent | ExtLayout},
    {"TJTable", "表格", "jTable", true, 0, 0},
    {"TJList", "列表", "jList", true, 0, 0},
    {"TJListTable", "图文表格", "jListTable", true, 0, 0},
    {"TJDataGrid", "数据表格", "jDataGrid", false, 0, ExtComponent | ExtLayout},
    {"TJLink", "链接", "jLink", false, 0, 0},
    {"TJFlash", "flash", "jFlash", false, 0, ExtComponent | ExtLayout},
    {"TJPanel", "块", "jPanel", true, 0, 0},
    {"TJPopPanel", "弹窗", "jPopPanel", true, 0, 0},
    {"TJSideSlip", "侧滑导航", "jSideSlip", true, 0, 0},
    {"TJAbsolutediv", "绝对定位容器", "jAbsolutediv", true, 0, 0},
    {"TJContainer", "布局容器", "jContainer", true, 0, 0},
    {"TJRowContainer", "行容器", "jRowContainer", true, 0, 0},
    {"TJColContainer", "列容器", "jColContainer", true, 0, 0},
    {"TJCallout", "标注", "jJCallout", true, 0, 0},
    {"TJInputGroup", "输入框组", "jInputGroup", true, 0, 0},
    {"TJButtonGroup", "按钮组", "jButtonGroup", true, 0, 0},
    {"TJRegion", "布局区域", "jRegion", true, 0, 0},
    {"TJGroupBox", "分组框", "jGroupBox", true, 0, ExtComponent | ExtContainer | ExtLayout},
    {"TJLinkAarrow", "链接容器", "jLinkAarrow", true, 0, 0},
    {"TJDialog", "窗口", "jDialog", true, 0, ExtContainer | ExtLayout},
    {"TJExtPanel", "面板", "jExtPanel", true, 0, ExtComponent | ExtContainer | ExtLayout},
    {"TJInfobox", "信息面板", "jInfobox", true, 0, 0},
    {"TJMedia", "媒体对象", "jMedia", true, 0, 0},
    {"TJWrapper", "整体布局", "jWrapper", true, 0, 0},
    {"TJWebview", "标题栏页面", "jWebview", true, 0, 0},
    {"TJExtForm", "Ext表单", "jExtForm", true, 0, ExtComponent | ExtContainer | ExtLayout},
    {"TJViewport", "body区域", "jViewport", true, 0, ExtContainer | ExtLayout},
    {"TJTabControl", "选项卡", "jTabControl", true, 0, ExtComponent | ExtLayout},
    {"TJTurns", "轮播组件", "jTurns", true, 0, 0},
    {"TJModelPage", "模板页面", "jModelPage", true, 0, 0},
    {"TJNavigation", "导航菜单", "jNavigation", false, 0, 0},
    {"TJAccordion", "折叠菜单", "jAccordion", true, 0, 0},
    {"TJHtmlForm", "表单", "jHtmlForm", true, 0, 0},
    {"TJFormGroup", "表单分组", "jFormGroup", true, 0, 0},
    {"TJToolbar", "工具栏", "jToolbar", true, 0, ExtComponent | ExtLayout},
    {"TJStatusbar", "状态栏", "jStatusbar", true, 0, ExtComponent | ExtLayout},
    {"TJAnchor", "锚点", "jAnchor", false, 0, 0},
    {"TJScript", "脚本", "jScript", false, 0, 0},
    {"TJHotRectangle", "矩形热点", "jHotRectangle", false, 0, 0},
    {"TJHotOval", "圆形热点", "jHotOval", false, 0, 0},
    {"TJIframe", "iframe", "jIframe", false, 0, 0},
    {"TJPageComponents", "母版", "jPageComponents", false, 0, 0},
    {"TJDateTimePicker", "日期编辑框", "jDateTimePicker", false, 0, ExtComponent | ExtLayout},
    {"TJTimeSelect", "日期选择器", "jTimeSelect", false, 0, 0},
    {"TJListSelect", "列表选择器", "jListSelect", false, 0, 0},
    {"TJProgressBar", "进度条", "jProgressBar", false, 0, ExtComponent | ExtLayout},
    {"TJSlider", "滑块", "jSlider", false, 0, ExtComponent | ExtLayout},
    {"TJUpDownEdit", "数字编辑框", "jUpDownEdit", false, 0, ExtComponent | ExtLayout},
    {"TJFramesetLeftRight", "左右框架", "jFramesetLeftRight", false, 2, 0},
    {"TJFramesetTopBottom", "上下框架", "jFramesetTopBottom", false, 2, 0},
    {"TJFramesetTopCenterBottom", "上中下框架", "jFramesetTopCenterBottom", false, 3, 0},
    {"TJFramesetLeftCenterRight", "左中右框架", "jFramesetLeftCenterRight", false, 3, 0},
    {"TJFramesetOther1", "其它框架1", "jFramesetOther1", false, 4, 0},
    {"TJFramesetOther2", "其它框架2", "jFramesetOther2", false, 5, 0},
    {"TJFramesetOther3", "其它框架3", "jFramesetOther3", false, 4, 0},
    {"TJFramesetOther4", "其它框架4", "jFramesetOther4", false, 5, 0},
    {"TJFramesetOther5", "其它框架5", "jFramesetOther5", false, 4, 0},
    {"TJFramesetOther6", "其它框架6", "jFramesetOther6", false, 4, 0},
    {"TJFramesetOther7", "其它框架7", "jFramesetOther7", false, 3, 0},
    {"TJFramesetOther8", "其它框架8", "jFramesetOther8", false, 5, 0},
    {"TJFramesetOther9", "其它框架9", "jFramesetOther9", false, 6, 0},
};
// Stops the build when a row is added or removed without changing kindCount. The index loop and
// the span from all() run to kindCount, so a larger count would read past the array and a smaller
// one would hide the last rows.
static_assert(sizeof(kTable) / sizeof(kTable[0]) == kindCount);

// Canvas-editing columns, row for row with kTable.
constexpr CanvasInfo kCanvas[] = {
    {"TJHtml", 0, 0, canvas::ChildPart::Self},
    {"TJHtmlEditor", 10406, 0, canvas::ChildPart::Self},
    {"TJLabel", 10078, canvas::ShowResult, canvas::ChildPart::Self},
    {"TJIconfont", 10587, 0, canvas::ChildPart::Self},
    {"TJMutiText", 10430, canvas::ShowResult, canvas::ChildPart::Self},
    {"TJButton", 10079, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJTag", 10854, 0, canvas::ChildPart::Self},
    {"TJSelectFile", 10890, 0, canvas::ChildPart::Self},
    {"TJBadge", 10570, 0, canvas::ChildPart::Self},
    {"TJSwitch", 10590, 0, canvas::ChildPart::Self},
    {"TJImageButton", 10318, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJEdit", 10080, canvas::ShowResult | canvas::TabIndex, canvas::ChildPart::Self},
    {"TJMemo", 10428, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJChart", 10419, 0, canvas::ChildPart::Self},
    {"TJDatemenu", 10491, 0, canvas::ChildPart::Self},
    {"TJRadioButton", 10082, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJCheckBox", 10083, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJTextLi", 10084, 0, canvas::ChildPart::Self},
    {"TJComboBox", 10085, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJListBox", 10427, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJPathNavigation", 10850, 0, canvas::ChildPart::Self},
    {"TJPaging", 10852, 0, canvas::ChildPart::Self},
    {"TJTreeView", 10086, 0, canvas::ChildPart::Self},
    {"TJExtMenuH", 10386, 0, canvas::ChildPart::Self},
    {"TJSeparator", 10485, 0, canvas::ChildPart::Self},
    {"TJMenuH", 10087, 0, canvas::ChildPart::Self},
    {"TJMenuV", 10088, 0, canvas::ChildPart::Self},
    {"TJMenuPop", 10580, canvas::Action, canvas::ChildPart::Self},
    {"TJImages", 10089, 0, canvas::ChildPart::Self},
    {"TJTable", 10090, canvas::Movable, canvas::ChildPart::Self},
    {"TJList", 10596, canvas::Movable, canvas::ChildPart::Self},
    {"TJListTable", 10597, canvas::Movable, canvas::ChildPart::Self},
    {"TJDataGrid", 10363, canvas::Movable, canvas::ChildPart::Self},
    {"TJLink", 10091, canvas::ShowResult | canvas::TabIndex, canvas::ChildPart::Self},
    {"TJFlash", 10092, 0, canvas::ChildPart::Self},
    {"TJPanel", 10093, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJPopPanel", 10791, canvas::Action | canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJSideSlip", 10746, canvas::Action | canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJAbsolutediv", 10589, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJContainer", 10519, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJRowContainer", 10841, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJColContainer", 10842, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJCallout", 10855, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJInputGroup", 10844, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJButtonGroup", 10849, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJRegion", 10520, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJGroupBox", 10319, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Panel},
    {"TJLinkAarrow", 10758, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Panel},
    {"TJDialog", 10321, canvas::Action | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Titled},
    {"TJExtPanel", 10369, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Titled},
    {"TJInfobox", 10864, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Titled},
    {"TJMedia", 10891, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Titled},
    {"TJWrapper", 10858, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Wrapper},
    {"TJWebview", 10585, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Panel},
    {"TJExtForm", 10367, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Panel},
    {"TJViewport", 10385, canvas::Band | canvas::PopupContainer, canvas::ChildPart::Self},
    {"TJTabControl", 10314, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Sheet},
    {"TJTurns", 10594, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Sheet},
    {"TJModelPage", 10592, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Sheet},
    {"TJNavigation", 10583, 0, canvas::ChildPart::Self},
    {"TJAccordion", 10525, canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Sheet},
    {"TJHtmlForm", 10288, canvas::Band | canvas::PopupContainer, canvas::ChildPart::Self},
    {"TJFormGroup", 10866, canvas::Band | canvas::PopupContainer, canvas::ChildPart::Self},
    {"TJToolbar", 10374, canvas::Band | canvas::PopupContainer | canvas::Movable, canvas::ChildPart::Self},
    {"TJStatusbar", 10432, canvas::Band | canvas::PopupContainer, canvas::ChildPart::Self},
    {"TJAnchor", 10095, 0, canvas::ChildPart::Self},
    {"TJScript", 10331, 0, canvas::ChildPart::Self},
    {"TJHotRectangle", 10096, canvas::HotSpot, canvas::ChildPart::Self},
    {"TJHotOval", 10097, canvas::HotSpot, canvas::ChildPart::Self},
    {"TJIframe", 10098, canvas::FrameHolder, canvas::ChildPart::Self},
    {"TJPageComponents", 10099, canvas::FrameHolder, canvas::ChildPart::Self},
    {"TJDateTimePicker", 10317, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJTimeSelect", 10747, canvas::Action, canvas::ChildPart::Self},
    {"TJListSelect", 10749, canvas::Action, canvas::ChildPart::Self},
    {"TJProgressBar", 10407, 0, canvas::ChildPart::Self},
    {"TJSlider", 10409, 0, canvas::ChildPart::Self},
    {"TJUpDownEdit", 10418, canvas::TabIndex, canvas::ChildPart::Self},
    {"TJFramesetLeftRight", 10100, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Width1"},
    {"TJFramesetTopBottom", 10101, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1"},
    {"TJFramesetTopCenterBottom", 10102, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1,Height3"},
    {"TJFramesetLeftCenterRight", 10103, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Width1,Width3"},
    {"TJFramesetOther1", 10104, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1,Height4,Width2"},
    {"TJFramesetOther2", 10105, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1,Height5,Width2,Width4"},
    {"TJFramesetOther3", 10106, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height2,Height4,Width1"},
    {"TJFramesetOther4", 10107, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1,Height2,Height5,Width3"},
    {"TJFramesetOther5", 10108, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1,Height4,Width1,Width2"},
    {"TJFramesetOther6", 10109, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height2,Height4,Width1"},
    {"TJFramesetOther7", 10110, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height2,Width1"},
    {"TJFramesetOther8", 10111, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height2,Height4,Width1,Width5"},
    {"TJFramesetOther9", 10112, canvas::FrameHolder | canvas::Movable, canvas::ChildPart::Self, "Height1,Height3,Height6,Width1,Width4"},
};
// Compares only the number of rows, not the names or their order. Lookups go by class name, so a
// row in the wrong place is still found, but a misspelled name compiles and makes canvasOf return
// null for that kind. PopupContainer does not simply repeat the true/false column of kTable:
// TJTable, TJList and TJListTable have true there but lack this bit. The closing text, such as
// "Width1,Width3", is given only for framesets and lists its names separated by commas;
// FrameHolder alone does not promise one, since TJIframe and TJPageComponents have the bit without
// the text.
static_assert(sizeof(kCanvas) / sizeof(kCanvas[0]) == kindCount);

// None of these names appears in kTable or kCanvas, so byClass and canvasOf return null for them.
// Code that meets an object of such a class has to ask isOverlayClass instead.
constexpr const char* kOverlays[] = {"TSelectImage",    "TMo",          "TFormMo",          "TMoveLogo",
                                     "TPageWidthSigns", "TPageHeightSigns", "TMultiSelectImage"};

// The lookup tables over the arrays above. The values are pointers to rows, not copies; they stay
// valid for the whole run because the arrays have static storage.
struct Index {
    QHash<QString, const KindInfo*> byClass;
    // Holds fewer kinds than byClass, since the constructor leaves out the last framesetCount
    // rows.
    QHash<QString, const KindInfo*> byCaption;
    QSet<QString> overlays;
    // Inside this struct the plain name means this member, not the namespace with the flags.
    QHash<QString, const CanvasInfo*> canvas;
    Index()
    {
        // Filled by each row's own class name, independent of its position, unlike the caption
        // index below.
        for (const CanvasInfo& row : kCanvas)
            canvas.insert(QString::fromLatin1(row.className), &row);
        for (const char* name : kOverlays)
            overlays.insert(QString::fromLatin1(name));
        for (int i = 0; i < kindCount; ++i) {
            // Inserting a key that is already there replaces its value, so of two rows with the
            // same class name only the later one could be found.
            byClass.insert(QString::fromUtf8(kTable[i].className), &kTable[i]);
            // Cuts by position: the last framesetCount rows get no caption entry, so byCaption
            // returns null for them although byClass finds them. A new ordinary kind therefore
            // belongs before the framesets. Appended after them, with kindCount raised by one, it
            // would move the cut by one row: the new kind would be missing here and the first row
            // of the excluded group would slip in.
            if (i < kindCount - framesetCount)
                byCaption.insert(QString::fromUtf8(kTable[i].caption), &kTable[i]);
        }
    }
};
// Every lookup below goes through this one instance. It is handed out as const, so callers cannot
// alter the tables they share.
const Index& index()
{
    // Built on the first call, not at program start, so a static initializer in another source
    // file may already use the lookups. The language guarantees a single construction even when
    // several threads call at once.
    static const Index idx;
    return idx;
}
} // namespace

// The rows in table order, framesets included, without building the index. The span refers to the
// static array, so it may be kept.
std::span<const KindInfo> all() { return {kTable, static_cast<size_t>(kindCount)}; }
// Returns null for an unknown name. The whole name must match in exact letter case: "TJEdit" is
// found, "tjedit" and "jEdit" are not. The view is turned into a QString because the hash is keyed
// by that type.
const KindInfo* byClass(QStringView className) { return index().byClass.value(className.toString(), nullptr); }
// Matches the caption as written in kTable, not a translated one: "按钮" gives the TJButton row.
// Callers must allow for null, which is also the answer for the rows kept out of the caption
// index.
const KindInfo* byCaption(QStringView caption) { return index().byCaption.value(caption.toString(), nullptr); }
// The plain array in its written order; for testing a single name, isOverlayClass uses the hashed
// copy.
std::span<const char* const> overlayClasses() { return kOverlays; }
bool isOverlayClass(QStringView className) { return index().overlays.contains(className.toString()); }
// Null for overlay classes and unknown names, so test the result before reading it. A row with no
// flags is still a valid answer: TJHtml is found, with flags 0.
const CanvasInfo* canvasOf(QStringView className) { return index().canvas.value(className.toString(), nullptr); }
// Spares callers the null test: a class without a canvas row simply has no flag.
bool hasCanvasFlag(QStringView className, unsigned flag)
{
    const CanvasInfo* info = canvasOf(className);
    // With several bits in the argument, one match is enough. TJViewport has Band but not Movable,
    // so asking for Band | Movable gives true. A caller that needs both has to ask twice. An
    // argument of 0 gives false for every class.
    return info && (info->flags & flag) != 0;
}

} // namespace kinds
