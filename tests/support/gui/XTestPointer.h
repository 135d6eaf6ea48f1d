#pragma once

// The X pointer driven through the XTest extension, for display tests: the server makes real
// pointer events of them, which JUCE reads from its connection as it reads a user's.
#include <juce_gui_basics/juce_gui_basics.h>

struct _XDisplay; // Xlib's Display

namespace guitest
{
/** Real pointer events on the test's X display, through a connection of its own. */
class XTestPointer
{
public:
    static constexpr unsigned int leftButton = 1;
    static constexpr unsigned int rightButton = 3;

    XTestPointer();
    ~XTestPointer();

    /** True when the display is open and offers XTest. */
    bool isAvailable() const noexcept { return display != nullptr; }

    /** Moves the pointer to this screen point and runs the message loop until JUCE reads it there. */
    void moveTo (juce::Point<int> screenPosition);

    /** The button's press and release sent together, as a quick click or a touchpad tap arrives:
        the button is up again before the program handles the press. */
    void quickClick (unsigned int button);

    /** The press, the message loop run until JUCE reads the button down, then the release. */
    void heldClick (unsigned int button);

private:
    void sendButton (unsigned int button, bool isPress);

    ::_XDisplay* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XTestPointer)
};
} // namespace guitest
