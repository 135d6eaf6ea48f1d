#pragma once

// A home folder of the tool's own for the run, so the user's settings and presets neither shape
// what the tool measures or draws nor receive what the editor saves, with the maker's
// notifications switched off. Made before JUCE starts, removed at the end.

#include "SettingsStore.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace quorvel::tools
{
class ScratchHome
{
public:
    explicit ScratchHome (const char* name)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (name, {}, false))
    {
        folder.getChildFile (".config").createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome() { folder.deleteRecursively(); }

    /** Switches the notifications check off in the maker-wide settings of this home. */
    static void switchNotificationsOff() { SettingsStore().setMakerFlag (SettingsKeys::notifications, false); }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScratchHome)
};
} // namespace quorvel::tools
