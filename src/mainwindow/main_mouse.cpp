/*
 * Turns application-wide mouse, key and drop events into editing gestures on the page canvas.
 * eventFilter() hands a press to press(), which sorts the widget into a gesture and remembers it;
 * route() then sends that press, the moves and the release to the matching handler. The handlers
 * share TFormMain::dragState, while the router keeps the resize guides and the page band. During a
 * move only ghosts follow the pointer; the release places the real components and writes their
 * geometry.
 */
#include "mainwindow/main_mouse.h"
#include "binding/mainFu.h"
#include "canvas/UnitMarks.h"
#include "mainwindow/main_canvasedit.h"
#include "components/UnitTable.h"
#include "layout/mainLayout.h"
#include "mainwindow/kinds.h"
#include "platform/appevents.h"
#include "properties/UnitProperty.h"
#include "utilities/guarded.h"
#include <QApplication>
#include <QLineEdit>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

using namespace canvasedit;

namespace canvasedit {

namespace {
// QPointer turns null when the router is destroyed together with the main window, its parent, so
// router() does not hand out a dangling pointer.
QPointer<MouseRouter> theRouter;
}

MouseRouter* router()
{
    return theRouter;
}

// Both pointers to the router are set before the events are watched. The types listed are the ones
// eventFilter() tests for.
void installMouseRouting(TFormMain* main)
{
    auto* r = new MouseRouter(main);
    theRouter = r;
    main->canvasMouse = r;
    platform::watchApplicationEvents(r, {QEvent::KeyPress, QEvent::ShortcutOverride, QEvent::Show, QEvent::Leave,
                                         QEvent::DragEnter, QEvent::DragMove, QEvent::Drop, QEvent::MouseButtonPress,
                                         QEvent::MouseButtonDblClick, QEvent::MouseMove, QEvent::MouseButtonRelease});
}

MouseRouter::MouseRouter(TFormMain* main) : QObject(main), m(main) {}

} // namespace canvasedit

