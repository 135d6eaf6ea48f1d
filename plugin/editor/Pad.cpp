/*
 * Draws a rounded outline, inset by 2 pixels, and lets mouse clicks through.
 */
#include "Pad.h"

Pad::Pad()
{
    setInterceptsMouseClicks (false, false);
}

void Pad::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (outlineColour));
    g.drawRoundedRectangle (getLocalBounds().reduced (2).toFloat(), 20.0f, 2.0f);
}

void Pad::resized()
{
    repaint();
}
