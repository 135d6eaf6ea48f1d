#include "WindowDialogs.h"

#include "TopLevelWindows.h"

namespace
{
class FrameworkDialogs final : public WindowDialogs
{
public:
    void chooseFile (const FileRequest& request, std::function<void (const juce::File&)> onChosen) override
    {
        chooser.reset();

        if (! orvane::canShowTopLevelWindows())
            return;

        chooser = std::make_unique<juce::FileChooser> (request.title, request.initialLocation, request.patterns);
        chooser->launchAsync (request.flags, [onChosen = std::move (onChosen)] (const juce::FileChooser& finished)
                              { onChosen (finished.getResult()); });
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        if (orvane::canShowTopLevelWindows())
            juce::AlertWindow::showAsync (
                juce::MessageBoxOptions().withIconType (icon).withTitle (title).withMessage (message).withButton ("OK"),
                nullptr);
    }

    void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      std::function<void (int)> onResult) override
    {
        if (orvane::canShowTopLevelWindows())
            juce::AlertWindow::showOkCancelBox (icon, title, message, {}, {}, nullptr,
                                                juce::ModalCallbackFunction::create (std::move (onResult)));
    }

private:
    // Destroyed with its owner, after which its completion never runs.
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace

std::unique_ptr<WindowDialogs> WindowDialogs::createDefault()
{
    return std::make_unique<FrameworkDialogs>();
}
