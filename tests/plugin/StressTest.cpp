// Parameters, play settings and notes from other threads while the audio thread renders.
// Built with ThreadSanitizer by the sanitizer build, where any race fails the run.
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quorvel::testing;

// Three threads share one processor: one renders, one sets parameters through the host's path and
// the main thread changes play settings and plays keyboard notes. Nothing is compared with
// expected audio; the test asks only that each sample stays finite.
TEST (Stress, ParameterChangesWhileRendering)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    std::atomic<bool> running { true };
    std::atomic<bool> finite { true };

    // The block and the MIDI buffer belong to this thread alone, so only the processor and the two
    // flags are shared. The block is not cleared between rounds, and a round skipped by suspension
    // checks the previous contents again.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> block (2, 256);
            juce::MidiBuffer midi;
            int counter = 0;

            while (running)
            {
                midi.clear();
                // Blocks 3, 6, 9 and so on carry a note at sample 10, so notes start inside a
                // block and the blocks between them render with no new MIDI.
                if (++counter % 3 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);

                {
                    // Holding the callback lock while testing isSuspended and rendering keeps the
                    // two together: code that takes the same lock cannot suspend the processor
                    // between the test and the call. The lock is released before the samples are
                    // scanned, which keeps the wait for other threads short.
                    const juce::ScopedLock sl (processor->getCallbackLock());
                    if (! processor->isSuspended())
                        processor->processBlock (block, midi);
                }

                // The flag only ever goes from true to false, so one bad sample in any block is
                // still known after the join.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        if (! std::isfinite (block.getSample (ch, i)))
                            finite = false;
            }
        });

    std::thread automation (
        [&]
        {
            // The fixed seed repeats the same sequence of values in each run; how they interleave
            // with the blocks still varies.
            juce::Random random (7);
            auto& parameters = processor->getParameters();

            for (int i = 0; i < 3000; ++i)
                parameters[random.nextInt (bypass)]->setValueNotifyingHost (random.nextFloat()); // all but Bypass
        });

    // A generator of its own, because juce::Random keeps unguarded state that two threads must not
    // share.
    juce::Random random (3);
    for (int i = 0; i < 300; ++i)
    {
        processor->setTuned (random.nextBool());
        processor->setVelocityEnabled (random.nextBool());
        // nextInt (3) gives 0, 1 or 2.
        processor->setVelocityCurve (random.nextInt (3));
        processor->setOneShot (random.nextBool());
        processor->setRoundRobin (random.nextBool());
        processor->setLimiter (random.nextBool());
        // The notes lie between 48 and 71 and reach the processor through its keyboard state, a
        // different way in from the MIDI buffer of the audio thread.
        processor->getKeyboardState().noteOn (1, 48 + random.nextInt (24), 0.8f);
    }

    // Automation is joined while audio still runs, so all 3000 changes meet a live renderer.
    // Clearing running first would let the later ones pass with nothing rendering.
    automation.join();
    running = false;
    audio.join();

    EXPECT_TRUE (finite);
}

// The main thread swaps the sample and the whole state while each block starts a note, so voices
// are starting as the data they play from changes.
TEST (Stress, StateAndSamplesChangeWhileRendering)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    const auto folder = freshFolder ("stress");
    const auto sample = writeImpulseSample (folder, "impulse.wav", 48000.0, 2000);
    std::atomic<bool> running { true };

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> block (2, 256);
            juce::MidiBuffer midi;

            while (running)
            {
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
                // The lock lasts to the end of the loop body and is dropped between rounds, which
                // gives the main thread its chance to take it.
                const juce::ScopedLock sl (processor->getCallbackLock());
                if (! processor->isSuspended())
                    processor->processBlock (block, midi);
            }
        });

    // Taken before the test sets a custom sample. Restoring it in the loop therefore replaces a
    // state that has one with a state saved without one.
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    for (int i = 0; i < 20; ++i)
    {
        processor->setCustomSample (sample.getFullPathName());
        processor->setStateInformation (state.getData(), (int) state.getSize());
        processor->clearCustomSample();
        // The text is made from the current state and applied straight back, which exercises the
        // clipboard path with text the processor wrote itself.
        processor->applyClipboardText (processor->getStateAsClipboardText());
    }

    running = false;
    audio.join();
    // There is no value to check: getting here without a crash, a hang or a sanitizer report is
    // the result.
    SUCCEED();
}

