#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace orvane
{
/** The largest magnitude in a block of samples, 0 for none. Compares the bits of the magnitudes,
    which order like their values, so a NaN is never skipped as comparisons of floats skip it:
    a block holding a NaN or an infinity gives a result that is not finite. */
inline float peakMagnitude (const float* samples, int numSamples) noexcept
{
    std::uint32_t largest = 0;

    for (int i = 0; i < numSamples; ++i)
        largest = std::max (largest, std::bit_cast<std::uint32_t> (samples[i]) & 0x7fffffffu);

    return std::bit_cast<float> (largest);
}

/** True when every sample is +0 or -0: the same as peakMagnitude (samples, numSamples) == 0, by
    the bits of the magnitudes taken together, which the compiler reduces in vector registers. */
inline bool isSilent (const float* samples, int numSamples) noexcept
{
    std::uint32_t bits = 0;

    for (int i = 0; i < numSamples; ++i)
        bits |= std::bit_cast<std::uint32_t> (samples[i]) & 0x7fffffffu;

    return bits == 0;
}
} // namespace orvane
