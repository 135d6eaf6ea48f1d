/*
 * Shows a slider as one frame of a vertical filmstrip and ties it to a host parameter. setup takes
 * range, value and default from the parameter, and syncFromParameter later pulls in its changes.
 * Both displayMode and imageScale must be set before setup, which reads them for the label and the
 * bounds. The mouse handlers sort out reset, value entry and menu presses first and pass the
 * remaining ones to juce::Slider. The value appears in a label, a popup or a bubble; popup and
 * bubbles are built on first use, kept, and hidden by timers. getValueThatPlays feeds the
 * displayed text and the frame rule.
 */
#include "OrvaneKnob.h"

#include "LockIcon.h"
#include "OrvaneKnobBubbles.h"
#include "ParameterMenu.h"
#include "RealtimeModifiers.h"

#include <cmath>

namespace orvane
{
namespace
{
constexpr int nameLength = 50;
constexpr int valueTextLength = 4;
constexpr int editValueTextLength = 12;
constexpr int labelHeight = 16;

// An ID, not a duration: the knob uses timers told apart by number, and this is the one that
// switches the label between name and value.
constexpr int labelTimer = 0;
constexpr int labelEnterMilliseconds = 200;
constexpr int labelExitMilliseconds = 450;
constexpr int labelEditorHiddenMilliseconds = 50;

constexpr int releaseHideMilliseconds = 500;
constexpr int doubleClickHideMilliseconds = 600;
constexpr int wheelHideMilliseconds = 600;
constexpr int popupHideMilliseconds = 500;
constexpr int editBubblePressMilliseconds = 250;
constexpr int editBubbleOtherPressMilliseconds = 150;
constexpr int editBubbleWheelMilliseconds = 150;
constexpr int editBubbleHoverMilliseconds = 250;

// Component opacity is kept in 8 bits (0.95 reads back as 0.949), so opacities are compared in those steps.
bool isBelowOpacity (const juce::Component& component, float opacity)
{
    // With 0.95 both sides come to 242, so a fully shown bubble is not below its opacity.
    // Comparing the floats would find 0.949 < 0.95 and start the fade again on every call.
    return juce::roundToInt (component.getAlpha() * 255.0f) < juce::roundToInt (opacity * 255.0f);
}

// A half goes up for positive values: 12.5 gives 13, where juce::roundToInt gives 12. It matters
// for odd frame sizes at scale 2.
int roundHalfAwayFromZero (double value)
{
    return (int) std::lround (value);
}
} // namespace

OrvaneKnob::OrvaneKnob (const juce::String& knobName)
    // No JUCE text box: the knob shows its value in its own label and bubbles.
    : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      lockIconImage (LockIcon::loadImage())
{
    setName (knobName);
    lockIcon.setImagePlacement (juce::RectanglePlacement::centred);
    contextMenu.setLookAndFeel (&getLookAndFeel());
}

OrvaneKnob::~OrvaneKnob()
{
    contextMenu.setLookAndFeel (nullptr);
    valueLabel.setLookAndFeel (nullptr);
    // The popup and both bubbles were built with a reference to this knob, so they are destroyed
    // while its members still exist.
    valueBubble.reset();
    popup.reset();
    editBubble.reset();
}

//==============================================================================
void OrvaneKnob::setup (juce::AudioProcessorParameter* parameterToUse, const juce::Image& strip, int frameCount, int x,
                        int y)
{
    if (parameterToUse != nullptr)
        setParameter (parameterToUse);

    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);

