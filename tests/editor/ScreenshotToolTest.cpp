// The screenshot tool, run as a developer runs it.
#include "GuiTestSupport.h"

namespace
{
juce::Image run (const juce::File& oneX, const juce::File& twoX)
{
    juce::ChildProcess tool;
    EXPECT_TRUE (
        tool.start (juce::StringArray { QUORVEL_SCREENSHOT_TOOL, oneX.getFullPathName(), twoX.getFullPathName() }));
    EXPECT_TRUE (tool.waitForProcessToFinish (60000));
    EXPECT_EQ (tool.getExitCode(), 0u) << tool.readAllProcessOutput();
    return juce::ImageFileFormat::loadFrom (oneX);
}
} // namespace

TEST (ScreenshotTool, DrawsTheWindowAtOneAndTwoTimesItsSize)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("pictures");
    folder.createDirectory();
    const auto oneX = folder.getChildFile ("editor.png");
    const auto twoX = folder.getChildFile ("editor@2x.png");

    const auto small = run (oneX, twoX);
    const auto large = juce::ImageFileFormat::loadFrom (twoX);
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
    EXPECT_TRUE (tool.readAllProcessOutput().contains ("usage"));
    ASSERT_TRUE (tool.waitForProcessToFinish (10000));
    EXPECT_EQ (tool.getExitCode(), 2u);
}
