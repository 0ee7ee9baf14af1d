#include "generator/UnitCreateChart.h"

TFormCreateChart* FormCreateChart = nullptr;

TFormCreateChart::TFormCreateChart(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormCreateChart"));
}
