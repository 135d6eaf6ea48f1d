/*
 * Drives ClapVoice through a plain juce::Synthesiser and measures its output: delay, attack,
 * decay, velocity, pitch, release, hard stop, channels and tone gain. VoiceRig sets up one sound
 * and its voices, the tests start and stop notes, and the rendered samples are counted or compared
 * with values worked out by hand. Constant audio makes the output equal to gain times envelope, so
 * the count of samples that are not zero gives a length in frames. The first tests check ClapSound
 * alone.
 */
#include "ClapTestSounds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace claptest;
using orvane::ClapVoice;

namespace
{
// How far the attack aims beyond full gain, as a share of it. Without the overshoot an exponential
// rise would approach 1 but never reach it.
constexpr float attackRatio = 0.0001f;

/** One synthesiser with deterministic voices playing one DC sound. */
struct VoiceRig
{
    // Uses the base synthesiser, so a new note does not choke the others as a ClapSynth layer
    // would. The test's configure runs after the defaults and can replace them, including the
    // decay of ten million samples that keeps the level practically flat.
    explicit VoiceRig (const juce::AudioBuffer<float>& audio, const std::function<void (ClapVoice&)>& configure = {},
                       int voiceCount = 1, double sourceRate = 44100.0)
    {
        synth.addSound (makeSound ("clap1", audio, sourceRate));
        voices = addVoices (synth, voiceCount,
                            [&] (ClapVoice& v)
                            {
                                makeDeterministic (v);
                                v.setDecayRate (1.0e7f);

                                if (configure)
                                    configure (v);
                            });
    }

    juce::Synthesiser synth;
    std::vector<ClapVoice*> voices;
};

// Returns -1 for silence, which cannot be mistaken for a start at frame 0.
int firstSounding (const juce::AudioBuffer<float>& audio)
{
    for (int n = 0; n < audio.getNumSamples(); ++n)
        if (audio.getSample (0, n) != 0.0f)
            return n;

    return -1;
}

float peak (const juce::AudioBuffer<float>& audio)
{
    return audio.getMagnitude (0, 0, audio.getNumSamples());
}
} // namespace

TEST (ClapSound, LengthChannelsAndSpareFrames)
{
    struct Case
    {
        // The expected length is the smaller of the file's frames and the time limit: 44100 frames
        // cut at 0.5 seconds give 22050. Of three channels, two are stored.
        int channels, frames;
        double maximumSeconds;
        int length, storedChannels;
        bool spareFramesSilent;
    };

    const Case cases[] = {
        { 1, 1000, 10.0, 1000, 1, true },
        { 3, 1000, 10.0, 1000, 2, true },
        { 2, 44100, 0.5, 22050, 2, false }, // the spare frames come from the file past the cut
    };

    for (const auto& c : cases)
    {
        // No synth holds this sound, so the reference-counted pointer is what deletes it.
        juce::ReferenceCountedObjectPtr<orvane::ClapSound> sound (
            makeSound ("clap3", constantAudio (c.channels, c.frames, 0.5f), 44100.0, c.maximumSeconds));
        const auto& data = sound->getAudioData();

        EXPECT_EQ (sound->getName(), "clap3");
        EXPECT_EQ (sound->getLength(), c.length);
        EXPECT_EQ (sound->getRootNote(), 60);
        EXPECT_EQ (sound->getSourceSampleRate(), 44100.0);
        ASSERT_EQ (data.getNumChannels(), c.storedChannels);
        // The stored audio is four frames longer than the reported length. They are silent when
        // the file ends there and hold real audio when the limit cut the file short.
        ASSERT_EQ (data.getNumSamples(), c.length + 4);
        EXPECT_EQ (data.getSample (c.storedChannels - 1, c.length - 1), 0.5f);

        for (int n = c.length; n < c.length + 4; ++n)
            EXPECT_EQ (data.getSample (0, n), c.spareFramesSilent ? 0.0f : 0.5f);
    }
}

TEST (ClapSound, AnswersOnlyItsNotesOnEveryChannel)
{
    juce::BigInteger notes;
    // The second argument is a number of bits, not the last note: 11 bits from 10 cover notes 10
    // to 20.
    notes.setRange (10, 11, true);
    auto reader = makeReader (constantAudio (1, 10, 1.0f), 44100.0);
    // This sound lives on the stack, so no reference-counted pointer may take hold of it, since
    // releasing it would delete it.
    orvane::ClapSound sound ("clap1", orvane::SampleAudio::read (*reader, 10.0), notes);

    for (const auto& [note, applies] : { std::pair { 10, true },
                                         { 20, true },
                                         { 15, true },
                                         { 9, false },
                                         { 21, false },
                                         { -1, false },
                                         { 200, false } })
        EXPECT_EQ (sound.appliesToNote (note), applies) << note;

    EXPECT_TRUE (sound.appliesToChannel (1));
    EXPECT_TRUE (sound.appliesToChannel (16));
}

