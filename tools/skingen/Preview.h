#pragma once

#include <juce_graphics/juce_graphics.h>

namespace skingen
{
struct SkinImages
{
    juce::Image background;
    juce::Image standardKnob;
    juce::Image steppedKnob;
    juce::Image sourceSwitch;
    juce::Image padButtonOff;
    juce::Image lock;
};

/** The skin as the main window puts it together, at the window's logical size times the scale,
    with the knobs at sample values and stand-ins for the labels and the top bar's boxes. */
juce::Image paintPreview (const SkinImages& images, float scale);
} // namespace skingen
