#pragma once
#include "drop/pagedrop.h"
#include <QHash>
#include <QString>

namespace platform {
class Owner;
}

// The kind table: one row per palette kind, its live set-up and the source of every
// element of its new `componet` entry. The element order is the page document's
// creation order (pagedoc::creationElements).
namespace pagedrop {

enum class Sizing {
    Defaults,     // "width", "height" of components.xml with the row's fallbacks
    MemoDefaults, // the same under "Width", "Height"
    Crosswise,    // height from "width", width from "height"
    PageArea,     // at 0,0 with the page's width and height
    FramePage,    // at 0,0, the page's width, its inner height
    Own,          // the constructor or the set-up sizes it
};

enum Flag : unsigned {
    EmptyCaption = 1, // the caption is emptied after naming
    TakeFocus = 2,
    MoveHandlers = 4, // the main window's move handlers on the control itself
    HotSpotDrops = 8, // drops of hot spots go to the picture's own handlers
    OntoPage = 16,    // created on the page form wherever it was dropped
};

enum class Overlay { None, Move, Frames };

using Factory = QWidget* (*)(platform::Owner* owner, QWidget* parent);
using SetUp = void (*)(DropContext& ctx);

struct KindRow {
    const char* kind;
    Factory create;
    Sizing sizing;
    int fallbackWidth, fallbackHeight;
    unsigned flags;
    Overlay overlay;
    SetUp setUp;        // the kind's own settings of the live component, after its size
    const char* values; // "element=source; ..." beyond the common sources
    // Rows-and-columns dialog before creation: preset rows (0: no dialog), columns,
    // whether the column box is in use.
    int dialogRows, dialogCols;
    bool dialogColumns;
};

const KindRow* kindRow(const QString& kind);

// Sample contents of new components.
QStringList sampleEntries(const QString& kind); // path steps, pages
QStringList tabCaptions(const QString& kind);   // tab captions of the tab kinds
QStringList tabRows(const QString& kind);       // their rows in the tab editor
QString fullTabRow(const QString& row);         // read back with all 16 fields
// Element sources of a kind: its own, then the common ones.
const QHash<QString, QString>& kindSources(const QString& kind);
const QHash<QString, QString>& commonSources();

} // namespace pagedrop
