/*
 * Builds the window's controls from tables of places and images and binds them to the processor's
 * parameters. The constructor sets the size and loads the button images, then runs buildTopBar,
 * buildControls and addOverlays in that order: the top bar empties the shared knob and button
 * lists, the controls fill the knob list, and the labels are placed from the finished knob bounds.
 * Two timers are started along the way, one for the refresh and one for the delayed lock
 * synchronisation. User input comes back through the listeners and onClick functions registered
 * while building.
 */
#include "QuorvelPluginWindow.h"

#include "OpenGLAvailability.h"
#include "ProductLinks.h"
#include "QuorvelEditor.h"
#include "QuorvelKnobFrames.h"
#include "QuorvelProcessor.h"
#include "SkinData.h"

namespace
{
using Index = quorvel::parameters::Index;

const juce::Colour topBarInk { 0xffd2d2d2 };
const juce::Colour labelColour = juce::Colour (0xffa4a8ad).brighter (0.1f);
const juce::Colour customLabelColour { 0xff08080a };

// The look shared by the two top-bar group boxes, kept as member defaults so that both get the
// same colours.
struct GroupBoxColours
{
    juce::Colour fill { 0xff232323 };
    juce::Colour outline { 0xff0a0a0b };
    juce::Colour lowerEdge = juce::Colour (0xff333535).withAlpha (0.7f);
};

// Draws nothing itself: it hands the box its place and colours and asks for a repaint.
void paintGroupBox (orvane::OrvaneTopBox& box, juce::Rectangle<int> bounds)
{
    const GroupBoxColours colours;
    box.setBounds (bounds);
    box.fillColour = colours.fill;
    box.outlineColour = colours.outline;
    box.lowerEdgeColour = colours.lowerEdge;
    box.repaint();
}

// A view of image bytes compiled into the program; it owns nothing and is read once per button
// image in loadButtonImages().
struct EmbeddedImage
{
    const char* data;
    int size;
};

// In the order of QuorvelPluginWindow::ButtonImage.
const std::array<EmbeddedImage, QuorvelPluginWindow::numButtonImages> buttonImageData { {
    { SkinData::prev_off_2x_png, SkinData::prev_off_2x_pngSize },
    { SkinData::prev_on_2x_png, SkinData::prev_on_2x_pngSize },
    { SkinData::next_off_2x_png, SkinData::next_off_2x_pngSize },
    { SkinData::next_on_2x_png, SkinData::next_on_2x_pngSize },
    { SkinData::save_off_2x_png, SkinData::save_off_2x_pngSize },
    { SkinData::save_on_2x_png, SkinData::save_on_2x_pngSize },
    { SkinData::delete_off_2x_png, SkinData::delete_off_2x_pngSize },
    { SkinData::delete_on_2x_png, SkinData::delete_on_2x_pngSize },
    { SkinData::random_off_2x_png, SkinData::random_off_2x_pngSize },
    { SkinData::random_on_2x_png, SkinData::random_on_2x_pngSize },
    { SkinData::bell_off_2x_png, SkinData::bell_off_2x_pngSize },
    { SkinData::bell_on_2x_png, SkinData::bell_on_2x_pngSize },
    { SkinData::more_off_2x_png, SkinData::more_off_2x_pngSize },
    { SkinData::more_on_2x_png, SkinData::more_on_2x_pngSize },
    { SkinData::bypass_off_2x_png, SkinData::bypass_off_2x_pngSize },
    { SkinData::bypass_on_2x_png, SkinData::bypass_on_2x_pngSize },
} };

// Top-bar places (logical pixels); the buttons are sized by their images.
constexpr juce::Point<int> prevPosition { 221, 10 };
constexpr juce::Point<int> nextPosition { 221, 24 };
// The preset box has no fixed x: it starts at the right edge of the next button, whose width comes
// from its image.
constexpr int presetBoxWidth = 175, presetBoxHeight = 25;
constexpr int presetActionsY = 10;
// Covers the logo and the name, which ends at 39 + 160 = 199. It runs on to 230, past the previous
// button's left edge at 221; there the preset box group and that button lie above it because they
// are added later.
const juce::Rectangle<int> linksButtonBounds { 0, 0, 230, 46 };
const juce::Rectangle<int> logoArea { 5, 6, 35, 35 };
const juce::Rectangle<int> nameLabelBounds { 39, 1, 160, 46 };
const juce::Rectangle<int> presetGroupBounds { 219, 9, 295, 29 };
const juce::Rectangle<int> rightGroupBounds { 522, 9, 92, 29 };
constexpr juce::Point<int> notificationsPosition { 527, 13 };
constexpr juce::Point<int> optionsPosition { 557, 13 };
constexpr juce::Point<int> bypassPosition { 587, 13 };

const juce::Rectangle<int> padBounds { 9, 344, 602, 134 };
constexpr juce::Point<int> customSampleButtonPosition { 408, 220 };
const juce::Rectangle<int> sampleNameBuildBounds { 350, 300, 190, 20 };

// The knobs' places and strips, in the order of the window's knob list.
enum class Strip
{
    standard,
    stepped,
    slider
};

// One row per knob. The pointer to member names the knob without needing a window, so one constant
// table serves each instance.
struct KnobPlace
{
    orvane::OrvaneKnob QuorvelPluginWindow::*knob;
    Index parameter;
    Strip strip;
    int frames;
    juce::Point<int> position;
};

// The row order becomes the order of the window's knob list, and with it that of the
// locked-parameter list, so moving a row changes more than the layout.
const std::array<KnobPlace, 9> knobPlaces { {
    { &QuorvelPluginWindow::toneFreqKnob, Index::toneFreq, Strip::standard, 129, { 29, 85 } },
    { &QuorvelPluginWindow::toneGainKnob, Index::toneGain, Strip::standard, 129, { 161, 85 } },
    { &QuorvelPluginWindow::decayKnob, Index::decay, Strip::standard, 129, { 292, 85 } },
    { &QuorvelPluginWindow::sourceKnob, Index::source, Strip::slider, 4, { 416, 74 } },
    { &QuorvelPluginWindow::reverbKnob, Index::reverb, Strip::standard, 129, { 512, 85 } },
    { &QuorvelPluginWindow::repetitionsAmountKnob, Index::repetitionsAmount, Strip::stepped, 7, { 29, 225 } },
    { &QuorvelPluginWindow::repetitionsRateKnob, Index::repetitionsRate, Strip::standard, 129, { 161, 225 } },
    { &QuorvelPluginWindow::randomnessKnob, Index::randomness, Strip::standard, 129, { 292, 225 } },
    { &QuorvelPluginWindow::gainKnob, Index::gain, Strip::standard, 129, { 512, 225 } },
} };

// Returns a reference into the given set, so the set must outlive the use of the result;
// buildControls() keeps its own local set for that reason.
const juce::Image& stripImage (const SharedData::ImageSet& images, Strip strip)
{
    switch (strip)
    {
        case Strip::stepped: return images.steppedKnobImage;
        case Strip::slider: return images.sliderImage;
        case Strip::standard: break;
    }

    return images.standardKnobImage;
}
} // namespace

