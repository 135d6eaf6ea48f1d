#pragma once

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

    float process (float input) noexcept
    {
        for (int i = 0; i < 4; ++i)
        {
            low = (float) ((double) low + (double) (f * band) + 1.0e-25);
            high = input - low - q * band;
            band = band + f * high;
            notch = low + high;
        }

        return selectedOutput();
    }

    /** Runs several filters on one sample each, in lockstep: every filter computes exactly as
        process() does, but the independent chains of four steps overlap in the processor. */
    template <std::size_t N>
    static std::array<float, N> processTogether (const std::array<StateVariableFilter*, N>& filters,
                                                 const std::array<float, N>& inputs) noexcept
    {
        std::array<float, N> low, high, band, coefficient, damping;

        for (std::size_t n = 0; n < N; ++n)
        {
            low[n] = filters[n]->low;
            band[n] = filters[n]->band;
            coefficient[n] = filters[n]->f;
            damping[n] = filters[n]->q;
        }

        for (int i = 0; i < 4; ++i)
        {
            for (std::size_t n = 0; n < N; ++n)
            {
                low[n] = (float) ((double) low[n] + (double) (coefficient[n] * band[n]) + 1.0e-25);
                high[n] = inputs[n] - low[n] - damping[n] * band[n];
                band[n] = band[n] + coefficient[n] * high[n];
            }
        }

        std::array<float, N> outputs;

        for (std::size_t n = 0; n < N; ++n)
        {
            auto& filter = *filters[n];
            filter.low = low[n];
            filter.high = high[n];
            filter.band = band[n];
            filter.notch = low[n] + high[n];
            outputs[n] = filter.selectedOutput();
        }

        return outputs;
    }

    float getFilterSampleRate() const noexcept { return filterSampleRate; }
    float getFrequency() const noexcept { return frequency; }
    float getCoefficient() const noexcept { return f; }
    float getQ() const noexcept { return q; }

    /** Largest coefficient kept for a damping q: the iteration's poles leave the unit circle
        at sqrt (q² + 4) − q, and a small margin keeps the tail decaying. */
    static float maximumStableCoefficient (float damping) noexcept;

private:
    void updateCoefficient() noexcept;

    float selectedOutput() const noexcept
    {
        switch (output)
        {
            case Output::highPass: return high;
            case Output::bandPass: return band;
            case Output::notch: return notch;
            case Output::lowPass: break;
        }

        return low;
    }

    float filterSampleRate = 176400.0f;
    float frequency = 1000.0f;
    float q = 2.0f;
    float f = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    float band = 0.0f;
    float notch = 0.0f;
    Output output = Output::lowPass;
};
} // namespace orvane
