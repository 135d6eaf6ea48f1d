// Our CLAP layer around a small test processor whose output shows what it received.
#include "ClapHost.h"

#include <gtest/gtest.h>

using namespace quorvel::claphost;

namespace
{
constexpr float defaultLevel = 0.25f;
// The ids double as positions: the saved state stores the values in this order, and events
// reported for all parameters are compared with 0, 1 and 2 in turn.
constexpr std::uint32_t levelId = 0, amountId = 1, bypassId = 2;

// Loads the built plug-in afresh for each test. The instance starts out inactive, so tests of
// state, flags and flushing run without processing, and tests that need blocks call activate()
// first.
class ClapLayer : public ::testing::Test
{
protected:
    // The members are constructed before this runs, so a failed load shows up here. A fatal
    // failure in SetUp() keeps the test body from running on an unusable instance.
    void SetUp() override
    {
        ASSERT_TRUE (module.isLoaded()) << module.getError();
        ASSERT_TRUE (instance.isValid());
    }

    // The tests of this fixture ask for 32 or 64 frames, which stays within the maximum block of
    // 64 given here.
    void activate()
    {
        ASSERT_TRUE (instance.activate (44100.0, 64));
        ASSERT_TRUE (instance.startProcessing());
    }

    // Declaration order matters: the instance is built from the module and the host, and being
    // last it is destroyed before either of them.
    ClapModule module { CLAP_TEST_PLUGIN_FILE };
    ClapTestHost host;
    ClapInstance instance { module, host };
};

// Builds the 16 bytes the processor saves: a four-byte tag, then level, amount and bypass as
// floats in the machine's byte order.
std::vector<unsigned char> stateOf (float level, float amount, float bypass)
{
    std::vector<unsigned char> data;
    // Copies exactly four bytes, so it must be given the address of a four-byte value.
    const auto put = [&data] (const void* value)
    {
        data.insert (data.end(), (const unsigned char*) value, (const unsigned char*) value + 4);
    };
    const std::uint32_t tag = 0x51435450;
    put (&tag);
    put (&level);
    put (&amount);
    put (&bypass);
    return data;
}
} // namespace

