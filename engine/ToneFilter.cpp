#include "ToneFilter.h"

#include <cmath>

namespace
{
constexpr double constructionRampSeconds = 0.01;
constexpr double highestFrequencyHz = 22000.0;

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

void ToneFilter::computeCoefficients()
{
    workingFrequency = juce::jlimit (4.0e-8, 0.49999999, workingFrequency);
    workingQ = juce::jlimit (0.1, 10.0, workingQ);

    // While only one value glides, the other's power or tangent is taken from the last calculation.
    if (workingGain != cache.gain)
    {
        cache.gain = workingGain;
        // 10^(|gain| / 20), through exp: the same value to within rounding, at a third of the cost.
        cache.v = std::exp (std::abs (workingGain) * (std::log (10.0) / 20.0));
        cache.sqrt2v = std::sqrt (2.0 * cache.v);
    }

    if (workingFrequency != cache.frequency)
    {
        cache.frequency = workingFrequency;
        cache.k = std::tan (juce::MathConstants<double>::pi * workingFrequency);
    }

    const auto v = cache.v;
    const auto k = cache.k;
    const auto kk = k * k;
    const auto kq = k / workingQ;
    const auto sqrt2 = juce::MathConstants<double>::sqrt2;
    const auto sqrt2v = cache.sqrt2v;
    const bool boost = workingGain >= 0.0;
    auto& c = coefficients[0];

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
            break;
        }
        case Type::highPass:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = n;
            c.b1 = -2.0 * n;
            c.b2 = n;
            c.a1 = 2.0 * (kk - 1.0) * n;
            c.a2 = (1.0 - kq + kk) * n;
            break;
        }
        case Type::bandPass:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = kq * n;
            c.b1 = 0.0;
            c.b2 = -c.b0;
            c.a1 = 2.0 * (kk - 1.0) * n;
            c.a2 = (1.0 - kq + kk) * n;
            break;
        }
        case Type::notch:
        {
            const auto n = 1.0 / (1.0 + kq + kk);
            c.b0 = (1.0 + kk) * n;
            c.b1 = 2.0 * (kk - 1.0) * n;
            c.b2 = c.b0;
            c.a1 = c.b1;
            c.a2 = (1.0 - kq + kk) * n;
            break;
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
            break;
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
            break;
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
            break;
        }
        default: break;
    }

    coefficients[1] = coefficients[0];
}
