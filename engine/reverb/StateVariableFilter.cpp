#include "reverb/StateVariableFilter.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace orvane
{
StateVariableFilter::StateVariableFilter() noexcept
{
    updateCoefficient();
}

void StateVariableFilter::prepare (float newFilterSampleRate) noexcept
{
    filterSampleRate = newFilterSampleRate;
    updateCoefficient();
    low = high = band = notch = 0.0f;
}

void StateVariableFilter::setFrequency (float newFrequency) noexcept
{
    frequency = newFrequency;
    updateCoefficient();
}

float StateVariableFilter::maximumStableCoefficient (float damping) noexcept
{
    constexpr auto margin = 0.99f;
    return margin * (std::sqrt (damping * damping + 4.0f) - damping);
}

void StateVariableFilter::updateCoefficient() noexcept
{
    constexpr auto pi = 3.141592654;
    const auto angle = pi * (double) frequency / (double) filterSampleRate;
    const auto limit = maximumStableCoefficient (q);

    // Cut-offs too high for the filter's rate (also a rate of 0) take the largest stable
    // coefficient instead of one that makes the filter blow up.
    if (angle < std::asin ((double) limit * 0.5))
        f = juce::jmax (0.0f, 2.0f * std::sin ((float) angle));
    else
        f = limit;
}

} // namespace orvane
