#pragma once

#include "SampleAudio.h"

namespace orvane
{
/** One recorded clap for the synthesiser: a name, the notes it answers to and the sample's
    shared audio, which it never changes. Built off the audio thread. */
class ClapSound : public juce::SynthesiserSound
{
public:
    ClapSound (const juce::String& soundName, SampleAudio::Ptr sampleAudio, const juce::BigInteger& notes);

    ~ClapSound() override;

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    const juce::String& getName() const noexcept { return name; }
    const SampleAudio& getSample() const noexcept { return *audio; }
    const juce::AudioBuffer<float>& getAudioData() const noexcept { return audio->getAudioData(); }
    double getSourceSampleRate() const noexcept { return audio->getSampleRate(); }
    int getLength() const noexcept { return audio->getLength(); }
    int getRootNote() const noexcept { return rootNote; }

private:
    juce::String name;
    SampleAudio::Ptr audio;
    juce::BigInteger midiNotes;
    int rootNote = 60;

    JUCE_LEAK_DETECTOR (ClapSound)
};
} // namespace orvane
