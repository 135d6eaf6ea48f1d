/*
 * Exercises the settings store against real files: defaults, limits, text format, damaged or odd
 * files, links, missing folders and concurrent writers. Most tests write a file or save through
 * one store, then look at the result through a new store or by parsing the file directly, so that
 * state held in memory cannot hide a wrong file. There are two settings files, one for the maker's
 * flags and one for the product's values, and both hang off a base folder inside the documents
 * folder. The fixture works out their paths without using the store, which makes them an
 * independent check on the store's own getters.
 */
#include "SettingsStore.h"
#include "SafeXmlText.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace keys = SettingsKeys;

namespace
{
juce::File fixture (const char* name)
{
    return juce::File (QUORVEL_SOURCE_DIR).getChildFile ("tests/framework/fixtures").getChildFile (name);
}

// Picks a name that is not taken yet, so what an earlier run or test left behind cannot mix in.
juce::File freshFolder (const juce::File& parent, const char* name)
{
    auto folder = parent.getNonexistentChildFile (name, {}, false);
    folder.createDirectory();
    return folder;
}

// Creates the parent folders first, so a test can place a file before a store has made the folder
// tree.
void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.data(), bytes.size());
}

// Keeps the order in which the element holds its attributes, which lets tests compare order as
// well as names.
juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));

    return names;
}

// Returns null when reading is refused and also when parsing fails; callers cannot tell the two
// apart.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (const auto text = orvane::readXmlTextFile (file))
        return orvane::parseXmlText (*text);

    return {};
}

// The members are initialised in the order they are declared, so documents has to come first: the
// other paths are built from it. GoogleTest makes a new fixture object for each test.
class SettingsStoreTest : public ::testing::Test
{
protected:
    juce::File documents = testFolder ("roots");
    juce::File base = documents.getChildFile ("Brevantic");
    juce::File productFile = base.getChildFile ("Settings/Quorvel.bvs");
    juce::File globalFile = base.getChildFile ("Settings/Brevantic.bvs");

    // Puts the attributes into the file exactly as given, so the caller must escape special
    // characters, and can also write invalid values on purpose.
    void writeProduct (const juce::String& attributes) const
    {
        writeBytes (productFile,
                    ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Quorvel_GLOBAL_SETTINGS " + attributes + "/>\r\n")
                        .toStdString());
    }
};
} // namespace

TEST_F (SettingsStoreTest, FirstStartCreatesTheFoldersAndEmptyFilesAndGivesDefaults)
{
    SettingsStore store (documents);
    const auto maker = store.loadMakerSettings();
    const auto product = store.loadProductSettings();

    EXPECT_FALSE (store.isInMemory());
    EXPECT_FALSE (maker.leftHandedMouse);
    EXPECT_FALSE (maker.darkTheme);
    EXPECT_FALSE (maker.accelerateGui);
    EXPECT_TRUE (maker.notifications);

    EXPECT_EQ (product.windowSize, 1.0);
    EXPECT_EQ (product.brightness, 0.0f);
    EXPECT_EQ (product.contrast, 0.0f);
    EXPECT_FALSE (product.useGlobalSettings);
    EXPECT_FALSE (product.tuned);
    EXPECT_FALSE (product.velocity);
    EXPECT_EQ (product.dynamic, 0);
    EXPECT_TRUE (product.oneShot);
    EXPECT_TRUE (product.roundRobin);

    const auto samples = base.getChildFile ("Samples/Quorvel");
    EXPECT_EQ (product.customSamplesFolder, samples.getFullPathName());
    EXPECT_TRUE (samples.isDirectory());

    for (const auto& file : { globalFile, productFile })
    {
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
        // Loading creates the files but writes nothing into them: the values above are defaults
        // from the code and reach the disk with the first save.
        EXPECT_EQ (file.getSize(), 0) << file.getFullPathName();
    }

    EXPECT_EQ (store.getGlobalSettingsFile(), globalFile);
    EXPECT_EQ (store.getProductSettingsFile(), productFile);
    EXPECT_EQ (store.getBaseFolder(), base);
    EXPECT_EQ (store.getSettingsFolder(), base.getChildFile ("Settings"));
    EXPECT_EQ (store.getDefaultCustomSamplesFolder(), samples);

    EXPECT_EQ (store.getPresetsFolder(), base.getChildFile ("Presets/Quorvel"));
    EXPECT_TRUE (base.getChildFile ("Presets/Quorvel").isDirectory());

    EXPECT_EQ (store.getTempFolder(), base.getChildFile ("Temp"));
    EXPECT_EQ (store.getNotificationsFile(), base.getChildFile ("Temp/News/Quorvel.bvn"));
    EXPECT_TRUE (base.getChildFile ("Temp/News").isDirectory());
    // The folder for the notice file is made here, but the file itself is not.
    EXPECT_FALSE (store.getNotificationsFile().exists());
}

