/*
 * Tests the full path from notes and parameters to output samples by rendering through a prepared
 * processor. An impulse as the custom sample makes each repetition a separate onset and gives a
 * peak to measure, while a sine gives a steady level for the filter and gain ramp tests. Parameter
 * changes are smoothed, so tests that measure a settled state render some silence between setting
 * a parameter and playing the note. Several tests compare two processors given the same treatment
 * but for one difference, which cancels whatever they have in common.
 */
#include "ProcessorTestSupport.h"
#include "ToneFilter.h"

#include <gtest/gtest.h>

using namespace quorvel::testing;

namespace
{
constexpr double rate = 48000.0;

/** A prepared processor playing an impulse as its custom sample, as the shared expected sounds assume. */
std::unique_ptr<QuorvelProcessor> makeImpulseProcessor()
{
    auto processor = makePreparedProcessor (impulseRate);
    const auto folder = freshFolder ("impulse");
    const auto sample = writeImpulseSample (folder, "impulse.wav", impulseRate, impulseFrames);
    EXPECT_TRUE (processor->setCustomSample (sample.getFullPathName()));
    // This sets reverb and randomness to 0, so a test that wants either must set it after the
    // processor is returned.
    makeDeterministic (*processor);
    return processor;
}

double rms (const juce::AudioBuffer<float>& audio, int channel, int start, int length)
{
    return (double) audio.getRMSLevel (channel, start, length);
}

/** A mono sine of the frequency as the custom sample: steady enough to read a level from. */
juce::File writeSine (const juce::File& folder, double frequency)
{
    // One second of sound, longer than any stretch that the tests below read from it.
    juce::AudioBuffer<float> audio (1, (int) rate);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));

    auto file = folder.getChildFile ("sine" + juce::String ((int) frequency) + ".wav");
    writeWav (file, audio, rate);
    return file;
}

/** Steady-state level of a sine through the voices' peak filter at the given settings. */
double voiceFilterGain (double frequency, double toneFrequency, double toneGainDb)
{
    ToneFilter filter;
    filter.setParameters (ToneFilter::Type::peak, 1300.0 / 44100.0, 0.707, toneGainDb);
    filter.prepare (rate, 0.01f);
    // The frequency under test replaces the one given above; the type, the Q and the gain stay as
    // set.
    filter.setFrequency (toneFrequency);

    double energy = 0.0;
    for (int i = 0; i < 24000; ++i)
    {
        const auto x = (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate);
        const auto y = filter.process (x, 0);
        // Only the second half counts, so that the filter's start-up and its move to the new
        // frequency do not colour the level.
        if (i >= 12000)
            energy += (double) y * y;
    }

    // The mean is taken over the 12000 samples counted. A sine of height 1 has an RMS of 1 / sqrt
    // (2), so the last factor makes a filter that changes nothing return 1.0.
    return std::sqrt (energy / 12000.0) * std::sqrt (2.0);
}

/** The output level of a sine sample in dB, corrected by the voice filter, relative to 10 kHz. */
double shelfResponseDb (float toneFreqValue, double frequency)
{
    const auto folder = freshFolder ("sines");
    auto level = [&] (double f)
    {
        // Each frequency gets a processor of its own, so no tail from one measurement reaches the
        // next. Amount 0 leaves a single layer, and full decay keeps the sine sounding through the
        // measured window.
        auto processor = makePreparedProcessor (rate);
        makeDeterministic (*processor);
        setParameter (*processor, repetitionsAmount, 0.0f);
        setParameter (*processor, decay, 1.0f);
        setParameter (*processor, toneFreq, toneFreqValue);
        EXPECT_TRUE (processor->setCustomSample (writeSine (folder, f).getFullPathName()));
        render (*processor, 4096);
        const auto out = render (*processor, 24000, { { 0 } });
        // Tone Freq runs from 500 to 12000 Hz on a logarithmic scale: 0 gives 500 Hz, 0.25 about
        // 1107 Hz and 1 gives 12000 Hz. This must follow the processor's own mapping, or the
        // correction below is made at the wrong frequency.
        const auto toneFrequency =
            std::exp (std::log (500.0) + (std::log (12000.0) - std::log (500.0)) * toneFreqValue);
        // Dividing by the voice filter's gain leaves the share of the output shelf. The 3 dB has
        // to equal the tone gain that the processor runs with, which is its default, as no value
        // is set here.
        return juce::Decibels::gainToDecibels (rms (out, 0, 9600, 4800) / voiceFilterGain (f, toneFrequency, 3.0));
    };

    // Taking the difference cancels everything that affects both frequencies alike, such as the
    // sample's height and the output gain.
    return level (frequency) - level (10000.0);
}
} // namespace

