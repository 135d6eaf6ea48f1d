/*
 * Keeps a copy of the transport last passed to update and converts it to JUCE's position info when
 * asked. The copy has no lock, so update and getPosition belong on the same thread, update first.
 * Values whose flag the host left clear stay unset, so a processor can tell "unknown" from zero.
 */
#pragma once

#include "ClapAbi.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace quorvel::clap
{
/** The host's transport of the current block, as the processor's play head. Audio thread. */
class ClapPlayHead : public juce::AudioPlayHead
{
public:
    /** Takes the transport of a block; a null transport means the host sent none. */
    void update (const ::clap::EventTransport* transport) noexcept
    {
        hasTransport = transport != nullptr;

        // Copied because the host's event is only valid during the process call. Without a
        // transport the old values remain, hidden by hasTransport.
        if (hasTransport)
            current = *transport;
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasTransport)
            return {};

        PositionInfo info;
        const auto flags = current.flags;

        if ((flags & ::clap::transportHasTempo) != 0)
            info.setBpm (current.tempo);

        if ((flags & ::clap::transportHasTimeSignature) != 0)
            info.setTimeSignature (TimeSignature { (int) current.timeSigNumerator, (int) current.timeSigDenominator });

        if ((flags & ::clap::transportHasBeatsTimeline) != 0)
        {
            // Fixed point to quarter notes: 8589934592 / 2147483648 gives 4.0.
            info.setPpqPosition ((double) current.songPosBeats / ::clap::beatTimeFactor);
            info.setPpqPositionOfLastBarStart ((double) current.barStart / ::clap::beatTimeFactor);
            info.setBarCount (current.barNumber);
            // Set even when the loop is off; setIsLooping below carries that state.
            info.setLoopPoints (LoopPoints { (double) current.loopStartBeats / ::clap::beatTimeFactor,
                                             (double) current.loopEndBeats / ::clap::beatTimeFactor });
        }

        if ((flags & ::clap::transportHasSecondsTimeline) != 0)
            info.setTimeInSeconds ((double) current.songPosSeconds / ::clap::secTimeFactor);

        info.setIsPlaying ((flags & ::clap::transportIsPlaying) != 0);
        info.setIsRecording ((flags & ::clap::transportIsRecording) != 0);
        info.setIsLooping ((flags & ::clap::transportIsLoopActive) != 0);
        return info;
    }

private:
    ::clap::EventTransport current {};
    bool hasTransport = false;
};
} // namespace quorvel::clap
