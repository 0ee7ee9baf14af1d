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
};

// The extra of an edit box that takes a password.
inline const char* const kPassword = "password";

struct Template {
    const char* key;      // file stem: <framework key>_<key>.xml
    const char* name;     // shown under the tile
    const char* category; // category name
    const char* images;   // ";"-separated pictures copied into the project
    std::vector<Item> wide;  // 1024 x 768 desktop layout
    std::vector<Item> phone; // 375 x 667 phone layout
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
        {"Ext4.1", "ext", false, false},          {"Bootstrap", "bootstrap", false, true},
        {"Mobile_Html5_MUI", "mui", true, true},
    };
    return list;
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
         {{"TJPanel", 0, 0, 375, 48, "", kHeader},
          {"TJLabel", 20, 14, 335, 20, "用户登录", ""},
          {"TJImages", 127, 90, 120, 40, "", "logo.png"},
          {"TJEdit", 30, 170, 315, 36, "请输入用户名", ""},
          {"TJEdit", 30, 220, 315, 36, "请输入密码", kPassword},
          {"TJButton", 30, 290, 315, 40, "登录", ""}}},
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
         {{"TJPanel", 0, 0, 375, 48, "", kHeader},
          {"TJLabel", 20, 14, 335, 20, "新用户注册", ""},
          {"TJEdit", 30, 90, 315, 36, "用户名", ""},
          {"TJEdit", 30, 140, 315, 36, "密码", kPassword},
          {"TJEdit", 30, 190, 315, 36, "确认密码", kPassword},
          {"TJEdit", 30, 240, 315, 36, "手机", ""},
          {"TJButton", 30, 310, 315, 40, "注册", ""}}},
        {"article", "图文页面", "常用页面", "banner.png;photo.png",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJLabel", 20, 20, 300, 20, "图文详情", ""},
          {"TJImages", 32, 80, 960, 240, "", "banner.png"},
          {"TJLabel", 32, 340, 600, 24, "文章标题", ""},
          {"TJImages", 32, 380, 300, 200, "", "photo.png"},
          {"TJMutiText", 352, 380, 640, 200, "这里是正文内容。", ""}},
         {{"TJPanel", 0, 0, 375, 48, "", kHeader},
          {"TJLabel", 20, 14, 335, 20, "图文详情", ""},
          {"TJImages", 0, 48, 375, 160, "", "banner.png"},
          {"TJLabel", 16, 224, 343, 24, "文章标题", ""},
          {"TJMutiText", 16, 260, 343, 150, "这里是正文内容。", ""},
          {"TJImages", 37, 420, 300, 200, "", "photo.png"}}},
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
         {{"TJPanel", 0, 0, 375, 48, "", kHeader},
          {"TJLabel", 20, 14, 335, 20, "新闻列表", ""},
          {"TJPanel", 0, 60, 375, 90, "", kCard},
          {"TJImages", 10, 70, 105, 70, "", "photo.png"},
          {"TJLabel", 125, 80, 240, 20, "第一条新闻", ""},
          {"TJPanel", 0, 160, 375, 90, "", kCard},
          {"TJImages", 10, 170, 105, 70, "", "photo.png"},
          {"TJLabel", 125, 180, 240, 20, "第二条新闻", ""},
          {"TJPanel", 0, 260, 375, 90, "", kCard},
          {"TJImages", 10, 270, 105, 70, "", "photo.png"},
          {"TJLabel", 125, 280, 240, 20, "第三条新闻", ""}}},
        {"about", "关于我们", "其他页面", "logo.png",
         {{"TJPanel", 0, 0, 1024, 60, "", kHeader},
          {"TJImages", 20, 10, 120, 40, "", "logo.png"},
          {"TJLabel", 32, 90, 400, 24, "关于我们", ""},
          {"TJMutiText", 32, 130, 960, 160, "公司简介。", ""},
          {"TJLabel", 32, 310, 400, 20, "联系电话：010-12345678", ""}},
         {{"TJPanel", 0, 0, 375, 48, "", kHeader},
          {"TJLabel", 20, 14, 335, 20, "关于我们", ""},
          {"TJImages", 127, 70, 120, 40, "", "logo.png"},
          {"TJMutiText", 16, 130, 343, 160, "公司简介。", ""},
          {"TJLabel", 16, 310, 343, 20, "联系电话：010-12345678", ""}}},
    };
    return list;
}

} // namespace modeldata
