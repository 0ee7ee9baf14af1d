/*
 * Describes the rows of the property sheet as constant data and derives the names of their
 * controls from it. A caller gets a row through byName or walks them all, then passes it to the
 * naming functions, which combine a prefix with the row's key unless the row carries a name of its
 * own. An empty name means that the row has no such control. A second table lists captions that
 * depend on the component kind, linked to the rows by their caption rule. Both tables are
 * constant, so the pointers and spans handed out stay valid for the whole run.
 */
#include "properties/propertyrows.h"
#include <QHash>

namespace propertyrows {

namespace {
// Name, key, layout, start-up caption and its UI-text id. The order is the one the
// sheet walks when it hides rows; the placement order comes from each kind's row list.
constexpr PropertyRow kRows[] = {
    {"类型", "Type", RowLayout::PlainEdit, "类型：", 10126},
    {"HtmlId", "HtmlId", RowLayout::PlainEdit, "id：", 10127},
    {"HtmlName", "HtmlName", RowLayout::PlainEdit, "name：", 10881},
    {"左", "Left", RowLayout::PlainEdit, "左：", 10128},
    {"上", "Top", RowLayout::PlainEdit, "上：", 10129},
    {"右", "Right", RowLayout::PlainEdit, "右：", 10515},
    {"下", "Bottom", RowLayout::PlainEdit, "下：", 10516},
    {"宽", "Width", RowLayout::PlainEdit, "宽：", 10130},
    {"标签宽度", "LabelsWidth", RowLayout::PlainEdit, "标签宽度：", 10478},
    {"页签宽度", "TabsWidth", RowLayout::PlainEdit, "页签宽度：", 10514, CaptionRule::TabsWidth},
    {"内边距", "BodyPadding", RowLayout::PlainEdit, "内边距：", 10481},
    {"内间距", "Spacing", RowLayout::PlainEdit, "内间距：", 10484},
    {"循环间隔", "Interval", RowLayout::PlainEdit, "循环间隔：", 10776},
    {"图片边距", "MarginsH", RowLayout::PlainEdit, "图片边距：", 10498},
    {"文字边距", "MarginsV", RowLayout::PlainEdit, "文字边距：", 10499},
    {"高", "Height", RowLayout::PlainEdit, "高：", 10131},
    {"文本", "Text", RowLayout::PlainEdit, "文本：", 10132, CaptionRule::Text},
    {"提示文字", "Placeholder", RowLayout::PlainEdit, "提示文字：", 10741},
    {"标签", "Labels", RowLayout::PlainEdit, "标签：", 10300},
    {"附加样式", "AdditionalStyle", RowLayout::PlainEdit, "附加样式：", 10883},
    {"提示内容", "Hint", RowLayout::PlainEdit, "提示内容：", 10885},
    {"提示标题", "HintTitle", RowLayout::PlainEdit, "提示标题：", 10885},
    {"右标题", "TitleRightText", RowLayout::PlainEdit, "右标题：", 10424},
    {"锚点名", "AnchorName", RowLayout::PlainEdit, "锚点名：", 10146},
    {"最小高度", "MinHeight", RowLayout::PlainEdit, "最小高度：", 10777},
    {"宽度", "PanelWidth", RowLayout::PlainEdit, "宽度：", 10895},
    {"行高", "RowHieght", RowLayout::PlainEdit, "行高：", 10787},
    {"高亮", "Bright", RowLayout::PlainEdit, "默认显示：", 10142},
    {"高亮2", "Bright2", RowLayout::PlainEdit, "默认显示：", 10142},
    {"滑块位置", "SliderPosition", RowLayout::PlainEdit, "滑块位置：", 10410, CaptionRule::SliderPosition},
    {"滑块位置2", "SliderPosition2", RowLayout::PlainEdit, "滑块位置2：", 10862},
    {"最大值", "MaxValue", RowLayout::PlainEdit, "最大值：", 10411},
    {"最小值", "MinValue", RowLayout::PlainEdit, "最小值：", 10412},
    {"步长", "Step", RowLayout::PlainEdit, "步长：", 10790},
    {"1区宽", "Width1", RowLayout::PlainEdit, "1区宽：", 10150},
    {"2区宽", "Width2", RowLayout::PlainEdit, "2区宽：", 10151},
    {"3区宽", "Width3", RowLayout::PlainEdit, "3区宽：", 10152},
    {"4区宽", "Width4", RowLayout::PlainEdit, "4区宽：", 10153},
    {"5区宽", "Width5", RowLayout::PlainEdit, "5区宽：", 10154},
    {"1区高", "Height1", RowLayout::PlainEdit, "1区高：", 10155},
    {"2区高", "Height2", RowLayout::PlainEdit, "2区高：", 10156},
    {"3区高", "Height3", RowLayout::PlainEdit, "3区高：", 10157},
    {"4区高", "Height4", RowLayout::PlainEdit, "4区高：", 10158},
    {"5区高", "Height5", RowLayout::PlainEdit, "5区高：", 10159},
    {"6区高", "Height6", RowLayout::PlainEdit, "6区高：", 10160},
    {"边框宽度", "BoderLine", RowLayout::PlainEdit, "边框宽度：", 10148},
    {"每页行数", "RowNum", RowLayout::PlainEdit, "每页行数：", 10388},
    {"提示方向", "HintDirection", RowLayout::PlainList, "提示方向：", 10886},
    {"提示类型", "HintType", RowLayout::PlainList, "提示类型：", 10887},
    {"对象类型", "MediaType", RowLayout::PlainList, "对象类型：", 10892},
    {"重复", "PanelRepeat", RowLayout::PlainList, "重复：", 10135},
    {"选中", "Selected", RowLayout::PlainList, "是否选中：", 10139},
    {"隐藏标签", "HideLabels", RowLayout::PlainList, "隐藏标签：", 10477},
    {"各区域边框", "RegionBoder", RowLayout::PlainList, "各区域边框：", 10523},
    {"充满", "Fit", RowLayout::PlainList, "充满：", 10527},
    {"页签模式", "MutiTabs", RowLayout::PlainList, "页签模式：", 10889},
    {"是否底部", "IsBottom", RowLayout::PlainList, "是否底部：", 10800},
    {"显示页脚", "Showfooter", RowLayout::PlainList, "显示页脚：", 10857},
    {"左侧导航", "ShowLeftNav", RowLayout::PlainList, "左侧导航：", 10859},
    {"logo区域", "ShowLogo", RowLayout::PlainList, "logo区域：", 10860},
    {"是否行容器", "IsRow", RowLayout::PlainList, "是否行容器：", 10867},
    {"容器位置", "ContainerPosition", RowLayout::PlainList, "容器位置：", 10521},
    {"字号", "FontSize", RowLayout::PlainList, "字号：", 10262},
    {"字体", "Font", RowLayout::PlainList, "字体：", 10307},
    {"加粗", "Bold", RowLayout::PlainList, "加粗：", 10308},
    {"斜体", "Italic", RowLayout::PlainList, "斜体：", 10309},
    {"只读", "ReadOnly", RowLayout::PlainList, "只读：", 10440},
    {"文字大小", "TextSize", RowLayout::PlainList, "文字大小：", 10417},
    {"颜色类型", "ButtonColor", RowLayout::PlainList, "颜色类型：", 10569},
    {"背景色类型", "BackcolorType", RowLayout::PlainList, "背景色类型：", 10863, CaptionRule::BackcolorType},
    {"生成代码", "CreateCode", RowLayout::PlainList, "生成代码：", 10757},
    {"圆角", "Fillet", RowLayout::PlainList, "圆角：", 10309},
    {"滑块类型", "SliderType", RowLayout::PlainList, "滑块类型：", 10413},
    {"工具栏类型", "ToolbarType", RowLayout::PlainList, "类型：", 10423, CaptionRule::ToolbarType},
    {"图片位置", "ImagePosition", RowLayout::PlainList, "图片位置：", 10414},
    {"文字位置", "TextPosition", RowLayout::PlainList, "文字位置：", 10415},
    {"侧滑方向", "Sideslip", RowLayout::PlainList, "侧滑方向：", 10762},
    {"字色深浅", "TextColor", RowLayout::PlainList, "字色深浅：", 10416},
    {"展开级数", "ExpandLevel", RowLayout::PlainList, "展开级数：", 10500},
    {"分隔条", "Splits", RowLayout::PlainList, "分隔条：", 10433},
    {"分隔条按钮", "SplitsButton", RowLayout::PlainList, "分隔条按钮：", 10522},
    {"导航箭头", "NavigateAarrow", RowLayout::PlainList, "导航箭头：", 10745},
    {"按钮状态", "PressDown", RowLayout::PlainList, "按钮状态：", 10431},
    {"ext编辑框类型", "ExtEditType", RowLayout::PlainList, "类型：", 10126},
    {"图表类型", "ChartType", RowLayout::PlainList, "图表类型：", 10528},
    {"图表主题", "Theme", RowLayout::PlainList, "图表主题：", 10421},
    {"图例", "Legend", RowLayout::PlainList, "图例：", 10441},
    {"图例方向", "LegendLayout", RowLayout::PlainList, "图例方向：", 10524},
    {"标签旋转", "LabelRotate", RowLayout::PlainList, "标签旋转：", 10567},
    {"显示数值", "ShowValue", RowLayout::PlainList, "显示数值：", 10566},
    {"图片按钮边框类型", "ImageButtonBoder", RowLayout::PlainList, "边框类型：", 10396},
    {"默认打开", "Open", RowLayout::PlainList, "默认打开：", 10364},
    {"隐藏", "Hidden", RowLayout::PlainList, "隐藏：", 10846},
    {"禁用", "Disabled", RowLayout::PlainList, "禁用：", 10853},
    {"整页滚动", "AllScroll", RowLayout::PlainList, "整页滚动：", 10880},
    {"头部分割线", "Splitline", RowLayout::PlainList, "分割线：", 10871},
    {"内容内边距", "ContentPadding", RowLayout::PlainList, "内容内边距：", 10872},
    {"页脚内边距", "FooterPadding", RowLayout::PlainList, "页脚内边距：", 10873},
    {"Hover效果", "IsHover", RowLayout::PlainList, "Hover效果：", 10874},
    {"紧凑型", "IsCondensed", RowLayout::PlainList, "紧凑型：", 10875},
    {"圆形", "Circle", RowLayout::PlainList, "圆形：", 10876},
    {"模态", "Modal", RowLayout::PlainList, "模态：", 10365},
    {"调整大小", "Resize", RowLayout::PlainList, "调整大小：", 10366},
    {"隐藏标题", "HideHeaders", RowLayout::PlainList, "隐藏标题：", 10375, CaptionRule::HideHeaders},
    {"背景透明", "BackgroundTrans", RowLayout::PlainList, "背景透明：", 10482},
    {"排序", "Sort", RowLayout::PlainList, "排序：", 10376},
    {"隔行换色", "StripeRow", RowLayout::PlainList, "隔行换色：", 10377},
    {"列分隔线", "ColumnLines", RowLayout::PlainList, "列分隔线：", 10378},
    {"显示序列", "RowNumberer", RowLayout::PlainList, "显示序列：", 10379},
    {"显示分页", "Paging", RowLayout::PlainList, "显示分页：", 10387},
    {"复选框", "CheckboxModel", RowLayout::PlainList, "复选框：", 10380},
    {"标题栏", "Title", RowLayout::PlainList, "标题栏：", 10322},
    {"关闭按钮", "CloseButton", RowLayout::PlainList, "关闭按钮：", 10323},
    {"最大化按钮", "MaxButton", RowLayout::PlainList, "最大化按钮：", 10371},
    {"折叠按钮", "CollapseButton", RowLayout::PlainList, "折叠按钮：", 10368},
    {"折叠方向", "CollapseAlign", RowLayout::PlainList, "折叠方向：", 10370},
    {"折叠", "Collapse", RowLayout::PlainList, "折叠：", 10372},
    {"弹出位置", "Popup", RowLayout::PlainList, "弹出位置：", 10324},
    {"布局", "Layout", RowLayout::PlainList, "布局：", 10373},
    {"文字对齐", "LableAlign", RowLayout::PlainList, "文字对齐：", 10733},
    {"对齐", "Alignment", RowLayout::PlainList, "对齐：", 10761},
    {"高度类型", "ButtonHeight", RowLayout::PlainList, "高度类型：", 10775},
    {"值类型", "ValueType", RowLayout::PlainList, "值类型：", 10781},
    {"容器类型", "ContainerType", RowLayout::PlainList, "容器类型：", 10839},
    {"栅格宽度", "GridWidth", RowLayout::PlainList, "栅格宽度：", 10840},
    {"列偏移", "Offset", RowLayout::PlainList, "列偏移：", 10848},
    {"图标类型", "FontIconType", RowLayout::PlainList, "图标类型：", 10801},
    {"图标类型选中时", "FontIconType2", RowLayout::PlainList, "-选中时：", 10802},
    {"HTML标签", "HtmlTag", RowLayout::PlainList, "Html标签：", 10878},
    {"水平位置", "PositionH", RowLayout::PlainList, "水平位置：", 10517},
    {"垂直位置", "PositionV", RowLayout::PlainList, "垂直位置：", 10518},
    {"关闭方式", "CloseMode", RowLayout::PlainList, "关闭方式：", 10798},
    {"盒子对齐", "Pack", RowLayout::PlainList, "水平对齐：", 10144},
    {"Hbox对齐", "AlignHbox", RowLayout::PlainList, "垂直对齐：", 10145},
    {"区域", "Region", RowLayout::PlainList, "区域：", 10382},
    {"停靠位置", "Dock", RowLayout::PlainList, "停靠位置：", 10383},
    {"选项卡类型", "TabType", RowLayout::PlainList, "选项卡类型：", 10571},
    {"图标位置", "TabIconPosition", RowLayout::PlainList, "图标位置：", 10581},
    {"显示文字", "TabShowText", RowLayout::PlainList, "显示文字：", 10582},
    {"进度", "Progress", RowLayout::PlainList, "进度：", 10408},
    {"日期格式", "DateFormat", RowLayout::PlainList, "日期格式：", 10391},
    {"日期选择类型", "DateTimeSelectType", RowLayout::PlainList, "日期类型：", 10748},
    {"阴影", "Shadow", RowLayout::PlainList, "阴影：", 10394},
    {"阴影类型", "ShadowType", RowLayout::PlainList, "阴影类型：", 10395},
    {"边框类型", "PanelBorder", RowLayout::PlainList, "边框类型：", 10396},
    {"上边框", "BoderTop", RowLayout::PlainList, "上边框：", 10530},
    {"下边框", "BoderBottom", RowLayout::PlainList, "下边框：", 10531},
    {"左边框", "BoderLeft", RowLayout::PlainList, "左边框：", 10532},
    {"右边框", "BoderRight", RowLayout::PlainList, "右边框：", 10533},
    {"工具栏边框", "ToolsBorder", RowLayout::PlainList, "工具栏边框：", 10529},
    {"水平对齐", "AlignH", RowLayout::PlainList, "水平对齐：", 10144},
    {"垂直对齐", "AlignV", RowLayout::PlainList, "垂直对齐：", 10145},
    {"左垂直对齐", "AlignVLeft", RowLayout::PlainList, "左垂直对齐：", 10893},
    {"右垂直对齐", "AlignVRight", RowLayout::PlainList, "右垂直对齐：", 10894},
    {"边框", "Border", RowLayout::PlainList, "边框：", 10147},
    {"滚动条", "ScrollBar", RowLayout::PlainList, "滚动条：", 10149},
    {"Ext滚动条", "ExtScrollBar", RowLayout::PlainList, "滚动条：", 10149},
    {"列数", "ColNumber", RowLayout::PlainList, "列数：", 10289},
    {"显示列数", "ShowColNumber", RowLayout::PlainList, "显示列数：", 10750},
    {"显示层级", "Layer", RowLayout::PlainList, "显示层级：", 10822},
    {"相对宽度", "RWidth", RowLayout::NarrowEdit, "相对宽度：", 10479, CaptionRule::None, EditorType::ByLayout, nullptr, nullptr, nullptr, "LabelRWidth2"},
    {"相对高度", "RHeight", RowLayout::NarrowEdit, "相对高度：", 10480, CaptionRule::None, EditorType::ByLayout, nullptr, nullptr, nullptr, "LabelRHeight2"},
    {"导航菜单列数", "ColNum", RowLayout::NarrowEdit, "列数：", 10816},
    {"参数", "Parameter", RowLayout::WideEdit, "参数：", 10255},
    {"组Id", "GroupId", RowLayout::WideEdit, "组Id：", 10263},
    {"HTML", "MutiText", RowLayout::DialogEdit, "编辑Html：", 10133, CaptionRule::None, EditorType::Memo},
    {"脚本", "Script", RowLayout::DialogEdit, "脚本：", 10333},
    {"样式", "Style", RowLayout::DialogEdit, "样式：", 10136},
    {"表格内容", "TableData", RowLayout::DialogEdit, "表格内容：", 10381},
    {"图表数据", "ChartData", RowLayout::DialogEdit, "图表数据：", 10422},
    {"图片", "Image", RowLayout::DialogClearEdit, "图片：", 10134, CaptionRule::Image},
    {"标题背景图", "TitleBackground", RowLayout::DialogClearEdit, "标题背景图：", 10502},
    {"hover", "Hover", RowLayout::DialogClearEdit, "hover：", 10504},
    {"hover1", "Hover1", RowLayout::DialogClearEdit, "一级hover：", 10505},
    {"hover2", "Hover2", RowLayout::DialogClearEdit, "二级hover：", 10506},
    {"一级背景图", "BackgroundLevel1", RowLayout::DialogClearEdit, "一级背景图：", 10507, CaptionRule::BackgroundLevel1},
    {"二级背景图", "BackgroundLevel2", RowLayout::DialogClearEdit, "二级背景图：", 10508},
    {"链接", "Link", RowLayout::DialogClearEdit, "链接：", 10140},
    {"目标", "Target", RowLayout::DialogClearEdit, "目标：", 10141},
    {"动作", "Action", RowLayout::DialogClearEdit, "动作：", 10751},
    {"结果显示到", "ResultShow", RowLayout::DialogClearEdit, "结果显示到：", 10755},
    {"右标题链接", "TitleRightLink", RowLayout::DialogClearEdit, "右标题链接：", 10425},
    {"右标题目标", "TitleRightTarget", RowLayout::DialogClearEdit, "右标题目标：", 10426},
    {"flash", "Flash", RowLayout::DialogClearEdit, "Flash：", 10143},
    {"指向", "PanelLink", RowLayout::DialogClearEdit, "指向：", 10161},
    {"1区指向", "PanelLink1", RowLayout::DialogClearEdit, "指向1：", 10162},
    {"2区指向", "PanelLink2", RowLayout::DialogClearEdit, "指向2：", 10163},
    {"3区指向", "PanelLink3", RowLayout::DialogClearEdit, "指向3：", 10164},
    {"4区指向", "PanelLink4", RowLayout::DialogClearEdit, "指向4：", 10165},
    {"5区指向", "PanelLink5", RowLayout::DialogClearEdit, "指向5：", 10166},
    {"6区指向", "PanelLink6", RowLayout::DialogClearEdit, "指向6：", 10167},
    {"项目符号", "Bullet", RowLayout::DialogClearEdit, "项目符号：", 10290, CaptionRule::Bullet},
    {"字体颜色", "FontColor", RowLayout::Colour, "字体颜色：", 10261},
    {"字体颜色选中时", "FontColor2", RowLayout::Colour, "-选中时：", 10802, CaptionRule::None, EditorType::ByLayout, nullptr, "SpeedButtonFontColorFree2"},
    {"图标颜色", "FontIconColor", RowLayout::Colour, "图标颜色：", 10803},
    {"图标颜色选中时", "FontIconColor2", RowLayout::Colour, "-选中时：", 10802, CaptionRule::None, EditorType::ByLayout, nullptr, "SpeedButtonFontIconColorFree2"},
    {"背景色", "BackgroundColor", RowLayout::Colour, "背景色：", 10397, CaptionRule::BackgroundColor, EditorType::ByLayout, nullptr, nullptr, "panelBackgroundColor"},
    {"背景色选中时", "BackgroundColor2", RowLayout::Colour, "-选中时：", 10802, CaptionRule::None, EditorType::ByLayout, nullptr, "SpeedButtonBackgroundColorFree2", "panelBackgroundColor2"},
    {"边框颜色", "BoderColor", RowLayout::Colour, "边框颜色：", 10398},
    {"多行文本", "Memo", RowLayout::Tall, "多行文本：", 10429, CaptionRule::None, EditorType::Memo, "MemoMemo"},
    {"菜单", "Menu", RowLayout::Tall, "菜单内容：", 10137, CaptionRule::Menu, EditorType::Tree, "TreeViewMenu"},
    {"列表", "List", RowLayout::Tall, "列表内容：", 10138, CaptionRule::List, EditorType::ListView, "ListBoxList"},
    {"选项", "Tabs", RowLayout::Tall, "选项内容：", 10316, CaptionRule::Tabs, EditorType::ListView, "ListBoxTabs"},
    {"图片尺寸", "ImageSize", RowLayout::Hidden, "图片尺寸：", 0},
};
// Adding or removing a row without adjusting rowCount stops the build. all() takes its length from
// rowCount, so a mismatch would otherwise cut off rows or run past the table. Fields are given by
// position, which is why a row that needs only a late one spells out those before it: "相对宽度"
// passes None, ByLayout and three nullptr to reach its percent label, "LabelRWidth2". Fields left
// out at the end take their defaults.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == rowCount);

// Maps the Chinese property name to its table row, so that byName need not scan the whole table on
// each call.
const QHash<QString, const PropertyRow*>& index()
{
    // Built on the first call and reused afterwards; the language guarantees that this happens
    // once even if threads arrive together. The table is a compile-time constant, so the function
    // also works when called during static initialisation elsewhere.
    static const QHash<QString, const PropertyRow*> idx = [] {
        QHash<QString, const PropertyRow*> h;
        // The loop variable must stay a reference: the hash stores the address of r, and with a
        // copy that address would be dead after each pass. Names must be unique, since a second
        // insert under the same name would replace the earlier row without notice. Names contain
        // Chinese text and are decoded as UTF-8, while keys are plain ASCII.
        for (const PropertyRow& r : kRows)
            h.insert(QString::fromUtf8(r.name), &r);
        return h;
    }();
    return idx;
}

// Entries of one rule stand together, and where component kinds are listed they are name=number
// pairs separated by commas. For example, a row with CaptionRule::Text has "文本：" (10132) as its
// start-up caption, while the entry listing "面板=10369" supplies "标题文字：" (10384). Each rule used in
// the row table has at least one entry here. No compile-time check ties the two tables together,
// so a row given a new rule needs its entries added by hand.
constexpr CaptionCase kCaptionCases[] = {
    {CaptionRule::TabsWidth, "折叠菜单=10525", "页签高度：", 10526},
    {CaptionRule::TabsWidth, "", "页签宽度：", 10514},
    {CaptionRule::Text, "面板=10369,Ext表单=10367,窗口=10321", "标题文字：", 10384},
    {CaptionRule::Text, "纵向菜单=10088", "菜单标题：", 10470},
    {CaptionRule::Text, "数字角标=10570,字体图标=10587", "角标文字：", 10896},
    {CaptionRule::Text, "", "文本：", 10132},
    {CaptionRule::Image, "块=10093,面板=10369,Ext表单=10367,窗口=10321,布局区域=10520", "背景图：", 10168},
    {CaptionRule::Image, "", "图片：", 10134},
    {CaptionRule::BackgroundLevel1, "选项卡=10314", "按钮背景图：", 10169},
    {CaptionRule::BackgroundLevel1, "", "一级背景图：", 10507},
    {CaptionRule::Menu, "树=10086", "树内容：", 10169},
    {CaptionRule::Menu, "列表选择器=10749", "选择器内容：", 10763},
    {CaptionRule::Menu, "", "菜单内容：", 10137},
    {CaptionRule::List, "弹出菜单=10580", "菜单内容：", 10137},
    {CaptionRule::List, "路径导航=10850", "路径内容：", 10851},
    {CaptionRule::List, "", "列表内容：", 10138},
    {CaptionRule::Tabs, "轮播组件=10594", "轮播内容：", 10595},
    {CaptionRule::Tabs, "模板页面=10592,导航菜单=10583", "菜单内容：", 10595},
    {CaptionRule::Tabs, "", "选项内容：", 10316},
    {CaptionRule::BackgroundColor, "标题栏页面=10585", "标题背景色：", 10586},
    {CaptionRule::BackgroundColor, "", "背景色：", 10137},
    {CaptionRule::BackcolorType, "面板=10369", "标题背景色", 10877},
    {CaptionRule::BackcolorType, "字体图标=10587", "角标颜色", 10897},
    {CaptionRule::BackcolorType, "", "背景色类型：", 10863},
    {CaptionRule::ToolbarType, "", "方向：", 10423},
    {CaptionRule::HideHeaders, "表格=10044", "标题行：", 10861},
    {CaptionRule::HideHeaders, "", "隐藏标题：", 10375},
    {CaptionRule::SliderPosition, "滑块=10409", "滑块位置：", 10410},
    {CaptionRule::SliderPosition, "", "值：", 10301},
    {CaptionRule::Bullet, "窗口=10321,面板=10369,Ext表单=10367", "标题图标：", 10325},
    {CaptionRule::Bullet, "按钮=10079", "按钮图标：", 10332},
    {CaptionRule::Bullet, "字体图标=10587", "字体图标：", 10588},
    {CaptionRule::Bullet, "", "项目符号：", 10290},
};

// Joins prefix, key and suffix into a control name. The single key ties a row's label, editor and
// buttons together, so changing it renames all the derived ones at once, and the controls on the
// sheet must follow. Keys are used letter for letter: "RowHieght" gives "LabelRowHieght" and
// "EditRowHieght", and correcting the spelling here alone would break the match with controls
// named that way.
QString keyed(const char* prefix, const PropertyRow& row, const char* suffix = "")
{
    // Latin-1 is enough because keys, prefixes and suffixes are ASCII. The Chinese name of a row
    // must not be passed through here.
    return QLatin1String(prefix) + QLatin1String(row.key) + QLatin1String(suffix);
}
} // namespace

// The span takes its length from the array, so new caption entries need no count adjusted, unlike
// the row table.
std::span<const CaptionCase> captionCases() { return kCaptionCases; }

// There is no override for labels: "字号" with key "FontSize" is always "LabelFontSize". The name is
// only composed, not looked up, and the hidden row gets one too, so a name is no proof that the
// control exists.
QString labelName(const PropertyRow& row) { return keyed("Label", row); }

QString editorName(const PropertyRow& row)
{
    // A name given in the row wins over the derived one. The tall rows depend on this, as their
    // editors follow other patterns: "MemoMemo", "TreeViewMenu", "ListBoxList" and "ListBoxTabs".
    if (row.editor)
        return QLatin1String(row.editor);
    // The layout decides the prefix, not the editor type. A PlainList row such as "字号" gives
    // "ComboBoxFontSize" and "宽" gives "EditWidth". The "HTML" row is a memo but has no name of
    // its own, so it becomes "EditMutiText".
    return keyed(row.layout == RowLayout::PlainList ? "ComboBox" : "Edit", row);
}

bool hasDialogButton(const PropertyRow& row)
{
    // The memo test applies to tall rows only. "菜单", "列表" and "选项" therefore have a button and
    // "多行文本" has none, while "HTML", also a memo, has one because its layout is DialogEdit. A new
    // tall row gets a button unless its editor type is Memo.
    return row.layout == RowLayout::DialogEdit || row.layout == RowLayout::DialogClearEdit ||
           (row.layout == RowLayout::Tall && row.editorType != EditorType::Memo);
}

// "链接" with key "Link" gives "SpeedButtonLink". The button question is settled in hasDialogButton
// alone, so both functions agree for every row.
QString dialogButtonName(const PropertyRow& row) { return hasDialogButton(row) ? keyed("SpeedButton", row) : QString(); }

QString clearButtonName(const PropertyRow& row)
{
    // Only these two layouts have a clear button. A DialogEdit row such as "脚本" has a dialog
    // button but no clear button, which is the difference between the two dialog layouts here.
    if (row.layout != RowLayout::DialogClearEdit && row.layout != RowLayout::Colour)
        return QString();
    // "Free" goes after the key, so "字体颜色" gives "SpeedButtonFontColorFree". For the "选中时" colour
    // rows the digit belongs at the very end, as in "SpeedButtonFontColorFree2", but the pattern
    // would yield "SpeedButtonFontColor2Free". Those rows therefore carry the full name.
    return row.clear ? QLatin1String(row.clear) : keyed("SpeedButton", row, "Free");
}

QString swatchName(const PropertyRow& row)
{
    // Other layouts show no colour, so they report no swatch even if a row should name one.
    if (row.layout != RowLayout::Colour)
        return QString();
    // The pattern gives "PanelFontColor" for "字体颜色". The two background colour rows name theirs
    // explicitly because they start with a small letter, "panelBackgroundColor"; Qt compares
    // object names case-sensitively, so the derived spelling would not find them.
    return row.swatch ? QLatin1String(row.swatch) : keyed("Panel", row);
}

// Has no derived form, unlike the other names: a row has this label only if it says so. Just
// "相对宽度" and "相对高度" do, with "LabelRWidth2" and "LabelRHeight2".
QString percentLabelName(const PropertyRow& row) { return row.percent ? QLatin1String(row.percent) : QString(); }

// Gives the rows in table order, the hidden one included. Callers see the table itself, not a
// copy, so addresses taken from this span equal those that byName returns. Reordering the table
// changes what every walk over this span does.
std::span<const PropertyRow> all() { return {kRows, static_cast<size_t>(rowCount)}; }

// Expects the Chinese name, matched exactly: "宽" finds the row with key "Width", but "Width"
// itself finds nothing. Unknown names give nullptr, so check the result before passing it to the
// naming functions, which take a reference. The view is copied into a QString because that is the
// key type of the hash.
const PropertyRow* byName(QStringView name) { return index().value(name.toString(), nullptr); }

// Gives the vertical space of a row by its layout alone, so it can be used before any control
// exists. A plain row, a tall row and the hidden row together take 30 + 90 + 0 = 120.
int rowHeight(RowLayout layout)
{
    switch (layout) {
    // Three times the normal height, leaving room for a memo, tree or list instead of a one-line
    // edit.
    case RowLayout::Tall:
        return 90;
    // Zero lets a layout pass add the height of this row like any other without leaving a gap.
    case RowLayout::Hidden:
        return 0;
    // Covers the edit, list, dialog and colour layouts, all one line high. A layout added later
    // also lands here without a compiler message, so a taller one needs its own case above.
    default:
        return 30;
    }
}

} // namespace propertyrows
