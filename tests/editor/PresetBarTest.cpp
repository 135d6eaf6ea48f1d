// The preset bar's actions: previous and next, save through the chooser, delete to the trash.
#include "EditorTestSupport.h"
#include "FolderEntries.h"
#include "Randomizer.h"
#include "ScopedEnvironment.h"
#include "Trash.h"

using namespace quorvel::testing;

namespace
{
/** An editor over a presets folder with a few presets, and a trash of the test's own. */
class PresetBarTest : public EditorTest
{
protected:
    // The member initialisers at the end of the class have already run here, so XDG_DATA_HOME
    // points at the test's own trash before the editor opens.
    void SetUp() override
    {
        // Preset ids and menu entries depend on the exact set of files, so whatever an earlier
        // test left in the folder goes first.
        presets.deleteRecursively();

        for (const auto* name : { "Alpha", "Beta", "Gamma", "Drums/Kick", "Factory/Clap" })
            writePreset (name);

        // Opened after the presets are written, so that they are on disk when the editor is built.
        openEditor();
        currentEditor->stopTimer(); // no settings save of its own while a test runs
    }

    // Takes a name relative to the presets folder, without the extension: "Drums/Kick" is written
    // to Drums/Kick.bvp, and savePreset makes the sub-folder. An empty string from savePreset
    // means success. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value, so the file is returned even if the save failed.
    juce::File writePreset (const juce::String& relativeName)
    {
        const auto file = presets.getChildFile (relativeName + ".bvp");
        EXPECT_EQ (processor->savePreset (file.getFullPathName()), juce::String());
        return file;
    }

    // Hands the box a full path. A bare name such as "Init" is shown as text too, but leaves the
    // box with no current preset path.
    void show (const juce::File& preset) { window().presetBox.setShownPreset (preset.getFullPathName(), false, true); }

    // The processor's record of the preset, kept apart from the box's own path. The two can
    // differ: after a deletion the box's path is empty while this one still names the deleted
    // file.
    juce::String loadedPreset() const { return processor->getCurrentPresetPath(); }

    // Needs at least one recorded message, since back() on an empty container is undefined. The
    // reference is for immediate use, as a later message may move the stored ones.
    const RecordingDialogs::Message& lastMessage() const { return dialogs->messages.back(); }

    // The order of these members matters: each is initialised in turn, and both dataHome and trash
    // read trashHome. The first one reads the processor, which the base class must have made by
    // then.
    juce::File presets = processor->settings.getPresetsFolder();
    juce::File trashHome = freshFolder ("trash-home");
    ScopedEnvironment dataHome { "XDG_DATA_HOME", trashHome.getFullPathName() };
    // Just a path: the fixture does not create the folder, so a test can tell from its absence
    // that nothing was trashed.
    juce::File trash = trashHome.getChildFile ("Trash");
};
} // namespace

//==============================================================================
TEST_F (PresetBarTest, PreviousAndNextWrapAround)
{
    auto& box = window().presetBox;

    // Ids go depth-first: the sub-folders' presets first, the root folder's own last.
    show (presets.getChildFile ("Drums/Kick.bvp"));
    // With the fixture's five presets Kick is 1 and Clap 2, and the root's three follow with Gamma
    // at 5. The steps below rest on this start, hence the ASSERT.
    ASSERT_EQ (box.getCurrentId(), 1);

    // From id 1 there is nothing lower, so the step goes round to id 5.
    window().selectPreviousPreset();
    EXPECT_EQ (box.getShownText(), "Gamma") << "Prev on the first preset gives the last";
    // The box changes at once but the processor's path may follow only when messages are handled,
    // so the test waits for it before the next step.
    ASSERT_TRUE (guitest::pumpUntil ([this] { return loadedPreset().endsWith ("Gamma.bvp"); }));

    window().selectNextPreset();
    EXPECT_EQ (box.getShownText(), "Kick") << "Next on the last gives the first";
    ASSERT_TRUE (guitest::pumpUntil ([this] { return loadedPreset().endsWith ("Kick.bvp"); }));

    // An ordinary step without wrapping, from id 1 to 2. It also crosses from one sub-folder to
    // the next.
    window().selectNextPreset();
    EXPECT_EQ (box.getShownText(), "Clap");
}