TEST (ClapVoice, PlaysOnlyClapSounds)
{
    // Accepts any note and channel, so a refusal by the voice can only be due to the sound's type.
    struct OtherSound : juce::SynthesiserSound
    {
        bool appliesToNote (int) override { return true; }
        bool appliesToChannel (int) override { return true; }
    };

    ClapVoice voice;
    juce::ReferenceCountedObjectPtr<OtherSound> other (new OtherSound());
    juce::ReferenceCountedObjectPtr<orvane::ClapSound> clap (makeSound ("clap1", constantAudio (1, 10, 1.0f)));
    EXPECT_FALSE (voice.canPlaySound (other.get()));
    EXPECT_TRUE (voice.canPlaySound (clap.get()));
}

TEST (ClapVoice, WaitsOutItsStartDelayInSamples)
{
    for (const auto delay : { 0, 1, 37, 300 })
    {
        VoiceRig rig (constantAudio (1, 2000, 1.0f), [delay] (ClapVoice& v) { v.setStartDelay (delay); });
        rig.synth.noteOn (1, 60, 1.0f);
        const auto out = render (rig.synth, 600);
        EXPECT_EQ (firstSounding (out), delay);

        // The first audible sample reads frame 0, so a late start plays the whole sample.
        auto late = render (rig.synth, 2000);
        // The voice ends on reaching the last frame, so 2000 frames give 1999 sounding ones. With
        // a delay of 300 the first render holds 300 of them and the second the other 1699.
        EXPECT_EQ (countSounding (out) + countSounding (late), 1999) << "delay " << delay;
    }
}

TEST (ClapVoice, AttackRisesExponentiallyToFullGain)
{
    VoiceRig rig (constantAudio (1, 200, 1.0f));
    rig.synth.noteOn (1, 60, 1.0f);
    const auto out = render (rig.synth, 10);

    // 0.1 ms of attack at 44.1 kHz: the output approaches 1.0001 and is capped at 1.
    const auto coefficient = std::exp (-std::log ((1.0 + attackRatio) / attackRatio) / 4.41);

    // The attack lasts 0.0001 * 44100 = 4.41 samples, giving a coefficient of about 0.124. The
    // first sample then has an envelope of 1.0001 * (1 - 0.124), about 0.876, and an output of
    // 0.613; the fourth reaches 0.99986, still below full gain.
    for (int n = 0; n < 4; ++n)
    {
        const auto envelope = (1.0 + attackRatio) * (1.0 - std::pow (coefficient, n + 1));
        EXPECT_NEAR (out.getSample (0, n), 0.7 * envelope, 1.0e-5) << "sample " << n;
        EXPECT_LT (out.getSample (0, n), 0.7f);
    }

    // For the fifth sample the formula gives about 1.00007, which is capped at 1, so the output is
    // exactly the base gain of 0.7.
    EXPECT_EQ (out.getSample (0, 4), 0.7f);
}

TEST (ClapVoice, DecayRateSetsTheDecayLengthInSamples)
{
    for (const auto decay : { 300.0f, 1000.0f, 4000.0f })
    {
        // The sample is longer than the render, so the silence at the end must come from the
        // envelope and not from running out of audio.
        VoiceRig rig (constantAudio (1, 20000, 1.0f));
        rig.voices[0]->setDecayRate (decay);
        rig.synth.noteOn (1, 60, 1.0f);
        const auto out = render (rig.synth, 10000);

        // The tolerance is half a percent plus six samples: 7.5 for a decay of 300 and 26 for
        // 4000.
        EXPECT_NEAR ((float) countSounding (out), decay, decay * 0.005f + 6.0f) << "decay " << decay;
        EXPECT_TRUE (rig.voices[0]->isVoiceActive()); // a clap that has faded stays until a note-off
    }
}

