#include "ToneFilter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double constructionRampSeconds = 0.01;
constexpr double highestFrequencyHz = 22000.0;
constexpr auto pi = juce::MathConstants<double>::pi;

/** ln (10) / 20: 10^(x / 20) through exp, the same value to within rounding at a third of the cost. */
const double decibelsToExponent = std::log (10.0) / 20.0;

double maximumFrequencyFor (double sampleRate)
{
    return std::min (highestFrequencyHz, (sampleRate - 4.0) * 0.5);
}
} // namespace

ToneFilter::ToneFilter()
{
    for (auto* smoother : { &frequencySmoother, &qSmoother, &gainSmoother })
        smoother->reset (sampleRate, constructionRampSeconds);
}

void ToneFilter::prepare (double newSampleRate, float rampLengthSeconds)
{
    sampleRate = newSampleRate;
    maximumFrequency = maximumFrequencyFor (sampleRate);
    reset();

    for (auto* smoother : { &frequencySmoother, &qSmoother, &gainSmoother })
        smoother->reset (sampleRate, (double) rampLengthSeconds);

    workingFrequency = std::max (0.0, std::min (maximumFrequency, frequency)) / sampleRate;
    workingQ = qSetting;
    workingGain = gainSetting;
    frequencySmoother.setCurrentAndTargetValue (workingFrequency);
    qSmoother.setCurrentAndTargetValue (workingQ);
    gainSmoother.setCurrentAndTargetValue (workingGain);

    computeCoefficients();
}

void ToneFilter::reset()
{
    for (int channel = 0; channel < 2; ++channel)
    {
        coefficients[channel] = {};
        state[channel] = {};
    }

    computeCoefficients();
}

void ToneFilter::setParameters (Type newType, double normalisedFrequency, double newQ, double gainDecibels)
{
    type = newType;
    workingFrequency = normalisedFrequency;
    workingQ = newQ;
    setGain (gainDecibels);
}

void ToneFilter::setGain (double gainDecibels)
{
    gainSetting = gainDecibels;
    gainSmoother.setTargetValue (gainDecibels);
}

void ToneFilter::setFrequency (double frequencyHz)
{
    frequency = std::max (1.0, std::min (maximumFrequency, frequencyHz));
    frequencySmoother.setTargetValue (frequency / sampleRate);
}

void ToneFilter::skipFrames (int numFrames)
{
    if (! isGliding() || numFrames <= 0)
        return;

    for (auto* smoother : { &frequencySmoother, &qSmoother, &gainSmoother })
        smoother->skip (numFrames);

    workingFrequency = frequencySmoother.getCurrentValue();
    workingQ = qSmoother.getCurrentValue();
    workingGain = gainSmoother.getCurrentValue();
    computeCoefficients();
}

bool ToneFilter::hasDecayedBelow (double level) const noexcept
{
    // Written so that a NaN counts as not below.
    return std::all_of (std::begin (state), std::end (state),
                        [level] (const State& s) { return std::abs (s.z1) < level && std::abs (s.z2) < level; });
}

void ToneFilter::Tangent::setDirect (double f)
{
    frequency = f;
    k = std::tan (pi * f);
    cosine = std::cos (pi * f);
    sine = std::sin (pi * f);
}

void ToneFilter::Tangent::moveTo (double f, double step)
{
    // Exactly one step on from the last value: turn the vector by that step's angle.
    if (f != frequency + step)
    {
        setDirect (f);
        return;
    }

    if (step != turnStep)
    {
        turnStep = step;
        turnCosine = std::cos (pi * step);
        turnSine = std::sin (pi * step);
    }

    const auto turnedCosine = cosine * turnCosine - sine * turnSine;
    sine = sine * turnCosine + cosine * turnSine;
    cosine = turnedCosine;
    k = sine / cosine;
    frequency = f;
}

void ToneFilter::Power::setDirect (double newGain)
{
    gain = newGain;
    v = std::exp (std::abs (gain) * decibelsToExponent);
    sqrt2v = std::sqrt (2.0 * v);
}

void ToneFilter::Power::moveTo (double newGain, double step)
{
    // Exactly one step on from the last value, on the same side of 0 dB: |gain| moved by the step.
    if (newGain != gain + step || (newGain >= 0.0) != (gain >= 0.0))
    {
        setDirect (newGain);
        return;
    }

    if (const auto magnitudeStep = gain >= 0.0 ? step : -step; magnitudeStep != ratioStep)
    {
        ratioStep = magnitudeStep;
        ratio = std::exp (magnitudeStep * decibelsToExponent);
        sqrtRatio = std::sqrt (ratio);
    }

    v *= ratio;
    sqrt2v *= sqrtRatio;
    gain = newGain;
}

void ToneFilter::clampWorkingValues()
{
    workingFrequency = juce::jlimit (4.0e-8, 0.49999999, workingFrequency);
    workingQ = juce::jlimit (0.1, 10.0, workingQ);
}

