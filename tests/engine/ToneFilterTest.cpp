/*
 * Checks a two-channel biquad filter by its coefficients, its frequency response and its sample
 * output. Frequency and gain glide to their targets over a ramp set in prepare, and processing
 * channel 0 is what moves the glide, so the tests call channel 0 before channel 1 in each frame.
 * setFrequency takes hertz, while setParameters and the working frequency use a fraction of the
 * sample rate. Many tests begin with a settled filter, set new targets, and then compare the
 * working values or coefficients with a formula, exactly where a glide must land and within a
 * tolerance elsewhere.
 */
#include "ToneFilter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <complex>

using Type = ToneFilter::Type;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

/** A filter already settled at the given settings, with no glide pending. */
ToneFilter settledFilter (ToneFilter::Type type, double frequencyHz, double q, double gainDecibels, double sampleRate)
{
    ToneFilter filter;
    filter.setParameters (type, frequencyHz / sampleRate, q, gainDecibels);
    filter.setFrequency (frequencyHz);
    // Comes last because prepare ends any glide on its target and calculates the coefficients for
    // the new rate; the targets must be in place by then.
    filter.prepare (sampleRate, 0.01f);
    return filter;
}

// Evaluates the transfer function on the unit circle, where 0 is DC and 0.5 is Nyquist. The
// feedback terms are added in the denominator, so a1 and a2 carry the sign of that form, and the
// leading 1 means the coefficients are already normalised.
double magnitudeAt (const ToneFilter& filter, double normalisedFrequency)
{
    const auto& c = filter.getCoefficients();
    const auto z1 = std::polar (1.0, -2.0 * pi * normalisedFrequency);
    const auto z2 = z1 * z1;
    return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
}

/** Steady-state gain for a sine, measured on channel 0 after the filter has settled. */
double measuredSineGain (ToneFilter& filter, double frequencyHz, double sampleRate)
{
    // A quarter of a second lets the transient die away, along with any state left by earlier
    // input. At 48000 Hz that is 12000 frames, or 250 cycles of a 1000 Hz sine.
    const int settle = (int) sampleRate / 4;
    const int measure = (int) sampleRate / 4;
    double inputEnergy = 0.0, outputEnergy = 0.0;

    for (int n = 0; n < settle + measure; ++n)
    {
        const auto x = (float) std::sin (2.0 * pi * frequencyHz * n / sampleRate);
        const auto y = filter.process (x, 0);

        if (n >= settle)
        {
            inputEnergy += (double) x * x;
            outputEnergy += (double) y * y;
        }
    }

    // Energy goes with the square of amplitude, so the root of the ratio is the amplitude gain.
    // Input and output are summed over the same frames, so the length cancels.
    return std::sqrt (outputEnergy / inputEnergy);
}
} // namespace

TEST (ToneFilter, FreshFilterPassesSignalUnchanged)
{
    // No prepare and no settings: a default filter must already be usable. The exact comparison
    // rules out even rounding, and the two different signals show that the channels do not mix.
    ToneFilter filter;
    juce::Random random (7);

    for (int n = 0; n < 500; ++n)
    {
        const auto left = random.nextFloat() * 2.0f - 1.0f;
        const auto right = random.nextFloat() * 2.0f - 1.0f;
        EXPECT_EQ (filter.process (left, 0), left);
        EXPECT_EQ (filter.process (right, 1), right);
    }
}

TEST (ToneFilter, PeakGainAtCentreEqualsSetGain)
{
    for (const auto gainDb : { 6.0, -6.0, 12.0, -12.0 })
    {
        auto filter = settledFilter (Type::peak, 1000.0, 0.707, gainDb, 48000.0);
        const auto measured = juce::Decibels::gainToDecibels (measuredSineGain (filter, 1000.0, 48000.0));
        EXPECT_NEAR (measured, gainDb, 0.05) << "gain " << gainDb;
    }
}

