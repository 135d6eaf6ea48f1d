/*
 * Runs the whole reverb and checks its line lengths, parameter ramps, sound and recovery. Settings
 * hold the targets that setParameter() and the configuration write; processing moves the smoothed
 * values towards them, and the filters pick these up at the control rate. The tests therefore
 * often process a block between setting a parameter and reading its effect. Where internal state
 * is hard to read, two equally configured reverbs get the same input and their outputs are
 * compared.
 */
#include "Reverb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using orvane::Reverb;
using Parameter = Reverb::Parameter;

namespace
{
// Both channels have the same length and start at zero, so a freshly made one also serves as a
// block of silence.
struct Stereo
{
    explicit Stereo (size_t numSamples) : left (numSamples, 0.0f), right (numSamples, 0.0f) {}

    std::vector<float> left, right;
};

/** The reverb is several megabytes: always on the heap. */
std::unique_ptr<Reverb> configuredReverb (double sampleRate)
{
    // No block is processed here, so the smoothed values are still at their start and have yet to
    // move to the configured targets.
    auto reverb = std::make_unique<Reverb>();
    reverb->configureForProcessor (sampleRate);
    return reverb;
}

// Feeds the signal in consecutive blocks, the last one shorter if the length does not divide
// evenly. The reverb's state carries over between blocks and between calls, so a later call
// continues the earlier sound. blockSize must be positive, or the loop would not advance.
Stereo processInBlocks (Reverb& reverb, const Stereo& input, int blockSize = 256)
{
    Stereo output (input.left.size());

    for (size_t start = 0; start < input.left.size(); start += (size_t) blockSize)
    {
        const auto n = (int) std::min ((size_t) blockSize, input.left.size() - start);
        reverb.process (input.left.data() + start, input.right.data() + start, output.left.data() + start,
                        output.right.data() + start, n);
    }

    return output;
}

// The same seed gives the same samples, which lets twin reverbs receive identical input. Values
// lie from -1 up to just below 1, and the channels differ because they draw in turn.
Stereo noise (size_t numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    Stereo signal (numSamples);

    for (size_t i = 0; i < numSamples; ++i)
    {
        signal.left[i] = random.nextFloat() * 2.0f - 1.0f;
        signal.right[i] = random.nextFloat() * 2.0f - 1.0f;
    }

    return signal;
}

// Sums squares over start up to but not including end, in double so that small tail samples are
// not lost beside larger ones.
double energy (const std::vector<float>& samples, size_t start, size_t end)
{
    double sum = 0.0;

    for (auto i = start; i < end; ++i)
        sum += (double) samples[i] * samples[i];

    return sum;
}

float peak (const std::vector<float>& samples)
{
    float largest = 0.0f;

    for (auto s : samples)
        largest = std::max (largest, std::abs (s));

    return largest;
}
} // namespace

TEST (Reverb, TankLengthsAndTapsFollowRateAndSize)
{
    struct Case
    {
        double rate;
        std::array<int, 4> allpassLengths, delayLengths;
        int t1Tap2, t1Tap3, d0Tap2, d0Tap3, d0Tap4;
    };

    // The first tank delay is 6615 samples at 44.1 kHz and full size; 6615 * 0.525 = 3472.875 is
    // truncated to 3472. At 48 kHz the exact product is 7200 * 0.525 = 3780, and the expected 3779
    // comes from a float result just below it. Rounding instead of truncating would break these
    // numbers.
    for (const auto& c :
         { Case { 44100.0, { 463, 1389, 694, 2060 }, { 3472, 2778, 3241, 2546 }, 138, 949, 1551, 254, 2801 },
           Case { 48000.0, { 503, 1511, 755, 2242 }, { 3779, 3023, 3527, 2771 }, 151, 1033, 1688, 277, 3049 } })
    {
        SCOPED_TRACE (c.rate);
        const auto reverb = configuredReverb (c.rate);
        EXPECT_EQ (reverb->getSettings().size, 0.525f);

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (reverb->getTankAllpass (i).getLength(), c.allpassLengths[(size_t) i]) << "T" << i;
            EXPECT_EQ (reverb->getTankDelay (i).getLength(), c.delayLengths[(size_t) i]) << "D" << i;
            EXPECT_EQ (reverb->getTankAllpass (i).getTapIndex (1), 0);
            EXPECT_EQ (reverb->getTankDelay (i).getTapIndex (1), 0);
        }

        const auto& t1 = reverb->getTankAllpass (1);
        EXPECT_EQ (t1.getTapIndex (2), c.t1Tap2);
        EXPECT_EQ (t1.getTapIndex (3), c.t1Tap3);
        EXPECT_EQ (t1.getTapIndex (4), 0);

        const auto& d0 = reverb->getTankDelay (0);
        EXPECT_EQ (d0.getTapIndex (2), c.d0Tap2);
        EXPECT_EQ (d0.getTapIndex (3), c.d0Tap3);
        EXPECT_EQ (d0.getTapIndex (4), c.d0Tap4);
    }
}

