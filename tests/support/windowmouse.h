#pragma once
#include <QPoint>
#include <Qt>

class QMimeData;
class QWidget;

// Mouse input delivered as the window system delivers it: to the top-level window at
// window coordinates, so Qt's own receiver choice and implicit grab apply. Points are
// given in `over`'s coordinates and mapped into its window.
namespace testsupport::windowmouse {

void press(QWidget* over, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier);
void move(QWidget* over, const QPoint& at);
void release(QWidget* over, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier);
void doubleClick(QWidget* over, const QPoint& at);
// Press at `from`, move in a few steps to `to`, release there.
void drag(QWidget* over, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods = Qt::NoModifier);
// One wheel turn at a point of `over` (120 per notch, positive away from the user).
void wheel(QWidget* over, const QPoint& at, int delta);
// The end of a drag as the window system delivers it to its target: enter, move and
// drop at a point of `target`, carrying `data`.
void dropOn(QWidget* target, const QPoint& at, const QMimeData* data);
// The widget Qt picks at a point of `over` (the one a real click there reaches).
QWidget* widgetAt(QWidget* over, const QPoint& at);

} // namespace testsupport::windowmouse
