// The preset bar's boxes and the menus on a real display: the framework's message boxes shown
// and answered once, the clipboard through the system's, menus shown and chosen from.
#include "EditorTestSupport.h"
#include "SampleLocateUi.h"

#include <sys/stat.h>

using namespace quorvel::testing;

namespace
{
/** The framework's own message boxes; the file chooser is answered by the test. */
class RealBoxes : public WindowDialogs
{
public:
    // Both the record and the counter are shared with the test, because the window owns this
    // object and destroys it when the editor closes.
    RealBoxes (std::shared_ptr<RecordingDialogs::Record> recordToUse, std::shared_ptr<int> answersToCount)
        : record (std::move (recordToUse)),
          answers (std::move (answersToCount))
    {
    }

    void chooseFile (const FileRequest& request, std::function<void (const juce::File&)> onChosen) override
    {
        record->fileRequests.push_back (request);
        // Only the latest callback is kept, so a test has to answer a request before the next one
        // replaces it.
        record->answerFile = std::move (onChosen);
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        framework->showMessage (icon, title, message);
    }

    void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                      std::function<void (int)> onResult) override
    {
        framework->askOkCancel (icon, title, message,
                                [this, onResult = std::move (onResult)] (int result)
                                {
                                    // Counted before the window's own handler runs, so a box that
                                    // reported its result twice would leave 2 here.
                                    ++*answers;
                                    onResult (result);
                                });
    }

private:
    std::shared_ptr<RecordingDialogs::Record> record;
    std::shared_ptr<int> answers;
    std::unique_ptr<WindowDialogs> framework = WindowDialogs::createDefault ([] {});
};

/** Says nothing about a missing sample. */
struct SilentLocateUi final : SampleLocateUi
{
    bool canShowDialogs() const override { return true; }
    void showSampleNotFound (const juce::String&, const juce::String&, std::function<void (bool)>) override
    {
        // The callback is dropped: the report is counted and the question stays unanswered.
        ++reports;
    }
    void chooseFile (const juce::String&, const juce::File&, const juce::String&,
                     std::function<void (const juce::File&)>) override
    {
    }

    // Shared by all instances, since each processor owns its own. A test compares it with the
    // value read just before, not with zero.
    inline static int reports = 0;
};

// Puts the editor in a real host window, so that clicks take the windowing system's way in, with
// the framework's message boxes, a trash folder of its own and a recorder for opened links.
class MenusDisplayTest : public EditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "needs a display";
        presets.getChildFile ("Kick.bvp").getParentDirectory().createDirectory();
        // An empty string means that the preset was saved; otherwise the text is the error. The
        // delete tests need this file.
        ASSERT_EQ (processor->savePreset (presets.getChildFile ("Kick.bvp").getFullPathName()), juce::String());

        auto& editor = openEditor();
        editor.stopTimer();
        // Replaces the recording dialogs that openEditor() has just installed, so this has to come
        // after it.
        window().setDialogs (std::make_unique<RealBoxes> (dialogs, okCancelAnswers));
        ::setenv ("XDG_DATA_HOME", trash.getParentDirectory().getFullPathName().toRawUTF8(), 1);
        // Inside the host window the editor gets a native peer, which click() needs; the short
        // pump gives the window time to appear.
        host.addAndMakeVisible (editor);
        guitest::pumpMessages (100);
    }

    void TearDown() override
    {
        // Open menus are children of the plugin window, so they are dismissed before the editor
        // goes. The pump afterwards delivers what they posted while the fixture still exists.
        juce::PopupMenu::dismissAllActiveMenus();
        closeEditor();
        guitest::pumpMessages (50);
    }

    /** A message box on the desktop, or null. */
    static juce::AlertWindow* findBox()
    {
        // Message boxes are desktop windows of their own, not children of the host, so the search
        // goes through the desktop's components.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (juce::Desktop::getInstance().getComponent (i)))
                return box;

        return nullptr;
    }

    /** The message box, once one shows. */
    static juce::AlertWindow* waitForBox()
    {
        // A time-out is not reported here; the result is then null and the caller's assertion
        // fails.
        guitest::pumpUntil ([] { return findBox() != nullptr && findBox()->isShowing(); });
        return findBox();
    }

    /** A press and release of the left button at a point of the window, through the host window's
        peer as the windowing system sends them. */
    void click (juce::Point<int> inWindow)
    {
        // The conversion goes through the editor and the window's transform, so callers can use
        // the window's unscaled coordinates.
        const auto position = host.getLocalPoint (&window(), inWindow.toFloat());
        const auto send = [&] (juce::ModifierKeys modifiers)
        {
            // Each event is stamped 20 ms after the one before, so time never stands still or runs
            // back between clicks.
            time += 20;
            host.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                              juce::MouseInputSource::defaultPressure,
                                              juce::MouseInputSource::defaultOrientation, time);
        };

        // Code that asks for the live button state, not the event's, must see the button held
        // during the press, so the faked state changes along with the events.
        realtime.modifiers = juce::ModifierKeys::leftButtonModifier;
        // A move without buttons comes first, so the pointer is already over the target when the
        // press arrives.
        send ({});
        send (juce::ModifierKeys::leftButtonModifier);
        realtime.modifiers = {};
        send ({});
    }

    /** The menu a click opens: the look-and-feel puts it in the window, as its newest child. */
    juce::Component* openMenuAt (juce::Point<int> inWindow)
    {
        // Counted before the click, because the menu may already have been added by the time
        // click() returns.
        const auto before = window().getNumChildComponents();
        click (inWindow);

        if (! guitest::pumpUntil ([&] { return window().getNumChildComponents() > before; }, 3000))
            return nullptr;

        return window().getChildComponent (window().getNumChildComponents() - 1);
    }

    static bool boxIsGone()
    {
        // Waits for the box to go and returns false if it is still there when the time is up.
        return guitest::pumpUntil ([] { return findBox() == nullptr; });
    }

    juce::File presets = processor->settings.getPresetsFolder();
    // SetUp() points XDG_DATA_HOME at the parent of this folder; the desktop trash is kept in the
    // "Trash" folder below that path, so deleted presets end up here and not in the user's own
    // trash.
    juce::File trash = freshFolder ("display-trash").getChildFile ("Trash");
    std::shared_ptr<int> okCancelAnswers = std::make_shared<int> (0);
    guitest::TestWindow host { 700, 560 };
    guitest::RecordingOpener opener;
    guitest::FakeRealtimeModifiers realtime;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (MenusDisplayTest, TheDeleteQuestionIsAnsweredOnce)
{
    const auto kick = presets.getChildFile ("Kick.bvp");
    window().presetBox.setShownPreset (kick.getFullPathName(), false, true);

    window().confirmDeletePreset();
    auto* box = waitForBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "Delete Preset");
    EXPECT_EQ (box->getNumButtons(), 2);
    // Asking alone must not delete: the file is still there while the box is open.
    EXPECT_TRUE (kick.existsAsFile());

    box->triggerButtonClick ("OK");
    ASSERT_TRUE (boxIsGone());
    // Leaves time for a second answer or a late failure box, which the checks below would then
    // catch.
    guitest::pumpMessages (200);

    EXPECT_EQ (*okCancelAnswers, 1);
    EXPECT_FALSE (kick.exists());
    EXPECT_TRUE (trash.getChildFile ("files/Kick.bvp").existsAsFile());
    // A trashed file has an info record beside it, from which a desktop can restore it; finding
    // both shows that the preset was moved and not erased.
    EXPECT_TRUE (trash.getChildFile ("info/Kick.bvp.trashinfo").existsAsFile());
    EXPECT_TRUE (boxIsGone()) << "no failure box follows";
}

