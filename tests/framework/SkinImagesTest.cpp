// The embedded skin images: sizes and frame counts as the window uses them, pictures that agree
// with the values they stand for, and a generator that draws the same bytes on every run.
#include "SkinData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
// One row drives two checks: the decoded picture against its sizes, and the generator's file
// against the embedded bytes. Frames lie one below the other, so the picture's full height is
// frameHeight times frames: 160 * 129 = 20640 rows for the standard knob.
struct SkinImage
{
    // Key for SkinData::getNamedResource; fileName is the name the generator gives the same
    // picture in its output folder.
    const char* resource;
    const char* fileName;
    int frameWidth;
    int frameHeight;
    int frames;
    bool hasAlpha;
};

// Neither the size test nor the generator test looks at a picture without a row here, so a new
// skin image needs one.
const SkinImage skinImages[] = {
    { "background_png", "background.png", 1240, 970, 1, false },
    { "button_on_png", "button_on.png", 141, 179, 1, true },
    { "button_off_png", "button_off.png", 141, 179, 1, true },
    { "standard_knob_png", "standard_knob.png", 160, 160, 129, true },
    { "stepped_knob_png", "stepped_knob.png", 160, 160, 7, true },
    { "slider_png", "slider.png", 151, 381, 4, true },
    { "lock_png", "lock.png", 64, 64, 1, true },
    { "prev_off_2x_png", "prev_off_2x.png", 42, 24, 1, true },
    { "prev_on_2x_png", "prev_on_2x.png", 42, 24, 1, true },
    { "next_off_2x_png", "next_off_2x.png", 42, 24, 1, true },
    { "next_on_2x_png", "next_on_2x.png", 42, 24, 1, true },
    { "save_off_2x_png", "save_off_2x.png", 62, 50, 1, true },
    { "save_on_2x_png", "save_on_2x.png", 62, 50, 1, true },
    { "delete_off_2x_png", "delete_off_2x.png", 62, 50, 1, true },
    { "delete_on_2x_png", "delete_on_2x.png", 62, 50, 1, true },
    { "random_off_2x_png", "random_off_2x.png", 62, 50, 1, true },
    { "random_on_2x_png", "random_on_2x.png", 62, 50, 1, true },
    { "bell_off_2x_png", "bell_off_2x.png", 40, 40, 1, true },
    { "bell_on_2x_png", "bell_on_2x.png", 40, 40, 1, true },
    { "more_off_2x_png", "more_off_2x.png", 40, 40, 1, true },
    { "more_on_2x_png", "more_on_2x.png", 40, 40, 1, true },
    { "bypass_off_2x_png", "bypass_off_2x.png", 40, 40, 1, true },
    { "bypass_on_2x_png", "bypass_on_2x.png", 40, 40, 1, true },
};

// An unknown name or undecodable data gives an invalid image, not a crash, so a caller has to
// check isValid or rely on a later check that an empty image fails.
juce::Image decode (const char* resource)
{
    int size = 0;
    const auto* data = SkinData::getNamedResource (resource, size);
    return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

// Brightness is weighted by alpha, so a white pixel at half opacity counts as about 0.5 and a
// fully transparent one as 0 whatever its colour. An empty image gives 0, which fails the lower
// limit in the button test.
float brightest (const juce::Image& image)
{
    float result = 0.0f;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result =
                std::max (result, image.getPixelAt (x, y).getBrightness() * image.getPixelAt (x, y).getFloatAlpha());

    return result;
}

// Frame 0 is at the top; frame 3 of the slider starts at row 3 * 381 = 1143. The result shares the
// strip's pixels instead of copying them.
juce::Image frameOf (const juce::Image& strip, int frameHeight, int frame)
{
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}

/** Clockwise angle from twelve o'clock (degrees) of the bright mark on a circle round the frame's
    centre: the mean direction of the pixels on it that are nearly white. */
double pointerAngle (const juce::Image& frame, double radius)
{
    // Half the width serves for both axes, so the frame has to be square.
    const auto centre = frame.getWidth() * 0.5;
    juce::Point<double> sum;

    for (int step = 0; step < 1440; ++step)
    {
        const auto radians = juce::degreesToRadians (step * 0.25);
        // Image rows grow downwards, hence the minus: 0 degrees gives (0, -1), which is up, and 90
        // degrees gives (1, 0), which is right.
        const juce::Point<double> direction (std::sin (radians), -std::cos (radians));
        const auto position = direction * radius + juce::Point<double> (centre, centre);
        const auto pixel = frame.getPixelAt ((int) position.x, (int) position.y);

        // Adding direction vectors, not angles, keeps the mean right where angles wrap round.
        if (pixel.getBrightness() * pixel.getFloatAlpha() > 0.8f)
            sum += direction;
    }

    // Undoes the mapping from angle to direction. With no bright pixel the sum is zero and atan2
    // (0, -0) gives 180 degrees, which lies outside the knobs' sweep, so a missing pointer fails
    // the test.
    return juce::radiansToDegrees (std::atan2 (sum.x, -sum.y));
}
} // namespace

