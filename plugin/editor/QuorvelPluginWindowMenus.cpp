// The main window's preset bar actions (previous, next, save, delete, randomiser) and its two
// menus: the Options menu with its settings, export, clipboard, appearance and window size, and
// the links menu.
#include "QuorvelPluginWindow.h"

#include "ExternalOpener.h"
#include "FolderEntries.h"
#include "ProductLinks.h"
#include "QuorvelEditor.h"
#include "QuorvelProcessor.h"
#include "Randomizer.h"
#include "RegularFile.h"
#include "TopLevelWindows.h"
#include "Trash.h"

namespace
{
using Index = quorvel::parameters::Index;
using Flags = juce::FileBrowserComponent::FileChooserFlags;

// With warnAboutOverwriting the chooser itself asks about an existing file, but only for the name
// as typed; savePresetChosen asks again when adding the extension leads to another file.
constexpr int saveFlags = Flags::saveMode | Flags::canSelectFiles | Flags::warnAboutOverwriting;
constexpr int folderFlags = Flags::openMode | Flags::canSelectDirectories;

constexpr auto presetPattern = "*.bvp";
constexpr auto presetExtension = ".bvp";
constexpr auto userFolderName = "User";
// This is searched for in a path already turned to lower case, so it has to stay in lower case
// itself.
constexpr auto factoryWord = "factory"; // presets in a factory folder are saved as the user's own

constexpr auto exportPrefix = "Quorvel-Bounce";
constexpr auto exportSuffix = ".wav";

// Dialog texts.
constexpr auto savePresetTitle = "Save Preset";
constexpr auto savePresetErrorTitle = "Preset was not saved!";
constexpr auto overwriteTitle = "File already exists";
constexpr auto overwriteQuestion = "There's already a file called: ";
constexpr auto overwriteQuestionEnd = "\n\nAre you sure you want to overwrite it?";
constexpr auto deletePresetTitle = "Delete Preset";
constexpr auto deletePresetQuestion = "Do you want to trash the preset ";
constexpr auto notAPresetText = "Only a preset file inside the presets folder can be moved to the trash.";
constexpr auto notTrashedText = "The preset could not be moved to the trash:\n";
constexpr auto exportTitle = "Export WAV File";
constexpr auto exportPattern = "*.wav";
constexpr auto customFolderTitle = "Set Custom Sample Folder";

// Options menu texts.
constexpr auto clipboardTitle = "Clipboard Actions";
constexpr auto copyStateLabel = "Copy to Clipboard";
constexpr auto pasteStateLabel = "Paste from Clipboard";
constexpr auto notificationsLabel = "Notifications";
constexpr auto leftHandedLabel = "Swap Mouse Buttons";
constexpr auto accelerateLabel = "OpenGL Rendering";
constexpr auto appearanceTitle = "Skin & Appearance";
constexpr auto brightnessTitle = "Brightness";
constexpr auto contrastTitle = "Contrast";
constexpr auto windowSizeTitle = "Window Size";
constexpr auto smallSizeLabel = "Small";
constexpr auto normalSizeLabel = "Standard";
constexpr auto largeSizeLabel = "Big";
constexpr auto webPageLabel = "Visit Website";
constexpr auto aboutLabel = "About";

// The value is both what the menu stores in the processor and what it later compares for the tick,
// while the label is display text only.
struct Step
{
    const char* label;
    float value;
};

constexpr Step appearanceSteps[] = {
    { "-30%", -0.30f }, { "-25%", -0.25f }, { "-20%", -0.20f }, { "-15%", -0.15f }, { "-10%", -0.10f },
    { "-5%", -0.05f },  { "0%", 0.0f },     { "+5%", 0.05f },   { "+10%", 0.10f },  { "+15%", 0.15f },
    { "+20%", 0.20f },  { "+25%", 0.25f },  { "+30%", 0.30f },
};

/** A preset file name: the name as it is when it ends in the preset extension, else with it
    added (an empty name stays empty). */
juce::String withPresetExtension (const juce::String& name)
{
    // On a case-sensitive file system "Bass.BVP" does not count as having the extension and
    // becomes "Bass.BVP.bvp"; elsewhere it is left alone.
    const auto hasExtension = juce::File::areFileNamesCaseSensitive() ? name.endsWith (presetExtension)
                                                                       : name.endsWithIgnoreCase (presetExtension);
    return name.isEmpty() || hasExtension ? name : name + presetExtension;
}

juce::File absoluteFile (const juce::String& path)
{
    // Existence is not checked here, so a file that has since been removed still yields its name
    // and its parent folder.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

using SafeWindow = juce::Component::SafePointer<QuorvelPluginWindow>;

/** A menu item's action: it runs after the menu has closed, when the window may be gone. */
std::function<void()> whileExists (QuorvelPluginWindow& window, std::function<void (QuorvelPluginWindow&)> action)
{
    return [safe = SafeWindow (&window), action = std::move (action)]
    {
        // The safe pointer turns null when the window is deleted, and a late click then does
        // nothing.
        if (safe != nullptr)
            action (*safe);
    };
}

/** A file dialog's answer, handed to the window while it exists. */
std::function<void (const juce::File&)> fileAnswer (QuorvelPluginWindow& window,
                                                    void (QuorvelPluginWindow::*handler) (const juce::File&))
{
    return [safe = SafeWindow (&window), handler] (const juce::File& chosen)
    {
        if (safe != nullptr)
            (safe.getComponent()->*handler) (chosen);
    };
}

/** The preset file a path names, when it is a preset inside the presets folder once resolved; a
    preset listed through a link is that link. */
std::optional<orvane::FileInFolder> findDeletablePreset (const juce::File& presetsFolder, const juce::String& path)
{
    auto preset = orvane::findFileInFolder (presetsFolder, path);

    // Case is ignored here on each platform, unlike in withPresetExtension, so a preset listed as
    // "Bass.BVP" can be deleted on a case-sensitive file system too.
    if (preset.has_value() && ! preset->file.getFileName().endsWithIgnoreCase (presetExtension))
        return {};

    return preset;
}
} // namespace

//==============================================================================
void QuorvelPluginWindow::selectPreviousPreset()
{
    presetBox.selectPrevious();
}

void QuorvelPluginWindow::selectNextPreset()
{
    presetBox.selectNext();
}

void QuorvelPluginWindow::chooseSavePresetFile()
{
    const auto current = presetBox.getCurrentPresetPath();
    const auto currentFile = absoluteFile (current);
    // Without a full path for the current preset, the selector's text serves as the suggested
    // name. When that is empty too, the name stays empty and the chooser opens on the folder
    // alone.
    const auto name = withPresetExtension (currentFile != juce::File() ? currentFile.getFileName()
                                                                        : presetBox.getShownText());

    // The chooser opens inside the user's folder, so it is made first; where it cannot be made
    // (a file stands in its place) the presets folder itself is offered.
    const auto presetsFolder = settings.getPresetsFolder();
    auto folder = presetsFolder.getChildFile (userFolderName);

    if (! folder.createDirectory().wasOk())
        folder = presetsFolder;

    auto start = name.isNotEmpty() ? orvane::joinName (folder, name) : folder;

    // A preset that exists outside a factory path is offered in its own place, ready to be
    // overwritten. The word is looked for in the whole path: Factory/Kick.bvp is offered as
    // User/Kick.bvp, while an existing User/Deep/Kick.bvp is offered where it stands.
    if (! current.toLowerCase().contains (factoryWord) && currentFile.existsAsFile())
        start = currentFile;

    dialogs->chooseFile ({ savePresetTitle, start, presetPattern, saveFlags },
                         fileAnswer (*this, &QuorvelPluginWindow::savePresetChosen));
}

void QuorvelPluginWindow::savePresetChosen (const juce::File& chosen)
{
    // An empty path is a dialog closed without a choice. It has to be caught before the name is
    // put together below.
    if (chosen.getFullPathName().isEmpty())
        return;

    // A name typed without the extension gets it, as the system's own save dialogs give it; the
    // chooser only asked about overwriting the name as typed.
    const auto file = orvane::joinName (chosen.getParentDirectory(), withPresetExtension (chosen.getFileName()));

    // If "Kick" is typed and Kick.bvp exists, the chooser has only asked about "Kick", so the
    // question is put here. When the name was not changed, the chooser's own question is enough
    // and no second one appears.
    if (file != chosen && file.exists())
    {
        dialogs->askOkCancel (juce::MessageBoxIconType::WarningIcon, overwriteTitle,
                              overwriteQuestion + file.getFileName() + overwriteQuestionEnd,
                              [safe = SafeWindow (this), file] (int result)
                              {
                                  // The question is answered later, so the file is captured by
                                  // value and the window is checked first. A result of 0 means
                                  // cancel, and nothing is written.
                                  if (safe != nullptr && result != 0)
                                      safe->savePresetFile (file);
                              });
        return;
    }

    savePresetFile (file);
}

void QuorvelPluginWindow::savePresetFile (const juce::File& file)
{
    const auto path = file.getFullPathName();

    // savePreset reports failure through a text and success through an empty one. On failure the
    // method leaves before the selector and the current path are changed, so both keep naming the
    // earlier preset.
    if (const auto error = processor.savePreset (path); error.isNotEmpty())
    {
        dialogs->showMessage (juce::MessageBoxIconType::NoIcon, savePresetErrorTitle, error);
        return;
    }

    // The selector and the processor each hold the current preset's path, so both are set to the
    // saved file.
    presetBox.setShownPreset (path, false, true);
    processor.setCurrentPresetPath (path);
}

void QuorvelPluginWindow::confirmDeletePreset()
{
    // The answer acts on the preset the question names, whatever the selector shows by then.
    const auto path = presetBox.getCurrentPresetPath();

    // Nothing shown (as after a deletion): nothing to ask about.
    if (path.isEmpty())
        return;

    dialogs->askOkCancel (juce::MessageBoxIconType::QuestionIcon, deletePresetTitle,
                          juce::String (deletePresetQuestion) + orvane::ComboboxSubmenu::getDisplayName (path) + "?",
                          [safe = SafeWindow (this), path] (int result)
                          {
                              // The result is handed on unchecked; deletePresetConfirmed sorts out
                              // a cancel.
                              if (safe != nullptr)
                                  safe->deletePresetConfirmed (result, path);
                          });
}

void QuorvelPluginWindow::deletePresetConfirmed (int result, const juce::String& path)
{
    if (result == 0)
        return;

    // Only a preset file inside the presets folder, however the path was made, goes to the trash.
    const auto preset = findDeletablePreset (settings.getPresetsFolder(), path);

    if (! preset.has_value())
        dialogs->showMessage (juce::MessageBoxIconType::WarningIcon, deletePresetTitle, notAPresetText);
    else if (! orvane::Trash::moveToTrash (preset->file))
        dialogs->showMessage (juce::MessageBoxIconType::WarningIcon, deletePresetTitle,
                              juce::String (notTrashedText) + orvane::ComboboxSubmenu::getDisplayName (path));

    // The menu is rebuilt after a refusal or a failed move as well as after a deletion; only a
    // cancel leaves it alone.
    presetBox.rebuildMenu (true);
}

void QuorvelPluginWindow::randomizeParameters()
{
    const auto& parameters = processor.getParameters();

    // Randomizer::draw gets the locks as a function of the parameter index, so it needs to know
    // nothing about knobs. Each call walks the knobs until one holds that parameter, and reads
    // randomLocked, which is a different flag from the locked one used for the lock list.
    const auto isLocked = [this, &parameters] (Index index)
    {
        for (auto* knob : knobs)
            if (knob->getParameter() == parameters[index])
                return knob->randomLocked;

        return true; // a parameter without a knob is never drawn
    };

    // Each drawn entry pairs a parameter index with a normalised value; the knobs pick up the new
    // values at the next refresh.
    for (const auto& [index, value] : Randomizer::draw (random, isLocked))
        parameters[index]->setValueNotifyingHost (value);
}

//==============================================================================
// A menu needs a display and, on X11, a window manager; without them JUCE's menu window would
// take the host down.
void QuorvelPluginWindow::showOptionsMenu()
{
    // The menu is built anew at each opening, because ticks, labels and enabled states are fixed
    // when an item is made and would otherwise show old settings.
    buildOptionsMenu();

    if (orvane::canShowTopLevelWindows())
        optionsMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&optionsButton));
}

