// The sound of the built VST3 file from outside: a custom impulse sample, set through the host
// state, renders deterministically with Randomness 0, so the repetition train can be read exactly.
#include "QuorvelParameterIndex.h"
#include "Vst3Host.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace qh = quorvel::hosting;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

using enum quorvel::parameters::Index;

juce::File impulseSample()
{
    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("impulse.wav");

    if (! file.existsAsFile())
    {
        juce::AudioBuffer<float> audio (1, 4000);
        audio.clear();
        audio.setSample (0, 0, 0.99f);
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (file), sampleRate, 1, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    return file;
}

/** The plug-in with the impulse as its custom sample, Source "Custom", no randomness, no reverb,
    and the given parameter values. */
std::unique_ptr<juce::AudioPluginInstance> loadWithImpulse (const std::vector<std::pair<int, float>>& values = {})
{
    auto instance = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize);

    if (instance == nullptr)
        return {};

    juce::MemoryBlock hosted;
    instance->getStateInformation (hosted);
    const auto processorState = qh::getProcessorState (hosted);
    auto xml = juce::AudioProcessor::getXmlFromBinary (processorState->getData(), (int) processorState->getSize());

    xml->setAttribute ("WaveFile", impulseSample().getFullPathName());
    xml->setAttribute ("Source", 0.0);
    xml->setAttribute ("Randomness", 0.0);
    xml->setAttribute ("Reverb", 0.0);

    for (const auto& [index, value] : values)
        xml->setAttribute (juce::String (instance->getParameters()[index]->getName (50)).removeCharacters (" "),
                           (double) value);

    juce::MemoryBlock newProcessorState;
    juce::AudioProcessor::copyXmlToBinary (*xml, newProcessorState);
    const auto newHosted = qh::withProcessorState (hosted, newProcessorState);
    instance->setStateInformation (newHosted->getData(), (int) newHosted->getSize());

    qh::renderNotes (*instance, {}, {}, 4096, blockSize); // let the reverb send ramp down
    return instance;
}

std::vector<int> onsets (const juce::AudioBuffer<float>& audio)
{
    std::vector<int> result;
    auto previous = 0.0f;

    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        const auto magnitude = std::abs (audio.getSample (0, i));
        if (magnitude - previous > 0.1f)
            result.push_back (i);
        previous = magnitude;
    }

    return result;
}

std::vector<int> onsetsFor (const std::vector<std::pair<int, float>>& values)
{
    auto instance = loadWithImpulse (values);
    EXPECT_NE (instance, nullptr);
    return instance != nullptr ? onsets (qh::renderNotes (*instance, { { 60, 1.0f, 0 } }, {}, 8192, blockSize).audio)
                               : std::vector<int> {};
}
} // namespace

TEST (Vst3Sound, RepetitionTrainAtDefaults)
{
    EXPECT_EQ (onsetsFor ({}), (std::vector<int> { 0, 477, 954, 1431, 1908, 2385 }));
}

TEST (Vst3Sound, RepetitionsAmountSetsTheNumberOfClaps)
{
    for (auto [amount, count] :
         std::vector<std::pair<float, size_t>> { { 0.0999f, 1 }, { 0.1f, 2 }, { 0.5f, 6 }, { 0.6f, 7 } })
        EXPECT_EQ (onsetsFor ({ { repetitionsAmount, amount } }).size(), count) << amount;
}

TEST (Vst3Sound, RateAndAmountPlaceTheMainClap)
{
    EXPECT_EQ (onsetsFor ({ { repetitionsRate, 0.5f }, { repetitionsAmount, 0.35f } }),
               (std::vector<int> { 0, 720, 1440, 2160 }));
}

TEST (Vst3Sound, MonoOutputCarriesTheLeftChannel)
{
    auto stereo = loadWithImpulse ({ { reverb, 1.0f } });
    auto mono = loadWithImpulse ({ { reverb, 1.0f } });
    ASSERT_NE (stereo, nullptr);
    ASSERT_NE (mono, nullptr);
    ASSERT_TRUE (qh::setMainOutputLayout (*mono, juce::AudioChannelSet::mono()));
    qh::renderNotes (*stereo, {}, {}, 4096, blockSize);
    qh::renderNotes (*mono, {}, {}, 4096, blockSize);

    const auto left = qh::renderNotes (*stereo, { { 60, 1.0f, 0 } }, {}, 8192, blockSize).audio;
    const auto only = qh::renderNotes (*mono, { { 60, 1.0f, 0 } }, {}, 8192, blockSize).audio;
    ASSERT_EQ (only.getNumChannels(), 1);

    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (only.getSample (0, i), left.getSample (0, i)) << i;
}

TEST (Vst3Sound, StateRoundTripCarriesParametersAndSample)
{
    auto first = loadWithImpulse ({ { decay, 0.25f }, { gain, 0.6f }, { toneGain, 0.4f } });
    ASSERT_NE (first, nullptr);
    juce::MemoryBlock state;
    first->getStateInformation (state);

    auto second = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    qh::renderNotes (*second, {}, {}, 4096, blockSize); // let the gain and send ramps settle

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (second->getParameters()[i]->getValue(), first->getParameters()[i]->getValue()) << i;

    const auto a = qh::renderNotes (*first, { { 60, 1.0f, 0 } }, {}, 4096, blockSize).audio;
    const auto b = qh::renderNotes (*second, { { 60, 1.0f, 0 } }, {}, 4096, blockSize).audio;
    EXPECT_GT (a.getMagnitude (0, 4096), 0.1f);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}
