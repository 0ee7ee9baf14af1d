/*
 * Creates blank canvases, draws text on them and writes finished images to disk. save() picks the
 * encoder from the file's extension and ends the process when a write fails, so its callers get no
 * result to check. GIF goes through writeGif(), which reduces the image to palette indices, lets
 * lzw() pack them and builds the whole file in memory before opening the target.
 */
#include "draw.h"
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <cstdlib>

namespace imagegen {

QImage blank(int w, int h, const QColor& bg)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so the fill is needed even for a transparent canvas.
    img.fill(bg.isValid() ? bg : QColor(Qt::transparent));
    return img;
}

void save(const QImage& img, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString ext = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (ext == QLatin1String("gif"))
        ok = writeGif(img, path);
    else if (ext == QLatin1String("bmp"))
        ok = img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        ok = img.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 90);
    else
        ok = img.save(path, "PNG");
    if (!ok) {
        std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void text(QPainter& p, const QRectF& r, const QString& s, const QColor& c, qreal px, bool bold, int flags)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // Pixel size, unlike point size, does not depend on the device's resolution. Qt rejects sizes
    // below 1, so 0.3, which rounds to 0, is raised to 1.
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(bold);
    // The caller's font and pen come back afterwards, so text() can be called in the middle of a
    // drawing.
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, s);
    p.restore();
}

namespace {

// GIF's variable-length LZW with a clear code at the start and whenever the
// table is full.
QByteArray lzw(const QByteArray& pixels, int minCodeSize)
{
    QByteArray out;
    quint32 bitBuffer = 0;
    int bitCount = 0;
    // With a minimum size of 8, codes 0 to 255 are pixels, 256 clears, 257 ends, and new strings
    // start at 258 in 9-bit codes.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int codeSize = minCodeSize + 1;
    int next = end + 1;
    QHash<quint32, int> table;
    // Codes are packed lowest bit first. At most 7 bits wait between calls, so adding a 12-bit
    // code needs 19 of the 32 bits.
    auto putCode = [&](int code) {
        bitBuffer |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            out.append(char(bitBuffer & 0xFF));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    putCode(clear);
    int prefix = -1;
    for (char ch : pixels) {
        const int k = quint8(ch);
        if (prefix < 0) {
            prefix = k;
            continue;
        }
        // A string is keyed by the code of its prefix and one more pixel; codes stay below 4096,
        // so 20 bits hold both without collisions.
        const quint32 key = (quint32(prefix) << 8) | quint32(k);
        const auto it = table.constFind(key);
        if (it != table.constEnd()) {
            prefix = it.value();
            continue;
        }
        putCode(prefix);
        if (next < 4096) {
            table.insert(key, next++);
            // A reader adds each entry one code later than this loop, so the width grows from 9 to
            // 10 bits only once code 512 is assigned (next is 513), not at 511.
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            putCode(clear);
            table.clear();
            codeSize = minCodeSize + 1;
            next = end + 1;
        }
        prefix = k;
    }
    if (prefix >= 0)
        putCode(prefix);
    putCode(end);
    if (bitCount > 0)
        out.append(char(bitBuffer & 0xFF));
    return out;
}

void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

bool writeGif(const QImage& source, const QString& path)
{
    // Our drawings use few colours: keep them exact when they fit the palette.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    // Maps colour to palette index, numbered by first appearance. Counting stops at the 257th
    // colour, which is enough to know that the palette overflows.
    QHash<QRgb, int> exact;
    for (int y = 0; y < rgb.height() && exact.size() <= 256; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && exact.size() <= 256; ++x)
            if (!exact.contains(line[x] | 0xFF000000u))
                exact.insert(line[x] | 0xFF000000u, int(exact.size()));
    }
    QList<QRgb> colours(exact.size());
    for (auto it = exact.constBegin(); it != exact.constEnd(); ++it)
        colours[it.value()] = it.key();
    if (exact.size() > 256) {
        // Antialiased drawings: the 256 commonest colours stay exact (flat areas keep
        // their colour), every other pixel takes the nearest of them.
        QHash<QRgb, int> counts;
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                ++counts[line[x] | 0xFF000000u];
        }
        QList<QPair<int, QRgb>> byCount;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            byCount.append({it.value(), it.key()});
        // Ties go by colour value because QHash has no stable order; otherwise the palette could
        // differ between runs.
        std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        exact.clear();
        colours.clear();
        for (int i = 0; i < 256; ++i) {
            exact.insert(byCount[i].second, i);
            colours.append(byCount[i].second);
        }
        // The rarer colours join the map too, sharing the index of the nearest kept colour by
        // squared RGB distance, so the pixel loop below finds each colour it looks up.
        for (int i = 256; i < byCount.size(); ++i) {
            const QRgb c = byCount[i].second;
            int best = 0;
            long bestDistance = -1;
            for (int k = 0; k < 256; ++k) {
                const QRgb p = colours[k];
                const long dr = qRed(c) - qRed(p), dg = qGreen(c) - qGreen(p), db = qBlue(c) - qBlue(p);
                const long distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
            exact.insert(c, best);
        }
    }
    QImage img(rgb.size(), QImage::Format_Indexed8);
    img.setColorTable(colours);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = img.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(exact.value(in[x] | 0xFF000000u));
    }
    // The header announces 256 entries, so a shorter palette is padded with black.
    colours.resize(256, qRgb(0, 0, 0));

    QByteArray gif("GIF89a");
    put16(gif, img.width());
    put16(gif, img.height());
    gif.append(char(0xF7)); // global colour table of 256 entries
    gif.append(char(0));
    gif.append(char(0));
    for (QRgb c : colours) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, img.width());
    put16(gif, img.height());
    gif.append(char(0));
    QByteArray pixels;
    pixels.reserve(img.width() * img.height());
    // Scan lines are padded to 4 bytes (80 for a width of 78), so only the width is copied from
    // each.
    for (int y = 0; y < img.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width());
    gif.append(char(8));
    const QByteArray data = lzw(pixels, 8);
    // A block's length is a single byte: 600 bytes go out as 255, 255 and 90.
    for (int i = 0; i < data.size(); i += 255) {
        const int n = qMin(255, int(data.size()) - i);
        gif.append(char(n));
        gif.append(data.mid(i, n));
    }
    gif.append(char(0));
    gif.append(char(0x3B));

    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(gif) == gif.size();
}

} // namespace imagegen
