#pragma once

namespace quorvel::clap::x11
{
#if defined(__linux__)
/** Sends what JUCE's X connection holds back to the X server, so a window mapped, unmapped,
    moved or destroyed there shows the change before a gui call returns to the host; nothing
    when JUCE has no connection. Main thread. */
void flushDisplay();
#else
/** Win32 windows change within the call itself: nothing is held back. */
inline void flushDisplay() {}
#endif
} // namespace quorvel::clap::x11
