/*
 * Pins the peak of a block of samples: the largest absolute value, 0 for an empty block, and a
 * non-finite result if a sample is non-finite.
 */
#include "PeakMagnitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST (PeakMagnitude, LargestMagnitudeAndNeverMissesANonFiniteValue)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    EXPECT_EQ (orvane::peakMagnitude (nullptr, 0), 0.0f);
    EXPECT_EQ (orvane::peakMagnitude (std::vector<float> { 0.5f, -0.75f, 0.25f }.data(), 3), 0.75f);
    EXPECT_EQ (orvane::peakMagnitude (std::vector<float> { -0.0f, 1.0e-30f }.data(), 2), 1.0e-30f);

    // Wherever it stands, a NaN or an infinity shows; float comparisons lose a NaN that is not first.
    for (const auto poison : { nan, -nan, infinity, -infinity })
    {
        // 37 is no multiple of 4 or 8, so the positions also reach the leftover samples of a loop
        // working in groups.
        for (size_t position = 0; position < 37; ++position)
        {
            std::vector<float> block (37, 0.5f);
            block[position] = poison;
            EXPECT_FALSE (std::isfinite (orvane::peakMagnitude (block.data(), (int) block.size()))) << position;
        }
    }
}
