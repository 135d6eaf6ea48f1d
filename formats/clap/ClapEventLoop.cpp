/*
 * Lets the host's main thread run JUCE's event loop while attached is set. After attach, the
 * host's onTimer and onFd calls invoke the JUCE callbacks, so either service alone can drive the
 * loop. Changes in JUCE's descriptors go through synchroniseDescriptors, which compares them with
 * hostDescriptors, the set the host has accepted.
 */
#include "ClapEventLoop.h"

#include <poll.h>

namespace quorvel::clap
{
ClapEventLoop::ClapEventLoop (const ::clap::Host& h) : host (h)
{
    if (host.getExtension != nullptr)
    {
        timerSupport =
            static_cast<const ::clap::HostTimerSupport*> (host.getExtension (&host, ::clap::extTimerSupport));
        fdSupport =
            static_cast<const ::clap::HostPosixFdSupport*> (host.getExtension (&host, ::clap::extPosixFdSupport));
    }
}

ClapEventLoop::~ClapEventLoop()
{
    detach();
}

void ClapEventLoop::attach()
{
    if (attached)
        return;

    // Set before synchroniseDescriptors runs, which wants no descriptors while this is false.
    attached = true;
    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);

    if (timerSupport != nullptr && timerSupport->registerTimer != nullptr
        && ! timerSupport->registerTimer (&host, timerPeriodMs, &timerId))
        timerId = ::clap::invalidId;

    synchroniseDescriptors();
}

void ClapEventLoop::detach()
{
    if (! attached)
        return;

    attached = false;
    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);

    // A valid id implies a non-null timerSupport, since only registerTimer can supply one.
    if (timerId != ::clap::invalidId && timerSupport->unregisterTimer != nullptr)
        timerSupport->unregisterTimer (&host, timerId);

    timerId = ::clap::invalidId;
    // With attached now false the wanted set is empty, so this drops every remaining descriptor.
    synchroniseDescriptors();
}

void ClapEventLoop::onTimer (::clap::Id id)
{
    if (! attached || id != timerId)
        return;

    // Hosts that do not watch the descriptors still get every pending event handled here.
    for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        pollfd descriptor { fd, POLLIN, 0 };

        // The zero timeout keeps the host's main thread from waiting.
        if (::poll (&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN) != 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
    }
}

void ClapEventLoop::onFd (int fd)
{
    if (attached)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void ClapEventLoop::fdCallbacksChanged()
{
    synchroniseDescriptors();
}

void ClapEventLoop::synchroniseDescriptors()
{
    if (fdSupport == nullptr || fdSupport->registerFd == nullptr || fdSupport->unregisterFd == nullptr)
        return;

    std::set<int> wanted;

    if (attached)
        for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            wanted.insert (fd);

    // With 5 and 7 registered and 7 and 9 wanted, this removes 5, keeps 7, and the loop below adds
    // 9.
    for (auto it = hostDescriptors.begin(); it != hostDescriptors.end();)
    {
        if (wanted.count (*it) == 0)
        {
            fdSupport->unregisterFd (&host, *it);
            it = hostDescriptors.erase (it);
        }
        else
        {
            ++it;
        }
    }

    // A refused descriptor is not recorded, so the next call tries it again.
    for (auto fd : wanted)
        if (hostDescriptors.count (fd) == 0
            && fdSupport->registerFd (&host, fd, ::clap::posixFdRead | ::clap::posixFdError))
            hostDescriptors.insert (fd);
}
} // namespace quorvel::clap
