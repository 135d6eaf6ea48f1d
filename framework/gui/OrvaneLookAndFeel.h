#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace orvane
{
/** The maker's look-and-feel for every editor component.

    JUCE's dark V4 scheme with the maker's colours, the two house typefaces (Open Sans Regular and
    Bold, embedded), and its own drawing of menus, labels, buttons, combo boxes, tooltips and the
    resize corner. It is set per component and never made JUCE's default, so message boxes, and
    fonts made from a height or a family name alone, keep JUCE's default look and face: the house
    faces appear where an operation below builds a font from them.

    Some operations react to component names, for the maker's other products: "pluginName" and
    "ignoreFont" (label fonts), "MaterialSwitch" (menu parent, combo font), "NoiseType" (two menu
    columns, combo font), "SpringType" and "Type" (combo font).

    Message thread only. The house typefaces are shared by every instance in the process.
*/
class OrvaneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    OrvaneLookAndFeel();

    /** A new instance. JUCE's LookAndFeel constructor writes a process-wide font hook, so
        instances made through here on several threads at once (processors a host creates in
        parallel) take turns. */
    static std::unique_ptr<OrvaneLookAndFeel> create();

    /** The house typefaces, made once per process from the embedded fonts. */
    static juce::Typeface::Ptr getRegularTypeface();
    static juce::Typeface::Ptr getBoldTypeface();

    /** The tooltip text laid out as both tooltip operations use it. */
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour);

    //==============================================================================
    int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted,
                               bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool isHighlighted, bool isDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    int getDefaultMenuBarHeight() override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSize() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;

    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawResizableFrame (juce::Graphics&, int w, int h, const juce::BorderSize<int>&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    //==============================================================================
    float highlightDarkening = 0.06f; // darkening of the menu highlight
    float menuAlpha = 1.0f;           // alpha of the menu panel and highlight; shortcut text's horizontal scale
    float tickOffsetY = 0.0f;         // vertical offset of the menu tick dot

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneLookAndFeel)
};
} // namespace orvane
