#pragma once

#include "LinearSmoother.h"

#include <juce_core/juce_core.h>

/** A stereo biquad whose frequency, Q and gain glide to new values over a counted number of
    sample frames. It computes in double precision; both channels share one set of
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
    forcedinline float process (float sample, int channel) noexcept
    {
        if (channel == 0 && isGliding())
            return filter (glide(), state[0], sample);

        return filter (coefficients, state[channel], sample);
    }

    /** The same as process (sample, 0). */
    forcedinline float processFirstChannel (float sample) noexcept
    {
        return filter (isGliding() ? glide() : coefficients, state[0], sample);
    }

    /** Filters a frame of both channels: the same as process (left, 0), then process (right, 1). */
    forcedinline void processFrame (float& left, float& right) noexcept
    {
        const auto c = isGliding() ? glide() : coefficients;
        left = filter (c, state[0], left);
        right = filter (c, state[1], right);
    }

    /** Moves a glide on by a number of frames without filtering, for frames of silence once
        the state has decayed. The working values then stand where those frames would have left
        them; computeCoefficients brings the coefficients there before filtering again. */
    void skipFrames (int numFrames);

    /** True when both channels' state is below the level in magnitude. */
    bool hasDecayedBelow (double level) const noexcept;

    /** Calculates the coefficients from the working values. */
    void computeCoefficients();

    /** The coefficients of a type from tan (π × normalised frequency), V = 10^(|gain| / 20),
        √(2V), Q and whether the gain is a boost; false for a type that has none, leaving the
        coefficients as they are. */
    static bool design (Type type, double k, double v, double sqrt2v, double q, bool boost, Coefficients& c) noexcept;

    const Coefficients& getCoefficients() const noexcept { return coefficients; }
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

    /** ln (10) / 20: 10^(x / 20) through exp, the same value to within rounding at a third of the cost. */
    static inline const double decibelsToExponent = std::log (10.0) / 20.0;

    struct State
    {
        double z1 = 0.0, z2 = 0.0;
    };

    /** tan (π f), and the angle π f as a vector. Along a linear glide, where f grows by the
        same step every frame, the vector is turned by π × step instead of taking a new tangent. */
    struct Tangent
    {
        /** What the coefficients are made of: with K the tangent, 1, K, K² and K / Q, all
            scaled alike (by the squared cosine along a glide, which saves the divisions). */
        struct Powers
        {
            double one, k, kk, kq;
        };

        void setDirect (double f);
        void setTurn (double step);

        void moveTo (double f, double step)
        {
            // Exactly one step on from the last value: turn the vector by that step's angle.
            if (f != frequency + step)
            {
                setDirect (f);
                return;
            }

            if (step != turnStep)
                setTurn (step);

            const auto turnedCosine = cosine * turnCosine - sine * turnSine;
            sine = sine * turnCosine + cosine * turnSine;
            cosine = turnedCosine;
            scaled = true;
            frequency = f;
        }

        /** The powers for a Q: 1, K, K² and K / Q as they stand, or all times cos² after a turn. */
        Powers powers (double q, double inverseQ) const noexcept
        {
            if (! scaled)
                return { 1.0, k, k * k, k / q };

            const auto sc = sine * cosine;
            return { cosine * cosine, sc, sine * sine, sc * inverseQ };
        }

        double frequency = std::numeric_limits<double>::quiet_NaN(), k = 0.0, cosine = 1.0, sine = 0.0;
        double turnStep = std::numeric_limits<double>::quiet_NaN(), turnCosine = 1.0, turnSine = 0.0;
        bool scaled = false;
    };

    /** V = 10^(|gain| / 20) and √(2V). Along a linear glide of the gain, without a change of
        sign, V is multiplied by the same ratio every frame instead of taking a new power. */
    struct Power
    {
        void setDirect (double gain);
        void setRatio (double magnitudeStep);

        void moveTo (double newGain, double step)
        {
            // Exactly one step on from the last value, on the same side of 0 dB: |gain| moved by the step.
            if (newGain != gain + step || (newGain >= 0.0) != (gain >= 0.0))
            {
                setDirect (newGain);
                return;
            }

            if (const auto magnitudeStep = gain >= 0.0 ? step : -step; magnitudeStep != ratioStep)
                setRatio (magnitudeStep);

            v *= ratio;
            sqrt2v *= sqrtRatio;
            gain = newGain;
        }

        double gain = std::numeric_limits<double>::quiet_NaN(), v = 1.0, sqrt2v = 0.0;
        double ratioStep = std::numeric_limits<double>::quiet_NaN(), ratio = 1.0, sqrtRatio = 1.0;
    };

    /** One frame of a glide: the smoothers' next values and the coefficients from them, which
        it also returns, so that the frame can filter with them straight from the calculation. */
    forcedinline Coefficients glide() noexcept
    {
        workingFrequency = frequencySmoother.getNextValue();
        workingQ = qSmoother.getNextValue();
        workingGain = gainSmoother.getNextValue();
        clampWorkingValues();

        if (workingGain != power.gain)
            power.moveTo (workingGain, gainSmoother.getStep());

        if (workingFrequency != tangent.frequency)
            tangent.moveTo (workingFrequency, frequencySmoother.getStep());

        if (workingQ != inverseOf)
        {
            inverseOf = workingQ;
            inverseQ = 1.0 / workingQ;
        }

        Coefficients c;

        if (! design (type, tangent.powers (workingQ, inverseQ), power.v, power.sqrt2v, workingGain >= 0.0, c))
            c = coefficients;

        coefficients = c;
        return c;
    }

    /** Transposed direct form II, in double precision. */
    static float filter (const Coefficients& c, State& s, float sample)
    {
        const auto x = (double) sample;
        const auto y = c.b0 * x + s.z1;
        s.z1 = c.b1 * x + s.z2 - c.a1 * y;
        s.z2 = c.b2 * x - c.a2 * y;
        return (float) y;
    }

    void clampWorkingValues()
    {
        workingFrequency = juce::jlimit (4.0e-8, 0.49999999, workingFrequency);
        workingQ = juce::jlimit (0.1, 10.0, workingQ);
    }

    /** The table of coefficients, for the powers of the tangent. */
    static bool design (Type type, const Tangent::Powers& powers, double v, double sqrt2v, bool boost,
                        Coefficients& c) noexcept;

    Type type = Type::lowPass;
    Coefficients coefficients;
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
    double inverseOf = std::numeric_limits<double>::quiet_NaN(), inverseQ = 1.0;

    JUCE_LEAK_DETECTOR (ToneFilter)
};