void QuorvelPluginWindow::showLinksMenu()
{
    if (orvane::canShowTopLevelWindows())
        linksMenu.showMenuAsync (
            juce::PopupMenu::Options().withTargetComponent (&linksButton).withStandardItemHeight (24));
}

void QuorvelPluginWindow::buildOptionsMenu()
{
    optionsMenu.clear();

    // The stored flags are read again for each menu. Copying accelerateGui into the processor
    // makes the tick, and the switch in toggleAccelerateGui, start from the stored value.
    const auto maker = settings.loadMakerSettings();
    processor.accelerateGui = maker.accelerateGui;

    // Builds one menu entry whose action is wrapped by whileExists, so the items below can use the
    // window they receive without checking it.
    const auto item = [this] (const juce::String& text, bool ticked, std::function<void (QuorvelPluginWindow&)> action,
                              bool enabled = true)
    {
        juce::PopupMenu::Item entry (text);
        entry.setTicked (ticked).setEnabled (enabled).setAction (whileExists (*this, std::move (action)));
        return entry;
    };

    // Wraps a change to the processor so that the global settings are saved right after it. The
    // change has to come first, or the save would store the old value.
    const auto saved = [] (auto change)
    {
        return [change] (QuorvelPluginWindow& window)
        {
            change (window.processor);
            window.processor.saveGlobalSettings();
        };
    };

    // Settings and its velocity submenu: play settings, saved to the product file.
    juce::PopupMenu velocity;
    // The first item shows the present state as its text and switches it when chosen. The same
    // value greys out the three curves below while velocity is off.
    const auto velocityOn = processor.isVelocityEnabled();
    velocity.addItem (item (velocityOn ? "Enabled" : "Disabled", velocityOn,
                            saved ([] (QuorvelProcessor& p) { p.setVelocityEnabled (! p.isVelocityEnabled()); })));
    velocity.addSeparator();

    // The curve numbers do not follow the menu order: Soft is 2, Linear 0 and Hard 1.
    for (const auto& [text, curve] : { std::pair ("Soft", 2), std::pair ("Linear", 0), std::pair ("Hard", 1) })
        velocity.addItem (item (text, processor.getVelocityCurve() == curve,
                                saved ([curve = curve] (QuorvelProcessor& p) { p.setVelocityCurve (curve); }),
                                velocityOn));

    juce::PopupMenu playSettings;
    // This item does not use the saved helper, as it has a third step: the flag is switched, the
    // settings are saved, and they are loaded only when the flag has ended up on.
    playSettings.addItem (item ("Use as Global Settings", processor.isUsingGlobalSettings(),
                                [] (QuorvelPluginWindow& window)
                                {
                                    auto& p = window.processor;
                                    p.setUseGlobalSettings (! p.isUsingGlobalSettings());
                                    p.saveGlobalSettings();

                                    if (p.isUsingGlobalSettings())
                                        p.loadGlobalSettings();
                                }));
    playSettings.addSeparator();
    playSettings.addSubMenu ("Velocity", velocity);
    playSettings.addItem (
        item ("Tuned", processor.isTuned(), saved ([] (QuorvelProcessor& p) { p.setTuned (! p.isTuned()); })));
    playSettings.addItem (
        item ("One Shot", processor.isOneShot(), saved ([] (QuorvelProcessor& p) { p.setOneShot (! p.isOneShot()); })));
    playSettings.addItem (item ("Soft Clip", processor.isLimiterOn(),
                                saved ([] (QuorvelProcessor& p) { p.setLimiter (! p.isLimiterOn()); })));
    playSettings.addItem (item ("Round Robin", processor.isRoundRobin(),
                                saved ([] (QuorvelProcessor& p) { p.setRoundRobin (! p.isRoundRobin()); })));

    juce::PopupMenu customSamples;
    // The name label is not touched here; refresh notices the changed path count and clears it.
    customSamples.addItem (
        item ("Unload Custom Sample", false, [] (auto& window) { window.processor.clearCustomSample(); }));
    customSamples.addSeparator();
    customSamples.addItem (
        item ("Open Custom Sample Folder", false, [] (auto& window) { window.openCustomSampleFolder(); }));
    customSamples.addItem (
        item ("Set Custom Sample Folder", false, [] (auto& window) { window.chooseCustomSampleFolder(); }));

    juce::PopupMenu clipboard;
    clipboard.addItem (item (copyStateLabel, false, [] (auto& window) { window.copyStateToClipboard(); }));
    clipboard.addItem (item (pasteStateLabel, false, [] (auto& window) { window.pasteStateFromClipboard(); }));

    juce::PopupMenu brightness, contrast;

    for (const auto& step : appearanceSteps)
    {
        // The exact comparison of floats works because the stored value comes from this same table
        // or is the 0.0 of a reset. A value between two steps would tick nothing.
        brightness.addItem (item (step.label, processor.brightness == step.value,
                                  [value = step.value] (auto& window) { window.setBrightnessStep (value); }));
        contrast.addItem (item (step.label, processor.contrast == step.value,
                                [value = step.value] (auto& window) { window.setContrastStep (value); }));
    }

    juce::PopupMenu appearance;
    appearance.addSubMenu (brightnessTitle, brightness);
    appearance.addSubMenu (contrastTitle, contrast);
    appearance.addSeparator();
    appearance.addItem (item ("Reset", false, [] (auto& window) { window.resetBrightnessContrast(); }));

    // The ticks go by ranges and not by the three scales the items set, so a size in between still
    // ticks one: 1.1 counts as Big and 0.9 as Small. Below 0.5 or above 2.0 nothing is ticked.
    const auto scale = processor.windowSize;
    juce::PopupMenu windowSize;
    windowSize.addItem (
        item (smallSizeLabel, scale >= 0.5 && scale < 0.99, [] (auto& window) { window.setWindowScale (0.75); }));
    windowSize.addItem (
        item (normalSizeLabel, scale >= 0.99 && scale <= 1.01, [] (auto& window) { window.setWindowScale (1.0); }));
    windowSize.addItem (
        item (largeSizeLabel, scale > 1.01 && scale <= 2.0, [] (auto& window) { window.setWindowScale (1.25); }));

    // The icon is made with the window's label text colour at each build, so it follows a change
    // of that colour.
    auto gears = quorvel::links::makeIcon ("settings_svg", findColour (juce::Label::textColourId));
    optionsMenu.addSubMenu ("Settings", playSettings, true, std::move (gears));
    optionsMenu.addSeparator();
    optionsMenu.addSubMenu ("Custom Samples", customSamples);
    optionsMenu.addSeparator();
    optionsMenu.addItem (item ("Expor WAV File", false, [] (auto& window) { window.chooseExportFile(); }));
    optionsMenu.addSeparator();
    optionsMenu.addSubMenu (clipboardTitle, clipboard);
    optionsMenu.addSeparator();
    // The tick shown is captured with the action, so a click reverses what the user saw, even if
    // the stored flag has changed while the menu was open.
    optionsMenu.addItem (item (notificationsLabel, maker.notifications,
                               [shown = maker.notifications] (auto& window) { window.toggleNotifications (shown); }));
    optionsMenu.addItem (
        item (leftHandedLabel, processor.leftHandedMouse, [] (auto& window) { window.toggleLeftHandedMouse(); }));
    optionsMenu.addSeparator();
    optionsMenu.addItem (
        item (accelerateLabel, processor.accelerateGui, [] (auto& window) { window.toggleAccelerateGui(); }));
    optionsMenu.addSubMenu (appearanceTitle, appearance);
    optionsMenu.addSubMenu (windowSizeTitle, windowSize);
    optionsMenu.addSeparator();
    optionsMenu.addItem (item (webPageLabel, false, [] (auto& window) { window.openWebPage(); }));
    optionsMenu.addItem (item (aboutLabel, false, [] (auto& window) { window.showAbout(); }));
}

