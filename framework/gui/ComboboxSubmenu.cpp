/*
 * Lists preset files from disk as a nested popup menu and ties a label, a current id and the
 * menu's tick to the chosen one. A build walks the folders, handing out ids and storing paths
 * together, so an id is a position in presetPaths and may mean another preset after a rebuild. A
 * path therefore carries the choice across: selectItem turns the id into a path, setShownPreset
 * rebuilds and looks that path up again, and then the listeners are told. Builds run on request,
 * after a timer, or at first need through buildMenuIfNeeded.
 */
#include "ComboboxSubmenu.h"

#include "ExternalOpener.h"
#include "TopLevelWindows.h"

namespace orvane
{
namespace
{
constexpr auto presetExtension = ".bvp";
constexpr auto initPresetName = "Init";
constexpr auto initPresetFileName = "Init.bvp";

bool isPresetFileName (const juce::String& name)
{
    return name.endsWithIgnoreCase (presetExtension);
}

juce::String getFileNamePart (const juce::String& path)
{
    // Without a separator both searches give -1, so the part starts at 0 and is the whole text;
    // "C:\Kits/Kick 2.bvp" gives "Kick 2.bvp".
    return path.substring (juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\')) + 1);
}

void sortByFileName (juce::Array<FolderEntry>& entries)
{
    std::sort (entries.begin(), entries.end(),
               [] (const FolderEntry& a, const FolderEntry& b)
               { return ComboboxSubmenu::compareFileNames (a.file.getFullPathName(), b.file.getFullPathName()) < 0; });
}

bool holdsPresetEntry (const juce::Array<FolderEntry>& entries)
{
    return std::any_of (entries.begin(), entries.end(),
                        [] (const FolderEntry& entry) { return isPresetFileName (entry.file.getFileName()); });
}
} // namespace

ComboboxSubmenu::ComboboxSubmenu()
{
    addAndMakeVisible (label);
    // Clicks pass through the label so that this component's mouseDown gets them.
    label.setInterceptsMouseClicks (false, false);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (14.0f));
    label.setColour (juce::Label::textColourId, juce::Colour (0xffd2d2d2));

