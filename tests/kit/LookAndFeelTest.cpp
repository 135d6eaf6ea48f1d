/*
 * Checks the house look-and-feel piece by piece: its colours and fonts, the drawing of menus,
 * tooltips, buttons and the resize corner, and where tooltips and menus are placed. Drawing tests
 * hand a single paint method to renderDrawing and probe chosen pixels of the image, so the
 * coordinates follow from the size passed in. Probes at flat areas compare colours through
 * hasColour, while text and icons, whose shapes vary, are judged by pixel counts or by their
 * strongest alpha.
 */
#include "GuiTestSupport.h"
#include "OrvaneKitData.h"
#include "OrvaneLookAndFeel.h"

using guitest::hex;
using guitest::pixelAt;
using guitest::renderDrawing;
using orvane::OrvaneLookAndFeel;

namespace
{
class LookAndFeelTest : public guitest::GuiTest
{
protected:
    OrvaneLookAndFeel lnf;
};

::testing::AssertionResult hasColour (const juce::Image& image, int x, int y, juce::uint32 expected, int tolerance = 2)
{
    // Returning an AssertionResult in place of a bool lets EXPECT_TRUE print the position and both
    // colours when it fails. The default tolerance of 2 takes up the rounding of blended,
    // premultiplied pixels.
    const auto actual = pixelAt (image, x, y);

    if (guitest::coloursMatch (actual, juce::Colour (expected), tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << hex (actual) << ", expected "
                                         << hex (juce::Colour (expected));
}

int maximumAlpha (const juce::Image& image)
{
    // Antialiased edges are weaker than the opacity they were drawn with, so only the strongest
    // pixel tells that opacity. An image with nothing drawn gives 0.
    int maximum = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            maximum = juce::jmax (maximum, (int) image.getPixelAt (x, y).getAlpha());

    return maximum;
}
} // namespace

//==============================================================================
TEST_F (LookAndFeelTest, SetsItsColourTableAndKeepsTheDarkSchemeElsewhere)
{
    // Values are ARGB with alpha first: 0xf2d2d2d2 is a light grey at 242 of 255, and 0x00000000
    // is fully transparent.
    const std::pair<int, juce::uint32> table[] = {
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

    for (const auto& [id, argb] : table)
        EXPECT_EQ (lnf.findColour (id).getARGB(), argb) << "colour id 0x" << juce::String::toHexString (id);

    // A plain JUCE look-and-feel supplies the expected values, so they need not be copied here as
    // numbers.
    juce::LookAndFeel_V4 dark;

    // Each id is an enumerator of a different class; the casts give the list the single type it
    // needs.
    for (auto id : { (int) juce::ResizableWindow::backgroundColourId, (int) juce::TooltipWindow::outlineColourId,
                     (int) juce::AlertWindow::backgroundColourId, (int) juce::Slider::textBoxTextColourId })
        EXPECT_EQ (lnf.findColour (id), dark.findColour (id)) << "colour id 0x" << juce::String::toHexString (id);
}

TEST_F (LookAndFeelTest, HouseTypefacesAreOpenSansSharedByEveryInstance)
{
    const auto regular = OrvaneLookAndFeel::getRegularTypeface();
    const auto bold = OrvaneLookAndFeel::getBoldTypeface();

    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (regular->getName(), "Open Sans");
    EXPECT_EQ (regular->getStyle(), "Regular");
    EXPECT_EQ (bold->getName(), "Open Sans");
    EXPECT_EQ (bold->getStyle(), "Bold");

    // Comparing the pointers proves that the same typeface object is handed out, which equal names
    // would not.
    OrvaneLookAndFeel second;
    EXPECT_EQ (second.getTypefaceForFont (juce::Font (12.0f)), regular);
    EXPECT_EQ (OrvaneLookAndFeel::getBoldTypeface(), bold);
}

TEST_F (LookAndFeelTest, OnlyExactlyBoldFontsGetTheBoldFace)
{
    // JUCE's flags are bits: bold is 1, italic 2 and underlined 4. Bold italic is therefore 3 and
    // bold underlined 5, and both must get the regular face, so the rule is equality with bold and
    // not a test of the bold bit.
    const std::pair<int, bool> cases[] = {
        { juce::Font::plain, false },
        { juce::Font::bold, true },
        { juce::Font::italic, false },
        { juce::Font::bold | juce::Font::italic, false },
        { juce::Font::bold | juce::Font::underlined, false },
    };

    for (const auto& [styleFlags, isBold] : cases)
        EXPECT_EQ (lnf.getTypefaceForFont (juce::Font (14.0f, styleFlags)),
                   isBold ? OrvaneLookAndFeel::getBoldTypeface() : OrvaneLookAndFeel::getRegularTypeface())
            << "style flags " << styleFlags;
}

TEST_F (LookAndFeelTest, FontOperationsUseTheirFaceHeightAndKerning)
{
    juce::TextButton button;
    button.setSize (80, 40);

    // The boxes differ only in their component names: four of them must get the 16 px font, and
    // the unnamed one the usual 14 px.
    juce::ComboBox plainBox, springBox ("SpringType"), noiseBox ("NoiseType"), typeBox ("Type"),
        switchBox ("MaterialSwitch");
    juce::Label pluginName ("pluginName", "Quorvel");
    // The label's own 11 px plain font must lose: the name alone asks for bold at 27 px.
    pluginName.setFont (juce::Font (11.0f));
    juce::Slider slider;

    const auto regular = OrvaneLookAndFeel::getRegularTypeface();
    const auto bold = OrvaneLookAndFeel::getBoldTypeface();

    struct FontCase
    {
        const char* operation;
        juce::Font font;
        juce::Typeface::Ptr typeface; // null: no typeface of its own
        float height;
        float kerning;
    };

    const FontCase cases[] = {
        { "popup menu", lnf.getPopupMenuFont(), regular, 16.0f, 0.01f },
        { "text button", lnf.getTextButtonFont (button, 40), regular, 16.0f, 0.0f },
        { "combo box", lnf.getComboBoxFont (plainBox), regular, 14.0f, 0.01f },
        { "combo box SpringType", lnf.getComboBoxFont (springBox), regular, 16.0f, 0.01f },
        { "combo box NoiseType", lnf.getComboBoxFont (noiseBox), regular, 16.0f, 0.01f },
        { "combo box Type", lnf.getComboBoxFont (typeBox), regular, 16.0f, 0.01f },
        { "combo box MaterialSwitch", lnf.getComboBoxFont (switchBox), regular, 16.0f, 0.01f },
        { "label pluginName", lnf.getLabelFont (pluginName), bold, 27.0f, 0.01f },
        { "slider popup", lnf.getSliderPopupFont (slider), nullptr, 14.0f, 0.01f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.operation);

        // A null typeface stands for a font that only names the default sans-serif, so the name is
        // compared and no typeface object.
        if (c.typeface != nullptr)
            EXPECT_EQ (c.font.getTypefacePtr(), c.typeface);
        else
            EXPECT_EQ (c.font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());

        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
        EXPECT_FLOAT_EQ (c.font.getExtraKerningFactor(), c.kerning);
    }
}

TEST_F (LookAndFeelTest, LabelFontsTakeTheHouseFaceAtTheLabelsPointSizeOnly)
{
    juce::Label label ("anyName", "text");
    // Every attribute differs from what is expected below, so whichever one were carried over by
    // mistake would show up.
    const auto own = juce::Font (20.0f, juce::Font::italic).withExtraKerningFactor (0.2f).withHorizontalScale (0.8f);
    label.setFont (own);

    const auto font = lnf.getLabelFont (label);
    EXPECT_EQ (font.getTypefacePtr(), OrvaneLookAndFeel::getRegularTypeface());
    // Sizes are compared in points because the ratio of points to pixel height depends on the
    // typeface: two faces at the same point size can differ in height. The small tolerance covers
    // converting there and back.
    EXPECT_NEAR (font.getHeightInPoints(), own.getHeightInPoints(), 0.01f);
    EXPECT_FALSE (font.isItalic());
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.0f);
    EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);

    label.setFont (juce::Font (20.0f, juce::Font::bold));
    EXPECT_EQ (lnf.getLabelFont (label).getTypefacePtr(), OrvaneLookAndFeel::getBoldTypeface());

    // This name opts out: the label's font comes back whole, with its italic style, kerning and
    // scale.
    juce::Label ignoring ("ignoreFont", "text");
    ignoring.setFont (own);
    EXPECT_EQ (lnf.getLabelFont (ignoring), own);
}

//==============================================================================
TEST_F (LookAndFeelTest, MenuPanelIsLightAndRounded)
{
    const auto image =
        renderDrawing (100, 50, [this] (juce::Graphics& g) { lnf.drawPopupMenuBackground (g, 100, 50); });

    EXPECT_TRUE (hasColour (image, 50, 25, 0xffd2d2d2));
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0xc0) << "rounded corner";
}

