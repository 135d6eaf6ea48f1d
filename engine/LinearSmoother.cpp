#include "LinearSmoother.h"

#include <cmath>
#include <limits>

namespace orvane
{
LinearSmoother::LinearSmoother (float initialValue, double initialSampleRate) noexcept
    : current (initialValue),
      target (initialValue)
{
    reset (initialSampleRate);
}

void LinearSmoother::reset (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    // A rate that is not a positive number gives no ramp at all.
    const auto length = std::floor (sampleRate * 0.01);
    steps = length > 0.0 ? (int) std::fmin (length, (double) std::numeric_limits<int>::max()) : 0;

    countdown = -1;
    current = target;
}

void LinearSmoother::setTargetValue (float newTarget) noexcept
{
    // != is also true when either side is a NaN.
    if (newTarget != target)
    {
        target = newTarget;
        countdown = steps;

        if (steps > 0)
            step = (newTarget - current) / (float) steps;
        else
            current = newTarget;
    }
}

float LinearSmoother::getNextValue() noexcept
{
    if (countdown < 1)
        return target;

    --countdown;
    current = countdown < 1 ? target : current + step;
    return current;
}
} // namespace orvane
