// The floor of the start-up benchmark: a bare Qt Widgets window in a program that links
// Qt Widgets alone, started as the designer is, reporting its first paint on its output.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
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
