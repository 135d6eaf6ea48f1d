#pragma once

// The skin images: the window background, the knob and switch filmstrips (frames stacked
// vertically), the pad button in its two states and the padlock.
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
    juce::Image padButtonOn;
    juce::Image lock;
};

juce::Image paintBackground();

/** 129 frames of 160 x 160: the continuous knob from its minimum to its maximum. */
juce::Image paintStandardKnobStrip();

/** 7 frames of 160 x 160: one per step. */
juce::Image paintSteppedKnobStrip();

/** 4 frames of 151 x 381: the sample-source switch from the bottom stop (custom) to the top (808). */
juce::Image paintSourceSwitchStrip();

/** 141 x 179: the custom-sample pad, off or lit. */
juce::Image paintPadButton (bool isOn);

/** 64 x 64: a closed padlock. */
juce::Image paintLock();
} // namespace skingen
