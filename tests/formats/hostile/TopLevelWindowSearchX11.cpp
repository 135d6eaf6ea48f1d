#include "TopLevelWindowSearch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>

namespace quorvel::probe
{
bool isWindowShown (const std::string& title)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    // Windows of other clients may go while they are looked at: their errors are no concern here,
    // and Xlib's own handler would end the process.
    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    // JUCE writes WM_NAME as UTF-8 text, which XFetchName does not read.

    const auto nameOf = [&] (Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* value = nullptr;
        std::string name;

        if (XGetWindowProperty (display, window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                                &remaining, &value)
                == Success
            && value != nullptr)
        {
            name.assign (reinterpret_cast<const char*> (value), count);
            XFree (value);
        }

        return name;
    };

    std::function<bool (Window, int)> search = [&] (Window window, int depth)
    {
        if (nameOf (window) == title)
            return true;

        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        if (depth > 3 || XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return false;

        auto found = false;

        for (unsigned int i = 0; i < count && ! found; ++i)
            found = search (children[i], depth + 1);

        if (children != nullptr)
            XFree (children);

        return found;
    };

    const auto found = search (DefaultRootWindow (display), 0);
    XSync (display, False);
    XSetErrorHandler (previousHandler);
    XCloseDisplay (display);
    return found;
}

unsigned int countWindowsBelow (std::uintptr_t window)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return 0;

    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

    std::function<unsigned int (Window)> count = [&] (Window parent)
    {
        Window root = 0, parentOfParent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &childCount) == 0)
            return 0u;

        auto total = childCount;

        for (unsigned int i = 0; i < childCount; ++i)
            total += count (children[i]);

        if (children != nullptr)
            XFree (children);

        return total;
    };

    const auto total = count ((Window) window);
    XSync (display, False);
    XSetErrorHandler (previousHandler);
    XCloseDisplay (display);
    return total;
}

HostXWindow::HostXWindow (unsigned int width, unsigned int height) : display (XOpenDisplay (nullptr))
{
    auto* x = static_cast<Display*> (display);

    if (x == nullptr)
        return;

    window = XCreateSimpleWindow (x, DefaultRootWindow (x), 0, 0, width, height, 0, 0, 0);
    XMapWindow (x, window);
    XSync (x, False);
}

HostXWindow::~HostXWindow()
{
    if (auto* x = static_cast<Display*> (display))
    {
        XDestroyWindow (x, window);
        XCloseDisplay (x);
    }
}
} // namespace quorvel::probe
