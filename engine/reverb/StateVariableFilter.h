#pragma once

#include "PeakMagnitude.h"

#include <array>
#include <cstddef>

namespace orvane
{
/** A Chamberlin state-variable filter run four times per sample (its own rate is four times
    the audio rate), so it stays accurate up to high cut-offs. */
class StateVariableFilter
{
public:
    enum class Output
    {
        lowPass,
        highPass,
        bandPass,
        notch
    };

    StateVariableFilter() noexcept;

    /** Sets the filter's own rate, recomputes the coefficient and clears the state. */
    void prepare (float newFilterSampleRate) noexcept;

    void setFrequency (float newFrequency) noexcept;
    void setOutput (Output newOutput) noexcept { output = newOutput; }

    /** The four steps one after the other; the reference form of processLowPass. */
    float process (float input) noexcept
    {
        float high = 0.0f;

        for (int i = 0; i < 4; ++i)
        {
            low = (float) ((double) low + (double) (f * band) + offsetAgainstDenormals);
            high = input - low - q * band;
            band = band + f * high;
        }

        switch (output)
        {
            case Output::highPass: return high;
            case Output::bandPass: return band;
            case Output::notch: return low + high;
            case Output::lowPass: break;
        }

        return low;
    }

    /** The low-pass output of the four steps as one linear map of the state and the input
        (the steps' exact equivalent, computed in double), for several filters at once: two
        multiply-adds on each filter's path from sample to sample instead of four dependent steps. */
    template <std::size_t N>
    static std::array<float, N> processLowPass (const std::array<StateVariableFilter*, N>& filters,
                                                const std::array<float, N>& inputs) noexcept
    {
        std::array<float, N> outputs;

        for (std::size_t n = 0; n < N; ++n)
        {
            auto& filter = *filters[n];
            const auto& m = filter.fourSteps;
            const auto low = (double) filter.low, band = (double) filter.band, x = (double) inputs[n];
            filter.low = (float) (m.lowFromLow * low + m.lowFromBand * band + m.lowFromInput * x + m.lowOffset);
            filter.band = (float) (m.bandFromLow * low + m.bandFromBand * band + m.bandFromInput * x + m.bandOffset);
            outputs[n] = filter.low;
        }

        return outputs;
    }

    /** The larger magnitude of the two state values. */
    float peakState() const noexcept
    {
        const float state[] { low, band };
        return peakMagnitude (state, 2);
    }

    float getFilterSampleRate() const noexcept { return filterSampleRate; }
    float getFrequency() const noexcept { return frequency; }
    float getCoefficient() const noexcept { return f; }
    float getQ() const noexcept { return q; }

    /** Largest coefficient kept for a damping q: the iteration's poles leave the unit circle
        at sqrt (q² + 4) − q, and a small margin keeps the tail decaying. */
    static float maximumStableCoefficient (float damping) noexcept;

private:
    /** The four steps as (low, band) := M (low, band) + N × input + offsets. */
    struct FourSteps
    {
        double lowFromLow = 1.0, lowFromBand = 0.0, lowFromInput = 0.0, lowOffset = 0.0;
        double bandFromLow = 0.0, bandFromBand = 1.0, bandFromInput = 0.0, bandOffset = 0.0;
    };

    /** Added to low at every step, so that a decaying filter never reaches denormal numbers. */
    static constexpr double offsetAgainstDenormals = 1.0e-25;

    void updateCoefficient() noexcept;

    float filterSampleRate = 176400.0f;
    float frequency = 1000.0f;
    float q = 2.0f;
    float f = 0.0f;
    float low = 0.0f;
    float band = 0.0f;
    FourSteps fourSteps;
    Output output = Output::lowPass;
};
} // namespace orvane
