#include "ComboboxSubmenu.h"

#include "ExternalOpener.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace orvane
{
namespace
{
constexpr auto presetExtension = ".bvp";
constexpr auto initPresetName = "Init";

bool isPresetFileName (const juce::String& name)
{
    return name.endsWithIgnoreCase (presetExtension);
}

juce::String getFileNamePart (const juce::String& path)
{
    return path.substring (juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\')) + 1);
}

void sortByFileName (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(),
               [] (const juce::File& a, const juce::File& b)
               { return ComboboxSubmenu::compareFileNames (a.getFullPathName(), b.getFullPathName()) < 0; });
}

juce::Array<juce::File> listPresetFiles (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.removeIf ([] (const juce::File& file) { return ! isPresetFileName (file.getFileName()); });
    sortByFileName (files);
    return files;
}

bool holdsPresetEntry (const juce::File& folder)
{
    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        if (isPresetFileName (entry.getFileName()))
            return true;

    return false;
}

// The same for every way of reaching a folder (links, mounts): its device and file number.
juce::String getFolderIdentity (const juce::File& folder)
{
#if JUCE_WINDOWS
    return folder.getLinkedTarget().getFullPathName().toLowerCase();
#else
    struct stat info
    {
    };

    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return folder.getFullPathName();

    return juce::String ((juce::uint64) info.st_dev) + ":" + juce::String ((juce::uint64) info.st_ino);
#endif
}
} // namespace

ComboboxSubmenu::ComboboxSubmenu()
{
    addAndMakeVisible (label);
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
        currentId = -1;
        startTimer (deferredRebuildMilliseconds);
        return;
    }

    buildMenu();
}

void ComboboxSubmenu::timerCallback()
{
    stopTimer();
    buildMenu();
}

void ComboboxSubmenu::buildMenu()
{
    presetMenu.clear();
    presetPaths.clear();
    nextId = 1;

    juce::StringArray foldersOnPath;
    const auto addFolderWithItems = [&] (const juce::File& folder)
    {
        foldersOnPath.add (getFolderIdentity (folder));
        addFolderToMenu (presetMenu, folder, foldersOnPath);
        addPresetItems (presetMenu, folder);
        foldersOnPath.clear();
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
    presetMenu.addItem (openFolderId, "Open presets folder", true, false);
    menuBuilt = true;
}

void ComboboxSubmenu::buildMenuIfNeeded()
{
    if (! menuBuilt)
        buildMenu();
}

// Sub-folders first, each holding its own sub-folders and then its presets.
void ComboboxSubmenu::addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder,
                                       juce::StringArray& foldersOnPath)
{
    auto entries = folder.findChildFiles (juce::File::findDirectories, false, "*");
    sortByFileName (entries);

    for (auto entry : entries)
    {
        entry = entry.getLinkedTarget();

        if (! entry.isDirectory())
            continue;

        const auto name = entry.getFileName();

        if (! excludedFolderNames.isEmpty() && excludedFolderNames.contains (name))
            continue;

        if (skipFoldersWithoutPresets && ! holdsPresetEntry (entry))
            continue;

        // A link back to a folder on the way here would list it forever.
        const auto identity = getFolderIdentity (entry);

        if (foldersOnPath.contains (identity))
            continue;

        foldersOnPath.add (identity);

        juce::PopupMenu submenu;
        addFolderToMenu (submenu, entry, foldersOnPath);
        addPresetItems (submenu, entry);
        menu.addSubMenu (name, submenu, true);

        foldersOnPath.remove (foldersOnPath.size() - 1);
    }
}

void ComboboxSubmenu::addPresetItems (juce::PopupMenu& menu, const juce::File& folder)
{
    for (const auto& file : listPresetFiles (folder))
    {
        const auto id = nextId++;
        const auto path = file.getFullPathName();
        menu.addItem (id, getDisplayName (path), true, id == currentId);
        presetPaths.add (path);
    }
}

void ComboboxSubmenu::tickCurrentItem()
{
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

    return juce::File::isAbsolutePath (rootFolderOverride) ? juce::File (rootFolderOverride) : juce::File();
}

//==============================================================================
void ComboboxSubmenu::setShownPreset (const juce::String& path, bool showRawText, bool rebuildFirst)
{
    if (rebuildFirst)
        buildMenu();

    if (showRawText)
    {
        label.setText (path, juce::dontSendNotification);
        return;
    }

    if (path == initPresetName)
    {
        label.setText (initPresetName, juce::dontSendNotification);
        currentId = 1;
        return;
    }

#if JUCE_WINDOWS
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
    setShownPreset (getCurrentPresetPath(), false, true);
    sendChangeMessage();
}

void ComboboxSubmenu::selectNext()
{
    buildMenuIfNeeded();
    const auto id = currentId + 1;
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

    // A menu shown before the first build would be empty.
    buildMenuIfNeeded();

    presetMenu.showMenuAsync (getMenuOptions(),
                              [safeThis = SafePointer<ComboboxSubmenu> (this)] (int id)
                              {
                                  if (safeThis != nullptr && id != 0)
                                      safeThis->selectItem (id);
                              });
}

void ComboboxSubmenu::lookAndFeelChanged()
{
    presetMenu.setLookAndFeel (&getLookAndFeel());
}

void ComboboxSubmenu::resized()
{
    label.setBounds (getLocalBounds());
}
} // namespace orvane
