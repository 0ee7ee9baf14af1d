#pragma once
#include "platform/controls.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextEdit>

namespace platform {
class XmlDocument;
class XmlNode;
} // namespace platform

class TJCell;
class TJTable;

// The in-place editor of one table cell; its plain text is the cell's text.
class TJCellEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TJCellEdit(platform::Owner* owner, QWidget* parent = nullptr);
    QString className() const { return QStringLiteral("TJCellEdit"); }
    TJCell* cell() const;
    // The content asks for a new size (rectangle in the parent's coordinates).
    void resizeRequest(const QRect& requested);
    bool hooked = false;

protected:
    // The cell shows whether it is the current one.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void contentSizeChanged();
};

class TJCell : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJCell(platform::Owner* owner, QWidget* parent = nullptr);
    ~TJCell() override;

    int Row = 1, Col = 1, Colspan = 1, Rowspan = 1;
    int endRow() const { return Row + Rowspan - 1; }
    int endCol() const { return Col + Colspan - 1; }

    QString AlignCell() const { return m_align; }
    void setAlignCell(const QString& align);
    QString ValignCell() const { return m_valign; }
    void setValignCell(const QString& valign);
    bool Selected() const { return m_selected; }
    void setSelected(bool selected);

    TJCellEdit* editor = nullptr;
    TJTable* table() const;
    QString text() const;
    void setText(const QString& text);
    void cellResize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A press in a cell makes it the current one, the cell the table commands act on;
    // while its editor has the focus a frame shows which one it is.
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_align, m_valign;
    bool m_selected = false;
};

// One gutter segment between cells: "H" below a slot, "V" right of it.
class TLine : public platform::TPanel {
    Q_OBJECT
public:
    explicit TLine(platform::Owner* owner, QWidget* parent = nullptr);
    int Row = 0, Col = 0;
    QString types;
};

// One of the four black outer bars: "top", "bottom", "left" or "right".
class TBoderLine : public platform::TPanel {
    Q_OBJECT
public:
    explicit TBoderLine(platform::Owner* owner, QWidget* parent = nullptr);
    QString types;
};

// An HTML table with merged cells: the cells, gutter lines and border bars are
// separate controls owned by the main window and found by name.
class TJTable : public platform::TPanel {
    Q_OBJECT
public:
    explicit TJTable(platform::Owner* owner, QWidget* parent = nullptr);
    ~TJTable() override;

    int RowCount = 0;
    int ColCount = 0;
    int Cellpadding = 2;
    TJCell* CurrentCell() const { return m_current; }
    void setCurrentCell(TJCell* cell) { m_current = cell; }

    platform::Owner* owner = nullptr;
    int borderWidth = 2;
    int lineThickness = 2;
    int editorFontSize = 9;
    int editorHeight = 18;
    QString linkedPageFlag;
    TBoderLine* boderTop = nullptr;
    TBoderLine* boderBottom = nullptr;
    TBoderLine* boderLeft = nullptr;
    TBoderLine* boderRight = nullptr;

    // ---- grid model and page format (UnitTable_grid.cpp) ----
    // Most cells a table may have, for the count dialog and the readers alike: every
    // cell is a control, and a grid far past this cannot be shown or edited.
    static constexpr qint64 kMaxCells = 10000;
    // Counts within 0 .. kMaxCells each and kMaxCells together, computed in 64 bits.
    static bool gridFits(qint64 rows, qint64 cols);
    // A stored grid past the limit is shown without cells and never written back.
    bool gridRefused() const { return m_refused; }
    void buildGrid(int rows, int cols);
    void loadFromPageXml(const QString& name);
    void loadFromLinkedPageXml(const QString& pageId, QWidget* frameForm, const QString& name);
    void createCellEditor(TJCell* cell, const QString& text);
    // Both loaders: the parts from componet/<name>/"table" of that document; a linked
    // table gets no hooks and editors only for cells with text.
    void readGrid(platform::XmlDocument& document, const QString& name, bool linked);
    // Writes "rowCount", "colCount" and the rows of "table" into the component's entry.
    void writeTableXml(platform::XmlNode entry) const;

