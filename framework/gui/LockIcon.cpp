/*
 * Decodes the embedded padlock image and positions an icon component that shows it over a control.
 */
#include "LockIcon.h"

#include "SkinData.h"

namespace orvane::LockIcon
{
namespace
{
constexpr int size = 13;
constexpr int inset = 2;
} // namespace

juce::Image loadImage()
{
    return juce::ImageFileFormat::loadFrom (SkinData::lock_png, (size_t) SkinData::lock_pngSize);
}

void place (juce::ImageComponent& icon, juce::Component& control, const juce::Image& image)
{
    if (auto* parent = control.getParentComponent())
    {
        // In the parent's coordinates a control at (40, 20) gets its icon at (42, 22).
        // addChildComponent, unlike addAndMakeVisible, leaves the decision to show it with the
        // caller.
        parent->addChildComponent (icon);
        icon.setBounds (control.getX() + inset, control.getY() + inset, size, size);
    }
    else
    {
        control.addChildComponent (icon);
        icon.setBounds (inset, inset, size, size);
    }

    icon.setImage (image, juce::RectanglePlacement::centred);
    icon.setInterceptsMouseClicks (false, false);
}
} // namespace orvane::LockIcon
