#include "ClapSynth.h"

#include "ClapVoice.h"

namespace orvane
{
ClapSynth::ClapSynth() = default;

ClapSynth::~ClapSynth() = default;

void ClapSynth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);

    if (sounds.isEmpty())
        return;

    auto* sound = sounds.getObjectPointer (sounds.size() == 1 ? 0 : roundRobinIndex);

    if (sound != nullptr && sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel))
    {
        for (int i = voices.size(); --i >= 0;)
        {
            auto* voice = voices.getUnchecked (i);

            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
                stopVoice (voice, 1.0f, true);
        }

        startVoice (findFreeVoice (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled()), sound, midiChannel,
                    midiNoteNumber, velocity);
    }

    if (roundRobin.load())
        roundRobinIndex = (roundRobinIndex + 1) % roundRobinLength;
}

void ClapSynth::chokeVoices()
{
    for (auto* voice : voices)
        if (auto* clapVoice = dynamic_cast<ClapVoice*> (voice))
            clapVoice->choke();
}

void ClapSynth::handleMidiEvent (const juce::MidiMessage& m)
{
    const auto channel = m.getChannel();

    if (m.isNoteOn())
    {
        chokeVoices();
        noteOn (channel, m.getNoteNumber(), m.getFloatVelocity());
    }
    else if (m.isNoteOff())
    {
        noteOff (channel, m.getNoteNumber(), m.getFloatVelocity(), true);
    }
    else if (m.isAllNotesOff() || m.isAllSoundOff())
    {
        allNotesOff (channel, true);
    }
    else if (m.isAftertouch())
    {
        handleAftertouch (channel, m.getNoteNumber(), m.getAfterTouchValue());
    }
    else if (m.isController())
    {
        handleController (channel, m.getControllerNumber(), m.getControllerValue());
    }
    // Pitch wheel, channel pressure, program changes and system messages are ignored.
}
} // namespace orvane