TEST (Reverb, InputDiffusersAndEarlyLinesAt48k)
{
    const auto reverb = configuredReverb (48000.0);
    const std::array<int, 4> lengths { 230, 172, 609, 446 };
    const std::array<float, 4> feedbacks { 0.75f, 0.75f, 0.625f, 0.625f };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (reverb->getInputDiffuser (i).getLength(), lengths[(size_t) i]);
        EXPECT_EQ (reverb->getInputDiffuser (i).getFeedback(), feedbacks[(size_t) i]);
    }

    // This length follows the rate alone: 89 ms is 4272 samples at 48 kHz and 3924.9, truncated to
    // 3924, at 44.1 kHz. Size does not enter, as the size test below also checks.
    const auto& e0 = reverb->getEarlyReflectionLine (0);
    EXPECT_EQ (e0.getLength(), 4272);
    const std::array<int, 8> e0Taps { 0, 955, 1051, 1699, 1867, 1987, 3321, 0 };

    // Taps are numbered from 1 and the array from 0, hence the shift by one.
    for (int tap = 1; tap <= 8; ++tap)
        EXPECT_EQ (e0.getTapIndex (tap), e0Taps[(size_t) (tap - 1)]) << tap;

    EXPECT_EQ (reverb->getEarlyReflectionLine (1).getLength(), 3312);
    EXPECT_EQ (reverb->getPredelayLine().getLength(), 0);
}

TEST (Reverb, SizeZeroShortensOnlyTheTankToATwentieth)
{
    const auto reverb = configuredReverb (44100.0);
    reverb->setParameter (Parameter::size, 1.0f);

    std::array<int, 4> fullAllpass {}, fullDelay {};

    for (int i = 0; i < 4; ++i)
    {
        fullAllpass[(size_t) i] = reverb->getTankAllpass (i).getLength();
        fullDelay[(size_t) i] = reverb->getTankDelay (i).getLength();
    }

    // 0.15 s at 44.1 kHz, the unscaled length from which the other sizes follow.
    EXPECT_EQ (fullDelay[0], 6615);

    // Fill every line, so that the rescale's clearing shows.
    const auto input = noise (8192, 1);
    processInBlocks (*reverb, input);

    reverb->setParameter (Parameter::size, 0.0f);
    // Size 0 maps to 0.05 and not to 0, so the tank keeps a usable length.
    EXPECT_FLOAT_EQ (reverb->getSettings().size, 0.05f);

    for (int i = 0; i < 4; ++i)
    {
        const auto& allpass = reverb->getTankAllpass (i);
        const auto& delay = reverb->getTankDelay (i);
        // Both lengths were truncated separately, so they may differ from the exact ratio by up to
        // a sample: 6615 / 20 is 330.75, while the line can hold just 330.
        EXPECT_NEAR (allpass.getLength(), fullAllpass[(size_t) i] / 20.0, 1.0) << "T" << i;
        EXPECT_NEAR (delay.getLength(), fullDelay[(size_t) i] / 20.0, 1.0) << "D" << i;

        for (int tap = 1; tap <= 4; ++tap)
        {
            EXPECT_EQ (allpass.getTap (tap), 0.0f);
            EXPECT_EQ (delay.getTap (tap), 0.0f);
        }
    }

    // Everything outside the tank keeps its lengths, contents and feedbacks.
    EXPECT_EQ (reverb->getEarlyReflectionLine (0).getLength(), 3924);
    EXPECT_EQ (reverb->getEarlyReflectionLine (1).getLength(), 3042);
    EXPECT_NE (reverb->getEarlyReflectionLine (0).getTap (3), 0.0f);
    EXPECT_EQ (reverb->getInputDiffuser (2).getLength(), 560);
    // A newly constructed allpass has a feedback of 0.5, so these two checks would notice a
    // rescale that rebuilt the lines without restoring their feedbacks.
    EXPECT_EQ (reverb->getTankAllpass (1).getFeedback(), reverb->getSettings().density2);
    EXPECT_EQ (reverb->getTankAllpass (0).getFeedback(), 0.4f);
}

