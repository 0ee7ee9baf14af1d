#pragma once
#include "platform/xml.h"
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class TStringList;
namespace platform {
class TForm;
}

// The open page and its canvas: the tabs and their lists, the current page
// document and form, saving and marking, and the state of the canvas gestures.
// The main window is the one implementation; other folders reach it through `OpenPage`.
class TOpenPage {
public:
    // The current tab's page document (owned by its tab); null while no tab is open.
    platform::XmlDocument* XMLDocumentPage = nullptr;
    platform::TForm* currentPageForm = nullptr;
    int currentTab = -1;
    // Per-tab lists, indexed by currentTab.
    QStringList tabPageIds, tabCaptions, tabPageFiles, tabSelections, tabSaved;
    QString editMode;   // "pageNote" while the note editor edits the page's note, "editText" the sheet's HTML
    QString scriptMode; // "pageCodeEvent" or "pageCodeScript": where the snippet dialog inserts
    QWidget* pageWidthMarker = nullptr;
    QWidget* pageHeightMarker = nullptr;
    int newGridRows = 0, newGridCols = 0; // the row and column count dialog's last "ok"
    // The rubber band a Ctrl-drag starts inside a table cell (dragState.bandActive while it runs).
    int bandStartX = 0, bandStartY = 0;
    QWidget* bandShape = nullptr;
    // The canvas mouse gestures in progress; cleared before a page is rebuilt.
    struct DragState {
        bool moving = false, resizing = false, multiMoving = false, bandActive = false, cellBand = false,
             paletteDrag = false;
        // Canvas gestures: a left press armed a move (pressed), Esc cancelled it, the
        // move handle is dragged, a band is drawn on the page form.
        bool pressed = false, cancelled = false, logoMoving = false, pageBand = false;
        QPoint start;         // pointer at the press, in the pressed control's coordinates
        QPoint startPos;      // pressed control's (or primary component's) position at the press
        QPoint pageBandStart; // page band start in page-form coordinates
        QPoint multiMin{99999, 99999}; // smallest left and top of a multi-selection at its press
        QRect tableOld, tableNew;      // a table's bounds at a grip press and pending ones
    } dragState;

    // XMLDocumentPage, or EAccessError when no page is open.
    virtual platform::XmlDocument& pageDocument() = 0;
    virtual QString pageFilePath(int tab) const = 0; // projectDir + "pages\" + the tab's file; the name must be bare
    virtual void markModified() = 0;
    virtual void savePage(const QString& mode) = 0;
    virtual void takeUndoSnapshot(int tab) = 0;
    virtual void resetAndReloadPage() = 0;
    virtual void reloadPageComponents() = 0;
    virtual void closePageTab(int index, const QString& mode) = 0;
    virtual void enablePageCommands() = 0;
    virtual void applyPageDefaults() = 0;
    virtual void updatePageMarkers() = 0;
    virtual void updatePageScrollBars() = 0;
    virtual void ensurePageScrollBars() = 0;
    virtual void updateScreenSizeCombo() = 0;
    virtual void showPageTerminal() = 0;
    virtual QString valueForTerminal(const QString& terminal, const QString& value) = 0;
    virtual void showPropertyPanel(const QString& className = QString()) = 0;
    virtual void RefreshComponentList() = 0;

    // Components of the page.
    virtual QWidget* getParentControl(const QString& parentName) = 0;
    virtual QWidget* getSubPanel(QWidget* frameForm, const QString& parentName) = 0;
    virtual void touchAllComponents() = 0;
    virtual void touchChildren(const QString& parentName) = 0;
    // Fills `target` with "level|text" lines from the component's stored items; source
    // "page" reads XMLDocumentPage, any other the loader's frame document.
    virtual void loadTreeItems(const QString& name, TStringList& target, const QString& source) = 0;
    virtual void flushTables() = 0;
    virtual void flushDataGrids() = 0;
    virtual void adjustRowCount(const QString& name, int delta) = 0;
    virtual void adjustColCount(const QString& name, int delta) = 0;
    virtual void applyPositionEdit() = 0;
    virtual void applySizeEdit() = 0;

    // The canvas.
    // The pane the page forms lie on.
    virtual QWidget* pageArea() const = 0;
    // Gives the keyboard back to the canvas, where the canvas keys are read.
    virtual void focusCanvas() = 0;
    virtual void resetDragState() = 0;
    // Drag-over of page forms and drop targets: accepts only palette entries the nesting rules allow.
    virtual void PageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept) = 0;
    // Hot spots dragged from the palette onto a picture.
    virtual void ImageDragOver(QWidget* sender, QObject* source, int X, int Y, bool& accept) = 0;
    virtual void ImageDragDrop(QWidget* sender, QObject* source, int X, int Y) = 0;

protected:
    ~TOpenPage() = default;
};

extern TOpenPage* OpenPage;