TEST_F (LookAndFeelTest, HighlightedItemIsFilledDarkerInsideItsMargins)
{
    // JUCE's flags run separator, active, highlighted, ticked, submenu, so the lambda's two
    // parameters are passed on in the opposite order.
    const auto draw = [this] (bool highlighted, bool active)
    {
        return renderDrawing (200, 24,
                              [=, this] (juce::Graphics& g)
                              {
                                  lnf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, active, highlighted, false, false,
                                                         "Item", {}, nullptr, nullptr);
                              });
    };

    const auto highlighted = draw (true, true);
    // At x 150 the probe is well to the right of the short text, so it meets the fill and no
    // letter.
    EXPECT_TRUE (hasColour (highlighted, 150, 12, 0xffc6c6c6));
    EXPECT_EQ (pixelAt (highlighted, 2, 12).getAlpha(), 0) << "left margin";
    EXPECT_EQ (pixelAt (highlighted, 150, 1).getAlpha(), 0) << "top margin";
    EXPECT_EQ (pixelAt (highlighted, 198, 12).getAlpha(), 0) << "right margin";

    // Without a highlight the item paints no background of its own, leaving the panel beneath
    // visible.
    EXPECT_EQ (pixelAt (draw (false, true), 150, 12).getAlpha(), 0);
    EXPECT_TRUE (hasColour (draw (true, false), 150, 12, 0xffc6c6c6)) << "inactive items keep the full highlight";
}