    presetMenu.setLookAndFeel (&getLookAndFeel());
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

ComboboxSubmenu::~ComboboxSubmenu()
{
    stopTimer();
    label.setLookAndFeel (nullptr);
}

//==============================================================================
void ComboboxSubmenu::rebuildMenu (bool deferred)
{
    if (deferred)
    {
        // -1 matches no listed preset, so getCurrentPresetPath gives an empty string although the
        // old menu and paths stay until the timer fires.
        currentId = -1;
        startTimer (deferredRebuildMilliseconds);
        return;
    }

    buildMenu();
}

void ComboboxSubmenu::timerCallback()
{
    // A juce::Timer repeats until it is stopped. Requests that arrive during the wait restart it
    // and end in a single build.
    stopTimer();
    buildMenu();
}

void ComboboxSubmenu::buildMenu()
{
    presetMenu.clear();
    presetPaths.clear();
    nextId = 1;

    // One scan serves the whole build, so a folder reached from two entries of folderList is
    // listed once, and all of them share one entry budget.
    BuildScan scan;
    const auto addFolderWithItems = [this, &scan] (const juce::File& folder)
    {
        if (! scan.firstVisit (folder))
            return;

        const auto entries = scan.list (folder);
        // Sub-folders must be added first, since ids follow the order of adding: with two presets
        // in a sub-folder and one beside it, the two get 1 and 2 and the last gets 3.
        addFolderToMenu (presetMenu, entries, scan);
        addPresetItems (presetMenu, entries);
    };

    if (folderList.isEmpty())
    {
        addFolderWithItems (getRootFolder());
    }
    else
    {
        for (const auto& folder : folderList)
            if (juce::File::isAbsolutePath (folder))
                addFolderWithItems (juce::File (folder));
    }

    presetMenu.addSeparator();
    // The budget of 20000 entries keeps the preset ids below this item's 99999.
    presetMenu.addItem (openFolderId, "Open presets folder", true, false);
    menuBuilt = true;
}

bool ComboboxSubmenu::BuildScan::firstVisit (const juce::File& folder)
{
    const auto identity = findFolderIdentity (folder);
    // The identity is remembered rather than the path, so two paths to the same folder count as
    // one; insert reports a repeat as false in second.
    return identity.has_value() && visited.insert (*identity).second;
}

juce::Array<FolderEntry> ComboboxSubmenu::BuildScan::list (const juce::File& folder)
{
    auto entries = listFolderEntries (folder, entriesLeft);
    // Each listing spends from the budget of the whole build, even where its folder is then left
    // out of the menu.
    entriesLeft -= entries.size();
    sortByFileName (entries);
    return entries;
}

void ComboboxSubmenu::buildMenuIfNeeded()
{
    if (! menuBuilt)
        buildMenu();
}

// Sub-folders first, each holding its own sub-folders and then its presets.
void ComboboxSubmenu::addFolderToMenu (juce::PopupMenu& menu, const juce::Array<FolderEntry>& entries, BuildScan& scan)
{
    for (const auto& entry : entries)
    {
        if (! entry.isFolder)
            continue;

        // A folder link stands for its target, under the target's name.
        const auto folder = entry.file.getLinkedTarget();
        const auto name = folder.getFileName();

        if (! excludedFolderNames.isEmpty() && excludedFolderNames.contains (name))
            continue;

        // Each folder once, however many links lead to it: a link back up would list forever,
        // and links that meet again would list their meeting folder once for every road to it.
        if (! scan.firstVisit (folder))
            continue;

        const auto folderEntries = scan.list (folder);

        // Only direct entries count here, so a folder whose presets all lie deeper is left out
        // together with its sub-folders.
        if (skipFoldersWithoutPresets && ! holdsPresetEntry (folderEntries))
            continue;

        juce::PopupMenu submenu;
        addFolderToMenu (submenu, folderEntries, scan);
        addPresetItems (submenu, folderEntries);
        menu.addSubMenu (name, std::move (submenu), true);
    }
}

void ComboboxSubmenu::addPresetItems (juce::PopupMenu& menu, const juce::Array<FolderEntry>& entries)
{
    for (const auto& entry : entries)
    {
        if (entry.isFolder || ! isPresetFileName (entry.file.getFileName()))
            continue;

        // The id and the path added below belong together: presetPaths[id - 1] is how an id is
        // resolved later.
        const auto id = nextId++;
        const auto path = entry.file.getFullPathName();
        // During a rebuild currentId may still follow the previous numbering; setShownPreset moves
        // the tick once it has looked up the path.
        menu.addItem (id, getDisplayName (path), true, id == currentId);
        presetPaths.add (path);
    }
}

void ComboboxSubmenu::tickCurrentItem()
{
    // The true makes the iterator descend into submenus. Separators and submenu headings have id
    // 0, so asking for a positive id keeps them unticked when no preset is current.
    for (juce::PopupMenu::MenuItemIterator iterator (presetMenu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        item.isTicked = currentId > 0 && item.itemID == currentId;
    }
}

juce::File ComboboxSubmenu::getRootFolder() const
{
    if (rootFolderOverride.isEmpty())
        return settings.getPresetsFolder();

    // juce::File expects an absolute path, so a relative override becomes an empty File instead of
    // being resolved against some working folder.
    return juce::File::isAbsolutePath (rootFolderOverride) ? juce::File (rootFolderOverride) : juce::File();
}

//==============================================================================
void ComboboxSubmenu::setShownPreset (const juce::String& path, bool showRawText, bool rebuildFirst)
{
    // Rebuilding has to come before the lookups below, because it can renumber the presets.
    if (rebuildFirst)
        buildMenu();

    if (showRawText)
    {
        label.setText (path, juce::dontSendNotification);
        return;
    }

    if (path == initPresetName)
    {
        // The Init preset's own entry, when the root folder holds one.
        buildMenuIfNeeded();
        label.setText (initPresetName, juce::dontSendNotification);
        // indexOf gives -1 for a path that is not listed, which becomes id 0; a path at index 2
        // becomes id 3.
        currentId = presetPaths.indexOf (joinName (getRootFolder(), initPresetFileName).getFullPathName()) + 1;
        tickCurrentItem();
        return;
    }

#if JUCE_WINDOWS
    // The lookup compares whole strings, and listed paths hold backslashes on Windows.
    const auto platformPath = path.replaceCharacter ('/', '\\');
#else
    const auto& platformPath = path;
#endif

    if (juce::File::isAbsolutePath (platformPath) && juce::File (platformPath).existsAsFile())
    {
        // The ids are only known once the menu has been built, and a build may have renumbered.
        buildMenuIfNeeded();
        label.setText (getDisplayName (platformPath), juce::dontSendNotification);
        currentId = presetPaths.indexOf (platformPath) + 1;
        tickCurrentItem();
    }
    else
    {
        label.setText (getDisplayName (platformPath), juce::dontSendNotification);
    }

    buildMenuIfNeeded();
}

void ComboboxSubmenu::selectItem (int id)
{
    if (id == openFolderId)
    {
        ExternalOpener::openFolder (getRootFolder());
        return;
    }

    buildMenuIfNeeded();
    currentId = id;
    // The path is read with the old numbering before the call rebuilds the menu. If a new file now
    // sorts ahead, preset 3 comes back as 4 and is still the same file.
    setShownPreset (getCurrentPresetPath(), false, true);
    sendChangeMessage();
}

void ComboboxSubmenu::selectNext()
{
    buildMenuIfNeeded();
    const auto id = currentId + 1;
    // With three presets nextId is 4: a step from 3 gives 4 and wraps to 1, and selectPrevious
    // from 1 reaches 0 and wraps to 3.
    selectItem (id >= nextId ? 1 : id);
}

void ComboboxSubmenu::selectPrevious()
{
    buildMenuIfNeeded();
    const auto id = currentId - 1;
    selectItem (id <= 0 ? nextId - 1 : id);
}

juce::String ComboboxSubmenu::getCurrentPresetPath() const
{
    return currentId > 0 && currentId < nextId ? presetPaths[currentId - 1] : juce::String();
}

void ComboboxSubmenu::setMenuLookAndFeel (juce::LookAndFeel* newLookAndFeel)
{
    label.setLookAndFeel (newLookAndFeel);
    presetMenu.setLookAndFeel (newLookAndFeel);
}

//==============================================================================
int ComboboxSubmenu::compareFileNames (const juce::String& firstPath, const juce::String& secondPath)
{
    return getFileNamePart (firstPath).compareNatural (getFileNamePart (secondPath), false);
}

juce::String ComboboxSubmenu::getDisplayName (const juce::String& path)
{
    const auto name = getFileNamePart (path);

    if (name.length() == path.length())
        return path.upToLastOccurrenceOf (".", false, false);

    const auto dot = name.lastIndexOfChar ('.');
    // Testing for more than 0 covers both a missing dot (-1) and a leading one: "/kits/.hidden"
    // stays ".hidden", while "/kits/a.b.bvp" shows "a.b".
    return dot > 0 ? name.substring (0, dot) : name;
}

//==============================================================================
juce::PopupMenu::Options ComboboxSubmenu::getMenuOptions()
{
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withMinimumWidth (getWidth())
        .withMaximumNumColumns (2)
        .withStandardItemHeight (menuItemHeight);
}

void ComboboxSubmenu::mouseDown (const juce::MouseEvent&)
{
    if (clickAction != nullptr)
    {
        clickAction();
        return;
    }

    // Without a display (and on X11 a window manager) JUCE's menu window would take the host down.
    if (! canShowTopLevelWindows())
        return;

    // A menu shown before the first build would be empty.
    buildMenuIfNeeded();

    presetMenu.showMenuAsync (getMenuOptions(),
                              [safeThis = SafePointer<ComboboxSubmenu> (this)] (int id)
                              {
                                  // The menu reports 0 when it is dismissed without a choice, and
                                  // this component may have been deleted while it was open.
                                  if (safeThis != nullptr && id != 0)
                                      safeThis->selectItem (id);
                              });
}

void ComboboxSubmenu::lookAndFeelChanged()
{
    // A PopupMenu is not a child component and inherits no look-and-feel, so a change has to be
    // handed on.
    presetMenu.setLookAndFeel (&getLookAndFeel());
}

void ComboboxSubmenu::resized()
{
    label.setBounds (getLocalBounds());
}
} // namespace orvane
