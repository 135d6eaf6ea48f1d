/*
 * Draws the top box, the count badge and the loading overlay off screen and checks single pixels
 * or counts pixels of a colour, and sends synthetic mouse events to the label. Sizes are set by
 * hand, so the coordinates in the checks follow from them. Where text is drawn, the badge is
 * compared with a reference drawing made under the same default face, so no stored picture is
 * needed. The overlay is moved on either by calling its timer callback directly, which gives exact
 * steps, or by running the real timer and pumping messages.
 */
#include "GuiTestSupport.h"
#include "LoadingOverlay.h"
#include "OrvaneLabel.h"
#include "OrvaneTopBox.h"
#include "OrvaneTopNotificationAmount.h"

using guitest::boundsOf;
using guitest::coloursMatch;
using guitest::passesClicksThrough;
using guitest::countPixels;
using guitest::hex;
using guitest::pixelAt;
using guitest::renderComponent;

namespace
{
class SmallWidgetsTest : public guitest::GuiTest
{
};
} // namespace

//==============================================================================
TEST_F (SmallWidgetsTest, TopBoxIsADarkBoxWithALighterLowerEdge)
{
    orvane::OrvaneTopBox box;
    box.setSize (60, 30);
    EXPECT_TRUE (passesClicksThrough (box));

    const auto image = renderComponent (box);
    EXPECT_TRUE (coloursMatch (pixelAt (image, 30, 14), box.fillColour)) << hex (pixelAt (image, 30, 14));

    // The lower-edge outline is one pixel taller than the fill and the black outline: only it reaches the last row.
    const auto lowerEdge = pixelAt (image, 30, 29);
    // The edge is translucent, so its strength and its colour are checked apart: first the alpha,
    // then the colour with the alpha raised to full.
    EXPECT_GT (lowerEdge.getAlpha(), 0x40);
    EXPECT_TRUE (coloursMatch (lowerEdge.withAlpha ((juce::uint8) 0xff), box.lowerEdgeColour)) << hex (lowerEdge);

    const auto top = pixelAt (image, 30, 1);
    EXPECT_LT (top.getBrightness(), box.fillColour.getBrightness() * 0.6f)
        << "black outline along the top: " << hex (top);
    EXPECT_EQ (pixelAt (image, 0, 0).getAlpha(), 0) << "rounded corner";
}

TEST_F (SmallWidgetsTest, BadgeDrawsNothingUntilThereIsACount)
{
    orvane::OrvaneTopNotificationAmount badge;
    badge.setSize (11, 16);
    EXPECT_TRUE (passesClicksThrough (badge));

    // Negative counts behave like zero: the badge stays wholly transparent and draws no empty box.
    for (auto count : { 0, -1, -20 })
    {
        badge.count = count;
        EXPECT_TRUE (guitest::isBlank (renderComponent (badge))) << "count " << count;
    }
}

TEST_F (SmallWidgetsTest, BadgeShowsTheCountInARedBoxInAnyDefaultFace)
{
    orvane::OrvaneTopNotificationAmount badge;
    badge.setSize (11, 16);

    const auto red = [] (juce::Colour c)
    {
        return coloursMatch (c, juce::Colour (0xffe74f47), 3);
    };
    // Tells the digits from the box behind them: the box has a green value of 0x4f, far below the
    // 0x90 asked for here, while the light text lies above it.
    const auto light = [] (juce::Colour c)
    {
        return c.getAlpha() > 0xc0 && c.getGreen() > 0x90;
    };

    // The face that sans-serif resolves to differs between systems, so the badge must hold its
    // text with all the faces in this list.
    for (const auto& face : guitest::defaultSansSerifFacesToTry())
    {
        const guitest::ScopedDefaultSansSerifFace defaultFace (face);

        for (auto count : { 1, 42 })
        {
            SCOPED_TRACE (face->getName() + " " + juce::String (count));
            badge.count = count;
            const auto image = renderComponent (badge);

            EXPECT_GT (countPixels (image, red), 40);
            EXPECT_GE (countPixels (image, light), 3) << "the number";
            // The badge is 11 by 16, so the box inside its one-pixel margin is 9 by 14 and starts
            // at (1, 1).
            EXPECT_TRUE (juce::Rectangle<int> (1, 1, 9, 14).contains (boundsOf (image, light)))
                << "the number stays inside the box: " << boundsOf (image, light).toString();
            EXPECT_EQ (pixelAt (image, 0, 8).getAlpha(), 0) << "a one-pixel margin";

            // Two digits do not fit at the narrowest scale in any common face: fitted text then
            // shows an ellipsis, as for any label too narrow for its text.
            const auto expected = guitest::renderDrawing (11, 16,
                                                          [&] (juce::Graphics& g)
                                                          {
                                                              g.setColour (badge.fillColour);
                                                              g.fillRoundedRectangle (1.0f, 1.0f, 9.0f, 14.0f, 1.0f);
                                                              g.setColour (badge.textColour);
                                                              g.setFont (juce::Font (12.0f));
                                                              // The text area is the box less one more pixel on
                                                              // every side: 9 by 14 at (1, 1) becomes 7 by 12 at
                                                              // (2, 2).
                                                              g.drawFittedText (juce::String (count), 2, 2, 7, 12,
                                                                                juce::Justification::centred, 1);
                                                          });
            // An exact match is possible because both pictures are drawn in this process with the
            // same face; no tolerance for font differences is needed.
            EXPECT_EQ (guitest::countDifferingPixels (image, expected), 0)
                << "the decimal count in a plain font of height 12, fitted into the box";
        }
    }
}

