#include "libraries/UnitComponentPreview.h"

TFormComponentPreview* FormComponentPreview = nullptr;

TFormComponentPreview::TFormComponentPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormComponentPreview"));
}
