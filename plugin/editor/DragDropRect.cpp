/*
 * Paints the drop invitation, its 50-pixel line starting 25 pixels above the middle to centre it,
 * and hides itself on a mouse press.
 */
#include "DragDropRect.h"

#include "DashedFrame.h"

void DragDropRect::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (juce::Colour (inkColour));
    g.setFont (50.0f);
    g.drawText ("Drop Sample Here", 0, h / 2 - 25, w, 50, juce::Justification::centred, true);

    orvane::drawDashedFrame (g, w, h);
}

void DragDropRect::mouseDown (const juce::MouseEvent&)
{
    setVisible (false);
}

void DragDropRect::resized()
{
    repaint();
}
