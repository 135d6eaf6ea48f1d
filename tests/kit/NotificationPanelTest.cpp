/*
 * Checks the notification panel without a window, by rendering it to images and by sending made-up
 * mouse events straight to its components. Tests fill the panel through showRows, which clears the
 * old entries, adds the new ones and calls updateAndShow, the step that lays out box, view and
 * list. Geometry is then compared in panel coordinates, starting from the anchor (546, 16), and
 * colours are read from single pixels. The icon, hover and link tests use a row on its own or one
 * taken from the panel. Fades advance only while messages are pumped, so tests that need an opaque
 * panel wait for an alpha of 1 first.
 */
#include "GuiTestSupport.h"
#include "NotificationProtocol.h"
#include "NotificationWindow.h"
#include "OrvaneLookAndFeel.h"

#include <OrvaneKitData.h>

#include <map>

using guitest::boundsOf;
using guitest::coloursMatch;
using guitest::hex;
using guitest::pixelAt;
using guitest::renderComponent;
using Entry = orvane::NotificationList::NotificationEntry;

namespace
{
const juce::Colour dim { 0x73000000 };
// The box colour is itself slightly transparent, so a pixel of the box shows it blended with the
// dim behind it.
const juce::Colour boxOverDim = dim.overlaidWith (juce::Colour (0xf2d2d2d2));

/** A panel over a window-sized area, anchored as the main window anchors it, with the kit's look. */
class NotificationPanelTest : public guitest::GuiTest
{
protected:
    NotificationPanelTest()
    {
        // There is no parent to inherit a look from, so the panel gets it directly and gives it up
        // again in the destructor.
        panel.setLookAndFeel (&lookAndFeel);
        panel.setBounds (0, 0, 620, 485);
        panel.setAnchor (546, 16);
    }

    ~NotificationPanelTest() override { panel.setLookAndFeel (nullptr); }

    void showRows (int count, const juce::String& link = "#")
    {
        panel.clearEntries();

        for (int i = 0; i < count; ++i)
            panel.addEntry ("Title " + juce::String (i + 1), "Text of the notice.", link, "news");

        panel.updateAndShow();
    }

    orvane::OrvaneLookAndFeel lookAndFeel;
    orvane::NotificationWindow panel;
};

// Dark and more than half opaque: bare transparent pixels, the light hover fill and faint smoothed
// edges do not count.
bool isInk (juce::Colour c)
{
    return c.getAlpha() > 0x80 && c.getBrightness() < 0.3f;
}

// The embedded icon recoloured and fitted into (5, 5, 15, 15) of an area of 25 x 25.
juce::Image renderIcon (const char* svg, int size)
{
    auto icon = juce::Drawable::createFromImageData (svg, (size_t) size);
    // The reference must have the ink colour the rows use, or no icon would match in the pixel
    // comparison.
    icon->replaceColour (juce::Colours::black, juce::Colour (Entry::inkColour));

    juce::Component area;
    area.setSize (25, 25);
    area.addAndMakeVisible (*icon);
    icon->setTransformToFit ({ 5.0f, 5.0f, 15.0f, 15.0f }, juce::RectanglePlacement::centred);

    return renderComponent (area);
}
} // namespace

//==============================================================================
TEST_F (NotificationPanelTest, StartsHiddenAlwaysOnTopWithTheBoxBelowTheAnchor)
{
    orvane::NotificationWindow fresh;
    EXPECT_FALSE (fresh.isVisible());
    EXPECT_TRUE (fresh.isAlwaysOnTop());

    // The box starts 300 pixels left of the anchor and 24 below it: 546 - 300 = 246 and 16 + 24 =
    // 40.
    EXPECT_EQ (panel.boxX, 246);
    EXPECT_EQ (panel.boxY, 40);
}

