#pragma once
#include <QDialog>
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

// Chart data editor ("图表数据") of the first selected TJChart; created per use by the sheet.
// It reads the chart's chartData itself; on OK the binding's writeXmlChartData reads this
// dialog's controls (through FormPropertyChartData) and rewrites the section.
class TFormPropertyChartData : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyChartData(QWidget* parent = nullptr);
    ~TFormPropertyChartData() override;

    // Opens the editor for the first selected component, as the sheet's "..." does.
    static int openEditor();
    // Loads the chart's data, then shows the dialog modally.
    int showModal();

    void setUiTexts();
    void loadChartData();
    void applyChartData(); // "确定"

    // Grid cell text by column (0 to 2) and row (0 = header strip, data from 1); "" outside.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    int gridRowCount() const;
    // Last row, from the bottom, with a non-blank cell; 0 when every row is blank.
    int lastDataRow() const;

    void copyCells();
    void cutCells();
    void pasteCells();
    void deleteCells();
    void clearCells();
    void clearAll();
    void insertRow();
    void deleteRows();
    void selectAllCells();

    // The tracked rectangle (left column, top row, right column, bottom row).
    QRect trackedRect() const;
    // Sets the rectangle the commands act on, as a mouse selection from anchor to end does.
    void trackCells(int anchorRow, int anchorCol, int endRow, int endCol);

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBoxType1 = nullptr;
    QComboBox* ComboBoxType2 = nullptr;
    QComboBox* ComboBoxType3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTableWidget* StringGrid = nullptr;
    QMenu* PopupMenuGrid = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QWidget* PanelTop = nullptr;
    QWidget* PanelBottom = nullptr;

    int anchorRow = 0, anchorCol = 0;
    int endRow = 0, endCol = 0;
    bool dragging = false;
    QRect selectionRect; // last selection given to the grid (columns as x, rows as y)
    int dataRowCount = 0; // set by OK just before the binding reads the grid

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeColumns();
    void selectRect(int left, int top, int right, int bottom);
    void applyRectangleRule(bool final);
    // Moves the tracked rows up over the tracked cells of columns left..right.
    void removeTracked(int left, int right);
    bool editing() const;
    bool gridMouse(QEvent* event);
    bool gridKey(QEvent* event, bool inEditor);
};

// The chart data editor while it is open; nullptr otherwise.
extern TFormPropertyChartData* FormPropertyChartData;
