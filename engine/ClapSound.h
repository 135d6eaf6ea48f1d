#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace orvane
{
/** One recorded clap: its own float copy of up to two channels of the reader's audio, with
    four spare silent frames after the playable length. Built off the audio thread. */
class ClapSound : public juce::SynthesiserSound
{
public:
    ClapSound (const juce::String& soundName, juce::AudioFormatReader& source, const juce::BigInteger& notes,
               double maximumLengthSeconds);

    ~ClapSound() override;

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    const juce::String& getName() const noexcept { return name; }
    const juce::AudioBuffer<float>& getAudioData() const noexcept { return data; }
    double getSourceSampleRate() const noexcept { return sourceSampleRate; }
    int getLength() const noexcept { return length; }
    int getRootNote() const noexcept { return rootNote; }

private:
    static constexpr int spareFrames = 4;

    juce::String name;
    juce::AudioBuffer<float> data;
    double sourceSampleRate = 0.0;
    juce::BigInteger midiNotes;
    int length = 0;
    int rootNote = 60;

    JUCE_LEAK_DETECTOR (ClapSound)
};
} // namespace orvane
