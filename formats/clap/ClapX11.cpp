// JUCE declares its X11 access only to files that ask for Xlib's headers, whose macros stay
// out of the rest of the layer.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ClapX11.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace quorvel::clap::x11
{
void flushDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    juce::XWindowSystemUtilities::ScopedXLock xLock;
    juce::X11Symbols::getInstance()->xFlush (windowSystem->getDisplay());
}
} // namespace quorvel::clap::x11
