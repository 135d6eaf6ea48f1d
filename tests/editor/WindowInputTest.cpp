// The main window's input and time: the note strip, preset changes, dropped samples, the arrow
// keys, the sample name, the refresh timer's pad glow and the skin re-render.
#include "EditorTestSupport.h"

#include <unistd.h>

using namespace quorvel::testing;
using Index = quorvel::parameters::Index;

namespace
{
/** A press where a user would make it: on the topmost child under the point that takes clicks,
    or on the window itself where none does. */
void pressAt (juce::Component& window, juce::Point<int> point,
              juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
{
    auto* target = window.getComponentAt (point);
    ASSERT_NE (target, nullptr);
    guitest::SyntheticMouse (*target).down (target->getLocalPoint (&window, point).toFloat(), buttons);
}

struct NoteOn
{
    int note = 0, velocity = 0, channel = 0;

    bool operator== (const NoteOn&) const = default;
};

/** The notes waiting in the processor's keyboard state, taken out as the audio callback takes them. */
std::vector<NoteOn> takeNotes (QuorvelProcessor& processor)
{
    juce::MidiBuffer midi;
    processor.getKeyboardState().processNextMidiBuffer (midi, 0, 512, true);
    std::vector<NoteOn> notes;

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        EXPECT_FALSE (message.isNoteOff());

        if (message.isNoteOn())
            notes.push_back ({ message.getNoteNumber(), message.getVelocity(), message.getChannel() });
    }

    return notes;
}

juce::KeyPress arrow (int keyCode, juce::ModifierKeys modifiers = {})
{
    return juce::KeyPress (keyCode, modifiers, 0);
}
} // namespace

