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

private:
    float feedback = 0.5f;
};

using AllpassLine = TapAllpassLine<1>;
using FourTapAllpassLine = TapAllpassLine<4>;
} // namespace orvane
