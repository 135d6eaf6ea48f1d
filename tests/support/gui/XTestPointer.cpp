/*
 * Moves and clicks the real X pointer through the XTest extension, so input reaches JUCE by way of
 * the X server, unlike SyntheticMouse. It uses its own display connection; if that or the
 * extension is unavailable, the pointer stays null and the public actions do nothing.
 */
#include "XTestPointer.h"

#include "GuiTestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace guitest
{
XTestPointer::XTestPointer() : display (XOpenDisplay (nullptr))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    if (display != nullptr && ! XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (display);
        display = nullptr;
    }
}

XTestPointer::~XTestPointer()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void XTestPointer::moveTo (juce::Point<int> screenPosition)
{
    if (display == nullptr)
        return;

    XTestFakeMotionEvent (display, DefaultScreen (display), screenPosition.x, screenPosition.y, CurrentTime);
    // Waits until the server has handled the motion; JUCE still has to notice it, hence the
    // pumping that follows.
    XSync (display, False);
    pumpUntil ([screenPosition] { return juce::Desktop::getMousePosition() == screenPosition; }, 2000);
    pumpMessages (50);
}

void XTestPointer::quickClick (unsigned int button)
{
    if (display == nullptr)
        return;

    // Both events are sent before any message is pumped, so the release may already be waiting
    // when JUCE handles the press.
    XTestFakeButtonEvent (display, button, True, CurrentTime);
    XTestFakeButtonEvent (display, button, False, CurrentTime);
    XSync (display, False);
}

void XTestPointer::heldClick (unsigned int button)
{
    if (display == nullptr)
        return;

    const auto flag =
        button == rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
    sendButton (button, true);
    // Lets JUCE register the press before the release is sent.
    pumpUntil ([flag] { return juce::ModifierKeys::currentModifiers.testFlags (flag); }, 2000);
    pumpMessages (50);
    sendButton (button, false);
}

void XTestPointer::sendButton (unsigned int button, bool isPress)
{
    XTestFakeButtonEvent (display, button, isPress ? True : False, CurrentTime);
    XSync (display, False);
}
} // namespace guitest
