/*
 * Reads a number from the start of a text: the integer digit by digit in 64 bits, the float
 * through JUCE.
 */
#include "TextNumbers.h"

#include <limits>

namespace orvane
{
int readLeadingInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = (*p == '-');
        ++p;
    }

    constexpr juce::int64 limit = std::numeric_limits<int>::max();
    juce::int64 magnitude = 0;

    while (p.isDigit())
    {
        // Capping at 2147483648 stops long digit runs overflowing 64 bits, yet still lets
        // -2147483648 through; the positive value is clamped below.
        magnitude = juce::jmin (limit + 1, magnitude * 10 + (*p - '0'));
        ++p;
    }

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), limit, value);
}

float readLeadingNumber (const juce::String& text) noexcept
{
    return (float) text.getDoubleValue();
}
} // namespace orvane