TEST (ClapVoice, VelocityCurvesAndSwitchSetTheGain)
{
    struct Case
    {
        bool enabled;
        int curve;
        float velocity;
        float gain;
    };

    // All gains are shares of 0.7. With the switch off velocity is ignored; curve 0 is linear (0.5
    // gives 0.35), curve 1 cubes it (0.5 gives 0.125) and curve 2 takes the square root (0.25
    // gives 0.5). Curve 5 does not exist and behaves as linear.
    const Case cases[] = {
        { false, 1, 0.5f, 0.7f },  { true, 0, 0.5f, 0.35f }, { true, 1, 0.5f, (float) (0.125 * 0.7) },
        { true, 2, 0.25f, 0.35f }, { true, 5, 0.5f, 0.35f },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (constantAudio (1, 200, 1.0f),
                      [&c] (ClapVoice& v)
                      {
                          v.setVelocityEnabled (c.enabled);
                          v.setVelocityCurve (c.curve);
                      });

        rig.synth.noteOn (1, 60, c.velocity);
        EXPECT_FLOAT_EQ (peak (render (rig.synth, 100)), c.gain) << "curve " << c.curve;
    }
}

TEST (ClapVoice, RandomnessAddsUpToItsShareOfGain)
{
    VoiceRig rig (constantAudio (1, 400, 1.0f), [] (ClapVoice& v) { v.setRandomness (1.0f); });
    juce::SortedSet<float> peaks;

    for (int note = 0; note < 8; ++note)
    {
        rig.synth.noteOn (1, 60, 1.0f);
        const auto level = peak (render (rig.synth, 100));
        // Channel 0 addresses every channel, and false asks for a hard stop. The 64 frames
        // rendered next outlast its fade of about 16, so the single voice is free and silent
        // before the next note.
        rig.synth.allNotesOff (0, false);
        render (rig.synth, 64);

        // Randomness only adds: a note is never quieter than 0.7, and the full setting adds less
        // than 0.42.
        EXPECT_GE (level, 0.7f);
        EXPECT_LT (level, 0.7f + 0.42f);
        peaks.add (level);
    }

    // The set keeps equal values once, so more than one entry means that the level varies between
    // notes.
    EXPECT_GT (peaks.size(), 1);
}

TEST (ClapVoice, PitchFollowsTunedOffsetAndSampleRates)
{
    struct Case
    {
        bool tuned, custom;
        float offset;
        int note;
        double sourceRate;
        int frames; // frames sounding for a 1001-frame sample
        int tolerance;
    };

    // The 1001-frame sample sounds for 1000 frames at normal speed, and the rest follows from the
    // speed. Note 10 with offset -70 becomes pitch 1, 59 semitones below the root, so it lasts
    // 1000 * 2^(59/12), about 30204 frames. Note 120 with offset 20 becomes 127, 67 semitones
    // above, and lasts about 21. A detune of 0.02 semitones shifts the length by little more than
    // one frame, hence the tolerance of 2.
    const Case cases[] = {
        { true, true, 0.0f, 60, 44100.0, 1000, 0 },
        { true, true, 0.0f, 72, 44100.0, 500, 0 }, // an octave up reads twice as fast
        { true, true, 0.0f, 48, 44100.0, 2000, 0 },
        { false, true, 0.0f, 84, 44100.0, 1000, 0 }, // untuned always plays the root
        { true, true, 0.0f, 60, 22050.0, 2000, 0 },
        { true, true, 12.0f, 60, 44100.0, 1000, 0 }, // the custom sample ignores the offset
        { true, false, 12.0f, 60, 44100.0, 500, 1 },
        { true, false, 0.0f, 60, 44100.0, 1000, 2 },    // built-in samples detune by up to 0.02 semitones
        { true, false, -70.0f, 10, 44100.0, 30204, 2 }, // a pitch at or below 0 becomes 1
        { true, false, 20.0f, 120, 44100.0, 21, 1 },    // a pitch at or above 127 becomes 127
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (
            constantAudio (1, 1001, 1.0f),
            [&c] (ClapVoice& v)
            {
                v.setTuned (c.tuned);
                v.setCustomSample (c.custom);
                v.setToneOffset (c.offset);
            },
            1, c.sourceRate);

        rig.synth.noteOn (1, c.note, 1.0f);
        // Has to be longer than the slowest case of 30204 frames, or that voice would still be
        // active below.
        const auto out = render (rig.synth, 32000);

        EXPECT_NEAR (countSounding (out), c.frames, c.tolerance) << "note " << c.note << " offset " << c.offset;
        EXPECT_FALSE (rig.voices[0]->isVoiceActive()) << "note " << c.note; // the end of the sample frees it
    }
}

