#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** The rows of the notification panel, one under the other, 64 pixels each. It paints nothing
    itself; presses between the rows go on to the panel beneath. */
class NotificationList : public juce::Component
{
public:
    /** One notice: an icon chosen by its kind, a bold title over a plain text, a separator below
        unless it is the last row, a light fill while hovered. A row with a web address shows the
        pointing hand and opens the address when pressed (through ExternalOpener). */
    class NotificationEntry : public juce::Component
    {
    public:
        NotificationEntry();

        void setContent (const juce::String& title, const juce::String& text, const juce::String& link,
                         const juce::String& kind);

        /** True when a press opens the link: not empty, not "#", and an address the opener takes. */
        bool hasLink() const;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        static constexpr int rowHeight = 64;
        static constexpr juce::uint32 inkColour = 0xff202020;

        bool isLastRow = true;
        bool isHovered = false;
        juce::AttributedString content;
        std::unique_ptr<juce::Drawable> icon;
        juce::String link;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotificationEntry)
    };

    NotificationList();

    /** Appends a row below the others, as wide as the list, and grows the list to hold it. */
    void addEntry (const juce::String& title, const juce::String& text, const juce::String& link,
                   const juce::String& kind);

    juce::OwnedArray<NotificationEntry> entries;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotificationList)
};
} // namespace orvane
