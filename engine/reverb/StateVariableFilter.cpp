#include "reverb/StateVariableFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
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
    low = band = 0.0f;
}

void StateVariableFilter::setFrequency (float newFrequency) noexcept
{
    // The reverb sets the same frequency again and again once its ramps have settled.
    if (newFrequency == frequency)
        return;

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

    // One step is s := A s + B x + C on s = (low, band): low gains f × band and the offset, then
    // band gains f × (x - low - q × band). Four steps: A⁴ s + (I + A + A² + A³) (B x + C).
    const auto fd = (double) f, qd = (double) q;
    const double a[2][2] { { 1.0, fd }, { -fd, 1.0 - fd * fd - fd * qd } };
    const double input[2] { 0.0, fd };
    const double offset[2] { offsetAgainstDenormals, -fd * offsetAgainstDenormals };

    const auto multiply = [] (const double (&x)[2][2], const double (&y)[2][2], double (&result)[2][2])
    {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                result[row][column] = x[row][0] * y[0][column] + x[row][1] * y[1][column];
    };

    double power[2][2] { { 1.0, 0.0 }, { 0.0, 1.0 } }; // A^i
    double sum[2][2] { { 0.0, 0.0 }, { 0.0, 0.0 } };   // I + A + ... + A^(i-1)

    for (int i = 0; i < 4; ++i)
    {
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                sum[row][column] += power[row][column];

        double next[2][2];
        multiply (power, a, next);
        std::copy (&next[0][0], &next[0][0] + 4, &power[0][0]);
    }

    fourSteps.lowFromLow = power[0][0];
    fourSteps.lowFromBand = power[0][1];
    fourSteps.bandFromLow = power[1][0];
    fourSteps.bandFromBand = power[1][1];
    fourSteps.lowFromInput = sum[0][0] * input[0] + sum[0][1] * input[1];
    fourSteps.bandFromInput = sum[1][0] * input[0] + sum[1][1] * input[1];
    fourSteps.lowOffset = sum[0][0] * offset[0] + sum[0][1] * offset[1];
    fourSteps.bandOffset = sum[1][0] * offset[0] + sum[1][1] * offset[1];
}

} // namespace orvane
