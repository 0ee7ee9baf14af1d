#pragma once
#include <QString>

// The interface language is Chinese for the whole run: the lookup hands back the
// text it is given. The identifier labels the use.
QString getLangText(const QString& text, int id);
void loadLangTable();