//==============================================================================
QuorvelPluginWindow::QuorvelPluginWindow (QuorvelProcessor& processorToUse, QuorvelEditor& editorToUse)
    : processor (processorToUse),
      editor (editorToUse),
      dialogs (createFrameworkDialogs())
{
    isKeyHeldDown = [] (const juce::KeyPress& key)
    {
        return key.isCurrentlyDown();
    };

    // Needs a target before the acceleration check below, since calling an empty std::function
    // throws.
    isOpenGLAvailable = canUseOpenGL;

    // The renderer and multisampling have to be set before attachTo, as JUCE does not let them
    // change on an attached context. The window has no parent yet at this point, so
    // getTopLevelComponent() gives the window itself.
    openGLContext.setRenderer (this);
    openGLContext.setMultisamplingEnabled (true);

    // Where no context can be had the window draws without one and the setting stays as it is,
    // so a display that has one uses it again.
    if (settings.loadMakerSettings().accelerateGui && isOpenGLAvailable())
        openGLContext.attachTo (*getTopLevelComponent());

    // Comes before the builders: the background and the overlays take their bounds from the
    // window's current size.
    setSize (logicalWidth, logicalHeight);
    setOpaque (true);
    setWantsKeyboardFocus (true);

    // The images must be loaded before the top bar hands them to its buttons, and the top bar must
    // come before the controls, because it clears the knob list that buildControls() fills.
    loadButtonImages();
    buildTopBar();
    buildControls();
    buildOptionsMenu();

    optionsMenu.setLookAndFeel (&processor.getLookAndFeel());
    linksMenu.setLookAndFeel (&processor.getLookAndFeel());

    // The window is its own key listener, so key presses reach the keyPressed overload that also
    // receives the originating component.
    addKeyListener (this);
    startTimer (refreshTimer, processor.uiRefreshInterval);

    customSampleIndex = 0;
    scanCustomSampleFolder();
    sampleNameCountdown = 0;

    // Added after the controls so that the overlays cover them.
    addOverlays();
    setLookAndFeel (&processor.getLookAndFeel());
}

