#pragma once
#include "faces/openpage.h"
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <span>

namespace platform {
class TControl;
}

// Component creation on drop: the palette table, the kind table, the drop-target
// wiring and the steps one drop runs. The drop event itself is
// TFormMainFuLoadPage::pageDragDrop.
namespace pagedrop {

// ---- palette captions ----

struct PaletteRow {
    const char* caption; // compared exactly
    int textId;          // UI text identifier; 0 for "HTML"
    const char* kind;
};
// The 88 captions in the order the drop compares them.
std::span<const PaletteRow> paletteRows();
// The kind a palette caption creates; empty for any other text.
QString kindOfCaption(const QString& caption);

// ---- drop targets ----

// Makes the control accept palette drops: drag-over goes to TOpenPage::PageDragOver,
// the drop to FormMainFuLoadPage->pageDragDrop.
void makeDropTarget(QWidget* control);
bool isDropTarget(const QWidget* control);
// Marks every part of the component that takes children (bodies, title and footer
// areas, sheets, cells, frames), and the component itself when it is a container
// that takes them directly. The page loader calls it for rebuilt components too.
void wireDropTargets(QWidget* component);

// ---- one drop ----

struct DropContext {
    QPointer<QWidget> target; // what the component goes into
    QPoint at;                // drop point in the target's coordinates
    QString caption;
    QString targetClass; // getParentClassName of the target's name
    QString kind;
    QString name;                // the new component's name
    QPointer<QWidget> control;   // the new component
    int rows = 0, cols = 0;      // rows-and-columns dialog
    QHash<QString, QString> values; // element values computed so far
    // The target is the title part of a whole-page layout.
    bool titlePart() const;
    platform::TControl* ctl() const;
};

// Runs the kind step of `ctx.kind`; false when it created nothing (unknown kind,
// dialog cancelled). Raises on failure, leaving the rollback to the caller.
bool runKindStep(DropContext& ctx);

// The value of one element of a new entry, as the kind table gives it.
QString elementValue(const DropContext& ctx, const QString& element);
// Checks the kind table against the page document's creation lists; one line per
// fault, empty when every kind's every element has a source.
QStringList tableFaults();
// Names of the kinds the table covers (the 88 palette kinds).
QStringList tableKinds();

// Items of a property-sheet choice row as a new component of `kind` sees it in
// the open project's framework.
QStringList rowItems(const QString& row, const QString& kind);

// Page height and width as the frame sets and the body area take them.
int pageWidth();
int pageHeight();
int pageInnerHeight();


} // namespace pagedrop