    if (parameterToUse != nullptr)
    {
        // A discrete parameter's n values lie n - 1 intervals apart.
        const auto steps = parameterToUse->getNumSteps();
        const auto intervals = parameterToUse->isDiscrete() && steps > 1 ? steps - 1 : steps;
        // A discrete parameter with 5 values has 4 intervals, so the slider moves in steps of
        // 0.25. The jmax keeps a step count of 0 from dividing by zero. The range comes before
        // setValue because the slider clamps a value to the range it has.
        setKnobRange (0.0, 1.0, 1.0 / juce::jmax (1, intervals));
        setValue (parameterToUse->getValue(), juce::dontSendNotification);
        setDoubleClickReturnValue (true, parameterToUse->getDefaultValue(), juce::ModifierKeys::altModifier);

        // Any display mode but the plain one switches these three options on; the plain one leaves
        // them as the owner set them.
        if (displayMode != plainDisplay)
            lockable = editValueEnabled = randomLockable = true;

        setTitle (parameterToUse->getName (nameLength));
    }
    else
    {
        // With no parameter the knob still works as a slider, from 0 to 1 in thousandths, resting
        // and resetting at 0.5.
        setKnobRange (0.0, 1.0, 0.001);
        setValue (0.5, juce::dontSendNotification);
        setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);
    }

    if (! labelShowsNameWhenIdle)
        updateValueText();

    // Has to precede layoutKnob, which computes the bounds from the frame size found here.
    setFilmstrip (strip, frameCount);
    labelExtraHeight = displayMode == labelDisplay ? 10.0f : 0.0f;
    layoutKnob (x, y, 0, 0, (int) labelExtraHeight);
}

void OrvaneKnob::setFilmstrip (const juce::Image& strip, int frameCount)
{
    filmstrip = strip;

    if (strip.isValid() && frameCount > 0)
    {
        // The frames lie one under the other: a strip 64 wide and 6400 high with 100 frames gives
        // frames of 64 x 64 and a last index of 99.
        numFrames = frameCount;
        lastFrameIndex = frameCount - 1;
        frameHeight = strip.getHeight() / frameCount;
        frameWidth = strip.getWidth();
    }
    else
    {
        // With no frames paint draws nothing, while the frame size keeps its earlier values.
        numFrames = 0;
        lastFrameIndex = 0;
    }

    if (displayMode == labelDisplay)
    {
        addAndMakeVisible (valueLabel);
        valueLabel.setFont (knobFont);
        valueLabel.setJustificationType (juce::Justification::centred);
        valueLabel.setText (parameterName, juce::dontSendNotification);
        // A single click does not edit, a double click does, and losing the focus keeps what was
        // typed.
        valueLabel.setEditable (false, true, false);
        valueLabel.addListener (this);
        // Mouse events over the label now reach the knob's own handlers too, so a handler that
        // must tell the two apart has to look at event.eventComponent.
        valueLabel.addMouseListener (this, true);
    }
    else
    {
        valueLabel.setVisible (false);
    }

    repaint();
}

void OrvaneKnob::setKnobRange (double minimum, double maximum, double interval)
{
    setRange (minimum, maximum, interval);
}

void OrvaneKnob::layoutKnob (int x, int y, int extraWidth, int labelXToUse, int labelExtraHeightToUse)
{
    const auto scale = juce::jmax (1, imageScale);

    if (displayMode != labelDisplay)
    {
        // Outside label mode the bounds are the scaled frame alone; extra width, label position
        // and extra height are ignored.
        setBounds (x, y, roundHalfAwayFromZero (frameWidth / (double) scale),
                   roundHalfAwayFromZero (frameHeight / (double) scale));
        return;
    }

    imageOffsetX = (float) extraWidth * 0.5f;
    labelX = (float) labelXToUse;
    labelExtraHeight = (float) labelExtraHeightToUse;
    // With a 64 x 64 frame, scale 2, no extra width and an extra height of 10, the knob is 32 wide
    // and (10 + 64) / 2 + 16 = 53 high. The label then starts at y = (64 + 6) / 2 = 35 and ends at
    // 51, inside the knob.
    setBounds (x, y, (frameWidth + extraWidth) / scale,
               (int) ((labelExtraHeight + (float) frameHeight) / (float) scale + (float) labelHeight));
    valueLabel.setBounds (valueLabelBounds ((int) labelX));
}

