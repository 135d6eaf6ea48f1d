/*
 * Decodes a fixed table of embedded WAV resources in the constructor, then hands out shared
 * pointers to the audio. The set index picks a name prefix and the sample index the number after
 * it, so the prefix order decides which set an index means.
 */
#include "BuiltInSampleSets.h"

#include "QuorvelProcessor.h"
#include "QuorvelSamples.h"

namespace
{
constexpr std::array<const char*, BuiltInSampleSets::numSets> resourcePrefixes { "clap808_", "clap909_", "clapQV_" };
} // namespace

BuiltInSampleSets::BuiltInSampleSets()
{
    juce::WavAudioFormat wav;

    for (size_t set = 0; set < samples.size(); ++set)
    {
        for (size_t sample = 0; sample < samples[set].size(); ++sample)
        {
            int size = 0;
            // Numbers in the names start at 1: set 1, sample 0 is "clap909_1".
            const auto name = resourcePrefixes[set] + juce::String (sample + 1);
            const auto* data = QuorvelSamples::getNamedResource (name.toRawUTF8(), size);

            // A missing resource leaves its slot null and the others still load.
            if (data == nullptr || size <= 0)
                continue;

            // The stream reads the embedded bytes in place.
            if (std::unique_ptr<juce::AudioFormatReader> reader {
                    wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true) })
                samples[set][sample] = orvane::SampleAudio::read (*reader, QuorvelProcessor::maximumSoundSeconds);
        }
    }
}

orvane::SampleAudio::Ptr BuiltInSampleSets::get (int set, int sample) const
{
    return juce::isPositiveAndBelow (set, numSets) && juce::isPositiveAndBelow (sample, numSamples)
               ? samples[(size_t) set][(size_t) sample]
               : nullptr;
}