QuorvelPluginWindow::~QuorvelPluginWindow()
{
    // Menus are dismissed first, while the look and feel is still set; the pointers to the
    // processor's look and feel are then cleared before the members are destroyed.
    juce::PopupMenu::dismissAllActiveMenus();
    setLookAndFeel (nullptr);
    optionsMenu.setLookAndFeel (nullptr);
    linksMenu.setLookAndFeel (nullptr);
}

void QuorvelPluginWindow::addOverlays()
{
    // Later ones lie above earlier ones; the loading veil stays above all in any case.
    for (auto* overlay :
         std::initializer_list<juce::Component*> { &aboutWindow, &notificationWindow, &dragDropRect, &loadingOverlay })
    {
        // Added without being made visible: an overlay covers the full window and stays hidden
        // until something shows it.
        addChildComponent (*overlay);
        overlay->setBounds (0, 0, getWidth(), getHeight());
    }
}

// Runs from the constructor's initialiser list, when later members do not exist yet. The callback
// therefore captures only a safe pointer to the component, which also turns null if a dialog
// closes after the window is gone.
std::unique_ptr<WindowDialogs> QuorvelPluginWindow::createFrameworkDialogs()
{
    // Everything that holds the window is painted again as a dialog closes.
    return WindowDialogs::createDefault (
        [safe = juce::Component::SafePointer<juce::Component> (this)]
        {
            if (safe != nullptr)
                safe->getTopLevelComponent()->repaint();
        });
}

void QuorvelPluginWindow::setDialogs (std::unique_ptr<WindowDialogs> newDialogs)
{
    // Destroys the previous dialogs object, together with the file chooser it owns.
    dialogs = std::move (newDialogs);
}

//==============================================================================
void QuorvelPluginWindow::loadButtonImages()
{
    // Both arrays are sized by numButtonImages and share one index, so a new button needs its enum
    // entries and its data rows at the same places. Data that cannot be decoded leaves a null
    // image.
    for (size_t i = 0; i < buttonImages.size(); ++i)
        buttonImages[i] = juce::ImageFileFormat::loadFrom (buttonImageData[i].data, (size_t) buttonImageData[i].size);
}

