#include "ClapSound.h"

namespace orvane
{
ClapSound::ClapSound (const juce::String& soundName, juce::AudioFormatReader& source, const juce::BigInteger& notes,
                      double maximumLengthSeconds)
    : name (soundName),
      sourceSampleRate (source.sampleRate),
      midiNotes (notes)
{
    if (sourceSampleRate > 0.0 && source.lengthInSamples > 0)
    {
        const auto maximumFrames = std::max ((juce::int64) 0, (juce::int64) (sourceSampleRate * maximumLengthSeconds));
        length = (int) std::min (maximumFrames, source.lengthInSamples);

        data.setSize ((int) std::min (2u, source.numChannels), length + spareFrames);
        source.read (&data, 0, length + spareFrames, 0, true, true);
    }
}

ClapSound::~ClapSound() = default;

bool ClapSound::appliesToNote (int midiNoteNumber)
{
    return midiNoteNumber >= 0 && midiNoteNumber <= midiNotes.getHighestBit() && midiNotes[midiNoteNumber];
}

bool ClapSound::appliesToChannel (int)
{
    return true;
}
} // namespace orvane
