#pragma once

namespace orvane
{
/** True when this process can put a window of its own on screen, such as a message box or a
    file chooser: windows can be made (windowsCanBeMade), and on X11 a window manager runs there.
    Without a display JUCE's windows dereference a null one; without a window manager they die of
    an X error that ends the host's whole process. Message thread only. */
bool canShowTopLevelWindows();
} // namespace orvane
