#pragma once

// The standard palette of colour styles (every framework but Bootstrap): ground, edge line
// and text of each name. The canvas paints components with it, and the html5 and Jquery
// sites' style sheet gives the same colours to the classes it writes for the names.
namespace colorstyles {

struct StandardRow {
    const char* name;
    const char* ground;
    const char* line;
    const char* text;
};

inline constexpr StandardRow kStandardRows[] = {
    {"default", "white", "#CCCCCC", "black"},
    {"blue", "#007AFF", "#007AFF", "white"},
    {"green", "#4CD964", "#4CD964", "white"},
    {"yellow", "#F0AD4E", "#F0AD4E", "white"},
    {"red", "#DD524D", "#DD524D", "white"},
    {"purple", "#8A6DE9", "#8A6DE9", "white"},
    {"gray_NoBgColor", "white", "#CCCCCC", "black"},
    {"blue_NoBgColor", "white", "#007AFF", "#007AFF"},
    {"green_NoBgColor", "white", "#4CD964", "#4CD964"},
    {"yellow_NoBgColor", "white", "#F0AD4E", "#F0AD4E"},
    {"red_NoBgColor", "white", "#DD524D", "#DD524D"},
    {"purple_NoBgColor", "white", "#8A6DE9", "#8A6DE9"},
};

} // namespace colorstyles
