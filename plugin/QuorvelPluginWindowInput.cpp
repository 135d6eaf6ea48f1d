// The main window's input: the note strip, the preset selector, lock messages, the sample drop
// target, the arrow keys over the custom samples folder, its two timers and the skin re-render.
#include "QuorvelPluginWindow.h"

#include "QuorvelProcessor.h"

#include <cmath>

namespace
{
constexpr int padFadeMilliseconds = 35;
// Output peak above which the pad lights up.
constexpr float padGlowThreshold = 0.1f;
constexpr int loadingDotsMilliseconds = 350;

bool isWavPath (const juce::String& path)
{
    return path.endsWithIgnoreCase (".wav");
}

/** The file a stored path names when it is an existing file; stored paths are always full ones. */
juce::File existingFile (const juce::String& path)
{
    // Tested first because juce::File expects a full path. An empty or relative path gives an
    // empty File, as does a missing file or a folder, and callers compare with that.
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);
    return file.existsAsFile() ? file : juce::File();
}
} // namespace

//==============================================================================
void QuorvelPluginWindow::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition();

    // Clicks above the strip play nothing.
    if (position.y >= noteStripTop)
        playNoteAt (position);
}

void QuorvelPluginWindow::playNoteAt (juce::Point<int> position)
{
    // The position across the pad's width covers two octaves around note 60: the left edge gives
    // 48, the middle 60 and the right edge 72. Clicks beyond the edges keep the end notes.
    const auto across = juce::jlimit (0.0f, 1.0f, (float) position.x / (float) pad.getWidth());
    const auto note = (int) std::nearbyint (across * 24.0f - 12.0f + 60.0f);
    // Higher clicks are louder: 1.0 at y = 340 and above it, 0.5 at 395, and no less than 0.1 from
    // 439 down.
    const auto velocity = juce::jlimit (0.1f, 1.0f, 1.0f - (float) (position.y - 340) / 110.0f);
    processor.getKeyboardState().noteOn (1, note, velocity);
}

//==============================================================================
void QuorvelPluginWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &presetBox)
        return;

    // The preset is loaded before the label is updated, because the label reads the sample path
    // back from the processor.
    processor.loadPreset (presetBox.getCurrentPresetPath());
    updateSampleNameLabel();
}

void QuorvelPluginWindow::actionListenerCallback (const juce::String& message)
{
    if (message == "LockParameterUpdate")
        updateLockList();
}

void QuorvelPluginWindow::updateLockList()
{
    juce::StringArray locked;
    processor.setLockedParameters (locked);
    processor.setParameterLockText (locked.joinIntoString ("|"));
}

//==============================================================================
bool QuorvelPluginWindow::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One WAV file is enough to accept a mixed selection; filesDropped skips the others.
    return std::any_of (files.begin(), files.end(), isWavPath);
}

void QuorvelPluginWindow::fileDragEnter (const juce::StringArray&, int, int)
{
    // A rebuild adds its labels on top, so the overlay comes to the front as it shows.
    if (! dragDropRect.isVisible())
    {
        dragDropRect.toFront (false);
        dragDropRect.setVisible (true);
    }
}

void QuorvelPluginWindow::fileDragMove (const juce::StringArray& files, int x, int y)
{
    // Repeats the enter step, so the overlay comes back if it was hidden during the drag. While it
    // is visible this does nothing.
    fileDragEnter (files, x, y);
}

void QuorvelPluginWindow::fileDragExit (const juce::StringArray&)
{
    dragDropRect.setVisible (false);
}

void QuorvelPluginWindow::filesDropped (const juce::StringArray& files, int, int)
{
    // Searches from the end and stops at the first match, so the last WAV file in the list is the
    // one loaded: of "a.wav", "b.wav" and "c.txt", it is "b.wav".
    for (int i = files.size(); --i >= 0;)
    {
        if (isWavPath (files[i]))
        {
            loadCustomSample (files[i]);
            updateSampleNameLabel();
            break;
        }
    }

    // Hidden whether or not the drop held a WAV file.
    dragDropRect.setVisible (false);
}

void QuorvelPluginWindow::loadCustomSample (const juce::String& path)
{
    if (! processor.setCustomSample (path))
        dialogs->showMessage (juce::MessageBoxIconType::WarningIcon, sampleDialogTitle, sampleLoadWarning);
}

//==============================================================================
void QuorvelPluginWindow::scanCustomSampleFolder()
{
    // Rebuilds the list from the folder itself, without subfolders. customSampleIndex is left
    // alone; if the list has become shorter, the range check in keyPressed brings it back.
    customSampleFiles.clear();

    // The pattern matches without regard to case, as the product's file names do on its platform.
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File (processor.getCustomSamplesFolder()), false,
                                                            "*", juce::File::findFiles))
        if (entry.getFile().getFileName().matchesWildcard (sampleFilePattern, true))
            customSampleFiles.add (entry.getFile().getFullPathName());

    // Natural order puts "clap2" before "clap10", and the arrow keys step through the files in
    // this order.
    customSampleFiles.sortNatural();
}