// The test processor overwrites the frame where a MIDI message arrives: left gets the status byte,
// right gets the first data byte times 1000 plus the second. Key 60 at velocity 127 reads 60127,
// which a float holds exactly.
TEST_F (ClapLayer, NotesAndMidiArriveAtTheirOffsetsAsMidi)
{
    activate();

    struct Case
    {
        const char* what;
        EventList events;
        std::uint32_t frame;
        float status, data;
    };

    // Velocity 0.5 becomes 64, as 63.5 rounds up. Velocity 0 becomes 1 (61001), because a MIDI
    // note on with velocity 0 means note off. A key of -1 turns into a controller message: 123,
    // all notes off, for a note off and 120, all sound off, for a choke. With channel -1 as well,
    // frame 8 shows the last channel, 0xb0 + 15 = 0xbf. Program change loses its unused 99, and
    // frame 1000 is pulled back to 64 - 1 = 63.
    Case cases[] = {
        { "note on, channel 3, full velocity", EventList().noteOn (3, 60, 1.0, 2), 3, 0x92, 60127 },
        { "note on, zero velocity stays a note on", EventList().noteOn (5, 61, 0.0), 5, 0x90, 61001 },
        { "note on, half velocity", EventList().noteOn (7, 62, 0.5, 15), 7, 0x9f, 62064 },
        { "note off keeps its velocity", EventList().noteOff (4, 60, 0.5, 1), 4, 0x81, 60064 },
        { "choke is a note off without velocity", EventList().noteChoke (6, 60, 3), 6, 0x83, 60000 },
        { "note off of every key and channel", EventList().noteOff (8, -1, 0.0, -1), 8, 0xbf, 123000 },
        { "choke of every key on one channel", EventList().noteChoke (9, -1, 0), 9, 0xb0, 120000 },
        { "MIDI program change has two bytes", EventList().midi (10, 0xc5, 7, 99), 10, 0xc5, 7000 },
        { "MIDI pitch bend", EventList().midi (11, 0xe1, 0, 64), 11, 0xe1, 64 },
        { "an event after the block lands on its last frame", EventList().noteOn (1000, 70, 1.0), 63, 0x90, 70127 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto block = instance.process (64, c.events);

        // Frames without the event must hold the default level, so a message at a wrong offset or
        // a stray extra one fails too.
        for (std::uint32_t i = 0; i < 64; ++i)
        {
            EXPECT_EQ (block.left[i], i == c.frame ? c.status : defaultLevel) << "frame " << i;
            EXPECT_EQ (block.right[i], i == c.frame ? c.data : defaultLevel) << "frame " << i;
        }
    }
}

TEST_F (ClapLayer, EventsOutsideThePortChannelsOrKeysAreDropped)
{
    activate();

    // Key 200 is above 127, channel 16 is past the last channel 15, 0x40 lacks the status bit, and
    // 0xf0 is a system message without a channel. One that got through would put its status byte
    // in the left output.
    const auto block = instance.process (
        64, EventList().noteOn (1, 200, 1.0).noteOn (2, 60, 1.0, 16).midi (3, 0x40, 1, 1).midi (4, 0xf0, 1, 1));

    for (std::uint32_t i = 0; i < 64; ++i)
        ASSERT_EQ (block.left[i], defaultLevel) << "frame " << i;
}

TEST_F (ClapLayer, AMonoHostBufferGetsTheLeftChannel)
{
    activate();

    // The last arguments are the room for output events and the number of output channels.
    const auto block = instance.process (64, EventList().noteOn (5, 60, 1.0), 4096, 1);

    EXPECT_EQ (block.status, clap::processContinue);
    EXPECT_EQ (block.left[0], defaultLevel);
    EXPECT_EQ (block.left[5], (float) 0x90);
    // Had the right channel been processed, this frame would read 60127, and its neighbours the
    // default level.
    EXPECT_EQ (block.right[5], 1.0f) << "the right channel was not handed to the plug-in";
}

TEST_F (ClapLayer, TransportReachesTheProcessorsPlayHead)
{
    activate();

    // With a transport, the processor writes the tempo to the left of the block's last frame and 1
    // or 0 for playing to the right.
    auto block = instance.process (32, EventList().transport (0, 133.0, true));
    EXPECT_EQ (block.left[31], 133.0f);
    EXPECT_EQ (block.right[31], 1.0f);

    block = instance.process (32, EventList().transport (0, 90.0, false));
    EXPECT_EQ (block.left[31], 90.0f);
    EXPECT_EQ (block.right[31], 0.0f);

    // A block without a transport event must not reuse the tempo of the block before, so the last
    // frame falls back to the level.
    block = instance.process (32);
    EXPECT_EQ (block.left[31], defaultLevel);
}

TEST_F (ClapLayer, ParameterValuesApplyFromTheStartOfTheirBlock)
{
    activate();

    // The event sits at frame 40, yet frame 0 already has the new level: values are applied before
    // the block is rendered, not at their offset. The empty event list shows that the host is not
    // sent its own change back.
    const auto block = instance.process (64, EventList().paramValue (40, levelId, 0.5));

    EXPECT_EQ (block.left[0], 0.5f);
    EXPECT_EQ (block.right[63], 0.5f);
    EXPECT_EQ (instance.paramValue (levelId), 0.5);
    EXPECT_TRUE (block.events.empty());
}

TEST_F (ClapLayer, AChangeTheProcessorMakesInReplyToTheHostIsToldButTheHostsOwnIsNot)
{
    activate();

    // Setting the amount to 1.0 makes the processor move its level to 0.0. Only that second change
    // is reported, as a bare value without gesture events, and it is heard from frame 0.
    const auto block = instance.process (64, EventList().paramValue (0, amountId, 1.0));

    ASSERT_EQ (block.events.size(), 1u);
    EXPECT_EQ (block.events[0].type, clap::eventParamValue);
    EXPECT_EQ (block.events[0].paramId, levelId);
    EXPECT_EQ (block.events[0].value, 0.0);
    EXPECT_EQ (block.left[0], 0.0f);
}

TEST_F (ClapLayer, AChangeMadeWhileProcessingComesBackInTheSameBlock)
{
    activate();

    // A note on key 0 makes the processor change its own level, here to 1.0. The change is wrapped
    // in a gesture and leaves with the block, so no flush needs to be requested.
    const auto block = instance.process (64, EventList().noteOn (0, 0, 1.0));

    ASSERT_EQ (block.events.size(), 3u);
    EXPECT_EQ (block.events[0].type, clap::eventParamGestureBegin);
    EXPECT_EQ (block.events[1].type, clap::eventParamValue);
    EXPECT_EQ (block.events[1].value, 1.0);
    EXPECT_EQ (block.events[2].type, clap::eventParamGestureEnd);

    for (const auto& event : block.events)
        EXPECT_EQ (event.paramId, levelId);

    EXPECT_EQ (instance.paramValue (levelId), 1.0);
    EXPECT_EQ (host.requests.flush, 0);
}

TEST_F (ClapLayer, AChangeMadeOutsideProcessingAsksForAFlush)
{
    // Nothing is activated here, so no block can carry the loaded values out; the plug-in has to
    // ask the host for a flush instead.
    ASSERT_TRUE (instance.loadState (stateOf (0.75f, 0.2f, 1.0f)));
    EXPECT_GT (host.requests.flush, 0);

    const auto events = instance.serviceRequests();
    ASSERT_EQ (events.size(), 3u);

    // The values went through float, and 0.2f is not exactly 0.2, hence the tolerance below.
    const double expected[] = { 0.75, 0.2, 1.0 };

    for (std::uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (events[i].type, clap::eventParamValue);
        EXPECT_EQ (events[i].paramId, i);
        EXPECT_NEAR (events[i].value, expected[i], 1.0e-6);
    }

    // The changes were handed over by serviceRequests(), and each is told only once.
    EXPECT_TRUE (instance.flush().empty());
}

TEST_F (ClapLayer, RefusedOutputEventsAreMadeUpWithEveryValue)
{
    activate();

    // With room for 0 output events, the level change from this note cannot be delivered.
    const auto refused = instance.process (64, EventList().noteOn (0, 0, 0.5), 0);
    EXPECT_TRUE (refused.events.empty());

    // The lost gesture is not replayed. The next block reports the current value of all three
    // parameters, in id order, and the block after that is silent again.
    const auto next = instance.process (64);
    ASSERT_EQ (next.events.size(), 3u);

    for (std::uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (next.events[i].type, clap::eventParamValue);
        EXPECT_EQ (next.events[i].paramId, i);
        EXPECT_EQ (next.events[i].value, instance.paramValue (i));
    }

    EXPECT_TRUE (instance.process (64).events.empty());
}

TEST_F (ClapLayer, OutputIsClearedWhileTheProcessorIsSuspended)
{
    activate();

    // Controller 20 makes the processor suspend itself; its effect is checked on the following
    // block.
    instance.process (64, EventList().midi (0, 0xb0, 20, 127));

    // A running processor would show 0x90 at frame 3 and the default level elsewhere, so all zeros
    // means the output was cleared rather than left as it was.
    const auto suspended = instance.process (64, EventList().noteOn (3, 60, 1.0));

    for (std::uint32_t i = 0; i < 64; ++i)
        ASSERT_TRUE (suspended.left[i] == 0.0f && suspended.right[i] == 0.0f) << "frame " << i;

    // Deactivating and activating again ends the suspension.
    instance.deactivate();
    activate();
    EXPECT_EQ (instance.process (64).left[0], defaultLevel);
}

TEST_F (ClapLayer, BypassIsFoundByName)
{
    // The whole flag set is compared, so a surplus flag fails as much as a missing one.
    EXPECT_EQ (instance.paramInfo (bypassId)->flags,
               (std::uint32_t) (clap::paramIsAutomatable | clap::paramIsStepped | clap::paramIsBypass));
    EXPECT_EQ (instance.paramInfo (levelId)->flags, (std::uint32_t) clap::paramIsAutomatable);
}

TEST_F (ClapLayer, StateRoundTripsThroughPartialWritesAndReads)
{
    // 0.75 and 0.875 are exact as floats, which lets the values be compared with EXPECT_EQ after
    // the round trip.
    instance.flush (EventList().paramValue (0, levelId, 0.75).paramValue (0, amountId, 0.875));

    // The stream takes at most 3 bytes a call, so the 16 bytes need six writes; the load below
    // gets them one byte at a time.
    const auto saved = instance.saveState (3);
    ASSERT_TRUE (saved.has_value());
    EXPECT_EQ (saved->size(), 16u);

    ClapInstance second (module, host);
    ASSERT_TRUE (second.loadState (*saved, 1));
    EXPECT_EQ (second.paramValue (levelId), 0.75);
    EXPECT_EQ (second.paramValue (amountId), 0.875);
    EXPECT_EQ (second.saveState(), saved);
}

TEST_F (ClapLayer, AReadErrorLeavesTheStateAsItWas)
{
    const auto state = stateOf (0.9f, 0.1f, 1.0f);

    // The read breaks before the first byte, inside the tag, after tag and level (4 + 4 bytes),
    // and one byte short of the end. Even then no value may change, so everything has to be read
    // before any of it is applied.
    for (const std::size_t failAt : { 0u, 1u, 8u, 15u })
    {
        SCOPED_TRACE (failAt);
        EXPECT_FALSE (instance.loadState (state, 2, failAt));
        EXPECT_EQ (instance.paramValue (levelId), defaultLevel);
        EXPECT_EQ (instance.paramValue (bypassId), 0.0);
    }

    EXPECT_NE (host.requests.log.size(), 0u);
    // The same bytes load once the stream holds, so the refusals above came from the read errors
    // and not from the data.
    EXPECT_TRUE (instance.loadState (state, 2));
    EXPECT_NEAR (*instance.paramValue (levelId), 0.9, 1.0e-6);
}

TEST_F (ClapLayer, AStreamThatRefusesToWriteFailsTheSave)
{
    clap::OStream refusing {};
    // Zero bytes taken is no progress. A save that simply retried the rest would never end, so it
    // has to give up and return false.
    refusing.write = [] (const clap::OStream*, const void*, std::uint64_t) -> std::int64_t
    {
        return 0;
    };

    const auto* state = instance.extension<clap::PluginState> (clap::extState);
    ASSERT_NE (state, nullptr);
    EXPECT_FALSE (state->save (instance.get(), &refusing));
}

TEST_F (ClapLayer, ProcessorNoticesReachTheHostOnItsMainThread)
{
    activate();
    // Controller 21 makes the processor announce a change that needs a rescan. Two in one block
    // lead to a single callback request, and the rescan itself waits until serviceRequests() runs
    // the main-thread callback.
    instance.process (64, EventList().midi (0, 0xb0, 21, 0).midi (1, 0xb0, 21, 0));
    EXPECT_EQ (host.requests.callback, 1);
    EXPECT_EQ (host.requests.rescan, 0);

    instance.serviceRequests();
    EXPECT_EQ (host.requests.rescan, 1);
    EXPECT_EQ (host.requests.markDirty, 0);

    // Controller 22 marks the state dirty instead, and must leave the rescan count at 1.
    instance.process (64, EventList().midi (0, 0xb0, 22, 0));
    instance.serviceRequests();
    EXPECT_EQ (host.requests.markDirty, 1);
    EXPECT_EQ (host.requests.rescan, 1);
    EXPECT_EQ (host.requests.wrongThread, 0);
}

TEST (ClapLayerModule, LoadsAgainAfterUnloadingAndKeepsJuceWhileAnyEntryIsInitialised)
{
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        // Both modules hold the same file open. Dropping the first one must not shut down what the
        // second still uses, so processing and state are exercised after the reset. At the end of
        // the round the instance goes before its module, and the next round starts from a full
        // unload.
        auto first = std::make_unique<ClapModule> (CLAP_TEST_PLUGIN_FILE);
        ClapModule second (CLAP_TEST_PLUGIN_FILE);
        ASSERT_TRUE (first->isLoaded() && second.isLoaded());

        ClapTestHost host;
        ClapInstance instance (second, host);
        ASSERT_TRUE (instance.isValid());
        first.reset();

        ASSERT_TRUE (instance.activate (48000.0, 128));
        ASSERT_TRUE (instance.startProcessing());
        EXPECT_EQ (instance.process (128, EventList().paramValue (0, levelId, 0.5)).left[0], 0.5f);
        EXPECT_TRUE (instance.loadState (*instance.saveState()));
    }
}
