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

/** A regular file found inside a folder, with every link and ".." of both paths resolved. */
struct FileInFolder
{
    juce::File file;           // the resolved file
    juce::String relativePath; // its path below the resolved folder
};

/** The regular file that an absolute path names, when it still lies inside the folder once both
    are resolved; nothing for a relative or missing path, a special file, the folder itself, or
    a path that ".." or a link leads out of the folder. */
std::optional<FileInFolder> findRegularFileInFolder (const juce::File& folder, const juce::String& path);
} // namespace orvane
