#pragma once

// A processor with an open editor for tests of the editor and the main window, and dialogs that
// record what the window would show and answer in its place.

#include "GuiTestSupport.h"
#include "ProcessorTestSupport.h"
#include "QuorvelEditor.h"
#include "QuorvelPluginWindow.h"

#include <memory>
#include <vector>

namespace quorvel::testing
{
/** Records the window's dialogs; the test answers the latest file request itself. */
class RecordingDialogs : public WindowDialogs
{
public:
    struct Message
    {
        juce::MessageBoxIconType icon;
        juce::String title, message;
    };

    struct Record
    {
        std::vector<FileRequest> fileRequests;
        std::function<void (const juce::File&)> answerFile;
        std::vector<Message> messages;
        std::function<void (int)> answerOkCancel;
    };

    explicit RecordingDialogs (std::shared_ptr<Record> recordToUse) : record (std::move (recordToUse)) {}

    void chooseFile (const FileRequest& request, std::function<void (const juce::File&)> onChosen) override
    {
        record->fileRequests.push_back (request);
        record->answerFile = std::move (onChosen);
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        record->messages.push_back ({ icon, title, message });
    }

    void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      std::function<void (int)> onResult) override
    {
        record->messages.push_back ({ icon, title, message });
        record->answerOkCancel = std::move (onResult);
    }

private:
    std::shared_ptr<Record> record;
};

/** A prepared processor and, once opened, its editor; the window's dialogs are recorded. */
class EditorTest : public guitest::GuiTest
{
protected:
    void TearDown() override { closeEditor(); }

    QuorvelEditor& openEditor()
    {
        closeEditor();
        currentEditor = std::make_unique<QuorvelEditor> (*processor);
        window().setDialogs (std::make_unique<RecordingDialogs> (dialogs));
        return *currentEditor;
    }

    void closeEditor() { currentEditor.reset(); }

    QuorvelPluginWindow& window() const { return currentEditor->getWindow(); }

    juce::AudioProcessorParameter& parameter (quorvel::parameters::Index index) const
    {
        return *processor->getParameters()[index];
    }

    /** What the last save wrote to the product settings file; empty before any (a read leaves an empty file). */
    juce::String savedSettings() const { return processor->settings.getProductSettingsFile().loadFileAsString(); }
    void forgetSavedSettings() const { processor->settings.getProductSettingsFile().replaceWithText ({}); }

    std::unique_ptr<QuorvelProcessor> processor = makePreparedProcessor();
    std::shared_ptr<RecordingDialogs::Record> dialogs = std::make_shared<RecordingDialogs::Record>();
    std::unique_ptr<QuorvelEditor> currentEditor;
};

/** Logs what happens to a parameter: "begin", each value set, "end". */
class ParameterWatch : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterWatch (juce::AudioProcessorParameter& watched) : parameter (watched)
    {
        parameter.addListener (this);
    }

    ~ParameterWatch() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override { events.add (juce::String (newValue)); }
    void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
    juce::StringArray events;
};
} // namespace quorvel::testing
