#pragma once
#include <QString>

namespace platform {

// Stands in for the named mutex that told a designer whether another one was
// running. Every running instance holds a shared lock on one lock file; a start sees
// whether anyone else held it, and a close can ask whether it is the last holder.
// The locks are open-file-description locks: the kernel drops them when a process
// ends, so a crashed instance never counts as running, and two lock objects in one
// process behave like two processes.
class InstanceLock {
public:
    explicit InstanceLock(QString lockFile); // designer "\" path or native
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Joins the running instances. False when the lock file cannot be created or
    // locked; the instance then cannot tell anything about the others.
    bool acquire();
    bool isAcquired() const { return m_fd >= 0; }
    // Whether another instance held the lock when this one joined.
    bool othersWereRunning() const { return m_othersAtStart; }
    // Whether another live instance holds the lock now (false when not acquired).
    bool othersRunning();
    void release();

    const QString& fileName() const { return m_file; }

private:
    QString m_file;
    int m_fd = -1;
    bool m_othersAtStart = false;
};

// An exclusive lock on one file: one holder per machine (open descriptions of this
// process count as other holders). Dropped by release or when the process ends.
class ProjectLock {
public:
    explicit ProjectLock(QString lockFile); // designer "\" path or native
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;
    // False when another holder has it or the file cannot be made.
    bool tryAcquire();
    bool isHeld() const { return m_fd >= 0; }
    void release();
    // Whether someone holds the lock of that file now, without taking it.
    static bool isHeldBySomeone(const QString& lockFile);

private:
    QString m_file;
    int m_fd = -1;
};

} // namespace platform
