/*
 * Turns plain text into HTML, numbers into list prefixes and file times into six-digit dates.
 * textToParagraphs chains escapeHtml, toFullWidth and the field helpers, in an order that matters.
 * numberingPrefix picks a number maker by the style's place in numberingStyles, the table that
 * isNumberingStyle also checks; a number outside a maker's range gives empty text. getFileDate
 * writes the form that isShortDate accepts and laterDate compares.
 */
#include "utilities/UnitFunction.h"
#include "platform/paths.h"
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

QString TFormFunction::escapeTags(const QString& text)
{
    // Most texts hold no sign to escape: they come back as they are, with nothing made.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u'<' || c == u'>'; }))
        return text;
    // Any "&" is left alone, so entities already in the text survive, unlike in escapeHtml.
    QString t = text;
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return t;
}

QString TFormFunction::escapeHtml(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u'&' || c == u'"' || c == u'<' || c == u'>'; }))
        return text;
    // "&" first, so the entities made below are not escaped again.
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return t;
}

QString TFormFunction::toFullWidth(const QString& text)
{
    // No replacement below makes a sign that a later one looks for, so nothing is changed twice.
    QString t = text;
    t.replace(QLatin1String("$."), QLatin1String("$ "));
    t.replace(QLatin1Char('<'), QStringLiteral("《"));
    t.replace(QLatin1Char('>'), QStringLiteral("》"));
    t.replace(QLatin1String("//"), QStringLiteral("/\u3000/"));
    t.replace(QLatin1Char('('), QStringLiteral("（"));
    t.replace(QLatin1Char(')'), QStringLiteral("）"));
    t.replace(QLatin1Char('\''), QStringLiteral("\u201C"));
    t.replace(QLatin1Char('"'), QStringLiteral("\u201C"));
    return t;
}

QString TFormFunction::textToParagraphs(const QString& text)
{
    // Escaping comes first: toFullWidth would otherwise turn "<" and ">" into full-width marks and
    // leave none to escape.
    QString t = toFullWidth(escapeHtml(text));
    // With "\r" gone, a "\r\n" pair counts as one line break.
    t.remove(QLatin1Char('\r'));
    const QChar lf = QLatin1Char('\n');
    const int count = fieldCount(t, lf);
    // A single line comes back without paragraph tags and untrimmed. Otherwise each line becomes a
    // trimmed paragraph, blank ones too: "a\nb\n" makes three.
    if (count <= 1)
        return t;
    QString out;
    for (int i = 1; i <= count; ++i)
        out += QLatin1String("<p>") + nthField(t, lf, i) + QLatin1String("</p>");
    return out;
}

QString TFormFunction::makeTabs(int n)
{
    return n > 0 ? QString(n, QLatin1Char('\t')) : QString();
}

namespace {

// numberingPrefix picks by position in this table, so moving an entry changes which prefix a style
// gets.
const QString numberingStyles[] = {
    QStringLiteral("1."), QStringLiteral("1)"),  QStringLiteral("1、"), QStringLiteral("一、"), QStringLiteral("(一)"),
    QStringLiteral("A."), QStringLiteral("a."), QStringLiteral("a)"),  QStringLiteral("I."),   QStringLiteral("(I)"),
};

QString letterNumber(int n, char first)
{
    if (n <= 0)
        return QString();
    // The letter is repeated once more after each round of 26: 1 gives "A", 26 gives "Z", 27 gives
    // "AA" and 28 gives "BB".
    const QChar letter = QLatin1Char(static_cast<char>(first + (n - 1) % 26));
    return QString(n / 26 + (n % 26 != 0 ? 1 : 0), letter);
}

} // namespace

bool TFormFunction::isNumberingStyle(const QString& text)
{
    for (const QString& s : numberingStyles)
        if (s == text)
            return true;
    return false;
}

