// The main window as built: its children, their places, texts and colours, and a second build.
#include "EditorTestSupport.h"

using namespace quorvel::testing;
using Index = quorvel::parameters::Index;

namespace
{
struct LabelSpec
{
    const char* text;
    juce::Rectangle<int> bounds;
    float height;
    bool bold;
};

// Every label, array by array, each in the order it is made.
const LabelSpec titles[] = {
    { "TONE", { 110, 52, 50, 24 }, 15, true },
    { "SOURCE", { 407, 54, 70, 24 }, 15, true },
    { "REPETITIONS", { 74, 194, 120, 24 }, 15, true },
};

const LabelSpec captions[] = {
    { "FREQUENCY", { 19, 169, 100, 24 }, 14, false },   { "GAIN", { 151, 169, 100, 24 }, 14, false },
    { "DECAY", { 282, 169, 100, 24 }, 14, false },      { "REVERB", { 502, 169, 100, 24 }, 14, false },
    { "AMOUNT", { 19, 309, 100, 24 }, 14, false },      { "RATE", { 151, 309, 100, 24 }, 14, false },
    { "RANDOMNESS", { 282, 309, 100, 24 }, 14, false }, { "GAIN", { 502, 309, 100, 24 }, 14, false },
};

const LabelSpec sources[] = {
    { "808", { 390, 83, 35, 24 }, 12, false },
    { "909", { 463, 117, 35, 24 }, 12, false },
    { "QV2", { 389, 150, 35, 24 }, 12, false },
    { "CUSTOM", { 408, 273, 70, 24 }, 13, true },
};

const LabelSpec ranges[] = {
    { "500Hz", { 5, 152, 40, 20 }, 10, false },  { "12kHz", { 92, 152, 40, 20 }, 10, false },
    { "0dB", { 141, 152, 40, 20 }, 10, false },  { "6dB", { 222, 152, 40, 20 }, 10, false },
    { "0ms", { 272, 152, 40, 20 }, 10, false },  { "2sec", { 354, 152, 40, 20 }, 10, false },
    { "0%", { 493, 152, 40, 20 }, 10, false },   { "100%", { 575, 152, 40, 20 }, 10, false },
    { "1", { 14, 293, 40, 20 }, 10, false },     { "7", { 86, 293, 40, 20 }, 10, false },
    { "0ms", { 141, 293, 40, 20 }, 10, false },  { "30ms", { 224, 293, 40, 20 }, 10, false },
    { "0%", { 273, 293, 40, 20 }, 10, false },   { "100%", { 355, 293, 40, 20 }, 10, false },
    { "-inf", { 492, 293, 40, 20 }, 10, false }, { "6dB", { 573, 293, 40, 20 }, 10, false },
};

void expectLabels (const juce::OwnedArray<OrvaneLabel>& labels, const LabelSpec* specs, size_t count,
                   const juce::Component& window)
{
    ASSERT_EQ ((size_t) labels.size(), count);

    for (size_t i = 0; i < count; ++i)
    {
        const auto& label = *labels[(int) i];
        const auto& spec = specs[i];
        SCOPED_TRACE (spec.text);
        EXPECT_EQ (label.getText(), spec.text);
        EXPECT_EQ (label.getBounds(), spec.bounds);
        EXPECT_EQ (label.getFont().getHeight(), spec.height);
        EXPECT_EQ (label.getFont().isBold(), spec.bold);
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
        EXPECT_TRUE (label.isVisible());
        EXPECT_EQ (label.getParentComponent(), &window);
        EXPECT_TRUE (label.getName().isEmpty());

        const auto expectedColour = juce::String (spec.text) == "CUSTOM" ? 0xff08080a : 0xffacafb4;
        EXPECT_EQ (guitest::hex (label.findColour (juce::Label::textColourId)),
                   guitest::hex (juce::Colour (expectedColour)));
    }
}

template <size_t n>
void expectLabels (const juce::OwnedArray<OrvaneLabel>& labels, const LabelSpec (&specs)[n],
                   const juce::Component& window)
{
    expectLabels (labels, specs, n, window);
}
} // namespace

TEST_F (EditorTest, TheThirtyOneLabelsWithTheirTextsPlacesAndFonts)
{
    openEditor();
    auto& w = window();

    expectLabels (w.titleLabels, titles, w);
    expectLabels (w.captionLabels, captions, w);
    expectLabels (w.sourceLabels, sources, w);
    expectLabels (w.rangeLabels, ranges, w);

    EXPECT_EQ (w.label808, w.sourceLabels[0]);
    EXPECT_EQ (w.label909, w.sourceLabels[1]);
    EXPECT_EQ (w.labelQV2, w.sourceLabels[2]);

    // Titles, captions and range labels let clicks through; the source labels take them.
    for (auto* array : { &w.titleLabels, &w.captionLabels, &w.rangeLabels })
        for (auto* label : *array)
            EXPECT_TRUE (guitest::passesClicksThrough (*label)) << label->getText();

    for (auto* label : w.sourceLabels)
        EXPECT_FALSE (guitest::passesClicksThrough (*label)) << label->getText();

    // They lie array by array: titles, captions, source labels, then range labels.
    EXPECT_LT (w.getIndexOfChildComponent (w.titleLabels.getLast()), w.getIndexOfChildComponent (w.captionLabels[0]));
    EXPECT_LT (w.getIndexOfChildComponent (w.captionLabels.getLast()), w.getIndexOfChildComponent (w.sourceLabels[0]));
    EXPECT_LT (w.getIndexOfChildComponent (w.sourceLabels.getLast()), w.getIndexOfChildComponent (w.rangeLabels[0]));
}

