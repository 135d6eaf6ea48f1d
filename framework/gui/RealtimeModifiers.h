#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvane
{
/** The mouse buttons and modifier keys as they are at this moment.

    Widgets that tell a press from a menu request read the keys from here at mouse-down, and the
    buttons from the press event. It asks JUCE's ComponentPeer::getCurrentModifiersRealtime, which
    reads the X pointer once any window exists, so tests put their own source in place with a
    ScopedSource. Message thread only.
*/
class RealtimeModifiers
{
public:
    using Source = std::function<juce::ModifierKeys()>;

    static juce::ModifierKeys get();

    /** What a widget decides a press on: the keys held now with the buttons of the press event
        (when a quick click's press and release arrive together, the buttons are up again by the
        time the press is handled). For a left-handed user the right button counts as the left
        and any press without it as a right press. */
    static juce::ModifierKeys getForPress (const juce::MouseEvent& press, bool leftHanded);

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
