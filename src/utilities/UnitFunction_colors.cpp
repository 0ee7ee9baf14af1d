/*
 * Converts colours between HTML text, separate decimal components and one number with red in the
 * lowest byte. The parsers signal bad digits by throwing EConvertError, which htmlColorToColor
 * turns into 0 through guarded. isColorTextWrong checks typed text beforehand, since a failed
 * conversion could not be told from black.
 */
#include "utilities/UnitFunction.h"
#include "utilities/UnitLanguage.h"
#include "utilities/guarded.h"
#include "platform/errors.h"
#include <algorithm>
#include "platform/ui.h"

namespace {

// Digits are checked one by one because toUInt in base 16 would also accept blanks around the
// number or a "0x" prefix.
uint32_t hexValue(const QString& digits)
{
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                    || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'$%1' is not a valid integer value").arg(digits));
    return digits.toUInt(nullptr, 16);
}

} // namespace

uint32_t TFormFunction::htmlColorToColor(const QString& text)
{
    return guarded(327, uint32_t(0), [&]() -> uint32_t {
        if (text.isEmpty())
            return 0;
        if (text[0] == QLatin1Char('#')) {
            QString t = text;
            // Short form doubles each digit: "#F80" becomes "#FF8800", which is then read as
            // 0088FF.
            if (t.size() == 4)
                t = QStringLiteral("#") + t[1] + t[1] + t[2] + t[2] + t[3] + t[3];
            // Blue, green, red: red lands in the lowest byte. Positions past the end add nothing.
            return hexValue(t.mid(5, 2) + t.mid(3, 2) + t.mid(1, 2));
        }
        // For "rgba(255,136,0,0.5)" the first comma field is "rgba(255", and its second part at
        // the bracket is "255". The fourth field, the opacity, is dropped.
        const QString red = nthField(nthField(text, QLatin1Char(','), 1), QLatin1Char('('), 2);
        const QString green = nthField(text, QLatin1Char(','), 2);
        const QString blue = nthField(text, QLatin1Char(','), 3);
        return rgbToColor(red, green, blue);
    });
}

QString TFormFunction::colorToHex(uint32_t color)
{
    // Each component is padded to two digits, so 0x0088FF gives "#FF8800" and 0 gives "#000000".
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

uint32_t TFormFunction::rgbToColor(const QString& red, const QString& green, const QString& blue)
{
    // The mask keeps a component from spilling into its neighbour: 256 becomes 0 and -1 becomes
    // 255.
    const uint32_t r = static_cast<uint32_t>(TFormFunction::toInteger(red)) & 0xFF;
    const uint32_t g = static_cast<uint32_t>(TFormFunction::toInteger(green)) & 0xFF;
    const uint32_t b = static_cast<uint32_t>(TFormFunction::toInteger(blue)) & 0xFF;
    return r + g * 256 + b * 65536;
}

// Bits above the third byte are ignored.
void TFormFunction::colorToRgb(uint32_t color, QString& red, QString& green, QString& blue)
{
    red = QString::number(color & 0xFF);
    green = QString::number((color >> 8) & 0xFF);
    blue = QString::number((color >> 16) & 0xFF);
}

bool TFormFunction::isRgba(const QString& text)
{
    // Tests the first four letters in either case, not the rest of the form.
    return text.left(4).toLower() == QLatin1String("rgba");
}

bool TFormFunction::isColorTextWrong(const QString& text)
{
    // A "#" form must be hex digits too: anything else would be stored and then read as black.
    bool acceptable;
    // Blank text is allowed, meaning no colour. Testing it first also ensures that text[0] exists
    // below.
    if (trimmed(text).isEmpty())
        acceptable = true;
    else if (text[0] == QLatin1Char('#'))
        acceptable = (text.size() == 4 || text.size() == 7) &&
                     std::all_of(text.begin() + 1, text.end(), [](QChar c) {
                         const char16_t u = c.unicode();
                         return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
                     });
    else
        acceptable = isRgba(text) && fieldCount(text, QLatin1Char(',')) == 4;
    // The result is inverted: true means refused, and the user has already been told.
    if (acceptable)
        return false;
    platform::ui::message(getLangText(QStringLiteral("格式不正确！正确格式：#FFF000或rgba(255,255,0,0.8)！"), 10501));
    return true;
}