TEST (ToneFilter, LowShelfCutsThirtyDecibelsAtDcAndLeavesHighEnd)
{
    const double sampleRate = 44100.0;
    auto filter = settledFilter (Type::lowShelf, 100.0, 0.7, -30.0, sampleRate);

    float dc = 0.0f;
    for (int n = 0; n < 44100; ++n)
        dc = filter.process (1.0f, 0);

    // After a second of constant 1 the output is the DC gain itself, about 0.0316 for -30 dB.
    EXPECT_NEAR (juce::Decibels::gainToDecibels ((double) dc), -30.0, 0.01);
    // The same filter goes on with its DC state, which fades during the settling part of the
    // measurement.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (measuredSineGain (filter, 15000.0, sampleRate)), 0.0, 0.05);
}

TEST (ToneFilter, ResponsesOfEveryTypeAtDcCentreAndNyquist)
{
    struct Case
    {
        ToneFilter::Type type;
        double gainDb, dc, centre, nyquist;
    };

    const double boost = juce::Decibels::decibelsToGain (9.0);
    // At the corner the shelf's numerator has squared magnitude V * V + 1 and its denominator 2.
    // For 9 dB, V is about 2.818 and the corner gain about 2.115, which is not half the decibels.
    const double corner = std::sqrt ((boost * boost + 1.0) / 2.0); // shelf gain at its corner frequency
    // Gains here are linear. The cut rows are the reciprocals of the boost rows, so a cut undoes a
    // boost of the same size.
    const Case cases[] = {
        { Type::lowPass, 0.0, 1.0, 0.707, 0.0 }, // -3 dB at the cut-off with Q 0.707
        { Type::highPass, 0.0, 0.0, 0.707, 1.0 },
        { Type::bandPass, 0.0, 0.0, 1.0, 0.0 }, // unity at the centre
        { Type::notch, 0.0, 1.0, 0.0, 1.0 },
        { Type::peak, 9.0, 1.0, boost, 1.0 },
        { Type::lowShelf, 9.0, boost, corner, 1.0 },
        { Type::highShelf, 9.0, 1.0, corner, boost },
        { Type::lowShelf, -9.0, 1.0 / boost, 1.0 / corner, 1.0 },
        { Type::highShelf, -9.0, 1.0, 1.0 / corner, 1.0 / boost },
    };

    for (const auto& c : cases)
    {
        const auto filter = settledFilter (c.type, 2000.0, 0.707, c.gainDb, 44100.0);
        const auto centre = 2000.0 / 44100.0;
        EXPECT_NEAR (magnitudeAt (filter, 1.0e-9), c.dc, 1.0e-3) << "type " << (int) c.type << " gain " << c.gainDb;
        EXPECT_NEAR (magnitudeAt (filter, centre), c.centre, 2.0e-3) << "type " << (int) c.type << " gain " << c.gainDb;
        EXPECT_NEAR (magnitudeAt (filter, 0.4999999), c.nyquist, 1.0e-3)
            << "type " << (int) c.type << " gain " << c.gainDb;
    }
}

TEST (ToneFilter, ZeroGainPeakAndShelvesAreTransparent)
{
    for (const auto type : { Type::peak, Type::lowShelf, Type::highShelf })
    {
        const auto filter = settledFilter (type, 3000.0, 0.707, 0.0, 44100.0);

        // One frequency well below the centre, the centre itself, and one well above it.
        for (const auto f : { 0.001, 3000.0 / 44100.0, 0.3 })
            EXPECT_NEAR (magnitudeAt (filter, f), 1.0, 1.0e-9) << "type " << (int) type;
    }
}

