/*
 * Converts normalised parameter values into the quantities the engine uses and into display text,
 * and turns typed text back into normalised values. The text functions call the same gainFactor,
 * repetitionCount and sourceFor as the engine, so what is shown follows what is heard. create ties
 * each index to its default and either a pair of these text functions or a unit type. A change to
 * one direction of a conversion needs the matching change in the other, or text read back will
 * move the parameter.
 */
#include "QuorvelParameters.h"

#include "TextNumbers.h"

#include <cmath>

namespace quorvel::parameters
{
namespace
{
constexpr int versionHint = 1;

// 1 / 0.71 and 1 / (1 - 0.71), in single precision.
constexpr float gainLowerScale = 1.4084507f;
constexpr float gainUpperScale = 3.4482756f;
// Width of the upper gain segment, 1 - 0.71. gainFromText multiplies by it to undo gainUpperScale.
constexpr float gainUpperSpan = 0.29000002f;

// The value is widened to double, so a value stored as the single-precision 0.1 reaches 0.1.
constexpr double repetitionThresholds[maxRepetitions] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 };

// From 0 to 1 with no snapping and no skew, so a parameter's plain value equals its normalised
// one. The text functions rely on this: they receive the plain value and treat it as normalised.
juce::NormalisableRange<float> identityRange()
{
    return { 0.0f, 1.0f, 0.0f, 1.0f };
}

using TextOfNormalised = juce::String (*) (float);
using ParseToNormalised = float (*) (const juce::String&);

// The function pointers are captured by value in the lambdas. The text lambda ignores its other
// two arguments, so a length limit passed there has no effect.
std::unique_ptr<juce::RangedAudioParameter> explicitParameter (Index index, float defaultNormalised,
                                                               TextOfNormalised text, ParseToNormalised parse,
                                                               orvane::ParameterCallback callback)
{
    return std::make_unique<orvane::OrvaneParameterFloat> (
        juce::ParameterID { names[index], versionHint }, (int) index, defaultNormalised, identityRange(),
        [text] (float value, float, int) { return text (value); },
        [parse] (const juce::String& t) { return parse (t); }, std::move (callback));
}
} // namespace

double gainFactor (float normalised) noexcept
{
    if ((double) normalised <= 0.71)
    {
        const auto scaled = (double) (normalised * gainLowerScale);
        return scaled * scaled;
    }

    return (double) ((normalised - 0.71f) * gainUpperScale + 1.0f);
}

juce::String toneGainText (float n)
{
    return juce::String (n * 6.0f, 2) + "dB";
}

float toneGainFromText (const juce::String& text)
{
    return orvane::readLeadingNumber (text) / 6.0f;
}

juce::String decayText (float n)
{
    const auto milliseconds = n * 2000.0f;

    // From here the text changes to seconds: 0.5 is 1000 ms and reads "1.00sec", while 0.25 reads
    // "500ms". Shorter times lose their fraction.
    if (milliseconds > 999.0f)
        return juce::String (milliseconds / 1000.0f, 2) + "sec";

    return juce::String ((juce::int64) milliseconds) + "ms";
}

float decayFromText (const juce::String& text)
{
    auto number = orvane::readLeadingNumber (text);

    // Text without "sec" counts as milliseconds, so "500" gives 0.25 and "1.00sec" gives 0.5.
    if (text.contains ("sec"))
        number *= 1000.0f;

    return number / 2000.0f;
}

int repetitionCount (float repetitionsAmount) noexcept
{
    int count = 0;

    // 0.35 passes 0.1, 0.2 and 0.3, which makes 3.
    for (const auto threshold : repetitionThresholds)
        if ((double) repetitionsAmount >= threshold)
            ++count;

    return count;
}

juce::String repetitionsAmountText (float n)
{
    return n >= 0.0f ? juce::String (repetitionCount (n) + 1) : juce::String();
}

float repetitionsAmountFromText (const juce::String& text)
{
    // Each value lies 0.01 above the threshold it needs, or above zero for the first, so text
    // survives the round trip: "3" gives 0.21, which counts 2 repetitions and reads "3" again. The
    // limit below keeps the index inside this table.
    static constexpr float values[] = { 0.01f, 0.11f, 0.21f, 0.31f, 0.41f, 0.51f, 0.61f };
    const auto layers = juce::jlimit (1, 7, orvane::readLeadingInteger (text));
    return values[layers - 1];
}

juce::String repetitionsRateText (float n)
{
    return juce::String (n * 30.0f, 2) + "ms";
}

// The number is limited before the division, so "45" gives 1. The 30 ms span matches the factor
// 0.03 in updateRepetitionDelays.
float repetitionsRateFromText (const juce::String& text)
{
    return juce::jlimit (0.0f, 30.0f, orvane::readLeadingNumber (text)) / 30.0f;
}

