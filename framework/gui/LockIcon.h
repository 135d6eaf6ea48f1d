#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The padlock that knobs and image buttons show while their parameter is locked. Message thread only. */
namespace orvane::LockIcon
{
/** The embedded padlock picture, decoded at its own size. */
juce::Image loadImage();

/** Puts the icon on the control's parent at the control's top-left corner (x + 2, y + 2),
    13 x 13, above the siblings there; on the control itself at (2, 2) when it has no parent.
    It shows the image centred and lets every click through; its visibility stays. */
void place (juce::ImageComponent& icon, juce::Component& control, const juce::Image& image);
} // namespace orvane::LockIcon
