/*
 * Converts pixels to font sizes, works out text widths and reads picture sizes. getImageSize
 * throws when it cannot tell a size, and the two picture functions built on it turn that into a
 * fixed fallback.
 */
#include "faces/openproject.h"
#include "faces/program.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "utilities/UnitFontSizeMap.h"
#include "utilities/UnitFunction.h"
#include "utilities/guarded.h"
#include <QImage>
#include <QImageReader>
#include <QLabel>

int TFormFunction::pxToFontSize(const QString& px)
{
    if (trimmed(px).isEmpty())
        return OpenProject && OpenProject->isJsFrame(QStringLiteral("Mobile_Html5_MUI,Bootstrap")) ? 9 : 8;
    int v = 0;
    if (!strToInt(px, v))
        return 8;
    // Past the end of the map a formula takes over: for 1200 it gives 1200 - 3 - 100 = 1097.
    if (v > FontSizeMapMax)
        return static_cast<int>(v - 3 - platform::roundHalfEven(v / 12.0));
    // The map rises strictly and entry 1000 is far above 1000: a k is always found.
    int lo = 1, hi = FontSizeMapMax;
    // Halves the range until it holds the smallest size whose entry reaches v.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (fontSizeMapEntry(mid) >= v)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

int TFormFunction::estimateTextWidth(const QString& text, int size)
{
    const int n = platform::gbkByteLength(text);
    if (n == 0)
        return 16;
    // For size 18 and 4 bytes, a is 18 + 3 + 3 = 24 and c is 1, so the width is 4 + 48 + 5 = 57.
    const int64_t a = size + platform::roundHalfEven(size / 6.0) + 3;
    const int64_t c = a / 10 - 1; // whole part, cut toward zero
    return static_cast<int>(platform::roundHalfEven(double(n) * c + double(n) * a / 2.0) + 5);
}

int TFormFunction::getTextWidth(const QString& text)
{
    return Program ? Program->measureTextWidth(text) : 0;
}

void getImageSize(const QString& file, uint16_t& width, uint16_t& height)
{
    width = 0;
    height = 0;
    if (file.isEmpty())
        throw platform::EFileError(QStringLiteral("No picture file given"));
    QImageReader reader(platform::fs::native(file));
    // Keeps read() from turning the picture by its stored orientation, so both ways below give the
    // stored width and height.
    reader.setAutoTransform(false);
    QSize size;
    if (reader.canRead()) {
        size = reader.size();
        if (!size.isValid()) // a format that tells its size only by decoding
            size = reader.read().size();
    }
    if (!size.isValid())
        throw platform::EFileError(QStringLiteral("Cannot read the picture \"%1\": %2").arg(file, reader.errorString()));
    width = static_cast<uint16_t>(size.width() & 0xFFFF);
    height = static_cast<uint16_t>(size.height() & 0xFFFF);
}

int TFormFunction::scaledImageHeight(const QString& file, int width)
{
    // Gives 1 if the picture cannot be read and -1 if a side is 0. A picture of 200 by 100 at
    // width 50 gives 25.
    return silently(1, [&] {
        uint16_t w = 0, h = 0;
        getImageSize(file, w, h);
        if (w > 0 && h > 0)
            return static_cast<int>(platform::roundHalfEven(double(width) * h / w));
        return -1;
    });
}

void TFormFunction::getImageSizeOrDefault(const QString& file, uint16_t& width, uint16_t& height)
{
    width = 50;
    height = 50;
    if (file.isEmpty())
        return;
    // Separate variables are needed because getImageSize sets its results to 0 before it throws,
    // which would wipe the defaults.
    uint16_t w = 0, h = 0;
    if (silently(false, [&] {
            getImageSize(file, w, h);
            return true;
        })) {
        width = w;
        height = h;
    }
}
