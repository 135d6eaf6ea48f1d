#pragma once

#include <string>

namespace quorvel::probe
{
/** Whether a window of this title is on the X display of $DISPLAY, at any depth below the root
    (a window manager puts top-level windows into frames of its own). */
bool isWindowShown (const std::string& title);
} // namespace quorvel::probe
