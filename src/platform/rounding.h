#pragma once
#include <cmath>
#include <cstdint>

namespace platform {

// Banker's rounding: an exact half goes to the even neighbour.
inline int64_t roundHalfEven(double x)
{
    return static_cast<int64_t>(std::nearbyint(x)); // default FE_TONEAREST is half-to-even
}

// An exact half goes up (away from zero for positives).
inline int64_t roundHalfUp(double x)
{
    return static_cast<int64_t>(std::floor(x + 0.5));
}

} // namespace platform
