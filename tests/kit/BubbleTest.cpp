/*
 * Drives one bubble of 220 by 44 through showing, fading and hiding, then reads its drawing back
 * from rendered pixels. The bubble sits in no window here, so its fades and change messages
 * advance while a test pumps the message loop. The drawing tests render it to an image and look
 * for dark ink on the light box, where splitInk tells two text lines apart.
 */
#include "GuiTestSupport.h"
#include "OrvaneBubble.h"
#include "OrvaneLookAndFeel.h"


using guitest::coloursMatch;
using guitest::hex;
using guitest::pixelAt;

namespace
{
class BubbleTest : public guitest::GuiTest
{
protected:
    BubbleTest()
    {
        bubble.setLookAndFeel (&lookAndFeel);
        bubble.setBounds (0, 0, 220, 44);
    }

    // Clears the pointer while bubble and look-and-feel both still exist. Tests that have already
    // cleared it lose nothing by the second call.
    ~BubbleTest() override { bubble.setLookAndFeel (nullptr); }

    // Members are destroyed in reverse order: the counter watching the bubble goes first, then the
    // bubble, and the look-and-feel it draws with last.
    orvane::OrvaneLookAndFeel lookAndFeel;
    orvane::OrvaneBubble bubble;
    guitest::ChangeCounter changes { bubble };
};

bool isInk (juce::Colour c)
{
    // The alpha test matters as much as the brightness: an unpainted corner pixel is transparent
    // black, with brightness 0, and would otherwise count as text.
    return c.getBrightness() < 0.4f && c.getAlpha() > 0xc0;
}

// The text's ink cut into an upper and a lower part at the row with the least ink in the middle
// third of its height: for two lines, the gap between them whatever the face.
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> splitInk (const juce::Image& image)
{
    const auto ink = guitest::boundsOf (image, isInk);
    const auto inkInRow = [&image] (int y)
    {
        return guitest::countPixels (image.getClippedImage ({ 0, y, image.getWidth(), 1 }), isInk);
    };

    // The search starts a third of the way down. Ink from row 10 with a height of 30 is searched
    // from row 20 to row 29, so the blank edges of the ink cannot win.
    auto cut = ink.getY() + ink.getHeight() / 3;

    // The strict comparison keeps the topmost of several equally empty rows.
    for (int y = cut; y < ink.getY() + ink.getHeight() * 2 / 3; ++y)
        if (inkInRow (y) < inkInRow (cut))
            cut = y;

    const auto inkWithin = [&image] (juce::Rectangle<int> rows)
    {
        // A clipped image counts its pixels from its own corner, so the strip's position is added
        // to get back to coordinates of the whole image.
        return guitest::boundsOf (image.getClippedImage (rows), isInk) + rows.getPosition();
    };

    // The cut row itself belongs to the lower part: withBottom stops just before it and withTop
    // begins with it.
    return { inkWithin (image.getBounds().withBottom (cut)), inkWithin (image.getBounds().withTop (cut)) };
}
} // namespace

TEST_F (BubbleTest, StartsHiddenAndTransparentOnTop)
{
    EXPECT_FALSE (bubble.isVisible());
    EXPECT_EQ (bubble.getAlpha(), 0.0f);
    EXPECT_TRUE (bubble.isAlwaysOnTop());
}

TEST_F (BubbleTest, HidingANewBubbleDoesNothing)
{
    bubble.hideBubble();
    // Change messages may arrive asynchronously, so a wrongly sent one gets 50 ms to show up
    // before the count is read.
    guitest::pumpMessages (50);

    EXPECT_EQ (changes.count, 0);
    EXPECT_FALSE (bubble.isVisible());
}

TEST_F (BubbleTest, ShowingFadesInOverThreeHundredMillisecondsAndTellsTheListeners)
{
    bubble.showBubble();
    EXPECT_TRUE (bubble.isVisible());

    // 120 ms is well inside a 300 ms fade, far from both ends even when the timer runs a little
    // late.
    guitest::pumpMessages (120);
    EXPECT_GT (bubble.getAlpha(), 0.0f);
    EXPECT_LT (bubble.getAlpha(), 1.0f) << "still fading";

    ASSERT_TRUE (guitest::pumpUntil ([this] { return bubble.getAlpha() == 1.0f; }, 1000));
    EXPECT_EQ (changes.count, 1);
}

