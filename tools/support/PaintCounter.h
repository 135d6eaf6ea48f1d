#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvel::tools
{
/** Lies over part of a window, draws nothing, lets clicks through and counts the frames that
    paint any of the area it covers. */
struct PaintCounter final : juce::Component
{
    PaintCounter()
    {
        setInterceptsMouseClicks (false, false);
        setAlwaysOnTop (true);
    }

    void paint (juce::Graphics&) override { ++paints; }

    int paints = 0;
};
} // namespace quorvel::tools
