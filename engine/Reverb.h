#pragma once

#include "reverb/DelayLines.h"
#include "reverb/StateVariableFilter.h"

#include <juce_core/juce_core.h>

#include <array>

namespace orvane
{
/** Stereo plate-style reverberator: band-limited, predelayed and diffused input feeding two
    cross-coupled tank halves, with early reflections from two multi-tap lines mixed into the
    wet signal. All delay memory is part of the object (about 5.8 MB), so nothing is allocated
    after construction; hold it as a member of a heap object, never on a stack. */
class Reverb
{
public:
    /** What setParameter writes, plus the rate and the tank's decay feedback. */
    struct Settings
    {
        float sampleRate = 44100.0f;
        float damping = 18000.0f;
        float density1 = 0.0f;
        float density2 = 0.0f;
        float bandwidth = 18000.0f;
        float predelay = 4410.0f;
        float decay = 0.5f;
        float gain = 1.0f;
        float mix = 1.0f;
        float earlyMix = 1.0f;
        float size = 1.0f;
    };

    /** Values that ramp to their targets over each processed block. */
    struct SmoothedValues
    {
        float mix = 0.0f;
        float bandwidthFrequency = 0.0f;
        float dampingFrequency = 0.0f;
        float predelayLength = 0.0f;
        float decay = 0.0f;
    };

    Reverb() noexcept;

    /** The processor's set-up at construction: the rate, then the house settings
        (size 0.525, mix 0.35, early mix 0.75, ...), then a reset. */
    void configureForProcessor (double sampleRate) noexcept;

    /** Takes a new rate before playback: rate and control rate, then two resets. */
    void prepare (double sampleRate) noexcept;

    /** The rate (single precision) and the control rate, its whole number of kilohertz. */
    void setSampleRate (double sampleRate) noexcept;

    /** Clears every line, every filter state and the tank's feedback, and derives all lengths
        from the rate and size. Keeps the settings and the smoothed values. */
    void reset() noexcept;

    /** What setParameter sets; another value does nothing. */
    enum class Parameter
    {
        damping = 0, // stored as 1 - value
        density1,
        bandwidth,
        decay,
        predelay,
        size, // rescales the tank
        gain,
        mix,
        earlyMix
    };

    void setParameter (Parameter parameter, float value) noexcept;

    /** Processes a block; inputs and outputs are separate arrays. A block of 0 samples
        changes nothing. */
    void process (const float* inputLeft, const float* inputRight, float* outputLeft, float* outputRight,
                  int numSamples) noexcept;

    /** True when every sample and filter state it holds is below the level in magnitude: with
        silence coming in, its output then stays below about ten times the level. Reads all its
        lines, so it is meant for an occasional check, not for every block. */
    bool hasDecayedBelow (float level) const noexcept;

    /** Moves the smoothed values, the filters' control and the feedbacks on by a block, as
        process() would, but leaves the audio it holds alone: for blocks of silence once it has
        decayed, so that it starts again where continued processing would have brought it. */
    void skip (int numSamples) noexcept;

    //==============================================================================
    const Settings& getSettings() const noexcept { return settings; }
    const SmoothedValues& getSmoothedValues() const noexcept { return smoothed; }
    int getControlRate() const noexcept { return controlRate; }
    float getPreviousLeftTank() const noexcept { return previousLeftTank; }
    float getPreviousRightTank() const noexcept { return previousRightTank; }

    const AllpassLine& getInputDiffuser (int i) const noexcept { return inputDiffusers[(size_t) i]; }
    const FourTapAllpassLine& getTankAllpass (int i) const noexcept { return tankAllpasses[(size_t) i]; }
    const StateVariableFilter& getBandwidthFilter (int channel) const noexcept
    {
        return bandwidthFilters[(size_t) channel];
    }
    const StateVariableFilter& getDampingFilter (int channel) const noexcept
    {
        return dampingFilters[(size_t) channel];
    }
    const DelayLine& getPredelayLine() const noexcept { return predelayLine; }
    const FourTapDelayLine& getTankDelay (int i) const noexcept { return tankDelays[(size_t) i]; }
    const EightTapDelayLine& getEarlyReflectionLine (int i) const noexcept { return earlyReflectionLines[(size_t) i]; }

private:
    /** What each sample of a block adds to the smoothed values. */
    struct RampSteps
    {
        float mix, bandwidthFrequency, dampingFrequency, predelayLength, decay;
    };

    RampSteps rampSteps (int numSamples) const noexcept;
    bool rampsHaveSettled (const RampSteps& steps) const noexcept;
    void applyFilterFrequencies() noexcept;
    bool advanceControlCounter() noexcept;
    /** Counts that many samples at once: true when an update fell due at any of them. */
    bool advanceControlCounter (int numSamples) noexcept;
    void advanceRamps (const RampSteps& steps) noexcept;
    void applyRampedSettings() noexcept;
    void rescaleTank() noexcept;
    void resetEarlyReflections() noexcept;
    void applyTankFeedbacks() noexcept;
    bool canProcessInRuns() const noexcept;
    void processRun (const float* inputLeft, const float* inputRight, float* outputLeft, float* outputRight,
                     int numSamples) noexcept;

    /** The longest run processRun takes at once. */
    static constexpr int maximumRun = 64;

    std::array<AllpassLine, 4> inputDiffusers;
    std::array<FourTapAllpassLine, 4> tankAllpasses;
    std::array<StateVariableFilter, 2> bandwidthFilters;
    std::array<StateVariableFilter, 2> dampingFilters;
    DelayLine predelayLine;
    std::array<FourTapDelayLine, 4> tankDelays;
    std::array<EightTapDelayLine, 2> earlyReflectionLines;
    Settings settings;
    SmoothedValues smoothed;
    float previousLeftTank = 0.0f;
    float previousRightTank = 0.0f;
    int controlRate = 44;
    int controlCounter = 0;

    JUCE_DECLARE_NON_COPYABLE (Reverb)
};
} // namespace orvane
