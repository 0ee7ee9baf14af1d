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

// Rows whose caption follows the selected kind each time they are placed.
enum class CaptionRule {
    None,
    TabsWidth,
    Text,
    Image,
    BackgroundLevel1,
    Menu,
    List,
    Tabs,
    BackgroundColor,
    BackcolorType,
    ToolbarType,
    HideHeaders,
    SliderPosition,
    Bullet,
};

// What the editor is where the layout alone does not say.
enum class EditorType { ByLayout, Memo, Tree, ListView };

struct PropertyRow {
    const char* name;    // row name, compared case-sensitively
    const char* key;     // common suffix of the row's control names
    RowLayout layout;
    const char* caption; // caption set at start-up
    int textId;          // its UI-text id; 0 for the hidden row
    CaptionRule rule = CaptionRule::None;
    // Names that do not follow the key; nullptr where they do.
    EditorType editorType = EditorType::ByLayout;
    const char* editor = nullptr; // instead of "Edit"/"ComboBox" + key
    const char* clear = nullptr;  // instead of "SpeedButton" + key + "Free"
    const char* swatch = nullptr; // instead of "Panel" + key
    const char* percent = nullptr; // the "%" label beside a narrow edit
};

// Control names of a row.
QString labelName(const PropertyRow& row);
QString editorName(const PropertyRow& row);
QString dialogButtonName(const PropertyRow& row); // empty when the row has no "..."
QString clearButtonName(const PropertyRow& row);  // empty when the row has no "X"
QString swatchName(const PropertyRow& row);       // empty when the row has no swatch
QString percentLabelName(const PropertyRow& row); // empty when the row has none
bool hasDialogButton(const PropertyRow& row);

// One line of a caption rule: when the type text equals one of `when` (each "text=id",
// comma-separated; empty = anything else), the caption becomes `caption`.
struct CaptionCase {
    CaptionRule rule;
    const char* when;
    const char* caption;
    int textId;
};
std::span<const CaptionCase> captionCases();

constexpr int rowCount = 204;

std::span<const PropertyRow> all();
// nullptr for a name the sheet does not know.
const PropertyRow* byName(QStringView name);
int rowHeight(RowLayout layout);

} // namespace propertyrows
