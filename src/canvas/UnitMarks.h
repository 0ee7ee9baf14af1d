#pragma once
#include "platform/controls.h"
#include "platform/shape.h"
#include "platform/stdctrls.h"
#include <QString>

class QWidget;
class QObject;

// The transient marks (grips, corner marks, move handle, multi-selection frames, drag
// ghost, rubber band) are tracked as they are made, so freeing them never has to walk
// every component of a large page.
namespace canvasmarks {
void track(QObject* mark, const char* className);
// The live marks of these classes, oldest first.
QList<QObject*> live(std::initializer_list<const char*> classNames);
} // namespace canvasmarks

// The auxiliary controls of the canvas: overlays that take the mouse for a
// component, grips, corner marks, the move handle, the drag ghost, the rubber band
// and the page-size lines. None of them is part of a page document; the main window
// owns them (found by name) and its isSignsComponent tells them apart from design
// components.

// Transparent caption panel: paints only a frame (when Border) and its caption, so
// what lies below shows through while the panel still takes the mouse.
class TTransPanel : public platform::TControl {
    Q_OBJECT
public:
    explicit TTransPanel(platform::Owner* owner, QWidget* parent = nullptr);

    bool Border() const { return m_border; }
    void setBorder(bool on);
    platform::TAlignment Alignment() const { return m_alignment; }
    void setAlignment(platform::TAlignment alignment);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_border = false;
    platform::TAlignment m_alignment = platform::TAlignment::taCenter;
};

// Move overlay "mo_" + component name, laid over one component.
class TMo : public TTransPanel {
    Q_OBJECT
public:
    using TTransPanel::TTransPanel;
};

// Overlay "formMo_" + panel name filling a frame panel or frame holder.
class TFormMo : public TTransPanel {
    Q_OBJECT
public:
    using TTransPanel::TTransPanel;
};

// Overlay name + "_MoMulti" over each member of a multiple selection.
class TMoMulti : public TTransPanel {
    Q_OBJECT
public:
    explicit TMoMulti(platform::Owner* owner, QWidget* parent = nullptr);
};

// A white mark that shows one picture of the program folder. The picture lets the
// mouse through, so presses on it reach the mark itself, in the mark's coordinates.
class TPictureMark : public platform::TPanel {
    Q_OBJECT
public:
    platform::TImage* image = nullptr;

protected:
    TPictureMark(platform::Owner* owner, const QString& picture, int size);
    void loadPicture(const QString& picture);
};

// 7 x 7 resize grip; canvas editing tells the eight apart by their names.
class TSelectImage : public TPictureMark {
    Q_OBJECT
public:
    explicit TSelectImage(platform::Owner* owner);
};

// 5 x 5 corner mark of a multi-selected component.
class TMultiSelectImage : public TPictureMark {
    Q_OBJECT
public:
    explicit TMultiSelectImage(platform::Owner* owner);
};

// Move handle "moveLogotv" of a selected container: 13 x 13, 36 x 36 while enlarged.
class TMoveLogo : public TPictureMark {
    Q_OBJECT
public:
    explicit TMoveLogo(platform::Owner* owner);

    QString logoSize = QStringLiteral("little"); // "little" or "big"
    void enlarge(); // only when little
    void shrink();  // only when big
};

// Grey ghost that follows the pointer during a move.
class TDragMoveMo : public platform::TPanel {
    Q_OBJECT
public:
    explicit TDragMoveMo(platform::Owner* owner, QWidget* parent = nullptr);
};

// Dotted rubber band.
class TSelectShape : public platform::TShape {
    Q_OBJECT
public:
    explicit TSelectShape(platform::Owner* owner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Red line at the page width (page base + "PageWidthSigns").
class TPageWidthSigns : public platform::TPanel {
    Q_OBJECT
public:
    explicit TPageWidthSigns(platform::Owner* owner, QWidget* parent = nullptr);
};

// Red line at the page height (page base + "PageHeightSigns").
class TPageHeightSigns : public platform::TPanel {
    Q_OBJECT
public:
    explicit TPageHeightSigns(platform::Owner* owner, QWidget* parent = nullptr);
};

// The handler set a control was given when it was built (page loader, drop). The
// canvas has one mouse routing point; it reads this record to decide what a press,
// move, release, drag-over or drop on the control means:
//   mouse        press/move/release run the component move gesture
//                (moveOnMouseDown/-Move/-Up), with the control or, for a TMo, the
//                component named by the overlay's name without "mo_";
//   container    drag-over and drop add components into it (PageDragOver and the
//                loader's pageDragDrop), then the mouse set;
//   picture      drag-over and drop put hot spots on it (ImageDragOver,
//                ImageDragDrop), then the mouse set;
//   frameOverlay a press on a TFormMo moves the frame holder below it
//                (frameMoMoveOnMouseDown);
//   pageForm     a page form: press/move/release on the empty canvas run the rubber
//                band (multiSelectOnMouseDown/-Move/-Up), drops add components;
//   dropPart     a part of a component that takes children (a dialog body, a tab
//                sheet, a frame): drops add components into it, the mouse is left
//                to its component;
//   none         nothing is routed: the class or its parts take the mouse, or an
//                overlay does (a control never given a set reads as none).
namespace canvas {

enum class HandlerSet { none, mouse, container, picture, frameOverlay, pageForm, dropPart };

// Kept with the control (a TControl's canvas role, another widget's dynamic property),
// so it lives and dies with it. The
// container, picture and page-form sets also make the control accept drops.
void setHandlerSet(QWidget* control, HandlerSet set);
HandlerSet handlerSet(const QWidget* control);

// Lays a TMo "mo_" + name over the component (its bounds and parent, in front),
// with the mouse set; a second overlay for the same component is refused (logged
// as error 196). Owned by the main window like every canvas control.
void addMo(QWidget* component);
// Lays a TFormMo "formMo_" + name over the whole frame panel or holder (aligned to
// fill it), replacing an old one; behind the panel's children for a
// TJFramesetOther5, in front otherwise; frameOverlay set (failures: error 172).
void addPanelMo(QWidget* panel);

} // namespace canvas