TEST_F (NotificationPanelTest, BoxAndViewFollowTheNumberOfRows)
{
    struct Case
    {
        int rows;
        juce::Rectangle<int> paintedBox; // the box's rectangle and the outer half of its one-pixel outline
        int viewHeight;
        bool scrollbar;
    };

    // Rows are 64 high and the view leaves out the last 6 pixels: 64 - 6 = 58 for one row, 128 - 6
    // = 122 for two. From three rows on the height stays at that of two, and the box grows from
    // 290 to 300 pixels in width to make room for the scrollbar.
    for (const auto& c :
         { Case { 1, { 246, 40, 289 + 1, 65 + 1 }, 58, false }, Case { 2, { 246, 40, 289 + 1, 129 + 1 }, 122, false },
           Case { 3, { 246, 40, 299 + 1, 129 + 1 }, 122, true }, Case { 5, { 246, 40, 299 + 1, 129 + 1 }, 122, true } })
    {
        SCOPED_TRACE (c.rows);
        showRows (c.rows);

        const auto image = renderComponent (panel);
        EXPECT_EQ (boundsOf (image, [] (juce::Colour p) { return p != dim; }), c.paintedBox);
        // x = 248 lies in the 4-pixel margin between the box's edge at 246 and the view at 250,
        // where no row can cover the box colour.
        EXPECT_TRUE (coloursMatch (pixelAt (image, 248, 80), boxOverDim)) << hex (pixelAt (image, 248, 80));

        // The view is 294 wide with or without a scrollbar: 282 for the list and 12 for the bar.
        // Without the bar it therefore reaches past the painted box, to 544 against 536.
        EXPECT_EQ (panel.viewport.getBounds(), juce::Rectangle<int> (250, 44, 294, c.viewHeight));
        EXPECT_EQ (panel.viewport.getViewHeight(), c.viewHeight);
        EXPECT_EQ (panel.viewport.getVerticalScrollBar().isVisible(), c.scrollbar);
        EXPECT_FALSE (panel.viewport.getHorizontalScrollBar().isVisible());
        if (c.scrollbar)
            EXPECT_EQ (panel.viewport.getVerticalScrollBar().getBounds(), juce::Rectangle<int> (282, 0, 12, 122));
        EXPECT_EQ (panel.list.getBounds(), juce::Rectangle<int> (0, 0, 282, 64 * c.rows));
        EXPECT_EQ (panel.getEntry (c.rows - 1)->getBounds(), juce::Rectangle<int> (0, 64 * (c.rows - 1), 282, 64));
    }
}

TEST_F (NotificationPanelTest, DimsTheWholeWindowAroundTheBox)
{
    showRows (1);
    const auto image = renderComponent (panel);

    // With one row the box ends at x = 536 and y = 106, so (540, 70) is just right of it and (400,
    // 110) just below.
    for (auto point : { juce::Point<int> { 0, 0 }, { 619, 484 }, { 100, 300 }, { 540, 70 }, { 400, 110 } })
        EXPECT_EQ (pixelAt (image, point.x, point.y), dim)
            << point.toString() << ": " << hex (pixelAt (image, point.x, point.y));
}

TEST_F (NotificationPanelTest, OnlyAListThatDoesNotFitScrollsWithTheWheel)
{
    for (auto rows : { 1, 2, 3 })
    {
        SCOPED_TRACE (rows);
        showRows (rows);
        panel.viewport.setViewPosition (0, 0);

        guitest::SyntheticMouse (*panel.getEntry (0)).wheel ({ 100.0f, 30.0f }, -1.0f);

        // One and two rows are also 6 pixels taller than their views, 64 in 58 and 128 in 122, yet
        // they must not move. Comparing the heights of list and view alone would let them scroll.
        if (rows > 2)
            EXPECT_GT (panel.viewport.getViewPositionY(), 0) << "192 rows of list in a 122 view";
        else
            EXPECT_EQ (panel.viewport.getViewPositionY(), 0);
    }
}

