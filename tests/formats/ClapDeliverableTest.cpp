// Quorvel.clap loaded through our CLAP test host, as a CLAP host loads it.
#include "ClapHost.h"
#include "ParameterExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvel::claphost;
using quorvel::testing::parameterDefaults;

namespace
{
// Runs the built plug-in through its C interface: entry and factory first, then extensions,
// parameters, state and processing. The fixture loads the module and makes one instance before
// each test, and SetUp ends a test early if either failed. Tests that need audio call activate()
// first, while parameter and state tests also work on an inactive instance by means of flush.
// State tests make a second instance from the same module and compare its saved bytes and
// parameter values before and after a load.
class ClapDeliverable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (module.isLoaded()) << module.getError();
        ASSERT_TRUE (instance.isValid());
    }

    // Processing starts only if activation succeeded, since && stops at the first false. The 512
    // is the largest block the plug-in has to accept afterwards, which the test with 513 frames
    // relies on.
    bool activate() { return instance.activate (48000.0, 512) && instance.startProcessing(); }

    // Reads the parameters in index order, so two results can be compared element by element. A
    // value that can't be read becomes -1.0, which lies outside the 0 to 1 range of the parameters
    // and so can't pass for a real one.
    std::vector<double> values (const ClapInstance& plugin) const
    {
        std::vector<double> result;

        for (std::uint32_t i = 0; i < plugin.paramCount(); ++i)
            result.push_back (plugin.paramValue (i).value_or (-1.0));

        return result;
    }

    // The order of these three members matters: instance is built from module and host, so it
    // comes last, and C++ destroys it first, while the library is still loaded and the host still
    // exists.
    ClapModule module { QUORVEL_CLAP_FILE };
    ClapTestHost host;
    ClapInstance instance { module, host };
};

// The left channel's length bounds the loop for both channels, so right must hold at least as many
// samples. An empty block counts as finite.
bool allFinite (const Block& block)
{
    for (std::size_t i = 0; i < block.left.size(); ++i)
        if (! std::isfinite (block.left[i]) || ! std::isfinite (block.right[i]))
            return false;

    return true;
}

bool hasValueEvent (const std::vector<OutputEvent>& events)
{
    for (const auto& event : events)
        if (event.type == clap::eventParamValue)
            return true;

    return false;
}
} // namespace