TEST (Reverb, ProcessorConfigurationTargets)
{
    const auto reverb = configuredReverb (44100.0);
    const auto& settings = reverb->getSettings();

    EXPECT_EQ (settings.sampleRate, 44100.0f);
    // 44100 / 1000, truncated. It counts samples between filter updates.
    EXPECT_EQ (reverb->getControlRate(), 44);
    EXPECT_EQ (settings.damping, 0.9f);
    EXPECT_EQ (settings.density1, 0.4f);
    EXPECT_EQ (settings.bandwidth, 0.8f);
    EXPECT_EQ (settings.decay, 0.4f);
    EXPECT_EQ (settings.predelay, 0.0f);
    EXPECT_EQ (settings.gain, 1.0f);
    EXPECT_EQ (settings.mix, 0.35f);
    EXPECT_EQ (settings.earlyMix, 0.75f);

    // Nothing ramps before the first block.
    EXPECT_EQ (reverb->getSmoothedValues().mix, 0.0f);
    EXPECT_EQ (reverb->getSmoothedValues().decay, 0.0f);

    // A one-sample block lands every smoothed value on its target.
    const float silence = 0.0f;
    float outL = 1.0f, outR = 1.0f;
    reverb->process (&silence, &silence, &outL, &outR, 1);

    const auto& smoothed = reverb->getSmoothedValues();
    // Both frequencies fit 100 + 18400 * x: damping 0.9 gives 16660 Hz and bandwidth 0.8 gives
    // 14820 Hz.
    EXPECT_FLOAT_EQ (smoothed.dampingFrequency, 16660.0f);
    EXPECT_FLOAT_EQ (smoothed.bandwidthFrequency, 14820.0f);
    EXPECT_FLOAT_EQ (smoothed.decay, 0.3248f);
    EXPECT_EQ (smoothed.predelayLength, 0.0f);
    EXPECT_EQ (smoothed.mix, 0.35f);
    // Derived from the smoothed decay and not from its target: 0.3248 + 0.15 = 0.4748. That is why
    // it is read after the block, and why allpasses 1 and 3 must have received it by then.
    EXPECT_FLOAT_EQ (settings.density2, 0.4748f);
    EXPECT_EQ (reverb->getTankAllpass (1).getFeedback(), settings.density2);
    EXPECT_EQ (reverb->getTankAllpass (3).getFeedback(), settings.density2);
    EXPECT_EQ (reverb->getTankAllpass (2).getFeedback(), 0.4f);

    EXPECT_EQ (configuredReverb (48000.0)->getControlRate(), 48);
}

