#pragma once

#include "NotificationList.h"

namespace orvane
{
/** The notification panel: it covers its parent, dims it, and shows the rows in a light rounded
    box whose right edge is the anchor and whose top lies 24 pixels below it. One row shows in a
    short box, two in a tall one; from three rows the list scrolls. Hidden at construction; it
    fades in when shown and the first press beside the rows fades it out. Always on top of its
    siblings. */
class NotificationWindow : public juce::Component
{
public:
    NotificationWindow();

    void addEntry (const juce::String& title, const juce::String& text, const juce::String& link,
                   const juce::String& kind);

    /** Deletes the rows; the box keeps its size until it is shown again. */
    void clearEntries();

    /** The box's right edge and the point 24 pixels above its top. */
    void setAnchor (int x, int y);

    /** Sizes the box for the rows, then fades the panel in over 35 ms. */
    void updateAndShow();

    /** When the panel is not fully transparent: fades it out over 35 ms (when showing) and hides it. */
    void fadeOutAndHide();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumEntries() const { return list.entries.size(); }
    NotificationList::NotificationEntry* getEntry (int index) const { return list.entries[index]; }

    static constexpr int fadeMilliseconds = 35;
    static constexpr juce::uint32 dimColour = 0x73000000;
    static constexpr juce::uint32 boxFillColour = 0xf2d2d2d2;
    static constexpr juce::uint32 boxOutlineColour = 0x73969696;

    juce::ComponentAnimator animator;
    juce::Viewport viewport;
    NotificationList list;
    int boxWidth = 300;
    int boxHeight = 72;
    int widthTrim = 0;
    int boxX = 1;
    int boxY = 1;
    int clickCount = 0;
    int clicksToClose = 1;
    int anchorX = 0;
    int anchorY = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotificationWindow)
};
} // namespace orvane
