// The window's knobs and image buttons: their places and options, the parameter gestures they
// make, the custom-sample dialog, the locks and the refresh that follows the host.
#include "EditorTestSupport.h"
#include "OrvaneKnobBubbles.h"
#include "ParameterMenu.h"

using namespace quorvel::testing;
using Index = quorvel::parameters::Index;

namespace
{
// The knob is a pointer to member, so one constant table serves whichever window a test opens;
// w.*spec.knob picks the knob out of it.
struct KnobSpec
{
    orvane::OrvaneKnob QuorvelPluginWindow::*knob;
    const char* parameter;
    juce::Rectangle<int> bounds;
};

// In the order of the window's knob list, which is the order of the locked-parameter list.
const KnobSpec knobSpecs[] = {
    { &QuorvelPluginWindow::toneFreqKnob, "Tone Freq", { 29, 85, 80, 80 } },
    { &QuorvelPluginWindow::toneGainKnob, "Tone Gain", { 161, 85, 80, 80 } },
    { &QuorvelPluginWindow::decayKnob, "Decay", { 292, 85, 80, 80 } },
    { &QuorvelPluginWindow::sourceKnob, "Source", { 416, 74, 76, 191 } },
    { &QuorvelPluginWindow::reverbKnob, "Reverb", { 512, 85, 80, 80 } },
    { &QuorvelPluginWindow::repetitionsAmountKnob, "Repetitions Amount", { 29, 225, 80, 80 } },
    { &QuorvelPluginWindow::repetitionsRateKnob, "Repetitions Rate", { 161, 225, 80, 80 } },
    { &QuorvelPluginWindow::randomnessKnob, "Randomness", { 292, 225, 80, 80 } },
    { &QuorvelPluginWindow::gainKnob, "Gain", { 512, 225, 80, 80 } },
};

// The id is compared with the component ID, not with a parameter name: "Bypass" is the only row
// here whose button is also checked for a parameter.
struct ButtonSpec
{
    orvane::OrvaneButton QuorvelPluginWindow::*button;
    const char* id;
    juce::Rectangle<int> bounds;
};

const ButtonSpec topBarButtons[] = {
    { &QuorvelPluginWindow::prevButton, "Prev Preset", { 221, 10, 21, 12 } },
    { &QuorvelPluginWindow::nextButton, "Next Preset", { 221, 24, 21, 12 } },
    { &QuorvelPluginWindow::saveButton, "Save Preset", { 418, 10, 31, 25 } },
    { &QuorvelPluginWindow::deleteButton, "Delete Preset", { 450, 10, 31, 25 } },
    { &QuorvelPluginWindow::randomizerButton, "Randomizer", { 482, 10, 31, 25 } },
    { &QuorvelPluginWindow::notificationsButton, "Notifications", { 527, 13, 20, 20 } },
    { &QuorvelPluginWindow::optionsButton, "Options", { 557, 13, 20, 20 } },
    { &QuorvelPluginWindow::bypassButton, "Bypass", { 587, 13, 20, 20 } },
};

// The names follow the knob list, joined by "|", with Bypass last. Reordering the window's knobs
// changes this text as well as the table above.
const char* const allLocked =
    "Tone Freq|Tone Gain|Decay|Source|Reverb|Repetitions Amount|Repetitions Rate|Randomness|Gain|Bypass";

// Starts from the processor's own state and replaces just the lock attribute, so that everything
// else is restored as it was. It goes in through setStateInformation, the way a host restores a
// session, and doesn't tell an open window to sync its locks.
void restoreLocks (QuorvelProcessor& processor, const juce::String& lockText)
{
    auto state = processor.createStateXml();
    state->setAttribute ("ParameterLock", lockText);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*state, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

/** A left-button drag on a knob as the user makes it: press, move up, release. */
void dragUp (orvane::OrvaneKnob& knob, float pixels)
{
    // The faked button state must cover the whole drag: it is set before the press and cleared
    // before the release, so code that asks for the live mouse buttons sees the same story as the
    // mouse events.
    guitest::FakeRealtimeModifiers buttons;
    buttons.modifiers = juce::ModifierKeys::leftButtonModifier;
    guitest::SyntheticMouse mouse (knob);
    const juce::Point<float> centre { 40.0f, 40.0f };
    mouse.down (centre);
    // Up is negative y. The movement comes in two halves, so a drag of 50 pixels passes y = 15 and
    // ends at y = -10, outside the knob, where it still counts.
    mouse.drag (centre.translated (0.0f, -pixels / 2.0f));
    mouse.drag (centre.translated (0.0f, -pixels));
    buttons.modifiers = {};
    mouse.up (centre.translated (0.0f, -pixels));
}
} // namespace

TEST_F (EditorTest, TheNineKnobsInOrderAtTheirPlaces)
{
    openEditor();
    auto& w = window();
    ASSERT_EQ (w.knobs.size(), 9);

    for (int i = 0; i < 9; ++i)
    {
        const auto& spec = knobSpecs[i];
        auto& knob = w.*spec.knob;
        SCOPED_TRACE (spec.parameter);
        // Compares addresses: the list must hold the window's own members, in the table's order,
        // since the lock text is built in that order.
        EXPECT_EQ (w.knobs[i], &knob);
        ASSERT_NE (knob.getParameter(), nullptr);
        EXPECT_EQ (knob.getParameter()->getName (50), spec.parameter);
        EXPECT_EQ (knob.getBounds(), spec.bounds);
        EXPECT_EQ (knob.getParentComponent(), &w);
        EXPECT_TRUE (knob.isVisible());
        EXPECT_EQ (knob.imageScale, 2);
        EXPECT_FALSE (knob.valueLabel.isVisible());
        EXPECT_TRUE (knob.lockable);
        EXPECT_TRUE (knob.randomLockable);
        EXPECT_EQ (knob.popupDistance, 10);
        EXPECT_EQ (knob.popupArrowLength, -1);
        EXPECT_EQ (knob.popupPlacements, (int) juce::BubbleComponent::below);
        EXPECT_EQ (knob.bubbleOpacity, 0.95f);
        EXPECT_EQ (knob.bubbleOffsetX, 1.0f);
        EXPECT_EQ (knob.bubbleOffsetY, -8.0f);

        // The padlock lies on the window at the knob's corner, hidden while unlocked.
        EXPECT_EQ (knob.lockIcon.getParentComponent(), &w);
        // The bounds are in window coordinates because the window is the parent, not the knob.
        // Tone Freq at (29, 85) has its padlock at (31, 87); moving a knob means moving its
        // padlock too.
        EXPECT_EQ (knob.lockIcon.getBounds(),
                   juce::Rectangle<int> (spec.bounds.getX() + 2, spec.bounds.getY() + 2, 13, 13));
        EXPECT_TRUE (knob.lockIcon.isAlwaysOnTop());
        EXPECT_FALSE (knob.lockIcon.isVisible());

        // Source is the exception: it shows no value, so it has no bubble parent and no value
        // editor, while the other eight put their bubbles on the window.
        const auto isSource = &knob == &w.sourceKnob;
        EXPECT_EQ (knob.displayMode, isSource ? (int) orvane::noValueDisplay : (int) orvane::bubbleDisplay);
        EXPECT_EQ (knob.bubbleParent, isSource ? nullptr : &w);
        EXPECT_EQ (knob.attachBubblesToParent, ! isSource);
        EXPECT_EQ (knob.editValueEnabled, ! isSource);
    }

    EXPECT_EQ (w.sourceKnob.getMinimum(), 0.0);
    EXPECT_EQ (w.sourceKnob.getMaximum(), 1.0);
    // Steps of 0.25 from 0 to 1 give five positions, with frame 1 at 0.25.
    EXPECT_EQ (w.sourceKnob.getInterval(), 0.25);
    // The knob ends at 0.6 although its parameter can go higher; steps of 0.1 give seven positions
    // from 0 to 0.6.
    EXPECT_EQ (w.repetitionsAmountKnob.getMaximum(), 0.6);
    EXPECT_EQ (w.repetitionsAmountKnob.getInterval(), 0.1);
}

TEST_F (EditorTest, TheTopBarButtonsAndTheCustomSampleButton)
{
    openEditor();
    auto& w = window();

    for (const auto& spec : topBarButtons)
    {
        auto& button = w.*spec.button;
        SCOPED_TRACE (spec.id);
        EXPECT_EQ (button.getComponentID(), spec.id);
        EXPECT_EQ (button.getBounds(), spec.bounds);
        EXPECT_EQ (button.getImageScale(), 2);
        EXPECT_TRUE (button.isVisible());
    }

    EXPECT_EQ (w.linksButton.getBounds(), juce::Rectangle<int> (0, 0, 230, 46));
    EXPECT_EQ (w.linksButton.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_TRUE (w.notificationsButton.getClickingTogglesState());
    EXPECT_FALSE (w.prevButton.getClickingTogglesState());

    // The badge lies above the Notifications button; the panel hangs from beside it.
    EXPECT_GT (w.getIndexOfChildComponent (&w.notificationBadge), w.getIndexOfChildComponent (&w.notificationsButton));
    // The button spans x 527 to 547 and starts at y 13, so the anchor lies one pixel inside its
    // right edge and three below its top.
    EXPECT_EQ (w.notificationWindow.anchorX, 546);
    EXPECT_EQ (w.notificationWindow.anchorY, 16);

    ASSERT_EQ (w.buttons.size(), 1);
    EXPECT_EQ (w.buttons[0], &w.bypassButton);
    EXPECT_EQ (w.bypassButton.getParameter(), &parameter (Index::bypass));
    // Bypass counts as locked but can't be locked or unlocked by the user. That keeps it in each
    // lock list without a padlock ever showing.
    EXPECT_FALSE (w.bypassButton.lockable);
    EXPECT_TRUE (w.bypassButton.locked);
    EXPECT_FALSE (w.bypassButton.lockIcon.isVisible());

    EXPECT_EQ (w.customSampleButton.getBounds(), juce::Rectangle<int> (408, 220, 70, 89));
    EXPECT_EQ (w.customSampleButton.getParameter(), nullptr);
    EXPECT_FALSE (w.customSampleButton.getClickingTogglesState());

    // The links menu: six links and a separator.
    EXPECT_EQ (guitest::walkMenu (w.linksMenu).size(), 7u);
}

// The button's toggle state means "bypassed", so the lit image belongs to the untoggled state, the
// reverse of a usual toggle button.
TEST_F (EditorTest, BypassIsBrightWhileOff)
{
    openEditor();
    auto& bypass = window().bypassButton;
    const auto bright = window().buttonImages[QuorvelPluginWindow::bypassOn];
    const auto dim = window().buttonImages[QuorvelPluginWindow::bypassOff];
    const auto brightness = [] (const juce::Image& image)
    {
        auto sum = 0.0f;
        // countPixels serves as a plain walk over the pixels here: the lambda adds to the sum and
        // returns false, and the count is ignored. Weighting by alpha keeps transparent pixels
        // from adding light.
        guitest::countPixels (image,
                              [&] (juce::Colour c)
                              {
                                  sum += c.getBrightness() * c.getFloatAlpha();
                                  return false;
                              });
        return sum;
    };

    // Checks the two source images first; if they were equally bright, the comparison of the
    // rendered button below would prove nothing.
    ASSERT_GT (brightness (bright), brightness (dim));
    const auto off = brightness (guitest::renderComponent (bypass));
    bypass.setToggleState (true, juce::dontSendNotification);
    const auto on = brightness (guitest::renderComponent (bypass));
    EXPECT_GT (off, on);
}

// The opening has already built the window once, so these are repeated builds over existing
// controls. The lists must still hold nine knobs and one button, not a further set for each build.
TEST_F (EditorTest, BypassAndTheSamplePadHaveNoPadlockAfterAnyNumberOfBuilds)
{
    openEditor();
    auto& w = window();

    for (int build = 0; build < 3; ++build)
    {
        w.buildTopBar();
        w.buildControls();
    }

    // Locking everything is the moment a padlock on Bypass would appear, so the check comes after
    // this message and not right after the builds.
    w.actionListenerCallback ("LockParameterAll");
    EXPECT_FALSE (w.bypassButton.lockIcon.isVisible());
    EXPECT_TRUE (w.bypassButton.locked);
    EXPECT_EQ (w.knobs.size(), 9);
    EXPECT_EQ (w.buttons.size(), 1);
    EXPECT_TRUE (w.toneFreqKnob.lockIcon.isVisible());
}

//==============================================================================
TEST_F (EditorTest, AKnobDragIsOneGestureOfTheParameter)
{
    openEditor();
    auto& knob = window().decayKnob;
    parameter (Index::decay).setValueNotifyingHost (0.2f);
    // Runs the refresh by hand so that the knob stands at 0.2 before the drag. The watch is
    // attached afterwards, which keeps the host's own change out of the recorded events.
    window().timerCallback (QuorvelPluginWindow::refreshTimer);
    ParameterWatch watch (parameter (Index::decay));

    dragUp (knob, 50.0f);

    ASSERT_GE (watch.events.size(), 3);
    EXPECT_EQ (watch.events[0], "begin");
    EXPECT_EQ (watch.events[watch.events.size() - 1], "end");
    // The search starts at index 1, past the first "begin", so -1 means that the drag opened no
    // second gesture.
    EXPECT_EQ (watch.events.indexOf ("begin", false, 1), -1);
    // 50 pixels up add 0.2 to the starting 0.2, that is 0.004 a pixel. The tolerance covers
    // rounding along the drag, while the next check wants parameter and knob to agree exactly as
    // floats.
    EXPECT_NEAR (parameter (Index::decay).getValue(), 0.4f, 0.01f);
    EXPECT_EQ (parameter (Index::decay).getValue(), (float) knob.getValue());

    // The refresh that follows leaves the knob where the drag put it.
    window().timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_NEAR (knob.getValue(), 0.4, 0.01);
}

TEST_F (EditorTest, BypassClicksSetTheParameterInAGesture)
{
    openEditor();
    auto& bypass = window().bypassButton;
    guitest::FakeRealtimeModifiers buttons;
    buttons.modifiers = juce::ModifierKeys::leftButtonModifier;
    ParameterWatch watch (parameter (Index::bypass));

    guitest::SyntheticMouse (bypass).click ({ 10.0f, 10.0f });
    // The event list grows over both clicks, so the second check repeats the first three entries.
    // Each click gives exactly one value between its begin and end.
    EXPECT_EQ (watch.events.joinIntoString (","), "begin,1,end");
    EXPECT_TRUE (processor->isBypassed());

    guitest::SyntheticMouse (bypass).click ({ 10.0f, 10.0f });
    EXPECT_EQ (watch.events.joinIntoString (","), "begin,1,end,begin,0,end");
    EXPECT_FALSE (processor->isBypassed());
}

TEST_F (EditorTest, TheRefreshFollowsTheHostWithinOneTick)
{
    openEditor();
    auto& w = window();
    // With the timer stopped, the controls can change only through the calls below, so each check
    // depends on a single tick.
    w.stopTimer (QuorvelPluginWindow::refreshTimer);

    parameter (Index::reverb).setValueNotifyingHost (0.8f);
    // 0.3 lies between the knob's steps 0.25 and 0.5; the nearer one, 0.25, is the second
    // position, hence frame index 1.
    parameter (Index::source).setValueNotifyingHost (0.3f);
    parameter (Index::bypass).setValueNotifyingHost (1.0f);
    w.timerCallback (QuorvelPluginWindow::refreshTimer);

    EXPECT_NEAR (w.reverbKnob.getValue(), 0.8, 1e-6);
    EXPECT_EQ (w.sourceKnob.getFrameIndex(), 1); // QV2
    EXPECT_TRUE (w.bypassButton.getToggleState());

    parameter (Index::bypass).setValueNotifyingHost (0.0f);
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_FALSE (w.bypassButton.getToggleState());

    // The Notifications button shows whether the panel is open.
    w.notificationWindow.addEntry ("t", "x", "#", "news");
    w.notificationWindow.updateAndShow();
    // Opening or hiding the panel isn't expected to move the button by itself; the tick carries
    // the panel's visibility over to the toggle state, in both directions.
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_TRUE (w.notificationsButton.getToggleState());
    w.notificationWindow.setVisible (false);
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_FALSE (w.notificationsButton.getToggleState());
}

TEST_F (EditorTest, TheRepetitionsAmountKnobShowsTheHostsTextForValuesBetweenItsSteps)
{
    openEditor();
    auto& w = window();
    w.stopTimer (QuorvelPluginWindow::refreshTimer);
    auto& knob = w.repetitionsAmountKnob;
    auto& amount = parameter (Index::repetitionsAmount);
    guitest::FakeRealtimeModifiers buttons;

    // Values a host, a preset or the randomiser sets between the knob's 0.1 steps, and above them.
    for (const auto value : { 0.05f, 0.26f, 0.34f, 0.45f, 0.58f, 0.9f })
    {
        SCOPED_TRACE (value);
        amount.setValueNotifyingHost (value);
        w.timerCallback (QuorvelPluginWindow::refreshTimer);
        const auto hostText = amount.getText (amount.getValue(), 4);
        // Frames count from zero and the host's text from one, so frame 0 goes with a text that
        // starts with 1.
        EXPECT_EQ (knob.getFrameIndex() + 1, hostText.getIntValue()) << "the frame shows the host's count";

        buttons.modifiers = juce::ModifierKeys::leftButtonModifier;
        guitest::SyntheticMouse mouse (knob);
        mouse.down ({ 40.0f, 40.0f });
        ASSERT_NE (knob.getValueBubble(), nullptr);
        EXPECT_EQ (knob.getValueBubble()->text, hostText);
        buttons.modifiers = {};
        mouse.up ({ 40.0f, 40.0f });
        // The comparison is exact on purpose. If the press wrote the knob's stepped value back,
        // 0.26 would become 0.3 and the host's setting would be lost by merely looking at it.
        EXPECT_EQ (amount.getValue(), value) << "a press that moves nothing changes nothing";
    }
}

TEST_F (EditorTest, AClickOnTheWindowClosesAnOpenValueEditor)
{
    openEditor();
    auto& w = window();
    w.gainKnob.openEditBubble();
    auto* bubble = w.gainKnob.getEditBubble();
    ASSERT_NE (bubble, nullptr);
    // Waits until the editor has faded in, so that the click meets a fully open bubble and the
    // fall in alpha below comes from the closing.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return bubble->getAlpha() > 0.9f; }));

    guitest::SyntheticMouse (w).down ({ 300.0f, 200.0f });
    EXPECT_TRUE (bubble->isTimerRunning());
    EXPECT_EQ (bubble->getTimerInterval(), 100);
    // Either end counts as closed: hidden, or still visible but faded to nothing.
    EXPECT_TRUE (guitest::pumpUntil ([&] { return ! bubble->isVisible() || bubble->getAlpha() == 0.0f; }));
}

//==============================================================================
TEST_F (EditorTest, TheCustomSampleButtonOpensTheDialogOnTheCurrentSample)
{
    const auto folder = freshFolder ("chooser");
    const auto current = writeImpulseSample (folder, "current.wav", 48000.0, 4000);
    const auto chosen = writeImpulseSample (folder, "chosen.wav", 48000.0, 4000);
    // Seven seconds at 48000 samples a second, past the six-second limit named in the error
    // message. The other two files last about 83 milliseconds.
    const auto longer = writeImpulseSample (folder, "longer.wav", 48000.0, 48000 * 7);

    openEditor();
    auto& w = window();
    // The dialog is a recorded request, not a real window: each click adds one to fileRequests,
    // and answerFile then plays the user's choice. An answer belongs to the latest click, so the
    // two alternate.
    w.buttonClicked (&w.customSampleButton);

    // Without a current sample: the window's own custom samples folder.
    ASSERT_EQ (dialogs->fileRequests.size(), 1u);
    EXPECT_EQ (dialogs->fileRequests[0].title, "Load external WAV file");
    EXPECT_EQ (dialogs->fileRequests[0].patterns, "*.wav");
    EXPECT_EQ (dialogs->fileRequests[0].initialLocation, w.settings.getCustomSamplesFolder());
    EXPECT_EQ (dialogs->fileRequests[0].flags,
               juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    // Cancelled: nothing changes.
    dialogs->answerFile ({});
    EXPECT_TRUE (processor->getCustomSamplePath().isEmpty());

    ASSERT_TRUE (processor->setCustomSample (current.getFullPathName()));
    w.buttonClicked (&w.customSampleButton);
    ASSERT_EQ (dialogs->fileRequests.size(), 2u);
    // With a sample loaded, the dialog starts at the file itself and not at its folder. The label
    // below shows the name without its extension.
    EXPECT_EQ (dialogs->fileRequests[1].initialLocation, current);

    dialogs->answerFile (chosen);
    EXPECT_EQ (processor->getCustomSamplePath(), chosen.getFullPathName());
    EXPECT_EQ (w.sampleNameLabel.getText(), "chosen");
    EXPECT_TRUE (dialogs->messages.empty());

    w.buttonClicked (&w.customSampleButton);
    dialogs->answerFile (longer);
    ASSERT_EQ (dialogs->messages.size(), 1u);
    EXPECT_EQ (dialogs->messages[0].title, "Load external WAV file");
    EXPECT_EQ (dialogs->messages[0].message,
               "Error loading the file!\nPlease select a WAV file shorter than 6 seconds");
    EXPECT_EQ (dialogs->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
}

TEST_F (EditorTest, AnAnswerAfterTheWindowClosedIsDropped)
{
    const auto chosen = writeImpulseSample (freshFolder ("late"), "late.wav", 48000.0, 4000);
    openEditor();
    window().buttonClicked (&window().customSampleButton);
    // Keeps a copy of the callback, so it can still be called once the window that asked is gone.
    // The answer then has to do nothing: the processor outlives the window, and its sample path
    // must stay empty.
    auto answer = dialogs->answerFile;
    closeEditor();

    answer (chosen);
    EXPECT_TRUE (processor->getCustomSamplePath().isEmpty());
}

//==============================================================================
TEST_F (EditorTest, LockMessagesRewriteTheListWhichAlwaysEndsWithBypass)
{
    openEditor();
    auto& w = window();

    w.actionListenerCallback ("LockParameterAll");
    EXPECT_EQ (processor->getParameterLockText(), allLocked);
    // The text and the list are two views of the same locks and have to agree, Bypass included.
    EXPECT_EQ (processor->getLockedParameters().joinIntoString ("|"), allLocked);

    for (auto* knob : w.knobs)
    {
        EXPECT_TRUE (knob->locked);
        EXPECT_TRUE (knob->randomLocked);
        EXPECT_TRUE (knob->lockIcon.isVisible());
    }

    w.actionListenerCallback ("unLockParameterAll");
    EXPECT_EQ (processor->getParameterLockText(), "Bypass");

    // A knob changes its own lock, then tells the window.
    w.reverbKnob.setLocked (true);
    // Reverb is locked before Decay, yet the text names Decay first: the list is rewritten in knob
    // order, not in the order of locking.
    w.decayKnob.setLocked (true);
    w.actionListenerCallback ("LockParameterUpdate");
    EXPECT_EQ (processor->getParameterLockText(), "Decay|Reverb|Bypass");

    // Other messages, such as MIDI learn's, change nothing.
    w.decayKnob.setLocked (false);
    w.actionListenerCallback ("MidiLearning");
    w.actionListenerCallback ("lockparameterall");
    EXPECT_EQ (processor->getParameterLockText(), "Decay|Reverb|Bypass");
}

TEST_F (EditorTest, ALockMenuChoiceOnAKnobReachesTheList)
{
    openEditor();
    window().gainKnob.handleMenuResult (orvane::lockItem);
    // Takes the menu's result directly, without opening the menu. The messages are pumped before
    // the list is read, which gives the knob's word time to reach the window.
    guitest::pumpMessages (50);
    EXPECT_EQ (processor->getParameterLockText(), "Gain|Bypass");

    // "Lock all" chosen on one knob acts on the whole window, and so goes through the window's
    // list and not just through Tone Gain.
    window().toneGainKnob.handleMenuResult (orvane::lockAllItem);
    guitest::pumpMessages (50);
    EXPECT_EQ (processor->getParameterLockText(), allLocked);
}

TEST_F (EditorTest, ARestoredListLocksItsKnobsOneSecondAfterTheOpening)
{
    // The state has to arrive before the window opens, because the opening starts the timer that
    // brings the locks over to the knobs.
    restoreLocks (*processor, "Reverb|Bypass");
    openEditor();
    auto& w = window();

    EXPECT_TRUE (w.isTimerRunning (QuorvelPluginWindow::lockSyncTimer));
    EXPECT_EQ (w.getTimerInterval (QuorvelPluginWindow::lockSyncTimer), 1000);
    EXPECT_FALSE (w.reverbKnob.locked);

    // Allows three seconds for a timer of one, to leave room for a slow machine. The timer then
    // stops itself: the sync runs once for each opening.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return w.reverbKnob.locked; }, 3000));
    EXPECT_FALSE (w.isTimerRunning (QuorvelPluginWindow::lockSyncTimer));
    EXPECT_TRUE (w.reverbKnob.lockIcon.isVisible());
    EXPECT_FALSE (w.decayKnob.locked);

    // A state without that name arrives: the open window keeps its lock, the next sync never unlocks.
    restoreLocks (*processor, "Decay|Bypass");
    // Called by hand because the timer has stopped. The sync only adds locks: Decay joins, and
    // Reverb stays locked although the new list leaves it out.
    w.timerCallback (QuorvelPluginWindow::lockSyncTimer);
    EXPECT_TRUE (w.reverbKnob.locked);
    EXPECT_TRUE (w.decayKnob.locked);
}

TEST_F (EditorTest, LocksSurviveARerender)
{
    openEditor();
    auto& w = window();
    w.randomnessKnob.setLocked (true);
    // Setting the lock on the knob doesn't put it in the processor's list; this message does, and
    // the text checked after the rerender relies on it.
    w.actionListenerCallback ("LockParameterUpdate");

    processor->brightness = 0.1f;
    w.regenerateImages();
    // The images are made anew while messages are pumped, and the overlay's disappearance marks
    // the end. Checking the locks earlier would look at the window before the new images are in
    // place.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! w.loadingOverlay.isVisible(); }, 20000));
    EXPECT_TRUE (w.randomnessKnob.locked);
    EXPECT_TRUE (w.randomnessKnob.lockIcon.isVisible());
    EXPECT_FALSE (w.bypassButton.lockIcon.isVisible());
    EXPECT_EQ (processor->getParameterLockText(), "Randomness|Bypass");
    processor->getSkin().setBrightnessContrast (0.0f, 0.0f);
}

//==============================================================================
TEST_F (EditorTest, PresetLoadsMoveTheKnobsAtOnce)
{
    const auto presets = processor->settings.getPresetsFolder();
    parameter (Index::gain).setValueNotifyingHost (0.3f);
    ASSERT_TRUE (processor->savePreset (presets.getChildFile ("Quiet.bvp").getFullPathName()).isEmpty());
    // Moves the gain away from the saved 0.3, so that only loading the preset can bring it back.
    parameter (Index::gain).setValueNotifyingHost (0.9f);

    openEditor();
    auto& w = window();
    // Without the refresh timer, the knob can reach 0.3 only through the preset load itself, which
    // is what "at once" means here.
    w.stopTimer (QuorvelPluginWindow::refreshTimer);
    w.presetBox.rebuildMenu (false);
    w.presetBox.selectNext();
    guitest::pumpMessages (50);

    EXPECT_EQ (w.presetBox.getShownText(), "Quiet");
    EXPECT_FLOAT_EQ (parameter (Index::gain).getValue(), 0.3f);
    EXPECT_NEAR (w.gainKnob.getValue(), 0.3, 1e-6);
}

TEST_F (EditorTest, TheTopBarButtonsRunTheirActions)
{
    const auto presets = processor->settings.getPresetsFolder();

    for (const auto* name : { "A.bvp", "B.bvp" })
        ASSERT_TRUE (processor->savePreset (presets.getChildFile (name).getFullPathName()).isEmpty());

    openEditor();
    auto& w = window();
    w.presetBox.rebuildMenu (false);
    guitest::FakeRealtimeModifiers buttons;
    buttons.modifiers = juce::ModifierKeys::leftButtonModifier;
    const auto press = [] (orvane::OrvaneButton& button)
    {
        // The point (5, 5) lies inside even the smallest buttons, the 21 by 12 preset arrows.
        guitest::SyntheticMouse (button).click ({ 5.0f, 5.0f });
    };

    // Which preset is shown at the start is left open; the checks compare names with each other,
    // and need at least two presets for the arrows to move between.
    const auto first = w.presetBox.getShownText();
    press (w.nextButton);
    const auto second = w.presetBox.getShownText();
    EXPECT_NE (second, first);
    press (w.prevButton);
    EXPECT_NE (w.presetBox.getShownText(), second);
    press (w.nextButton);
    EXPECT_EQ (w.presetBox.getShownText(), second);

    press (w.saveButton);
    ASSERT_EQ (dialogs->fileRequests.size(), 1u);
    EXPECT_EQ (dialogs->fileRequests[0].patterns, "*.bvp");

    press (w.deleteButton);
    ASSERT_EQ (dialogs->messages.size(), 1u);
    EXPECT_EQ (dialogs->messages[0].icon, juce::MessageBoxIconType::QuestionIcon);
    // The question must name the preset now shown, so the arrows have to end on the second one
    // before Delete is pressed. The dialog is left unanswered and nothing is deleted.
    EXPECT_TRUE (dialogs->messages[0].message.endsWith (second + "?")) << dialogs->messages[0].message;

    press (w.notificationsButton);
    EXPECT_TRUE (w.notificationWindow.isVisible());
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_TRUE (w.notificationsButton.getToggleState());
}
