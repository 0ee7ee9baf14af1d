#pragma once
#include <QString>
#include <QStringView>
#include <span>

// Every row the property sheet knows. A kind's row list in its framework's
// "components.xml" names rows from this table; the sheet builds its controls from it.
namespace propertyrows {

enum class RowLayout {
    PlainEdit,       // edit 160 wide
    PlainList,       // drop-down list 160 wide
    NarrowEdit,      // edit 36 wide
    WideEdit,        // edit 135 wide
    DialogEdit,      // edit 135 wide and "..."
    DialogClearEdit, // edit 110 wide, "..." and "X"
    Colour,          // edit 113 wide, swatch and "X"
    Tall,            // memo, tree view or list view, 83 high
    Hidden,          // never placed
};

struct PropertyRow {
    const char* name;    // row name, compared case-sensitively
    const char* key;     // common suffix of the row's control names
    RowLayout layout;
    const char* caption; // caption set at start-up
    int textId;          // its UI-text id; 0 for the hidden row
};

constexpr int rowCount = 204;

std::span<const PropertyRow> all();
// nullptr for a name the sheet does not know.
const PropertyRow* byName(QStringView name);
int rowHeight(RowLayout layout);

} // namespace propertyrows