//==============================================================================
TEST_F (EditorTest, TheNoteStripPlaysByPlace)
{
    openEditor();

    struct Case
    {
        juce::Point<int> point;
        std::vector<NoteOn> notes;
    };

    const Case cases[] = {
        { { 0, 342 }, { { 48, 125, 1 } } },
        { { 301, 395 }, { { 60, 64, 1 } } },
        { { 600, 480 }, { { 72, 13, 1 } } },
        { { 619, 484 }, { { 72, 13, 1 } } },
        { { 150, 400 }, { { 54, 58, 1 } } },
        { { 300, 341 }, {} },
        { { 60, 120 }, {} },
        { { 30, 250 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString());
        pressAt (window(), c.point);
        EXPECT_EQ (takeNotes (*processor), c.notes);
    }

    pressAt (window(), { 301, 395 }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (takeNotes (*processor), (std::vector<NoteOn> { { 60, 64, 1 } }));
}

TEST_F (EditorTest, ClicksOnASourceLabelPlayNothing)
{
    openEditor();
    pressAt (window(), { 400, 90 });
    EXPECT_TRUE (takeNotes (*processor).empty());
    EXPECT_EQ (parameter (Index::source).getValue(), 1.0f);
}

TEST_F (EditorTest, TheStripsClapsReachTheOutput)
{
    makeDeterministic (*processor);
    openEditor();
    EXPECT_LT (render (*processor, 4800).getMagnitude (0, 4800), silence);

    pressAt (window(), { 301, 400 });
    EXPECT_GT (render (*processor, 4800).getMagnitude (0, 4800), 0.01f);
}

//==============================================================================
//==============================================================================
TEST_F (EditorTest, OnlyWavFilesAreTakenAndTheOverlayShowsOverEverything)
{
    openEditor();
    auto& w = window();

    EXPECT_TRUE (w.isInterestedInFileDrag ({ "/x/Clap.WAV" }));
    EXPECT_TRUE (w.isInterestedInFileDrag ({ "/x/a.aif", "/x/b.wav" }));
    EXPECT_FALSE (w.isInterestedInFileDrag ({ "/x/a.aif", "/x/b.aiff" }));
    EXPECT_FALSE (w.isInterestedInFileDrag ({ "/x/wav", "/x/a.wave" }));

    // A rebuild puts its labels on top; the overlay still comes up above them.
    w.buildTopBar();
    w.buildControls();
    w.fileDragEnter ({ "/x/Clap.WAV" }, 10, 10);
    EXPECT_TRUE (w.dragDropRect.isVisible());
    EXPECT_GT (w.getIndexOfChildComponent (&w.dragDropRect), w.getIndexOfChildComponent (w.rangeLabels.getLast()));
    EXPECT_EQ (w.getComponentAt (400, 90), &w.dragDropRect);

    w.fileDragExit ({ "/x/Clap.WAV" });
    EXPECT_FALSE (w.dragDropRect.isVisible());
    w.fileDragMove ({ "/x/Clap.WAV" }, 20, 20);
    EXPECT_TRUE (w.dragDropRect.isVisible());

    // A click on the overlay hides it.
    guitest::SyntheticMouse (w.dragDropRect).click ({ 100.0f, 100.0f });
    EXPECT_FALSE (w.dragDropRect.isVisible());
}

TEST_F (EditorTest, DroppingSeveralFilesLoadsTheLastWav)
{
    const auto folder = freshFolder ("drop");
    const auto first = writeImpulseSample (folder, "first.wav", 48000.0, 4000);
    const auto second = writeImpulseSample (folder, "second.WAV", 48000.0, 4000);
    const auto other = folder.getChildFile ("notes.txt");
    ASSERT_TRUE (other.replaceWithText ("not a sample"));

    openEditor();
    auto& w = window();
    w.fileDragEnter ({ first.getFullPathName() }, 0, 0);
    w.filesDropped ({ first.getFullPathName(), second.getFullPathName(), other.getFullPathName() }, 0, 0);

    EXPECT_EQ (processor->getCustomSamplePath(), second.getFullPathName());
    EXPECT_EQ (w.sampleNameLabel.getText(), "second");
    EXPECT_FALSE (w.dragDropRect.isVisible());
    EXPECT_TRUE (dialogs->messages.empty());
}

TEST_F (EditorTest, ASampleOverSixSecondsGivesTheWarning)
{
    const auto folder = freshFolder ("long");
    const auto good = writeImpulseSample (folder, "good.wav", 48000.0, 4000);
    const auto longer = writeImpulseSample (folder, "long.wav", 48000.0, 48000 * 6 + 100);

    openEditor();
    auto& w = window();
    w.filesDropped ({ good.getFullPathName() }, 0, 0);
    w.filesDropped ({ longer.getFullPathName() }, 0, 0);

    ASSERT_EQ (dialogs->messages.size(), 1u);
    EXPECT_EQ (dialogs->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (dialogs->messages[0].title, "Load external WAV file");
    EXPECT_EQ (dialogs->messages[0].message,
               "Error loading the file!\nPlease select a WAV file shorter than 6 seconds");

    // The processor keeps the refused file's path; the name follows it all the same.
    EXPECT_EQ (w.sampleNameLabel.getText(), "long");
}

//==============================================================================
class ArrowKeyTest : public EditorTest
{
protected:
    void SetUp() override
    {
        for (const auto* name : { "b.wav", "a10.wav", "a2.WAV" })
            writeImpulseSample (folder, name, 48000.0, 4000);

        ASSERT_TRUE (folder.getChildFile ("readme.txt").replaceWithText ("-"));
        ASSERT_TRUE (folder.getChildFile ("sub.wav").createDirectory());
        processor->setCustomSamplesFolder (folder.getFullPathName());
        parameter (Index::source).setValueNotifyingHost (0.0f);
        openEditor();
        window().isKeyHeldDown = [this] (const juce::KeyPress&)
        {
            return keyHeldDown;
        };
    }

    juce::String loadedName() const { return juce::File (processor->getCustomSamplePath()).getFileName(); }

    const juce::File folder = freshFolder ("samples");
    bool keyHeldDown = true;
};

TEST_F (ArrowKeyTest, TheFolderIsListedInNaturalOrder)
{
    juce::StringArray names;

    for (const auto& path : window().customSampleFiles)
        names.add (juce::File (path).getFileName());

    EXPECT_EQ (names.joinIntoString (","), "a2.WAV,a10.wav,b.wav");
    EXPECT_EQ (window().customSampleIndex, 0);
}

TEST_F (ArrowKeyTest, NamesThatAreNotUtf8AreLeftOut)
{
    // Decoded leniently, "x\xc0\xaf.wav" would read as the file ".wav" in a folder "x".
    const auto source = folder.getChildFile ("b.wav").getFullPathName().toStdString();
    const auto overlong = folder.getFullPathName().toStdString() + "/x\xc0\xaf.wav";
    ASSERT_EQ (::link (source.c_str(), overlong.c_str()), 0);

    window().scanCustomSampleFolder();
    EXPECT_EQ (window().customSampleFiles.size(), 3) << window().customSampleFiles.joinIntoString (",");
}

TEST_F (ArrowKeyTest, RightStepsForwardAndWraps)
{
    auto& w = window();

    for (const auto* expected : { "a10.wav", "b.wav", "a2.WAV", "a10.wav" })
    {
        EXPECT_TRUE (w.keyPressed (arrow (juce::KeyPress::rightKey), &w));
        EXPECT_EQ (loadedName(), expected);
    }

    EXPECT_EQ (w.customSampleIndex, 1);
    EXPECT_EQ (w.sampleNameLabel.getText(), "a10");
    EXPECT_TRUE (w.sampleNameLabel.isVisible());
    EXPECT_EQ (w.sampleNameCountdown, 1);
}

TEST_F (ArrowKeyTest, LeftFromAFreshWindowGivesTheLast)
{
    EXPECT_TRUE (window().keyPressed (arrow (juce::KeyPress::leftKey), &window()));
    EXPECT_EQ (loadedName(), "b.wav");
    EXPECT_EQ (window().customSampleIndex, 2);
}

TEST_F (ArrowKeyTest, OtherKeysModifiersAndReleasedKeysAreLeft)
{
    auto& w = window();
    EXPECT_FALSE (w.keyPressed (arrow (juce::KeyPress::upKey), &w));
    EXPECT_FALSE (w.keyPressed (arrow (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier), &w));
    EXPECT_FALSE (w.keyPressed (arrow (juce::KeyPress::rightKey, juce::ModifierKeys::ctrlModifier), &w));
    EXPECT_FALSE (w.keyPressed (arrow (juce::KeyPress::leftKey, juce::ModifierKeys::altModifier), &w));

    keyHeldDown = false;
    EXPECT_FALSE (w.keyPressed (arrow (juce::KeyPress::rightKey), &w));
    EXPECT_TRUE (processor->getCustomSamplePath().isEmpty());
    EXPECT_EQ (w.customSampleIndex, 0);
}

TEST_F (ArrowKeyTest, OtherSourcesLeaveTheKeysUnused)
{
    for (const auto value : { 1.0f, 0.7f, 0.4f })
    {
        parameter (Index::source).setValueNotifyingHost (value);
        EXPECT_FALSE (window().keyPressed (arrow (juce::KeyPress::rightKey), &window())) << value;
    }

    EXPECT_TRUE (processor->getCustomSamplePath().isEmpty());
}

TEST_F (ArrowKeyTest, AnEmptyFolderUsesTheKeyAndChangesNothing)
{
    processor->setCustomSamplesFolder (freshFolder ("empty").getFullPathName());
    window().scanCustomSampleFolder();
    EXPECT_TRUE (window().keyPressed (arrow (juce::KeyPress::rightKey), &window()));
    EXPECT_TRUE (processor->getCustomSamplePath().isEmpty());
}

TEST_F (ArrowKeyTest, AMissingFileRescansAndLoadsNothing)
{
    auto& w = window();
    ASSERT_TRUE (folder.getChildFile ("a10.wav").deleteFile());

    EXPECT_TRUE (w.keyPressed (arrow (juce::KeyPress::rightKey), &w));
    EXPECT_TRUE (processor->getCustomSamplePath().isEmpty());
    EXPECT_EQ (w.customSampleFiles.size(), 2);

    // The next press works on the new list.
    EXPECT_TRUE (w.keyPressed (arrow (juce::KeyPress::rightKey), &w));
    EXPECT_EQ (loadedName(), "a2.WAV");
}

TEST_F (ArrowKeyTest, ALongSampleGivesTheWarning)
{
    writeImpulseSample (folder, "a3.wav", 48000.0, 48000 * 7);
    window().scanCustomSampleFolder();
    EXPECT_TRUE (window().keyPressed (arrow (juce::KeyPress::rightKey), &window()));

    ASSERT_EQ (dialogs->messages.size(), 1u);
    EXPECT_EQ (dialogs->messages[0].message, QuorvelPluginWindow::sampleLoadWarning);
    EXPECT_EQ (window().sampleNameLabel.getText(), "a3");
}

TEST_F (ArrowKeyTest, TheSampleNameShowsForTwentyTicksUnderTheButton)
{
    auto& w = window();
    w.stopTimer (QuorvelPluginWindow::refreshTimer);
    ASSERT_TRUE (w.keyPressed (arrow (juce::KeyPress::leftKey), &w));

    const auto width = (int) std::ceil (w.sampleNameLabel.getFont().getStringWidthFloat ("b"))
                       + w.sampleNameLabel.getBorderSize().getLeftAndRight();
    EXPECT_EQ (w.sampleNameLabel.getBounds(), juce::Rectangle<int> (442 - width / 2, 310, width, 20));

    for (int tick = 1; tick < 20; ++tick)
    {
        w.timerCallback (QuorvelPluginWindow::refreshTimer);
        EXPECT_TRUE (w.sampleNameLabel.isVisible()) << tick;
    }

    EXPECT_EQ (w.sampleNameCountdown, 20);
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_FALSE (w.sampleNameLabel.isVisible());
    EXPECT_EQ (w.sampleNameCountdown, 0);
}

//==============================================================================
TEST_F (EditorTest, TheSampleNameIsTheCustomFilesName)
{
    const auto folder = freshFolder ("name");
    const auto sample = writeImpulseSample (folder, "My Clap.v2.wav", 48000.0, 4000);
    ASSERT_TRUE (processor->setCustomSample (sample.getFullPathName()));

    openEditor();
    EXPECT_EQ (window().sampleNameLabel.getText(), "My Clap.v2");

    processor->clearCustomSample();
    window().updateSampleNameLabel();
    EXPECT_EQ (window().sampleNameLabel.getText(), "");
}

namespace
{
/** Answers "Sample not found" with Locate and the chooser with one file, at once. */
struct LocatingUi final : SampleLocateUi
{
    explicit LocatingUi (juce::File fileToChoose) : file (std::move (fileToChoose)) {}

    bool canShowDialogs() const override { return true; }

    void showSampleNotFound (const juce::String&, const juce::String&, std::function<void (bool)> onAnswer) override
    {
        onAnswer (true);
    }

    void chooseFile (const juce::String&, const juce::File&, const juce::String&,
                     std::function<void (const juce::File&)> onChosen) override
    {
        onChosen (file);
    }

    const juce::File file;
};

std::unique_ptr<juce::XmlElement> stateWithSample (QuorvelProcessor& processor, const juce::String& path)
{
    auto state = processor.createStateXml();
    state->setAttribute ("WaveFile", path);
    return state;
}

void restoreAsAHostDoes (QuorvelProcessor& processor, const juce::XmlElement& state)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

/** True when the label draws its whole text as its look-and-feel lays it out: no letter cut, no
    "...", not squeezed. */
bool showsItsWholeText (const juce::Label& label)
{
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const auto font = label.getFont();
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, label.getText(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), label.getJustificationType(),
                          juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());

    juce::String shown;

    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        shown << juce::String::charToString (glyphs.getGlyph (i).getCharacter());

    const auto drawnWidth = glyphs.getNumGlyphs() > 0 ? glyphs.getBoundingBox (0, -1, false).getWidth() : 0.0f;
    return shown.removeCharacters (" ") == label.getText().removeCharacters (" ")
           && std::abs (drawnWidth - font.getStringWidthFloat (label.getText())) < 0.5f;
}
} // namespace

TEST_F (EditorTest, TheSampleNameShowsWholeCentredUnderTheButton)
{
    const auto folder = freshFolder ("fit");
    openEditor();
    auto& w = window();
    w.stopTimer (QuorvelPluginWindow::refreshTimer);

    for (const auto* name : { "a", "i", "ab", "W", "Big Clap", "x.y", "clap 01", "WWWWWWWWWWWWWWWWWWWWWWWW" })
    {
        SCOPED_TRACE (name);
        const auto sample = writeImpulseSample (folder, juce::String (name) + ".wav", 48000.0, 4000);
        ASSERT_TRUE (processor->setCustomSample (sample.getFullPathName()));

        // Shown as after an arrow-key load, and placed by the next refresh.
        w.sampleNameLabel.setVisible (true);
        w.sampleNameCountdown = 1;
        w.timerCallback (QuorvelPluginWindow::refreshTimer);

        ASSERT_EQ (w.sampleNameLabel.getText(), name);
        EXPECT_TRUE (showsItsWholeText (w.sampleNameLabel)) << w.sampleNameLabel.getBounds().toString();
        EXPECT_LE (std::abs (w.sampleNameLabel.getBounds().getCentreX() - 442), 1);
        EXPECT_EQ (w.sampleNameLabel.getY(), 310);
        EXPECT_EQ (w.sampleNameLabel.getHeight(), 20);
    }
}

TEST_F (EditorTest, TheSampleNameFollowsWhateverChangesTheCustomSampleWithinOneTick)
{
    const auto folder = freshFolder ("follow");
    const auto first = writeImpulseSample (folder, "first.wav", 48000.0, 4000);
    const auto pasted = writeImpulseSample (folder, "pasted.wav", 48000.0, 4000);
    const auto restored = writeImpulseSample (folder, "restored.wav", 48000.0, 4000);
    const auto located = writeImpulseSample (folder, "located.wav", 48000.0, 4000);
    processor->setCustomSamplesFolder (freshFolder ("follow-empty").getFullPathName());
    processor->setSampleLocateUi (std::make_unique<LocatingUi> (located));
    ASSERT_TRUE (processor->setCustomSample (first.getFullPathName()));

    openEditor();
    auto& w = window();
    w.stopTimer (QuorvelPluginWindow::refreshTimer);
    ASSERT_EQ (w.sampleNameLabel.getText(), "first");

    const auto tick = [&w]
    {
        w.timerCallback (QuorvelPluginWindow::refreshTimer);
        return w.sampleNameLabel.getText();
    };

    processor->clearCustomSample(); // what "Unload Custom Sample" does
    EXPECT_EQ (tick(), "") << "unloaded";

    processor->applyClipboardText (stateWithSample (*processor, pasted.getFullPathName())->toString());
    EXPECT_EQ (tick(), "pasted") << "pasted";

    restoreAsAHostDoes (*processor, *stateWithSample (*processor, restored.getFullPathName()));
    EXPECT_EQ (tick(), "restored") << "restored by the host";

    restoreAsAHostDoes (*processor,
                        *stateWithSample (*processor, folder.getChildFile ("gone/missing.wav").getFullPathName()));
    guitest::pumpMessages (50);
    ASSERT_EQ (processor->getCustomSamplePath(), located.getFullPathName());
    EXPECT_EQ (tick(), "located") << "located after a restore";

    EXPECT_EQ (tick(), "located") << "and stays while nothing changes";
    EXPECT_FALSE (w.sampleNameLabel.isVisible()) << "a change does not show the label by itself";
}

TEST_F (EditorTest, ThePadGlowsWhileTheOutputIsLoud)
{
    makeDeterministic (*processor);
    openEditor();
    auto& w = window();
    w.stopTimer (QuorvelPluginWindow::refreshTimer);

    // Quiet: the pad fades out (headless, at once).
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_FALSE (w.pad.isVisible());

    processor->getKeyboardState().noteOn (1, 60, 1.0f);
    render (*processor, 512);
    ASSERT_GT (processor->getOutputPeak(), 0.1f);
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_TRUE (w.pad.isVisible());
    ASSERT_TRUE (guitest::pumpUntil ([&] { return w.pad.getAlpha() == 1.0f; }));

    render (*processor, 48000 * 3);
    ASSERT_LE (processor->getOutputPeak(), 0.1f);
    w.timerCallback (QuorvelPluginWindow::refreshTimer);
    EXPECT_FALSE (w.pad.isVisible());
}

//==============================================================================
TEST_F (EditorTest, ARenderShowsTheVeilAndRebuildsOnTheMessageThread)
{
    openEditor();
    auto& w = window();
    const auto* firstLogo = w.logo.get();
    const auto* firstLabel = w.titleLabels[0];

    processor->brightness = 0.2f;
    w.regenerateImages();
    EXPECT_TRUE (w.loadingOverlay.isVisible());
    EXPECT_TRUE (w.loadingOverlay.isTimerRunning());
    EXPECT_EQ (w.loadingOverlay.getTimerInterval(), 350);

    ASSERT_TRUE (guitest::pumpUntil ([&] { return ! w.loadingOverlay.isVisible(); }, 20000));
    EXPECT_FALSE (w.loadingOverlay.isTimerRunning());
    EXPECT_NE (w.logo.get(), firstLogo);
    EXPECT_NE (w.titleLabels[0], firstLabel);
    EXPECT_EQ (w.titleLabels.size() + w.captionLabels.size() + w.sourceLabels.size() + w.rangeLabels.size(), 31);
    EXPECT_TRUE (w.isTimerRunning (QuorvelPluginWindow::lockSyncTimer));

    // The background shows the new pass.
    const auto image = w.background.getImage();
    const auto unadjusted = SharedData::decodeEmbeddedImages().backgroundImage;
    EXPECT_NE (image.getPixelAt (300, 300).getARGB(), unadjusted.getPixelAt (300, 300).getARGB());
    processor->getSkin().setBrightnessContrast (0.0f, 0.0f);
}

TEST_F (EditorTest, EveryWindowThatAsksForARenderAtOnceLosesItsVeil)
{
    // Three instances in one host share the skin and step its brightness within moments: the
    // worker takes the first request while the others wait, the last replacing the values of
    // the one before it.
    std::vector<std::unique_ptr<QuorvelProcessor>> others;
    others.push_back (makePreparedProcessor());
    others.push_back (makePreparedProcessor());
    ASSERT_EQ (&others[0]->getSkin(), &processor->getSkin());

    openEditor();
    QuorvelEditor second (*others[0]), third (*others[1]);
    const std::vector<QuorvelPluginWindow*> windows { &window(), &second.getWindow(), &third.getWindow() };

    for (size_t i = 0; i < windows.size(); ++i)
    {
        auto& owner = i == 0 ? *processor : *others[i - 1];
        owner.brightness = 0.1f * (float) (i + 1);
        windows[i]->regenerateImages();
    }

    for (auto* w : windows)
    {
        ASSERT_TRUE (guitest::pumpUntil ([w] { return ! w->loadingOverlay.isVisible(); }, 20000))
            << "a window kept its veil";
        EXPECT_FALSE (w->loadingOverlay.isTimerRunning());
        EXPECT_EQ (w->getComponentAt (w->optionsButton.getBounds().getCentre()), &w->optionsButton)
            << "the Options button takes clicks again";
    }

    EXPECT_EQ (processor->getSkin().getImages().backgroundImage.getPixelAt (300, 300),
               SharedData::applyBrightnessContrast (SharedData::decodeEmbeddedImages().backgroundImage, 0.3f, 0.0f)
                   .getPixelAt (300, 300))
        << "the last pass used the latest values";
    processor->getSkin().setBrightnessContrast (0.0f, 0.0f);
}