TEST_F (NotificationPanelTest, RowsTakeThePressesOnThemAndThePanelTheRest)
{
    showRows (1, "https://www.example.com/account");
    auto* row = panel.getEntry (0);

    EXPECT_EQ (panel.getComponentAt (300, 60), row);
    // This is (12, 12) in the row, inside the icon's square from 5 to 20.
    EXPECT_EQ (panel.getComponentAt (262, 56), row) << "the icon passes presses to its row";
    EXPECT_EQ (panel.getComponentAt (100, 300), &panel);
    // The list ends at x = 250 + 282 = 532, the view only at 544.
    EXPECT_EQ (panel.getComponentAt (540, 70), &panel) << "inside the view, beside the list";
    // The view ends at y = 44 + 58 = 102 and the box at 106.
    EXPECT_EQ (panel.getComponentAt (400, 104), &panel) << "below the view, inside the box";
}

TEST_F (NotificationPanelTest, FadesInAndTheFirstPressBesideTheRowsCloses)
{
    guitest::RecordingOpener opener;
    showRows (2, "https://www.example.com/account");

    EXPECT_TRUE (panel.isVisible());
    // No message has been pumped since updateAndShow, so the fade has not moved yet.
    EXPECT_EQ (panel.getAlpha(), 0.0f);
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel.getAlpha() == 1.0f; }, 1000));

    // Positions count from the component that gets the event: here from the row, in the press that
    // closes the panel from the panel.
    guitest::SyntheticMouse (*panel.getEntry (0)).click ({ 100.0f, 30.0f });
    EXPECT_TRUE (panel.isVisible()) << "a press on a row leaves the panel open";
    EXPECT_EQ (opener.commands.size(), 1u);

    guitest::SyntheticMouse (panel).click ({ 100.0f, 300.0f });
    EXPECT_FALSE (panel.isVisible());

    showRows (1);
    EXPECT_TRUE (panel.isVisible()) << "shown again, with its press count reset";
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel.getAlpha() == 1.0f; }, 1000));
    guitest::SyntheticMouse (panel).click ({ 100.0f, 300.0f });
    EXPECT_FALSE (panel.isVisible());
}

TEST_F (NotificationPanelTest, ShowingAShownPanelAgainKeepsItOpaque)
{
    showRows (1);
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel.getAlpha() == 1.0f; }, 1000));

    // The new rows are laid out at once, but the fade must not start over from zero, which would
    // make an open panel blink.
    showRows (2);
    EXPECT_EQ (panel.getAlpha(), 1.0f);
    EXPECT_EQ (panel.boxHeight, 130);
}

TEST_F (NotificationPanelTest, ClearedRowsLeaveTheBoxAsItWasUntilShownAgain)
{
    showRows (3);
    // Clearing removes the entries without a new layout: the list keeps 3 * 64 = 192 and the box
    // its two-row height of 130 until updateAndShow runs.
    panel.clearEntries();

    EXPECT_EQ (panel.getNumEntries(), 0);
    EXPECT_EQ (panel.list.getHeight(), 192);
    EXPECT_EQ (panel.boxHeight, 130);

    panel.addEntry ("Only", "One row now.", "#", "status");
    panel.updateAndShow();
    EXPECT_EQ (panel.boxHeight, 66);
    EXPECT_EQ (panel.list.getHeight(), 64);
}

