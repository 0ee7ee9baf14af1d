#pragma once
#include <QtGlobal>

namespace platform {
// Counts the changes that can add, remove or replace nodes (elements added or removed,
// texts replaced, documents cleared, parsed or freed): a reader caching nodes between two
// reads knows its nodes are still the tree's while the count is unchanged.
quint64 xmlStructureChanges();
// For code that adds, removes or moves nodes through pugixml directly.
void noteXmlStructureChange();
// Counts the texts set (XmlNode::setText and this layer's own rewrites; nothing sets
// texts through pugixml directly): a reader holding a text knows it is still the tree's
// while neither count changed.
quint64 xmlTextChanges();
} // namespace platform
