/*
 * Pins down the soft clipper's curve: exact values at 0 and 1, odd symmetry, the slope near zero,
 * and a rise that stays within one up to the largest float.
 */
#include "SoftClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using orvane::softClip;

TEST (SoftClip, ZeroStaysZeroAndTheCurveIsOdd)
{
    EXPECT_EQ (softClip (0.0f), 0.0f);

    for (auto x : { 1.0e-6f, 0.1f, 0.5f, 1.0f, 1.5f, 3.0f, 40.0f })
        EXPECT_EQ (softClip (-x), -softClip (x)) << x;
}

TEST (SoftClip, UnityInputGivesAboutPointSevenSixOne)
{
    // At x = 1 every power of x is 1: E = 0.2151... + 1.0562... + 1 + 1.
    const auto e = 0.215166815390934 + 1.05622909486427 + 2.0;
    const auto expected = (float) (e / (e + 1.02718982441289));

    EXPECT_EQ (softClip (1.0f), expected);
    EXPECT_NEAR (softClip (1.0f), 0.761f, 5.0e-4f);
}

TEST (SoftClip, SmallInputsAreScaledDown)
{
    // The slope at zero is 1 / 1.0272, about 0.9735, rather than 1.
    for (auto x : { 1.0e-7f, 1.0e-6f, -1.0e-5f })
        EXPECT_NEAR (softClip (x) / x, 1.0f / 1.0272f, 1.0e-4f) << x;
}

TEST (SoftClip, LargeInputsApproachButStayWithinOne)
{
    float previous = 0.0f;

    for (float x = 0.0f; x <= 20.0f; x += 0.01f)
    {
        const auto y = softClip (x);
        ASSERT_GE (y, previous) << x;
        ASSERT_LT (y, 1.0f) << x;
        previous = y;
    }

    EXPECT_GT (softClip (20.0f), 0.99999f);
    // Far out the result may round to exactly 1, hence no strict bound; an overflow ending in NaN
    // would fail these comparisons.
    EXPECT_LE (softClip (1.0e6f), 1.0f);
    EXPECT_LE (softClip (std::numeric_limits<float>::max()), 1.0f);
    EXPECT_GE (softClip (-std::numeric_limits<float>::max()), -1.0f);
}
