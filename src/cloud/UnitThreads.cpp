#include "cloud/UnitThreads.h"
#include "cloud/UnitHttp.h"
#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <atomic>

namespace cloudthreads {

namespace {
std::atomic<bool> g_closing{false};
QMutex g_lock;
QList<QThread*> g_threads;
} // namespace

void start(std::function<void()> work)
{
    g_closing = false;
    QThread* thread = QThread::create([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // A failed run ends here; the next timer tick tries again.
        }
    });
    {
        const QMutexLocker locker(&g_lock);
        g_threads.append(thread);
    }
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        {
            const QMutexLocker locker(&g_lock);
            g_threads.removeAll(thread);
        }
        thread->deleteLater();
    });
    thread->start();
}

bool onUiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return true;
    }
    if (g_closing)
        return false;
    bool ran = false;
    QMetaObject::invokeMethod(
        app,
        [&] {
            if (g_closing)
                return;
            fn();
            ran = true;
        },
        Qt::BlockingQueuedConnection);
    return ran;
}

bool busy()
{
    const QMutexLocker locker(&g_lock);
    return !g_threads.isEmpty();
}

void waitAll()
{
    while (busy()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void finishAll()
{
    g_closing = true;
    // Workers blocked on a hand-over are released by the events served here; a request
    // in flight ends within its read time-out.
    waitAll();
}

} // namespace cloudthreads

void TThreadAutoLogin::start()
{
    cloudthreads::start([] {
        if (!FormHttp)
            return;
        FormHttp->serviceAutoLogin(QString());
        if (FormHttp->probeServerAddress())
            FormHttp->promptUpdate(QString());
    });
}

void TThreadloadHome::start()
{
    // The browser belongs to the window: the whole load is user-interface work.
    cloudthreads::start([] {
        cloudthreads::onUiThread([] {
            if (FormHttp)
                FormHttp->loadHomePage();
        });
    });
}

void TThreadfirstOpenWriteLog::start()
{
    cloudthreads::start([] {
        if (FormHttp)
            FormHttp->sendFirstOpenLog();
    });
}
