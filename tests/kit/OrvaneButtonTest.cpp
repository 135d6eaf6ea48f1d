// The kit's image button without a display: sizes, images, wheel, locks, the press road's
// state, the momentary kind and the lock menu built and handled.
#include "ButtonTestSupport.h"
#include "ParameterMenu.h"

using namespace buttontest;
using orvane::OrvaneButton;

namespace
{
// Calls the button's handlers directly, with no window behind it. The real-time modifiers are
// faked because the button reads them to tell a press from a menu request, so a test sets them
// before mouse.down and clears them before mouse.up.
class ButtonTest : public guitest::GuiTest
{
protected:
    ButtonTest() { parent.setSize (620, 485); }

    /** A light-while-pressed button at (408, 220) on the parent, at its image size. */
    OrvaneButton& addImageButton()
    {
        parent.addAndMakeVisible (button);
        button.setupImageButton (solidImage (offColour), solidImage (onColour), 408, 220, &clicks);
        // The scale is what gives the button its size, so it has to follow the images.
        button.setImageScale (1);
        return button;
    }

    juce::Colour shownColour()
    {
        const auto image = guitest::renderComponent (button);
        // The images are of one colour, so the middle pixel is enough to tell which of them was
        // drawn.
        return guitest::pixelAt (image, image.getWidth() / 2, image.getHeight() / 2);
    }

    void wheel (float deltaX, float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        button.mouseWheelMove (mouse.event ({ 10.0f, 10.0f }), details);
    }

    guitest::FakeRealtimeModifiers realtime;
    juce::Component parent;
    OrvaneButton button;
    guitest::SyntheticMouse mouse { button };
    ClickCounter clicks;
};

// Counts the wheel moves that reach a parent, since JUCE by default hands on those a component
// does not take.
struct WheelParent : juce::Component
{
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    int wheels = 0;
};
} // namespace

TEST_F (ButtonTest, ImageScaleSizesTheButtonAndPutsThePadlockOnTheParent)
{
    addImageButton();

    // Scales 1 to 3 divide the 141 x 179 image and drop the remainder: 179 / 2 gives 89 and 179 /
    // 3 gives 59. Other values, such as 0, 4 or -1, count as 1.
    const struct
    {
        int scale, width, height;
    } cases[] = { { 0, 141, 179 }, { 4, 141, 179 }, { -1, 141, 179 }, { 1, 141, 179 }, { 2, 70, 89 }, { 3, 47, 59 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        button.setImageScale (c.scale);
        EXPECT_EQ (button.getImageScale(), c.width == 141 ? 1 : c.scale);
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (408, 220, c.width, c.height));
        EXPECT_EQ (button.lockIcon.getParentComponent(), &parent);
        // Two pixels in from the button's corner, 408 + 2 and 220 + 2, and of the same size at
        // each scale.
        EXPECT_EQ (button.lockIcon.getBounds(), juce::Rectangle<int> (410, 222, 13, 13));
        EXPECT_FALSE (button.lockIcon.isVisible());
        bool clicksSelf = true, clicksChildren = true;
        button.lockIcon.getInterceptsMouseClicks (clicksSelf, clicksChildren);
        EXPECT_FALSE (clicksSelf || clicksChildren);
    }

    // JUCE draws later children over earlier ones, so the last child is the topmost.
    EXPECT_EQ (parent.getChildComponent (parent.getNumChildComponents() - 1), &button.lockIcon)
        << "the padlock lies above the button";
}

TEST_F (ButtonTest, WithoutAParentThePadlockIsTheButtonsOwnChild)
{
    button.setupImageButton (solidImage (offColour), solidImage (onColour), 5, 6, nullptr);
    button.setImageScale (2);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (5, 6, 70, 89));
    EXPECT_EQ (button.lockIcon.getParentComponent(), &button);
    // The same two-pixel inset, now counted from the button itself because the padlock is its
    // child.
    EXPECT_EQ (button.lockIcon.getBounds(), juce::Rectangle<int> (2, 2, 13, 13));

    // A missing image gives a button of no size.
    button.setButtonImages ({}, {}, 1.0f);
    button.setImageScale (2);
    // The position set earlier stays; only the size falls to zero.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (5, 6, 0, 0));
}

TEST_F (ButtonTest, TheToggleStateAloneChoosesTheImage)
{
    addImageButton();

    EXPECT_TRUE (guitest::coloursMatch (shownColour(), offColour));

    // JUCE's own choice would show the on image while pressed or hovered.
    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (guitest::coloursMatch (shownColour(), offColour)) << guitest::hex (shownColour());
    button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (guitest::coloursMatch (shownColour(), offColour));

    button.setState (juce::Button::buttonNormal);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (guitest::coloursMatch (shownColour(), onColour));
}

