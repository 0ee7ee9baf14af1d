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

// Canvas-editing columns of the kinds table, one row per kind in the same order.
namespace canvas {
constexpr unsigned FrameHolder = 1;   // shows another page: the framesets, TJIframe, TJPageComponents
constexpr unsigned Action = 2;        // an action can open or close it
constexpr unsigned ShowResult = 4;    // can show the value chosen in a selector
constexpr unsigned TabIndex = 8;      // numbered by the tab-order dialog
constexpr unsigned Band = 16;         // Ctrl-press on it draws a rubber band inside it
constexpr unsigned PopupContainer = 32; // offers paste-into and select-children
constexpr unsigned Movable = 64;      // the move-mode command applies
constexpr unsigned HotSpot = 128;     // lies on a picture, placed relative to it

// Where select-children looks for the children of a component.
enum class ChildPart {
    Self,    // the component's own name
    Panel,   // name + "_panel"
    Titled,  // by the part pressed last: "_title", "_footer", else "_panel"
    Wrapper, // by the part pressed last: "_title", "_logo", "_left", "_footer", else "_panel"
    Sheet,   // name + "_sheet" + the visible sheet counted from 1
};
} // namespace canvas

struct CanvasInfo {
    const char* className;
    int textId;       // UI-text id of the type field's text; 0: shown as it stands
    unsigned flags;   // canvas::FrameHolder | ...
    canvas::ChildPart childPart;
    // A frameset's zone sizes in the order they are shown and written ("Height1,Width2");
    // the sheet edit is "Edit" + zone, the page-document element the zone in lower case.
    const char* zones = "";
};
// Nullptr for an unknown class; exact and case-sensitive.
const CanvasInfo* canvasOf(QStringView className);
bool hasCanvasFlag(QStringView className, unsigned flag);

} // namespace kinds
