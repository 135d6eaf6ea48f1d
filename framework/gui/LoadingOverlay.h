#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** A veil over the whole window with a fixed word and dots that count up on every timer tick,
    shown while the skin is re-rendered. It stays on top of its siblings and takes the clicks
    meant for the window below. The owner starts and stops the timer; the dots carry on from
    where the last run stopped. */
class LoadingOverlay : public juce::Component, public juce::Timer
{
public:
    LoadingOverlay();

    /** The word shown before the dots. */
    static juce::String getWord();

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    juce::String dots;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadingOverlay)
};
} // namespace orvane
