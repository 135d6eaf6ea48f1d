// The top bar's button images: grey glyphs on transparency, each in a dim (off) and a bright
// (on) form, at twice their logical size.
#include "TopBarIcons.h"
#include "Shading.h"

namespace skingen
{
namespace
{
using juce::Path;
using juce::PathStrokeType;

const juce::Colour dimGlyph { 0xff7f8389 };
const juce::Colour brightGlyph { 0xffe8eaed };

// In logical units, so strokes come out 3.2 pixels wide in the images.
constexpr float lineWidth = 1.6f;

// Curved joints and rounded ends give the stroked glyphs one common look. Bars and power pass a
// wider stroke.
PathStrokeType roundStroke (float width = lineWidth)
{
    return PathStrokeType (width, PathStrokeType::curved, PathStrokeType::rounded);
}

/** A triangle pointing up (or down) in the middle of a 21 x 12 button. */
Path arrow (bool up)
{
    Path triangle;
    // y grows downwards, so the upward arrow has its tip at 3 and its base at 9. Both forms fill
    // the same 6-unit height, centred on y = 6.
    const auto tip = up ? 3.0f : 9.0f;
    const auto base = up ? 9.0f : 3.0f;
    triangle.addTriangle (10.5f, tip, 5.5f, base, 15.5f, base);
    return triangle.createPathWithRoundedCorners (1.0f);
}

/** A floppy disk: body with a cut corner, shutter and label, 31 x 25 button. */
Path disk()
{
    const juce::Rectangle<float> body (9.5f, 6.0f, 13.0f, 13.0f);
    Path outline;
    outline.startNewSubPath (body.getX(), body.getY());
    outline.lineTo (body.getRight() - 3.0f, body.getY());
    // The 3-unit diagonal is the disk's cut corner. It is softened further when the outline's
    // corners are rounded below.
    outline.lineTo (body.getRight(), body.getY() + 3.0f);
    outline.lineTo (body.getRight(), body.getBottom());
    outline.lineTo (body.getX(), body.getBottom());
    outline.closeSubPath();

    Path glyph;
    // Has to come before the solid parts are added, because createStrokedPath clears the path it
    // writes to. The same order holds in die and bell.
    roundStroke().createStrokedPath (glyph, outline.createPathWithRoundedCorners (1.5f));
    glyph.addRectangle (12.5f, 6.0f, 6.0f, 4.0f);               // shutter
    glyph.addRoundedRectangle (12.0f, 13.0f, 8.0f, 4.0f, 0.8f); // label
    return glyph;
}

/** A waste bin: lid with handle, tapered body with two grooves. */
Path bin()
{
    Path strokes;
    // The lid line. The handle that follows starts and ends on it, at y = 7.5, so the strokes
    // join.
    strokes.startNewSubPath (9.5f, 7.5f);
    strokes.lineTo (21.5f, 7.5f);
    strokes.startNewSubPath (13.5f, 7.5f);
    strokes.lineTo (13.5f, 5.5f);
    strokes.lineTo (17.5f, 5.5f);
    strokes.lineTo (17.5f, 7.5f);

    // Left open at the top, just under the lid. The sides narrow from 9 units to 7 at the bottom.
    strokes.startNewSubPath (11.0f, 9.5f);
    strokes.lineTo (12.0f, 19.5f);
    strokes.lineTo (19.0f, 19.5f);
    strokes.lineTo (20.0f, 9.5f);

    // The grooves lean inwards slightly to follow the taper of the sides.
    strokes.startNewSubPath (14.25f, 11.5f);
    strokes.lineTo (14.5f, 17.0f);
    strokes.startNewSubPath (16.75f, 11.5f);
    strokes.lineTo (16.5f, 17.0f);

    Path glyph;
    roundStroke().createStrokedPath (glyph, strokes);
    return glyph;
}

/** A die showing five. */
Path die()
{
    const juce::Rectangle<float> face (9.0f, 5.5f, 13.0f, 13.0f);
    Path outline;
    outline.addRoundedRectangle (face, 2.8f);

    Path glyph;
    roundStroke().createStrokedPath (glyph, outline);

    // Takes the pip's centre and adds a dot of radius 1.25.
    const auto pip = [&] (float x, float y)
    {
        glyph.addEllipse (x - 1.25f, y - 1.25f, 2.5f, 2.5f);
    };
    pip (face.getCentreX(), face.getCentreY());
    // The corner pips are placed from the face's edges, 3.6 units in, so they stay symmetrical if
    // the face is moved or resized.
    pip (face.getX() + 3.6f, face.getY() + 3.6f);
    pip (face.getRight() - 3.6f, face.getY() + 3.6f);
    pip (face.getX() + 3.6f, face.getBottom() - 3.6f);
    pip (face.getRight() - 3.6f, face.getBottom() - 3.6f);
    return glyph;
}

/** A bell in a 20 x 20 button. */
Path bell()
{
    Path body;
    // The curves mirror each other around x = 10, the middle of the button. Closing the path draws
    // the straight rim at y = 14.
    body.startNewSubPath (4.5f, 14.0f);
    body.cubicTo (6.0f, 12.5f, 6.0f, 11.0f, 6.0f, 9.0f);
    body.cubicTo (6.0f, 6.0f, 7.8f, 4.2f, 10.0f, 4.2f);
    body.cubicTo (12.2f, 4.2f, 14.0f, 6.0f, 14.0f, 9.0f);
    body.cubicTo (14.0f, 11.0f, 14.0f, 12.5f, 15.5f, 14.0f);
    body.closeSubPath();

    Path glyph;
    roundStroke().createStrokedPath (glyph, body);
    // Starts at y = 14.6, just inside the rim's stroke, which reaches down to 14.8, so the two
    // touch.
    glyph.addEllipse (8.3f, 14.6f, 3.4f, 2.6f); // clapper
    glyph.addEllipse (9.2f, 2.6f, 1.6f, 1.6f);  // crown
    return glyph;
}

/** Three bars. */
Path bars()
{
    Path strokes;

    for (const auto y : { 6.0f, 10.0f, 14.0f })
    {
        strokes.startNewSubPath (5.0f, y);
        strokes.lineTo (15.0f, y);
    }

    Path glyph;
    roundStroke (1.8f).createStrokedPath (glyph, strokes);
    return glyph;
}

/** The power symbol: an open ring with a bar through its gap. */
Path power()
{
    Path strokes;
    // Angles run clockwise from twelve o'clock, so going from 0.7 to two pi minus 0.7 leaves a gap
    // of 1.4 radians, about 80 degrees, centred at the top for the bar.
    strokes.addCentredArc (10.0f, 10.5f, 5.5f, 5.5f, 0.0f, 0.7f, juce::MathConstants<float>::twoPi - 0.7f, true);
    strokes.startNewSubPath (10.0f, 3.5f);
    strokes.lineTo (10.0f, 9.5f);

    Path glyph;
    roundStroke (1.8f).createStrokedPath (glyph, strokes);
    return glyph;
}

// Paints one icon on a transparent image. The size is in pixels while the glyph is in logical
// units, so a 42 x 24 image holds a 21 x 12 button. The dark shadow goes down first, then the
// glow, then the glyph over both.
juce::Image paintGlyph (const Path& glyph, int pixelWidth, int pixelHeight, bool bright)
{
    juce::Image image (juce::Image::ARGB, pixelWidth, pixelHeight, true);
    LogicalGraphics logical (image);
    auto& g = logical.g;

    drawShadow (g, glyph, juce::Colours::black.withAlpha (0.8f), 0.8f, { 0.0f, 0.8f });

    // The same blur in a light colour and without an offset makes an even halo around the bright
    // form.
    if (bright)
        drawShadow (g, glyph, brightGlyph.withAlpha (0.35f), 1.5f);

    // Needed even after the shadows, since drawing them leaves their translucent colour on the
    // context.
    g.setColour (bright ? brightGlyph : dimGlyph);
    g.fillPath (glyph);
    return image;
}
} // namespace

// Returns two images per glyph, the dim one before the bright one. paintPreview finds them by file
// name, so renaming an entry here means changing its button list too.
std::vector<NamedImage> paintTopBarIcons()
{
    const struct
    {
        const char* name;
        Path glyph;
        // In pixels, twice the size of the button each glyph is laid out for.
        int width, height;
    } icons[] = {
        { "prev", arrow (true), 42, 24 }, { "next", arrow (false), 42, 24 }, { "save", disk(), 62, 50 },
        { "delete", bin(), 62, 50 },      { "random", die(), 62, 50 },       { "bell", bell(), 40, 40 },
        { "more", bars(), 40, 40 },       { "bypass", power(), 40, 40 },
    };

    std::vector<NamedImage> images;

    for (const auto& icon : icons)
        for (const auto bright : { false, true })
            images.push_back ({ juce::String (icon.name) + (bright ? "_on_2x.png" : "_off_2x.png"),
                                paintGlyph (icon.glyph, icon.width, icon.height, bright) });

    return images;
}
} // namespace skingen
