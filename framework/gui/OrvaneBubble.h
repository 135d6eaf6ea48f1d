#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** A small always-on-top box with one text that fades in when shown and fades out when clicked
    or hidden; change listeners hear of every show and every hide that ran. The owner sets its
    bounds and font. As a kit option it draws a speech-bubble outline with an arrow, whose
    geometry is fixed at construction from the size the bubble had then. */
class OrvaneBubble : public juce::Component, public juce::ChangeBroadcaster
{
public:
    OrvaneBubble();

    void setText (const juce::String& newText);

    /** Fades in over 300 ms (unless already fully shown), then tells the listeners. */
    void showBubble();

    /** When the alpha is above 0: fades out over 300 ms and tells the listeners. */
    void hideBubble();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    static constexpr int fadeMilliseconds = 300;

    juce::Font font;
    juce::String text;
    bool showArrow = false;
    int placementMode = 2; // 1: arrow above the body, 2: arrow below
    float bodyWidth = 100.0f;
    float bodyHeight = 20.0f;
    float arrowSize = 10.0f;
    float arrowTipX = 12.5f;
    juce::Rectangle<float> bodyArea;
    juce::Point<float> arrowTip;
    juce::ComponentAnimator animator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneBubble)
};
} // namespace orvane