TEST (Reverb, FiltersFollowTheSmoothedFrequenciesAtTheControlRate)
{
    const auto reverb = configuredReverb (44100.0);
    // Four times 44100: the filters are set up for a rate four times that of the samples.
    EXPECT_EQ (reverb->getDampingFilter (0).getFilterSampleRate(), 176400.0f);

    // 44 samples equal the control rate, and the update comes after that, so the filter still
    // shows its initial 1000 Hz.
    const auto input = noise (44, 2);
    processInBlocks (*reverb, input, 441);
    EXPECT_EQ (reverb->getDampingFilter (0).getFrequency(), 1000.0f); // not yet at the control rate

    // The smoothed frequencies reached their targets in the first block. These 441 samples cross
    // the control rate several times, so the filters now take the targets over.
    Stereo block (441);
    processInBlocks (*reverb, block, 441);

    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_NEAR (reverb->getDampingFilter (channel).getFrequency(), 16660.0f, 0.5f);
        EXPECT_NEAR (reverb->getBandwidthFilter (channel).getFrequency(), 14820.0f, 0.5f);
    }
}

TEST (Reverb, LeftImpulseReachesBothOutputs)
{
    const auto reverb = configuredReverb (44100.0);
    Stereo input (44100);
    input.left[1000] = 1.0f;

    const auto output = processInBlocks (*reverb, input);

    EXPECT_GT (energy (output.right, 1000, output.right.size()), 1.0e-3);
    // Starts one sample after the impulse, because the dry signal passes it straight through at
    // 1000 and would satisfy the check without any reverb. The right input is silent, so there the
    // count may start at 1000.
    EXPECT_GT (energy (output.left, 1001, output.left.size()), 1.0e-3);
    EXPECT_LT (energy (output.right, 0, 1000), 1.0e-30); // only the filters' anti-denormal offset
}

TEST (Reverb, TailDecays)
{
    const auto reverb = configuredReverb (44100.0);
    reverb->setParameter (Parameter::mix, 1.0f); // wet only

    // A quarter of a second at 44.1 kHz, so twelve windows make three seconds.
    constexpr size_t window = 11025;
    Stereo input (window * 12);
    const auto burst = noise (2048, 3);
    std::copy (burst.left.begin(), burst.left.end(), input.left.begin());
    std::copy (burst.right.begin(), burst.right.end(), input.right.begin());

    const auto output = processInBlocks (*reverb, input);

    // Window 0 holds the burst itself and is left out; the comparison starts with the pure tail.
    const auto first = energy (output.left, window, 2 * window) + energy (output.right, window, 2 * window);
    EXPECT_GT (first, 1.0e-3);
    auto previous = first;

    for (size_t w = 2; w < 12; ++w)
    {
        const auto current =
            energy (output.left, w * window, (w + 1) * window) + energy (output.right, w * window, (w + 1) * window);
        EXPECT_LT (current, previous) << "window " << w;
        previous = current;
    }

    // After the loop, previous is the energy of the last window. A factor of 1e-6 in energy is a
    // fall of 60 dB, here within ten windows or 2.5 seconds.
    EXPECT_LT (previous, first * 1.0e-6);
}

TEST (Reverb, SilenceAfterReset)
{
    const Stereo silence (44100);

    const auto fresh = configuredReverb (44100.0);
    // A tiny bound instead of zero, since the filters' offset keeps even a silent reverb from
    // giving exact zeros.
    EXPECT_LT (peak (processInBlocks (*fresh, silence).left), 1.0e-20f);

    const auto excited = configuredReverb (44100.0);
    processInBlocks (*excited, noise (22050, 4));
    // Makes sure there was something to clear; otherwise the checks after reset() would pass on an
    // idle tank.
    ASSERT_NE (excited->getPreviousLeftTank(), 0.0f);
    excited->reset();

    EXPECT_EQ (excited->getPreviousLeftTank(), 0.0f);
    EXPECT_EQ (excited->getPreviousRightTank(), 0.0f);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (excited->getTankDelay (i).getTap (2), 0.0f);

    const auto output = processInBlocks (*excited, silence);
    EXPECT_LT (std::max (peak (output.left), peak (output.right)), 1.0e-20f);
}