TEST (RenderChain, RepetitionTrains)
{
    for (const auto& train : repetitionTrains)
    {
        auto processor = makeImpulseProcessor();

        for (const auto& [index, value] : train.values)
            setParameter (*processor, index, value);

        // Onsets are compared as sample positions, so a repetition that is a single sample early
        // or late fails.
        EXPECT_EQ (findOnsets (render (*processor, 4096, { { 0 } })), train.onsets) << train.name;
    }
}

TEST (RenderChain, RepetitionsAmountGatesLayersAsItsTextCounts)
{
    for (auto [amount, expectedOnsets] : clapCounts())
    {
        auto processor = makeImpulseProcessor();
        setParameter (*processor, repetitionsAmount, amount);
        const auto out = render (*processor, 8192, { { 0 } });
        // One expected number is held against both the sound and the displayed text, so neither
        // can change without the other.
        EXPECT_EQ (findOnsets (out).size(), expectedOnsets) << "amount " << amount;
        EXPECT_EQ (processor->getParameters()[repetitionsAmount]->getCurrentValueAsText(),
                   juce::String (expectedOnsets))
            << "amount " << amount;
    }
}

TEST (RenderChain, RaisingTheAmountDuringANoteAddsNothingToIt)
{
    // The note must keep the amount it began with: one onset in the first 512 samples and none in
    // the next 4096, although the amount is then at its maximum.
    auto processor = makeImpulseProcessor();
    setParameter (*processor, repetitionsAmount, 0.0f);
    auto first = render (*processor, 512, { { 0 } });
    setParameter (*processor, repetitionsAmount, 1.0f);
    auto rest = render (*processor, 4096);

    EXPECT_EQ (findOnsets (first), (std::vector<int> { 0 }));
    EXPECT_TRUE (findOnsets (rest).empty());
}

TEST (RenderChain, GainLevels)
{
    auto levelAt = [] (float gainValue)
    {
        auto processor = makeImpulseProcessor();
        setParameter (*processor, gain, gainValue);
        // Lets the gain ramp finish; otherwise the impulse at the start of the next render would
        // be scaled by a value on its way.
        render (*processor, 2048);
        const auto out = render (*processor, 4096, { { 0 } });
        return out.getMagnitude (0, 0, 4096);
    };

    const auto unity = levelAt (0.71f);
    EXPECT_GT (unity, 0.1f);
    EXPECT_FLOAT_EQ (levelAt (0.0f), 0.0f);
    EXPECT_NEAR (levelAt (1.0f) / unity, 2.0f, 1.0e-4f);
}

TEST (RenderChain, GainChangeRampsOverTenMilliseconds)
{
    const auto folder = freshFolder ("ramp");
    // At 48 kHz a cycle of 4000 Hz takes 12 samples, so the 24-sample windows below hold two whole
    // cycles and their level does not depend on the phase.
    const auto sine = writeSine (folder, 4000.0);

    auto makeSine = [&]
    {
        auto processor = makePreparedProcessor (rate);
        makeDeterministic (*processor);
        setParameter (*processor, decay, 1.0f);
        setParameter (*processor, repetitionsAmount, 0.0f);
        EXPECT_TRUE (processor->setCustomSample (sine.getFullPathName()));
        render (*processor, 4096);
        return processor;
    };

    // Both play the same note and only one has its gain changed, 4800 samples in. The quotient of
    // their levels removes the shape of the sound and leaves the ramp alone.
    auto changed = makeSine();
    auto steady = makeSine();
    render (*changed, 4800, { { 0 } });
    render (*steady, 4800, { { 0 } });
    setParameter (*changed, gain, 1.0f); // unity to +6 dB
    const auto after = render (*changed, 4800);
    const auto reference = render (*steady, 4800);

    auto ratio = [&] (int start, int length)
    {
        return rms (after, 0, start, length) / rms (reference, 0, start, length);
    };

    // Ten milliseconds are 480 samples. The first window averages barely above 1, the second is
    // centred on sample 240, where a straight ramp from 1 to 2 stands at 1.5, and the third begins
    // after the ramp has ended.
    EXPECT_NEAR (ratio (0, 24), 1.0, 0.05);
    EXPECT_NEAR (ratio (228, 24), 1.5, 0.05);
    EXPECT_NEAR (ratio (600, 480), 2.0, 0.01);
}

