// Counts every heap call made on this thread while the processor renders, and beside them the
// calls into juce::String's comparisons and substring.
#include "ProcessorTestSupport.h"
#include "tests/support/HeapCallCounting.h"

#include <gtest/gtest.h>

namespace
{
// Calls into juce::String's comparisons and substring on this thread while counting, through the
// linker's wrappers (the build wraps these symbols for this test only).
thread_local bool countingText = false;
thread_local int stringCalls = 0;

void noteStringCall()
{
    if (countingText)
        ++stringCalls;
}

/** Counts this thread's heap calls and watched String calls for its lifetime. */
struct WatchScope
{
    WatchScope()
    {
        stringCalls = 0;
        countingText = true;
    }
    ~WatchScope() { countingText = false; }

    const quorvel::testing::CountingScope heapCalls;
};
} // namespace

// The wrapped member functions take the object first (a returned String's place comes before it).
extern "C"
{
    bool __real__ZNK4juce6String16equalsIgnoreCaseEPKc (const juce::String*, const char*);
    bool __real__ZNK4juce6String16equalsIgnoreCaseERKS0_ (const juce::String*, const juce::String&);
    bool __real__ZNK4juce6String16equalsIgnoreCaseENS_9StringRefE (const juce::String*, juce::StringRef);
    int __real__ZNK4juce6String17compareIgnoreCaseERKS0_ (const juce::String*, const juce::String&);
    int __real__ZNK4juce6String7compareERKS0_ (const juce::String*, const juce::String&);
    juce::String __real__ZNK4juce6String9substringEii (const juce::String*, int, int);
    juce::String __real__ZNK4juce6String9substringEi (const juce::String*, int);
    bool __real__ZN4juceeqERKNS_6StringES2_ (const juce::String&, const juce::String&);
    bool __real__ZN4juceeqERKNS_6StringEPKc (const juce::String&, const char*);
    bool __real__ZN4juceeqERKNS_6StringENS_9StringRefE (const juce::String&, juce::StringRef);

    bool __wrap__ZNK4juce6String16equalsIgnoreCaseEPKc (const juce::String* s, const char* t)
    {
        noteStringCall();
        return __real__ZNK4juce6String16equalsIgnoreCaseEPKc (s, t);
    }
    bool __wrap__ZNK4juce6String16equalsIgnoreCaseERKS0_ (const juce::String* s, const juce::String& t)
    {
        noteStringCall();
        return __real__ZNK4juce6String16equalsIgnoreCaseERKS0_ (s, t);
    }
    bool __wrap__ZNK4juce6String16equalsIgnoreCaseENS_9StringRefE (const juce::String* s, juce::StringRef t)
    {
        noteStringCall();
        return __real__ZNK4juce6String16equalsIgnoreCaseENS_9StringRefE (s, t);
    }
    int __wrap__ZNK4juce6String17compareIgnoreCaseERKS0_ (const juce::String* s, const juce::String& t)
    {
        noteStringCall();
        return __real__ZNK4juce6String17compareIgnoreCaseERKS0_ (s, t);
    }
    int __wrap__ZNK4juce6String7compareERKS0_ (const juce::String* s, const juce::String& t)
    {
        noteStringCall();
        return __real__ZNK4juce6String7compareERKS0_ (s, t);
    }
    juce::String __wrap__ZNK4juce6String9substringEii (const juce::String* s, int start, int end)
    {
        noteStringCall();
        return __real__ZNK4juce6String9substringEii (s, start, end);
    }
    juce::String __wrap__ZNK4juce6String9substringEi (const juce::String* s, int start)
    {
        noteStringCall();
        return __real__ZNK4juce6String9substringEi (s, start);
    }
    bool __wrap__ZN4juceeqERKNS_6StringES2_ (const juce::String& s, const juce::String& t)
    {
        noteStringCall();
        return __real__ZN4juceeqERKNS_6StringES2_ (s, t);
    }
    bool __wrap__ZN4juceeqERKNS_6StringEPKc (const juce::String& s, const char* t)
    {
        noteStringCall();
        return __real__ZN4juceeqERKNS_6StringEPKc (s, t);
    }
    bool __wrap__ZN4juceeqERKNS_6StringENS_9StringRefE (const juce::String& s, juce::StringRef t)
    {
        noteStringCall();
        return __real__ZN4juceeqERKNS_6StringENS_9StringRefE (s, t);
    }
}

using namespace quorvel::testing;

