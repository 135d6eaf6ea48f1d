#pragma once

#include "Random.h"

#include <cstdint>
#include <vector>

namespace samplegen
{
constexpr int sampleRate = 44100;

/** A range that a sample's setting is drawn from. */
struct Span
{
    double low, high;

    double draw (Random& random) const { return random.nextRange (low, high); }
};

/** The character of a sample set; every sample draws its own settings from these spans. */
struct ClapStyle
{
    int minBursts, maxBursts;
    Span burstSpacingMs, burstDecayMs;
    Span burstLowHz, burstHighHz;
    Span tailLowHz, tailHighHz;
    Span tailLevel, tailDecaySeconds, tailEndSeconds;
};

/** The settings of one clap, drawn from a style. */
struct ClapRecipe
{
    struct Burst
    {
        int onset;
        double amplitude;
        double decayFrames;
    };

    std::vector<Burst> bursts;
    double burstLowHz, burstHighHz;
    double tailLowHz, tailHighHz;
    double tailLevel, tailDecayFrames;
    int tailEnd;
    double peakGain;

    static ClapRecipe draw (const ClapStyle& style, Random& random);
};

/** Renders a clap of numFrames frames: a cluster of noise bursts from frame 0 followed by a
    band-passed noise tail that fades to exact zeros at the recipe's tail end. */
std::vector<double> renderClap (const ClapRecipe& recipe, int numFrames, Random& noise);
} // namespace samplegen
