#pragma once
#include "platform/controls.h"
#include <QEvent>
#include <QRect>

class QTableWidget;

namespace platform {
class XmlNode;
} // namespace platform

// A data table: text cells whose first data row holds the column titles, with an
// optional thin fixed row on top for selecting and sizing whole columns.
class TJDataGrid : public platform::TControl {
    Q_OBJECT
public:
    explicit TJDataGrid(platform::Owner* owner, QWidget* parent = nullptr);

    QTableWidget* grid = nullptr;
    int RowCount() const;
    int ColCount() const;
    void setRowCount(int n);
    void setColCount(int n);
    int FixedRows() const { return m_fixedRows; }
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    int rowHeight(int row) const;
    int colWidth(int col) const;

    // Focus cell (column, row) of the grid, and the tracked range.
    QPoint focusCell() const;
    void setFocusCell(int col, int row);
    QPoint anchor, current;
    QRect range() const; // columns x rows, inclusive
    bool selecting = false;
    // The rectangle the mouse gives the grid as its selection.
    QRect mouseRange() const;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void mouseMove(QPoint at);
    void mouseUp(Qt::MouseButton button, QPoint at);

    void initGrid(int rows, int cols);
    void loadFromXml(platform::XmlNode datatable);
    // A stored grid past the part cap: shown empty, its counts and cells never written back.
    void refuseStoredGrid();
    bool gridRefused() const { return m_refused; }
    void writeXml(platform::XmlNode entry) const;
    void toggleFixedRow();
    void insertRow();
    void insertCol();
    void appendRow();
    void appendCol();
    void deleteRows();
    void deleteCols();
    void clearAll();
    QString selectedText() const;
    void copyCells();
    void cutCells();
    void pasteCells();
    void pasteText(QString text);
    void clearSelectedCells();
    void selectAllCells();
    void clearSelection();
    // Returns true when the key must not reach the grid.
    bool keyDown(int key, Qt::KeyboardModifiers shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A drag on a column's right border in the top row, or on a row's lower border at
    // the grid's left edge, sizes that column or row (the grid shows no headers).
    struct Sizing {
        bool columns = true;
        int index = -1; // -1: no sizing under way
        int origin = 0; // the pointer's x or y at the press
        int start = 0;  // the size at the press
    };
    Sizing sizingAt(QPoint at) const;
    bool sizingMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at);
    Sizing m_sizing;
    void finish(int rowDelta, int colDelta);
    void showRange();
    void select(const QRect& cells);
    QPoint cellAt(QPoint at) const;
    int m_fixedRows = 0;
    bool m_refused = false;
};
