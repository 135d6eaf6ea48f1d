/*
 * Paints a positive count as centred text on a filled rounded rectangle.
 */
#include "OrvaneTopNotificationAmount.h"

namespace orvane
{
OrvaneTopNotificationAmount::OrvaneTopNotificationAmount()
{
    setInterceptsMouseClicks (false, false);
}

void OrvaneTopNotificationAmount::paint (juce::Graphics& g)
{
    if (count <= 0)
        return;

    const auto width = getWidth();
    const auto height = getHeight();

    // The clamps keep a tiny component from giving a negative size: at width 1, width - 2 is -1
    // and becomes 0.
    g.setColour (fillColour);
    g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0),
                            (float) cornerSize);

    g.setColour (textColour);
    g.setFont (12.0f);
    g.drawFittedText (juce::String (count), 2, 2, juce::jmax (width - 4, 0), juce::jmax (height - 4, 0),
                      juce::Justification::centred, 1);
}
} // namespace orvane
