// Draws the skin images and the top bar's button images into a folder as PNG files. With --preview, also writes preview.png and
// preview@1x.png: the skin put together the way the main window places it, with stand-in labels.
#include "Preview.h"
#include "SkinArt.h"
#include "TopBarIcons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// Encodes to memory before touching the disk, so an invalid image or a failed encode returns false
// and leaves an existing file as it was.
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream bytes;

    if (! image.isValid() || ! juce::PNGImageFormat().writeImageToStream (image, bytes))
        return false;

    // Swaps out the whole content, so a second run into the same folder overwrites the old PNG
    // instead of appending to it.
    return file.replaceWithData (bytes.getData(), bytes.getDataSize());
}
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that it outlives every image made below.
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (argv[i]);

    // The flag may stand before or after the folder. It is taken out before the count: "--preview
    // /tmp/skin" leaves one argument and passes, while "--preview skin" leaves a relative path and
    // exits with 2.
    const auto preview = arguments.contains ("--preview");
    arguments.removeString ("--preview");

    if (arguments.size() != 1 || ! juce::File::isAbsolutePath (arguments[0]))
    {
        std::cerr << "usage: " << argv[0] << " [--preview] <absolute output folder>\n";
        return 2;
    }

    const juce::File folder (arguments[0]);

    // An existing folder counts as success.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create folder " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Values are matched by position, so the two pad button calls must stay in this order: off,
    // then on.
    const skingen::SkinImages skin { skingen::paintBackground(),
                                     skingen::paintStandardKnobStrip(),
                                     skingen::paintSteppedKnobStrip(),
                                     skingen::paintSourceSwitchStrip(),
                                     skingen::paintPadButton (false),
                                     skingen::paintPadButton (true),
                                     skingen::paintLock() };

    auto images = skingen::paintTopBarIcons();
    // Image is a reference-counted handle, so these entries share pixels with skin.
    images.push_back ({ "background.png", skin.background });
    images.push_back ({ "button_on.png", skin.padButtonOn });
    images.push_back ({ "button_off.png", skin.padButtonOff });
    images.push_back ({ "standard_knob.png", skin.standardKnob });
    images.push_back ({ "stepped_knob.png", skin.steppedKnob });
    images.push_back ({ "slider.png", skin.sourceSwitch });
    images.push_back ({ "lock.png", skin.lock });

    // Stops at the first failure; files already written stay in the folder.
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
        writePng (skingen::paintPreview (skin, images, 2.0f), folder.getChildFile ("preview.png"));
        writePng (skingen::paintPreview (skin, images, 1.0f), folder.getChildFile ("preview@1x.png"));
    }

    return 0;
}