TEST (ToneFilter, GlideLandsOnTargetAfterExactlyTheRampFrames)
{
    struct Case
    {
        double sampleRate;
        int frames;
    };

    // The ramp is 0.01f seconds, and that float lies just under 0.01. The products 440.99999 and
    // 479.99999 are cut to whole frames, which gives 440 and 479 rather than 441 and 480.
    for (const auto& c : { Case { 44100.0, 440 }, Case { 48000.0, 479 } })
    {
        auto filter = settledFilter (Type::peak, 1000.0, 0.707, 0.0, c.sampleRate);
        filter.setParameters (Type::peak, 1000.0 / c.sampleRate, 0.707, 6.0);
        filter.setFrequency (4000.0);

        // Held by value, so it keeps the last frame's coefficients while the filter moves on.
        auto previous = filter.getCoefficients();

        for (int frame = 1; frame <= c.frames; ++frame)
        {
            // Channel 0 advances the glide and channel 1 then uses the same coefficients, so one
            // pass of this loop is one frame.
            filter.process (0.0f, 0);
            filter.process (0.0f, 1);

            const auto& now = filter.getCoefficients();
            // The coefficients must change on every frame of the ramp, including the last; updates
            // in blocks would fail here.
            EXPECT_NE (now.b0, previous.b0) << "frame " << frame;
            previous = now;

            if (frame < c.frames)
            {
                ASSERT_TRUE (filter.isGliding()) << "frame " << frame;
                ASSERT_NE (filter.getWorkingGain(), 6.0) << "frame " << frame;
            }
        }

        EXPECT_FALSE (filter.isGliding());
        // Exact equality: the last step must land on the target, not merely near it.
        EXPECT_EQ (filter.getWorkingGain(), 6.0);
        EXPECT_EQ (filter.getWorkingFrequency(), 4000.0 / c.sampleRate);

        const auto settled = filter.getCoefficients();
        // Further frames must leave the coefficients alone once the glide has ended.
        for (int frame = 0; frame < 10; ++frame)
            filter.process (0.5f, 0);

        EXPECT_EQ (filter.getCoefficients().b0, settled.b0);
        EXPECT_EQ (filter.getCoefficients().a1, settled.a1);
    }
}

TEST (ToneFilter, FrequencyIsClampedToOneHertzAndTheMaximum)
{
    struct Case
    {
        double sampleRate, requested, stored;
    };

    // The floor is 1 Hz, also for negative requests. The ceiling is 22000 Hz when the rate allows
    // it; at 40000 Hz Nyquist is 20000, so it drops to 19998.
    const Case cases[] = {
        { 44100.0, 0.5, 1.0 },         { 44100.0, -20.0, 1.0 },     { 48000.0, 30000.0, 22000.0 },
        { 40000.0, 30000.0, 19998.0 }, { 44100.0, 5000.0, 5000.0 },
    };

    for (const auto& c : cases)
    {
        ToneFilter filter;
        filter.prepare (c.sampleRate, 0.01f);
        filter.setFrequency (c.requested);
        EXPECT_EQ (filter.getFrequency(), c.stored) << c.requested << " Hz at " << c.sampleRate;
    }
}

TEST (ToneFilter, WorkingValuesAreClampedAndKept)
{
    struct Case
    {
        double frequency, q, storedFrequency, storedQ;
    };

    // Frequencies are fractions of the sample rate. The design uses tan (pi * f), which has its
    // pole at 0.5, so the upper limit stays just below that.
    const Case cases[] = {
        { 0.6, 20.0, 0.49999999, 10.0 },
        { 1.0e-12, 0.01, 4.0e-8, 0.1 },
        { 0.1, 2.0, 0.1, 2.0 },
    };

    for (const auto& c : cases)
    {
        ToneFilter filter;
        filter.setParameters (Type::lowPass, c.frequency, c.q, 0.0);
        // The limited values are written back, so the getters report what the calculation used and
        // not what was asked for.
        filter.computeCoefficients();
        EXPECT_EQ (filter.getWorkingFrequency(), c.storedFrequency);
        EXPECT_EQ (filter.getWorkingQ(), c.storedQ);
    }
}

TEST (ToneFilter, UnknownTypeKeepsCoefficients)
{
    auto filter = settledFilter (Type::peak, 1500.0, 0.707, 6.0, 44100.0);
    const auto before = filter.getCoefficients();

    // The cast makes a type that no design case handles. Frequency, Q and gain change as well, so
    // any calculation that went through would show in the coefficients.
    filter.setParameters (static_cast<Type> (7), 0.2, 3.0, -12.0);
    filter.computeCoefficients();

    const auto& after = filter.getCoefficients();
    EXPECT_EQ (after.b0, before.b0);
    EXPECT_EQ (after.b1, before.b1);
    EXPECT_EQ (after.b2, before.b2);
    EXPECT_EQ (after.a1, before.a1);
    EXPECT_EQ (after.a2, before.a2);
}

