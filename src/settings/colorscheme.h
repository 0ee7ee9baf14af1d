#pragma once

// The colour scheme format of colorstyle.xml: a `style` with `name`, `file` and
// `components`, one `component` per label below with the six colour fields.
namespace colorscheme {

inline constexpr int kLabelCount = 16;
inline constexpr const char* kLabels[kLabelCount] = {
    "文本", "按钮", "多行编辑框", "单行编辑框", "单选框", "复选框", "列表", "下拉框",
    "树",   "横向菜单", "纵向菜单", "表格", "链接", "块", "日期", "选项卡",
};
inline constexpr int kColourCount = 6;
inline constexpr const char* kColourFields[kColourCount] = {
    "color", "backgroundcolor", "topbordercolor", "bottombordercolor", "leftbordercolor", "rightbordercolor",
};

} // namespace colorscheme