TEST_F (MenusDisplayTest, ACancelledDeleteKeepsThePreset)
{
    const auto kick = presets.getChildFile ("Kick.bvp");
    window().presetBox.setShownPreset (kick.getFullPathName(), false, true);

    window().confirmDeletePreset();
    auto* box = waitForBox();
    ASSERT_NE (box, nullptr);
    box->triggerButtonClick ("Cancel");
    ASSERT_TRUE (boxIsGone());

    // Cancel counts as an answer too: the handler is called once and has to leave the file alone
    // because of the result it gets.
    EXPECT_EQ (*okCancelAnswers, 1);
    EXPECT_TRUE (kick.existsAsFile());
}

TEST_F (MenusDisplayTest, TheSaveErrorBoxShowsTheErrorAndCloses)
{
    // A plain file stands where the preset's folder would have to be, so saving "Blocked/New.bvp"
    // fails whatever the permissions are.
    presets.getChildFile ("Blocked").replaceWithText ("a file");
    window().chooseSavePresetFile();
    ASSERT_TRUE (dialogs->answerFile != nullptr);
    dialogs->answerFile (presets.getChildFile ("Blocked/New.bvp"));

    auto* box = waitForBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "Preset was not saved!");
    EXPECT_EQ (box->getNumButtons(), 1);

    box->triggerButtonClick ("OK");
    EXPECT_TRUE (boxIsGone());
}

TEST_F (MenusDisplayTest, ClipboardItemsCopyAndPasteTheState)
{
    parameter (quorvel::parameters::decay).setValueNotifyingHost (0.25f);
    window().copyStateToClipboard();
    // Read from the system's clipboard directly, so the copy is checked apart from the paste.
    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().contains ("Decay=\"0.25\""));

    // Moves the parameter away from the copied 0.25; otherwise a paste that did nothing would
    // pass.
    parameter (quorvel::parameters::decay).setValueNotifyingHost (0.75f);
    window().pasteStateFromClipboard();
    EXPECT_FLOAT_EQ (parameter (quorvel::parameters::decay).getValue(), 0.25f);
}

