/*
 * Checks that each layer and source of the processor gets the voices, sounds and timing that its
 * parameters call for, and how parameter names and values are matched. The first test sets
 * parameters and renders a block before timingOf collects the voices' timing, since a new setting
 * reaches them only on the rendering side. The other two look at the synths and the parameter
 * handler directly and render nothing.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvel::testing;

namespace
{
/** Start delay and decay rate of every voice of a layer, across the four sources. */
std::set<std::pair<int, float>> timingOf (QuorvelProcessor& processor, int layer)
{
    // A set drops equal pairs, so a match with a one-element set proves that the voices all agree;
    // an empty result, with no voice found, fails too.
    std::set<std::pair<int, float>> timing;

    for (int source = 0; source < QuorvelProcessor::numSources; ++source)
    {
        auto* synth = processor.getSynth (layer, source);
        for (int v = 0; v < synth->getNumVoices(); ++v)
            if (auto* voice = dynamic_cast<orvane::ClapVoice*> (synth->getVoice (v)))
                timing.insert ({ voice->getStartDelay(), voice->getDecayRate() });
    }

    return timing;
}
} // namespace

TEST (Routing, RepetitionTimingAndDecayReachEveryVoice)
{
    auto processor = makePreparedProcessor (48000.0);
    setParameter (*processor, repetitionsRate, 0.5f);
    setParameter (*processor, repetitionsAmount, 0.35f);
    setParameter (*processor, decay, 0.5f);
    render (*processor, 512); // the timing is taken over by the rendering thread

    for (int layer = 0; layer < 6; ++layer)
        EXPECT_EQ (timingOf (*processor, layer), (std::set<std::pair<int, float>> { { layer * 720, 2880.0f } }))
            << layer;

    // Layer 6 starts together with layer 3, at 3 * 720 = 2160 samples, and its 60000 samples are
    // 1.25 seconds at 48 kHz.
    EXPECT_EQ (timingOf (*processor, 6), (std::set<std::pair<int, float>> { { 2160, 60000.0f } }));

    // Lengths in samples follow a new rate.
    processor->prepareToPlay (96000.0, 512);
    // No block is rendered in between, so prepareToPlay alone has to update the voices. Twice the
    // rate doubles both lengths, 2160 to 4320 and 60000 to 120000.
    EXPECT_EQ (timingOf (*processor, 6), (std::set<std::pair<int, float>> { { 4320, 120000.0f } }));
    EXPECT_EQ (timingOf (*processor, 1), (std::set<std::pair<int, float>> { { 1440, 5760.0f } }));
}

TEST (Routing, VoiceCountsPerLayer)
{
    auto processor = makePreparedProcessor();

    for (int source = 0; source < QuorvelProcessor::numSources; ++source)
        for (int layer = 0; layer < QuorvelProcessor::numLayers; ++layer)
            EXPECT_EQ (processor->getSynth (layer, source)->getNumVoices(), layer == 0 ? 12 : 6);

    for (int source = 0; source < 3; ++source)
    {
        EXPECT_EQ (processor->getSynth (0, source)->getNumSounds(), 1);
        EXPECT_EQ (processor->getSynth (6, source)->getNumSounds(), 9);
    }

    EXPECT_EQ (processor->getSynth (6, 3)->getNumSounds(), 0) << "no custom sample yet";
}

TEST (Routing, NamesMatchWithoutRegardToCaseAndUnknownNamesDoNothing)
{
    auto processor = makePreparedProcessor();
    processor->parameterChanged ("sOuRcE", 0.4f);
    EXPECT_EQ (processor->getSourceIndex(), 2);

    processor->parameterChanged ("Sourcery", 0.0f);
    processor->parameterChanged ("", 0.0f);
    EXPECT_EQ (processor->getSourceIndex(), 2);

    // The switch point belongs to the upper side: 0.5 turns bypass on and 0.49 turns it off.
    processor->parameterChanged ("BYPASS", 0.5f);
    EXPECT_TRUE (processor->isBypassed());
    processor->parameterChanged ("Bypass", 0.49f);
    EXPECT_FALSE (processor->isBypassed());
    processor->parameterChanged ("Bypass", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE (processor->isBypassed());
}
