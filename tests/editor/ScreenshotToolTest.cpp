// The screenshot tool, run as a developer runs it.
#include "GuiTestSupport.h"

namespace
{
// Options come before the two output paths on the command line. Only the 1x picture is returned; a
// caller that needs the 2x one loads it from its path. The checks here don't stop the test, so a
// failed run can return an image without pixels, and callers assert the bounds before they read
// any.
juce::Image run (const juce::File& oneX, const juce::File& twoX, const juce::StringArray& options = {})
{
    juce::StringArray command { QUORVEL_SCREENSHOT_TOOL };
    command.addArray (options);
    command.addArray ({ oneX.getFullPathName(), twoX.getFullPathName() });

    juce::ChildProcess tool;
    EXPECT_TRUE (tool.start (command));
    EXPECT_TRUE (tool.waitForProcessToFinish (60000));
    // The output is read only if the exit code differs, because the streamed message is evaluated
    // on failure alone.
    EXPECT_EQ (tool.getExitCode(), 0u) << tool.readAllProcessOutput();
    return juce::ImageFileFormat::loadFrom (oneX);
}

juce::File picturesFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("pictures");
    folder.createDirectory();
    return folder;
}

// Brightness is the largest colour channel, so a strongly coloured pixel counts as light as well
// as a white one.
int lightPixels (const juce::Image& picture, juce::Rectangle<int> area)
{
    return guitest::countPixels (picture.getClippedImage (area), [] (juce::Colour c) { return c.getBrightness() > 0.7f; });
}
} // namespace

TEST (ScreenshotTool, DrawsTheWindowAtOneAndTwoTimesItsSize)
{
    const auto folder = picturesFolder();
    const auto oneX = folder.getChildFile ("editor.png");
    const auto twoX = folder.getChildFile ("editor@2x.png");

    const auto small = run (oneX, twoX);
    const auto large = juce::ImageFileFormat::loadFrom (twoX);
    // The sizes stop the test when wrong, since the points below are read at x, y here and at 2x,
    // 2y in the large picture: (300, 346) pairs with (600, 692).
    ASSERT_EQ (small.getBounds(), juce::Rectangle<int> (0, 0, 620, 485));
    ASSERT_EQ (large.getBounds(), juce::Rectangle<int> (0, 0, 1240, 970));

    // The same window at both sizes: the skin's deck, and the quiet pad left unlit.
    for (const auto point : { juce::Point<int> (300, 200), juce::Point<int> (300, 346), juce::Point<int> (40, 460) })
        EXPECT_TRUE (guitest::coloursMatch (small.getPixelAt (point.x, point.y),
                                            large.getPixelAt (point.x * 2, point.y * 2), 12))
            << point.toString() << " " << guitest::hex (small.getPixelAt (point.x, point.y)) << " "
            << guitest::hex (large.getPixelAt (point.x * 2, point.y * 2));

    EXPECT_NE (guitest::hex (small.getPixelAt (300, 346)), "0xff68b4e1");

    // A wrong call says how to call it.
    juce::ChildProcess tool;
    ASSERT_TRUE (tool.start (juce::StringArray { QUORVEL_SCREENSHOT_TOOL }));
    // Reading to the end of the output comes before the wait, so the tool can't stall on a full
    // pipe.
    EXPECT_TRUE (tool.readAllProcessOutput().contains ("usage"));
    ASSERT_TRUE (tool.waitForProcessToFinish (10000));
    EXPECT_EQ (tool.getExitCode(), 2u);
}

TEST (ScreenshotTool, DrawsThePanelsWhoseTextsTakeTheSystemsDefaultFace)
{
    const auto folder = picturesFolder();
    const auto plain = run (folder.getChildFile ("plain.png"), folder.getChildFile ("plain@2x.png"));

    const struct
    {
        const char* panel;
        juce::Rectangle<int> box; // in the 1x picture
    } cases[] = {
        { "notices", { 250, 44, 280, 120 } },
        { "notifications-off", { 250, 44, 280, 56 } },
        { "about", { 194, 92, 232, 296 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panel);
        const auto name = juce::String (c.panel);
        const auto picture = run (folder.getChildFile (name + ".png"), folder.getChildFile (name + "@2x.png"),
                                  { "--panel", name });
        ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 620, 485));

        // For "about", 232 * 296 gives 68672 pixels: more than 51504 must be light with the panel
        // open, and fewer than 17168 in the plain picture. The second check shows that the light
        // comes from the panel.
        const auto area = c.box.getWidth() * c.box.getHeight();
        EXPECT_GT (lightPixels (picture, c.box), area * 3 / 4) << "the light panel lies over the window";
        EXPECT_LT (lightPixels (plain, c.box), area / 4);
    }

    juce::ChildProcess tool;
    // Both paths are given here, so it is the panel name "presets" that brings the usage text and
    // exit code 2.
    ASSERT_TRUE (tool.start (juce::StringArray { QUORVEL_SCREENSHOT_TOOL, "--panel", "presets",
                                                 folder.getChildFile ("x.png").getFullPathName(),
                                                 folder.getChildFile ("x@2x.png").getFullPathName() }));
    EXPECT_TRUE (tool.readAllProcessOutput().contains ("usage"));
    ASSERT_TRUE (tool.waitForProcessToFinish (10000));
    EXPECT_EQ (tool.getExitCode(), 2u);
}
