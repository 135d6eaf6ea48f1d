#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace orvane
{
/** One recorded sample's audio, read once and never changed afterwards, so any number of
    sounds, layers and processors can share it.

    Holds up to two channels of float with four spare frames after the playable length. Every
    value is finite and within maximumMagnitude, whatever the file held.
*/
class SampleAudio final
{
public:
    using Ptr = std::shared_ptr<const SampleAudio>;

    static constexpr int spareFrames = 4;

    /** Far above any real recording; keeps a float file's huge values from overflowing the chain. */
    static constexpr float maximumMagnitude = 16.0f;

    /** Reads at most maximumLengthSeconds of the reader's audio. Memory follows what the reader's
        stream really holds, not what its header claims. */
    static Ptr read (juce::AudioFormatReader& reader, double maximumLengthSeconds);

    const juce::AudioBuffer<float>& getAudioData() const noexcept { return data; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getLength() const noexcept { return length; }

private:
    SampleAudio() = default;

    juce::AudioBuffer<float> data;
    double sampleRate = 0.0;
    int length = 0;

    JUCE_LEAK_DETECTOR (SampleAudio)
};
} // namespace orvane
