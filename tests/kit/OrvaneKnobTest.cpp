// The kit's filmstrip knob without a display: frames, set-up, the press roads with the real-time
// buttons, drags, wheel, double-click, syncing from the parameter and locks.
#include "KnobTestSupport.h"

using namespace knobtest;
using orvane::OrvaneKnob;

namespace
{
// The fixture binds one knob to one parameter and drives it with synthetic mouse events. Members
// are destroyed in reverse order, so the mouse and the knob go before the parameter and the fake
// button state they work with.
class KnobTest : public guitest::GuiTest
{
protected:
    // 129 frames are numbered 0 to 128, so on the 0 to 1 range the frame is the value times 128,
    // truncated. Tests that need other steps replace the strip or call setup again.
    KnobTest() { knob.setup (percent.parameter, frameStrip (129), 129, 0, 0); }

    // The buttons go into the real-time state before the event is sent, so a handler finds the
    // same buttons down whichever of the two it reads.
    void press (juce::ModifierKeys buttons = left)
    {
        realtime.modifiers = buttons;
        mouse.down (centre, buttons);
    }

    // The offset counts from the press position, not from the previous drag, so two calls within
    // one press do not add up. Y grows downwards: a negative dy drags up.
    void dragBy (float dx, float dy) { mouse.drag (centre + juce::Point<float> (dx, dy)); }

    // Clears the real-time buttons first, so code run by the mouse-up already sees them released.
    void release()
    {
        realtime.modifiers = {};
        mouse.up (centre);
    }

    const juce::Point<float> centre { 10.0f, 10.0f };
    guitest::FakeRealtimeModifiers realtime;
    PercentParameter percent;
    OrvaneKnob knob { "knob" };
    guitest::SyntheticMouse mouse { knob };
};
} // namespace

//==============================================================================
TEST_F (KnobTest, AFrameIsTheValuesShareOfTheRangeTruncated)
{
    // 0.999 times 128 is 127.87 and still shows 127: the last frame is reached at the end of the
    // range and not before, which rounding to nearest would get wrong.
    const struct
    {
        double value;
        int frame;
    } cases[] = { { 0.0, 0 }, { 0.5, 64 }, { 0.999, 127 }, { 1.0, 128 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (knob.getFrameIndex(), c.frame);
        // Compares the rendered picture as well, so a right index painted from the wrong part of
        // the strip fails too.
        EXPECT_EQ (frameOnScreen (knob), c.frame);
    }
}

TEST_F (KnobTest, SteppedRangesShowTheirStepsFrames)
{
    knob.setFilmstrip (frameStrip (4), 4);
    knob.setKnobRange (0.0, 1.0, 0.25);

    // Five values share four frames: the value times 3 is 0, 0.75, 1.5, 2.25 and 3, which
    // truncates to 0, 0, 1, 2 and 3.
    const std::pair<double, int> switchCases[] = { { 0.0, 0 }, { 0.25, 0 }, { 0.5, 1 }, { 0.75, 2 }, { 1.0, 3 } };

    for (const auto& [value, frame] : switchCases)
    {
        knob.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (frameOnScreen (knob), frame) << value;
    }

    knob.setFilmstrip (frameStrip (7), 7);
    knob.setKnobRange (0.0, 0.6, 0.1);

    // Here each step lands exactly on a frame, k sixths of the range times 6. A share that
    // floating point leaves a hair too low would truncate to k - 1 and fail.
    for (int k = 0; k <= 6; ++k)
    {
        knob.setValue (0.1 * k, juce::dontSendNotification);
        EXPECT_EQ (frameOnScreen (knob), k) << k;
    }
}

TEST_F (KnobTest, SizeIsTheFrameOverTheImageScaleRoundedHalfAway)
{
    // This parent is destroyed before the fixture's knob. JUCE detaches the children of a dying
    // component without deleting them, so the knob outlives it.
    juce::Component parent;
    parent.addAndMakeVisible (knob);

    // The second case decides the rounding: 151 / 2 = 75.5 becomes 76 and 381 / 2 = 190.5 becomes
    // 191, where rounding to even would give 190 and truncation 75.
    const struct
    {
        int frameWidth, frameHeight;
        juce::Rectangle<int> bounds;
    } cases[] = { { 160, 160, { 29, 85, 80, 80 } }, { 151, 381, { 416, 74, 76, 191 } } };

    for (const auto& c : cases)
    {
        knob.setup (percent.parameter, frameStrip (4, c.frameWidth, c.frameHeight), 4, c.bounds.getX(),
                    c.bounds.getY());
        EXPECT_EQ (knob.getBounds(), c.bounds.withSize (c.frameWidth, c.frameHeight));

        knob.imageScale = 2;
        // The new scale is applied by laying the knob out again at its own position; the three
        // zeros leave the size to the strip.
        knob.layoutKnob (knob.getX(), knob.getY(), 0, 0, 0);
        EXPECT_EQ (knob.getBounds(), c.bounds);
        knob.setValue (0.5, juce::dontSendNotification);
        // 0.5 times 3 is 1.5, so frame 1 must still be recognised after scaling.
        EXPECT_EQ (frameOnScreen (knob), 1) << "drawn at half size";
        // Back to full size, because the next round's setup is expected to give the unscaled frame
        // size.
        knob.imageScale = 1;
    }
}

TEST_F (KnobTest, WithoutAStripNothingIsDrawnAndTheSizeStays)
{
    knob.setBounds (0, 0, 20, 20);
    knob.setFilmstrip ({}, 129);

    EXPECT_TRUE (guitest::isBlank (guitest::renderComponent (knob)));
    // With no image to measure, the layout moves the knob to 5, 6 and keeps the 20 by 20 it had.
    knob.layoutKnob (5, 6, 0, 0, 0);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (5, 6, 20, 20));
}