TEST (RenderChain, OutputShelfFollowsToneFreq)
{
    EXPECT_NEAR (shelfResponseDb (0.0f, 100.0), -27.0, 1.5);
    EXPECT_NEAR (shelfResponseDb (0.0f, 1000.0), 0.0, 0.5);
    // The response is read on both sides of 0.25, and the probe frequency goes up with the
    // control: 100 Hz, then 126 Hz, then 250 Hz at the top. Each lies about 27 dB below the level
    // at 10 kHz.
    EXPECT_NEAR (shelfResponseDb (0.25f, 100.0), -27.0, 1.5);
    EXPECT_NEAR (shelfResponseDb (0.2501f, 126.0), -27.0, 1.5);
    EXPECT_NEAR (shelfResponseDb (1.0f, 250.0), -27.0, 1.5);
}

TEST (RenderChain, ReverbZeroKeepsAMonoSourceCentred)
{
    auto processor = makeImpulseProcessor();
    const auto out = render (*processor, 8192, { { 0 } });

    // The channels must be identical to the bit, not merely close. ASSERT stops at the first
    // difference instead of reporting thousands.
    for (int i = 0; i < out.getNumSamples(); ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << i;
}

TEST (RenderChain, FullReverbAddsADecayingTail)
{
    auto dry = makeImpulseProcessor();
    setParameter (*dry, repetitionsAmount, 0.0f);
    auto wet = makeImpulseProcessor();
    setParameter (*wet, repetitionsAmount, 0.0f);
    setParameter (*wet, reverb, 1.0f);
    // Brings the reverb send up to full before the note. The dry processor needs no such render,
    // as its reverb has already settled at 0.
    render (*wet, 4096);

    const auto dryOut = render (*dry, 48000, { { 0 } });
    const auto wetOut = render (*wet, 48000, { { 0 } });

    // The dry sound has to be over by sample 4800, so that what the wet render holds in the same
    // window can only be reverb.
    EXPECT_LT (rms (dryOut, 0, 4800, 4800), 1.0e-4);
    const auto early = rms (wetOut, 0, 4800, 4800);
    const auto late = rms (wetOut, 0, 24000, 4800);
    EXPECT_GT (early, 1.0e-3);
    EXPECT_LT (late, early);
    // The two channels of the tail differ although the impulse reaches both alike.
    EXPECT_NE (wetOut.getSample (0, 6000), wetOut.getSample (1, 6000));
}

TEST (RenderChain, SoftClipBoundsTheOutput)
{
    auto loud = [] (bool clip)
    {
        auto processor = makePreparedProcessor (rate);
        setParameter (*processor, gain, 1.0f);
        setParameter (*processor, toneGain, 1.0f);
        setParameter (*processor, reverb, 1.0f);
        processor->setLimiter (clip);
        std::vector<Note> notes;
        // Eight notes at 0, 300, ... 2100 overlap and add up. The run without the clip must exceed
        // 1, which proves that the run with it had something to hold back.
        for (int i = 0; i < 8; ++i)
            notes.push_back ({ i * 300, 60, 127 });
        return render (*processor, 24000, notes).getMagnitude (0, 24000);
    };

    EXPECT_GT (loud (false), 1.0f);
    EXPECT_LT (loud (true), 1.0f);
}

TEST (RenderChain, BypassSilencesAndDropsMidi)
{
    auto processor = makePreparedProcessor (rate);
    setParameter (*processor, bypass, 1.0f);
    // A note waits in the keyboard state while another arrives as MIDI, so both ways in are tested
    // against bypass.
    processor->getKeyboardState().noteOn (1, 60, 1.0f);

    // The constructor leaves the samples unset, so bypass has to write the silence itself.
    // processBlock is called directly because render does not hand back the MIDI buffer that is
    // examined afterwards.
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);
    processor->processBlock (block, midi);

    EXPECT_EQ (block.getMagnitude (0, 512), 0.0f);
    EXPECT_TRUE (midi.isEmpty());

    setParameter (*processor, bypass, 0.0f);
    const auto later = render (*processor, 4096);
    EXPECT_LT (later.getMagnitude (0, 4096), silence) << "the note strip's note was dropped, not kept";
}

