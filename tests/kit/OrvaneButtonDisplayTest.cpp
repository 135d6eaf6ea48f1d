// The kit's image button on screen: the lock menu opened by right and ctrl presses, left-handed
// or not, instead of a click.
#include "ButtonTestSupport.h"
#include "OrvaneLookAndFeel.h"

using namespace buttontest;
using orvane::OrvaneButton;

namespace
{
// Shows the button in a real window. The lock menu opens as a child of that window, so a change in
// the number of children tells whether one is up.
class ButtonDisplayTest : public guitest::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        window.setLookAndFeel (&lookAndFeel);
        window.addAndMakeVisible (*button);
        button->addListener (&clicks);
    }

    void TearDown() override
    {
        // An open menu still uses the look and the window, so it is closed and its messages are
        // run before either goes.
        juce::PopupMenu::dismissAllActiveMenus();
        guitest::pumpMessages (50);
        window.setLookAndFeel (nullptr);
    }

    /** Presses with these real-time buttons and releases; true when a menu window opened. */
    bool pressOpensMenu (juce::ModifierKeys realtimeButtons)
    {
        const auto childrenBefore = window.getNumChildComponents();
        // The button decides by the real-time buttons, so they are set before the press and
        // cleared before the release.
        realtime.modifiers = realtimeButtons;
        mouse.down ({ 10.0f, 10.0f }, realtimeButtons);
        realtime.modifiers = {};
        mouse.up ({ 10.0f, 10.0f });

        // A press that opens no menu waits out the full 500 ms before this gives false.
        const auto opened = guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenBefore; }, 500);
        juce::PopupMenu::dismissAllActiveMenus();
        // The closed menu has to be gone before the next press, or it would be counted among that
        // press's children.
        guitest::pumpUntil ([&] { return window.getNumChildComponents() == childrenBefore; }, 2000);
        return opened;
    }

    guitest::FakeRealtimeModifiers realtime;
    orvane::OrvaneLookAndFeel lookAndFeel;
    guitest::TestWindow window { 300, 300 };
    // Held by pointer so that a test can delete the button while its menu is open.
    std::unique_ptr<OrvaneButton> button = std::make_unique<OrvaneButton>();
    guitest::SyntheticMouse mouse { *button };
    ClickCounter clicks;
    ParameterHost host;
};
} // namespace

TEST_F (ButtonDisplayTest, RightAndCtrlPressesOpenTheLockMenuInsteadOfClicking)
{
    button->setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 20, 20);

    // Left-handed use swaps the two roles: the left button then asks for the menu and the right
    // one clicks.
    const struct
    {
        juce::ModifierKeys realtimeButtons;
        bool leftHanded;
        bool opensMenu;
    } cases[] = {
        { juce::ModifierKeys (right), false, true }, { juce::ModifierKeys (left | ctrl), false, true },
        { juce::ModifierKeys (left), true, true },   { juce::ModifierKeys (right), true, false },
        { juce::ModifierKeys (left), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.realtimeButtons.getRawFlags()) + (c.leftHanded ? " left-handed" : ""));
        button->leftHanded = c.leftHanded;
        // The cases share one button, so clicks and toggle state are compared with their values
        // before each press.
        const auto clicksBefore = clicks.clicks;
        const auto stateBefore = button->getToggleState();

        EXPECT_EQ (pressOpensMenu (c.realtimeButtons), c.opensMenu);
        EXPECT_EQ (clicks.clicks, clicksBefore + (c.opensMenu ? 0 : 1));
        EXPECT_EQ (button->getToggleState(), c.opensMenu ? stateBefore : ! stateBefore);
    }

    // Once the main window clears lockable (as it does for Bypass), no press opens a menu.
    button->lockable = false;
    EXPECT_FALSE (pressOpensMenu (juce::ModifierKeys (right)));
}

TEST_F (ButtonDisplayTest, AMenuThatClosesAfterItsButtonWasDeletedDoesNothing)
{
    button->setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 20, 20);
    const auto childrenBefore = window.getNumChildComponents();

    realtime.modifiers = juce::ModifierKeys (right);
    mouse.down ({ 10.0f, 10.0f }, realtime.modifiers);
    ASSERT_TRUE (guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenBefore; }, 2000));

    // Deleted between the opening of the menu and its result. The mouse helper still refers to the
    // button and must not be used from here on.
    button.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    guitest::pumpMessages (100);
    // Reaching this point is the test: the menu's callback ran, or was dropped, without touching
    // the deleted button.
    SUCCEED();
}
