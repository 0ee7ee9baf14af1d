/*
 * Builds a dialog with a resizable scratch table whose cells live in a sparse hash rather than in
 * a full array. The view asks the model for text and header colouring, and edits come back through
 * setData into the same hash. Applying the two spin box values runs buildGrid, which resets the
 * model, dropping whatever was typed, and then writes the numbering into row 0 and column 0. Those
 * header cells are ordinary cells of the model, so the model is one row and one column larger than
 * the chosen size.
 */
#include "properties/UnitPropertyTableData.h"
#include "faces/program.h"
#include "properties/texteditors_support.h"
#include "utilities/UnitLanguage.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

// Cells kept by position: the grid may be 9000 by 9000 and holds only what was typed.
class TableDataSketchModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // A valid parent is a cell, and cells of a table have no children, so both counts are 0 for
    // it.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Row 0 and column 0 count as headers, but the colouring below waits for m_built, so the
        // first blank grid looks uniform.
        const bool header = index.row() == 0 || index.column() == 0;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_cells.value(key(index.column(), index.row()));
        case Qt::BackgroundRole:
            return header && m_built ? QVariant(QColor(0xCE, 0xDD, 0xF0)) : QVariant();
        case Qt::TextAlignmentRole:
            return header && m_built ? QVariant(Qt::AlignCenter) : QVariant();
        default:
            return {};
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Only edit-role writes to a real cell are taken; false tells the view that nothing was
        // stored.
        if (role != Qt::EditRole || !index.isValid())
            return false;
        put(index.column(), index.row(), value.toString());
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    // Bracketing the change in begin and end calls makes the view drop its old indexes and ask for
    // the new size. The typed cells go with it, so callers fill headers afterwards.
    void reset(int rows, int cols, bool built)
    {
        beginResetModel();
        m_rows = rows;
        m_cols = cols;
        m_built = built;
        m_cells.clear();
        endResetModel();
    }
    // Empty text removes the entry instead of storing it, so clearing a cell frees its place in
    // the hash. No signal is sent from here; setData emits dataChanged itself.
    void put(int col, int row, const QString& text)
    {
        if (text.isEmpty())
            m_cells.remove(key(col, row));
        else
            m_cells.insert(key(col, row), text);
    }
    QString at(int col, int row) const { return m_cells.value(key(col, row)); }

private:
    // Packs the row into the upper and the column into the lower 32 bits: column 2, row 3 gives 3
    // * 4294967296 + 2 = 12884901890. Casting to quint32 first keeps a negative column from
    // spreading its sign bits over the row.
    static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    int m_rows = 5;
    int m_cols = 5;
    bool m_built = false;
    QHash<quint64, QString> m_cells;
};

TFormPropertyDataTable::TFormPropertyDataTable(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyDataTable"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(getLangText(QStringLiteral("数据表格"), 0));
    PanelTop = new QWidget(this);
    LabelRow = new QLabel(getLangText(QStringLiteral("行数："), 10240), PanelTop);
    LabelRow->setGeometry(12, 12, 50, 20);
    SpinEditRow = new QSpinBox(PanelTop);
    SpinEditRow->setObjectName(QStringLiteral("SpinEditRow"));
    // The lower limit of 1 means buildGrid can count on at least one row and one column besides
    // the headers.
    SpinEditRow->setRange(1, 9000);
    SpinEditRow->setValue(6);
    SpinEditRow->setGeometry(64, 10, 80, 22);
    LabelCol = new QLabel(getLangText(QStringLiteral("列数："), 10241), PanelTop);
    LabelCol->setGeometry(160, 12, 50, 20);
    SpinEditCol = new QSpinBox(PanelTop);
    SpinEditCol->setObjectName(QStringLiteral("SpinEditCol"));
    SpinEditCol->setRange(1, 9000);
    SpinEditCol->setValue(4);
    SpinEditCol->setGeometry(212, 10, 80, 22);
    ButtonChange = new QPushButton(getLangText(QStringLiteral("应用"), 0), PanelTop);
    ButtonChange->setObjectName(QStringLiteral("ButtonChange"));
    ButtonChange->setGeometry(308, 9, 75, 25);

    m_model = new TableDataSketchModel(this);
    StringGrid = new QTableView(PanelTop);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setModel(m_model);
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);

    // The entries are there to sketch with; they do nothing of their own.
    PopupMenuGrid = new QMenu(this);
    for (const char* entry : {"增加行", "插入行", "删除行", "增加列", "插入列", "删除列", "-", "设置行高", "设置列宽", "-",
                              "剪切", "复制", "粘贴", "-", "复制单元格", "粘贴单元格", "-", "清空"}) {
        if (QLatin1String(entry) == QLatin1String("-"))
            PopupMenuGrid->addSeparator();
        else
            PopupMenuGrid->addAction(getLangText(QString::fromUtf8(entry), 0));
    }
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view reports this position in viewport coordinates, so the mapping goes through the
    // viewport and not the table itself.
    connect(StringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuGrid->popup(StringGrid->viewport()->mapToGlobal(at)); });

    ButtonOk = new QPushButton(getLangText(QStringLiteral("确定"), 10170), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->resize(75, 25);
    ButtonCancel = new QPushButton(getLangText(QStringLiteral("取消"), 10171), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->resize(75, 25);
    connect(ButtonChange, &QPushButton::clicked, this, &TFormPropertyDataTable::buildGrid);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(656, 443);
}

int TFormPropertyDataTable::openEditor()
{
    // The dialog is a local object, so its grid content ends with this call; only the result code
    // is returned.
    TFormPropertyDataTable dialog(Program->mainForm());
    return texteditors::showCentred(&dialog);
}

void TFormPropertyDataTable::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The lower limits keep sizes positive in a tiny window. At 656 by 443 the panel is 367 high,
    // the grid 625 by 312, and the buttons sit at y 372.
    PanelTop->setGeometry(0, 0, w, std::max(60, h - 76));
    StringGrid->setGeometry(8, 45, std::max(10, w - 31), std::max(10, PanelTop->height() - 55));
    ButtonOk->move(w - 180, h - 71);
    ButtonCancel->move(w - 100, h - 71);
}

// With 6 rows and 4 columns the model becomes 7 by 5. Column 0 then reads blank, the title text, 1
// to 5, and row 0 numbers the columns 1 to 4. With a single row the first loop does not run and
// only the title row is left.
void TFormPropertyDataTable::buildGrid()
{
    const int rows = SpinEditRow->value();
    const int cols = SpinEditCol->value();
    StringGrid->setShowGrid(true);
    StringGrid->horizontalHeader()->setDefaultSectionSize(120);
    m_model->reset(rows + 1, cols + 1, true);
    m_model->put(0, 1, getLangText(QStringLiteral("标题"), 0));
    for (int r = 2; r <= rows; ++r)
        m_model->put(0, r, QString::number(r - 1));
    for (int c = 1; c <= cols; ++c)
        m_model->put(c, 0, QString::number(c));
    // Collapses the row of column numbers on screen; cell() still returns them.
    StringGrid->setRowHeight(0, 0);
}

QString TFormPropertyDataTable::cell(int col, int row) const { return m_model->at(col, row); }
int TFormPropertyDataTable::gridRows() const { return m_model->rowCount(); }
int TFormPropertyDataTable::gridCols() const { return m_model->columnCount(); }
