#pragma once

#include "ParameterUnits.h"

#include <atomic>

namespace orvane
{
/** An on/off host parameter identified by its index. It reads the usual on and off words
    ("on", "yes", "true", ...) and two extra words of its own, and calls its value-changed
    callback synchronously on every set. Any value at or above 0.5 counts as on. */
class OrvaneParameterBool : public juce::RangedAudioParameter
{
public:
    using TextFunction = std::function<juce::String (bool on, int maximumLength)>;
    using ParseFunction = std::function<bool (const juce::String& text)>;

    /** extraWords: the off word first, the on word second. */
    OrvaneParameterBool (const juce::ParameterID& nameAndVersion, int index, ParameterCallback onValueChanged,
                         const juce::StringArray& extraWords);

    ~OrvaneParameterBool() override;

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    juce::String getText (float value, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    /** Replaces the default; the number is stored unchanged. */
    void setDefaultValue (float newDefault);

    bool isOn() const noexcept { return isOnValue (value.load (std::memory_order_relaxed)); }

    /** Any value at or above 0.5 counts as on. */
    static bool isOnValue (float value) noexcept { return value >= 0.5f; }

private:
    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 1.0f, 1.0f };
    std::atomic<float> value { 0.0f };
    float defaultValue = 0.0f;
    TextFunction textFromValue;
    ParseFunction valueFromText;
    ParameterCallback onValueChanged;
    const juce::String callbackName; // the name cut to the callback's length, made once

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneParameterBool)
};
} // namespace orvane
