#include "utilities/UnitFunction.h"
#include "generator/bootstrap/UnitCreate2.h"
#include <cmath>

QString TFormFunction::trimmed(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

int TFormFunction::fieldCount(const QString& text, QChar separator)
{
    return static_cast<int>(text.count(separator)) + 1;
}

QString TFormFunction::nthField(const QString& text, QChar separator, int n)
{
    if (n == 0)
        return QString();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype pos = text.indexOf(separator, start);
        if (pos < 0)
            return QString();
        start = pos + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return trimmed(text.mid(start, end < 0 ? -1 : end - start));
}

QString TFormFunction::setNthField(const QString& text, QChar separator, int n, const QString& value)
{
    if (text.isEmpty())
        return QString();
    QString out;
    const int count = fieldCount(text, separator);
    for (int i = 1; i <= count; ++i) {
        out += separator;
        out += i == n ? value : nthField(text, separator, i);
    }
    return out.mid(1);
}

QString TFormFunction::getListValue(const QString& text, QChar separator, const QString& name)
{
    QString result;
    const int count = fieldCount(text, separator);
    for (int i = 1; i <= count; ++i) {
        const QString f = nthField(text, separator, i);
        if (nthField(f, QLatin1Char('='), 1) == name)
            result = nthField(f, QLatin1Char('='), 2);
    }
    return result;
}

QString TFormFunction::getStyleValue(const QString& style, const QString& key)
{
    const int count = fieldCount(style, QLatin1Char(';'));
    for (int i = 1; i <= count; ++i) {
        const QString f = trimmed(nthField(style, QLatin1Char(';'), i));
        const qsizetype colon = f.indexOf(QLatin1Char(':'));
        if (colon < 1)
            continue;
        if (trimmed(f.left(colon)) == key)
            return nthField(f, QLatin1Char(':'), 2);
    }
    return QString();
}

bool TFormFunction::inStrings(const QString& text, const QStringList& list)
{
    if (trimmed(text).isEmpty())
        return false;
    return list.contains(text);
}

bool TFormFunction::isInteger(const QString& text)
{
    if (trimmed(text).isEmpty())
        return false;
    qsizetype i = 0;
    if (text[0] == QLatin1Char('-')) {
        if (text.size() < 2)
            return false;
        i = 1;
    }
    for (; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    return true;
}

bool TFormFunction::isFloat(const QString& text)
{
    // The designer's number format: optional sign, digits with "." and an optional exponent;
    // blanks around the number are allowed as by the old conversion.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok;
}

int64_t TFormFunction::ceilFloat(double x)
{
    const double whole = std::trunc(x);
    return static_cast<int64_t>(whole) + (x != whole ? 1 : 0);
}

QString TFormFunction::stripSpaces(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('\t'));
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString TFormFunction::dropLastTwo(const QString& text)
{
    return text.size() <= 2 ? QString() : text.left(text.size() - 2);
}

bool TFormCreate2::nameInList(const QString& name, const QString& list)
{
    try {
        const int count = TFormFunction::fieldCount(list, QLatin1Char(','));
        for (int i = 1; i <= count; ++i)
            if (TFormFunction::nthField(list, QLatin1Char(','), i) == name)
                return true;
        return false;
    } catch (...) {
        return false;
    }
}
