#include "Reverb.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace orvane
{
namespace
{
/** Samples in a time span: rate × seconds formed in double and truncated toward zero. */
int samplesFor (double scaledRate, double seconds) noexcept
{
    return truncateToPlaces (scaledRate * seconds, reverbBufferSize);
}

/** Clears a line and places its length and taps, each given in seconds. */
template <typename Line>
void placeLine (Line& line, double scaledRate, double lengthSeconds,
                const std::array<double, (size_t) Line::numTaps>& tapSeconds) noexcept
{
    line.clear();
    line.setLength (samplesFor (scaledRate, lengthSeconds));

    for (int tap = 1; tap <= Line::numTaps; ++tap)
        line.setTapIndex (tap, samplesFor (scaledRate, tapSeconds[(size_t) (tap - 1)]));
}

/** Taps 3 to 8 of an early-reflection line, read before its step. */
std::array<float, 6> readEarlyTaps (const EightTapDelayLine& line) noexcept
{
    return { line.getTap (3), line.getTap (4), line.getTap (5), line.getTap (6), line.getTap (7), line.getTap (8) };
}

float earlyReflection (float lineOutput, const std::array<float, 6>& taps, double direct) noexcept
{
    // Weights 0.6, 0.4, 0.3, 0.3, 0.1 and 0.1, in double, the taps of equal weight added first.
    const auto sum = (double) lineOutput + 0.6 * taps[0] + 0.4 * taps[1] + 0.3 * ((double) taps[2] + taps[3])
                     + 0.1 * ((double) taps[4] + taps[5]);
    return (float) (sum + direct);
}

/** Tap outputs (negated where they are subtracted), each weighted 0.6 and summed in double:
    the sum of the taps times the weight. */
float tankOutput (std::initializer_list<float> signedTaps) noexcept
{
    double sum = 0.0;

    for (auto tap : signedTaps)
        sum += tap;

    return (float) (0.6 * sum);
}
} // namespace

Reverb::Reverb() noexcept
{
    reset();
}

void Reverb::configureForProcessor (double sampleRate) noexcept
{
    setSampleRate (sampleRate);
    reset();

    settings.damping = 0.9f;
    settings.density1 = 0.4f;
    settings.bandwidth = 0.8f;
    setParameter (Parameter::decay, 0.4f);
    settings.predelay = 0.0f;
    setParameter (Parameter::size, 0.5f);
    settings.gain = 1.0f;
    setParameter (Parameter::mix, 0.35f);
    setParameter (Parameter::earlyMix, 0.75f);

    reset();
}

void Reverb::prepare (double sampleRate) noexcept
{
    setSampleRate (sampleRate);
    reset();
    reset();
}

void Reverb::setSampleRate (double sampleRate) noexcept
{
    settings.sampleRate = (float) sampleRate;
    controlRate = truncateToPlaces ((double) settings.sampleRate / 1000.0, std::numeric_limits<int>::max());
}

void Reverb::reset() noexcept
{
    controlCounter = 0;

    // Nothing of the old signal survives, not even the tank's feedback: a non-finite value that
    // reached the tank would otherwise circulate for good.
    previousLeftTank = 0.0f;
    previousRightTank = 0.0f;

    for (auto* filter : { &bandwidthFilters[0], &bandwidthFilters[1], &dampingFilters[0], &dampingFilters[1] })
        filter->prepare (4.0f * settings.sampleRate);

    predelayLine.clear();
    predelayLine.setLength (truncateToPlaces (settings.predelay, reverbBufferSize));

    constexpr std::array<double, 4> diffuserSeconds { 0.0048, 0.0036, 0.0127, 0.0093 };
    constexpr std::array<float, 4> diffuserFeedbacks { 0.75f, 0.75f, 0.625f, 0.625f };

    for (size_t i = 0; i < inputDiffusers.size(); ++i)
    {
        placeLine (inputDiffusers[i], settings.sampleRate, diffuserSeconds[i], { 0.0 });
        inputDiffusers[i].setFeedback (diffuserFeedbacks[i]);
    }

    rescaleTank();
    applyTankFeedbacks();
    resetEarlyReflections();
}

void Reverb::rescaleTank() noexcept
{
    const auto scaledRate = (double) settings.sampleRate * (double) settings.size;

    placeLine (tankAllpasses[0], scaledRate, 0.020, { 0.0, 0.0, 0.0, 0.0 });
    placeLine (tankAllpasses[1], scaledRate, 0.060, { 0.0, 0.006, 0.041, 0.0 });
    placeLine (tankAllpasses[2], scaledRate, 0.030, { 0.0, 0.0, 0.0, 0.0 });
    placeLine (tankAllpasses[3], scaledRate, 0.089, { 0.0, 0.031, 0.011, 0.0 });

    placeLine (tankDelays[0], scaledRate, 0.15, { 0.0, 0.067, 0.011, 0.121 });
    placeLine (tankDelays[1], scaledRate, 0.12, { 0.0, 0.036, 0.089, 0.0 });
    placeLine (tankDelays[2], scaledRate, 0.14, { 0.0, 0.0089, 0.099, 0.0 });
    placeLine (tankDelays[3], scaledRate, 0.11, { 0.0, 0.067, 0.0041, 0.0 });
}

void Reverb::resetEarlyReflections() noexcept
{
    placeLine (earlyReflectionLines[0], settings.sampleRate, 0.089,
               { 0.0, 0.0199, 0.0219, 0.0354, 0.0389, 0.0414, 0.0692, 0.0 });
    placeLine (earlyReflectionLines[1], settings.sampleRate, 0.069,
               { 0.0, 0.0099, 0.011, 0.0182, 0.0189, 0.0213, 0.0431, 0.0 });
}

void Reverb::applyTankFeedbacks() noexcept
{
    tankAllpasses[0].setFeedback (settings.density1);
    tankAllpasses[1].setFeedback (settings.density2);
    tankAllpasses[2].setFeedback (settings.density1);
    tankAllpasses[3].setFeedback (settings.density2);
}

void Reverb::setParameter (Parameter parameter, float value) noexcept
{
    switch (parameter)
    {
        case Parameter::damping: settings.damping = 1.0f - value; break;
        case Parameter::density1: settings.density1 = value; break;
        case Parameter::bandwidth: settings.bandwidth = value; break;
        case Parameter::decay: settings.decay = value; break;
        case Parameter::predelay: settings.predelay = value; break;
        case Parameter::size:
            settings.size = (float) ((double) value * 0.95 + 0.05);
            rescaleTank();
            break;
        case Parameter::gain: settings.gain = value; break;
        case Parameter::mix: settings.mix = value; break;
        case Parameter::earlyMix: settings.earlyMix = value; break;
        default: break;
    }
}

Reverb::RampSteps Reverb::rampSteps (int numSamples) const noexcept
{
    // Every smoothed value moves to its target in equal steps over the block.
    const auto k = (float) (1.0 / numSamples);

    return { (settings.mix - smoothed.mix) * k,
             (float) (((double) settings.bandwidth * 18400.0 + 100.0 - smoothed.bandwidthFrequency) * k),
             (float) (((double) settings.damping * 18400.0 + 100.0 - smoothed.dampingFrequency) * k),
             (settings.predelay * 200.0f * (settings.sampleRate / 1000.0f) - smoothed.predelayLength) * k,
             (float) (((double) (settings.decay * 0.7995f) + 0.005 - smoothed.decay) * k) };
}

bool Reverb::rampsHaveSettled (const RampSteps& steps) const noexcept
{
    return smoothed.mix + steps.mix == smoothed.mix
           && smoothed.bandwidthFrequency + steps.bandwidthFrequency == smoothed.bandwidthFrequency
           && smoothed.dampingFrequency + steps.dampingFrequency == smoothed.dampingFrequency
           && smoothed.predelayLength + steps.predelayLength == smoothed.predelayLength
           && smoothed.decay + steps.decay == smoothed.decay;
}

void Reverb::applyFilterFrequencies() noexcept
{
    for (auto& filter : bandwidthFilters)
        filter.setFrequency (smoothed.bandwidthFrequency);

    for (auto& filter : dampingFilters)
        filter.setFrequency (smoothed.dampingFrequency);
}

bool Reverb::advanceControlCounter() noexcept
{
    const auto due = controlCounter >= controlRate;

    if (due)
        controlCounter = 0;

    ++controlCounter;
    return due;
}

bool Reverb::advanceControlCounter (int numSamples) noexcept
{
    if (numSamples <= 0)
        return false;

    if (controlRate <= 1)
    {
        controlCounter = 1;
        return true;
    }

    // The first update falls after the samples still to count to the rate; from there the
    // counter runs from 1 to the rate and round again.
    const auto beforeFirst = std::max (0, controlRate - controlCounter);

    if (numSamples <= beforeFirst)
    {
        controlCounter += numSamples;
        return false;
    }

    controlCounter = 1 + (numSamples - beforeFirst - 1) % controlRate;
    return true;
}

void Reverb::advanceRamps (const RampSteps& steps) noexcept
{
    smoothed.mix += steps.mix;
    smoothed.bandwidthFrequency += steps.bandwidthFrequency;
    smoothed.dampingFrequency += steps.dampingFrequency;
    smoothed.predelayLength += steps.predelayLength;
    smoothed.decay += steps.decay;

    if (advanceControlCounter())
        applyFilterFrequencies();

    applyRampedSettings();
}

void Reverb::applyRampedSettings() noexcept
{
    predelayLine.setLength (truncateToPlaces (smoothed.predelayLength, reverbBufferSize));
    settings.density2 = (float) juce::jlimit (0.25, 0.5, (double) smoothed.decay + 0.15);
    applyTankFeedbacks();
}

void Reverb::skip (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    const auto steps = rampSteps (numSamples);

    if (! rampsHaveSettled (steps))
    {
        for (int i = 0; i < numSamples; ++i)
            advanceRamps (steps);

        return;
    }

    // No value moves any more: the block moves only the control counter on, and the filters
    // need at most the one update to values they do not follow yet.
    applyRampedSettings();

    if (advanceControlCounter (numSamples)
        && (bandwidthFilters[0].getFrequency() != smoothed.bandwidthFrequency
            || dampingFilters[0].getFrequency() != smoothed.dampingFrequency))
        applyFilterFrequencies();
}

bool Reverb::hasDecayedBelow (float level) const noexcept
{
    // Written so that a NaN anywhere counts as not below.
    const auto below = [level] (float magnitude)
    {
        return magnitude < level;
    };
    const auto linesBelow = [&below] (const auto& lines)
    {
        return std::all_of (lines.begin(), lines.end(),
                            [&below] (const auto& line) { return below (line.peakMagnitude()); });
    };
    const auto filtersBelow = [&below] (const auto& filters)
    {
        return std::all_of (filters.begin(), filters.end(),
                            [&below] (const auto& filter) { return below (filter.peakState()); });
    };

    return below (std::abs (previousLeftTank)) && below (std::abs (previousRightTank))
           && filtersBelow (bandwidthFilters) && filtersBelow (dampingFilters) && below (predelayLine.peakMagnitude())
           && linesBelow (inputDiffusers) && linesBelow (tankAllpasses) && linesBelow (tankDelays)
           && linesBelow (earlyReflectionLines);
}

void Reverb::process (const float* inputLeft, const float* inputRight, float* outputLeft, float* outputRight,
                      int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Settled ramps change nothing from sample to sample but the control counter's count: what
    // they lead to is applied once for the block.
    const auto steps = rampSteps (numSamples);
    const auto settled = rampsHaveSettled (steps);

    if (settled)
        applyRampedSettings();

    if (settled && canProcessInRuns())
    {
        for (int start = 0; start < numSamples; start += maximumRun)
        {
            const auto length = std::min (maximumRun, numSamples - start);
            processRun (inputLeft + start, inputRight + start, outputLeft + start, outputRight + start, length);
        }

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto l = inputLeft[i];
        const auto r = inputRight[i];

        if (! settled)
            advanceRamps (steps);
        else if (advanceControlCounter())
            applyFilterFrequencies();

        // The predelay's output is the sample written before this one, so the tank can run
        // before this sample's band-limited input exists; the four filters then run together.
        auto s = predelayLine.getTap (1);

        for (auto& diffuser : inputDiffusers)
            s = diffuser.process (s);

        auto& [t0, t1, t2, t3] = tankAllpasses;
        auto& [d0, d1, d2, d3] = tankDelays;

        // Each tank half: allpass, delay, damping, allpass, delay, fed by the other half.
        const auto leftDampingInput = d0.process (t0.process (s + previousRightTank));
        const auto rightDampingInput = d2.process (t2.process (s + previousLeftTank));

        const auto [bl, br, leftDamped, rightDamped] = StateVariableFilter::processLowPass<4> (
            { &bandwidthFilters[0], &bandwidthFilters[1], &dampingFilters[0], &dampingFilters[1] },
            { l, r, leftDampingInput, rightDampingInput });

        const auto leftTank = d1.process (t1.process (leftDamped));
        const auto rightTank = d3.process (t3.process (rightDamped));

        auto& e0 = earlyReflectionLines[0];
        const auto e0Taps = readEarlyTaps (e0);
        const auto earlyL =
            earlyReflection (e0.process (bl * 0.5f + br * 0.3f), e0Taps, ((double) bl * 0.4 + (double) br * 0.2) * 0.5);

        auto& e1 = earlyReflectionLines[1];
        const auto e1Taps = readEarlyTaps (e1);
        const auto earlyR =
            earlyReflection (e1.process (bl * 0.3f + br * 0.5f), e1Taps, ((double) bl * 0.2 + (double) br * 0.4) * 0.5);

        predelayLine.process ((br + bl) * 0.5f);

        previousLeftTank = leftTank * smoothed.decay;
        previousRightTank = rightTank * smoothed.decay;

        const auto tankLeft = tankOutput ({ d2.getTap (2), d2.getTap (3), -t3.getTap (2), d3.getTap (2), -d0.getTap (2),
                                            -t1.getTap (2), -d1.getTap (2) });
        const auto tankRight = tankOutput ({ d0.getTap (3), d0.getTap (4), -t1.getTap (3), d1.getTap (3),
                                             -d2.getTap (4), -t3.getTap (3), -d3.getTap (3) });

        const auto wetL = tankLeft * settings.earlyMix + (1.0f - settings.earlyMix) * earlyL;
        const auto wetR = tankRight * settings.earlyMix + (1.0f - settings.earlyMix) * earlyR;

        outputLeft[i] = (l + smoothed.mix * (wetL - l)) * settings.gain;
        outputRight[i] = (r + smoothed.mix * (wetR - r)) * settings.gain;
    }
}

bool Reverb::canProcessInRuns() const noexcept
{
    // The control updates would set the filters to the frequencies they have already, and the
    // tank's outputs for a whole run were written before it: the halves feed each other through
    // them only.
    return bandwidthFilters[0].getFrequency() == smoothed.bandwidthFrequency
           && bandwidthFilters[1].getFrequency() == smoothed.bandwidthFrequency
           && dampingFilters[0].getFrequency() == smoothed.dampingFrequency
           && dampingFilters[1].getFrequency() == smoothed.dampingFrequency
           && std::min (tankDelays[1].getDelay(), tankDelays[3].getDelay()) >= maximumRun;
}

void Reverb::processRun (const float* inputLeft, const float* inputRight, float* outputLeft, float* outputRight,
                         int numSamples) noexcept
{
    // The same steps as sample by sample, each block of the chain over the whole run in turn.
    using Run = std::array<float, (size_t) maximumRun>;
    const auto n = (size_t) numSamples;

    advanceControlCounter (numSamples);

    Run bl, br;

    for (size_t i = 0; i < n; ++i)
    {
        const auto [left, right] = StateVariableFilter::processLowPass<2> (
            { &bandwidthFilters[0], &bandwidthFilters[1] }, { inputLeft[i], inputRight[i] });
        bl[i] = left;
        br[i] = right;
    }

    const auto none = [] (int, const auto&, int) {
    };

    // Each early-reflection line with its taps 3 to 8 read before each step, fed and mixed with
    // the weights of the left or the right side.
    Run earlyL, earlyR;

    const auto early = [&] (EightTapDelayLine& line, float ownWeight, float otherWeight, double directOwn,
                            double directOther, bool isLeft, Run& result)
    {
        Run in, out;
        std::array<Run, 6> taps;

        for (size_t i = 0; i < n; ++i)
            in[i] = isLeft ? bl[i] * ownWeight + br[i] * otherWeight : bl[i] * otherWeight + br[i] * ownWeight;

        line.processRun (in.data(), out.data(), numSamples,
                         [&taps] (int i, const auto& places, int j)
                         {
                             for (size_t k = 0; k < 6; ++k)
                                 taps[k][(size_t) i] = places[k + 2][j];
                         });

        for (size_t i = 0; i < n; ++i)
        {
            const auto direct = isLeft ? (double) bl[i] * directOwn + (double) br[i] * directOther
                                       : (double) bl[i] * directOther + (double) br[i] * directOwn;
            result[i] = earlyReflection (
                out[i], { taps[0][i], taps[1][i], taps[2][i], taps[3][i], taps[4][i], taps[5][i] }, direct * 0.5);
        }
    };

    early (earlyReflectionLines[0], 0.5f, 0.3f, 0.4, 0.2, true, earlyL);
    early (earlyReflectionLines[1], 0.5f, 0.3f, 0.4, 0.2, false, earlyR);

    // The predelay's output is the sample written before this one at the least.
    Run p, s;

    for (size_t i = 0; i < n; ++i)
        p[i] = (br[i] + bl[i]) * 0.5f;

    predelayLine.processRun (p.data(), s.data(), numSamples, none);

    for (auto& diffuser : inputDiffusers)
        diffuser.processRun (s.data(), s.data(), numSamples, none);

    // Plain references rather than structured bindings: the lambdas below reach them.
    auto &t0 = tankAllpasses[0], &t1 = tankAllpasses[1], &t2 = tankAllpasses[2], &t3 = tankAllpasses[3];
    auto &d0 = tankDelays[0], &d1 = tankDelays[1], &d2 = tankDelays[2], &d3 = tankDelays[3];

    // What each half hears of the other: its last tank output, scaled by the decay.
    Run fromRight, fromLeft;
    fromRight[0] = s[0] + previousRightTank;
    fromLeft[0] = s[0] + previousLeftTank;

    for (size_t i = 1; i < n; ++i)
    {
        fromRight[i] = s[i] + d3.peekAhead ((int) i - 1) * smoothed.decay;
        fromLeft[i] = s[i] + d1.peekAhead ((int) i - 1) * smoothed.decay;
    }

    // Taps before each step; the taps after a step are those before the next, and after the
    // last step they are read once the run is over.
    using TapRun = std::array<float, (size_t) maximumRun + 1>;
    // Taps before each step into their runs, and after the last step once the run is over.
    const auto readTaps = [] (auto... tapsAndRuns)
    {
        return [=] (int i, const auto& places, int j)
        {
            (((*tapsAndRuns.second)[(size_t) i] = places[(size_t) tapsAndRuns.first - 1][j]), ...);
        };
    };
    const auto readLastTaps = [n] (const auto& line, auto... tapsAndRuns)
    {
        (((*tapsAndRuns.second)[n] = line.getTap (tapsAndRuns.first)), ...);
    };

    TapRun d0Tap2, d0Tap3, d0Tap4, d2Tap2, d2Tap3, d2Tap4, t1Tap2, t1Tap3, t3Tap2, t3Tap3, d1Tap2, d1Tap3, d3Tap2,
        d3Tap3;
    Run x, leftDampingInput, rightDampingInput;

    t0.processRun (fromRight.data(), x.data(), numSamples, none);
    const auto d0Taps = std::tuple { std::pair { 2, &d0Tap2 }, std::pair { 3, &d0Tap3 }, std::pair { 4, &d0Tap4 } };
    d0.processRun (x.data(), leftDampingInput.data(), numSamples, std::apply (readTaps, d0Taps));
    std::apply ([&] (auto... taps) { readLastTaps (d0, taps...); }, d0Taps);

    t2.processRun (fromLeft.data(), x.data(), numSamples, none);
    const auto d2Taps = std::tuple { std::pair { 2, &d2Tap2 }, std::pair { 3, &d2Tap3 }, std::pair { 4, &d2Tap4 } };
    d2.processRun (x.data(), rightDampingInput.data(), numSamples, std::apply (readTaps, d2Taps));
    std::apply ([&] (auto... taps) { readLastTaps (d2, taps...); }, d2Taps);

    Run leftDamped, rightDamped;

    for (size_t i = 0; i < n; ++i)
    {
        const auto [left, right] = StateVariableFilter::processLowPass<2> (
            { &dampingFilters[0], &dampingFilters[1] }, { leftDampingInput[i], rightDampingInput[i] });
        leftDamped[i] = left;
        rightDamped[i] = right;
    }

    Run leftTank, rightTank;

    t1.processRun (leftDamped.data(), x.data(), numSamples,
                   readTaps (std::pair { 2, &t1Tap2 }, std::pair { 3, &t1Tap3 }));
    readLastTaps (t1, std::pair { 2, &t1Tap2 }, std::pair { 3, &t1Tap3 });
    d1.processRun (x.data(), leftTank.data(), numSamples,
                   readTaps (std::pair { 2, &d1Tap2 }, std::pair { 3, &d1Tap3 }));
    readLastTaps (d1, std::pair { 2, &d1Tap2 }, std::pair { 3, &d1Tap3 });

    t3.processRun (rightDamped.data(), x.data(), numSamples,
                   readTaps (std::pair { 2, &t3Tap2 }, std::pair { 3, &t3Tap3 }));
    readLastTaps (t3, std::pair { 2, &t3Tap2 }, std::pair { 3, &t3Tap3 });
    d3.processRun (x.data(), rightTank.data(), numSamples,
                   readTaps (std::pair { 2, &d3Tap2 }, std::pair { 3, &d3Tap3 }));
    readLastTaps (d3, std::pair { 2, &d3Tap2 }, std::pair { 3, &d3Tap3 });

    previousLeftTank = leftTank[n - 1] * smoothed.decay;
    previousRightTank = rightTank[n - 1] * smoothed.decay;

    for (size_t i = 0; i < n; ++i)
    {
        const auto l = inputLeft[i];
        const auto r = inputRight[i];
        const auto a = i + 1; // after this step
        const auto tankLeft =
            tankOutput ({ d2Tap2[a], d2Tap3[a], -t3Tap2[a], d3Tap2[a], -d0Tap2[a], -t1Tap2[a], -d1Tap2[a] });
        const auto tankRight =
            tankOutput ({ d0Tap3[a], d0Tap4[a], -t1Tap3[a], d1Tap3[a], -d2Tap4[a], -t3Tap3[a], -d3Tap3[a] });

        const auto wetL = tankLeft * settings.earlyMix + (1.0f - settings.earlyMix) * earlyL[i];
        const auto wetR = tankRight * settings.earlyMix + (1.0f - settings.earlyMix) * earlyR[i];

        outputLeft[i] = (l + smoothed.mix * (wetL - l)) * settings.gain;
        outputRight[i] = (r + smoothed.mix * (wetR - r)) * settings.gain;
    }
}
} // namespace orvane
