/*
 * Lets a picker read from and write to its opener without knowing which kind of form that is. A
 * constant table maps a picker and a caller name to the controls to read, the controls to write
 * and the commands to run, and findRow selects the entry. readValue and writeValue resolve the
 * form through formOf and then branch on the side: plain edits, a hidden list parallel to the
 * visible one, or cells of the tabs list. followUp comes after writeValue, because the main
 * window's setter and write command concern the value just stored. No state is kept here; the data
 * lives in the forms' controls.
 */
#include "properties/picker_protocol.h"
#include "binding/mainFu.h"
#include "properties/UnitProperty.h"
#include "utilities/UnitFunction.h"
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <array>

namespace pickers {

namespace {

using F = TFormMainFuFu;
// One-letter aliases keep each table row on one line. For T entries the read and value texts are
// sub-item numbers, not control names, so they go through subItemColumn and never through named.
constexpr Side S = Side::Sheet, L = Side::List, M = Side::Menu, T = Side::Tabs;

// clang-format off
constexpr std::array kRows{
    ProtocolRow{Picker::Link, "FormProperty", S, "EditLinkId", nullptr, S, "EditLink", "EditLinkId", "writeXmlLink", nullptr},
    ProtocolRow{Picker::Link, "FormPropertyTitleRight", S, "EditTitleRightLinkId", nullptr, S, "EditTitleRightLink", "EditTitleRightLinkId", "writeXmlTitleRightLink", nullptr},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink", S, "EditPanelId", "EditPanelLink", S, "EditPanelLink", "EditPanelId", "writeXmlPanelLink", &F::applyPanelLink},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink1", S, "EditPanelId1", "EditPanelLink1", S, "EditPanelLink1", "EditPanelId1", "writeXmlPanelLink1", &F::applyPanelLink1},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink2", S, "EditPanelId2", "EditPanelLink2", S, "EditPanelLink2", "EditPanelId2", "writeXmlPanelLink2", &F::applyPanelLink2},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink3", S, "EditPanelId3", "EditPanelLink3", S, "EditPanelLink3", "EditPanelId3", "writeXmlPanelLink3", &F::applyPanelLink3},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink4", S, "EditPanelId4", "EditPanelLink4", S, "EditPanelLink4", "EditPanelId4", "writeXmlPanelLink4", &F::applyPanelLink4},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink5", S, "EditPanelId5", "EditPanelLink5", S, "EditPanelLink5", "EditPanelId5", "writeXmlPanelLink5", &F::applyPanelLink5},
    ProtocolRow{Picker::Link, "FormPropertyPanelLink6", S, "EditPanelId6", "EditPanelLink6", S, "EditPanelLink6", "EditPanelId6", "writeXmlPanelLink6", &F::applyPanelLink6},
    ProtocolRow{Picker::Link, "FormPropertyList", L, "ListBoxLink", nullptr, L, "EditLink", "ListBoxLink", nullptr, nullptr},
    ProtocolRow{Picker::Link, "FormPropertyMenu", M, "ListBoxTreeLinkId", nullptr, M, "EditLink", "ListBoxTreeLinkId", nullptr, nullptr},
    ProtocolRow{Picker::Link, "FormPropertyTabs", T, "10", nullptr, T, "EditLink", "10", nullptr, nullptr},

    ProtocolRow{Picker::Target, "FormProperty", S, "EditTargetId", nullptr, S, "EditTarget", "EditTargetId", "writeXmlTarget", nullptr},
    ProtocolRow{Picker::Target, "FormPropertyTitleRight", S, "EditTitleRightTargetId", nullptr, S, "EditTitleRightTarget", "EditTitleRightTargetId", "writeXmlTitleRightTarget", nullptr},
    ProtocolRow{Picker::Target, "FormPropertyList", L, "ListBoxTarget", nullptr, L, "EditTarget", "ListBoxTarget", nullptr, nullptr},
    ProtocolRow{Picker::Target, "FormPropertyMenu", M, "ListBoxTreeTargetId", nullptr, M, "EditTarget", "ListBoxTreeTargetId", nullptr, nullptr},
    ProtocolRow{Picker::Target, "FormPropertyTabs", T, "11", nullptr, T, "EditTarget", "11", nullptr, nullptr},

    ProtocolRow{Picker::Action, "FormProperty", S, "EditActionId", nullptr, S, "EditAction", "EditActionId", "writeXmlAction", nullptr},
    ProtocolRow{Picker::Action, "FormPropertyList", L, "ListBoxAction", nullptr, L, "EditAction", "ListBoxAction", nullptr, nullptr},
    ProtocolRow{Picker::Action, "FormPropertyMenu", M, "ListBoxTreeActionId", nullptr, M, "EditAction", "ListBoxTreeActionId", nullptr, nullptr},
    ProtocolRow{Picker::Action, "FormPropertyTabs", T, "14", nullptr, T, "EditAction", "14", nullptr, nullptr},

    // Every caller of the font-icon picker starts from the sheet's bullet.
    ProtocolRow{Picker::FontIcon, "", S, "EditBullet", nullptr, S, nullptr, "EditBullet", "writeXmlBullet", &F::applyBullet},
    ProtocolRow{Picker::FontIcon, "menu", S, "EditBullet", nullptr, M, "EditIcon", "ListBoxTreeIcon", nullptr, nullptr},
    ProtocolRow{Picker::FontIcon, "tabs", S, "EditBullet", nullptr, T, "EditImage", "6", nullptr, nullptr},

    ProtocolRow{Picker::Bullet, "", S, "EditBullet", nullptr, S, nullptr, "EditBullet", "writeXmlBullet", &F::applyBullet},
    ProtocolRow{Picker::ResultShow, "", S, "EditResultShowId", nullptr, S, "EditResultShow", "EditResultShowId", "writeXmlResultShow", nullptr},
};
// clang-format on

