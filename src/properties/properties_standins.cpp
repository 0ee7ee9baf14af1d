#include "properties/property_openers.h"

// The component style chooser replaces this; until then its "..." does nothing.
namespace propertyopeners {
void openStyleSelect() {}
} // namespace propertyopeners
