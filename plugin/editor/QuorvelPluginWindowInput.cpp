// The main window's input: the note strip, the preset selector, lock messages, the sample drop
// target, the arrow keys over the custom samples folder, its two timers and the skin re-render.
#include "QuorvelPluginWindow.h"

#include "FolderEntries.h"
#include "ParameterMenu.h"
#include "QuorvelProcessor.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int padFadeMilliseconds = 35;
constexpr float padGlowThreshold = 0.1f;
constexpr int loadingDotsMilliseconds = 350;
constexpr int editBubbleCloseMilliseconds = 100;
// The locked list is written and matched by names cut to this length, so updateLockList and
// synchroniseLocks have to share it; with two lengths, a longer name would not be found again.
constexpr int parameterNameLength = 50;

bool isWavPath (const juce::String& path)
{
    return path.endsWithIgnoreCase (".wav");
}

/** The file a stored path names when it is an existing file; stored paths are always full ones. */
juce::File existingFile (const juce::String& path)
{
    // An empty or relative path ends here, before a juce::File is built from it, and comes back as
    // an empty File like a missing one. Callers test for both with a single comparison against
    // juce::File().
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

    if (position.y >= noteStripTop)
        playNoteAt (position);

    // A click anywhere on the window closes an open value editor.
    for (auto* knob : knobs)
        knob->closeEditBubbleAfter (editBubbleCloseMilliseconds);
}

void QuorvelPluginWindow::playNoteAt (juce::Point<int> position)
{
    // The width maps onto two octaves around note 60: the left edge gives 48, the middle 60 and
    // the right edge 72. Clamping keeps a position beyond the pad on the nearest end note.
    const auto across = juce::jlimit (0.0f, 1.0f, (float) position.x / (float) pad.getWidth());
    const auto note = (int) std::nearbyint (across * 24.0f - 12.0f + 60.0f);
    // Velocity falls with the distance below y = 340: 1.0 at 340, 0.5 at 395, and from 439
    // downwards the floor of 0.1 holds, so a low click still sounds. Positions above 340 are held
    // at 1.0.
    const auto velocity = juce::jlimit (0.1f, 1.0f, 1.0f - (float) (position.y - 340) / 110.0f);
    processor.getKeyboardState().noteOn (1, note, velocity);
}

//==============================================================================
// A knob only moves its slider; the window writes the parameter inside the drag's gesture.
void QuorvelPluginWindow::sliderDragStarted (juce::Slider* slider)
{
    // The cast is unchecked, so this window may be registered as listener only on sliders that are
    // OrvaneKnob objects. A knob without a parameter is skipped here and in the two callbacks
    // below, which keeps begin and end calls paired.
    if (auto* parameter = static_cast<orvane::OrvaneKnob*> (slider)->getParameter())
        parameter->beginChangeGesture();
}

void QuorvelPluginWindow::sliderDragEnded (juce::Slider* slider)
{
    if (auto* parameter = static_cast<orvane::OrvaneKnob*> (slider)->getParameter())
        parameter->endChangeGesture();
}

void QuorvelPluginWindow::sliderValueChanged (juce::Slider* slider)
{
    // The slider's value goes to the host unscaled, and setValueNotifyingHost takes a normalised
    // value, so a knob's slider range has to be 0 to 1.
    if (auto* parameter = static_cast<orvane::OrvaneKnob*> (slider)->getParameter())
        parameter->setValueNotifyingHost ((float) slider->getValue());
}

void QuorvelPluginWindow::buttonClicked (juce::Button* button)
{
    // As with the knobs, the cast is unchecked: each button this window listens to,
    // customSampleButton included, has to be an OrvaneButton.
    if (auto* parameter = static_cast<orvane::OrvaneButton*> (button)->getParameter())
    {
        // A click has no drag around it, so the gesture is opened and closed here about the single
        // change.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (button->getToggleState() ? 1.0f : 0.0f);
        parameter->endChangeGesture();
        return;
    }

    if (button != &customSampleButton)
        return;

    // The dialog opens on the current sample when it exists, else in the custom samples folder.
    auto start = existingFile (processor.getCustomSamplePath());

    if (start == juce::File())
        start = settings.getCustomSamplesFolder();

    dialogs->chooseFile ({ sampleDialogTitle, start, sampleFilePattern,
                           juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles },
                         [window = juce::Component::SafePointer<QuorvelPluginWindow> (this)] (const juce::File& chosen)
                         {
                             // The answer arrives after this method has returned, when the window
                             // may already be deleted; the safe pointer is null by then.
                             if (window != nullptr)
                                 window->customSampleFileChosen (chosen);
                         });
}

void QuorvelPluginWindow::customSampleFileChosen (const juce::File& chosen)
{
    // A cancelled dialog's empty File fails this test as well, so the current sample and its label
    // stay as they are.
    if (! chosen.existsAsFile())
        return;

    loadCustomSample (chosen.getFullPathName());
    updateSampleNameLabel();
}

void QuorvelPluginWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &presetBox)
        return;

    processor.loadPreset (presetBox.getCurrentPresetPath());

    // The knobs follow the loaded preset at once; the buttons are brought up to date by the next
    // refresh.
    for (auto* knob : knobs)
        knob->syncFromParameter();

    updateSampleNameLabel();
}

//==============================================================================
void QuorvelPluginWindow::actionListenerCallback (const juce::String& message)
{
    if (message == orvane::ParameterMenuAction::lockUpdate)
    {
        // The controls already carry their own lock flags, so a lockUpdate only has to rebuild the
        // list from them.
        updateLockList();
    }
    else if (message == orvane::ParameterMenuAction::lockAll || message == orvane::ParameterMenuAction::unlockAll)
    {
        // The flags are set before the list is rebuilt, because updateLockList reads them; the
        // other order would store the previous state.
        setAllLocks (message == orvane::ParameterMenuAction::lockAll);
        updateLockList();
    }
}

void QuorvelPluginWindow::setAllLocks (bool shouldBeLocked)
{
    for (auto* knob : knobs)
        knob->setLocked (shouldBeLocked);

    for (auto* button : buttons)
        button->setLocked (shouldBeLocked);
}

void QuorvelPluginWindow::updateLockList()
{
    // The list is rebuilt from nothing each time, so an unlocked control drops out without being
    // looked for. Controls without a parameter are left out, even when setAllLocks has locked
    // them.
    juce::StringArray locked;

    for (auto* knob : knobs)
        if (knob->getParameter() != nullptr && knob->locked)
            locked.add (knob->getParameter()->getName (parameterNameLength));

    for (auto* button : buttons)
        if (button->getParameter() != nullptr && button->locked)
            locked.add (button->getParameter()->getName (parameterNameLength));

    processor.setLockedParameters (locked);
    // The same names also go out as one text: two locked parameters called A and B give "A|B", and
    // none gives an empty text.
    processor.setParameterLockText (locked.joinIntoString ("|"));
}

void QuorvelPluginWindow::synchroniseLocks()
{
    // Carries a restored list into the controls; it only ever locks.
    const auto listed = processor.getLockedParameters();
    // Matching is by name and case sensitive, so two parameters with the same shortened name would
    // both be locked by one entry.
    const auto isListed = [&listed] (juce::AudioProcessorParameter* parameter)
    {
        return parameter != nullptr && listed.contains (parameter->getName (parameterNameLength));
    };

    for (auto* knob : knobs)
        if (isListed (knob->getParameter()))
            knob->setLocked (true);

    for (auto* button : buttons)
        if (isListed (button->getParameter()))
            button->setLocked (true);
}

//==============================================================================
bool QuorvelPluginWindow::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One WAV file among those dragged is enough to accept the drag; filesDropped picks it out of
    // the rest.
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
    // Moves arrive many times during a drag, and the visibility test in fileDragEnter makes the
    // repeated calls do nothing once the overlay is up.
    fileDragEnter (files, x, y);
}

void QuorvelPluginWindow::fileDragExit (const juce::StringArray&)
{
    dragDropRect.setVisible (false);
}

void QuorvelPluginWindow::filesDropped (const juce::StringArray& files, int, int)
{
    // The search runs from the end and stops at the first match, so the last WAV file wins:
    // dropping a.wav, b.txt and c.wav loads c.wav.
    for (int i = files.size(); --i >= 0;)
    {
        if (isWavPath (files[i]))
        {
            loadCustomSample (files[i]);
            updateSampleNameLabel();
            break;
        }
    }

    // This stands outside the loop so the overlay also goes when no WAV file was found.
    dragDropRect.setVisible (false);
}

void QuorvelPluginWindow::loadCustomSample (const juce::String& path)
{
    // Failure is reported here and not returned, so the callers update the name label in either
    // case, from whatever path the processor then holds.
    if (! processor.setCustomSample (path))
        dialogs->showMessage (juce::MessageBoxIconType::WarningIcon, sampleDialogTitle, sampleLoadWarning);
}

//==============================================================================
void QuorvelPluginWindow::scanCustomSampleFolder()
{
    // customSampleIndex is not reset along with the list. The wrap in keyPressed brings it back
    // into range: with index 7 and only 3 files left, either arrow lands on 0.
    customSampleFiles.clear();

    // The pattern matches without regard to case, as the product's file names do on its platform.
    for (const auto& entry :
         orvane::listFolderEntries (processor.getCustomSamplesFolderInUse(), std::numeric_limits<int>::max()))
        if (! entry.isFolder && entry.file.getFileName().matchesWildcard (sampleFilePattern, true))
            customSampleFiles.add (entry.file.getFullPathName());

    // Natural order compares digits as numbers, so the arrows step from "Kick 2" to "Kick 10" and
    // not the other way round.
    customSampleFiles.sortNatural();
}

