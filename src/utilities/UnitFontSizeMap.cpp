#include "utilities/UnitFontSizeMap.h"
#include "platform/rounding.h"
#include <array>

namespace {

using Map = std::array<int, FontSizeMapMax + 1>;

Map computeMap()
{
    Map map{};
    for (int k = 1; k <= FontSizeMapMax; ++k) {
        const int64_t e = platform::roundHalfUp(4.0 * k / 3.0); // pixels of k points
        map[k] = static_cast<int>(platform::roundHalfUp(e * 2049.0 / 2048.0) + platform::roundHalfUp(e * 423.0 / 2048.0));
    }
    // The small sizes the interface font renders differently.
    map[1] = 2;
    const int small[] = {12, 13, 14, 16, 17, 18};
    for (int k = 8; k <= 13; ++k)
        map[k] = small[k - 8];
    return map;
}

// Built on first use, safely from any thread.
const Map& table()
{
    static const Map map = computeMap();
    return map;
}

} // namespace

void fillFontSizeMap()
{
    (void)table();
}

int fontSizeMapEntry(int k)
{
    return k >= 1 && k <= FontSizeMapMax ? table()[k] : 0;
}