TEST (RenderChain, NotesPlayedOnTheKeyboardStateSoundWithoutHostMidi)
{
    auto processor = makeImpulseProcessor();
    auto& keyboard = processor->getKeyboardState();

    // Each time after blocks with no MIDI and nothing played, which skip the keyboard state.
    for (int round = 0; round < 2; ++round)
    {
        const auto quiet = render (*processor, 48000);
        keyboard.noteOn (1, 60, 1.0f);
        // The key is released before any block has run, so a tap that falls wholly between two
        // blocks must still sound.
        keyboard.noteOff (1, 60, 0.0f);
        const auto played = render (*processor, 8192);

        // The last 512 samples of the quiet render show what is left of the round before. The new
        // sound has to exceed a hundred times that plus 0.01, so an old tail cannot be mistaken
        // for the new note.
        EXPECT_GT (played.getMagnitude (0, 0, 8192), 0.01f + 100.0f * quiet.getMagnitude (0, 47488, 512))
            << "round " << round;
    }
}

TEST (RenderChain, MonoOutputCarriesTheLeftChannel)
{
    auto stereo = makeImpulseProcessor();
    setParameter (*stereo, reverb, 1.0f);
    render (*stereo, 4096);
    const auto stereoOut = render (*stereo, 8192, { { 0 } });

    auto mono = makeImpulseProcessor();
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (mono->setBusesLayout (layout));
    // A changed layout takes effect with a new prepareToPlay. The reverb is then settled over 4096
    // samples as in the stereo processor, so that both meet the note in the same state and can be
    // compared exactly.
    mono->prepareToPlay (rate, 512);
    setParameter (*mono, reverb, 1.0f);
    render (*mono, 4096, {}, 512, 1);
    const auto monoOut = render (*mono, 8192, { { 0 } }, 512, 1);

    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (monoOut.getSample (0, i), stereoOut.getSample (0, i)) << i;
}

TEST (RenderChain, SourceThresholdsSelectTheSampleSet)
{
    // Each limit is tested at its value and just above it: 0.25 still selects index 3, 0.2501
    // selects 2. The index falls as the value rises.
    const std::vector<std::pair<float, int>> cases { { 0.0f, 3 },  { 0.25f, 3 },   { 0.2501f, 2 },
                                                     { 0.26f, 2 }, { 0.5f, 2 },    { 0.5001f, 1 },
                                                     { 0.75f, 1 }, { 0.7501f, 0 }, { 1.0f, 0 } };
    auto processor = makePreparedProcessor (rate);

    for (auto [value, expected] : cases)
    {
        setParameter (*processor, source, value);
        EXPECT_EQ (processor->getSourceIndex(), expected) << value;
        EXPECT_EQ (processor->getParameters()[source]->getCurrentValueAsText(),
                   quorvel::parameters::sourceNames[expected])
            << value;
    }

    // The built-in sets sound different from each other, and the custom source without a sample is silent.
    std::vector<juce::AudioBuffer<float>> outputs;
    // These values fall into the ranges of index 0, 1, 2 and 3 in that order. No custom sample is
    // loaded, so the last output must be exactly zero.
    for (auto value : { 1.0f, 0.6f, 0.4f, 0.0f })
    {
        auto p = makePreparedProcessor (rate);
        makeDeterministic (*p);
        setParameter (*p, source, value);
        outputs.push_back (render (*p, 24000, { { 0 } }));
    }

    EXPECT_GT (outputs[0].getMagnitude (0, 24000), 0.05f);
    EXPECT_GT (outputs[1].getMagnitude (0, 24000), 0.05f);
    EXPECT_GT (outputs[2].getMagnitude (0, 24000), 0.05f);
    EXPECT_EQ (outputs[3].getMagnitude (0, 24000), 0.0f);
    EXPECT_NE (outputs[0].getSample (0, 100), outputs[1].getSample (0, 100));
    EXPECT_NE (outputs[1].getSample (0, 100), outputs[2].getSample (0, 100));
}

