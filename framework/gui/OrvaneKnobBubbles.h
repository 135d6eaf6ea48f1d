#pragma once

#include "OrvaneKnob.h"

namespace orvane
{
/** The knob's two rounded boxes under it: hidden with opacity 0 until faded in, their hide
    timer fading them out. Each draws the owner knob's bubble colours. */
class KnobBubbleBox : public juce::Component, public juce::Timer
{
public:
    KnobBubbleBox (OrvaneKnob& ownerKnob, float opacityWhenShown);
    ~KnobBubbleBox() override;

    /** From fully transparent only: shows the box and fades it to its opacity. */
    void fadeInOver (int milliseconds);

    /** Only when not fully transparent and not fading out already: hides the box at once. On
        screen a snapshot fades and the box takes opacity 0 when the fade ends; off screen it
        takes opacity 0 at once. Either way it is then ready to fade in again. */
    void fadeOutOver (int milliseconds);

    /** Hidden while its snapshot fades. */
    bool isFadingOut();

    /** The fade-out at normal speed. */
    void timerCallback() override;

    static constexpr int normalFadeMilliseconds = 300;

    OrvaneKnob& owner;
    const float targetOpacity;
    juce::ComponentAnimator animator;

protected:
    void paintBox (juce::Graphics&);

    /** The box's position under the owner knob, in the parent they share. */
    juce::Point<int> positionUnderKnob (int width) const;
};

//==============================================================================
/** The value under the knob (bubbleDisplay mode). */
class OrvaneKnob::OrvaneBubbleKnob : public KnobBubbleBox
{
public:
    OrvaneBubbleKnob (OrvaneKnob& ownerKnob, float opacityWhenShown);

    /** Ends a running fade-in, takes the text and sizes itself to it. */
    void showText (const juce::String& newText);

    void fadeIn (bool fast);
    void fadeOut (bool fast);

    void paint (juce::Graphics&) override;

    juce::Font font;
    juce::String text;
};

//==============================================================================
/** A one-line editor under the knob; Return sets the parameter from the typed text. */
class OrvaneKnob::OrvaneBubbleEditValueKnob : public KnobBubbleBox, public juce::TextEditor::Listener
{
public:
    OrvaneBubbleEditValueKnob (OrvaneKnob& ownerKnob, float opacityWhenShown);

    /** Sizes the bubble under the knob and puts the text into the editor without notification. */
    void showText (const juce::String& newText);

    void fadeIn();
    void fadeOut();

    void paint (juce::Graphics&) override;

    void textEditorTextChanged (juce::TextEditor&) override {}
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    static constexpr int height = 28;
    static constexpr int minimumWidth = 50;

    juce::TextEditor editor;
};

//==============================================================================
/** A speech bubble pointing at the knob (popupDisplay mode), shown at once at its opacity; its
    timer has the knob delete it. */
class OrvaneKnob::PopupDisplayComponent : public juce::BubbleComponent, public juce::Timer
{
public:
    PopupDisplayComponent (OrvaneKnob& ownerKnob, float opacity);
    ~PopupDisplayComponent() override;

    /** Takes the text and points at the knob with its popupDistance and popupArrowLength. */
    void updatePosition (const juce::String& newText);

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics&, int width, int height) override;
    void timerCallback() override;

    OrvaneKnob& owner;
    juce::Font font;
    juce::String text;
};
} // namespace orvane
