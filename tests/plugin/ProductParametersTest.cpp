/*
 * Checks the parameters made by the factory against tables of expected texts, typed values and
 * defaults, with no processor involved. Each case makes its own parameter, so no value carries
 * over to the next, and the gain curve is checked as a plain function.
 */
#include "ParameterExpectations.h"
#include "QuorvelParameters.h"

#include <gtest/gtest.h>

namespace qp = quorvel::parameters;
namespace qt = quorvel::testing;

namespace
{
std::unique_ptr<juce::RangedAudioParameter> make (qp::Index index)
{
    return qp::create (index, {});
}

} // namespace

TEST (ProductParameters, ValueTexts)
{
    for (const auto& c : qt::valueTexts)
        EXPECT_EQ (make (c.index)->getText (c.normalised, 4), c.text) << qp::names[c.index] << " at " << c.normalised;
}

TEST (ProductParameters, TextParsing)
{
    for (const auto& c : qt::typedTexts)
        EXPECT_NEAR (make (c.index)->getValueForText (c.text), c.normalised, qt::typedTextTolerance)
            << qp::names[c.index] << " '" << c.text << "'";
}

TEST (ProductParameters, DefaultsInHostOrder)
{
    for (int i = 0; i < qp::count; ++i)
    {
        // The loop index serves as table row, factory index and parameter ID, so moving a
        // parameter shifts its ID and fails here.
        const auto& expected = qt::parameterDefaults[i];
        auto p = make ((qp::Index) i);
        EXPECT_EQ (p->getName (100), expected.name);
        EXPECT_EQ (p->getParameterID(), juce::String (i));
        EXPECT_FLOAT_EQ (p->getDefaultValue(), expected.value) << expected.name;
        EXPECT_EQ (p->getCurrentValueAsText(), expected.text) << expected.name;
    }
}

TEST (ProductParameters, GainCurve)
{
    // Zero has to be exact silence, hence no tolerance; 0.71 is unity and 1.0 doubles the signal,
    // about +6 dB.
    EXPECT_EQ (qp::gainFactor (0.0f), 0.0);
    EXPECT_NEAR (qp::gainFactor (0.71f), 1.0, 1.0e-6);
    EXPECT_NEAR (qp::gainFactor (1.0f), 2.0, 1.0e-6);
}

TEST (ProductParameters, TypedNotANumberChangesNothing)
{
    for (auto index : { qp::decay, qp::gain, qp::toneFreq, qp::repetitionsRate })
    {
        // Nothing has been set on this new parameter, so its current value is still the default.
        auto p = make (index);
        EXPECT_FLOAT_EQ (p->getValueForText ("nan"), p->getValue()) << qp::names[index];
    }
}
