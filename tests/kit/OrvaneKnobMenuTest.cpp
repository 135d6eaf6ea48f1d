// The knob's context menu built and handled without showing it: items for each set of flags,
// the padlock icons, the results and the action messages they send.
#include "KnobTestSupport.h"
#include "ParameterMenu.h"

using namespace knobtest;
using orvane::OrvaneKnob;

namespace
{
// Calls the knob's menu builder and result handler directly. Menus are compared as text, and the
// recorder collects the messages, which arrive only when the message loop runs.
class KnobMenuTest : public guitest::GuiTest
{
protected:
    KnobMenuTest() { knob.setup (percent.parameter, frameStrip (4), 4, 0, 0); }

    // Builds the menu anew on each call, so flags changed just before are reflected in the text.
    juce::String menuText()
    {
        knob.buildContextMenu();
        return guitest::describeMenu (knob.contextMenu);
    }

    /** Delivers the knob's pending action messages. */
    void deliverMessages() { guitest::pumpMessages (20); }

    PercentParameter percent;
    OrvaneKnob knob { "knob" };
    // Follows the knob it listens to, so it is also destroyed before it.
    ActionRecorder actions { knob };
};

// The number in brackets is the result the item returns. There is no line break at the end, so
// this block can stand last in an expected menu.
const juce::String lockSubmenu = "Parameter Lock >\n"
                                 "  Lock [1]\n"
                                 "  ---\n"
                                 "  Lock All [3]\n"
                                 "  Unlock All [4]";
} // namespace

TEST_F (KnobMenuTest, AnUnlockedKnobOffersEditValueAndTheLockSubmenu)
{
    EXPECT_EQ (menuText(), "Edit Value [8]\n---\n" + lockSubmenu);

    knob.setLocked (true);
    // Locking swaps one entry for another with its own result, 2 in place of 1; the two entries
    // for all knobs stay.
    EXPECT_EQ (menuText(), "Edit Value [8]\n---\n" + lockSubmenu.replace ("Lock [1]", "Unlock [2]"));

    knob.editValueEnabled = false; // as the Source switch is set up
    knob.setLocked (false);
    // The separator goes together with Edit Value, so the menu does not begin with a line.
    EXPECT_EQ (menuText(), lockSubmenu);
}

TEST_F (KnobMenuTest, ThePadlocksAreDrawnInTheKnobsLabelTextColour)
{
    // Pure green is easy to tell apart: a pixel in any dark colour, or in red or blue, has a low
    // green part.
    knob.setColour (juce::Label::textColourId, juce::Colour (0xff00ff00));

    for (const auto& [isLocked, text] :
         { std::pair (false, "Parameter Lock > Lock"), std::pair (true, "Parameter Lock > Unlock") })
    {
        knob.setLocked (isLocked);
        knob.buildContextMenu();
        const auto* item = guitest::findMenuItem (knob.contextMenu, text);
        ASSERT_NE (item, nullptr) << text;
        ASSERT_NE (item->image, nullptr) << text;

        const auto icon = guitest::renderDrawing (
            32, 32,
            [&] (juce::Graphics& g) {
                item->image->drawWithin (g, { 32.0f, 32.0f }, juce::RectanglePlacement::centred, 1.0f);
            });
        // More than 20 solid green pixels show that something was drawn; the next check shows that
        // nothing in a colour low in green was drawn with it.
        EXPECT_GT (guitest::countPixels (icon, [] (juce::Colour c)
                                         { return c.getAlpha() == 255 && c.getGreen() == 255 && c.getRed() == 0; }),
                   20)
            << text;
        EXPECT_EQ (guitest::countPixels (icon, [] (juce::Colour c) { return c.getAlpha() > 0 && c.getGreen() < 128; }),
                   0)
            << text;
    }
}

