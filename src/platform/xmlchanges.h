#pragma once
#include <QtGlobal>

namespace platform {
// Counts the changes that can add, remove or replace nodes (elements added or removed,
// texts replaced, documents cleared, parsed or freed): a reader caching nodes between two
// reads knows its nodes are still the tree's while the count is unchanged.
quint64 xmlStructureChanges();
// For code that adds, removes or moves nodes through pugixml directly.
void noteXmlStructureChange();
} // namespace platform