TEST (RenderChain, OutputPeakFollowsTheRender)
{
    auto processor = makeImpulseProcessor();
    // 512 samples make a single processBlock call, so the reported peak and the buffer cover the
    // same samples.
    const auto out = render (*processor, 512, { { 0 } });
    EXPECT_FLOAT_EQ (processor->getOutputPeak(), out.getMagnitude (0, 512));
}

TEST (RenderChain, BlocksLargerThanPreparedRenderAsPreparedBlocksDo)
{
    // Hosts may hand over more than they prepared for; the output is what prepared blocks give.
    const std::vector<Note> notes { { 0 }, { 700 }, { 1535 }, { 1536 }, { 3000 } };

    for (const auto channels : { 2, 1 })
    {
        SCOPED_TRACE (channels);
        std::vector<juce::AudioBuffer<float>> outputs;

        // 512 is the prepared size and serves as the reference, 1536 is three times as much, and
        // 5000 leaves 392 after nine prepared blocks. The notes at 1535 and 1536 are the last
        // sample of one 1536-sample host block and the first of the next, where a position that is
        // off by one would show.
        for (const auto hostBlock : { 512, 1536, 5000 })
        {
            auto processor = makeImpulseProcessor();
            setParameter (*processor, reverb, 0.5f);
            setParameter (*processor, repetitionsAmount, 1.0f);

            if (channels == 1)
            {
                auto layout = processor->getBusesLayout();
                layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
                ASSERT_TRUE (processor->setBusesLayout (layout));
                processor->prepareToPlay (rate, 512);
            }

            outputs.push_back (render (*processor, 10000, notes, hostBlock, channels));
        }

        for (size_t i = 1; i < outputs.size(); ++i)
            for (int channel = 0; channel < channels; ++channel)
                for (int n = 0; n < 10000; ++n)
                    ASSERT_EQ (outputs[i].getSample (channel, n), outputs[0].getSample (channel, n))
                        << "host block " << i << ", sample " << n;

        // Silent outputs would also agree with each other, so the reference has to contain sound.
        EXPECT_GT (outputs[0].getMagnitude (0, 0, 10000), 0.1f);
    }
}

TEST (RenderChain, OutputStageSleepsOnceItsTailHasDecayedAndWakesWithoutAClick)
{
    // A clap through the full reverb fades below audibility; from then on the output is exact
    // silence, and the next clap sounds as it does from a processor that never had a tail.
    auto sleeper = makeImpulseProcessor();
    setParameter (*sleeper, reverb, 1.0f);
    render (*sleeper, 4096);

    auto lastSound = render (*sleeper, 512, { { 0 } });
    int blocks = 0;

    // Goes on block by block until one is exactly zero, keeping the last that was not. The limit
    // is twenty seconds of blocks, which at 48 kHz would be 1875, so a tail that never reaches
    // zero ends in a failure and not in an endless loop.
    for (;;)
    {
        const auto block = render (*sleeper, 512);

        if (block.getMagnitude (0, 512) == 0.0f)
            break;

        lastSound = block;
        ASSERT_LT (++blocks, (int) (20.0 * impulseRate / 512)) << "the tail never ended";
    }

    EXPECT_GT (blocks, (int) (impulseRate / 512)); // the reverb rang for a second at least
    // The last block before the cut must lie below -140 dB, so that stopping the output there
    // makes no audible step.
    EXPECT_LT (lastSound.getMagnitude (0, 512), 1.0e-7f);
    // One more second has to stay at exact zero: once asleep, the stage may not start again by
    // itself.
    EXPECT_EQ (render (*sleeper, (int) impulseRate).getMagnitude (0, (int) impulseRate), 0.0f);

    auto fresh = makeImpulseProcessor();
    setParameter (*fresh, reverb, 1.0f);
    // Plays no note, only lets the reverb setting settle, so that the two processors differ in
    // nothing but the earlier tail.
    render (*fresh, (int) impulseRate);

    const auto woken = render (*sleeper, 2 * (int) impulseRate, { { 0 } });
    const auto expected = render (*fresh, 2 * (int) impulseRate, { { 0 } });
    // Without this check two silent renders would pass the comparison below.
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.1f);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_NEAR (woken.getSample (channel, i), expected.getSample (channel, i), 1.0e-6f) << channel << " " << i;
}
