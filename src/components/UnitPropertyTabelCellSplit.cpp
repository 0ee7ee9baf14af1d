#include "components/UnitPropertyTabelCellSplit.h"

TFormPropertyTabelCellSplit* FormPropertyTabelCellSplit = nullptr;

TFormPropertyTabelCellSplit::TFormPropertyTabelCellSplit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyTabelCellSplit"));
}
