/*
 * Paints a filled rounded rectangle with two outlines, sized from the component's current bounds.
 */
#include "OrvaneTopBox.h"

namespace orvane
{
OrvaneTopBox::OrvaneTopBox()
{
    setInterceptsMouseClicks (false, false);
}

void OrvaneTopBox::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth() - 2.0f;
    const auto height = (float) getHeight();
    const auto corner = (float) cornerSize;

    g.setColour (fillColour);
    g.fillRoundedRectangle (1.0f, 1.0f, width, height - 3.0f, corner);

    // The outline drawn next covers all of this but its bottom: at height 24 this ends at y 23,
    // the other at 22.
    g.setColour (lowerEdgeColour);
    g.drawRoundedRectangle (1.0f, 1.0f, width, height - 2.0f, corner, 1.0f);

    g.setColour (outlineColour);
    g.drawRoundedRectangle (1.0f, 1.0f, width, height - 3.0f, corner, 1.0f);
}
} // namespace orvane