//==============================================================================
TEST_F (PresetBarTest, SaveAsksForAPresetFileWhereTheRuleSays)
{
    struct Case
    {
        // Full path given to the box as the current preset.
        juce::String current;
        // Where the chooser must open, the file name included.
        juce::File expected;
    };

    const auto user = presets.getChildFile ("User");
    const Case cases[] = {
        // An existing preset of the user's own: that very file.
        { presets.getChildFile ("Drums/Kick.bvp").getFullPathName(), presets.getChildFile ("Drums/Kick.bvp") },
        // A factory preset: the same name in the user's folder.
        { presets.getChildFile ("Factory/Clap.bvp").getFullPathName(), user.getChildFile ("Clap.bvp") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        window().presetBox.setShownPreset (c.current, false, true);
        // The recording dialogs keep the request instead of opening a chooser, so the test can
        // read what would have been asked.
        window().chooseSavePresetFile();

        // Calling back() on an empty list would be undefined, so the test stops here if no request
        // came.
        ASSERT_FALSE (dialogs->fileRequests.empty());
        const auto& request = dialogs->fileRequests.back();
        EXPECT_EQ (request.title, "Save Preset");
        EXPECT_EQ (request.patterns, "*.bvp");
        EXPECT_EQ (request.flags, 134);
        EXPECT_EQ (request.initialLocation, c.expected);
    }

    // A preset that is gone from the disk: its name in the user's folder.
    const auto gone = writePreset ("Gone");
    // The file has to exist while it is shown, so that the box holds its path when the file goes.
    // The preset lay in the presets folder itself, yet the suggestion is User/Gone.bvp: the old
    // location counts only while the file is there.
    show (gone);
    gone.deleteFile();
    window().chooseSavePresetFile();
    EXPECT_EQ (dialogs->fileRequests.back().initialLocation, user.getChildFile ("Gone.bvp"));
}

TEST_F (PresetBarTest, SaveStartsInsideTheUsersFolderWithTheCurrentName)
{
    // Nothing saved yet: no preset file is current.
    presets.deleteRecursively();
    window().presetBox.setShownPreset ("Init", false, true);
    // "Init" is a name and not a path, so the suggestion below has to come from the shown text
    // alone.
    ASSERT_EQ (window().presetBox.getCurrentPresetPath(), "");
    const auto user = presets.getChildFile ("User");

    struct Case
    {
        // The text in the box. An empty one gives no file name to offer, so the chooser opens on
        // the folder itself.
        juce::String shown;
        // For "~Clap" the path is joined as text, because getChildFile takes a leading '~' for an
        // absolute path and would drop the folder.
        juce::File expected;
    };

    // The shown name as a preset file name, in the folder made for it.
    const Case cases[] = {
        { "Init", user.getChildFile ("Init.bvp") },
        { "~Clap", juce::File (user.getFullPathName() + "/~Clap.bvp") },
        { "", user },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown);
        window().presetBox.setShownPreset (c.shown, true, false);
        window().chooseSavePresetFile();

        // The whole presets folder was deleted above, so this one exists only because asking for
        // the file made it.
        EXPECT_TRUE (user.isDirectory());
        EXPECT_EQ (dialogs->fileRequests.back().initialLocation, c.expected);
    }

    // A file in the folder's place: the presets folder itself.
    user.deleteRecursively();
    // A folder cannot be made where a file stands, so the request falls back one level. The last
    // line checks that the file in the way was not replaced to make room.
    user.replaceWithText ("saved without an extension");
    window().chooseSavePresetFile();
    EXPECT_EQ (dialogs->fileRequests.back().initialLocation, presets);
    EXPECT_EQ (user.loadFileAsString(), "saved without an extension");
}