// For n = 12 the styles give, among others, "12.", "十二、", "L." and "XII.". An unknown style gives
// empty text.
QString TFormFunction::numberingPrefix(int n, const QString& style)
{
    const QString N = QString::number(n);
    if (style == numberingStyles[0])
        return N + QLatin1Char('.');
    if (style == numberingStyles[1])
        return N + QLatin1Char(')');
    if (style == numberingStyles[2])
        return N + QStringLiteral("、");
    if (style == numberingStyles[3])
        return chineseNumber(n) + QStringLiteral("、");
    if (style == numberingStyles[4])
        return QLatin1Char('(') + chineseNumber(n) + QLatin1Char(')');
    if (style == numberingStyles[5])
        return upperLetterNumber(n) + QLatin1Char('.');
    if (style == numberingStyles[6])
        return lowerLetterNumber(n) + QLatin1Char('.');
    if (style == numberingStyles[7])
        return lowerLetterNumber(n) + QLatin1Char(')');
    if (style == numberingStyles[8])
        return romanNumber(n) + QLatin1Char('.');
    if (style == numberingStyles[9])
        return QLatin1Char('(') + romanNumber(n) + QLatin1Char(')');
    return QString();
}

QString TFormFunction::upperLetterNumber(int n)
{
    return letterNumber(n, 'A');
}

QString TFormFunction::lowerLetterNumber(int n)
{
    return letterNumber(n, 'a');
}

QString TFormFunction::chineseNumber(int n)
{
    static const QString digits = QStringLiteral("一二三四五六七八九");
    if (n <= 0 || n >= 100)
        return QString();
    // From 10 to 19 no digit stands before the ten: 12 gives 十二, while 20 gives 二十 and 21 gives
    // 二十一.
    const int tens = n / 10, units = n % 10;
    QString out;
    if (tens == 1)
        out = QStringLiteral("十");
    else if (tens > 1)
        out = digits[tens - 1] + QStringLiteral("十");
    if (units > 0)
        out += digits[units - 1];
    return out;
}

QString TFormFunction::romanNumber(int n)
{
    // Must stay sorted from large to small, with pairs such as "CM" in their place: taking the
    // largest value that fits is then enough, and 1994 goes M, CM, XC, IV.
    static const struct {
        int value;
        const char* letters;
    } pairs[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                 {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString out;
    for (const auto& p : pairs) {
        while (n >= p.value) {
            out += QLatin1String(p.letters);
            n -= p.value;
        }
    }
    return out;
}

QString TFormFunction::getFileDate(const QString& file)
{
    if (file.isEmpty())
        return QString();
    const QFileInfo fi(platform::fs::native(file));
    if (!fi.exists() || !fi.isFile())
        return QString();
    const QDateTime modified = fi.lastModified();
    // The day is taken in local time, so the same file can show another date in another time zone.
    return modified.isValid() ? modified.toLocalTime().toString(QStringLiteral("yyMMdd")) : QString();
}

// Checks the form and rough ranges only: "230231" passes although February has no day 31.
// laterDate catches that through QDate.
bool TFormFunction::isShortDate(const QString& text)
{
    if (text.size() != 6)
        return false;
    const QString yy = text.mid(0, 2), mm = text.mid(2, 2), dd = text.mid(4, 2);
    if (!isInteger(yy) || !isInteger(mm) || !isInteger(dd))
        return false;
    const int month = mm.toInt(), day = dd.toInt();
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Of two real dates the later one is returned, and a tie gives a. If either is no real day, a is
// returned. If just one has the short form, that one is returned; if neither has, empty text.
QString TFormFunction::laterDate(const QString& a, const QString& b)
{
    const bool aShort = isShortDate(a), bShort = isShortDate(b);
    if (aShort && bShort) {
        // The year part may be "-1", which passes the short-date test but makes no year.
        auto toDate = [](const QString& t) {
            int year = 0;
            // The century is fixed, so year part "24" means 2024. A part of "-1" makes "20-1",
            // which isInteger refuses.
            if (!isInteger(QStringLiteral("20") + t.left(2)) || !strToInt(QStringLiteral("20") + t.left(2), year))
                return QDate();
            return QDate(year, t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
        };
        const QDate da = toDate(a), db = toDate(b);
        if (!da.isValid() || !db.isValid())
            return a;
        return da >= db ? a : b;
    }
    if (aShort)
        return a;
    if (bShort)
        return b;
    return QString();
}