TEST_F (ButtonTest, TheWheelSwitchesOnAndOffAndKeepsToItself)
{
    WheelParent wheelParent;
    wheelParent.addAndMakeVisible (button);
    button.setupImageButton (solidImage (offColour), solidImage (onColour), 0, 0, &clicks);

    // The steps build on each other: state and click count carry over from one to the next. Upward
    // deltaY and negative deltaX switch on, the opposite directions switch off, and a delta must
    // be larger than 0.01 to count. A click is sent only when the state changes.
    const struct
    {
        float deltaX, deltaY;
        bool on;
        int clicks;
    } steps[] = {
        { 0.0f, 0.01f, false, 0 },  // not past the threshold
        { -0.01f, 0.0f, false, 0 }, // nor this
        { 0.0f, 0.02f, true, 1 },   // on, with its click
        { 0.0f, 0.5f, true, 1 },    // already on: no change, no click
        { 0.02f, 0.0f, false, 2 },  // off
        { -0.02f, 0.0f, true, 3 },  // on again
        { 0.0f, -0.02f, false, 4 }, // off
        { 0.0f, 0.0f, false, 4 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.deltaX) + ", " + juce::String (step.deltaY));
        wheel (step.deltaX, step.deltaY);
        EXPECT_EQ (button.getToggleState(), step.on);
        EXPECT_EQ (clicks.clicks, step.clicks);
    }

    // Small moves and moves that change nothing are kept from the parent too, so turning the wheel
    // over the button never scrolls what lies behind it.
    EXPECT_EQ (wheelParent.wheels, 0);
}

TEST_F (ButtonTest, ALightWhilePressedButtonIsOnFromThePressTo80MillisecondsAfterTheRelease)
{
    addImageButton();

    // Without the left button in the faked state the press would not count as one, whatever event
    // arrives.
    realtime.modifiers = juce::ModifierKeys (left);
    mouse.down ({ 10.0f, 10.0f });
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (guitest::coloursMatch (shownColour(), onColour));
    EXPECT_EQ (clicks.clicks, 1) << "the click runs on the press";

    realtime.modifiers = {};
    mouse.up ({ 10.0f, 10.0f });
    EXPECT_TRUE (button.getToggleState());
    // 30 ms is well within the 80 ms for which the light stays on.
    guitest::pumpMessages (30);
    EXPECT_TRUE (button.getToggleState()) << "still lit shortly after the release";

    EXPECT_TRUE (guitest::pumpUntil ([this] { return ! button.getToggleState(); }, 2000));
    EXPECT_EQ (clicks.clicks, 1) << "neither the release nor going dark clicks";
}

TEST_F (ButtonTest, MenuPressesOnAButtonWithoutLocksOrLearningDoNothing)
{
    addImageButton();

    // This button is neither lockable nor able to learn, so its menu would have no items. A menu
    // press must then leave light, state and clicks as they were, while the other presses take the
    // usual road.
    const struct
    {
        juce::ModifierKeys realtimeButtons;
        bool leftHanded;
        bool pressRoad;
    } cases[] = {
        { juce::ModifierKeys (left), false, true },
        { juce::ModifierKeys (left | ctrl), false, false }, // ctrl+left counts as a right press
        { juce::ModifierKeys (right), false, false },
        { juce::ModifierKeys (left), true, false }, // left-handed: the left button asks for the menu
        { juce::ModifierKeys (right), true, true }, // and the right one presses
        { juce::ModifierKeys(), true, false },      // any press without the right button counts as right
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.realtimeButtons.getRawFlags()) + (c.leftHanded ? " left-handed" : ""));
        // The light of the case before may still be on, as it goes out only some time after the
        // release.
        button.setToggleState (false, juce::dontSendNotification);
        button.leftHanded = c.leftHanded;
        const auto clicksBefore = clicks.clicks;
        realtime.modifiers = c.realtimeButtons;
        mouse.down ({ 10.0f, 10.0f }, c.realtimeButtons);
        EXPECT_EQ (button.getToggleState(), c.pressRoad);
        EXPECT_EQ (button.getState(), c.pressRoad ? juce::Button::buttonDown : juce::Button::buttonNormal);
        EXPECT_EQ (clicks.clicks, clicksBefore + (c.pressRoad ? 1 : 0));

        realtime.modifiers = {};
        mouse.up ({ 10.0f, 10.0f });
    }
}

