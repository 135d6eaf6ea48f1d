#include "OrvaneParameterBool.h"
#include "OrvaneParameterFloat.h"
#include "TextNumbers.h"

#include <gtest/gtest.h>

using orvane::OrvaneParameterBool;
using orvane::OrvaneParameterFloat;
using orvane::UnitType;

namespace
{
struct CallbackLog
{
    std::vector<std::pair<juce::String, float>> calls;

    orvane::ParameterCallback callback()
    {
        return [this] (const juce::String& name, float value)
        {
            calls.emplace_back (name, value);
        };
    }
};

OrvaneParameterFloat unitParameter (UnitType code, float minimum, float maximum, orvane::ParameterCallback cb = {})
{
    return { juce::ParameterID { "Test Parameter", 1 }, 3, 0.0f, std::move (cb), code, minimum, maximum };
}

float normalisedFor (const OrvaneParameterFloat& p, float real)
{
    return p.toNormalised (real);
}
} // namespace

TEST (TextNumbers, LeadingIntegerReadsSignAndDigitsOnly)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    for (auto [text, expected] : { Case { "42abc", 42 },
                                   { "  -7", -7 },
                                   { "+3.9", 3 },
                                   { "x12", 0 },
                                   { "", 0 },
                                   { "99999999999", std::numeric_limits<int>::max() },
                                   { "-99999999999", std::numeric_limits<int>::min() } })
        EXPECT_EQ (orvane::readLeadingInteger (text), expected) << text;
}

TEST (UnitFormats, PercentTextTruncatesTheSinglePrecisionProduct)
{
    auto p = unitParameter (UnitType::Percent, 5.0f, 9.0f); // the given limits are ignored
    EXPECT_EQ (p.getText (0.59f, 0), "58%");
    EXPECT_EQ (p.getText (0.1f, 0), "10%");
    EXPECT_EQ (p.getText (0.05f, 0), "5%");
    EXPECT_FLOAT_EQ (p.getValueForText ("25%"), 0.25f);
    EXPECT_FLOAT_EQ (p.getValueForText ("no number"), 0.0f);
}

TEST (UnitFormats, FrequencyTextsAndParsing)
{
    auto p = unitParameter (UnitType::Frequency, 500.0f, 12000.0f);
    EXPECT_EQ (p.getText (0.0f, 0), "500Hz");
    EXPECT_EQ (p.getText (0.5f, 0), "2.4kHz");
    EXPECT_EQ (p.getText (1.0f, 0), "12.0kHz");
    EXPECT_FLOAT_EQ (p.getValueForText ("1.5kHz"), normalisedFor (p, 1500.0f));
    EXPECT_FLOAT_EQ (p.getValueForText ("1.5KHz"), 0.0f); // 1.5 Hz snaps to the range start
    EXPECT_FLOAT_EQ (p.getValueForText ("abc"), 0.0f);

    auto low = unitParameter (UnitType::Frequency, 0.01f, 100.0f);
    EXPECT_EQ (low.getText (low.toNormalised (0.05f), 0), "0.050Hz");
    EXPECT_EQ (low.getText (low.toNormalised (12.5f), 0), "12.50Hz");
    EXPECT_EQ (low.getText (low.toNormalised (99.9f), 0), "99Hz");
}

TEST (UnitFormats, LogarithmicMappingIsComputedInDouble)
{
    auto p = unitParameter (UnitType::Frequency, 500.0f, 12000.0f);
    p.setValue (0.25f);
    EXPECT_LE (p.getValue(), 0.25f); // a float-only mapping reads back as 0.250000089
    EXPECT_NEAR (p.getRealValue(), 1106.68f, 0.01f);
}

