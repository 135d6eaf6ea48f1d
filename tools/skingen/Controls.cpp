// The control images drawn over the background: knob and switch filmstrips, pad button, padlock.
#include "Shading.h"
#include "SkinArt.h"
#include "SkinGeometry.h"

namespace skingen
{
namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Path;
using juce::PathStrokeType;
using juce::Point;

// Both knob strips turn about this point, given in the coordinates of a single frame.
const Point<float> knobCentre { knob::centre, knob::centre };

// Stacks the frames downwards, frame 0 at the top, and calls paintFrame with a context and the
// frame's index. Frame sizes are in image pixels, while paintFrame draws in logical units.
template <typename PaintFrame>
juce::Image paintStrip (int frameWidth, int frameHeight, int numFrames, PaintFrame&& paintFrame)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // Each frame gets an image of its own, so a glow or shadow that runs over the edge is cut
        // off there instead of spilling into the neighbouring frame.
        juce::Image single (juce::Image::ARGB, frameWidth, frameHeight, true);

        {
            // The inner scope ends this context before the frame is copied into the strip.
            LogicalGraphics frameGraphics (single);
            paintFrame (frameGraphics.g, frame);
        }

        juce::Graphics g (strip);
        g.drawImageAt (single, 0, frame * frameHeight);
    }

    return strip;
}

// Uses the same radius and angles as the background's unlit ring, so the light lies exactly on its
// track.
Path arcPath (float fromProportion, float toProportion)
{
    Path arc;
    arc.addCentredArc (knob::centre, knob::centre, knob::arcRadius, knob::arcRadius, 0.0f,
                       knob::angleFor (fromProportion), knob::angleFor (toProportion), true);
    return arc;
}

/** The lit part of the value ring, with its glow. */
void paintValueArc (juce::Graphics& g, float proportion)
{
    // At zero there is neither arc nor glow, and the background's unlit ring shows through.
    if (proportion <= 0.0f)
        return;

    Path lit;
    // Turns the line into a closed outline, so that the glow and the fill share one shape.
    PathStrokeType (knob::arcThickness, PathStrokeType::curved, PathStrokeType::rounded)
        .createStrokedPath (lit, arcPath (0.0f, proportion));

    drawShadow (g, lit, colours::accent.withAlpha (0.55f), 2.5f);
    g.setColour (colours::accent);
    g.fillPath (lit);
}

/** The knob body: shadow, skirt, dished face and rim light; the same in every frame. */
void paintKnobCap (juce::Graphics& g)
{
    const auto cap = circle (knobCentre, knob::capRadius);
    drawRaised (g, cap, colours::capTop, colours::capBottom, 0.75f, 3.5f, 2.5f);

    // The 3.5 units left outside the face form the skirt.
    const auto faceRadius = knob::capRadius - 3.5f;
    const auto face = circle (knobCentre, faceRadius);
    // The colours run the opposite way to the cap's, faceBottom above and faceTop below, which
    // makes the face look hollow.
    g.setGradientFill (juce::ColourGradient::vertical (colours::faceBottom, knobCentre.y - faceRadius, colours::faceTop,
                                                       knobCentre.y + faceRadius));
    g.fillPath (face);

    // A soft sheen on the upper face.
    juce::ColourGradient sheen (Colours::white.withAlpha (0.07f), knobCentre.x, knobCentre.y - faceRadius,
                                Colours::white.withAlpha (0.0f), knobCentre.x, knobCentre.y + faceRadius * 0.2f, true);
    // Radial, centred on the face's top edge and reaching 1.2 face radii, so it dies out a little
    // below the knob's centre.
    g.setGradientFill (sheen);
    g.fillPath (face);

    g.setColour (Colours::black.withAlpha (0.45f));
    g.strokePath (face, PathStrokeType (0.8f));
    g.setColour (Colours::black.withAlpha (0.8f));
    g.strokePath (cap, PathStrokeType (0.8f));

    juce::ColourGradient rim (Colours::white.withAlpha (0.28f), knobCentre.x, knobCentre.y - knob::capRadius,
                              Colours::white.withAlpha (0.0f), knobCentre.x, knobCentre.y, false);
    // The light is gone at the height of the centre, so the lower half of the rim stays dark.
    g.setGradientFill (rim);
    g.strokePath (circle (knobCentre, knob::capRadius - 0.6f), PathStrokeType (1.0f));
}

