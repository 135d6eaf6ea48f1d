#pragma once

#include <juce_core/juce_core.h>

namespace orvane
{
/** The leading decimal integer of a text: optional leading blanks and a sign, then digits;
    anything after them is ignored and a text without digits reads as 0. Saturates at the
    limits of int instead of overflowing. */
int readLeadingInteger (const juce::String& text) noexcept;

/** The leading number of a text as JUCE reads it (String::getDoubleValue), narrowed to float. */
float readLeadingNumber (const juce::String& text) noexcept;
} // namespace orvane
