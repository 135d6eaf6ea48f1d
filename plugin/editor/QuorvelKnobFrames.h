#pragma once

#include "OrvaneKnob.h"
#include "QuorvelParameterIndex.h"

namespace quorvel
{
/** The frame rule for the knob of this parameter, so that it shows what plays: the Source
    switch shows the source that sourceFor chooses (its strip runs Custom, QV2, 909, 808) and
    the Repetitions Amount knob the repetitionCount the engine uses (frame k for k repetitions).
    Empty for the other knobs, which split their range evenly over their frames. */
orvane::OrvaneKnob::FrameRule knobFrameRule (parameters::Index index);
} // namespace quorvel