TEST_F (PresetBarTest, ANameChosenWithoutTheExtensionGetsIt)
{
    const auto user = presets.getChildFile ("User");
    // What is typed, then what must be written. "Snare.v2" shows that the extension is appended
    // and does not replace what follows the last dot, while "Mine.bvp" does not get a second one.
    const std::pair<const char*, const char*> cases[] = {
        { "Mine", "Mine.bvp" },
        { "Mine.bvp", "Mine.bvp" },
        { "Snare.v2", "Snare.v2.bvp" },
        { "~Tilde", "~Tilde.bvp" },
    };

    for (const auto& [typed, written] : cases)
    {
        SCOPED_TRACE (typed);
        // "Mine" and "Mine.bvp" both end up as Mine.bvp, so the first result must go before the
        // second case. An empty start also lets the count of 1 below prove that no bare "Mine" was
        // written next to it.
        user.deleteRecursively();
        window().chooseSavePresetFile();
        // Stands for the user's choice in the chooser. The path is joined as text for the sake of
        // "~Tilde".
        dialogs->answerFile (juce::File (user.getFullPathName() + "/" + typed));

        const juce::File saved (user.getFullPathName() + "/" + written);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
        EXPECT_EQ (window().presetBox.getCurrentPresetPath(), saved.getFullPathName());
        EXPECT_EQ (loadedPreset(), saved.getFullPathName());
    }

    EXPECT_TRUE (dialogs->messages.empty());
}

TEST_F (PresetBarTest, AnExtensionAddedOverAnExistingFileAsksFirst)
{
    const auto existing = writePreset ("User/Mine");
    const auto before = existing.loadFileAsString();
    // Makes the sound differ from the saved file. Without a change, a second save could write the
    // same text and the test could not tell an overwrite from a refusal.
    parameter (quorvel::parameters::Index::decay).setValueNotifyingHost (0.9f);

    // Cancel comes first because it leaves the file as it was. The other way round, the file would
    // already differ from "before" when the second pass compares them.
    for (const auto answer : { 0, 1 })
    {
        SCOPED_TRACE (answer);
        window().chooseSavePresetFile();
        // The chosen name has no extension and no such file exists. The clash with Mine.bvp
        // appears only once the extension is added, so the question has to come after that.
        dialogs->answerFile (presets.getChildFile ("User/Mine"));

        ASSERT_FALSE (dialogs->messages.empty());
        EXPECT_EQ (lastMessage().title, "File already exists");
        EXPECT_TRUE (lastMessage().message.contains ("Mine.bvp")) << lastMessage().message;
        EXPECT_EQ (existing.loadFileAsString(), before) << "nothing written before the answer";

        dialogs->answerOkCancel (answer);
        // True on both sides or false on both: the text changes with answer 1 and stays with
        // answer 0.
        EXPECT_EQ (existing.loadFileAsString() != before, answer == 1);
        EXPECT_FALSE (presets.getChildFile ("User/Mine").exists());
    }
}

TEST_F (PresetBarTest, ASaveListsAndShowsTheNewFile)
{
    show (presets.getChildFile ("Alpha.bvp"));
    window().chooseSavePresetFile();

    const auto saved = presets.getChildFile ("User/Mine.bvp");
    dialogs->answerFile (saved);

    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (window().presetBox.getShownText(), "Mine");
    EXPECT_EQ (window().presetBox.getCurrentPresetPath(), saved.getFullPathName());
    // No messages are pumped between the save and this check, so the menu must be rebuilt within
    // the answer itself. A deletion, by contrast, rebuilds it later.
    EXPECT_NE (guitest::findMenuItem (window().presetBox.getMenu(), "User > Mine"), nullptr) << "listed at once";
    EXPECT_EQ (loadedPreset(), saved.getFullPathName());
    EXPECT_TRUE (dialogs->messages.empty());
}

