#pragma once

#include "reverb/TapBuffer.h"

namespace orvane
{
/** A plain delay: each step returns the sample under tap 1 and stores the input there. */
template <int NumTaps>
class TapDelayLine : public TapBuffer<NumTaps>
{
public:
    float process (float input) noexcept
    {
        const auto output = this->getTap (1);
        this->writeAndAdvance (input);
        return output;
    }

    /** n steps, output[i] being step i's result; before each step, tapsBefore (i, places, j)
        may read any tap k as it stands then, at places[k - 1][j]. */
    template <typename TapsBefore>
    void processRun (const float* input, float* output, int n, TapsBefore&& tapsBefore) noexcept
    {
        this->stepRun (input, output, n, tapsBefore,
                       [] (float& place, float x)
                       {
                           const auto y = place;
                           place = x;
                           return y;
                       });
    }
};

using DelayLine = TapDelayLine<1>;
using FourTapDelayLine = TapDelayLine<4>;
using EightTapDelayLine = TapDelayLine<8>;

//==============================================================================
/** A Schroeder allpass on tap 1 of its buffer; the other taps only read. */
template <int NumTaps>
class TapAllpassLine : public TapBuffer<NumTaps>
{
public:
    void setFeedback (float newFeedback) noexcept { feedback = newFeedback; }
    float getFeedback() const noexcept { return feedback; }

    float process (float input) noexcept
    {
        const auto output = this->getTap (1) - feedback * input;
        this->writeAndAdvance (output * feedback + input);
        return output;
    }

    /** n steps, as TapDelayLine::processRun. */
    template <typename TapsBefore>
    void processRun (const float* input, float* output, int n, TapsBefore&& tapsBefore) noexcept
    {
        this->stepRun (input, output, n, tapsBefore,
                       [this] (float& place, float x)
                       {
                           const auto y = place - feedback * x;
                           place = y * feedback + x;
                           return y;
                       });
    }

private:
    float feedback = 0.5f;
};

using AllpassLine = TapAllpassLine<1>;
using FourTapAllpassLine = TapAllpassLine<4>;
} // namespace orvane
