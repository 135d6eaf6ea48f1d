#pragma once

// Pieces shared by the image-button tests: solid test images, a parameter with a processor to
// belong to, and recorders for clicks, gestures and action messages.
#include "GuiTestSupport.h"
#include "OrvaneButton.h"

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
class ParameterHost : public juce::AudioProcessor
{
public:
    explicit ParameterHost (const juce::String& name = "Bypass")
    {
        auto owned = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "p", 1 }, name,
                                                                  juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f);
        parameter = owned.get();
        addParameter (owned.release());
    }

    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioParameterFloat* parameter = nullptr;
};

/** What reached the host: "begin", "value <v>" and "end", in order. */
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureRecorder() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float value) override { events.add ("value " + juce::String (value)); }
    void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
    juce::StringArray events;
};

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

struct ActionRecorder : juce::ActionListener
{
    explicit ActionRecorder (orvane::OrvaneButton& b) : button (b) { button.addActionListener (this); }
    ~ActionRecorder() override { button.removeActionListener (this); }

    void actionListenerCallback (const juce::String& message) override
    {
        messages.add (message);
        lockedWhenTold.add (button.locked);
    }

    orvane::OrvaneButton& button;
    juce::StringArray messages;
    juce::Array<bool> lockedWhenTold;
};

inline constexpr auto left = juce::ModifierKeys::leftButtonModifier;
inline constexpr auto right = juce::ModifierKeys::rightButtonModifier;
inline constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
} // namespace buttontest
