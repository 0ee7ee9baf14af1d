#pragma once
#include <QList>

class QObject;

namespace platform {

// Controls that must stay above their siblings: absolute blocks, and the selection
// picture above those. Kept in creation order while they live, so raising them never
// needs a walk over every component of a page.
namespace toplayers {
enum Layer { Blocks = 0, Selection = 1 };
void add(QObject* object, Layer layer);
QList<QObject*> members(Layer layer);
} // namespace toplayers

} // namespace platform
