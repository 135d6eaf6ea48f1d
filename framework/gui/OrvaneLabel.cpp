/*
 * Replaces the label's mouse handling with the onClick callback; the hand cursor is chosen only
 * when the pointer enters.
 */
#include "OrvaneLabel.h"

OrvaneLabel::OrvaneLabel (const juce::String& labelName, const juce::String& labelText)
    : juce::Label (labelName, labelText)
{
}

void OrvaneLabel::mouseEnter (const juce::MouseEvent&)
{
    if (onClick != nullptr)
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void OrvaneLabel::mouseDown (const juce::MouseEvent&)
{
    if (onClick != nullptr)
        onClick();
}
