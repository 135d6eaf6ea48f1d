#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvane
{
/** The one way the kit opens things outside the plug-in: an existing folder in the file browser,
    or an https address in the web browser.

    JUCE's own openers (File::revealToUser, URL::launchInDefaultBrowser) hand the text to
    "/bin/sh -c" on Linux, where quotes, backticks or "$(...)" in a folder name or an address would
    run commands. Here the target is checked first and then handed, as one argument, to xdg-open,
    started directly (execvp) with no shell. Tests put their own launcher in place with a
    ScopedLauncher, so no test starts a program. Message thread only.
*/
class ExternalOpener
{
public:
    /** Opens the folder when it exists; false when it does not or nothing could be started. */
    static bool openFolder (const juce::File& folder);

    /** Opens the address when isSafeWebAddress accepts it; false otherwise or when nothing could be started. */
    static bool openWebAddress (const juce::String& address);

    /** "https://", a host, and nothing but letters, digits and - . _ ~ : / ? # @ & = + , % */
    static bool isSafeWebAddress (const juce::String& address);

    /** Starts a program from an argument list (program first); true when it started. */
    using Launcher = std::function<bool (const juce::StringArray& command)>;

    /** Launches through another launcher while it exists; launchers nest. */
    class ScopedLauncher
    {
    public:
        explicit ScopedLauncher (Launcher replacement);
        ~ScopedLauncher();

    private:
        Launcher previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedLauncher)
    };

private:
    static bool open (const juce::String& target);
    static Launcher& currentLauncher();
};
} // namespace orvane