TEST_F (SettingsStoreTest, FirstSavesWriteTheDefaultXmlTextFormat)
{
    SettingsStore store (documents);
    ASSERT_TRUE (store.saveProductSettings (store.loadProductSettings()));
    ASSERT_TRUE (store.setMakerFlag (keys::notifications, false));

    const auto samples = base.getChildFile ("Samples/Quorvel").getFullPathName();
    // The fixture holds a placeholder for the samples path, because the test folder differs
    // between runs and machines.
    EXPECT_EQ (productFile.loadFileAsString(),
               fixture ("ProductDefaults.bvs").loadFileAsString().replace ("@SAMPLES@", samples));
    EXPECT_EQ (globalFile.loadFileAsString(), fixture ("MakerNotificationsOff.bvs").loadFileAsString());
    // Line ends are part of the format: an attribute's closing quote is followed by CR LF and a
    // blank before the next one.
    EXPECT_TRUE (productFile.loadFileAsString().contains ("\"\r\n "));
}

// Out-of-range values move to the nearest limit: a window size of 5 becomes 2.0 and 0.1 becomes
// 0.5, and Dynamic 7 becomes 2. Values that are not finite fall back to the default instead, so
// "nan" gives 1.0. Text such as "abc" reads as 0 first and is then raised to 0.5, which is why it
// does not end at 1.0.
TEST_F (SettingsStoreTest, NumbersAreLimitedOnLoad)
{
    struct Case
    {
        const char* attributes;
        double windowSize;
        float brightness;
        float contrast;
        int dynamic;
    };

    for (const auto& c :
         { Case { "WindowSize=\"5\" Brightness=\"0.7\" Contrast=\"-0.9\" Dynamic=\"2x\"", 2.0, 0.5f, -0.5f, 2 },
           Case { "WindowSize=\"0.1\" Brightness=\"-0.25\" Contrast=\"0.3\" Dynamic=\"7\"", 0.5, -0.25f, 0.3f, 2 },
           Case { "WindowSize=\"nan\" Brightness=\"nan\" Contrast=\"inf\" Dynamic=\"-4\"", 1.0, 0.0f, 0.0f, 0 },
           Case { "WindowSize=\"abc\" Brightness=\"\" Dynamic=\" 1\"", 0.5, 0.0f, 0.0f, 1 },
           Case { "WindowSize=\"1.25\"", 1.25, 0.0f, 0.0f, 0 } })
    {
        writeProduct (c.attributes);
        SettingsStore store (documents);
        const auto settings = store.loadProductSettings();

        EXPECT_EQ (settings.windowSize, c.windowSize) << c.attributes;
        EXPECT_FLOAT_EQ (settings.brightness, c.brightness) << c.attributes;
        EXPECT_FLOAT_EQ (settings.contrast, c.contrast) << c.attributes;
        EXPECT_EQ (settings.dynamic, c.dynamic) << c.attributes;
    }

    writeProduct ("WindowSize=\"0.3\"");
    EXPECT_EQ (SettingsStore (documents).getInt (keys::dynamic), 0); // missing
    // The plain getter returns the stored 0.3 although loadProductSettings() would raise it to
    // 0.5: the limits belong to the settings struct, not to single keys.
    EXPECT_EQ (SettingsStore (documents).getDouble (keys::windowSize, 1.0), 0.3);
}