TEST (ClapVoice, UntunedNotesSoundTheSame)
{
    std::vector<juce::AudioBuffer<float>> outputs;

    for (const auto note : { 36, 84 })
    {
        // A ramp instead of constant audio, because its values reveal the reading position: any
        // difference in speed changes the samples.
        juce::AudioBuffer<float> ramp (1, 3000);
        for (int n = 0; n < ramp.getNumSamples(); ++n)
            ramp.setSample (0, n, (float) n / 3000.0f);

        VoiceRig rig (ramp);
        rig.synth.noteOn (1, note, 1.0f);
        outputs.push_back (render (rig.synth, 2000));
    }

    for (int n = 0; n < 2000; ++n)
        ASSERT_EQ (outputs[0].getSample (0, n), outputs[1].getSample (0, n)) << "sample " << n;

    // Two silent outputs would be equal as well, so the level is checked too.
    EXPECT_GT (peak (outputs[0]), 0.1f);
}

TEST (ClapVoice, ShortSampleEndsAtItsFirstAudibleSample)
{
    // A single frame is also the last one, so the voice ends before it puts anything out.
    VoiceRig rig (constantAudio (1, 1, 1.0f));
    rig.synth.noteOn (1, 60, 1.0f);
    EXPECT_EQ (countSounding (render (rig.synth, 100)), 0);
    EXPECT_FALSE (rig.voices[0]->isVoiceActive());
}

TEST (ClapVoice, OneShotPlaysOutANoteOffAndOtherwiseReleasesAtOnce)
{
    for (const auto oneShot : { true, false })
    {
        // The same clap without a note-off gives the output that a one-shot clap must still match
        // after its release.
        VoiceRig reference (constantAudio (1, 5000, 1.0f), [] (ClapVoice& v) { v.setDecayRate (2000.0f); });
        reference.synth.noteOn (1, 60, 1.0f);
        render (reference.synth, 100);
        const auto untouched = render (reference.synth, 3000);

        VoiceRig rig (constantAudio (1, 5000, 1.0f),
                      [oneShot] (ClapVoice& v)
                      {
                          v.setDecayRate (2000.0f);
                          v.setOneShot (oneShot);
                      });
        rig.synth.noteOn (1, 60, 1.0f);
        render (rig.synth, 100);
        // The last argument allows a tail, so the voice itself decides whether to play on or stop.
        rig.synth.noteOff (1, 60, 1.0f, true);
        const auto after = render (rig.synth, 3000);

        if (oneShot)
        {
            for (int n = 0; n < 3000; ++n)
                ASSERT_EQ (after.getSample (0, n), untouched.getSample (0, n)) << "sample " << n;
        }
        else
        {
            EXPECT_EQ (countSounding (after), 0);
        }

        // Both voices end up free. The one-shot clap first fades out over its 2000 samples, and
        // having had its note-off it does not stay active as a faded clap without one does.
        EXPECT_FALSE (rig.voices[0]->isVoiceActive()) << "one shot " << oneShot;
    }
}

TEST (ClapVoice, NoteOffDuringTheDelayWithoutOneShotSilencesForGood)
{
    VoiceRig rig (constantAudio (1, 5000, 1.0f),
                  [] (ClapVoice& v)
                  {
                      v.setStartDelay (500);
                      v.setOneShot (false);
                  });

    rig.synth.noteOn (1, 60, 1.0f);
    render (rig.synth, 100);
    rig.synth.noteOff (1, 60, 1.0f, true);

    // 300 of the 500 delay frames have now passed.
    EXPECT_EQ (countSounding (render (rig.synth, 200)), 0);
    EXPECT_TRUE (rig.voices[0]->isVoiceActive()); // still waiting; its release has not run yet

    // The delay ends 200 frames into this block; the release then runs and frees the voice without
    // a sound.
    EXPECT_EQ (countSounding (render (rig.synth, 400)), 0);
    EXPECT_FALSE (rig.voices[0]->isVoiceActive());
}