//==============================================================================
TEST_F (SmallWidgetsTest, LabelWithoutClickFunctionKeepsItsCursorAndIgnoresPresses)
{
    OrvaneLabel label ("name", "text");
    label.setSize (80, 20);
    guitest::SyntheticMouse mouse (label);

    mouse.enter ({ 5.0f, 5.0f });
    mouse.click ({ 5.0f, 5.0f });

    EXPECT_EQ (label.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_FALSE (label.isBeingEdited());
}

TEST_F (SmallWidgetsTest, LabelWithClickFunctionRunsItOnEveryPress)
{
    OrvaneLabel label ("name", "text");
    label.setSize (80, 20);
    // Makes the label editable by double click, so the double click below would reach the editor
    // of an ordinary label; here it must still count as presses.
    label.setEditable (false, true);
    int clicks = 0;
    label.onClick = [&clicks]
    {
        ++clicks;
    };
    guitest::SyntheticMouse mouse (label);

    mouse.enter ({ 5.0f, 5.0f });
    EXPECT_EQ (label.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    mouse.click ({ 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);

    mouse.doubleClick ({ 5.0f, 5.0f });
    // One press from the single click and two from the double click make 3.
    EXPECT_EQ (clicks, 3) << "a double click is two presses";
}

//==============================================================================
TEST_F (SmallWidgetsTest, OverlayVeilsTheWindowWithAWordDotsAndADashedBorder)
{
    orvane::LoadingOverlay overlay;
    overlay.setSize (300, 120);
    EXPECT_TRUE (overlay.isAlwaysOnTop());
    EXPECT_FALSE (passesClicksThrough (overlay)) << "it blocks the window below";
    EXPECT_EQ (orvane::LoadingOverlay::getWord().length(), 7);

    const auto ink = [] (juce::Colour c)
    {
        return coloursMatch (c, juce::Colour (0xff3d3d3d), 12);
    };
    // The dots area ends at x 280, short of the dashed border at x 293, so the dashes on the right
    // are not taken for dots.
    const juce::Rectangle<int> wordArea (0, 35, 200, 50), dotsArea (200, 35, 80, 50);
    const auto inkIn = [&ink] (const juce::Image& image, juce::Rectangle<int> area)
    {
        return countPixels (image.getClippedImage (area), ink);
    };

    auto image = renderComponent (overlay);
    // This point lies inside the border and above the word area, which starts at y 35, so it shows
    // the bare veil: grey at alpha 0x8c, or 140 of 255.
    EXPECT_TRUE (coloursMatch (pixelAt (image, 40, 25), juce::Colour (0x8cc9c9c9))) << hex (pixelAt (image, 40, 25));
    EXPECT_GT (inkIn (image, wordArea), 50) << "the word, right-justified before the middle";
    // A new overlay has no dots yet; the first tick of the timer brings one.
    EXPECT_EQ (inkIn (image, dotsArea), 0);

    // Dashes of 12 from (7, 7): x 7 to 19 drawn, 19 to 31 left out.
    EXPECT_TRUE (ink (pixelAt (image, 13, 7))) << hex (pixelAt (image, 13, 7));
    EXPECT_FALSE (ink (pixelAt (image, 25, 7))) << hex (pixelAt (image, 25, 7));
    // The border is inset by 7 on this side too: 300 less 7 is 293.
    EXPECT_TRUE (ink (pixelAt (image, 293, 13))) << "right edge: " << hex (pixelAt (image, 293, 13));

    // Called directly, without a running timer, so exactly one step is taken before the next
    // drawing.
    overlay.timerCallback();
    image = renderComponent (overlay);
    EXPECT_GT (inkIn (image, dotsArea), 0) << "a dot after the middle";
}

TEST_F (SmallWidgetsTest, OverlayDotsCountUpAndStartAgain)
{
    orvane::LoadingOverlay overlay;
    juce::StringArray seen;

    // The cycle has four states, one of them empty: the fourth tick clears the dots and the fifth
    // starts again with one. Six ticks show the wrap and the step after it.
    for (int tick = 0; tick < 6; ++tick)
    {
        overlay.timerCallback();
        seen.add (overlay.dots);
    }

    EXPECT_EQ (seen, juce::StringArray ({ ".", "..", "...", "", ".", ".." }));
}

TEST_F (SmallWidgetsTest, OverlayDotsCarryOnAcrossRuns)
{
    orvane::LoadingOverlay overlay;
    overlay.startTimer (20);
    ASSERT_TRUE (guitest::pumpUntil ([&] { return overlay.dots == ".."; }));
    // No messages are pumped between the end of the wait and this call, so no further tick can
    // slip in and the dots stay at two.
    overlay.stopTimer();

    // Three times the interval of 20 ms, so a timer that still ran would have changed the dots by
    // now.
    guitest::pumpMessages (60);
    EXPECT_EQ (overlay.dots, "..") << "stopped";

    overlay.startTimer (20);
    // Waits for any change and not for three dots, so a run that began again from nothing would be
    // caught by the next check.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return overlay.dots != ".."; }));
    EXPECT_EQ (overlay.dots, "...") << "the next run goes on from where the last one stopped";
    overlay.stopTimer();
}
