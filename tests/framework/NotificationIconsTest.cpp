// The panel's kind icons: one black path each, in their view boxes, with the shapes they show.
#include "OrvaneKitData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Point
{
    float x, y;
};

struct Icon
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    std::vector<Point> filled;
    std::vector<Point> empty;
};

constexpr float scale = 0.25f;

juce::Image render (const juce::Drawable& drawable, int width, int height)
{
    juce::Image image (juce::Image::ARGB, (int) (width * scale), (int) (height * scale), true);
    juce::Graphics g (image);
    drawable.drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    return image;
}

int alphaAt (const juce::Image& image, Point p)
{
    return image.getPixelAt ((int) (p.x * scale), (int) (p.y * scale)).getAlpha();
}
} // namespace

TEST (NotificationIcons, OneBlackPathEachShowingItsPicture)
{
    const Icon icons[] = {
        // An arrow down into a tray with two dots.
        { "download_svg",
          OrvaneKitData::download_svg,
          OrvaneKitData::download_svgSize,
          512,
          512,
          { { 256, 100 }, { 256, 300 }, { 100, 450 }, { 256, 490 } },
          { { 400, 440 }, { 456, 440 }, { 200, 400 }, { 40, 200 } } },
        // A round face with two eyes and no mouth.
        { "mehblank_svg",
          OrvaneKitData::mehblank_svg,
          OrvaneKitData::mehblank_svgSize,
          496,
          512,
          { { 248, 40 }, { 168, 216 }, { 328, 216 } },
          { { 248, 300 }, { 248, 400 }, { 10, 20 } } },
        // A folded newspaper: the sheet, its headline and text lines, the folded strip.
        { "newspaper_svg",
          OrvaneKitData::newspaper_svg,
          OrvaneKitData::newspaper_svgSize,
          576,
          512,
          { { 120, 256 }, { 336, 160 }, { 256, 252 }, { 36, 300 } },
          { { 256, 284 }, { 500, 400 }, { 84, 256 } } },
    };

    for (const auto& icon : icons)
    {
        const auto svg = juce::parseXML (juce::String::fromUTF8 (icon.data, icon.size));
        ASSERT_NE (svg, nullptr) << icon.name;
        EXPECT_EQ (svg->getStringAttribute ("viewBox"),
                   "0 0 " + juce::String (icon.width) + " " + juce::String (icon.height))
            << icon.name;
        ASSERT_EQ (svg->getNumChildElements(), 1) << icon.name;
        EXPECT_TRUE (svg->getChildElement (0)->hasTagName ("path")) << icon.name;

        auto drawable = juce::Drawable::createFromSVG (*svg);
        ASSERT_NE (drawable, nullptr) << icon.name;
        const auto image = render (*drawable, icon.width, icon.height);

        for (const auto& p : icon.filled)
            EXPECT_GT (alphaAt (image, p), 200) << icon.name << " at " << p.x << "," << p.y;

        for (const auto& p : icon.empty)
            EXPECT_LT (alphaAt (image, p), 50) << icon.name << " at " << p.x << "," << p.y;

        // The panel recolours the black.
        EXPECT_EQ (image.getPixelAt ((int) (icon.filled[0].x * scale), (int) (icon.filled[0].y * scale)),
                   juce::Colours::black)
            << icon.name;
        EXPECT_TRUE (drawable->replaceColour (juce::Colours::black, juce::Colour (0xff202020))) << icon.name;
    }
}
