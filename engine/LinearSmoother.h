#pragma once

namespace orvane
{
/** A value that moves in a straight line to a new target over 10 ms. Used on one thread only:
    whoever writes targets from elsewhere hands them to that thread first. */
class LinearSmoother
{
public:
    explicit LinearSmoother (float initialValue, double initialSampleRate = 44100.0) noexcept;

    /** Takes a rate: the ramp length becomes floor (rate × 0.01) samples, a running ramp stops
        and the value jumps to the target. */
    void reset (double newSampleRate) noexcept;

    /** Starts a ramp when the value differs from the target (a NaN always does); with a ramp
        length of 0 the value jumps there. */
    void setTargetValue (float newTarget) noexcept;

    float getNextValue() noexcept;

    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }
    int getNumSteps() const noexcept { return steps; }
    bool isSmoothing() const noexcept { return countdown >= 1; }

private:
    double sampleRate = 44100.0;
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = -1;
    int steps = 0;
};
} // namespace orvane