void ToneFilter::computeCoefficients()
{
    clampWorkingValues();

    // A value that has not changed since the last calculation keeps its tangent or power.
    if (workingGain != power.gain)
        power.setDirect (workingGain);

    if (workingFrequency != tangent.frequency)
        tangent.setDirect (workingFrequency);

    designFromCache();
}

void ToneFilter::glide()
{
    workingFrequency = frequencySmoother.getNextValue();
    workingQ = qSmoother.getNextValue();
    workingGain = gainSmoother.getNextValue();
    clampWorkingValues();

    if (workingGain != power.gain)
        power.moveTo (workingGain, gainSmoother.getStep());

    if (workingFrequency != tangent.frequency)
        tangent.moveTo (workingFrequency, frequencySmoother.getStep());

    designFromCache();
}

void ToneFilter::designFromCache()
{
    design (type, tangent.k, power.v, power.sqrt2v, workingQ, workingGain >= 0.0, coefficients[0]);
    coefficients[1] = coefficients[0];
}

bool ToneFilter::design (Type type, double k, double v, double sqrt2v, double q, bool boost, Coefficients& c) noexcept
{
    const auto kk = k * k;
    const auto kq = k / q;
    const auto sqrt2 = juce::MathConstants<double>::sqrt2;

    switch (type)
    {
        case Type::lowPass:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = kk * n;
            c.b1 = 2.0 * c.b0;
            c.b2 = c.b0;
            c.a1 = 2.0 * (kk - 1.0) * n;
            c.a2 = (1.0 - kq + kk) * n;
            return true;
        }
        case Type::highPass:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = n;
            c.b1 = -2.0 * n;
            c.b2 = n;
            c.a1 = 2.0 * (kk - 1.0) * n;
            c.a2 = (1.0 - kq + kk) * n;
            return true;
        }
        case Type::bandPass:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = kq * n;
            c.b1 = 0.0;
            c.b2 = -c.b0;
            c.a1 = 2.0 * (kk - 1.0) * n;
            c.a2 = (1.0 - kq + kk) * n;
            return true;
        }
        case Type::notch:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = (1.0 + kk) * n;
            c.b1 = 2.0 * (kk - 1.0) * n;
            c.b2 = c.b0;
            c.a1 = c.b1;
            c.a2 = (1.0 - kq + kk) * n;
            return true;
        }
        case Type::peak:
        {
            const auto vkq = v * kq;

            if (boost)
            {
                const auto n = 1.0 / (1.0 + kq + kk);
                c.b0 = (1.0 + vkq + kk) * n;
                c.b1 = 2.0 * (kk - 1.0) * n;
                c.b2 = (1.0 - vkq + kk) * n;
                c.a1 = c.b1;
                c.a2 = (1.0 - kq + kk) * n;
            }
            else
            {
                const auto n = 1.0 / (1.0 + vkq + kk);
                c.b0 = (1.0 + kq + kk) * n;
                c.b1 = 2.0 * (kk - 1.0) * n;
                c.b2 = (1.0 - kq + kk) * n;
                c.a1 = c.b1;
                c.a2 = (1.0 - vkq + kk) * n;
            }
            return true;
        }
        case Type::lowShelf:
        {
            if (boost)
            {
                const auto n = 1.0 / (1.0 + sqrt2 * k + kk);
                c.b0 = (1.0 + sqrt2v * k + v * kk) * n;
                c.b1 = 2.0 * (v * kk - 1.0) * n;
                c.b2 = (1.0 - sqrt2v * k + v * kk) * n;
                c.a1 = 2.0 * (kk - 1.0) * n;
                c.a2 = (1.0 - sqrt2 * k + kk) * n;
            }
            else
            {
                const auto n = 1.0 / (1.0 + sqrt2v * k + v * kk);
                c.b0 = (1.0 + sqrt2 * k + kk) * n;
                c.b1 = 2.0 * (kk - 1.0) * n;
                c.b2 = (1.0 - sqrt2 * k + kk) * n;
                c.a1 = 2.0 * (v * kk - 1.0) * n;
                c.a2 = (1.0 - sqrt2v * k + v * kk) * n;
            }
            return true;
        }
        case Type::highShelf:
        {
            if (boost)
            {
                const auto n = 1.0 / (1.0 + sqrt2 * k + kk);
                c.b0 = (v + sqrt2v * k + kk) * n;
                c.b1 = 2.0 * (kk - v) * n;
                c.b2 = (v - sqrt2v * k + kk) * n;
                c.a1 = 2.0 * (kk - 1.0) * n;
                c.a2 = (1.0 - sqrt2 * k + kk) * n;
            }
            else
            {
                const auto n = 1.0 / (v + sqrt2v * k + kk);
                c.b0 = (1.0 + sqrt2 * k + kk) * n;
                c.b1 = 2.0 * (kk - 1.0) * n;
                c.b2 = (1.0 - sqrt2 * k + kk) * n;
                c.a1 = 2.0 * (kk - v) * n;
                c.a2 = (v - sqrt2v * k + kk) * n;
            }
            return true;
        }
        default: return false;
    }
}
