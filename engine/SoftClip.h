#pragma once

#include <cmath>

namespace orvane
{
/** Odd, smooth saturation toward ±1 (the output stage's limiter), computed in double. */
inline float softClip (float sample) noexcept
{
    const auto x = (double) sample;
    const auto a = std::abs (x);
    const auto x2 = x * x;
    const auto e = x * (x2 * (0.215166815390934 * x2 * a + 1.05622909486427) + a + 1.0);
    return (float) (e / (std::abs (e) + 1.02718982441289));
}
} // namespace orvane
