#pragma once

#include "OrvaneParameterBool.h"
#include "OrvaneParameterFloat.h"

#include <memory>

/** The product's ten host parameters: names, ranges, defaults and their texts. */
namespace quorvel::parameters
{
enum Index
{
    toneFreq = 0,
    toneGain,
    decay,
    repetitionsAmount,
    repetitionsRate,
    randomness,
    reverb,
    gain,
    source,
    bypass,
    count
};

/** Display names in creation order; the host sees them beside the IDs "0" to "9". */
inline constexpr const char* names[count] = { "Tone Freq",        "Tone Gain",  "Decay",  "Repetitions Amount",
                                              "Repetitions Rate", "Randomness", "Reverb", "Gain",
                                              "Source",           "Bypass" };

std::unique_ptr<juce::RangedAudioParameter> create (Index index, orvane::ParameterCallback onValueChanged);

/** The output gain factor of a normalised Gain value: 0 at 0, unity at 0.71, 2 at 1. */
double gainFactor (float normalised) noexcept;

/** Number of sounding layers shown for a Repetitions Amount value, "1" to "7". */
juce::String repetitionsAmountText (float normalised);
float repetitionsAmountFromText (const juce::String& text);

juce::String toneGainText (float normalised);
float toneGainFromText (const juce::String& text);

juce::String decayText (float normalised);
float decayFromText (const juce::String& text);

juce::String repetitionsRateText (float normalised);
float repetitionsRateFromText (const juce::String& text);

juce::String gainText (float normalised);
float gainFromText (const juce::String& text);

juce::String sourceText (float normalised);
float sourceFromText (const juce::String& text);
} // namespace quorvel::parameters