    TJCell* getCell(int r, int c) const;
    TLine* getDownLine(int r, int c) const;
    TLine* getRightLine(int r, int c) const;
    TJCell* cellCovering(int r, int c) const;
    int getRowHeight(int r) const;
    int getColWidth(int c) const;
    int getRowTop(int r) const;
    int getColLeft(int c) const;
    TJCell* firstSingleRowCell(int r) const;
    TJCell* firstSingleColCell(int c) const;
    int selectedCellCount() const;
    static bool cellInRect(const QWidget* cell, int x1, int y1, int x2, int y2);
    void clearCellSelection();
    // Every cell in row order.
    QList<TJCell*> cells() const;
    QString cellName(int r, int c) const;

    // ---- structure operations (UnitTable_ops.cpp) ----
    bool canMergeCells() const;
    bool canSplitCell() const;
    bool canDeleteRows() const;
    bool canDeleteCols() const;
    void mergeCells();
    void splitCell();
    void insertRowAbove();
    void insertRowBelow();
    void insertColLeft();
    void insertColRight();
    void deleteRows();
    void deleteCols();
    void splitCellRows(TJCell* cell, int n);
    void splitCellCols(TJCell* cell, int n);
    void removeCellFromPage(const QString& cellName);
    QStringList collectNested(const QString& name) const;
    void reparentInPage(const QString& oldName, const QString& newName);

    // ---- sizes, alignment and cell texts (UnitTable_sizes.cpp) ----
    void growRow(TJCell* cell, int d);
    void moveColBoundary(TJCell* cell, int d);
    void growCol(TJCell* cell, int d);
    void scaleToSize(int oldWidth, int oldHeight, int newWidth, int newHeight);
    void setBorderWidth(int width);
    void editRowHeight();
    void editColWidth();
    void equalizeRowHeights();
    void equalizeColWidths();
    void setSelectedCellsAlign(const QString& align);
    void setSelectedCellsValign(const QString& valign);
    QString cellsClipboardText() const;
    void copyCells();
    void cutCells();
    void pasteCells();
    void pasteText(QString text);
    void clearSelectedCells();
    void clearAllCells();
    void selectAllCells();

    // ---- mouse and keyboard (UnitTable_mouse.cpp) ----
    void moveToCell(TJCellEdit* editor, const QString& direction);
    // Returns true when the key is consumed and must not reach the editor.
    bool cellEditKeyDown(TJCellEdit* editor, int key, Qt::KeyboardModifiers shift);
    void editorResized(TJCellEdit* editor);
    void cellMouseDown(TJCell* cell, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void cellMouseMove(TJCell* cell, Qt::KeyboardModifiers shift, int x, int y);
    void cellMouseUp(TJCell* cell, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool cellSelecting() const { return m_selecting; }

    // The sizes of the grid read back from the cells, index 0 for row (column) 1.
    struct Bands {
        QList<int> rowH, colW;
    };
    Bands measure() const;
    // Places every cell, line and bar from the bands and sizes the table to them.
    void relayout(const Bands& bands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TJCell;
    void makeBorders(bool hooks);
    TJCell* newCell(int r, int c, bool hooks);
    void hookPart(QWidget* part, Qt::CursorShape cursor, bool hooks);
    void rebuildLines();
    void freeLines();
    void sizeSteps();
    void saveSteps();
    void cellForgotten(TJCell* cell);

    TJCell* m_current = nullptr;
    bool m_hooks = true;
    bool m_refused = false;
    QList<QPointer<TLine>> m_lines;
    bool m_selecting = false;
    int m_downX = 0, m_downY = 0;
    QPointer<QWidget> m_pressed;
    QPointer<QWidget> m_dragging; // the line or bar being dragged
    QPointer<TLine> m_ghost;
    void showGhost(bool horizontal, int at);
};
