#include "platform/keptread.h"
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
thread_local KeptFileRead::Buffer t_buffer;
constexpr qsizetype kKept = qsizetype(4) << 20;
constexpr qsizetype kKeptOnAppThread = qsizetype(64) << 10;
} // namespace

namespace {

// Opens a file for reading, a folder not; -1 where it cannot be. Straight to the system, in
// as few calls as it takes: a run reads hundreds of pages, and each call more is paid on
// every one of them.
int openFile(const QString& nativePath, struct stat& info)
{
    const QByteArray name = QFile::encodeName(nativePath);
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) { // a folder is not opened as a file
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file's size first, then on until the end, as QIODevice::readAll, into the room
// `grow(want, keep)` makes (at least `want`, the first `keep` bytes kept), then `slack`
// zeros; returns the bytes read. A regular file read whole at its size, with room for more
// left unfilled, needs no read to find its end. Closes the file.
template <typename Grow>
qsizetype readOpened(int fd, const struct stat& info, qsizetype slack, Grow&& grow)
{
    const qsizetype size = S_ISREG(info.st_mode) ? qsizetype(info.st_size) : 0;
    qsizetype got = 0;
    auto [data, capacity] = grow(qMax<qsizetype>(4096, size + 1 + slack), 0);
    for (;;) {
        if (got + slack >= capacity)
            std::tie(data, capacity) = grow(capacity * 2, got);
        const qsizetype want = capacity - slack - got;
        const ssize_t n = ::read(fd, data + got, size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += qsizetype(n);
        if (size > 0 && got == size && n < want)
            break;
    }
    ::close(fd);
    std::memset(data + got, 0, size_t(slack));
    return got;
}

} // namespace

KeptFileRead::KeptFileRead(const QString& nativePath, qsizetype slack)
    : m_buffer(t_buffer.busy ? &m_own : &t_buffer)
{
    m_buffer->busy = true;
    struct stat info {};
    const int fd = openFile(nativePath, info);
    if (fd < 0)
        return;
    m_opened = true;
    Buffer& b = *m_buffer;
    m_size = readOpened(fd, info, slack, [&b](qsizetype want, qsizetype keep) {
        if (want > b.capacity) {
            std::unique_ptr<char[]> more(new char[size_t(want)]);
            if (keep > 0)
                std::memcpy(more.get(), b.data.get(), size_t(keep));
            b.data = std::move(more);
            b.capacity = want;
        }
        return std::pair<char*, qsizetype>(b.data.get(), b.capacity);
    });
}

bool readWholeFile(const QString& nativePath, qsizetype slack, QByteArray& out)
{
    out = QByteArray();
    struct stat info {};
    const int fd = openFile(nativePath, info);
    if (fd < 0)
        return false;
    // The zeros stay in the array's room past its end: shortening it keeps the room.
    const qsizetype got = readOpened(fd, info, slack, [&out](qsizetype want, qsizetype) {
        if (want > out.size())
            out.resize(want); // keeps what was read
        return std::pair<char*, qsizetype>(out.data(), out.size());
    });
    out.truncate(got);
    return true;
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
