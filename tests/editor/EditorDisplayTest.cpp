// The editor on a real window: mouse and key events as the windowing system delivers them,
// accelerated drawing, and many openings in a row.
#include "EditorTestSupport.h"
#include "tests/formats/EditorHostingSupport.h"
#include "tools/support/PaintCounter.h"

using namespace quorvel::testing;
using Index = quorvel::parameters::Index;

namespace
{
/** An editor inside a desktop window, fed events through the window's peer as the windowing
    system feeds them: every event goes through JUCE's hit testing and mouse listeners. */
class OnScreenEditorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "needs a display";
    }

    void TearDown() override
    {
        closeEditor();
        host.reset();
    }

    QuorvelEditor& showEditor()
    {
        auto& editor = openEditor();
        host = std::make_unique<guitest::TestWindow> (1300, 1000);
        host->addAndMakeVisible (editor);
        guitest::pumpMessages (100);

        // A click takes the keyboard focus only while the window itself has it.
        EXPECT_TRUE (guitest::pumpUntil ([this] { return peer().isFocused(); }, 10000));
        return editor;
    }

    juce::ComponentPeer& peer() const { return *host->getPeer(); }

    /** JUCE's splash screen lies over the editor's lower right corner for its first seconds in a
        process, and a click on its logo opens JUCE's web site. */
    bool waitForTheSplashScreen() const
    {
        return guitest::pumpUntil (
            [this]
            {
                for (auto* child : currentEditor->getChildren())
                    if (dynamic_cast<juce::JUCESplashScreen*> (child) != nullptr)
                        return false;

                return true;
            },
            15000);
    }

    /** A press and release of the left button at a point of the editor. */
    void click (juce::Point<float> inEditor, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        const auto position = host->getLocalPoint (currentEditor.get(), inEditor);
        const auto send = [&] (juce::ModifierKeys modifiers)
        {
            time += 20;
            peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                     juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation, time);
        };

        send ({});
        send (buttons);
        send ({});
    }

    /** The mouse moves to a point of the editor, no button held: the pointer itself (which JUCE
        reads back for hovering) and the event that tells the window. */
    void moveTo (juce::Point<float> inEditor)
    {
        time += 20;
        const auto inHost = host->getLocalPoint (currentEditor.get(), inEditor);
        juce::Desktop::setMousePosition (host->localPointToGlobal (inHost).roundToInt());
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inHost, {},
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 time);
    }

    /** The editor point that shows this point of the scaled window. */
    juce::Point<float> editorPointOf (juce::Point<float> inWindow) const
    {
        return currentEditor->getLocalPoint (&window(), inWindow);
    }

    std::unique_ptr<guitest::TestWindow> host;
    juce::int64 time = juce::Time::currentTimeMillis();
};

/** What the X server shows in an area of the screen, read back from the root window. */
juce::Image grabScreen (juce::Rectangle<int> area)
{
    juce::Image grabbed (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    const auto pixels = grabScreenPixels (area.getX(), area.getY(), area.getWidth(), area.getHeight());

    for (int y = 0; y < area.getHeight() && ! pixels.empty(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            grabbed.setPixelAt (x, y, juce::Colour (0xff000000 | pixels[(size_t) (y * area.getWidth() + x)]));

    return grabbed;
}

/** The share of pixels that differ clearly between two images of the same size. */
double differingShare (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto distance = std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                                  + std::abs (p.getBlue() - q.getBlue());
            differing += distance > 48 ? 1 : 0;
        }

    return (double) differing / (double) juce::jmax (1, a.getWidth() * a.getHeight());
}

template <typename Type>
Type* findChild (juce::Component& parent, const std::function<bool (Type&)>& matches = [] (Type&) { return true; })
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && matches (*typed))
            return typed;

        if (auto* found = findChild<Type> (*child, matches))
            return found;
    }

    return nullptr;
}

juce::FileChooserDialogBox* findChooser()
{
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Desktop::getInstance().getComponent (i)))
            return box;

    return nullptr;
}

std::vector<int> takeNoteNumbers (QuorvelProcessor& processor)
{
    juce::MidiBuffer midi;
    processor.getKeyboardState().processNextMidiBuffer (midi, 0, 512, true);
    std::vector<int> notes;

    for (const auto metadata : midi)
        if (metadata.getMessage().isNoteOn())
            notes.push_back (metadata.getMessage().getNoteNumber());

    return notes;
}
} // namespace

TEST_F (OnScreenEditorTest, ADoubleClickOnTheGripResetsTheScale)
{
    processor->windowSize = 1.25;
    auto& editor = showEditor();
    ASSERT_EQ (editor.getWidth(), 775);
    ASSERT_TRUE (waitForTheSplashScreen());

    const auto grip = editor.getResizeGrip()->getBoundsInParent().getCentre().toFloat();
    click (grip);
    guitest::pumpMessages (150);
    EXPECT_EQ (editor.getWidth(), 775);

    click (grip);
    EXPECT_EQ (editor.getTimerInterval(), 100);
    ASSERT_TRUE (guitest::pumpUntil ([&] { return editor.getWidth() == 620; }));
    EXPECT_EQ (editor.getHeight(), 485);
    EXPECT_EQ (processor->windowSize, 1.0);

    // A double click anywhere else does nothing to the size.
    editor.setSize (775, 606);
    click (editorPointOf ({ 300.0f, 200.0f }));
    click (editorPointOf ({ 300.0f, 200.0f }));
    guitest::pumpMessages (300);
    EXPECT_EQ (editor.getWidth(), 775);
}

