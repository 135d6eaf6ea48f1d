/*
 * Chooses how a knob's value becomes a strip frame: two parameters get a rule built on the
 * parameters' own mapping functions, and any other index gets an empty one.
 */
#include "QuorvelKnobFrames.h"

#include "QuorvelParameters.h"

namespace quorvel
{
orvane::OrvaneKnob::FrameRule knobFrameRule (parameters::Index index)
{
    if (index == parameters::source)
        return [] (double value)
        {
            return (int) parameters::sourceCustom - (int) parameters::sourceFor ((float) value);
        };

    if (index == parameters::repetitionsAmount)
        return [] (double value)
        {
            return parameters::repetitionCount ((float) value);
        };

    return {};
}
} // namespace quorvel
