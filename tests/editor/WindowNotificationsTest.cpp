// The notification panel in the main window: its place, the badge, and the Notifications button's
// handler with notifications on and off, with and without a notice.
#include "EditorTestSupport.h"
#include "NotificationPanelTexts.h"
#include "NotificationProtocol.h"

using namespace quorvel::testing;
namespace texts = quorvel::notificationPanel;
using Entry = orvane::NotificationList::NotificationEntry;

namespace
{
/** Starts from no maker-wide settings and no notice cache; a test that wants a notice caches one
    and makes its processor again, which shows it at once. */
class WindowNotificationsTest : public EditorTest
{
protected:
    // Runs after EditorTest's constructor, and the clean-up in the destructor runs before
    // EditorTest's destructor, so both happen while the base fixture's members exist.
    WindowNotificationsTest() { forgetNotices(); }
    ~WindowNotificationsTest() override { forgetNotices(); }

    // Run on both sides of a test so that neither the flag written by one test nor the notice
    // cached by it reaches the next. Deleting a file that does not exist counts as success, so no
    // check is needed.
    void forgetNotices()
    {
        SettingsStore().getGlobalSettingsFile().deleteFile();
        SettingsStore().getNotificationsFile().deleteFile();
    }

    // Writes a single self-closing element, for example with version="1.6.0" and cat="update". The
    // whole file is replaced, so the cache holds just the last notice written. The arguments go in
    // unescaped and must therefore be plain text without quotes or angle brackets.
    void cacheNotice (const juce::String& version, const juce::String& kind)
    {
        SettingsStore().getNotificationsFile().replaceWithText (juce::String ("<") + orvane::notices::noticesTag
                                                                + " version=\"" + version + "\" cat=\"" + kind
                                                                + "\"/>\r\n");
    }

    // The order matters: the editor goes first because it belongs to the processor being replaced,
    // and the cache is written before the new processor is made because that is when it gets read.
    // Tests open the editor themselves afterwards.
    void restartWithNotice (const juce::String& version, const juce::String& kind)
    {
        closeEditor();
        cacheNotice (version, kind);
        processor = makePreparedProcessor();
    }

    // Looked up through the current processor at each call, so it follows the replacement made by
    // restartWithNotice.
    orvane::PluginNotifications& notifications() const { return processor->getNotifications(); }
    orvane::NotificationWindow& panel() const { return window().notificationWindow; }

    // Collects the rows in entry order as plain text, in the form that row() builds, so that one
    // comparison checks their number, order and wording.
    juce::StringArray shownRows() const
    {
        juce::StringArray rows;

        for (int i = 0; i < panel().getNumEntries(); ++i)
            rows.add (panel().getEntry (i)->content.getText());

        return rows;
    }

    static juce::String row (const juce::String& title, const juce::String& text) { return title + "\n" + text + "\n"; }

    // The icon as the kit draws it for this kind.
    static juce::Image iconFor (const juce::String& kind)
    {
        // A detached entry gets the same kind as the row under test, with its other texts left
        // empty, so its icon can be compared pixel by pixel with the icon of a shown row.
        Entry reference;
        reference.setBounds (0, 0, 282, 64);
        reference.setContent ({}, {}, {}, kind);
        return guitest::renderComponent (*reference.icon);
    }

    // Keeps one string array per launched command, the program first and then its argument, so a
    // test can tell which link a click opened, or that it opened none.
    guitest::RecordingOpener opener;
};
} // namespace

TEST_F (WindowNotificationsTest, ThePanelIsAHiddenOverlayAnchoredBelowTheNotificationsButton)
{
    openEditor();

    EXPECT_EQ (panel().getParentComponent(), &window());
    EXPECT_FALSE (panel().isVisible());
    EXPECT_TRUE (panel().isAlwaysOnTop());
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 620, 485));
    EXPECT_EQ (panel().anchorX, 546);
    EXPECT_EQ (panel().anchorY, 16);
    // The box hangs from the anchor: it starts 300 pixels to its left (546 - 300 = 246) and 24
    // below it (16 + 24 = 40).
    EXPECT_EQ (panel().boxX, 246);
    EXPECT_EQ (panel().boxY, 40);

    // A child's index is its place in the drawing order, so a higher index means nearer the front.
    const auto index = [this] (juce::Component& child)
    {
        return window().getIndexOfChildComponent (&child);
    };
    // Always on top, the panel lies above the drop overlay added after it; the loading veil, on top
    // too and added last, above both.
    EXPECT_GT (index (panel()), index (window().dragDropRect));
    EXPECT_GT (index (window().loadingOverlay), index (panel()));
}

TEST_F (WindowNotificationsTest, AnUpdateNoticeShowsOneOnTheBadgeAtTheNextEditorOpen)
{
    restartWithNotice ("1.6.0", orvane::notices::updateKind);
    openEditor();

    EXPECT_EQ (window().notificationBadge.count, 1);
    EXPECT_EQ (window().notificationBadge.getBounds(), juce::Rectangle<int> (539, 10, 11, 16));
    // The count alone would not prove that something is drawn, so the badge's pixels are checked
    // too.
    EXPECT_FALSE (guitest::isBlank (guitest::renderComponent (window().notificationBadge)));
}

