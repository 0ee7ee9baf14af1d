/*
 * Maps key presses on the canvas to editing commands through one table, kKeys, which both
 * PageKeyDown and isCanvasKey consult. The arrow keys have three uses: alone they select a
 * neighbour, with Ctrl they move the selection, with Shift they resize it. Moving and resizing
 * change the widgets first, then the page document, then the selection display, and finally mark
 * the page as modified. If one of them fails part-way, its public method reloads the page, since
 * widgets and document may no longer agree.
 */
#include "mainwindow/main_mouse.h"
#include "mainwindow/main_canvasedit.h"
#include "layout/mainLayout.h"
#include "utilities/guarded.h"

// The canvas keys arrive at EditPageKeyDown; PageKeyDown turns them into commands.

using namespace canvasedit;

namespace {

// Ctrl and shift only ask for their own modifier and tolerate others, so one key press can satisfy
// two rows.
enum class When {
    ctrl,     // Ctrl among the modifiers
    shift,    // Shift among the modifiers
    any,      // whatever the modifiers
    plain,    // neither Shift nor Ctrl, something selected, and it is no data grid
};

struct KeyRow {
    int key;
    When when;
    void (*run)(TFormMain&);
};

void pasteHere(TFormMain& m)
{
    QWidget* only = m.selectedNames.size() == 1 ? m.getComponent(m.selectedNames.first()) : nullptr;
    // A single selected component that is no container makes the paste index one past its own. A
    // container, several components or no selection pass -1 instead.
    const bool after = only && !m.isContainer(platform::classNameOf(only));
    m.pasteComponents(-1, -1, after ? m.selectedComponentIndex() + 1 : -1);
}

void escape(TFormMain& m)
{
    auto& s = m.dragState;
    // A running move is only flagged as cancelled here; the moving flags stay set, so the check
    // below returns and the selection survives this key press.
    if (s.moving || s.multiMoving) {
        s.cancelled = true;
        retireAll({"TDragMoveMo"});
    }
    if (s.resizing || s.moving || s.bandActive || s.pageBand || s.multiMoving)
        return;
    if (m.selectedNames.size() == 1)
        m.clearSelection();
    else if (m.selectedNames.size() > 1)
        m.clearMultiSelection();
}

void saveIfChanged(TFormMain& m)
{
    // The flag is kept as text. A tab without an entry yields an empty text and is not saved.
    if (m.tabSaved.value(m.currentTab) == QLatin1String("false"))
        m.saveCurrentPage();
}

// Every row whose key and condition hold runs, in this order.
const KeyRow kKeys[] = {
    {Qt::Key_A, When::ctrl, [](TFormMain& m) { m.selectAll(); }},
    {Qt::Key_X, When::ctrl, [](TFormMain& m) { m.cutComponents(); }},
    {Qt::Key_C, When::ctrl, [](TFormMain& m) { m.copyComponents(); }},
    {Qt::Key_V, When::ctrl, pasteHere},
    {Qt::Key_Delete, When::any, [](TFormMain& m) { m.deleteComponents(); }},
    {Qt::Key_Z, When::ctrl, [](TFormMain& m) { m.undoPage(); }},
    {Qt::Key_Y, When::ctrl, [](TFormMain& m) { m.redoPage(); }},
    {Qt::Key_Escape, When::any, escape},
    {Qt::Key_S, When::ctrl, saveIfChanged},
    {Qt::Key_Up, When::plain, [](TFormMain& m) { m.selectNeighbour(QStringLiteral("up")); }},
    {Qt::Key_Down, When::plain, [](TFormMain& m) { m.selectNeighbour(QStringLiteral("down")); }},
    {Qt::Key_Left, When::plain, [](TFormMain& m) { m.selectNeighbour(QStringLiteral("left")); }},
    {Qt::Key_Right, When::plain, [](TFormMain& m) { m.selectNeighbour(QStringLiteral("right")); }},
    {Qt::Key_Up, When::ctrl, [](TFormMain& m) { m.nudgeVertical(-1); }},
    {Qt::Key_Down, When::ctrl, [](TFormMain& m) { m.nudgeVertical(1); }},
    {Qt::Key_Left, When::ctrl, [](TFormMain& m) { m.nudgeHorizontal(-1); }},
    {Qt::Key_Right, When::ctrl, [](TFormMain& m) { m.nudgeHorizontal(1); }},
    {Qt::Key_Left, When::shift, [](TFormMain& m) { m.resizeWidthBy(-1); }},
    {Qt::Key_Right, When::shift, [](TFormMain& m) { m.resizeWidthBy(1); }},
    {Qt::Key_Up, When::shift, [](TFormMain& m) { m.resizeHeightBy(-1); }},
    {Qt::Key_Down, When::shift, [](TFormMain& m) { m.resizeHeightBy(1); }},
};

bool holds(TFormMain& m, When when, Qt::KeyboardModifiers mods)
{
    switch (when) {
    case When::ctrl:
        return mods & Qt::ControlModifier;
    case When::shift:
        return mods & Qt::ShiftModifier;
    case When::any:
        return true;
    case When::plain:
        // With nothing selected an arrow has nothing to move from.
        return !(mods & (Qt::ShiftModifier | Qt::ControlModifier)) && !m.selectedNames.isEmpty() &&
               m.getComponentType(m.selectedNames.first()) != QLatin1String("TJDataGrid");
    }
    return false;
}

// Refreshes handles and property panel by the size of the selection; several components share a
// panel without a name.
void redisplay(TFormMain& m)
{
    if (m.selectedNames.size() == 1) {
        m.selectComponent(m.getComponent(m.selectedNames.first()));
    } else if (m.selectedNames.size() > 1) {
        m.showMultiSelection();
        m.showPropertyPanel(QString());
    }
}

void markNudged(TFormMain& m)
{
    relayout();
    m.markModified();
    m.updateSaveButtons();
}

// One pixel along one axis for the whole selection, never past 0.
void nudge(TFormMain& m, int delta, bool vertical)
{
    if (m.selectedNames.isEmpty())
        return;
    const QList<QWidget*> controls = selectedControls(m);
    // The smallest coordinate decides for the whole group, so its members keep their distances:
    // with tops 0 and 40, Up moves neither.
    int least = 99999;
    for (QWidget* c : controls)
        least = std::min(least, vertical ? c->y() : c->x());
    // Enough only for steps of one pixel: from 1 a step of -1 ends at 0, while a longer step could
    // pass below it.
    if (delta < 0 && least <= 0)
        return;
    const QPoint step = vertical ? QPoint(0, delta) : QPoint(delta, 0);
    for (QWidget* c : controls) {
        place(c, c->x() + step.x(), c->y() + step.y());
        // Hot spots are siblings of their picture and do not follow it by themselves. Their stored
        // offsets are relative to the picture, so the shift needs no new values in the document.
        if (platform::classNameOf(c) == QLatin1String("TJImages"))
            for (const QString& name : hots(c)) {
                const QString type = m.getComponentType(name);
                if (type != QLatin1String("TJHotRectangle") && type != QLatin1String("TJHotOval"))
                    continue;
                if (QWidget* spot = m.getComponent(name))
                    place(spot, spot->x() + step.x(), spot->y() + step.y());
            }
        // A widget named "mo_" plus the component's name accompanies it, if present, and has to
        // take the same step.
        if (QWidget* mo = m.getComponent(QStringLiteral("mo_") + c->objectName()))
            place(mo, mo->x() + step.x(), mo->y() + step.y());
    }
    // Rebuilt in the order of the controls, so that both lists stay parallel; only the axis that
    // moved is written to the document.
    m.selectedTops.clear();
    m.selectedLefts.clear();
    for (QWidget* c : controls) {
        m.selectedTops << QString::number(c->y());
        m.selectedLefts << QString::number(c->x());
        writeElement(m, c->objectName(), vertical ? "top" : "left", vertical ? c->y() : c->x());
    }
    // The reading order follows the position, as after a mouse move.
    if (FormLayout)
        FormLayout->reorderByPosition();
    redisplay(m);
    m.touchSelected();
    markNudged(m);
}

// One pixel of width or height of the single selected component; a size stops at 0.
void resizeBy(TFormMain& m, int delta, bool height)
{
    if (m.selectedNames.size() != 1)
        return;
    QWidget* c = selectedControls(m).first();
    // At width 0, a delta of -1 stays at 0 rather than giving a negative size.
    const int size = std::max(0, (height ? c->height() : c->width()) + delta);
    setBounds(c, c->x(), c->y(), height ? c->width() : size, height ? size : c->height());
    // The accompanying widget keeps its position and takes over only the dimension that changed.
    if (QWidget* mo = m.getComponent(QStringLiteral("mo_") + c->objectName()))
        setBounds(mo, mo->x(), mo->y(), height ? mo->width() : c->width(), height ? c->height() : mo->height());
    writeElement(m, c->objectName(), height ? "height" : "width", size);
    m.selectComponent(c);
    markNudged(m);
}

} // namespace