bool QuorvelPluginWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Returning false passes the key on, so the arrows keep their usual use while another source
    // is selected.
    if (processor.getSourceIndex() != QuorvelProcessor::customSource)
        return false;

    const auto modifiers = key.getModifiers();
    const auto plainArrow =
        ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        && (key.getKeyCode() == juce::KeyPress::rightKey || key.getKeyCode() == juce::KeyPress::leftKey);

    if (! plainArrow || ! isKeyHeldDown (key))
        return false;

    const auto step = key.getKeyCode() == juce::KeyPress::rightKey ? 1 : -1;

    // With no files the arrow is still consumed, and the early return keeps the wrap below from
    // producing index -1.
    if (customSampleFiles.isEmpty())
        return true;

    customSampleIndex += step;

    // Stepping wraps at both ends: with 5 files, right from index 4 gives 5 and then 0, and left
    // from index 0 gives -1 and then 4.
    if (customSampleIndex >= customSampleFiles.size())
        customSampleIndex = 0;
    else if (customSampleIndex < 0)
        customSampleIndex = customSampleFiles.size() - 1;

    if (const auto file = existingFile (customSampleFiles[customSampleIndex]); file != juce::File())
    {
        loadCustomSample (file.getFullPathName());
        updateSampleNameLabel();
        // Setting 1 starts the label's display time, which refresh counts upwards; 0 means that no
        // timed display is running.
        sampleNameCountdown = 1;
        sampleNameLabel.setVisible (true);
        // Placement comes after updateSampleNameLabel because the width is measured from the new
        // text.
        placeSampleNameLabel();
    }
    else
    {
        // The listed file has gone since the last scan. This press loads nothing and renews the
        // list; the next press steps through the new one.
        scanCustomSampleFolder();
    }

    return true;
}

void QuorvelPluginWindow::updateSampleNameLabel()
{
    // The change count is noted along with the text, so refresh does not repeat this work until
    // the count moves again.
    sampleNamePathChanges = processor.getCustomSamplePathChanges();
    const auto file = existingFile (processor.getCustomSamplePath());
    sampleNameLabel.setText (file != juce::File() ? file.getFileNameWithoutExtension() : juce::String(),
                             juce::dontSendNotification);
}

void QuorvelPluginWindow::placeSampleNameLabel()
{
    // The label draws its text inside its border: the border comes on top of the text's width.
    const auto textWidth = (int) std::ceil (sampleNameLabel.getFont().getStringWidthFloat (sampleNameLabel.getText()));
    // The label is centred on x = 442: a text 80.3 wide is rounded up to 81, a border of 10 in
    // total makes 91, and the left edge falls at 442 - 45 = 397.
    const auto width = textWidth + sampleNameLabel.getBorderSize().getLeftAndRight();
    sampleNameLabel.setBounds (442 - width / 2, 310, width, 20);
}

//==============================================================================
void QuorvelPluginWindow::timerCallback (int timerId)
{
    if (timerId == lockSyncTimer)
    {
        synchroniseLocks();
        // This timer does its work once: left running, it would lock a listed control again after
        // the user had unlocked it.
        stopTimer (lockSyncTimer);
    }
    else if (timerId == refreshTimer)
    {
        refresh();
    }
}

void QuorvelPluginWindow::refresh()
{
    // Each step changes, and so repaints, only what differs from what is shown.
    for (auto* knob : knobs)
        knob->syncFromParameter();

    for (auto* button : buttons)
        button->syncFromParameter();

    // Whatever changed the custom sample (an unload, a paste, a restored state, a located file).
    if (processor.getCustomSamplePathChanges() != sampleNamePathChanges)
    {
        updateSampleNameLabel();

        if (sampleNameLabel.isVisible())
            placeSampleNameLabel();
    }

    // The mouse over the button keeps the name up without touching the count, so a display started
    // by the arrow keys resumes when the mouse leaves. With no count running, the label goes at
    // the next tick.
    if (customSampleButton.isMouseOver())
    {
        sampleNameLabel.setVisible (true);
        placeSampleNameLabel();
    }
    else if (sampleNameCountdown >= 1 && sampleNameCountdown < sampleNameTicks)
    {
        // With a limit of 5 the count goes from 1 to 5 in four ticks, and the fifth tick hides the
        // label and clears the count.
        ++sampleNameCountdown;
    }
    else
    {
        sampleNameLabel.setVisible (false);
        sampleNameCountdown = 0;
    }

    refreshPadGlow();
    // The button mirrors the notification window, however that was opened or closed; sending no
    // notification keeps this from acting like a click.
    notificationsButton.setToggleState (notificationWindow.isVisible(), juce::dontSendNotification);
}

void QuorvelPluginWindow::refreshPadGlow()
{
    // A peak of exactly 0.1 counts as quiet. The alpha test below stops fade-outs from being
    // started again once the pad is fully transparent.
    if (processor.getOutputPeak() > padGlowThreshold)
        pad.animator.fadeIn (&pad, padFadeMilliseconds);
    else if (pad.getAlpha() > 0.0f)
        pad.animator.fadeOut (&pad, padFadeMilliseconds);
}

//==============================================================================
void QuorvelPluginWindow::regenerateImages()
{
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

void QuorvelPluginWindow::rebuildAfterRender()
{
    // The overlay stays up until the bar and the controls have been rebuilt, so the change from
    // old to new images happens behind it.
    buildTopBar();
    buildControls();
    loadingOverlay.stopTimer();
    loadingOverlay.setVisible (false);
}
