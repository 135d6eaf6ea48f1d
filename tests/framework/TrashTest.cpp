/*
 * Checks moving files into the home trash, the choice of that trash's place, and the lookup of a
 * file inside a folder. Each TrashTest points XDG_DATA_HOME below its own test folder and reads
 * the outcome straight from the trash's two halves: files/ holds what was moved, and info/ holds a
 * .trashinfo record under the same name. The tests lean on that pairing, since a name must be free
 * in both halves before it is used. The location test sets the environment itself, and the folder
 * test works with real links and a pipe on disk.
 */
#include "Trash.h"
#include "FolderEntries.h"
#include "RegularFile.h"
#include "ScopedEnvironment.h"
#include "TestFolder.h"

#include <sys/stat.h>

#include <optional>

using orvane::Trash;
using quorvel::testing::ScopedEnvironment;

namespace
{
/** A test with its own home trash below its test folder. */
class TrashTest : public ::testing::Test
{
protected:
    // Declared first because the two members below are built from it, in declaration order.
    // testFolder empties it, so each test starts without a trash.
    juce::File folder = testFolder ("trash");
    juce::File trash = folder.getChildFile ("data/Trash");
    ScopedEnvironment dataHome { "XDG_DATA_HOME", folder.getChildFile ("data").getFullPathName() };

