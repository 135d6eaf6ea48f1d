#pragma once

#include "FolderEntries.h"
#include "SettingsStore.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

namespace orvane
{
/** The preset selector: a label with the current preset's name that opens a menu of the preset
    files on disk when clicked, one submenu per folder, and last an item that opens the presets
    folder in the file browser.

    Every preset listed gets an id, 1, 2, 3 ... depth-first: within a folder its sub-folders'
    presets (each in order, its own sub-folders first) come before its own, so the root folder's
    own presets come last. Listings are in natural order ignoring case ("Kick 2" before "Kick 10"),
    preset files are those whose name ends in ".bvp" in any case, and folder links are followed.
    Each folder is listed once per build, where the depth-first walk first reaches it, however
    many links lead to it, so a build takes time in proportion to the entries on disk; past
    maximumScannedEntries entries read the build ends with what it has. Names that are not
    well-formed UTF-8 are left out. Every selection rebuilds the menu from disk.

    Change listeners hear of every selection except "Open presets folder", asynchronously: several
    selections may reach them as one, and they read getCurrentPresetPath.

    Message thread only; each build lists the folders on the calling thread.
*/
class ComboboxSubmenu : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    ComboboxSubmenu();
    ~ComboboxSubmenu() override;

    static constexpr int openFolderId = 99999;
    static constexpr int deferredRebuildMilliseconds = 1000;
    static constexpr int menuItemHeight = 24;

    /** The most directory entries one build reads; a menu of more could not be used anyway. */
    static constexpr int maximumScannedEntries = 20000;

    /** Builds the menu from disk now, or (deferred) forgets the current id at once and builds it later. */
    void rebuildMenu (bool deferred);

    /** Shows a preset's name and takes its id when it is listed. "Init" shows "Init" with the id
        of the root folder's Init.bvp (0 without one); with showRawText the path is shown as it is. */
    void setShownPreset (const juce::String& path, bool showRawText, bool rebuildFirst);

    /** What a menu choice does: shows the preset with that id and tells the listeners, or opens
        the presets folder (openFolderId). An id without a preset shows nothing. */
    void selectItem (int id);

    /** Steps to the next or previous preset, wrapping round at either end. */
    void selectNext();
    void selectPrevious();

    /** The full path of the shown preset, or an empty string when it has no id. */
    juce::String getCurrentPresetPath() const;

    /** The look-and-feel of the label and the menu. */
    void setMenuLookAndFeel (juce::LookAndFeel* newLookAndFeel);

    /** Natural order, ignoring case, of two paths' file names. */
    static int compareFileNames (const juce::String& firstPath, const juce::String& secondPath);

    /** The name a path shows: its file name without the part from the last dot (a leading dot
        does not count). Both '/' and '\' end a folder name, so stored Windows paths read too. */
    static juce::String getDisplayName (const juce::String& path);

    const juce::PopupMenu& getMenu() const noexcept { return presetMenu; }
    juce::PopupMenu::Options getMenuOptions();
    juce::String getShownText() const { return label.getText(); }
    int getCurrentId() const noexcept { return currentId; }
    int getNextId() const noexcept { return nextId; }
    bool isMenuBuilt() const noexcept { return menuBuilt; }

    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;
    void resized() override;

    // Kit options; this product sets none of them.
    std::function<void()> clickAction;     // runs instead of showing the menu
    juce::String rootFolderOverride;       // listed instead of the presets folder
    juce::StringArray excludedFolderNames; // sub-folder names left out (compared with case)
    bool skipFoldersWithoutPresets = false;
    juce::StringArray folderList; // folders listed one after another instead of the presets folder

private:
    void timerCallback() override;
    void buildMenu();
    void buildMenuIfNeeded();

    // What one build has seen: the folders it has listed and the entries it may still read.
    struct BuildScan
    {
        bool firstVisit (const juce::File& folder); // false for a folder seen before or missing
        juce::Array<FolderEntry> list (const juce::File& folder);

        std::set<FolderIdentity> visited;
        int entriesLeft = maximumScannedEntries;
    };

    void addFolderToMenu (juce::PopupMenu& menu, const juce::Array<FolderEntry>& entries, BuildScan& scan);
    void addPresetItems (juce::PopupMenu& menu, const juce::Array<FolderEntry>& entries);
    void tickCurrentItem();
    juce::File getRootFolder() const;

    bool menuBuilt = false;
    juce::Label label;
    juce::PopupMenu presetMenu;
    juce::StringArray presetPaths; // the preset with id n is at n - 1
    int nextId = 1;
    int currentId = 0; // 0 when no preset is known, -1 while a deferred rebuild is pending
    SettingsStore settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboboxSubmenu)
};
} // namespace orvane
