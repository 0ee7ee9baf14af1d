/*
 * Asks for a column width between 1 and 9000. showModal presets the result to "cancel" and blocks
 * until the dialog closes; OK then leaves the number in colWidth.
 */
#include "components/UnitPropertyTabelColWidth.h"
#include "components/UnitPropertyTabelForm.h"
#include "utilities/UnitLanguage.h"
#include <QLabel>

TFormPropertyTabelColWidth* FormPropertyTabelColWidth = nullptr;

TFormPropertyTabelColWidth::TFormPropertyTabelColWidth(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelColWidth"));
    QWidget* panel = tabelform::setUp(this, 373, 168);
    LabelName = new QLabel(panel);
    LabelName->setGeometry(20, 30, 60, 22);
    // 80 is only the first value: showModal does not reset the box, so it reopens with the last
    // entry, even one that was cancelled.
    SpinEditNum = tabelform::spin(panel, 84, 30, 1, 80);
    tabelform::buttons(this, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormPropertyTabelColWidth::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormPropertyTabelColWidth::ButtonCancelClick);
    initLanguage();
}

void TFormPropertyTabelColWidth::initLanguage()
{
    setWindowTitle(getLangText(QStringLiteral("列宽"), 10057));
    LabelName->setText(getLangText(QStringLiteral("列宽："), 10243));
    ButtonOk->setText(getLangText(QStringLiteral("确定"), 10170));
    ButtonCancel->setText(getLangText(QStringLiteral("取消"), 10171));
}

int TFormPropertyTabelColWidth::showModal()
{
    // Closing by Escape or the title bar skips both button handlers, so the result must already
    // read "cancel".
    FormActivate();
    return tabelform::showCentred(this);
}

void TFormPropertyTabelColWidth::ButtonOkClick()
{
    dialogResult = QStringLiteral("ok");
    // Stored before accept, so it is in place when showModal returns.
    colWidth = SpinEditNum->value();
    accept();
}

void TFormPropertyTabelColWidth::ButtonCancelClick()
{
    dialogResult = QStringLiteral("cancel");
    reject();
}