juce::Rectangle<int> OrvaneKnob::valueLabelBounds (int x) const
{
    return { x, (frameHeight + 6) / juce::jmax (1, imageScale), getWidth(), labelHeight };
}

void OrvaneKnob::setParameter (juce::AudioProcessorParameter* parameterToUse)
{
    parameter = parameterToUse;
    // The name is cached here, so a parameter that changes its name needs another setParameter
    // call before the label shows it.
    parameterName = parameter != nullptr ? parameter->getName (nameLength) : juce::String();
    showNameIfIdle();
}

void OrvaneKnob::syncFromParameter()
{
    // While the mouse is down the user's value leads; copying the parameter in now could pull the
    // slider back in the middle of a drag.
    if (parameter == nullptr || mouseIsDown)
        return;

    const auto parameterValue = (double) parameter->getValue();

    if (getValue() != parameterValue)
    {
        // Silent, so a change that came from the parameter does not go out again as a user edit.
        setValue (parameterValue, juce::dontSendNotification);

        if (! labelShowsNameWhenIdle)
            updateValueText();
    }

    // A rule's frame can change while the slider's rounded copy stays the same.
    if (frameRule != nullptr && getFrameIndex() != frameOnScreen)
        repaint();
}

void OrvaneKnob::updateValueText()
{
    valueLabel.setText (valueText(), juce::dontSendNotification);
}

void OrvaneKnob::showNameIfIdle()
{
    // The editing test matters because juce::Label::setText closes an open editor and drops the
    // typed text.
    if (labelShowsNameWhenIdle && ! isMouseOver (true) && ! valueLabel.isMouseOver (true)
        && ! valueLabel.isBeingEdited())
        valueLabel.setText (parameterName, juce::dontSendNotification);
}

void OrvaneKnob::setLocked (bool shouldBeLocked)
{
    if (lockable)
    {
        // A lockable knob moves both flags together. One that is just randomLockable changes
        // randomLocked at the end and leaves locked alone, without a padlock.
        locked = randomLocked = shouldBeLocked;
        lockIcon.setVisible (shouldBeLocked);
        // Decides the icon again from the knob's own visibility, so locking a hidden knob shows no
        // padlock.
        visibilityChanged();
    }
    else
    {
        lockIcon.setVisible (false);
    }

    if (randomLockable)
        randomLocked = shouldBeLocked;
}

void OrvaneKnob::placeLockIcon()
{
    LockIcon::place (lockIcon, *this, lockIconImage);
    // Keeps the padlock above ordinary siblings that are added or brought to the front later.
    lockIcon.setAlwaysOnTop (true);
    visibilityChanged();
}

//==============================================================================
int OrvaneKnob::getFrameIndex() const
{
    // The frame comes from the first source present: the external one, then the rule, then the
    // slider's position. With 100 frames the slider at 0.995 gives 98.5, which is cut to frame 98.
    const auto toFrame = [this] (double position)
    {
        // Clamped before the cast, because casting an out-of-range double to int is undefined. An
        // empty range divides 0 by 0, and that result shows frame 0.
        return std::isfinite (position) ? (int) juce::jlimit (0.0, (double) lastFrameIndex, position) : 0;
    };

    // The external source supplies a frame number, not a value from 0 to 1, and it is rounded to
    // the nearest frame where the slider's position is truncated.
    if (externalFrameSource != nullptr)
        return toFrame (std::nearbyint (externalFrameSource()));

    if (frameRule != nullptr)
        return juce::jlimit (0, lastFrameIndex, frameRule (getValueThatPlays()));

    // Truncated, not rounded: the last frame shows only at the maximum.
    return toFrame ((getValue() - getMinimum()) / (getMaximum() - getMinimum()) * lastFrameIndex);
}

juce::String OrvaneKnob::valueText()
{
    return getTextFromValue (getValueThatPlays());
}

