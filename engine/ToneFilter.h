#pragma once

#include "LinearSmoother.h"

#include <juce_core/juce_core.h>

/** A stereo biquad whose frequency, Q and gain glide to new values over a counted number of
    sample frames. It computes in double precision; both channels always share one set of
    coefficients, and the smoothers advance once per frame, on channel 0.

    No locking: the owner guards the setters against process(). */
class ToneFilter
{
public:
    struct Coefficients
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    /** The response; a value outside these leaves the coefficients as they are. */
    enum class Type
    {
        lowPass = 0,
        highPass,
        bandPass,
        notch,
        peak,
        lowShelf,
        highShelf
    };

    ToneFilter();

    /** Stores the rate, resets the state and smoothers and jumps to the current settings. */
    void prepare (double newSampleRate, float rampLengthSeconds);

    /** Clears the state and recalculates the coefficients from the working values. */
    void reset();

    /** Writes type, normalised frequency and Q straight into the working values and makes
        the gain the gain smoother's target; calculates nothing. */
    void setParameters (Type newType, double normalisedFrequency, double newQ, double gainDecibels);

    /** Makes the gain the gain setting and the gain smoother's target. */
    void setGain (double gainDecibels);

    /** Glides to the frequency in Hz, clamped to [1, maximum frequency]. */
    void setFrequency (double frequencyHz);

    /** Filters one sample of channel 0 or 1; channel 0 comes first in each frame. */
    float process (float sample, int channel)
    {
        if (channel == 0 && isGliding())
            glide();

        const auto& c = coefficients[channel];
        auto& s = state[channel];
        const auto x = (double) sample;
        const auto y = c.b0 * x + s.z1;
        s.z1 = c.b1 * x + s.z2 - c.a1 * y;
        s.z2 = c.b2 * x - c.a2 * y;
        return (float) y;
    }

    /** Moves a glide on by a number of frames without filtering, for frames of silence once
        the state has decayed: the coefficients then stand where those frames would have left them. */
    void skipFrames (int numFrames);

    /** True when both channels' state is below the level in magnitude. */
    bool hasDecayedBelow (double level) const noexcept;

    /** Calculates the coefficients from the working values. */
    void computeCoefficients();

    /** The coefficients of a type from tan (π × normalised frequency), V = 10^(|gain| / 20),
        √(2V), Q and whether the gain is a boost; false for a type that has none, leaving the
        coefficients as they are. */
    static bool design (Type type, double k, double v, double sqrt2v, double q, bool boost, Coefficients& c) noexcept;

    const Coefficients& getCoefficients (int channel) const noexcept { return coefficients[channel]; }
    double getWorkingFrequency() const noexcept { return workingFrequency; }
    double getWorkingQ() const noexcept { return workingQ; }
    double getWorkingGain() const noexcept { return workingGain; }
    double getFrequency() const noexcept { return frequency; }
    double getMaximumFrequency() const noexcept { return maximumFrequency; }
    bool isGliding() const noexcept
    {
        return frequencySmoother.isSmoothing() || qSmoother.isSmoothing() || gainSmoother.isSmoothing();
    }

private:
    using Smoother = orvane::LinearSmoother<double>;

    struct State
    {
        double z1 = 0.0, z2 = 0.0;
    };

    /** tan (π f), and the angle π f as a vector. Along a linear glide, where f grows by the
        same step every frame, the vector is turned by π × step instead of taking a new tangent. */
    struct Tangent
    {
        void setDirect (double f);
        void moveTo (double f, double step);

        double frequency = std::numeric_limits<double>::quiet_NaN(), k = 0.0, cosine = 1.0, sine = 0.0;
        double turnStep = std::numeric_limits<double>::quiet_NaN(), turnCosine = 1.0, turnSine = 0.0;
    };

    /** V = 10^(|gain| / 20) and √(2V). Along a linear glide of the gain, without a change of
        sign, V is multiplied by the same ratio every frame instead of taking a new power. */
    struct Power
    {
        void setDirect (double gain);
        void moveTo (double gain, double step);

        double gain = std::numeric_limits<double>::quiet_NaN(), v = 1.0, sqrt2v = 0.0;
        double ratioStep = std::numeric_limits<double>::quiet_NaN(), ratio = 1.0, sqrtRatio = 1.0;
    };

    /** One frame of a glide: the smoothers' next values and the coefficients from them. */
    void glide();
    void clampWorkingValues();
    void designFromCache();

    Type type = Type::lowPass;
    Coefficients coefficients[2];
    double workingFrequency = 0.4999;
    double workingQ = 0.707;
    double workingGain = 0.0;
    State state[2];
    double frequency = 20000.0;
    double qSetting = 0.707;
    double gainSetting = 0.0;
    Smoother frequencySmoother { 0.4999 }, qSmoother { 0.707 }, gainSmoother { 0.0 };
    double maximumFrequency = 22000.0;
    double sampleRate = 44100.0;
    Tangent tangent;
    Power power;

    JUCE_LEAK_DETECTOR (ToneFilter)
};
