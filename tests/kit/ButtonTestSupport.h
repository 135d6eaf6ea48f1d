#pragma once

// Pieces shared by the image-button tests: solid test images, a parameter with a processor to
// belong to, and recorders for clicks and action messages.
#include "GuiTestSupport.h"
#include "LockMessageRecorder.h"
#include "OrvaneButton.h"
#include "TestProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace buttontest
{
inline const juce::Colour offColour { 0xffd01010 };
inline const juce::Colour onColour { 0xff10d010 };

inline juce::Image solidImage (juce::Colour colour, int width = 141, int height = 179)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

/** A processor that only holds one float parameter, so that gestures reach a host side. */
class ParameterHost : public guitest::TestProcessor
{
public:
    explicit ParameterHost (const juce::String& name = "Bypass")
        : parameter (adopt (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { "p", 1 }, name, juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f)))
    {
    }

    juce::AudioParameterFloat* parameter = nullptr;
};

using guitest::GestureRecorder;

struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button* button) override
    {
        ++clicks;
        stateAtLastClick = button->getToggleState();
    }

    int clicks = 0;
    bool stateAtLastClick = false;
};

using ActionRecorder = kittest::LockMessageRecorder<orvane::OrvaneButton>;

inline constexpr auto left = juce::ModifierKeys::leftButtonModifier;
inline constexpr auto right = juce::ModifierKeys::rightButtonModifier;
inline constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
} // namespace buttontest