// The frame links show the page before the command stores it; the bullet is stored first.
bool setterFirst(const ProtocolRow& row) { return row.picker == Picker::Link; }

// Only the three editor sides matter here, since formOf answers Side::Sheet before it asks for a
// name.
const char* formName(Side side)
{
    switch (side) {
    case Side::List: return "FormPropertyList";
    case Side::Menu: return "FormPropertyMenu";
    case Side::Tabs: return "FormPropertyTabs";
    case Side::Sheet: break;
    }
    return "FormProperty";
}

template <class W> W* named(QWidget* form, const char* name)
{
    // A null name is normal: rows without a display edit or read guard pass nullptr, and the
    // caller then skips that control.
    if (!form || !name)
        return nullptr;
    const QString n = QString::fromLatin1(name);
    // The sheet has its own lookup by name and type. The other forms are searched by Qt object
    // name, and a child of that name but another class than W counts as not found.
    if (form == FormProperty)
        return FormProperty->control<W>(n);
    return form->findChild<W*>(n);
}

// The row selected in the editor's list view, -1 when none.
int selectedRow(QAbstractItemView* view)
{
    // Covers a missing list as well as a view that has no model yet, so callers may pass the
    // result of listView unchecked.
    if (!view || !view->selectionModel())
        return -1;
    // selectedIndexes returns cells, not rows, and a selected row with several columns appears
    // several times. The first cell is enough to give the row number.
    const QModelIndexList rows = view->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Asks for the common base class because "ListBox" may be a plain list or a tree widget with
// columns; cellText and setCellText tell the two apart.
QAbstractItemView* listView(QWidget* form) { return named<QAbstractItemView>(form, "ListBox"); }

// A sub-item of a tabs row: column 0 holds the caption, column n + 1 sub-item n.
QString cellText(QAbstractItemView* view, int row, int column)
{
    // topLevelItem returns null for a row out of range, which becomes an empty text. The view
    // itself must not be null; callers ensure that by checking for a selected row first.
    if (auto* tree = qobject_cast<QTreeWidget*>(view))
        return tree->topLevelItem(row) ? tree->topLevelItem(row)->text(column) : QString();
    return view->model()->index(row, column).data().toString();
}

void setCellText(QAbstractItemView* view, int row, int column, const QString& text)
{
    // Mirrors cellText, so a value is written to the same cell it was read from. A row that no
    // longer exists is skipped.
    if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
        if (tree->topLevelItem(row))
            tree->topLevelItem(row)->setText(column, text);
        return;
    }
    view->model()->setData(view->model()->index(row, column), text);
}

// Sub-items count from 0 while column 0 is the caption, so "10" gives column 11 and "14" gives
// column 15.
int subItemColumn(const char* number) { return QString::fromLatin1(number).toInt() + 1; }