TEST (UnitFormats, GainDecibelsAndDecibels)
{
    auto gainDb = unitParameter (UnitType::GainDecibels, 0.0f, 2.0f);
    EXPECT_EQ (gainDb.getText (0.0f, 0), "-inf");
    EXPECT_FLOAT_EQ (gainDb.getValueForText ("-inf"), 0.0f);
    EXPECT_FLOAT_EQ (gainDb.getNormalisableRange().convertFrom0to1 (0.5f), 1.0f); // unity in the middle
    EXPECT_EQ (gainDb.getText (0.5f, 0), "0.0 dB");
    EXPECT_EQ (gainDb.getText (1.0f, 0), "6.0 dB");
    EXPECT_NEAR (gainDb.getValueForText ("-6 dB"), gainDb.toNormalised (0.5012f), 1.0e-4f);

    auto db = unitParameter (UnitType::Decibels, 0.001f, 1.0f);
    EXPECT_EQ (db.getText (0.0f, 0), "-60.0 dB");
    EXPECT_EQ (db.getText (1.0f, 0), "0.0 dB");
}

TEST (UnitFormats, PanWidthAndBipolar)
{
    auto pan = unitParameter (UnitType::Pan, 0.0f, 1.0f);
    EXPECT_EQ (pan.getText (0.5f, 0), "Center");
    EXPECT_EQ (pan.getText (1.0f, 0), "100R");
    EXPECT_EQ (pan.getText (0.25f, 0), "50L");
    EXPECT_FLOAT_EQ (pan.getValueForText ("50L"), 0.25f);
    EXPECT_FLOAT_EQ (pan.getValueForText ("50"), 0.75f);

    auto width = unitParameter (UnitType::Width, 0.0f, 1.0f);
    EXPECT_EQ (width.getText (0.0f, 0), "mono");
    EXPECT_EQ (width.getText (0.5f, 0), "off");
    EXPECT_EQ (width.getText (1.0f, 0), "wide");
    EXPECT_EQ (width.getText (0.25f, 0), "25%");

    auto bipolar = unitParameter (UnitType::Bipolar, 0.0f, 1.0f);
    EXPECT_EQ (bipolar.getText (0.56f, 0), "+12");
    EXPECT_EQ (bipolar.getText (0.44f, 0), "-12");
    EXPECT_EQ (bipolar.getText (0.5f, 0), "off");
    EXPECT_NEAR (bipolar.getNormalisableRange().convertFrom0to1 (bipolar.getValueForText ("12")), 12.0001f, 1.0e-3f);
}

TEST (UnitFormats, UnknownCodeGetsTheExplicitDefaults)
{
    auto p = unitParameter (static_cast<UnitType> (1), 0.0f, 10.0f); // a code outside the table
    EXPECT_EQ (p.getText (0.5f, 0), "5.0000000");
    EXPECT_EQ (p.getText (0.5f, 3), "5.0");
    EXPECT_FLOAT_EQ (p.getValueForText ("2.5"), 0.25f);
}

TEST (ExplicitParameter, DefaultTextDecimalsFollowTheInterval)
{
    EXPECT_EQ (orvane::decimalPlacesForInterval (0.0f), 7);
    EXPECT_EQ (orvane::decimalPlacesForInterval (1.0f), 0);
    EXPECT_EQ (orvane::decimalPlacesForInterval (0.5f), 1);
    EXPECT_EQ (orvane::decimalPlacesForInterval (0.01f), 2);
    EXPECT_EQ (orvane::decimalPlacesForInterval (0.125f), 3);
}

TEST (FloatParameter, CallbackAtConstructionAndOnEverySet)
{
    CallbackLog log;
    OrvaneParameterFloat p { juce::ParameterID { "A Name That Is Longer Than Fifty Characters In Total, Surely", 1 },
                             7,
                             0.25f,
                             juce::NormalisableRange<float> (0.0f, 1.0f),
                             {},
                             {},
                             log.callback() };
    ASSERT_EQ (log.calls.size(), 1u);
    EXPECT_EQ (log.calls[0].first.length(), 50);
    EXPECT_FLOAT_EQ (log.calls[0].second, 0.25f);
    EXPECT_EQ (p.getParameterID(), "7");
    EXPECT_EQ (p.getVersionHint(), 1);
    EXPECT_TRUE (p.isAutomatable());
    EXPECT_FALSE (p.isMetaParameter());
    EXPECT_EQ (p.getNumSteps(), 0x7fffffff);

    p.setValue (0.25f);
    p.setValue (0.25f);
    EXPECT_EQ (log.calls.size(), 3u);
}

