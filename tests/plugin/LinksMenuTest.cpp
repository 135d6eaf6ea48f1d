/*
 * Checks the links menu without showing it: the tests walk its items, call their actions directly
 * and draw their icons into an image. The fixture fills a new menu for each test and holds an
 * opener that records the commands the actions issue, so that they can be compared as argument
 * lists. texts turns a menu into plain lines to check wording and order.
 */
#include "ExternalOpener.h"
#include "GuiTestSupport.h"
#include "ProductLinks.h"

namespace
{
class LinksMenuTest : public guitest::GuiTest
{
protected:
    // Members are built before the constructor body runs, so the opener already exists when the
    // menu is filled.
    LinksMenuTest() { quorvel::links::fillLinksMenu (menu); }

    juce::PopupMenu menu;
    guitest::RecordingOpener opener;
};
} // namespace

// Item texts as the menu lists them, "---" for a separator.
juce::StringArray texts (const juce::PopupMenu& menu)
{
    juce::StringArray lines;

    for (const auto& entry : guitest::walkMenu (menu))
        lines.add (entry.item->isSeparator ? "---" : entry.item->text);

    return lines;
}

TEST_F (LinksMenuTest, ListsTheMakersPagesUnderItsAddress)
{
    const juce::StringArray expected { "www.brevantic.com",       "---",
                                       "Join our Discord server", "Follow us on Instagram",
                                       "Follow us on Bluesky",    "Follow us on Facebook",
                                       "Watch us on Youtube" };
    EXPECT_EQ (texts (menu), expected);

    // Filling again replaces the items.
    quorvel::links::fillLinksMenu (menu);
    // A fill that added to the old items would give 14 lines instead of 7.
    EXPECT_EQ (texts (menu), expected);
}

TEST_F (LinksMenuTest, EachItemOpensItsHttpsAddressAsOneArgument)
{
    const std::pair<const char*, const char*> expected[] = {
        { "www.brevantic.com", "https://www.brevantic.com" },
        { "Join our Discord server", "https://discord.gg/brevantic" },
        { "Follow us on Instagram", "https://www.instagram.com/brevantic" },
        { "Follow us on Bluesky", "https://bsky.app/profile/brevantic.com" },
        { "Follow us on Facebook", "https://www.facebook.com/brevantic" },
        { "Watch us on Youtube", "https://www.youtube.com/@brevantic" },
    };

    for (const auto& [text, address] : expected)
    {
        SCOPED_TRACE (text);
        const auto* item = guitest::findMenuItem (menu, text);
        ASSERT_NE (item, nullptr);
        EXPECT_EQ (item->itemID, -1) << "no result id: JUCE marks items that only carry an action with -1";
        EXPECT_TRUE (item->isEnabled);
        EXPECT_FALSE (item->isTicked);
        // Calling an empty std::function throws, so a missing action has to stop the test here.
        ASSERT_TRUE (item->action != nullptr);

        // Cleared for each item, so that the single command counted below belongs to this action.
        opener.commands.clear();
        item->action();
        ASSERT_EQ (opener.commands.size(), 1u);
        // The address is an entry of its own in the argument list, with no shell quoting around
        // it.
        EXPECT_EQ (opener.commands[0], juce::StringArray ({ "xdg-open", address }));
        EXPECT_TRUE (orvane::ExternalOpener::isSafeWebAddress (address));
    }

    EXPECT_TRUE (orvane::ExternalOpener::isSafeWebAddress (quorvel::links::productPage));
}

TEST_F (LinksMenuTest, IconsAreDrawnInTheMenuTextColour)
{
    for (const auto& entry : guitest::walkMenu (menu))
    {
        if (entry.item->isSeparator)
            continue;

        SCOPED_TRACE (entry.path);
        ASSERT_NE (entry.item->image, nullptr);

        const auto image =
            guitest::renderDrawing (40, 40,
                                    [&] (juce::Graphics& g) {
                                        entry.item->image->drawWithin (g, { 0.0f, 0.0f, 40.0f, 40.0f },
                                                                       juce::RectanglePlacement::centred, 1.0f);
                                    });

        // Opaque pixels alone are counted, because blended edges have other colours. 0x20 is 32 of
        // 255, a brightness of about 0.13, so the text colour stays well above the 0.05 that
        // counts as black. The second count thus finds icons left in plain black.
        const auto ink = guitest::countPixels (
            image, [] (juce::Colour c)
            { return c.getAlpha() == 255 && guitest::coloursMatch (c, juce::Colour (0xff202020)); });
        const auto black = guitest::countPixels (image, [] (juce::Colour c)
                                                 { return c.getAlpha() == 255 && c.getBrightness() < 0.05f; });
        EXPECT_GT (ink, 100);
        EXPECT_EQ (black, 0);
    }
}
