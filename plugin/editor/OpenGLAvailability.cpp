/*
 * Tests for OpenGL on Linux by creating a GLX context and destroying it at once, giving up at the
 * first step that fails. Elsewhere it only checks that a primary display exists.
 */
#include "OpenGLAvailability.h"

// Must precede the JUCE include, which exposes its X11 classes only when this is set.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <GL/glx.h>
#endif

bool canUseOpenGL()
{
#if JUCE_LINUX
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    if (display == nullptr)
        return false;

    auto* xlib = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    int errorBase = 0, eventBase = 0;

    if (! glXQueryExtension (display, &errorBase, &eventBase))
        return false;

    const int attributes[] { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, None };
    int configCount = 0;
    auto* configs = glXChooseFBConfig (display, xlib->xDefaultScreen (display), attributes, &configCount);

    if (configs == nullptr)
        return false;

    auto* context = configCount > 0 ? glXCreateNewContext (display, configs[0], GLX_RGBA_TYPE, nullptr, True) : nullptr;
    // The list belongs to the caller and is freed before the context is checked, so both outcomes
    // release it.
    xlib->xFree (configs);

    if (context == nullptr)
        return false;

    glXDestroyContext (display, context);
    return true;
#else
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
#endif
}
