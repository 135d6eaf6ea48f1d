// quorvel_screenshot: draws the editor's main window as it shows with the default settings, at
// 1x and at 2x, to PNG files. Needs no display.
//
//   quorvel_screenshot PICTURE_1X.png PICTURE_2X.png
//
// It runs in a home folder of its own with the notifications check switched off.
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
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: quorvel_screenshot PICTURE_1X.png PICTURE_2X.png\n";
        return 2;
    }

    const auto outputs = { std::make_pair (1.0f, juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])),
                           std::make_pair (2.0f, juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])) };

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
