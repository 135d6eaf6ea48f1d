/*
 * Sets targets and settings for a gliding biquad, whose per-frame code in the header moves the
 * working values and filters. Frequency is kept in Hz, but the smoother and working value hold it
 * as a fraction of the sample rate. So prepare() has to precede setFrequency() at a new rate.
 */
#include "ToneFilter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double constructionRampSeconds = 0.01;
constexpr double highestFrequencyHz = 22000.0;

double maximumFrequencyFor (double sampleRate)
{
    // Stays 2 Hz below half the rate: 32000 Hz gives 15998 Hz, while 48000 Hz gives the fixed
    // 22000 Hz.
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

    // Limits the setting without overwriting it: 20000 Hz works at 15998 Hz under a 32000 Hz rate
    // and is back in full at 48000 Hz.
    workingFrequency = std::max (0.0, std::min (maximumFrequency, frequency)) / sampleRate;
    workingQ = qSetting;
    workingGain = gainSetting;
    frequencySmoother.setCurrentAndTargetValue (workingFrequency);
    qSmoother.setCurrentAndTargetValue (workingQ);
    gainSmoother.setCurrentAndTargetValue (workingGain);

    // reset() calculated from the old working values, so the jump needs a second calculation.
    computeCoefficients();
}

void ToneFilter::reset()
{
    // The defaults pass the input through, which is what remains if the type has no design.
    coefficients = {};

    for (auto& channelState : state)
        channelState = {};

    computeCoefficients();
}

void ToneFilter::setParameters (Type newType, double normalisedFrequency, double newQ, double gainDecibels)
{
    type = newType;
    // Bypasses the smoothers, so the next gliding frame replaces this and Q with their values.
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
}

bool ToneFilter::hasDecayedBelow (double level) const noexcept
{
    // Written so that a NaN counts as not below.
    return std::all_of (std::begin (state), std::end (state),
                        [level] (const State& s) { return std::abs (s.z1) < level && std::abs (s.z2) < level; });
}

void ToneFilter::computeCoefficients()
{
    // Has to come first: the tangent has a pole at 0.5, and Q is a divisor.
    clampWorkingValues();

    // A value that has not changed since the last calculation keeps its tangent or power.
    if (workingGain != power.gain)
        power.setDirect (workingGain);

    if (workingFrequency != tangent.frequency)
        tangent.setDirect (workingFrequency);

    design (type, tangent.k, power.v, power.sqrt2v, workingQ, workingGain >= 0.0, coefficients);
}
