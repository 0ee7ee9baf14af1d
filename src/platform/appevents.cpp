#include "platform/appevents.h"
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <bitset>
#include <vector>

namespace platform {

namespace {

constexpr int kTypes = 256; // types below this are looked up in a bit set

class ApplicationEvents : public QObject {
public:
    explicit ApplicationEvents(QObject* parent) : QObject(parent) {}

    void add(QObject* watcher, std::initializer_list<QEvent::Type> types)
    {
        Watcher w{watcher, {}, {}};
        for (const QEvent::Type t : types) {
            if (int(t) >= 0 && int(t) < kTypes)
                w.types.set(size_t(t));
            else
                w.others.push_back(int(t));
        }
        m_any |= w.types;
        m_anyOther = m_anyOther || !w.others.empty();
        m_watchers.push_back(std::move(w));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int type = int(event->type());
        const bool inSet = type >= 0 && type < kTypes;
        if (inSet ? !m_any.test(size_t(type)) : !m_anyOther)
            return false;
        // Newest first. One added meanwhile lies past the end of this round; one
        // destroyed meanwhile is null and skipped. The departed are let go once no
        // delivery is under way, whichever way this one ends.
        struct Delivery {
            ApplicationEvents& events;
            explicit Delivery(ApplicationEvents& e) : events(e) { ++events.m_delivering; }
            ~Delivery()
            {
                if (--events.m_delivering == 0)
                    events.purge();
            }
        } delivery(*this);
        for (size_t i = m_watchers.size(); i-- > 0;) {
            const Watcher& w = m_watchers[i];
            if (inSet ? !w.types.test(size_t(type)) : std::find(w.others.begin(), w.others.end(), type) == w.others.end())
                continue;
            if (QObject* watcher = w.object; watcher && watcher->eventFilter(watched, event))
                return true;
        }
        return false;
    }

private:
    struct Watcher {
        QPointer<QObject> object;
        std::bitset<kTypes> types;
        std::vector<int> others; // the types at or above kTypes
    };

    void purge()
    {
        std::erase_if(m_watchers, [](const Watcher& w) { return w.object.isNull(); });
    }

    std::vector<Watcher> m_watchers; // oldest first
    std::bitset<kTypes> m_any;
    bool m_anyOther = false;
    int m_delivering = 0;
};

ApplicationEvents* hub()
{
    static QPointer<ApplicationEvents> events;
    if (!events && QCoreApplication::instance()) {
        events = new ApplicationEvents(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(events);
    }
    return events;
}

} // namespace

void watchApplicationEvents(QObject* watcher, std::initializer_list<QEvent::Type> types)
{
    if (!watcher)
        return;
    if (ApplicationEvents* events = hub())
        events->add(watcher, types);
}

} // namespace platform
