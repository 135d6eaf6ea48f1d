#include "SafeXmlText.h"

#include "RegularFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace orvane
{
namespace
{
bool holdsText (const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    auto size = data.getSize();

    if (size >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes)))
        return size % 2 == 0;

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    return std::memchr (bytes, 0, size) == nullptr && isStrictUtf8 (bytes, size);
}
} // namespace

std::optional<juce::String> readXmlTextFile (const juce::File& file, juce::int64 maxBytes)
{
    if (maxBytes < 0)
        return {};

    // One byte more than allowed shows a file that is too large.
    const auto data = readRegularFileStart (file, (size_t) maxBytes + 1);

    if (! data.has_value() || (juce::int64) data->getSize() > maxBytes || ! holdsText (*data))
        return {};

    return juce::String::createStringFromData (data->getData(), (int) data->getSize());
}

bool isStrictUtf8 (const char* bytes, size_t numBytes) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    const auto* end = p + numBytes;

    while (p < end)
    {
        const auto lead = *p++;

        if (lead == 0)
            return false;

        if (lead < 0x80)
            continue;

        int extra = 0;
        unsigned char low = 0x80, high = 0xbf; // allowed range of the first continuation byte

        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead == 0xe0)
        {
            extra = 2;
            low = 0xa0;
        }
        else if (lead == 0xed)
        {
            extra = 2;
            high = 0x9f;
        }
        else if (lead >= 0xe1 && lead <= 0xef)
            extra = 2;
        else if (lead == 0xf0)
        {
            extra = 3;
            low = 0x90;
        }
        else if (lead >= 0xf1 && lead <= 0xf3)
            extra = 3;
        else if (lead == 0xf4)
        {
            extra = 3;
            high = 0x8f;
        }
        else
            return false;

        if (end - p < extra || *p < low || *p > high)
            return false;

        for (int i = 0; i < extra; ++i, ++p)
            if ((*p & 0xc0) != 0x80)
                return false;
    }

    return true;
}

int findXmlDepth (const char* text, size_t numBytes, int limit) noexcept
{
    const std::string_view xml (text, numBytes);
    int depth = 0, deepest = 0;

    const auto skipPast = [&xml] (size_t from, std::string_view end)
    {
        const auto found = xml.find (end, from);
        return found == std::string_view::npos ? xml.size() : found + end.size();
    };

    for (size_t i = xml.find ('<'); i < xml.size(); i = xml.find ('<', i))
    {
        const auto next = i + 1 < xml.size() ? xml[i + 1] : '\0';

        if (xml.substr (i, 4) == "<!--")
        {
            i = skipPast (i + 4, "-->");
        }
        else if (next == '?' || next == '!')
        {
            i = skipPast (i + 2, ">");
        }
        else if (next == '/')
        {
            depth = std::max (0, depth - 1); // a stray end tag never hides deeper nesting after it
            i = skipPast (i + 2, ">");
        }
        else
        {
            if (++depth > limit)
                return depth;

            deepest = std::max (deepest, depth);

            // The start tag runs to the first '>' outside a quoted attribute value.
            auto quote = '\0';

            for (++i; i < xml.size() && (quote != '\0' || xml[i] != '>'); ++i)
            {
                if (quote == '\0' && (xml[i] == '"' || xml[i] == '\''))
                    quote = xml[i];
                else if (xml[i] == quote)
                    quote = '\0';
            }

            if (i < xml.size() && xml[i - 1] == '/')
                --depth;
        }
    }

    return deepest;
}

std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text)
{
    // A String made from bytes that are not UTF-8 makes JUCE's parser read past its end.
    const auto numBytes = text.getNumBytesAsUTF8();

    if (numBytes > (size_t) maxXmlTextBytes || ! isStrictUtf8 (text.toRawUTF8(), numBytes))
        return {};

    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY"))
        return {};

    if (findXmlDepth (text.toRawUTF8(), numBytes, maxXmlDepth) > maxXmlDepth)
        return {};

    // JUCE's parser never returns from some processing instructions and CDATA inside an element;
    // the documents read here have neither, only the declaration at the start.
    const auto body =
        text.trimStart().startsWith ("<?xml") ? text.trimStart().fromFirstOccurrenceOf ("?>", false, false) : text;
    if (body.contains ("<?") || body.contains ("<![CDATA["))
        return {};

    // JUCE's parser accepts a document cut off inside its root element; a whole document
    // ends with the closing bracket of its root.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    juce::XmlDocument document (text);
    document.setEmptyTextElementsIgnored (true);
    auto element = document.getDocumentElement();

    if (document.getLastParseError().isNotEmpty())
        return {};

    return element;
}
} // namespace orvane
