/*
 * Holds a switch as the float the host sent and turns it into words and back. The constructor
 * builds both text functions around copies of the two extra words, so the caller's array may go
 * away afterwards. setValue is the one way to a new value, and it tells the callback.
 */
#include "OrvaneParameterBool.h"

#include "TextNumbers.h"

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
} // namespace

// The index becomes the host's parameter ID and the given ID becomes the shown name: index 7 with
// "Bypass" yields ID "7", name "Bypass". Changing an index therefore changes the identity hosts
// know. The callback is not run here, unlike in OrvaneParameterFloat.
OrvaneParameterBool::OrvaneParameterBool (const juce::ParameterID& nameAndVersion, int index,
                                          ParameterCallback callback, const juce::StringArray& extraWords)
    : juce::RangedAudioParameter ({ juce::String (index), nameAndVersion.getVersionHint() },
                                  nameAndVersion.getParamID(), hostAttributes()),
      onValueChanged (std::move (callback)),
      callbackName (getName (callbackNameLength))
{
    const auto offWord = extraWords[0];
    const auto onWord = extraWords[1];

    textFromValue = [offWord, onWord] (bool on, int)
    {
        return on ? onWord : offWord;
    };

    valueFromText = [offWord, onWord] (const juce::String& text)
    {
        const auto lower = text.toLowerCase();

        for (auto* word : { "on", "yes", "true", "enable", "enabled" })
            if (lower == word)
                return true;

        if (lower == onWord)
            return true;

        for (auto* word : { "off", "no", "false", "disable", "disabled" })
            if (lower == word)
                return false;

        if (lower == offWord)
            return false;

        // What matches no word is read as a number: "0" is off, "1" or "2" is on.
        return readLeadingInteger (text) != 0;
    };
}

OrvaneParameterBool::~OrvaneParameterBool() = default;

float OrvaneParameterBool::getValue() const
{
    return value.load (std::memory_order_relaxed);
}

void OrvaneParameterBool::setValue (float newValue)
{
    // Not-a-number or infinite values from a host are not stored and do not reach the engine.
    if (! std::isfinite (newValue))
        return;

    // Stored without rounding: 0.7 stays 0.7 for getValue and counts as on. Relaxed order is
    // enough, as no other data is published through this value.
    value.store (newValue, std::memory_order_relaxed);

    // Calling an empty std::function would throw, hence the test.
    if (onValueChanged)
        onValueChanged (callbackName, getValue());
}

float OrvaneParameterBool::getDefaultValue() const
{
    return defaultValue;
}

void OrvaneParameterBool::setDefaultValue (float newDefault)
{
    if (std::isfinite (newDefault))
        defaultValue = newDefault;
}

juce::String OrvaneParameterBool::getText (float v, int maximumLength) const
{
    return textFromValue (isOnValue (v), maximumLength);
}

float OrvaneParameterBool::getValueForText (const juce::String& text) const
{
    return valueFromText (text) ? 1.0f : 0.0f;
}
} // namespace orvane
