#pragma once
#include "canvas/UnitMarks.h"
#include "platform/xml.h"
#include <QString>
#include <QStringView>

class QWidget;
namespace platform {
class Owner;
}

// One row per component kind: how the page loader builds a stored component. Both
// the main pass and the frame pass read the same rows; the frame pass leaves out
// handlers, overlays and (where a row says so) linked pages.
namespace pageload {

// What a row's steps see of the component being built.
struct Context {
    platform::XmlNode node;   // the component's entry under componet
    QString storedName;       // its "name"
    QString name;             // the name it is built under (prefixed in a frame)
    QWidget* frameForm = nullptr; // null in the main pass
    int linkedPageId = 0;         // the page the frame pass builds

    bool inFrame() const { return frameForm != nullptr; }
    // The element's text; a missing element reads as empty.
    QString text(const char* element) const;
    // The element as a decimal integer; anything else throws EConvertError.
    int integer(const char* element) const;
    // "labelsWidth" style: the integer, or 40 when the text is no integer.
    int widthOr40(const char* element) const;
    // "0" is yes.
    bool yes(const char* element) const { return text(element) == QLatin1String("0"); }
    // A name from the page inside the project's "files"; empty when it would leave it.
    QString filesPath(const QString& stored) const;
};

enum class Caption { clear, keep };
enum class Geometry { bounds, position, hotSpot };
enum class Overlay { none, mo, frames };

struct Block {
    const char* className;
    QWidget* (*create)(platform::Owner* owner, QWidget* parent);
    Caption caption;
    Geometry geometry;
    canvas::HandlerSet handlers; // main pass only
    Overlay overlay;             // main pass only
    // After naming, before the caption and geometry: parts that children name.
    void (*before)(Context& c, QWidget* w);
    // The kind's own elements, after the geometry.
    void (*read)(Context& c, QWidget* w);
};

// The row of a class name; null for a type that names no kind.
const Block* blockFor(QStringView className);
// Every row, in palette order (for tests).
int blockCount();

// Loads the holder's linked page; the blocks call it through the loader.
void loadLink(const QString& link, QWidget* holder);

} // namespace pageload