TEST_F (ButtonTest, AToggleFlipsAndTellsItsListenersOnThePress)
{
    ParameterHost host;
    parent.addAndMakeVisible (button);
    button.setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 20, 20);
    button.addListener (&clicks);

    realtime.modifiers = juce::ModifierKeys (left);
    mouse.down ({ 10.0f, 10.0f });
    EXPECT_EQ (clicks.clicks, 1);
    // The state has flipped by the time the listener hears of the click, so a listener can read
    // the new value from the button.
    EXPECT_TRUE (clicks.stateAtLastClick);

    realtime.modifiers = {};
    mouse.up ({ 10.0f, 10.0f });
    // Longer than the 80 ms after which a light-while-pressed button goes dark, which shows that a
    // toggle stays on.
    guitest::pumpMessages (150);
    EXPECT_EQ (clicks.clicks, 1) << "the release does not click again";
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (host.parameter->get(), 0.0f) << "the owner writes the parameter, not the button";
}

TEST_F (ButtonTest, AParameterToggleMirrorsValuesStrictlyAboveOneHalf)
{
    ParameterHost host ("A parameter name that is longer than fifty characters in all");
    // Exactly one half, set before the setup, so the button must start in the off state.
    host.parameter->setValueNotifyingHost (0.5f);
    parent.addAndMakeVisible (button);
    button.setupParameterButton (host.parameter, solidImage (offColour, 40, 40), solidImage (onColour, 40, 40), 587,
                                 13);
    button.setImageScale (2);

    // Images of 40 x 40 at scale 2 give 20 x 20.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (587, 13, 20, 20));
    EXPECT_TRUE (button.lockable);
    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_EQ (button.getTitle(), host.parameter->getName (50));
    // The name is longer than that, so the title is the name cut off at 50 characters.
    EXPECT_EQ (button.getTitle().length(), 50);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (guitest::coloursMatch (shownColour(), offColour));

    // 0.5 comes right after 0.51 so that the limit itself has to switch the button off, not merely
    // leave it off.
    for (const auto& [value, on] : { std::pair { 0.51f, true }, { 0.5f, false }, { 1.0f, true }, { 0.0f, false } })
    {
        host.parameter->setValueNotifyingHost (value);
        button.syncFromParameter();
        EXPECT_EQ (button.getToggleState(), on) << value;
    }

    // Without a parameter nothing is mirrored and nothing becomes lockable.
    OrvaneButton unbound;
    unbound.setupParameterButton (nullptr, solidImage (offColour), solidImage (onColour), 408, 220);
    // Switched on by hand first, so a sync that read a missing value as zero would be noticed.
    unbound.setToggleState (true, juce::dontSendNotification);
    unbound.syncFromParameter();
    EXPECT_TRUE (unbound.getToggleState());
    EXPECT_FALSE (unbound.lockable);
}

TEST_F (ButtonTest, LocksShowThePadlockOnlyOnALockableVisibleButton)
{
    addImageButton();

    // Not lockable: always counts as locked, and the padlock is left alone.
    button.setLocked (false);
    // Unlocking has no effect here: locked stays true for as long as the button is not lockable.
    EXPECT_TRUE (button.locked);
    EXPECT_FALSE (button.lockIcon.isVisible());

    button.lockable = true;
    button.setLocked (true);
    EXPECT_TRUE (button.locked);
    EXPECT_TRUE (button.lockIcon.isVisible());

    button.setVisible (false);
    // The padlock is a child of the parent, not of the button, so JUCE does not hide it along with
    // the button; setVisible has to pass the change on.
    EXPECT_FALSE (button.lockIcon.isVisible());
    button.setVisible (true);
    EXPECT_TRUE (button.lockIcon.isVisible());

    button.setLocked (false);
    EXPECT_FALSE (button.locked);
    EXPECT_FALSE (button.lockIcon.isVisible());
}

TEST_F (ButtonTest, KeysAreLeftToTheParents)
{
    addImageButton();

    // Return would click a plain JUCE button. Here false is given back, so the key travels on to
    // the parents.
    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey),
                             juce::KeyPress ('a') })
        EXPECT_FALSE (button.keyPressed (key)) << key.getTextDescription();

    EXPECT_EQ (clicks.clicks, 0);
}

