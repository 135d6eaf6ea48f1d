#pragma once

// Whether this process can make windows at all. Headers alone, so the CLAP layer, which any
// processor's library builds with, asks the question the framework's dialogs ask.

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace orvane
{
/** True when JUCE sees a display and, on Windows, the system makes a window for this process.
    Wine without a display reports a monitor yet has no graphics driver: every window asked of it
    fails, and JUCE's peers and its vertical-blank thread go on without one. Message thread only. */
inline bool windowsCanBeMade()
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return false;

#if JUCE_WINDOWS
    // A hidden pop-up of a system class needs the graphics driver, as every window on screen does.
    auto* window = ::CreateWindowExW (0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);

    if (window == nullptr)
        return false;

    ::DestroyWindow (window);
#endif

    return true;
}
} // namespace orvane