TEST (ClapVoice, OneShotNoteOffInTheDelayFreesOnlyAVoiceThatHadFaded)
{
    // One shot is not set here, so the test relies on a new voice having it on.
    VoiceRig rig (constantAudio (1, 5000, 1.0f),
                  [] (ClapVoice& v)
                  {
                      v.setStartDelay (500);
                      v.setDecayRate (300.0f);
                  });

    // First note: the voice starts from a full last envelope value and plays out.
    rig.synth.noteOn (1, 60, 1.0f);
    render (rig.synth, 100);
    rig.synth.noteOff (1, 60, 1.0f, true);
    render (rig.synth, 100);
    EXPECT_TRUE (rig.voices[0]->isVoiceActive());
    // Frames 200 to 1200 of the note contain the whole clap: it starts at 500 and lasts about 300
    // samples.
    EXPECT_GT (countSounding (render (rig.synth, 1000)), 250);
    EXPECT_FALSE (rig.voices[0]->isVoiceActive());

    // Second note on the faded voice: a note-off in the delay frees it before it sounds.
    rig.synth.noteOn (1, 60, 1.0f);
    render (rig.synth, 100);
    rig.synth.noteOff (1, 60, 1.0f, true);
    EXPECT_EQ (countSounding (render (rig.synth, 100)), 0);
    EXPECT_FALSE (rig.voices[0]->isVoiceActive());
    // Renders far past the end of the delay to show that the clap does not start late after all.
    EXPECT_EQ (countSounding (render (rig.synth, 1000)), 0);
}

TEST (ClapVoice, ChokeSilencesAtTheNextSampleAndKeepsTheVoice)
{
    VoiceRig rig (constantAudio (1, 5000, 1.0f));
    rig.synth.noteOn (1, 60, 1.0f);
    EXPECT_EQ (countSounding (render (rig.synth, 100)), 100);

    rig.voices[0]->choke();
    // Unlike a hard stop, a choke has no fade: the first frame after it is already silent.
    EXPECT_EQ (countSounding (render (rig.synth, 100)), 0);
    EXPECT_TRUE (rig.voices[0]->isVoiceActive());
}

TEST (ClapVoice, HardStopFadesOnlyItsOwnOutput)
{
    // The fade takes 0.00035 * 44100 = 15.4 samples, so each sample lowers the gain by about
    // 0.065. It is worked out in float first and then widened for the comparison.
    const auto fadeStep = (double) (1.0f / (0.00035f * 44100.0f));

    VoiceRig single (constantAudio (1, 5000, 1.0f), [] (ClapVoice& v) { v.setDecayRate (3000.0f); });
    single.synth.noteOn (1, 60, 1.0f);
    render (single.synth, 100);
    // The level of one voice over frames 100 to 199. The pair below is rendered to the same point,
    // so both are equally far into their decay.
    const auto one = render (single.synth, 100);

    VoiceRig pair (
        constantAudio (1, 5000, 1.0f), [] (ClapVoice& v) { v.setDecayRate (3000.0f); }, 2);
    // Untuned voices play the root for either note, so both give the same signal and their sum is
    // twice that of one voice.
    pair.synth.noteOn (1, 60, 1.0f);
    pair.synth.noteOn (1, 64, 1.0f);
    render (pair.synth, 100);

    // The voice rendered last stops; the one rendered before it must keep its level.
    auto* stopped = pair.voices[1];
    ASSERT_EQ (stopped->getCurrentlyPlayingNote(), 64);
    stopped->stopNote (0.0f, false);
    const auto out = render (pair.synth, 100);

    for (int n = 0; n < 100; ++n)
    {
        const auto fade = n < 16 ? 1.0 - n * fadeStep : 0.0;
        // The sum starts at twice the single level, falls to about 1.03 times at sample 15 and is
        // exactly one voice from sample 16. A fade applied to the shared buffer would pull the
        // other voice down with it.
        EXPECT_NEAR (out.getSample (0, n), one.getSample (0, n) * (1.0 + fade), 1.0e-6) << "sample " << n;
    }

    EXPECT_FALSE (stopped->isVoiceActive());
    EXPECT_TRUE (pair.voices[0]->isVoiceActive());
}

TEST (ClapVoice, HardStopOfASilentVoiceFreesItAtOnce)
{
    struct Case
    {
        int delay;
        bool oneShot;
    };

    // The first two voices are still in their delay. The third has been sounding for 100 frames,
    // but with one shot off its hard stop frees it without a fade.
    for (const auto& c : { Case { 500, true }, Case { 500, false }, Case { 0, false } })
    {
        VoiceRig rig (constantAudio (1, 5000, 1.0f),
                      [&c] (ClapVoice& v)
                      {
                          v.setStartDelay (c.delay);
                          v.setOneShot (c.oneShot);
                      });

        rig.synth.noteOn (1, 60, 1.0f);
        render (rig.synth, 100);
        rig.voices[0]->stopNote (0.0f, false);

        // Checked before any further rendering, so the voice must be freed inside stopNote itself.
        EXPECT_FALSE (rig.voices[0]->isVoiceActive()) << "delay " << c.delay;
        EXPECT_EQ (countSounding (render (rig.synth, 1000)), 0) << "delay " << c.delay;
    }
}

