#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvane
{
/** How a knob shows its value while the user touches it (OrvaneKnob::displayMode). */
enum KnobDisplayMode
{
    labelDisplay = 0,  // an editable value label under the knob, which grows to hold it
    popupDisplay = 1,  // a speech bubble pointing at the knob
    bubbleDisplay = 2, // a rounded bubble under the knob that fades in and out
    plainDisplay = 3,  // nothing, and setup leaves the menu, editing and locking off
    noValueDisplay = 4 // nothing; menu, editing and locking as set up (as any other value)
};

/** The kit's rotary control: a slider that paints one frame of a vertical filmstrip chosen by
    its value.

    Bound to a host parameter by setup, it follows the parameter through syncFromParameter
    (which the owner calls on a timer; ignored while a mouse button is down on the knob), shows
    its value in a bubble, a popup or a label while touched, offers a typed-value bubble that
    sets the parameter, a context menu for locks, and a padlock while locked. For drags, wheel
    steps, double-clicks and typed label texts it changes only its slider value: its slider
    listeners (the owner) write the parameter inside the drag notifications. Lock requests go
    to its action listeners.

    A press is told apart by its buttons and the keys held (RealtimeModifiers::getForPress):
    alt returns to the default, shift opens the value editor, the right button (the left for a
    left-handed user) the menu; any other press drags.

    The owner sets the public options after setup. Message thread only.
*/
class OrvaneKnob : public juce::Slider,
                   public juce::ActionBroadcaster,
                   public juce::Label::Listener,
                   public juce::MultiTimer
{
public:
    class PopupDisplayComponent;
    class OrvaneBubbleKnob;
    class OrvaneBubbleEditValueKnob;

    /** The frame index for a value; see frameRule. */
    using FrameRule = std::function<int (double value)>;

    explicit OrvaneKnob (const juce::String& knobName = {});
    ~OrvaneKnob() override;

    /** Binds the parameter (may be null), configures range, value, double-click value, frames
        and bounds at (x, y). With a parameter, and unless displayMode is plainDisplay, the knob
        becomes lockable and offers its value editor. */
    void setup (juce::AudioProcessorParameter* parameterToUse, const juce::Image& strip, int frameCount, int x, int y);

    /** Takes the strip (frames stacked vertically, frameCount of them) and derives the frame size. */
    void setFilmstrip (const juce::Image& strip, int frameCount);

    void setKnobRange (double minimum, double maximum, double interval);

    /** Bounds from the frame size divided by imageScale; the last three arguments only matter in
        labelDisplay mode. */
    void layoutKnob (int x, int y, int extraWidth, int labelXToUse, int labelExtraHeightToUse);

    /** Binds the parameter without touching range or value. */
    void setParameter (juce::AudioProcessorParameter* parameterToUse);
    juce::AudioProcessorParameter* getParameter() const noexcept { return parameter; }

    /** Copies the parameter's value in, without notification, unless a mouse button is down on the knob. */
    void syncFromParameter();

    /** The value label shows the text of the value that plays. */
    void updateValueText();

    /** With labelShowsNameWhenIdle, and neither knob nor label hovered nor the label edited: the
        label shows the parameter's name. */
    void showNameIfIdle();

    /** Sets the lock flags; the padlock shows while the knob is visible and locked. */
    void setLocked (bool shouldBeLocked);

    /** Puts the padlock on the knob's parent at the knob's top-left corner (on the knob itself
        without a parent), 13 x 13, on top and letting clicks through. */
    void placeLockIcon();

    /** The frame that paint shows now. */
    int getFrameIndex() const;

    //==============================================================================
    /** The context menu in three steps: build it from the flags, show it at the mouse (the
        result comes back to handleMenuResult while the knob exists), act on a result id. */
    void buildContextMenu();
    void showContextMenu();
    void handleMenuResult (int result);

    /** Opens the value editor under the knob with the parameter's text selected. Needs a parameter. */
    void openEditBubble();

    /** Starts the value editor's hide timer, when it has been opened once. */
    void closeEditBubbleAfter (int milliseconds);

    PopupDisplayComponent* getPopup() const noexcept { return popup.get(); }
    OrvaneBubbleKnob* getValueBubble() const noexcept { return valueBubble.get(); }
    OrvaneBubbleEditValueKnob* getEditBubble() const noexcept { return editBubble.get(); }

    //==============================================================================
    juce::String getTextFromValue (double value) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;

    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override;

    void timerCallback (int timerID) override;

    //==============================================================================
    // Options the owner sets after setup.
    int displayMode = popupDisplay; // a KnobDisplayMode
    int imageScale = 1;             // pixel-density divisor of the strip
    float bubbleOpacity = 0.95f;
    float bubbleOffsetX = 0.0f, bubbleOffsetY = 0.0f; // added to the bubbles' positions, in whole pixels
    juce::Component* bubbleParent = nullptr;          // receives the bubbles as children; not owned
    bool attachBubblesToParent = true;                // the value bubble and popup go to bubbleParent
    int popupDistance = 10, popupArrowLength = 15;
    int popupPlacements = juce::BubbleComponent::above | juce::BubbleComponent::below | juce::BubbleComponent::left
                          | juce::BubbleComponent::right;
    bool editValueEnabled = false; // "Edit Value" in the menu, shift-click opens the value editor
    int editBubbleWidth = -1;      // 0 or less: the knob's width, at least 50
    bool leftHanded = false;

    bool valueTextWithName = false;      // value texts start with the parameter's name
    bool bubbleOnHover = false;          // hovering shows the value bubble
    bool labelShowsNameWhenIdle = false; // the value label returns to the name when idle
    int labelEditWidth = 70;
    bool suppressBubblePaint = false;
    bool menuOnGrandparent = false; // the menu's target is the knob's grandparent

    /** For a parameter that acts in steps of its own: the frame for the value that plays (the
        parameter's own value while the slider holds its copy of it, the slider's value once the
        user moved it), clamped to the strip. Empty: the range is split evenly over the frames. */
    FrameRule frameRule;

    /** When set, paint shows the frame this returns, rounded to the nearest, instead of the value's. */
    std::function<double()> externalFrameSource;

    //==============================================================================
    // Lock and MIDI-learn state; the owner reads and writes it.
    bool lockable = false, locked = false;
    bool randomLockable = false, randomLocked = false; // the randomiser skips randomLocked knobs
    bool midiLearnEnabled = false;
    int midiLearnState = 0; // a MidiLearnState
    int midiCcNumber = -1;
    bool midiRemoveRequested = false;

    juce::ImageComponent lockIcon;
    juce::Image lockIconImage;
    juce::PopupMenu contextMenu;
    juce::Label valueLabel;
    juce::Font knobFont { "OrvaneKnob", 14.0f, juce::Font::plain };

protected:
    void startedDragging() override;
    void stoppedDragging() override;

private:
    /** The parameter's own value while the slider holds its copy rounded to the interval (a
        value set by the host, a preset or the randomiser), else the slider's. */
    double getValueThatPlays() const;

    /** The text the knob shows: that of the value that plays, as the host shows it. */
    juce::String valueText();
    bool offersContextMenu() const noexcept;
    void returnToDefaultValue (const juce::MouseEvent&);
    void stepDiscreteParameter (const juce::MouseWheelDetails&);
    void showValueBubble (bool fast);
    void showPopup();
    void deletePopup();
    juce::Rectangle<int> valueLabelBounds (int x) const;

    juce::AudioProcessorParameter* parameter = nullptr;
    juce::String parameterName;
    juce::Image filmstrip;
    int numFrames = 0, lastFrameIndex = 0;
    int frameWidth = 0, frameHeight = 0;
    float imageOffsetX = 0.0f;
    float labelX = 0.0f, labelExtraHeight = 10.0f;

    bool mouseIsDown = false;
    bool pressWentToSlider = false; // the slider has a drag start only from presses it was given
    int openDragNotifications = 0;
    int frameOnScreen = -1;

    std::unique_ptr<PopupDisplayComponent> popup;
    std::unique_ptr<OrvaneBubbleKnob> valueBubble;
    std::unique_ptr<OrvaneBubbleEditValueKnob> editBubble;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneKnob)
};
} // namespace orvane
