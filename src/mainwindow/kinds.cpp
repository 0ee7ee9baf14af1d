#include "mainwindow/kinds.h"
#include <QHash>
#include <QSet>

namespace kinds {

namespace {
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
static_assert(sizeof(kTable) / sizeof(kTable[0]) == kindCount);

constexpr const char* kOverlays[] = {"TSelectImage",    "TMo",          "TFormMo",          "TMoveLogo",
                                     "TPageWidthSigns", "TPageHeightSigns", "TMultiSelectImage"};

struct Index {
    QHash<QString, const KindInfo*> byClass;
    QHash<QString, const KindInfo*> byCaption;
    QSet<QString> overlays;
    Index()
    {
        for (const char* name : kOverlays)
            overlays.insert(QString::fromLatin1(name));
        for (int i = 0; i < kindCount; ++i) {
            byClass.insert(QString::fromUtf8(kTable[i].className), &kTable[i]);
            if (i < kindCount - framesetCount)
                byCaption.insert(QString::fromUtf8(kTable[i].caption), &kTable[i]);
        }
    }
};
const Index& index()
{
    static const Index idx;
    return idx;
}
} // namespace

std::span<const KindInfo> all() { return {kTable, static_cast<size_t>(kindCount)}; }
const KindInfo* byClass(QStringView className) { return index().byClass.value(className.toString(), nullptr); }
const KindInfo* byCaption(QStringView caption) { return index().byCaption.value(caption.toString(), nullptr); }
std::span<const char* const> overlayClasses() { return kOverlays; }
bool isOverlayClass(QStringView className) { return index().overlays.contains(className.toString()); }

} // namespace kinds
