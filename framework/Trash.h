#pragma once

#include <juce_core/juce_core.h>

namespace orvane
{
/** Moves files to the desktop's trash, from where the user can restore them.

    On Windows and macOS this is the system's recycle bin or trash. Elsewhere it is the home
    trash that freedesktop.org desktops share: the file goes into Trash/files and a
    Trash/info/<name>.trashinfo beside it records its original path and the deletion date, so
    that desktops can list and restore it. The trash and its two folders are made when missing.
    juce::File::moveToTrash on Linux gives up when no trash folder exists and writes no info file.
*/
class Trash
{
public:
    /** Moves the file or folder to the trash; true when it is there and gone from its place. */
    static bool moveToTrash (const juce::File& file);

    /** The home trash: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash, each only when
        absolute; File() when neither is. Not used on Windows and macOS. */
    static juce::File getHomeTrashFolder();

    /** The text of an info file for a path deleted at a time (local time, to the second). */
    static juce::String makeTrashInfo (const juce::String& originalPath, juce::Time deletionTime);
};
} // namespace orvane
