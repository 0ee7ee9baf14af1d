#include "platform/keptread.h"
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstring>

namespace platform {

namespace {
thread_local KeptFileRead::Buffer t_buffer;
constexpr qsizetype kKept = qsizetype(4) << 20;
constexpr qsizetype kKeptOnAppThread = qsizetype(64) << 10;
} // namespace

KeptFileRead::KeptFileRead(const QString& nativePath, qsizetype slack)
    : m_buffer(t_buffer.busy ? &m_own : &t_buffer)
{
    m_buffer->busy = true;
    QFile f(nativePath);
    // Read in a few large pieces straight into the buffer: no buffer of the file's own.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_opened = true;
    Buffer& b = *m_buffer;
    auto grow = [&b](qsizetype want, qsizetype keep) {
        if (want <= b.capacity)
            return;
        std::unique_ptr<char[]> more(new char[size_t(want)]);
        if (keep > 0)
            std::memcpy(more.get(), b.data.get(), size_t(keep));
        b.data = std::move(more);
        b.capacity = want;
    };
    // The file's size first, then on until the end, as QIODevice::readAll.
    qsizetype got = 0;
    grow(qMax<qsizetype>(4096, qsizetype(f.size()) + 1 + slack), 0);
    for (;;) {
        if (got + slack >= b.capacity)
            grow(b.capacity * 2, got);
        const qint64 n = f.read(b.data.get() + got, b.capacity - slack - got);
        if (n <= 0)
            break;
        got += qsizetype(n);
    }
    std::memset(b.data.get() + got, 0, size_t(slack));
    m_size = got;
}

namespace {

// The application's own thread reads a file now and then (a page the user opens) and
// would hold the largest it ever read for the whole session: it keeps only a small buffer.
bool keepsLittle()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

KeptFileRead::~KeptFileRead()
{
    if (m_buffer->capacity > kKept || (m_buffer->capacity > kKeptOnAppThread && keepsLittle())) {
        m_buffer->data.reset();
        m_buffer->capacity = 0;
    }
    m_buffer->busy = false;
}

const char* KeptFileRead::data() const
{
    return m_buffer->data ? m_buffer->data.get() : "";
}

} // namespace platform
