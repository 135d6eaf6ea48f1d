/*
 * Turns MIDI events into voice starts and stops for one layer. A note-on passes through
 * handleMidiEvent, which chokes the sounding voices, and then noteOn, which picks one sound, stops
 * voices on the same note and starts a free or stolen voice. The round-robin index is a plain int
 * and relies on the lock noteOn holds, while the switch that lets it advance is atomic.
 */
#include "ClapSynth.h"

#include "ClapVoice.h"

#include <algorithm>

namespace orvane
{
ClapSynth::ClapSynth() = default;

ClapSynth::~ClapSynth() = default;

void ClapSynth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);

    if (sounds.isEmpty())
        return;

    // An index past the last sound gives null, which the next test catches: with 4 sounds, index 6
    // starts nothing.
    auto* sound = sounds.getObjectPointer (sounds.size() == 1 ? 0 : roundRobinIndex);

    if (sound != nullptr && sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel))
    {
        // A choke silences a voice but keeps it allocated; this stop with tail-off lets the voice
        // free itself once it has rendered to silence.
        for (int i = voices.size(); --i >= 0;)
        {
            auto* voice = voices.getUnchecked (i);

            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
                stopVoice (voice, 1.0f, true);
        }

        startVoice (findFreeVoice (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled()), sound, midiChannel,
                    midiNoteNumber, velocity);
    }

    // The index moves on even when the chosen sound refused the note, and wraps from 8 to 0.
    if (roundRobin.load (std::memory_order_relaxed))
        roundRobinIndex = (roundRobinIndex + 1) % roundRobinLength;
}

juce::SynthesiserVoice* ClapSynth::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int, int midiNoteNumber) const
{
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : voices)
    {
        // Released voices do not count as lowest or highest: with 60, 64 and 67 held, 60 and 67
        // are protected and 64 can be taken.
        if (voice->canPlaySound (soundToPlay) && ! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    // With one held note only, the lowest note is the one protected.
    if (top == low)
        top = nullptr;

    // Start times are unique, so "oldest" names one voice, as in the base's sorted list.
    const auto oldest = [&] (auto&& isCandidate)
    {
        juce::SynthesiserVoice* found = nullptr;

        for (auto* voice : voices)
            if (voice->canPlaySound (soundToPlay) && isCandidate (*voice)
                && (found == nullptr || voice->wasStartedBefore (*found)))
                found = voice;

        return found;
    };

    const auto unprotected = [&] (const juce::SynthesiserVoice& voice)
    {
        return &voice != low && &voice != top;
    };

    // A voice on the same note goes first, even when it is the lowest or highest.
    if (auto* voice = oldest ([&] (auto& v) { return v.getCurrentlyPlayingNote() == midiNoteNumber; }))
        return voice;

    if (auto* voice = oldest ([&] (auto& v) { return unprotected (v) && v.isPlayingButReleased(); }))
        return voice;

    // A key that is up on a voice not yet released means a pedal holds the note.
    if (auto* voice = oldest ([&] (auto& v) { return unprotected (v) && ! v.isKeyDown(); }))
        return voice;

    if (auto* voice = oldest (unprotected))
        return voice;

    // Just the protected voices are left: the highest is given up before the lowest.
    return top != nullptr ? top : low;
}

bool ClapSynth::isPlaying() const noexcept
{
    // isVoiceActive's own test, without a virtual call for every voice of every layer each block.
    return std::any_of (voices.begin(), voices.end(),
                        [] (const auto* voice) { return voice->getCurrentlyPlayingNote() >= 0; });
}

void ClapSynth::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    for (auto* voice : voices)
        if (voice->isVoiceActive())
            voice->renderNextBlock (buffer, startSample, numSamples);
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

    // A note-on with velocity 0 fails this test and is handled as a note-off below.
    if (m.isNoteOn())
    {
        // The choke must come before noteOn, or it would silence the voice just started.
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
