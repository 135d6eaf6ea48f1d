#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** How the processor asks the user about a custom sample that cannot be found: an asynchronous
    OK/Cancel box, then an asynchronous chooser for one existing file. Both answer on the message
    thread; the processor only keeps what the answer callbacks capture. Tests replace it. */
class SampleLocateUi
{
public:
    virtual ~SampleLocateUi() = default;

    /** Whether the box and the chooser can be shown now; message thread. */
    virtual bool canShowDialogs() const = 0;

    virtual void showSampleNotFound (const juce::String& title, const juce::String& message,
                                     std::function<void (bool locate)> onAnswer) = 0;

    /** The chooser opens at start: a folder, or a file whose folder it shows with its name filled in. */
    virtual void chooseFile (const juce::String& title, const juce::File& start, const juce::String& patterns,
                             std::function<void (const juce::File& chosen)> onChosen) = 0;

    /** Shows a warning box and the framework's file chooser, where a display and a window manager
        let windows be shown; each calls repaintBehind as it closes, as the window's dialogs do. */
    static std::unique_ptr<SampleLocateUi> createDefault (std::function<void()> repaintBehind);
};