juce::String gainText (float n)
{
    const auto factor = gainFactor (n);
    juce::String text;

    // Splits at the same point as gainFactor. The test for a positive factor keeps zero out of the
    // logarithm, and -100 serves as the floor.
    if ((double) n <= 0.71)
    {
        const auto db = factor > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (factor)) : -100.0;
        text = juce::String (db, 1);
    }
    else
    {
        const auto upperFactor = (float) factor;
        const auto db = upperFactor > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (upperFactor)) : -100.0f;
        text = juce::String (db, 1);
    }

    // The floor is shown as "-inf dB". A value of 0.5 comes to -6.09 dB, which rounds to "-6.1"
    // and is shown as "-6.0dB".
    if (text.contains ("-100"))
        text = "-inf ";
    else if (text.equalsIgnoreCase ("-6.1"))
        text = "-6.0";

    return text + "dB";
}

float gainFromText (const juce::String& text)
{
    const auto number = orvane::readLeadingNumber (text);

    // Without this return a NaN would fail the comparison below and turn into zero gain.
    if (std::isnan (number))
        return number;

    // Decibels to amplitude, with -100 and below as silence. For -12 this is about 0.251; the
    // square root undoes the squaring in gainFactor and gives about 0.356.
    const auto amplitude = number > -100.0f ? std::pow (10.0f, number * 0.05f) : 0.0f;

    if (amplitude <= 1.0f)
        return std::sqrt (amplitude) * 0.71f;

    return (amplitude - 1.0f) * gainUpperSpan + 0.71f;
}

Source sourceFor (float sourceValue) noexcept
{
    // A boundary belongs to the quarter below it: exactly 0.25 is still the custom sample. The
    // order runs opposite to the enum.
    if (sourceValue <= 0.25f)
        return sourceCustom;
    if (sourceValue <= 0.5f)
        return sourceQV2;
    if (sourceValue <= 0.75f)
        return source909;
    return source808;
}

juce::String sourceText (float n)
{
    return sourceNames[sourceFor (n)];
}

// Each result lies inside its source's quarter, so sourceFor returns the same source. The match is
// case-sensitive, and unmatched text gives "808".
float sourceFromText (const juce::String& text)
{
    if (text.contains (sourceNames[sourceCustom]))
        return 0.0f;
    if (text.contains (sourceNames[sourceQV2]))
        return 0.3f;
    if (text.contains (sourceNames[source909]))
        return 0.6f;
    return 0.8f;
}

Index indexOfName (const juce::String& displayName) noexcept
{
    for (int index = 0; index < count; ++index)
        if (displayName.equalsIgnoreCase (names[index]))
            return (Index) index;

    return count;
}

std::unique_ptr<juce::RangedAudioParameter> create (Index index, orvane::ParameterCallback callback)
{
    const juce::ParameterID id { names[index], versionHint };

    switch (index)
    {
        case toneFreq:
            return std::make_unique<orvane::OrvaneParameterFloat> (id, (int) index, 0.0f, std::move (callback),
                                                                   orvane::UnitType::Frequency, minToneFrequency,
                                                                   maxToneFrequency);
        case toneGain: return explicitParameter (index, 0.0f, toneGainText, toneGainFromText, std::move (callback));
        case decay: return explicitParameter (index, 0.5f, decayText, decayFromText, std::move (callback));
        case repetitionsAmount:
            return explicitParameter (index, 0.5f, repetitionsAmountText, repetitionsAmountFromText,
                                      std::move (callback));
        // The default of 0.3319 reads as "9.96ms".
        case repetitionsRate:
            return explicitParameter (index, 0.3319f, repetitionsRateText, repetitionsRateFromText,
                                      std::move (callback));
        case randomness:
            return std::make_unique<orvane::OrvaneParameterFloat> (id, (int) index, 0.1f, std::move (callback),
                                                                   orvane::UnitType::Percent, 0.0f, 1.0f);
        case reverb:
            return std::make_unique<orvane::OrvaneParameterFloat> (id, (int) index, 0.05f, std::move (callback),
                                                                   orvane::UnitType::Percent, 0.0f, 1.0f);
        case gain: return explicitParameter (index, 0.71f, gainText, gainFromText, std::move (callback));
        case source: return explicitParameter (index, 1.0f, sourceText, sourceFromText, std::move (callback));
        case bypass:
            return std::make_unique<orvane::OrvaneParameterBool> (id, (int) index, std::move (callback),
                                                                  juce::StringArray { "off", "on" });
        case count: break;
    }

    jassertfalse;
    return nullptr;
}
} // namespace quorvel::parameters
