/*
 * Turns the link table into popup menu items, each with a recoloured icon and an action that opens
 * its address.
 */
#include "ProductLinks.h"

#include "ExternalOpener.h"
#include "SkinData.h"

namespace quorvel::links
{
std::unique_ptr<juce::Drawable> makeIcon (const char* resourceName, juce::Colour colour)
{
    int size = 0;
    const auto* data = SkinData::getNamedResource (resourceName, size);
    auto icon = data != nullptr ? juce::Drawable::createFromImageData (data, (size_t) size) : nullptr;

    // An unknown name or undecodable data yields null, and the menu item then has no image.
    if (icon != nullptr)
        icon->replaceColour (juce::Colours::black, colour);

    return icon;
}

void fillLinksMenu (juce::PopupMenu& menu)
{
    menu.clear();

    for (const auto& link : menuLinks)
    {
        juce::PopupMenu::Item item (link.label);
        item.setImage (makeIcon (link.icon, juce::Colour (iconColour)));
        item.setAction ([address = juce::String (link.address)] { orvane::ExternalOpener::openWebAddress (address); });
        menu.addItem (std::move (item));

        // Compares addresses, so the loop variable must stay a reference.
        if (&link == std::begin (menuLinks))
            menu.addSeparator();
    }
}
} // namespace quorvel::links
