// Sample audio read from files as they arrive: values and lengths the engine can use, whatever the file says.
#include "SampleAudio.h"
#include "tests/support/CraftedWav.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Gives a WAV reader over the given bytes, or null when they cannot be opened as a WAV, so tests
// check the pointer before using it.
std::unique_ptr<juce::AudioFormatReader> readerFor (const std::vector<std::uint8_t>& bytes)
{
    juce::WavAudioFormat wav;
    // The stream keeps its own copy of the bytes, so the reader may outlive a vector passed as a
    // temporary. The last argument frees the stream if opening fails.
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (bytes.data(), bytes.size(), true), true));
}
} // namespace

TEST (SampleAudio, EveryValueIsFiniteAndBounded)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    const std::vector<float> stored {
        0.5f, std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 3e38f, -3e38f, -0.25f, 2.0f
    };
    // NaN and both infinities become 0, finite values beyond the limit keep their sign and stop at
    // maximumMagnitude, and 2.0, though above full scale, passes unchanged.
    const std::vector<float> expected {
        0.5f,   0.0f, 0.0f, 0.0f, orvane::SampleAudio::maximumMagnitude, -orvane::SampleAudio::maximumMagnitude,
        -0.25f, 2.0f
    };

    const auto reader = readerFor (crafted::floatWav (stored));
    ASSERT_NE (reader, nullptr);
    const auto audio = orvane::SampleAudio::read (*reader, 10.0);

    ASSERT_EQ (audio->getLength(), (int) stored.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (audio->getAudioData().getSample (0, (int) i), expected[i]) << i;
}

TEST (SampleAudio, MemoryFollowsWhatTheStreamHoldsNotWhatTheHeaderClaims)
{
    // About 4 KB of stereo float at 384 kHz whose header claims 30 seconds.
    constexpr std::uint32_t rate = 384000;
    std::vector<std::uint8_t> data (4000, 0);
    // The header claims 384000 * 30 * 8 = 92160000 data bytes, but only 4000 follow: 500 frames of
    // two 4-byte samples.
    const auto bytes = crafted::wav ({ 3, 2, rate, 32, rate * 30 * 8 }, data);

    const auto reader = readerFor (bytes);
    ASSERT_NE (reader, nullptr);
    ASSERT_EQ (reader->lengthInSamples, (juce::int64) rate * 30) << "the reader believes the header";

    const auto audio = orvane::SampleAudio::read (*reader, 10.0);
    // Header bytes are counted as if they were audio, so this upper bound lies slightly above the
    // 500 real frames that the lower bound asks for.
    const auto framesInFile = (int) bytes.size() / 8;

    EXPECT_LE (audio->getLength(), framesInFile);
    EXPECT_GE (audio->getLength(), (int) data.size() / 8);
    EXPECT_LE (audio->getAudioData().getNumSamples(), framesInFile + orvane::SampleAudio::spareFrames);
}

TEST (SampleAudio, KeepsAtMostTwoChannelsAndTheMaximumLength)
{
    juce::AudioBuffer<float> three (3, 1000);
    three.clear();
    juce::WavAudioFormat wav;
    juce::MemoryBlock block;

    {
        // The inner scope destroys the writer before the block is read, which completes the WAV
        // header and the block's size.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::MemoryOutputStream (block, false), 1000.0, 3, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (three, 0, three.getNumSamples());
    }

    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (block, false), true));
    ASSERT_NE (reader, nullptr);

    // Half a second at 1000 Hz allows 500 of the 1000 frames, and the third channel is dropped.
    const auto audio = orvane::SampleAudio::read (*reader, 0.5);
    EXPECT_EQ (audio->getAudioData().getNumChannels(), 2);
    EXPECT_EQ (audio->getLength(), 500);
    EXPECT_EQ (audio->getSampleRate(), 1000.0);
}