TEST_F (ButtonTest, AMomentaryButtonHoldsItsParameterAtOneWhilePressed)
{
    ParameterHost host;
    GestureRecorder gestures (*host.parameter);
    parent.addAndMakeVisible (button);
    button.setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 0, 0);
    // Must follow setupParameterButton, which turns toggling on. The momentary kind switches its
    // light itself.
    button.setClickingTogglesState (false);
    button.addListener (&clicks);
    button.momentary = true;

    realtime.modifiers = juce::ModifierKeys (left);
    mouse.down ({ 10.0f, 10.0f });
    EXPECT_TRUE (button.getToggleState());
    // The press is a complete gesture of its own; it does not stay open while the button is held.
    EXPECT_EQ (gestures.events.joinIntoString (","), "begin,value 1,end");

    realtime.modifiers = {};
    mouse.up ({ 10.0f, 10.0f });
    // The return to zero comes some time after the release, so messages are pumped until both
    // gestures, of three events each, are in.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return gestures.events.size() == 6; }, 2000));
    EXPECT_EQ (gestures.events.joinIntoString (","), "begin,value 1,end,begin,value 0,end");
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (clicks.clicks, 1) << "the press clicked; the light had already gone off, so the release sends nothing";
}

TEST_F (ButtonTest, AMomentaryReleaseDoesNothingForADeletedButton)
{
    ParameterHost host;
    auto momentary = std::make_unique<OrvaneButton>();
    guitest::SyntheticMouse momentaryMouse (*momentary);
    momentary->setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 0, 0);
    momentary->setClickingTogglesState (false);
    momentary->momentary = true;

    realtime.modifiers = juce::ModifierKeys (left);
    momentaryMouse.down ({ 10.0f, 10.0f });
    realtime.modifiers = {};
    momentaryMouse.up ({ 10.0f, 10.0f });
    // Deleted before any message is pumped, so the delayed part of the release finds its button
    // gone.
    momentary.reset();

    guitest::pumpMessages (250);
    // The press wrote 1, and the zero that would have followed the release is never written.
    EXPECT_EQ (host.parameter->get(), 1.0f);
}

TEST_F (ButtonTest, TheLockMenuOffersTheLockItemsDirectlyAndTheirResultsTellTheOwner)
{
    ParameterHost host;
    parent.addAndMakeVisible (button);
    button.setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 0, 0);
    ActionRecorder actions (button);

    button.buildContextMenu();
    // The menu is built but not shown. The numbers in brackets are the results handleMenuResult
    // receives, and the first item offers Lock or Unlock according to the current state.
    EXPECT_EQ (guitest::describeMenu (button.contextMenu), "Lock [1]\n---\nLock All [3]\nUnlock All [4]");
    EXPECT_NE (guitest::findMenuItem (button.contextMenu, "Lock")->image, nullptr);

    button.handleMenuResult (orvane::lockItem);
    EXPECT_TRUE (button.locked);
    EXPECT_TRUE (button.lockIcon.isVisible());
    button.buildContextMenu();
    EXPECT_EQ (guitest::describeMenu (button.contextMenu), "Unlock [2]\n---\nLock All [3]\nUnlock All [4]");

    button.handleMenuResult (orvane::lockAllItem);
    // JUCE gives 0 for a menu closed without a choice, and 99 belongs to no item; neither may send
    // a message.
    button.handleMenuResult (0);
    button.handleMenuResult (99);
    button.handleMenuResult (orvane::unlockItem);
    // The messages arrive through the message loop, not during the call, so they must be waited
    // for.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return actions.messages.size() == 3; }));
    // A little longer, so that a fourth message would show up in the comparison.
    guitest::pumpMessages (20);
    // Locking and unlocking send the same text, so the owner has to read the button's locked state
    // to know which it was. Lock All only sends its message here.
    EXPECT_EQ (actions.messages.joinIntoString (","), "LockParameterUpdate,LockParameterAll,LockParameterUpdate");
    EXPECT_FALSE (button.locked);
}

TEST_F (ButtonTest, WithMidiLearnTheLocksAndTheLearningHaveSubmenus)
{
    ParameterHost host;
    parent.addAndMakeVisible (button);
    button.setupParameterButton (host.parameter, solidImage (offColour), solidImage (onColour), 0, 0);
    // With learning enabled the lock items move into a submenu of their own, next to one for MIDI
    // Learn. A learned button offers the removal of its controller there, with the number in the
    // text.
    button.midiLearnEnabled = true;
    button.midiLearnState = orvane::midiLearnLearned;
    button.midiCcNumber = 74;

    button.buildContextMenu();
    EXPECT_EQ (guitest::describeMenu (button.contextMenu),
               "Parameter Lock >\n  Lock [1]\n  ---\n  Lock All [3]\n  Unlock All [4]\n---\nMIDI Learn >\n"
               "  Remove CC(74) [7]\n---");

    button.handleMenuResult (orvane::removeLearnedItem);
    EXPECT_EQ (button.midiLearnState, orvane::midiLearnIdle);
    // The button goes back to idle and raises this flag to ask for the removal.
    EXPECT_TRUE (button.midiRemoveRequested);
}
