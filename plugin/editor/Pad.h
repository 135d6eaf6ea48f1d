#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The note strip's outline, which the main window fades in while the output is loud. Clicks
    pass through it to the window, which plays the notes. */
class Pad : public juce::Component
{
public:
    Pad();

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 outlineColour = 0xff68b4e1;

    juce::ComponentAnimator animator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pad)
};