TEST_F (WindowNotificationsTest, TheButtonShowsTheUpdateNoticeAndClearsTheBadgeAndTheFlag)
{
    restartWithNotice ("1.6.0", "update");
    openEditor();

    guitest::SyntheticMouse (window().notificationsButton).click ({ 5.0f, 5.0f });

    EXPECT_TRUE (panel().isVisible());
    // An assertion rather than an expectation, because the lines below dereference entry 0.
    ASSERT_EQ (shownRows(), juce::StringArray (row ("New Version Available: v.1.6.0", orvane::notices::updateText)));
    auto& notice = *panel().getEntry (0);
    EXPECT_EQ (notice.link, orvane::notices::accountPageAddress);
    EXPECT_TRUE (notice.getMouseCursor() == juce::MouseCursor::PointingHandCursor);
    const auto icon = guitest::renderComponent (*notice.icon);
    EXPECT_EQ (guitest::countDifferingPixels (icon, iconFor (orvane::notices::updateKind)), 0) << "the download icon";
    // Shows that the comparison above can tell two kinds apart; if every kind had the same icon,
    // it would pass for the wrong reason.
    EXPECT_GT (guitest::countDifferingPixels (icon, iconFor ("news")), 0);
    EXPECT_EQ (panel().boxHeight, 66);

    // The badge must be cleared in the open window, in its count and in its pixels, and the flag
    // in the processor, from which a later window takes its count.
    EXPECT_EQ (window().notificationBadge.count, 0);
    EXPECT_TRUE (guitest::isBlank (guitest::renderComponent (window().notificationBadge)));
    EXPECT_FALSE (notifications().hasNewNotification());

    guitest::SyntheticMouse (notice).click ({ 100.0f, 30.0f });
    ASSERT_EQ (opener.commands.size(), 1u);
    EXPECT_EQ (opener.commands[0], juce::StringArray ("xdg-open", orvane::notices::accountPageAddress));

    // The bell stays lit while the panel is open.
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel().getAlpha() == 1.0f; }, 1000));
    EXPECT_TRUE (window().notificationsButton.getToggleState());
    // The box starts at x = 246, so a press at x = 100 lands on the panel beside it and dismisses
    // the panel. The button's state follows with some delay, hence the wait.
    guitest::SyntheticMouse (panel()).click ({ 100.0f, 300.0f });
    EXPECT_TRUE (guitest::pumpUntil ([this] { return ! window().notificationsButton.getToggleState(); }, 1000));

    // A new window reads the flag afresh, which shows that the click cleared it in the processor
    // and not just in the old window's badge.
    openEditor();
    EXPECT_EQ (window().notificationBadge.count, 0) << "the cleared flag stays cleared";
    EXPECT_EQ (notifications().getNumNotifications(), 1) << "the notice itself stays";
}

TEST_F (WindowNotificationsTest, SwitchedOffShowsOnlyTheOffRowAndLeavesTheBadge)
{
    restartWithNotice ("1.6.0", "update");
    openEditor();
    // Fixes the starting value, so that the 1 found after the click means the badge was left alone
    // and not that it was never set.
    ASSERT_EQ (window().notificationBadge.count, 1);

    // As another instance's Options menu would, after this window was opened.
    SettingsStore().setMakerFlag (SettingsKeys::notifications, false);
    // Calls the button's handler directly. The off row appears only if the handler reads the
    // setting at this moment instead of keeping the value from when the window opened.
    window().showNotifications();

    EXPECT_TRUE (panel().isVisible());
    EXPECT_EQ (shownRows(), juce::StringArray (row (texts::offTitle, texts::offText)));
    // The link "#" marks a row that leads nowhere: it keeps the normal cursor, and the click at
    // the end of this test launches no command.
    EXPECT_EQ (panel().getEntry (0)->link, "#");
    EXPECT_TRUE (panel().getEntry (0)->getMouseCursor() == juce::MouseCursor::NormalCursor);

    EXPECT_EQ (window().notificationBadge.count, 1);
    EXPECT_TRUE (notifications().hasNewNotification());

    guitest::SyntheticMouse (*panel().getEntry (0)).click ({ 100.0f, 30.0f });
    EXPECT_TRUE (opener.commands.empty());
}

TEST_F (WindowNotificationsTest, WithNothingToShowTheButtonShowsTheEmptyRowAndStillClearsTheFlag)
{
    // A flag raised by a notice that a later reading of the cache no longer holds.
    restartWithNotice ("1.6.0", "update");
    // The 1.6.0 notice gave one entry and raised the flag; the 1.5.3 notice gives none. Reading
    // again on the same processor empties the list but keeps the flag, whereas a restart would
    // replace the processor that holds it.
    cacheNotice ("1.5.3", "update");
    notifications().parseNotifications();
    ASSERT_EQ (notifications().getNumNotifications(), 0);
    ASSERT_TRUE (notifications().hasNewNotification());
    openEditor();

    window().showNotifications();

    EXPECT_EQ (shownRows(), juce::StringArray (row (texts::emptyTitle, texts::emptyText)));
    EXPECT_EQ (panel().getEntry (0)->link, "#");
    EXPECT_EQ (window().notificationBadge.count, 0);
    EXPECT_FALSE (notifications().hasNewNotification());
}

TEST_F (WindowNotificationsTest, EachClickRebuildsTheRowsAndThePanelTakesThePressOnTheButton)
{
    openEditor();
    window().showNotifications();
    // If the handler appended rows instead of rebuilding them, this second call would leave two
    // empty rows.
    window().showNotifications();
    EXPECT_EQ (panel().getNumEntries(), 1);
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel().getAlpha() == 1.0f; }, 1000));

    // While shown the panel covers the whole window, the Notifications button too.
    EXPECT_EQ (window().getComponentAt (537, 23), &panel());
    // The same point in the window, now as a press on the panel. At y = 23 it lies above the box,
    // which starts at y = 40, so the press dismisses the panel instead of reaching the button's
    // handler and showing it again.
    guitest::SyntheticMouse (panel()).click ({ 537.0f, 23.0f });
    EXPECT_FALSE (panel().isVisible());
    EXPECT_NE (window().getComponentAt (537, 23), &panel());
}