TEST_F (PresetBarTest, ACancelledSaveChangesNothing)
{
    show (presets.getChildFile ("Alpha.bvp"));
    const auto before = loadedPreset();
    window().chooseSavePresetFile();
    // An empty File is what a cancelled chooser gives back.
    dialogs->answerFile ({});

    EXPECT_EQ (window().presetBox.getShownText(), "Alpha");
    EXPECT_EQ (loadedPreset(), before);
    EXPECT_TRUE (dialogs->messages.empty());
    EXPECT_TRUE (presets.getChildFile ("User").isDirectory()) << "made for the chooser to open in";
    EXPECT_EQ (presets.getChildFile ("User").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetBarTest, AFailedSaveShowsTheErrorAndChangesNothing)
{
    show (presets.getChildFile ("Beta.bvp"));
    const auto before = loadedPreset();

    // A folder that cannot be made: a file stands in its place (root may write anywhere else).
    presets.getChildFile ("Blocked").replaceWithText ("a file");
    window().chooseSavePresetFile();
    // The parent of this path is a plain file, so making the folder fails and the save with it.
    dialogs->answerFile (presets.getChildFile ("Blocked/New.bvp"));

    ASSERT_EQ (dialogs->messages.size(), 1u);
    EXPECT_EQ (lastMessage().icon, juce::MessageBoxIconType::NoIcon);
    EXPECT_EQ (lastMessage().title, "Preset was not saved!");
    EXPECT_EQ (lastMessage().message, QuorvelProcessor::saveErrorText);
    // Both records, the box's and the processor's, must still name Beta: a save that fails may not
    // move either of them.
    EXPECT_EQ (window().presetBox.getShownText(), "Beta");
    EXPECT_EQ (window().presetBox.getCurrentPresetPath(), presets.getChildFile ("Beta.bvp").getFullPathName());
    EXPECT_EQ (loadedPreset(), before);
}

TEST_F (PresetBarTest, AnAnswerAfterTheWindowIsGoneIsIgnored)
{
    window().chooseSavePresetFile();
    // Copied while the window is still there, so the call below does not depend on what closing
    // does to the recorded one.
    const auto answer = dialogs->answerFile;
    closeEditor();

    // The callback now runs without its window. It has to notice this before it touches any
    // member, and must not write the file either.
    answer (presets.getChildFile ("Late.bvp"));
    EXPECT_FALSE (presets.getChildFile ("Late.bvp").exists());
}

//==============================================================================
TEST_F (PresetBarTest, DeleteAsksThenMovesThePresetToTheTrashAndRebuildsASecondLater)
{
    const auto kick = presets.getChildFile ("Drums/Kick.bvp");
    show (kick);
    const auto loaded = loadedPreset();
    // Only asks. The file is moved by the answer, where 1 confirms and 0 cancels.
    window().confirmDeletePreset();

    ASSERT_EQ (dialogs->messages.size(), 1u);
    EXPECT_EQ (lastMessage().icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (lastMessage().title, "Delete Preset");
    EXPECT_TRUE (lastMessage().message.endsWith (" Kick?")) << "the name the selector shows: " << lastMessage().message;
    EXPECT_TRUE (kick.existsAsFile()) << "nothing before the answer";

    dialogs->answerOkCancel (1);

    EXPECT_FALSE (kick.exists());
    // The trash keeps the file under files/ and a record of the same name plus ".trashinfo" under
    // info/.
    EXPECT_TRUE (trash.getChildFile ("files/Kick.bvp").existsAsFile());
    const auto info = trash.getChildFile ("info/Kick.bvp.trashinfo").loadFileAsString();
    EXPECT_TRUE (info.contains ("Path=" + kick.getFullPathName())) << info;
    EXPECT_TRUE (info.contains ("DeletionDate=")) << info;
    EXPECT_EQ (dialogs->messages.size(), 1u) << "no further box";

    auto& box = window().presetBox;
    // -1 means that no entry is selected, even though the label still shows a name.
    EXPECT_EQ (box.getCurrentId(), -1);
    EXPECT_EQ (box.getShownText(), "Kick") << "the label keeps the name until the next selection";
    // This check must come before any messages are pumped, or the delayed rebuild might already
    // have run.
    EXPECT_NE (guitest::findMenuItem (box.getMenu(), "Drums > Kick"), nullptr) << "not rebuilt yet";

    // 1300 ms leaves 300 ms of slack after the one-second delay.
    guitest::pumpMessages (1300);
    EXPECT_EQ (guitest::findMenuItem (box.getMenu(), "Drums > Kick"), nullptr) << "rebuilt a second later";
    EXPECT_EQ (loadedPreset(), loaded) << "the current preset path is left alone";
}

TEST_F (PresetBarTest, OddPresetNamesGoToTheTrashAndNowhereElse)
{
    // Part of every name below, so the search at the end can find a stray file wherever it landed.
    constexpr auto marker = "OddName";
    // The count is in units, not bytes. The last name repeats a two-byte letter 121 times: 7 bytes
    // of marker, 242 of letters and 4 of ".bvp" make 253, although it has far fewer characters.
    const auto repeated = [marker] (const char* unit, int count)
    {
        return marker + juce::String::repeatedString (juce::String::fromUTF8 (unit), count);
    };

    // Names as a user's files arrive: JUCE reads a leading '~' as a home folder, and a name of
    // 246 bytes or more leaves no room for ".trashinfo" within the 255-byte limit.
    const juce::String names[] = {
        "~" + juce::String (marker),
        "-" + juce::String (marker),
        " " + juce::String (marker) + " ",
        juce::String (marker) + " 50%20mix %",
        juce::String (marker) + "\nline",
        juce::String (marker) + juce::String::fromUTF8 (" \xc3\x9cn\xc3\xaf \xe9\x9f\xb3"),
        repeated ("x", 239), // 250 bytes with ".bvp"
        repeated ("y", 244), // 255 bytes, the longest name there is
        repeated ("\xc3\xa9", 121),
    };

    // A name wrongly taken as a relative path would leave its file here, so the listing is
    // compared again at the end.
    const auto cwdBefore = juce::File::getCurrentWorkingDirectory().findChildFiles (
        juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.getNumBytesAsUTF8());
        // getChildFile would resolve the name with the leading '~' outside the presets folder, so
        // the helper joins them.
        const auto file = orvane::joinName (presets, name + ".bvp");
        ASSERT_TRUE (file.appendText ("<Quorvel_SETTINGS/>"));
        show (file);
        // If the box did not hold this very path, the deletion would test some other file or none.
        ASSERT_EQ (window().presetBox.getCurrentPresetPath(), file.getFullPathName());

        // Messages pile up over the loop, so each round counts from here: one more for the
        // question, and a warning would make it two.
        const auto messages = dialogs->messages.size();
        window().confirmDeletePreset();
        ASSERT_EQ (dialogs->messages.size(), messages + 1);
        EXPECT_TRUE (lastMessage().message.endsWith ("preset " + name + "?")) << lastMessage().message;
        dialogs->answerOkCancel (1);

        EXPECT_EQ (dialogs->messages.size(), messages + 1) << "no warning: " << lastMessage().message;
        EXPECT_FALSE (file.exists());

        // Its info file records where it was.
        const auto pathLine =
            juce::StringArray::fromLines (orvane::Trash::makeTrashInfo (file.getFullPathName(), {}))[1];
        int infoFiles = 0;

        for (const auto& info : trash.getChildFile ("info").findChildFiles (juce::File::findFiles, false))
            infoFiles += juce::StringArray::fromLines (info.loadFileAsString()).contains (pathLine) ? 1 : 0;

        EXPECT_EQ (infoFiles, 1) << pathLine;
    }

    // Every file of those names is in the trash: none in the test home, the working folder or the presets.
    for (const auto& entry : juce::RangedDirectoryIterator (
             juce::File ("~"), true, "*", juce::File::findFilesAndDirectories, juce::File::FollowSymlinks::no))
        EXPECT_TRUE (! entry.getFile().getFileName().contains (marker) || entry.getFile().isAChildOf (trash))
            << entry.getFile().getFullPathName();

    EXPECT_EQ (juce::File::getCurrentWorkingDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*",
                                                                        juce::File::FollowSymlinks::no),
               cwdBefore);
    // Nine names give nine entries, so none took the place of another.
    EXPECT_EQ (trash.getChildFile ("files").getNumberOfChildFiles (juce::File::findFiles), (int) std::size (names));
}

