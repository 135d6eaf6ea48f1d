// How the processor holds sample audio: one copy of each sample however many layers and
// processors play it, memory from what a file holds, and only finite values from any file.
#include "ProcessorTestSupport.h"
#include "tests/support/CraftedWav.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvel::testing;

namespace
{
// Gives the address rather than a copy, so that tests can tell one shared sample from two equal
// ones. A null sound, or one of another type, yields nullptr.
const orvane::SampleAudio* sampleOf (const juce::SynthesiserSound* sound)
{
    const auto* clap = dynamic_cast<const orvane::ClapSound*> (sound);
    return clap != nullptr ? &clap->getSample() : nullptr;
}

/** The audio of every sound of a source's seven layers, layer by layer. */
std::vector<const orvane::SampleAudio*> soundSamples (const QuorvelProcessor& processor, int source)
{
    // Callers rely on the order: layers 0 to 5 give one entry each and layer 6 gives nine, so
    // entry 6 + n is the main layer's sound n and a full list has 15. The pointers own nothing and
    // are good only while the processor keeps its sounds.
    std::vector<const orvane::SampleAudio*> samples;

    for (int layer = 0; layer < QuorvelProcessor::numLayers; ++layer)
        for (int i = 0; i < processor.getSynth (layer, source)->getNumSounds(); ++i)
            samples.push_back (sampleOf (processor.getSynth (layer, source)->getSound (i).get()));

    return samples;
}

juce::File writeBytes (const juce::File& file, const std::vector<std::uint8_t>& bytes)
{
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

// Silence passes, and so does an empty buffer, which is why the test below also checks the
// magnitude.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (channel, i)))
                return false;

    return true;
}

// Takes the processor's own state and changes just the sample path, so that a test can load a file
// by way of a state restore instead of setCustomSample.
std::string stateWithSample (QuorvelProcessor& processor, const juce::String& path)
{
    auto xml = processor.createStateXml();
    xml->setAttribute ("WaveFile", path);
    return xml->toString().toStdString();
}
} // namespace

TEST (SampleStorage, BuiltInSamplesAreOneCopyPerProcess)
{
    auto first = makePreparedProcessor();
    auto second = makePreparedProcessor();

    for (int source = 0; source < 3; ++source)
    {
        SCOPED_TRACE (source);
        const auto samples = soundSamples (*first, source);
        ASSERT_EQ (samples.size(), 15u);

        // Layers 0 to 5 play samples 1 to 6, which the main layer's nine sounds play too.
        for (int layer = 0; layer < 6; ++layer)
        {
            EXPECT_EQ (samples[(size_t) layer], first->getSampleAudio (layer, source));
            EXPECT_EQ (samples[(size_t) (6 + layer)], samples[(size_t) layer]);
        }

        // Addresses are compared here, so equal audio held twice would fail.
        EXPECT_EQ (soundSamples (*second, source), samples) << "a second processor shares them";
    }
}

TEST (SampleStorage, ACustomSampleIsOneCopyForAllItsLayers)
{
    const auto folder = freshFolder ("one-copy");
    auto processor = makePreparedProcessor();
    const auto file = writeImpulseSample (folder, "clap.wav", 48000.0, 24000);

    ASSERT_TRUE (processor->setCustomSample (file.getFullPathName()));
    const auto samples = soundSamples (*processor, 3);
    ASSERT_EQ (samples.size(), 15u);

    for (const auto* sample : samples)
        EXPECT_EQ (sample, processor->getSampleAudio (0, 3));

    EXPECT_EQ (samples.front()->getLength(), 24000);
}

TEST (SampleStorage, MemoryFollowsWhatTheFileHolds)
{
    // About 4 KB of stereo float at 384 kHz whose header claims 30 seconds: each layer once read
    // ten seconds of it, hundreds of megabytes in all.
    const auto folder = freshFolder ("huge-header");
    constexpr std::uint32_t rate = 384000;
    // The claimed data length is 384000 * 30 * 8 = 92,160,000 bytes, at 8 bytes per stereo frame
    // of 32-bit floats, while only 4000 bytes, or 500 frames, follow.
    const auto file = writeBytes (folder.getChildFile ("claims.wav"),
                                  crafted::wav ({ 3, 2, rate, 32, rate * 30 * 8 }, std::vector<std::uint8_t> (4000)));

    auto processor = makePreparedProcessor();
    processor->applyClipboardText (stateWithSample (*processor, file.getFullPathName()));

    const auto* audio = processor->getSampleAudio (0, 3);
    ASSERT_NE (audio, nullptr);
    // The whole file size is divided by 8, header included, so the limit lies slightly above the
    // 500 frames held plus the spare ones.
    EXPECT_LE (audio->getAudioData().getNumSamples(), (int) file.getSize() / 8 + orvane::SampleAudio::spareFrames);
    EXPECT_EQ (soundSamples (*processor, 3), std::vector<const orvane::SampleAudio*> (15, audio));
}

TEST (SampleStorage, FloatFilesWithValuesBeyondRangePlayFinite)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    const auto folder = freshFolder ("non-finite");

    // 3e38 is finite but close to the float limit of about 3.4e38, so a small gain, or the sum of
    // two such values, would overflow to infinity.
    for (const auto value : { std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 3e38f })
    {
        SCOPED_TRACE (value);
        std::vector<float> samples (4800, 0.25f);
        samples[10] = value;
        const auto file = writeBytes (folder.getChildFile ("value.wav"), crafted::floatWav (samples, 48000));

        auto processor = makePreparedProcessor();
        // The file must still load: one bad value among 4800 is no reason to refuse it.
        ASSERT_TRUE (processor->setCustomSample (file.getFullPathName()));
        setParameter (*processor, reverb, 1.0f);

        const auto custom = render (*processor, 48000, { { 0 }, { 20000 } });
        EXPECT_TRUE (allFinite (custom));
        EXPECT_GT (custom.getMagnitude (0, custom.getNumSamples()), 0.01f) << "the rest of the sample plays";

        // The same processor goes on to a built-in sample, so a non-finite value left behind by
        // the first render, for instance in the reverb, would show up here.
        setParameter (*processor, source, 1.0f);
        const auto builtIn = render (*processor, 48000, { { 0 } });
        EXPECT_TRUE (allFinite (builtIn));
        EXPECT_GT (builtIn.getMagnitude (0, builtIn.getNumSamples()), 0.01f);
    }
}
