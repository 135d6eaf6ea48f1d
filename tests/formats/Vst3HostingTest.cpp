// The built VST3 file as a host sees it, loaded through JUCE's own VST3 hosting.
#include "ParameterExpectations.h"
#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qh = quorvel::hosting;
using namespace quorvel::testing;
using enum quorvel::parameters::Index;

namespace
{
// Passed to each load below; one later test reads the rate back from the instance.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int productParameterCount = count;
// The product's parameters fill indices 0 to 9, so this one is 10.
constexpr int hostedBypassIndex = productParameterCount; // the format layer's own bypass comes after ours
constexpr int productBypassIndex = bypass;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed load
// therefore comes back as null, and callers must assert on the pointer before they use it.
std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto instance = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// The VST3 wrapper's parameter ID for a JUCE parameter ID: its hash, without the sign bit.
juce::String hostedIdFor (const juce::String& parameterId)
{
    // For "0" the hash is 48, the code of its one character. The mask matters for longer IDs,
    // whose hash may be negative: clearing the top bit keeps the ID within 0 to 0x7fffffff.
    return juce::String ((juce::uint32) parameterId.hashCode() & 0x7fffffffu);
}

// The base parameter class has no ID, so the cast looks for the hosted kind. Another kind gives an
// empty string, which then fails the caller's comparison.
juce::String hostedId (const juce::AudioProcessorParameter& parameter)
{
    const auto* withId = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
    return withId != nullptr ? withId->getParameterID() : juce::String();
}

// Two separate findings, because a NaN sample would not show up in the magnitude.
struct Peak
{
    float magnitude = 0.0f;
    bool finite = true;
};

// A buffer without channels or samples gives magnitude 0 and finite true, so tests that depend on
// real audio must check its size or loudness as well.
Peak peakOf (const juce::AudioBuffer<float>& audio)
{
    Peak peak;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto sample = audio.getSample (channel, i);
            peak.finite = peak.finite && std::isfinite (sample);
            // A NaN compares false and leaves the old maximum in place, which is why finite is
            // tracked on its own.
            peak.magnitude = juce::jmax (peak.magnitude, std::abs (sample));
        }

    return peak;
}

// Positions cover the first sample, a later block (300 is offset 44 in the second block), and the
// very last sample of the render, 4409, which also uses channel 2.
const std::vector<qh::Note> someNotes { { 60, 1.0f, 0 }, { 48, 0.5f, 300 }, { 72, 0.1f, 4000 }, { 64, 0.8f, 4409, 2 } };
// 17 blocks of 256 make 4352 samples, which leaves a last block of 58.
constexpr int renderLength = 4410; // not a whole number of blocks
} // namespace

TEST (Vst3Hosting, DescribesItselfAsTheProduct)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    const auto description = instance->getPluginDescription();
    EXPECT_EQ (instance->getName(), "Quorvel");
    EXPECT_EQ (description.manufacturerName, "Brevantic");
    EXPECT_EQ (description.version, "1.5.3");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_EQ (description.category, "Instrument|Synth");
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());

    // The true argument asks for input buses. There must be none at all, rather than one that is
    // empty.
    EXPECT_EQ (instance->getBusCount (true), 0);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getTotalNumInputChannels(), 0);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
}

TEST (Vst3Hosting, ListsTheTenParametersInOrderThenTheFormatBypass)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto& parameters = instance->getParameters();
    // Strictly greater, so that the format bypass at index 10 exists before it is read below.
    ASSERT_GT (parameters.size(), productParameterCount);

    for (int i = 0; i < productParameterCount; ++i)
    {
        const auto& parameter = *parameters[i];
        SCOPED_TRACE (parameterDefaults[i].name);
        EXPECT_EQ (parameter.getName (1024), parameterDefaults[i].name);
        // The product's IDs are simply its indices written as text, "0" to "9". Reordering the
        // parameters would change the IDs that hosts store.
        EXPECT_EQ (hostedId (parameter), hostedIdFor (juce::String (i)));
        EXPECT_FLOAT_EQ (parameter.getDefaultValue(), parameterDefaults[i].value);
        EXPECT_FLOAT_EQ (parameter.getValue(), parameterDefaults[i].value);
        EXPECT_EQ (parameter.getText (parameter.getDefaultValue(), 1024), parameterDefaults[i].text);
        EXPECT_TRUE (parameter.isAutomatable());
    }

    // Compares pointers: the host's bypass parameter must be the very object that stands at this
    // index of the list.
    EXPECT_EQ (instance->getBypassParameter(), parameters[hostedBypassIndex]);

    // Everything after the format bypass is the wrapper's hidden MIDI controller emulation.
    for (int i = hostedBypassIndex + 1; i < parameters.size(); ++i)
    {
        ASSERT_TRUE (parameters[i]->getName (1024).startsWith ("MIDI CC ")) << i;
        ASSERT_FALSE (parameters[i]->isAutomatable()) << i;
    }
}

