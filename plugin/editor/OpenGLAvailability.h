#pragma once

/** Whether an OpenGL context can be had on the display this process's windows go to: on X11,
    the server offers GLX with a double-buffered RGBA configuration and makes a context for it.
    Attaching JUCE's OpenGL context where this is false ends the process on its render thread.
    Message thread only. */
bool canUseOpenGL();
