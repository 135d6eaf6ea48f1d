#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/**
    A small processor with an editor, built into a test .clap to check the CLAP layer.

    Its output tells the test what the processor saw: every sample carries the Level value,
    except a sample with a MIDI event (left: status byte, right: data1 * 1000 + data2) and the
    block's last sample when the play head has a tempo (left: tempo, right: 1 when playing).
    A note-on of key 0 sets Level to its velocity inside a gesture; controller 20 at 64 or above
    suspends processing until the next prepare; controller 21 tells the host that parameter texts
    changed, controller 22 that state outside the parameters changed. Amount at its maximum
    sets Level to 0. The state is a tag and the three values.
*/
class ClapTestProcessor : public juce::AudioProcessor, private juce::AudioProcessorParameter::Listener
{
public:
    ClapTestProcessor();

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    const juce::String getName() const override { return "ClapTestPlugin"; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    static constexpr juce::uint32 stateTag = 0x51435450; // "QCTP"

private:
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::AudioParameterFloat* level = nullptr;
    juce::AudioParameterFloat* amount = nullptr;
    juce::AudioParameterBool* bypass = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapTestProcessor)
};
