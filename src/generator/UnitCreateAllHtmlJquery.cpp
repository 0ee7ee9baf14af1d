/*
 * Defines the generator's global pointer, null at first, and a constructor that names the object.
 */
#include "generator/UnitCreateAllHtmlJquery.h"

TFormCreateAllHtmlJquery* FormCreateAllHtmlJquery = nullptr;

TFormCreateAllHtmlJquery::TFormCreateAllHtmlJquery(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormCreateAllHtmlJquery"));
}
