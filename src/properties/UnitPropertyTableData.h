/*
 * Declares a dialog that sketches a table, with accessors that read its private model and count
 * the header row and column too.
 */
#pragma once
#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

// Data-table dialog ("数据表格"): a sketch grid of chosen size; it reads and writes nothing.
class TFormPropertyDataTable : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropertyDataTable(QWidget* parent = nullptr);
    static int openEditor();

    void buildGrid(); // "应用"
    // The column comes first; an untouched or cleared cell gives an empty string.
    QString cell(int col, int row) const;
    int gridRows() const;
    int gridCols() const;

    QWidget* PanelTop = nullptr;
    QLabel* LabelRow = nullptr;
    QLabel* LabelCol = nullptr;
    QSpinBox* SpinEditRow = nullptr;
    QSpinBox* SpinEditCol = nullptr;
    QPushButton* ButtonChange = nullptr;
    QTableView* StringGrid = nullptr;
    QMenu* PopupMenuGrid = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Created in the constructor with the dialog as parent, so Qt deletes it.
    class TableDataSketchModel* m_model = nullptr;
};