TEST_F (PresetBarTest, DeleteWithNothingShownDoesNothing)
{
    show (presets.getChildFile ("Alpha.bvp"));
    window().confirmDeletePreset();
    dialogs->answerOkCancel (1);
    // The precondition of the second half: the label may still read "Alpha", but there is no path
    // left to delete.
    ASSERT_EQ (window().presetBox.getCurrentPresetPath(), "") << "after a deletion nothing is shown";

    window().confirmDeletePreset();
    EXPECT_EQ (dialogs->messages.size(), 1u) << "no question, no warning";
}

TEST_F (PresetBarTest, APresetListedThroughALinkIsTrashedAsTheLink)
{
    const auto outside = freshFolder ("outside-presets");
    const auto target = outside.getChildFile ("Target.bvp");
    target.replaceWithText ("<Quorvel_SETTINGS/>");
    const auto beta = presets.getChildFile ("Beta.bvp");

    // One link leads outside the presets folder, the other to a preset beside it. Resolving the
    // link before the move would take away the target in either case, Beta included.
    for (const auto& [linked, name] : { std::pair (target, "Elsewhere.bvp"), std::pair (beta, "Alias.bvp") })
    {
        const auto link = presets.getChildFile (name);
        // Called on the target, with the place of the link as its argument; false means that an
        // existing file there is not overwritten.
        ASSERT_TRUE (linked.createSymbolicLink (link, false));
        show (link);
        ASSERT_EQ (window().presetBox.getCurrentPresetPath(), link.getFullPathName());

        window().confirmDeletePreset();
        EXPECT_TRUE (lastMessage().message.endsWith (link.getFileNameWithoutExtension() + "?"));
        dialogs->answerOkCancel (1);

        EXPECT_FALSE (link.isSymbolicLink());
        EXPECT_TRUE (linked.existsAsFile()) << "never the target";
        EXPECT_TRUE (trash.getChildFile ("files").getChildFile (name).isSymbolicLink());
    }

    EXPECT_EQ (dialogs->messages.size(), 2u) << "no warning";
}

