// The sound of the built VST3 file from outside: a custom impulse sample, set through the host
// state, renders deterministically with Randomness 0, so the repetition train can be read exactly.
#include "SoundChecks.h"
#include "Vst3Host.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace qh = quorvel::hosting;

using namespace quorvel::testing;
using enum quorvel::parameters::Index;

namespace
{
constexpr double sampleRate = impulseRate;
constexpr int blockSize = 512;

// The sample is written on the first call only; after that an existing impulse.wav in the home
// directory is taken as it is, whatever it holds.
juce::File impulseSample()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto file = home.getChildFile ("impulse.wav");
    return file.existsAsFile() ? file : writeImpulseSample (home, "impulse.wav", impulseRate, impulseFrames);
}

/** The plug-in with the impulse as its custom sample, Source "Custom", no randomness, no reverb,
    and the given parameter values. */
std::unique_ptr<juce::AudioPluginInstance> loadWithImpulse (const std::vector<std::pair<int, float>>& values = {})
{
    auto instance = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize);

    // The caller gets a null pointer and has to check it before using the instance.
    if (instance == nullptr)
        return {};

    // The host's state wraps the processor's own, so the processor's XML is taken out, edited and
    // put back into the same wrapper.
    juce::MemoryBlock hosted;
    instance->getStateInformation (hosted);
    const auto processorState = qh::getProcessorState (hosted);
    auto xml = juce::AudioProcessor::getXmlFromBinary (processorState->getData(), (int) processorState->getSize());

    xml->setAttribute ("WaveFile", impulseSample().getFullPathName());
    xml->setAttribute ("Source", 0.0);
    xml->setAttribute ("Randomness", 0.0);
    xml->setAttribute ("Reverb", 0.0);

    // The given values are written last, so they can replace the defaults above: { reverb, 1.0f }
    // turns the reverb back on. Each attribute is the parameter's name without spaces, so a name
    // like "Tone Gain" would become "ToneGain".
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

// Loads a fresh instance on each call, so nothing still sounding from one set of values reaches
// the next. EXPECT_NE is used because gtest's ASSERT macros need a function returning void; a
// failed load therefore yields an empty list.
std::vector<int> onsetsFor (const std::vector<std::pair<int, float>>& values)
{
    auto instance = loadWithImpulse (values);
    EXPECT_NE (instance, nullptr);
    return instance != nullptr
               ? findOnsets (qh::renderNotes (*instance, { { 60, 1.0f, 0 } }, {}, 8192, blockSize).audio)
               : std::vector<int> {};
}
} // namespace

TEST (Vst3Sound, RepetitionTrains)
{
    for (const auto& train : repetitionTrains)
        EXPECT_EQ (onsetsFor (train.values), train.onsets) << train.name;
}

TEST (Vst3Sound, RepetitionsAmountSetsTheNumberOfClaps)
{
    for (auto [amount, count] : clapCounts())
        EXPECT_EQ (onsetsFor ({ { repetitionsAmount, amount } }).size(), count) << amount;
}

TEST (Vst3Sound, MonoOutputCarriesTheLeftChannel)
{
    auto stereo = loadWithImpulse ({ { reverb, 1.0f } });
    auto mono = loadWithImpulse ({ { reverb, 1.0f } });
    ASSERT_NE (stereo, nullptr);
    ASSERT_NE (mono, nullptr);
    ASSERT_TRUE (qh::setMainOutputLayout (*mono, juce::AudioChannelSet::mono()));
    // Both instances render the same silence after the layout change, so they reach the note with
    // equal histories and can be compared sample by sample.
    qh::renderNotes (*stereo, {}, {}, 4096, blockSize);
    qh::renderNotes (*mono, {}, {}, 4096, blockSize);

    const auto left = qh::renderNotes (*stereo, { { 60, 1.0f, 0 } }, {}, 8192, blockSize).audio;
    const auto only = qh::renderNotes (*mono, { { 60, 1.0f, 0 } }, {}, 8192, blockSize).audio;
    ASSERT_EQ (only.getNumChannels(), 1);

    // ASSERT_EQ ends the test at the first differing frame instead of reporting up to 8192 of
    // them.
    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (only.getSample (0, i), left.getSample (0, i)) << i;
}

TEST (Vst3Sound, StateRoundTripCarriesParametersAndSample)
{
    auto first = loadWithImpulse ({ { decay, 0.25f }, { gain, 0.6f }, { toneGain, 0.4f } });
    ASSERT_NE (first, nullptr);
    juce::MemoryBlock state;
    first->getStateInformation (state);

    // Loaded without loadWithImpulse, so the custom sample can reach this instance only through
    // the state.
    auto second = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    qh::renderNotes (*second, {}, {}, 4096, blockSize); // let the gain and send ramps settle

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (second->getParameters()[i]->getValue(), first->getParameters()[i]->getValue()) << i;

    const auto a = qh::renderNotes (*first, { { 60, 1.0f, 0 } }, {}, 4096, blockSize).audio;
    const auto b = qh::renderNotes (*second, { { 60, 1.0f, 0 } }, {}, 4096, blockSize).audio;
    // Two silent renders would also be equal, so this makes sure that there is a sound to compare.
    EXPECT_GT (a.getMagnitude (0, 4096), 0.1f);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}
