#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orvane
{
/** The value-changed callback of the framework's parameters: the parameter's name and its
    new normalised value, called synchronously on the thread that set the value. */
using ParameterCallback = std::function<void (const juce::String& name, float normalisedValue)>;

/** Text of a real value; the normalised value and maximum length are passed for formats that want them. */
using FloatTextFunction = std::function<juce::String (float value, float normalisedValue, int maximumLength)>;

/** Reads a text back as a real value. */
using FloatParseFunction = std::function<float (const juce::String& text)>;

/** The unit-type codes of OrvaneParameterFloat's unit-code constructor. */
enum class UnitType
{
    Percent = 0,
    GainDecibels = 2,
    Decibels = 3,
    Frequency = 4,
    Pan = 8,
    Width = 9,
    Bipolar = 10
};

/** What a unit-type code chooses: the range with its mapping, the text and the parse function.
    Codes outside the table give a plain linear range and empty functions. */
struct UnitFormat
{
    juce::NormalisableRange<float> range;
    FloatTextFunction textFromValue;
    FloatParseFunction valueFromText;
};

UnitFormat makeUnitFormat (UnitType unitType, float minimum, float maximum);

/** The explicit constructor's default text: the value with a number of decimals taken from the interval. */
FloatTextFunction makeDefaultTextFunction (const juce::NormalisableRange<float>& range);

/** The explicit constructor's default parse: the text's leading number. */
FloatParseFunction makeDefaultParseFunction();

/** Decimal places of the default text for a range interval. */
int decimalPlacesForInterval (float interval) noexcept;
} // namespace orvane
