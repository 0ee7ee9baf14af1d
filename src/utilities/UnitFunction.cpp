/*
 * Defines the FormFunction pointer, initially null; the constructor leaves it unset.
 */
#include "utilities/UnitFunction.h"

TFormFunction* FormFunction = nullptr;

TFormFunction::TFormFunction(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormFunction"));
}
