/*
 * Synthesises hand claps from noise in two stages. A recipe is first drawn from the ranges of a
 * style, which fixes the random choices about timing, level and tone as plain numbers, with times
 * in frames. Rendering then filters noise into two bands, shapes one with the burst envelopes and
 * the other with the tail envelope, and adds them. The sum passes a DC blocker, a fade and a final
 * scaling to the recipe's peak.
 */
#include "ClapRenderer.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace samplegen
{
namespace
{
constexpr double framesPerMs = sampleRate / 1000.0;
constexpr int burstAttackFrames = 6;
constexpr int tailAttackFrames = 44;
constexpr int filterSettleFrames = 4096;
constexpr double dcCutoffHz = 40.0;
constexpr double fadeShare = 0.25; // part of the tail over which it is faded to zero
constexpr Span peakDecibels { -2.5, -1.5 };
constexpr Span laterBurstAmplitude { 0.7, 0.95 };
constexpr double burstSpacingJitterMs = 0.8;

// Counts from 1, so the onset frame is already audible: with 6 attack frames it gets 1/6, and full
// level comes at the sixth frame.
double attackRamp (int sinceOnset, int attackFrames)
{
    return std::min (1.0, (double) (sinceOnset + 1) / attackFrames);
}

// Silent before the onset, then a short ramp times an exponential that falls to about 37 % after
// decayFrames frames. The burst's amplitude isn't applied here but through its gain in renderClap.
double burstShape (const ClapRecipe::Burst& burst, int frame)
{
    const auto since = frame - burst.onset;

    if (since < 0)
        return 0.0;

    return attackRamp (since, burstAttackFrames) * std::exp (-since / burst.decayFrames);
}

double tailEnvelope (const ClapRecipe& recipe, int tailStart, int frame)
{
    const auto since = frame - tailStart;

    if (since < 0)
        return 0.0;

    return recipe.tailLevel * attackRamp (since, tailAttackFrames) * std::exp (-since / recipe.tailDecayFrames);
}

// Raised-cosine fade over the end of the tail; zero from the tail end on.
double fadeWindow (int fadeStart, int tailEnd, int frame)
{
    if (frame < fadeStart)
        return 1.0;

    if (frame >= tailEnd)
        return 0.0;

    // Falls from 1 to 0, passing 0.5 halfway. The two returns above leave only frames from
    // fadeStart up to before tailEnd, so the divisor can't be zero here.
    return 0.5 * (1.0 + std::cos (std::numbers::pi * (frame - fadeStart) / (tailEnd - fadeStart)));
}
} // namespace

// All draws advance the same random, so adding, removing or reordering one changes the values that
// later fields receive.
ClapRecipe ClapRecipe::draw (const ClapStyle& style, Random& random)
{
    ClapRecipe recipe;

    const auto numBursts = random.nextInt (style.minBursts, style.maxBursts);
    const auto spacingMs = style.burstSpacingMs.draw (random);
    const auto decayMs = style.burstDecayMs.draw (random);
    auto onsetMs = 0.0;

    for (int i = 0; i < numBursts; ++i)
    {
        // Onsets add up, so the jitter of one gap also shifts the bursts after it. The first burst
        // stays at frame 0.
        if (i > 0)
            onsetMs += spacingMs + random.nextRange (-burstSpacingJitterMs, burstSpacingJitterMs);

        const auto amplitude = i == 0 ? 1.0 : laterBurstAmplitude.draw (random);
        recipe.bursts.push_back ({ (int) std::lround (onsetMs * framesPerMs), amplitude,
                                   decayMs * random.nextRange (0.8, 1.2) * framesPerMs });
    }

    recipe.burstLowHz = style.burstLowHz.draw (random);
    recipe.burstHighHz = style.burstHighHz.draw (random);
    recipe.tailLowHz = style.tailLowHz.draw (random);
    recipe.tailHighHz = style.tailHighHz.draw (random);
    recipe.tailLevel = style.tailLevel.draw (random);
    recipe.tailDecayFrames = style.tailDecaySeconds.draw (random) * sampleRate;
    recipe.tailEnd = (int) std::lround (style.tailEndSeconds.draw (random) * sampleRate);
    // Decibels to a linear factor: -2 dB gives about 0.794.
    recipe.peakGain = std::pow (10.0, peakDecibels.draw (random) / 20.0);
    return recipe;
}

std::vector<double> renderClap (const ClapRecipe& recipe, int numFrames, Random& noise)
{
    BandFilter burstBand (recipe.burstLowHz, recipe.burstHighHz, sampleRate);
    BandFilter tailBand (recipe.tailLowHz, recipe.tailHighHz, sampleRate);

    // Both noise bands start from their steady state, not from a filter at rest.
    for (int i = 0; i < filterSettleFrames; ++i)
    {
        burstBand.process (noise.nextBipolar());
        tailBand.process (noise.nextBipolar());
    }

    std::vector<double> burstNoise ((size_t) numFrames), tailNoise ((size_t) numFrames);
    auto tailPower = 0.0;

    for (size_t i = 0; i < burstNoise.size(); ++i)
    {
        // The bands draw separate noise values, so the tail isn't a filtered copy of the bursts.
        burstNoise[i] = burstBand.process (noise.nextBipolar());
        tailNoise[i] = tailBand.process (noise.nextBipolar());
        tailPower += tailNoise[i] * tailNoise[i];
    }

    // Each burst peaks at exactly its amplitude, so the first hit is the strongest whatever the
    // noise under it; the tail's level is its starting RMS against that hit.
    std::vector<double> burstGains;

    for (const auto& burst : recipe.bursts)
    {
        auto peak = 0.0;

        // The search ends once the envelope has decayed to a thousandth, about seven decay times
        // in. The attack can't end it early, as its first step is already 1/6.
        for (int frame = burst.onset; frame < numFrames && burstShape (burst, frame) > 1.0e-3; ++frame)
            peak = std::max (peak, std::abs (burstNoise[(size_t) frame] * burstShape (burst, frame)));

        // A burst that starts past the buffer finds no peak and gets gain 0 instead of a division
        // by zero.
        burstGains.push_back (peak > 0.0 ? burst.amplitude / peak : 0.0);
    }

    const auto tailGain = tailPower > 0.0 ? 1.0 / std::sqrt (tailPower / numFrames) : 0.0; // unit RMS
    // The tail begins with the last burst, so the recipe must hold at least one.
    const auto tailStart = recipe.bursts.back().onset;
    const auto tailEnd = std::min (recipe.tailEnd, numFrames);
    // With a tail from frame 1000 to 9000, the fade takes the last 2000 frames and starts at 7000.
    const auto fadeStart = tailEnd - (int) ((tailEnd - tailStart) * fadeShare);
    auto dcBlocker = Biquad::highPass (dcCutoffHz, sampleRate);

    std::vector<double> samples ((size_t) numFrames);
    auto peak = 0.0;

    for (int frame = 0; frame < numFrames; ++frame)
    {
        auto bursts = 0.0;

        for (size_t b = 0; b < recipe.bursts.size(); ++b)
            bursts += burstGains[b] * burstShape (recipe.bursts[b], frame);

        const auto tail = tailGain * tailNoise[(size_t) frame] * tailEnvelope (recipe, tailStart, frame);
        // The fade comes after the DC blocker because the filter rings on; in the other order its
        // output would not be exactly zero from tailEnd on.
        const auto sample =
            dcBlocker.process (bursts * burstNoise[(size_t) frame] + tail) * fadeWindow (fadeStart, tailEnd, frame);

        samples[(size_t) frame] = sample;
        peak = std::max (peak, std::abs (sample));
    }

    // Scaling waits for the whole clap, as the peak is known only then. A silent buffer is left as
    // it is.
    if (peak > 0.0)
        for (auto& sample : samples)
            sample *= recipe.peakGain / peak;

    return samples;
}
} // namespace samplegen
