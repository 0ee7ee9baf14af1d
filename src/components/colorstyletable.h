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

// Bootstrap's colour styles: the ground of each name, as AdminLTE colours its classes; the
// canvas paints Bootstrap components with it.
struct BootstrapRow {
    const char* name;
    const char* ground;
};

inline constexpr BootstrapRow kBootstrapRows[] = {
    {"default", "#e0e0e0"}, {"blue", "#3c8dbc"},   {"green", "#00a65a"}, {"aqua", "#00c0ef"},
    {"yellow", "#f39c12"},  {"red", "#dd4b39"},    {"maroon", "#d81b60"}, {"purple", "#605ca8"},
    {"navy", "#001f3f"},    {"orange", "#ff851b"}, {"olive", "#3d9970"},
};

} // namespace colorstyles