    juce::File makeFile (const juce::String& relativePath, const juce::String& text = "preset")
    {
        const auto file = folder.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    // The final newline is trimmed. A missing record gives an empty array, and indexing that in
    // JUCE gives an empty string, so a comparison fails instead of reading out of bounds.
    juce::StringArray infoLines (const juce::String& trashName) const
    {
        return juce::StringArray::fromLines (
            trash.getChildFile ("info").getChildFile (trashName + ".trashinfo").loadFileAsString().trimEnd());
    }
};

// Gives the permission bits alone, without the file type; the -1 for a failed stat cannot equal
// any mode.
int modeOf (const juce::File& file)
{
    struct stat info
    {
    };
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
}
} // namespace

TEST_F (TrashTest, MovesTheFileAndRecordsWhereItWasAndWhen)
{
    const auto file = makeFile ("presets/Kick.bvp", "kick preset");
    // The record has whole seconds, so a move at 05.9 is written as 05, earlier than a time taken
    // just before it. The second of slack covers that.
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (1.0);

    ASSERT_TRUE (Trash::moveToTrash (file));
    const auto after = juce::Time::getCurrentTime() + juce::RelativeTime::seconds (1.0);

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (trash.getChildFile ("files/Kick.bvp").loadFileAsString(), "kick preset");

    const auto lines = infoLines ("Kick.bvp");
    ASSERT_EQ (lines.size(), 3) << lines.joinIntoString ("\n");
    EXPECT_EQ (lines[0], "[Trash Info]");
    EXPECT_EQ (lines[1], "Path=" + file.getFullPathName());
    ASSERT_TRUE (lines[2].startsWith ("DeletionDate="));

    // Local time, to the second: YYYY-MM-DDThh:mm:ss.
    const auto date = lines[2].fromFirstOccurrenceOf ("=", false, false);
    ASSERT_EQ (date.length(), 19) << date;
    // juce::Time counts months from 0, so "03" becomes 2; the final true reads the fields as local
    // time.
    const juce::Time deleted (date.substring (0, 4).getIntValue(), date.substring (5, 7).getIntValue() - 1,
                              date.substring (8, 10).getIntValue(), date.substring (11, 13).getIntValue(),
                              date.substring (14, 16).getIntValue(), date.substring (17, 19).getIntValue(), 0, true);
    EXPECT_GE (deleted, before) << date;
    EXPECT_LE (deleted, after) << date;
}

TEST_F (TrashTest, MakesTheMissingTrashFoldersForTheUserAlone)
{
    ASSERT_FALSE (trash.exists());
    ASSERT_TRUE (Trash::moveToTrash (makeFile ("a.bvp")));

    // The empty name stands for the trash folder itself.
    for (const auto* name : { "", "files", "info" })
        EXPECT_EQ (modeOf (trash.getChildFile (name)), 0700) << name;

    // An existing trash is used as it is.
    ASSERT_TRUE (Trash::moveToTrash (makeFile ("b.bvp")));
    EXPECT_TRUE (trash.getChildFile ("files/b.bvp").existsAsFile());
}

TEST_F (TrashTest, ANameAlreadyInTheTrashGetsANumber)
{
    for (const auto* folderName : { "one", "two", "three" })
        ASSERT_TRUE (Trash::moveToTrash (makeFile (juce::String (folderName) + "/Snare.bvp", folderName)));

    EXPECT_EQ (trash.getChildFile ("files/Snare.bvp").loadFileAsString(), "one");
    EXPECT_EQ (trash.getChildFile ("files/Snare (2).bvp").loadFileAsString(), "two");
    EXPECT_EQ (trash.getChildFile ("files/Snare (3).bvp").loadFileAsString(), "three");
    EXPECT_EQ (infoLines ("Snare (3).bvp")[1], "Path=" + folder.getChildFile ("three/Snare.bvp").getFullPathName());

    // A file left in files/ without its info file is never overwritten.
    makeFile ("data/Trash/files/Clap.bvp", "stray");
    ASSERT_TRUE (Trash::moveToTrash (makeFile ("Clap.bvp", "new")));
    EXPECT_EQ (trash.getChildFile ("files/Clap.bvp").loadFileAsString(), "stray");
    EXPECT_EQ (trash.getChildFile ("files/Clap (2).bvp").loadFileAsString(), "new");
    EXPECT_FALSE (trash.getChildFile ("info/Clap.bvp.trashinfo").exists());
}

TEST_F (TrashTest, PathIsEscapedAsInAddresses)
{
    // Slashes, dots and underscores stay; the space, percent sign, brackets and hash are escaped,
    // and so is each UTF-8 byte of an accented letter, giving %C3%A9. Month 2 is March, hence 03
    // in the date.
    EXPECT_EQ (Trash::makeTrashInfo (juce::String::fromUTF8 ("/home/u/My Kit/50%_\xc3\xa9t\xc3\xa9 (1)#.bvp"),
                                     juce::Time (2024, 2, 9, 7, 5, 3, 0, true)),
               "[Trash Info]\nPath=/home/u/My%20Kit/50%25_%C3%A9t%C3%A9%20%281%29%23.bvp\n"
               "DeletionDate=2024-03-09T07:05:03\n");
}

TEST_F (TrashTest, FailuresLeaveTheFileAndNoInfoBehind)
{
    const auto file = makeFile ("Keep.bvp", "keep");

    EXPECT_FALSE (Trash::moveToTrash (folder.getChildFile ("missing.bvp")));
    EXPECT_FALSE (trash.getChildFile ("info").exists());

    // files/ is a file, so nothing can be moved into it.
    makeFile ("data/Trash/files", "not a folder");
    // No record may outlive a failed move, or the trash would list a file it does not hold.
    EXPECT_FALSE (Trash::moveToTrash (file));
    EXPECT_EQ (file.loadFileAsString(), "keep");
    EXPECT_EQ (trash.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 0);

    // A trash that cannot be made.
    makeFile ("blocked", "a file");
    // A regular file cannot have children, so the trash folder cannot be created. This setting
    // takes over from the fixture's until the end of the test.
    const ScopedEnvironment blocked ("XDG_DATA_HOME", folder.getChildFile ("blocked/data").getFullPathName());
    EXPECT_FALSE (Trash::moveToTrash (file));
    EXPECT_EQ (file.loadFileAsString(), "keep");
}

TEST_F (TrashTest, InfoAndFileNamesMatchWhenTheInfoNameIsTaken)
{
    // An info file whose trashed file is gone still holds its name.
    makeFile ("data/Trash/info/Hat.bvp.trashinfo", "[Trash Info]\n");
    ASSERT_TRUE (Trash::moveToTrash (makeFile ("Hat.bvp", "hat")));

    // The name stays unused though files/ has room for it: a file put here would be paired with
    // the old record.
    EXPECT_FALSE (trash.getChildFile ("files/Hat.bvp").exists());
    EXPECT_EQ (trash.getChildFile ("files/Hat (2).bvp").loadFileAsString(), "hat");
    EXPECT_TRUE (trash.getChildFile ("info/Hat (2).bvp.trashinfo").existsAsFile());
}

TEST_F (TrashTest, ANameTooLongForItsInfoFileIsShortenedInBoth)
{
    // The info file's name is the trashed name and ".trashinfo": 10 bytes more, within 255.
    const auto e = juce::String::fromUTF8 ("\xc3\xa9"); // two bytes
    const auto padded = [] (const juce::String& unit, int count)
    {
        return juce::String::repeatedString (unit, count);
    };

    struct Case
    {
        juce::String name;
        juce::String trashName;
    };

    // The trashed name may take 255 - 10 = 245 bytes, and ".bvp" leaves 241 for the stem. Of the
    // two-byte characters 120 fit, as a 121st would need 242 bytes. In the last row the part after
    // the dot is too long to be kept as an extension, so the cut comes at the very end: 2 + 243 =
    // 245.
    const Case cases[] = {
        { padded ("a", 241) + ".bvp", padded ("a", 241) + ".bvp" }, // 245 bytes: kept
        { padded ("b", 242) + ".bvp", padded ("b", 241) + ".bvp" },
        { padded ("c", 251) + ".bvp", padded ("c", 241) + ".bvp" }, // 255 bytes, the longest name there is
        { padded (e, 125) + ".bvp", padded (e, 120) + ".bvp" },     // whole characters only
        { padded ("d", 255), padded ("d", 245) },                   // no extension
        { "x." + padded ("y", 253), "x." + padded ("y", 243) },     // no extension that short
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.getNumBytesAsUTF8());
        const auto file = orvane::joinName (folder, c.name);
        ASSERT_TRUE (file.appendText ("long")) << "no temporary file: its name would be too long";

        ASSERT_TRUE (Trash::moveToTrash (file));
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (orvane::joinName (trash.getChildFile ("files"), c.trashName).loadFileAsString(), "long");
        // Only the Path line is compared, so the default time passed here does not matter.
        EXPECT_EQ (infoLines (c.trashName)[1],
                   juce::StringArray::fromLines (Trash::makeTrashInfo (file.getFullPathName(), {}))[1])
            << "the original name is kept";
    }

