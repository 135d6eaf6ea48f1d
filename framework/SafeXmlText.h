#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace orvane
{
/** The largest XML text file that readXmlTextFile accepts by default. */
constexpr juce::int64 maxXmlTextBytes = 1024 * 1024;

/** The deepest element nesting that parseXmlText accepts. The documents read here nest one or
    two levels; JUCE's parser recurses once per level and runs out of stack a few thousand deep. */
constexpr int maxXmlDepth = 8;

/** True for well-formed UTF-8 without NUL bytes: no overlong forms, surrogates or values above
    U+10FFFF. JUCE's string classes accept some malformed sequences and then overrun their buffers. */
bool isStrictUtf8 (const char* bytes, size_t numBytes) noexcept;

/** The text of a regular file of at most maxBytes bytes: UTF-8 (a byte-order mark is skipped)
    or UTF-16 with a byte-order mark. Gives nothing for anything else: a missing file, a FIFO,
    a device, a directory, a file that is too large or that does not hold text. Never blocks
    on a special file. */
std::optional<juce::String> readXmlTextFile (const juce::File& file, juce::int64 maxBytes = maxXmlTextBytes);

/** The deepest element nesting in XML text (0 for none), found without parsing it; counting
    stops at the first element deeper than limit. Comments, declarations and quoted attribute
    values are skipped. */
int findXmlDepth (const char* text, size_t numBytes, int limit) noexcept;

/** Parses XML text into its document element, as juce::XmlDocument parses a file, but refuses
    any text with a document type or entity declaration, so a document can neither make the
    parser read another file nor expand entities, and any text nested deeper than maxXmlDepth.
    Gives null for those and for text that is not well-formed XML. */
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);
} // namespace orvane