void TFormMain::PageKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    guarded(178, [&] {
        // The loop does not stop at the first match: Ctrl+Shift+Left first moves the selection one
        // pixel left and then narrows it by one. A later row's condition sees the selection that
        // earlier rows left.
        for (const KeyRow& row : kKeys)
            if (row.key == key && holds(*this, row.when, modifiers))
                row.run(*this);
    });
}

void TFormMain::nudgeVertical(int delta)
{
    // A false result means the move broke off, perhaps with some of the widgets already shifted;
    // reloading brings the canvas back in line with the page.
    if (!guarded(147, [&] { nudge(*this, delta, true); }))
        resetAndReloadPage();
}

void TFormMain::nudgeHorizontal(int delta)
{
    if (!guarded(148, [&] { nudge(*this, delta, false); }))
        resetAndReloadPage();
}

void TFormMain::resizeWidthBy(int delta)
{
    if (!guarded(149, [&] { resizeBy(*this, delta, false); }))
        resetAndReloadPage();
}

void TFormMain::resizeHeightBy(int delta)
{
    if (!guarded(150, [&] { resizeBy(*this, delta, true); }))
        resetAndReloadPage();
}

// Looks among the siblings for the nearest one lying in the given direction, comparing top-left
// corners. Any text other than left, right or up counts as down.
void TFormMain::selectNeighbour(const QString& direction)
{
    guarded(151, [&] {
        if (selectedNames.size() != 1)
            return;
        QWidget* self = getComponent(selectedNames.first());
        if (!self)
            throw platform::EAccessError(QStringLiteral("no component '%1'").arg(selectedNames.first()));
        const int x0 = self->x(), y0 = self->y();
        QWidget* parent = self->parentWidget();
        const bool across = direction == QLatin1String("left") || direction == QLatin1String("right");
        QWidget* best = nullptr;
        // Also a limit: a component scoring 9999 or more is not chosen.
        int bestScore = 9999;
        forEachComponent([&](QObject* o) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->parentWidget() != parent || !isDesignComponent(o) || isSignsComponent(platform::classNameOf(o)))
                return;
            const int x = w->x(), y = w->y();
            // The strict comparison also rules out the starting component itself.
            const bool ahead = direction == QLatin1String("left")    ? x < x0
                               : direction == QLatin1String("right") ? x > x0
                               : direction == QLatin1String("up")    ? y < y0
                                                                     : y > y0;
            if (!ahead)
                return;
            const int dx = std::abs(x0 - x), dy = std::abs(y0 - y);
            // Distance across the direction counts double, favouring components in line. Going
            // right from (10, 10), one at (60, 10) scores 50 and beats one at (30, 30) with 20 + 2
            // * 20 = 60. On a tie the first one found stays.
            const int score = across ? dx + 2 * dy : 2 * dx + dy;
            if (score < bestScore) {
                bestScore = score;
                best = w;
            }
        });
        if (best)
            selectComponent(best);
    });
}

// Tests key and modifiers without looking at the selection, so true does not promise that a
// command runs. Ctrl+A counts and A alone does not, while arrow keys count with any modifiers. A
// new condition in When has to be considered here as well as in holds.
bool canvasedit::isCanvasKey(int key, Qt::KeyboardModifiers modifiers)
{
    for (const KeyRow& row : kKeys)
        if (row.key == key && (row.when != When::ctrl || (modifiers & Qt::ControlModifier)) &&
            (row.when != When::shift || (modifiers & Qt::ShiftModifier)))
            return true;
    return false;
}
