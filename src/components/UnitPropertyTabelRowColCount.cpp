/*
 * Asks for the row and column counts of a new grid and passes them to OpenPage. The title follows
 * gridKind, which therefore has to be set before showModal. OK first checks the size against the
 * cell limit, and only a grid that fits closes the dialog with "ok".
 */
#include "components/UnitPropertyTabelRowColCount.h"
#include "components/UnitPropertyTabelForm.h"
#include "components/UnitTable.h"
#include "faces/openpage.h"
#include "platform/ui.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>

TFormPropertyTabelRowColCount* FormPropertyTabelRowColCount = nullptr;

TFormPropertyTabelRowColCount::TFormPropertyTabelRowColCount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelRowColCount"));
    QWidget* panel = tabelform::setUp(this, 388, 133);
    LabelRow = new QLabel(panel);
    LabelRow->setGeometry(20, 12, 60, 22);
    SpinEditRow = tabelform::spin(panel, 84, 12, 1, 20);
    LabelCol = new QLabel(panel);
    LabelCol->setGeometry(200, 12, 60, 22);
    // The boxes start at 20 rows by 6 columns, 120 cells, and later showings keep whatever was
    // last entered.
    SpinEditCol = tabelform::spin(panel, 264, 12, 1, 6);
    tabelform::buttons(this, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyTabelRowColCount::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormPropertyTabelRowColCount::ButtonCancelClick);
    initLanguage();
}

void TFormPropertyTabelRowColCount::initLanguage()
{
    // Holds only until the next showing, when FormShow picks the title again.
    setWindowTitle(getLangText(gridKind.isEmpty() ? QStringLiteral("插入列表") : QStringLiteral("插入表格"),
                               gridKind.isEmpty() ? 10868 : 10242));
    LabelRow->setText(getLangText(QStringLiteral("行数："), 10240));
    LabelCol->setText(getLangText(QStringLiteral("列数："), 10241));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormPropertyTabelRowColCount::FormShow()
{
    // One dialog serves several grid kinds, so the title is chosen at each showing; an unlisted
    // kind gets the general table title.
    if (gridKind == QLatin1String("TJList"))
        setWindowTitle(getLangText(QStringLiteral("插入列表"), 10868));
    else if (gridKind == QLatin1String("TJListTable"))
        setWindowTitle(getLangText(QStringLiteral("插入图文表格"), 10869));
    else if (gridKind == QLatin1String("TJDataGrid"))
        setWindowTitle(getLangText(QStringLiteral("插入数据表格"), 10870));
    else
        setWindowTitle(getLangText(QStringLiteral("插入表格"), 10242));
}

int TFormPropertyTabelRowColCount::showModal()
{
    FormShow();
    FormActivate();
    return tabelform::showCentred(this);
}

void TFormPropertyTabelRowColCount::ButtonOkClick()
{
    // Each cell is a control of its own: past the limit the page would stall.
    if (!TJTable::gridFits(SpinEditRow->value(), SpinEditCol->value())) {
        // Each box alone goes up to 9000, so the product has to be checked here: 9000 by 9000
        // would ask for 81,000,000 controls.
        platform::ui::message(getLangText(QStringLiteral("单元格太多：行数乘以列数不能超过"), 0) + QLatin1Char(' ')
                              + QString::number(TJTable::kMaxCells) + QStringLiteral("。"));
        // The dialog stays open with both numbers kept for correction, and dialogResult still
        // reads "cancel".
        return;
    }
    dialogResult = QStringLiteral("ok");
    // Written before accept, so the sizes are in place when showModal returns. With no OpenPage
    // the dialog still ends with "ok", and the numbers remain only in the spin boxes.
    if (OpenPage) {
        OpenPage->newGridRows = SpinEditRow->value();
        OpenPage->newGridCols = SpinEditCol->value();
    }
    accept();
}

void TFormPropertyTabelRowColCount::ButtonCancelClick()
{
    dialogResult = QStringLiteral("cancel");
    reject();
}