void QuorvelPluginWindow::buildTopBar()
{
    // These arrays hold plain pointers to members, so clearing them deletes no widget. Without it
    // a rebuild would list each knob and the Bypass button twice.
    knobs.clear();
    buttons.clear();

    addAndMakeVisible (background);
    background.setImage (processor.getSkin().getImages().backgroundImage);
    background.setBounds (getLocalBounds());
    // Lets clicks on empty areas pass through to the window's own mouseDown.
    background.setInterceptsMouseClicks (false, false);

    // On a rebuild the assignment deletes the old drawable, which takes itself out of the window.
    // The result is null if the SVG cannot be parsed, hence the check.
    logo = juce::Drawable::createFromImageData (SkinData::brevanticlogo_svg, (size_t) SkinData::brevanticlogo_svgSize);

    if (logo != nullptr)
    {
        addAndMakeVisible (*logo);
        logo->setTransformToFit (logoArea.toFloat(), juce::RectanglePlacement::centred);
        // The drawing's black parts take the same ink as the product name beside it.
        logo->replaceColour (juce::Colours::black, topBarInk);
    }

    addAndMakeVisible (nameLabel);
    nameLabel.setName ("pluginName");
    nameLabel.setBounds (nameLabelBounds);
    nameLabel.setJustificationType (juce::Justification::left);
    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setText (processor.getName().toUpperCase(), juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId, topBarInk);

    addAndMakeVisible (linksButton);
    linksButton.setBounds (linksButtonBounds);
    linksButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    linksButton.onClick = [this]
    {
        showLinksMenu();
    };

    addAndMakeVisible (presetGroupBox);
    paintGroupBox (presetGroupBox, presetGroupBounds);

    buildTopBarButton (prevButton, prevOff, prevPosition, "Prev Preset");
    prevButton.onClick = [this]
    {
        selectPreviousPreset();
    };
    buildTopBarButton (nextButton, nextOff, nextPosition, "Next Preset");
    nextButton.onClick = [this]
    {
        selectNextPreset();
    };

    addAndMakeVisible (presetBox);
    // Reads the next button's right edge, so that button must already be placed.
    presetBox.setBounds (nextButton.getRight(), presetActionsY, presetBoxWidth, presetBoxHeight);
    // Harmless on a rebuild: JUCE's listener lists ignore a listener they already hold.
    presetBox.addChangeListener (this);
    presetBox.setShownPreset (processor.getCurrentPresetPath(), false, false);
    presetBox.setComponentID ("Preset Box");
    presetBox.setMenuLookAndFeel (&processor.getLookAndFeel());

    // The three buttons that follow sit 1, 33 and 65 pixels past the preset box, a step of 32, so
    // the box must have its bounds by now.
    const auto presetBoxRight = presetBox.getRight();
    buildTopBarButton (saveButton, saveOff, { presetBoxRight + 1, presetActionsY }, "Save Preset");
    saveButton.onClick = [this]
    {
        chooseSavePresetFile();
    };
    buildTopBarButton (deleteButton, deleteOff, { presetBoxRight + 33, presetActionsY }, "Delete Preset");
    deleteButton.onClick = [this]
    {
        confirmDeletePreset();
    };
    buildTopBarButton (randomizerButton, randomOff, { presetBoxRight + 65, presetActionsY }, "Randomizer");
    randomizerButton.onClick = [this]
    {
        randomizeParameters();
    };

    addAndMakeVisible (rightGroupBox);
    paintGroupBox (rightGroupBox, rightGroupBounds);

    buildTopBarButton (notificationsButton, bellOff, notificationsPosition, "Notifications");
    notificationsButton.setClickingTogglesState (true);
    notificationsButton.onClick = [this]
    {
        showNotifications();
    };

    addAndMakeVisible (notificationBadge);
    notificationBadge.setBounds (notificationsButton.getX() + 12, notificationsButton.getY() - 3, 10, 20);
    // Replaces the 10 x 20 size just given and keeps the position, so the badge ends up 11 x 16.
    notificationBadge.setSize (11, 16);
    // The badge shows 1 or nothing new at all; it does not count the notices.
    notificationBadge.count = processor.getNotifications().hasNewNotification() ? 1 : 0;
    notificationBadge.repaint();

    notificationWindow.setAnchor (notificationsButton.getX() + 19, notificationsButton.getY() + 3);

    buildTopBarButton (optionsButton, moreOff, optionsPosition, "Options");
    optionsButton.onClick = [this]
    {
        showOptionsMenu();
    };

    // Bypass is bright while off. It is always locked and never shows a padlock or a lock menu,
    // so the locked-parameter list always names it.
    buttons.add (&bypassButton);
    addAndMakeVisible (bypassButton);
    bypassButton.setupParameterButton (processor.getParameters()[Index::bypass], buttonImages[bypassOn],
                                       buttonImages[bypassOff], bypassPosition.x, bypassPosition.y);
    bypassButton.addListener (this);
    bypassButton.lockable = false;
    bypassButton.locked = true;
    bypassButton.lockIcon.setVisible (false);
    bypassButton.setImageScale (2);
    bypassButton.setComponentID ("Bypass");

    quorvel::links::fillLinksMenu (linksMenu);
}

// Relies on each on image directly following its off image in ButtonImage: saveOff is 4, so the
// button gets images 4 and 5. Passing an on image would pair it with the next button's off image.
void QuorvelPluginWindow::buildTopBarButton (orvane::OrvaneButton& button, ButtonImage offImage,
                                             juce::Point<int> position, const juce::String& componentId)
{
    addAndMakeVisible (button);
    button.setupImageButton (buttonImages[(size_t) offImage], buttonImages[(size_t) offImage + 1], position.x,
                             position.y, this);
    button.setImageScale (2);
    button.setComponentID (componentId);
}