TEST (Vst3Hosting, ValueTextsAndTypedTextsPassThroughTheHost)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto& parameters = instance->getParameters();

    // Value to text must match exactly; text back to value gets a tolerance, since it ends in a
    // parsed float.
    for (const auto& c : valueTexts)
        EXPECT_EQ (parameters[c.index]->getText (c.normalised, 1024), c.text) << c.index << " at " << c.normalised;

    for (const auto& c : typedTexts)
        EXPECT_NEAR (parameters[c.index]->getValueForText (c.text), c.normalised, typedTextTolerance)
            << c.index << " from " << c.text;
}

TEST (Vst3Hosting, AcceptsStereoOrMonoOutputWithoutInputOnly)
{
    using Set = juce::AudioChannelSet;

    // An empty inputs array means a layout without any input bus.
    struct LayoutCase
    {
        const char* what;
        juce::Array<Set> inputs;
        Set output;
        bool accepted;
    };

    const LayoutCase cases[] = {
        { "stereo output", {}, Set::stereo(), true },
        { "mono output", {}, Set::mono(), true },
        { "three channels", {}, Set::createLCR(), false },
        { "four channels", {}, Set::quadraphonic(), false },
        { "5.1", {}, Set::create5point1(), false },
        { "stereo input", { Set::stereo() }, Set::stereo(), false },
        { "mono input", { Set::mono() }, Set::mono(), false },
    };

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    // In VST3 bus arrangements are negotiated while the plug-in is inactive, so its resources are
    // released before it is asked about layouts.
    instance->releaseResources();

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses.add (c.output);
        EXPECT_EQ (instance->checkBusesLayoutSupported (layout), c.accepted) << c.what;
    }
}

// VST3 hosts may switch any bus off whatever the plug-in prefers; the plug-in must keep going.
TEST (Vst3Hosting, ASwitchedOffOutputIsSafe)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    ASSERT_TRUE (qh::setMainOutputLayout (*instance, juce::AudioChannelSet::disabled()));
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 0);

    // Notes still go in while there is no channel to write to. The render must finish and hand
    // back a buffer with 0 channels.
    const auto result = qh::renderNotes (*instance, someNotes, {}, renderLength, blockSize);
    EXPECT_EQ (result.audio.getNumChannels(), 0);
    EXPECT_TRUE (result.midiOut.isEmpty());

    // Switching the output on again in the same instance shows that the time without channels left
    // nothing behind that spoils later audio.
    ASSERT_TRUE (qh::setMainOutputLayout (*instance, juce::AudioChannelSet::stereo()));
    EXPECT_TRUE (peakOf (qh::renderNotes (*instance, someNotes, {}, renderLength, blockSize).audio).finite);
}

TEST (Vst3Hosting, OutputLayoutChangesTakeEffect)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    ASSERT_TRUE (qh::setMainOutputLayout (*instance, juce::AudioChannelSet::mono()));
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 1);
    EXPECT_EQ (qh::renderNotes (*instance, someNotes, {}, renderLength, blockSize).audio.getNumChannels(), 1);

    // A refused layout must leave the earlier one in force, so the channel count stays 1 from the
    // mono step.
    EXPECT_FALSE (qh::setMainOutputLayout (*instance, juce::AudioChannelSet::createLCR()));
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 1);

    ASSERT_TRUE (qh::setMainOutputLayout (*instance, juce::AudioChannelSet::stereo()));
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
}

// Every road out of the plug-in gives finite samples and never any MIDI, with notes going in.
TEST (Vst3Hosting, EveryRoadGivesFiniteAudioAndNoMidi)
{
    // One way to run the plug-in: parameter changes to send during the render, and which process
    // call to use. When silent is false, loudness isn't checked; it does not mean that sound is
    // demanded.
    struct RoadCase
    {
        const char* what;
        std::vector<qh::ParameterChange> changes;
        qh::ProcessRoad road;
        bool silent;
    };

    // The change at 1000 falls into the fourth block, at offset 232, after the notes at 0 and 300
    // have begun. That render may hold sound, so it is not marked silent.
    const RoadCase cases[] = {
        { "normal", {}, qh::ProcessRoad::normal, false },
        { "product Bypass on", { { productBypassIndex, 1.0f } }, qh::ProcessRoad::normal, true },
        { "product Bypass on mid-render", { { productBypassIndex, 1.0f, 1000 } }, qh::ProcessRoad::normal, false },
        { "format bypass on", { { hostedBypassIndex, 1.0f } }, qh::ProcessRoad::normal, true },
        { "bypassed process call", {}, qh::ProcessRoad::bypassed, true },
    };

    for (const auto& layout : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + layout.getDescription());
            // A fresh instance for each case, because a bypass switched on by one case would
            // otherwise carry over into the next.
            auto instance = load();
            ASSERT_NE (instance, nullptr);
            ASSERT_TRUE (qh::setMainOutputLayout (*instance, layout));

            const auto result = qh::renderNotes (*instance, someNotes, c.changes, renderLength, blockSize, c.road);
            const auto peak = peakOf (result.audio);

            EXPECT_EQ (result.audio.getNumChannels(), layout.size());
            EXPECT_EQ (result.audio.getNumSamples(), renderLength);
            EXPECT_TRUE (peak.finite);
            EXPECT_TRUE (result.midiOut.isEmpty());

            if (c.silent)
            {
                // Bypass must give true zeros. This is stricter than an idle render, which keeps a
                // tiny offset from the reverb filters.
                EXPECT_EQ (peak.magnitude, 0.0f);
            }
        }
    }
}