double OrvaneKnob::getValueThatPlays() const
{
    const auto value = getValue();

    if (parameter == nullptr)
        return value;

    // The slider rounds what it copies from the parameter to its interval; while it holds that
    // copy, the parameter's own value is the one that plays.
    const auto parameterValue = (double) parameter->getValue();
    const juce::NormalisableRange<double> range (getMinimum(), getMaximum(), getInterval());
    // With an interval of 0.25 and the parameter at 0.26, the slider holds 0.25; the parameter
    // snaps to the same 0.25, so 0.26 is returned. Once the slider has moved to 0.5 the two differ
    // and the slider's 0.5 is returned.
    return range.snapToLegalValue (parameterValue) == value ? parameterValue : value;
}

void OrvaneKnob::paint (juce::Graphics& g)
{
    const auto frame = getFrameIndex();
    // Recorded even when nothing is drawn below, since syncFromParameter compares against it to
    // decide on a repaint.
    frameOnScreen = frame;

    if (! filmstrip.isValid() || numFrames == 0)
        return;

    const auto scale = juce::jmax (1, imageScale);
    const juce::Rectangle<int> area ((int) imageOffsetX, 0, frameWidth / scale, frameHeight / scale);

    // A repaint that touches the label alone does not need the image scaled again.
    if (! g.clipRegionIntersects (area))
        return;

    // The source rectangle is in unscaled strip pixels: frame 3 of a strip with 64-pixel frames
    // starts at y = 192.
    g.drawImage (filmstrip, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, frame * frameHeight,
                 frameWidth, frameHeight);
}

juce::String OrvaneKnob::getTextFromValue (double value)
{
    if (parameter == nullptr)
        return "na";

    // The length is passed to the parameter as the longest text wanted; how it shortens the text
    // is up to the parameter.
    const auto text = parameter->getText ((float) value, valueTextLength);
    return valueTextWithName ? parameter->getName (nameLength) + ": " + text : text;
}

void OrvaneKnob::visibilityChanged()
{
    // The padlock may sit on the knob's parent, so hiding the knob would not hide it.
    lockIcon.setVisible (isVisible() && locked);
}

void OrvaneKnob::lookAndFeelChanged()
{
    contextMenu.setLookAndFeel (&getLookAndFeel());
}

//==============================================================================
void OrvaneKnob::mouseDown (const juce::MouseEvent& event)
{
    mouseIsDown = true;
    // Stays false on each early return below, so mouseDrag and mouseUp know that the slider has no
    // press to continue or finish.
    pressWentToSlider = false;

    const auto buttons = RealtimeModifiers::getForPress (event, leftHanded);

    // The order decides mixed presses: alt wins over shift, and shift over the right button. Shift
    // without editValueEnabled falls through to the later cases.
    if (buttons.isAltDown())
    {
        if (isEnabled())
            returnToDefaultValue (event);

        return;
    }

    if (buttons.isShiftDown() && editValueEnabled)
    {
        openEditBubble();
        return;
    }

    if (buttons.isRightButtonDown())
    {
        if (offersContextMenu())
            showContextMenu();

        return;
    }

    // An open edit bubble goes away after a short delay here; an actual drag fades it at once.
    if (editValueEnabled && editBubble != nullptr)
        editBubble->startTimer (displayMode == bubbleDisplay ? editBubblePressMilliseconds
                                                             : editBubbleOtherPressMilliseconds);

    if (displayMode == popupDisplay)
        showPopup();
    else if (displayMode == bubbleDisplay)
        showValueBubble (false);

    pressWentToSlider = true;
    // Runs last, after the displays are up, so a value change made by the press itself reaches
    // them with the next movement or refresh.
    juce::Slider::mouseDown (event);
}