    // A number makes room for itself too.
    const auto again = orvane::joinName (folder, padded ("c", 251) + ".bvp");
    // The earlier case took the name with the 241-byte stem, so this one needs " (2)": 237 + 4 + 4
    // = 245 bytes.
    ASSERT_TRUE (again.appendText ("again"));
    ASSERT_TRUE (Trash::moveToTrash (again));
    EXPECT_EQ (orvane::joinName (trash.getChildFile ("files"), padded ("c", 237) + " (2).bvp").loadFileAsString(),
               "again");
}

TEST (TrashLocation, FollowsXdgDataHomeThenHome)
{
    struct Case
    {
        std::optional<juce::String> dataHome, home;
        juce::String expected;
    };

    // An absolute XDG_DATA_HOME wins; an unset (nullopt), empty or relative one falls back to
    // HOME. If HOME is unset or relative too, there is no trash and the path is empty.
    const Case cases[] = {
        { "/data/home", "/home/u", "/data/home/Trash" },
        { std::nullopt, "/home/u", "/home/u/.local/share/Trash" },
        { "", "/home/u", "/home/u/.local/share/Trash" },
        { "relative/data", "/home/u", "/home/u/.local/share/Trash" },
        { std::nullopt, "relative", "" },
        { std::nullopt, std::nullopt, "" },
    };

    for (const auto& c : cases)
    {
        const ScopedEnvironment dataHome ("XDG_DATA_HOME", c.dataHome);
        const ScopedEnvironment home ("HOME", c.home);
        EXPECT_EQ (Trash::getHomeTrashFolder().getFullPathName(), c.expected)
            << c.dataHome.value_or ("(unset)") << " " << c.home.value_or ("(unset)");
    }
}

