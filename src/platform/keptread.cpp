#include "platform/keptread.h"
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Straight to the system, in as few calls as it takes: a run reads hundreds of pages,
    // and each call more is paid on every one of them.
    const QByteArray name = QFile::encodeName(nativePath);
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) { // a folder is not opened as a file
        ::close(fd);
        return;
    }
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
    // The file's size first, then on until the end, as QIODevice::readAll. A regular file
    // read whole at its size, with room for more left unfilled, needs no read to find its end.
    const qsizetype size = S_ISREG(info.st_mode) ? qsizetype(info.st_size) : 0;
    qsizetype got = 0;
    grow(qMax<qsizetype>(4096, size + 1 + slack), 0);
    for (;;) {
        if (got + slack >= b.capacity)
            grow(b.capacity * 2, got);
        const qsizetype want = b.capacity - slack - got;
        const ssize_t n = ::read(fd, b.data.get() + got, size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += qsizetype(n);
        if (size > 0 && got == size && n < want)
            break;
    }
    ::close(fd);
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
