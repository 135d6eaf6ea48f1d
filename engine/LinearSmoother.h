#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane
{
/** A value that moves in a straight line to a new target over a ramp of floor (rate × ramp
    length) samples, 10 ms unless told otherwise. Used on one thread only: whoever writes
    targets from elsewhere hands them to that thread first. */
template <typename Value>
class LinearSmoother
{
public:
    explicit LinearSmoother (Value initialValue, double initialSampleRate = 44100.0,
                             double rampLengthSeconds = 0.01) noexcept
        : current (initialValue),
          target (initialValue)
    {
        reset (initialSampleRate, rampLengthSeconds);
    }

    /** Takes a rate, keeping the ramp length in seconds: a running ramp stops and the value
        jumps to the target. */
    void reset (double newSampleRate) noexcept { reset (newSampleRate, rampSeconds); }

    /** Takes a rate and a ramp length in seconds; a rate or length that does not give a
        positive number of samples gives no ramp at all. */
    void reset (double newSampleRate, double rampLengthSeconds) noexcept
    {
        sampleRate = newSampleRate;
        rampSeconds = rampLengthSeconds;

        const auto length = std::floor (rampSeconds * sampleRate);
        steps = length > 0.0 ? (int) std::fmin (length, (double) std::numeric_limits<int>::max()) : 0;

        countdown = -1;
        current = target;
    }

    /** Jumps to the value and stops any ramp. */
    void setCurrentAndTargetValue (Value newValue) noexcept
    {
        current = target = newValue;
        countdown = -1;
    }

    /** Starts a ramp when the value differs from the target (a NaN always does); with a ramp
        length of 0 the value jumps there. */
    void setTargetValue (Value newTarget) noexcept
    {
        // != is also true when either side is a NaN.
        if (newTarget != target)
        {
            target = newTarget;
            countdown = steps;

            if (steps > 0)
                step = (newTarget - current) / (Value) steps;
            else
                current = newTarget;
        }
    }

    /** The next value: current + step, or exactly the target at the ramp's last sample. */
    Value getNextValue() noexcept
    {
        if (countdown < 1)
            return target;

        --countdown;
        current = countdown < 1 ? target : current + step;
        return current;
    }

    /** Moves on numSamples samples, to the value that many calls of getNextValue would give. */
    void skip (int numSamples) noexcept
    {
        const auto count = std::min (numSamples, countdown);

        if (count <= 0)
            return;

        countdown -= count;

        // A ramp that ends inside the skip lands exactly on its target; one that runs on takes
        // the same additions getNextValue makes.
        if (countdown < 1)
            current = target;
        else
            for (int i = 0; i < count; ++i)
                current += step;
    }

    Value getCurrentValue() const noexcept { return current; }
    Value getTargetValue() const noexcept { return target; }
    Value getStep() const noexcept { return step; }
    int getNumSteps() const noexcept { return steps; }
    bool isSmoothing() const noexcept { return countdown >= 1; }

private:
    double sampleRate = 44100.0;
    double rampSeconds = 0.01;
    Value current {};
    Value target {};
    Value step {};
    int countdown = -1;
    int steps = 0;
};
} // namespace orvane