namespace {

using Gesture = MouseRouter::Gesture;

TFormMain::DragState& state(TFormMain& m)
{
    return m.dragState;
}

// A press counts as a drag once the pointer is 2 pixels away on either axis: from (10,10), (11,11)
// is still a click and (12,10) starts a move. This keeps a slight shake from displacing a
// component.
bool moved2(const QPoint& at, const QPoint& start)
{
    return std::abs(at.x() - start.x()) >= 2 || std::abs(at.y() - start.y()) >= 2;
}

// The ghost gets the same parent as the control it mimics, so positions can be copied straight
// across. Qt hides a widget when its parent changes, hence show() at the end. A name is passed
// when several ghosts must be told apart.
TDragMoveMo* newGhost(TFormMain& m, QWidget* like, const QString& name = QString())
{
    auto* ghost = new TDragMoveMo(&m);
    if (!name.isEmpty())
        ghost->setName(name);
    ghost->setParent(like->parentWidget());
    ghost->setCaption(QString());
    ghost->setBounds(like->x(), like->y(), like->width(), like->height());
    ghost->BringToFront();
    ghost->show();
    return ghost;
}

QWidget* firstGhost(TFormMain& m)
{
    QWidget* found = nullptr;
    m.forEachComponent([&](QObject* o) {
        if (!found && platform::classNameOf(o) == QLatin1String("TDragMoveMo"))
            found = qobject_cast<QWidget*>(o);
    });
    return found;
}

void writeGeometry(TFormMain& m, QWidget* c)
{
    m.showPosition(c);
    if (FormMainFuFu)
        FormMainFuFu->writeXml(QStringLiteral("writeXmlXY"));
    m.showSize(c);
    if (FormMainFuFu)
        FormMainFuFu->writeXml(QStringLiteral("writeXmlSize"));
}

// Puts a moved control in place, keeps a hot spot on its picture and a picture's
// hot spots on it, and writes the geometry of the primary component.
void finishMove(TFormMain& m, QWidget* c, int left, int top)
{
    place(c, left, top);
    // A hot spot must stay inside its picture. The left and top edges are limited first, then the
    // right and bottom: with a picture at x 100, 200 wide, a spot 50 wide dropped at 280 would end
    // at 330, past 300, and is set back to 250.
    if (isHotSpot(c)) {
        QWidget* p = m.getComponent(parentImageName(c));
        if (!p)
            throw platform::EAccessError(QStringLiteral("no picture for '%1'").arg(c->objectName()));
        int l = std::max(c->x(), p->x()), t = std::max(c->y(), p->y());
        if (l + c->width() > p->x() + p->width())
            l = p->x() + p->width() - c->width();
        if (t + c->height() > p->y() + p->height())
            t = p->y() + p->height() - c->height();
        place(c, l, t);
        m.moveMo(c);
        // The stored offsets count from the picture's corner, top before left: a spot at (130,250)
        // on a picture at (100,200) gets 50 and 30.
        setOffsets(c, c->y() - p->y(), c->x() - p->x());
    } else {
        place(c, std::max(0, c->x()), std::max(0, c->y()));
        m.moveMo(c);
    }
    if (platform::classNameOf(c) == QLatin1String("TJImages"))
        carryHotSpots(m, c);
    m.showSelectImage();
    writeGeometry(m, c);
}

void reorderRelayoutSave(TFormMain& m)
{
    if (FormLayout)
        FormLayout->reorderByPosition();
    relayout();
    m.markModified();
    m.savePage(QStringLiteral("redo"));
}

// An overlay is named after its component with a three-character prefix, so mo_Button1 leads to
// Button1. Any other control stands for itself. The result is null when an overlay's component
// cannot be found.
QWidget* componentOf(TFormMain& m, QWidget* c)
{
    if (platform::classNameOf(c) == QLatin1String("TMo"))
        return m.getComponent(c->objectName().mid(3));
    return c;
}

// ---- components and their move overlays ----

void moveOnMouseDown(TFormMain& m, QWidget* c, QMouseEvent* e, const QPoint& at)
{
    guarded(181, [&] {
        auto& s = state(m);
        QWidget* k = componentOf(m, c);
        m.FreeAllStartShape();
        m.endCellEditing();
        const Qt::KeyboardModifiers mods = e->modifiers();
        const bool ctrl = mods & Qt::ControlModifier;
        // Ctrl on a control that allows a band starts a rubber-band selection inside it. The code
        // does not return here: a left press runs on to the last branch, whose !ctrl test keeps it
        // from also starting a move.
        if (ctrl && kinds::hasCanvasFlag(platform::classNameOf(c), kinds::canvas::Band)) {
            s.bandActive = true;
            if (m.currentPageForm)
                m.currentPageForm->setFocus();
            m.clearSelection();
            m.clearMultiSelection();
            m.bandStartX = at.x();
            m.bandStartY = at.y();
            auto* band = new TSelectShape(&m);
            band->setParent(c);
            band->setBounds(at.x(), at.y(), 0, 0);
            band->SendToBack();
            band->show();
            m.bandShape = band;
        }
        if (mods & Qt::ShiftModifier) {
            if (!k)
                throw platform::EAccessError(QStringLiteral("no component for '%1'").arg(c->objectName()));
            const QString name = k->objectName();
            // Names, tops and lefts are parallel lists: one index means one component in all
            // three, so they must be changed together. The positions recorded here are what
            // moveMultiSelectOnMouseUp() adds the drag distance to.
            if (!m.selectedNames.contains(name)) {
                m.selectedNames << name;
                m.selectedTops << QString::number(c->y());
                m.selectedLefts << QString::number(c->x());
                if (m.selectedNames.size() == 1) {
                    m.selectedNames.clear();
                    m.selectedTops.clear();
                    m.selectedLefts.clear();
                    m.selectComponent(k);
                } else {
                    // With the second name the single selection becomes a multiple one, so its
                    // grips and move handle go and the first component gets its frame late. From
                    // the third name on only the new component's frame is added.
                    if (m.selectedNames.size() == 2) {
                        m.freeSelectGrips();
                        m.freeMoveLogo();
                        m.addMultiSelectFrame(m.selectedNames.first());
                    }
                    m.addMultiSelectFrame(name);
                    m.showPropertyPanel(QString());
                }
            }
            m.storeSelection();
            return;
        }
        if (e->button() == Qt::RightButton) {
            m.selectComponent(k);
            m.openPopupMenuPageEdit(QStringLiteral("component"));
            return;
        }
        if (e->button() == Qt::LeftButton && !ctrl) {
            s.pressed = true;
            s.cancelled = false;
            // startPos is in the parent's coordinates and tells the release whether the control
            // really moved; start is the pointer inside c and is the base for the drag distance.
            s.startPos = c->pos();
            s.start = at;
            m.selectForMove(k);
        }
    });
}

void moveOnMouseMove(TFormMain& m, QWidget* c, QMouseEvent* e, const QPoint& at)
{
    guarded(184, [&] {
        auto& s = state(m);
        const Qt::KeyboardModifiers mods = e->modifiers();
        if (mods & Qt::ShiftModifier)
            return;
        if (s.bandActive && m.bandShape)
            setBounds(m.bandShape, m.bandShape->x(), m.bandShape->y(), at.x() - m.bandStartX, at.y() - m.bandStartY);
        if (!s.pressed || (mods & Qt::ControlModifier))
            return;
        if (!s.moving && !s.cancelled && moved2(at, s.start)) {
            s.moving = true;
            newGhost(m, c);
        }
        if (s.cancelled)
            s.moving = false;
        // c itself stays put until the release, so at minus start is the whole distance since the
        // press: c at x 40, pressed at 5, pointer now at 25, puts the ghost at 60.
        if (s.moving)
            if (QWidget* ghost = firstGhost(m))
                place(ghost, std::max(0, c->x() + at.x() - s.start.x()), std::max(0, c->y() + at.y() - s.start.y()));
        m.dropScrollPage(e->globalPosition().toPoint());
    });
}

// The release ends a band first, then a move. If the body fails, the page is reloaded, because the
// control may have been placed without its geometry being written.
void moveOnMouseUp(TFormMain& m, QWidget* c, QMouseEvent* e, const QPoint& at)
{
    const bool ok = guarded(182, [&] {
        auto& s = state(m);
        // Tested before the modifiers, since Ctrl may still be held when a band is released and
        // the next check would return.
        if (s.bandActive) {
            if (m.bandShape)
                retire(m.bandShape);
            m.bandShape = nullptr;
            s.bandActive = false;
            m.panelMultiSelect(m.bandStartX, m.bandStartY, at.x(), at.y(), c);
        }
        const Qt::KeyboardModifiers mods = e->modifiers();
        if ((mods & (Qt::ShiftModifier | Qt::ControlModifier)) || e->button() != Qt::LeftButton)
            return;
        const bool wasCancelled = s.cancelled;
        const bool wasPressed = s.pressed;
        s.pressed = false;
        s.cancelled = false;
        if (s.moving && !wasCancelled) {
            if (QWidget* ghost = firstGhost(m))
                retire(ghost);
            const int left = std::max(0, c->x() + at.x() - s.start.x());
            const int top = std::max(0, c->y() + at.y() - s.start.y());
            finishMove(m, c, left, top);
            s.moving = false;
        } else {
            s.moving = false;
            m.showSelectImage();
        }
        // The start position belongs to a press that began a move; after a Ctrl band
        // it is an older gesture's, and comparing with it saved a page nothing changed.
        if (wasPressed && c->pos() != s.startPos)
            reorderRelayoutSave(m);
    });
    if (!ok)
        m.resetAndReloadPage();
}

// ---- the move handle ----

void moveLogoOnMouseDown(TFormMain& m, QWidget*, QMouseEvent* e, const QPoint& at)
{
    guarded(181, [&] {
        auto& s = state(m);
        // Has to come before newGhost(), because it retires every TDragMoveMo.
        m.FreeAllStartShape();
        if (e->button() != Qt::LeftButton)
            return;
        QWidget* k = m.primaryComponent();
        if (!k)
            throw platform::EAccessError(QStringLiteral("nothing selected"));
        // Pressing the handle starts the move at once, with no 2-pixel threshold. The ghost and
        // startPos belong to the selected component, not to the handle; start is the pointer
        // inside the handle.
        s.logoMoving = true;
        s.cancelled = false;
        s.startPos = k->pos();
        s.start = at;
        newGhost(m, k);
        m.freeSelectGrips();
    });
}

void moveLogoOnMouseMove(TFormMain& m, QWidget* logo, QMouseEvent* e, const QPoint& at)
{
    guarded(184, [&] {
        auto& s = state(m);
        // eventFilter() also calls this for plain hovering, so the cursor and the enlarged handle
        // come before the logoMoving test.
        logo->setCursor(Qt::SizeAllCursor);
        if (auto* handle = qobject_cast<TMoveLogo*>(logo))
            handle->enlarge();
        if (!s.logoMoving)
            return;
        // The handle follows the pointer, so each event adds only the step since the last one: at
        // x 50, pressed at 4, pointer at 10, it goes to 56 and the pointer is at 4 within it
        // again.
        place(logo, logo->x() + at.x() - s.start.x(), logo->y() + at.y() - s.start.y());
        // The ghost keeps the handle's offset to the component's corner.
        if (QWidget* ghost = firstGhost(m))
            place(ghost, std::max(0, logo->x() - 3), std::max(0, logo->y() - 3));
        m.dropScrollPage(e->globalPosition().toPoint());
    });
}

void moveLogoOnMouseUp(TFormMain& m, QWidget*, QMouseEvent* e, const QPoint&)
{
    if (e->button() != Qt::LeftButton)
        return;
    const bool ok = guarded(182, [&] {
        auto& s = state(m);
        QWidget* k = m.primaryComponent();
        if (!k)
            throw platform::EAccessError(QStringLiteral("nothing selected"));
        s.cancelled = false;
        if (s.logoMoving) {
            s.logoMoving = false;
            QWidget* ghost = firstGhost(m);
            const QPoint to = ghost ? ghost->pos() : k->pos();
            if (ghost)
                retire(ghost);
            finishMove(m, k, std::max(0, to.x()), std::max(0, to.y()));
        } else {
            m.showSelectImage();
        }
        if (k->pos() != s.startPos)
            reorderRelayoutSave(m);
    });
    if (!ok)
        m.resetAndReloadPage();
}

// ---- grips ----

struct GripRule {
    const char* name;
    Qt::CursorShape cursor;
    int error;
    // Which new values the grip sets: left from NL, top from NT, width from NW, height from NH.
    bool left, top, width, height;
};

// One row for each of the eight grips. A grip that sets left has width false and one that sets top
// has height false, because resizeOnMouseMove() derives that size from the fixed opposite edge.
constexpr GripRule kGripRules[] = {
    {"selectImageLeftUp", Qt::SizeFDiagCursor, 188, true, true, false, false},
    {"selectImageLeftMiddle", Qt::SizeHorCursor, 189, true, false, false, false},
    {"selectImageLeftDown", Qt::SizeBDiagCursor, 190, true, false, false, true},
    {"selectImageMiddleUp", Qt::SizeVerCursor, 191, false, true, false, false},
    {"selectImageMiddleDown", Qt::SizeVerCursor, 192, false, false, false, true},
    {"selectImageRightUp", Qt::SizeBDiagCursor, 193, false, true, true, false},
    {"selectImageRightMiddle", Qt::SizeHorCursor, 194, false, false, true, false},
    {"selectImageRightDown", Qt::SizeFDiagCursor, 195, false, false, true, true},
};

const GripRule* gripRule(const QWidget* grip)
{
    for (const GripRule& r : kGripRules)
        if (grip->objectName() == QLatin1String(r.name))
            return &r;
    return nullptr;
}

bool isTable(const QWidget* w)
{
    return platform::classNameOf(w) == QLatin1String("TJTable");
}

QWidget* newGuide(QWidget* parent, const QRect& r)
{
    auto* line = new TLine(nullptr, parent);
    line->setColor(0xC0C0C0);
    line->setBounds(r.x(), r.y(), r.width(), r.height());
    line->BringToFront();
    line->show();
    return line;
}

void resizeOnMouseDown(TFormMain& m, MouseRouter& r, QWidget* grip, const QPoint& at)
{
    guarded(186, [&] {
        auto& s = state(m);
        m.FreeAllStartShape();
        s.resizing = true;
        s.start = at;
        QWidget* k = m.primaryComponent();
        r.gripShift = k ? gripStraddleShift(grip, k->geometry()) : QPoint();
        // A table is not resized while dragging. Its old and new rectangles are tracked instead
        // and thin lines show the edges; both rectangles start equal, so a release without a move
        // scales to the same size.
        if (k && isTable(k)) {
            const QRect b = k->geometry();
            s.tableOld = b;
            s.tableNew = b;
            const QString n = grip->objectName();
            // A corner grip moves a vertical and a horizontal edge and gets both guides; a middle
            // grip gets one. selectImageLeftUp has no Middle in its name, so both flags are true,
            // while selectImageRightMiddle is vertical only and selectImageMiddleDown horizontal
            // only.
            const bool vertical = !n.contains(QLatin1String("Middle")) || n.endsWith(QLatin1String("LeftMiddle")) ||
                                  n.endsWith(QLatin1String("RightMiddle"));
            const bool horizontal = !n.contains(QLatin1String("Middle")) || n.contains(QLatin1String("MiddleUp")) ||
                                    n.contains(QLatin1String("MiddleDown"));
            const bool corner = vertical && horizontal;
            if (horizontal)
                r.guideH = newGuide(k->parentWidget(), {b.x(), corner ? grip->y() - at.y() : grip->y() + at.y(), b.width(), 2});
            if (vertical)
                r.guideV = newGuide(k->parentWidget(), {corner ? grip->x() - at.x() : grip->x() + at.x(), b.y(), 2, b.height()});
        }
        // The pressed grip stays shown: hiding it would drop Qt's implicit grab, and
        // with it every move and the release of the gesture.
        for (const GripRule& g : kGripRules)
            if (QWidget* w = m.getComponent(QLatin1String(g.name)); w && w != grip)
                w->hide();
    });
}

void resizeOnMouseMove(TFormMain& m, MouseRouter& r, QWidget* grip, QMouseEvent* e, const QPoint& at)
{
    const GripRule* rule = gripRule(grip);
    if (!rule)
        return;
    guarded(rule->error, [&] {
        auto& s = state(m);
        grip->setCursor(rule->cursor);
        if (!s.resizing)
            return;
        QWidget* k = m.primaryComponent();
        if (!k)
            throw platform::EAccessError(QStringLiteral("nothing selected"));
        place(grip, grip->x() + at.x() - s.start.x(), grip->y() + at.y() - s.start.y());
        const int gl = grip->x() - r.gripShift.x(), gt = grip->y() - r.gripShift.y();
        const int L = k->x(), T = k->y(), W = k->width(), H = k->height(), R = L + W, B = T + H;
        // A moved left or top edge is held between 0 and the opposite edge, so the size cannot
        // turn negative. With L 100 and W 200, R is 300; gl 117 gives NL 120 and a width of 180.
        const int NL = std::min(std::max(gl + 3, 0), R), NT = std::min(std::max(gt + 3, 0), B);
        // A right or bottom grip keeps the near edge: with L 100, gl 337 gives NW 240. Dragged
        // past that edge, the size stops at 0.
        const int NW = std::max(gl - L + 3, 0), NH = std::max(gt - T + 3, 0);
        const int left = rule->left ? NL : L, top = rule->top ? NT : T;
        const int width = rule->left ? R - NL : rule->width ? NW : W;
        const int height = rule->top ? B - NT : rule->height ? NH : H;
        if (!isTable(k)) {
            setBounds(k, left, top, width, height);
            m.resizeMo(k);
        } else {
            s.tableNew = QRect(left, top, width, height);
            if (r.guideH)
                setBounds(r.guideH, left, rule->top ? top : T + height, width, 2);
            if (r.guideV)
                setBounds(r.guideV, rule->left ? left : L + width, top, 2, height);
        }
        m.dropScrollPage(e->globalPosition().toPoint());
    });
}

void resizeOnMouseUp(TFormMain& m, MouseRouter& r)
{
    auto& s = state(m);
    if (!s.resizing)
        return;
    guarded(187, [&] {
        QWidget* k = m.primaryComponent();
        if (!k)
            throw platform::EAccessError(QStringLiteral("nothing selected"));
        // The table takes its new size in one scaling step, from the rectangle at the press to the
        // last one tracked, and then moves to its new corner.
        if (auto* table = qobject_cast<TJTable*>(k)) {
            table->scaleToSize(s.tableOld.width(), s.tableOld.height(), s.tableNew.width(), s.tableNew.height());
            place(table, s.tableNew.x(), s.tableNew.y());
            delete r.guideH;
            delete r.guideV;
            m.resizeMo(table);
        }
        writeGeometry(m, k);
        m.selectComponent(k);
        commitPage(m);
    });
    // Outside the guarded body, so that the resize is over even when the commit failed.
    s.resizing = false;
}

// ---- multi-selection frames ----

void moveMultiSelectOnMouseDown(TFormMain& m, QWidget* frame, QMouseEvent* e, const QPoint& at)
{
    guarded(164, [&] {
        auto& s = state(m);
        m.FreeAllStartShape();
        // Shift on a frame takes its component out of the selection. The frame's name is the
        // component's name plus eight characters, which chopped(8) removes.
        if (e->modifiers() & Qt::ShiftModifier) {
            const QString name = frame->objectName().chopped(8);
            const qsizetype k = m.selectedNames.indexOf(name);
            if (k >= 0) {
                m.selectedNames.removeAt(k);
                m.selectedTops.removeAt(k);
                m.selectedLefts.removeAt(k);
                retire(frame);
                for (int i = 1; i <= 4; ++i)
                    retire(m.getComponent(name + QStringLiteral("_MoMulti_") + QString::number(i)));
                if (m.selectedNames.size() == 1)
                    m.selectComponent(m.getComponent(m.selectedNames.first()));
            }
            m.storeSelection();
            return;
        }
        if (e->button() == Qt::RightButton) {
            m.openPopupMenuPageEdit(QStringLiteral("multiSelect"));
            return;
        }
        if (e->button() != Qt::LeftButton)
            return;
        retireAll({"TMultiSelectImage"});
        s.pressed = true;
        s.cancelled = false;
        s.start = at;
        // multiMin becomes the smallest left and the smallest top in the selection, which need not
        // come from one component: (50,30) and (20,80) give (20,30). The large start value loses
        // against ordinary positions.
        s.multiMin = QPoint(99999, 99999);
        for (const QString& name : m.selectedNames)
            if (QWidget* c = m.getComponent(name))
                s.multiMin = QPoint(std::min(s.multiMin.x(), c->x()), std::min(s.multiMin.y(), c->y()));
    });
}

// Limits the distance so that the leftmost and topmost components stop at 0 while the group keeps
// its shape. With multiMin (20,30) a pointer distance of (-50,10) becomes (-20,10). The ghosts and
// the release both use it, so they agree on the target.
QPoint multiDelta(const TFormMain::DragState& s, const QPoint& at)
{
    return {std::max(at.x() - s.start.x(), -s.multiMin.x()), std::max(at.y() - s.start.y(), -s.multiMin.y())};
}

void moveMultiSelectOnMouseMove(TFormMain& m, QMouseEvent* e, const QPoint& at)
{
    guarded(166, [&] {
        auto& s = state(m);
        if (!s.pressed)
            return;
        if (!s.multiMoving && !s.cancelled && moved2(at, s.start)) {
            s.multiMoving = true;
            for (const QString& name : m.selectedNames)
                if (QWidget* c = m.getComponent(name))
                    newGhost(m, c, QStringLiteral("DragMoveMo_") + name);
        }
        if (s.cancelled)
            s.multiMoving = false;
        if (s.multiMoving) {
            const QPoint d = multiDelta(s, at);
            for (const QString& name : m.selectedNames) {
                QWidget* c = m.getComponent(name);
                QWidget* ghost = m.getComponent(QStringLiteral("DragMoveMo_") + name);
                if (c && ghost)
                    place(ghost, c->x() + d.x(), c->y() + d.y());
            }
        }
        m.dropScrollPage(e->globalPosition().toPoint());
    });
}

void moveMultiSelectOnMouseUp(TFormMain& m, QMouseEvent* e, const QPoint& at)
{
    if (e->button() != Qt::LeftButton)
        return;
    guarded(165, [&] {
        auto& s = state(m);
        s.pressed = false;
        s.cancelled = false;
        m.freeMultiSelectOverlays();
        if (s.multiMoving) {
            const QPoint d = multiDelta(s, at);
            QList<QWidget*> moved;
            for (qsizetype i = 0; i < m.selectedNames.size(); ++i) {
                QWidget* c = m.getComponent(m.selectedNames[i]);
                if (!c)
                    throw platform::EAccessError(QStringLiteral("no component '%1'").arg(m.selectedNames[i]));
                // Counts from the recorded positions, not the current ones, so a hot spot that
                // carryHotSpots() has already shifted with its picture is not shifted twice. A
                // recorded left of 120 and a distance of 15 give 135.
                place(c, m.selectedLefts.value(i).toInt() + d.x(), m.selectedTops.value(i).toInt() + d.y());
                if (platform::classNameOf(c) == QLatin1String("TJImages"))
                    carryHotSpots(m, c);
                moved << c;
            }
            for (QWidget* c : moved)
                if (QWidget* mo = m.getComponent(QStringLiteral("mo_") + c->objectName()))
                    place(mo, c->x(), c->y());
            m.showMultiSelection();
            // The recorded positions are renewed for the next drag. moved has one entry per
            // selected name in the same order, since a missing component would have thrown above,
            // so the lists stay parallel.
            m.selectedTops.clear();
            m.selectedLefts.clear();
            for (QWidget* c : moved) {
                m.selectedTops << QString::number(c->y());
                m.selectedLefts << QString::number(c->x());
                writeElement(m, c->objectName(), "left", c->x());
                writeElement(m, c->objectName(), "top", c->y());
            }
        } else {
            m.showMultiSelection();
        }
    });
    // Reset here and not inside the body, so that a failed move does not leave the flag set.
    state(m).multiMoving = false;
    commitPage(m);
}

// ---- frame overlays ----

void frameMoMoveOnMouseDown(TFormMain& m, QWidget* mo, QMouseEvent* e)
{
    guarded(167, [&] {
        QWidget* parent = mo->parentWidget();
        // The number is one character, the last of the overlay's name; under a TJFramesetOther5
        // parent it is left empty.
        m.selectedFrameNumber = mo->objectName().right(1);
        if (platform::classNameOf(parent) == QLatin1String("TJFramesetOther5"))
            m.selectedFrameNumber.clear();
        if (e->modifiers() & Qt::ShiftModifier)
            return;
        QWidget* holder = parent;
        // Climbs from the overlay's parent to the nearest frame container and selects that; with
        // none above, the press only sets the frame number.
        while (holder && !m.isFrameAll(platform::classNameOf(holder)))
            holder = holder->parentWidget();
        if (!holder)
            return;
        m.selectComponent(holder);
        if (e->button() == Qt::RightButton)
            m.openPopupMenuPageEdit(QStringLiteral("frame"));
    });
}

// ---- the page form ----

void multiSelectOnMouseDown(TFormMain& m, MouseRouter& r, QWidget* form, QMouseEvent* e, const QPoint& at)
{
    guarded(161, [&] {
        auto& s = state(m);
        m.FreeAllStartShape();
        m.endCellEditing();
        if (e->button() == Qt::RightButton) {
            m.clearSelection();
            m.clearMultiSelection();
            m.openPopupMenuPageEdit(QStringLiteral("jFormRoot"));
        } else if (e->button() == Qt::LeftButton) {
            form->setFocus();
            s.pageBand = true;
            m.clearSelection();
            m.clearMultiSelection();
            s.pageBandStart = at;
            auto* band = new TSelectShape(&m);
            band->setParent(form);
            band->setBounds(at.x(), at.y(), 0, 0);
            band->SendToBack();
            band->show();
            r.pageBand = band;
        }
    });
    // Focus ends on EditPageKeyDown, since eventFilter() takes canvas keys only from that widget.
    if (m.EditPageKeyDown)
        m.EditPageKeyDown->setFocus();
}

void multiSelectOnMouseMove(TFormMain& m, MouseRouter& r, QMouseEvent* e, const QPoint& at)
{
    guarded(163, [&] {
        auto& s = state(m);
        if (!s.pageBand)
            return;
        if (r.pageBand)
            setBounds(r.pageBand, s.pageBandStart.x(), s.pageBandStart.y(), at.x() - s.pageBandStart.x(),
                      at.y() - s.pageBandStart.y());
        m.dropScrollPage(e->globalPosition().toPoint());
    });
}

void multiSelectOnMouseUp(TFormMain& m, MouseRouter& r, QMouseEvent* e, const QPoint& at)
{
    guarded(162, [&] {
        auto& s = state(m);
        if (e->button() == Qt::LeftButton && s.pageBand) {
            retire(r.pageBand);
            // The corners are passed unsorted: a press at (200,150) and a release at (80,60)
            // arrive in that order.
            m.pageMultiSelect(s.pageBandStart.x(), s.pageBandStart.y(), at.x(), at.y());
            s.pageBand = false;
        }
    });
    if (m.EditPageKeyDown)
        m.EditPageKeyDown->setFocus();
}

// The null test matters: without it a null w would match while no page is open.
bool isPageForm(TFormMain& m, QWidget* w)
{
    return w && w == m.currentPageForm;
}

} // namespace