void OrvaneKnob::mouseDrag (const juce::MouseEvent& event)
{
    mouseIsDown = true;

    // The slider keeps the start of the last drag it was given; a press it did not get starts
    // none, so only the slider misses the movement after it.
    if (pressWentToSlider)
        juce::Slider::mouseDrag (event);

    // The slider has already moved at this point, so each display shows the value after the
    // movement.
    if (displayMode == labelDisplay)
        updateValueText();
    else if (displayMode == popupDisplay)
        showPopup();
    else if (displayMode == bubbleDisplay && ! event.mods.isShiftDown())
        showValueBubble (false);

    if (editValueEnabled && editBubble != nullptr)
        editBubble->fadeOut();
}

void OrvaneKnob::mouseUp (const juce::MouseEvent& event)
{
    mouseIsDown = false;

    if (displayMode == popupDisplay && popup != nullptr)
        popup->startTimer (popupHideMilliseconds);
    else if (displayMode == bubbleDisplay && valueBubble != nullptr)
        valueBubble->startTimer (releaseHideMilliseconds);

    // Reads the flag and clears it in one step: the slider gets one release for a press it
    // received, and none for a press that reset the knob or opened a menu or the edit bubble.
    if (std::exchange (pressWentToSlider, false))
        juce::Slider::mouseUp (event);
}

void OrvaneKnob::mouseEnter (const juce::MouseEvent& event)
{
    juce::Slider::mouseEnter (event);

    // After 200 ms timerCallback replaces the name with the value, so a pointer merely crossing
    // the knob does not make the label flicker.
    if (displayMode == labelDisplay)
        startTimer (labelTimer, labelEnterMilliseconds);

    if (bubbleOnHover)
    {
        if (editValueEnabled && editBubble != nullptr)
            editBubble->startTimer (editBubbleHoverMilliseconds);

        showValueBubble (true);
    }
}

void OrvaneKnob::mouseExit (const juce::MouseEvent& event)
{
    juce::Slider::mouseExit (event);

    // An open editor is left alone; editorHidden starts the timer when it closes.
    if (displayMode == labelDisplay && ! valueLabel.isBeingEdited())
        startTimer (labelTimer, labelExitMilliseconds);
    else if (displayMode == popupDisplay && popup != nullptr)
        popup->startTimer (popupHideMilliseconds);
    else if (displayMode == bubbleDisplay && valueBubble != nullptr)
    {
        // A bubble that came with hovering leaves at once; one raised by a press lingers for its
        // hide delay.
        if (bubbleOnHover)
            valueBubble->fadeOut (true);
        else
            valueBubble->startTimer (releaseHideMilliseconds);
    }
}

void OrvaneKnob::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Double clicks on the label arrive here as well, and those open its editor, so they must not
    // reset the value.
    if (event.eventComponent == this && isEnabled())
        returnToDefaultValue (event);

    if (displayMode != bubbleDisplay || valueBubble == nullptr)
        return;

    // Follows the reset above, so the bubble shows the default value.
    valueBubble->showText (valueText());

    if (isBelowOpacity (*valueBubble, bubbleOpacity))
        valueBubble->fadeIn (false);

    valueBubble->startTimer (doubleClickHideMilliseconds);
}

void OrvaneKnob::returnToDefaultValue (const juce::MouseEvent& event)
{
    const auto defaultValue = getDoubleClickReturnValue();

    // A default outside the slider's range is ignored; setValue would otherwise clamp it to the
    // nearest end.
    if (! isDoubleClickReturnEnabled() || defaultValue < getMinimum() || defaultValue > getMaximum())
        return;

    // Inside a drag that is still open (a double-click arriving before the press's release), the
    // change joins that gesture instead of opening a second one within it.
    if (openDragNotifications > 0)
        setValue (defaultValue, juce::sendNotificationSync);
    else
        juce::Slider::mouseDoubleClick (event);
}

void OrvaneKnob::startedDragging()
{
    // The slider calls this pair around each drag gesture; the count tells returnToDefaultValue
    // whether one is open.
    ++openDragNotifications;
}

void OrvaneKnob::stoppedDragging()
{
    // The floor at 0 keeps an unmatched stop from hiding the next real start.
    openDragNotifications = juce::jmax (0, openDragNotifications - 1);
}