// The entry of ListBoxTreeId naming the node, -1 when the node has no row yet.
int menuRowOf(QWidget* menuForm, int node)
{
    auto* ids = named<QListWidget>(menuForm, "ListBoxTreeId");
    if (!ids || node < 0)
        return -1;
    // The position found here is valid in the other menu lists too, as they run parallel. With ids
    // "3", "7", "9", node 7 gives row 1. If an id occurs twice, the first entry wins.
    for (int i = 0; i < ids->count(); ++i) {
        int n = 0;
        // The conversion result is tested before the number, so an entry that strToInt rejects
        // cannot match node 0 through the initial value of n.
        if (TFormFunction::strToInt(ids->item(i)->text(), n) && n == node)
            return i;
    }
    return -1;
}

QString listEntry(QListWidget* list, int index)
{
    // The range check also absorbs the -1 that selectedRow and menuRowOf return for "nothing
    // found", so callers need no check of their own.
    return list && index >= 0 && index < list->count() ? list->item(index)->text() : QString();
}

void setListEntry(QListWidget* list, int index, const QString& text)
{
    // A missing list or an index out of range drops the write; the list never grows here. New menu
    // rows are added only in writeValue.
    if (list && index >= 0 && index < list->count())
        list->item(index)->setText(text);
}

// Entry r of each of these lists belongs to the node whose id is entry r of ListBoxTreeId. A list
// named as the value of a Menu row must appear here, or the first value of a new node would not be
// stored.
constexpr const char* kMenuLists[] = {"ListBoxTreeId",     "ListBoxTreeLinkId", "ListBoxTreeTargetId",    "ListBoxTreeActionId",
                                      "ListBoxTreeIcon",   "ListBoxTreeBadge",  "ListBoxTreeButtonColor", "ListBoxTreeIsTitle"};

} // namespace

// The result points into the constant table and stays valid for the whole run. It can be null, so
// check it before use.
const ProtocolRow* findRow(Picker picker, const QString& callerName)
{
    const ProtocolRow* sheetRow = nullptr;
    for (const ProtocolRow& row : kRows) {
        if (row.picker != picker)
            continue;
        // An exact match ends the search at once, whatever fallback has been noted so far.
        if (callerName == QLatin1String(row.caller))
            return &row;
        // Remembers the first row of this picker that writes to the sheet. For FontIcon that is
        // the row before "menu" and "tabs", which write elsewhere.
        if (row.writeSide == Side::Sheet && !sheetRow)
            sheetRow = &row;
    }
    // These four pickers serve an unlisted caller as if it were the sheet: Action with
    // "FormPropertyTitleRight" gets the "FormProperty" row. Link and Target have several sheet
    // rows for different edits, so a wrong guess would overwrite another property; they return
    // null instead.
    if (picker == Picker::Action || picker == Picker::FontIcon || picker == Picker::Bullet || picker == Picker::ResultShow)
        return sheetRow;
    return nullptr;
}

QWidget* formOf(Side side, QWidget* given)
{
    // The sheet is a single global form, so a given form is ignored. That is why the "menu" and
    // "tabs" font-icon rows can read the sheet's bullet although they write to an editor.
    if (side == Side::Sheet)
        return FormProperty;
    if (given)
        return given;
    const QString name = QString::fromLatin1(formName(side));
    QWidget* hidden = nullptr;
    // A visible window wins immediately. A hidden one of the same name is kept only as a fallback,
    // since it may be left from an earlier opening.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name)
            continue;
        if (w->isVisible())
            return w;
        hidden = hidden ? hidden : w;
    }
    return hidden;
}