TEST_F (MenusDisplayTest, APastedSamplePathGoesThroughTheHostStateChecks)
{
    processor->setSampleLocateUi (std::make_unique<SilentLocateUi>());
    const auto fifo = freshFolder ("paste-fifo").getChildFile ("clap.wav");
    // A FIFO exists but is not a regular file, and opening one to read waits until a writer comes.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Three paths that are no usable sample: a FIFO, a relative path and a folder.
    for (const auto& path : { fifo.getFullPathName(), juce::String ("relative/clap.wav"), juce::String ("/") })
    {
        SCOPED_TRACE (path);
        auto state = processor->createStateXml();
        // The rest of the state is the processor's own, so the path is the only thing that can be
        // refused.
        state->setAttribute ("WaveFile", path);
        juce::SystemClipboard::copyTextToClipboard (state->toString());
        const auto reportsBefore = SilentLocateUi::reports;

        window().pasteStateFromClipboard(); // a FIFO would block a reader that opened it

        EXPECT_EQ (processor->getSampleAudio (0, QuorvelProcessor::customSource), nullptr) << "nothing was read";
        EXPECT_EQ (SilentLocateUi::reports, reportsBefore + 1) << "reported as not found, as a host state is";

        // The host's road ends the same way.
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*state, blob);
        auto other = makePreparedProcessor();
        other->setSampleLocateUi (std::make_unique<SilentLocateUi>());
        other->setStateInformation (blob.getData(), (int) blob.getSize());
        // The same XML, packed as a host would hand it over, must leave a second processor with
        // the same sample path as the paste did.
        EXPECT_EQ (processor->getCustomSamplePath(), other->getCustomSamplePath());
    }
}

//==============================================================================
TEST_F (MenusDisplayTest, TheOptionsButtonShowsTheMenuAndAChoiceRunsItsItem)
{
    auto* menu = openMenuAt (window().optionsButton.getBounds().getCentre());
    ASSERT_NE (menu, nullptr) << "no menu opened";
    EXPECT_TRUE (menu->isShowing());
    EXPECT_FALSE (window().aboutWindow.isVisible());

    // Up from nothing highlighted reaches the last item, "About".
    menu->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_TRUE (guitest::pumpUntil ([this] { return window().aboutWindow.isVisible(); }));
    // Nothing was launched, so the choice did not land on "Visit Website", the row above.
    EXPECT_TRUE (opener.commands.empty());
}

TEST_F (MenusDisplayTest, TheLinksButtonShowsTheLinksAndAChoiceOpensItsAddress)
{
    auto* menu = openMenuAt ({ 100, 23 });
    ASSERT_NE (menu, nullptr) << "no menu opened";

    // Down from nothing highlighted reaches the first item, the web address.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    ASSERT_TRUE (guitest::pumpUntil ([this] { return ! opener.commands.empty(); }));
    // The program and the address are separate arguments, so no shell has to take the address
    // apart.
    EXPECT_EQ (opener.commands[0], juce::StringArray ("xdg-open", "https://www.brevantic.com"));
}

TEST_F (MenusDisplayTest, AMenuDismissedOrOpenWhileTheEditorClosesDoesNothing)
{
    ASSERT_NE (openMenuAt (window().optionsButton.getBounds().getCentre()), nullptr);
    // Dismissing ends the menu without a choice, so no item's action may run.
    juce::PopupMenu::dismissAllActiveMenus();
    guitest::pumpMessages (100);
    EXPECT_FALSE (window().aboutWindow.isVisible());

    ASSERT_NE (openMenuAt (window().optionsButton.getBounds().getCentre()), nullptr);
    // The menu is still open as a child of the window when the editor is destroyed; getting
    // through the pump without a crash is the check.
    closeEditor();
    guitest::pumpMessages (100);
    SUCCEED() << "the window closed its menu";
}

TEST_F (MenusDisplayTest, TheAboutBoxTakesEveryClickWhileOpen)
{
    auto& about = window().aboutWindow;
    window().showAbout();
    // Waits until the fade-in is complete, so the clicks meet the box in its final state.
    ASSERT_TRUE (guitest::pumpUntil ([&] { return about.getAlpha() == 1.0f; }));

    // Clicks on the logo, through the labels that let them pass.
    for (int i = 0; i < 4; ++i)
        click ({ 310, 120 });

    // Four clicks on the logo bring up the bubble, which fades in as well and is waited for in the
    // same way.
    EXPECT_EQ (about.logoClicks, 4);
    ASSERT_TRUE (guitest::pumpUntil ([&] { return about.bubble.isVisible() && about.bubble.getAlpha() == 1.0f; }));

    // A click on the bubble reaches the bubble, then the box as its listener: only the bubble goes.
    click (about.bubble.getBounds().getCentre());
    EXPECT_FALSE (about.bubble.isVisible());
    EXPECT_TRUE (about.isVisible());
    // The click on the bubble must not also count as one outside the box, which would close it.
    EXPECT_EQ (about.outsideClicks, 0);

    // A click on a knob's place lands on the box and closes it; the knob keeps its value.
    const auto toneFreq = parameter (quorvel::parameters::toneFreq).getValue();
    // The box covers the whole window, so a click at the knob's centre must end at the box.
    click (window().toneFreqKnob.getBounds().getCentre());
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (parameter (quorvel::parameters::toneFreq).getValue(), toneFreq);
}