TEST (ToneFilter, ChannelOneAloneNeverAdvancesTheSmoothers)
{
    auto filter = settledFilter (Type::peak, 1000.0, 0.707, 0.0, 44100.0);
    filter.setParameters (Type::peak, 1000.0 / 44100.0, 0.707, 6.0);

    // 1000 frames is more than twice the 440-frame ramp, yet the gain must not move, because
    // channel 1 only follows the coefficients that channel 0 set.
    for (int n = 0; n < 1000; ++n)
        filter.process (0.25f, 1);

    EXPECT_TRUE (filter.isGliding());
    EXPECT_EQ (filter.getWorkingGain(), 0.0);

    filter.process (0.25f, 0);
    // One frame on channel 0 is one step of the ramp: 6 dB over 440 frames, about 0.0136 dB.
    EXPECT_NEAR (filter.getWorkingGain(), 6.0 / 440.0, 1.0e-12);
}

TEST (ToneFilter, SetParametersReachesCoefficientsOnlyThroughACalculation)
{
    auto filter = settledFilter (Type::peak, 1000.0, 0.707, 6.0, 44100.0);
    const auto before = filter.getCoefficients();

    // Frequency and Q go straight into the working values; nothing is calculated yet.
    filter.setParameters (Type::lowPass, 5000.0 / 44100.0, 2.0, 6.0);
    EXPECT_EQ (filter.getCoefficients().b0, before.b0);
    EXPECT_FALSE (filter.isGliding());

    // reset calculates from the working values: a low-pass at 5 kHz with Q 2.
    filter.reset();
    // The textbook low-pass design with Q 2: k is about 0.372, so b0 is about 0.105 and a2 about
    // 0.719.
    const auto k = std::tan (pi * 5000.0 / 44100.0);
    const auto n = 1.0 / (1.0 + k / 2.0 + k * k);
    EXPECT_NEAR (filter.getCoefficients().b0, k * k * n, 1.0e-12);
    EXPECT_NEAR (filter.getCoefficients().a2, (1.0 - k / 2.0 + k * k) * n, 1.0e-12);
}

TEST (ToneFilter, PrepareStopsGlidesAndClearsState)
{
    ToneFilter filter;
    filter.prepare (44100.0, 0.01f);
    filter.setFrequency (3000.0);
    // The glide must have begun before the second prepare, or the checks after it would prove
    // nothing.
    filter.process (1.0f, 0);
    EXPECT_TRUE (filter.isGliding());

    filter.prepare (96000.0, 0.01f);
    EXPECT_FALSE (filter.isGliding());
    // The target in hertz survives the change of rate and is reached at once: 3000 / 96000 =
    // 0.03125.
    EXPECT_EQ (filter.getWorkingFrequency(), 3000.0 / 96000.0);
    EXPECT_EQ (filter.getMaximumFrequency(), 22000.0);
}

TEST (ToneFilter, GlidingCoefficientsMatchTheDirectFormulaEveryFrame)
{
    // Glides of frequency and gain, alone and together, crossing 0 dB, retargeted mid-way and
    // reaching the top frequency; each frame's coefficients against tan and pow taken anew.
    struct Glide
    {
        double fromHz, toHz, fromDb, toDb;
    };

    // The rows from -12 to 12 dB and from 9 to -6 dB cross zero, where boost and cut forms change
    // over. The one to 30000 Hz runs into the frequency ceiling.
    const Glide glides[] = {
        { 500.0, 12000.0, 3.0, 3.0 },   { 12000.0, 500.0, 12.0, 12.0 },  { 1000.0, 1000.0, -12.0, 12.0 },
        { 1000.0, 1000.0, 9.0, -6.0 },  { 100.0, 30000.0, -30.0, -3.0 }, { 20000.0, 40.0, 6.0, -9.0 },
        { 250.0, 126.0, -30.0, -30.0 },
    };

    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto type : { Type::lowPass, Type::highPass, Type::bandPass, Type::notch, Type::peak, Type::lowShelf,
                                 Type::highShelf })
        {
            for (const auto& glide : glides)
            {
                auto filter = settledFilter (type, glide.fromHz, 0.707, glide.fromDb, rate);
                filter.setFrequency (glide.toHz);
                filter.setGain (glide.toDb);

                // Covers three ramp lengths. The new target comes at 3 ms and its ramp ends near
                // 13 ms, so the rest checks the settled filter.
                for (int frame = 0; frame < (int) (0.03 * rate); ++frame)
                {
                    // A new target a third of the way through restarts both ramps from where they are.
                    if (frame == (int) (0.003 * rate))
                    {
                        filter.setFrequency (glide.fromHz);
                        filter.setGain (glide.fromDb * 0.5);
                    }

                    // Silence is enough, since the coefficients depend on the glide and not on the
                    // signal.
                    filter.process (0.0f, 0);
                    filter.process (0.0f, 1);

                    const auto f = filter.getWorkingFrequency();
                    const auto g = filter.getWorkingGain();
                    // The design takes the size of the gain as a factor of at least 1 and the
                    // direction as a separate flag: -6 dB gives about 1.995 with the flag false.
                    const auto v = std::pow (10.0, std::abs (g) / 20.0);
                    ToneFilter::Coefficients direct;
                    ASSERT_TRUE (ToneFilter::design (type, std::tan (pi * f), v, std::sqrt (2.0 * v),
                                                     filter.getWorkingQ(), g >= 0.0, direct));

                    const auto& c = filter.getCoefficients();

                    for (const auto& [glided, exact] : { std::pair { c.b0, direct.b0 },
                                                         { c.b1, direct.b1 },
                                                         { c.b2, direct.b2 },
                                                         { c.a1, direct.a1 },
                                                         { c.a2, direct.a2 } })
                    {
                        // The error is relative for coefficients above 1 in size and absolute
                        // below that, so values near zero do not demand impossible precision.
                        ASSERT_LT (std::abs (glided - exact) / std::max (1.0, std::abs (exact)), 1.0e-11)
                            << "type " << (int) type << " at " << rate << " Hz, frame " << frame;
                    }
                }
            }
        }
    }
}

