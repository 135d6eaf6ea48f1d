#include "RealtimeModifiers.h"

namespace orvane
{
RealtimeModifiers::Source& RealtimeModifiers::currentSource()
{
    static Source source;
    return source;
}

juce::ModifierKeys RealtimeModifiers::get()
{
    const auto& source = currentSource();
    return source != nullptr ? source() : juce::ComponentPeer::getCurrentModifiersRealtime();
}

RealtimeModifiers::ScopedSource::ScopedSource (Source replacement)
    : previous (std::exchange (currentSource(), std::move (replacement)))
{
}

RealtimeModifiers::ScopedSource::~ScopedSource()
{
    currentSource() = std::move (previous);
}
} // namespace orvane
