#pragma once

#include <cstdint>
#include <string>

namespace quorvel::probe
{
/** Whether a window of this title is on screen: on X11, on the display of $DISPLAY at any depth
    below the root (a window manager puts top-level windows into frames of its own); on Windows,
    a visible top-level window of this process's desktop. */
bool isWindowShown (const std::string& title);

/** The windows at every depth below this one (an X window id, or an HWND on Windows). */
unsigned int countWindowsBelow (std::uintptr_t window);

/** A plain top-level X window, mapped, on the display of $DISPLAY, as a host gives a plug-in's
    editor to embed itself into; its id is 0 when there is no display, and always on Windows. */
class HostXWindow
{
public:
    HostXWindow (unsigned int width, unsigned int height);
    ~HostXWindow();

    HostXWindow (const HostXWindow&) = delete;
    HostXWindow& operator= (const HostXWindow&) = delete;

    unsigned long getId() const noexcept { return window; }

private:
    void* display = nullptr;
    unsigned long window = 0;
};
} // namespace quorvel::probe
