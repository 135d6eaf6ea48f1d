#pragma once

#include "PeakMagnitude.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

#if JUCE_USE_SSE_INTRINSICS
#include <emmintrin.h>
#endif

namespace orvane
{
/** Places in every delay buffer of the reverb: enough for its longest line at the highest
    sample rate the processor accepts. */
inline constexpr int reverbBufferSize = 96000;

/** A length or index in samples, truncated toward zero and limited to [0, maximum];
    a NaN or negative count gives 0. */
inline int truncateToPlaces (double samples, int maximum) noexcept
{
    if (! (samples > 0.0))
        return 0;

    return samples >= (double) maximum ? maximum : (int) samples;
}

//==============================================================================
/** A fixed circular buffer with NumTaps read positions. Tap 1 is the write position;
    every tap advances by one place per step and wraps to 0 when it reaches the length.
    A length of 0 or 1 therefore delays by one sample. */
template <int NumTaps>
class TapBuffer
{
public:
    static_assert (NumTaps >= 1);

    static constexpr int numTaps = NumTaps;

    /** Silences the buffer and puts every tap at place 0. */
    void clear() noexcept
    {
        buffer.fill (0.0f);
        indices.fill (0);
    }

    /** Number of places in use, limited to [0, reverbBufferSize]. */
    void setLength (int newLength) noexcept { length = juce::jlimit (0, reverbBufferSize, newLength); }
    int getLength() const noexcept { return length; }

    /** Places a tap (1 to NumTaps). Taps may lie beyond the length (they wrap at their next
        step) but always inside the buffer. */
    void setTapIndex (int tapNumber, int index) noexcept
    {
        indices[(size_t) (tapNumber - 1)] = juce::jlimit (0, reverbBufferSize - 1, index);
    }

    int getTapIndex (int tapNumber) const noexcept { return indices[(size_t) (tapNumber - 1)]; }

    /** The largest magnitude held in the places a step or a tap can read. */
    float peakMagnitude() const noexcept
    {
        auto extent = std::max (length, 1);

        for (auto index : indices)
            extent = std::max (extent, index + 1);

        return orvane::peakMagnitude (buffer.data(), extent);
    }

    /** The sample that tap 1 will be over after the given number of steps (fewer than
        getDelay()), which those steps leave as it is. */
    float peekAhead (int steps) const noexcept
    {
        auto index = indices[0] + steps;

        if (index >= length)
            index = length > 0 ? index - length : 0;

        return buffer[(size_t) index];
    }

    /** Steps between writing a sample and reading it back at tap 1. */
    int getDelay() const noexcept { return std::max (length, 1); }

    /** The sample under a tap (1 to NumTaps). */
    float getTap (int tapNumber) const noexcept { return buffer[(size_t) indices[(size_t) (tapNumber - 1)]]; }

protected:
    /** Steps n samples in stretches within which no tap wraps: stretch (places, first, count)
        gets every tap's place in the buffer and handles `count` steps from sample `first` on,
        place k + j being tap k's at the stretch's step j. The taps then advance past them. */
    template <typename Stretch>
    void stepInStretches (int n, Stretch&& stretch) noexcept
    {
        for (int first = 0; first < n;)
        {
            auto count = n - first;

            // A tap at or past the length wraps at its next step.
            for (auto index : indices)
                count = std::min (count, std::max (1, length - index));

            std::array<float*, (size_t) NumTaps> places;

            for (size_t tap = 0; tap < indices.size(); ++tap)
                places[tap] = buffer.data() + indices[tap];

            stretch (places, first, count);

            for (auto& index : indices)
                if ((index += count) >= length)
                    index = 0;

            first += count;
        }
    }

    /** n steps of a line: output[i] := step (the place under tap 1, input[i]), which also
        writes that place; tapsBefore (i, places, j) reads taps before each step. */
    template <typename TapsBefore, typename Step>
    void stepRun (const float* input, float* output, int n, TapsBefore& tapsBefore, Step&& step) noexcept
    {
        stepInStretches (n,
                         [&] (const auto& places, int first, int count)
                         {
                             for (int j = 0; j < count; ++j)
                             {
                                 tapsBefore (first + j, places, j);
                                 output[first + j] = step (places[0][j], input[first + j]);
                             }
                         });
    }

    /** Writes at tap 1, then advances every tap. */
    void writeAndAdvance (float value) noexcept
    {
        buffer[(size_t) indices[0]] = value;

#if JUCE_USE_SSE_INTRINSICS
        if constexpr (NumTaps % 4 == 0)
        {
            // Four taps at a time: each index + 1, or 0 where that reaches the length.
            const auto one = _mm_set1_epi32 (1);
            const auto limit = _mm_set1_epi32 (length);

            for (size_t tap = 0; tap < indices.size(); tap += 4)
            {
                auto* four = reinterpret_cast<__m128i*> (indices.data() + tap);
                const auto next = _mm_add_epi32 (_mm_loadu_si128 (four), one);
                _mm_storeu_si128 (four, _mm_and_si128 (next, _mm_cmplt_epi32 (next, limit)));
            }

            return;
        }
#endif

        for (auto& index : indices)
            if (++index >= length)
                index = 0;
    }

private:
    std::array<float, (size_t) reverbBufferSize> buffer {};
    std::array<int, (size_t) NumTaps> indices {};
    int length = reverbBufferSize - 1;
};
} // namespace orvane