TEST (SkinImages, DecodeAtTheirSizesAndFrameCounts)
{
    for (const auto& expected : skinImages)
    {
        SCOPED_TRACE (expected.resource);
        const auto image = decode (expected.resource);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), expected.frameWidth);
        EXPECT_EQ (image.getHeight(), expected.frameHeight * expected.frames);
        EXPECT_EQ (image.hasAlphaChannel(), expected.hasAlpha);
    }
}

TEST (SkinImages, EachTopBarButtonIsBrighterOnThanOff)
{
    for (const auto* icon : { "prev", "next", "save", "delete", "random", "bell", "more", "bypass" })
    {
        SCOPED_TRACE (icon);
        // The temporary string lives until decode returns, so the raw pointer stays valid for the
        // call.
        const auto off = decode ((juce::String (icon) + "_off_2x_png").toRawUTF8());
        const auto on = decode ((juce::String (icon) + "_on_2x_png").toRawUTF8());
        EXPECT_GT (brightest (on), brightest (off) + 0.2f);
        EXPECT_GT (brightest (off), 0.3f) << "the dim glyph still shows";
    }
}

TEST (SkinImages, TheLogoAndMenuIconsAreBlackDrawingsThatTakeAnyColour)
{
    const struct
    {
        const char* resource;
        float viewWidth, viewHeight;
    } icons[] = {
        { "brevanticlogo_svg", 100.0f, 100.0f }, { "settings_svg", 640.0f, 512.0f },
        { "discord_svg", 640.0f, 512.0f },       { "instagram_svg", 448.0f, 512.0f },
        { "butterfly_svg", 512.0f, 512.0f },     { "facebook_svg", 512.0f, 512.0f },
        { "youtube_svg", 576.0f, 512.0f },
    };

    for (const auto& icon : icons)
    {
        SCOPED_TRACE (icon.resource);
        int size = 0;
        const auto* data = SkinData::getNamedResource (icon.resource, size);
        ASSERT_NE (data, nullptr);
        auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
        ASSERT_NE (drawable, nullptr);

        // Parsed SVG comes back as a composite; a bitmap would give another kind of drawable and
        // stop here.
        const auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get());
        ASSERT_NE (composite, nullptr);
        EXPECT_EQ (composite->getContentArea(), juce::Rectangle<float> (icon.viewWidth, icon.viewHeight));

        // Recoloured as the top bar and the menus do it, no black is left and no other colour was there.
        drawable->replaceColour (juce::Colours::black, juce::Colour (0xffd2d2d2));
        // Starts transparent, so alpha alone tells the glyph from the background below.
        juce::Image image (juce::Image::ARGB, 70, 70, true);
        {
            juce::Graphics g (image);
            // Proportions are kept: a 640 by 512 view becomes 70 by 56, with 7 empty rows above
            // and below.
            drawable->drawWithin (g, { 0.0f, 0.0f, 70.0f, 70.0f }, juce::RectanglePlacement::centred, 1.0f);
        }

        int covered = 0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                // At soft edges the colour is stored multiplied by alpha and comes back coarsely
                // rounded, so only fully opaque pixels are compared.
                if (pixel.getAlpha() == 255)
                {
                    ++covered;
                    for (const auto channel : { pixel.getRed(), pixel.getGreen(), pixel.getBlue() })
                        ASSERT_NEAR (channel, 0xd2, 2) << x << ", " << y; // overlapping edges round a little
                }
            }
        }

        // The two limits are 612 and 3675 of the 4900 pixels.
        EXPECT_GT (covered, 70 * 70 / 8) << "a solid glyph";
        EXPECT_LT (covered, 70 * 70 * 3 / 4) << "a glyph, not a block";
    }
}

