/*
 * Hands a folder or web address to the desktop's own opener after checking it. Both public routes
 * meet in open, which builds a program-and-target command and gives it to the installed launcher,
 * or to launchWithoutShell when there is none. On Linux and BSD that finds the program on PATH and
 * starts it directly; elsewhere JUCE opens the target.
 */
#include "ExternalOpener.h"

#include <memory>
#include <vector>

#if JUCE_LINUX || JUCE_BSD
#include <unistd.h>
#endif

namespace orvane
{
namespace
{
constexpr auto openerProgram = "xdg-open";
constexpr auto webPrefix = "https://";
constexpr auto safeWebCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#@&=+,%";

#if JUCE_LINUX || JUCE_BSD
juce::File findOnPath (const juce::String& program)
{
    for (const auto& folder :
         juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
    {
        // Relative and empty PATH entries are skipped, so the working folder is not searched
        // through them.
        if (! juce::File::isAbsolutePath (folder))
            continue;

        const auto candidate = juce::File (folder).getChildFile (program);

        if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }

    return {};
}

// Started programs are kept until they end, so that each one is reaped and leaves no zombie.
bool launchWithoutShell (const juce::StringArray& command)
{
    static std::vector<std::unique_ptr<juce::ChildProcess>> running;

    // Ended programs are dropped only here, at the next launch, so the list does not grow with
    // each one started.
    std::erase_if (running, [] (const auto& process) { return ! process->isRunning(); });

    const auto program = findOnPath (command[0]);

    if (program == juce::File())
        return false;

    auto arguments = command;
    arguments.set (0, program.getFullPathName());

    auto process = std::make_unique<juce::ChildProcess>();

    // With flags of 0 neither output stream is captured, so there is no pipe to drain.
    if (! process->start (arguments, 0))
        return false;

    running.push_back (std::move (process));
    return true;
}
#else
// Elsewhere JUCE opens documents without a command shell.
bool launchWithoutShell (const juce::StringArray& command)
{
    return juce::Process::openDocument (command[1], {});
}
#endif
} // namespace

bool ExternalOpener::openFolder (const juce::File& folder)
{
    return folder.isDirectory() && open (folder.getFullPathName());
}

bool ExternalOpener::openWebAddress (const juce::String& address)
{
    return isSafeWebAddress (address) && open (address);
}

bool ExternalOpener::isSafeWebAddress (const juce::String& address)
{
    const auto rest = address.fromFirstOccurrenceOf (webPrefix, false, false);

    return address.startsWith (webPrefix) && rest.isNotEmpty() && ! rest.startsWithChar ('/')
           && address.containsOnly (safeWebCharacters);
}

bool ExternalOpener::open (const juce::String& target)
{
    const auto& launcher = currentLauncher();
    const juce::StringArray command { openerProgram, target };
    return launcher != nullptr ? launcher (command) : launchWithoutShell (command);
}

ExternalOpener::Launcher& ExternalOpener::currentLauncher()
{
    static Launcher launcher;
    return launcher;
}

ExternalOpener::ScopedLauncher::ScopedLauncher (Launcher replacement)
    : previous (std::exchange (currentLauncher(), std::move (replacement)))
{
}

ExternalOpener::ScopedLauncher::~ScopedLauncher()
{
    currentLauncher() = std::move (previous);
}
} // namespace orvane
