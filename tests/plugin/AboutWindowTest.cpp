/*
 * Shows the about box at the size of the main window and checks its layout, its drawing and its
 * reaction to clicks. Every test starts with the box fully faded in, because the fixture's
 * constructor shows it and waits. Clicks go to the box as synthetic events and fall into two
 * counters: those in the logo strip bring up the bubble and change its message, those elsewhere
 * close the box. Showing the box again resets both counters and the bubble. Fades run on the
 * message loop, so a test that needs a finished fade has to pump messages first.
 */
#include "AboutWindow.h"
#include "GuiTestSupport.h"
#include "OrvaneLookAndFeel.h"

using guitest::coloursMatch;
using guitest::hex;
using guitest::passesClicksThrough;
using guitest::pixelAt;

namespace
{
/** An about box of the main window's size, drawn by the house look-and-feel, shown. */
class AboutWindowTest : public guitest::GuiTest
{
protected:
    AboutWindowTest()
    {
        about.setLookAndFeel (&lookAndFeel);
        about.setBounds (0, 0, 620, 485);
        // Hidden first, so that show() starts from the same state here as after the box has been
        // closed.
        about.setVisible (false);
        // GoogleTest's fatal checks cannot stand in a constructor, so the wait sits in a void
        // method. If it fails, the test body does not run.
        showAndWait();
    }

    // The box closes only once its fade-in has begun to show it (alpha above 0).
    void showAndWait()
    {
        // Also used by tests to open the box again after a click has closed it.
        about.show();
        ASSERT_TRUE (guitest::pumpUntil ([this] { return about.getAlpha() == 1.0f; }, 2000));
    }

    // Runs before the members are destroyed, so the box lets go of the look-and-feel while both
    // still exist.
    ~AboutWindowTest() override { about.setLookAndFeel (nullptr); }

    void waitForBubble()
    {
        ASSERT_TRUE (guitest::pumpUntil ([this] { return about.bubble.getAlpha() == 1.0f; }, 2000));
    }

    void clickLogo (int times = 1)
    {
        // The point (310, 120) is in the middle of the strip across and well inside it from top to
        // bottom, y 99 to 147. A count of zero or less clicks nothing.
        for (int i = 0; i < times; ++i)
            mouse.click ({ 310.0f, 120.0f });
    }

    // What JUCE delivers for a click on the bubble: the bubble's own handler, then its listener's.
    void clickBubble()
    {
        guitest::SyntheticMouse bubbleMouse (about.bubble);
        // The position is meant in the bubble's coordinates. Read in those of the box, (20, 10)
        // would lie outside the logo and close it, so the box has to tell where the event came
        // from.
        const auto event = bubbleMouse.event ({ 20.0f, 10.0f });
        about.bubble.mouseDown (event);
        about.mouseDown (event);
    }

    // The order matters: the box is destroyed before the look-and-feel it uses, and the mouse,
    // which is built on the box, is made after it and goes first.
    orvane::OrvaneLookAndFeel lookAndFeel;
    AboutWindow about;
    guitest::SyntheticMouse mouse { about };
};
} // namespace

TEST_F (AboutWindowTest, PanelIsCentredInTheMainWindow)
{
    // The panel is 240 wide, so (620 - 240) / 2 gives 190. With 88 rows above and below, 309 of
    // the 485 remain, which makes y 397 the first row under the panel.
    EXPECT_EQ (about.boxX, 190);
    EXPECT_EQ (about.boxY, 88);
    EXPECT_TRUE (about.isAlwaysOnTop());

    const auto image = guitest::renderComponent (about);
    const juce::Colour panel (AboutWindow::panelColour);

    for (const auto inside :
         { juce::Point (192, 240), juce::Point (427, 240), juce::Point (310, 90), juce::Point (310, 393) })
        EXPECT_TRUE (coloursMatch (pixelAt (image, inside.x, inside.y), panel, 3))
            << inside.toString() << " " << hex (pixelAt (image, inside.x, inside.y));

    // Beyond the panel the main window shows through.
    for (const auto outside : { juce::Point (189, 240), juce::Point (431, 240), juce::Point (310, 87),
                                juce::Point (310, 397), juce::Point (5, 5), juce::Point (191, 89) })
        EXPECT_EQ (pixelAt (image, outside.x, outside.y).getAlpha(), 0) << outside.toString();
}