/** The white pointer line from near the centre to the cap's edge. */
void paintPointer (juce::Graphics& g, float proportion)
{
    const auto angle = knob::angleFor (proportion);
    Path line;
    line.startNewSubPath (knob::pointAt (5.5f, angle));
    // The rounded end adds half the stroke's width of 3, so the tip lands exactly on the cap's
    // radius.
    line.lineTo (knob::pointAt (knob::capRadius - 1.5f, angle));

    Path stroke;
    PathStrokeType (3.0f, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (stroke, line);

    drawShadow (g, stroke, Colours::black.withAlpha (0.6f), 1.0f, { 0.0f, 0.8f });
    g.setColour (colours::pointer);
    g.fillPath (stroke);
}

// The arc goes first so that the cap covers any glow that falls inwards; the pointer goes last, on
// top of the cap.
void paintKnobFrame (juce::Graphics& g, float proportion)
{
    paintValueArc (g, proportion);
    paintKnobCap (g);
    paintPointer (g, proportion);
}

void paintSteppedKnobFrame (juce::Graphics& g, int step)
{
    // Step 0 gives 0 and the last step gives 1, the same spacing as the background's dots.
    const auto proportion = (float) step / (float) (knob::steppedFrames - 1);
    paintValueArc (g, proportion);

    // The step dots of the background, lit up to this step.
    const auto dotRadius = (knob::tickInner + knob::tickOuter) * 0.5f;

    // Step 0 still lights the first dot, although the value arc is empty there.
    for (int i = 0; i <= step; ++i)
    {
        const auto dot = knob::pointAt (dotRadius, knob::angleFor ((float) i / (float) (knob::steppedFrames - 1)));
        drawShadow (g, circle (dot, 1.8f), colours::accent.withAlpha (0.7f), 2.0f);
        // The current step is brighter than the ones already passed.
        g.setColour (i == step ? colours::accentBright : colours::accent);
        // Slightly larger than the background's dot of 1.6, so the unlit colour does not show
        // around it.
        fillCircle (g, dot, 1.8f);
    }

    paintKnobCap (g);
    paintPointer (g, proportion);
}

// Draws the handle at one stop, with that stop's mark lit; the other marks show through from the
// background.
void paintSwitchFrame (juce::Graphics& g, int frame)
{
    using namespace sourceSwitch;
    // The frame number is the index into the stops, so frame 0 is the lowest position and there
    // must be a stop for every frame.
    const auto& stop = stops[(size_t) frame];

    // The stop's detent mark, lit.
    const auto mark = stopMark (stop, false);
    Path markStroke;
    PathStrokeType (1.6f, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (markStroke, mark);
    drawShadow (g, markStroke, colours::accent.withAlpha (0.8f), 2.0f);
    g.setColour (colours::accent);
    g.fillPath (markStroke);

    // The handle: a fader cap with a lit centre line.
    const juce::Rectangle<float> handle (trackX - 15.0f, stop.y - 8.0f, 30.0f, 16.0f);
    Path body;
    body.addRoundedRectangle (handle, 3.0f);
    drawRaised (g, body, colours::capTop, colours::capBottom, 0.8f, 3.0f, 2.5f);

    Path face;
    face.addRoundedRectangle (handle.reduced (2.0f, 2.5f), 2.0f);
    // The gradient spans the whole handle, so the smaller face shows only its middle part. As on
    // the knob, the colours are reversed to look hollow.
    g.setGradientFill (
        juce::ColourGradient::vertical (colours::faceBottom, handle.getY(), colours::faceTop, handle.getBottom()));
    g.fillPath (face);

    g.setColour (Colours::black.withAlpha (0.85f));
    g.strokePath (body, PathStrokeType (0.8f));
    // Fades out at half height, so only the upper part of the face's edge is lit.
    g.setGradientFill (juce::ColourGradient::vertical (Colours::white.withAlpha (0.25f), handle.getY(),
                                                       Colours::white.withAlpha (0.0f), handle.getCentreY()));
    g.strokePath (face, PathStrokeType (0.8f));

    Path line;
    // The line is 18 units long, plus one unit at each rounded end.
    line.startNewSubPath (handle.getX() + 6.0f, stop.y);
    line.lineTo (handle.getRight() - 6.0f, stop.y);
    Path lineStroke;
    PathStrokeType (2.0f, PathStrokeType::curved, PathStrokeType::rounded).createStrokedPath (lineStroke, line);
    drawShadow (g, lineStroke, colours::accent.withAlpha (0.6f), 1.5f);
    g.setColour (colours::accentBright);
    g.fillPath (lineStroke);
}

/** A short sine burst: the sign for "a sample of your own". */
Path waveGlyph (juce::Rectangle<float> area)
{
    Path wave;
    constexpr int points = 96;

    // Runs through points itself, so t reaches exactly 1 and the curve spans the full width.
    for (int i = 0; i <= points; ++i)
    {
        const auto t = (float) i / (float) points;
        // Squared below, this is zero at both ends and 1 in the middle, so the wave swells from
        // the centre line and settles back onto it.
        const auto envelope = std::sin (t * juce::MathConstants<float>::pi);
        const auto value = envelope * envelope * std::sin (t * juce::MathConstants<float>::twoPi * 3.5f);
        // Subtracted because y grows downwards. Halfway, the sine of 3.5 pi is -1, so in an area
        // from 19 to 39 the curve touches 39.
        const Point<float> p (area.getX() + t * area.getWidth(), area.getCentreY() - value * area.getHeight() * 0.5f);

        if (i == 0)
            wave.startNewSubPath (p);
        else
            wave.lineTo (p);
    }

    return wave;
}
} // namespace

// Dividing by one less than the frame count makes the first frame exactly 0 and the last exactly
// 1, so both ends of the knob's travel have a true picture.
juce::Image paintStandardKnobStrip()
{
    return paintStrip (knob::frameSize, knob::frameSize, knob::standardFrames,
                       [] (juce::Graphics& g, int frame)
                       { paintKnobFrame (g, (float) frame / (float) (knob::standardFrames - 1)); });
}

juce::Image paintSteppedKnobStrip()
{
    // The frame index is passed on as the step, giving one frame per step.
    return paintStrip (knob::frameSize, knob::frameSize, knob::steppedFrames, paintSteppedKnobFrame);
}

juce::Image paintSourceSwitchStrip()
{
    return paintStrip (sourceSwitch::pixelWidth, sourceSwitch::pixelHeight, sourceSwitch::frames, paintSwitchFrame);
}

// Both states share the body and the glyph's shape; only colours and the shadow differ, so
// swapping the images does not move anything.
juce::Image paintPadButton (bool isOn)
{
    juce::Image image (juce::Image::ARGB, padButton::pixelWidth, padButton::pixelHeight, true);
    LogicalGraphics logical (image);
    auto& g = logical.g;

    // Leaves a margin around the pad for its glow or shadow.
    const juce::Rectangle<float> pad (2.5f, 1.5f, 65.5f, 85.0f);
    Path body;
    body.addRoundedRectangle (pad, padButton::cornerSize);

    // The glow has no offset and spreads evenly, while the unlit pad casts its shadow downwards.
    if (isOn)
        drawShadow (g, body, colours::accent.withAlpha (0.9f), 1.6f);
    else
        drawShadow (g, body, Colours::black.withAlpha (0.8f), 1.6f, { 0.0f, 1.2f });

    const auto top = isOn ? colours::padLitTop : colours::padFaceTop;
    const auto bottom = isOn ? colours::padLitBottom : colours::padFaceBottom;
    g.setGradientFill (juce::ColourGradient::vertical (top, pad.getY(), bottom, pad.getBottom()));
    g.fillPath (body);

    // Rubber bevel: light along the top edge, shade along the bottom.
    drawInnerShadow (g, body, Colours::black.withAlpha (isOn ? 0.25f : 0.35f), 2.5f, { 0.0f, -1.5f });
    drawInnerShadow (g, body, Colours::white.withAlpha (0.6f), 1.5f, { 0.0f, 1.2f });

    g.setColour (Colours::black.withAlpha (0.7f));
    g.strokePath (body, PathStrokeType (0.8f));

    // The lit face takes a dark blue glyph in place of the usual glyph colour.
    g.setColour (isOn ? Colour (0xff1c4863) : colours::padGlyph);
    g.strokePath (waveGlyph ({ pad.getCentreX() - 17.0f, 19.0f, 34.0f, 20.0f }),
                  PathStrokeType (2.2f, PathStrokeType::curved, PathStrokeType::rounded));

    return image;
}

// Uses a plain context, so the coordinates are image pixels. With its outline the body reaches 58
// across and 62 down, and a smaller lockSize would cut it off.
juce::Image paintLock()
{
    juce::Image image (juce::Image::ARGB, lockSize, lockSize, true);
    juce::Graphics g (image);

    Path shackle;
    // The legs end at 31, three below the body's top edge at 28, so the body hides their flat
    // ends.
    shackle.startNewSubPath (19.0f, 31.0f);
    shackle.lineTo (19.0f, 21.0f);
    // Angles are measured clockwise from the top, so this half circle runs from (19, 21) over the
    // top to (45, 21) and joins both legs.
    shackle.addCentredArc (32.0f, 21.0f, 13.0f, 13.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                           juce::MathConstants<float>::halfPi);
    shackle.lineTo (45.0f, 31.0f);

    Path shackleStroke;
    PathStrokeType (7.5f, PathStrokeType::curved, PathStrokeType::butt).createStrokedPath (shackleStroke, shackle);

    const juce::Rectangle<float> bodyArea (8.0f, 28.0f, 48.0f, 32.0f);
    Path body;
    body.addRoundedRectangle (bodyArea, 6.0f);

    Path outline (shackleStroke);
    outline.addPath (body);
    g.setColour (Colour (0xff101113));
    // Stroked before the fills, which cover its inner half and leave a dark edge 2 wide. Outlining
    // both parts first also keeps a dark line from crossing the shackle where it enters the body.
    g.strokePath (outline, PathStrokeType (4.0f, PathStrokeType::curved, PathStrokeType::rounded));

    g.setColour (Colour (0xffb9bdc3));
    g.fillPath (shackleStroke);

    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xfff0f2f4), bodyArea.getY(), Colour (0xffc6cad0),
                                                       bodyArea.getBottom()));
    // Comes after the shackle to cover the ends of its legs.
    g.fillPath (body);

    Path keyhole;
    keyhole.addEllipse (28.0f, 36.0f, 8.0f, 8.0f);
    // The slot starts at the height of the circle's centre, so the two shapes join without a gap.
    keyhole.addRoundedRectangle (30.0f, 40.0f, 4.0f, 11.0f, 1.5f);
    g.setColour (Colour (0xff2a2c30));
    g.fillPath (keyhole);

    return image;
}
} // namespace skingen
