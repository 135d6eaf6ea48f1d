// Presses from the X server, as a mouse or a touchpad sends them: a quick click (press and
// release arriving together) and a held one take the same road on the knob and the image
// button, left-handed or not. Nothing here replaces the real-time modifiers.
#include "ButtonTestSupport.h"
#include "KnobTestSupport.h"
#include "OrvaneLookAndFeel.h"
#include "XTestPointer.h"

using guitest::XTestPointer;

namespace
{
// One row of the press table. The two rows of a quick and held pair differ in nothing but the flag
// quick, so the expected result must not depend on how long the button stays down.
struct PressCase
{
    unsigned int xButton;
    bool leftHanded;
    bool quick;
    bool opensMenu;
};

// A menu is due when exactly one of "right button" and "left-handed" holds: right with false and
// left with true open it, left with false and right with true do not.
const PressCase pressCases[] = {
    { XTestPointer::rightButton, false, true, true }, { XTestPointer::rightButton, false, false, true },
    { XTestPointer::leftButton, false, true, false }, { XTestPointer::leftButton, false, false, false },
    { XTestPointer::leftButton, true, true, true },   { XTestPointer::leftButton, true, false, true },
    { XTestPointer::rightButton, true, true, false }, { XTestPointer::rightButton, true, false, false },
};

juce::String describe (const PressCase& c)
{
    return juce::String (c.quick ? "quick " : "held ") + (c.xButton == XTestPointer::rightButton ? "right" : "left")
           + (c.leftHanded ? ", left-handed" : "");
}

bool isMenuOpen()
{
    // Counts modal components of any kind, so a menu left open by one case would pass for the menu
    // of the next. The loops below therefore end with closeMenus().
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

class QuickClickDisplayTest : public guitest::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, while TearDown() still
        // runs.
        ASSERT_TRUE (pointer.isAvailable()) << "the X server offers no XTest";
        window.setLookAndFeel (&lookAndFeel);
    }

    void TearDown() override
    {
        closeMenus();
        window.setLookAndFeel (nullptr);
    }

    void click (juce::Component& target, const PressCase& c)
    {
        // The X server knows nothing of the component's own coordinates, so the centre is turned
        // into a screen position before the pointer moves there.
        pointer.moveTo (target.localPointToGlobal (target.getLocalBounds().getCentre()));

        if (c.quick)
            pointer.quickClick (c.xButton);
        else
            pointer.heldClick (c.xButton);
    }

    static void closeMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        // The menus leave the modal state through the message loop, so messages are pumped until
        // none is left, for at most 3000 ms.
        guitest::pumpUntil ([] { return ! isMenuOpen(); }, 3000);
    }

    // Declared before the window, so it is destroyed after it and outlives the component that
    // points to it.
    orvane::OrvaneLookAndFeel lookAndFeel;
    guitest::TestWindow window { 400, 300 };
    XTestPointer pointer;
};
} // namespace

TEST_F (QuickClickDisplayTest, TheKnobOpensItsMenuForARightPressAndShowsItsValueForALeftOne)
{
    knobtest::PercentParameter percent;

    for (const auto& c : pressCases)
    {
        SCOPED_TRACE (describe (c));
        // A new knob for each row, so a value bubble or menu from the row before cannot satisfy
        // this one.
        orvane::OrvaneKnob knob ("knob");
        knob.displayMode = orvane::bubbleDisplay;
        window.addAndMakeVisible (knob);
        knob.setup (percent.parameter, knobtest::frameStrip (4, 160, 160), 4, 20, 20);
        knob.imageScale = 2;
        knob.layoutKnob (20, 20, 0, 0, 0);
        knob.bubbleParent = &window;
        knob.leftHanded = c.leftHanded;

        click (knob, c);

        if (c.opensMenu)
        {
            EXPECT_TRUE (guitest::pumpUntil (isMenuOpen, 3000)) << "the knob's menu opens";
            EXPECT_EQ (knob.getValueBubble(), nullptr) << "and no value bubble";
        }
        else
        {
            EXPECT_TRUE (guitest::pumpUntil ([&] { return knob.getValueBubble() != nullptr; }, 3000))
                << "the press shows the value";
            // A wrongly opened menu could come later than the bubble, so the loop runs on for 200
            // ms before its absence is checked.
            guitest::pumpMessages (200);
            EXPECT_FALSE (isMenuOpen()) << "and opens no menu";
        }

        // Has to come before the end of the loop body, where the knob that opened the menu is
        // destroyed.
        closeMenus();
    }
}

TEST_F (QuickClickDisplayTest, TheImageButtonOpensItsMenuForARightPressAndClicksForALeftOne)
{
    buttontest::ParameterHost host;

    for (const auto& c : pressCases)
    {
        SCOPED_TRACE (describe (c));
        // Declared before the button, so the listener is still alive while the button is being
        // destroyed.
        buttontest::ClickCounter clicks;
        orvane::OrvaneButton button;
        window.addAndMakeVisible (button);
        button.setupParameterButton (host.parameter, buttontest::solidImage (buttontest::offColour),
                                     buttontest::solidImage (buttontest::onColour), 200, 20);
        button.leftHanded = c.leftHanded;
        button.addListener (&clicks);

        click (button, c);

        if (c.opensMenu)
        {
            EXPECT_TRUE (guitest::pumpUntil (isMenuOpen, 3000)) << "the lock menu opens";
            // Read only after the wait for the menu, when the press has been handled; an earlier
            // zero would prove nothing.
            EXPECT_EQ (clicks.clicks, 0) << "instead of a click";
            EXPECT_FALSE (button.getToggleState());
        }
        else
        {
            EXPECT_TRUE (guitest::pumpUntil ([&] { return clicks.clicks == 1; }, 3000)) << "the press clicks";
            guitest::pumpMessages (200);
            EXPECT_FALSE (isMenuOpen()) << "and opens no menu";
            // The one click has also switched the parameter button on, whereas a press for the
            // menu leaves it off.
            EXPECT_TRUE (button.getToggleState());
        }

        closeMenus();
    }
}
