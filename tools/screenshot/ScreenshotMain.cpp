// quorvel_screenshot: draws the editor's main window as it shows with the default settings, at
// 1x and at 2x, to PNG files. Needs no display.
//
//   quorvel_screenshot [--panel notices|notifications-off|about] PICTURE_1X.png PICTURE_2X.png
//
// With a panel the window shows it open over the controls: the notification panel with an
// update notice and the panel's own row for no notices, or with its row for notifications
// switched off, or the about box with its two-line speech bubble. Their texts take the system's
// default sans-serif face, so these pictures show how they fit with the fonts installed.
//
// It runs in a home folder of its own with the notifications check switched off.
#include "NotificationPanelTexts.h"
#include "NotificationProtocol.h"
#include "QuorvelEditor.h"
#include "QuorvelPluginWindow.h"
#include "QuorvelProcessor.h"
#include "tools/support/ScratchHome.h"

#include <iostream>

namespace
{
bool writePicture (juce::Component& window, float scale, const juce::File& file)
{
    const auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, scale);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (picture, out);
}

constexpr auto usage = "usage: quorvel_screenshot [--panel notices|notifications-off|about] PICTURE_1X.png PICTURE_2X.png\n";

// Opens the panel as its button or menu item does, at the end of its fade-in (no message loop runs here).
bool openPanel (QuorvelPluginWindow& window, const juce::String& panel)
{
    namespace texts = quorvel::notificationPanel;
    namespace notices = orvane::notices;

    if (panel == "notices")
    {
        auto& notifications = window.notificationWindow;
        notifications.clearEntries();
        notifications.addEntry (juce::String (notices::updateTitlePrefix) + "2.0", notices::updateText,
                                notices::accountPageAddress, notices::updateKind);
        notifications.addEntry (texts::emptyTitle, texts::emptyText, texts::noLink, texts::fixedKind);
        notifications.updateAndShow();
        notifications.setAlpha (1.0f);
        return true;
    }

    if (panel == "notifications-off")
    {
        window.showNotifications();
        window.notificationWindow.setAlpha (1.0f);
        return true;
    }

    if (panel == "about")
    {
        window.showAbout();
        window.aboutWindow.setAlpha (1.0f);

        auto& bubble = window.aboutWindow.bubble;
        bubble.setText ("Look behind you,\na Three-Headed Monkey!");
        bubble.setVisible (true);
        bubble.setAlpha (1.0f);
        return true;
    }

    return false;
}
} // namespace

int main (int argc, char** argv)
{
    const auto withPanel = argc == 5 && juce::String (argv[1]) == "--panel";

    if (argc != 3 && ! withPanel)
    {
        std::cerr << usage;
        return 2;
    }

    const auto panel = withPanel ? juce::String (argv[2]) : juce::String();
    char** const pictures = argv + (withPanel ? 3 : 1);
    const auto outputs = { std::make_pair (1.0f, juce::File::getCurrentWorkingDirectory().getChildFile (pictures[0])),
                           std::make_pair (2.0f, juce::File::getCurrentWorkingDirectory().getChildFile (pictures[1])) };

    const quorvel::tools::ScratchHome home ("quorvel-screenshot-home");
    ::setenv ("DISPLAY", ":-1", 1); // drawn the same way wherever it runs
    int result = 0;

    {
        const juce::ScopedJuceInitialiser_GUI gui;
        quorvel::tools::ScratchHome::switchNotificationsOff();

        const auto processor = std::make_unique<QuorvelProcessor>();
        QuorvelEditor editor (*processor);

        // The window as it stands from its first refresh on: the quiet output leaves the pad unlit.
        editor.getWindow().timerCallback (QuorvelPluginWindow::refreshTimer);

        if (panel.isNotEmpty() && ! openPanel (editor.getWindow(), panel))
        {
            std::cerr << usage;
            return 2;
        }

        for (const auto& [scale, file] : outputs)
        {
            if (! writePicture (editor.getWindow(), scale, file))
            {
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
                result = 1;
            }
        }
    }

    return result;
}
