#pragma once
#include <QEvent>

namespace platform {

// The event a control gets right before docking places its docked children, so a control
// that makes docked parts of its own only when needed can make them first; parts it adds
// then are docked in the same pass.
QEvent::Type aboutToDockEvent();

} // namespace platform
