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
} // namespace orvane
