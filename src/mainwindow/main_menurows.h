#pragma once
#include <QString>
#include <Qt>
#include <vector>

class QMenu;
class TFormMain;

// Menus as data: one row per item with its design text, its text id and the
// operation it runs. The main menu and the popup menus are built from such rows.
namespace menurows {

using Op = void (*)(TFormMain&);

enum class Row { Command, Separator, SubmenuBegin, SubmenuEnd };

struct MenuRow {
    Row kind;
    const char* name;
    const char* text; // UTF-8
    int id;           // 0: a design text, never requested
    const char* key;
    Op run;
    bool hidden = false;
    bool canvasKey = false; // the canvas handles the key; the item only shows it
};

inline MenuRow cmd(const char* name, const char* text, int id, Op run, const char* key = nullptr)
{
    return {Row::Command, name, text, id, key, run};
}
// A command whose key the canvas reads itself: the item shows the key as Qt shows a
// shortcut but leaves it to the canvas (the item takes it only while its menu is open).
inline MenuRow canvasCmd(const char* name, const char* text, int id, Op run, const char* key)
{
    return {Row::Command, name, text, id, key, run, false, true};
}
inline MenuRow hiddenCmd(const char* name, const char* text, int id, Op run)
{
    return {Row::Command, name, text, id, nullptr, run, true};
}
inline MenuRow sub(const char* name, const char* text, int id)
{
    return {Row::SubmenuBegin, name, text, id, nullptr, nullptr};
}
inline constexpr MenuRow kEndSub{Row::SubmenuEnd, nullptr, nullptr, 0, nullptr, nullptr};
inline constexpr MenuRow kSeparator{Row::Separator, nullptr, nullptr, 0, nullptr, nullptr};

// The row's text in the language in force.
QString rowText(const MenuRow& row);

// Adds the rows to `menu`; items and submenus are registered by name so that the
// command availability finds them.
void fill(TFormMain& m, QMenu* menu, const std::vector<MenuRow>& rows,
          Qt::ShortcutContext keyContext = Qt::WindowShortcut);

// Sets the text of every row that has a text id.
void recaption(TFormMain& m, const std::vector<MenuRow>& rows);

} // namespace menurows