int selectedMenuNode(QWidget* menuForm)
{
    auto* tree = named<QTreeWidget>(menuForm, "TreeView");
    if (!tree)
        return -1;
    // The current item takes precedence over the selection; the first selected item is used only
    // when the tree has no current one.
    QTreeWidgetItem* node = tree->currentItem();
    if (!node) {
        const QList<QTreeWidgetItem*> items = tree->selectedItems();
        node = items.isEmpty() ? nullptr : items.first();
    }
    // The id sits in the user role of column 0. -1 means that no item was found at all.
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

QString readValue(const ProtocolRow& row, QWidget* callerForm)
{
    // Uses the read side, which can differ from the write side of the same row.
    QWidget* form = formOf(row.readSide, callerForm);
    switch (row.readSide) {
    case Side::Sheet: {
        // The guard decides whether the stored id still counts. With "EditPanelId3" guarded by
        // "EditPanelLink3", an id left behind an emptied link edit reads as no value.
        if (row.readGuard) {
            auto* guard = named<QLineEdit>(form, row.readGuard);
            if (!guard || guard->text().isEmpty())
                return QString();
        }
        auto* edit = named<QLineEdit>(form, row.read);
        return edit ? edit->text() : QString();
    }
    case Side::List:
        // The row number of the visible list indexes the hidden one, so both must keep their
        // entries in the same order.
        return listEntry(named<QListWidget>(form, row.read), selectedRow(listView(form)));
    case Side::Menu:
        return listEntry(named<QListWidget>(form, row.read), menuRowOf(form, selectedMenuNode(form)));
    case Side::Tabs: {
        QAbstractItemView* view = listView(form);
        const int r = selectedRow(view);
        if (r < 0)
            return QString();
        // Undoes the replacement made in writeValue: a cell holding "5!8" is returned as "5|8".
        return cellText(view, r, subItemColumn(row.read)).replace(QLatin1Char('!'), QLatin1Char('|'));
    }
    }
    return QString();
}

void writeValue(const ProtocolRow& row, QWidget* callerForm, const QString& display, const QString& value)
{
    QWidget* form = formOf(row.writeSide, callerForm);
    // Done before any row is looked up, so the display text changes even when nothing is selected
    // below it.
    if (auto* edit = named<QLineEdit>(form, row.display))
        edit->setText(display);
    switch (row.writeSide) {
    case Side::Sheet:
        if (auto* edit = named<QLineEdit>(form, row.value))
            edit->setText(value);
        break;
    case Side::List:
        setListEntry(named<QListWidget>(form, row.value), selectedRow(listView(form)), value);
        break;
    case Side::Menu: {
        const int node = selectedMenuNode(form);
        if (node < 0)
            break;
        const int r = menuRowOf(form, node);
        // The node already has a row, so only this one list changes and the lists keep their
        // lengths.
        if (r >= 0) {
            setListEntry(named<QListWidget>(form, row.value), r, value);
            break;
        }
        // A node's first value gives it a row in all eight lists, so they stay equally long.
        const QString own = QString::fromLatin1(row.value);
        // Say the lists hold two entries and node 5 gets its first link. "5" is added to
        // ListBoxTreeId, the value to ListBoxTreeLinkId, "false" to ListBoxTreeIsTitle and an
        // empty text to the other five, which makes row 2 everywhere.
        for (const char* name : kMenuLists) {
            auto* list = named<QListWidget>(form, name);
            if (!list)
                continue;
            const QString n = QString::fromLatin1(name);
            if (n == QLatin1String("ListBoxTreeId"))
                list->addItem(QString::number(node));
            else if (n == own)
                list->addItem(value);
            else if (n == QLatin1String("ListBoxTreeIsTitle"))
                list->addItem(QStringLiteral("false"));
            else
                list->addItem(QString());
        }
        break;
    }
    case Side::Tabs: {
        QAbstractItemView* view = listView(form);
        const int r = selectedRow(view);
        // Works on a copy, because replace changes the string in place and value is const.
        if (r >= 0)
            setCellText(view, r, subItemColumn(row.value), QString(value).replace(QLatin1Char('|'), QLatin1Char('!')));
        break;
    }
    }
}

void followUp(const ProtocolRow& row)
{
    // Without a main window there is nothing to refresh or store, and the opener's controls keep
    // what writeValue put there.
    if (!FormMainFuFu)
        return;
    // This test and the one after the command exclude each other, so the setter runs at most once.
    // "FormPropertyPanelLink" calls applyPanelLink and then sends writeXmlPanelLink; the bullet
    // sends writeXmlBullet and then calls applyBullet.
    if (row.setter && setterFirst(row))
        (FormMainFuFu->*row.setter)();
    // The rows that write to the list, menu and tabs editors have neither command nor setter, so
    // for them this function does nothing.
    if (row.command)
        FormMainFuFu->writeXml(QString::fromLatin1(row.command));
    if (row.setter && !setterFirst(row))
        (FormMainFuFu->*row.setter)();
}

} // namespace pickers
