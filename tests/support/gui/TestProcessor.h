#pragma once

// A processor for widget tests to own their parameters, so that values and gestures reach a
// host side, and a recorder of what reaches it.
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace guitest
{
/** A processor that only holds the parameters it is given. */
class TestProcessor : public juce::AudioProcessor
{
public:
    template <typename Parameter>
    Parameter* adopt (std::unique_ptr<Parameter> parameter)
    {
        auto* raw = parameter.get();
        addParameter (parameter.release());
        return raw;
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
} // namespace guitest
