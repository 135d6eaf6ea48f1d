/*
 * Renders 20000 blocks of random notes through a nine-sound, six-voice synth while a second thread
 * changes the voices' settings and the round-robin switch without pause. The two threads share the
 * synth, its voices and one atomic stop flag; sounds and voices are all added before the second
 * thread starts. The results are judged after that thread has been joined. The seeds fix the notes
 * and the setting values but not how the threads interleave, so runs can differ.
 */
#include "ClapTestSounds.h"

#include <gtest/gtest.h>

#include <thread>

using namespace claptest;

// One thread keeps changing every voice setting while another renders notes.
TEST (ClapEngineStress, SettersWhileRenderingKeepTheOutputFinite)
{
    orvane::ClapSynth synth;

    for (int n = 1; n <= 9; ++n)
    {
        juce::AudioBuffer<float> noise (2, 3000);
        // Seeded with the sound's number, so the nine noises differ from each other but are the
        // same in each run.
        juce::Random random (n);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        synth.addSound (makeSound ("clap" + juce::String (n), noise));
    }

    // The synth owns the voices and the vector just borrows them, so the setter thread must end
    // before the synth is destroyed.
    const auto voices = addVoices (synth, 6, [] (orvane::ClapVoice&) {});

    std::atomic<bool> done { false };

    std::thread setters (
        [&]
        {
            // Each thread has its own generator, because juce::Random must not be shared between
            // threads without a lock.
            juce::Random random (99);

            while (! done.load())
            {
                for (auto* voice : voices)
                {
                    voice->setToneFrequency (500.0f + random.nextFloat() * 11500.0f);
                    voice->setToneGain (3.0f + random.nextFloat() * 9.0f);
                    voice->setToneOffset (random.nextFloat());
                    voice->setDecayRate (10.0f + random.nextFloat() * 20000.0f);
                    voice->setAttackRate (random.nextFloat() * 10.0f);
                    voice->setReleaseTime (0.0f);
                    voice->setRandomness (random.nextFloat());
                    voice->setStartDelay (random.nextInt (2000));
                    voice->setCustomSample (random.nextBool());
                    voice->setTuned (random.nextBool());
                    voice->setVelocityEnabled (random.nextBool());
                    voice->setVelocityCurve (random.nextInt (3));
                    voice->setOneShot (random.nextBool());
                }

                synth.setRoundRobin (random.nextBool());
            }
        });

    juce::Random random (5);
    juce::AudioBuffer<float> audio (2, 256);
    bool allFinite = true;
    float largest = 0.0f;

    for (int block = 0; block < 20000; ++block)
    {
        juce::MidiBuffer midi;

        // Notes run from 30 to 99 and velocities from 1 to 127; a velocity of 0 would turn the
        // event into a note-off.
        if (block % 4 == 0)
            midi.addEvent (
                juce::MidiMessage::noteOn (1, 30 + random.nextInt (70), (juce::uint8) (1 + random.nextInt (127))),
                random.nextInt (256));

        if (block % 7 == 0)
            midi.addEvent (juce::MidiMessage::noteOff (1, 30 + random.nextInt (70)), random.nextInt (256));

        // The synth adds to the buffer, so without clearing it the blocks would pile up and break
        // the upper limit below.
        audio.clear();
        synth.renderNextBlock (audio, midi, 0, audio.getNumSamples());

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int n = 0; n < audio.getNumSamples(); ++n)
            {
                const auto x = audio.getSample (channel, n);
                // Tracked separately because std::max keeps its first argument when the second is
                // NaN, so a NaN would never show in the largest value.
                allFinite = allFinite && std::isfinite (x);
                largest = std::max (largest, std::abs (x));
            }
        }
    }

    done.store (true);
    setters.join();

    EXPECT_TRUE (allFinite);
    // Rules out a pass on silence, which is finite as well.
    EXPECT_GT (largest, 0.0f);
    EXPECT_LT (largest, 30.0f);
}
