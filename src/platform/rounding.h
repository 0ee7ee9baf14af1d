#pragma once
#include <cmath>
#include <cstdint>

namespace platform {

namespace detail {
// NaN and infinities have no whole neighbour; they give 0 instead of undefined casts.
inline int64_t clampedWhole(double r)
{
    if (!std::isfinite(r))
        return 0;
    if (r >= 9.2233720368547758e18)
        return INT64_MAX;
    if (r <= -9.2233720368547758e18)
        return INT64_MIN;
    return static_cast<int64_t>(r);
}
} // namespace detail

// Banker's rounding: an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Written out rather than left to the FPU's current rounding mode.
inline int64_t roundHalfEven(double x)
{
    const double f = std::floor(x);
    const double d = x - f; // exact for doubles
    double r = f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0))
        r = f + 1.0;
    return detail::clampedWhole(r);
}

// An exact half goes up (2.5 -> 3, -2.5 -> -2). floor(x + 0.5) would round
// 0.49999999999999994 up, so the fraction is compared instead.
inline int64_t roundHalfUp(double x)
{
    const double f = std::floor(x);
    return detail::clampedWhole(x - f >= 0.5 ? f + 1.0 : f);
}

} // namespace platform