// Inline, as is every step of a glide: a frame loop that calls nothing but the maths library
// keeps the filter's values in registers.
inline void ToneFilter::Tangent::setDirect (double f)
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    frequency = f;
    k = std::tan (pi * f);
    cosine = std::cos (pi * f);
    sine = std::sin (pi * f);
    scaled = false;
}

inline void ToneFilter::Tangent::setTurn (double step)
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    turnStep = step;
    turnCosine = std::cos (pi * step);
    turnSine = std::sin (pi * step);
}

inline void ToneFilter::Power::setDirect (double newGain)
{
    gain = newGain;
    v = std::exp (std::abs (gain) * decibelsToExponent);
    sqrt2v = std::sqrt (2.0 * v);
}

inline void ToneFilter::Power::setRatio (double magnitudeStep)
{
    ratioStep = magnitudeStep;
    ratio = std::exp (magnitudeStep * decibelsToExponent);
    sqrtRatio = std::sqrt (ratio);
}

inline bool ToneFilter::design (Type type, double k, double v, double sqrt2v, double q, bool boost,
                                Coefficients& c) noexcept
{
    return design (type, { 1.0, k, k * k, k / q }, v, sqrt2v, boost, c);
}

forcedinline bool ToneFilter::design (Type type, const Tangent::Powers& t, double v, double sqrt2v, bool boost,
                                      Coefficients& c) noexcept
{
    const auto one = t.one, k = t.k, kk = t.kk, kq = t.kq;
    const auto sqrt2 = juce::MathConstants<double>::sqrt2;

    switch (type)
    {
        case Type::lowPass:
        {
            const auto n = 1.0 / (one + kq + kk);
            c.b0 = kk * n;
            c.b1 = 2.0 * c.b0;
            c.b2 = c.b0;
            c.a1 = 2.0 * (kk - one) * n;
            c.a2 = (one - kq + kk) * n;
            return true;
        }
        case Type::highPass:
        {
            const auto n = 1.0 / (one + kq + kk);
            c.b0 = one * n;
            c.b1 = -2.0 * c.b0;
            c.b2 = c.b0;
            c.a1 = 2.0 * (kk - one) * n;
            c.a2 = (one - kq + kk) * n;
            return true;
        }
        case Type::bandPass:
        {
            const auto n = 1.0 / (one + kq + kk);
            c.b0 = kq * n;
            c.b1 = 0.0;
            c.b2 = -c.b0;
            c.a1 = 2.0 * (kk - one) * n;
            c.a2 = (one - kq + kk) * n;
            return true;
        }
        case Type::notch:
        {
            const auto n = 1.0 / (one + kq + kk);
            c.b0 = (one + kk) * n;
            c.b1 = 2.0 * (kk - one) * n;
            c.b2 = c.b0;
            c.a1 = c.b1;
            c.a2 = (one - kq + kk) * n;
            return true;
        }
        case Type::peak:
        {
            const auto vkq = v * kq;

            if (boost)
            {
                const auto n = 1.0 / (one + kq + kk);
                c.b0 = (one + vkq + kk) * n;
                c.b1 = 2.0 * (kk - one) * n;
                c.b2 = (one - vkq + kk) * n;
                c.a1 = c.b1;
                c.a2 = (one - kq + kk) * n;
            }
            else
            {
                const auto n = 1.0 / (one + vkq + kk);
                c.b0 = (one + kq + kk) * n;
                c.b1 = 2.0 * (kk - one) * n;
                c.b2 = (one - kq + kk) * n;
                c.a1 = c.b1;
                c.a2 = (one - vkq + kk) * n;
            }
            return true;
        }
        case Type::lowShelf:
        {
            if (boost)
            {
                const auto n = 1.0 / (one + sqrt2 * k + kk);
                c.b0 = (one + sqrt2v * k + v * kk) * n;
                c.b1 = 2.0 * (v * kk - one) * n;
                c.b2 = (one - sqrt2v * k + v * kk) * n;
                c.a1 = 2.0 * (kk - one) * n;
                c.a2 = (one - sqrt2 * k + kk) * n;
            }
            else
            {
                const auto n = 1.0 / (one + sqrt2v * k + v * kk);
                c.b0 = (one + sqrt2 * k + kk) * n;
                c.b1 = 2.0 * (kk - one) * n;
                c.b2 = (one - sqrt2 * k + kk) * n;
                c.a1 = 2.0 * (v * kk - one) * n;
                c.a2 = (one - sqrt2v * k + v * kk) * n;
            }
            return true;
        }
        case Type::highShelf:
        {
            if (boost)
            {
                const auto n = 1.0 / (one + sqrt2 * k + kk);
                c.b0 = (v * one + sqrt2v * k + kk) * n;
                c.b1 = 2.0 * (kk - v * one) * n;
                c.b2 = (v * one - sqrt2v * k + kk) * n;
                c.a1 = 2.0 * (kk - one) * n;
                c.a2 = (one - sqrt2 * k + kk) * n;
            }
            else
            {
                const auto n = 1.0 / (v * one + sqrt2v * k + kk);
                c.b0 = (one + sqrt2 * k + kk) * n;
                c.b1 = 2.0 * (kk - one) * n;
                c.b2 = (one - sqrt2 * k + kk) * n;
                c.a1 = 2.0 * (kk - v * one) * n;
                c.a2 = (v * one - sqrt2v * k + kk) * n;
            }
            return true;
        }
        default: return false;
    }
}
