#include "properties/UnitPropertyMutitextHtml.h"

TFormPropertyMutitextHtml* FormPropertyMutitextHtml = nullptr;

TFormPropertyMutitextHtml::TFormPropertyMutitextHtml(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPropertyMutitextHtml"));
}