TEST (Reverb, ResetRecoversFromNonFiniteInput)
{
    const auto reverb = configuredReverb (44100.0);

    // The same reverb takes both values, so the second round also starts from a state that reset()
    // had to clean.
    for (const auto poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        auto input = noise (4410, 8);
        input.left[100] = poison;
        const auto poisoned = processInBlocks (*reverb, input);
        // The sum is non-finite if either channel is, and even infinity minus infinity gives NaN.
        // The last sample comes 4309 after the poisoned one, which shows that the state and not
        // just the passing input is affected.
        ASSERT_FALSE (std::isfinite (poisoned.left.back() + poisoned.right.back())) << "the tank carries it on";

        // One NaN left in a line or filter would circulate through the feedback and reach the
        // output within the following second.
        reverb->reset();
        const auto output = processInBlocks (*reverb, noise (44100, 9));

        for (const auto* channel : { &output.left, &output.right })
            EXPECT_TRUE (std::all_of (channel->begin(), channel->end(), [] (float x) { return std::isfinite (x); }));
    }
}

TEST (Reverb, ZeroSampleBlockChangesNothing)
{
    const auto a = configuredReverb (44100.0);
    const auto b = configuredReverb (44100.0);
    const auto first = noise (3000, 5);
    processInBlocks (*a, first);
    processInBlocks (*b, first);

    float untouched = 7.0f;
    // With a count of 0 the null inputs must not be read, and the outputs must not be written.
    a->process (nullptr, nullptr, &untouched, &untouched, 0);
    EXPECT_EQ (untouched, 7.0f);

    // The getters do not show all the state. Playing the same noise through both and demanding
    // equal samples would reveal a tap, ramp or counter that the empty block had moved.
    const auto second = noise (3000, 6);
    const auto outA = processInBlocks (*a, second);
    const auto outB = processInBlocks (*b, second);
    EXPECT_EQ (outA.left, outB.left);
    EXPECT_EQ (outA.right, outB.right);
}

TEST (Reverb, MixZeroAndGainOneReturnTheInput)
{
    const auto input = noise (4096, 7);

    // The smoothed mix starts at 0, so with mix 0 it never moves.
    const auto fresh = configuredReverb (44100.0);
    // Set before any block runs: start and target are both 0, so the dry signal comes back bit for
    // bit.
    fresh->setParameter (Parameter::mix, 0.0f);
    const auto exact = processInBlocks (*fresh, input);
    EXPECT_EQ (exact.left, input.left);
    EXPECT_EQ (exact.right, input.right);

    // After a ramp from 0.35 down to 0 the input comes back once the ramp has ended.
    const auto ramped = configuredReverb (44100.0);
    processInBlocks (*ramped, input, 512);
    ramped->setParameter (Parameter::mix, 0.0f);
    processInBlocks (*ramped, input, 512);
    // The ramp adds rounded steps and may end a hair away from 0. The remaining wet share is why
    // the output below is compared with a tolerance and not for equality.
    EXPECT_NEAR (ramped->getSmoothedValues().mix, 0.0f, 1.0e-6f);

    const auto output = processInBlocks (*ramped, input, 512);

    for (size_t i = 0; i < input.left.size(); ++i)
    {
        ASSERT_NEAR (output.left[i], input.left[i], 1.0e-5f) << i;
        ASSERT_NEAR (output.right[i], input.right[i], 1.0e-5f) << i;
    }
}

TEST (Reverb, StaysFiniteAtLowSampleRates)
{
    // At 8 kHz the filters run at 32 kHz, so the damping target of 16660 Hz lies above half their
    // rate. The coefficient then has to be limited.
    for (auto rate : { 8000.0, 11025.0, 22050.0, 24000.0, 30000.0 })
    {
        SCOPED_TRACE (rate);
        const auto reverb = configuredReverb (rate);
        const auto output = processInBlocks (*reverb, noise ((size_t) rate * 5, 8), 512);

        for (size_t i = 0; i < output.left.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (output.left[i]) && std::isfinite (output.right[i])) << i;
            // Five seconds of noise would let an unstable loop grow; the bound catches that while
            // the values are still finite.
            ASSERT_LT (std::max (std::abs (output.left[i]), std::abs (output.right[i])), 100.0f) << i;
        }

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_LT (reverb->getDampingFilter (channel).getCoefficient(), std::sqrt (8.0f) - 2.0f);
    }
}

