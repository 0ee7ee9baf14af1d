#pragma once
#include "components/UnitPanelBase.h"
#include "platform/controls.h"
#include "platform/stdctrls.h"
#include "platform/xml.h"
#include <QPointer>
#include <QString>
#include <QStringList>

class QMouseEvent;

// Page-document bookkeeping that the list and the picture-and-text grid share.
namespace cellparts {
// Every component inside `name` at any depth (parent equal to it or starting with it
// and "_", hot spots of pictures among them), deepest first.
QStringList collectDescendants(const QString& name);
// Removes the componet entries and the last nameList entries of the names, last first.
void removeEntries(const QStringList& names);
// Entries whose "pareant" is exactly `oldName` get `newName`.
void renameParent(const QString& oldName, const QString& newName);
// Size to the property sheet and the entry, select, re-lay out, save with an undo snapshot.
void finishEdit(QWidget* component);
// The "table" of the stored component `storedName`; null when the document has none.
platform::XmlNode storedTable(platform::XmlDocument& document, const QString& storedName);
// The document of a linked page by its id text; nullptr for a bad id.
platform::XmlDocument* linkedPage(const QString& pageId);
// Removes the entries of `name` and of everything inside it.
void removeWithDescendants(const QString& name);
// Press on a cell of `owner`: Shift adds it to the selection, Ctrl starts a band, the right
// button opens the popup menu of `popupKind`, the left button selects it.
void cellMouseDown(TPanelBase* owner, QWidget* sender, QMouseEvent* event, const QString& popupKind);
// Release on a cell: ends a band, or gives the keys back to the page with several selected.
void cellMouseUp(QWidget* sender, QMouseEvent* event);
} // namespace cellparts

// The separator below a row.
class TJListLineH : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJListLineH(platform::Owner* owner, QWidget* parent = nullptr);
    int Row = 0;
};

// One row of a list: a title bar and a body that show only while the row has a title.
class TJListCell : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJListCell(platform::Owner* owner, QWidget* parent = nullptr);

    int Row = 0;
    QString RowTitle() const { return m_RowTitle; }
    void setRowTitle(const QString& title);
    bool hasTitle() const { return m_RowTitle != QLatin1String("noTitle"); }

    TPanelBase* panelTitle = nullptr;
    TPanelBase* panel = nullptr;
    platform::TImage* Image = nullptr;
    platform::TLabel* labels = nullptr;

    void centreTitleParts();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_RowTitle = QStringLiteral("noTitle");
};

// A mobile list view: rows into which components are dropped, kept in the page document's "table".
class TJList : public TPanelBase {
    Q_OBJECT
public:
    explicit TJList(platform::Owner* owner, QWidget* parent = nullptr);

    int RowCount = 0;
    QString NavigateAarrow;
    int Cellpadding = 0;
    TJListCell* CurrentCell() const { return m_current; }
    void setCurrentCell(TJListCell* cell) { m_current = cell; }

    platform::Owner* partOwner = nullptr;
    int separatorSize = 1;
    QStringList descendantNames;

    void buildRows();
    void layoutRows();
    // The widths of layoutRows for the parts that exist; runs on every resize.
    void fitRowWidths();
    TJListCell* getCell(int n) const;
    TJListLineH* getSeparator(int n) const;
    QString cellName(int n) const;
    void loadFromPageXml(const QString& listName);
    void loadFromLinkedPageXml(const QString& pageId, QWidget* frameForm, const QString& storedName);
    void writeTableXml();
    void applyCellColors();

    // Mouse handlers of the rows, their bodies and title bars.
    void cellMouseDown(QWidget* sender, QMouseEvent* event);
    void cellMouseUp(QWidget* sender, QMouseEvent* event);
    void cellMouseMove(QWidget* sender, QMouseEvent* event);
    void titleMouseDown(QWidget* sender, QMouseEvent* event);

    // ---- row operations ----
    void insertRowAbove();
    void insertRowBelow();
    void deleteRow();
    void reparentCellChildren(TJListCell* row, bool intoBody);
    TJListCell* createCell(int n, int left, int height, int width, int top);
    TJListLineH* createSeparator(int n, int top);
    void renameCellParent(const QString& oldName, const QString& newName);
    void deleteCellNodes(const QString& rowName);
    void collectDescendants(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readRows(platform::XmlDocument& document, const QString& storedName);
    void hookRow(TJListCell* row);
    void renumberRow(int from, int to, int dy);
    void finish();

    QPointer<TJListCell> m_current;
};