TEST_F (KnobTest, AnExternalFrameSourceChoosesTheFrameRoundedToEven)
{
    // Captured by reference, so each assignment below changes what the knob gets on its next
    // query. 2.5 goes down to 2 and 3.5 up to 4, which tells rounding to even from rounding half
    // up; 500 is held to the last frame, 128.
    double frame = 2.5;
    knob.externalFrameSource = [&frame]
    {
        return frame;
    };

    EXPECT_EQ (frameOnScreen (knob), 2);
    frame = 3.5;
    EXPECT_EQ (frameOnScreen (knob), 4);
    frame = 500.0;
    EXPECT_EQ (knob.getFrameIndex(), 128);
}

TEST_F (KnobTest, AFrameRuleSeesTheParametersOwnValueWhileTheSliderHoldsItsRoundedCopy)
{
    knob.setFilmstrip (frameStrip (4), 4);
    knob.setKnobRange (0.0, 1.0, 0.25);
    juce::Array<double> seen;
    knob.frameRule = [&seen] (double value)
    {
        seen.add (value);
        return value > 0.25 ? 3 : 0;
    };

    // Both values snap to 0.25 on the slider, yet the rule's limit lies between them. The frames 0
    // and 3 can differ only if the rule is handed the parameter's value and not the slider's.
    for (const auto& [parameterValue, frame] : { std::pair (0.24f, 0), std::pair (0.26f, 3) })
    {
        percent.parameter->setValueNotifyingHost (parameterValue);
        knob.syncFromParameter();
        EXPECT_EQ (knob.getValue(), 0.25) << "the slider keeps its interval";
        EXPECT_EQ (frameOnScreen (knob), frame) << parameterValue;
        EXPECT_EQ (seen.getLast(), (double) percent.parameter->getValue());
    }

    // Once the user moves the slider, its own value is what its listener makes play.
    press();
    // 25 of 250 pixels add 0.1, and 0.35 snaps back to 0.25. The slider has not changed, so the
    // rule goes on seeing the parameter's 0.26.
    dragBy (25.0f, 0.0f);
    release();
    EXPECT_EQ (knob.getValue(), 0.25);
    EXPECT_EQ (knob.getFrameIndex(), 3) << "no step reached: the parameter still plays 0.26";
    press();
    // 60 pixels up add 0.24, and 0.49 snaps to 0.5. Now the slider has moved, and the rule sees
    // 0.5 although nothing here wrote the parameter.
    dragBy (0.0f, -60.0f);
    release();
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (knob.getFrameIndex(), 3);
    EXPECT_EQ (seen.getLast(), 0.5);

    knob.frameRule = [] (double)
    {
        return 99;
    };
    EXPECT_EQ (knob.getFrameIndex(), 3) << "clamped to the strip";
}

