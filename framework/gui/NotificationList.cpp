/*
 * Builds a column of notice rows and draws them. addEntry creates a row, gives it its bounds and
 * content, then grows the list by one row height. setContent fills the styled text, the link and
 * the icon; paint draws the text, while the icon draws itself as a child component. The cursor
 * shape and the press both depend on hasLink, so a row does not promise a link that a press would
 * ignore.
 */
#include "NotificationList.h"

#include "ExternalOpener.h"
#include "NotificationProtocol.h"

#include <OrvaneKitData.h>

namespace orvane
{
namespace
{
// The download arrow for the update word, the blank face for the status word (both ignoring
// case), otherwise the newspaper.
std::unique_ptr<juce::Drawable> createKindIcon (const juce::String& kind)
{
    // The tests run in order and look for the word anywhere in the kind, so a kind holding both
    // words gets the download arrow, and an empty kind falls through to the newspaper.
    if (kind.containsIgnoreCase (notices::updateKind))
        return juce::Drawable::createFromImageData (OrvaneKitData::download_svg,
                                                    (size_t) OrvaneKitData::download_svgSize);

    if (kind.containsIgnoreCase (notices::statusKind))
        return juce::Drawable::createFromImageData (OrvaneKitData::mehblank_svg,
                                                    (size_t) OrvaneKitData::mehblank_svgSize);

    return juce::Drawable::createFromImageData (OrvaneKitData::newspaper_svg,
                                                (size_t) OrvaneKitData::newspaper_svgSize);
}
} // namespace

NotificationList::NotificationEntry::NotificationEntry()
{
    content.setJustification (juce::Justification::left);
    content.setWordWrap (juce::AttributedString::byWord);
    content.setLineSpacing (0.0f);
}

void NotificationList::NotificationEntry::setContent (const juce::String& title, const juce::String& text,
                                                      const juce::String& newLink, const juce::String& kind)
{
    content.clear();
    content.append (title + "\n", juce::Font (14.0f, juce::Font::bold));
    content.append (text + "\n", juce::Font (14.0f));
    // This setColour covers the text present when it is called, so it has to follow both appends.
    content.setColour (juce::Colour (inkColour));
    content.setJustification (juce::Justification::left);
    content.setWordWrap (juce::AttributedString::byWord);

    link = newLink;
    setMouseCursor (hasLink() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);

    // Assigning the new icon deletes the one from an earlier setContent, and a deleted component
    // takes itself off its parent, so icons do not pile up.
    icon = createKindIcon (kind);

    // Image data that cannot be parsed gives a null icon; the row then shows its text alone.
    if (icon != nullptr)
    {
        addAndMakeVisible (*icon);
        icon->setTransformToFit ({ 5.0f, 5.0f, 15.0f, 15.0f }, juce::RectanglePlacement::centred);
        icon->replaceColour (juce::Colours::black, juce::Colour (inkColour));
        // Without this the icon would take the mouse, and a press on it would not reach the row's
        // mouseDown.
        icon->setInterceptsMouseClicks (false, false);
    }

    repaint();
}

bool NotificationList::NotificationEntry::hasLink() const
{
    return link.isNotEmpty() && link != "#" && ExternalOpener::isSafeWebAddress (link);
}

void NotificationList::NotificationEntry::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void NotificationList::NotificationEntry::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void NotificationList::NotificationEntry::mouseDown (const juce::MouseEvent&)
{
    if (hasLink())
        ExternalOpener::openWebAddress (link);
}

void NotificationList::NotificationEntry::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (isHovered)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId).brighter (0.08f).withAlpha (0.95f));
        // The fill stops 6 pixels short of the row's bottom, above the separator: in a 64-pixel
        // row it covers y 0 to 57 and the line sits at y 61.
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) (h - 6), 9.0f);
    }

    // The text starts at x 26, clear of the icon, which ends at x 20.
    content.draw (g, { 26.0f, 4.0f, (float) (w - 30), (float) (h - 6) });

    if (! isLastRow)
    {
        g.setColour (juce::Colour (inkColour));
        g.fillRect (0, h - 3, w, 1);
    }
}

//==============================================================================
NotificationList::NotificationList()
{
    // The list itself ignores the mouse while its rows still receive it.
    setInterceptsMouseClicks (false, true);
}

void NotificationList::addEntry (const juce::String& title, const juce::String& text, const juce::String& link,
                                 const juce::String& kind)
{
    // The array owns the row; the pointer stays valid until the array drops it.
    auto* row = entries.add (std::make_unique<NotificationEntry>());
    addAndMakeVisible (row);

    const auto n = entries.size();
    // The row takes the list's width as it is now and nothing here widens it later, so the list
    // needs its width before rows are added. The third row (n = 3) starts at y = 128.
    row->setBounds (0, NotificationEntry::rowHeight * (n - 1), getWidth(), NotificationEntry::rowHeight);
    row->setContent (title, text, link, kind);
    setBounds (0, 0, getWidth(), NotificationEntry::rowHeight * n);

    // A new row starts with isLastRow true, so the one before it is the single row that has to
    // change: with n = 2 that is index 0.
    if (n > 1)
        entries[n - 2]->isLastRow = false;
}
} // namespace orvane
