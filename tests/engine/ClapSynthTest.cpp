/*
 * Plays notes through a ClapSynth layer and checks which sound each note gets, how many voices
 * stay active, and what choking, releasing and stealing do to the output. Layer wires up the
 * sounds and voices, sends one message per block and renders it, so a test reads as a series of
 * notes. The sounds are constant audio with almost no decay, so a sample that is not zero means a
 * clap is heard and two renders can be compared exactly. The last test compares the layer's choice
 * of a voice to steal with that of juce::Synthesiser.
 */
#include "ClapTestSounds.h"

#include <gtest/gtest.h>

using namespace claptest;
using orvane::ClapSynth;
using orvane::ClapVoice;

namespace
{
/** A layer as the engine builds it: `voiceCount` voices and the sounds clap<first> onwards. */
struct Layer
{
    // The test's own configure runs last for each voice, so it can override the deterministic
    // defaults, for example with a start delay.
    Layer (int voiceCount, int firstSound, int soundCount, const std::function<void (ClapVoice&)>& configure = {})
    {
        for (int n = firstSound; n < firstSound + soundCount; ++n)
            synth.addSound (makeSound ("clap" + juce::String (n), constantAudio (1, 4000, 1.0f)));

        voices = addVoices (synth, voiceCount,
                            [&] (ClapVoice& v)
                            {
                                makeDeterministic (v);
                                // The decay is counted in samples, so a million of them leaves the
                                // level nearly flat over the few hundred frames a test renders.
                                v.setDecayRate (1.0e6f);

                                if (configure)
                                    configure (v);
                            });
    }

    // The message sits at frame 0, so its effect covers the whole returned block.
    juce::AudioBuffer<float> play (const juce::MidiMessage& message, int frames = 64)
    {
        juce::MidiBuffer midi;
        midi.addEvent (message, 0);
        return render (synth, frames, midi);
    }

    juce::AudioBuffer<float> noteOn (int note, int frames = 64)
    {
        return play (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), frames);
    }

    // Counts voices that still hold a note, audible or not: a choked clap is silent but stays in
    // the count.
    int activeVoices() const
    {
        int count = 0;

        for (auto* voice : voices)
            if (voice->isVoiceActive())
                ++count;

        return count;
    }

    ClapSynth synth;
    // Borrowed pointers; the synth owns the voices.
    std::vector<ClapVoice*> voices;
};

// Compares for exact equality and reads two channels from both buffers. A failed assertion leaves
// this helper but not the calling test.
void expectSameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());

    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < a.getNumSamples(); ++n)
            ASSERT_EQ (a.getSample (channel, n), b.getSample (channel, n)) << "channel " << channel << " sample " << n;
}
} // namespace

TEST (ClapSynth, RepetitionLayersPlayTheirOneSoundWithTheirVoiceCount)
{
    for (int layer = 0; layer < 6; ++layer)
    {
        // With 12 voices, notes 1 to 12 raise the count to 12, and the three extra notes must
        // steal, leaving it there. The 15 blocks of 64 frames take 960 frames, well within the
        // 4000-frame sound, so no voice frees itself by reaching the end.
        const int voiceCount = layer == 0 ? 12 : 6;
        Layer l (voiceCount, layer + 1, 1);

        // Claps that were choked but never released keep their voices until stolen.
        for (int note = 0; note < voiceCount + 3; ++note)
        {
            l.noteOn (40 + note);
            EXPECT_EQ (soundPlayingNote (l.synth, 40 + note), "clap" + juce::String (layer + 1));
            EXPECT_EQ (l.activeVoices(), std::min (note + 1, voiceCount)) << "layer " << layer;
        }
    }
}

