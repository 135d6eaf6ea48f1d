/*
 * Filters a signal one sample at a time to a band between two frequencies. Each section gets its
 * coefficients once, from a cutoff and a sample rate, and then carries two state values from
 * sample to sample. Samples must therefore arrive in order, and each signal needs a filter of its
 * own.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace samplegen
{
// Second-order Butterworth sections (bilinear transform), transposed direct form II in double.
class Biquad
{
public:
    // The numerator coefficients add up to zero, so a constant input dies away to nothing.
    static Biquad highPass (double cutoffHz, double sampleRate)
    {
        const auto [cosW, alpha] = prewarp (cutoffHz, sampleRate);
        const auto a0 = 1.0 + alpha;
        return { (1.0 + cosW) / (2.0 * a0), -(1.0 + cosW) / a0, (1.0 + cosW) / (2.0 * a0), -2.0 * cosW / a0,
                 (1.0 - alpha) / a0 };
    }

    // Gain at 0 Hz is 1. With the cutoff at a quarter of the sample rate, cosW is 0 and alpha
    // 0.7071, giving b0 0.2929, b1 0.5858 and a2 0.1716.
    static Biquad lowPass (double cutoffHz, double sampleRate)
    {
        const auto [cosW, alpha] = prewarp (cutoffHz, sampleRate);
        const auto a0 = 1.0 + alpha;
        return { (1.0 - cosW) / (2.0 * a0), (1.0 - cosW) / a0, (1.0 - cosW) / (2.0 * a0), -2.0 * cosW / a0,
                 (1.0 - alpha) / a0 };
    }

    double process (double x)
    {
        const auto y = b0 * x + z1;
        // z1 needs the z2 of the previous sample, so it must be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

private:
    Biquad (double nb0, double nb1, double nb2, double na1, double na2)
        : b0 (nb0),
          b1 (nb1),
          b2 (nb2),
          a1 (na1),
          a2 (na2)
    {
    }

    struct Prewarped
    {
        double cosW, alpha;
    };

    static Prewarped prewarp (double cutoffHz, double sampleRate)
    {
        const auto w = 2.0 * std::numbers::pi * cutoffHz / sampleRate;
        return { std::cos (w), std::sin (w) / std::numbers::sqrt2 }; // alpha = sin w / 2Q, Q = 1/sqrt 2
    }

    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
};

// A band of fourth-order slopes on both sides: two high-pass then two low-pass sections.
class BandFilter
{
public:
    // Two equal sections in a row halve the level at each cutoff, about 6 dB down, since one alone
    // gives 0.7071 there.
    BandFilter (double lowHz, double highHz, double sampleRate)
        : sections { Biquad::highPass (lowHz, sampleRate), Biquad::highPass (lowHz, sampleRate),
                     Biquad::lowPass (highHz, sampleRate), Biquad::lowPass (highHz, sampleRate) }
    {
    }

    double process (double x)
    {
        for (auto& section : sections)
            x = section.process (x);

        return x;
    }

private:
    Biquad sections[4];
};
} // namespace samplegen
