// The knob's context menu shown on screen: it opens at the mouse, and an item picked with the
// keys comes back to the knob.
#include "KnobTestSupport.h"
#include "OrvaneLookAndFeel.h"

using namespace knobtest;
using orvane::OrvaneKnob;

namespace
{
// Puts the knob in a real window, where menus open and fades are drawn. Menus appear as children
// of that window, which is how the tests find them.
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

    // Open menus are closed and their pending callbacks run while the window and its members still
    // exist; the look-and-feel is released last.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        guitest::pumpMessages (50);
        window.setLookAndFeel (nullptr);
    }

    /** A right press at this point of the knob; the newest window child once a menu opened. */
    juce::Component* rightPressOpensMenu (juce::Point<int> at)
    {
        // The menu opens at the real pointer, which the synthetic press does not move, so the
        // pointer is placed first.
        juce::Desktop::setMousePosition (knob->localPointToGlobal (at));
        const auto childrenBefore = window.getNumChildComponents();
        realtime.modifiers = juce::ModifierKeys (right);
        mouse.down (at.toFloat(), right);
        realtime.modifiers = {};
        mouse.up (at.toFloat());

        // The menu opens only after messages have run. The child count taken before the press
        // shows its arrival, and null is returned if none comes.
        if (! guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenBefore; }, 3000))
            return nullptr;

        // A new child is added at the end of the list, so the last one is the menu.
        return window.getChildComponent (window.getNumChildComponents() - 1);
    }

    guitest::FakeRealtimeModifiers realtime;
    orvane::OrvaneLookAndFeel lookAndFeel;
    guitest::TestWindow window { 400, 300 };
    PercentParameter percent;
    // Held by pointer so that a test can delete the knob while its menu is open.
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

    // Counted with the menu already open, so that one more child means the submenu.
    const auto childrenWithMenu = window.getNumChildComponents();
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey)); // Edit Value
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey)); // Parameter Lock
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_TRUE (guitest::pumpUntil ([&] { return window.getNumChildComponents() > childrenWithMenu; }, 3000));
    auto* submenu = window.getChildComponent (window.getNumChildComponents() - 1);
    // Opened from the keyboard, the submenu already has its first item highlighted, so Return
    // picks it without another arrow key.
    submenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // Lock

    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! actions.messages.isEmpty(); }, 3000));
    EXPECT_TRUE (knob->locked);
    EXPECT_EQ (actions.messages, juce::StringArray ("LockParameterUpdate"));
    // The recorder noted the lock state as the message arrived, so this proves the flag was set
    // first.
    EXPECT_EQ (actions.lockedWhenTold, juce::Array<bool> (true));
}

TEST_F (KnobDisplayTest, AMenuThatClosesAfterItsKnobWasDeletedDoesNothing)
{
    ASSERT_NE (rightPressOpensMenu ({ 40, 40 }), nullptr);
    // The knob goes while its menu is still up, so the callback from the dismissal below runs with
    // no knob to act on.
    knob.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    guitest::pumpMessages (100);
    // Reaching this line without a crash is the whole check.
    SUCCEED();
}

//==============================================================================
namespace
{
bool fadeEnds (orvane::KnobBubbleBox& bubble)
{
    return guitest::pumpUntil ([&] { return ! bubble.animator.isAnimating(); }, 3000);
}
} // namespace

TEST_F (KnobDisplayTest, AnOnScreenFadeOutIgnoresPressesAndEndsFullyTransparent)
{
    knob->displayMode = orvane::bubbleDisplay;
    const juce::Point<float> centre { 40.0f, 40.0f };
    const auto press = [&]
    {
        realtime.modifiers = juce::ModifierKeys (left);
        mouse.down (centre, left);
    };
    const auto release = [&]
    {
        realtime.modifiers = {};
        mouse.up (centre);
    };

    press();
    release();
    auto* bubble = knob->getValueBubble();
    ASSERT_NE (bubble, nullptr);
    ASSERT_TRUE (fadeEnds (*bubble));
    // The bubble has to be really on screen; off screen, a fade-out sets the opacity to 0 at once
    // and there is no running fade to test.
    ASSERT_TRUE (bubble->isShowing());

    bubble->fadeOut (false);
    EXPECT_FALSE (bubble->isVisible()) << "hidden at once, its snapshot fading";
    EXPECT_GT (bubble->getAlpha(), 0.0f) << "until the fade ends";

    // The bubble is hidden but not yet transparent. Press, drag and release are all tried in that
    // state, and none may bring it back.
    press();
    EXPECT_FALSE (bubble->isVisible()) << "a press during the fade is ignored";
    mouse.drag (centre);
    EXPECT_FALSE (bubble->isVisible());
    release();

    // Only when the opacity has reached 0 can the bubble be shown again, so the fade must end
    // before the next press.
    ASSERT_TRUE (fadeEnds (*bubble));
    EXPECT_EQ (bubble->getAlpha(), 0.0f) << "the fade ends fully transparent";
    EXPECT_FALSE (bubble->isVisible());

    press();
    EXPECT_TRUE (bubble->isVisible()) << "from where the next press shows it again";
    EXPECT_TRUE (bubble->animator.isAnimating());
    release();

    // The value editor alike.
    knob->openEditBubble();
    auto* editor = knob->getEditBubble();
    // As with the bubble, the fade-in has to finish first, or the fade-out would have nothing to
    // act on.
    ASSERT_TRUE (fadeEnds (*editor));
    editor->fadeOut();
    EXPECT_FALSE (editor->isVisible());
    EXPECT_GT (editor->getAlpha(), 0.0f);
    // The request is dropped, not queued: the editor stays hidden after the fade until it is
    // opened once more.
    knob->openEditBubble();
    EXPECT_FALSE (editor->isVisible()) << "opening it during the fade is ignored";
    ASSERT_TRUE (fadeEnds (*editor));
    EXPECT_EQ (editor->getAlpha(), 0.0f);
    knob->openEditBubble();
    EXPECT_TRUE (editor->isVisible());
}
