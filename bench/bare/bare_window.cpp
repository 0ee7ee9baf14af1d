// The floor of the start-up benchmark: a bare Qt Widgets window in a program that links
// Qt Widgets alone, started as the designer is, reporting its first paint on its output.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace {

// Reports the first paint of a window once it is done, then leaves the event loop: the
// report is posted ahead of every event of normal priority already waiting (the designer's
// first activation queues the welcome window), so it comes right after the paint.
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
        QCoreApplication::quit();
        return true;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    QWidget bare;
    bare.resize(1280, 800);
    bare.installEventFilter(&watch);
    bare.show();
    return app.exec();
}