// Drops what an unfinished gesture may have left, so that a new press starts afresh. It leaves
// pressed, cancelled and logoMoving as they are; the press handlers set those they need.
void TFormMain::FreeAllStartShape()
{
    guarded(160, [&] {
        dragState.moving = false;
        dragState.bandActive = false;
        dragState.pageBand = false;
        dragState.multiMoving = false;
        dragState.resizing = false;
        if (bandShape && platform::classNameOf(bandShape) == QLatin1String("TSelectShape"))
            bandShape = nullptr; // retired with the others below
        retireAll({"TSelectShape", "TDragMoveMo"});
    });
}

// Copies a position from an overlay to its component; for other controls it does nothing.
// resizeMo() goes the opposite way, from component to overlay.
void TFormMain::moveMo(QWidget* control)
{
    guarded(170, [&] {
        if (platform::classNameOf(control) != QLatin1String("TMo"))
            return;
        if (QWidget* k = getComponent(control->objectName().mid(3)))
            place(k, control->x(), control->y());
    });
}

// Copies the whole rectangle, position included, since a left or top grip moves the component as
// well. A component without an overlay is passed over.
void TFormMain::resizeMo(QWidget* component)
{
    guarded(171, [&] {
        if (QWidget* mo = getComponent(QStringLiteral("mo_") + component->objectName()))
            setBounds(mo, component->x(), component->y(), component->width(), component->height());
    });
}

