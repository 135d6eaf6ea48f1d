/*
 * Builds the three parts a float parameter needs for its unit: a range that maps 0..1 to real
 * values, a function that writes a real value as text and one that reads such text. Mappings with
 * variable ends receive them from the range on each call and so capture nothing. Parsers pass NaN
 * on when no number was read, which OrvaneParameterFloat takes as "leave the value".
 */
#include "ParameterUnits.h"

#include "TextNumbers.h"

#include <cmath>

namespace orvane
{
namespace
{
// Logarithmic mapping, computed in double so that values round-trip as closely as a float allows.
double logFrom0To1 (double start, double end, double normalised)
{
    // Both ends must be above 0, since the logarithm of 0 is minus infinity. From 20 to 20000, the
    // middle 0.5 gives about 632, the geometric mean.
    const auto logStart = std::log (start);
    return std::exp (logStart + (std::log (end) - logStart) * normalised);
}

double logTo0To1 (double start, double end, double value)
{
    // Values without a logarithm go to the bottom of the range. For 20 to 20000, a value of 200
    // gives about 0.333, one of three decades.
    if (value <= 0.0)
        return 0.0;

    const auto logStart = std::log (start);
    return (std::log (value) - logStart) / (std::log (end) - logStart);
}

// No interval is set, so snapping to this range only clamps to its ends.
juce::NormalisableRange<float> logarithmicRange (float start, float end)
{
    return { start, end, [] (float s, float e, float n) { return (float) logFrom0To1 (s, e, n); },
             [] (float s, float e, float x)
             {
                 return (float) logTo0To1 (s, e, x);
             } };
}

// The ends are fixed, so the mapping ignores those passed in. 0.25 gives -50, and (-50 + 100) *
// 0.005 gives 0.25 again.
juce::NormalisableRange<float> bipolarHundredRange()
{
    return { -100.0f, 100.0f, [] (float, float, float n) { return 200.0f * n - 100.0f; },
             [] (float, float, float x)
             {
                 return (x + 100.0f) * 0.005f;
             } };
}

juce::NormalisableRange<float> unitRange()
{
    return { 0.0f, 1.0f, [] (float, float, float n) { return n; },
             [] (float, float, float x)
             {
                 return x;
             } };
}

juce::NormalisableRange<float> gainCurveRange (float start, float end)
{
    if (start >= 1.0f)
        return logarithmicRange (start, end);

    // Two curves that meet at gain 1 for n = 0.5: squared below, linear above. With 0 to 4, n =
    // 0.25 gives 0.25, n = 0.5 gives 1 and n = 0.75 gives 2.5. The branch conditions keep 1 - s
    // and e - 1 above 0, so the inverse never divides by 0.
    if (end > 1.0f)
        return { start, end,
                 [] (float s, float e, float n)
                 {
                     if (n <= 0.5f)
                     {
                         const auto root = (1.0f - s) * 2.0f * n + s;
                         return root * root;
                     }
                     return (e - 1.0f) * 2.0f * (n - 0.5f) + 1.0f;
                 },
                 [] (float s, float e, float x)
                 {
                     if (x <= 1.0f)
                         return (std::sqrt (x) - s) * 0.5f / (1.0f - s);
                     return 0.5f / (e - 1.0f) * (x - 1.0f) + 0.5f;
                 } };

    // No part lies above gain 1, so the squared curve spans the whole travel: with 0 to 1, n = 0.5
    // gives 0.25.
    return { start, end,
             [] (float s, float e, float n)
             {
                 const auto root = (e - s) * n + s;
                 return root * root;
             },
             [] (float s, float e, float x)
             {
                 return (std::sqrt (x) - s) / (e - s);
             } };
}

float decibelsOf (float value)
{
    // Zero and negative gains have no logarithm and get the floor of -100 directly; the clamp
    // gives tiny gains the same floor. 0.5 gives about -6.0, and 0.000001 gives -100 instead of
    // -120.
    const auto db = value > 0.0f ? 20.0f * std::log10 (value) : -100.0f;
    return juce::jmax (-100.0f, db);
}

juce::String decibelText (float value)
{
    return juce::String (decibelsOf (value), 1) + " dB";
}

float gainFromDecibelText (const juce::String& text)
{
    const auto number = readLeadingNumber (text);

    if (std::isnan (number))
        return number;

    // -100 is the floor of decibelsOf, so it and anything lower reads back as gain 0. "-6" gives
    // about 0.501.
    return number > -100.0f ? std::pow (10.0f, number * 0.05f) : 0.0f;
}

juce::String truncated (float value)
{
    // The cast cuts towards zero and does not round: 99.9 shows as 99.
    return juce::String ((juce::int64) value);
}
} // namespace

UnitFormat makeUnitFormat (UnitType unitType, float minimum, float maximum)
{
    // minimum and maximum matter only to GainDecibels, Decibels, Frequency and the default case;
    // the other types have fixed ranges.
    switch (unitType)
    {
        case UnitType::Percent:
            return { unitRange(), [] (float v, float, int) { return truncated (v * 100.0f) + "%"; },
                     [] (const juce::String& t)
                     {
                         return readLeadingNumber (t) / 100.0f;
                     } };

        // A gain of exactly 0 shows "-inf", where decibelText would write "-100.0 dB".
        case UnitType::GainDecibels:
            return { gainCurveRange (minimum, maximum),
                     [] (float v, float, int) { return v == 0.0f ? juce::String ("-inf") : decibelText (v); },
                     gainFromDecibelText };

        // Purely logarithmic, so unlike GainDecibels it needs a minimum above 0.
        case UnitType::Decibels:
            return { logarithmicRange (minimum, maximum), [] (float v, float, int) { return decibelText (v); },
                     gainFromDecibelText };

        case UnitType::Frequency:
            return { logarithmicRange (minimum, maximum),
                     [] (float v, float, int)
                     {
                         // The test for 0.1 must come before the one for 20, which would otherwise
                         // take those values too. Examples: 1500 is "1.5kHz", 440.7 is "440Hz",
                         // 12.5 is "12.50Hz" and 0.05 is "0.050Hz".
                         if (v > 999.0f)
                             return juce::String (v / 1000.0f, 1) + "kHz";
                         if (v < 0.1f)
                             return juce::String (v, 3) + "Hz";
                         if (v < 20.0f)
                             return juce::String (v, 2) + "Hz";
                         return truncated (v) + "Hz";
                     },
                     [] (const juce::String& t)
                     {
                         const auto n = readLeadingNumber (t);
                         // "1.5k" and "1.5kHz" both give 1500.
                         return t.containsChar ('k') ? n * 1000.0f : n;
                     } };

        case UnitType::Pan:
            return { bipolarHundredRange(),
                     [] (float v, float, int)
                     {
                         // The letter carries the side and the number stays positive: -30 shows as
                         // "30L", and the parser turns "30L" back into -30.
                         if (v > 0.0f)
                             return truncated (v) + "R";
                         if (v < 0.0f)
                             return truncated (-v) + "L";
                         return juce::String ("Center");
                     },
                     [] (const juce::String& t)
                     {
                         const auto n = readLeadingNumber (t);
                         return t.containsChar ('L') ? -n : n;
                     } };

        case UnitType::Width:
            return { unitRange(),
                     [] (float v, float, int)
                     {
                         // Only these three exact values get a word, and a float holds each of
                         // them exactly; 0.25 shows as "25%".
                         if (v == 0.0f)
                             return juce::String ("mono");
                         if (v == 0.5f)
                             return juce::String ("off");
                         if (v == 1.0f)
                             return juce::String ("wide");
                         return truncated (v * 100.0f) + "%";
                     },
                     [] (const juce::String& t)
                     {
                         return readLeadingNumber (t) / 100.0f;
                     } };

        case UnitType::Bipolar:
            return { bipolarHundredRange(),
                     [] (float v, float, int)
                     {
                         // Values within 0.001 of zero show as "off". Negative numbers bring their
                         // own sign, so only positive ones get a prefix.
                         if (v > 0.001f)
                             return "+" + truncated (v);
                         if (v < -0.001f)
                             return truncated (v);
                         return juce::String ("off");
                     },
                     [] (const juce::String& t)
                     {
                         const auto n = readLeadingNumber (t);
                         // A nudge away from zero, because the text function cuts decimals: 29
                         // could return from the trip through 0..1 as 28.99999 and show as "+28".
                         // At the ends, snapping removes the excess.
                         if (n > 0.0f)
                             return n + 0.0001f;
                         if (n < 0.0f)
                             return n - 0.0001f;
                         return n; // zero, or not a number
                     } };

        // The empty functions are replaced in OrvaneParameterFloat's constructor by the two
        // defaults below.
        default: return { juce::NormalisableRange<float> (minimum, maximum), {}, {} };
    }
}

int decimalPlacesForInterval (float interval) noexcept
{
    if (interval == 0.0f)
        return 7;

    if (std::floor (interval) == interval)
        return 0;

    // Counts the zeros at the end of seven decimals: 0.25 becomes 2500000, five zeros, so 2
    // places. Rounding matters: 0.7 as a float is slightly low and would be cut to 6999999, giving
    // 7 places instead of 1.
    auto scaled = (juce::int64) std::llround ((double) interval * 1.0e7);
    int trailingZeros = 0;

    // An interval so small that it rounds to 0 must not enter the loop, or its zeros would be
    // counted away to 0 places; it keeps 7.
    while (scaled != 0 && scaled % 10 == 0 && trailingZeros < 7)
    {
        scaled /= 10;
        ++trailingZeros;
    }

    return 7 - trailingZeros;
}

FloatTextFunction makeDefaultTextFunction (const juce::NormalisableRange<float>& range)
{
    const auto decimals = decimalPlacesForInterval (range.interval);

    // Captures the count, not the range, so the function may outlive the range it was made from.
    return [decimals] (float v, float, int maximumLength)
    {
        // JUCE takes 0 places as no fixed number of them, so whole values are written through an
        // int.
        auto text = decimals > 0 ? juce::String (v, decimals) : juce::String (juce::roundToInt (v));
        // A length of 0 or less means no limit. A limit of 4 cuts "0.2500000" to "0.25".
        return maximumLength > 0 ? text.substring (0, maximumLength) : text;
    };
}

FloatParseFunction makeDefaultParseFunction()
{
    return [] (const juce::String& t)
    {
        return readLeadingNumber (t);
    };
}
} // namespace orvane
