#pragma once

#include "EditorSizeConstrainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

class QuorvelProcessor;
class QuorvelPluginWindow;

/** The editor the host shows for one instance: it holds the main window, laid out at its
    logical size and scaled as a whole to fill the editor. The host and a corner grip resize it
    at a fixed aspect ratio; the scale is kept in the processor's window size and saved to the
    product settings shortly after a change. A double click on the grip goes back to 100 %.

    Its one timer tells its two jobs apart by the interval: a pending save, or a pending reset
    followed by a save. Message thread only. */
class QuorvelEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit QuorvelEditor (QuorvelProcessor& processorToUse);
    ~QuorvelEditor() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    QuorvelPluginWindow& getWindow() const noexcept { return *window; }
    juce::Component* getResizeGrip() const noexcept { return resizableCorner.get(); }

    static constexpr int logicalWidth = 620;
    static constexpr int logicalHeight = 485;
    static constexpr int minimumWidth = 310, minimumHeight = 242;
    static constexpr int maximumWidth = 1240, maximumHeight = 970;
    static constexpr double minimumScale = 0.5, maximumScale = 2.0;
    static constexpr int saveDelayMilliseconds = 1500;
    static constexpr int resetDelayMilliseconds = 100;
    static constexpr juce::uint32 backgroundColour = 0xff2c2c2d;

private:
    EditorSizeConstrainer sizeConstrainer;
    std::unique_ptr<QuorvelPluginWindow> window;
    QuorvelProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelEditor)
};
