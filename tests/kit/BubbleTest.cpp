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

    ~BubbleTest() override { bubble.setLookAndFeel (nullptr); }

    orvane::OrvaneLookAndFeel lookAndFeel;
    orvane::OrvaneBubble bubble;
    guitest::ChangeCounter changes { bubble };
};

// Rows that hold dark text pixels, as runs of consecutive rows.
std::vector<juce::Range<int>> inkRows (const juce::Image& image)
{
    std::vector<juce::Range<int>> rows;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool ink = false;

        for (int x = 0; x < image.getWidth() && ! ink; ++x)
            ink = image.getPixelAt (x, y).getBrightness() < 0.4f && image.getPixelAt (x, y).getAlpha() > 0xc0;

        if (ink && ! rows.empty() && rows.back().getEnd() == y)
            rows.back().setEnd (y + 1);
        else if (ink)
            rows.push_back ({ y, y + 1 });
    }

    return rows;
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
    guitest::pumpMessages (50);

    EXPECT_EQ (changes.count, 0);
    EXPECT_FALSE (bubble.isVisible());
}

TEST_F (BubbleTest, ShowingFadesInOverThreeHundredMillisecondsAndTellsTheListeners)
{
    bubble.showBubble();
    EXPECT_TRUE (bubble.isVisible());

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
    guitest::pumpMessages (20);
    changes.count = 0;

    guitest::SyntheticMouse (bubble).click ({ 30.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier);
    guitest::pumpMessages (50);

    EXPECT_FALSE (bubble.isVisible());
    EXPECT_EQ (changes.count, 1);
}

TEST_F (BubbleTest, DrawsTheTextCentredInALightRoundedBoxOneLinePerBreak)
{
    bubble.font = juce::Font (13.0f);
    bubble.setText ("Look behind you,\na Three-Headed Monkey!");
    const auto image = guitest::renderComponent (bubble);

    EXPECT_TRUE (coloursMatch (pixelAt (image, 4, 22), juce::Colour (0xf2d2d2d2))) << hex (pixelAt (image, 4, 22));
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0x80) << "rounded corner";

    const auto rows = inkRows (image);
    ASSERT_EQ (rows.size(), 2u) << "two lines of text";
    const auto top = rows.front().getStart();
    const auto bottom = rows.back().getEnd();
    EXPECT_NEAR (top, image.getHeight() - bottom, 3) << "centred vertically";
}

TEST_F (BubbleTest, TextColourComesFromTheParentsBoxColoursOnlyFromTheBubble)
{
    juce::Component parent;
    bubble.setLookAndFeel (nullptr);
    parent.setLookAndFeel (&lookAndFeel);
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
    EXPECT_GT (filled ({ 20, 14, 60, 12 }), 600) << "the body";
    EXPECT_EQ (filled ({ 0, 33, 220, 11 }), 0) << "nothing below the body";
}
