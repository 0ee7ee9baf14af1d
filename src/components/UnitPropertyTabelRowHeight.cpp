/*
 * Runs a modal dialog that asks for one row height. showModal resets dialogResult to "cancel"
 * before the window appears, so closing it without either button still reads as a cancel. The OK
 * handler stores the result and the height before accept ends the modal loop.
 */
#include "components/UnitPropertyTabelRowHeight.h"
#include "components/UnitPropertyTabelForm.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>

TFormPropertyTabelRowHeight* FormPropertyTabelRowHeight = nullptr;

TFormPropertyTabelRowHeight::TFormPropertyTabelRowHeight(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelRowHeight"));
    QWidget* panel = tabelform::setUp(this, 361, 162);
    LabelName = new QLabel(panel);
    LabelName->setGeometry(20, 30, 60, 22);
    SpinEditNum = tabelform::spin(panel, 84, 30, 1, 22);
    tabelform::buttons(this, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyTabelRowHeight::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormPropertyTabelRowHeight::ButtonCancelClick);
    initLanguage();
}

void TFormPropertyTabelRowHeight::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("行高"), 10056));
    LabelName->setText(getLangText(QStringLiteral("行高："), 10239));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

int TFormPropertyTabelRowHeight::showModal()
{
    FormActivate();
    return tabelform::showCentred(this);
}

void TFormPropertyTabelRowHeight::ButtonOkClick()
{
    dialogResult = QStringLiteral("ok");
    // rowHeight changes on OK alone; after a cancel it still holds the last accepted height, so
    // callers must check dialogResult first.
    rowHeight = SpinEditNum->value();
    accept();
}

void TFormPropertyTabelRowHeight::ButtonCancelClick()
{
    dialogResult = QStringLiteral("cancel");
    reject();
}