// Expects the knob list to be empty, as buildTopBar() leaves it. It first binds and places the
// knobs, then applies their common settings, then the exceptions, and last the labels that depend
// on the knob bounds.
void QuorvelPluginWindow::buildControls()
{
    const auto images = processor.getSkin().getImages();

    for (const auto& place : knobPlaces)
    {
        // Resolves the table's pointer to member to this window's own knob.
        auto& knob = this->*place.knob;
        knobs.add (&knob);
        addAndMakeVisible (knob);
        knob.setup (processor.getParameters()[place.parameter], stripImage (images, place.strip), place.frames,
                    place.position.x, place.position.y);

        // Two knobs get a range of their own after setup. For the repetitions, 0.0 to 0.6 at 0.1
        // apart gives seven values, as many as the strip has frames.
        if (place.parameter == Index::source)
            knob.setKnobRange (0.0, 1.0, 0.25);
        else if (place.parameter == Index::repetitionsAmount)
            knob.setKnobRange (0.0, 0.6, 0.1);

        knob.frameRule = quorvel::knobFrameRule (place.parameter);
    }

    addAndMakeVisible (customSampleButton);
    // No parameter is bound here, so a click has an effect only through the button listener.
    customSampleButton.setupParameterButton (nullptr, images.buttonOffImage, images.buttonOnImage,
                                             customSampleButtonPosition.x, customSampleButtonPosition.y);
    // A click does not flip the on/off state by itself; code has to set it.
    customSampleButton.setClickingTogglesState (false);
    customSampleButton.addListener (this);
    customSampleButton.setImageScale (2);

    addAndMakeVisible (pad);
    pad.setBounds (padBounds);

    // Value bubbles are attached to this window, so they scale with it under the editor's
    // transform.
    for (auto* knob : knobs)
    {
        knob->displayMode = orvane::bubbleDisplay;
        knob->valueLabel.setVisible (false);
        knob->bubbleParent = this;
        knob->attachBubblesToParent = true;
        knob->popupDistance = 10;
        knob->popupArrowLength = -1;
        knob->popupPlacements = juce::BubbleComponent::below;
        knob->bubbleOpacity = 0.95f;
        knob->bubbleOffsetX = 1.0f;
        knob->bubbleOffsetY = -8.0f;
        knob->imageScale = 2;
        // Keeps the knob where setup put it and lays it out again now that the image scale and
        // label visibility are set.
        knob->layoutKnob (knob->getX(), knob->getY(), 0, 0, 0);
        knob->addListener (this);
        knob->addActionListener (this);
        knob->placeLockIcon();
        knob->leftHanded = processor.leftHandedMouse;
    }

    // Must follow the loop, which has just given the Source knob the same bubble settings as the
    // others. This knob shows no value and offers no value editing.
    sourceKnob.displayMode = orvane::noValueDisplay;
    sourceKnob.bubbleParent = nullptr;
    sourceKnob.attachBubblesToParent = false;
    sourceKnob.editValueEnabled = false;

    customSampleButton.leftHanded = processor.leftHandedMouse;

    // Starting a timer id that is already running restarts it, so a rebuild gets a full second
    // again before the locks are synchronised.
    startTimer (lockSyncTimer, lockSyncDelayMilliseconds);

    // Captions and range labels are computed from the bounds of the knobs and the sample button,
    // so these must be final by now.
    buildLabels();

    addChildComponent (sampleNameLabel);
    sampleNameLabel.setBounds (sampleNameBuildBounds);
    sampleNameLookAndFeel.setColour (juce::Label::textColourId, juce::Colour (0xffbababa));
    sampleNameLookAndFeel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff20201f));
    sampleNameLookAndFeel.setColour (juce::Label::outlineColourId, juce::Colour (0xff919191));
    // The look and feel is declared before the label in the class, so the label is destroyed first
    // and never holds a dangling pointer.
    sampleNameLabel.setLookAndFeel (&sampleNameLookAndFeel);

    updateSampleNameLabel();
}

