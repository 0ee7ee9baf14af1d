#pragma once
#include <QString>
#include <QStringView>
#include <span>

// The design component kinds: one table that the drop handler, the loader, the
// nesting rules, the palette and the generators all read.
namespace kinds {

// Kind lists of Ext4.1 projects.
constexpr unsigned ExtComponent = 1; // rendered as an Ext component
constexpr unsigned ExtContainer = 2; // an Ext container
constexpr unsigned ExtLayout = 4;    // placed by the Ext layout rules

struct KindInfo {
    const char* className; // also the "type" text of the page document
    const char* caption;   // palette caption
    const char* prefix;    // name prefix of new components
    bool container;
    int frames;            // frames of a frameset kind, else 0
    unsigned extLists;     // ExtComponent | ExtContainer | ExtLayout
};

// The 90 kinds in palette order; the last 13 are the frameset kinds.
std::span<const KindInfo> all();
constexpr int kindCount = 90;
constexpr int framesetCount = 13;

// Constant-time lookups, exact and case-sensitive; nullptr when unknown.
const KindInfo* byClass(QStringView className);
const KindInfo* byCaption(QStringView caption); // the 77 non-frameset kinds only

// The canvas overlays (selection grips, mouse overlays, move handle, page size
// lines, multi-selection corners): no design kinds, but owned like them.
std::span<const char* const> overlayClasses();
bool isOverlayClass(QStringView className);

} // namespace kinds
