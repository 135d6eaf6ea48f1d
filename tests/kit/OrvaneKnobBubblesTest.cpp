// The knob's value bubble, value editor, popup and value label, without a display: geometry,
// fades and hide timers, and the editor's keys.
#include "KnobTestSupport.h"
#include "OrvaneLookAndFeel.h"

using namespace knobtest;
using orvane::OrvaneKnob;

namespace
{
/** A knob set up as the product's main window sets up its knobs. */
class KnobBubblesTest : public guitest::GuiTest
{
protected:
    // The window is not put on screen here, so the tests that use this fixture exercise fades and
    // timers with only the message loop running.
    KnobBubblesTest()
    {
        window.setLookAndFeel (&lookAndFeel);
        window.setBounds (0, 0, 620, 485);
        window.addAndMakeVisible (knob);
        setUpAsTheWindowDoes (knob, 29, 85, 160);
    }

    // The components let go of the look-and-feel while every member is still alive.
    ~KnobBubblesTest() override { window.setLookAndFeel (nullptr); }

    // Gives the knob the set-up that the expected bounds below rest on. A 160 pixel frame at an
    // image scale of 2 makes an 80 pixel knob, and an 80 pixel frame makes a 40 pixel one.
    void setUpAsTheWindowDoes (OrvaneKnob& k, int x, int y, int frameSize)
    {
        k.setup (percent.parameter, frameStrip (4, frameSize, frameSize), 4, x, y);
        k.displayMode = orvane::bubbleDisplay;
        k.bubbleParent = &window;
        k.bubbleOffsetX = 1.0f;
        k.bubbleOffsetY = -8.0f;
        k.imageScale = 2;
        // The scale is set only after setup, so the knob is laid out again at its own position to
        // take it into account.
        k.layoutKnob (k.getX(), k.getY(), 0, 0, 0);
    }

    void press (juce::ModifierKeys buttons = left)
    {
        // The polled modifier state is set before the event goes out, so that it agrees with the
        // buttons the event carries while the knob handles the press.
        realtime.modifiers = buttons;
        mouse.down (centre, buttons);
    }

    void release()
    {
        realtime.modifiers = {};
        mouse.up (centre);
    }

    /** Runs the message loop until the bubble's fade has ended. */
    static bool fadeEnds (orvane::KnobBubbleBox& bubble)
    {
        // Gives false if the fade is still running when the wait runs out, so callers assert on
        // the result before relying on the final opacity.
        return guitest::pumpUntil ([&] { return ! bubble.animator.isAnimating(); }, 2000);
    }

    // The middle of an 80 pixel knob, in the knob's own coordinates.
    const juce::Point<float> centre { 40.0f, 40.0f };
    guitest::FakeRealtimeModifiers realtime;
    // Declared before the window and the knob, so it is destroyed after them.
    orvane::OrvaneLookAndFeel lookAndFeel;
    juce::Component window;
    PercentParameter percent;
    OrvaneKnob knob { "knob" };
    // Must follow the knob, since it is built from a reference to it.
    guitest::SyntheticMouse mouse { knob };
};
} // namespace

//==============================================================================
TEST_F (KnobBubblesTest, TheValueBubbleSitsCentredUnderTheKnob)
{
    press();
    auto* bubble = knob.getValueBubble();
    ASSERT_NE (bubble, nullptr);

    const auto textWidth = (int) std::ceil (bubble->font.getStringWidthFloat (bubble->text));
    EXPECT_EQ (bubble->text, knob.getTextFromValue (knob.getValue()));
    EXPECT_EQ (bubble->getParentComponent(), &window);
    // With text 30 pixels wide, the box is centred as if 50 wide: x is 29 + (80 - 50) / 2 + 1 =
    // 45, and the width is 51. The top is the knob's bottom edge at 165 less 3, which is 162.
    EXPECT_EQ (bubble->getBounds(),
               juce::Rectangle<int> (29 + (80 - (textWidth + 20)) / 2 + 1, 162, textWidth + 21, 25));
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_TRUE (bubble->isAlwaysOnTop());

    // Both start as true, so the check passes only if the call clears them. A bubble that took
    // clicks could steal the mouse from whatever lies beneath it.
    bool takesClicks = true, childrenTakeClicks = true;
    bubble->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks || childrenTakeClicks);
}

