/*
 * Keeps a parameter's value in real units and converts at its edges: normalised numbers enter
 * through toReal and leave through toNormalised, and both snap to the range. The two public
 * constructors merely gather a UnitFormat; the private one sets everything up. Text functions work
 * on real values, so getText and getValueForText pass through the same two conversions.
 */
#include "OrvaneParameterFloat.h"

#include <cmath>

namespace orvane
{
namespace
{
constexpr int callbackNameLength = 50;

juce::AudioProcessorParameterWithIDAttributes hostAttributes()
{
    return juce::AudioProcessorParameterWithIDAttributes()
        .withCategory (juce::AudioProcessorParameter::genericParameter)
        .withAutomatable (true)
        .withMeta (false)
        .withInverted (false);
}

// The host's ID is the index as text, so index 12 gives "12"; the version hint is carried over.
juce::ParameterID idForIndex (const juce::ParameterID& nameAndVersion, int index)
{
    return { juce::String (index), nameAndVersion.getVersionHint() };
}
} // namespace

OrvaneParameterFloat::OrvaneParameterFloat (const juce::ParameterID& nameAndVersion, int index, float defaultNormalised,
                                            ParameterCallback callback, UnitType unitType, float minimum, float maximum)
    : OrvaneParameterFloat (nameAndVersion, index, defaultNormalised, makeUnitFormat (unitType, minimum, maximum),
                            std::move (callback))
{
}

OrvaneParameterFloat::OrvaneParameterFloat (const juce::ParameterID& nameAndVersion, int index, float defaultNormalised,
                                            juce::NormalisableRange<float> explicitRange, FloatTextFunction text,
                                            FloatParseFunction parse, ParameterCallback callback)
    : OrvaneParameterFloat (nameAndVersion, index, defaultNormalised,
                            UnitFormat { std::move (explicitRange), std::move (text), std::move (parse) },
                            std::move (callback))
{
}

OrvaneParameterFloat::OrvaneParameterFloat (const juce::ParameterID& nameAndVersion, int index, float defaultNormalised,
                                            UnitFormat format, ParameterCallback callback)
    : juce::RangedAudioParameter (idForIndex (nameAndVersion, index), nameAndVersion.getParamID(), hostAttributes()),
      range (std::move (format.range)),
      callbackName (getName (callbackNameLength))
{
    // toReal needs the range, which the initialiser list has already filled. A default that is not
    // finite starts at the bottom of the range.
    const auto initial = toReal (std::isfinite (defaultNormalised) ? defaultNormalised : 0.0f);
    value.store (initial);
    defaultValue = initial;

    // Uses the member range, because format.range has been moved from by now.
    textFromValue = format.textFromValue ? std::move (format.textFromValue) : makeDefaultTextFunction (range);
    valueFromText = format.valueFromText ? std::move (format.valueFromText) : makeDefaultParseFunction();
    onValueChanged = std::move (callback);

    // Runs while the object is still being constructed, so the callback must not rely on its owner
    // already holding a pointer to this parameter.
    if (onValueChanged)
        onValueChanged (callbackName, toNormalised (initial));
}

OrvaneParameterFloat::~OrvaneParameterFloat() = default;

float OrvaneParameterFloat::toReal (float normalised) const
{
    // NaN has to be caught before the clamp: its comparisons are all false, so jlimit would hand
    // it through. getText comes here without setValue's check.
    const auto clamped = std::isnan (normalised) ? 0.0f : juce::jlimit (0.0f, 1.0f, normalised);
    return range.snapToLegalValue (range.convertFrom0to1 (clamped));
}

float OrvaneParameterFloat::toNormalised (float real) const
{
    // Snapping first brings an outside value to the nearest end: 250 in a range of -100 to 100
    // becomes 100 and returns 1. The outer clamp catches rounding in the mapping.
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue (real)));
}

float OrvaneParameterFloat::getValue() const
{
    return toNormalised (value.load (std::memory_order_relaxed));
}

void OrvaneParameterFloat::setValue (float newNormalised)
{
    // Hosts and typed texts can deliver NaN or infinities: they never reach the value or the engine.
    if (! std::isfinite (newNormalised))
        return;

    // The snapped value is kept, not the one sent. In a linear range from 0 to 10 with interval
    // 0.5, 0.33 means 3.3 and is stored as 3.5, so the callback and the host then get 0.35.
    value.store (toReal (newNormalised), std::memory_order_relaxed);

    if (onValueChanged)
        onValueChanged (callbackName, getValue());
}

float OrvaneParameterFloat::getDefaultValue() const
{
    return toNormalised (defaultValue);
}

void OrvaneParameterFloat::setDefaultValue (float newDefaultNormalised)
{
    // A default that is not finite is ignored and the old one stays.
    if (std::isfinite (newDefaultNormalised))
        defaultValue = toReal (newDefaultNormalised);
}

int OrvaneParameterFloat::getNumSteps() const
{
    // JUCE's own step count for a parameter that has no steps.
    return juce::AudioProcessor::getDefaultNumParameterSteps();
}

juce::String OrvaneParameterFloat::getText (float normalised, int maximumLength) const
{
    return textFromValue (toReal (normalised), normalised, maximumLength);
}

float OrvaneParameterFloat::getValueForText (const juce::String& text) const
{
    const auto real = valueFromText (text);

    // A text that reads as not-a-number leaves the value where it is.
    if (std::isnan (real))
        return getValue();

    return toNormalised (real);
}
} // namespace orvane
