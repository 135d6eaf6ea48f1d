#pragma once

#include "SkinArt.h"
#include "TopBarIcons.h"

#include <juce_graphics/juce_graphics.h>

namespace skingen
{
/** The skin as the main window puts it together, at the window's logical size times the scale,
    with the knobs at sample values, the top bar's buttons and logo, and stand-ins for the labels
    and the top bar's boxes. */
juce::Image paintPreview (const SkinImages& images, const std::vector<NamedImage>& topBarIcons, float scale);
} // namespace skingen