TEST_F (KnobBubblesTest, TheValueEditorIsTheKnobsWidthAndAtLeastFifty)
{
    press (juce::ModifierKeys (left | shift));
    auto* editBubble = knob.getEditBubble();
    ASSERT_NE (editBubble, nullptr);
    EXPECT_EQ (editBubble->getParentComponent(), &window);
    // The knob is 80 wide, above the minimum of 50, so the box takes its width and moves only by
    // the 1 pixel offset, from 29 to 30.
    EXPECT_EQ (editBubble->getBounds(), juce::Rectangle<int> (30, 162, 80, 28));
    // The text editor is as tall as its box but starts 2 pixels above it, so its top two rows are
    // clipped.
    EXPECT_EQ (editBubble->editor.getBounds(), juce::Rectangle<int> (0, -2, 80, 28));

    OrvaneKnob small;
    window.addAndMakeVisible (small);
    setUpAsTheWindowDoes (small, 200, 85, 80);
    small.openEditBubble();
    // The 40 pixel knob is narrower than the minimum, so the box is 50 wide and overhangs on both
    // sides: x is 200 + (40 - 50) / 2 + 1 = 196, and y is 85 + 40 - 3 = 122.
    EXPECT_EQ (small.getEditBubble()->getBounds(), juce::Rectangle<int> (196, 122, 50, 28)) << "centred under it";

    small.editBubbleWidth = 120;
    // Opening the editor again is what applies the explicit width, which replaces the knob's own
    // 40 and the minimum of 50.
    small.openEditBubble();
    EXPECT_EQ (small.getEditBubble()->getWidth(), 120);
}

TEST_F (KnobBubblesTest, TheValueBubbleShowsDuringADragAndFadesHalfASecondAfterTheRelease)
{
    press();
    mouse.drag (centre + juce::Point<float> (10.0f, 0.0f));
    auto* bubble = knob.getValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->text, knob.getTextFromValue (knob.getValue()));
    ASSERT_TRUE (fadeEnds (*bubble));
    // A component keeps its opacity in eight bits: 0.95 * 255 = 242.25 is stored as 242 and reads
    // back as about 0.949. Both sides are therefore compared as whole steps of 255.
    EXPECT_EQ (juce::roundToInt (bubble->getAlpha() * 255.0f), juce::roundToInt (0.95f * 255.0f));

    release();
    EXPECT_TRUE (bubble->isTimerRunning());
    EXPECT_EQ (bubble->getTimerInterval(), 500);
    // 200 ms is well inside the 500 ms delay, so the bubble must still be there.
    guitest::pumpMessages (200);
    EXPECT_TRUE (bubble->isVisible());

    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! bubble->isVisible(); }, 2000));
    EXPECT_EQ (bubble->getAlpha(), 0.0f) << "hidden off screen, it is left fully transparent";
    EXPECT_FALSE (bubble->isTimerRunning());

    // The pointer from the first press is used again: this bubble is hidden, not deleted, and the
    // next press shows the same object.
    press();
    EXPECT_TRUE (bubble->isVisible()) << "so the next press shows it again";
    EXPECT_TRUE (bubble->animator.isAnimating());
}

TEST_F (KnobBubblesTest, AFullyShownBubbleCountsAsShownDespiteItsEightBitOpacity)
{
    knob.bubbleOnHover = true;
    press();
    ASSERT_TRUE (fadeEnds (*knob.getValueBubble()));
    release();
    // This is the condition the test depends on. A check for "already shown" that compared the
    // opacity with 0.95 exactly would fail for a fully shown bubble and start its fade again.
    ASSERT_LT (knob.getValueBubble()->getAlpha(), 0.95f) << "0.95 reads back as 0.949";

    mouse.enter (centre);
    EXPECT_TRUE (knob.getValueBubble()->isTimerRunning()) << "showing it again is no new fade-in";
    EXPECT_FALSE (knob.getValueBubble()->animator.isAnimating());
}

