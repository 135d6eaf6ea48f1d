// The knob's context menu shown on screen: it opens at the mouse, and an item picked with the
// keys comes back to the knob.
#include "KnobTestSupport.h"
#include "OrvaneLookAndFeel.h"

using namespace knobtest;
using orvane::OrvaneKnob;

namespace
{
class KnobDisplayTest : public guitest::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        window.setLookAndFeel (&lookAndFeel);
        window.addAndMakeVisible (*knob);
        knob->setup (percent.parameter, frameStrip (4, 160, 160), 4, 20, 20);
        knob->imageScale = 2;
        knob->layoutKnob (20, 20, 0, 0, 0);
        knob->bubbleParent = &window;
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        guitest::pumpMessages (50);
        window.setLookAndFeel (nullptr);
    }

    /** A right press at this point of the knob; the newest window child once a menu opened. */
    juce::Component* rightPressOpensMenu (juce::Point<int> at)
    {
        juce::Desktop::setMousePosition (knob->localPointToGlobal (at));
        const auto childrenBefore = window.getNumChildComponents();
        realtime.modifiers = juce::ModifierKeys (right);
        mouse.down (at.toFloat(), right);
        realtime.modifiers = {};
        mouse.up (at.toFloat());

        if (! guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenBefore; }, 3000))
            return nullptr;

        return window.getChildComponent (window.getNumChildComponents() - 1);
    }

    guitest::FakeRealtimeModifiers realtime;
    orvane::OrvaneLookAndFeel lookAndFeel;
    guitest::TestWindow window { 400, 300 };
    PercentParameter percent;
    std::unique_ptr<OrvaneKnob> knob = std::make_unique<OrvaneKnob> ("knob");
    guitest::SyntheticMouse mouse { *knob };
};
} // namespace

TEST_F (KnobDisplayTest, ARightPressShowsTheMenuAtTheMouseAndAPickedLockComesBack)
{
    ActionRecorder actions (*knob);
    const juce::Point<int> at (50, 30);
    auto* menu = rightPressOpensMenu (at);
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->isShowing());
    EXPECT_LT (menu->getScreenPosition().getDistanceFrom (knob->localPointToGlobal (at)), 12)
        << "at the mouse, not at the knob's bounds";

    const auto childrenWithMenu = window.getNumChildComponents();
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey)); // Edit Value
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey)); // Parameter Lock
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_TRUE (guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenWithMenu; }, 3000));
    auto* submenu = window.getChildComponent (window.getNumChildComponents() - 1);
    submenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // Lock

    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! actions.messages.isEmpty(); }, 3000));
    EXPECT_TRUE (knob->locked);
    EXPECT_EQ (actions.messages, juce::StringArray ("LockParameterUpdate"));
    EXPECT_EQ (actions.lockedWhenTold, juce::Array<bool> (true));
}

TEST_F (KnobDisplayTest, AMenuThatClosesAfterItsKnobWasDeletedDoesNothing)
{
    ASSERT_NE (rightPressOpensMenu ({ 40, 40 }), nullptr);
    knob.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    guitest::pumpMessages (100);
    SUCCEED();
}