TEST (ToneFilter, SkippedFramesLeaveTheGlideWhereFilteredFramesDo)
{
    // The counts cover a single frame, part of the ramp, exactly its 440 frames, and a skip well
    // past its end.
    for (const auto numFrames : { 1, 63, 440, 1000 })
    {
        auto filtered = settledFilter (Type::lowShelf, 100.0, 0.7, -30.0, 44100.0);
        auto skipped = settledFilter (Type::lowShelf, 100.0, 0.7, -30.0, 44100.0);

        for (auto* filter : { &filtered, &skipped })
        {
            filter->setFrequency (250.0);
            filter->setGain (-20.0);
        }

        for (int i = 0; i < numFrames; ++i)
        {
            filtered.process (0.0f, 0);
            filtered.process (0.0f, 1);
        }

        skipped.skipFrames (numFrames);
        // skipFrames moves the working values, so the coefficients are calculated here before they
        // are compared.
        skipped.computeCoefficients();

        // The working values must match exactly, so a skip has to round as the single steps do;
        // the coefficients below may differ by rounding.
        EXPECT_EQ (skipped.getWorkingFrequency(), filtered.getWorkingFrequency()) << numFrames;
        EXPECT_EQ (skipped.getWorkingGain(), filtered.getWorkingGain()) << numFrames;
        EXPECT_EQ (skipped.isGliding(), filtered.isGliding()) << numFrames;

        const auto& a = filtered.getCoefficients();
        const auto& b = skipped.getCoefficients();

        for (const auto& [x, y] :
             { std::pair { a.b0, b.b0 }, { a.b1, b.b1 }, { a.b2, b.b2 }, { a.a1, b.a1 }, { a.a2, b.a2 } })
            EXPECT_NEAR (x, y, 1.0e-12 * std::max (1.0, std::abs (x))) << numFrames;
    }
}

TEST (ToneFilter, DecayedStateIsBelowTheLevelOnBothChannels)
{
    auto filter = settledFilter (Type::lowShelf, 100.0, 0.7, -30.0, 44100.0);
    // A prepared filter that has had no input holds no state, so it counts as decayed.
    EXPECT_TRUE (filter.hasDecayedBelow (1.0e-8));

    // Only channel 1 gets a sample, so a check that looked at channel 0 alone would wrongly report
    // silence.
    filter.process (0.5f, 1);
    EXPECT_FALSE (filter.hasDecayedBelow (1.0e-8));

    // One second of zeros is long enough for this 100 Hz shelf to ring down below the level.
    for (int i = 0; i < 44100; ++i)
        filter.process (0.0f, 1);

    EXPECT_TRUE (filter.hasDecayedBelow (1.0e-8));
}
