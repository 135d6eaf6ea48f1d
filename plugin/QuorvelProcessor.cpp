#include "QuorvelProcessor.h"

#include <cmath>

namespace
{
constexpr auto exportThreadSuffix = " Exporter"; // 9 characters
}

QuorvelProcessor::QuorvelProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      juce::Thread (juce::String (JucePlugin_Name) + exportThreadSuffix)
{
    createParameters();
}

QuorvelProcessor::~QuorvelProcessor() = default;

void QuorvelProcessor::createParameters()
{
    using namespace quorvel::parameters;

    auto add = [this] (Index index)
    {
        auto parameter = create (index, [this] (const juce::String& name, float value) { parameterChanged (name, value); });
        auto* raw = parameter.get();
        addParameter (parameter.release());
        return raw;
    };

    toneFreqParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (toneFreq));
    toneGainParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (toneGain));
    decayParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (decay));
    repetitionsAmountParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (repetitionsAmount));
    repetitionsRateParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (repetitionsRate));
    randomnessParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (randomness));
    reverbParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (reverb));
    gainParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (gain));
    sourceParameter = dynamic_cast<orvane::OrvaneParameterFloat*> (add (source));
    bypassParameter = dynamic_cast<orvane::OrvaneParameterBool*> (add (bypass));
}

juce::int32 QuorvelProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet&,
                                                              const juce::AudioChannelSet& mainOutputLayout,
                                                              bool idForAudioSuite) const
{
    const juce::int32 base = idForAudioSuite ? 0x6A796161 /* 'jyaa' */ : 0x6A636161 /* 'jcaa' */;
    return base + (mainOutputLayout == juce::AudioChannelSet::mono() ? 1 : 0);
}

void QuorvelProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : defaultSampleRate;
    blockSize = maximumBlockSize >= 1 ? maximumBlockSize : defaultBlockSize;

    for (auto* parameter : getParameters())
        parameter->setValue (parameter->getValue());

    suspendProcessing (false);
}

void QuorvelProcessor::releaseResources()
{
}

void QuorvelProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    midi.clear();
}

void QuorvelProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    midi.clear();
}

bool QuorvelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto outputs = layouts.getMainOutputChannels();
    return layouts.getMainInputChannels() == 0 && (outputs == 1 || outputs == 2);
}

juce::AudioProcessorEditor* QuorvelProcessor::createEditor()
{
    return nullptr;
}

bool QuorvelProcessor::hasEditor() const
{
    return false;
}

void QuorvelProcessor::getStateInformation (juce::MemoryBlock&)
{
}

void QuorvelProcessor::setStateInformation (const void*, int)
{
}

void QuorvelProcessor::parameterChanged (const juce::String& name, float value)
{
    if (name.equalsIgnoreCase ("Bypass") && ! std::isnan (value))
        setBypass (value >= 0.5f);
}

void QuorvelProcessor::run()
{
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvelProcessor();
}
