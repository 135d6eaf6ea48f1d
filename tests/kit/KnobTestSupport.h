#pragma once

// Pieces shared by the knob tests: colour-coded filmstrips, a knob bound to a parameter of a
// test processor, and recorders for slider notifications and action messages.
#include "GuiTestSupport.h"
#include "LockMessageRecorder.h"
#include "OrvaneKnob.h"
#include "OrvaneKnobBubbles.h"
#include "OrvaneParameterFloat.h"
#include "TestProcessor.h"

namespace knobtest
{
/** Frame k is filled with red k and green 255 - k, so a pixel tells which frame is shown. */
inline juce::Image frameStrip (int frames, int frameWidth = 20, int frameHeight = 20)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frames * frameHeight, true);

    for (int k = 0; k < frames; ++k)
        strip.clear ({ 0, k * frameHeight, frameWidth, frameHeight },
                     juce::Colour ((juce::uint8) k, (juce::uint8) (255 - k), (juce::uint8) 77));

    return strip;
}

/** The frame a rendered knob shows, read from the middle of the drawing; -1 when nothing is drawn. */
inline int frameOnScreen (juce::Component& knob)
{
    const auto image = guitest::renderComponent (knob);
    const auto pixel = guitest::pixelAt (image, image.getWidth() / 2, image.getHeight() / 2);

    if (pixel.getAlpha() != 255 || pixel.getRed() + pixel.getGreen() != 255)
        return -1;

    return pixel.getRed();
}

/** A 0..1 parameter with percent texts (default 0.25) owned by a test processor. */
struct PercentParameter
{
    explicit PercentParameter (const juce::String& name = "Reverb", float defaultValue = 0.25f)
        : parameter (host.adopt (std::make_unique<orvane::OrvaneParameterFloat> (
            juce::ParameterID { name, 1 }, 0, defaultValue, orvane::ParameterCallback(), orvane::UnitType::Percent,
            0.0f, 1.0f)))
    {
    }

    guitest::TestProcessor host;
    orvane::OrvaneParameterFloat* parameter;
};

/** "start", "value <v>" and "end" as the knob's slider listeners hear them. */
struct SliderRecorder : juce::Slider::Listener
{
    explicit SliderRecorder (juce::Slider& s) : slider (s) { slider.addListener (this); }
    ~SliderRecorder() override { slider.removeListener (this); }

    void sliderDragStarted (juce::Slider*) override
    {
        events.add ("start");
        ++depth;
    }

    void sliderDragEnded (juce::Slider*) override
    {
        events.add ("end");
        --depth;
    }

    void sliderValueChanged (juce::Slider*) override
    {
        events.add ("value " + juce::String (slider.getValue()));

        if (depth <= 0)
            ++changesOutsideGesture;
    }

    juce::Slider& slider;
    juce::StringArray events;
    int depth = 0;
    int changesOutsideGesture = 0;
};

using ActionRecorder = kittest::LockMessageRecorder<orvane::OrvaneKnob>;

inline constexpr auto left = juce::ModifierKeys::leftButtonModifier;
inline constexpr auto right = juce::ModifierKeys::rightButtonModifier;
inline constexpr auto alt = juce::ModifierKeys::altModifier;
inline constexpr auto shift = juce::ModifierKeys::shiftModifier;
} // namespace knobtest
