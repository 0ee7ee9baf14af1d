#pragma once
#include "platform/xml.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <span>

// The vocabulary of component entries in the page document: every element with its
// value form, and for every kind the elements its entry gets at creation, in order.
// Shared by the drop handler, the binding, the loader, the layout and the generators.
namespace pagedoc {

enum class Form {
    Name,           // a component name on the same page
    Text,           // free text, may be empty
    Integer,
    IntegerOrEmpty,
    NumberOrEmpty,
    Colour,         // a colour text, empty for none
    File,           // a file of the project's "files" folder
    PageId,
    Reference,      // link, target, action and the like
    OneOf,          // one of `choices` exactly
    IndexOf,        // the 0-based position of the chosen item of `choices`
    Children,       // a structured element
    Empty,          // never written
};

struct ElementInfo {
    const char* name;
    Form form;
    const char* choices; // "|"-separated, for OneOf and IndexOf
};

std::span<const ElementInfo> allElements();
const ElementInfo* element(const QString& name); // nullptr when not in the catalogue
QStringList choices(const ElementInfo& info);

// One row per kind: the creation list as groups and elements, and the elements its
// write commands add later at the end of the entry.
struct KindRow {
    const char* kind;
    const char* created;
    const char* later;
};
std::span<const KindRow> kindRows();

// Elements of a group ("Head", "Anchors", "Grid", ...); empty for an unknown group.
const QStringList& groupElements(const QString& group);
// The kind's elements at creation, groups expanded, in order; empty for an unknown kind.
const QStringList& creationElements(const QString& kind);
const QStringList& laterElements(const QString& kind);
bool isKnownKind(const QString& kind);

// The value an element gets at creation whatever the property sheet holds
// (`type`, `pareant`, `tabindex`, `events` and the few fixed ones); false when the
// value comes from the sheet.
bool literalValue(const QString& kind, const QString& element, const QString& pareant, QString& value);

// The element a grid-width ("gridWidth") or offset ("offset") write goes to for the
// page's `terminal`: "PC大屏", "Pad" and "Phone" have their own, anything else is the
// medium PC screen.
QString gridElement(const QString& base, const QString& terminal);

// Text stored for a sheet value: for "index of" elements the chosen item's index
// ("True" in `bold` is "0"); other elements store the value as it is.
QString storedValue(const QString& element, const QString& value);
// The item an "index of" element's stored index stands for; other values unchanged.
QString shownValue(const QString& element, const QString& stored);

// Appends a new component to the page: its `name` to `nameList` and its entry to
// `componet` with the kind's elements in creation order. Values come from `values`
// (the sheet's defaults, position and size) except the literal ones; elements of
// the form Children start empty. Throws EXmlError for an unknown kind or a name
// that the page already lists.
platform::XmlNode appendEntry(platform::XmlNode page, const QString& name, const QString& kind, const QString& pareant,
                              const QHash<QString, QString>& values);

} // namespace pagedoc
