/*
 * Composes a still picture of the window from the finished skin images, working strictly back to
 * front, because each layer is painted over the ones before it. paintPreview scales its context
 * once, so every position below is in logical units whatever the output size. Filmstrip controls
 * go through drawFrame, which picks one frame and halves it from art pixels to logical units. The
 * icons are found by file name, and the text comes last so that it sits on top of the art.
 */
#include "Preview.h"

#include "SkinGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace skingen
{
namespace
{
struct Label
{
    // Drawn centred inside bounds, so bounds is a box around the text's middle and not its
    // top-left anchor.
    const char* text;
    juce::Rectangle<int> bounds;
    float height;
    bool bold;
    // Light grey unless a row overrides it. CUSTOM does, with a near-black, because its box lies
    // on the light face of the pad button.
    juce::uint32 colour = 0xffacafb4;
};

// The window's labels, as it places them.
const Label labels[] = {
    { "TONE", { 110, 52, 50, 24 }, 15, true },
    { "SOURCE", { 407, 54, 70, 24 }, 15, true },
    { "REPETITIONS", { 74, 194, 120, 24 }, 15, true },
    { "FREQUENCY", { 19, 169, 100, 24 }, 14, false },
    { "GAIN", { 151, 169, 100, 24 }, 14, false },
    { "DECAY", { 282, 169, 100, 24 }, 14, false },
    { "REVERB", { 502, 169, 100, 24 }, 14, false },
    { "AMOUNT", { 19, 309, 100, 24 }, 14, false },
    { "RATE", { 151, 309, 100, 24 }, 14, false },
    { "RANDOMNESS", { 282, 309, 100, 24 }, 14, false },
    { "GAIN", { 502, 309, 100, 24 }, 14, false },
    { "500Hz", { 5, 152, 40, 20 }, 10, false },
    { "12kHz", { 92, 152, 40, 20 }, 10, false },
    { "0dB", { 141, 152, 40, 20 }, 10, false },
    { "6dB", { 222, 152, 40, 20 }, 10, false },
    { "0ms", { 272, 152, 40, 20 }, 10, false },
    { "2sec", { 354, 152, 40, 20 }, 10, false },
    { "0%", { 493, 152, 40, 20 }, 10, false },
    { "100%", { 575, 152, 40, 20 }, 10, false },
    { "1", { 14, 293, 40, 20 }, 10, false },
    { "7", { 86, 293, 40, 20 }, 10, false },
    { "0ms", { 141, 293, 40, 20 }, 10, false },
    { "30ms", { 224, 293, 40, 20 }, 10, false },
    { "0%", { 273, 293, 40, 20 }, 10, false },
    { "100%", { 355, 293, 40, 20 }, 10, false },
    { "-inf", { 492, 293, 40, 20 }, 10, false },
    { "6dB", { 573, 293, 40, 20 }, 10, false },
    { "808", { 390, 83, 35, 24 }, 12, false },
    { "909", { 463, 117, 35, 24 }, 12, false },
    { "QV2", { 389, 150, 35, 24 }, 12, false },
    { "CUSTOM", { 408, 273, 70, 24 }, 13, true, 0xff08080a },
};

// Builds the typeface from the font file's bytes, so the face comes from this exact file and not
// from a lookup by family name. fileName is relative to the fixed font folder.
juce::Typeface::Ptr loadOpenSans (const char* fileName)
{
    juce::MemoryBlock data;
    juce::File ("/usr/share/fonts/truetype/open-sans").getChildFile (fileName).loadFileAsData (data);
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

// Draws one frame of a vertical strip with its top-left corner at (x, y) in logical units. Frames
// count from 0 at the top, so frame must stay below numFrames.
void drawFrame (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame, float x, float y)
{
    // The strip's height has to be a whole multiple of numFrames, or the frames drift: 129 frames
    // of 160 pixels give 20640 / 129 = 160.
    const auto frameHeight = strip.getHeight() / numFrames;
    const auto frameImage = strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
    // Scaling comes before the translation, so x and y are not halved too. A 160-pixel frame
    // covers 80 units.
    g.drawImageTransformed (frameImage, juce::AffineTransform::scale (1.0f / pixelScale).translated (x, y));
}

void drawTopBox (juce::Graphics& g, juce::Rectangle<float> box)
{
    // The light outline is one unit taller than the dark one drawn over it. The dark line hides
    // its top, and the light one shows as a thin edge below the box. Swapping the two would lose
    // that effect.
    const auto w = box.getWidth();
    const auto h = box.getHeight();
    g.setColour (juce::Colour (0xff232323));
    g.fillRoundedRectangle (box.getX() + 1, box.getY() + 1, w - 2, h - 3, 3);
    g.setColour (juce::Colour (0xff333535).withAlpha (0.7f));
    g.drawRoundedRectangle (box.getX() + 1, box.getY() + 1, w - 2, h - 2, 3, 1);
    g.setColour (juce::Colour (0xff0a0a0b));
    g.drawRoundedRectangle (box.getX() + 1, box.getY() + 1, w - 2, h - 3, 3, 1);
}
} // namespace

juce::Image paintPreview (const SkinImages& images, const std::vector<NamedImage>& topBarIcons, float scale)
{
    // At scale 2 this is 1240 x 970 pixels.
    juce::Image image (juce::Image::RGB, juce::roundToInt (windowWidth * scale),
                       juce::roundToInt (windowHeight * scale), true);
    juce::Graphics g (image);
    // Has to precede all drawing, since everything after it uses window coordinates.
    g.addTransform (juce::AffineTransform::scale (scale));

    g.drawImage (images.background, juce::Rectangle<float> (0, 0, windowWidth, windowHeight));

    // Sample values: the continuous knobs spread over their range, Repetitions at three layers.
    const float values[] = { 0.0f, 0.3f, 0.5f, 0.85f, 0.0f, 1.0f, 0.62f, 0.15f };

    for (size_t i = 0; i < knobPlaces.size(); ++i)
    {
        // values runs parallel to knobPlaces, so both need the same order and length. The entry at
        // index 4 belongs to the stepped knob and is not read.
        const auto& place = knobPlaces[i];

        // A continuous value maps 0..1 to frames 0..128: 0.5 gives frame 64, and 0.3 gives 38.4,
        // rounded to 38. The stepped knob's frame 2 is its third step.
        if (place.stepped)
            drawFrame (g, images.steppedKnob, knob::steppedFrames, 2, (float) place.x, (float) place.y);
        else
            drawFrame (g, images.standardKnob, knob::standardFrames,
                       juce::roundToInt (values[i] * (knob::standardFrames - 1)), (float) place.x, (float) place.y);
    }

    // Frame 2 is the 909 stop, counting from custom at the bottom.
    drawFrame (g, images.sourceSwitch, sourceSwitch::frames, 2, sourceSwitch::x, sourceSwitch::y);
    g.drawImageTransformed (images.padButtonOff,
                            juce::AffineTransform::scale (1.0f / pixelScale).translated (padButton::x, padButton::y));
    // The lock sits two units inside the corner of the knob place at (512, 85), so it has to move
    // with that entry.
    g.drawImage (images.lock, juce::Rectangle<float> (512 + 2, 85 + 2, 13, 13));

    // The pad's glow outline, as while a clap sounds (the 2x picture) or at rest (1x).
    if (scale > 1.0f)
    {
        g.setColour (juce::Colour (0xff68b4e1));
        g.drawRoundedRectangle (noteStrip::bounds(), noteStrip::cornerSize, 2.0f);
    }

    drawTopBox (g, { 219, 9, 295, 29 });
    drawTopBox (g, { 522, 9, 92, 29 });

    // The top bar's buttons, off except Bypass (whose bright image is its normal one) and Save.
    const struct
    {
        const char* fileName;
        float x, y;
    } buttons[] = { { "prev_off_2x.png", 221, 10 },   { "next_off_2x.png", 221, 24 },   { "save_on_2x.png", 418, 10 },
                    { "delete_off_2x.png", 450, 10 }, { "random_off_2x.png", 482, 10 }, { "bell_off_2x.png", 527, 13 },
                    { "more_off_2x.png", 557, 13 },   { "bypass_on_2x.png", 587, 13 } };

    // The names must match those built by paintTopBarIcons exactly. A button without a matching
    // icon is simply not drawn.
    for (const auto& button : buttons)
        for (const auto& icon : topBarIcons)
            if (icon.fileName == button.fileName)
                g.drawImageTransformed (
                    icon.image, juce::AffineTransform::scale (1.0f / pixelScale).translated (button.x, button.y));

    // An SVG that can't be loaded gives a null drawable, and the preview is then painted without a
    // logo.
    if (auto logo = juce::Drawable::createFromSVGFile (juce::File (SKINGEN_LOGO_SVG)))
    {
        // Recolours the black parts before drawing, as they would hardly show on the dark top bar.
        logo->replaceColour (juce::Colours::black, juce::Colour (0xffd2d2d2));
        logo->drawWithin (g, { 5, 6, 35, 35 }, juce::RectanglePlacement::centred, 1.0f);
    }

    // Loaded once here and shared by the title, the preset name and all the labels.
    const auto regular = loadOpenSans ("OpenSans-Regular.ttf");
    const auto bold = loadOpenSans ("OpenSans-Bold.ttf");

    g.setColour (juce::Colour (0xffd2d2d2));
    g.setFont (juce::Font (bold).withHeight (27.0f));
    g.drawText ("QUORVEL", juce::Rectangle<int> (39, 1, 160, 46), juce::Justification::left);
    g.setFont (juce::Font (regular).withHeight (14.0f));
    g.drawText ("Init", juce::Rectangle<int> (248, 10, 165, 25), juce::Justification::centredLeft);

    for (const auto& label : labels)
    {
        g.setColour (juce::Colour (label.colour));
        g.setFont (juce::Font (label.bold ? bold : regular).withHeight (label.height));
        g.drawText (label.text, label.bounds, juce::Justification::centred);
    }

    return image;
}
} // namespace skingen
