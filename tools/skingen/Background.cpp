// The window background: panel, top bar, the knobs' wells and scales, the switch's slot, the
// pad button's recess and the note strip. No text: every word comes from the window's labels.
#include "Shading.h"
#include "SkinArt.h"
#include "SkinGeometry.h"

namespace skingen
{
namespace
{
namespace Colours = juce::Colours;
using juce::Path;
using juce::PathStrokeType;
using juce::Point;

// Covers every pixel of the window, so it has to run before all the other painters.
void paintPanel (juce::Graphics& g)
{
    const auto width = (float) windowWidth;
    const auto height = (float) windowHeight;

    // The gradient starts at the top bar's lower edge. Rows above it just take the first colour
    // and are covered by the bar's own fill further down.
    g.setGradientFill (juce::ColourGradient::vertical (colours::panelTop, topBarHeight, colours::panelBottom, height));
    g.fillRect (0.0f, 0.0f, width, height);

    // Light falling from above the middle of the panel.
    g.setGradientFill (juce::ColourGradient (Colours::white.withAlpha (0.035f), width * 0.5f, topBarHeight,
                                             Colours::white.withAlpha (0.0f), width * 0.5f, height * 0.9f, true));
    g.fillRect (0.0f, topBarHeight, width, height - topBarHeight);

    g.setGradientFill (juce::ColourGradient::vertical (colours::topBarTop, 0.0f, colours::topBarBottom, topBarHeight));
    // Painted after the light, so the bar keeps its own gradient.
    g.fillRect (0.0f, 0.0f, width, topBarHeight);

    // The top bar's lower edge: a shadow onto the panel, then the panel's lit lip.
    g.setGradientFill (juce::ColourGradient::vertical (Colours::black.withAlpha (0.45f), topBarHeight,
                                                       Colours::black.withAlpha (0.0f), topBarHeight + 7.0f));
    g.fillRect (0.0f, topBarHeight, width, 7.0f);
    g.setColour (colours::groove);
    // The groove is centred on the edge, from half a unit above to half a unit below; the lit lip
    // takes the next half unit, so the two lines touch without overlapping.
    g.fillRect (0.0f, topBarHeight - 0.5f, width, 1.0f);
    g.setColour (Colours::white.withAlpha (0.06f));
    g.fillRect (0.0f, topBarHeight + 0.5f, width, 0.5f);
}

/** The raised plate that carries the knobs and the source controls. */
void paintDeck (juce::Graphics& g)
{
    // In window units: the plate reaches from 5 to 615 across and from 52 to 339 down.
    const juce::Rectangle<float> area (5.0f, 52.0f, 610.0f, 287.0f);
    Path plate;
    plate.addRoundedRectangle (area, 8.0f);

    drawRaised (g, plate, colours::deckTop, colours::deckBottom, 0.7f, 4.0f, 2.0f);

    g.setGradientFill (juce::ColourGradient::vertical (Colours::white.withAlpha (0.10f), area.getY(),
                                                       Colours::white.withAlpha (0.0f), area.getY() + 30.0f));
    // The light fades out 30 units below the plate's top, so only the upper outline catches it.
    // The half-unit shift leaves a trace of it showing inside the dark outline drawn next.
    g.strokePath (plate, PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.5f));
    g.setColour (Colours::black.withAlpha (0.6f));
    g.strokePath (plate, PathStrokeType (0.8f));
}

/** A hollow in the panel: dark fill, shadow from its upper edge, light on its lower lip. */
void paintRecess (juce::Graphics& g, const Path& shape, juce::Colour fill, float depth)
{
    // The fill goes first because the shadow and the rim are laid over it.
    g.setColour (fill);
    g.fillPath (shape);
    drawInnerShadow (g, shape, Colours::black.withAlpha (0.85f), depth, { 0.0f, depth * 0.7f });
    drawLowerRim (g, shape, shape.getBounds(), 0.11f, 1.0f);
}

// Paints what stays still under a knob: the well, the unlit ring and the scale. The moving parts
// come from the knob strips, which use the same knob geometry, so the two line up only while both
// take their radii and angles from it.
void paintKnobBed (juce::Graphics& g, const KnobPlace& place)
{
    // Restores the transform on both ways out, including the early return for stepped knobs.
    // Without it the next knob's offset would add to this one's.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation ((float) place.x, (float) place.y));
    const Point<float> centre (knob::centre, knob::centre);

    paintRecess (g, circle (centre, knob::wellRadius), colours::well, 2.5f);

    // The unlit value ring.
    Path ring;
    ring.addCentredArc (centre.x, centre.y, knob::arcRadius, knob::arcRadius, 0.0f, knob::angleFor (0.0f),
                        knob::angleFor (1.0f), true);
    g.setColour (colours::arcTrack);
    // One unit wider than the lit arc in the strips, so half a unit of track stays visible on
    // either side of the light.
    g.strokePath (ring, PathStrokeType (knob::arcThickness + 1.0f, PathStrokeType::curved, PathStrokeType::rounded));
    drawLowerRim (g, ring, ring.getBounds().expanded (knob::arcThickness), 0.05f, 0.6f);

    if (place.stepped)
    {
        // The stepped knob's frames work out the same radius to light these dots; change both
        // together.
        const auto dotRadius = (knob::tickInner + knob::tickOuter) * 0.5f;

        for (int i = 0; i < knob::steppedFrames; ++i)
        {
            // Dividing by the number of gaps, not of dots, puts the first dot at proportion 0 and
            // the last at 1. With five dots the third would sit at 2 / 4 = 0.5.
            const auto dot = knob::pointAt (dotRadius, knob::angleFor ((float) i / (float) (knob::steppedFrames - 1)));
            g.setColour (colours::groove);
            fillCircle (g, dot, 2.4f);
            g.setColour (colours::tick);
            // The darker disc below is 0.8 wider in radius and remains as a ring around the dot.
            fillCircle (g, dot, 1.6f);
        }

        return;
    }

    for (int i = 0; i < knob::standardTicks; ++i)
    {
        // The two ends and the middle are major. The middle one is exact only for an odd count: of
        // 11 ticks, index 5 sits at 5 / 10 = 0.5.
        const auto isMajor = i == 0 || i == knob::standardTicks / 2 || i == knob::standardTicks - 1;
        const auto angle = knob::angleFor ((float) i / (float) (knob::standardTicks - 1));
        Path tick;
        tick.startNewSubPath (knob::pointAt (knob::tickInner, angle));
        tick.lineTo (knob::pointAt (isMajor ? knob::tickOuter + 1.0f : knob::tickOuter, angle));
        g.setColour (isMajor ? colours::majorTick : colours::tick);
        g.strokePath (tick, PathStrokeType (isMajor ? 1.4f : 1.0f, PathStrokeType::curved, PathStrokeType::rounded));
    }
}

/** A line beside a title that spans a knob pair, turned down at its outer end. */
void paintTitleBracket (juce::Graphics& g, const TitleBracket& bracket)
{
    // The title is taken to be centred between the bracket's ends. A title 60 wide gives a gap of
    // 39, which leaves 9 units free on each side of the words.
    const auto middle = (bracket.leftX + bracket.rightX) * 0.5f;
    const auto gap = bracket.titleWidth * 0.5f + 9.0f;
    constexpr float drop = 5.0f;

    Path lines;
    // Half a unit inwards keeps the one-unit stroke within leftX and rightX. The second sub-path
    // starts beyond the title, so no line runs through the words.
    lines.startNewSubPath (bracket.leftX + 0.5f, bracket.y + drop);
    lines.lineTo (bracket.leftX + 0.5f, bracket.y);
    lines.lineTo (middle - gap, bracket.y);
    lines.startNewSubPath (middle + gap, bracket.y);
    lines.lineTo (bracket.rightX - 0.5f, bracket.y);
    lines.lineTo (bracket.rightX - 0.5f, bracket.y + drop);

    g.setColour (Colours::black.withAlpha (0.5f));
    // The same lines one unit lower in black, drawn first so that the bracket covers them where
    // they meet.
    g.strokePath (lines, PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (colours::bracket);
    g.strokePath (lines, PathStrokeType (1.0f));
}

// Draws the slot and the unlit marks of all stops; each switch frame then adds one lit mark and
// the handle on top.
void paintSwitchBed (juce::Graphics& g)
{
    using namespace sourceSwitch;
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation (x, y));

    // The stops run from the lowest to the highest on screen: the last has the smallest y.
    // Reversing them would give the slot a negative height. The 11 units past the outer stops
    // leave 3 showing beyond the handle, which reaches 8 from its stop.
    const auto top = stops.back().y - 11.0f;
    const auto bottom = stops.front().y + 11.0f;
    Path slot;
    slot.addRoundedRectangle (trackX - 4.0f, top, 8.0f, bottom - top, 4.0f);
    paintRecess (g, slot, colours::groove, 2.0f);

    for (const auto& stop : stops)
    {
        const auto marks = stopMark (stop, true);
        g.setColour (Colours::black.withAlpha (0.5f));
        g.strokePath (marks, PathStrokeType (1.6f, PathStrokeType::curved, PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, 0.8f));
        g.setColour (colours::tick);
        g.strokePath (marks, PathStrokeType (1.6f, PathStrokeType::curved, PathStrokeType::rounded));
    }
}

void paintPadButtonBed (juce::Graphics& g)
{
    Path recess;
    // Starts 3 units outside the button's origin, and its corner radius grows by the same 3.
    recess.addRoundedRectangle (padButton::x - 3.0f, padButton::y - 3.0f, 76.5f, 95.5f, padButton::cornerSize + 3.0f);
    paintRecess (g, recess, colours::well, 2.0f);
}

// Layers the strip from back to front: base gradient, note columns, light, ruler, inner shadow,
// and last the rim and outline.
void paintNoteStrip (juce::Graphics& g)
{
    const auto area = noteStrip::bounds();
    Path shape;
    shape.addRoundedRectangle (area, noteStrip::cornerSize);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff1a1b1e), area.getY(),
                                                       juce::Colour (0xff141517), area.getBottom()));
    g.fillPath (shape);

    {
        juce::Graphics::ScopedSaveState state (g);
        // Columns, light and ruler are plain rectangles; the clip cuts them to the strip's rounded
        // corners. It ends with this block, as the outline straddles the edge and would lose its
        // outer half.
        g.reduceClipRegion (shape);

        // One column per note across the window's width; the black keys' columns a shade darker.
        const auto noteWidth = (float) windowWidth / (float) noteStrip::numNotes;

        for (int i = 0; i < noteStrip::numNotes; ++i)
        {
            // Counts semitones up from C, so note 60 gives 0 and note 61 gives 1, a black key.
            const auto pitchClass = (noteStrip::firstNote + i) % 12;
            const auto isBlackKey =
                pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
            const auto left = (float) i * noteWidth;

            if (isBlackKey)
            {
                g.setColour (Colours::black.withAlpha (0.16f));
                g.fillRect (left, area.getY(), noteWidth, area.getHeight());
            }

            // The first column has no line on its left, where the strip itself ends.
            if (i > 0)
            {
                // The line at the start of each octave is stronger than the others.
                g.setColour (Colours::white.withAlpha (pitchClass == 0 ? 0.07f : 0.025f));
                g.fillRect (left - 0.25f, area.getY(), 0.5f, area.getHeight());
            }
        }

        // Harder notes towards the top: a little more light there.
        g.setGradientFill (juce::ColourGradient::vertical (Colours::white.withAlpha (0.035f), area.getY(),
                                                           Colours::white.withAlpha (0.0f), area.getBottom()));
        g.fillRect (area);

        // A ruler along the top edge: a mark per note, longer at each C.
        for (int i = 1; i < noteStrip::numNotes; ++i)
        {
            const auto isC = (noteStrip::firstNote + i) % 12 == 0;
            const auto x = (float) i * noteWidth;
            g.setColour (Colours::white.withAlpha (isC ? 0.22f : 0.10f));
            g.fillRect (x - 0.5f, area.getY() + 3.0f, 1.0f, isC ? 9.0f : 5.0f);
        }

        // Comes after the columns and the ruler so that it darkens them too.
        drawInnerShadow (g, shape, Colours::black.withAlpha (0.9f), 3.0f, { 0.0f, 2.0f });
    }

    drawLowerRim (g, shape, area, 0.10f, 1.0f);
    g.setColour (colours::groove);
    g.strokePath (shape, PathStrokeType (1.0f));
}
} // namespace

// Paints in window units onto an image with pixelScale pixels to the unit. The image has no alpha
// channel, which suits a panel that fills all of it. Later painters cover earlier ones, so the
// deck has to come before the brackets and beds that sit on it.
juce::Image paintBackground()
{
    juce::Image image (juce::Image::RGB, (int) (windowWidth * pixelScale), (int) (windowHeight * pixelScale), true);
    LogicalGraphics logical (image);
    auto& g = logical.g;

    paintPanel (g);
    paintDeck (g);

    for (const auto& bracket : titleBrackets)
        paintTitleBracket (g, bracket);

    for (const auto& place : knobPlaces)
        paintKnobBed (g, place);

    paintSwitchBed (g);
    paintPadButtonBed (g);
    paintNoteStrip (g);
    return image;
}
} // namespace skingen