TEST_F (KnobBubblesTest, WheelStepsShowTheBubbleAndOnlyAnExistingOneGetsAHideTimer)
{
    // No bubble exists yet when this step arrives, so the step creates and shows one but starts no
    // hide timer.
    mouse.wheel (centre, 1.0f);
    auto* bubble = knob.getValueBubble();
    ASSERT_NE (bubble, nullptr);
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_FALSE (bubble->isTimerRunning());

    // With the editor open too, the next step covers both boxes: the value bubble gets 600 ms and
    // the editor 150 ms.
    knob.openEditBubble();
    mouse.wheel (centre, 1.0f);
    EXPECT_EQ (bubble->text, knob.getTextFromValue (knob.getValue()));
    EXPECT_EQ (bubble->getTimerInterval(), 600);
    EXPECT_TRUE (knob.getEditBubble()->isTimerRunning());
    EXPECT_EQ (knob.getEditBubble()->getTimerInterval(), 150);
}

TEST_F (KnobBubblesTest, ADoubleClickRefreshesTheBubbleAndHidesItLater)
{
    // Moves the knob off its double-click value first, so that a bubble still showing the old
    // value would be noticed.
    knob.setValue (0.8, juce::dontSendNotification);
    mouse.doubleClick (centre);
    auto* bubble = knob.getValueBubble();
    ASSERT_NE (bubble, nullptr);

    EXPECT_EQ (bubble->text, knob.getTextFromValue (knob.getDoubleClickReturnValue()));
    EXPECT_TRUE (bubble->isVisible());
    EXPECT_EQ (bubble->getTimerInterval(), 600);
}

TEST_F (KnobBubblesTest, ShiftClickOpensTheEditorWithTheValueSelected)
{
    press (juce::ModifierKeys (left | shift));
    release();
    auto* editBubble = knob.getEditBubble();
    ASSERT_NE (editBubble, nullptr);

    // The 12 is the longest text asked of the parameter; the editor must show exactly this
    // wording.
    const auto expected = percent.parameter->getText (percent.parameter->getValue(), 12);
    EXPECT_EQ (editBubble->editor.getText(), expected);
    // With the whole text selected, the first key typed replaces it.
    EXPECT_EQ (editBubble->editor.getHighlightedRegion(), juce::Range<int> (0, expected.length()));
    EXPECT_TRUE (editBubble->isVisible());
    // The bubble is created on demand, so it may be null here; either null or hidden is right.
    EXPECT_FALSE (knob.getValueBubble() != nullptr && knob.getValueBubble()->isVisible()) << "no drag, no bubble";
    // The fade-in must have ended, because a fade-out leaves a fully transparent box alone and the
    // drag below would then not close it.
    ASSERT_TRUE (fadeEnds (*editBubble));

    press();
    EXPECT_EQ (editBubble->getTimerInterval(), 250) << "a plain press closes it soon";
    mouse.drag (centre + juce::Point<float> (5.0f, 0.0f));
    // No messages are pumped between the drag and this check, so the editor has to be hidden
    // within the drag event itself.
    EXPECT_FALSE (editBubble->isVisible()) << "a drag closes it at once";
    EXPECT_EQ (editBubble->getAlpha(), 0.0f);
    release();
}

