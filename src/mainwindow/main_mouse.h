#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

class TFormMain;
class QMouseEvent;

namespace canvasedit {

// The one routing point of the canvas mouse: presses on components, their move
// overlays, grips, the move handle, multi-selection frames, frame overlays and the
// page form run the matching gesture; while a gesture runs, its moves and release
// reach it whatever widget Qt hands them to, in the pressed control's coordinates.
class MouseRouter : public QObject {
public:
    explicit MouseRouter(TFormMain* main);

    enum class Gesture { none, move, logo, resize, multi, frame, page };
    Gesture gesture = Gesture::none;
    QPointer<QWidget> pressed; // the control the gesture started on
    QPointer<QWidget> pageBand;
    QPointer<QWidget> guideV, guideH;
    QPoint gripShift; // the pressed grip's offset from its place straddling the edge

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(QWidget* w, QMouseEvent* e);
    void route(QEvent::Type type, QWidget* c, QMouseEvent* e, const QPoint& at);
    TFormMain* m;
};

MouseRouter* router();
// True when PageKeyDown has a row for the key with these modifiers.
bool isCanvasKey(int key, Qt::KeyboardModifiers modifiers);
void installMouseRouting(TFormMain* main);

} // namespace canvasedit
