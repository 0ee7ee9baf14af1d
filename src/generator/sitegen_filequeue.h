#pragma once
#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>

// New files handed over by several threads and written one at a time, in the order they
// were handed over. Files made side by side in one folder wait for each other in the
// system and cost more in all than the same files made in turn. A thread that hands a file
// over goes on with its work; whichever thread finds no write under way writes what is
// waiting, so no thread of its own is needed.
namespace sitegen {

class FileQueue {
public:
    // Hands over a file to be made where nothing has its name yet; returns its ticket.
    int add(const QString& nativeName, QByteArray bytes);
    // Writes what is waiting, unless another thread is at it already.
    void writeWaiting();
    // Waits until the ticket's file has been tried, writing what waits before it itself when
    // no other thread is at it. True when the file was made; otherwise `bytes` gets what was
    // to be written.
    bool wait(int ticket, QByteArray& bytes);
    // The ticket's file is not to stay: not written if it still waits, else removed (once a
    // write of it under way has ended).
    void drop(int ticket);

private:
    enum class State { Waiting, Made, Failed, Dropped };
    struct File {
        QString name;
        QByteArray bytes;
        State state = State::Waiting;
    };
    // Writes the waiting files in order, up to and with `last` (all when -1); the lock is
    // held on entry and exit but not while a file is written.
    void writeInTurn(std::unique_lock<std::mutex>& hold, int last);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<File> m_files; // by ticket; a deque keeps the files in place as it grows
    int m_next = 0;           // the first file not yet tried
    bool m_writing = false;   // a thread is writing
    int m_awaited = -1;       // the ticket a waiting thread waits for
};

} // namespace sitegen
