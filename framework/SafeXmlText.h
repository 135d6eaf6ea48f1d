#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace orvane
{
/** The largest XML text file that readXmlTextFile accepts by default. */
constexpr juce::int64 maxXmlTextBytes = 1024 * 1024;

/** True when the path names a regular file (after following links) that this process may read.
    FIFOs, devices and directories are never regular files; nothing is opened to find out. */
bool isReadableRegularFile (const juce::File& file);

/** True for well-formed UTF-8 without NUL bytes: no overlong forms, surrogates or values above
    U+10FFFF. JUCE's string classes accept some malformed sequences and then overrun their buffers. */
bool isStrictUtf8 (const char* bytes, size_t numBytes) noexcept;

/** The text of a regular file of at most maxBytes bytes: UTF-8 (a byte-order mark is skipped)
    or UTF-16 with a byte-order mark. Gives nothing for anything else: a missing file, a FIFO,
    a device, a directory, a file that is too large or that does not hold text. Never blocks
    on a special file. */
std::optional<juce::String> readXmlTextFile (const juce::File& file, juce::int64 maxBytes = maxXmlTextBytes);

/** Parses XML text into its document element, as juce::XmlDocument parses a file, but refuses
    any text with a document type or entity declaration, so a document can neither make the
    parser read another file nor expand entities. Gives null for those and for text that is
    not well-formed XML. */
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);
} // namespace orvane
