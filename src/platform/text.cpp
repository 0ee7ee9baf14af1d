#include "platform/text.h"
#include "platform/paths.h"
#include <QFile>
#include <iconv.h>
#include <cerrno>

namespace platform {

namespace {

QByteArray convert(const char* to, const char* from, const QByteArray& input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* dst = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = static_cast<size_t>(out.size() - used);
        } else {
            // Unconvertible or cut sequence: write '?' and step over one byte.
            if (outLeft < 1) {
                const qsizetype used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
            }
            *dst++ = '?';
            --outLeft;
            ++in;
            --inLeft;
        }
    }
    out.resize(dst - out.data());
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray toGbk(const QString& text)
{
    if (text.isEmpty())
        return {};
    return convert("GBK", "UTF-8", text.toUtf8());
}

QString fromGbk(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(convert("UTF-8", "GBK", bytes));
}

int gbkByteLength(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

static bool readAll(const QString& path, QByteArray& data)
{
    QFile f(fs::native(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data = f.readAll();
    return true;
}

static bool writeAll(const QString& path, const QByteArray& data, QIODevice::OpenMode mode)
{
    QFile f(fs::native(path));
    if (!f.open(QIODevice::WriteOnly | mode))
        return false;
    return f.write(data) == data.size();
}

bool readGbkFile(const QString& path, QString& text)
{
    QByteArray data;
    if (!readAll(path, data))
        return false;
    text = fromGbk(data);
    return true;
}

bool writeGbkFile(const QString& path, const QString& text)
{
    return writeAll(path, toGbk(text), QIODevice::Truncate);
}

bool appendGbkFile(const QString& path, const QString& text)
{
    return writeAll(path, toGbk(text), QIODevice::Append);
}

bool readUtf8File(const QString& path, QString& text)
{
    QByteArray data;
    if (!readAll(path, data))
        return false;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    text = QString::fromUtf8(data);
    return true;
}

bool writeUtf8File(const QString& path, const QString& text)
{
    return writeAll(path, text.toUtf8(), QIODevice::Truncate);
}

} // namespace platform