TEST_F (EditorTest, TheTopBar)
{
    openEditor();
    auto& w = window();

    EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 0, 620, 485));
    EXPECT_TRUE (w.isOpaque());
    EXPECT_EQ (&w.getLookAndFeel(), &processor->getLookAndFeel());

    EXPECT_EQ (w.background.getBounds(), w.getLocalBounds());
    EXPECT_TRUE (guitest::passesClicksThrough (w.background));
    EXPECT_EQ (w.background.getImage().getWidth(), 1240);
    EXPECT_EQ (w.getIndexOfChildComponent (&w.background), 0);

    EXPECT_EQ (w.nameLabel.getName(), "pluginName");
    EXPECT_EQ (w.nameLabel.getText(), "QUORVEL");
    EXPECT_EQ (w.nameLabel.getBounds(), juce::Rectangle<int> (39, 1, 160, 46));
    EXPECT_EQ (w.nameLabel.getJustificationType(), juce::Justification::left);
    EXPECT_TRUE (guitest::passesClicksThrough (w.nameLabel));
    EXPECT_EQ (guitest::hex (w.nameLabel.findColour (juce::Label::textColourId)), "0xffd2d2d2");

    ASSERT_NE (w.logo, nullptr);
    EXPECT_EQ (w.logo->getParentComponent(), &w);
    const auto logoBounds = w.logo->getDrawableBounds().transformedBy (w.logo->getTransform());
    EXPECT_TRUE (juce::Rectangle<float> (4.99f, 5.99f, 35.02f, 35.02f).contains (logoBounds)) << logoBounds.toString();
    EXPECT_NEAR (logoBounds.getCentreX(), 22.5f, 0.01f);
    EXPECT_NEAR (logoBounds.getCentreY(), 23.5f, 0.01f);
    EXPECT_NEAR (juce::jmax (logoBounds.getWidth(), logoBounds.getHeight()), 35.0f, 0.01f);

    EXPECT_EQ (w.presetGroupBox.getBounds(), juce::Rectangle<int> (219, 9, 295, 29));
    EXPECT_EQ (w.rightGroupBox.getBounds(), juce::Rectangle<int> (522, 9, 92, 29));

    for (auto* box : { &w.presetGroupBox, &w.rightGroupBox })
    {
        EXPECT_EQ (guitest::hex (box->fillColour), "0xff232323");
        EXPECT_EQ (guitest::hex (box->outlineColour), "0xff0a0a0b");
        EXPECT_EQ (guitest::hex (box->lowerEdgeColour), guitest::hex (juce::Colour (0xff333535).withAlpha (0.7f)));
        EXPECT_EQ (box->cornerSize, 3);
    }

    EXPECT_EQ (w.presetBox.getBounds(), juce::Rectangle<int> (242, 10, 175, 25));
    EXPECT_EQ (w.presetBox.getComponentID(), "Preset Box");
    EXPECT_EQ (w.presetBox.getShownText(), "Init");

    EXPECT_EQ (w.notificationBadge.getBounds(), juce::Rectangle<int> (539, 10, 11, 16));
    EXPECT_EQ (w.notificationBadge.count, 0);

    for (size_t i = 0; i < w.buttonImages.size(); ++i)
        EXPECT_TRUE (w.buttonImages[i].isValid()) << i;

    EXPECT_EQ (w.buttonImages[QuorvelPluginWindow::prevOff].getBounds(), juce::Rectangle<int> (0, 0, 42, 24));
    EXPECT_EQ (w.buttonImages[QuorvelPluginWindow::saveOn].getBounds(), juce::Rectangle<int> (0, 0, 62, 50));
    EXPECT_EQ (w.buttonImages[QuorvelPluginWindow::bypassOff].getBounds(), juce::Rectangle<int> (0, 0, 40, 40));
}