TEST_F (KnobBubblesTest, EscapeHidesTheEditorSoonWithoutApplyingTheText)
{
    knob.openEditBubble();
    auto& editBubble = *knob.getEditBubble();
    const auto value = percent.parameter->getValue();

    // The text is changed without a notification, so only the key press that follows can decide
    // what becomes of it.
    editBubble.editor.setText ("90", false);
    editBubble.editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // The text editor reports Escape through a posted message, so the timer starts only once the
    // message loop has run.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return editBubble.isTimerRunning(); }, 2000));
    EXPECT_EQ (editBubble.getTimerInterval(), 250);
    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! editBubble.isVisible(); }, 2000));
    // An exact comparison is right here, because the parameter must not have been written at all.
    EXPECT_EQ (percent.parameter->getValue(), value);

    knob.openEditBubble();
    EXPECT_TRUE (editBubble.isVisible()) << "and it opens again";
    editBubble.textEditorFocusLost (editBubble.editor);
    EXPECT_EQ (editBubble.getTimerInterval(), 500);
    // A later request replaces the running delay: the 500 ms set by the lost focus becomes 100 ms.
    knob.closeEditBubbleAfter (100);
    EXPECT_EQ (editBubble.getTimerInterval(), 100);
}

TEST_F (KnobBubblesTest, BubblesDrawTheKnobsBubbleColours)
{
    press();
    auto& bubble = *knob.getValueBubble();
    const auto image = guitest::renderComponent (bubble);
    const auto background = lookAndFeel.findColour (juce::BubbleComponent::backgroundColourId);
    const auto text = lookAndFeel.findColour (juce::TooltipWindow::textColourId);

    // Four pixels in at half height lies in the margin left of the text, so only the background
    // shows there.
    EXPECT_TRUE (guitest::coloursMatch (guitest::pixelAt (image, 4, image.getHeight() / 2), background))
        << guitest::hex (guitest::pixelAt (image, 4, image.getHeight() / 2));
    // The wide tolerance of 40 lets smoothed glyph edges count as text colour.
    EXPECT_GT (guitest::countPixels (image, [&] (juce::Colour c) { return guitest::coloursMatch (c, text, 40); }), 10);

    // The flag is read when the bubble paints, so the existing bubble goes blank without being
    // made again.
    knob.suppressBubblePaint = true;
    EXPECT_TRUE (guitest::isBlank (guitest::renderComponent (bubble)));
}

TEST_F (KnobBubblesTest, ThePopupPointsAtTheKnobAndIsDeletedByItsTimer)
{
    knob.displayMode = orvane::popupDisplay;
    knob.popupPlacements = juce::BubbleComponent::below;
    press();
    auto* popup = knob.getPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &window);
    EXPECT_TRUE (popup->isVisible());
    EXPECT_EQ (popup->text, knob.getTextFromValue (knob.getValue()));
    // With a single placement allowed, the popup cannot move to another side of the knob.
    EXPECT_GE (popup->getY(), knob.getBottom()) << "below, its only placement here";

    mouse.drag (centre + juce::Point<float> (25.0f, 0.0f));
    // A drag updates the popup in place and does not make a new one.
    EXPECT_EQ (knob.getPopup(), popup);
    EXPECT_EQ (popup->text, knob.getTextFromValue (knob.getValue()));

    release();
    EXPECT_EQ (popup->getTimerInterval(), 500);
    // Unlike the value bubble, the popup is deleted when its time is up. The local pointer dangles
    // from then on, so the knob is asked again.
    EXPECT_TRUE (guitest::pumpUntil ([&] { return knob.getPopup() == nullptr; }, 2000));
}

