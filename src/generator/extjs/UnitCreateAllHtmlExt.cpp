/*
 * Defines the global form pointer as null; the constructor leaves it unset.
 */
#include "generator/extjs/UnitCreateAllHtmlExt.h"

TFormCreateAllHtmlExt* FormCreateAllHtmlExt = nullptr;

TFormCreateAllHtmlExt::TFormCreateAllHtmlExt(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormCreateAllHtmlExt"));
}