TEST_F (EditorTest, ThePadAndTheHiddenChildren)
{
    openEditor();
    auto& w = window();

    EXPECT_EQ (w.pad.getBounds(), juce::Rectangle<int> (9, 344, 602, 134));
    EXPECT_TRUE (guitest::passesClicksThrough (w.pad));
    EXPECT_TRUE (w.pad.isVisible());

    EXPECT_FALSE (w.sampleNameLabel.isVisible());
    EXPECT_EQ (w.sampleNameLabel.getBounds(), juce::Rectangle<int> (350, 300, 190, 20));
    EXPECT_EQ (guitest::hex (w.sampleNameLabel.findColour (juce::Label::textColourId)), "0xffbababa");
    EXPECT_EQ (guitest::hex (w.sampleNameLabel.findColour (juce::Label::backgroundColourId)), "0xff20201f");
    EXPECT_EQ (guitest::hex (w.sampleNameLabel.findColour (juce::Label::outlineColourId)), "0xff919191");

    // The overlays cover the window, hidden, the loading veil above everything.
    for (auto* overlay : std::initializer_list<juce::Component*> { &w.dragDropRect, &w.loadingOverlay })
    {
        EXPECT_EQ (overlay->getBounds(), w.getLocalBounds());
        EXPECT_FALSE (overlay->isVisible());
    }

    EXPECT_LT (w.getIndexOfChildComponent (&w.dragDropRect), w.getIndexOfChildComponent (&w.loadingOverlay));
    EXPECT_TRUE (w.loadingOverlay.isAlwaysOnTop());
    EXPECT_EQ (w.getChildComponent (w.getNumChildComponents() - 1), &w.loadingOverlay);
    EXPECT_FALSE (w.openGLContext.isAttached());
}

TEST_F (EditorTest, TheSnapshotShowsThePadOutline)
{
    openEditor();
    const auto image = guitest::renderComponent (window());

    for (int x = 40; x < 580; x += 60)
        EXPECT_EQ (guitest::hex (image.getPixelAt (x, 346)), "0xff68b4e1") << x;

    // The skin shows through everywhere else: the window is opaque.
    EXPECT_EQ (image.getPixelAt (300, 200).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (5, 480).getAlpha(), 255);
}

TEST_F (EditorTest, SourceLabelsSetTheSourceInOneGesture)
{
    openEditor();
    auto& w = window();

    struct Case
    {
        OrvaneLabel* label;
        float value;
    };

    for (const auto& c : { Case { w.label808, 1.0f }, Case { w.label909, 0.7f }, Case { w.labelQV2, 0.4f } })
    {
        SCOPED_TRACE (c.label->getText());
        parameter (Index::source).setValueNotifyingHost (0.0f);
        ParameterWatch watch (parameter (Index::source));
        guitest::SyntheticMouse (*c.label).click ({ 5.0f, 5.0f });
        EXPECT_EQ (watch.events.joinIntoString (","), "begin," + juce::String (c.value) + ",end");
        EXPECT_EQ (parameter (Index::source).getValue(), c.value);
    }

    ParameterWatch watch (parameter (Index::source));
    guitest::SyntheticMouse (*w.sourceLabels[3]).click ({ 5.0f, 5.0f });
    EXPECT_TRUE (watch.events.isEmpty());
    EXPECT_EQ (w.sourceLabels[3]->onClick, nullptr);
}

TEST_F (EditorTest, ASecondBuildKeepsTheCountsAndOneLogo)
{
    openEditor();
    auto& w = window();
    const auto childrenBefore = w.getNumChildComponents();

    w.buildTopBar();
    w.buildControls();

    EXPECT_EQ (w.titleLabels.size() + w.captionLabels.size() + w.sourceLabels.size() + w.rangeLabels.size(), 31);
    EXPECT_EQ (w.getNumChildComponents(), childrenBefore);

    int logos = 0;

    for (auto* child : w.getChildren())
        if (dynamic_cast<juce::Drawable*> (child) != nullptr)
            ++logos;

    EXPECT_EQ (logos, 1);
    EXPECT_EQ (w.label808, w.sourceLabels[0]);
}

TEST_F (EditorTest, TheDropOverlayDrawsItsInvitationOverTheWindow)
{
    openEditor();
    auto& overlay = window().dragDropRect;
    const auto image = guitest::renderComponent (overlay);
    const auto ink = [] (juce::Colour c)
    {
        return guitest::coloursMatch (c, juce::Colour (0xffd2d2d2), 8);
    };

    // Dashes 5 thick along each edge, 7 pixels in: 12 on, then 12 off.
    EXPECT_TRUE (ink (image.getPixelAt (10, 7)));
    EXPECT_FALSE (ink (image.getPixelAt (28, 7)));
    EXPECT_TRUE (ink (image.getPixelAt (7, 100)) || ink (image.getPixelAt (7, 110)));
    EXPECT_TRUE (ink (image.getPixelAt (612, 10)));

    // The words in the middle band; nothing painted elsewhere: the window shows through.
    const auto words = guitest::countPixels (image.getClippedImage ({ 0, 217, 620, 50 }), ink);
    EXPECT_GT (words, 1000);
    EXPECT_EQ (image.getPixelAt (300, 100).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (300, 400).getAlpha(), 0);
}

TEST_F (EditorTest, ControlsTakeTheLeftHandedSettingWhenBuilt)
{
    processor->leftHandedMouse = true;
    openEditor();

    for (auto* knob : window().knobs)
        EXPECT_TRUE (knob->leftHanded);

    EXPECT_TRUE (window().customSampleButton.leftHanded);
}
