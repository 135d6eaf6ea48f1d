/*
 * Lays out and draws a centred panel and reacts to clicks on it. Showing it runs the layout,
 * starts the fade and clears the counters, and each later resize repeats the layout. Mouse presses
 * arrive in one handler, which sorts them into logo, bubble and other clicks: the first advance a
 * counter that triggers messages, the last fade the box out.
 */
#include "AboutWindow.h"

#include "SkinData.h"

namespace
{
constexpr auto productName = JucePlugin_Name;
constexpr auto productVersion = JucePlugin_VersionString;

constexpr auto firstCreditHeading = "DSP & Code";
constexpr auto secondCreditHeading = "Design";
constexpr auto thirdCreditHeading = "QA";
constexpr auto firstCreditName = "Tomas Reyne";
constexpr auto secondCreditName = "Ilse Marrow";
constexpr auto thirdCreditName = "Kadri";
constexpr auto makerNotice = "Copyright 2024 Brevantic\nThank you for making music!";

// A message tied to an exact number of logo clicks since the box was last shown.
struct LogoMessage
{
    int clicks;
    const char* text; // nullptr: show the bubble with the text it has
};

constexpr LogoMessage logoMessages[] = {
    { 4, nullptr },
    { 6, "Look behind you,\na Three-Headed Monkey!" },
    { 8, "Banana Hammock." },
    { 10, "What happens if you\nclick it 42 times?" },
    { 38, "The answer is..." },
    { 42, "42" },
};
} // namespace

AboutWindow::AboutWindow()
{
    setAlwaysOnTop (true);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::show()
{
    // The layout also puts the first bubble text back, undoing whatever message an earlier visit
    // ended on.
    resized();
    animator.fadeIn (this, fadeInMilliseconds);
    outsideClicks = 0;
    clicksToClose = 1;
    logoClicks = 0;
    bubble.hideBubble();
}

void AboutWindow::fadeOut()
{
    if (getAlpha() > 0.0f)
        animator.fadeOut (this, fadeOutMilliseconds);
}

void AboutWindow::resized()
{
    // The panel keeps its size and only its origin moves: a 620 x 485 window puts it at 190, 88,
    // with the odd pixel rounded away.
    boxX = (getWidth() - boxWidth) / 2;
    boxY = (getHeight() - boxHeight) / 2;
    layoutContent();
}

void AboutWindow::layoutContent()
{
    // Loaded again on each layout, so the recolouring below starts from the drawing's original
    // black. The previous drawable is destroyed and thereby leaves the window.
    logo = juce::Drawable::createFromImageData (SkinData::brevanticlogo_svg, SkinData::brevanticlogo_svgSize);

    if (logo != nullptr)
    {
        addAndMakeVisible (*logo);
        // Presses on the logo must fall through to this component, where they are counted.
        logo->setInterceptsMouseClicks (false, false);

        if (const juce::Rectangle<int> strip (boxX, boxY + logoTop, boxWidth, logoHeight); ! strip.isEmpty())
            logo->setTransformToFit (strip.toFloat(), juce::RectanglePlacement::centred);

        // The colour comes from this component or its look and feel, not from a parent.
        logo->replaceColour (juce::Colours::black, findColour (juce::Label::textColourId, false));
    }

    const auto version = juce::String ("Version ") + productVersion + " (build " + buildIdentifier + ")";

    placeLabel (nameLabel, boxY + 73, 20, juce::Font (16.0f, juce::Font::bold), productName);
    placeLabel (versionLabel, boxY + 93, 20, juce::Font (12.0f), version);
    placeLabel (creditHeading1, boxY + 125, 22, juce::Font (14.0f, juce::Font::bold), firstCreditHeading);
    placeLabel (creditName1, boxY + 141, 22, juce::Font (14.0f), firstCreditName);
    placeLabel (creditHeading2, boxY + 170, 22, juce::Font (14.0f, juce::Font::bold), secondCreditHeading);
    placeLabel (creditName2, boxY + 186, 22, juce::Font (14.0f), secondCreditName);
    placeLabel (creditHeading3, boxY + 215, 22, juce::Font (14.0f, juce::Font::bold), thirdCreditHeading);
    placeLabel (creditName3, boxY + 231, 22, juce::Font (14.0f), thirdCreditName);
    // Placed relative to the last credit: the top is 231 + 32 = 263 below the panel's top and the
    // bottom 305, just inside the 308 high panel.
    placeLabel (noticeLabel, creditName3.getY() + 32, 42, juce::Font (14.0f), makerNotice);

    // Added without being made visible; the fourth logo click shows it.
    addChildComponent (bubble);
    bubble.setBounds (boxX + 15, boxY + 78, boxWidth - 30, 38);
    bubble.setText (firstBubbleText);
    bubble.font = juce::Font (14.0f);
    bubble.repaint();
    // Presses on the bubble and its children are reported here too. Repeated layouts do not
    // register the listener twice.
    bubble.addMouseListener (this, true);
}

void AboutWindow::placeLabel (juce::Label& label, int y, int height, juce::Font font, const juce::String& text)
{
    addAndMakeVisible (label);
    label.setJustificationType (juce::Justification::centred);
    label.setBounds (boxX, y, boxWidth, height);
    label.setText (text, juce::dontSendNotification);
    // Labels let presses through, so a click on the text counts as a click on the panel.
    label.setInterceptsMouseClicks (false, false);
    label.setFont (font);
}

bool AboutWindow::isInLogoStrip (juce::Point<int> position) const noexcept
{
    // Both edges are included, so vertically the strip runs from 11 to 59 below the panel's top.
    return position.x >= boxX && position.x <= boxX + boxWidth && position.y >= boxY + logoTop
           && position.y <= boxY + logoTop + logoHeight;
}

void AboutWindow::mouseDown (const juce::MouseEvent& event)
{
    if (isInLogoStrip (event.getPosition()))
    {
        ++logoClicks;

        for (const auto& message : logoMessages)
        {
            // Only exact counts act: the fifth click changes nothing, the sixth swaps the text.
            // After 42 the counter runs on without effect.
            if (message.clicks != logoClicks)
                continue;

            if (message.text == nullptr)
                bubble.showBubble();
            else
                bubble.setText (message.text);
        }
    }
    else if (event.eventComponent == &bubble || bubble.isParentOf (event.eventComponent))
    {
        // The bubble has hidden itself already; this only hides it again when it is still shown.
        bubble.hideBubble();
    }
    else if (++outsideClicks >= clicksToClose)
    {
        fadeOut();
    }
}

void AboutWindow::paint (juce::Graphics& g)
{
    const auto panel = juce::Rectangle<int> (boxX + 1, boxY + 1, boxWidth - 2, boxHeight - 2).toFloat();

    // The fill comes first so that the translucent outline is drawn over its edge.
    g.setColour (juce::Colour (panelColour));
    g.fillRoundedRectangle (panel, 9.0f);
    g.setColour (juce::Colour (panelOutlineColour));
    g.drawRoundedRectangle (panel, 9.0f, 1.0f);
}
