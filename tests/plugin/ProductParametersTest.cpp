#include "QuorvelParameters.h"

#include <gtest/gtest.h>

namespace qp = quorvel::parameters;

namespace
{
std::unique_ptr<juce::RangedAudioParameter> make (qp::Index index)
{
    return qp::create (index, {});
}

struct TextCase
{
    qp::Index index;
    float normalised;
    const char* text;
};

struct ParseCase
{
    qp::Index index;
    const char* text;
    float normalised;
};
} // namespace

TEST (ProductParameters, ValueTexts)
{
    const TextCase cases[] = {
        { qp::toneFreq, 0.0f, "500Hz" },
        { qp::toneFreq, 1.0f, "12.0kHz" },
        { qp::toneGain, 0.0f, "0.00dB" },
        { qp::toneGain, 1.0f, "6.00dB" },
        { qp::decay, 0.4995f, "999ms" },
        { qp::decay, 0.5f, "1.00sec" },
        { qp::decay, 0.0f, "0ms" },
        { qp::decay, 1.0f, "2.00sec" },
        { qp::repetitionsAmount, 0.0999f, "1" },
        { qp::repetitionsAmount, 0.1f, "2" },
        { qp::repetitionsAmount, 0.2f, "3" },
        { qp::repetitionsAmount, 0.3f, "4" },
        { qp::repetitionsAmount, 0.4f, "5" },
        { qp::repetitionsAmount, 0.59f, "6" },
        { qp::repetitionsAmount, 0.6f, "7" },
        { qp::repetitionsAmount, 1.0f, "7" },
        { qp::repetitionsRate, 0.3319f, "9.96ms" },
        { qp::repetitionsRate, 1.0f, "30.00ms" },
        { qp::repetitionsRate, 0.0f, "0.00ms" },
        { qp::randomness, 0.1f, "10%" },
        { qp::reverb, 0.05f, "5%" },
        { qp::gain, 0.0f, "-inf dB" },
        { qp::gain, 0.5f, "-6.0dB" },
        { qp::gain, 0.71f, "0.0dB" },
        { qp::gain, 1.0f, "6.0dB" },
        { qp::source, 0.25f, "Custom" },
        { qp::source, 0.2501f, "QV2" },
        { qp::source, 0.75f, "909" },
        { qp::source, 0.7501f, "808" },
        { qp::bypass, 0.0f, "off" },
        { qp::bypass, 1.0f, "on" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (make (c.index)->getText (c.normalised, 4), c.text) << qp::names[c.index] << " at " << c.normalised;
}

TEST (ProductParameters, TextParsing)
{
    const ParseCase cases[] = {
        { qp::decay, "250ms", 0.125f },
        { qp::decay, "1.5sec", 0.75f },
        { qp::decay, "1.00sec", 0.5f },
        { qp::repetitionsAmount, "0", 0.01f },
        { qp::repetitionsAmount, "1", 0.01f },
        { qp::repetitionsAmount, "4", 0.31f },
        { qp::repetitionsAmount, "9", 0.61f },
        { qp::repetitionsRate, "15ms", 0.5f },
        { qp::repetitionsRate, "45", 1.0f },
        { qp::toneGain, "3dB", 0.5f },
        { qp::gain, "-inf", 0.0f },
        { qp::gain, "-inf dB", 0.0f },
        { qp::gain, "0dB", 0.71f },
        { qp::gain, "6dB", 0.998f },
        { qp::source, "909", 0.6f },
        { qp::source, "Custom", 0.0f },
        { qp::source, "QV2", 0.3f },
        { qp::source, "abc", 0.8f },
        { qp::bypass, "on", 1.0f },
        { qp::bypass, "off", 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (make (c.index)->getValueForText (c.text), c.normalised, 2.0e-3f)
            << qp::names[c.index] << " '" << c.text << "'";

    EXPECT_NEAR (make (qp::gain)->getValueForText ("-6"), 0.503f, 1.0e-3f);
}

TEST (ProductParameters, DefaultsInHostOrder)
{
    const char* defaults[] = { "500Hz", "0.00dB", "1.00sec", "6", "9.96ms", "10%", "5%", "0.0dB", "808", "off" };

    for (int i = 0; i < qp::count; ++i)
    {
        auto p = make ((qp::Index) i);
        EXPECT_EQ (p->getName (100), qp::names[i]);
        EXPECT_EQ (p->getParameterID(), juce::String (i));
        EXPECT_EQ (p->getCurrentValueAsText(), defaults[i]) << qp::names[i];
    }
}

TEST (ProductParameters, GainCurve)
{
    EXPECT_EQ (qp::gainFactor (0.0f), 0.0);
    EXPECT_NEAR (qp::gainFactor (0.71f), 1.0, 1.0e-6);
    EXPECT_NEAR (qp::gainFactor (1.0f), 2.0, 1.0e-6);
}

TEST (ProductParameters, TypedNotANumberChangesNothing)
{
    for (auto index : { qp::decay, qp::gain, qp::toneFreq, qp::repetitionsRate })
    {
        auto p = make (index);
        EXPECT_FLOAT_EQ (p->getValueForText ("nan"), p->getValue()) << qp::names[index];
    }
}
