#pragma once
#include <QString>

class QWidget;
class TFormMainFuFu;

// How the six pickers meet their openers: which control of the opener a picker reads
// the current value from when it shows, which controls it writes when the user
// confirms, and what runs afterwards. One row per picker and caller name.
namespace pickers {

enum class Picker { Link, Target, Action, FontIcon, Bullet, ResultShow };

// The form whose named controls a row reads or writes.
enum class Side {
    Sheet, // the property sheet (FormProperty)
    List,  // the list-items editor: entry at the row selected in its "ListBox"
    Menu,  // the menu-tree editor: the row of the node selected in its "TreeView"
    Tabs,  // the tabs editor: a sub-item of the row selected in its "ListBox"
};

struct ProtocolRow {
    Picker picker;
    const char* caller;     // exact, case-sensitive
    Side readSide;
    const char* read;       // control holding the current value (tabs: sub-item number)
    const char* readGuard;  // sheet edit that must hold text for the value to be read, or nullptr
    Side writeSide;
    const char* display;    // edit taking the display text, or nullptr
    const char* value;      // sheet: edit; list/menu: hidden list; tabs: sub-item number
    const char* command;    // write command sent afterwards, or nullptr
    void (TFormMainFuFu::*setter)(); // runs before the command, or nullptr
};

// The row for the picker and caller name; callers a picker serves as the sheet
// (the action and font-icon pickers) fall back to the sheet's row; nullptr otherwise.
const ProtocolRow* findRow(Picker picker, const QString& callerName);

// The opener's form for a side: the sheet, the given form, or else the open editor
// window named after the side ("FormPropertyList", "FormPropertyMenu", "FormPropertyTabs").
QWidget* formOf(Side side, QWidget* given);

// The current value as the opener holds it; empty when it has none (no selected row,
// node without a row). Values of the tabs editor come back with "|" for "!".
QString readValue(const ProtocolRow& row, QWidget* callerForm);

// Writes display and value into the opener. Without a selected row (or node) only the
// display edit changes. Into the tabs editor every "|" is written as "!".
void writeValue(const ProtocolRow& row, QWidget* callerForm, const QString& display, const QString& value);

// The setter, then the write command of the row.
void followUp(const ProtocolRow& row);

// The selected node's id in a menu tree, -1 when none is selected.
int selectedMenuNode(QWidget* menuForm);

} // namespace pickers
