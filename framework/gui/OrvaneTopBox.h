#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** A flat dark rounded box with a black outline and a lighter lower edge, drawn behind groups of
    controls. Clicks pass through it to what lies below. */
class OrvaneTopBox : public juce::Component
{
public:
    OrvaneTopBox();

    void paint (juce::Graphics&) override;

    int cornerSize = 3;
    juce::Colour fillColour { 0xff1f2020 };
    juce::Colour outlineColour { 0xff000000 };
    juce::Colour lowerEdgeColour { 0xff1f2122 }; // an outline one pixel taller, drawn first

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneTopBox)
};
} // namespace orvane