namespace
{
/** The audio thread's side of a host: MIDI and automation delivered with each block. */
struct AudioThread
{
    explicit AudioThread (QuorvelProcessor& p) : processor (p)
    {
        block.setSize (p.getTotalNumOutputChannels(), 8192);
        midi.ensureSize (1 << 16);
    }

    /** Renders one block of numSamples and returns the heap calls made while doing it. */
    HeapCalls render (int numSamples, const std::function<void (juce::MidiBuffer&, int)>& addMidi,
                      const std::function<void()>& automate)
    {
        block.setSize (block.getNumChannels(), numSamples, false, false, true);
        midi.clear();
        addMidi (midi, numSamples);

        const WatchScope scope;

        if (automate)
            automate();

        const juce::ScopedLock sl (processor.getCallbackLock());

        if (! processor.isSuspended())
            processor.processBlock (block, midi);

        textCalls = stringCalls;
        return countedHeapCalls();
    }

    QuorvelProcessor& processor;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    int textCalls = 0; // calls into the watched juce::String operations in the last block
};

/** Notes on every note number and velocity, note-offs, the pedal and all-notes-off. */
void addNoteFlood (juce::MidiBuffer& midi, int numSamples, juce::Random& random)
{
    for (int i = 0; i < 40; ++i)
    {
        const auto position = random.nextInt (numSamples);
        const auto note = random.nextInt (128);

        switch (random.nextInt (8))
        {
            case 0: midi.addEvent (juce::MidiMessage::noteOff (1, note), position); break;
            case 1:
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, random.nextBool() ? 127 : 0), position);
                break;
            case 2: midi.addEvent (juce::MidiMessage::allNotesOff (1), position); break;
            default:
                midi.addEvent (
                    juce::MidiMessage::noteOn (1 + random.nextInt (16), note, (juce::uint8) random.nextInt (128)),
                    position);
                break;
        }
    }
}

class RealTime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = makePreparedProcessor (48000.0, 512);
        setParameter (*processor, repetitionsAmount, 1.0f);
        setParameter (*processor, reverb, 1.0f);
        processor->setLimiter (true);

        const auto sample = writeImpulseSample (freshFolder ("allocation"), "impulse.wav", 44100.0, 2000);
        ASSERT_TRUE (processor->setCustomSample (sample.getFullPathName()));
    }

    /** Renders rounds of blocks, each with a note flood, and expects no heap call at all. */
    void expectNoHeapCalls (int rounds, int maximumBlock, const std::function<void()>& automate)
    {
        AudioThread audio (*processor);

        for (int round = 0; round < rounds; ++round)
        {
            const auto numSamples = round % 5 == 4 ? 1 + random.nextInt (maximumBlock) : maximumBlock;
            const auto heap = audio.render (
                numSamples, [&] (juce::MidiBuffer& midi, int n) { addNoteFlood (midi, n, random); }, automate);

            ASSERT_EQ (heap.total(), 0) << heap << " in round " << round << " of " << numSamples << " samples";
        }
    }

    void setOnAudioThread (int index, float value) { processor->getParameters()[index]->setValue (value); }

    std::unique_ptr<QuorvelProcessor> processor;
    juce::Random random { 1 };
};
} // namespace

TEST_F (RealTime, NoHeapCallsDuringNoteFloodsWithVoiceStealing)
{
    for (const auto oneShot : { true, false })
    {
        processor->setOneShot (oneShot);
        processor->setTuned (! oneShot);
        processor->setVelocityEnabled (! oneShot);
        expectNoHeapCalls (150, 512, {});
    }
}

TEST_F (RealTime, NoHeapCallsMergingTheNoteStripsNotes)
{
    // Notes played on the note strip arrive through the keyboard state, which the render merges
    // into the host's MIDI for the block.
    AudioThread audio (*processor);
    auto& keyboard = processor->getKeyboardState();

    for (int round = 0; round < 200; ++round)
    {
        const auto heap =
            audio.render (512,
                          [&] (juce::MidiBuffer& midi, int numSamples)
                          {
                              addNoteFlood (midi, numSamples, random);
                              keyboard.noteOn (1, 48 + random.nextInt (25), 0.1f + 0.9f * random.nextFloat());
                              keyboard.allNotesOff (1);
                          },
                          {});

        ASSERT_EQ (heap.total(), 0) << heap << " in round " << round;
    }
}