//==============================================================================
TEST_F (KnobBubblesTest, InLabelModeTheKnobGrowsToHoldAnEditableValueLabel)
{
    OrvaneKnob labelled;
    // The mode is chosen before setup, which then shows the label and makes room for it.
    labelled.displayMode = orvane::labelDisplay;
    window.addAndMakeVisible (labelled);
    labelled.setup (percent.parameter, frameStrip (4), 4, 300, 300);

    EXPECT_TRUE (labelled.valueLabel.isVisible());
    EXPECT_EQ (labelled.valueLabel.getParentComponent(), &labelled);
    EXPECT_EQ (labelled.valueLabel.getText(), "Reverb");
    // The frame is 20 pixels high, the label starts 6 below it and is 16 high, and 4 more remain:
    // 20 + 6 + 16 + 4 = 46.
    EXPECT_EQ (labelled.getBounds(), juce::Rectangle<int> (300, 300, 20, 46));
    EXPECT_EQ (labelled.valueLabel.getBounds(), juce::Rectangle<int> (0, 26, 20, 16));

    labelled.layoutKnob (300, 300, 40, 5, 10);
    // The extra 40 widens the knob from 20 to 60, and the frame is centred in that: (60 - 20) / 2
    // = 20, so it covers x from 20 to 39.
    EXPECT_EQ (labelled.getBounds(), juce::Rectangle<int> (300, 300, 60, 46));
    EXPECT_EQ (labelled.valueLabel.getBounds(), juce::Rectangle<int> (5, 26, 60, 16));
    const auto image = guitest::renderComponent (labelled);
    EXPECT_EQ (guitest::pixelAt (image, 5, 10).getAlpha(), 0) << "the frame is drawn 20 pixels in";
    EXPECT_EQ (guitest::pixelAt (image, 30, 10).getAlpha(), 255);

    labelled.valueLabel.setText ("60", juce::sendNotificationSync);
    const auto typed = (double) percent.parameter->getValueForText ("60");
    // The typed text may reach the slider only after messages have run, so the value is polled,
    // with a tolerance for the step from float to double.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return std::abs (labelled.getValue() - typed) < 1e-6; }, 2000));
    EXPECT_EQ (labelled.valueLabel.getText(), labelled.getTextFromValue (labelled.getValue()));

    labelled.valueLabel.showEditor();
    // At x = 5 the 60 pixel label runs 5 pixels past the knob's right edge. While it is edited it
    // moves to 0, where it fits, and it moves back afterwards.
    EXPECT_EQ (labelled.valueLabel.getBounds(), juce::Rectangle<int> (0, 26, 60, 16)) << "room for the editor";
    labelled.valueLabel.hideEditor (true);
    EXPECT_EQ (labelled.valueLabel.getBounds(), juce::Rectangle<int> (5, 26, 60, 16));
    EXPECT_TRUE (labelled.isTimerRunning (0));

    labelled.labelShowsNameWhenIdle = true;
    // The callback is called directly to avoid waiting; it restores the name and stops its own
    // timer.
    labelled.timerCallback (0);
    EXPECT_EQ (labelled.valueLabel.getText(), "Reverb") << "idle, it shows the name again";
    EXPECT_FALSE (labelled.isTimerRunning (0));
}

//==============================================================================
TEST_F (KnobBubblesTest, AValueOffTheSlidersGridIsShownAsTheParameterShowsIt)
{
    // As the Repetitions Amount knob: the slider keeps 0.1 steps, the host may set any value.
    knob.setKnobRange (0.0, 0.6, 0.1);
    // 0.26 lies between two slider steps, so the slider's copy becomes 0.3 while the parameter
    // keeps 0.26.
    percent.parameter->setValueNotifyingHost (0.26f);
    knob.syncFromParameter();
    ASSERT_NEAR (knob.getValue(), 0.3, 1e-9);
    const auto hostText = percent.parameter->getText (percent.parameter->getValue(), 4);
    // If both texts were the same, the checks below could not tell which value was shown.
    ASSERT_NE (hostText, knob.getTextFromValue (knob.getValue())) << "the rounded copy reads differently";

    press();
    ASSERT_NE (knob.getValueBubble(), nullptr);
    EXPECT_EQ (knob.getValueBubble()->text, hostText) << "value bubble on a press";
    release();

    mouse.wheel (centre, 0.0f);
    EXPECT_EQ (knob.getValueBubble()->text, hostText) << "value bubble on a wheel event that moves nothing";

    knob.displayMode = orvane::popupDisplay;
    press();
    ASSERT_NE (knob.getPopup(), nullptr);
    EXPECT_EQ (knob.getPopup()->text, hostText) << "popup";
    release();

    knob.displayMode = orvane::labelDisplay;
    knob.updateValueText();
    EXPECT_EQ (knob.valueLabel.getText(), hostText) << "value label";

    knob.openEditBubble();
    EXPECT_EQ (knob.getEditBubble()->editor.getText(), percent.parameter->getText (percent.parameter->getValue(), 12))
        << "value editor";

    // Once the user moves the slider off the parameter's rounded value, the slider's value plays.
    knob.displayMode = orvane::bubbleDisplay;
    press();
    // Dragging up by 45 pixels moves the slider one step, from 0.3 to 0.4, which no longer matches
    // the parameter's rounded value.
    mouse.drag (centre + juce::Point<float> (0.0f, -45.0f));
    EXPECT_NEAR (knob.getValue(), 0.4, 1e-9);
    EXPECT_EQ (knob.getValueBubble()->text, knob.getTextFromValue (0.4));
    release();
}