//==============================================================================
TEST_F (NotificationPanelTest, EveryRowButTheLastDrawsASeparator)
{
    showRows (1);
    EXPECT_TRUE (panel.getEntry (0)->isLastRow);

    showRows (3);
    EXPECT_FALSE (panel.getEntry (0)->isLastRow);
    EXPECT_FALSE (panel.getEntry (1)->isLastRow);
    EXPECT_TRUE (panel.getEntry (2)->isLastRow);

    // The list is rendered without the panel behind it, so an alpha of 0 means that the row drew
    // nothing there.
    const auto image = renderComponent (panel.list);
    const auto ink = juce::Colour (Entry::inkColour);

    // First, middle and last column of the 282 pixels, so the line must run the full width. It
    // lies at y = 61 of a row, which gives 61 and 125 in the list; at 189, in the last row, there
    // must be none.
    for (auto x : { 0, 141, 281 })
    {
        EXPECT_EQ (pixelAt (image, x, 61), ink) << x;
        EXPECT_EQ (pixelAt (image, x, 64 + 61), ink) << x;
        EXPECT_EQ (pixelAt (image, x, 128 + 61).getAlpha(), 0) << x;
        EXPECT_EQ (pixelAt (image, x, 60).getAlpha(), 0) << x;
    }
}

TEST_F (NotificationPanelTest, ARowShowsItsIconAndABoldTitleOverItsText)
{
    panel.addEntry ("New Version Available: v.1.6.0", "Log in to your account to download the new version.", "#",
                    "update");
    const auto image = renderComponent (*panel.getEntry (0));

    // The icon in (5, 5, 15, 15), the text from x = 26 on, 4 pixels down.
    EXPECT_TRUE (
        juce::Rectangle<int> (5, 5, 15, 15).contains (boundsOf (image.getClippedImage ({ 0, 0, 26, 64 }), isInk)));
    const auto text = boundsOf (image.getClippedImage ({ 26, 0, 256, 64 }), isInk);
    // Counted from the clipped image, whose left edge is x = 26 of the row, so the ink must begin
    // before x = 30.
    EXPECT_LT (text.getX(), 4);
    EXPECT_GE (text.getY(), 4);
    EXPECT_GT (text.getHeight(), 30) << "the title and the text below it";
}

TEST_F (NotificationPanelTest, TheTitleIsTheBoldLine)
{
    // The same letters in both lines, so that only the weight of the font can make one darker than
    // the other.
    panel.addEntry ("MMMMMMMM", "MMMMMMMM", "#", "news");
    const auto image = renderComponent (*panel.getEntry (0)).getClippedImage ({ 26, 0, 256, 64 });

    const auto text = boundsOf (image, isInk);
    const auto middle = text.getCentreY();
    const auto inkAbove = guitest::countPixels (image.getClippedImage ({ 0, 0, 256, middle }), isInk);
    const auto inkBelow = guitest::countPixels (image.getClippedImage ({ 0, middle, 256, 64 - middle }), isInk);

    // The upper half needs over a quarter more ink: with 400 dark pixels below, more than 500
    // above.
    EXPECT_GT (inkAbove, inkBelow * 5 / 4) << inkAbove << " against " << inkBelow;
}

TEST_F (NotificationPanelTest, TheKindChoosesTheIcon)
{
    struct Case
    {
        const char* kind;
        const char* expected;
    };

    const auto download = renderIcon (OrvaneKitData::download_svg, OrvaneKitData::download_svgSize);
    const auto blank = renderIcon (OrvaneKitData::mehblank_svg, OrvaneKitData::mehblank_svgSize);
    const auto newspaper = renderIcon (OrvaneKitData::newspaper_svg, OrvaneKitData::newspaper_svgSize);
    const std::map<juce::String, juce::Image> icons { { "download", download },
                                                      { "blank", blank },
                                                      { "newspaper", newspaper } };

    // The kind is searched for a word in any case, with update tried before status, so "status
    // update" gets the download icon. A kind with neither word, such as "upd ate", falls back to
    // the newspaper.
    for (const auto& c : { Case { orvane::notices::updateKind, "download" }, Case { "Big UPDATE now", "download" },
                           Case { "status update", "download" }, Case { orvane::notices::statusKind, "blank" },
                           Case { "Server Status", "blank" }, Case { "news", "newspaper" }, Case { "", "newspaper" },
                           Case { "upd ate", "newspaper" } })
    {
        SCOPED_TRACE (c.kind);
        Entry row;
        row.setBounds (0, 0, 282, 64);
        row.setContent ("", "", "#", c.kind);

        // The clip keeps the icon's corner only, as the reference images do, and leaves out the
        // separator further down.
        const auto drawn = renderComponent (row).getClippedImage ({ 0, 0, 25, 25 });

        // Each drawing is compared with all three icons. The wrong ones must clearly differ,
        // otherwise a match would not tell which icon was drawn.
        for (const auto& [name, icon] : icons)
            if (name == c.expected)
                EXPECT_EQ (guitest::countDifferingPixels (drawn, icon, 8), 0) << name;
            else
                EXPECT_GT (guitest::countDifferingPixels (drawn, icon, 8), 10) << name;
    }
}

