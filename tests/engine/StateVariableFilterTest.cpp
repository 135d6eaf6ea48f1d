/*
 * Checks a state variable filter that runs at four times the audio rate. Its cut-off becomes a
 * coefficient by a sine formula, and the tests cover that formula, the limit that keeps the filter
 * stable, the relation between its outputs, and a fast path for four filters at once. prepare
 * takes the filter rate, not the audio rate, and setFrequency sets the coefficient that process
 * then uses. Fixed random seeds keep the noise the same on each run.
 */
#include "reverb/StateVariableFilter.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>

using orvane::StateVariableFilter;

TEST (StateVariableFilter, ConstructedAtFourTimesTheDefaultRate)
{
    const StateVariableFilter filter;
    EXPECT_EQ (filter.getFilterSampleRate(), 176400.0f);
    EXPECT_EQ (filter.getFrequency(), 1000.0f);
    EXPECT_EQ (filter.getQ(), 2.0f);
    // About 0.0356. The comparison is exact, so the rounded pi and the narrowing to float before
    // the sine are part of the expected result.
    EXPECT_EQ (filter.getCoefficient(), 2.0f * std::sin ((float) (3.141592654 * 1000.0 / 176400.0)));
}

TEST (StateVariableFilter, CoefficientIsTheSineFormulaAtUsualRates)
{
    for (auto rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        StateVariableFilter filter;
        filter.prepare ((float) (4.0 * rate));

        // Steps of 0.75 are exact in binary, so the loop gathers no rounding error. The largest
        // coefficient here, at 18500 Hz and a 176400 Hz filter rate, is about 0.647 and stays
        // under the stability limit.
        for (double frequency = 0.0; frequency <= 18500.0; frequency += 0.75)
        {
            filter.setFrequency ((float) frequency);
            const auto expected = 2.0f * std::sin ((float) (3.141592654 * frequency / (4.0 * rate)));
            ASSERT_EQ (filter.getCoefficient(), expected) << rate << " Hz, cut-off " << frequency;
        }
    }
}

TEST (StateVariableFilter, CoefficientStaysStableWhereTheFormulaWouldNot)
{
    // With q = 2 the four-fold iteration diverges once f reaches sqrt (8) - 2.
    const auto unstable = std::sqrt (8.0f) - 2.0f;

    struct Case
    {
        float filterRate, frequency;
    };

    // The first three give sine coefficients of about 1.12, 0.93 and 1.94, above the limit of
    // 0.828. Rate 0 makes the division infinite and its sine NaN. At 200000 Hz the angle passes pi
    // and the formula gives about -0.82, which an upper limit alone would let through.
    for (auto [filterRate, frequency] :
         { Case { 88200.0f, 16660.0f }, Case { 96000.0f, 14820.0f }, Case { 32000.0f, 18500.0f },
           Case { 0.0f, 1000.0f }, Case { 176400.0f, 200000.0f } })
    {
        SCOPED_TRACE (juce::String (filterRate) + " / " + juce::String (frequency));
        StateVariableFilter filter;
        filter.prepare (filterRate);
        filter.setFrequency (frequency);

        EXPECT_LT (filter.getCoefficient(), unstable);
        EXPECT_EQ (filter.getCoefficient(), StateVariableFilter::maximumStableCoefficient (2.0f));

        juce::Random random (11);
        float largest = 0.0f;

        for (int i = 0; i < 200000; ++i)
            largest = std::max (largest, std::abs (filter.process (random.nextFloat() * 2.0f - 1.0f)));

        EXPECT_TRUE (std::isfinite (largest));
        EXPECT_LT (largest, 10.0f);
    }
}

TEST (StateVariableFilter, NegativeCutOffHoldsTheOutput)
{
    StateVariableFilter filter;
    // A negative cut-off becomes coefficient 0, so the state cannot move and an input of 1 leaves
    // the output where it started.
    filter.setFrequency (-500.0f);
    EXPECT_EQ (filter.getCoefficient(), 0.0f);

    for (int i = 0; i < 1000; ++i)
        EXPECT_LT (std::abs (filter.process (1.0f)), 1.0e-20f);
}

TEST (StateVariableFilter, LowPassPassesDcAndNotchIsLowPlusHigh)
{
    // The three filters differ only in their chosen output and get the same input, so their states
    // stay equal and the sum can be compared exactly.
    StateVariableFilter low, high, notch;
    high.setOutput (StateVariableFilter::Output::highPass);
    notch.setOutput (StateVariableFilter::Output::notch);

    juce::Random random (12);
    float lastLow = 0.0f;

    for (int i = 0; i < 4000; ++i)
    {
        const auto x = i < 2000 ? random.nextFloat() - 0.5f : 0.25f;
        // Each process call advances the state, so the low-pass value is kept and reused instead
        // of being asked for twice. The last 2000 inputs are constant to let the output settle.
        lastLow = low.process (x);
        ASSERT_EQ (notch.process (x), lastLow + high.process (x)) << i;
    }

    EXPECT_NEAR (lastLow, 0.25f, 1.0e-4f);
}

TEST (StateVariableFilter, LowPassMapFollowsTheFourSteps)
{
    // Filters at the reverb's rates and cut-offs, up to the largest stable coefficient, with
    // new cut-offs every 44 samples as the reverb sets them; the map in double against the
    // four steps in single precision, for a second of noise and a decay into silence.
    std::array<orvane::StateVariableFilter, 4> mapped, stepped;
    const std::array<float, 4> rates { 176400.0f, 192000.0f, 384000.0f, 768000.0f };
    juce::Random random (11);

    for (size_t n = 0; n < 4; ++n)
        for (auto* filter : { &mapped[n], &stepped[n] })
            filter->prepare (rates[n]);

    for (int i = 0; i < 96000; ++i)
    {
        if (i % 44 == 0)
        {
            // The fourth filter is held at the largest stable coefficient for the first half,
            // since 200000 Hz is over the limit even at 768000 Hz, and then drops to 500 Hz.
            const std::array<float, 4> cutOffs { 100.0f + 18400.0f * random.nextFloat(), 14820.0f, 16660.0f,
                                                 i < 48000 ? 200000.0f : 500.0f };

            for (size_t n = 0; n < 4; ++n)
            {
                mapped[n].setFrequency (cutOffs[n]);
                stepped[n].setFrequency (cutOffs[n]);
            }
        }

        std::array<float, 4> inputs;
        for (auto& input : inputs)
            input = i < 72000 ? random.nextFloat() * 2.0f - 1.0f : 0.0f;

        // One call advances the four mapped filters by one sample each; the stepped ones must then
        // advance once too, or the pairs drift apart.
        const auto outputs =
            orvane::StateVariableFilter::processLowPass<4> ({ &mapped[0], &mapped[1], &mapped[2], &mapped[3] }, inputs);

        for (size_t n = 0; n < 4; ++n)
        {
            const auto reference = stepped[n].process (inputs[n]);
            ASSERT_NEAR (outputs[n], reference, 1.0e-6f) << i << " " << n;
        }
    }
}
