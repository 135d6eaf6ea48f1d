#pragma once

#include "SharedData.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace quorvel::testing
{
inline juce::Image filledImage (juce::Colour colour, juce::Image::PixelFormat format = juce::Image::ARGB)
{
    juce::Image image (format, 4, 4, false);
    image.clear (image.getBounds(), colour);
    return image;
}

/** Six small images of one colour: passes over them take microseconds. */
inline SharedData::ImageSet smallArt()
{
    SharedData::ImageSet set;
    set.forEach ([] (juce::Image& image) { image = filledImage (juce::Colour (200, 100, 50)); });
    return set;
}

/** The colour a set made from smallArt shows after a pass with these values. */
inline juce::Colour smallArtColourAfter (float brightness, float contrast)
{
    return SharedData::applyBrightnessContrast (filledImage (juce::Colour (200, 100, 50)), brightness, contrast)
        .getPixelAt (0, 0);
}

/** Small art whose next decoding on a JUCE thread (the worker) waits until released, so a test
    can hold a worker pass at its start. */
struct HeldArt
{
    SharedData::ArtSource source()
    {
        return [this]
        {
            if (juce::Thread::getCurrentThread() != nullptr && holdNext.exchange (false))
            {
                entered.signal();
                release.wait (10000);
            }

            return smallArt();
        };
    }

    std::atomic<bool> holdNext { true };
    juce::WaitableEvent entered, release;
};
} // namespace quorvel::testing
