/*
 * Converts text between QString and GBK bytes with iconv, and reads and writes whole files in GBK
 * or UTF-8. The GBK paths meet in convert(), which takes UTF-8 on one side, so a QString passes
 * through UTF-8 in both directions. File functions turn the path into its native form first and
 * report failure by returning false; a failed read leaves the caller's text untouched.
 */
#include "platform/text.h"
#include "platform/paths.h"
#include <QFile>
#include <iconv.h>
#include <cerrno>

namespace platform {

namespace {

// One converter per direction and thread: opening one costs more than converting a
// short text, and a descriptor must not be shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    // A copy would hold the same descriptor and close it a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
int utf8SequenceLength(unsigned char b)
{
    // By lead byte: F0 to F7 gives 4, E0 to EF 3, C0 to DF 2. ASCII, continuation bytes and F8
    // upwards give 1.
    if (b >= 0xF0 && b < 0xF8)
        return 4;
    if (b >= 0xE0)
        return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}

// Converts `input`; what the target cannot hold becomes one "?" per character
// (`fromUtf8`: a whole UTF-8 sequence; otherwise one byte).
QByteArray convert(Converter& cv, const QByteArray& input, bool fromUtf8)
{
    if (!cv.valid())
        return {};
    // The converter is reused, so a call with null buffers returns it to its initial state before
    // new input.
    iconv(cv.get(), nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    // GBK to UTF-8 typically turns 2 bytes into 3, so twice the input plus 16 rarely has to grow:
    // 10 bytes get room for 36.
    out.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* dst = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    auto grow = [&] {
        // Resizing may move the buffer, so the write position is saved as an offset and rebuilt
        // afterwards.
        const qsizetype used = dst - out.data();
        out.resize(out.size() * 2);
        dst = out.data() + used;
        outLeft = static_cast<size_t>(out.size() - used);
    };
    while (inLeft > 0) {
        const size_t r = iconv(cv.get(), &in, &inLeft, &dst, &outLeft);
        if (r != static_cast<size_t>(-1))
            continue;
        // iconv has already moved the pointers past what it converted, so the loop goes on from
        // there with more room.
        if (errno == E2BIG) {
            grow();
            continue;
        }
        if (outLeft < 1)
            grow();
        *dst++ = '?';
        --outLeft;
        // A four-byte emoji thus becomes one "?", not four. The clamp stops a sequence cut off at
        // the end of the input from running past it and wrapping inLeft round.
        size_t skip = fromUtf8 ? static_cast<size_t>(utf8SequenceLength(static_cast<unsigned char>(*in))) : 1;
        if (skip > inLeft)
            skip = inLeft;
        in += skip;
        inLeft -= skip;
    }
    out.resize(dst - out.data());
    return out;
}

} // namespace

QByteArray toGbk(const QString& text)
{
    if (text.isEmpty())
        return {};
    thread_local Converter cv("GBK", "UTF-8");
    return convert(cv, text.toUtf8(), true);
}

QString fromGbk(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    thread_local Converter cv("UTF-8", "GBK");
    return QString::fromUtf8(convert(cv, bytes, false));
}

int gbkByteLength(const QString& text)
{
    // Pure ASCII takes one byte per character, so its length is the answer without a conversion;
    // the first other character has the whole text converted.
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return static_cast<int>(toGbk(text).size());
    return static_cast<int>(text.size());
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
    // A byte order mark would otherwise stay in the text as an invisible first character.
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