TEST (Reverb, OddRatesAndSizesStayInsideTheBuffers)
{
    const auto input = noise (4096, 9);

    // At rate 0 the lengths and the control rate are all 0, and processing must cope without
    // dividing by them or waiting for an update.
    const auto silentRate = configuredReverb (0.0);
    EXPECT_EQ (silentRate->getControlRate(), 0);
    EXPECT_EQ (silentRate->getTankDelay (0).getLength(), 0);
    const auto atZero = processInBlocks (*silentRate, input);

    for (size_t i = 0; i < atZero.left.size(); ++i)
        ASSERT_TRUE (std::isfinite (atZero.left[i]) && std::isfinite (atZero.right[i])) << i;

    // 1000 asks for lengths far beyond the buffer and -1 for negative ones. They must be clamped
    // to the buffer size and to 0, with the taps kept inside as well.
    for (auto size : { 1000.0f, -1.0f })
    {
        SCOPED_TRACE (size);
        const auto reverb = configuredReverb (44100.0);
        reverb->setParameter (Parameter::size, size);

        for (int i = 0; i < 4; ++i)
            for (int tap = 1; tap <= 4; ++tap)
            {
                EXPECT_LT (reverb->getTankDelay (i).getTapIndex (tap), orvane::reverbBufferSize);
                EXPECT_GE (reverb->getTankDelay (i).getTapIndex (tap), 0);
                EXPECT_LT (reverb->getTankAllpass (i).getTapIndex (tap), orvane::reverbBufferSize);
            }

        EXPECT_EQ (reverb->getTankDelay (0).getLength(), size > 0.0f ? orvane::reverbBufferSize : 0);

        const auto output = processInBlocks (*reverb, input);

        for (size_t i = 0; i < output.left.size(); ++i)
            ASSERT_TRUE (std::isfinite (output.left[i]) && std::isfinite (output.right[i])) << i;
    }
}

TEST (Reverb, PredelayFollowsItsSmoothedLength)
{
    const auto reverb = configuredReverb (48000.0);
    reverb->setParameter (Parameter::predelay, 0.5f); // 100 ms

    const Stereo silence (480);
    processInBlocks (*reverb, silence, 480);
    EXPECT_NEAR (reverb->getSmoothedValues().predelayLength, 4800.0f, 0.1f);
    // The line takes a whole number of samples, so a smoothed length just under 4800 may give
    // 4799.
    EXPECT_NEAR (reverb->getPredelayLine().getLength(), 4800, 1);
}

TEST (Reverb, PrepareTakesTheNewRate)
{
    const auto reverb = configuredReverb (44100.0);
    // Fills the lines and moves the ramps first, so that the clearing done by prepare() can be
    // seen.
    processInBlocks (*reverb, noise (4096, 10));

    reverb->prepare (96000.0);
    EXPECT_EQ (reverb->getControlRate(), 96);
    EXPECT_EQ (reverb->getBandwidthFilter (1).getFilterSampleRate(), 384000.0f);
    // Twice the 230 samples of 48 kHz. The tank delay below gives 0.15 * 96000 * 0.525 = 7560,
    // again truncated from just under it to 7559.
    EXPECT_EQ (reverb->getInputDiffuser (0).getLength(), 460);
    EXPECT_EQ (reverb->getTankDelay (0).getLength(), 7559);
    EXPECT_EQ (reverb->getTankDelay (0).getTap (1), 0.0f);
    // prepare() changes the rate but keeps the parameters set before it.
    EXPECT_EQ (reverb->getSettings().mix, 0.35f);
}

