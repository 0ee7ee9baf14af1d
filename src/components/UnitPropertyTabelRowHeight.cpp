#include "components/UnitPropertyTabelRowHeight.h"

TFormPropertyTabelRowHeight* FormPropertyTabelRowHeight = nullptr;

TFormPropertyTabelRowHeight::TFormPropertyTabelRowHeight(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelRowHeight"));
}
