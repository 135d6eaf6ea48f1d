// The notification panel on a real window: presses routed by JUCE to what lies under them, and
// the on-screen fades, which animate a snapshot of the panel.
#include "GuiTestSupport.h"
#include "NotificationWindow.h"
#include "OrvaneLookAndFeel.h"

namespace
{
// The panel is a hidden child that covers the whole window, so a press has to pass through the
// window's peer and JUCE's own hit testing before it reaches a row or the panel.
class NotificationPanelDisplayTest : public guitest::DisplayTest
{
protected:
    NotificationPanelDisplayTest()
    {
        window.setLookAndFeel (&lookAndFeel);
        window.addChildComponent (panel);
        panel.setBounds (window.getLocalBounds());
        panel.setAnchor (546, 16);
    }

    ~NotificationPanelDisplayTest() override { window.setLookAndFeel (nullptr); }

    void showRow (const juce::String& link)
    {
        panel.clearEntries();
        panel.addEntry ("New Version Available: v.1.6.0", "Log in to your account to download the new version.", link,
                        "update");
        panel.updateAndShow();
    }

    // A press and release as the window system delivers them.
    void press (juce::Point<int> position)
    {
        auto* peer = window.getPeer();
        // A missing peer ends only this helper; the test itself goes on after the call.
        ASSERT_NE (peer, nullptr);
        const auto at = position.toFloat();
        // Adding 100, then 200 and so on to the clock keeps the presses of one test in order and
        // apart, while the three events of a single press lie 10 ms from each other.
        const auto time = juce::Time::currentTimeMillis() + (eventCount += 100);

        // A move with no button held comes first, so that JUCE knows what lies under the mouse
        // when the button goes down.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time + 10);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time + 20);
        guitest::pumpMessages (20);
    }

    guitest::RecordingOpener opener;
    orvane::OrvaneLookAndFeel lookAndFeel;
    guitest::TestWindow window { 620, 485 };
    orvane::NotificationWindow panel;
    juce::int64 eventCount = 0;
};
} // namespace

TEST_F (NotificationPanelDisplayTest, APressOnTheRowOpensItsLinkAndAPressBesideClosesAtOnce)
{
    const juce::String link = "https://www.example.com/account";
    showRow (link);
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel.getAlpha() == 1.0f; }, 2000));
    ASSERT_TRUE (panel.isShowing());

    // The view starts at (250, 44), so this is (150, 26) inside the first row.
    press ({ 400, 70 });
    EXPECT_TRUE (panel.isVisible()) << "the row took the press";
    ASSERT_EQ (opener.commands.size(), 1u);
    EXPECT_EQ (opener.commands[0], juce::StringArray ("xdg-open", link));

    // Left of the box, which starts at x = 246, so the panel itself takes the press.
    press ({ 100, 300 });
    EXPECT_FALSE (panel.isVisible()) << "hidden at once; a snapshot fades out";
    EXPECT_EQ (opener.commands.size(), 1u);
}

TEST_F (NotificationPanelDisplayTest, AClosedPanelFadesInAgainWhenShown)
{
    showRow ("#");
    ASSERT_TRUE (guitest::pumpUntil ([this] { return panel.getAlpha() == 1.0f; }, 2000));
    press ({ 100, 300 });
    ASSERT_FALSE (panel.isVisible());
    // Gives the fade-out time to get going before the panel is shown again.
    guitest::pumpMessages (100);

    showRow ("#");
    EXPECT_TRUE (panel.isShowing());
    EXPECT_TRUE (guitest::pumpUntil ([this] { return panel.getAlpha() == 1.0f; }, 2000));

    press ({ 400, 70 });
    EXPECT_TRUE (panel.isVisible()) << "a row without a link takes the press and does nothing";
    EXPECT_TRUE (opener.commands.empty());
}