//==============================================================================
TEST_F (KnobTest, SetupBindsTheParameterAndOffersMenuEditingAndLocks)
{
    EXPECT_EQ (knob.getParameter(), percent.parameter);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getInterval(), 1.0 / percent.parameter->getNumSteps());
    // The interval is one over the parameter's step count, so the slider may hold a value a
    // rounding error away from the parameter's; hence the tolerance.
    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9);
    EXPECT_EQ (knob.getDoubleClickReturnValue(), (double) percent.parameter->getDefaultValue());
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.getNumChildComponents(), 0) << "no JUCE text box";
    EXPECT_EQ (knob.getTitle(), "Reverb");
    EXPECT_TRUE (knob.lockable && knob.editValueEnabled && knob.randomLockable);
    EXPECT_FALSE (knob.valueLabel.isVisible());

    OrvaneKnob plain;
    // The mode is set before setup. With the same parameter that enabled locks and editing above,
    // plain display leaves all three flags off.
    plain.displayMode = orvane::plainDisplay;
    plain.setup (percent.parameter, frameStrip (4), 4, 0, 0);
    EXPECT_FALSE (plain.lockable || plain.editValueEnabled || plain.randomLockable);
}

TEST_F (KnobTest, ValueTextsComeFromTheParameter)
{
    const auto value = 0.4;
    // The 4 is JUCE's maximum text length, passed to the parameter; the optional name prefix comes
    // on top of it.
    EXPECT_EQ (knob.getTextFromValue (value), percent.parameter->getText ((float) value, 4));

    knob.valueTextWithName = true;
    EXPECT_EQ (knob.getTextFromValue (value), "Reverb: " + percent.parameter->getText ((float) value, 4));
}

TEST_F (KnobTest, WithoutAParameterTheKnobShowsNaAndOffersNoMenu)
{
    OrvaneKnob unbound;
    // A null parameter is accepted: the knob falls back to the value 0.5, steps of 0.001 and a
    // double-click return to 0.5.
    unbound.setup (nullptr, frameStrip (129), 129, 0, 0);
    guitest::SyntheticMouse unboundMouse (unbound);
    SliderRecorder recorder (unbound);

    EXPECT_EQ (unbound.getTextFromValue (0.3), "na");
    EXPECT_EQ (unbound.getValue(), 0.5);
    EXPECT_EQ (unbound.getInterval(), 0.001);
    EXPECT_EQ (unbound.getDoubleClickReturnValue(), 0.5);
    EXPECT_FALSE (unbound.lockable || unbound.editValueEnabled || unbound.randomLockable);

    // press() drives the fixture's own knob, so the real-time state is set by hand for this second
    // one.
    realtime.modifiers = juce::ModifierKeys (right);
    unboundMouse.down (centre, right);
    unboundMouse.drag (centre + juce::Point<float> (30.0f, 0.0f), right);
    unboundMouse.up (centre);

    EXPECT_EQ (unbound.contextMenu.getNumItems(), 0);
    EXPECT_TRUE (recorder.events.isEmpty());

    // Syncing with nothing bound must leave the value alone.
    unbound.syncFromParameter();
    EXPECT_EQ (unbound.getValue(), 0.5);
}

