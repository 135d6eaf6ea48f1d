#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvane
{
/** The dashed frame that the kit's full-window veils draw 7 pixels inside their edges: dashes
    of 12 on and 12 off, 5 thick, in the current colour. */
inline void drawDashedFrame (juce::Graphics& g, int width, int height)
{
    const float dashes[] = { 12.0f, 12.0f };
    const auto left = 7.0f;
    const auto top = 7.0f;
    const auto right = (float) width - 7.0f;
    const auto bottom = (float) height - 7.0f;

    for (const auto& edge :
         { juce::Line<float> (left, top, right, top), juce::Line<float> (right, top, right, bottom),
           juce::Line<float> (right, bottom, left, bottom), juce::Line<float> (left, bottom, left, top) })
        g.drawDashedLine (edge, dashes, 2, 5.0f);
}
} // namespace orvane