TEST (FloatParameter, OutOfRangeIsClampedAndNonFiniteIsRefused)
{
    CallbackLog log;
    auto p = unitParameter (UnitType::Frequency, 500.0f, 12000.0f, log.callback());
    p.setValue (3.0f);
    EXPECT_FLOAT_EQ (p.getValue(), 1.0f);
    const auto calls = log.calls.size();

    for (auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        p.setValue (bad);

    EXPECT_FLOAT_EQ (p.getValue(), 1.0f);
    EXPECT_EQ (log.calls.size(), calls);
    EXPECT_FLOAT_EQ (p.getValueForText ("nan"), 1.0f); // a typed not-a-number keeps the value
    EXPECT_FLOAT_EQ (p.getValueForText ("inf"), 1.0f);
}

TEST (FloatParameter, SetDefaultValueStoresTheSnappedRealForm)
{
    auto p = unitParameter (UnitType::Frequency, 500.0f, 12000.0f);
    p.setDefaultValue (1.5f);
    EXPECT_FLOAT_EQ (p.getDefaultValue(), 1.0f);
    p.setDefaultValue (0.5f);
    EXPECT_NEAR (p.getDefaultValue(), 0.5f, 1.0e-6f);
}

TEST (BoolParameter, WordsAndNumbers)
{
    CallbackLog log;
    OrvaneParameterBool p { juce::ParameterID { "Switch", 1 }, 9, log.callback(), { "quiet", "loud" } };
    EXPECT_TRUE (log.calls.empty()); // no call at construction
    EXPECT_EQ (p.getParameterID(), "9");
    EXPECT_EQ (p.getDefaultValue(), 0.0f);
    EXPECT_EQ (p.getNumSteps(), 2);
    EXPECT_TRUE (p.isDiscrete());
    EXPECT_TRUE (p.isBoolean());

    struct Case
    {
        const char* text;
        float expected;
    };
    for (auto [text, expected] : { Case { "Yes", 1.0f },
                                   { "ENABLED", 1.0f },
                                   { "1", 1.0f },
                                   { "LOUD", 1.0f },
                                   { " 12 apples", 1.0f },
                                   { "-3", 1.0f },
                                   { "Disabled", 0.0f },
                                   { "0", 0.0f },
                                   { "maybe", 0.0f },
                                   { "Quiet", 0.0f } })
        EXPECT_EQ (p.getValueForText (text), expected) << text;

    EXPECT_EQ (p.getText (0.5f, 0), "loud");
    EXPECT_EQ (p.getText (0.49f, 0), "quiet");
    EXPECT_EQ (p.getAllValueStrings(), juce::StringArray ({ "quiet", "loud" }));

    p.setValue (0.7f);
    EXPECT_FLOAT_EQ (p.getValue(), 0.7f); // stored unchanged
    EXPECT_TRUE (p.isOn());
    p.setValue (std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (p.getValue(), 0.7f);
    EXPECT_EQ (log.calls.size(), 1u);
}

TEST (BoolParameter, ExtraWordsWithCapitalsNeverMatch)
{
    OrvaneParameterBool p { juce::ParameterID { "Switch", 1 }, 0, {}, { "off", "Loud" } };
    EXPECT_EQ (p.getValueForText ("Loud"), 0.0f);
    EXPECT_EQ (p.getValueForText ("loud"), 0.0f);
}