TEST_F (LookAndFeelTest, SeparatorIsOneFaintLineAcrossTheMiddle)
{
    const auto separator = [this] (int height)
    {
        // The item starts at row 2 and the image has two spare rows below it as well, so a line
        // drawn outside the item would still be seen.
        return renderDrawing (200, 4 + height,
                              [=, this] (juce::Graphics& g) {
                                  lnf.drawPopupMenuItem (g, { 0, 2, 200, height }, true, true, false, false, false, {},
                                                         {}, nullptr, nullptr);
                              });
    };

    const auto row = separator (24);
    // The middle of a 24 px item is 12 rows down, plus the 2 rows of offset. Alpha 0x4c is 76 of
    // 255, about 30 percent.
    EXPECT_TRUE (hasColour (row, 100, 2 + 12, 0x4c202020));
    // 200 px less 5 at each end leaves 190. A line blurred over two rows would count 380.
    EXPECT_EQ (guitest::countPixels (row, [] (juce::Colour c) { return c.getAlpha() != 0; }), 190)
        << "one row from x 5 to x 194";

    // Half of a height of 1 rounds down to 0, which puts the line at row 2.
    EXPECT_TRUE (hasColour (separator (1), 100, 2, 0x4c202020)) << "height 1: the line is the item's top row";
    EXPECT_TRUE (guitest::isBlank (separator (0)));
}

TEST_F (LookAndFeelTest, TickDotShowsOnlyWithoutAnIcon)
{
    juce::DrawablePath icon;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 4.0f, 4.0f);
    icon.setPath (square);
    // Red keeps the icon apart from the dot: its full red channel fails the dark test below, so
    // each count sees one of the two.
    icon.setFill (juce::Colours::red);

    const auto draw = [&] (const juce::Drawable* itemIcon)
    {
        return renderDrawing (200, 24,
                              [&] (juce::Graphics& g) {
                                  lnf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, false, true, false, {}, {},
                                                         itemIcon, nullptr);
                              });
    };

    // The 6 px dot's box starts at (14, 8).
    const auto ticked = draw (nullptr);
    // (17, 11) is the centre of the dot. So small a circle is mostly antialiased edge, hence the
    // wide tolerance of 24.
    EXPECT_TRUE (hasColour (ticked, 17, 11, 0xff202020, 24));
    EXPECT_EQ (pixelAt (ticked, 12, 11).getAlpha(), 0);

    const auto withIcon = draw (&icon);
    const auto dark = [] (juce::Colour c)
    {
        return c.getAlpha() > 0x80 && c.getRed() < 0x80;
    };
    const auto red = [] (juce::Colour c)
    {
        return c.getAlpha() > 0x80 && c.getRed() > 0xc0 && c.getGreen() < 0x40;
    };
    EXPECT_EQ (guitest::countPixels (withIcon, dark), 0) << "no dot beside an icon";
    EXPECT_GT (guitest::countPixels (withIcon, red), 0) << "the icon itself";
}