// The limits also apply on the way out, so a bad value in the struct does not reach the file:
// Dynamic 3 is written as "2" and -1 as "0", and a NaN window size as "1.0".
TEST_F (SettingsStoreTest, NumbersAreLimitedOnSave)
{
    struct Case
    {
        double windowSize;
        float brightness;
        int dynamic;
        const char* writtenWindowSize;
        const char* writtenBrightness;
        const char* writtenDynamic;
    };

    const auto nan = std::nan ("");

    for (const auto& c : { Case { 5.0, 0.7f, 3, "2.0", "0.5", "2" }, Case { 0.1, -0.25f, -1, "0.5", "-0.25", "0" },
                           Case { nan, (float) nan, 1, "1.0", "0.0", "1" } })
    {
        SettingsStore store (documents);
        auto settings = store.loadProductSettings();
        settings.windowSize = c.windowSize;
        settings.brightness = c.brightness;
        // Contrast gets the same input as brightness and must be limited in the same way, so one
        // expected text serves both.
        settings.contrast = c.brightness;
        settings.dynamic = c.dynamic;
        ASSERT_TRUE (store.saveProductSettings (settings));

        const auto written = parseFile (productFile);
        // Compared as text, so the form counts too: "2.0" has to keep its decimal.
        EXPECT_EQ (written->getStringAttribute (keys::windowSize), c.writtenWindowSize) << c.windowSize;
        EXPECT_EQ (written->getStringAttribute (keys::brightness), c.writtenBrightness) << c.brightness;
        EXPECT_EQ (written->getStringAttribute (keys::contrast), c.writtenBrightness) << c.brightness;
        EXPECT_EQ (written->getStringAttribute (keys::dynamic), c.writtenDynamic) << c.dynamic;
    }
}

// The same value goes into Tuned, which defaults to false, and OneShot, which defaults to true.
// Both must give the same result, so a value that is present but not recognised, such as "2" or an
// empty one, means false and not the default.
TEST_F (SettingsStoreTest, BooleansFollowTheXmlRule)
{
    struct Case
    {
        const char* value;
        bool expected;
    };

    for (const auto& c : { Case { "1", true },
                           { "true", true },
                           { " yes", true },
                           { "Y", true },
                           { "T", true },
                           { "0", false },
                           { "no", false },
                           { "false", false },
                           { "", false },
                           { "2", false } })
    {
        writeProduct (juce::String ("Tuned=\"") + c.value + "\" OneShot=\"" + c.value + "\"");
        SettingsStore store (documents);
        const auto settings = store.loadProductSettings();
        EXPECT_EQ (settings.tuned, c.expected) << c.value;
        EXPECT_EQ (settings.oneShot, c.expected) << c.value;
        EXPECT_TRUE (settings.roundRobin) << c.value; // missing keeps its default
    }
}

// Sorting goes by character code: upper case comes before lower case, so "BV-LHMouse" precedes
// "BV-pn1" and "zed" is last.
TEST_F (SettingsStoreTest, LoadSortsAttributesAndKeepsUnknownKeys)
{
    writeBytes (
        globalFile,
        "<BREVANTIC_GLOBAL_SETTINGS BV-pn1=\"0\" zed=\"x\" BV-LHMouse=\"1\" BV-AccelerateGUI=\"yes\" Alpha=\"y\">"
        "<CHILD/></BREVANTIC_GLOBAL_SETTINGS>");

    SettingsStore store (documents);
    EXPECT_EQ (attributeNames (store.loadGlobalSettingsXml()),
               juce::StringArray ({ "Alpha", "BV-AccelerateGUI", "BV-LHMouse", "BV-pn1", "zed" }));

    const auto maker = store.loadMakerSettings();
    EXPECT_TRUE (maker.leftHandedMouse);
    EXPECT_TRUE (maker.accelerateGui);
    // The file gives "BV-pn1" as "0", which overrides the default of true seen on a first start.
    EXPECT_FALSE (maker.notifications);

    ASSERT_TRUE (store.setMakerFlag (keys::darkTheme, true));
    const auto saved = parseFile (globalFile);
    ASSERT_NE (saved, nullptr);
    // A new key is added at the end and the file is saved in that order; it moves into its sorted
    // place at the next load.
    EXPECT_EQ (attributeNames (*saved),
               juce::StringArray ({ "Alpha", "BV-AccelerateGUI", "BV-LHMouse", "BV-pn1", "zed", "BV-DarkTheme" }));
    EXPECT_EQ (saved->getStringAttribute ("zed"), "x");
    // Values that were not changed keep their spelling: "yes" is not rewritten as "1".
    EXPECT_EQ (saved->getStringAttribute ("BV-AccelerateGUI"), "yes");
    // Settings live in attributes alone, so the child element from the original text is gone after
    // a save.
    EXPECT_EQ (saved->getNumChildElements(), 0);
}

