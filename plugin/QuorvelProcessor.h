#pragma once

#include "OrvaneProcessor.h"
#include "QuorvelParameters.h"

/** The product's audio processor: owner of the parameters and of everything on the audio side. */
class QuorvelProcessor : public OrvaneProcessor,
                         private juce::Thread
{
public:
    QuorvelProcessor();
    ~QuorvelProcessor() override;

    //==============================================================================
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Routes a parameter change (by display name) into the engine; any thread. */
    void parameterChanged (const juce::String& name, float normalisedValue);

private:
    void run() override;

    void createParameters();

    orvane::OrvaneParameterFloat* toneFreqParameter = nullptr;
    orvane::OrvaneParameterFloat* toneGainParameter = nullptr;
    orvane::OrvaneParameterFloat* decayParameter = nullptr;
    orvane::OrvaneParameterFloat* repetitionsAmountParameter = nullptr;
    orvane::OrvaneParameterFloat* repetitionsRateParameter = nullptr;
    orvane::OrvaneParameterFloat* randomnessParameter = nullptr;
    orvane::OrvaneParameterFloat* reverbParameter = nullptr;
    orvane::OrvaneParameterFloat* gainParameter = nullptr;
    orvane::OrvaneParameterFloat* sourceParameter = nullptr;
    orvane::OrvaneParameterBool* bypassParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelProcessor)
};