void OrvaneKnob::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (displayMode == labelDisplay)
        updateValueText();

    // A discrete parameter moves by exactly one of its values per wheel event; continuous ones use
    // the slider's own wheel handling, as does a disabled knob.
    if (parameter != nullptr && parameter->isDiscrete() && isEnabled())
        stepDiscreteParameter (wheel);
    else
        juce::Slider::mouseWheelMove (event, wheel);

    if (displayMode == popupDisplay)
    {
        // Noted before showPopup, which creates the popup when there is none; the hide timer is
        // restarted here for one that already existed.
        const auto existed = popup != nullptr;
        showPopup();

        if (existed)
            popup->startTimer (popupHideMilliseconds);
    }
    else if (displayMode == bubbleDisplay)
    {
        if (editValueEnabled && editBubble != nullptr)
            editBubble->startTimer (editBubbleWheelMilliseconds);

        const auto existed = valueBubble != nullptr;
        showValueBubble (false);

        if (existed)
            valueBubble->startTimer (wheelHideMilliseconds);
    }
}

void OrvaneKnob::stepDiscreteParameter (const juce::MouseWheelDetails& wheel)
{
    // Five values give a step of 0.25. From 0.5 a turn up leads to 0.75; from 1 it would lead to
    // 1.25, past the maximum, so it wraps to 0.
    const auto step = 1.0 / juce::jmax (1, parameter->getNumSteps() - 1);
    auto up = wheel.deltaY > 0.0f;

    // Undoes the system's reversed scrolling, so the same physical turn raises the value under
    // either setting.
    if (wheel.isReversed)
        up = ! up;

    // Rounding to a whole number of steps puts a slider that stood between two values back on the
    // grid.
    auto newValue = std::round ((getValue() + (up ? step : -step)) / step) * step;

    // The steps wrap around at both ends.
    if (newValue > getMaximum())
        newValue = getMinimum();
    else if (newValue < getMinimum())
        newValue = getMaximum();

    // Synchronous, so listeners have run by the time the text is refreshed below.
    setValue (newValue, juce::sendNotificationSync);

    if (! labelShowsNameWhenIdle)
        updateValueText();
}

//==============================================================================
void OrvaneKnob::showValueBubble (bool fast)
{
    if (valueBubble == nullptr)
    {
        valueBubble = std::make_unique<OrvaneBubbleKnob> (*this, bubbleOpacity);

        // Added without being made visible; the fade brings it in. Without a parent component to
        // attach to, it is built but not added here.
        if (attachBubblesToParent && bubbleParent != nullptr)
            bubbleParent->addChildComponent (*valueBubble);
    }

    valueBubble->showText (valueText());

    // Skipped at full opacity, so the many calls during a drag do not restart the fade.
    if (isBelowOpacity (*valueBubble, bubbleOpacity))
        valueBubble->fadeIn (fast);
}

void OrvaneKnob::showPopup()
{
    if (popup == nullptr)
    {
        popup = std::make_unique<PopupDisplayComponent> (*this, bubbleOpacity);
        popup->setAllowedPlacement (popupPlacements);

        if (attachBubblesToParent && bubbleParent != nullptr)
            bubbleParent->addChildComponent (*popup);
    }

    popup->setVisible (true);
    // Called on every drag movement, so the popup's text and place follow the value.
    popup->updatePosition (valueText());
}

void OrvaneKnob::deletePopup()
{
    popup.reset();
}

void OrvaneKnob::openEditBubble()
{
    if (parameter == nullptr)
        return;

    if (editBubble == nullptr)
    {
        editBubble = std::make_unique<OrvaneBubbleEditValueKnob> (*this, bubbleOpacity);

        if (bubbleParent != nullptr)
            bubbleParent->addChildComponent (*editBubble);
    }

    // Sized before the fade, which keeps the bounds it starts with.
    editBubble->showText (parameter->getText (parameter->getValue(), editValueTextLength));
    editBubble->fadeIn();
    // With the whole text selected the first key replaces it. The focus comes after fadeIn,
    // because a component that is not showing cannot take it.
    editBubble->editor.selectAll();
    editBubble->editor.grabKeyboardFocus();
}

