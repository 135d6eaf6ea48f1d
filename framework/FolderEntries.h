#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace orvane
{
/** The file of a name inside a folder, joined as it stands. juce::File::getChildFile reads a
    name that starts with '~' as a home folder and one made of dots as a way up; a name read
    from a listing is neither. */
juce::File joinName (const juce::File& folder, const juce::String& name);

/** One entry read from a folder. */
struct FolderEntry
{
    juce::File file;
    bool isFolder = false; // a folder, or a link to one
};

/** The entries directly in a folder, at most maximumEntries of them, in no particular order.
    Names that are not well-formed UTF-8 are left out: decoded leniently they would name another
    file (an overlong "/" reads as a folder separator). Nothing for a folder that cannot be read. */
juce::Array<FolderEntry> listFolderEntries (const juce::File& folder, int maximumEntries);

/** The folder itself when it exists, else its nearest existing parent; File() for File(). */
juce::File findNearestExistingFolder (const juce::File& folder);

/** What stays the same however a folder is reached (through links, mounts): on Linux and macOS its
    device and file number. Nothing when it does not exist. */
using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>;
std::optional<FolderIdentity> findFolderIdentity (const juce::File& folder);
} // namespace orvane
