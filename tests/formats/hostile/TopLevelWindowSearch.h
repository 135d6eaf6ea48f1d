#pragma once

#include <string>

namespace quorvel::probe
{
/** Whether a window of this title is on screen: on X11, on the display of $DISPLAY at any depth
    below the root (a window manager puts top-level windows into frames of its own); on Windows,
    a visible top-level window of this process's desktop. */
bool isWindowShown (const std::string& title);
} // namespace quorvel::probe
