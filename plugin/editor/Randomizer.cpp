/*
 * Walks the fixed order and returns the new values as a list; it sets no parameter itself, so
 * applying them is up to the caller.
 */
#include "Randomizer.h"

#include <cmath>

float Randomizer::drawStep (juce::Random& random)
{
    return std::floor (100.0f * random.nextFloat()) / 100.0f;
}

std::vector<Randomizer::NewValue> Randomizer::draw (juce::Random& random,
                                                    const std::function<bool (quorvel::parameters::Index)>& isLocked)
{
    std::vector<NewValue> values;

    for (const auto parameter : order)
    {
        if (isLocked (parameter))
            continue;

        auto value = drawStep (random);

        if (parameter == quorvel::parameters::gain)
            value = 1.0f - 0.5f * value;

        // After two redraws a low value stands: draws of 0.10, 0.20 and 0.24 give 0.24.
        if (parameter == quorvel::parameters::source)
            for (int redraw = 0; redraw < maximumSourceRedraws && value < lowestKeptSourceValue; ++redraw)
                value = drawStep (random);

        values.push_back ({ parameter, value });
    }

    return values;
}