TEST (SkinImages, KnobPointersPointAtTheirFramesValues)
{
    // The sweep runs from 135 degrees left of twelve o'clock to 135 degrees right of it.
    const struct
    {
        const char* resource;
        int frames;
    } strips[] = { { "standard_knob_png", 129 }, { "stepped_knob_png", 7 } };

    for (const auto& strip : strips)
    {
        const auto image = decode (strip.resource);
        ASSERT_TRUE (image.isValid());

        for (int frame = 0; frame < strip.frames; ++frame)
        {
            SCOPED_TRACE (juce::String (strip.resource) + " frame " + juce::String (frame));
            // The 129 frames are about 2.11 degrees apart with frame 64 at 0; the seven are 45
            // degrees apart with frame 3 at 0. The tolerance of 1.5 is below either step, so a
            // pointer drawn exactly for the neighbouring frame fails.
            const auto expected = -135.0 + 270.0 * frame / (strip.frames - 1);
            EXPECT_NEAR (pointerAngle (frameOf (image, 160, frame), 28.0), expected, 1.5);
        }
    }
}

TEST (SkinImages, EachSwitchFrameShowsItsOwnStopAndLeavesThePadButtonUncovered)
{
    const auto strip = decode ("slider_png");
    ASSERT_TRUE (strip.isValid());

    // The switch's frame reaches down over the custom-sample button (from pixel row 292 of a
    // frame); that part stays clear in every frame.
    constexpr int buttonTop = 292;

    for (int frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE (frame);
        const auto image = frameOf (strip, 381, frame);

        for (int y = buttonTop; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

        // The handle sits on the frame's own stop: the lowest at the bottom (custom), the highest at the top (808).
        const int stopRows[] = { 244, 176, 110, 42 };
        // Column 56 crosses the handle at its stop. The loop below then wants the other three
        // stops fully clear, so a frame with two handles, or with its handle at the wrong stop,
        // fails.
        EXPECT_GT (image.getPixelAt (56, stopRows[frame]).getAlpha(), 200);

        for (int other = 0; other < 4; ++other)
            if (other != frame)
                EXPECT_EQ (image.getPixelAt (56, stopRows[other]).getAlpha(), 0) << "stop " << other;
    }
}

TEST (SkinGenerator, WritesTheEmbeddedBytesOnEveryRun)
{
    // createTempFile only picks an unused path; the generator has to create the folder there.
    const auto folder = juce::File::createTempFile ("skin");
    juce::ChildProcess process;
    ASSERT_TRUE (process.start (juce::StringArray { QUORVEL_SKINGEN, folder.getFullPathName() }));
    ASSERT_TRUE (process.waitForProcessToFinish (60000));
    ASSERT_EQ (process.getExitCode(), 0u);

    for (const auto& expected : skinImages)
    {
        SCOPED_TRACE (expected.fileName);
        int size = 0;
        const auto* data = SkinData::getNamedResource (expected.resource, size);
        juce::MemoryBlock written;
        ASSERT_TRUE (folder.getChildFile (expected.fileName).loadFileAsData (written));
        // Compares encoded bytes, not pixels, so a change in the PNG compression alone fails too.
        EXPECT_EQ (written, juce::MemoryBlock (data, (size_t) size));
    }

    folder.deleteRecursively();
}