TEST_F (OnScreenEditorTest, ClicksOnTheScaledStripPlayTheirNotes)
{
    processor->windowSize = 1.25;
    showEditor();

    click (editorPointOf ({ 0.5f, 342.5f }));
    click (editorPointOf ({ 301.0f, 395.0f }));
    click (editorPointOf ({ 600.0f, 420.0f })); // clear of JUCE's splash screen
    click (editorPointOf ({ 301.0f, 340.0f }));
    click (editorPointOf ({ 60.0f, 120.0f })); // a knob
    EXPECT_EQ (takeNoteNumbers (*processor), (std::vector<int> { 48, 60, 72 }));

    // The source labels take their clicks: no note, a new source.
    click (editorPointOf ({ 405.0f, 95.0f }));
    EXPECT_TRUE (takeNoteNumbers (*processor).empty());
    EXPECT_EQ (parameter (Index::source).getValue(), 1.0f);
    click (editorPointOf ({ 480.0f, 129.0f }));
    EXPECT_FLOAT_EQ (parameter (Index::source).getValue(), 0.7f);
}

TEST_F (OnScreenEditorTest, AClickGivesTheWindowTheArrowKeys)
{
    const auto folder = freshFolder ("keys");

    for (const auto* name : { "one.wav", "two.wav" })
        writeImpulseSample (folder, name, 48000.0, 4000);

    processor->setCustomSamplesFolder (folder.getFullPathName());
    parameter (Index::source).setValueNotifyingHost (0.0f);
    showEditor();
    window().scanCustomSampleFolder();
    window().isKeyHeldDown = [] (const juce::KeyPress&)
    {
        return true;
    };

    click (editorPointOf ({ 100.0f, 120.0f }));
    EXPECT_TRUE (window().hasKeyboardFocus (true));

    peer().handleKeyPress (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_EQ (juce::File (processor->getCustomSamplePath()).getFileName(), "two.wav");
}

TEST_F (OnScreenEditorTest, TheSampleNameShowsWhileTheMouseIsOverTheSamplePad)
{
    const auto sample = writeImpulseSample (freshFolder ("hover"), "Big Clap.wav", 48000.0, 4000);
    ASSERT_TRUE (processor->setCustomSample (sample.getFullPathName()));
    showEditor();
    auto& w = window();
    w.stopTimer (QuorvelPluginWindow::refreshTimer);

    moveTo (editorPointOf ({ 440.0f, 250.0f }));
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    ASSERT_TRUE (w.sampleNameLabel.isVisible());
    EXPECT_EQ (w.sampleNameLabel.getText(), "Big Clap");
    const auto width = (int) std::ceil (w.sampleNameLabel.getFont().getStringWidthFloat ("Big Clap"))
                       + w.sampleNameLabel.getBorderSize().getLeftAndRight();
    EXPECT_EQ (w.sampleNameLabel.getBounds(), juce::Rectangle<int> (442 - width / 2, 310, width, 20));

    moveTo (editorPointOf ({ 300.0f, 250.0f }));
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_FALSE (w.sampleNameLabel.isVisible());
}

TEST_F (OnScreenEditorTest, TheRefreshRepaintsOnlyWhatChanged)
{
    showEditor();
    auto& w = window();

    // Above JUCE's splash screen, which fades in the lower right corner at first.
    quorvel::tools::PaintCounter counter;
    w.addAndMakeVisible (counter);
    counter.setBounds (0, 0, 620, 280);
    guitest::pumpMessages (1500);

    counter.paints = 0;
    guitest::pumpMessages (1000);
    EXPECT_EQ (counter.paints, 0);

    parameter (Index::reverb).setValueNotifyingHost (0.9f);
    ASSERT_TRUE (guitest::pumpUntil ([&] { return counter.paints > 0; }, 1000));
    guitest::pumpMessages (200);

    counter.paints = 0;
    guitest::pumpMessages (1000);
    EXPECT_EQ (counter.paints, 0);
}

TEST_F (OnScreenEditorTest, AcceleratedDrawingOpensAndCloses)
{
    ASSERT_TRUE (processor->settings.setMakerFlag (SettingsKeys::accelerateGui, true));
    showEditor();
    EXPECT_TRUE (window().openGLContext.isAttached());
    EXPECT_TRUE (guitest::pumpUntil ([this] { return window().openGLContext.getRawContext() != nullptr; }, 5000))
        << "a GL context draws the window";
    guitest::pumpMessages (300);

    window().regenerateImages();
    ASSERT_TRUE (guitest::pumpUntil ([this] { return ! window().loadingOverlay.isVisible(); }, 20000));
    guitest::pumpMessages (100);
    closeEditor();
    guitest::pumpMessages (100);
    processor->getSkin().setBrightnessContrast (0.0f, 0.0f);
}

TEST_F (OnScreenEditorTest, OpeningManyTimesLeavesNothingBehind)
{
    host = std::make_unique<guitest::TestWindow> (1300, 1000);
    guitest::pumpMessages (100);
    const auto desktopWindows = juce::Desktop::getInstance().getNumComponents();
    const XWindowCount windows;
    const auto windowsBefore = windows.all();
    HeapWatch heap;
    constexpr int cycles = 160;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        host->addAndMakeVisible (openEditor());
        guitest::pumpMessages (10);
        currentEditor->setSize (930, 727);
        guitest::pumpMessages (10);
        closeEditor();

        if (cycle == 59)
            heap.start();
    }

    guitest::pumpMessages (100);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows);
    EXPECT_EQ (windows.settled (windowsBefore), windowsBefore);
    EXPECT_LT (heap.growth(), 512L * (cycles - 60)) << heap.growth();
}

