#pragma once

#include "ClapSound.h"
#include "ClapSynth.h"
#include "ClapVoice.h"

#include <functional>
#include <memory>
#include <vector>

namespace claptest
{
/** A reader over a 32-bit float WAV written into memory from the given channels. */
std::unique_ptr<juce::AudioFormatReader> makeReader (const juce::AudioBuffer<float>& audio, double sampleRate);

/** A buffer of the given channels, every frame holding the value. */
juce::AudioBuffer<float> constantAudio (int channels, int frames, float value);

/** A sound named `name` made from the audio, answering notes 0 to 127. */
orvane::ClapSound* makeSound (const juce::String& name, const juce::AudioBuffer<float>& audio,
                              double sampleRate = 44100.0, double maximumSeconds = 10.0);

/** Settings that make a voice deterministic and its filter transparent. */
void makeDeterministic (orvane::ClapVoice& voice);

/** Adds `count` voices to the synth, each configured before the synth's rate is set. */
std::vector<orvane::ClapVoice*> addVoices (juce::Synthesiser& synth, int count,
                                           const std::function<void (orvane::ClapVoice&)>& configure);

/** Renders `frames` frames into a cleared buffer of `channels` channels. */
juce::AudioBuffer<float> render (juce::Synthesiser& synth, int frames, const juce::MidiBuffer& midi = {},
                                 int channels = 2);

/** Number of frames of channel 0 that are not zero. */
int countSounding (const juce::AudioBuffer<float>& audio);

/** Names of the sounds the synth's voices are playing for the note. */
juce::String soundPlayingNote (juce::Synthesiser& synth, int note);
} // namespace claptest
