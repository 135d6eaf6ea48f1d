/*
 * Puts up a JUCE warning box and a JUCE file chooser, both of which return at once and answer
 * later through a callback. As either closes, the repaint callback runs first and the answer
 * second. Neither method checks canShowDialogs() itself, so the caller has to ask before opening
 * one.
 */
#include "SampleLocateUi.h"

#include "TopLevelWindows.h"

namespace
{
class DialogSampleLocateUi final : public SampleLocateUi
{
public:
    explicit DialogSampleLocateUi (std::function<void()> repaint) : repaintBehind (std::move (repaint)) {}

    bool canShowDialogs() const override { return orvane::canShowTopLevelWindows(); }

    void showSampleNotFound (const juce::String& title, const juce::String& message,
                             std::function<void (bool)> onAnswer) override
    {
        juce::AlertWindow::showOkCancelBox (
            juce::MessageBoxIconType::WarningIcon, title, message, "OK", "Cancel", nullptr,
            juce::ModalCallbackFunction::create (
                [repaint = repaintBehind, onAnswer] (int result)
                {
                    repaint();
                    // OK arrives as 1 and becomes true; Cancel or closing the box arrives as 0 and
                    // becomes false.
                    onAnswer (result != 0);
                }));
    }

    void chooseFile (const juce::String& title, const juce::File& start, const juce::String& patterns,
                     std::function<void (const juce::File&)> onChosen) override
    {
        // Held in a member because the chooser must outlive this call; a second call replaces it,
        // and the first one's answer then never comes.
        chooser = std::make_unique<juce::FileChooser> (title, start, patterns);
        chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [repaint = repaintBehind, onChosen] (const juce::FileChooser& fc)
                              {
                                  repaint();
                                  onChosen (fc.getResult());
                              });
    }

private:
    std::function<void()> repaintBehind;
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace

std::unique_ptr<SampleLocateUi> SampleLocateUi::createDefault (std::function<void()> repaintBehind)
{
    return std::make_unique<DialogSampleLocateUi> (std::move (repaintBehind));
}
