/*
 * Flattens the item tree stored for a component into lines of the form "level|name", parents
 * before their children. loadTreeItems reads the items into parallel lists on the form, starts at
 * the items whose parent is 0 and lets addTreeItems descend from each. Both mark rows in
 * treeRowListed, which stops repeats and afterwards tells logCircularItems which rows were left
 * out.
 */
#include "mainwindow/main.h"
#include "pageload/mainFuLoadPage.h"
#include "platform/TStringList.h"
#include "platform/errors.h"
#include "platform/xml.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QHash>

using platform::XmlNode;

namespace {

// Items whose parents lead round in a circle are reached from no top item and get no
// line; that must not pass unnoticed.
void logCircularItems(const TFormMain& m, const QString& name)
{
    QHash<int, int> rowOfId;
    QList<int> parentIds(m.treeIds.size(), 0);
    for (int row = 0; row < m.treeIds.size(); ++row) {
        int id = 0;
        // When an id occurs twice, the first row keeps it.
        if (TFormFunction::strToInt(m.treeIds.value(row), id) && !rowOfId.contains(id))
            rowOfId.insert(id, row);
        TFormFunction::strToInt(m.treeParentIds.value(row), parentIds[row]);
    }
    QList<char> state(m.treeIds.size(), 0); // 0 not seen, 1 on this walk, 2 settled
    QStringList left;
    for (int start = 0; start < m.treeIds.size(); ++start) {
        // A walk starts only from a row that got no line; a row without a flag counts as listed.
        if (state[start] || m.treeRowListed.value(start, true))
            continue;
        QList<int> path;
        int row = start;
        while (row >= 0 && state[row] == 0) {
            state[row] = 1;
            path << row;
            // Parent 0 or a parent id that no row has ends the walk at -1, so an orphan is not
            // reported as part of a circle.
            row = parentIds[row] != 0 ? rowOfId.value(parentIds[row], -1) : -1;
        }
        // Meeting a row of this same walk closes a circle, and only the part from that row on
        // belongs to it. With 5 under 6, 6 under 7 and 7 under 6, the walk from 5 reports 6 and 7
        // but not 5.
        if (row >= 0 && state[row] == 1)
            for (qsizetype i = path.indexOf(row); i < path.size(); ++i)
                left << QStringLiteral("'%1' (id %2)").arg(m.treeNames.value(path[i]), m.treeIds.value(path[i]));
        // Settled rows stop later walks, so each circle is reported once.
        for (int r : path)
            state[r] = 2;
    }
    if (!left.isEmpty())
        guarded(358, [&] {
            throw platform::EXmlError(QStringLiteral("%1: items left out, their parents form a circle: %2")
                                          .arg(name, left.join(QStringLiteral(", "))));
        });
}

} // namespace

void TFormMain::loadTreeItems(const QString& name, TStringList& target, const QString& source)
{
    guarded(358, [&] {
        // Everything is emptied before the document is checked, so a failed load leaves no lines
        // of an earlier component.
        target.Clear();
        treeIds.clear();
        treeNames.clear();
        treeParentIds.clear();
        treeRowListed.clear();

        platform::XmlDocument* doc = source == QLatin1String("page") ? &pageDocument()
                                     : FormMainFuLoadPage ? FormMainFuLoadPage->frameDocument : nullptr;
        if (!doc || doc->isEmpty())
            throw platform::EAccessError(QStringLiteral("no page document to read items from"));
        // Only reads: a component without an entry or items has no lines, and no
        // empty entry is left behind for it.
        XmlNode items = doc->documentElement().findChild(QStringLiteral("componet"));
        // The empty first step stands for the component's name: the path is componet, name, tree,
        // treeview.
        for (const char* step : {"", "tree", "treeview"}) {
            if (items.isNull())
                return;
            items = items.findChild(*step ? QString::fromLatin1(step) : name);
        }
        if (items.isNull())
            return;
        // One append to each list per item keeps the row number common to all of them.
        for (const XmlNode& item : items.children()) {
            treeIds.append(platform::childTextOf(item, QStringLiteral("id")));
            treeNames.append(platform::childTextOf(item, QStringLiteral("name")));
            treeParentIds.append(platform::childTextOf(item, QStringLiteral("pareantId")));
        }
        treeRowListed.fill(false, treeIds.size());

        for (int row = 0; row < treeIds.size(); ++row) {
            // The flag matters here when an item has id 0: the other top items are then listed as
            // its children and must not get a second line.
            if (TFormFunction::toInteger(treeParentIds[row]) != 0 || treeRowListed[row])
                continue;
            treeRowListed[row] = true;
            target.Add(QStringLiteral("1|") + treeNames[row]);
            // Descending at once puts children right below their parent: A, its child B, then top
            // item C give "1|A", "2|B", "1|C".
            addTreeItems(TFormFunction::toInteger(treeIds[row]), target, 1);
        }
        logCircularItems(*this, name);
    });
}

// The level passed in is the parent's; the lines added here carry level + 1. The lists must
// already be filled.
void TFormMain::addTreeItems(int parentId, TStringList& target, int level)
{
    guarded(359, [&] {
        if (treeRowListed.size() != treeIds.size())
            treeRowListed.fill(false, treeIds.size());
        for (int row = 0; row < treeIds.size() && row < treeParentIds.size(); ++row) {
            if (TFormFunction::toInteger(treeParentIds[row]) != parentId)
                continue;
            // Every stored item gets one line at most: a repeated id or a cycle would
            // otherwise list the same items forever.
            if (treeRowListed[row]) {
                // The inner guard reports this one item and lets the loop go on; thrown to the
                // outer guard, it would cost the remaining siblings their lines.
                guarded(359, [&] {
                    throw platform::EXmlError(
                        QStringLiteral("item '%1' (id %2) is reached twice: duplicate id or cycle")
                            .arg(treeNames.value(row), treeIds.value(row)));
                });
                continue;
            }
            // Marked before descending, so that a cycle leading back here finds the flag set.
            treeRowListed[row] = true;
            target.Add(QString::number(level + 1) + QLatin1Char('|') + treeNames.value(row));
            addTreeItems(TFormFunction::toInteger(treeIds[row]), target, level + 1);
        }
    });
}