void QuorvelPluginWindow::buildLabels()
{
    // These arrays own their labels: clearing deletes them, and each removes itself from the
    // window.
    for (auto* array : { &rangeLabels, &captionLabels, &sourceLabels, &titleLabels })
        array->clear();

    // The three pointers refer to labels just deleted, so they are reset until the new ones are
    // made.
    label808 = label909 = labelQV2 = nullptr;

    // The array owns the new label; the returned pointer is valid until the next rebuild clears
    // that array.
    const auto add =
        [] (juce::OwnedArray<OrvaneLabel>& array, const char* text, juce::Rectangle<int> bounds, juce::Font font)
    {
        auto* label = array.add (new OrvaneLabel ({}, text));
        label->setBounds (bounds);
        label->setFont (font);
        return label;
    };

    const auto title = [&] (const char* text, juce::Rectangle<int> bounds)
    {
        add (titleLabels, text, bounds, juce::Font (15.0f, juce::Font::bold));
    };

    const auto caption = [&] (const char* text, const orvane::OrvaneKnob& knob)
    {
        const auto k = knob.getBounds();
        // The caption is 20 pixels wider than its knob, 10 on each side, so its centred text stays
        // centred under the knob.
        add (captionLabels, text, { k.getX() - 10, k.getBottom() + 4, k.getWidth() + 20, 24 }, juce::Font (14.0f));
    };

    // A knob's two range labels: left of its left edge and left of its right edge, above its foot.
    const auto range =
        [&] (const char* low, const char* high, const orvane::OrvaneKnob& knob, int lowOffset, int highOffset, int rise)
    {
        const auto k = knob.getBounds();
        const auto y = k.getBottom() - rise;
        // For a knob whose left edge is at 29, a low offset of 24 puts this label from 5 to 45.
        add (rangeLabels, low, { k.getX() - lowOffset, y, 40, 20 }, juce::Font (10.0f));
        add (rangeLabels, high, { k.getRight() - highOffset, y, 40, 20 }, juce::Font (10.0f));
    };

    const auto source = [&] (const char* text, juce::Rectangle<int> bounds, float value)
    {
        auto* label = add (sourceLabels, text, bounds, juce::Font (12.0f));
        // The value is captured by copy, because the lambda runs long after this function has
        // returned.
        label->onClick = [this, value]
        {
            setSourceInGesture (value);
        };
        return label;
    };

    title ("TONE", { 110, 52, 50, 24 });
    caption ("FREQUENCY", toneFreqKnob);
    range ("500Hz", "12kHz", toneFreqKnob, 24, 17, 13);
    caption ("GAIN", toneGainKnob);
    range ("0dB", "6dB", toneGainKnob, 20, 19, 13);
    caption ("DECAY", decayKnob);
    range ("0ms", "2sec", decayKnob, 20, 18, 13);
    title ("SOURCE", { 407, 54, 70, 24 });
    // The last argument is the normalised parameter value, 0 to 1, that a click on the label sets.
    label808 = source ("808", { 390, 83, 35, 24 }, 1.0f);
    label909 = source ("909", { 463, 117, 35, 24 }, 0.7f);
    labelQV2 = source ("QV2", { 389, 150, 35, 24 }, 0.4f);

    const auto custom = customSampleButton.getBounds();
    // Made with add rather than source, so it gets no onClick. Its box ends 12 pixels above the
    // button's bottom edge.
    auto* customLabel = add (sourceLabels, "CUSTOM", { custom.getX(), custom.getBottom() - 36, custom.getWidth(), 24 },
                             juce::Font (12.0f));

    caption ("REVERB", reverbKnob);
    range ("0%", "100%", reverbKnob, 19, 17, 13);
    title ("REPETITIONS", { 74, 194, 120, 24 });
    caption ("AMOUNT", repetitionsAmountKnob);
    range ("1", "7", repetitionsAmountKnob, 15, 23, 12);
    caption ("RATE", repetitionsRateKnob);
    range ("0ms", "30ms", repetitionsRateKnob, 20, 17, 12);
    caption ("RANDOMNESS", randomnessKnob);
    range ("0%", "100%", randomnessKnob, 19, 17, 12);
    caption ("GAIN", gainKnob);
    range ("-inf", "6dB", gainKnob, 20, 19, 12);

    for (auto* array : { &titleLabels, &captionLabels, &sourceLabels, &rangeLabels })
        for (auto* label : *array)
        {
            addAndMakeVisible (*label);
            label->setJustificationType (juce::Justification::centred);
            label->setColour (juce::Label::textColourId, labelColour);

            // Range labels overlap their knobs, so they must let the mouse through to them; the
            // source labels keep it because they are clickable.
            if (array != &sourceLabels)
                label->setInterceptsMouseClicks (false, false);
        }

    // Comes after the loop, which would otherwise overwrite this colour with labelColour.
    customLabel->setFont (juce::Font (13.0f, juce::Font::bold));
    customLabel->setColour (juce::Label::textColourId, customLabelColour);
}

// Sets the Source parameter from a normalised value. The begin and end calls must stay paired
// around the change, so the host sees one complete user gesture, as it needs for recording
// automation.
void QuorvelPluginWindow::setSourceInGesture (float value)
{
    auto* parameter = processor.getParameters()[Index::source];
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (value);
    parameter->endChangeGesture();
}
