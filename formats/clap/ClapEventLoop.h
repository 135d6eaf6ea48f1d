#pragma once

#include "ClapAbi.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <set>

namespace quorvel::clap
{
/**
    Drives JUCE's message loop from the host's main thread while an editor exists: a timer of
    the host's timer support and every file descriptor JUCE's event loop watches (its message
    queue and the X11 connection), kept in step with the host's POSIX fd support.
*/
class ClapEventLoop : private juce::LinuxEventLoopInternal::Listener
{
public:
    explicit ClapEventLoop (const ::clap::Host& host);
    ~ClapEventLoop() override;

    /** Registers the timer and the descriptors with the host; main thread. */
    void attach();

    /** Unregisters everything that attach registered; main thread. */
    void detach();

    void onTimer (::clap::Id timerId);
    void onFd (int fd);

    static constexpr std::uint32_t timerPeriodMs = 16;

private:
    void fdCallbacksChanged() override;
    void synchroniseDescriptors();

    const ::clap::Host& host;
    const ::clap::HostTimerSupport* timerSupport = nullptr;
    const ::clap::HostPosixFdSupport* fdSupport = nullptr;

    bool attached = false;
    ::clap::Id timerId = ::clap::invalidId;
    std::set<int> hostDescriptors;

    JUCE_DECLARE_NON_COPYABLE (ClapEventLoop)
};
} // namespace quorvel::clap