//==============================================================================
TEST_F (KnobTest, DraggingRightOrUpMovesThroughTheRangeIn250PixelsInOneGesture)
{
    // The recorder logs gesture starts, value changes and gesture ends in order, and counts
    // changes that arrive with no gesture open.
    SliderRecorder recorder (knob);

    press();
    dragBy (25.0f, 0.0f);
    EXPECT_NEAR (knob.getValue(), 0.35, 1e-6);
    release();

    press();
    // Pixels right and pixels up are summed: 125 / 250 adds 0.5 to the 0.35 left by the first
    // drag. The next call makes the total 225 pixels, or 0.9, and 1.25 is clamped to 1.
    dragBy (0.0f, -125.0f);
    EXPECT_NEAR (knob.getValue(), 0.85, 1e-6);
    dragBy (100.0f, -125.0f);
    EXPECT_EQ (knob.getValue(), 1.0) << "clamped at the end";
    release();

    // The first gesture gives start, value, end; the second gives start, two values, end. Together
    // that is seven entries, with the last end at index 6.
    EXPECT_EQ (recorder.events.size(), 7);
    EXPECT_EQ (recorder.events[0], "start");
    EXPECT_TRUE (recorder.events[1].startsWith ("value 0.35"));
    EXPECT_EQ (recorder.events[2], "end");
    EXPECT_EQ (recorder.events[3], "start");
    EXPECT_EQ (recorder.events[6], "end");
    EXPECT_EQ (recorder.changesOutsideGesture, 0);
    EXPECT_EQ (percent.parameter->getValue(), 0.25f) << "the knob never writes the parameter for a drag";
}

TEST_F (KnobTest, MovementAfterAPressThatStartedNoDragChangesNothing)
{
    SliderRecorder recorder (knob);
    // A real drag comes first, so that a start position left over from it would show up as
    // movement in the presses below.
    press();
    dragBy (25.0f, 0.0f);
    release();
    knob.setValue (0.6, juce::dontSendNotification);
    const auto value = knob.getValue();

    for (const auto buttons : { juce::ModifierKeys (left | shift), juce::ModifierKeys (right) })
    {
        SCOPED_TRACE (buttons.getRawFlags());
        press (buttons);
        // As a drag this would be 160 pixels, or 0.64 of the range, and would push 0.6 to the end.
        dragBy (80.0f, -80.0f);
        release();
        EXPECT_EQ (knob.getValue(), value);
    }

    press (juce::ModifierKeys (left | alt));
    dragBy (80.0f, -80.0f);
    release();
    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9) << "alt returns to the default and nothing more";
    EXPECT_EQ (recorder.changesOutsideGesture, 0);
    // A depth of zero means that each gesture opened was also closed.
    EXPECT_EQ (recorder.depth, 0);
}

TEST_F (KnobTest, TheParameterIsNotCopiedInWhileAButtonIsDown)
{
    SliderRecorder recorder (knob);
    press();
    // The parameter moves to 0.9 under a held button. Copying it in now would pull the knob away
    // from the user's hand.
    percent.parameter->setValueNotifyingHost (0.9f);
    knob.syncFromParameter();
    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9);

    // One pixel is 1 / 250, so 0.25 becomes 0.254: the drag goes on from the knob's own value and
    // not from 0.9.
    dragBy (1.0f, 0.0f);
    knob.syncFromParameter();
    EXPECT_NEAR (knob.getValue(), 0.254, 1e-6) << "a drag still keeps the parameter out";
    release();
    // Cleared so that the last check sees only what the sync after the release sends.
    recorder.events.clear();

    knob.syncFromParameter();
    EXPECT_NEAR (knob.getValue(), 0.9, 1e-6);
    EXPECT_TRUE (recorder.events.isEmpty()) << "copied in without notification";
}

//==============================================================================
TEST_F (KnobTest, TheWheelMovesFifteenHundredthsOfTheRangePerUnit)
{
    SliderRecorder recorder (knob);
    juce::MouseWheelDetails wheel { 0.0f, 1.0f, false, false, false };

    // One event object is used twice, so both calls carry the same time stamp. Two counted turns
    // would give 0.55 instead of 0.25 + 0.15 = 0.4.
    const auto event = mouse.event (centre);
    knob.mouseWheelMove (event, wheel);
    knob.mouseWheelMove (event, wheel);
    EXPECT_NEAR (knob.getValue(), 0.4, 1e-6) << "a repeated time stamp counts once";
    EXPECT_EQ (recorder.events.joinIntoString (","), "start,value " + juce::String (knob.getValue()) + ",end");

    knob.mouseWheelMove (mouse.event (centre, left), wheel);
    EXPECT_NEAR (knob.getValue(), 0.4, 1e-6) << "ignored with a button down";

    wheel.isReversed = true;
    knob.mouseWheelMove (mouse.event (centre), wheel);
    EXPECT_NEAR (knob.getValue(), 0.25, 1e-6) << "a reversed wheel moves the other way";

    knob.setKnobRange (0.0, 0.6, 0.1);
    knob.setValue (0.3, juce::dontSendNotification);
    // 0.01 units over a range of 0.6 come to 0.0009, far below half a step. Snapping alone would
    // leave 0.3 in place for ever.
    mouse.wheel (centre, 0.01f);
    EXPECT_NEAR (knob.getValue(), 0.4, 1e-9) << "a small movement still takes one step";
    EXPECT_EQ (recorder.changesOutsideGesture, 0);
}

