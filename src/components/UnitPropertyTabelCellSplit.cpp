/*
 * Asks how many rows or columns a table cell is to be split into. showModal resets the count and
 * the result text, then runs the dialog; the OK handler stores the outcome in dialogResult and
 * splitCount before closing. The chosen direction is stored nowhere but in the two radio buttons.
 */
#include "components/UnitPropertyTabelCellSplit.h"
#include "components/UnitPropertyTabelForm.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>
#include <QRadioButton>

TFormPropertyTabelCellSplit* FormPropertyTabelCellSplit = nullptr;

TFormPropertyTabelCellSplit::TFormPropertyTabelCellSplit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelCellSplit"));
    QWidget* panel = tabelform::setUp(this, 386, 162);
    LabelSplit = new QLabel(panel);
    LabelSplit->setGeometry(20, 10, 200, 22);
    RadioButtonRow = new QRadioButton(panel);
    RadioButtonRow->setGeometry(40, 36, 80, 22);
    // Both radio buttons have the panel as parent, so Qt keeps them exclusive: checking one clears
    // the other.
    RadioButtonRow->setChecked(true);
    RadioButtonCol = new QRadioButton(panel);
    RadioButtonCol->setGeometry(140, 36, 80, 22);
    LabelRowNum = new QLabel(panel);
    LabelRowNum->setGeometry(20, 66, 60, 22);
    // The range starts at 2, since one part would be no split.
    SpinEditNum = tabelform::spin(panel, 84, 66, 2, 2);
    tabelform::buttons(this, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyTabelCellSplit::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormPropertyTabelCellSplit::ButtonCancelClick);
    // clicked comes from user action, not from setChecked, so code that switches the direction
    // must also update the caption of LabelRowNum.
    connect(RadioButtonRow, &QRadioButton::clicked, this, &TFormPropertyTabelCellSplit::RadioButtonRowClick);
    connect(RadioButtonCol, &QRadioButton::clicked, this, &TFormPropertyTabelCellSplit::RadioButtonColClick);
    // Must come last: it writes to the labels and buttons made above.
    initLanguage();
}

void TFormPropertyTabelCellSplit::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("拆分单元格"), 10047));
    LabelSplit->setText(getLangText(QStringLiteral("把单元格拆分为："), 10244));
    RadioButtonRow->setText(getLangText(QStringLiteral("行"), 10245));
    RadioButtonCol->setText(getLangText(QStringLiteral("列"), 10246));
    LabelRowNum->setText(getLangText(QStringLiteral("行数："), 10240));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

void TFormPropertyTabelCellSplit::FormShow()
{
    // Each showing starts again at 2, while the direction stays as last chosen.
    SpinEditNum->setValue(2);
}

int TFormPropertyTabelCellSplit::showModal()
{
    FormShow();
    // Presets "cancel", because Escape or the title bar closes the dialog without passing through
    // ButtonCancelClick.
    FormActivate();
    return tabelform::showCentred(this);
}

void TFormPropertyTabelCellSplit::ButtonOkClick()
{
    dialogResult = QStringLiteral("ok");
    // Written only on OK, so after a cancel it still holds the earlier count.
    splitCount = SpinEditNum->value();
    accept();
}

void TFormPropertyTabelCellSplit::ButtonCancelClick()
{
    dialogResult = QStringLiteral("cancel");
    reject();
}

void TFormPropertyTabelCellSplit::RadioButtonRowClick()
{
    LabelRowNum->setText(getLangText(QStringLiteral("行数："), 10240));
}

void TFormPropertyTabelCellSplit::RadioButtonColClick()
{
    LabelRowNum->setText(getLangText(QStringLiteral("列数："), 10241));
}
