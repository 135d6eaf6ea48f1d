/*
 * Opens JUCE message boxes and a file chooser, each only when top-level windows can be shown;
 * otherwise the call returns and its callback is dropped. The calls do not wait for the user: when
 * a dialog closes, the repaint callback runs, then the answer if there is one.
 */
#include "WindowDialogs.h"

#include "TopLevelWindows.h"

namespace
{
class FrameworkDialogs final : public WindowDialogs
{
public:
    // The function must not be empty: the completions call it without a test, and an empty
    // std::function throws.
    explicit FrameworkDialogs (std::function<void()> repaint) : repaintBehind (std::move (repaint)) {}

    void chooseFile (const FileRequest& request, std::function<void (const juce::File&)> onChosen) override
    {
        // Comes before the window check, so an earlier chooser goes away even when no new one can
        // open.
        chooser.reset();

        if (! orvane::canShowTopLevelWindows())
            return;

        chooser = std::make_unique<juce::FileChooser> (request.title, request.initialLocation, request.patterns);
        chooser->launchAsync (request.flags,
                              [repaint = repaintBehind, onChosen = std::move (onChosen)] (const juce::FileChooser& finished)
                              {
                                  repaint();
                                  onChosen (finished.getResult());
                              });
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        // The callback captures its own copy of the repaint function, not this object, because the
        // box is not owned here and may still be open after the object is gone.
        if (orvane::canShowTopLevelWindows())
            juce::AlertWindow::showAsync (
                juce::MessageBoxOptions().withIconType (icon).withTitle (title).withMessage (message).withButton ("OK"),
                [repaint = repaintBehind] (int) { repaint(); });
    }

    void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      std::function<void (int)> onResult) override
    {
        // The empty button texts make JUCE use its own OK and Cancel labels.
        if (orvane::canShowTopLevelWindows())
            juce::AlertWindow::showOkCancelBox (icon, title, message, {}, {}, nullptr,
                                                juce::ModalCallbackFunction::create (
                                                    [repaint = repaintBehind, onResult = std::move (onResult)] (int result)
                                                    {
                                                        repaint();
                                                        onResult (result);
                                                    }));
    }

private:
    std::function<void()> repaintBehind;

    // Destroyed with its owner, after which its completion never runs.
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace

std::unique_ptr<WindowDialogs> WindowDialogs::createDefault (std::function<void()> repaintBehind)
{
    return std::make_unique<FrameworkDialogs> (std::move (repaintBehind));
}