//==============================================================================
TEST (FileInFolder, FindsFilesAndFileLinksWhoseFolderStaysInsideOnceResolved)
{
    const auto folder = testFolder ("file-in-folder");
    const auto presets = folder.getChildFile ("Presets");
    const auto outside = folder.getChildFile ("Outside");

    for (const auto& path : { "Presets/Root.bvp", "Presets/Drums/Kick.bvp", "Outside/Secret.bvp" })
    {
        folder.getChildFile (path).getParentDirectory().createDirectory();
        folder.getChildFile (path).replaceWithText ("x");
    }

    // createSymbolicLink is called on the target and takes the link's path. The three links are a
    // file link leading out, a folder link leading out and a file link staying inside.
    ASSERT_TRUE (
        outside.getChildFile ("Secret.bvp").createSymbolicLink (presets.getChildFile ("Drums/ToSecret.bvp"), false));
    ASSERT_TRUE (outside.createSymbolicLink (presets.getChildFile ("Linked"), false));
    ASSERT_TRUE (
        presets.getChildFile ("Drums/Kick.bvp").createSymbolicLink (presets.getChildFile ("Alias.bvp"), false));
    ::mkfifo (presets.getChildFile ("Pipe.bvp").getFullPathName().toRawUTF8(), 0600);

    const auto inside = [&] (const juce::String& path) -> juce::String
    {
        const auto found = orvane::findFileInFolder (presets, path);
        return found.has_value() ? found->relativePath : "-";
    };

    const auto p = presets.getFullPathName();
    // The folder part of a path is resolved through links and "..", and must then lie within
    // presets; the last name is kept as it stands. So Drums/ToSecret.bvp passes though its target
    // is outside, while Linked/Secret.bvp fails because Linked resolves to Outside.
    EXPECT_EQ (inside (p + "/Root.bvp"), "Root.bvp");
    EXPECT_EQ (inside (p + "/Drums/Kick.bvp"), "Drums/Kick.bvp");
    EXPECT_EQ (inside (p + "/Drums/../Root.bvp"), "Root.bvp");
    EXPECT_EQ (inside (p + "/Alias.bvp"), "Alias.bvp") << "a link inside is the link";
    EXPECT_EQ (inside (p + "/Drums/ToSecret.bvp"), "Drums/ToSecret.bvp") << "wherever it leads";
    EXPECT_TRUE (orvane::findFileInFolder (presets, p + "/Alias.bvp")->file.isSymbolicLink());

    EXPECT_EQ (inside (p + "/../Outside/Secret.bvp"), "-");
    EXPECT_EQ (inside (p + "/Drums/../../Outside/Secret.bvp"), "-");
    EXPECT_EQ (inside (p + "/Linked/Secret.bvp"), "-") << "a folder link leads out";
    EXPECT_EQ (inside (p + "/Linked"), "-") << "a folder link is a folder";
    EXPECT_EQ (inside (outside.getChildFile ("Secret.bvp").getFullPathName()), "-");
    // A pipe is neither a regular file nor a link to one, and opening it for reading would block
    // until a writer came.
    EXPECT_EQ (inside (p + "/Pipe.bvp"), "-");
    EXPECT_EQ (inside (p + "/Drums"), "-");
    EXPECT_EQ (inside (p), "-");
    EXPECT_EQ (inside (p + "/Missing.bvp"), "-");
    EXPECT_EQ (inside ("Presets/Root.bvp"), "-") << "relative";
    // The target exists, so the refusals above come from where it lies, not from a missing file.
    EXPECT_TRUE (outside.getChildFile ("Secret.bvp").existsAsFile());
    EXPECT_EQ (inside (""), "-");

    // The folder itself may be reached through a link.
    ASSERT_TRUE (presets.createSymbolicLink (folder.getChildFile ("PresetsLink"), false));
    // The folder is given through a link and the path without it, so both have to be resolved
    // before they can match. The result names the real file.
    const auto viaLink = orvane::findFileInFolder (folder.getChildFile ("PresetsLink"), p + "/Root.bvp");
    ASSERT_TRUE (viaLink.has_value());
    EXPECT_EQ (viaLink->file, presets.getChildFile ("Root.bvp"));
}

TEST_F (TrashTest, AFileOnAnotherFileSystemIsCopiedThenRemoved)
{
    const juce::File shared ("/dev/shm");
    struct stat sharedInfo
    {
    }, homeInfo {};

    // A rename cannot cross file systems, so the copy is needed only when the device numbers
    // differ; on a single file system this test would pass without trying it.
    if (::stat ("/dev/shm", &sharedInfo) != 0 || ::stat (folder.getFullPathName().toRawUTF8(), &homeInfo) != 0
        || sharedInfo.st_dev == homeInfo.st_dev)
        GTEST_SKIP() << "no second file system";

    const auto file = shared.getChildFile ("quorvel-trash-test-" + juce::String (::getpid()) + ".bvp");
    ASSERT_TRUE (file.replaceWithText ("elsewhere"));

    ASSERT_TRUE (Trash::moveToTrash (file));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (trash.getChildFile ("files").getChildFile (file.getFileName()).loadFileAsString(), "elsewhere");
    EXPECT_EQ (infoLines (file.getFileName())[1], "Path=" + file.getFullPathName());

    // A link goes across as the link; its target stays.
    const auto target = makeFile ("Target.bvp", "target");
    const auto link = shared.getChildFile ("quorvel-trash-test-link-" + juce::String (::getpid()) + ".bvp");
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    ASSERT_TRUE (Trash::moveToTrash (link));
    // isSymbolicLink looks at the link itself; exists would follow it to its target.
    EXPECT_FALSE (link.isSymbolicLink());
    EXPECT_EQ (target.loadFileAsString(), "target");
    const auto trashed = trash.getChildFile ("files").getChildFile (link.getFileName());
    EXPECT_TRUE (trashed.isSymbolicLink());
    EXPECT_EQ (trashed.getLinkedTarget(), target);
}
