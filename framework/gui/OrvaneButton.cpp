/*
 * Turns presses, releases, wheel turns and menu results into a toggle state, and paints one of two
 * images from it. setButtonImages records the image size, and setImageScale derives the bounds
 * from that size and places the padlock, so the images must be set before the scale. A press that
 * passes isPress lights the button and runs the click, and the release starts the delayed
 * switch-off; other presses lead to the context menu. Parameter writes made here go through
 * setParameterValueInGesture.
 */
#include "OrvaneButton.h"

#include "LockIcon.h"
#include "ParameterMenu.h"
#include "RealtimeModifiers.h"

namespace orvane
{
namespace
{
constexpr int lightOffDelayMs = 80;
constexpr int momentaryReleaseDelayMs = 100;

// Shared by mouseDown and mouseUp, so both sort the mouse by one rule. A state with no button down
// passes too, which lets a release through once the button is up.
bool isPress (juce::ModifierKeys modifiers)
{
    return ! modifiers.isRightButtonDown() && ! modifiers.isCtrlDown();
}
} // namespace

OrvaneButton::OrvaneButton() : juce::ImageButton (juce::String()), lockIconImage (LockIcon::loadImage())
{
    lockIcon.setImagePlacement (juce::RectanglePlacement::centred);
    contextMenu.setLookAndFeel (&getLookAndFeel());
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

OrvaneButton::~OrvaneButton()
{
    stopTimer();
}

void OrvaneButton::setupParameterButton (juce::AudioProcessorParameter* parameterToUse, const juce::Image& offImage,
                                         const juce::Image& onImage, int x, int y)
{
    // The 50 x 50 size is provisional: setImageScale at the end replaces it with the scaled image
    // size and keeps the position.
    setBounds (x, y, 50, 50);
    setButtonImages (offImage, onImage, 1.0f);
    setClickingTogglesState (true);
    setTriggeredOnMouseDown (true);

    parameter = parameterToUse;

    if (parameter != nullptr)
    {
        lockable = true;
        // Set silently, since this copies the parameter's present value and is not a user action.
        setToggleState (parameter->getValue() > 0.5f, juce::dontSendNotification);
        setTitle (parameter->getName (50));
    }

    setImageScale (imageScale);
    contextMenu.setLookAndFeel (&getLookAndFeel());
}

void OrvaneButton::setupImageButton (const juce::Image& offImage, const juce::Image& onImage, int x, int y,
                                     juce::Button::Listener* listener)
{
    setBounds (x, y, 50, 50);
    setButtonImages (offImage, onImage, 1.0f);

    if (listener != nullptr)
        addListener (listener); // a listener already listed is not added twice

    setTriggeredOnMouseDown (true);
}

void OrvaneButton::setButtonImages (const juce::Image& offImage, const juce::Image& onImage, float opacity)
{
    // The off image goes in as the normal image and the on image as the down image; paintButton
    // fetches them back by those two names. The over image stays empty.
    setImages (true, true, true, offImage, opacity, {}, {}, opacity, {}, onImage, opacity, {}, 0.0f);
    imageOpacity = opacity;
    imageWidth = offImage.getWidth();
    imageHeight = offImage.getHeight();
}

void OrvaneButton::setImageScale (int scale)
{
    imageScale = scale >= 1 && scale <= 3 ? scale : 1;
    // Integer division drops the remainder: an image 101 pixels wide at scale 2 gives a button 50
    // wide.
    setBounds (getX(), getY(), imageWidth / imageScale, imageHeight / imageScale);

    // The icon's place is computed from the button's position, so this has to follow setBounds.
    LockIcon::place (lockIcon, *this, lockIconImage);
}

void OrvaneButton::setLocked (bool shouldBeLocked)
{
    // A button that is not lockable ends up with locked true, so code that shows the padlock must
    // test lockable as well, as visibilityChanged does.
    locked = lockable ? shouldBeLocked : true;

    if (! lockable)
        return;

    lockIcon.setVisible (shouldBeLocked);
    lockIcon.toFront (false);
    // Corrects the icon set just above: locking a hidden button must not leave its padlock showing
    // on the parent.
    visibilityChanged();
}

void OrvaneButton::syncFromParameter()
{
    // Exactly 0.5 counts as off.
    if (parameter != nullptr)
        setToggleState (parameter->getValue() > 0.5f, juce::dontSendNotification);
}

void OrvaneButton::buildContextMenu()
{
    contextMenu.clear();
    contextMenu.setLookAndFeel (&getLookAndFeel());

    // Without MIDI learn the lock items sit directly in the menu; with it they move into a submenu
    // beside the MIDI one.
    if (! midiLearnEnabled)
    {
        if (lockable)
            ParameterMenu::addLockItems (contextMenu, *this, locked);

        return;
    }

    if (lockable)
    {
        juce::PopupMenu lockMenu;
        ParameterMenu::addLockItems (lockMenu, *this, locked);
        contextMenu.addSubMenu ("Parameter Lock", lockMenu);
    }

    contextMenu.addSeparator();
    contextMenu.addSubMenu ("MIDI Learn", ParameterMenu::createMidiLearnMenu (midiLearnState, midiCcNumber));
    contextMenu.addSeparator();
}

void OrvaneButton::handleMenuResult (int result)
{
    ParameterMenu::handleSharedResult (
        result, [this] (bool shouldBeLocked) { setLocked (shouldBeLocked); }, midiLearnState, midiRemoveRequested,
        *this);
}

//==============================================================================
void OrvaneButton::mouseDown (const juce::MouseEvent& event)
{
    if (isPress (RealtimeModifiers::getForPress (event, leftHanded)))
    {
        // A button that does not toggle on clicks is lit by hand, before the click below, so click
        // listeners already find it on.
        if (! getClickingTogglesState())
            setToggleState (true, juce::dontSendNotification);

        if (momentary)
        {
            setToggleState (true, juce::dontSendNotification);
            // The parameter reaches 1 before the click runs, so listeners called by the click see
            // the new value.
            setParameterValueInGesture (1.0f);
        }

        // The click runs now, on the press, with the event's modifiers.
        juce::ImageButton::mouseDown (event);
        return;
    }

    if (lockable || midiLearnEnabled)
    {
        buildContextMenu();
        ParameterMenu::showAtMouse (contextMenu, *this, menuOnGrandparent,
                                    [this] (int result) { handleMenuResult (result); });
    }
}

void OrvaneButton::mouseUp (const juce::MouseEvent& event)
{
    if (isPress (RealtimeModifiers::get()))
    {
        // The short delay keeps a very quick press visible; timerCallback switches the light off.
        if (! getClickingTogglesState())
            startTimer (lightOffDelayMs);

        if (momentary)
        {
            // The delayed call can outlive the button, for instance when the editor closes within
            // the 100 ms; the safe pointer is then null and nothing is touched.
            juce::Timer::callAfterDelay (momentaryReleaseDelayMs,
                                         [safeThis = juce::Component::SafePointer<OrvaneButton> (this)]
                                         {
                                             if (safeThis == nullptr)
                                                 return;

                                             safeThis->setToggleState (false, juce::sendNotification);
                                             safeThis->setParameterValueInGesture (0.0f);
                                         });
        }
    }

    juce::ImageButton::mouseUp (event);
}

// Wheel up or left switches on, down or right switches off. Movements within 0.01 of zero are
// ignored, and turning towards the state the button already has changes nothing.
void OrvaneButton::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The wheel stops here: it never scrolls the parent.
    if (wheel.deltaY > 0.01f || wheel.deltaX < -0.01f)
        setToggleState (true, juce::sendNotification);
    else if (wheel.deltaY < -0.01f || wheel.deltaX > 0.01f)
        setToggleState (false, juce::sendNotification);
}

void OrvaneButton::visibilityChanged()
{
    // The padlock may be a child of the parent, so it does not disappear with the button by itself
    // and has to follow its visibility here.
    lockIcon.setVisible (isVisible() && lockable && locked);
}

void OrvaneButton::lookAndFeelChanged()
{
    contextMenu.setLookAndFeel (&getLookAndFeel());
}

bool OrvaneButton::keyPressed (const juce::KeyPress&)
{
    // Return does not click the button, and every key goes on to the parents.
    return false;
}

void OrvaneButton::paintButton (juce::Graphics& g, bool, bool)
{
    // The toggle state alone chooses: JUCE's own choice would show the on image while pressed
    // or hovered, and its getCurrentImage cannot be overridden.
    auto image = getToggleState() ? getDownImage() : getNormalImage();

    // Also keeps the two ratios below from dividing by zero.
    if (! image.isValid() || getWidth() <= 0 || getHeight() <= 0)
        return;

    // Fitted as JUCE's image button fits it: scaled into the button, proportions kept, centred.
    auto width = getWidth();
    auto height = getHeight();
    const auto imageRatio = (float) image.getHeight() / (float) image.getWidth();

    // An image 100 wide and 200 high has ratio 2; in a 50 x 50 button the height limits it, so the
    // width becomes 50 / 2 = 25 and the image starts at x = 12.
    if (imageRatio > (float) height / (float) width)
        width = juce::roundToInt ((float) height / imageRatio);
    else
        height = juce::roundToInt ((float) width * imageRatio);

    getLookAndFeel().drawImageButton (g, &image, (getWidth() - width) / 2, (getHeight() - height) / 2, width, height,
                                      {}, imageOpacity, *this);
}

void OrvaneButton::timerCallback()
{
    setToggleState (false, juce::dontSendNotification);
    // JUCE timers repeat until stopped; this one is wanted once per release.
    stopTimer();
}

void OrvaneButton::setParameterValueInGesture (float value)
{
    if (parameter == nullptr)
        return;

    // The begin and end calls let the host treat the change as one user edit, for example when it
    // records automation.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (value);
    parameter->endChangeGesture();
}
} // namespace orvane
