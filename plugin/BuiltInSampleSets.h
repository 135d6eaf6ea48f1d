#pragma once

#include "SampleAudio.h"

#include <array>

/** The three built-in sample sets ("808", "909", "QV2", nine samples each), decoded from the
    embedded resources once per process. Every processor holds the one instance through a
    juce::SharedResourcePointer, so all their layers share one copy of each sample's audio.
    Nothing changes after construction, so any thread may read it. */
class BuiltInSampleSets
{
public:
    static constexpr int numSets = 3;
    static constexpr int numSamples = 9;

    BuiltInSampleSets();

    /** Sample 0 to 8 of set 0 to 2; null when its resource cannot be read. */
    orvane::SampleAudio::Ptr get (int set, int sample) const;

private:
    std::array<std::array<orvane::SampleAudio::Ptr, numSamples>, numSets> samples;

    JUCE_DECLARE_NON_COPYABLE (BuiltInSampleSets)
};
