#pragma once

#include "QuorvelParameterIndex.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <vector>

/** The randomiser's rule: one draw from the random source for each unlocked knob, in a fixed
    order, each a value of 0, 0.01, ... 0.99. Gain takes 1 - 0.5 * draw (0.505 to 1.0), and
    Source draws again, at most twice, while its draw lies below the custom sample's quarter;
    a locked knob keeps its value and takes no draw. Bypass is never drawn. */
class Randomizer
{
public:
    struct NewValue
    {
        quorvel::parameters::Index parameter;
        float value;
    };

    static constexpr std::array<quorvel::parameters::Index, 9> order {
        quorvel::parameters::decay,           quorvel::parameters::toneFreq,
        quorvel::parameters::toneGain,        quorvel::parameters::repetitionsAmount,
        quorvel::parameters::repetitionsRate, quorvel::parameters::randomness,
        quorvel::parameters::reverb,          quorvel::parameters::gain,
        quorvel::parameters::source
    };

    static constexpr float lowestKeptSourceValue = 0.25f;
    static constexpr int maximumSourceRedraws = 2;

    /** floor (100 * r) / 100 of the source's next float r. */
    static float drawStep (juce::Random& random);

    /** The new values of the parameters whose knobs are not locked, in the drawing order. */
    static std::vector<NewValue> draw (juce::Random& random,
                                       const std::function<bool (quorvel::parameters::Index)>& isLocked);
};
