/*
 * Plays mouse gestures, wheel turns and drops on Qt widgets for tests. Mouse and wheel input goes
 * to the top-level window with the point converted to its coordinates, so Qt itself chooses the
 * receiving widget. Drops go straight to the named target instead.
 */
#include "support/windowmouse.h"
#include <QTest>
#include <QWidget>
#include <QCoreApplication>
#include <QDropEvent>
#include <QWheelEvent>
#include <QWindow>

namespace testsupport::windowmouse {

namespace {
// A top-level widget may have no QWindow until it is shown, so this may show the window as a side
// effect.
QWindow* windowOf(QWidget* over)
{
    QWidget* top = over->window();
    QWindow* win = top->windowHandle();
    if (!win) {
        top->show();
        win = top->windowHandle();
    }
    return win;
}
// For a widget at (10,20) in its window, the point (3,4) becomes (13,24).
QPoint inWindow(QWidget* over, const QPoint& at)
{
    return over->mapTo(over->window(), at);
}
} // namespace

void press(QWidget* over, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    QTest::mousePress(windowOf(over), button, mods, inWindow(over, at));
}

void move(QWidget* over, const QPoint& at)
{
    QTest::mouseMove(windowOf(over), inWindow(over, at));
}

void release(QWidget* over, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    QTest::mouseRelease(windowOf(over), button, mods, inWindow(over, at));
}

void doubleClick(QWidget* over, const QPoint& at)
{
    QTest::mouseDClick(windowOf(over), Qt::LeftButton, Qt::NoModifier, inWindow(over, at));
}

void drag(QWidget* over, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods)
{
    // Positions are taken once in window coordinates: the gesture may move `over`.
    QWindow* win = windowOf(over);
    const QPoint a = inWindow(over, from), b = inWindow(over, to);
    QTest::mousePress(win, Qt::LeftButton, mods, a);
    // From (0,0) to (40,20) the moves go to (10,5), (20,10), (30,15) and (40,20), so the last one
    // lands on the release point.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(win, a + (b - a) * i / 4);
    QTest::mouseRelease(win, Qt::LeftButton, mods, b);
}

void wheel(QWidget* over, const QPoint& at, int delta)
{
    // The window finds the widget under the point and passes the turn up from it, as
    // with a turn from the window system.
    QWindow* win = windowOf(over);
    const QPointF local = inWindow(over, at);
    QWheelEvent turn(local, win->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win, &turn);
}

// The point is in the target's own coordinates. The drop is sent whether or not the enter and move
// were accepted.
void dropOn(QWidget* target, const QPoint& at, const QMimeData* data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Gives null where no visible child lies under the point, even inside the window.
QWidget* widgetAt(QWidget* over, const QPoint& at)
{
    QWidget* top = over->window();
    return top->childAt(inWindow(over, at));
}

} // namespace testsupport::windowmouse
