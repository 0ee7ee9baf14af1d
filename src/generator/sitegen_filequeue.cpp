/*
 * Keeps files in a list by ticket and lets one thread at a time write them, oldest first. m_next
 * marks the next file to try and m_writing tells that a thread is at work; both change only under
 * the lock, which is released during the disk write so that others can add files.
 */
#include "generator/sitegen_filequeue.h"
#include "platform/paths_runcache.h"
#include <QFile>
#include <utility>

namespace sitegen {

int FileQueue::add(const QString& nativeName, QByteArray bytes)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_files.push_back({nativeName, std::move(bytes), State::Waiting});
    return int(m_files.size()) - 1;
}

void FileQueue::writeWaiting()
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (!m_writing)
        writeInTurn(hold, -1);
}

void FileQueue::writeInTurn(std::unique_lock<std::mutex>& hold, int last)
{
    m_writing = true;
    // The size is read anew on each turn, so files added during a write can be picked up in the
    // same run.
    while (m_next < int(m_files.size()) && (last < 0 || m_next <= last)) {
        File& file = m_files[size_t(m_next)];
        if (file.state == State::Waiting) {
            hold.unlock();
            // Nobody else touches a file while it is the next one and still waiting.
            const bool made = platform::fs::writeNewFile(file.name, file.bytes);
            if (made)
                file.bytes = QByteArray();
            hold.lock();
            // State and m_next change only after the write, which lets drop() tell the file being
            // written from one still untouched.
            file.state = made ? State::Made : State::Failed;
            ++m_next;
            if (m_awaited >= 0 && m_awaited < m_next)
                m_changed.notify_all();
        } else {
            ++m_next;
        }
    }
    m_writing = false;
    // A thread waiting for a later file writes it itself now.
    if (m_awaited >= 0)
        m_changed.notify_all();
}

bool FileQueue::wait(int ticket, QByteArray& bytes)
{
    std::unique_lock<std::mutex> hold(m_lock);
    File& file = m_files[size_t(ticket)];
    // The other writer may stop before this ticket: if it was writing up to 2 and this thread
    // waits for 5, the loop wakes and writes 3 to 5 itself.
    while (file.state == State::Waiting) {
        if (!m_writing) {
            writeInTurn(hold, ticket);
        } else {
            m_awaited = ticket;
            m_changed.wait(hold);
            m_awaited = -1;
        }
    }
    if (file.state == State::Made)
        return true;
    bytes = std::move(file.bytes);
    file.bytes = QByteArray();
    return false;
}

void FileQueue::drop(int ticket)
{
    std::unique_lock<std::mutex> hold(m_lock);
    File& file = m_files[size_t(ticket)];
    // Not yet begun: it is passed over. Being written: its end is waited for.
    if (file.state == State::Waiting && !(m_writing && m_next == ticket)) {
        file.state = State::Dropped;
        file.bytes = QByteArray();
        return;
    }
    while (file.state == State::Waiting) {
        m_awaited = ticket;
        m_changed.wait(hold);
        m_awaited = -1;
    }
    // Only a file this queue made is removed; after a failed write the name may belong to
    // something else.
    if (file.state != State::Made)
        return;
    file.state = State::Dropped;
    const QString name = file.name;
    hold.unlock();
    QFile::remove(name);
}

} // namespace sitegen