TEST_F (PresetBarTest, CancelledDeleteKeepsEverything)
{
    const auto alpha = presets.getChildFile ("Alpha.bvp");
    show (alpha);
    window().confirmDeletePreset();
    EXPECT_TRUE (lastMessage().message.endsWith (" Alpha?")) << lastMessage().message;

    // Read while the question is open, so the comparison covers just what the answer does.
    const auto id = window().presetBox.getCurrentId();
    dialogs->answerOkCancel (0);

    EXPECT_TRUE (alpha.existsAsFile());
    // Not even an empty trash folder is made when the user cancels.
    EXPECT_FALSE (trash.exists());
    EXPECT_EQ (window().presetBox.getCurrentId(), id);
}

TEST_F (PresetBarTest, TheAnswerDeletesThePresetTheQuestionNamed)
{
    const auto alpha = presets.getChildFile ("Alpha.bvp");
    show (alpha);
    window().confirmDeletePreset();

    // The selection moves while the question is still open. The answer must act on the path held
    // since the question was asked, not on what the box shows now.
    show (presets.getChildFile ("Beta.bvp"));
    dialogs->answerOkCancel (1);

    EXPECT_FALSE (alpha.exists());
    EXPECT_TRUE (presets.getChildFile ("Beta.bvp").existsAsFile());
}

