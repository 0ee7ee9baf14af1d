#pragma once
#include <QString>
#include <ostream>

// Readable texts with their line ends and tabs shown.
inline void PrintTo(const QString& text, std::ostream* os)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    *os << '"' << t.toStdString() << '"';
}
