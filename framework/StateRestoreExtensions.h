#pragma once

namespace orvane
{
/** For format layers that can tell the host whether a state block was taken, which JUCE's
    setStateInformation cannot: a processor that also derives from this says so. Like JUCE's
    own client extensions, a format layer finds it with a dynamic_cast. */
class StateRestoreExtensions
{
public:
    virtual ~StateRestoreExtensions() = default;

    /** Restores a state as setStateInformation does; false, with nothing changed, when the
        block is not a whole state of this processor. */
    virtual bool restoreStateInformation (const void* data, int sizeInBytes) = 0;
};
} // namespace orvane
