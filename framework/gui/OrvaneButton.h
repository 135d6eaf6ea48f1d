#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** The kit's image button: an off and an on image, optionally bound to a host parameter, with a
    padlock shown while the parameter is locked, a lock menu, a wheel switch and a left-handed
    mode.

    Set up with setupParameterButton, it is a toggle (a press flips it, listeners are told at
    once); set up with setupImageButton, or with clicking-toggles-state switched off, it lights
    while pressed (on from the press until 80 ms after the release, the click running on the
    press); with `momentary` also set, the parameter is 1 while pressed and 0 from 100 ms after
    the release. The toggle state alone decides the image: on shows the on image, off the off
    image, whether or not the mouse is over or pressing the button.

    A right press, or any press with ctrl held, asks for the lock menu instead (only when
    `lockable` or `midiLearnEnabled`). A press is told apart by its buttons and the keys held
    (RealtimeModifiers::getForPress); `leftHanded` swaps the buttons. Message thread only.
*/
class OrvaneButton : public juce::ImageButton, public juce::ActionBroadcaster, private juce::Timer
{
public:
    OrvaneButton();
    ~OrvaneButton() override;

    /** A toggle at (x, y), sized by its images; bound to the parameter when one is given. */
    void setupParameterButton (juce::AudioProcessorParameter* parameterToUse, const juce::Image& offImage,
                               const juce::Image& onImage, int x, int y);

    /** A light-while-pressed button at (x, y); the caller sets the image scale afterwards. */
    void setupImageButton (const juce::Image& offImage, const juce::Image& onImage, int x, int y,
                           juce::Button::Listener* listener);

    /** Sizes the button to the off image and shows the on image while the toggle state is on. */
    void setButtonImages (const juce::Image& offImage, const juce::Image& onImage, float opacity);

    /** Shows the images at 1/scale of their pixel size (1 to 3; anything else is 1) and places
        the padlock at the button's top-left corner. */
    void setImageScale (int scale);
    int getImageScale() const noexcept { return imageScale; }

    /** Locks or unlocks a lockable button; a button that is not lockable always counts as locked. */
    void setLocked (bool shouldBeLocked);

    /** The toggle state from the parameter (on above 0.5), without notification. */
    void syncFromParameter();

    juce::AudioProcessorParameter* getParameter() const noexcept { return parameter; }

    /** The lock menu: rebuilt before each showing; results as the knob's. */
    void buildContextMenu();
    void handleMenuResult (int result);

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    bool keyPressed (const juce::KeyPress&) override;

    //==============================================================================
    // Kit options and state; the owner writes them directly.
    bool lockable = false;
    bool locked = false;
    bool leftHanded = false;
    bool momentary = false;
    bool menuOnGrandparent = false;
    bool midiLearnEnabled = false;
    int midiLearnState = 0;
    bool midiRemoveRequested = false;
    int midiCcNumber = -1;

    juce::ImageComponent lockIcon;
    juce::PopupMenu contextMenu;

protected:
    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

private:
    void timerCallback() override;
    void setParameterValueInGesture (float value);

    int imageScale = 1;
    int imageWidth = 1;
    int imageHeight = 1;
    float imageOpacity = 1.0f;
    juce::Image lockIconImage;
    juce::AudioProcessorParameter* parameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneButton)
};
} // namespace orvane
