// Draws the skin images into a folder as PNG files. With --preview, also writes preview.png and
// preview@1x.png: the skin put together the way the main window places it, with stand-in labels.
#include "Preview.h"
#include "SkinArt.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream bytes;

    if (! image.isValid() || ! juce::PNGImageFormat().writeImageToStream (image, bytes))
        return false;

    return file.replaceWithData (bytes.getData(), bytes.getDataSize());
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (argv[i]);

    const auto preview = arguments.contains ("--preview");
    arguments.removeString ("--preview");

    if (arguments.size() != 1 || ! juce::File::isAbsolutePath (arguments[0]))
    {
        std::cerr << "usage: " << argv[0] << " [--preview] <absolute output folder>\n";
        return 2;
    }

    const juce::File folder (arguments[0]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create folder " << folder.getFullPathName() << "\n";
        return 1;
    }

    const std::pair<const char*, juce::Image> images[] = {
        { "background.png", skingen::paintBackground() },
        { "button_on.png", skingen::paintPadButton (true) },
        { "button_off.png", skingen::paintPadButton (false) },
        { "standard_knob.png", skingen::paintStandardKnobStrip() },
        { "stepped_knob.png", skingen::paintSteppedKnobStrip() },
        { "slider.png", skingen::paintSourceSwitchStrip() },
        { "lock.png", skingen::paintLock() },
    };

    for (const auto& [name, image] : images)
    {
        if (! writePng (image, folder.getChildFile (name)))
        {
            std::cerr << "cannot write " << folder.getChildFile (name).getFullPathName() << "\n";
            return 1;
        }
    }

    if (preview)
    {
        const skingen::SkinImages skin { images[0].second, images[3].second, images[4].second,
                                         images[5].second, images[2].second, images[6].second };
        writePng (skingen::paintPreview (skin, 2.0f), folder.getChildFile ("preview.png"));
        writePng (skingen::paintPreview (skin, 1.0f), folder.getChildFile ("preview@1x.png"));
    }

    return 0;
}
