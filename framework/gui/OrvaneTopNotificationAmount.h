#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** A small red badge with a count; it draws nothing while the count is 0 or less. The owner
    writes count and repaints. Clicks pass through it. */
class OrvaneTopNotificationAmount : public juce::Component
{
public:
    OrvaneTopNotificationAmount();

    void paint (juce::Graphics&) override;

    int cornerSize = 1;
    int count = 0;
    juce::Colour fillColour { 0xffe74f47 };
    juce::Colour textColour { 0xfff2f2f2 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneTopNotificationAmount)
};
} // namespace orvane