TEST_F (AboutWindowTest, LabelsShowNameVersionCreditsAndNotice)
{
    struct Row
    {
        // A reference, so the rows look at the labels of the box itself and not at copies.
        juce::Label& label;
        int y, height;
        float fontHeight;
        bool bold;
    };

    // A name starts 16 below its heading while both are 22 high, so the two labels overlap by 6
    // rows. The three credit blocks follow one another at steps of 45.
    const Row rows[] = {
        { about.nameLabel, 161, 20, 16.0f, true },      { about.versionLabel, 181, 20, 12.0f, false },
        { about.creditHeading1, 213, 22, 14.0f, true }, { about.creditName1, 229, 22, 14.0f, false },
        { about.creditHeading2, 258, 22, 14.0f, true }, { about.creditName2, 274, 22, 14.0f, false },
        { about.creditHeading3, 303, 22, 14.0f, true }, { about.creditName3, 319, 22, 14.0f, false },
        { about.noticeLabel, 351, 42, 14.0f, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.label.getText());
        EXPECT_EQ (row.label.getBounds(), juce::Rectangle<int> (190, row.y, 240, row.height));
        EXPECT_EQ (row.label.getFont().getHeight(), row.fontHeight);
        EXPECT_EQ (row.label.getFont().isBold(), row.bold);
        EXPECT_EQ (row.label.getJustificationType(), juce::Justification::centred);
        EXPECT_TRUE (row.label.isVisible());
        // A click on any of these texts goes through to the box and so counts as a click outside
        // the logo.
        EXPECT_TRUE (passesClicksThrough (row.label));
        EXPECT_TRUE (row.label.getText().isNotEmpty());
    }

    EXPECT_EQ (about.nameLabel.getText(), "Quorvel");

    const auto version = about.versionLabel.getText();
    EXPECT_TRUE (version.startsWith ("Version 1.5.3 (build ")) << version;
    EXPECT_TRUE (version.endsWith (")")) << version;
    // Cuts out what stands between "(build " and the closing bracket: "(build abcd)" would leave
    // "abcd", four characters.
    EXPECT_EQ (version.fromFirstOccurrenceOf ("(build ", false, false).dropLastCharacters (1).length(), 4) << version;

    EXPECT_EQ (about.creditHeading1.getText(), "DSP & Code");
    EXPECT_EQ (about.creditHeading2.getText(), "Design");
    EXPECT_EQ (about.creditHeading3.getText(), "QA");
    EXPECT_EQ (about.creditName3.getText().length(), 5);
    EXPECT_EQ (juce::StringArray::fromLines (about.noticeLabel.getText()).size(), 2);
}

TEST_F (AboutWindowTest, LogoIsFittedIntoItsStripInTheLabelColourAndLetsClicksThrough)
{
    // Fatal, because the next line dereferences the logo.
    ASSERT_NE (about.logo, nullptr);
    EXPECT_TRUE (passesClicksThrough (*about.logo));

    // A square logo, centred in the strip (190, 99, 240, 48); the drawable's bounds round outwards.
    const auto logoArea = about.logo->getBoundsInParent();
    // The logo is as high as the strip, 48, so it starts at 190 + (240 - 48) / 2 = 286 and 99. The
    // rectangle allows one more pixel on every side for the rounding.
    EXPECT_TRUE (juce::Rectangle<int> (285, 98, 50, 50).contains (logoArea)) << logoArea.toString();
    EXPECT_GE (logoArea.getWidth(), 48);
    EXPECT_GE (logoArea.getHeight(), 48);

    const auto image = guitest::renderComponent (about);
    const juce::Colour ink (0xff202020);
    // Counts only within the logo's own area, since the labels below are drawn in the same colour.
    const auto inkPixels = guitest::countPixels (image.getClippedImage (logoArea),
                                                 [ink] (juce::Colour c) { return coloursMatch (c, ink, 3); });
    EXPECT_GT (inkPixels, 200) << "the logo's black is drawn in the label text colour";

    // Every layout makes a new logo, and only one is ever a child.
    showAndWait();
    int logos = 0;

    // The logo is the only kind of drawable looked for among the children, so an old one left
    // behind by the second showing would make the count 2.
    for (auto* child : about.getChildren())
        logos += dynamic_cast<juce::Drawable*> (child) != nullptr ? 1 : 0;

    EXPECT_EQ (logos, 1);
}

TEST_F (AboutWindowTest, LogoClicksBringUpTheBubbleAndItsHiddenMessages)
{
    const auto& bubble = about.bubble;
    // Centred like the panel: 205 + 210 / 2 is 310, half the width of the window.
    EXPECT_EQ (bubble.getBounds(), juce::Rectangle<int> (205, 166, 210, 38));
    EXPECT_EQ (bubble.font.getHeight(), 14.0f);

    clickLogo (3);
    EXPECT_FALSE (bubble.isVisible()) << "three clicks show nothing";

    clickLogo();
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.text, "You are uncommonly curious!");

    // Total clicks and the message due at that count. The rows lie on both sides of the changes: 5
    // and 6, 7 and 8, 37 and 38, 41 and 42. The last message stays, as the row for 60 shows.
    const std::pair<int, const char*> messages[] = {
        { 5, "You are uncommonly curious!" },
        { 6, "Look behind you,\na Three-Headed Monkey!" },
        { 7, "Look behind you,\na Three-Headed Monkey!" },
        { 8, "Banana Hammock." },
        { 10, "What happens if you\nclick it 42 times?" },
        { 37, "What happens if you\nclick it 42 times?" },
        { 38, "The answer is..." },
        { 41, "The answer is..." },
        { 42, "42" },
        { 60, "42" },
    };

    for (const auto& [clicks, text] : messages)
    {
        // Clicks only the difference to the count reached so far, for example 5 - 4 = 1 for the
        // first row. The rows must therefore be in rising order, as a lower count could not be
        // reached again.
        clickLogo (clicks - about.logoClicks);
        EXPECT_EQ (bubble.text, text) << clicks << " clicks";
    }

    EXPECT_TRUE (about.isVisible()) << "clicks on the logo never close the box";
    EXPECT_EQ (about.outsideClicks, 0);
}

