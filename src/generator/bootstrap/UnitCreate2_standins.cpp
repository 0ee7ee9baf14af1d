/*
 * Yields a lone carriage return as body, whatever the argument, and adds no CSS.
 */
#include "generator/bootstrap/UnitCreate2Run.h"

QString TFormCreate2Run::createBodyHtml(const QString&)
{
    return QStringLiteral("\r");
}

void TFormCreate2Run::createPageCss() {}