TEST_F (LookAndFeelTest, InactiveItemsDrawAtThirtyPercent)
{
    const auto draw = [this] (bool active)
    {
        return renderDrawing (200, 24,
                              [=, this] (juce::Graphics& g) {
                                  // Both the tick and the wide letters are drawn, so that some
                                  // pixel is sure to be fully covered and to carry the item's
                                  // whole opacity.
                                  lnf.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, active, false, true, false,
                                                         "MMMM", {}, nullptr, nullptr);
                              });
    };

    EXPECT_EQ (maximumAlpha (draw (true)), 255);
    // 30 percent of 255 is 76.5, which is 0x4c give or take the rounding.
    EXPECT_NEAR (maximumAlpha (draw (false)), 0x4c, 2);
}

//==============================================================================
TEST_F (LookAndFeelTest, TooltipOpensOnTheSideFacingTheCentre)
{
    const juce::Rectangle<int> area (0, 0, 1000, 800);
    const juce::String tip ("Tone frequency");
    // The size comes from the look-and-feel's own layout, so the expected bounds hold whatever the
    // width of the text. The box adds 18 to the width and 9 to the height.
    const auto layout = lnf.layoutTooltipText (tip, juce::Colours::black);
    const auto w = (int) (layout.getWidth() + 18.0f);
    const auto h = (int) (layout.getHeight() + 9.0f);
    // Guards the cases below: with an empty layout they would compare boxes of bare padding and
    // prove little.
    ASSERT_GT (w, 18);
    ASSERT_GT (h, 9);

    struct Quadrant
    {
        juce::Point<int> mouse;
        juce::Rectangle<int> expected;
    };

    // Opening to the right leaves 24 px from the mouse, to the left 12, and 6 either way
    // vertically. A mouse at (100, 100) gives a corner at (124, 106); at (900, 100) the box ends
    // at x 888.
    const Quadrant quadrants[] = {
        { { 100, 100 }, { 124, 106, w, h } },
        { { 900, 100 }, { 900 - w - 12, 106, w, h } },
        { { 100, 700 }, { 124, 700 - h - 6, w, h } },
        { { 900, 700 }, { 900 - w - 12, 700 - h - 6, w, h } },
    };

    for (const auto& [mouse, expected] : quadrants)
        EXPECT_EQ (lnf.getTooltipBounds (tip, mouse, area), expected) << mouse.toString();

    EXPECT_EQ (lnf.getTooltipBounds (tip, { 500, 400 }, area).getPosition(), juce::Point<int> (524, 406))
        << "the centre itself counts as left and above";
}

TEST_F (LookAndFeelTest, TooltipWiderThanTheAreaIsCutToIt)
{
    // The area runs from x 50 to 170. Placed 24 px right of the mouse, a 120 px box would span 84
    // to 204, so it has to be moved back as well as cut; only x 50 satisfies both checks below.
    const juce::Rectangle<int> area (50, 0, 120, 600);
    const auto bounds =
        lnf.getTooltipBounds ("A tooltip that is far wider than the narrow area it has to fit into", { 60, 10 }, area);

    EXPECT_EQ (bounds.getWidth(), 120);
    EXPECT_TRUE (area.contains (bounds)) << bounds.toString();
}

TEST_F (LookAndFeelTest, TooltipIsALightRoundedBox)
{
    // The text is empty so that the probe in the middle meets the box and not a letter.
    const auto image = renderDrawing (120, 30, [this] (juce::Graphics& g) { lnf.drawTooltip (g, "", 120, 30); });

    EXPECT_TRUE (hasColour (image, 60, 15, 0xffd2d2d2));
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0xc0);
}

//==============================================================================
TEST_F (LookAndFeelTest, ResizeCornerIsLightGreyWhileHoveredAndFaintOtherwise)
{
    const auto draw = [this] (bool over, bool dragging)
    {
        return renderDrawing (20, 20,
                              [=, this] (juce::Graphics& g) { lnf.drawCornerResizer (g, 20, 20, over, dragging); });
    };

    // The icon fills (2, 2, 16, 16): (14, 9) is in its vertical bar, (9, 14) in its horizontal bar.
    const std::tuple<bool, bool, juce::uint32> cases[] = {
        { true, false, 0xffd3d3d3 },
        { true, true, 0xffd3d3d3 },
        { false, false, 0x4cd3d3d3 },
        { false, true, 0x4cd3d3d3 },
    };

    for (const auto& [over, dragging, colour] : cases)
    {
        SCOPED_TRACE (juce::String ("over ") + (over ? "yes" : "no") + ", dragging " + (dragging ? "yes" : "no"));
        const auto image = draw (over, dragging);
        EXPECT_TRUE (hasColour (image, 14, 9, colour));
        EXPECT_TRUE (hasColour (image, 9, 14, colour));
        EXPECT_EQ (pixelAt (image, 5, 5).getAlpha(), 0) << "inside the L";
        EXPECT_EQ (pixelAt (image, 18, 18).getAlpha(), 0) << "past the rounded outer corner";
    }

    // The icon keeps 2 px free on each side, so 20 px leaves 16 and 4 px leaves nothing to draw,
    // even while hovered.
    EXPECT_TRUE (guitest::isBlank (
        renderDrawing (4, 4, [this] (juce::Graphics& g) { lnf.drawCornerResizer (g, 4, 4, true, false); })));
}

