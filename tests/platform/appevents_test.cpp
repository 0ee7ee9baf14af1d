#include "platform/appevents.h"
#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records what it is asked, in a log shared with the other watchers.
class Watcher : public QObject {
public:
    Watcher(QString name, QStringList* log, bool takes = false) : m_name(std::move(name)), m_log(log), m_takes(takes) {}
    std::function<void()> onEvent;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        *m_log << m_name + QLatin1Char(':') + QString::number(int(event->type()));
        if (onEvent)
            onEvent();
        return m_takes;
    }

private:
    QString m_name;
    QStringList* m_log;
    bool m_takes;
};

// What the watchers were asked of one event sent to a plain object.
QStringList deliver(QStringList& log, QEvent::Type type)
{
    log.clear();
    QObject target;
    QEvent event(type);
    QCoreApplication::sendEvent(&target, &event);
    return log;
}

TEST(ApplicationEvents, NewestFirstOnlyTheirTypesAndTheFirstTakerEndsIt)
{
    QStringList log;
    auto old = std::make_unique<Watcher>(QStringLiteral("old"), &log);
    auto taker = std::make_unique<Watcher>(QStringLiteral("taker"), &log, true);
    auto mid = std::make_unique<Watcher>(QStringLiteral("mid"), &log);
    // Types in the bit set and one past it.
    const QEvent::Type a = QEvent::Show, b = QEvent::User;
    platform::watchApplicationEvents(old.get(), {a, b});
    platform::watchApplicationEvents(taker.get(), {b});
    platform::watchApplicationEvents(mid.get(), {a, b});
    const QString u = QString::number(int(a)), u1 = QString::number(int(b));
    EXPECT_EQ(deliver(log, a), QStringList({"mid:" + u, "old:" + u}));
    EXPECT_EQ(deliver(log, b), QStringList({"mid:" + u1, "taker:" + u1}));
    EXPECT_EQ(deliver(log, QEvent::Hide), QStringList());
    EXPECT_EQ(deliver(log, QEvent::Type(QEvent::User + 1)), QStringList());

    // A watcher destroyed leaves; one added while an event is delivered joins from the next.
    taker.reset();
    auto late = std::make_unique<Watcher>(QStringLiteral("late"), &log);
    mid->onEvent = [&] {
        if (!late->parent() && late->objectName().isEmpty()) {
            late->setObjectName(QStringLiteral("added"));
            platform::watchApplicationEvents(late.get(), {a});
        }
    };
    EXPECT_EQ(deliver(log, a), QStringList({"mid:" + u, "old:" + u}));
    EXPECT_EQ(deliver(log, a), QStringList({"late:" + u, "mid:" + u, "old:" + u}));
    EXPECT_EQ(deliver(log, b), QStringList({"mid:" + u1, "old:" + u1}));
}

} // namespace