// Checks what a host reads before it makes an instance. One plug-in is offered, so index 0 has a
// descriptor and index 1, the first past the end, has none.
TEST_F (ClapDeliverable, EntryAndDescriptorDescribeTheOnePlugin)
{
    EXPECT_EQ (module.getEntry()->clapVersion.major, 1u);
    EXPECT_EQ (module.getEntry()->clapVersion.minor, 1u);
    EXPECT_EQ (module.getEntry()->clapVersion.revision, 8u);
    EXPECT_EQ (module.getFactory()->getPluginCount (module.getFactory()), 1u);
    EXPECT_EQ (module.getDescriptor (1), nullptr);

    const auto* descriptor = module.getDescriptor (0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_STREQ (descriptor->id, "com.Brevantic.Quorvel");
    EXPECT_STREQ (descriptor->name, "Quorvel");
    EXPECT_STREQ (descriptor->vendor, "Brevantic");
    EXPECT_STREQ (descriptor->version, "1.5.3");
    // The feature list ends with a null pointer, so a null at index 1 means that "instrument" is
    // the only entry.
    ASSERT_NE (descriptor->features, nullptr);
    EXPECT_STREQ (descriptor->features[0], "instrument");
    EXPECT_EQ (descriptor->features[1], nullptr);

    // An id or factory name the module doesn't know has to give null, not the one plug-in it has.
    EXPECT_EQ (module.getFactory()->createPlugin (module.getFactory(), host.get(), "com.Brevantic.Other"), nullptr);
    EXPECT_EQ (module.getEntry()->getFactory ("clap.other-factory"), nullptr);
}

// The bool passed to count and get selects input ports when true and output ports when false. An
// instrument has the two kinds the opposite way round: no audio input and one stereo output, one
// note input and no note output.
TEST_F (ClapDeliverable, PortsLatencyTailAndEditor)
{
    const auto* audioPorts = instance.extension<clap::PluginAudioPorts> (clap::extAudioPorts);
    ASSERT_NE (audioPorts, nullptr);
    EXPECT_EQ (audioPorts->count (instance.get(), true), 0u);
    // ASSERT here, because the port at index 0 is read next and exists only if the count is 1.
    ASSERT_EQ (audioPorts->count (instance.get(), false), 1u);

    clap::AudioPortInfo audio {};
    ASSERT_TRUE (audioPorts->get (instance.get(), 0, false, &audio));
    EXPECT_STREQ (audio.name, "Output");
    EXPECT_EQ (audio.channelCount, 2u);
    EXPECT_EQ (audio.flags, (std::uint32_t) clap::audioPortIsMain);
    EXPECT_STREQ (audio.portType, clap::portStereo);
    // With no input port there is nothing the output could share a buffer with, hence the invalid
    // id.
    EXPECT_EQ (audio.inPlacePair, clap::invalidId);
    EXPECT_FALSE (audioPorts->get (instance.get(), 0, true, &audio));

    const auto* notePorts = instance.extension<clap::PluginNotePorts> (clap::extNotePorts);
    ASSERT_NE (notePorts, nullptr);
    EXPECT_EQ (notePorts->count (instance.get(), false), 0u);
    ASSERT_EQ (notePorts->count (instance.get(), true), 1u);

    clap::NotePortInfo note {};
    ASSERT_TRUE (notePorts->get (instance.get(), 0, true, &note));
    EXPECT_EQ (note.supportedDialects, (std::uint32_t) (clap::noteDialectClap | clap::noteDialectMidi));
    EXPECT_EQ (note.preferredDialect, (std::uint32_t) clap::noteDialectClap);

    const auto* latency = instance.extension<clap::PluginLatency> (clap::extLatency);
    const auto* tail = instance.extension<clap::PluginTail> (clap::extTail);
    ASSERT_NE (latency, nullptr);
    ASSERT_NE (tail, nullptr);
    EXPECT_EQ (latency->get (instance.get()), 0u);
    EXPECT_EQ (tail->get (instance.get()), 0u);

    EXPECT_EQ (instance.extension<void> ("clap.unknown"), nullptr);
}

// Needs an environment without an X display, since create is expected to fail. The API still
// counts as supported, because that answer doesn't depend on a display being there.
TEST_F (ClapDeliverable, OffersAnEditorButMakesNoneWithoutADisplay)
{
    const auto* gui = instance.extension<clap::PluginGui> (clap::extGui);
    ASSERT_NE (gui, nullptr);
    EXPECT_TRUE (gui->isApiSupported (instance.get(), "x11", false));
    EXPECT_FALSE (gui->create (instance.get(), "x11", false));

    clap::Window window {};
    window.api = "x11";
    window.x11 = 1;
    // With no editor made, setParent and show have to answer false and destroy has to return
    // without harm. The block processed afterwards shows that the failed attempt left the audio
    // side working.
    EXPECT_FALSE (gui->setParent (instance.get(), &window));
    EXPECT_FALSE (gui->show (instance.get()));
    gui->destroy (instance.get());

    ASSERT_TRUE (activate());
    EXPECT_TRUE (allFinite (instance.process (512)));
}

// Compares each parameter with the shared table of expectations, where the position in the table
// is both index and id. The fallbacks -1.0 and "?" turn a missing value or text into a failed
// comparison instead of an access to an empty optional.
TEST_F (ClapDeliverable, ListsTheTenParametersWithDefaultsAndTexts)
{
    ASSERT_EQ (instance.paramCount(), std::size (parameterDefaults));

    for (std::uint32_t i = 0; i < instance.paramCount(); ++i)
    {
        SCOPED_TRACE (parameterDefaults[i].name);
        const auto info = instance.paramInfo (i);
        ASSERT_TRUE (info.has_value());

        const bool isBypass = i == quorvel::parameters::bypass;
        // Bypass carries three flags, automatable, stepped and bypass; the other parameters carry
        // automatable alone.
        const auto flags = clap::paramIsAutomatable | (isBypass ? clap::paramIsStepped | clap::paramIsBypass : 0u);

        EXPECT_EQ (info->id, i);
        EXPECT_STREQ (info->name, parameterDefaults[i].name);
        EXPECT_EQ (info->flags, flags);
        EXPECT_EQ (info->minValue, 0.0);
        EXPECT_EQ (info->maxValue, 1.0);
        EXPECT_NEAR (info->defaultValue, (double) parameterDefaults[i].value, 1.0e-6);
        EXPECT_NEAR (instance.paramValue (i).value_or (-1.0), (double) parameterDefaults[i].value, 1.0e-6);
        EXPECT_EQ (instance.valueToText (i, info->defaultValue).value_or ("?"), parameterDefaults[i].text);
    }

    // The count itself is the first index past the end: with ten parameters the last valid one is
    // 9, and 10 has to give nothing.
    EXPECT_FALSE (instance.paramInfo (quorvel::parameters::count).has_value());
    EXPECT_FALSE (instance.paramValue (quorvel::parameters::count).has_value());
}

// A text may round its value, so the round trip is compared as text: value to text, text to value,
// and that value to text again. The parsed value has to stay within 0 to 1 but need not equal the
// value it started from.
TEST_F (ClapDeliverable, TextsAndValuesConvertBothWays)
{
    for (std::uint32_t id = 0; id < instance.paramCount(); ++id)
    {
        for (const auto value : { 0.0, 0.3, 0.75, 1.0 })
        {
            const auto text = instance.valueToText (id, value);
            ASSERT_TRUE (text.has_value());

            const auto parsed = instance.textToValue (id, *text);
            ASSERT_TRUE (parsed.has_value()) << *text;
            EXPECT_GE (*parsed, 0.0);
            EXPECT_LE (*parsed, 1.0);
            EXPECT_EQ (instance.valueToText (id, *parsed).value_or ("?"), *text) << "parameter " << id;
        }
    }

    EXPECT_NEAR (instance.textToValue (9, "on").value_or (-1.0), 1.0, 1.0e-6);
    EXPECT_FALSE (instance.valueToText (10, 0.5).has_value());
    EXPECT_FALSE (instance.textToValue (10, "1").has_value());
}

// Sends values by both routes, in a processed block and by flush, and reads them back through the
// parameter extension. A value that came from the host must not appear among the output events, or
// the host would take it for a change made in the plug-in.
TEST_F (ClapDeliverable, ParameterEventsReachThePluginAndAreNotSentBack)
{
    ASSERT_TRUE (activate());

    const auto block = instance.process (256, EventList().paramValue (100, 2, 0.8).paramValue (0, 9, 1.0));
    EXPECT_EQ (block.status, clap::processContinue);
    EXPECT_NEAR (instance.paramValue (2).value_or (-1.0), 0.8, 1.0e-6);
    EXPECT_NEAR (instance.paramValue (9).value_or (-1.0), 1.0, 1.0e-6);
    EXPECT_FALSE (hasValueEvent (block.events));

    // With processing stopped, flush is the way left for events to arrive. The final check on the
    // host's counter shows that the plug-in never asked for a flush itself.
    instance.stopProcessing();
    EXPECT_FALSE (hasValueEvent (instance.flush (EventList().paramValue (0, 5, 0.4))));
    EXPECT_NEAR (instance.paramValue (5).value_or (-1.0), 0.4, 1.0e-6);
    EXPECT_EQ (host.requests.flush, 0);
}

// Saving the second instance again has to give the same bytes as the first save, although the two
// saves are made with different arguments.
TEST_F (ClapDeliverable, StateRoundTripsIntoASecondInstance)
{
    instance.flush (EventList().paramValue (0, 0, 0.6).paramValue (0, 6, 0.3));

    const auto saved = instance.saveState (7);
    ASSERT_TRUE (saved.has_value());

    ClapInstance second (module, host);
    ASSERT_TRUE (second.isValid());
    ASSERT_TRUE (second.loadState (*saved, 5));
    EXPECT_EQ (second.saveState(), saved);
}

// Loads from a stream that breaks off halfway. Both the saved bytes and the parameter values are
// compared, so a load that applied part of the data before it failed would show in either.
TEST_F (ClapDeliverable, AFailingStreamIsRefusedAndChangesNothing)
{
    instance.flush (EventList().paramValue (0, 2, 0.9));
    auto saved = instance.saveState();
    ASSERT_TRUE (saved.has_value());
    // Brings the data to at least 16 bytes, so that the halfway point is at least 8; a state of 10
    // bytes would grow to 16. Longer data keeps its length and content.
    saved->resize (std::max<std::size_t> (saved->size(), 16), 0x5a);

    ClapInstance second (module, host);
    const auto before = second.saveState();
    const auto valuesBefore = values (second);

    EXPECT_FALSE (second.loadState (*saved, 4, saved->size() / 2));
    EXPECT_EQ (second.saveState(), before);
    EXPECT_EQ (values (second), valuesBefore);
}

TEST_F (ClapDeliverable, AStateItCannotTakeIsRefusedAndChangesNothing)
{
    instance.flush (EventList().paramValue (0, 2, 0.9));
    const auto saved = instance.saveState();
    ASSERT_TRUE (saved.has_value());

    // JUCE's binary XML form: magic number, text length, text and a terminating zero.
    const auto binaryXml = [] (const std::string& text)
    {
        std::vector<unsigned char> block { 0x56, 0x43, 0x32, 0x21 };
        // The stored length counts the terminating zero. The 29 characters of the OTHER_SETTINGS
        // text give 30, and the whole block has 4 + 4 + 30 = 38 bytes.
        const auto length = (std::uint32_t) text.size() + 1;
        // Writes the length with its lowest byte first, whatever the byte order of the machine: 30
        // becomes 1e 00 00 00.
        for (int i = 0; i < 4; ++i)
            block.push_back ((unsigned char) (length >> (8 * i)));
        block.insert (block.end(), text.begin(), text.end());
        block.push_back (0);
        return block;
    };

    // In order: no data, the first half of a good state, a good state short of its last 4 bytes, a
    // sound block whose root tag is a different one, a block whose XML is never closed, and 300
    // bytes without the header.
    const std::vector<std::vector<unsigned char>> refused {
        {},
        std::vector<unsigned char> (saved->begin(), saved->begin() + (std::ptrdiff_t) saved->size() / 2),
        std::vector<unsigned char> (saved->begin(), saved->end() - 4),
        binaryXml ("<OTHER_SETTINGS Decay=\"0.1\"/>"),
        binaryXml ("<Quorvel_SETTINGS Decay=\"0.1\""),
        std::vector<unsigned char> (300, 0x5a),
    };

    ClapInstance second (module, host);
    const auto before = second.saveState();
    const auto valuesBefore = values (second);

    for (const auto& state : refused)
    {
        // The size tells the cases apart in a failure message.
        SCOPED_TRACE (state.size());
        EXPECT_FALSE (second.loadState (state, 64));
        EXPECT_EQ (second.saveState(), before);
        EXPECT_EQ (values (second), valuesBefore);
    }

    // The whole state loads in the same instance after the refusals, so they came from the content
    // and left the instance able to load.
    EXPECT_TRUE (second.loadState (*saved, 64));
}

// Goes from the full block size down to blocks of one frame and of none; an empty block has to
// succeed too. The transport event reports a playing host, which alone must not make a sound.
TEST_F (ClapDeliverable, ProcessesSilentFiniteBlocksWithoutNotes)
{
    ASSERT_TRUE (activate());

    for (const auto frames : { 512u, 100u, 1u, 0u })
    {
        const auto block = instance.process (frames, EventList().transport (0, 120.0, true));
        EXPECT_EQ (block.status, clap::processContinue);

        // Without notes only the reverb filters' tiny offset against denormals remains.
        for (std::uint32_t i = 0; i < frames; ++i)
            ASSERT_TRUE (std::abs (block.left[i]) < 1.0e-20f && std::abs (block.right[i]) < 1.0e-20f) << "frame " << i;
    }

    // One frame more than the 512 given at activation has to be answered with an error.
    EXPECT_EQ (instance.process (513).status, clap::processError);
}

// Mixes ordinary notes with input at or past the limits. What counts is finite output and a normal
// status, not which notes sound.
TEST_F (ClapDeliverable, NotesAndMidiInKeepTheOutputFinite)
{
    ASSERT_TRUE (activate());

    EventList events;
    // Among the odd ones, key -1 is CLAP's wildcard, key 200 lies above the highest key 127, and
    // offset 9999 lies beyond the 512 frames of the block. In the MIDI events 0xf0 begins a system
    // exclusive message, and 0x12 is no status byte, since its top bit is clear.
    events.noteOn (0, 60, 1.0)
        .noteOn (10, 61, 0.0, 9)
        .noteOff (200, 60, 0.5)
        .noteChoke (300, 61, 9)
        .noteOff (400, -1, 0.0, -1)
        .noteChoke (401, -1, -1)
        .noteOn (500, 200, 1.0)
        .noteOn (501, 60, 1.0, 40)
        .noteOn (9999, 62, 0.7)
        .midi (20, 0x90, 64, 100)
        .midi (30, 0x80, 64, 0)
        .midi (40, 0xf0, 1, 2)
        .midi (50, 0x12, 3, 4);

    // Only the first block carries the events. The 19 empty ones after it let voices and effects
    // run on, 10240 frames in all, so a value that grows out of range later is caught as well.
    for (int i = 0; i < 20; ++i)
    {
        const auto block = instance.process (512, i == 0 ? events : EventList());
        EXPECT_EQ (block.status, clap::processContinue);
        ASSERT_TRUE (allFinite (block));
    }

    // Reset is called directly on the plug-in while it is active, and the next block has to be
    // processed without a new activation.
    instance.get()->reset (instance.get());
    EXPECT_TRUE (allFinite (instance.process (512)));
}

// An active instance refuses a second activation, so deactivate has to come before a change of
// rate or block size.
TEST_F (ClapDeliverable, ReactivatesAtAnotherRate)
{
    ASSERT_TRUE (activate());
    EXPECT_FALSE (instance.activate (44100.0, 256));
    instance.deactivate();

    // Calls the two steps itself, because the fixture's activate() is fixed to 48000 Hz and 512
    // frames.
    ASSERT_TRUE (instance.activate (96000.0, 64));
    ASSERT_TRUE (instance.startProcessing());
    EXPECT_EQ (instance.process (64).status, clap::processContinue);
    EXPECT_EQ (host.requests.wrongThread, 0);
}