void OrvaneKnob::closeEditBubbleAfter (int milliseconds)
{
    if (editBubble != nullptr)
        editBubble->startTimer (milliseconds);
}

//==============================================================================
bool OrvaneKnob::offersContextMenu() const noexcept
{
    return editValueEnabled || lockable || randomLockable || midiLearnEnabled;
}

void OrvaneKnob::buildContextMenu()
{
    // Rebuilt for each showing, so the lock and MIDI items reflect the state at that moment.
    contextMenu.clear();
    contextMenu.setLookAndFeel (&getLookAndFeel());

    if (editValueEnabled)
    {
        contextMenu.addItem (editValueItem, "Edit Value");

        // The separator is added when another section follows, so it does not end the menu.
        if (midiLearnEnabled || lockable)
            contextMenu.addSeparator();
    }

    if (midiLearnEnabled)
    {
        contextMenu.addSubMenu ("MIDI Learn", ParameterMenu::createMidiLearnMenu (midiLearnState, midiCcNumber));
        contextMenu.addSeparator();
    }

    if (lockable)
    {
        juce::PopupMenu lockMenu;
        ParameterMenu::addLockItems (lockMenu, *this, locked);
        contextMenu.addSubMenu ("Parameter Lock", lockMenu);
    }
}

void OrvaneKnob::showContextMenu()
{
    buildContextMenu();
    ParameterMenu::showAtMouse (contextMenu, *this, menuOnGrandparent,
                                [this] (int result) { handleMenuResult (result); });
}

void OrvaneKnob::handleMenuResult (int result)
{
    // Edit Value belongs to the knob alone and is handled before the results shared through
    // ParameterMenu.
    if (result == editValueItem)
    {
        openEditBubble();
        return;
    }

    ParameterMenu::handleSharedResult (
        result, [this] (bool shouldBeLocked) { setLocked (shouldBeLocked); }, midiLearnState, midiRemoveRequested,
        *this);
}

//==============================================================================
void OrvaneKnob::labelTextChanged (juce::Label* label)
{
    // The parameter turns the typed text into its value from 0 to 1, the scale the slider uses;
    // with no parameter the entry gives 0.
    const auto value = parameter != nullptr ? (double) parameter->getValueForText (label->getText()) : 0.0;
    // The slider's value changes at once and just the listeners are told later, so the text
    // refreshed below already belongs to the new value.
    setValue (value, juce::sendNotificationAsync);

    if (! labelShowsNameWhenIdle)
        updateValueText();
}

void OrvaneKnob::editorShown (juce::Label*, juce::TextEditor&)
{
    valueLabel.setBounds (valueLabelBounds ((int) (labelX + (float) (getWidth() / 2 - labelEditWidth / 2))));
}

void OrvaneKnob::editorHidden (juce::Label*, juce::TextEditor&)
{
    // Puts the label back where it was before editorShown moved it.
    valueLabel.setBounds (valueLabelBounds ((int) labelX));
    // The short timer lets timerCallback choose between name and value once the editor is closed.
    startTimer (labelTimer, labelEditorHiddenMilliseconds);
}

void OrvaneKnob::timerCallback (int timerID)
{
    if (timerID != labelTimer)
        return;

    if (valueLabel.isBeingEdited())
    {
        // Refreshing the text now would close the editor; editorHidden starts the timer again.
        stopTimer (labelTimer);
    }
    else if (isMouseOverOrDragging() || valueLabel.isMouseOver (true))
    {
        // The timer keeps running while the mouse is over the knob, so the label follows changes
        // that come from the parameter.
        updateValueText();
    }
    else
    {
        showNameIfIdle();
        stopTimer (labelTimer);
    }
}
} // namespace orvane
