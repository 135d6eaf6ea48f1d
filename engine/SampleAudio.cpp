#include "SampleAudio.h"

#include <limits>
#include <span>

namespace orvane
{
namespace
{
/** Frames the reader's stream can hold at most: its bytes over the bytes of one frame. */
juce::int64 framesInStream (const juce::AudioFormatReader& reader)
{
    const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
    const auto streamBytes = reader.input != nullptr ? reader.input->getTotalLength() : -1;

    return bytesPerFrame > 0 && streamBytes >= 0 ? streamBytes / bytesPerFrame : reader.lengthInSamples;
}

void makeFiniteAndBounded (juce::AudioBuffer<float>& audio)
{
    constexpr auto limit = SampleAudio::maximumMagnitude;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (auto& sample : std::span (audio.getWritePointer (channel), (size_t) audio.getNumSamples()))
            sample = std::isfinite (sample) ? juce::jlimit (-limit, limit, sample) : 0.0f;
}
} // namespace

SampleAudio::Ptr SampleAudio::read (juce::AudioFormatReader& reader, double maximumLengthSeconds)
{
    std::shared_ptr<SampleAudio> audio (new SampleAudio());
    audio->sampleRate = reader.sampleRate;

    if (reader.sampleRate > 0.0)
    {
        constexpr auto largestLength = (double) (std::numeric_limits<int>::max() - spareFrames);
        const auto maximumFrames =
            (juce::int64) juce::jlimit (0.0, largestLength, reader.sampleRate * maximumLengthSeconds);
        audio->length = (int) std::min ({ maximumFrames, reader.lengthInSamples, framesInStream (reader) });
    }

    if (audio->length > 0)
    {
        // The spare frames are read too: past the end of the data the reader gives silence.
        audio->data.setSize ((int) std::min (2u, reader.numChannels), audio->length + spareFrames);
        audio->data.clear();
        reader.read (&audio->data, 0, audio->length + spareFrames, 0, true, true);
        makeFiniteAndBounded (audio->data);
    }

    return audio;
}
} // namespace orvane
