#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>

namespace quorvel::testing
{
/** Sets an environment variable, or unsets it for nothing, while it exists; then puts back what was there. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, std::optional<juce::String> value) : name (variableName)
    {
        if (const auto* old = std::getenv (name))
            previous = juce::String (old);

        set (value);
    }

    ~ScopedEnvironment() { set (previous); }

private:
    void set (const std::optional<juce::String>& value)
    {
        if (value.has_value())
            ::setenv (name, value->toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

    const char* name;
    std::optional<juce::String> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironment)
};
} // namespace quorvel::testing
