#pragma once

#include "OrvaneBubble.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The about box: a rounded panel centred in the main window with the maker's logo, the product
    name and version, three credits and the maker's notice. It covers the whole window while open,
    fades in on show and fades out at the first click outside the logo. Clicks on the logo count
    up, and some counts bring up a speech bubble with a hidden message.

    The window owns it as a hidden child of its own size and calls show. Message thread only. */
class AboutWindow : public juce::Component
{
public:
    AboutWindow();
    ~AboutWindow() override;

    /** Lays the panel out afresh, fades it in over 35 ms and resets the click counters. */
    void show();

    /** Hides the box when its alpha is above 0, fading an image of it out over 300 ms when on screen. */
    void fadeOut();

    void layoutContent();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int fadeInMilliseconds = 35;
    static constexpr int fadeOutMilliseconds = 300;
    static constexpr int logoTop = 11;
    static constexpr int logoHeight = 48;
    static constexpr juce::uint32 panelColour = 0xf2d2d2d2;
    static constexpr juce::uint32 panelOutlineColour = 0x73969696;

    static constexpr const char* buildIdentifier = "b7c4";
    static constexpr const char* firstBubbleText = "You are uncommonly curious!";

    std::unique_ptr<juce::Drawable> logo;
    juce::Label nameLabel, versionLabel;
    juce::Label creditHeading1, creditHeading2, creditHeading3;
    juce::Label creditName1, creditName2, creditName3;
    juce::Label noticeLabel;
    orvane::OrvaneBubble bubble;
    juce::ComponentAnimator animator;
    int boxWidth = 240;
    int boxHeight = 308;
    int boxX = 1;
    int boxY = 1;
    int outsideClicks = 0;
    int clicksToClose = 1;
    int logoClicks = 0;

private:
    void placeLabel (juce::Label& label, int y, int height, juce::Font font, const juce::String& text);
    bool isInLogoStrip (juce::Point<int> position) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindow)
};