TEST_F (KnobBubblesTest, ADragAfterAPressTheSliderDidNotGetStillShowsTheValueAndClosesTheEditor)
{
    const struct
    {
        const char* press;
        juce::ModifierKeys buttons;
        bool showsValueBubble; // not while shift is held
    } cases[] = {
        { "alt", juce::ModifierKeys (left | alt), true },
        { "shift", juce::ModifierKeys (left | shift), false },
        { "right", juce::ModifierKeys (right), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.press);
        // Each case gets a new knob, so no bubble or editor is left over from the case before. As
        // a component it leaves the window when it is destroyed.
        OrvaneKnob pressed ("pressed");
        window.addAndMakeVisible (pressed);
        setUpAsTheWindowDoes (pressed, 300, 85, 160);
        guitest::SyntheticMouse pressedMouse (pressed);
        pressed.openEditBubble();
        ASSERT_TRUE (fadeEnds (*pressed.getEditBubble()));
        // The value is read after the press, so a change made by the press itself is not taken for
        // one made by the drag.
        const auto valueAfterPress = [&]
        {
            realtime.modifiers = c.buttons;
            pressedMouse.down (centre, c.buttons);
            return pressed.getValue();
        }();

        pressedMouse.drag (centre + juce::Point<float> (30.0f, -30.0f), c.buttons);
        EXPECT_EQ (pressed.getValue(), valueAfterPress) << "the slider is left out";
        EXPECT_EQ (pressed.getValueBubble() != nullptr && pressed.getValueBubble()->isVisible(), c.showsValueBubble);
        EXPECT_FALSE (pressed.getEditBubble()->isVisible()) << "the value editor fades out at once";

        realtime.modifiers = {};
        pressedMouse.up (centre);
    }
}

TEST_F (KnobBubblesTest, AFadeOutActsOnlyOnABubbleThatIsNotFullyTransparent)
{
    press();
    release();
    auto* bubble = knob.getValueBubble();
    ASSERT_TRUE (bubble->isVisible());
    // No messages have been pumped since the press, so the fade-in has not advanced and the
    // opacity is still 0.
    ASSERT_EQ (bubble->getAlpha(), 0.0f) << "its fade-in has only begun";

    bubble->fadeOut (false);
    EXPECT_TRUE (bubble->isVisible()) << "a transparent bubble is left to its fade-in";
    EXPECT_FALSE (bubble->isTimerRunning()) << "the hide timer stops all the same";
    ASSERT_TRUE (fadeEnds (*bubble));
    EXPECT_GT (bubble->getAlpha(), 0.9f);

    // The same call now finds a visible opacity, so this time it hides the bubble.
    bubble->fadeOut (false);
    EXPECT_FALSE (bubble->isVisible());
    EXPECT_EQ (bubble->getAlpha(), 0.0f) << "hidden off screen, it is left fully transparent";
}
