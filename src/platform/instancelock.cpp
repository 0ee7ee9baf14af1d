#include "platform/instancelock.h"
#include "platform/paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// One byte of the file is the presence lock: shared while running, exclusive for
// the moment of a test. Lock conversions on one description replace the old lock
// in one step, so no other instance can slip in between.
bool setLock(int fd, short type, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    fl.l_pid = 0;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

InstanceLock::InstanceLock(QString lockFile) : m_file(fs::native(lockFile)) {}

InstanceLock::~InstanceLock()
{
    release();
}

bool InstanceLock::acquire()
{
    if (m_fd >= 0)
        return true;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    const QByteArray path = QFile::encodeName(m_file);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Alone when the exclusive lock is granted at once; otherwise others run, and
    // the shared lock is waited for (another start holds the exclusive one briefly).
    const bool alone = setLock(fd, F_WRLCK, false);
    if (!setLock(fd, F_RDLCK, !alone)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_othersAtStart = !alone;
    return true;
}

bool InstanceLock::othersRunning()
{
    if (m_fd < 0)
        return false;
    // A failed upgrade keeps the shared lock: someone else holds one too.
    if (!setLock(m_fd, F_WRLCK, false))
        return true;
    setLock(m_fd, F_RDLCK, true);
    return false;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // drops the lock with the description
    m_fd = -1;
}

ProjectLock::ProjectLock(QString lockFile) : m_file(fs::native(lockFile)) {}

ProjectLock::~ProjectLock()
{
    release();
}

bool ProjectLock::tryAcquire()
{
    if (m_fd >= 0)
        return true;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    if (!setLock(fd, F_WRLCK, false)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void ProjectLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

bool ProjectLock::isHeldBySomeone(const QString& lockFile)
{
    const int fd = ::open(QFile::encodeName(fs::native(lockFile)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    const bool held = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace platform