// Each round starts an export and at once makes a change that has to wait for it, while the audio
// thread keeps calling the processor as a host would.
TEST (Stress, ExportWhileTheHostProcessesAndChangesThings)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    const auto folder = freshFolder ("stress-export");
    const auto preset = folder.getChildFile ("p.bvp");
    ASSERT_EQ (processor->savePreset (preset.getFullPathName()), "");
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    std::atomic<bool> running { true };
    std::atomic<bool> hostProcessing { true }; // a host stops processing around prepare and release
    std::atomic<bool> audioIdle { false };
    std::atomic<bool> watchdogFired { false };

    std::thread watchdog (
        [&]
        {
            // 600 waits of 100 ms give the test about a minute. The loop also looks at running, so
            // after a normal finish this thread ends within about one wait and the join below is
            // short.
            for (int i = 0; i < 600 && running; ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (100));
            if (running)
            {
                watchdogFired = true;
                std::abort(); // a deadlock: fail loudly rather than hang the suite
            }
        });

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> block (2, 256);
            juce::MidiBuffer midi;

            while (running)
            {
                // Reports on each round whether the loop has seen the stop request. While it has,
                // the round ends before the lock and the processor are touched.
                audioIdle = ! hostProcessing;
                if (audioIdle)
                    continue;

                const juce::ScopedLock sl (processor->getCallbackLock());
                // Leaving by continue still releases the lock, since sl is destroyed at the end of
                // each round.
                if (processor->isSuspended())
                    continue;
                processor->processBlock (block, midi);
            }
        });

    auto withProcessingStopped = [&] (auto&& call)
    {
        // The flag may still be true from the previous stop, as rounds 2 and 3 both come through
        // here, so it is cleared before the new request; otherwise the wait could end on the old
        // answer.
        audioIdle = false;
        hostProcessing = false;
        while (! audioIdle)
            std::this_thread::yield();
        call();
        hostProcessing = true;
    };

    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE (processor->startExport (folder.getChildFile ("e" + juce::String (i) + ".wav").getFullPathName()));

        // Over ten rounds, 0, 4 and 8 load the preset, 1, 5 and 9 restore the state, 2 and 6
        // prepare, and 3 and 7 release.
        switch (i % 4)
        {
            case 0: processor->loadPreset (preset.getFullPathName()); break;
            case 1: processor->setStateInformation (state.getData(), (int) state.getSize()); break;
            case 2: withProcessingStopped ([&] { processor->prepareToPlay (48000.0, 256); }); break;
            default: withProcessingStopped ([&] { processor->releaseResources(); }); break;
        }

        EXPECT_FALSE (processor->isExporting()) << "engine changes wait for the export";
        // A change that suspends the processor has to resume it before returning, or the audio
        // loop would skip its blocks from then on.
        EXPECT_FALSE (processor->isSuspended());
    }

    // Destroyed mid-export: the file is completed first.
    ASSERT_TRUE (processor->startExport (folder.getChildFile ("last.wav").getFullPathName()));
    running = false;
    // The audio thread uses the processor through a captured reference, so it must have ended
    // before reset destroys the object.
    audio.join();
    processor.reset();
    watchdog.join();

    EXPECT_FALSE (watchdogFired);
    EXPECT_TRUE (folder.getChildFile ("last.wav").existsAsFile());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (folder.getChildFile ("e" + juce::String (i) + ".wav").existsAsFile()) << i;
}

// Four threads make and destroy three processors each, so construction on one thread can overlap
// destruction on another.
TEST (Stress, ProcessorsMadeAndDestroyedOnSeveralThreadsShareOneSkin)
{
    std::vector<std::thread> hosts;
    std::atomic<int> failures { 0 };

    for (int t = 0; t < 4; ++t)
    {
        hosts.emplace_back (
            [&failures]
            {
                for (int i = 0; i < 3; ++i)
                {
                    auto processor = std::make_unique<QuorvelProcessor>();
                    // Declared after the processor, so this reference is released first and the
                    // processor is destroyed last in each round.
                    const auto shared = getSharedData();

                    // Comparing addresses shows that the processor uses the very object
                    // getSharedData returns, not an equal copy.
                    if (&processor->getSkin() != shared.get() || ! shared->getImages().standardKnobImage.isValid())
                        ++failures;
                }
            });
    }

    for (auto& host : hosts)
        host.join();

    EXPECT_EQ (failures.load(), 0);
}
