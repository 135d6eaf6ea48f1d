#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** How the main window shows its dialogs: asynchronous message boxes and one file chooser at a
    time. Answers arrive later on the message thread; the window acts on one only while it still
    exists. Where no window can be shown (no display, or no window manager) nothing opens and no
    answer comes. Tests replace it and answer directly. */
class WindowDialogs
{
public:
    virtual ~WindowDialogs() = default;

    struct FileRequest
    {
        juce::String title;
        juce::File initialLocation;
        juce::String patterns;
        int flags = 0; // juce::FileBrowserComponent::FileChooserFlags
    };

    /** Opens a file chooser in place of the one still open, whose answer then never comes.
        onChosen gets the chosen file, or File() when the dialog was cancelled. */
    virtual void chooseFile (const FileRequest& request, std::function<void (const juce::File&)> onChosen) = 0;

    /** A box with the one default button. */
    virtual void showMessage (juce::MessageBoxIconType icon, const juce::String& title,
                              const juce::String& message) = 0;

    /** A box with OK and Cancel; onResult gets 1 for OK, 0 for Cancel or closing. */
    virtual void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                              std::function<void (int result)> onResult) = 0;

    /** The framework's message boxes and file chooser. Each calls repaintBehind as it closes,
        before its answer: a host may leave the X server's word that the covered area needs
        painting unread, so what lay under the dialog is painted again from here. */
    static std::unique_ptr<WindowDialogs> createDefault (std::function<void()> repaintBehind);
};