TEST_F (RealTime, NoHeapCallsWhileAllTenParametersChangeWithTheBlock)
{
    expectNoHeapCalls (300, 512,
                       [&]
                       {
                           for (int index = 0; index < quorvel::parameters::count; ++index)
                               setOnAudioThread (index, index == bypass ? (random.nextInt (4) == 0 ? 1.0f : 0.0f)
                                                                        : random.nextFloat());
                       });
}

TEST_F (RealTime, NoHeapCallsAcrossSourceAndBypassChanges)
{
    int blockNumber = 0;

    expectNoHeapCalls (200, 512,
                       [&]
                       {
                           ++blockNumber;
                           setOnAudioThread (source, (float) (blockNumber % 4) / 3.0f);
                           setOnAudioThread (bypass, blockNumber % 7 == 0 ? 1.0f : 0.0f);
                       });
}

TEST_F (RealTime, NoHeapCallsAfterAChangeOfRateAndBlockSize)
{
    const struct
    {
        double rate;
        int blockSize;
    } settings[] = { { 96000.0, 64 }, { 44100.0, 2048 }, { 192000.0, 480 }, { 48000.0, 32 } };

    for (const auto& setting : settings)
    {
        processor->setRateAndBufferSizeDetails (setting.rate, setting.blockSize);
        processor->prepareToPlay (setting.rate, setting.blockSize);

        expectNoHeapCalls (150, setting.blockSize,
                           [&]
                           {
                               setOnAudioThread (toneFreq, random.nextFloat());
                               setOnAudioThread (decay, random.nextFloat());
                           });
    }
}

TEST_F (RealTime, NoHeapCallsWithAMonoOutput)
{
    auto layout = processor->getBusesLayout();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor->setBusesLayout (layout));
    processor->prepareToPlay (48000.0, 512);

    expectNoHeapCalls (100, 512, [&] { setOnAudioThread (gain, random.nextFloat()); });
}

TEST_F (RealTime, NoHeapCallsForBlocksLargerThanPrepared)
{
    // Prepared for 512; some hosts then hand over more, up to several times as much.
    expectNoHeapCalls (100, 4096, [&] { setOnAudioThread (gain, random.nextFloat()); });
}

TEST_F (RealTime, NoHeapCallsWhileTheOutputStageSleepsAndWakes)
{
    // A clap every 600 blocks: its tail decays, the output stage sleeps while the shelf's glide
    // and the ramps move on, and the next clap wakes it.
    AudioThread audio (*processor);
    int silentBlocks = 0;

    for (int round = 0; round < 1500; ++round)
    {
        const auto heap = audio.render (
            512,
            [round] (juce::MidiBuffer& midi, int)
            {
                if (round % 600 == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            },
            [&] { setOnAudioThread (toneFreq, random.nextFloat()); });

        ASSERT_EQ (heap.total(), 0) << heap << " in round " << round;

        if (audio.block.getMagnitude (0, 512) == 0.0f)
            ++silentBlocks;
    }

    EXPECT_GT (silentBlocks, 100);
}

TEST (TextProbe, SeesTheStringOperationsItWatches)
{
    // Without this the test below could pass for a probe that sees nothing.
    auto processor = makePreparedProcessor();
    const WatchScope scope;

    EXPECT_EQ (quorvel::parameters::indexOfName ("gain"), gain);
    const auto afterComparison = stringCalls;
    EXPECT_GT (afterComparison, 0);

    EXPECT_EQ (processor->getParameters()[toneGain]->getName (50), "Tone Gain");
    EXPECT_GT (stringCalls, afterComparison);
}

TEST_F (RealTime, NoTextWorkWhileAllTenParametersChangeWithTheBlock)
{
    // Automation delivered with the block runs the parameters' callbacks on the audio thread:
    // they route by index, so no name is cut, copied or compared there.
    AudioThread audio (*processor);

    for (int round = 0; round < 200; ++round)
    {
        const auto heap = audio.render (
            512, [&] (juce::MidiBuffer& midi, int n) { addNoteFlood (midi, n, random); },
            [&]
            {
                for (int index = 0; index < quorvel::parameters::count; ++index)
                    setOnAudioThread (index, index == bypass ? (round % 9 == 0 ? 1.0f : 0.0f) : random.nextFloat());
            });

        ASSERT_EQ (audio.textCalls, 0) << "in round " << round;
        ASSERT_EQ (heap.total(), 0) << heap << " in round " << round;
    }
}