//==============================================================================
void QuorvelPluginWindow::chooseExportFile()
{
    // The starting folder is taken in this order: the current sample's own folder, the processor's
    // custom samples folder, then the one from the settings. The first two count only when given
    // as full paths.
    const auto sample = absoluteFile (processor.getCustomSamplePath());
    auto folder =
        sample != juce::File() ? sample.getParentDirectory() : absoluteFile (processor.getCustomSamplesFolder());

    if (folder == juce::File())
        folder = settings.getCustomSamplesFolder();

    dialogs->chooseFile (
        { exportTitle, folder.getNonexistentChildFile (exportPrefix, exportSuffix, true), exportPattern, saveFlags },
        fileAnswer (*this, &QuorvelPluginWindow::exportFileChosen));
}

void QuorvelPluginWindow::exportFileChosen (const juce::File& file)
{
    // An empty path means that no file was chosen, and no export is started.
    if (file.getFullPathName().isNotEmpty())
        processor.startExport (file.getFullPathName());
}

void QuorvelPluginWindow::openCustomSampleFolder()
{
    // The folder in use may have been removed or renamed since it was set, so what is opened is
    // the result of the search for an existing one.
    const auto folder = orvane::findNearestExistingFolder (processor.getCustomSamplesFolderInUse());

#if JUCE_WINDOWS
    folder.revealToUser();
#else
    orvane::ExternalOpener::openFolder (folder);
#endif
}

