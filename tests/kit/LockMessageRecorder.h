#pragma once

#include <juce_events/juce_events.h>

namespace kittest
{
/** The action messages a knob or button sends, each with the control's lock flag as the
    message arrived (pump the message loop to deliver them). */
template <typename Control>
struct LockMessageRecorder : juce::ActionListener
{
    explicit LockMessageRecorder (Control& c) : control (c) { control.addActionListener (this); }
    ~LockMessageRecorder() override { control.removeActionListener (this); }

    void actionListenerCallback (const juce::String& message) override
    {
        messages.add (message);
        lockedWhenTold.add (control.locked);
    }

    Control& control;
    juce::StringArray messages;
    juce::Array<bool> lockedWhenTold;
};
} // namespace kittest
