/*
 * Declares a grid whose cells hold other components, together with its cell and line types. The
 * caller sets the counts, builds the grid and then loads stored row heights. After that, mouse
 * presses choose the current cell, and the row and column operations change widgets, counts and
 * document together.
 */
#pragma once
#include "components/UnitPanelBase.h"
#include "platform/controls.h"
#include <QPointer>
#include <QString>
#include <QStringList>

class QMouseEvent;

namespace platform {
class XmlDocument;
} // namespace platform

// The separator below a row of a picture-and-text grid.
class TJListTableLineH : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJListTableLineH(platform::Owner* owner, QWidget* parent = nullptr);
    int Row = 0;
};

// The separator right of a column; it runs through all rows.
class TJListTableLineV : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJListTableLineV(platform::Owner* owner, QWidget* parent = nullptr);
    int Col = 0;
};

// A container at one grid position; its component name encodes the same position as Row and Col.
class TJListTableCell : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJListTableCell(platform::Owner* owner, QWidget* parent = nullptr);
    // Both count from 1 and change when rows or columns before the cell are inserted or deleted.
    int Row = 0, Col = 0;
};

// A grid of cells, each a container, kept in the page document's "table".
class TJListTable : public TPanelBase {
    Q_OBJECT
public:
    explicit TJListTable(platform::Owner* owner, QWidget* parent = nullptr);

    // Set both counts before buildGrid; afterwards the insert and delete operations keep them
    // equal to the cells present.
    int RowCount = 0;
    int ColCount = 0;
    int Cellpadding = 0;
    TJListTableCell* CurrentCell() const { return m_current; }
    void setCurrentCell(TJListTableCell* cell) { m_current = cell; }

    // Lookups by name go through this owner; when it is null, no cell or line is found.
    platform::Owner* partOwner = nullptr;
    // Thickness of the lines and also the margin that buildGrid leaves around the cells.
    int separatorSize = 1;
    QStringList descendantNames;

    void buildGrid();
    void layoutCells();
    TJListTableCell* getCell(int r, int c) const;
    TJListTableLineH* getRowSeparator(int r) const;
    TJListTableLineV* getColumnSeparator(int c) const;
    QString cellName(int r, int c) const;
    void loadFromPageXml(const QString& gridName);
    void loadFromLinkedPageXml(const QString& pageId, QWidget* frameForm, const QString& storedName);
    void writeTableXml();
    void applyCellColors();

    void cellMouseDown(QWidget* sender, QMouseEvent* event);
    void cellMouseUp(QWidget* sender, QMouseEvent* event);
    void cellMouseMove(QWidget* sender, QMouseEvent* event);

    // ---- row and column operations ----
    void insertRowAbove();
    void insertRowBelow();
    void insertColLeft();
    void insertColRight();
    void deleteRow();
    void deleteCol();
    TJListTableCell* createCell(int r, int c, int height, int width, int top, int left);
    TJListTableLineH* createRowSeparator(int r, int top);
    TJListTableLineV* createColumnSeparator(int c, int left);
    void renameCellParent(const QString& oldName, const QString& newName);
    void deleteCellNodes(const QString& cellName);
    void collectDescendants(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readRows(platform::XmlDocument& document, const QString& storedName);
    // Takes the old position, the new position and the shift in pixels; does nothing when there is
    // no cell at the old one.
    void renumberCell(int r, int c, int r2, int c2, int dx, int dy);
    // Leaves RowCount and the grid's height to the caller; insertCol does likewise with ColCount
    // and the width.
    void insertRow(int j);
    void insertCol(int j);
    void finish();

    // Becomes null by itself when the cell is destroyed, which the checks in the operations rely
    // on.
    QPointer<TJListTableCell> m_current;
};