TEST (ClapVoice, ChannelsOfSampleAndBuffer)
{
    // The channels differ in size and sign, so a swap or a mix of the two would be noticed.
    juce::AudioBuffer<float> stereo (2, 1000);
    juce::FloatVectorOperations::fill (stereo.getWritePointer (0), 0.5f, 1000);
    juce::FloatVectorOperations::fill (stereo.getWritePointer (1), -0.25f, 1000);

    struct Case
    {
        const juce::AudioBuffer<float>* audio;
        float left, right;
    };

    const auto mono = constantAudio (1, 1000, 0.5f);

    for (const auto& c : { Case { &mono, 0.5f, 0.5f }, Case { &stereo, 0.5f, -0.25f } })
    {
        VoiceRig rig (*c.audio);
        rig.synth.noteOn (1, 60, 1.0f);
        const auto out = render (rig.synth, 200);

        // Starts at 10 to leave out the attack, which is over after about five samples.
        for (int n = 10; n < 200; ++n)
        {
            const auto left = out.getSample (0, n);
            ASSERT_NEAR (left, 0.7f * c.left, 1.0e-3f) << "sample " << n;
            // For the stereo sample the left side is about 0.35 and the right -0.5 times that,
            // about -0.175; the mono sample gives the same value on both.
            ASSERT_NEAR (out.getSample (1, n), left * (c.right / c.left), 1.0e-7f) << "sample " << n;
        }

        VoiceRig narrow (*c.audio);
        narrow.synth.noteOn (1, 60, 1.0f);
        const auto single = render (narrow.synth, 200, {}, 1);
        ASSERT_EQ (single.getNumChannels(), 1);

        // A one-channel buffer receives the left channel unchanged, not a mix of both.
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ (single.getSample (0, n), out.getSample (0, n)) << "sample " << n;
    }
}

TEST (ClapVoice, NonPositiveSampleRateCountsAs44100)
{
    VoiceRig rig (constantAudio (1, 1001, 1.0f), [] (ClapVoice& v) { v.setTuned (true); });
    // Goes to the voice directly, past the synthesiser, which keeps its own rate of 44100.
    rig.voices[0]->setCurrentPlaybackSampleRate (0.0);
    EXPECT_EQ (rig.voices[0]->getSampleRate(), 44100.0);

    rig.synth.noteOn (1, 60, 1.0f);
    // At the root note with equal rates the speed is 1, so 1001 frames give 1000 sounding ones;
    // any other assumed rate would change the count.
    EXPECT_EQ (countSounding (render (rig.synth, 2000)), 1000);
}

TEST (ClapVoice, ToneGainGlidesFromTheNextBlock)
{
    // The sine has the 1000 Hz that makeDeterministic sets as the tone frequency, so its level
    // shows the full tone gain.
    juce::AudioBuffer<float> sine (1, 20000);
    for (int n = 0; n < sine.getNumSamples(); ++n)
        sine.setSample (0, n, (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * n / 44100.0));

    VoiceRig rig (sine);
    rig.synth.noteOn (1, 60, 1.0f);
    EXPECT_NEAR (peak (render (rig.synth, 2000)), 0.7f, 0.01f);

    // The new gain waits for the next block, then glides over 10 ms (440 frames) to +12 dB.
    rig.voices[0]->setToneGain (12.0f);
    const auto out = render (rig.synth, 3000);
    // +12 dB is a factor of about 3.98, so the peak should settle near 2.79.
    const auto boosted = 0.7f * juce::Decibels::decibelsToGain (12.0f);

    // Sixty frames hold more than one period of the sine, so its peak is included: the gain has
    // barely moved yet. Frames 300 to 399 must lie between the old and the new level, and from
    // frame 1000 the glide is long over.
    EXPECT_LT (out.getMagnitude (0, 0, 60), 0.8f);
    EXPECT_GT (out.getMagnitude (0, 300, 100), 0.8f);
    EXPECT_LT (out.getMagnitude (0, 300, 100), boosted * 0.95f);
    EXPECT_NEAR (out.getMagnitude (0, 1000, 2000), boosted, boosted * 0.01f);
}
