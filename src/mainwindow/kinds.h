#pragma once
#include <QString>
#include <QStringView>
#include <span>

// The design component kinds: one table that the drop handler, the loader, the
// nesting rules, the palette and the generators all read.
namespace kinds {

struct KindInfo {
    const char* className; // also the "type" text of the page document
    const char* caption;   // palette caption
    const char* prefix;    // name prefix of new components
    bool container;
    int frames;            // frames of a frameset kind, else 0
};

// The 90 kinds in palette order; the last 13 are the frameset kinds.
std::span<const KindInfo> all();
constexpr int kindCount = 90;
constexpr int framesetCount = 13;

// Constant-time lookups; nullptr when unknown.
const KindInfo* byClass(QStringView className);
const KindInfo* byCaption(QStringView caption); // the 77 non-frameset kinds only

} // namespace kinds
