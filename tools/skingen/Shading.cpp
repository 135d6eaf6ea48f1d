/*
 * Draws soft shadows, raised bodies and recess edges for paths given in logical units. The outer
 * and inner shadows both go through ShadowMask, which rasterises a path at pixel resolution, blurs
 * it with blurChannel and paints the result back in a colour. The mask undoes the context's scale
 * when drawn, so the context is expected to be scaled by pixelScale, as LogicalGraphics sets it
 * up. drawShadow and drawRaised leave their own colour or gradient set on the context, while
 * drawInnerShadow and drawLowerRim restore its state.
 */
#include "Shading.h"

#include "SkinGeometry.h"

#include <vector>

namespace skingen
{
namespace
{
/** Three box blurs of the radius in each direction: close to a Gaussian, and exact in integers. */
void blurChannel (juce::Image& image, int radius)
{
    if (radius < 1)
        return;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const auto width = data.width;
    const auto height = data.height;
    // Always odd, so the window is centred on its pixel.
    const auto window = 2 * radius + 1;
    std::vector<int> line ((size_t) juce::jmax (width, height));

    // Blurs one row or column in place. step is the distance in bytes between neighbouring
    // samples, which lets the same code run along rows (pixelStride) and columns (lineStride).
    auto blurLine = [&] (juce::uint8* first, int count, int step)
    {
        for (int pass = 0; pass < 3; ++pass)
        {
            // Each pass reads from a copy, because the samples are overwritten while later sums
            // still need their old values.
            for (int i = 0; i < count; ++i)
                line[(size_t) i] = first[i * step];

            int sum = 0;

            // Positions beyond either end repeat the edge sample, so the window always holds the
            // same number of values.
            for (int i = -radius; i <= radius; ++i)
                sum += line[(size_t) juce::jlimit (0, count - 1, i)];

            for (int i = 0; i < count; ++i)
            {
                // Adding half the window rounds to nearest: with radius 1, a sum of 5 gives (5 +
                // 1) / 3 = 2. The average can't exceed 255.
                first[i * step] = (juce::uint8) ((sum + window / 2) / window);
                // Slides the window by one sample instead of summing it again, so the cost doesn't
                // grow with the radius.
                sum +=
                    line[(size_t) juce::jmin (count - 1, i + radius + 1)] - line[(size_t) juce::jmax (0, i - radius)];
            }
        }
    };

    for (int y = 0; y < height; ++y)
        blurLine (data.getLinePointer (y), width, data.pixelStride);

    for (int x = 0; x < width; ++x)
        blurLine (data.getPixelPointer (x, 0), height, data.lineStride);
}

/** The path filled white into a single-channel pixel image covering its blurred extent. */
struct ShadowMask
{
    ShadowMask (const juce::Path& logicalPath, float blur, juce::Point<float> offset)
    {
        // The offset is applied before the scale and so stays in logical units: a drop of 0.8
        // moves the shadow 1.6 pixels.
        const auto toPixels = juce::AffineTransform::translation (offset).scaled (pixelScale);
        // Room for the blur to fade out. Three passes spread by three radii: a blur of 1.5 is 3
        // pixels, giving radius 2, a spread of 6 and a margin of 8.
        const auto margin = (int) std::ceil (blur * pixelScale) * 2 + 2;
        area = logicalPath.getBoundsTransformed (toPixels).getSmallestIntegerContainer().expanded (margin);
        mask = juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);

        {
            // The inner scope ends the context before blurChannel touches the pixels.
            juce::Graphics g (mask);
            g.setColour (juce::Colours::white);
            g.fillPath (logicalPath, toPixels.translated ((float) -area.getX(), (float) -area.getY()));
        }

        blurChannel (mask, juce::roundToInt (blur * pixelScale / 1.7f));
    }

    void draw (juce::Graphics& g, juce::Colour colour) const
    {
        g.setColour (colour);
        // The final true paints the current colour through the mask's alpha. Scaling down cancels
        // the context's scale, so one mask pixel lands on one image pixel.
        g.drawImageTransformed (
            mask,
            juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()).scaled (1.0f / pixelScale),
            true);
    }

    juce::Rectangle<int> area;
    juce::Image mask;
};
} // namespace

LogicalGraphics::LogicalGraphics (juce::Image& image) : g (image)
{
    g.addTransform (juce::AffineTransform::scale (pixelScale));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
}

void drawShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float blur, juce::Point<float> offset)
{
    ShadowMask (path, blur, offset).draw (g, colour);
}

void drawRaised (juce::Graphics& g, const juce::Path& body, juce::Colour top, juce::Colour bottom, float shadowAlpha,
                 float blur, float drop)
{
    drawShadow (g, body, juce::Colours::black.withAlpha (shadowAlpha), blur, { 0.0f, drop });

    const auto bounds = body.getBounds();
    // The gradient spans the body's own bounds, so both end colours are reached whatever its size.
    g.setGradientFill (juce::ColourGradient::vertical (top, bounds.getY(), bottom, bounds.getBottom()));
    g.fillPath (body);
}

void drawInnerShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float blur,
                      juce::Point<float> offset)
{
    // The shadow of everything around the hollow, seen through it.
    juce::Path surround;
    // Grown well past the blur and offset, so that the rectangle's outer edge doesn't soften into
    // the hollow: blur 2 with offset (0, 1) adds 9 units.
    surround.addRectangle (path.getBounds().expanded (blur * 4.0f + offset.getDistanceFromOrigin()));
    surround.addPath (path);
    // Even-odd filling turns the path into a hole in the rectangle.
    surround.setUsingNonZeroWinding (false);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (path);
    ShadowMask (surround, blur, offset).draw (g, colour);
}

void drawLowerRim (juce::Graphics& g, const juce::Path& rim, juce::Rectangle<float> area, float alpha, float thickness)
{
    // Runs from side to side, clear at both ends and brightest at the centre.
    juce::ColourGradient light (juce::Colours::white.withAlpha (0.0f), area.getX(), area.getCentreY(),
                                juce::Colours::white.withAlpha (0.0f), area.getRight(), area.getCentreY(), false);
    light.addColour (0.5, juce::Colours::white.withAlpha (alpha));

    juce::Graphics::ScopedSaveState state (g);
    juce::Path lowerPart;
    // Keeps the lower 55 percent: in an area 100 high, the light starts 45 below the top.
    lowerPart.addRectangle (area.withTrimmedTop (area.getHeight() * 0.45f));
    g.reduceClipRegion (lowerPart);
    g.setGradientFill (light);
    g.strokePath (rim, juce::PathStrokeType (thickness));
}

juce::Path circle (juce::Point<float> centre, float radius)
{
    juce::Path path;
    path.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    return path;
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.fillEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
}
} // namespace skingen
