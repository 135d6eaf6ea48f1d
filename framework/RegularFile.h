#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace orvane
{
/** True when the file is a regular file (after following links) that this process may read.
    FIFOs, devices and directories are never regular files; nothing is opened to find out.
    Every check of a file the user or another program may have put in place goes through it. */
bool isReadableRegularFile (const juce::File& file);

/** Up to maxBytes bytes from the start of a readable regular file (all of it when it is
    shorter). Gives nothing for anything else or when the file cannot be read. Never blocks on
    a special file, also when the path is replaced by one between the check and the read. */
std::optional<juce::MemoryBlock> readRegularFileStart (const juce::File& file, size_t maxBytes);

/** A file found inside a folder: a regular file, or a link to anything but a folder. */
struct FileInFolder
{
    juce::File file;           // in the resolved folder it lies in; a link is the link itself
    juce::String relativePath; // its path below the resolved folder
};

/** The file that an absolute path names, when the folder it lies in is the folder or one inside
    it once both are resolved (every link and ".."). A link of the last name stays the link,
    wherever it leads: it is what the folder holds. Nothing for a relative or missing path, a
    special file, a folder or a link to one, or a path that ".." or a folder link leads out of
    the folder. */
std::optional<FileInFolder> findFileInFolder (const juce::File& folder, const juce::String& path);
} // namespace orvane