void QuorvelPluginWindow::chooseCustomSampleFolder()
{
    dialogs->chooseFile ({ customFolderTitle,
                           orvane::findNearestExistingFolder (processor.getCustomSamplesFolderInUse()),
                           {},
                           folderFlags },
                         fileAnswer (*this, &QuorvelPluginWindow::customSampleFolderChosen));
}

void QuorvelPluginWindow::customSampleFolderChosen (const juce::File& folder)
{
    // Without this test a closed dialog would replace the stored folder with an empty path.
    if (folder.getFullPathName().isEmpty())
        return;

    // The folder is set before the scan because scanCustomSampleFolder asks the processor which
    // folder is in use; scanning first would list the old one for the arrow keys.
    processor.setCustomSamplesFolder (folder.getFullPathName());
    processor.saveGlobalSettings();
    scanCustomSampleFolder();
}

void QuorvelPluginWindow::toggleNotifications (bool shownTick)
{
    // Only the stored flag is written, with no copy kept in the window; the next buildOptionsMenu
    // reads it back for the tick.
    settings.setMakerFlag (SettingsKeys::notifications, ! shownTick);
}

void QuorvelPluginWindow::toggleLeftHandedMouse()
{
    processor.leftHandedMouse = ! processor.leftHandedMouse;
    settings.setMakerFlag (SettingsKeys::leftHandedMouse, processor.leftHandedMouse);

    // Each knob and button holds its own copy of the flag, so changing the processor's value alone
    // would leave the present controls with the old mouse buttons.
    for (auto* knob : knobs)
        knob->leftHanded = processor.leftHandedMouse;

    for (auto* button : buttons)
        button->leftHanded = processor.leftHandedMouse;
}

