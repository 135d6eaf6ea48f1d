#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The overlay shown while a sample file is dragged over the main window: a dashed frame and an
    invitation to drop, over the window, which shows through. A click hides it. */
class DragDropRect : public juce::Component
{
public:
    DragDropRect() = default;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    static constexpr juce::uint32 inkColour = 0xffd2d2d2;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragDropRect)
};
