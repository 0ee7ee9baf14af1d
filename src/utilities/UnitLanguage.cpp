/*
 * Needs no loading first: getLangText reads no table or other state.
 */
#include "utilities/UnitLanguage.h"

QString getLangText(const QString& text, int /*id*/)
{
    return text;
}

void loadLangTable() {}
