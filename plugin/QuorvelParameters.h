#pragma once

#include "OrvaneParameterBool.h"
#include "OrvaneParameterFloat.h"
#include "QuorvelParameterIndex.h"

#include <memory>

/** The product's ten host parameters: names, ranges, defaults and their texts. */
namespace quorvel::parameters
{
std::unique_ptr<juce::RangedAudioParameter> create (Index index, orvane::ParameterCallback onValueChanged);

/** The index of the parameter with this display name, ignoring letter case; count when no
    parameter has it. Allocates nothing. */
Index indexOfName (const juce::String& displayName) noexcept;

//==============================================================================
// The rules that the engine, the parameter texts and the editor share.

/** Tone Freq's range in hertz (logarithmic). */
inline constexpr float minToneFrequency = 500.0f;
inline constexpr float maxToneFrequency = 12000.0f;

/** The number of short repetitions before the main clap for a Repetitions Amount value: one
    for each of the thresholds 0.1, 0.2, ... 0.6 that the value reaches, 0 to 6 (0 for a
    negative or not-a-number value). Repetition layer k (0 to 5) sounds while the count is
    above k, and the main clap follows the last repetition. */
inline constexpr int maxRepetitions = 6;
int repetitionCount (float repetitionsAmount) noexcept;

/** The sample sources: the three built-in sets and the custom sample. */
enum Source
{
    source808 = 0,
    source909,
    sourceQV2,
    sourceCustom,
    numSources
};

/** The Source parameter's text of each source. */
inline constexpr const char* sourceNames[numSources] = { "808", "909", "QV2", "Custom" };

/** The source that a Source value chooses, by quarters of the range: up to 0.25 the custom
    sample, then "QV2", "909" and, above 0.75 (or not a number), "808". */
Source sourceFor (float sourceValue) noexcept;

/** The output gain factor of a normalised Gain value: 0 at 0, unity at 0.71, 2 at 1. */
double gainFactor (float normalised) noexcept;

/** The number of sounding layers for a Repetitions Amount value, "1" to "7" (the repetitions
    and the main clap); empty for a negative value. */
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
