#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvane
{
/** Result ids of the controls' parameter menus. */
enum ParameterMenuItemId
{
    lockItem = 1,
    unlockItem,
    lockAllItem,
    unlockAllItem,
    learnItem,
    stopLearningItem,
    removeLearnedItem,
    editValueItem
};

enum MidiLearnState
{
    midiLearnIdle = 0,
    midiLearnLearning,
    midiLearnLearned
};

/** The action messages the controls send to their owner after a menu result. */
namespace ParameterMenuAction
{
constexpr auto lockUpdate = "LockParameterUpdate";
constexpr auto lockAll = "LockParameterAll";
constexpr auto unlockAll = "unLockParameterAll";
constexpr auto midiLearning = "midiLearning";
constexpr auto midiLearnCancel = "midiLearnCancel";
constexpr auto removeMidiLearned = "removeMidiLearned";
} // namespace ParameterMenuAction

/** The pieces of the parameter menus that knobs and image buttons share. Message thread only. */
namespace ParameterMenu
{
/** "Unlock" with the closed padlock when locked, else "Lock" with the open one (each drawn in
    the control's label text colour), then a separator, "Lock All" and "Unlock All". */
void addLockItems (juce::PopupMenu& menu, const juce::Component& control, bool isLocked);

/** The "MIDI Learn" submenu for a learning state: "Learn...", or "Learning..." (disabled) and
    "Stop Learning", or "Remove CC(n)". */
juce::PopupMenu createMidiLearnMenu (int midiLearnState, int midiCcNumber);

/** Carries out the results that knobs and buttons share (1 to 7): the lock through the
    control's setter, the learning state, then the action message. False for any other id. */
bool handleSharedResult (int result, const std::function<void (bool)>& setLocked, int& midiLearnState,
                         bool& midiRemoveRequested, juce::ActionBroadcaster& broadcaster);

/** Shows the menu at the mouse with 24-pixel items, on the control (or its grandparent), and
    hands a chosen item to the callback while the control still exists. Without a display it
    shows nothing. */
void showAtMouse (juce::PopupMenu& menu, juce::Component& control, bool onGrandparent,
                  std::function<void (int)> onResult);
} // namespace ParameterMenu
} // namespace orvane
