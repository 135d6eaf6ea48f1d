/*
 * Pins down how parameter values and texts convert, in three constant tables: the starting values,
 * value to text, and typed text to value. There is no logic here, so the tests supply the
 * conversions and compare. The last two tables are not mirror images: a displayed text can stand
 * for a range of values, while typing it gives one value in that range.
 */
#pragma once

// The product's ten parameters as a host sees them: shared by the parameter tests and the tests
// that load the plug-in files, so each expected text is written once.
#include "QuorvelParameterIndex.h"

namespace quorvel::testing
{
// A row carries no index; its position in parameterDefaults identifies the parameter. A row left
// out would still compile, as null texts at the end.
struct ParameterDefault
{
    const char* name;
    float value;
    const char* text;
};

/** In host order, without an Init preset. */
inline constexpr ParameterDefault parameterDefaults[parameters::count] = {
    { "Tone Freq", 0.0f, "500Hz" },
    { "Tone Gain", 0.0f, "0.00dB" },
    { "Decay", 0.5f, "1.00sec" },
    { "Repetitions Amount", 0.5f, "6" },
    { "Repetitions Rate", 0.3319f, "9.96ms" },
    { "Randomness", 0.1f, "10%" },
    { "Reverb", 0.05f, "5%" },
    { "Gain", 0.71f, "0.0dB" },
    { "Source", 1.0f, "808" },
    { "Bypass", 0.0f, "off" },
};

struct ValueText
{
    parameters::Index index;
    float normalised;
    const char* text;
};

// Many rows sit on either side of a change. The repetitions amount steps up at the threshold
// itself (0.0999 gives 1, 0.1 gives 2), while the source keeps the lower choice there (0.25 is
// Custom, 0.2501 is QV2). Randomness drops the fraction: 0.59, stored as a float just below that,
// reads 58%.
inline constexpr ValueText valueTexts[] = {
    { parameters::toneFreq, 0.0f, "500Hz" },
    { parameters::toneFreq, 0.5f, "2.4kHz" },
    { parameters::toneFreq, 1.0f, "12.0kHz" },
    { parameters::toneGain, 0.0f, "0.00dB" },
    { parameters::toneGain, 1.0f, "6.00dB" },
    { parameters::decay, 0.4995f, "999ms" },
    { parameters::decay, 0.5f, "1.00sec" },
    { parameters::decay, 0.0f, "0ms" },
    { parameters::decay, 1.0f, "2.00sec" },
    { parameters::repetitionsAmount, 0.0999f, "1" },
    { parameters::repetitionsAmount, 0.1f, "2" },
    { parameters::repetitionsAmount, 0.2f, "3" },
    { parameters::repetitionsAmount, 0.3f, "4" },
    { parameters::repetitionsAmount, 0.4f, "5" },
    { parameters::repetitionsAmount, 0.59f, "6" },
    { parameters::repetitionsAmount, 0.6f, "7" },
    { parameters::repetitionsAmount, 1.0f, "7" },
    { parameters::repetitionsRate, 0.3319f, "9.96ms" },
    { parameters::repetitionsRate, 1.0f, "30.00ms" },
    { parameters::repetitionsRate, 0.0f, "0.00ms" },
    { parameters::randomness, 0.1f, "10%" },
    { parameters::randomness, 0.59f, "58%" },
    { parameters::reverb, 0.05f, "5%" },
    { parameters::gain, 0.0f, "-inf dB" },
    { parameters::gain, 0.5f, "-6.0dB" },
    { parameters::gain, 0.71f, "0.0dB" },
    { parameters::gain, 1.0f, "6.0dB" },
    { parameters::source, 0.25f, "Custom" },
    { parameters::source, 0.2501f, "QV2" },
    { parameters::source, 0.75f, "909" },
    { parameters::source, 0.7501f, "808" },
    { parameters::bypass, 0.0f, "off" },
    { parameters::bypass, 1.0f, "on" },
};

// Out-of-range input is limited: 45 for the 30 ms rate gives 1.0, and 9 repetitions give 0.61,
// which displays as 7. Unknown words still give a value: "abc" lands in the 808 range and "maybe"
// means off.
struct TypedText
{
    parameters::Index index;
    const char* text;
    float normalised;
};

/** Texts a user types and the normalised values they give, within typedTextTolerance. */
inline constexpr TypedText typedTexts[] = {
    { parameters::decay, "250ms", 0.125f },
    { parameters::decay, "1.5sec", 0.75f },
    { parameters::decay, "1.00sec", 0.5f },
    { parameters::repetitionsAmount, "0", 0.01f },
    { parameters::repetitionsAmount, "1", 0.01f },
    { parameters::repetitionsAmount, "4", 0.31f },
    { parameters::repetitionsAmount, "9", 0.61f },
    { parameters::repetitionsRate, "15ms", 0.5f },
    { parameters::repetitionsRate, "45", 1.0f },
    { parameters::toneGain, "3dB", 0.5f },
    { parameters::gain, "-inf", 0.0f },
    { parameters::gain, "-inf dB", 0.0f },
    { parameters::gain, "0dB", 0.71f },
    { parameters::gain, "6dB", 0.998f },
    { parameters::gain, "-6", 0.503f },
    { parameters::source, "909", 0.6f },
    { parameters::source, "Custom", 0.0f },
    { parameters::source, "QV2", 0.3f },
    { parameters::source, "abc", 0.8f },
    { parameters::bypass, "on", 1.0f },
    { parameters::bypass, "off", 0.0f },
    { parameters::bypass, "Yes", 1.0f },
    { parameters::bypass, "maybe", 0.0f },
};

inline constexpr float typedTextTolerance = 2.0e-3f;
} // namespace quorvel::testing