//==============================================================================
/** The framework's own file chooser over the editor, answered as the user answers it. */
class OnScreenChooserTest : public OnScreenEditorTest
{
protected:
    /** Waits for the chooser the action opens, and where it stands. */
    juce::FileChooserDialogBox* waitForChooser()
    {
        EXPECT_TRUE (guitest::pumpUntil ([] { return findChooser() != nullptr; }, 5000)) << "no chooser";
        guitest::pumpMessages (300);
        return findChooser();
    }

    /** Types a name and presses the chooser's button, as the user does. */
    void answer (juce::FileChooserDialogBox& chooser, const juce::String& name, const juce::String& buttonText)
    {
        auto* browser = findChild<juce::FileBrowserComponent> (chooser);
        ASSERT_NE (browser, nullptr);

        if (name.isNotEmpty())
            browser->setFileName (name);

        auto* button =
            findChild<juce::TextButton> (chooser, [&] (juce::TextButton& b) { return b.getButtonText() == buttonText; });
        ASSERT_NE (button, nullptr) << buttonText;

        // A press and release on the button, through the chooser window's peer.
        auto* chooserPeer = chooser.getPeer();
        ASSERT_NE (chooserPeer, nullptr);
        const auto position = chooser.getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat();

        for (const auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                    juce::ModifierKeys() })
        {
            time += 20;
            chooserPeer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, time);
        }

        ASSERT_TRUE (guitest::pumpUntil ([] { return findChooser() == nullptr; }, 5000));
    }

    /** The screen where the chooser lay, a while after it closed, against the same area before it opened. */
    void expectRepainted (const juce::Image& before, juce::Rectangle<int> area)
    {
        guitest::pumpMessages (500);
        const auto after = grabScreen (area);
        EXPECT_LT (differingShare (before, after), 0.02) << "the chooser's area stays unpainted";
    }

    /** The editor's area under the chooser, below the top bar (which shows what a choice changed). */
    juce::Rectangle<int> coveredArea (juce::FileChooserDialogBox& chooser) const
    {
        const auto editorArea = currentEditor->getScreenBounds().withTrimmedTop (60);
        return chooser.getScreenBounds().getIntersection (editorArea);
    }
};

TEST_F (OnScreenChooserTest, SavingThroughTheChooserWritesAListedPresetAndRepaints)
{
    const auto presets = processor->settings.getPresetsFolder();
    presets.deleteRecursively();
    showEditor();
    window().setDialogs (window().createFrameworkDialogs());
    ASSERT_TRUE (waitForTheSplashScreen());
    const auto beforeImage = grabScreen (currentEditor->getScreenBounds());

    // Away from the chooser, which the screen centres: painted again only as the whole editor is.
    quorvel::tools::PaintCounter counter;
    window().addAndMakeVisible (counter);
    counter.setBounds (0, 400, 40, 40);
    counter.setInterceptsMouseClicks (false, false);

    for (const auto& [typed, button] : { std::pair<const char*, const char*> { "", "Cancel" }, { "Mine", "Save" } })
    {
        SCOPED_TRACE (button);
        window().chooseSavePresetFile();
        auto* chooser = waitForChooser();
        ASSERT_NE (chooser, nullptr);

        // It opens inside the user's folder, with no file name to take for a folder.
        auto* browser = findChild<juce::FileBrowserComponent> (*chooser);
        ASSERT_NE (browser, nullptr);
        EXPECT_EQ (browser->getRoot(), presets.getChildFile ("User"));

        const auto area = coveredArea (*chooser);
        ASSERT_FALSE (area.isEmpty());
        ASSERT_FALSE (area.intersects (counter.getScreenBounds()));
        const auto before = beforeImage.getClippedImage (area - currentEditor->getScreenPosition());
        guitest::pumpMessages (100);
        counter.paints = 0;
        answer (*chooser, typed, button);
        expectRepainted (before, area);
        EXPECT_GT (counter.paints, 0) << "the whole editor is painted again";
    }

    const auto saved = presets.getChildFile ("User/Mine.bvp");
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (window().presetBox.getCurrentPresetPath(), saved.getFullPathName());
    EXPECT_EQ (window().presetBox.getShownText(), "Mine");
}
