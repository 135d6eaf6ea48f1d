/*
 * Reads the modifiers through one static slot: a function stored there answers, and JUCE does when
 * it is empty. ScopedSource swaps the slot and later restores what it found, so nested ones must
 * end in reverse order.
 */
#include "RealtimeModifiers.h"

namespace orvane
{
RealtimeModifiers::Source& RealtimeModifiers::currentSource()
{
    static Source source;
    return source;
}

juce::ModifierKeys RealtimeModifiers::get()
{
    const auto& source = currentSource();
    return source != nullptr ? source() : juce::ComponentPeer::getCurrentModifiersRealtime();
}

juce::ModifierKeys RealtimeModifiers::getForPress (const juce::MouseEvent& press, bool leftHanded)
{
    const auto modifiers = get().withoutMouseButtons().withFlags (press.mods.withOnlyMouseButtons().getRawFlags());

    if (! leftHanded)
        return modifiers;

    // Both flags are cleared before one is set, so a right press comes out as left alone, and a
    // left press as right alone.
    const auto withoutButtons =
        modifiers.withoutFlags (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier);
    return withoutButtons.withFlags (modifiers.isRightButtonDown() ? juce::ModifierKeys::leftButtonModifier
                                                                   : juce::ModifierKeys::rightButtonModifier);
}

RealtimeModifiers::ScopedSource::ScopedSource (Source replacement)
    : previous (std::exchange (currentSource(), std::move (replacement)))
{
}

RealtimeModifiers::ScopedSource::~ScopedSource()
{
    currentSource() = std::move (previous);
}
} // namespace orvane