TEST_F (KnobTest, ADiscreteParameterStepsOnePerWheelEventAndWraps)
{
    guitest::TestProcessor host;
    // Four choices lie at 0, 1/3, 2/3 and 1, one per frame of the four-frame strip.
    auto* steps = host.adopt (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "s", 1 }, "Steps", juce::StringArray { "a", "b", "c", "d" }, 0));
    knob.setup (steps, frameStrip (4), 4, 0, 0);
    SliderRecorder recorder (knob);

    juce::StringArray values;

    // The size of the turn does not count, just its sign: 0.01 and 1.0 both move one choice. The
    // fourth turn wraps from 1 to 0 and the last one goes back from 0 to 1.
    for (const auto delta : { 0.01f, 1.0f, 1.0f, 1.0f, -1.0f })
    {
        mouse.wheel (centre, delta);
        values.add (juce::String (knob.getValue(), 3) + "@" + juce::String (frameOnScreen (knob)));
    }

    EXPECT_EQ (values.joinIntoString (" "), "0.333@1 0.667@2 1.000@3 0.000@0 1.000@3");
    EXPECT_FALSE (recorder.events.contains ("start")) << "no drag notifications";
    EXPECT_EQ (recorder.events.size(), 5);
}

//==============================================================================
TEST_F (KnobTest, DoubleClickAndAltPressReturnToTheDefaultInsideOneGesture)
{
    SliderRecorder recorder (knob);
    knob.setValue (0.8, juce::dontSendNotification);
    mouse.doubleClick (centre);

    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9);
    // The two clicks each open and close a gesture without a change; the return to the default
    // then gets a gesture of its own.
    EXPECT_EQ (recorder.events.joinIntoString (","),
               "start,end,start,end,start,value " + juce::String (knob.getValue()) + ",end");

    recorder.events.clear();
    knob.setValue (0.8, juce::dontSendNotification);
    // The return happens inside the press, and the release that follows adds no second end.
    press (juce::ModifierKeys (left | alt | shift));
    release();

    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9);
    EXPECT_EQ (recorder.events.joinIntoString (","), "start,value " + juce::String (knob.getValue()) + ",end");
    EXPECT_EQ (knob.getEditBubble(), nullptr) << "alt wins over shift";
}

TEST_F (KnobTest, ADoubleClickDuringAHeldPressJoinsThatGesture)
{
    SliderRecorder recorder (knob);
    knob.setValue (0.8, juce::dontSendNotification);

    press();
    // Sent directly between press and release, when a gesture is already open. A nested start
    // would appear as a second "start" in the log.
    knob.mouseDoubleClick (mouse.event (centre, left, 2));
    release();

    EXPECT_NEAR (knob.getValue(), 0.25, 1e-9);
    EXPECT_EQ (recorder.events.joinIntoString (","), "start,value " + juce::String (knob.getValue()) + ",end");
}

TEST_F (KnobTest, ADoubleClickOnAnotherComponentLeavesTheValue)
{
    juce::Label other;
    knob.setValue (0.8, juce::dontSendNotification);
    const auto value = knob.getValue();
    // The event names the other component as its source, as when a listener forwards it; the knob
    // must go by that source.
    knob.mouseDoubleClick (guitest::SyntheticMouse (other).event (centre, {}, 2));
    EXPECT_EQ (knob.getValue(), value);
}

