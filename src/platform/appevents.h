#pragma once
#include <QEvent>
#include <initializer_list>

class QObject;

namespace platform {

// The program's own watchers of every event in the application share one application
// event filter. Each names the event types it looks at: the thousands of events a page
// of controls makes as it is built and freed cost one bit test each, instead of a call
// to every watcher. Watchers are asked newest first, as Qt asks the application's
// filters, through their eventFilter(); the first that takes an event ends its delivery.
// A watcher leaves when it is destroyed; one added while an event is being delivered is
// asked from the next event on.
void watchApplicationEvents(QObject* watcher, std::initializer_list<QEvent::Type> types);

} // namespace platform