void QuorvelPluginWindow::toggleAccelerateGui()
{
    if (processor.accelerateGui)
    {
        openGLContext.detach();
    }
    else
    {
        // Without a context to be had the attach would end the host: nothing changes.
        if (! isOpenGLAvailable())
            return;

        // The context is attached to the top-level component and not to this window, so drawing is
        // switched for the whole component tree the window sits in.
        openGLContext.attachTo (*getTopLevelComponent());

        // No target after the attach means that it did not take. Leaving here keeps the flag and
        // the stored setting off, in step with what is really in use.
        if (openGLContext.getTargetComponent() == nullptr)
            return;
    }

    // The flag is switched only once the detach or attach is done, and the stored setting is then
    // written from it, so the two agree.
    processor.accelerateGui = ! processor.accelerateGui;
    settings.setMakerFlag (SettingsKeys::accelerateGui, processor.accelerateGui);
}

void QuorvelPluginWindow::setBrightnessStep (float value)
{
    // The value has to be in the processor before the last call, since regenerateImages takes no
    // arguments and reads brightness and contrast from there.
    processor.brightness = value;
    processor.saveGlobalSettings();
    regenerateImages();
}

void QuorvelPluginWindow::setContrastStep (float value)
{
    processor.contrast = value;
    processor.saveGlobalSettings();
    regenerateImages();
}

