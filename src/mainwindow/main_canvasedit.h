#pragma once
#include "mainwindow/main.h"
#include "platform/controls.h"
#include <QString>
#include <QStringList>

// Helpers the canvas-editing files share.
namespace canvasedit {

// Takes an owned control out of the registry at once (its name is free again), hides
// it and deletes it once the event in progress is over: marks are often freed from
// inside their own mouse handler.
void retire(QObject* control);
// Retires every owned mark of these classes (see canvasmarks), newest first.
void retireAll(std::initializer_list<const char*> classNames);

inline platform::TControl* control(QObject* o) { return qobject_cast<platform::TControl*>(o); }
QString classOf(const QObject* o);

// Bounds as the old class library set them: at once, docked children following.
void place(QWidget* w, int left, int top);
void setBounds(QWidget* w, int left, int top, int width, int height);

// Hot spots and their pictures.
bool isHotSpot(const QObject* o);
QString parentImageName(const QObject* spot);
int xTop(const QObject* spot);
int yLeft(const QObject* spot);
void setOffsets(QObject* spot, int xTop, int yLeft);
QStringList hots(const QObject* image);
void setHots(QObject* image, const QStringList& names);
// Places the picture's hot spots at its position plus their offsets.
void carryHotSpots(TFormMain& m, QWidget* image);

// The selected components in selection order; a selected name without a component throws.
QList<QWidget*> selectedControls(TFormMain& m);

// The "componet" entry of a component in the current page document (created when missing).
platform::XmlNode entry(TFormMain& m, const QString& name);
void writeElement(TFormMain& m, const QString& name, const char* element, int value);

// How far a resize grip sits from its place straddling the edge of `bounds`: grips
// of a small component stand outside it, and the resize counts from the straddling place.
QPoint gripStraddleShift(const QWidget* grip, const QRect& bounds);

// The end of every command that changed the page: one undo step.
void commitPage(TFormMain& m);
void relayout();

} // namespace canvasedit