TEST (Vst3Hosting, BypassParametersReadBackAfterRendering)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    // One block is enough, as both changes sit at sample 0. The values travel through the process
    // call, and the checks below read them back from the parameters.
    qh::renderNotes (*instance, someNotes, { { productBypassIndex, 1.0f }, { hostedBypassIndex, 1.0f } }, blockSize,
                     blockSize);
    EXPECT_EQ (instance->getParameters()[productBypassIndex]->getValue(), 1.0f);
    EXPECT_EQ (instance->getBypassParameter()->getValue(), 1.0f);
    EXPECT_EQ (instance->getParameters()[productBypassIndex]->getText (1.0f, 1024), "on");
}

TEST (Vst3Hosting, NotesSoundAndSilenceSurroundsThem)
{
    // Silence is measured before any note has been played in this instance; in the other order,
    // the tail of the notes could still be sounding.
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    // Without notes only the reverb filters' tiny offset against denormals remains.
    EXPECT_LT (peakOf (qh::renderNotes (*instance, {}, {}, renderLength, blockSize).audio).magnitude, 1.0e-20f);
    EXPECT_GT (peakOf (qh::renderNotes (*instance, someNotes, {}, renderLength, blockSize).audio).magnitude, 0.01f);
}

// The state passes from one instance to another as a host would do it when reopening a project.
// Both the processor's own bytes and the format bypass must arrive.
TEST (Vst3Hosting, StateTravelsIntoASecondInstance)
{
    auto first = load();
    auto second = load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    // The format bypass is stored beside the processor's own state.
    qh::renderNotes (*first, {}, { { hostedBypassIndex, 1.0f } }, blockSize, blockSize);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    const auto processorState = qh::getProcessorState (state);
    // Needed before the comparison below: two states without a processor part would be equal as
    // well and prove nothing.
    ASSERT_TRUE (processorState.has_value());

    second->setStateInformation (state.getData(), (int) state.getSize());

    juce::MemoryBlock secondState;
    second->getStateInformation (secondState);
    // Compares the processor's part alone, not the whole host blob, which also carries data of the
    // format layer.
    EXPECT_EQ (qh::getProcessorState (secondState), processorState);
    EXPECT_EQ (second->getBypassParameter()->getValue(), 1.0f);

    // The restored bypass is still on here, so the render is checked for finite samples and not
    // for loudness.
    const auto result = qh::renderNotes (*second, someNotes, {}, renderLength, blockSize);
    EXPECT_TRUE (peakOf (result.audio).finite);
    EXPECT_TRUE (result.midiOut.isEmpty());
}

// The instance starts at its defaults, so "nothing changed" can be checked in two ways: each
// product parameter still has its default, and the saved processor state equals the one taken
// before.
TEST (Vst3Hosting, DamagedStatesChangeNothing)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    juce::MemoryBlock before;
    instance->getStateInformation (before);

    // A host blob that is no state at all, and a well-formed host state whose plug-in chunk is noise.
    juce::MemoryBlock noise (600);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    juce::Random (7).fillBitsRandomly (noise.getData(), noise.getSize());

    // Mirrors the XML in which JUCE's VST3 hosting keeps a state, so the noise gets past the outer
    // layer and reaches the plug-in itself.
    juce::XmlElement wrapped ("VST3PluginState");
    wrapped.createNewChildElement ("IComponent")->addTextElement (noise.toBase64Encoding());
    juce::MemoryBlock wrappedNoise;
    juce::AudioProcessor::copyXmlToBinary (wrapped, wrappedNoise);

    for (const auto* blob : { &noise, &wrappedNoise })
    {
        instance->setStateInformation (blob->getData(), (int) blob->getSize());

        for (int i = 0; i < productParameterCount; ++i)
            EXPECT_EQ (instance->getParameters()[i]->getValue(), instance->getParameters()[i]->getDefaultValue()) << i;

        juce::MemoryBlock after;
        instance->getStateInformation (after);
        EXPECT_EQ (qh::getProcessorState (after), qh::getProcessorState (before));
    }

    const auto result = qh::renderNotes (*instance, someNotes, {}, renderLength, blockSize);
    EXPECT_TRUE (peakOf (result.audio).finite);
}

