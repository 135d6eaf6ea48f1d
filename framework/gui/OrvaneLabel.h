#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A label that can act as a button: with onClick set, every press calls it (a double click
    calls it twice) and the pointer becomes a pointing hand. Presses never reach the label's own
    mouse handling, so a click never starts text editing. */
class OrvaneLabel : public juce::Label
{
public:
    OrvaneLabel (const juce::String& labelName, const juce::String& labelText);

    std::function<void()> onClick;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneLabel)
};