void TFormMain::PageOnClick()
{
    guarded(180, [&] {
        clearSelection();
        if (FormProperty)
            FormProperty->showProperties(QString(), QString());
    });
}

namespace canvasedit {

// Returns false for a widget with no gesture, so the event goes on to the widget itself. The
// helper classes are recognised by name first, then the page form; other widgets count as
// components only with one of three handler sets.
bool MouseRouter::press(QWidget* w, QMouseEvent* e)
{
    const QString c = platform::classNameOf(w);
    Gesture g = Gesture::none;
    if (c == QLatin1String("TSelectImage"))
        g = Gesture::resize;
    else if (c == QLatin1String("TMoveLogo"))
        g = Gesture::logo;
    else if (c == QLatin1String("TMoMulti"))
        g = Gesture::multi;
    else if (c == QLatin1String("TFormMo"))
        g = Gesture::frame;
    else if (c == QLatin1String("TMo"))
        g = Gesture::move;
    else if (isPageForm(*m, w))
        g = Gesture::page;
    else {
        const canvas::HandlerSet set = canvas::handlerSet(w);
        if (set == canvas::HandlerSet::mouse || set == canvas::HandlerSet::container ||
            set == canvas::HandlerSet::picture)
            g = Gesture::move;
    }
    if (g == Gesture::none)
        return false;
    // Must be set before route(), which switches on gesture.
    gesture = g;
    pressed = w;
    route(QEvent::MouseButtonPress, w, e, e->position().toPoint());
    return true;
}

// A type that is neither press nor release is treated as a move. A double click arrives as a
// press, because press() always passes MouseButtonPress. The position is in the coordinates of c.
void MouseRouter::route(QEvent::Type type, QWidget* c, QMouseEvent* e, const QPoint& at)
{
    TFormMain& t = *m;
    const bool down = type == QEvent::MouseButtonPress;
    const bool up = type == QEvent::MouseButtonRelease;
    switch (gesture) {
    case Gesture::move:
        down ? moveOnMouseDown(t, c, e, at) : up ? moveOnMouseUp(t, c, e, at) : moveOnMouseMove(t, c, e, at);
        break;
    case Gesture::logo:
        down ? moveLogoOnMouseDown(t, c, e, at) : up ? moveLogoOnMouseUp(t, c, e, at) : moveLogoOnMouseMove(t, c, e, at);
        break;
    case Gesture::resize:
        down ? resizeOnMouseDown(t, *this, c, at) : up ? resizeOnMouseUp(t, *this) : resizeOnMouseMove(t, *this, c, e, at);
        break;
    case Gesture::multi:
        down ? moveMultiSelectOnMouseDown(t, c, e, at) : up ? moveMultiSelectOnMouseUp(t, e, at)
                                                         : moveMultiSelectOnMouseMove(t, e, at);
        break;
    case Gesture::frame:
        if (down)
            frameMoMoveOnMouseDown(t, c, e);
        break;
    case Gesture::page:
        down ? multiSelectOnMouseDown(t, *this, c, e, at) : up ? multiSelectOnMouseUp(t, *this, e, at)
                                                            : multiSelectOnMouseMove(t, *this, e, at);
        break;
    case Gesture::none:
        break;
    }
}

// Returning true keeps the event from its widget; keys and hovering return false and reach it as
// well. Keys, the component list and Leave are dealt with first, before the type test that makes
// the cast to QMouseEvent valid.
bool MouseRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && m && watched == m->EditPageKeyDown) {
        // The canvas keys win over menu shortcuts, so each runs its command once.
        auto* k = static_cast<QKeyEvent*>(event);
        // In Qt an accepted ShortcutOverride makes the key come back as a KeyPress instead of
        // firing a shortcut, and that KeyPress runs PageKeyDown() below.
        if (type == QEvent::ShortcutOverride) {
            if (isCanvasKey(k->key(), k->modifiers()))
                event->accept();
            return false;
        }
        m->PageKeyDown(k->key(), k->modifiers());
        return false;
    }
    if (type == QEvent::Show && m && watched == m->ListViewComponent)
        m->ListViewComponent->viewport()->setAcceptDrops(true); // the custom palette reorders by drops
    if (m && m->ListViewComponent && watched == m->ListViewComponent->viewport()) {
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(event);
            QListWidgetItem* target = m->ListViewComponent->itemAt(d->position().toPoint());
            // Only drags that began in the list itself are handled; others are left to the widget.
            // target is null over empty space.
            if (d->source() == m->ListViewComponent) {
                d->setAccepted(m->ListViewComponentDragOver(target, d->source()));
                return true;
            }
        } else if (type == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            if (d->source() == m->ListViewComponent) {
                QListWidgetItem* target = m->ListViewComponent->itemAt(d->position().toPoint());
                if (m->ListViewComponentDragOver(target, d->source()))
                    silently(false, [&] {
                        m->ListViewComponentDragDrop(target);
                        return true;
                    });
                // True is returned even when the target was refused, which keeps the list widget
                // from doing its own drop on top.
                d->acceptProposedAction();
                return true;
            }
        }
        return false;
    }
    if (type == QEvent::Leave) {
        if (auto* logo = qobject_cast<TMoveLogo*>(watched))
            logo->shrink();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !m)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    // Qt sends a double click in place of the second press, so it has to start a gesture too.
    // Widgets the form does not own are left alone.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        return m->ownsComponent(w) && press(w, e);
    // A gesture in progress gets its moves and its release in the pressed control's
    // coordinates, whoever Qt delivers them to (a hidden grip loses Qt's grab).
    if (gesture != Gesture::none && (e->buttons() != Qt::NoButton || type == QEvent::MouseButtonRelease)) {
        if (!pressed) {
            gesture = Gesture::none;
            return false;
        }
        QWidget* c = pressed;
        // Going through global coordinates makes the position fit c even when another widget
        // received the event: global (500,300) with c's corner at (480,290) gives (20,10).
        const QPoint at = c->mapFromGlobal(e->globalPosition()).toPoint();
        route(type, c, e, at);
        // The gesture lasts until the last button is up, so releasing one of two held buttons does
        // not end it.
        if (type == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton)
            gesture = Gesture::none;
        return true;
    }
    if (type != QEvent::MouseMove || !m->ownsComponent(w))
        return false;
    // Hovering: the handle grows and the grips show their cursors.
    const QString c = platform::classNameOf(w);
    if (c == QLatin1String("TMoveLogo"))
        moveLogoOnMouseMove(*m, w, e, e->position().toPoint());
    else if (c == QLatin1String("TSelectImage"))
        resizeOnMouseMove(*m, *this, w, e, e->position().toPoint());
    return false;
}

} // namespace canvasedit