TEST_F (LookAndFeelTest, KitIconsAreSolidBlackDrawings)
{
    const std::tuple<const char*, const char*, int> icons[] = {
        { "corner_svg", OrvaneKitData::corner_svg, OrvaneKitData::corner_svgSize },
        { "locksolid_svg", OrvaneKitData::locksolid_svg, OrvaneKitData::locksolid_svgSize },
        { "unlocksolid_svg", OrvaneKitData::unlocksolid_svg, OrvaneKitData::unlocksolid_svgSize },
    };

    for (const auto& [name, data, size] : icons)
    {
        SCOPED_TRACE (name);
        auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
        // Data that cannot be parsed yields a null drawable, and the drawing below would
        // dereference it, so the test stops here.
        ASSERT_NE (drawable, nullptr);

        const auto image = renderDrawing (
            64, 64,
            [&] (juce::Graphics& g) {
                drawable->drawWithin (g, { 0.0f, 0.0f, 64.0f, 64.0f }, juce::RectanglePlacement::centred, 1.0f);
            });
        // Equality with black includes the alpha, so half-covered edge pixels are left out and
        // only the solid inside is counted.
        const auto opaqueBlack =
            guitest::countPixels (image, [] (juce::Colour c) { return c == juce::Colours::black; });
        // An antialiased edge of a black shape is still black, only more transparent, so it
        // passes. The limit of 0.01 forgives rounding: a channel of 2 out of 255 is below it, one
        // of 3 above.
        const auto otherColours =
            guitest::countPixels (image, [] (juce::Colour c) { return c.getAlpha() > 0 && c.getBrightness() > 0.01f; });
        EXPECT_GT (opaqueBlack, 400);
        EXPECT_EQ (otherColours, 0);
    }
}

//==============================================================================
TEST_F (LookAndFeelTest, MenusLiveInsideTheTargetsParent)
{
    // The chain is window, middle, inner, box, target from the outside in, while fallback stays
    // outside it. The declaration order also destroys each child before its parent.
    juce::Component window, middle, inner, box, target, fallback;
    window.addChildComponent (middle);
    middle.addChildComponent (inner);
    inner.addChildComponent (box);
    box.addChildComponent (target);

    const auto parentFor = [this, &fallback] (juce::Component* menuTarget)
    {
        // The options always name fallback as the parent too, so each result shows whether the
        // target's own parent was preferred to it.
        return lnf.getParentComponentForMenuOptions (
            juce::PopupMenu::Options().withTargetComponent (menuTarget).withParentComponent (&fallback));
    };

    EXPECT_EQ (parentFor (&target), &box);
    EXPECT_EQ (parentFor (&window), &fallback) << "a target without a parent";
    EXPECT_EQ (parentFor (nullptr), &fallback);

    // The name changes the rule. Counting up from target, box is the first ancestor, inner the
    // second, middle the third and window the fourth.
    target.setName ("MaterialSwitch");
    EXPECT_EQ (parentFor (&target), &window) << "the fourth ancestor";
    // From box there are only three ancestors, inner, middle and window, so the ordinary rule
    // applies again.
    box.setName ("MaterialSwitch");
    EXPECT_EQ (parentFor (&box), &inner) << "fewer than four ancestors: the parent";
}

TEST_F (LookAndFeelTest, TinyButtonsGetNoBackground)
{
    // Each size is tiny in one direction only, so either a width or a height of 1 must be enough
    // to skip the drawing.
    for (const auto& size : { juce::Point<int> (1, 20), juce::Point<int> (20, 1) })
    {
        juce::TextButton button ("b");
        button.setSize (size.x, size.y);
        // The image is larger than the button, so paint that strayed past its narrow bounds would
        // be noticed too.
        const auto image = renderDrawing (20, 20,
                                          [&] (juce::Graphics& g)
                                          { lnf.drawButtonBackground (g, button, juce::Colours::red, false, false); });
        EXPECT_TRUE (guitest::isBlank (image)) << size.toString();
    }
}
