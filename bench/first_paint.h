#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QEvent>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Reports the first paint of a window on the output once it is done, then ends the process:
// the report is posted ahead of every event of normal priority already waiting (the
// designer's first activation queues the welcome window), so it comes right after the paint.
// Needs nothing but Qt, for the bare program of the start-up benchmark.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        std::_Exit(0); // the designer's queued first activation would open a window's own loop
    }

private:
    bool m_seen = false;
};

// A bare window of 1280 x 800 shown until its first paint is reported.
inline int runBareWindow(int& argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    QWidget bare;
    bare.resize(1280, 800);
    bare.installEventFilter(&watch);
    bare.show();
    return app.exec();
}

} // namespace bench
