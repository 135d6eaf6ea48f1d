/*
 * Styles and draws JUCE widgets from one colour table and two embedded typefaces. The constructor
 * copies the table into the look-and-feel, and the drawing methods look colours up by id at paint
 * time, some through the component, so that it can override them, and some directly from here.
 * Sizes that are measured in one place and drawn in another share a helper: both tooltip methods
 * use one layout routine, and the combo label and its menu rows share a height. The three public
 * floats are read during menu painting, so a change shows at the next repaint.
 */
#include "OrvaneLookAndFeel.h"

#include "OrvaneKitData.h"

#include <mutex>

namespace orvane
{
namespace
{
// Values are 0xAARRGGBB: 0x80d2d2d2 is a light grey at about half opacity, since 0x80 is 128 of
// 255.
struct ColourEntry
{
    int id;
    juce::uint32 argb;
};

// Every other colour keeps the value of JUCE's dark V4 scheme.
const ColourEntry colourTable[] = {
    { juce::PopupMenu::backgroundColourId, 0x00000000 },
    { juce::PopupMenu::textColourId, 0xff202020 },
    { juce::PopupMenu::highlightedBackgroundColourId, 0xffd2d2d2 },
    { juce::PopupMenu::highlightedTextColourId, 0xff151515 },
    { juce::PopupMenu::headerTextColourId, 0xff202020 },
    { juce::Label::textColourId, 0xff202020 },
    { juce::Label::textWhenEditingColourId, 0xff202020 },
    { juce::ComboBox::textColourId, 0xffd2d2d2 },
    { juce::ComboBox::arrowColourId, 0xffd2d2d2 },
    { juce::BubbleComponent::backgroundColourId, 0xf2d2d2d2 },
    { juce::BubbleComponent::outlineColourId, 0x73969696 },
    { juce::TooltipWindow::backgroundColourId, 0xffd2d2d2 },
    { juce::TooltipWindow::textColourId, 0xff202020 },
    { juce::TextButton::buttonColourId, 0x80d2d2d2 },
    { juce::TextButton::buttonOnColourId, 0xff3b3b3b },
    { juce::TextButton::textColourOffId, 0xff000000 },
    { juce::TextButton::textColourOnId, 0xff202020 },
    { juce::ToggleButton::textColourId, 0xff202020 },
    { juce::ToggleButton::tickColourId, 0xff202020 },
    { juce::TextEditor::backgroundColourId, 0x00000000 },
    { juce::TextEditor::textColourId, 0xff202020 },
    { juce::TextEditor::outlineColourId, 0x00000000 },
    { juce::TextEditor::focusedOutlineColourId, 0x00000000 },
    { juce::TextEditor::highlightColourId, 0xffa1a1a1 },
    { juce::TextEditor::highlightedTextColourId, 0xff181818 },
    { juce::CaretComponent::caretColourId, 0xff535353 },
    { juce::ScrollBar::thumbColourId, 0xffa1a1a1 },
    { juce::ListBox::backgroundColourId, 0x00000000 },
    { juce::ListBox::textColourId, 0xff202020 },
    { juce::Slider::thumbColourId, 0xff788593 },
    { juce::Slider::trackColourId, 0xff35495e },
    { juce::Slider::backgroundColourId, 0xff18191a },
};

// Alpha 0x73 is 115 of 255, about 45 percent. The bubble outline in the table has the same value
// but is separate, so changing one leaves the other as it was.
const juce::Colour menuOutlineColour { 0x73969696 };
const juce::Colour cornerColour { 0xffd3d3d3 };

// The kerning factor is a proportion of the font height: 0.01 at height 16 adds 0.16 pixels
// between characters.
juce::Font houseFont (juce::Typeface::Ptr typeface, float height, float extraKerning = 0.0f)
{
    return juce::Font (typeface).withHeight (height).withExtraKerningFactor (extraKerning);
}

juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}
} // namespace

OrvaneLookAndFeel::OrvaneLookAndFeel()
{
    // Runs after the base constructor has set its scheme, so these values replace the scheme's. If
    // an id stood in two rows, the later one would win.
    for (const auto& entry : colourTable)
        setColour (entry.id, juce::Colour (entry.argb));

    // Message boxes consult only JUCE's default look-and-feel, so this changes nothing of ours.
    setUsingNativeAlertWindows (true);
}

