/*
 * Pins down how a seeded random sequence becomes new parameter values. The helper replay runs a
 * second generator from the same seed, which tells a test the draw that each knob should receive.
 * Taking one more step from the first generator afterwards shows how many draws were used, because
 * it must match the next replayed one.
 */
#include "Randomizer.h"
#include "QuorvelParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace quorvel::parameters;

namespace
{
constexpr juce::int64 seed = 20240611;

bool onGrid (float value, float step)
{
    // The division rarely gives a whole number exactly, so a thousandth of a step is allowed:
    // 0.505 on a grid of 0.005 gives about 101 and passes, 0.507 gives about 101.4 and does not.
    const auto steps = value / step;
    return std::abs (steps - std::round (steps)) < 1.0e-3f;
}

std::vector<Randomizer::NewValue> drawUnlocked (juce::Random& random)
{
    return Randomizer::draw (random, [] (Index) { return false; });
}

// The draws a source gives, replayed from the same seed.
std::vector<float> replay (juce::int64 fromSeed, int count)
{
    juce::Random random (fromSeed);
    std::vector<float> draws;

    for (int i = 0; i < count; ++i)
        draws.push_back (Randomizer::drawStep (random));

    return draws;
}
} // namespace

TEST (Randomizer, OneDrawPerKnobInItsOrder)
{
    juce::Random random (seed);
    const auto values = drawUnlocked (random);
    // Eleven is the most that one full draw can use: eight knobs before the source, then up to
    // three tries for the source.
    const auto draws = replay (seed, 11);

    const Index expectedOrder[] = { decay,  toneFreq, toneGain, repetitionsAmount, repetitionsRate, randomness,
                                    reverb, gain,     source };
    ASSERT_EQ (values.size(), std::size (expectedOrder));

    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (values[i].parameter, expectedOrder[i]) << i;

    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ (values[i].value, draws[i]) << names[values[i].parameter];

    // Gain turns its draw round and halves the range: a draw of 0.4 gives 0.8, and the largest
    // draw, 0.99, gives 0.505.
    EXPECT_EQ (values[7].value, 1.0f - 0.5f * draws[7]);
}

TEST (Randomizer, ValuesStayOnTheirGridsAndRanges)
{
    std::set<float> seenFirst;
    float lowestGain = 1.0f, highestGain = 0.0f;

    juce::Random random (seed);

    // The seed is fixed, so the outcome repeats; the count is high enough for every decay step and
    // both ends of the gain range to turn up.
    for (int click = 0; click < 3000; ++click)
    {
        for (const auto& [parameter, value] : drawUnlocked (random))
        {
            if (parameter == gain)
            {
                EXPECT_TRUE (onGrid (value, 0.005f)) << value;
                lowestGain = std::min (lowestGain, value);
                highestGain = std::max (highestGain, value);
            }
            else
            {
                EXPECT_TRUE (onGrid (value, 0.01f)) << names[parameter] << " " << value;
                EXPECT_GE (value, 0.0f);
                EXPECT_LE (value, 0.99f) << names[parameter] << " never reaches 1";
            }

            if (parameter == decay)
                seenFirst.insert (value);
        }
    }

    EXPECT_FLOAT_EQ (lowestGain, 0.505f);
    EXPECT_FLOAT_EQ (highestGain, 1.0f);
    EXPECT_EQ (seenFirst.size(), 100u) << "every step of 0 ... 0.99 occurs";
}

TEST (Randomizer, SourceIsDrawnAgainBelowAQuarterAtMostTwice)
{
    // Seeds whose source draws (the ninth onwards) fall below 0.25 once, twice and three times.
    std::map<int, juce::int64> seedForLowDraws;

    // emplace keeps the first seed found for each count, so the search ends once the counts 0 to 3
    // each have one. Counting stops at three, which keeps the index at 10 or below, within the
    // eleven draws.
    for (juce::int64 s = 1; seedForLowDraws.size() < 4 && s < 200000; ++s)
    {
        const auto draws = replay (s, 11);
        int low = 0;

        while (low < 3 && draws[(size_t) (8 + low)] < 0.25f)
            ++low;

        seedForLowDraws.emplace (low, s);
    }

    ASSERT_EQ (seedForLowDraws.size(), 4u);

    for (const auto& [low, s] : seedForLowDraws)
    {
        SCOPED_TRACE (juce::String (low) + " low draws, seed " + juce::String (s));
        // One draw more than the maximum of eleven, so that the first unused one can still be
        // compared below.
        const auto draws = replay (s, 12);
        juce::Random random (s);
        const auto values = drawUnlocked (random);

        // No low draw uses 9, one uses 10, and two or three both use 11, as the third try is taken
        // whatever it is. The source therefore holds draw used - 1, and the generator stands at
        // draw used.
        const auto used = 9 + std::min (low, 2);
        EXPECT_EQ (values.back().parameter, source);
        EXPECT_EQ (values.back().value, draws[(size_t) used - 1]);
        EXPECT_EQ (Randomizer::drawStep (random), draws[(size_t) used]) << "no further draw was taken";

        if (low < 3)
            EXPECT_GE (values.back().value, 0.25f);
        else
            EXPECT_LT (values.back().value, 0.25f) << "the third draw stands";
    }
}

TEST (Randomizer, ExactlyAQuarterIsKept)
{
    EXPECT_EQ (Randomizer::lowestKeptSourceValue, 0.25f);
    EXPECT_EQ (sourceFor (0.25f), sourceCustom) << "0.25 selects the custom sample";
}

TEST (Randomizer, LockedKnobsTakeNoDraw)
{
    juce::Random random (seed);
    // A locked knob does not use up a number, so locking one changes what all the knobs after it
    // receive from the same seed.
    const auto values = Randomizer::draw (random, [] (Index index) { return index == decay; });
    const auto draws = replay (seed, 2);

    ASSERT_EQ (values.size(), 8u);
    EXPECT_EQ (values[0].parameter, toneFreq);
    EXPECT_EQ (values[0].value, draws[0]) << "Tone Freq takes the first draw";
    EXPECT_EQ (values[1].value, draws[1]);

    for (const auto& value : values)
        EXPECT_NE (value.parameter, decay);
}

TEST (Randomizer, AllLockedChangesNothingAndDrawsNothing)
{
    juce::Random random (seed);
    EXPECT_TRUE (Randomizer::draw (random, [] (Index) { return true; }).empty());
    EXPECT_EQ (Randomizer::drawStep (random), replay (seed, 1)[0]);
}
