#pragma once

#include "QuorvelProcessor.h"
#include "SoundChecks.h"

#include <vector>

namespace quorvel::testing
{
struct Note
{
    int samplePosition = 0;
    int noteNumber = 60;
    juce::uint8 velocity = 127;
};

/** A processor on the heap (its reverb is large), prepared for the rate and block size. */
std::unique_ptr<QuorvelProcessor> makePreparedProcessor (double sampleRate = 48000.0, int blockSize = 512);

/** Sets a parameter by index to a normalised value, as a host does. */
void setParameter (QuorvelProcessor& processor, int index, float normalised);

/** Renders numSamples in host-sized blocks under the callback lock, with note-ons at the given positions. */
juce::AudioBuffer<float> render (QuorvelProcessor& processor, int numSamples, const std::vector<Note>& notes = {},
                                 int blockSize = 512, int numChannels = 2);

/** A scratch folder below HOME, emptied at construction. */
juce::File freshFolder (const juce::String& name);

/** Below this the output counts as silent: the reverb's filters keep a tiny offset against denormals. */
inline constexpr float silence = 1.0e-12f;

/** Parameter indexes in host order: toneFreq, ... bypass. */
using enum quorvel::parameters::Index;

/** Quiet, deterministic settings for onset and level tests: no randomness, no reverb. */
void makeDeterministic (QuorvelProcessor& processor);
} // namespace quorvel::testing
