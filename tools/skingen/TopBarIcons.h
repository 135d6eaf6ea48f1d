#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace skingen
{
struct NamedImage
{
    juce::String fileName;
    juce::Image image;
};

/** The sixteen top-bar button images, dim and bright, named <icon>_off_2x.png and <icon>_on_2x.png:
    prev, next (42 x 24), save, delete, random (62 x 50), bell, more, bypass (40 x 40). */
std::vector<NamedImage> paintTopBarIcons();
} // namespace skingen
