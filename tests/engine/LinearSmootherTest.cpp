/*
 * Checks how the smoother's ramp is counted and where it ends. The rate given to reset() fixes the
 * number of steps, setTargetValue() starts a ramp from the current value, getNextValue() takes one
 * step and skip() takes many, while getCurrentValue() reads without moving. Most checks rest on
 * counting: a 480-step ramp must still run after 479 steps and hit its target exactly on the next.
 */
#include "LinearSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using LinearSmoother = orvane::LinearSmoother<float>;

namespace
{
void advance (LinearSmoother& smoother, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        smoother.getNextValue();
}

/** A smoother at 48 kHz (480 steps) ramping from 0 to 1. */
LinearSmoother rampToOne()
{
    LinearSmoother smoother (0.0f);
    smoother.reset (48000.0);
    smoother.setTargetValue (1.0f);
    return smoother;
}
} // namespace

TEST (LinearSmoother, StartsAtItsValueWithTenMillisecondRamps)
{
    // reset() is not called here, so 441 is what construction alone gives: 10 ms at 44100 Hz.
    LinearSmoother smoother (0.01f);
    EXPECT_EQ (smoother.getNumSteps(), 441);
    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getNextValue(), 0.01f);
    EXPECT_EQ (smoother.getCurrentValue(), 0.01f);
}

TEST (LinearSmoother, RampIsLinearAndLandsExactlyOnTarget)
{
    auto smoother = rampToOne();
    ASSERT_EQ (smoother.getNumSteps(), 480);

    // Stops at step 479, because the 480th must equal the target exactly while these may carry
    // rounding.
    for (int i = 1; i < 480; ++i)
    {
        const auto value = smoother.getNextValue();
        ASSERT_NEAR (value, (float) i / 480.0f, 1.0e-5f) << i;
        ASSERT_LT (value, 1.0f) << i;
        ASSERT_TRUE (smoother.isSmoothing());
    }

    EXPECT_EQ (smoother.getNextValue(), 1.0f);
    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getNextValue(), 1.0f);
}

TEST (LinearSmoother, UnchangedTargetLeavesTheRampAlone)
{
    auto smoother = rampToOne();
    advance (smoother, 100);

    smoother.setTargetValue (1.0f);
    EXPECT_NEAR (smoother.getNextValue(), 101.0f / 480.0f, 1.0e-5f);

    // 100 + 1 + 378 steps make 479, so the next is the 480th. Had the repeated target restarted
    // the ramp, it would still be far from 1.
    advance (smoother, 378);

    EXPECT_EQ (smoother.getNextValue(), 1.0f);
}

TEST (LinearSmoother, NewTargetRampsFromTheCurrentValue)
{
    auto smoother = rampToOne();
    advance (smoother, 240);

    smoother.setTargetValue (0.0f); // 480 steps from 0.5 down to 0
    advance (smoother, 240);

    EXPECT_NEAR (smoother.getCurrentValue(), 0.25f, 1.0e-5f);
}

TEST (LinearSmoother, NanTargetIsAlwaysNew)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    LinearSmoother smoother (0.5f);
    smoother.reset (48000.0);

    smoother.setTargetValue (nan);
    EXPECT_TRUE (std::isnan (smoother.getNextValue()));

    advance (smoother, 100);

    // The same NaN again restarts the ramp.
    smoother.setTargetValue (nan);

    // 101 steps were taken before the restart. Without it the old ramp would have 379 left, and
    // the check would fail at i = 379.
    for (int i = 0; i < 479; ++i)
    {
        ASSERT_TRUE (smoother.isSmoothing()) << i;
        smoother.getNextValue();
    }

    // Leaving NaN: the ramp's values stay NaN until its end lands on the target.
    smoother.setTargetValue (0.25f);
    EXPECT_TRUE (std::isnan (smoother.getNextValue()));

    // 1 + 478 steps leave one. That last step has to assign the target, as adding to a NaN gives
    // NaN again.
    advance (smoother, 478);
    EXPECT_EQ (smoother.getNextValue(), 0.25f);
    EXPECT_EQ (smoother.getNextValue(), 0.25f);
}

TEST (LinearSmoother, NoStepsJumpsToTheTarget)
{
    // 10 ms at 99.9 Hz is 0.999 steps, which must truncate to 0 and not round to 1. Negative and
    // NaN rates give 0 steps too.
    for (auto rate : { 0.0, 50.0, 99.9, -44100.0, std::numeric_limits<double>::quiet_NaN() })
    {
        SCOPED_TRACE (rate);
        LinearSmoother smoother (0.0f);
        smoother.reset (rate);
        EXPECT_EQ (smoother.getNumSteps(), 0);

        smoother.setTargetValue (2.0f);
        EXPECT_EQ (smoother.getCurrentValue(), 2.0f);
        EXPECT_FALSE (smoother.isSmoothing());
        EXPECT_EQ (smoother.getNextValue(), 2.0f);
    }
}

TEST (LinearSmoother, ResetStopsTheRampAtTheTarget)
{
    LinearSmoother smoother (0.0f);
    smoother.setTargetValue (1.0f);

    advance (smoother, 10);
    smoother.reset (96000.0);
    EXPECT_EQ (smoother.getNumSteps(), 960);
    EXPECT_EQ (smoother.getCurrentValue(), 1.0f);
    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getNextValue(), 1.0f);
}

TEST (LinearSmoother, SkipPassesTheSameValuesAsSteps)
{
    // With 7 steps already taken, 473 remain: 100 stops inside the ramp, while 479, 480 and 2000
    // run past its end.
    for (const auto numSamples : { 0, 1, 100, 479, 480, 2000 })
    {
        auto stepped = rampToOne();
        auto skipped = rampToOne();
        advance (stepped, 7);
        advance (skipped, 7);

        advance (stepped, numSamples);
        skipped.skip (numSamples);

        // The comparison is exact, so skip() must end on the same rounded float as repeated steps
        // do.
        EXPECT_EQ (skipped.getCurrentValue(), stepped.getCurrentValue()) << numSamples;
        EXPECT_EQ (skipped.isSmoothing(), stepped.isSmoothing()) << numSamples;
        EXPECT_EQ (skipped.getNextValue(), stepped.getNextValue()) << numSamples;
    }
}
