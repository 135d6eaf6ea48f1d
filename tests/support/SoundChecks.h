#pragma once

// Audio helpers and expected sounds shared by the processor tests and the tests that load the
// plug-in files. Header-only, since those two sides build against different JUCE builds.
#include "QuorvelParameterIndex.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <utility>
#include <vector>

namespace quorvel::testing
{
/** Writes a mono or multi-channel WAV file. */
inline void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                      int bitsPerSample = 24)
{
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
        new juce::FileOutputStream (file), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    jassert (writer != nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

/** A mono 24-bit sample: one near full-scale impulse at frame 0, then silence. */
inline juce::File writeImpulseSample (const juce::File& folder, const juce::String& name, double sampleRate,
                                      int numFrames)
{
    juce::AudioBuffer<float> audio (1, numFrames);
    audio.clear();
    audio.setSample (0, 0, 0.99f);
    auto file = folder.getChildFile (name);
    writeWav (file, audio, sampleRate);
    return file;
}

/** Sample positions where the channel's magnitude rises sharply (the start of a clap). */
inline std::vector<int> findOnsets (const juce::AudioBuffer<float>& audio, int channel = 0, float jump = 0.1f)
{
    std::vector<int> onsets;
    const auto* data = audio.getReadPointer (channel);
    auto previous = 0.0f;

    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const auto magnitude = std::abs (data[i]);

        if (magnitude - previous > jump)
            onsets.push_back (i);

        previous = magnitude;
    }

    return onsets;
}

//==============================================================================
// What a note at sample 0 sounds like with the impulse sample (4000 frames) as the custom
// sample at 48 kHz, Source "Custom", no randomness and no reverb.
inline constexpr double impulseRate = 48000.0;
inline constexpr int impulseFrames = 4000;

/** Parameter values, and the onsets of the repetitions and the main clap they give. */
struct RepetitionTrain
{
    const char* name;
    std::vector<std::pair<int, float>> values;
    std::vector<int> onsets;
};

inline const std::vector<RepetitionTrain> repetitionTrains {
    // Rate 0.3319 spaces the claps trunc (0.3319 * 30 ms * 48 kHz) = 477 samples apart; amount 0.5 gives six.
    { "defaults", {}, { 0, 477, 954, 1431, 1908, 2385 } },
    { "rate 0.5, amount 0.35",
      { { parameters::repetitionsRate, 0.5f }, { parameters::repetitionsAmount, 0.35f } },
      { 0, 720, 1440, 2160 } },
};

/** Repetitions Amount values and the number of claps they give, at and just below the thresholds. */
inline std::vector<std::pair<float, size_t>> clapCounts()
{
    const auto below = [] (float threshold)
    {
        return std::nextafter (threshold, 0.0f);
    };

    return { { 0.0f, 1 },  { 0.0999f, 1 }, { below (0.1f), 1 }, { 0.1f, 2 }, { below (0.3f), 3 }, { 0.3f, 4 },
             { 0.35f, 4 }, { 0.5f, 6 },    { below (0.6f), 6 }, { 0.6f, 7 }, { 1.0f, 7 } };
}
} // namespace quorvel::testing
