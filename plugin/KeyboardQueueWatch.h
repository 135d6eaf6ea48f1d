#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

/** Tells the audio thread whether a keyboard state may hold events to merge into its MIDI: set
    by the state's note-ons and note-offs (played on the message thread, or tracked from incoming
    MIDI), taken by the audio thread, so that a block with no MIDI and nothing played skips the
    state's lock. */
class KeyboardQueueWatch final : private juce::MidiKeyboardState::Listener
{
public:
    explicit KeyboardQueueWatch (juce::MidiKeyboardState& stateToWatch) : state (stateToWatch)
    {
        state.addListener (this);
    }

    ~KeyboardQueueWatch() override { state.removeListener (this); }

    /** True when a note was played since the last call; a plain load first, so that a block with
        none costs no read-modify-write. */
    bool takeQueued() noexcept
    {
        return queued.load (std::memory_order_relaxed) && queued.exchange (false, std::memory_order_acquire);
    }

private:
    // The state calls these after it has queued the event, under its own lock.
    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override { noteQueued(); }
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override { noteQueued(); }

    void noteQueued() noexcept { queued.store (true, std::memory_order_release); }

    juce::MidiKeyboardState& state;
    std::atomic<bool> queued { false };

    JUCE_DECLARE_NON_COPYABLE (KeyboardQueueWatch)
};
