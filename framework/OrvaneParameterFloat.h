#pragma once

#include "ParameterUnits.h"

#include <atomic>

namespace orvane
{
/** A continuous host parameter identified by its index, with unit texts and a value-changed callback.

    The value is kept in real units (hertz, a gain factor, a 0..1 amount); the host sees the
    normalised form. The callback runs synchronously on every set, on the setting thread.
*/
class OrvaneParameterFloat : public juce::RangedAudioParameter
{
public:
    /** Range, text and parse come from a unit-type code (see UnitType). */
    OrvaneParameterFloat (const juce::ParameterID& nameAndVersion, int index, float defaultNormalised,
                          ParameterCallback onValueChanged, UnitType unitType, float minimum, float maximum);

    /** Explicit range, text and parse; empty functions get the framework's defaults. */
    OrvaneParameterFloat (const juce::ParameterID& nameAndVersion, int index, float defaultNormalised,
                          juce::NormalisableRange<float> range, FloatTextFunction textFromValue,
                          FloatParseFunction valueFromText, ParameterCallback onValueChanged);

    ~OrvaneParameterFloat() override;

    float getValue() const override;
    void setValue (float newNormalised) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalised, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override { return false; }
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    /** Replaces the default (given normalised, stored in real units). */
    void setDefaultValue (float newDefaultNormalised);

    /** The current value in real units. */
    float getRealValue() const noexcept { return value.load (std::memory_order_relaxed); }

    float toReal (float normalised) const;
    float toNormalised (float real) const;

private:
    OrvaneParameterFloat (const juce::ParameterID& nameAndVersion, int index, float defaultNormalised,
                          UnitFormat format, ParameterCallback onValueChanged);

    juce::NormalisableRange<float> range;
    std::atomic<float> value { 0.0f };
    float defaultValue = 0.0f;
    FloatTextFunction textFromValue;
    FloatParseFunction valueFromText;
    ParameterCallback onValueChanged;
    const juce::String callbackName; // the name cut to the callback's length, made once

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneParameterFloat)
};
} // namespace orvane
