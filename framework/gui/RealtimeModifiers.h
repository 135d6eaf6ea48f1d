#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvane
{
/** The mouse buttons and modifier keys as they are at this moment.

    Widgets that tell a press from a menu request read this at mouse-down instead of the event's
    own modifiers. It asks JUCE's ComponentPeer::getCurrentModifiersRealtime, which reads the X
    pointer once any window exists, so tests put their own source in place with a ScopedSource.
    Message thread only.
*/
class RealtimeModifiers
{
public:
    using Source = std::function<juce::ModifierKeys()>;

    static juce::ModifierKeys get();

    /** get() as a widget decides on a press: for a left-handed user the right button counts as
        the left and any press without it as a right press. */
    static juce::ModifierKeys getForPress (bool leftHanded);

    /** Answers get() from another source while it exists; sources nest. */
    class ScopedSource
    {
    public:
        explicit ScopedSource (Source replacement);
        ~ScopedSource();

    private:
        Source previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedSource)
    };

private:
    static Source& currentSource();
};
} // namespace orvane
