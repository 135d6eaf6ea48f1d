#include "TopLevelWindows.h"
#include "WindowsCanBeMade.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

namespace orvane
{
namespace
{
#if JUCE_LINUX
/** libX11, loaded at run time as JUCE itself loads it, so the plug-in needs no X library. */
class Xlib
{
public:
    using Display = void;
    using Atom = unsigned long;
    using Window = unsigned long;

    Xlib() : handle (::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {}

    ~Xlib()
    {
        if (handle != nullptr)
            ::dlclose (handle);
    }

    template <typename Function>
    Function* find (const char* name) const
    {
        return handle != nullptr ? reinterpret_cast<Function*> (::dlsym (handle, name)) : nullptr;
    }

private:
    void* handle;

    JUCE_DECLARE_NON_COPYABLE (Xlib)
};

/** Whether a window manager owns the display's WM_Sn selection, as every ICCCM window manager does. */
bool windowManagerRuns()
{
    const Xlib xlib;
    const auto openDisplay = xlib.find<Xlib::Display*(const char*)> ("XOpenDisplay");
    const auto closeDisplay = xlib.find<int (Xlib::Display*)> ("XCloseDisplay");
    const auto defaultScreen = xlib.find<int (Xlib::Display*)> ("XDefaultScreen");
    const auto internAtom = xlib.find<Xlib::Atom (Xlib::Display*, const char*, int)> ("XInternAtom");
    const auto selectionOwner = xlib.find<Xlib::Window (Xlib::Display*, Xlib::Atom)> ("XGetSelectionOwner");

    if (openDisplay == nullptr || closeDisplay == nullptr || defaultScreen == nullptr || internAtom == nullptr
        || selectionOwner == nullptr)
        return false;

    auto* display = openDisplay (nullptr);

    if (display == nullptr)
        return false;

    // Only an existing atom is looked up: a display where no window manager ever ran has none.
    const auto selectionName = "WM_S" + juce::String (defaultScreen (display));
    const auto selection = internAtom (display, selectionName.toRawUTF8(), 1);
    const auto owned = selection != 0 && selectionOwner (display, selection) != 0;

    closeDisplay (display);
    return owned;
}
#endif
} // namespace

bool canShowTopLevelWindows()
{
    if (! windowsCanBeMade())
        return false;

#if JUCE_LINUX
    return windowManagerRuns();
#else
    return true;
#endif
}
} // namespace orvane
