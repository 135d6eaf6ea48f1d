/*
 * Decides which MIDI notes trigger a recorded clap, from a set of note bits; the channel plays no
 * part.
 */
#include "ClapSound.h"

namespace orvane
{
ClapSound::ClapSound (const juce::String& soundName, SampleAudio::Ptr sampleAudio, const juce::BigInteger& notes)
    : name (soundName),
      audio (std::move (sampleAudio)),
      midiNotes (notes)
{
    jassert (audio != nullptr);
}

ClapSound::~ClapSound() = default;

bool ClapSound::appliesToNote (int midiNoteNumber)
{
    // An empty set has highest bit -1 and refuses every note.
    return midiNoteNumber >= 0 && midiNoteNumber <= midiNotes.getHighestBit() && midiNotes[midiNoteNumber];
}

bool ClapSound::appliesToChannel (int)
{
    return true;
}
} // namespace orvane