// Steps through the custom samples with the left and right arrows. Returning false passes the key
// on, which happens for the other sources, for other keys and for arrows with Shift, Ctrl or Alt
// held.
bool QuorvelPluginWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (processor.getSourceIndex() != QuorvelProcessor::customSource)
        return false;

    const auto modifiers = key.getModifiers();
    const auto plainArrow = ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
                            && (key.getKeyCode() == juce::KeyPress::rightKey || key.getKeyCode() == juce::KeyPress::leftKey);

    if (! plainArrow || ! isKeyHeldDown (key))
        return false;

    const auto step = key.getKeyCode() == juce::KeyPress::rightKey ? 1 : -1;

    // With no files listed the key is still used up, but the index stays put.
    if (customSampleFiles.isEmpty())
        return true;

    customSampleIndex += step;

    // Wraps at both ends: with three files, right from index 2 goes to 0, and left from 0 goes to
    // 2. An index left over from a longer list also returns to 0.
    if (customSampleIndex >= customSampleFiles.size())
        customSampleIndex = 0;
    else if (customSampleIndex < 0)
        customSampleIndex = customSampleFiles.size() - 1;

    // A listed file may have been deleted or moved since the scan. In that case nothing is loaded
    // and the folder is read again, so the next arrow press works with a current list.
    if (const auto file = existingFile (customSampleFiles[customSampleIndex]); file != juce::File())
    {
        loadCustomSample (file.getFullPathName());
        updateSampleNameLabel();
        // Starts the label's display time, which timerCallback counts upwards from 1.
        sampleNameCountdown = 1;
        sampleNameLabel.setVisible (true);
        // Placed after the text is set, because the width is measured from the text.
        placeSampleNameLabel();
    }
    else
    {
        scanCustomSampleFolder();
    }

    return true;
}

void QuorvelPluginWindow::updateSampleNameLabel()
{
    const auto file = existingFile (processor.getCustomSamplePath());
    // The label is emptied when the stored path no longer names a file.
    sampleNameLabel.setText (file != juce::File() ? file.getFileNameWithoutExtension() : juce::String(),
                             juce::dontSendNotification);
}

void QuorvelPluginWindow::placeSampleNameLabel()
{
    // Rounded up so that the text is not cut short. The label is centred on x = 442: a width of 61
    // starts at 412.
    const auto width = (int) std::ceil (sampleNameLabel.getFont().getStringWidthFloat (sampleNameLabel.getText()));
    sampleNameLabel.setBounds (442 - width / 2, 310, width, 20);
}

//==============================================================================
void QuorvelPluginWindow::timerCallback (int timerId)
{
    // This timer works as a one-shot: its first tick stops it.
    if (timerId == lockSyncTimer)
    {
        stopTimer (lockSyncTimer);
        return;
    }

    if (timerId != refreshTimer)
        return;

    // The count is 0 while the label is hidden. Once set to 1 it grows by one per tick up to
    // sampleNameTicks, and the following tick hides the label and resets it. Pressing an arrow
    // again restarts the time.
    if (sampleNameCountdown >= 1 && sampleNameCountdown < sampleNameTicks)
    {
        ++sampleNameCountdown;
    }
    else
    {
        sampleNameLabel.setVisible (false);
        sampleNameCountdown = 0;
    }

    refreshPadGlow();
}

void QuorvelPluginWindow::refreshPadGlow()
{
    // Between the two branches lies a resting state: once the pad is fully transparent and the
    // output is quiet, no more fades are started.
    if (processor.getOutputPeak() > padGlowThreshold)
        pad.animator.fadeIn (&pad, padFadeMilliseconds);
    else if (pad.getAlpha() > 0.0f)
        pad.animator.fadeOut (&pad, padFadeMilliseconds);
}

//==============================================================================
void QuorvelPluginWindow::regenerateImages()
{
    // The overlay and its moving dots stay until rebuildAfterRender removes them.
    loadingOverlay.setVisible (true);
    loadingOverlay.startTimer (loadingDotsMilliseconds);

    // The completion runs on the image worker's thread: the rebuild is posted to the message
    // thread, where it finds out whether the window still exists.
    processor.getSkin().setBrightnessContrast (processor.brightness, processor.contrast,
                                               [window = juce::Component::SafePointer<QuorvelPluginWindow> (this)]
                                               {
                                                   juce::MessageManager::callAsync (
                                                       [window]
                                                       {
                                                           if (window != nullptr)
                                                               window->rebuildAfterRender();
                                                       });
                                               });
}

// Runs on the message thread once the skin is rendered. The controls are rebuilt before the
// overlay is hidden, so it stays up until the new images are in place.
void QuorvelPluginWindow::rebuildAfterRender()
{
    buildTopBar();
    buildControls();
    loadingOverlay.stopTimer();
    loadingOverlay.setVisible (false);
}