TEST_F (PresetBarTest, NothingOutsideThePresetsFolderIsEverTrashed)
{
    const auto outside = freshFolder ("outside-presets");
    const auto secret = outside.getChildFile ("Secret.bvp");
    secret.replaceWithText ("<Quorvel_SETTINGS/>");
    const auto notes = outside.getChildFile ("notes.txt");
    notes.replaceWithText ("keep");
    // Makes presets/Linked lead to the outside folder, so its files can be reached by a path that
    // begins with the presets folder.
    ASSERT_TRUE (outside.createSymbolicLink (presets.getChildFile ("Linked"), false));
    presets.getChildFile ("Drums/notes.txt").replaceWithText ("keep too");

    // The selector follows the folder link, so it lists a preset that lies outside.
    show (secret);
    // The box reports the place given to it, outside the folder. The question is therefore still
    // asked, and it is the answer that gets refused.
    ASSERT_EQ (window().presetBox.getCurrentPresetPath(), secret.getFullPathName());
    window().confirmDeletePreset();
    dialogs->answerOkCancel (1);

    // In turn: a file outside, the same file by way of "..", the same through the folder link, a
    // file inside that is not a preset, the presets folder itself, a relative path and an empty
    // one. Comparing the start of the text would let the second and third pass.
    const juce::String paths[] = {
        secret.getFullPathName(),
        presets.getFullPathName() + "/../" + outside.getRelativePathFrom (presets.getParentDirectory()) + "/Secret.bvp",
        presets.getFullPathName() + "/Drums/../Linked/Secret.bvp",
        presets.getChildFile ("Drums/notes.txt").getFullPathName(),
        presets.getFullPathName(),
        "Drums/Kick.bvp",
        {},
    };

    for (const auto& path : paths)
        window().deletePresetConfirmed (1, path);

    EXPECT_TRUE (secret.existsAsFile());
    EXPECT_TRUE (notes.existsAsFile());
    EXPECT_TRUE (presets.getChildFile ("Drums/notes.txt").existsAsFile());
    EXPECT_TRUE (presets.getChildFile ("Drums/Kick.bvp").existsAsFile());
    EXPECT_EQ (trash.getChildFile ("files").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // Each refusal is told.
    ASSERT_EQ (dialogs->messages.size(), 2u + std::size (paths));

    // Message 0 is the question. The refusal of its answer and the seven direct calls give the
    // eight warnings after it, nine messages in all.
    for (size_t i = 1; i < dialogs->messages.size(); ++i)
    {
        EXPECT_EQ (dialogs->messages[i].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (dialogs->messages[i].title, "Delete Preset");
    }
}

TEST_F (PresetBarTest, AFailedMoveToTheTrashIsTold)
{
    // With a file where the trash folder belongs, the folders inside it cannot be made and the
    // move fails.
    trashHome.getChildFile ("Trash").replaceWithText ("not a folder");
    const auto beta = presets.getChildFile ("Beta.bvp");
    show (beta);
    window().confirmDeletePreset();
    dialogs->answerOkCancel (1);

    EXPECT_TRUE (beta.existsAsFile());
    // The question, then the warning.
    ASSERT_EQ (dialogs->messages.size(), 2u);
    EXPECT_EQ (lastMessage().icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (lastMessage().message.contains ("Beta")) << lastMessage().message;
    EXPECT_EQ (window().presetBox.getCurrentId(), -1) << "rebuilt all the same";
}

//==============================================================================
namespace
{
// A fixed seed makes the draws repeatable, so a second source with the same seed can foretell
// them.
constexpr juce::int64 randomSeed = 4242;

/** Watches every parameter of the processor. */
struct AllParameters
{
    // Watching starts here, so a test creates this after its own parameter changes, or those would
    // be counted as well.
    explicit AllParameters (QuorvelProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
            watches.push_back (std::make_unique<ParameterWatch> (*parameter));
    }

    // Joined parameter by parameter, so the order says nothing about which parameter changed
    // first. Use it for counts and for whether an event occurred.
    juce::StringArray events() const
    {
        juce::StringArray all;

        for (const auto& watch : watches)
            all.addArray (watch->events);

        return all;
    }

    std::vector<std::unique_ptr<ParameterWatch>> watches;
};

// Replays the draws on a fresh source, skipping the locked parameter. Passing
// quorvel::parameters::count locks nothing, as no drawn parameter has that index.
std::vector<Randomizer::NewValue> expectedDraws (juce::int64 seed, quorvel::parameters::Index locked)
{
    juce::Random replay (seed);
    return Randomizer::draw (replay, [locked] (quorvel::parameters::Index index) { return index == locked; });
}
} // namespace

TEST_F (PresetBarTest, TheRandomizerButtonGivesEveryUnlockedKnobADrawWithoutGestures)
{
    show (presets.getChildFile ("Alpha.bvp"));
    // Set to a known value so the test can show that a click leaves bypass alone. It precedes the
    // watch, which would otherwise record it.
    parameter (quorvel::parameters::bypass).setValueNotifyingHost (1.0f);
    const AllParameters watch (*processor);
    // Seeded right before the click, since any draw in between would shift the sequence away from
    // the replay.
    window().random.setSeed (randomSeed);

    guitest::FakeRealtimeModifiers buttons;
    buttons.modifiers = juce::ModifierKeys::leftButtonModifier;
    guitest::SyntheticMouse (window().randomizerButton).click ({ 5.0f, 5.0f });

    const auto expected = expectedDraws (randomSeed, quorvel::parameters::count);
    ASSERT_EQ (expected.size(), 9u);

    for (const auto& [index, value] : expected)
        EXPECT_EQ (parameter (index).getValue(), value) << quorvel::parameters::names[index];

    EXPECT_FALSE (watch.events().contains ("begin")) << "no change gestures";
    EXPECT_FALSE (watch.events().contains ("end"));
    // One change for each of the nine drawn values and nothing else, which also rules out a change
    // of bypass.
    EXPECT_EQ (watch.events().size(), 9);
    EXPECT_EQ (parameter (quorvel::parameters::bypass).getValue(), 1.0f);
    EXPECT_EQ (window().presetBox.getShownText(), "Alpha");

    // The source goes on from one click to the next.
    juce::Random replay (randomSeed);
    // This result is dropped on purpose: it moves the replay to where the window's source stands
    // after the first click.
    Randomizer::draw (replay, [] (auto) { return false; });
    const auto second = Randomizer::draw (replay, [] (auto) { return false; });
    window().randomizeParameters();
    EXPECT_EQ (parameter (second[0].parameter).getValue(), second[0].value);
}

TEST_F (PresetBarTest, ALockedKnobKeepsItsValueAndTakesNoDraw)
{
    window().decayKnob.setLocked (true);
    const auto decay = parameter (quorvel::parameters::decay).getValue();
    window().random.setSeed (randomSeed);
    window().randomizeParameters();

    EXPECT_EQ (parameter (quorvel::parameters::decay).getValue(), decay);

    juce::Random replay (randomSeed);
    // If the locked knob used up a draw, the values after it would shift by one and no longer
    // match this replay.
    EXPECT_EQ (parameter (quorvel::parameters::toneFreq).getValue(), Randomizer::drawStep (replay))
        << "Tone Freq takes the first draw";

    for (const auto& [index, value] : expectedDraws (randomSeed, quorvel::parameters::decay))
        EXPECT_EQ (parameter (index).getValue(), value) << quorvel::parameters::names[index];
}

TEST_F (PresetBarTest, AllKnobsLockedChangesNothing)
{
    window().actionListenerCallback ("LockParameterAll");
    // Created after the locking, so that only the randomizer's own changes could show up.
    const AllParameters watch (*processor);

    window().randomizeParameters();
    EXPECT_TRUE (watch.events().isEmpty());
}

TEST_F (PresetBarTest, TheRandomizerSpansTheWholeRangeBeyondAKnobsOwn)
{
    // A seed whose Repetitions Amount draw lies above the knob's 0 to 0.6.
    juce::int64 seed = 1;

    // Entry 3 is Repetitions Amount when nothing is locked. The search stops at the first seed
    // that draws above 0.6; a value within the knob's range would prove nothing.
    while (expectedDraws (seed, quorvel::parameters::count)[3].value <= 0.6f)
        ++seed;

    // The same seed gives the window the draw found above, so a result of 0.6 or less would mean
    // that the value was limited to the knob's range.
    window().random.setSeed (seed);
    window().randomizeParameters();
    EXPECT_GT (parameter (quorvel::parameters::repetitionsAmount).getValue(), 0.6f);
}
