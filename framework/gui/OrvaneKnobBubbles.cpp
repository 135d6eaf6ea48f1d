/*
 * Draws, places and fades the overlays an OrvaneKnob shows: a text bubble, a box for typing values
 * and an arrowed popup. The first two share KnobBubbleBox, whose opacity doubles as its state:
 * exactly 0 means ready to fade in. Callers give a box its text, and so its bounds, before fading
 * it in, because the animation holds the bounds it starts with. Typed values go to the parameter
 * and not to the knob, while the popup does not fade and ends by having its owner delete it.
 */
#include "OrvaneKnobBubbles.h"

namespace orvane
{
namespace
{
constexpr float cornerSize = 9.0f;
constexpr juce::uint32 editorTextColour = 0xff202020;
constexpr int editValueTextLength = 12;
// These two are waits before the fade starts; the fade itself then takes normalFadeMilliseconds
// more.
constexpr int escapeHideMilliseconds = 250;
constexpr int focusLostHideMilliseconds = 500;

juce::Colour bubbleTextColour (const OrvaneKnob& knob)
{
    // The true extends the search to the knob's parents, so a text colour set on an enclosing
    // component can apply. The box colours in paintBox are looked up without it.
    return knob.findColour (juce::TooltipWindow::textColourId, true);
}
} // namespace

//==============================================================================
KnobBubbleBox::KnobBubbleBox (OrvaneKnob& ownerKnob, float opacityWhenShown)
    : owner (ownerKnob),
      targetOpacity (opacityWhenShown)
{
    setAlwaysOnTop (true);
    // The box need not be a child of the knob, so it would not inherit the knob's look-and-feel by
    // itself. It is fetched once, here.
    setLookAndFeel (&owner.getLookAndFeel());
    // Fully transparent and hidden is the state fadeInOver starts from; with any other opacity the
    // first fade-in would do nothing.
    setAlpha (0.0f);
    setVisible (false);
}

KnobBubbleBox::~KnobBubbleBox()
{
    setLookAndFeel (nullptr);
}

void KnobBubbleBox::fadeInOver (int milliseconds)
{
    // Stopped before the opacity test, so that reopening a box that is waiting to hide keeps it
    // open: 300 ms into a 500 ms wait, the box is still opaque and only the timer has to go.
    stopTimer();

    if (getAlpha() != 0.0f)
        return;

    setVisible (true);
    animator.animateComponent (this, getBounds(), targetOpacity, milliseconds, false, 1.0, 1.0);
}

void KnobBubbleBox::fadeOutOver (int milliseconds)
{
    stopTimer();

    // A second request during a fade-out must not restart it, and a box at 0 has nothing to fade.
    if (getAlpha() <= 0.0f || isFadingOut())
        return;

    if (isShowing())
    {
        // A snapshot fades and the box hides at once; it keeps its opacity until the fade ends
        // at 0, so a fade-in (which starts only from 0) leaves it alone meanwhile.
        animator.animateComponent (this, getBounds(), 0.0f, milliseconds, true, 1.0, 1.0);
    }
    else
    {
        // Nothing to fade off screen: hidden and left fully transparent, it can show again.
        animator.cancelAnimation (this, false);
        setAlpha (0.0f);
    }

    setVisible (false);
}

bool KnobBubbleBox::isFadingOut()
{
    // Fade-ins show the box first; only a fade-out animates it hidden.
    return ! isVisible() && animator.isAnimating (this);
}

// Runs once per start, since fadeOutOver stops the timer first, even when it then finds nothing to
// fade.
void KnobBubbleBox::timerCallback()
{
    fadeOutOver (normalFadeMilliseconds);
}

void KnobBubbleBox::paintBox (juce::Graphics& g)
{
    // The inset leaves room for the one-pixel outline, which straddles the edge of the area and
    // would be cut off at the component's border.
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (owner.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillRoundedRectangle (area, cornerSize);
    g.setColour (owner.findColour (juce::BubbleComponent::outlineColourId));
    g.drawRoundedRectangle (area, cornerSize, 1.0f);
}

juce::Point<int> KnobBubbleBox::positionUnderKnob (int width) const
{
    // In the coordinates of the knob's parent. A knob at x 100, 60 wide, with a box 80 wide gives
    // 100 + (60 - 80) / 2 = 90, so the box overhangs by 10 on both sides. Offsets lose their
    // fraction.
    return { owner.getX() + (owner.getWidth() - width) / 2 + (int) owner.bubbleOffsetX,
             owner.getBottom() + 5 + (int) owner.bubbleOffsetY };
}

//==============================================================================
OrvaneKnob::OrvaneBubbleKnob::OrvaneBubbleKnob (OrvaneKnob& ownerKnob, float opacityWhenShown)
    : KnobBubbleBox (ownerKnob, opacityWhenShown),
      font (ownerKnob.getLookAndFeel().getSliderPopupFont (ownerKnob))
{
    // Clicks reach whatever lies beneath the bubble.
    setInterceptsMouseClicks (false, false);
}

void OrvaneKnob::OrvaneBubbleKnob::showText (const juce::String& newText)
{
    // A fade-in is brought to its end so that it cannot move the box back; a fade-out runs on.
    if (! isFadingOut())
        animator.cancelAnimation (this, true);

    text = newText;

    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (text));
    // A text 40 pixels wide in a font 14 high gives a box of 61 by 25: 40 + 21, and 3 + 22 from
    // 22.4 cut to a whole number.
    setBounds (juce::Rectangle<int> (textWidth + 21, 3 + (int) (1.6f * font.getHeight()))
                   .withPosition (positionUnderKnob (textWidth + 20)));
    repaint();
}

void OrvaneKnob::OrvaneBubbleKnob::fadeIn (bool fast)
{
    fadeInOver (fast ? 10 : normalFadeMilliseconds);
}

void OrvaneKnob::OrvaneBubbleKnob::fadeOut (bool fast)
{
    fadeOutOver (fast ? 20 : normalFadeMilliseconds);
}

void OrvaneKnob::OrvaneBubbleKnob::paint (juce::Graphics& g)
{
    // Checked at each paint; text, bounds and fading carry on as usual meanwhile.
    if (owner.suppressBubblePaint)
        return;

    paintBox (g);
    g.setFont (font);
    g.setColour (bubbleTextColour (owner));
    g.drawFittedText (text, getLocalBounds(), juce::Justification::centred, 1);
}

//==============================================================================
OrvaneKnob::OrvaneBubbleEditValueKnob::OrvaneBubbleEditValueKnob (OrvaneKnob& ownerKnob, float opacityWhenShown)
    : KnobBubbleBox (ownerKnob, opacityWhenShown)
{
    setWantsKeyboardFocus (true);

    editor.setWantsKeyboardFocus (true);
    editor.setJustification (juce::Justification::centred);
    editor.setFont (juce::Font (14.0f));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (editorTextColour));
    editor.setText ("0", false);
    editor.addListener (this);
    addAndMakeVisible (editor);
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::showText (const juce::String& newText)
{
    const auto width = owner.editBubbleWidth > 0 ? owner.editBubbleWidth : juce::jmax (owner.getWidth(), minimumWidth);
    setBounds (juce::Rectangle<int> (width, height).withPosition (positionUnderKnob (width)));

    // Two pixels above the box, so the text sits in its middle.
    editor.setBounds (0, -2, width, height);
    // Set without a change message, so filling the box never looks like typing to the editor's
    // listeners.
    editor.setText (newText, false);
    repaint();
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::fadeIn()
{
    fadeInOver (normalFadeMilliseconds);
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::fadeOut()
{
    fadeOutOver (normalFadeMilliseconds);
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::paint (juce::Graphics& g)
{
    paintBox (g);
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::textEditorReturnKeyPressed (juce::TextEditor&)
{
    auto* parameter = owner.getParameter();

    if (parameter == nullptr)
        return;

    // The parameter's own parser clamps and snaps; the knob follows at its next sync.
    parameter->setValueNotifyingHost (parameter->getValueForText (editor.getText()));
    // Reads the value back, so the box shows what the parameter made of the input rather than what
    // was typed. Focus and selection then stay in the editor, ready for another entry.
    editor.setText (parameter->getText (parameter->getValue(), editValueTextLength), false);
    editor.grabKeyboardFocus();
    editor.selectAll();
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Restarts any wait already running, as losing focus does, so the latest event sets the delay.
    // Nothing is written to the parameter.
    startTimer (escapeHideMilliseconds);
}

void OrvaneKnob::OrvaneBubbleEditValueKnob::textEditorFocusLost (juce::TextEditor&)
{
    startTimer (focusLostHideMilliseconds);
}

//==============================================================================
OrvaneKnob::PopupDisplayComponent::PopupDisplayComponent (OrvaneKnob& ownerKnob, float opacity)
    : owner (ownerKnob),
      font (ownerKnob.getLookAndFeel().getSliderPopupFont (ownerKnob))
{
    setAlwaysOnTop (true);
    setAllowedPlacement (owner.getLookAndFeel().getSliderPopupPlacement (owner));
    setLookAndFeel (&owner.getLookAndFeel());
    setAlpha (opacity);
}

OrvaneKnob::PopupDisplayComponent::~PopupDisplayComponent()
{
    setLookAndFeel (nullptr);
}

void OrvaneKnob::PopupDisplayComponent::updatePosition (const juce::String& newText)
{
    // Stored before positioning, because setPosition asks getContentSize for the size and that
    // measures this text.
    text = newText;

    // Without a parent it is never on screen, and JUCE would place it on a display.
    if (getParentComponent() != nullptr)
        setPosition (&owner, owner.popupDistance, owner.popupArrowLength);

    repaint();
}

void OrvaneKnob::PopupDisplayComponent::getContentSize (int& width, int& height)
{
    width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int) (font.getHeight() * 1.6f);
}

void OrvaneKnob::PopupDisplayComponent::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (bubbleTextColour (owner));
    g.drawFittedText (text, 0, 0, width, height, juce::Justification::centred, 1);
}

void OrvaneKnob::PopupDisplayComponent::timerCallback()
{
    // Nothing may follow this call, as the members are gone once it returns.
    owner.deletePopup(); // deletes this
}
} // namespace orvane
