#pragma once
// The page templates of the template library ("model"): one table read by datagen,
// which writes model.xml and the template pages, and by imagegen, which draws
// their previews from the same layout.
#include <vector>

namespace modeldata {

// One component of a template page, in page pixels.
struct Item {
    const char* kind;
    int x, y, w, h;
    const char* text;  // caption, text or placeholder
    const char* extra; // picture file for TJImages, background colour for TJPanel, kPassword for a TJEdit
    // Further elements of the component, "name=value" pairs separated by ";" (style,
    // lableAlign, rowHieght ...): where the layout flows they decide where it stands.
    const char* props = "";
};

// The extra of an edit box that takes a password.
inline const char* const kPassword = "password";

struct Template {
    const char* key;      // file stem: <framework key>_<key>.xml
    const char* name;     // shown under the tile
    const char* category; // category name
    const char* images;   // ";"-separated pictures copied into the project
    std::vector<Item> wide{};  // 1024 x 768 desktop layout
    std::vector<Item> phone{}; // 375 x 667 phone layout (MUI: it flows, each box where the layout puts it)
    std::vector<Item> flow{};  // 1024 x 768 flowing desktop layout (Bootstrap), each box where the layout puts it
};

struct Framework {
    const char* name; // as in the project file
    const char* key;  // file prefix
    bool phone;       // pages use the phone layout
    bool flow;        // the layout places components by nesting, not by position
    // Colour style of the templates' buttons (standard palette); none: as dropped.
    const char* buttonColor = nullptr;
};

inline const std::vector<Framework>& frameworks()
{
    static const std::vector<Framework> list{
        {"html5", "html5", false, false, "blue"},
        {"Jquery", "jquery", false, false, "blue"},
        {"Ext4.1", "ext", false, false},          {"Bootstrap", "bootstrap", false, true, "blue"},
        {"Mobile_Html5_MUI", "mui", true, true, "blue"},
    };
    return list;
}

// The items a framework's template pages are made of.
inline const std::vector<Item>& itemsOf(const Framework& fw, const Template& t)
{
    return fw.phone ? t.phone : fw.flow && !t.flow.empty() ? t.flow : t.wide;
}

inline const char* const kHeader = "#2B6CB0";
inline const char* const kCard = "#F5F7FA";
// Labels on the header: near white, so the canvas draws them on the header as the tile and the
// site do (pure white text gets a grey ground on the canvas to stay readable on a white page).
inline const char* const kHeaderText = "#FCFCFC";

// The blank page comes first and has no page file; the designed pages follow.
inline const std::vector<Template>& templates()
{
    static const std::vector<Template> list{
        {"blank", "空白页面", "常用页面", "", {}, {}},
        {"login", "登录页面", "常用页面", "logo.png",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJImages", 20, 10, 120, 40, "", "logo.png"},
          {"TJLabel", 160, 20, 200, 20, "示例系统", ""},
          {"TJPanel", 332, 170, 360, 240, "", kCard},
          {"TJLabel", 352, 190, 320, 24, "用户登录", ""},
          {"TJLabel", 352, 240, 70, 20, "用户名：", ""},
          {"TJEdit", 430, 238, 240, 24, "请输入用户名", ""},
          {"TJLabel", 352, 285, 70, 20, "密码：", ""},
          {"TJEdit", 430, 283, 240, 24, "请输入密码", kPassword},
          {"TJButton", 430, 340, 240, 32, "登录", ""}},
         {{"TJPanel", 0, 0, 375, 44, "", kHeader},
          {"TJLabel", 5, 5, 365, 34, "用户登录", "", "lableAlign=center;rowHieght=34"},
          {"TJPanel", 0, 49, 375, 50, "", "", "style=按钮容器"},
          {"TJImages", 127, 54, 120, 40, "", "logo.png"},
          {"TJEdit", 0, 104, 375, 40, "请输入用户名", ""},
          {"TJEdit", 0, 149, 375, 40, "请输入密码", kPassword},
          {"TJButton", 0, 194, 375, 40, "登录", "", "style=块级按钮"}},
         {{"TJPanel", 0, 0, 1024, 50, "", kHeader},
          {"TJImages", 5, 5, 120, 40, "", "logo.png"},
          {"TJLabel", 130, 5, 65, 40, "示例系统", "", "rowHieght=40"},
          {"TJPanel", 341, 55, 341, 148, "", kCard},
          {"TJLabel", 346, 60, 331, 21, "用户登录", "", "lableAlign=center"},
          {"TJLabel", 346, 86, 65, 34, "用户名：", "", "rowHieght=34"},
          {"TJEdit", 416, 86, 261, 34, "请输入用户名", "", "style=行内"},
          {"TJLabel", 346, 125, 65, 34, "密　码：", "", "rowHieght=34"},
          {"TJEdit", 416, 125, 261, 34, "请输入密码", kPassword, "style=行内"},
          {"TJButton", 346, 164, 331, 34, "登录", "", "style=块级按钮"}}},
        {"register", "注册页面", "常用页面", "",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJLabel", 20, 20, 300, 20, "新用户注册", ""},
          {"TJPanel", 312, 120, 400, 330, "", kCard},
          {"TJLabel", 332, 150, 80, 20, "用户名：", ""},
          {"TJEdit", 420, 148, 260, 24, "", ""},
          {"TJLabel", 332, 195, 80, 20, "密码：", ""},
          {"TJEdit", 420, 193, 260, 24, "", kPassword},
          {"TJLabel", 332, 240, 80, 20, "确认密码：", ""},
          {"TJEdit", 420, 238, 260, 24, "", kPassword},
          {"TJLabel", 332, 285, 80, 20, "手机：", ""},
          {"TJEdit", 420, 283, 260, 24, "", ""},
          {"TJButton", 420, 350, 260, 32, "注册", ""}},
         {{"TJPanel", 0, 0, 375, 44, "", kHeader},
          {"TJLabel", 5, 5, 365, 34, "新用户注册", "", "lableAlign=center;rowHieght=34"},
          {"TJEdit", 0, 49, 375, 40, "用户名", ""},
          {"TJEdit", 0, 94, 375, 40, "密码", kPassword},
          {"TJEdit", 0, 139, 375, 40, "确认密码", kPassword},
          {"TJEdit", 0, 184, 375, 40, "手机", ""},
          {"TJButton", 0, 229, 375, 40, "注册", "", "style=块级按钮"}},
         {{"TJPanel", 0, 0, 1024, 50, "", kHeader},
          {"TJLabel", 5, 5, 80, 40, "新用户注册", "", "rowHieght=40"},
          {"TJPanel", 341, 55, 341, 200, "", kCard},
          {"TJLabel", 346, 60, 80, 34, "用户名称：", "", "rowHieght=34"},
          {"TJEdit", 431, 60, 246, 34, "", "", "style=行内"},
          {"TJLabel", 346, 99, 80, 34, "设置密码：", "", "rowHieght=34"},
          {"TJEdit", 431, 99, 246, 34, "", kPassword, "style=行内"},
          {"TJLabel", 346, 138, 80, 34, "确认密码：", "", "rowHieght=34"},
          {"TJEdit", 431, 138, 246, 34, "", kPassword, "style=行内"},
          {"TJLabel", 346, 177, 80, 34, "手机号码：", "", "rowHieght=34"},
          {"TJEdit", 431, 177, 246, 34, "", "", "style=行内"},
          {"TJButton", 346, 216, 331, 34, "注册", "", "style=块级按钮"}}},
        {"article", "图文页面", "常用页面", "banner.png;photo.png",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJLabel", 20, 20, 300, 20, "图文详情", ""},
          {"TJImages", 32, 80, 960, 240, "", "banner.png"},
          {"TJLabel", 32, 340, 600, 24, "文章标题", ""},
          {"TJImages", 32, 380, 300, 200, "", "photo.png"},
          {"TJMutiText", 352, 380, 640, 200, "这里是正文内容。", ""}},
         {{"TJPanel", 0, 0, 375, 44, "", kHeader},
          {"TJLabel", 5, 5, 365, 34, "图文详情", "", "lableAlign=center;rowHieght=34"},
          {"TJImages", 0, 49, 375, 94, "", "banner.png", "style=全宽图片"},
          {"TJLabel", 0, 148, 65, 21, "文章标题", "", "style=标题"},
          {"TJMutiText", 0, 174, 375, 150, "这里是正文内容。", ""},
          {"TJPanel", 0, 329, 375, 210, "", "", "style=按钮容器"},
          {"TJImages", 37, 334, 300, 200, "", "photo.png"}},
         {{"TJPanel", 0, 0, 1024, 50, "", kHeader},
          {"TJLabel", 5, 5, 65, 40, "图文详情", "", "rowHieght=40"},
          {"TJPanel", 85, 55, 853, 467, "", ""},
          {"TJImages", 90, 60, 843, 211, "", "banner.png", "style=全宽图片"},
          {"TJLabel", 90, 276, 93, 36, "文章标题", "", "style=标题"},
          {"TJImages", 90, 317, 300, 200, "", "photo.png"},
          {"TJMutiText", 395, 317, 538, 200, "这里是正文内容。", ""}}},
        {"list", "列表页面", "常用页面", "photo.png",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJLabel", 20, 20, 300, 20, "新闻列表", ""},
          {"TJPanel", 32, 80, 960, 100, "", kCard},
          {"TJImages", 42, 90, 120, 80, "", "photo.png"},
          {"TJLabel", 180, 100, 600, 20, "第一条新闻", ""},
          {"TJPanel", 32, 190, 960, 100, "", kCard},
          {"TJImages", 42, 200, 120, 80, "", "photo.png"},
          {"TJLabel", 180, 210, 600, 20, "第二条新闻", ""},
          {"TJPanel", 32, 300, 960, 100, "", kCard},
          {"TJImages", 42, 310, 120, 80, "", "photo.png"},
          {"TJLabel", 180, 320, 600, 20, "第三条新闻", ""}},
         {{"TJPanel", 0, 0, 375, 44, "", kHeader},
          {"TJLabel", 5, 5, 365, 34, "新闻列表", "", "lableAlign=center;rowHieght=34"},
          {"TJPanel", 0, 49, 375, 80, "", kCard},
          {"TJImages", 5, 54, 105, 70, "", "photo.png"},
          {"TJLabel", 115, 54, 80, 21, "第一条新闻", ""},
          {"TJPanel", 0, 134, 375, 80, "", kCard},
          {"TJImages", 5, 139, 105, 70, "", "photo.png"},
          {"TJLabel", 115, 139, 80, 21, "第二条新闻", ""},
          {"TJPanel", 0, 219, 375, 80, "", kCard},
          {"TJImages", 5, 224, 105, 70, "", "photo.png"},
          {"TJLabel", 115, 224, 80, 21, "第三条新闻", ""}},
         {{"TJPanel", 0, 0, 1024, 50, "", kHeader},
          {"TJLabel", 5, 5, 65, 40, "新闻列表", "", "rowHieght=40"},
          {"TJPanel", 85, 55, 853, 90, "", kCard},
          {"TJImages", 90, 60, 120, 80, "", "photo.png"},
          {"TJLabel", 215, 60, 80, 21, "第一条新闻", ""},
          {"TJPanel", 85, 150, 853, 90, "", kCard},
          {"TJImages", 90, 155, 120, 80, "", "photo.png"},
          {"TJLabel", 215, 155, 80, 21, "第二条新闻", ""},
          {"TJPanel", 85, 245, 853, 90, "", kCard},
          {"TJImages", 90, 250, 120, 80, "", "photo.png"},
          {"TJLabel", 215, 250, 80, 21, "第三条新闻", ""}}},
        {"about", "关于我们", "其他页面", "logo.png",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJImages", 20, 10, 120, 40, "", "logo.png"},
          {"TJLabel", 32, 90, 400, 24, "关于我们", ""},
          {"TJMutiText", 32, 130, 960, 160, "公司简介。", ""},
          {"TJLabel", 32, 310, 400, 20, "联系电话：010-12345678", ""}},
         {{"TJPanel", 0, 0, 375, 44, "", kHeader},
          {"TJLabel", 5, 5, 365, 34, "关于我们", "", "lableAlign=center;rowHieght=34"},
          {"TJPanel", 0, 49, 375, 50, "", "", "style=按钮容器"},
          {"TJImages", 127, 54, 120, 40, "", "logo.png"},
          {"TJMutiText", 0, 104, 375, 160, "公司简介。", ""},
          {"TJLabel", 0, 269, 170, 21, "联系电话：010-12345678", ""}},
         {{"TJPanel", 0, 0, 1024, 50, "", kHeader},
          {"TJImages", 5, 5, 120, 40, "", "logo.png"},
          {"TJLabel", 130, 5, 65, 40, "关于我们", "", "rowHieght=40"},
          {"TJPanel", 85, 55, 853, 237, "", ""},
          {"TJLabel", 90, 60, 93, 36, "公司简介", "", "style=标题"},
          {"TJMutiText", 90, 101, 843, 160, "公司简介。", ""},
          {"TJLabel", 90, 266, 170, 21, "联系电话：010-12345678", ""}}},
    };
    return list;
}

} // namespace modeldata
