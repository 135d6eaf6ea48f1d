/*
 * Builds the lock and MIDI learning menus, shows a menu at the mouse and turns a chosen item id
 * into state changes and action messages. The id links these steps: it is set when an item is
 * added, comes back through the callback of showAtMouse and is acted on in handleSharedResult.
 * Nothing is remembered here between calls, so the learning state and the remove flag belong to
 * the caller and are written through references.
 */
#include "ParameterMenu.h"

#include "OrvaneKitData.h"
#include "TopLevelWindows.h"

namespace orvane::ParameterMenu
{
namespace
{
std::unique_ptr<juce::Drawable> padlockIcon (bool closed, juce::Colour colour)
{
    auto icon = closed ? juce::Drawable::createFromImageData (OrvaneKitData::locksolid_svg,
                                                              (size_t) OrvaneKitData::locksolid_svgSize)
                       : juce::Drawable::createFromImageData (OrvaneKitData::unlocksolid_svg,
                                                              (size_t) OrvaneKitData::unlocksolid_svgSize);

    // Image data that cannot be parsed gives null, which is passed on, so the menu item then
    // simply has no icon.
    if (icon != nullptr)
        icon->replaceColour (juce::Colours::black, colour);

    return icon;
}
} // namespace

void addLockItems (juce::PopupMenu& menu, const juce::Component& control, bool isLocked)
{
    // The control's own label text colour, else its look-and-feel's; parents are not asked.
    const auto iconColour = control.findColour (juce::Label::textColourId);

    juce::PopupMenu::Item lock (isLocked ? "Unlock" : "Lock");
    // The id names the action, not the present state: a locked control offers unlockItem, so
    // handleSharedResult can derive the new state from the id alone.
    lock.itemID = isLocked ? unlockItem : lockItem;
    lock.image = padlockIcon (isLocked, iconColour);
    menu.addItem (std::move (lock));
    menu.addSeparator();
    menu.addItem (lockAllItem, "Lock All");
    menu.addItem (unlockAllItem, "Unlock All");
}

juce::PopupMenu createMidiLearnMenu (int midiLearnState, int midiCcNumber)
{
    juce::PopupMenu menu;

    switch (midiLearnState)
    {
        case midiLearnIdle: menu.addItem (learnItem, "Learn..."); break;
        case midiLearnLearning:
            menu.addItem (learnItem, "Learning...", false);
            menu.addItem (stopLearningItem, "Stop Learning");
            break;
        case midiLearnLearned:
            menu.addItem (removeLearnedItem, "Remove CC(" + juce::String (midiCcNumber) + ")");
            break;
        // An unknown state gives an empty menu.
        default: break;
    }

    return menu;
}

bool handleSharedResult (int result, const std::function<void (bool)>& setLocked, int& midiLearnState,
                         bool& midiRemoveRequested, juce::ActionBroadcaster& broadcaster)
{
    switch (result)
    {
        case lockItem:
        case unlockItem:
            // The flag changes first, so the owner reads the new one.
            setLocked (result == lockItem);
            broadcaster.sendActionMessage (ParameterMenuAction::lockUpdate);
            return true;
        case lockAllItem: broadcaster.sendActionMessage (ParameterMenuAction::lockAll); return true;
        case unlockAllItem: broadcaster.sendActionMessage (ParameterMenuAction::unlockAll); return true;
        case learnItem:
            midiLearnState = midiLearnLearning;
            broadcaster.sendActionMessage (ParameterMenuAction::midiLearning);
            return true;
        case stopLearningItem:
            midiLearnState = midiLearnIdle;
            broadcaster.sendActionMessage (ParameterMenuAction::midiLearnCancel);
            return true;
        case removeLearnedItem:
            midiLearnState = midiLearnIdle;
            // Nothing here sets this back to false; that is left to the caller.
            midiRemoveRequested = true;
            broadcaster.sendActionMessage (ParameterMenuAction::removeMidiLearned);
            return true;
        // Covers 0 for a dismissed menu and editValueItem, with the state untouched and no message
        // sent.
        default: return false;
    }
}

void showAtMouse (juce::PopupMenu& menu, juce::Component& control, bool onGrandparent,
                  std::function<void (int)> onResult)
{
    // Without a display there is nowhere to put the menu window (JUCE would crash looking for one),
    // and on an X server without a window manager the window's first property ends the host.
    if (! orvane::canShowTopLevelWindows())
        return;

    auto* target = &control;

    // The grandparent is used only when both levels exist; otherwise the control itself stays the
    // target.
    if (onGrandparent)
        if (auto* parent = control.getParentComponent(); parent != nullptr && parent->getParentComponent() != nullptr)
            target = parent->getParentComponent();

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    // The order matters: withTargetComponent also sets the target area to the component's bounds,
    // and the empty area at the mouse must replace that.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (target)
                             .withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 })
                             .withStandardItemHeight (24);

    menu.showMenuAsync (options,
                        [safeControl = juce::Component::SafePointer<juce::Component> (&control),
                         onResult = std::move (onResult)] (int result)
                        {
                            // The menu is asynchronous, so the control may be deleted while it is
                            // open. A result of 0 means nothing was chosen.
                            if (result != 0 && safeControl != nullptr)
                                onResult (result);
                        });
}
} // namespace orvane::ParameterMenu