TEST_F (SettingsStoreTest, ManyAttributesLoadSortedWithTheirValues)
{
    // Names in a scrambled order, values that must be escaped in the file, and a name given
    // twice, whose later value counts.
    std::map<juce::String, juce::String> expected;
    juce::String attributes;

    // Takes the value twice: as it should come back from a load, and as it has to be written with
    // its escapes.
    const auto add = [&] (const juce::String& name, const juce::String& value, const juce::String& written)
    {
        // Assigning through operator[] replaces an earlier entry, which mirrors the rule that the
        // later of two equal names counts.
        expected[name] = value;
        attributes << name << "=\"" << written << "\" ";
    };

    // 7919 and 5000 share no factor, so the products hit each number from 0 to 4999 once, in
    // scrambled order: 0, 2919, 838 and so on.
    for (int i = 0; i < 5000; ++i)
        add ("K" + juce::String ((i * 7919) % 5000), juce::String (i), juce::String (i));

    add ("Amp", "a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d'");
    add ("Lines", "one\ntwo\tthree", "one&#10;two&#9;three");
    add ("Accent", juce::String::fromUTF8 ("caf\xc3\xa9 \xf0\x9f\x91\x8f"),
         juce::String::fromUTF8 ("caf\xc3\xa9 \xf0\x9f\x91\x8f"));
    // Repeats a name from the loop.
    add ("K17", "last", "last");
    writeProduct (attributes);

    SettingsStore store (documents);
    const auto& loaded = store.loadProductSettingsXml();
    // 5003 names are expected: 5000 from the loop and three special ones. The repeated K17 adds
    // none.
    ASSERT_EQ (loaded.getNumAttributes(), (int) expected.size());

    // The map orders its names code point by code point, as the load does.
    int i = 0;
    for (const auto& [name, value] : expected)
    {
        ASSERT_EQ (loaded.getAttributeName (i), name) << i;
        ASSERT_EQ (loaded.getAttributeValue (i), value) << name;
        ++i;
    }
}

TEST_F (SettingsStoreTest, SavingReloadsFirstAndReloadingDropsUnsavedChanges)
{
    SettingsStore first (documents), second (documents);
    first.loadProductSettings();
    // The third argument asks for an immediate save. It comes after the first store has loaded, so
    // a save made from that early copy would lose this key.
    second.setString ("OtherKey", "kept", true);

    auto settings = first.loadProductSettings();
    settings.tuned = true;
    ASSERT_TRUE (first.saveProductSettings (settings));

    SettingsStore reader (documents);
    EXPECT_EQ (reader.getString ("OtherKey", {}), "kept");
    EXPECT_TRUE (reader.getBool (keys::tuned, false));

    // Without the save argument the change stays in this store's memory, and the reload on the
    // next line replaces it with what the file says, where the key holds 0.
    reader.setInt (keys::dynamic, 2);
    reader.loadProductSettingsXml();
    EXPECT_EQ (reader.getInt (keys::dynamic), 0);
}

TEST_F (SettingsStoreTest, OlderCustomSamplesPathKeepsItsFirstFolder)
{
    const auto first = documents.getChildFile ("first samples");
    const auto second = documents.getChildFile ("second");
    // An older value can hold several folders separated by "||".
    writeProduct ("CustomSamplesPath=\"" + first.getFullPathName() + "||" + second.getFullPathName() + "\"");

    SettingsStore store (documents);
    EXPECT_EQ (store.getCustomSamplesFolder(), first);
    EXPECT_FALSE (first.exists()); // resolved, not created
    // Asking for the folder also rewrites the file, so the shortened path is already on disk
    // before any explicit save.
    EXPECT_EQ (parseFile (productFile)->getStringAttribute (keys::customSamplesPath), first.getFullPathName());
    EXPECT_EQ (store.loadProductSettings().customSamplesFolder, first.getFullPathName());

    // A relative path has no fixed place to start from and is ignored in favour of the default
    // folder.
    writeProduct ("CustomSamplesPath=\"relative/folder\"");
    EXPECT_EQ (SettingsStore (documents).getCustomSamplesFolder(), base.getChildFile ("Samples/Quorvel"));
}