TEST_F (NotificationPanelTest, AnotherContentReplacesTheIcon)
{
    Entry row;
    row.setBounds (0, 0, 282, 64);
    row.setContent ("A", "B", "#", "update");
    row.setContent ("A", "B", "#", "news");

    // The first icon has to leave the row when the second arrives, or both would be drawn on top
    // of each other.
    EXPECT_EQ (row.getNumChildComponents(), 1);
    EXPECT_EQ (row.getChildComponent (0), row.icon.get());
    // Both start as true, so the check passes only if the call really reports false for each.
    bool self = true, children = true;
    row.icon->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}

TEST_F (NotificationPanelTest, AHoveredRowIsFilledAboveItsSeparator)
{
    showRows (2);
    auto* row = panel.getEntry (0);
    guitest::SyntheticMouse mouse (*row);

    mouse.enter ({ 100.0f, 30.0f });
    EXPECT_TRUE (row->isHovered);
    auto image = renderComponent (*row);
    EXPECT_TRUE (coloursMatch (pixelAt (image, 3, 40), juce::Colour (0xf2d5d5d5))) << hex (pixelAt (image, 3, 40));
    EXPECT_TRUE (coloursMatch (pixelAt (image, 280, 30), juce::Colour (0xf2d5d5d5)));
    // The fill covers y = 0 to 57; y = 59 lies between it and the separator at 61.
    EXPECT_EQ (pixelAt (image, 3, 59).getAlpha(), 0) << "the fill ends 6 pixels above the row's end";
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0x80) << "rounded corner";

    mouse.exit ({ 100.0f, 70.0f });
    EXPECT_FALSE (row->isHovered);
    image = renderComponent (*row);
    EXPECT_EQ (pixelAt (image, 3, 40).getAlpha(), 0);
}

TEST_F (NotificationPanelTest, OnlyARealWebAddressShowsTheHandAndOpensOnAPress)
{
    struct Case
    {
        const char* link;
        bool opens;
    };

    // Plain http does not open, and neither does an https address with a space and brackets in it.
    for (const auto& c :
         { Case { "", false }, Case { "#", false }, Case { "https://www.example.com/account", true },
           Case { "http://www.example.com/", false }, Case { "https://x.example.com/$(touch pwned)", false } })
    {
        SCOPED_TRACE (c.link);
        guitest::RecordingOpener opener;
        Entry row;
        row.setBounds (0, 0, 282, 64);
        row.setContent ("Title", "Text", c.link, "news");

        EXPECT_EQ (row.getMouseCursor() == juce::MouseCursor::PointingHandCursor, c.opens);
        EXPECT_EQ (row.getMouseCursor() == juce::MouseCursor::NormalCursor, ! c.opens);

        guitest::SyntheticMouse (row).click ({ 100.0f, 30.0f });

        if (c.opens)
        {
            ASSERT_EQ (opener.commands.size(), 1u);
            // The address is an argument of its own, not part of one command string.
            EXPECT_EQ (opener.commands[0], juce::StringArray ({ "xdg-open", c.link }));
        }
        else
        {
            EXPECT_TRUE (opener.commands.empty());
        }
    }
}