TEST (ClapSynth, MainLayerCyclesItsNineSoundsWithRoundRobin)
{
    Layer cycling (6, 1, 9);
    Layer fixed (6, 1, 9);
    fixed.synth.setRoundRobin (false);

    for (int note = 0; note < 10; ++note)
    {
        cycling.noteOn (40 + note);
        fixed.noteOn (40 + note);
        // The tenth note has index 9, and 9 % 9 + 1 = 1, so it wraps round to clap1. From the
        // seventh note on the six voices are stolen, which must not disturb the cycle.
        EXPECT_EQ (soundPlayingNote (cycling.synth, 40 + note), "clap" + juce::String (note % 9 + 1));
        EXPECT_EQ (soundPlayingNote (fixed.synth, 40 + note), "clap1");
    }
}

TEST (ClapSynth, RoundRobinOffHoldsTheIndexAndOnContinuesFromIt)
{
    Layer l (6, 1, 9);
    juce::StringArray played;
    int note = 40;

    const auto playNotes = [&] (int count)
    {
        for (int i = 0; i < count; ++i, ++note)
        {
            l.noteOn (note);
            played.add (soundPlayingNote (l.synth, note));
        }
    };

    // Three notes play clap1 to clap3 and leave the index at clap4. With round robin off, four
    // notes play clap4 without moving on; switched on again, the first note still plays clap4 and
    // then come clap5 and clap6.
    playNotes (3);
    l.synth.setRoundRobin (false);
    playNotes (4);
    l.synth.setRoundRobin (true);
    playNotes (3);

    EXPECT_EQ (played.joinIntoString (" "), "clap1 clap2 clap3 clap4 clap4 clap4 clap4 clap4 clap5 clap6");
}

TEST (ClapSynth, NoteOnChokesClapsSoundingOrWaiting)
{
    // After the 100 frames rendered below, a clap without delay is sounding, while one delayed by
    // 300 is still waiting for its start.
    for (const auto delay : { 0, 300 })
    {
        const auto configure = [delay] (ClapVoice& v)
        {
            v.setStartDelay (delay);
        };

        Layer alone (6, 1, 1, configure);
        const auto expected = alone.noteOn (62, 1000);

        Layer both (6, 1, 1, configure);
        both.noteOn (60, 100);
        const auto heard = both.noteOn (62, 1000);

        // The second note must sound exactly as if played alone, so the choked clap may add
        // nothing, not even in the first frame.
        expectSameAudio (heard, expected);
        EXPECT_GT (countSounding (heard), 0);
        EXPECT_EQ (both.activeVoices(), 2) << "delay " << delay; // choked, not freed
    }
}

TEST (ClapSynth, RepeatedNoteStopsItsVoiceWithTailOff)
{
    // With one shot on, a clap would play on after its release, so the voice would not be free
    // after the second block.
    Layer l (6, 1, 1, [] (ClapVoice& v) { v.setOneShot (false); });
    l.noteOn (60, 100);
    l.noteOn (60, 100);

    // The first voice was released and freed; the second plays the same note.
    EXPECT_EQ (l.activeVoices(), 1);
    EXPECT_EQ (soundPlayingNote (l.synth, 60), "clap1");
}

TEST (ClapSynth, NoteOffMessagesReleaseTheLayer)
{
    // Four ways to end the note: by MIDI convention a note-on with velocity 0 is a note-off, and
    // the last two address the whole channel.
    const juce::MidiMessage releases[] = {
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0),
        juce::MidiMessage::noteOff (1, 60),
        juce::MidiMessage::allNotesOff (1),
        juce::MidiMessage::allSoundOff (1),
    };

    for (const auto& message : releases)
    {
        Layer l (6, 1, 1, [] (ClapVoice& v) { v.setOneShot (false); });
        EXPECT_EQ (countSounding (l.noteOn (60, 100)), 100);

        // The message arrives at frame 0, so the release must take effect within the same block
        // and leave no sounding frame.
        EXPECT_EQ (countSounding (l.play (message, 100)), 0) << message.getDescription();
        EXPECT_EQ (l.activeVoices(), 0) << message.getDescription();
    }
}