TEST (Vst3Hosting, ProcessorStateIsFoundOnlyInWellFormedHostStates)
{
    // An empty block gives no value rather than an empty processor state.
    EXPECT_FALSE (qh::getProcessorState ({}).has_value());

    // Readable XML under the wrong tag name must be refused too.
    juce::XmlElement other ("SomethingElse");
    juce::MemoryBlock otherBlob;
    juce::AudioProcessor::copyXmlToBinary (other, otherBlob);
    EXPECT_FALSE (qh::getProcessorState (otherBlob).has_value());

    // A component chunk as JUCE's VST3 wrapper writes it: processor bytes, then its private data.
    const juce::MemoryBlock processorBytes ("abc", 3);
    // The chunk has 36 bytes: 3 of processor state, 8 zero bytes, 2 of private data, their size in
    // 8 bytes, and a 15-character marker. It is understood from the end: taking away 15, 8, 2 and
    // 8 leaves the 3 bytes "abc".
    juce::MemoryOutputStream chunk;
    chunk.write (processorBytes.getData(), processorBytes.getSize());
    chunk.writeInt64 (0);
    chunk.write ("xy", 2);
    chunk.writeInt64 (2);
    chunk << "JUCEPrivateData";

    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (chunk.getMemoryBlock().toBase64Encoding());
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (state, blob);
    EXPECT_EQ (qh::getProcessorState (blob), processorBytes);

    // A private data size that runs past the chunk's start.
    juce::MemoryOutputStream broken;
    // Just 8 bytes stand before the size field, which claims 1000. Stepping back that far would
    // leave the chunk, so no processor state may be reported.
    broken.writeInt64 (0);
    broken.writeInt64 (1000);
    broken << "JUCEPrivateData";
    // The old text must go first, as adding a text element appends to what is there and the valid
    // chunk would remain in front.
    state.getChildByName ("IComponent")->deleteAllTextElements();
    state.getChildByName ("IComponent")->addTextElement (broken.getMemoryBlock().toBase64Encoding());
    // Overwrites the blob from the valid case instead of appending to it.
    juce::AudioProcessor::copyXmlToBinary (state, blob);
    EXPECT_FALSE (qh::getProcessorState (blob).has_value());
}

TEST (Vst3Hosting, LoadingSomethingElseReportsAnError)
{
    // An existing folder with the right extension but nothing inside, so the failure comes from
    // its contents and not from a missing path.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("not-a-plugin.vst3");
    folder.createDirectory();

    juce::String error;
    EXPECT_EQ (qh::loadVst3 (folder, sampleRate, blockSize, error), nullptr);
    EXPECT_TRUE (error.isNotEmpty());

    // Cleared so that the next check can't pass on the message left by the first load.
    error = {};
    EXPECT_EQ (qh::loadVst3 (folder.getSiblingFile ("missing.vst3"), sampleRate, blockSize, error), nullptr);
    EXPECT_TRUE (error.contains ("missing.vst3"));

    folder.deleteRecursively();
}

TEST (Vst3Hosting, TheLibraryInsideTheBundleLoadsToo)
{
    // A path to the binary inside the bundle leads back to the bundle folder, so users may name
    // either one.
    EXPECT_EQ (qh::findVst3Bundle (juce::File (QUORVEL_VST3_FILE)), juce::File (QUORVEL_VST3_BUNDLE));

    auto instance = qh::loadVst3 (juce::File (QUORVEL_VST3_FILE), sampleRate, blockSize);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "Quorvel");
    // The rate given at load time must have reached the instance.
    EXPECT_EQ (instance->getSampleRate(), sampleRate);
}

TEST (Vst3Hosting, MakesItsEditorWhereNoDisplayExists)
{
    // The test has meaning only without a display, so it stops at once when one is found.
    ASSERT_EQ (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "runs headless";
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    // The unique_ptr deletes the editor at the end of each pass. The next call thus has to build a
    // new one instead of returning the open one, which tests repeated opening and closing.
    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 620);
        EXPECT_GE (editor->getHeight(), 485);
    }

    // Opening and closing editors must not have disturbed the audio side: the same instance still
    // has to play the notes audibly.
    const auto rendered = qh::renderNotes (*instance, someNotes, {}, renderLength, blockSize);
    EXPECT_TRUE (peakOf (rendered.audio).finite);
    EXPECT_GT (peakOf (rendered.audio).magnitude, 0.01f);
}