std::unique_ptr<OrvaneLookAndFeel> OrvaneLookAndFeel::create()
{
    static std::mutex constructionMutex;
    // Held until the new instance is fully built, because locals are destroyed after the return
    // expression is evaluated. Code that calls the public constructor directly does not take this
    // lock.
    const std::scoped_lock turn (constructionMutex);
    return std::make_unique<OrvaneLookAndFeel>();
}

juce::Typeface::Ptr OrvaneLookAndFeel::getRegularTypeface()
{
    // C++ runs this initialisation once, even when first calls overlap. The static keeps a
    // reference of its own, so the typeface stays loaded after the last font using it is gone.
    static const auto typeface =
        makeTypeface (OrvaneKitData::OpenSansRegular_ttf, OrvaneKitData::OpenSansRegular_ttfSize);
    return typeface;
}

juce::Typeface::Ptr OrvaneLookAndFeel::getBoldTypeface()
{
    static const auto typeface = makeTypeface (OrvaneKitData::OpenSansBold_ttf, OrvaneKitData::OpenSansBold_ttfSize);
    return typeface;
}

//==============================================================================
// Scrollbar and base

int OrvaneLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar& scrollBar)
{
    // The shorter side is the bar's thickness in either orientation: a vertical bar 10 wide and
    // 200 high gets a thumb at least 20 long.
    return 2 * juce::jmin (scrollBar.getWidth(), scrollBar.getHeight());
}

// Only exactly bold (not italic, not underlined) gets the bold face.
juce::Typeface::Ptr OrvaneLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The font's family name is not consulted, so a font that names another family also gets a
    // house face here.
    return font.getStyleFlags() == juce::Font::bold ? getBoldTypeface() : getRegularTypeface();
}

//==============================================================================
// Buttons

// Rounded, square where connected; lighter when disabled, darker when highlighted.
void OrvaneLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    // Together with the 0.5 offset below, the missing pixel keeps the one-pixel outline inside the
    // bounds: for a button 100 wide the path runs from 0.5 to 99.5 and its stroke covers 0 to 100.
    const auto width = button.getWidth() - 1.0f;
    const auto height = button.getHeight() - 1.0f;

    if (width <= 0.0f || height <= 0.0f)
        return;

    // The factor multiplies the alpha the colour already has: the table's 0x80 ends near 0.45 when
    // enabled and 0.25 when disabled.
    auto base = backgroundColour.withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);

    if (isHighlighted)
        base = base.darker (0.15f);

    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path shape;
    // A corner is rounded only if neither edge meeting there is connected. A button connected on
    // the left alone gets two square left corners and two round right ones.
    shape.addRoundedRectangle (0.5f, 0.5f, width, height, 6.0f, 6.0f, ! (left || top), ! (right || top),
                               ! (left || bottom), ! (right || bottom));

    g.setColour (base);
    g.fillPath (shape);

    // Read from the look-and-feel, not the button, so a text colour set on one button does not
    // change its outline.
    auto outline = findColour (juce::TextButton::textColourOffId);
    g.setColour (isDown ? outline.darker (0.2f) : outline);
    g.strokePath (shape, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font OrvaneLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // The button height is ignored; drawButtonText also derives its side inset limit from this
    // font.
    return houseFont (getRegularTypeface(), 16.0f);
}

