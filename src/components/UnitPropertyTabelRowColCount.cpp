#include "components/UnitPropertyTabelRowColCount.h"

TFormPropertyTabelRowColCount* FormPropertyTabelRowColCount = nullptr;

TFormPropertyTabelRowColCount::TFormPropertyTabelRowColCount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelRowColCount"));
}