TEST (ClapSynth, PitchWheelAndOtherMessagesChangeNothing)
{
    const juce::MidiMessage ignored[] = {
        juce::MidiMessage::pitchWheel (1, 16383),        juce::MidiMessage::pitchWheel (1, 0),
        juce::MidiMessage::controllerEvent (1, 7, 20),   juce::MidiMessage::channelPressureChange (1, 90),
        juce::MidiMessage::aftertouchChange (1, 72, 90), juce::MidiMessage::programChange (1, 5),
    };

    const auto tuned = [] (ClapVoice& v)
    {
        v.setTuned (true);
        v.setOneShot (false);
    };

    // The reference is one note followed by a block without messages. Each ignored message is then
    // sent at the start of that second block on a fresh layer, so no message can influence the
    // next case.
    Layer plain (6, 1, 1, tuned);
    const auto first = plain.noteOn (72, 200);
    const auto second = render (plain.synth, 200);

    for (const auto& message : ignored)
    {
        Layer l (6, 1, 1, tuned);
        expectSameAudio (l.noteOn (72, 200), first);
        expectSameAudio (l.play (message, 200), second);
        EXPECT_EQ (l.activeVoices(), 1) << message.getDescription();
    }
}

// With no sound to match the note, no voice is started, although six are free.
TEST (ClapSynth, LayerWithoutSoundsStaysSilent)
{
    ClapSynth synth;
    addVoices (synth, 6, makeDeterministic);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    EXPECT_EQ (countSounding (render (synth, 200, midi)), 0);
}

namespace
{
/** Asks the layer's stealing rule and the base synthesiser's for the same choice. */
struct StealingLayer : ClapSynth
{
    juce::SynthesiserVoice* ours (int note) const { return findVoiceToSteal (getSound (0).get(), 1, note); }
    // The qualified call goes to the base class's rule even where ClapSynth overrides it, so both
    // rules judge the very same voices in the same state.
    juce::SynthesiserVoice* base (int note) const
    {
        return juce::Synthesiser::findVoiceToSteal (getSound (0).get(), 1, note);
    }
};
} // namespace

TEST (ClapSynth, StealsTheVoiceTheBaseSynthesiserWould)
{
    StealingLayer synth;
    synth.addSound (makeSound ("clap1", constantAudio (1, 4000, 1.0f)));
    addVoices (synth, 6,
               [] (ClapVoice& v)
               {
                   makeDeterministic (v);
                   v.setOneShot (false);
                   v.setDecayRate (1.0e6f);
               });

    // Held, released and pedal-sustained notes in every mix, with all voices busy.
    juce::Random random (7);
    // Counted so that the test cannot pass without having compared anything.
    int comparisons = 0;

    for (int step = 0; step < 3000; ++step)
    {
        const auto note = 40 + random.nextInt (12);

        // Half of the steps start a note and a sixth each release one, move the pedal or render,
        // which keeps the six voices busy most of the time.
        switch (random.nextInt (6))
        {
            case 0: synth.noteOff (1, note, 1.0f, true); break;
            case 1: synth.handleSustainPedal (1, random.nextBool()); break;
            // Rendering just one to three frames lets released voices finish without moving the
            // claps far along.
            case 2: render (synth, 1 + random.nextInt (3)); break;
            default: synth.noteOn (1, note, 1.0f); break;
        }

        bool allBusy = true;

        for (int i = 0; i < synth.getNumVoices(); ++i)
            allBusy = allBusy && synth.getVoice (i)->isVoiceActive();

        // Stealing matters when no voice is free, so the other states are skipped.
        if (! allBusy)
            continue;

        // The candidates reach two notes beyond the played range of 40 to 51 on either side, so
        // both repeated and new notes are asked about. That makes 16 comparisons a step, so
        // passing 1000 takes at least 63 fully busy steps.
        for (int candidate = 38; candidate < 54; ++candidate)
        {
            ASSERT_EQ (synth.ours (candidate), synth.base (candidate)) << "step " << step << " note " << candidate;
            ++comparisons;
        }
    }

    EXPECT_GT (comparisons, 1000);
}