// Always in the "on" text colour, whatever the toggle state.
void OrvaneLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (
        button.findColour (juce::TextButton::textColourOnId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto width = button.getWidth();
    const auto height = button.getHeight();
    // A 100 by 30 button gets yIndent 4 and sideIndent 30 / 8 + 2 = 5, leaving 90 by 22 for the
    // text. The font height caps the side inset on large buttons.
    const auto yIndent = juce::jmin (juce::roundToInt (height * 0.5f), 4);
    const auto sideIndent = juce::jmin (juce::jmin (width, height) / 8 + 2, juce::roundToInt (font.getHeight()));

    g.drawText (button.getButtonText(), sideIndent, yIndent, width - 2 * sideIndent, height - 2 * yIndent,
                juce::Justification::centred, true);
}

// A round tick box at the left, then the text.
void OrvaneLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                                          bool isDown)
{
    const auto width = button.getWidth();
    const auto height = button.getHeight();

    if (button.hasKeyboardFocus (true))
    {
        // The table makes this colour fully transparent, so the focus frame shows only once the id
        // is given a visible colour.
        g.setColour (button.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height, 1);
    }

    // This size governs the tick box alone; the text below has a fixed height of 16. A button 24
    // high gives 14 and a box of 15.4, one 12 high gives 9 and 9.9.
    const auto fontSize = juce::jmin (0.75f * (float) height, 14.0f);
    const auto tick = 1.1f * fontSize;

    drawTickBox (g, button, 4.0f, ((float) height - tick) * 0.5f, tick, tick, button.getToggleState(),
                 button.isEnabled(), isHighlighted, isDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (houseFont (getRegularTypeface(), 16.0f));

    // setOpacity changes the current colour, so it has to come after setColour. The tick box is
    // already drawn and is not dimmed.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // With a 15.4 box the text starts at 15 + 5 = 20 and its width is the button's less 22, which
    // leaves two pixels free at the right.
    const auto tickWidth = (int) tick;
    g.drawFittedText (button.getButtonText(), tickWidth + 5, 0, width - tickWidth - 7, height,
                      juce::Justification::centredLeft, 10);
}

// A circle outline with a filled dot when ticked.
void OrvaneLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool, bool, bool)
{
    const auto diameter = 0.7f * w;
    const auto top = y + 0.5f + (h - diameter) * 0.5f;

    // Both colours come from the look-and-feel and the component is not consulted, so colours set
    // on a single button reach its text but not its tick box.
    g.setColour (findColour (juce::ToggleButton::textColourId));
    g.drawEllipse (x - 2.0f, top, diameter, diameter, 1.0f);

    if (ticked)
    {
        // Six less than the ring, and offset by three from its top left, so the two stay
        // concentric: a ring of 10.78 holds a dot of 4.78. Rings under six get a dot of size zero,
        // not a negative one.
        const auto dot = juce::jmax (diameter - 6.0f, 0.0f);
        g.setColour (findColour (juce::ToggleButton::tickColourId));
        g.fillEllipse (x + 1.0f, top + 3.0f, dot, dot);
    }
}

//==============================================================================
// Popup menus

// A light rounded panel; the window around it stays see-through (transparent background colour).
void OrvaneLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> panel (0.0f, 0.0f, (float) width, (float) height);

    // The row highlight starts from this same colour, so with menuAlpha at 1 only
    // highlightDarkening sets a highlighted row apart from the panel.
    g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId).withAlpha (menuAlpha));
    g.fillRoundedRectangle (panel, 2.0f);

    g.setColour (menuOutlineColour);
    g.drawRoundedRectangle (panel, 2.0f, 1.0f);
}