TEST (Reverb, OnceDecayedBelowALevelItsOutputStaysBelowTenTimesIt)
{
    // A burst through the house settings with the wet signal only, at the rates the processor
    // meets; the check is true within seconds and what follows stays far below audibility.
    constexpr float level = 1.0e-8f;

    for (const auto rate : { 44100.0, 96000.0 })
    {
        const auto reverb = configuredReverb (rate);
        reverb->setParameter (Parameter::mix, 1.0f);
        processInBlocks (*reverb, noise (4096, 5));

        const Stereo silence (512);
        int blocks = 0;

        // Gives up after ten seconds of audio, 861 blocks at 44.1 kHz, so a tail that does not die
        // fails the assertion below instead of looping forever.
        while (! reverb->hasDecayedBelow (level) && blocks < (int) (10.0 * rate / 512))
        {
            processInBlocks (*reverb, silence, 512);
            ++blocks;
        }

        ASSERT_TRUE (reverb->hasDecayedBelow (level)) << rate;
        // Directly after the burst the check must still say no; true at once would mean it
        // overlooks what the lines hold.
        EXPECT_GT (blocks, 0);

        // Five more seconds give anything the check missed deep in a long line the time to reach
        // the output.
        const auto after = processInBlocks (*reverb, Stereo ((size_t) (5.0 * rate)), 512);
        EXPECT_LT (std::max (peak (after.left), peak (after.right)), 10.0f * level) << rate;
    }
}

TEST (Reverb, NonFiniteStateIsNeverDecayed)
{
    const auto reverb = configuredReverb (44100.0);
    // A fresh reverb counts as decayed, so the false below comes from the NaN alone.
    ASSERT_TRUE (reverb->hasDecayedBelow (1.0e-8f));

    Stereo input (64);
    // Comparisons with NaN are false, so a check that merely looks for a value above the level
    // would find none and report silence.
    input.left[3] = std::numeric_limits<float>::quiet_NaN();
    processInBlocks (*reverb, input, 64);
    EXPECT_FALSE (reverb->hasDecayedBelow (1.0e-8f));
}

TEST (Reverb, SkippedBlocksMoveTheRampsAsProcessedSilenceDoes)
{
    // Right after construction the ramps still run; skipping blocks of uneven sizes must leave
    // them, the filters and the feedback where processing silence leaves them.
    const auto processed = configuredReverb (48000.0);
    const auto skipped = configuredReverb (48000.0);

    // 37 and 3 are below the control rate of 48, so the count towards the next filter update must
    // carry over from one skip to the next. 512 and 700 contain several updates and leave a
    // remainder.
    for (const auto numSamples : { 1, 512, 37, 700, 64, 3, 512, 512, 128 })
    {
        processInBlocks (*processed, Stereo ((size_t) numSamples), numSamples);
        skipped->skip (numSamples);

        const auto& a = processed->getSmoothedValues();
        const auto& b = skipped->getSmoothedValues();
        // Compared for equality: skip() has to arrive at the same rounded floats as processing
        // sample by sample, or the difference would build up over many blocks.
        ASSERT_EQ (a.mix, b.mix);
        ASSERT_EQ (a.bandwidthFrequency, b.bandwidthFrequency);
        ASSERT_EQ (a.dampingFrequency, b.dampingFrequency);
        ASSERT_EQ (a.predelayLength, b.predelayLength);
        ASSERT_EQ (a.decay, b.decay);

        for (int channel = 0; channel < 2; ++channel)
        {
            // Equal coefficients show that the filters were updated at the same samples, not just
            // that the ramps agree.
            ASSERT_EQ (processed->getBandwidthFilter (channel).getCoefficient(),
                       skipped->getBandwidthFilter (channel).getCoefficient());
            ASSERT_EQ (processed->getDampingFilter (channel).getCoefficient(),
                       skipped->getDampingFilter (channel).getCoefficient());
        }

        ASSERT_EQ (processed->getTankAllpass (1).getFeedback(), skipped->getTankAllpass (1).getFeedback());
    }

    // From there both give the same sound (the processed one also kept its silence).
    const auto input = noise (2048, 6);
    const auto a = processInBlocks (*processed, input, 512);
    const auto b = processInBlocks (*skipped, input, 512);

    for (size_t i = 0; i < a.left.size(); ++i)
    {
        // Not compared for equality, because the processed reverb still holds the faint offset its
        // filters left in the lines.
        ASSERT_NEAR (a.left[i], b.left[i], 1.0e-12f) << i;
        ASSERT_NEAR (a.right[i], b.right[i], 1.0e-12f) << i;
    }
}