void QuorvelPluginWindow::resetBrightnessContrast()
{
    // Both values are cleared before one save and one render; going through the two step methods
    // would render the skin twice.
    processor.brightness = 0.0f;
    processor.contrast = 0.0f;
    processor.saveGlobalSettings();
    regenerateImages();
}

void QuorvelPluginWindow::setWindowScale (double scale)
{
    // The scale is stored before the resize, so code that runs because of the new bounds already
    // reads the new value.
    processor.windowSize = scale;
    // The position stays and only the size changes. The casts drop the fraction: a logical width
    // of 501 at 0.75 is 375.75 and becomes 375.
    editor.setBounds (editor.getX(), editor.getY(), (int) (logicalWidth * scale), (int) (logicalHeight * scale));
    processor.saveGlobalSettings();
}

void QuorvelPluginWindow::copyStateToClipboard()
{
    processor.copyPresetToClipboard();
}

void QuorvelPluginWindow::pasteStateFromClipboard()
{
    // Nothing is redrawn here: the refresh timer brings the knobs, the buttons and the sample name
    // in line with the pasted state.
    processor.pastePresetFromClipboard();
}

void QuorvelPluginWindow::openWebPage()
{
    orvane::ExternalOpener::openWebAddress (quorvel::links::productPage);
}

void QuorvelPluginWindow::showAbout()
{
    aboutWindow.show();
}
