#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's web pages that the product opens, all https, and the links menu that lists them. */
namespace quorvel::links
{
/** The product's page, opened from the Options menu. */
inline constexpr const char* productPage = "https://www.brevantic.com/quorvel";

struct Link
{
    const char* label;
    const char* address;
    const char* icon; // an embedded SVG of the skin data, drawn in black
};

/** The links menu's items, top to bottom; a separator follows the first. */
inline constexpr Link menuLinks[] = {
    { "www.brevantic.com", "https://www.brevantic.com", "brevanticlogo_svg" },
    { "Join our Discord server", "https://discord.gg/brevantic", "discord_svg" },
    { "Follow us on Instagram", "https://www.instagram.com/brevantic", "instagram_svg" },
    { "Follow us on Bluesky", "https://bsky.app/profile/brevantic.com", "butterfly_svg" },
    { "Follow us on Facebook", "https://www.facebook.com/brevantic", "facebook_svg" },
    { "Watch us on Youtube", "https://www.youtube.com/@brevantic", "youtube_svg" },
};

/** The colour that the icons' black becomes in the menus. */
inline constexpr juce::uint32 iconColour = 0xff202020;

/** An embedded icon with its black in the colour; null when the resource is missing. */
std::unique_ptr<juce::Drawable> makeIcon (const char* resourceName, juce::Colour colour);

/** Clears the menu and fills it with the links; each item opens its address in the browser. */
void fillLinksMenu (juce::PopupMenu& menu);
} // namespace quorvel::links
