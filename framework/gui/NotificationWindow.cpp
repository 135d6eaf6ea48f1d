/*
 * Places a scrolling list of notices in a box hung from an anchor point, and fades the whole panel
 * in and out. updateAndShow picks the box size from the number of rows and calls resized, which
 * turns anchor and size into bounds; paint then draws the box from the same fields. Entries pass
 * straight to the list.
 */
#include "NotificationWindow.h"

namespace orvane
{
NotificationWindow::NotificationWindow()
{
    setAlwaysOnTop (true);
    viewport.setScrollBarThickness (12);
    // The false leaves ownership with this class: the list is a member, and the viewport must not
    // delete it.
    viewport.setViewedComponent (&list, false);
    addAndMakeVisible (viewport);
}

void NotificationWindow::addEntry (const juce::String& title, const juce::String& text, const juce::String& link,
                                   const juce::String& kind)
{
    list.addEntry (title, text, link, kind);
}

void NotificationWindow::clearEntries()
{
    list.entries.clear();
}

void NotificationWindow::setAnchor (int x, int y)
{
    anchorX = x;
    anchorY = y;
    resized();
}

void NotificationWindow::updateAndShow()
{
    const auto rows = list.entries.size();
    const auto scrolls = rows > 2;

    // Without a scroll bar the painted box is 10 pixels narrower, since that strip would stay
    // empty. These fields must be set before resized and paint read them.
    widthTrim = scrolls ? 0 : -10;
    boxHeight = rows < 2 ? 66 : 130;
    viewport.setScrollBarsShown (scrolls, false, false, false);

    resized();
    repaint();

    animator.fadeIn (this, fadeMilliseconds);
    // Each showing starts counting afresh; with clicksToClose at 1 the first press brings the
    // count to 1 and closes the panel.
    clickCount = 0;
    clicksToClose = 1;
}

void NotificationWindow::fadeOutAndHide()
{
    if (getAlpha() <= 0.0f)
        return;

    // On screen JUCE fades a snapshot of the panel; the panel itself is hidden at once either way.
    animator.fadeOut (this, fadeMilliseconds);
}

void NotificationWindow::mouseDown (const juce::MouseEvent&)
{
    if (++clickCount < clicksToClose)
        return;

    fadeOutAndHide();
}

void NotificationWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimColour));

    // The half-pixel shift puts the 1-pixel outline on pixel centres, which keeps its straight
    // edges sharp.
    const juce::Rectangle<float> box ((float) boxX + 0.5f, (float) boxY + 0.5f, (float) (boxWidth + widthTrim - 1),
                                      (float) (boxHeight - 1));
    g.setColour (juce::Colour (boxFillColour));
    g.fillRoundedRectangle (box, 9.0f);
    g.setColour (juce::Colour (boxOutlineColour));
    g.drawRoundedRectangle (box, 9.0f, 1.0f);
}

void NotificationWindow::resized()
{
    boxX = anchorX - boxWidth;
    boxY = anchorY + 24;

    // With a box width of 300 the viewport is 294 wide; less the 12-pixel scroll bar that leaves
    // 282, the width given to the list below.
    viewport.setBounds (boxX + 4, boxY + 4, boxWidth - 6, boxHeight - 8);
    list.setBounds (boxX + 6, boxY + 6, boxWidth - 18,
                    NotificationList::NotificationEntry::rowHeight * list.entries.size());
}
} // namespace orvane
