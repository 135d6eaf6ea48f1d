// The CLAP and the VST3 deliverables play the same sound for the same notes and parameters.
#include "ClapHost.h"
#include "SoundChecks.h"
#include "Vst3Host.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace qh = quorvel::hosting;
using namespace quorvel::claphost;

namespace
{
// Both formats render with these values. The length is 32 whole blocks of 512, so the CLAP loop
// gathers exactly as many samples as the comparison reads.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int length = 16384;

// The state carries only the path of this file, so it has to stay in place while either plug-in
// may load it.
juce::File impulseSample()
{
    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("impulse.wav");
    juce::AudioBuffer<float> audio (1, 4000);
    audio.clear();
    audio.setSample (0, 0, 0.99f);
    audio.setSample (0, 700, -0.5f);
    quorvel::testing::writeWav (file, audio, sampleRate);
    return file;
}

/** The processor state both deliverables get: the impulse as the custom sample, no randomness. */
juce::MemoryBlock processorState (const juce::MemoryBlock& startingState)
{
    // Starting from a state the plug-in saved itself keeps every attribute not set below at its
    // saved value.
    auto xml = juce::AudioProcessor::getXmlFromBinary (startingState.getData(), (int) startingState.getSize());
    xml->setAttribute ("WaveFile", impulseSample().getFullPathName());
    xml->setAttribute ("Source", 0.0);
    // The exact comparison at the end relies on this: random variation could differ between two
    // instances.
    xml->setAttribute ("Randomness", 0.0);
    xml->setAttribute ("Reverb", 0.6);
    xml->setAttribute ("ToneGain", 0.7);
    xml->setAttribute ("ToneFreq", 0.4);
    xml->setAttribute ("Limiter", 1);
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

struct Hit
{
    // Time counts samples from the start of the render, not from the start of a block.
    int time, key;
};

const std::vector<Hit> hits { { 0, 60 }, { 3000, 64 }, { 9000, 55 } };
} // namespace

TEST (FormatsAgree, ClapAndVst3RenderTheSameClaps)
{
    // VST3
    auto vst3 = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize);
    ASSERT_NE (vst3, nullptr);
    juce::MemoryBlock hosted;
    vst3->getStateInformation (hosted);
    // The VST3 host's state wraps the processor's own. It is unwrapped for editing and wrapped
    // again for VST3, while CLAP is handed the bare bytes.
    const auto state = processorState (*qh::getProcessorState (hosted));
    const auto newHosted = qh::withProcessorState (hosted, state);
    vst3->setStateInformation (newHosted->getData(), (int) newHosted->getSize());
    // Runs 16 blocks without notes. The CLAP side does the same, so both instances have processed
    // equally long when the first note arrives.
    qh::renderNotes (*vst3, {}, {}, 8192, blockSize);

    std::vector<qh::Note> notes;
    for (const auto& hit : hits)
        notes.push_back ({ hit.key, 1.0f, hit.time });
    const auto fromVst3 = qh::renderNotes (*vst3, notes, {}, length, blockSize).audio;

    // CLAP
    ClapModule module { QUORVEL_CLAP_FILE };
    ClapTestHost host;
    ClapInstance plugin { module, host };
    ASSERT_TRUE (plugin.isValid());
    // The same order as the VST3 host's: prepared first, then the state.
    ASSERT_TRUE (plugin.activate (sampleRate, blockSize) && plugin.startProcessing());
    ASSERT_TRUE (plugin.loadState (
        std::vector<unsigned char> (static_cast<const unsigned char*> (state.getData()),
                                    static_cast<const unsigned char*> (state.getData()) + state.getSize())));

    for (int i = 0; i < 8192 / blockSize; ++i)
        plugin.process (blockSize);

    std::vector<float> left, right;
    for (int start = 0; start < length; start += blockSize)
    {
        EventList events;
        // The half-open range puts each hit in exactly one block, at an offset within it: time
        // 3000 falls in the block starting at 2560, at offset 440.
        for (const auto& hit : hits)
            if (hit.time >= start && hit.time < start + blockSize)
                events.noteOn ((std::uint32_t) (hit.time - start), hit.key, 1.0);

        const auto block = plugin.process (blockSize, events);
        left.insert (left.end(), block.left.begin(), block.left.end());
        right.insert (right.end(), block.right.begin(), block.right.end());
    }

    // Two silent renders would also be equal, so the sound has to be there first.
    EXPECT_GT (fromVst3.getMagnitude (0, length), 0.1f);

    for (int i = 0; i < length; ++i)
    {
        // Equality is exact, without tolerance, and the first differing sample ends the test and
        // prints its index.
        ASSERT_EQ (left[(size_t) i], fromVst3.getSample (0, i)) << i;
        ASSERT_EQ (right[(size_t) i], fromVst3.getSample (1, i)) << i;
    }
}
