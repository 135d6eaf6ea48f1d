#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>

namespace orvane
{
/** One layer of the clap engine. With one sound it plays that sound; with several it
    takes the sound at its round-robin index, which advances with every note-on while round
    robin is on. Every note-on first chokes all voices of the layer. */
class ClapSynth : public juce::Synthesiser, public juce::ActionBroadcaster
{
public:
    ClapSynth();
    ~ClapSynth() override;

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;

    /** True when a voice plays a note; rendering thread only. A layer with none and no MIDI for
        the block has nothing to render. */
    bool isPlaying() const noexcept;

    /** May be called on any thread; the index is kept. */
    void setRoundRobin (bool shouldCycle) noexcept { roundRobin.store (shouldCycle, std::memory_order_relaxed); }

protected:
    void handleMidiEvent (const juce::MidiMessage&) override;

    /** Renders the voices that play a note; a free voice adds nothing, and takes over the
        settings it was given when it starts its next note. */
    void renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

    /** The base synthesiser's rule (the oldest voice first, the lowest and the highest held
        notes protected unless released), without the sorted list it allocates for each steal. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    static constexpr int roundRobinLength = 9;

    void chokeVoices();

    std::atomic<bool> roundRobin { true };
    int roundRobinIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapSynth)
};
} // namespace orvane
