#pragma once

/** The indexes and display names of the product's ten host parameters. The host sees each
    index as the parameter's ID ("0" to "9"). Free of JUCE, so the hosting tests and tools that
    load the plug-in files use the same names. */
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

/** Display names in creation order. */
inline constexpr const char* names[count] = { "Tone Freq",        "Tone Gain",  "Decay",  "Repetitions Amount",
                                              "Repetitions Rate", "Randomness", "Reverb", "Gain",
                                              "Source",           "Bypass" };
} // namespace quorvel::parameters