TEST_F (KnobMenuTest, LockResultsSetTheFlagsBeforeTellingTheOwner)
{
    knob.handleMenuResult (orvane::lockItem);
    // The flags are already set here, before the message loop has delivered anything to the owner.
    EXPECT_TRUE (knob.locked && knob.randomLocked);
    deliverMessages();
    EXPECT_EQ (actions.messages, juce::StringArray ("LockParameterUpdate"));
    EXPECT_EQ (actions.lockedWhenTold, juce::Array<bool> (true));

    knob.handleMenuResult (orvane::lockAllItem);
    knob.handleMenuResult (orvane::unlockAllItem);
    deliverMessages();
    EXPECT_EQ (actions.messages.joinIntoString (","), "LockParameterUpdate,LockParameterAll,unLockParameterAll");
    EXPECT_TRUE (knob.locked) << "the owner locks and unlocks every knob, not the knob itself";

    knob.handleMenuResult (orvane::unlockItem);
    EXPECT_FALSE (knob.locked || knob.randomLocked || knob.lockIcon.isVisible());

    // A menu closed without a choice returns 0; 99 and -1 match no item. All three must change
    // nothing and send nothing.
    for (const auto nothing : { 0, 99, -1 })
        knob.handleMenuResult (nothing);

    deliverMessages();
    // Four messages: lock, lock all, unlock all and unlock. The three unknown results added none.
    EXPECT_EQ (actions.messages.size(), 4);
    EXPECT_EQ (actions.lockedWhenTold.getLast(), false);
}

TEST_F (KnobMenuTest, EditValueOpensTheValueEditor)
{
    knob.handleMenuResult (orvane::editValueItem);
    ASSERT_NE (knob.getEditBubble(), nullptr);
    EXPECT_TRUE (knob.getEditBubble()->isVisible());
    EXPECT_EQ (knob.getEditBubble()->editor.getText(), percent.parameter->getText (percent.parameter->getValue(), 12));
    deliverMessages();
    // The knob opens the editor by itself, so its owner is not told.
    EXPECT_TRUE (actions.messages.isEmpty());
}

TEST_F (KnobMenuTest, MidiLearnHasItsOwnSubmenuAndStates)
{
    knob.midiLearnEnabled = true;
    EXPECT_EQ (menuText(), "Edit Value [8]\n---\nMIDI Learn >\n  Learn... [5]\n---\n" + lockSubmenu);

    knob.handleMenuResult (orvane::learnItem);
    EXPECT_EQ (knob.midiLearnState, orvane::midiLearnLearning);
    // The menu holds the state from when it was built, so it is built again after each change of
    // state.
    knob.buildContextMenu();
    // While learning, entry 5 stays as a disabled status line and entry 6 offers the way out.
    EXPECT_EQ (guitest::describeMenu (*guitest::findMenuItem (knob.contextMenu, "MIDI Learn")->subMenu),
               "Learning... [5] (disabled)\nStop Learning [6]");

    knob.handleMenuResult (orvane::stopLearningItem);
    EXPECT_EQ (knob.midiLearnState, orvane::midiLearnIdle);

    // The learned state and controller number are set by hand here, as no MIDI message is received
    // in this test.
    knob.midiLearnState = orvane::midiLearnLearned;
    knob.midiCcNumber = 74;
    knob.buildContextMenu();
    EXPECT_EQ (guitest::describeMenu (*guitest::findMenuItem (knob.contextMenu, "MIDI Learn")->subMenu),
               "Remove CC(74) [7]");

    knob.handleMenuResult (orvane::removeLearnedItem);
    EXPECT_EQ (knob.midiLearnState, orvane::midiLearnIdle);
    // Removal returns the state to idle and also leaves this flag set, so the request can still be
    // seen afterwards.
    EXPECT_TRUE (knob.midiRemoveRequested);

    deliverMessages();
    EXPECT_EQ (actions.messages.joinIntoString (","), "midiLearning,midiLearnCancel,removeMidiLearned");

    knob.editValueEnabled = false;
    knob.lockable = false;
    // With editing and locking both off, the MIDI submenu stands alone and keeps the separator
    // that follows it.
    EXPECT_EQ (menuText(), "MIDI Learn >\n  Learn... [5]\n---");
}