// A one-pixel separator line, or: highlight, icon or tick dot, submenu arrow, text, shortcut.
void OrvaneLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour* textColour)
{
    const auto font = getPopupMenuFont();
    g.setFont (font);

    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    if (isSeparator)
    {
        // A row 9 high puts the line at offset 4. In a row of height 0 both limits give 0 and
        // nothing is drawn.
        const auto lineY = juce::jmin (h, juce::roundToInt ((float) h * 0.5f - 0.5f));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (x + 5, y + lineY, juce::jmax (w - 10, 0), juce::jmin (1, h - lineY));
        return;
    }

    // The working area for the rest of the row: the icon column and then the submenu arrow are cut
    // from it, and the text gets what remains. The limits keep its size from going negative.
    juce::Rectangle<int> r (x + 1, y + 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0));

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId)
                         .darker (highlightDarkening)
                         .withAlpha (menuAlpha));
        // r is already two pixels smaller than the row, so the margins come out even: a 200 by 24
        // row gets a 190 by 18 highlight, 5 in from the sides and 3 from top and bottom.
        g.fillRoundedRectangle ((float) x + 5.0f, (float) y + 3.0f, (float) r.getWidth() - 8.0f,
                                (float) r.getHeight() - 4.0f, 3.0f);
        // Set after the fill because the tick dot, arrow and text all draw with the current
        // colour. A highlighted row ignores the caller's textColour.
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    }

    // Must follow the colour choice above, which would otherwise reset the opacity. The icon is
    // drawn with its own opacity argument.
    if (! isActive)
        g.setOpacity (0.3f);

    // The square column is taken out whether or not there is an icon or tick, so item texts line
    // up. In a 200 by 24 row it is 22 wide, and r then starts at x + 23.
    const auto iconSize = juce::jmin (r.getWidth(), r.getHeight());
    r.removeFromLeft (iconSize);

    if (icon != nullptr)
    {
        // For a column of 22 this is a 14 by 14 area. Larger icons shrink to fit it, while smaller
        // ones keep their size and are centred.
        const juce::Rectangle<float> iconArea ((float) x + 9.0f, (float) y + 5.0f, (float) juce::jmax (iconSize - 8, 0),
                                               (float) juce::jmax (r.getHeight() - 8, 0));
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        // Reached only without an icon, which takes the place of the dot. In a row 24 high the
        // dot's top left is at x + 14, y + 8 before tickOffsetY.
        g.fillEllipse ((float) x + (float) juce::jmax (iconSize - 2, 0) * 0.5f + 4.0f,
                       (float) y + (float) juce::jmax (r.getHeight() - 2, 0) * 0.5f - 2.0f + tickOffsetY, 6.0f, 6.0f);
    }

    if (hasSubMenu)
    {
        // The arrow scales with the font's ascent. The triangle is 0.6 of its height wide, and
        // cutting arrowWidth from r narrows the text area computed below.
        const auto arrowHeight = 0.65f * font.getAscent();
        const auto arrowWidth = juce::jmin (r.getWidth(), (int) arrowHeight);
        const auto arrowX = (float) (r.getRight() - arrowWidth - 5);
        const auto centreY = (float) r.getY() + (float) r.getHeight() * 0.5f;

        juce::Path arrow;
        arrow.addTriangle (arrowX, centreY - arrowHeight * 0.5f, arrowX, centreY + arrowHeight * 0.5f,
                           arrowX + 0.6f * arrowHeight, centreY);
        g.fillPath (arrow);

        r.removeFromRight (arrowWidth);
    }

    // Seven pixels in from the left and two short of the right: in a 200 wide row without a
    // submenu the text starts at x + 30 and has 167. When r is narrower than 9 the width becomes
    // 0.
    const juce::Rectangle<int> textArea (r.getX() + 7, y, r.getWidth() - juce::jmin (r.getWidth(), 9), r.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // A copy, so the item font is unchanged. It is 12 high for the 16 high menu font, and is
        // right-aligned in the rectangle the item text uses.
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (menuAlpha);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textArea.toFloat(), juce::Justification::centredRight, true);
    }
}

// Bold, bottom-left, in the top four fifths of the row.
void OrvaneLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& sectionName)
{
    g.setFont (houseFont (getBoldTypeface(), 16.0f));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // A row 30 high gives the text the upper 24 pixels. The width is 16 less after a left inset of
    // 12, which leaves 4 at the right.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

juce::Font OrvaneLookAndFeel::getPopupMenuFont()
{
    // Tooltips are laid out with this font too, so a change here also resizes them.
    return houseFont (getRegularTypeface(), 16.0f, 0.01f);
}

// Scrolling menus show no arrows.
void OrvaneLookAndFeel::drawPopupMenuUpDownArrow (juce::Graphics&, int, int, bool) {}

int OrvaneLookAndFeel::getDefaultMenuBarHeight()
{
    return 24;
}

// The target's parent, so that the menu lives inside the editor and scales with it.
juce::Component* OrvaneLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    if (auto* target = options.getTargetComponent())
    {
        if (target->getName() == "MaterialSwitch")
        {
            auto* ancestor = target;

            // Climbs to the fourth ancestor. If the hierarchy is shallower, ancestor becomes null,
            // the loop stops, and the direct parent is used as for other targets.
            for (int level = 0; level < 4 && ancestor != nullptr; ++level)
                ancestor = ancestor->getParentComponent();

            if (ancestor != nullptr)
                return ancestor;
        }

        if (auto* parent = target->getParentComponent())
            return parent;
    }

    // A parent named in the options counts only when there is no target or the target has no
    // parent. A null result makes JUCE open the menu in its own desktop window.
    return options.getParentComponent();
}

int OrvaneLookAndFeel::getPopupMenuBorderSize()
{
    return 2;
}

//==============================================================================
// Combo boxes: only the text label shows.

void OrvaneLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) {}

juce::Font OrvaneLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // Names must match whole and in the same case; any other box gets 14.
    static const juce::StringArray largerBoxes { "SpringType", "NoiseType", "Type", "MaterialSwitch" };
    return houseFont (getRegularTypeface(), largerBoxes.contains (box.getName()) ? 16.0f : 14.0f, 0.01f);
}

void OrvaneLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (1, 1, box.getWidth(), box.getHeight() - 2);
    // getLabelFont later reads this font back from the label when choosing what to draw with, so
    // the size set here matters there.
    label.setFont (getComboBoxFont (box));
    label.repaint();
}

// Nothing pre-selected or forced into view.
juce::PopupMenu::Options OrvaneLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // The target component is what getParentComponentForMenuOptions starts from. Rows take the
    // height positionComboBoxText gave the label: a box 30 high has a 28 high label and 28 high
    // standard rows.
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withMinimumWidth (box.getWidth())
        .withMaximumNumColumns (box.getName() == "NoiseType" ? 2 : 1)
        .withStandardItemHeight (label.getHeight());
}

//==============================================================================
// Labels: the house face at the label font's point size; only the face and size carry over.

juce::Font OrvaneLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto& name = label.getName();

    // Here the label's own font is ignored altogether, its size included.
    if (name == "pluginName")
        return houseFont (getBoldTypeface(), 27.0f, 0.01f);

    if (name == "ignoreFont")
        return label.getFont();

    const auto labelFont = label.getFont();
    // Points are carried over instead of the height because the ratio between the two depends on
    // the typeface, which may change here.
    return juce::Font (getTypefaceForFont (labelFont)).withPointHeight (labelFont.getHeightInPoints());
}

//==============================================================================
// Sliders: a plain font, so its face comes from JUCE's default look-and-feel.

juce::Font OrvaneLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (14.0f).withExtraKerningFactor (0.01f);
}

//==============================================================================
// Resizable windows

// The corner icon in light grey, faint unless hovered; nothing when the corner is too small.
void OrvaneLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool)
{
    // The icon keeps a two-pixel margin all round, so a 16 by 16 corner leaves it 12 by 12, and a
    // side of 4 or less leaves nothing.
    if (w - 4 <= 0 || h - 4 <= 0)
        return;

    // Created anew for each paint, so the recolouring below always starts from the original black.
    // The result is null if the data cannot be read as an image.
    auto icon = juce::Drawable::createFromImageData (OrvaneKitData::corner_svg, (size_t) OrvaneKitData::corner_svgSize);

    if (icon == nullptr)
        return;

    icon->setTransformToFit ({ 2.0f, 2.0f, (float) (w - 4), (float) (h - 4) }, juce::RectanglePlacement::stretchToFit);
    // Only parts that are exactly black are recoloured; any other colour in the icon stays.
    icon->replaceColour (juce::Colours::black, isMouseOver ? cornerColour : cornerColour.withAlpha (0.3f));
    icon->draw (g, 1.0f);
}

void OrvaneLookAndFeel::drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&) {}

//==============================================================================
// Tooltips

juce::TextLayout OrvaneLookAndFeel::layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (text, getPopupMenuFont(), colour);

    juce::TextLayout layout;
    // Wraps at 400 pixels and evens out the line lengths, so a long tip does not end in a very
    // short last line.
    layout.createLayoutWithBalancedLineLengths (string, 400.0f);
    return layout;
}

// Beside the mouse, on the side facing the parent area's centre, kept inside the area.
juce::Rectangle<int> OrvaneLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                          juce::Rectangle<int> parentArea)
{
    // Colour has no effect on the measured size, so any would do here.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    // Room for 9 pixels at each side and 4.5 above and below: a 100 by 20 layout gives a 118 by 29
    // tooltip.
    const auto w = (int) (layout.getWidth() + 18.0f);
    const auto h = (int) (layout.getHeight() + 9.0f);

    // In an area from 0 to 1000, a tip 118 wide goes to 600 - 118 - 12 = 470 for a mouse at 600,
    // and to 324 for one at 300. A mouse exactly on the centre line gets the right or lower side.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - w - 12 : screenPos.x + 24;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - h - 6 : screenPos.y + 6;

    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void OrvaneLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);

    // This id has no row in colourTable, so it keeps the base scheme's value. The half-pixel inset
    // keeps the whole stroke inside the window.
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0), 3.0f,
                            1.0f);

    // Repeats the layout made in getTooltipBounds, so the lines break in the same places. Its
    // centred justification spreads the padding evenly around the text.
    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, { (float) width, (float) height });
}
} // namespace orvane