TEST_F (SettingsStoreTest, UnreadableContentGivesDefaultsAndTheNextSaveRepairsIt)
{
    const auto secret = documents.getChildFile ("secret.xml");
    // Holds valid settings with a window size of 2, so following the reference from the document
    // type case would show up as 2.0 below.
    secret.replaceWithText ("<Quorvel_GLOBAL_SETTINGS WindowSize=\"2\"/>");

    juce::String oversized ("<Quorvel_GLOBAL_SETTINGS WindowSize=\"2\" Pad=\"");
    // The padding alone fills the cap, so the surrounding markup pushes the file over it.
    oversized << juce::String::repeatedString ("x", (int) orvane::maxXmlTextBytes) << "\"/>";

    const std::string contents[] = { "\x01\x02 WindowSize=\"2\" \x7f",
                                     "<Quorvel_GLOBAL_SETTINGS WindowSize=\"2\" Tuned=\"1\">",
                                     "<Quorvel_GLOBAL_SETTINGS WindowSize=\"2\" Name=\"\xc3\x28\"/>",
                                     ("<!DOCTYPE Quorvel_GLOBAL_SETTINGS SYSTEM \"" + secret.getFullPathName()
                                      + "\"><Quorvel_GLOBAL_SETTINGS WindowSize=\"2\" Tuned=\"1\"/>")
                                         .toStdString(),
                                     oversized.toStdString() };

    // Each text contains a window size of 2, so getting 1.0 shows that nothing was salvaged from
    // the broken content.
    for (const auto& content : contents)
    {
        writeBytes (productFile, content);
        SettingsStore store (documents);
        const auto settings = store.loadProductSettings();
        EXPECT_EQ (settings.windowSize, 1.0) << content.substr (0, 80);
        EXPECT_FALSE (settings.tuned) << content.substr (0, 80);

        // Damaged content does not block saving: the file is still a regular, readable one, and
        // the save replaces its text.
        ASSERT_TRUE (store.saveProductSettings (settings));
        const auto repaired = parseFile (productFile);
        ASSERT_NE (repaired, nullptr);
        EXPECT_EQ (repaired->getStringAttribute (keys::windowSize), "1.0");
    }
}