TEST_F (KnobTest, ADisabledKnobKeepsItsValueAndPassesTheWheelOn)
{
    // Counts the wheel events that reach the parent when the knob does not use them itself.
    struct WheelCounter : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    } parent;

    parent.addAndMakeVisible (knob);
    knob.setValue (0.8, juce::dontSendNotification);
    const auto value = knob.getValue();

    const auto tryEverything = [this]
    {
        press (juce::ModifierKeys (left | alt));
        release();
        mouse.doubleClick (centre);
        press();
        dragBy (50.0f, 0.0f);
        release();
        mouse.wheel (centre, 1.0f);
    };

    knob.setEnabled (false);
    tryEverything();
    EXPECT_EQ (knob.getValue(), value);
    EXPECT_EQ (parent.wheels, 1);

    knob.setEnabled (true);
    // JUCE treats a component as enabled only if its parents are too, so the knob's own flag is
    // true here and the same actions must still do nothing.
    parent.setEnabled (false);
    tryEverything();
    EXPECT_EQ (knob.getValue(), value) << "a disabled parent disables the knob";
}

TEST_F (KnobTest, TheRightButtonAsksForTheMenuAndLeftHandedSwapsTheButtons)
{
    const struct
    {
        juce::ModifierKeys buttons;
        bool leftHanded;
        bool asksForMenu;
    } cases[] = {
        { juce::ModifierKeys (right), false, true },
        { juce::ModifierKeys (left), false, false },
        { juce::ModifierKeys (left), true, true },
        { juce::ModifierKeys (right), true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.buttons.getRawFlags()) + (c.leftHanded ? " left-handed" : ""));
        knob.leftHanded = c.leftHanded;
        // Emptied for each case, so items found afterwards come from this press.
        knob.contextMenu.clear();
        SliderRecorder recorder (knob);

        press (c.buttons);
        release();

        EXPECT_EQ (knob.contextMenu.getNumItems() > 0, c.asksForMenu);
        // The two outcomes exclude each other: a press either fills the menu or starts a gesture.
        EXPECT_EQ (recorder.events.contains ("start"), ! c.asksForMenu);
    }
}

//==============================================================================
TEST_F (KnobTest, LocksShowThePadlockOnlyWhileTheKnobIsVisible)
{
    juce::Component parent;
    // Added without being shown, so the lock can be set while the knob is hidden.
    parent.addChildComponent (knob);
    knob.setTopLeftPosition (29, 85);
    knob.placeLockIcon();

    EXPECT_EQ (knob.lockIcon.getParentComponent(), &parent);
    // The icon is a sibling of the knob, so its place is in the parent's coordinates: 29 + 2 and
    // 85 + 2.
    EXPECT_EQ (knob.lockIcon.getBounds(), juce::Rectangle<int> (31, 87, 13, 13));
    EXPECT_TRUE (knob.lockIcon.isAlwaysOnTop());
    // Both start as true, so the check passes only if the call really writes false. Otherwise the
    // icon would swallow clicks meant for the knob.
    bool iconTakesClicks = true, iconChildrenTakeClicks = true;
    knob.lockIcon.getInterceptsMouseClicks (iconTakesClicks, iconChildrenTakeClicks);
    EXPECT_FALSE (iconTakesClicks || iconChildrenTakeClicks);

    knob.setLocked (true);
    EXPECT_TRUE (knob.locked && knob.randomLocked);
    EXPECT_FALSE (knob.lockIcon.isVisible()) << "the knob is hidden";
    knob.setVisible (true);
    EXPECT_TRUE (knob.lockIcon.isVisible());

    knob.setLocked (false);
    EXPECT_FALSE (knob.locked || knob.randomLocked || knob.lockIcon.isVisible());

    // Switched off after the flags were cleared: setLocked then skips the knob's lock and the icon
    // but still sets the randomiser's flag.
    knob.lockable = false;
    knob.setLocked (true);
    EXPECT_FALSE (knob.locked) << "a knob that is not lockable keeps its flag";
    EXPECT_TRUE (knob.randomLocked) << "the randomiser's flag still follows";
    EXPECT_FALSE (knob.lockIcon.isVisible());

    OrvaneKnob alone;
    // With no parent to hold it, the icon becomes a child of the knob itself, at 2, 2 in the
    // knob's own coordinates.
    alone.placeLockIcon();
    EXPECT_EQ (alone.lockIcon.getParentComponent(), &alone);
    EXPECT_EQ (alone.lockIcon.getBounds(), juce::Rectangle<int> (2, 2, 13, 13));
}
