/*
 * Draws a short text in a rounded box or a speech bubble and fades it in and out. showBubble and
 * hideBubble start the fade and post a change message; a click takes the same path as hideBubble.
 * The alpha doubles as the shown state, which is why the constructor starts it at 0.
 */
#include "OrvaneBubble.h"

namespace orvane
{
OrvaneBubble::OrvaneBubble()
{
    if (placementMode == 1)
    {
        bodyArea = { 0.5f, arrowSize + 0.5f, bodyWidth, bodyHeight };
        arrowTip = { arrowTipX, 0.0f };
    }
    else if (placementMode == 2)
    {
        bodyArea = { 0.5f, 0.5f, bodyWidth, bodyHeight };
        arrowTip = { arrowTipX, (float) getHeight() - arrowSize };
    }

    setAlwaysOnTop (true);
    // With alpha 0, a hideBubble that comes before the first showBubble returns at once and sends
    // no message.
    setAlpha (0.0f);
    setVisible (false);
}

void OrvaneBubble::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void OrvaneBubble::showBubble()
{
    animator.fadeIn (this, fadeMilliseconds);
    // The message is posted, not delivered here: listeners run later from the message loop, and
    // messages still waiting then merge into one call.
    sendChangeMessage();
}

void OrvaneBubble::hideBubble()
{
    if (getAlpha() <= 0.0f)
        return;

    animator.fadeOut (this, fadeMilliseconds);
    sendChangeMessage();
}

void OrvaneBubble::mouseDown (const juce::MouseEvent&)
{
    hideBubble();
}

// The box colours come from the bubble or its look-and-feel, never from its parents.
void OrvaneBubble::paint (juce::Graphics& g)
{
    const auto background = findColour (juce::BubbleComponent::backgroundColourId, false);
    const auto outline = findColour (juce::BubbleComponent::outlineColourId, false);
    auto textArea = getLocalBounds();

    if (showArrow)
    {
        juce::Path bubble;
        bubble.addBubble (bodyArea, getLocalBounds().toFloat(), arrowTip, 4.0f, 5.0f);

        g.setColour (background);
        g.fillPath (bubble);
        g.setColour (outline);
        g.strokePath (bubble, juce::PathStrokeType (1.2f));

        // With the arrow on, the text is centred in the body alone, so it stays clear of the
        // arrow.
        textArea = bodyArea.toNearestInt();
    }
    else
    {
        // Pulled in by half the outline's width, so the 1-pixel line is not cut off at the
        // component's edge.
        const auto box = getLocalBounds().toFloat().reduced (0.5f);

        g.setColour (background);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (outline);
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
    }

    // Unlike the box colours, the text colour may be inherited from a parent component.
    g.setColour (findColour (juce::TooltipWindow::textColourId, true));
    g.setFont (font);
    // One line at most: a text too long for the area is squeezed and then shortened with an
    // ellipsis.
    g.drawFittedText (text, textArea, juce::Justification::centred, 1);
}
} // namespace orvane
