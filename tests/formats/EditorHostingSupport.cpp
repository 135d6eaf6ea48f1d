/*
 * Looks at and acts on the X display from outside the plug-in, through connections of its own.
 * XWindowCount and XPointer each keep one connection for their lifetime, while grabScreenPixels()
 * opens and closes one per call. Without a display, counting gives 0 and grabbing gives an empty
 * vector, but XPointer's actions need isOpen() checked first.
 */
#include "EditorHostingSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace quorvel::testing
{
namespace
{
// The parent itself is not counted: two children, one of which has three of its own, give 5. A
// failed query counts as 0.
unsigned int countBelow (Display* display, Window parent)
{
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
        return 0;

    auto total = count;

    for (unsigned int i = 0; i < count; ++i)
        total += countBelow (display, children[i]);

    if (children != nullptr)
        XFree (children);

    return total;
}
} // namespace

XWindowCount::XWindowCount() : display (XOpenDisplay (nullptr)) {}

XWindowCount::~XWindowCount()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

unsigned int XWindowCount::all() const
{
    auto* x = static_cast<Display*> (display);

    if (x == nullptr)
        return 0;

    XSync (x, False);
    return countBelow (x, DefaultRootWindow (x));
}

unsigned int XWindowCount::settled (unsigned int wanted) const
{
    // 50 waits of 20 ms make up the second. The count is taken anew afterwards, so a caller sees
    // the real number on a timeout.
    for (int attempt = 0; attempt < 50 && all() != wanted; ++attempt)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

    return all();
}

XPointer::XPointer() : display (XOpenDisplay (nullptr)) {}

XPointer::~XPointer()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

void XPointer::moveTo (int screenX, int screenY) const
{
    auto* x = static_cast<Display*> (display);
    // -1 means the screen the pointer is on. XSync then waits until the server has handled the
    // request, so moves and presses take effect in call order.
    XTestFakeMotionEvent (x, -1, screenX, screenY, CurrentTime);
    XSync (x, False);
}

void XPointer::press() const
{
    auto* x = static_cast<Display*> (display);
    // Button 1 stays down until release(), which makes moves in between a drag.
    XTestFakeButtonEvent (x, 1, True, CurrentTime);
    XSync (x, False);
}

void XPointer::release() const
{
    auto* x = static_cast<Display*> (display);
    XTestFakeButtonEvent (x, 1, False, CurrentTime);
    XSync (x, False);
}

std::vector<std::uint32_t> grabScreenPixels (int x, int y, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return pixels;

    if (auto* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned int) width,
                                 (unsigned int) height, AllPlanes, ZPixmap))
    {
        pixels.reserve ((size_t) (width * height));

        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back ((std::uint32_t) XGetPixel (image, column, row) & 0xffffffu);

        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return pixels;
}
} // namespace quorvel::testing
