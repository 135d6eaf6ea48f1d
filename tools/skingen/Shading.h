#pragma once

// The skin's colours and the soft light and shadow every piece of it is drawn with. Drawing
// happens in logical units on a context scaled to pixels; shadows are blurred at full pixel
// resolution.
#include <juce_graphics/juce_graphics.h>

namespace skingen
{
namespace colours
{
const juce::Colour panelTop { 0xff222326 };
const juce::Colour panelBottom { 0xff19191b };
const juce::Colour deckTop { 0xff2e3034 };
const juce::Colour deckBottom { 0xff24262a };
const juce::Colour topBarTop { 0xff18191b };
const juce::Colour topBarBottom { 0xff131415 };
const juce::Colour well { 0xff131416 };
const juce::Colour groove { 0xff0b0b0c };
const juce::Colour tick { 0xff595d63 };
const juce::Colour majorTick { 0xff8a8e94 };
const juce::Colour arcTrack { 0xff0d0e0f };
const juce::Colour accent { 0xff68b4e1 };
const juce::Colour accentBright { 0xffa8dcf7 };
const juce::Colour capTop { 0xff54575d };
const juce::Colour capBottom { 0xff26282b };
const juce::Colour faceTop { 0xff3d4045 };
const juce::Colour faceBottom { 0xff2c2e32 };
const juce::Colour pointer { 0xfff1f3f5 };
const juce::Colour bracket { 0xff4a4d52 };
const juce::Colour padFaceTop { 0xffcacdd2 };
const juce::Colour padFaceBottom { 0xffa3a8ae };
const juce::Colour padLitTop { 0xffe4f4fd };
const juce::Colour padLitBottom { 0xffa9d6f0 };
const juce::Colour padGlyph { 0xff3a3d42 };
} // namespace colours

/** A graphics context on the image, scaled so that drawing is in logical units. */
struct LogicalGraphics
{
    explicit LogicalGraphics (juce::Image& image);

    juce::Graphics g;
};

/** A soft shadow of the path (logical units), offset and blurred by logical amounts. */
void drawShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float blur,
                 juce::Point<float> offset = {});

/** A body standing on the panel: its shadow dropped below it (alpha, blur, drop in logical
    units), then the body filled from the top colour to the bottom one. */
void drawRaised (juce::Graphics& g, const juce::Path& body, juce::Colour top, juce::Colour bottom, float shadowAlpha,
                 float blur, float drop);

/** Shadow cast inside the path by its own edge, as in a hollow lit from above. */
void drawInnerShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float blur,
                      juce::Point<float> offset);

/** A thin light line along the lower half of a recess's rim, fading towards the sides. */
void drawLowerRim (juce::Graphics& g, const juce::Path& rim, juce::Rectangle<float> area, float alpha, float thickness);

/** Fills a circle around a centre. */
void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius);

juce::Path circle (juce::Point<float> centre, float radius);
} // namespace skingen