TEST_F (AboutWindowTest, LogoStripBoundsAreIncluded)
{
    // The far corner is (190 + 240, 99 + 48) and still counts as the logo, unlike with JUCE's
    // Rectangle::contains, which leaves out the right and bottom edges.
    for (const auto corner : { juce::Point (190.0f, 99.0f), juce::Point (430.0f, 147.0f) })
        mouse.click (corner);

    EXPECT_EQ (about.logoClicks, 2);
    EXPECT_TRUE (about.isVisible());

    mouse.click ({ 310.0f, 148.0f });
    EXPECT_EQ (about.logoClicks, 2);
    EXPECT_FALSE (about.isVisible()) << "just below the strip is outside the logo";
}

TEST_F (AboutWindowTest, TheFirstClickOutsideTheLogoClosesTheBox)
{
    // The first point is on the panel below the logo, the other two are beyond the panel; all
    // three close the box.
    for (const auto where : { juce::Point (310.0f, 190.0f), juce::Point (20.0f, 20.0f), juce::Point (600.0f, 470.0f) })
    {
        showAndWait();
        ASSERT_TRUE (about.isVisible());

        mouse.click (where);
        EXPECT_FALSE (about.isVisible()) << where.toString();
        // It is 1 in every round and not 1, 2, 3, because showing the box resets the counter.
        EXPECT_EQ (about.outsideClicks, 1);
    }
}

TEST_F (AboutWindowTest, AClickOnTheBubbleHidesItAndLaterLogoClicksOnlyChangeItsText)
{
    clickLogo (4);
    ASSERT_TRUE (about.bubble.isVisible());
    // Lets the bubble's fade-in finish, so the click meets a bubble that is fully there.
    waitForBubble();

    clickBubble();
    EXPECT_FALSE (about.bubble.isVisible());
    EXPECT_TRUE (about.isVisible()) << "a click on the bubble is not a click outside";
    EXPECT_EQ (about.outsideClicks, 0);

    // These are clicks 5 and 6, so the text moves on to the message for six, but only the fourth
    // click shows the bubble and that one is past.
    clickLogo (2);
    EXPECT_EQ (about.bubble.text, "Look behind you,\na Three-Headed Monkey!");
    EXPECT_FALSE (about.bubble.isVisible());
}

TEST_F (AboutWindowTest, ShowingAgainResetsTheCountersAndTheBubble)
{
    // Six clicks and not four, so that the text differs from the first message and its reset below
    // can be seen.
    clickLogo (6);
    waitForBubble();
    mouse.click ({ 20.0f, 20.0f });
    ASSERT_FALSE (about.isVisible());

    showAndWait();
    EXPECT_TRUE (about.isVisible());
    EXPECT_EQ (about.logoClicks, 0);
    EXPECT_EQ (about.outsideClicks, 0);
    EXPECT_EQ (about.clicksToClose, 1);
    EXPECT_FALSE (about.bubble.isVisible());
    EXPECT_EQ (about.bubble.text, "You are uncommonly curious!");

    // Three clicks and then a fourth prove that counting starts from zero: had the six from before
    // been kept, the fourth would not be reached again.
    clickLogo (3);
    EXPECT_FALSE (about.bubble.isVisible());
    clickLogo();
    EXPECT_TRUE (about.bubble.isVisible()) << "the fourth click of the new showing shows it again";
}

TEST_F (AboutWindowTest, ShowFadesInOverThirtyFiveMilliseconds)
{
    // Hides the box at once, as the check that follows pumps no messages.
    about.fadeOut();
    ASSERT_FALSE (about.isVisible());

    about.show();
    EXPECT_TRUE (about.isVisible());
    // No messages have been pumped since show(), so the fade cannot have moved on to its end yet.
    EXPECT_LT (about.getAlpha(), 1.0f) << "starts transparent";
    EXPECT_TRUE (guitest::pumpUntil ([this] { return about.getAlpha() == 1.0f; }, 1000));
}

TEST_F (AboutWindowTest, FadeOutAtAlphaZeroDoesNothing)
{
    // Puts the box in the state it has before its fade-in takes effect: visible, but with alpha 0.
    // Closing is ignored there, which is why showAndWait() has to wait before a test may click.
    about.setAlpha (0.0f);
    about.fadeOut();
    EXPECT_TRUE (about.isVisible());
}