TEST_F (BubbleTest, AClickOnAShownBubbleHidesItAndTellsTheListenersOnce)
{
    bubble.showBubble();
    ASSERT_TRUE (guitest::pumpUntil ([this] { return bubble.getAlpha() == 1.0f; }, 1000));
    // Lets a message still pending from showing arrive before the count is zeroed, so that what
    // follows is counted for the click alone.
    guitest::pumpMessages (20);
    changes.count = 0;

    // The right button is used, so hiding must not depend on the left one.
    guitest::SyntheticMouse (bubble).click ({ 30.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier);
    guitest::pumpMessages (50);

    EXPECT_FALSE (bubble.isVisible());
    EXPECT_EQ (changes.count, 1);
}

TEST_F (BubbleTest, DrawsTheTextCentredInALightRoundedBoxOneLinePerBreakInAnyDefaultFace)
{
    for (const auto& face : guitest::defaultSansSerifFacesToTry())
    {
        SCOPED_TRACE (face->getName());
        const guitest::ScopedDefaultSansSerifFace defaultFace (face);
        // The font is made anew for each face, after the default has changed, since a font can
        // hold on to the typeface it has already resolved.
        bubble.font = juce::Font (13.0f);

        bubble.setText ("Look behind you,\na Three-Headed Monkey!");
        const auto image = guitest::renderComponent (bubble);

        EXPECT_TRUE (coloursMatch (pixelAt (image, 4, 22), juce::Colour (0xf2d2d2d2))) << hex (pixelAt (image, 4, 22));
        EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0x80) << "rounded corner";

        // Two lines are about twice the font's height from the first ascender to the last
        // descender; a line break drawn as a squeezed single line would be one height at most.
        const auto ink = guitest::boundsOf (image, isInk);
        const auto lineHeight = bubble.font.getHeight();
        // For the 13 px font the ink must be taller than 19.5 rows and no taller than 27.
        EXPECT_GT ((float) ink.getHeight(), 1.5f * lineHeight) << ink.toString();
        EXPECT_LE ((float) ink.getHeight(), 2.0f * lineHeight + 1.0f) << ink.toString();
        // Faces place their ink differently within a line's height: the ink's centre is near the box's.
        EXPECT_NEAR (ink.getCentreY(), image.getHeight() / 2, 3) << "centred vertically";

        const auto [first, second] = splitInk (image);
        EXPECT_LT (first.getWidth(), second.getWidth()) << "the shorter line above the longer one";

        for (const auto& line : { first, second })
            EXPECT_NEAR (line.getCentreX(), image.getWidth() / 2, 3) << "each line centred: " << line.toString();
    }
}

TEST_F (BubbleTest, TextColourComesFromTheParentsBoxColoursOnlyFromTheBubble)
{
    juce::Component parent;
    // Without a look-and-feel of its own the bubble takes the parent's, as any child component
    // does.
    bubble.setLookAndFeel (nullptr);
    parent.setLookAndFeel (&lookAndFeel);
    // Red is the trap: the box must ignore it, while the blue set next must reach the text.
    parent.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::red);
    parent.setColour (juce::TooltipWindow::textColourId, juce::Colours::blue);
    parent.addChildComponent (bubble);
    bubble.setText ("MMMMMMMM");

    const auto image = guitest::renderComponent (bubble);
    EXPECT_TRUE (coloursMatch (pixelAt (image, 4, 22), juce::Colour (0xf2d2d2d2))) << hex (pixelAt (image, 4, 22));
    EXPECT_GT (guitest::countPixels (image, [] (juce::Colour c) { return c.getBlue() > 0xc0 && c.getRed() < 0x60; }),
               10);
    parent.removeChildComponent (&bubble);
    parent.setLookAndFeel (nullptr);
}

TEST_F (BubbleTest, ArrowModeDrawsTheArrowOutsideTheBody)
{
    bubble.showArrow = true;
    bubble.bodyArea = { 0.5f, 10.5f, 100.0f, 20.0f };
    bubble.arrowTip = { 12.5f, 0.0f };
    const auto image = guitest::renderComponent (bubble);

    const auto filled = [&image] (juce::Rectangle<int> area)
    {
        return guitest::countPixels (image.getClippedImage (area), [] (juce::Colour c) { return c.getAlpha() > 0x80; });
    };

    EXPECT_GT (filled ({ 5, 3, 16, 7 }), 0) << "the arrow above the body";
    EXPECT_EQ (filled ({ 30, 0, 190, 9 }), 0);
    // The probe covers 60 by 12, or 720 pixels, so more than 600 filled ones mean a solid body and
    // not just an outline.
    EXPECT_GT (filled ({ 20, 14, 60, 12 }), 600) << "the body";
    EXPECT_EQ (filled ({ 0, 33, 220, 11 }), 0) << "nothing below the body";
}