TEST_F (SettingsStoreTest, SomethingElseInPlaceOfTheFileGivesDefaultsAndIsLeftAlone)
{
    productFile.createDirectory();
    globalFile.getParentDirectory().createDirectory();
    // Opening this pipe for reading could block for lack of a writer, so loading must notice the
    // file type without waiting on it.
    ASSERT_EQ (::mkfifo (globalFile.getFullPathName().toRawUTF8(), 0600), 0);

    SettingsStore store (documents);
    EXPECT_TRUE (store.loadMakerSettings().notifications);
    EXPECT_EQ (store.loadProductSettings().windowSize, 1.0);

    // Saving reports failure rather than replacing something that is not a regular file.
    EXPECT_FALSE (store.setMakerFlag (keys::notifications, false));
    EXPECT_FALSE (store.saveProductSettings ({}));
    EXPECT_TRUE (productFile.isDirectory());

    struct stat info
    {
    };
    // stat() reads the type without opening the pipe, so the check cannot block.
    ASSERT_EQ (::stat (globalFile.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}

TEST_F (SettingsStoreTest, AFileWithoutReadPermissionGivesDefaultsAndIsNotReplaced)
{
    // In this style the child starts the test program afresh instead of continuing from a fork,
    // which avoids trouble with threads that are already running.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    // Runs in a child process: root reads every file, so there it first becomes an ordinary user.
    const auto check = [this]
    {
        const auto folder =
            freshFolder (juce::File::getSpecialLocation (juce::File::tempDirectory), "quorvel-settings");
        const auto file = folder.getChildFile ("Brevantic/Settings/Quorvel.bvs");
        writeBytes (file, "<Quorvel_GLOBAL_SETTINGS WindowSize=\"2\"/>");
        ::chmod (file.getFullPathName().toRawUTF8(), 0);

        // Permission bits do not stop root from reading, so the check would mean nothing without
        // giving up those rights.
        if (::geteuid() == 0)
        {
            constexpr uid_t nobody = 65534;

            // Has to happen while the process is still root. The folders change owner too, so the
            // ordinary user may create, replace and delete files there; otherwise the save could
            // fail for the wrong reason.
            for (const auto& f : { folder, folder.getChildFile ("Brevantic"), file.getParentDirectory(), file })
                if (::chown (f.getFullPathName().toRawUTF8(), nobody, nobody) != 0)
                    std::_Exit (2);

            // The group goes first: once the user has changed, the process may no longer change
            // its group.
            if (::setgid (nobody) != 0 || ::setuid (nobody) != 0)
                std::_Exit (3);
        }

        struct stat before
        {
        }, after {};
        ::stat (file.getFullPathName().toRawUTF8(), &before);

        SettingsStore store (folder);
        const auto settings = store.loadProductSettings();
        const auto saved = store.saveProductSettings (settings);
        ::stat (file.getFullPathName().toRawUTF8(), &after);

        // A save that swaps in a new file would change the inode number, even if the size happened
        // to stay the same.
        const auto kept = before.st_ino == after.st_ino && before.st_size == after.st_size;
        // _Exit() runs no destructors, so the folder must be removed by hand before it.
        folder.deleteRecursively();
        // Exit code 1 means the store misbehaved, while 2 and 3 mean that the switch to an
        // ordinary user failed.
        std::_Exit (settings.windowSize == 1.0 && ! saved && kept ? 0 : 1);
    };

    EXPECT_EXIT (check(), ::testing::ExitedWithCode (0), "");
}

// Links are tried at three levels: the documents folder, the base folder inside it, and a single
// settings file.
TEST_F (SettingsStoreTest, LinkedFoldersAndFilesAreFollowed)
{
    const auto real = freshFolder (documents, "real");
    const auto linkedDocuments = documents.getChildFile ("linked");
    ASSERT_TRUE (real.createSymbolicLink (linkedDocuments, false));

    SettingsStore throughLink (linkedDocuments);
    // The store reports the resolved path, not the one that goes through the link.
    EXPECT_EQ (throughLink.getBaseFolder(), real.getChildFile ("Brevantic"));
    throughLink.loadProductSettingsXml();
    EXPECT_TRUE (real.getChildFile ("Brevantic/Settings/Quorvel.bvs").existsAsFile());

    const auto makerTarget = freshFolder (documents, "maker target");
    // Possible because nothing has created the base folder yet: the store above worked inside the
    // "real" folder.
    ASSERT_TRUE (makerTarget.createSymbolicLink (base, false));
    SettingsStore store (documents);
    EXPECT_EQ (store.getBaseFolder(), makerTarget);
    EXPECT_EQ (store.getPresetsFolder(), makerTarget.getChildFile ("Presets/Quorvel"));

    const auto fileTarget = documents.getChildFile ("elsewhere.bvs");
    makerTarget.getChildFile ("Settings").createDirectory();
    writeBytes (fileTarget, "<Quorvel_GLOBAL_SETTINGS Tuned=\"1\"/>");
    ASSERT_TRUE (fileTarget.createSymbolicLink (makerTarget.getChildFile ("Settings/Quorvel.bvs"), false));

    auto settings = store.loadProductSettings();
    EXPECT_TRUE (settings.tuned);
    settings.velocity = true;
    ASSERT_TRUE (store.saveProductSettings (settings));
    // The save has to write to the target. Replacing the link itself would leave the linked file
    // with its old content and cut the connection.
    EXPECT_TRUE (makerTarget.getChildFile ("Settings/Quorvel.bvs").isSymbolicLink());
    EXPECT_EQ (parseFile (fileTarget)->getStringAttribute (keys::velocity), "1");
}

TEST_F (SettingsStoreTest, WithoutAUsableDocumentsFolderTheSettingsStayInMemory)
{
    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // These would appear in the file system root if an empty or bare "/" home were joined with the
    // folder names.
    const juce::File rootItems[] = { juce::File ("/Documents"), juce::File ("/Brevantic"), juce::File ("/Settings") };
    bool existedBefore[std::size (rootItems)];

    // Remembers what was there before, so a machine that already has such a folder does not fail
    // the test.
    for (size_t i = 0; i < std::size (rootItems); ++i)
        existedBefore[i] = rootItems[i].exists();

    // The null entry stands for an unset variable, which is a different case from one set to an
    // empty string.
    const char* homes[] = { nullptr, "", "relative-home", "/", "~" };
    double windowSize = 0.5;

    for (const auto* value : homes)
    {
        const auto label = value == nullptr ? juce::String ("unset") : "\"" + juce::String (value) + "\"";

        if (value == nullptr)
            ::unsetenv ("HOME");
        else
            ::setenv ("HOME", value, 1);

        SettingsStore store;
        EXPECT_TRUE (store.isInMemory()) << label;
        EXPECT_EQ (store.getBaseFolder(), juce::File()) << label;
        EXPECT_EQ (store.getPresetsFolder(), juce::File()) << label;
        EXPECT_EQ (store.getNotificationsFile(), juce::File()) << label;
        EXPECT_EQ (store.getCustomSamplesFolder(), juce::File()) << label;

        auto settings = store.loadProductSettings();
        // Gives 0.75 up to 1.75 over the five rounds. The steps stay inside the limits of 0.5 and
        // 2.0 and are exact in binary, so plain equality works, and a value left from the round
        // before cannot pass.
        windowSize += 0.25;
        settings.windowSize = windowSize;
        // Saving counts as a success here although nothing is written to disk.
        EXPECT_TRUE (store.saveProductSettings (settings)) << label;
        EXPECT_TRUE (store.setMakerFlag (keys::leftHandedMouse, true)) << label;

        // A second store sees the values of the first, so the in-memory settings are shared within
        // the process and not held per object.
        SettingsStore other;
        EXPECT_EQ (other.loadProductSettings().windowSize, windowSize) << label;
        EXPECT_TRUE (other.loadMakerSettings().leftHandedMouse) << label;
    }

    ::setenv ("HOME", home.toRawUTF8(), 1);

    for (size_t i = 0; i < std::size (rootItems); ++i)
        EXPECT_EQ (rootItems[i].exists(), existedBefore[i]) << rootItems[i].getFullPathName();

    // A relative home must not be resolved against the current folder.
    EXPECT_FALSE (cwd.getChildFile ("relative-home").exists());
    EXPECT_TRUE (SettingsStore (juce::File ("/nowhere/Documents")).isInMemory());
    EXPECT_TRUE (SettingsStore (juce::File()).isInMemory());
    // Runs after HOME has been put back, so it needs a test environment whose home leads to a
    // usable documents folder.
    EXPECT_FALSE (SettingsStore().isInMemory());
}

TEST_F (SettingsStoreTest, ConcurrentSavesNeverLeaveAHalfWrittenFile)
{
    // Puts a complete payload in place before the writers start, so even the first read below has
    // something valid to find.
    SettingsStore (documents).setString ("Payload", juce::String::repeatedString ("a", 20000), true);

    // Counts the writers still at work; the reading loop ends when both have finished.
    std::atomic<int> running { 2 };
    const auto writer = [this, &running] (const char* letter)
    {
        SettingsStore store (documents);
        const auto payload = juce::String::repeatedString (letter, 20000);

        for (int i = 0; i < 150; ++i)
        {
            // Reloading takes in what the other writer saved last. The round number then stays in
            // memory until the payload's save writes both together.
            store.loadProductSettingsXml();
            store.setInt ("Round", i);
            store.setString ("Payload", payload, true);
        }

        --running;
    };

    std::thread first (writer, "b"), second (writer, "c");

    int reads = 0, incomplete = 0;

    while (running.load() > 0)
    {
        const auto element = parseFile (productFile);
        const auto payload = element != nullptr ? element->getStringAttribute ("Payload") : juce::String();

        // A whole payload has 20000 equal letters. Removing its first letter throughout must leave
        // nothing, so a mix of "b" and "c" from two saves counts as incomplete.
        if (element == nullptr || element->getTagName() != "Quorvel_GLOBAL_SETTINGS" || payload.length() != 20000
            || payload.removeCharacters (payload.substring (0, 1)).isNotEmpty())
            ++incomplete;

        ++reads;
    }

    first.join();
    second.join();
    // Without a single read the check for incomplete files would pass without having tested
    // anything.
    EXPECT_GT (reads, 0);
    EXPECT_EQ (incomplete, 0) << "of " << reads << " reads";

    juce::StringArray leftovers;
    for (const auto& entry : juce::RangedDirectoryIterator (productFile.getParentDirectory(), false, "*"))
        leftovers.add (entry.getFile().getFileName());

    // Lists the folder after both writers are done, so a temporary file that a save left behind
    // would show up by name.
    EXPECT_EQ (leftovers, juce::StringArray ("Quorvel.bvs")) << leftovers.joinIntoString (", ");
}
