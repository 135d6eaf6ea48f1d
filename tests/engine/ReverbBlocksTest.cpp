/*
 * Checks the delay and allpass lines by feeding an impulse and noting the step at which it comes
 * back. Tap 1 is the place being written, and process() moves the taps on by one, wrapping at the
 * length. Lengths and tap indices are therefore checked both through the output and through the
 * getters.
 */
#include "reverb/DelayLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** Feeds an impulse followed by silence and returns the outputs. */
template <typename Line>
std::vector<float> impulseResponse (Line& line, int numSamples)
{
    std::vector<float> output;

    for (int i = 0; i < numSamples; ++i)
        output.push_back (line.process (i == 0 ? 1.0f : 0.0f));

    return output;
}
} // namespace

TEST (ReverbBlocks, DelayLineDelaysByItsLengthAndAtLeastOneSample)
{
    struct Case
    {
        int length, delay;
    };

    // Length 0 behaves like length 1: the impulse comes back one sample later, not at once.
    for (auto [length, delay] : { Case { 0, 1 }, Case { 1, 1 }, Case { 2, 2 }, Case { 37, 37 } })
    {
        auto line = std::make_unique<orvane::DelayLine>();
        line->setLength (length);
        const auto response = impulseResponse (*line, 80);

        for (int i = 0; i < 80; ++i)
            ASSERT_EQ (response[(size_t) i], i == delay ? 1.0f : 0.0f) << length << " @ " << i;
    }
}

TEST (ReverbBlocks, ConstructedLinesUseAllButOnePlace)
{
    const auto line = std::make_unique<orvane::EightTapDelayLine>();
    EXPECT_EQ (line->getLength(), orvane::reverbBufferSize - 1);

    for (int tap = 1; tap <= 8; ++tap)
        EXPECT_EQ (line->getTapIndex (tap), 0);

    EXPECT_EQ (std::make_unique<orvane::AllpassLine>()->getFeedback(), 0.5f);
}

TEST (ReverbBlocks, TapReadsWhatWasWrittenLengthMinusIndexStepsAgo)
{
    auto line = std::make_unique<orvane::FourTapDelayLine>();
    line->setLength (10);
    line->setTapIndex (2, 3);
    line->setTapIndex (3, 9);

    line->process (1.0f);
    std::vector<int> tap2Hits, tap3Hits;

    // The impulse is at place 0. Tap 2 starts at 3 and wraps to 0 after 10 - 3 = 7 steps, tap 3
    // after 10 - 9 = 1. Twenty steps would also show a repeat at 17 or 11.
    for (int step = 1; step <= 20; ++step)
    {
        if (line->getTap (2) != 0.0f)
            tap2Hits.push_back (step);
        if (line->getTap (3) != 0.0f)
            tap3Hits.push_back (step);
        line->process (0.0f);
    }

    // The impulse is overwritten when tap 1 comes round again after 10 steps.
    EXPECT_EQ (tap2Hits, (std::vector<int> { 7 }));
    EXPECT_EQ (tap3Hits, (std::vector<int> { 1 }));
}

TEST (ReverbBlocks, AllpassImpulseResponse)
{
    auto line = std::make_unique<orvane::AllpassLine>();
    line->setLength (4);
    line->setFeedback (0.625f);
    // 0.625 is 5/8, so g * g and the products below are exact in binary and can be compared for
    // equality.
    const auto g = 0.625f;

    const auto response = impulseResponse (*line, 9);
    EXPECT_EQ (response[0], -g);
    EXPECT_EQ (response[4], 1.0f - g * g);
    EXPECT_EQ (response[8], (1.0f - g * g) * g);

    for (auto i : { 1, 2, 3, 5, 6, 7 })
        EXPECT_EQ (response[(size_t) i], 0.0f) << i;
}

TEST (ReverbBlocks, ShrinkingTheLengthWrapsAtTheNextStep)
{
    auto line = std::make_unique<orvane::DelayLine>();
    line->setLength (1000);

    for (int i = 0; i < 500; ++i)
        line->process (0.0f);

    line->setLength (10);
    line->process (1.0f); // written at place 500, then wraps to 0
    EXPECT_EQ (line->getTapIndex (1), 0);

    // Both setters clamp: a length to the buffer size, an index to the last place. The following
    // step reaches the length and wraps to 0 instead of leaving the buffer.
    line->setLength (orvane::reverbBufferSize + 5);
    EXPECT_EQ (line->getLength(), orvane::reverbBufferSize);
    line->setTapIndex (1, orvane::reverbBufferSize + 5);
    EXPECT_EQ (line->getTapIndex (1), orvane::reverbBufferSize - 1);
    line->process (0.0f);
    EXPECT_EQ (line->getTapIndex (1), 0);
}
