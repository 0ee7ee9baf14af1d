/*
 * Cuts separated text into fields and turns text into numbers. Fields are numbered from 1 and come
 * back trimmed. The list, style and name lookups are built on fieldCount and nthField, so a change
 * to how those two count or trim reaches them all. strToInt reports a failure by its result, and
 * toInteger wraps it to throw instead.
 */
#include "utilities/UnitFunction.h"
#include "platform/errors.h"
#include "generator/bootstrap/UnitCreate2.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdint>

QString TFormFunction::trimmed(const QString& text)
{
    const QStringView v = trimmed(QStringView(text));
    return v.size() == text.size() ? text : v.toString();
}

// Cuts code units up to 32, control characters included. A no-break or full-width space lies above
// 32 and stays.
QStringView TFormFunction::trimmed(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

// Empty text counts as one field, so a loop from 1 to the count still runs once.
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
    // For "a, b,c" and n = 2, start is 2 and end is 4, so " b" is cut out and trimmed to "b". The
    // last field has no separator after it and runs to the end of the text.
    const qsizetype end = text.indexOf(separator, start);
    return trimmed(text.mid(start, end < 0 ? -1 : end - start));
}

// Rebuilds the whole text, so the fields that are kept come back trimmed too. An n outside 1 to
// the count changes no value, and empty text stays empty even for n = 1.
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
        // The loop goes on after a match, so the last one wins: "a=1,a=2" gives "2" for a.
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
        // The first match wins here, unlike in getListValue.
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

// Takes digits with an optional "-"; "+5" and " 5" fail. The length has no limit, so passing does
// not mean that the value fits an int.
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
    // The designer's number format: blanks around, optional sign, digits with an
    // optional "." and an optional exponent. No "inf", "nan", hex or thousands.
    static const QRegularExpression form(
        QStringLiteral("^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)? *$"));
    if (!form.match(text).hasMatch())
        return false;
    bool ok = false;
    // The pattern checks the form, this checks the range: "1e999" matches but is too large for a
    // double. The C locale keeps "." as the decimal point whatever the user's settings.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v);
}

int64_t TFormFunction::ceilFloat(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double whole = std::trunc(x);
    // The limit lies just under the int64_t range of about 9.22e18, so the cast below stays in
    // range.
    if (whole >= 9.2e18 || whole <= -9.2e18)
        return whole > 0 ? INT64_MAX : INT64_MIN;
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

// Leading spaces are skipped, trailing ones make it fail. The caller's value is written only on
// success.
bool TFormFunction::strToInt(const QString& text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    if (i >= n)
        return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // Stops a long run of digits before v can overflow. The extra 1 lets 2147483648 through,
        // which is valid only after a "-"; the check after the sign settles that.
        if (v > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

// An empty name is found in an empty list, since that counts as one empty field.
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

int TFormFunction::toInteger(const QString& text)
{
    int value = 0;
    if (!strToInt(text, value))
        throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}
