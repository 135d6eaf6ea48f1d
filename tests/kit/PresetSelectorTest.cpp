/*
 * Runs the preset selector against real files: tests write presets and links, let the selector
 * scan them, then compare the menu as text, the item ids, the shown label and the number of change
 * messages. Ids count from 1 in menu order and are given anew at each build, so a number is valid
 * only for the tree its test made. The selected id, the label and the menu can part for a while,
 * for example during a deferred rebuild, and several tests pin down exactly when. Change messages
 * are counted after the message loop has run.
 */
#include "ComboboxSubmenu.h"
#include "GuiTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using orvane::ComboboxSubmenu;

namespace
{
// Each test starts with both folders empty. The change counter is declared after the selector it
// listens to, so it is destroyed first.
class PresetSelectorTest : public guitest::GuiTest
{
protected:
    PresetSelectorTest()
    {
        // Deleting before creating drops whatever an earlier test left behind, which would
        // otherwise shift the ids.
        presets.deleteRecursively();
        presets.createDirectory();
        outside.deleteRecursively();
        outside.createDirectory();
    }

    // Creates the parent folders as needed, so a nested path can be given in one go. The listing
    // goes by file name; other tests list files that hold "x" or nothing at all.
    juce::File preset (const juce::String& relativePath)
    {
        const auto file = presets.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<Quorvel_SETTINGS/>");
        return file;
    }

    void link (const juce::File& target, const juce::String& relativeLinkPath)
    {
        // The target is what the link points to and the argument is where the link is made. A
        // failed ASSERT leaves this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE (target.createSymbolicLink (presets.getChildFile (relativeLinkPath), true)) << relativeLinkPath;
    }

    // Mixed case, natural order, an empty folder, nesting, links (one out of the tree, two back into it).
    void makeTree()
    {
        // The upper-case and mixed-case extensions must be listed and notes.txt must not. "Snare
        // 1.5 mix" has a dot inside its name that must survive when the extension is cut.
        preset ("B.bvp");
        preset ("a.bvp");
        preset ("X.BVP");
        preset ("Snare 1.5 mix.bvp");
        preset ("notes.txt");
        preset ("Drums/Kick 10.bvp");
        preset ("Drums/Kick 2.bvp");
        preset ("Drums/kick 3.Bvp");
        presets.getChildFile ("Empty").createDirectory();
        preset ("FX/Hit.bvp");
        preset ("FX/Long/Tail.bvp");
        outside.getChildFile ("Clap.bvp").replaceWithText ("<Quorvel_SETTINGS/>");
        // In the menu this link bears the name of its target, SharedPresets. The two links after
        // it lead back into folders already listed and get no entry at all.
        link (outside, "Shared");
        link (presets, "Drums/Loop");
        link (presets.getChildFile ("FX"), "FX/Long/Back");
    }

    juce::String path (const juce::String& relativePath) const
    {
        return presets.getChildFile (relativePath).getFullPathName();
    }

    // Returns the running total, not the number since the last call; tests that want a fresh count
    // set changes.count to 0 after pumping.
    int changesAfterPump()
    {
        guitest::pumpMessages (30);
        return changes.count;
    }

    const juce::File presets { SettingsStore().getPresetsFolder() };
    const juce::File outside { juce::File ("~").getChildFile ("SharedPresets") };
    ComboboxSubmenu selector;
    guitest::ChangeCounter changes { selector };
};

// JUCE greys out an empty submenu.
const juce::String treeMenu = "Drums >\n"
                              "  Kick 2 [1]\n"
                              "  kick 3 [2]\n"
                              "  Kick 10 [3]\n"
                              "Empty > (disabled)\n"
                              "FX >\n"
                              "  Long >\n"
                              "    Tail [4]\n"
                              "  Hit [5]\n"
                              "SharedPresets >\n"
                              "  Clap [6]\n"
                              "a [7]\n"
                              "B [8]\n"
                              "Snare 1.5 mix [9]\n"
                              "X [10]\n"
                              "---\n"
                              "Open presets folder [99999]";
} // namespace

//==============================================================================
TEST_F (PresetSelectorTest, ListsThePresetTreeDepthFirstInNaturalOrder)
{
    makeTree();
    selector.rebuildMenu (false);

    EXPECT_EQ (guitest::describeMenu (selector.getMenu()), treeMenu);
    // The next free id is one past the last preset. Folder headings use up no id, and the open
    // item has a fixed one outside the sequence.
    EXPECT_EQ (selector.getNextId(), 11);
    EXPECT_EQ (changesAfterPump(), 0) << "building tells no one";
}

TEST_F (PresetSelectorTest, AFolderWithoutPresetsGivesOnlyTheOpenItem)
{
    selector.rebuildMenu (false);
    EXPECT_EQ (guitest::describeMenu (selector.getMenu()), "Open presets folder [99999]")
        << "JUCE adds no separator to an empty menu";
    EXPECT_EQ (selector.getNextId(), 1);

    // With no presets there is nowhere to step to: both directions must end with an empty label
    // and path.
    selector.selectNext();
    EXPECT_EQ (selector.getShownText(), "");
    EXPECT_EQ (selector.getCurrentPresetPath(), "");
    selector.selectPrevious();
    EXPECT_EQ (selector.getShownText(), "");
    // A lower bound, since JUCE may merge change messages sent before the loop runs into one
    // callback.
    EXPECT_GE (changesAfterPump(), 1);
}

TEST_F (PresetSelectorTest, NextAndPreviousWrapAround)
{
    makeTree();

    struct Step
    {
        int from;
        bool next;
        int expected;
        const char* shown;
    };

    // The ends wrap, 10 to 1 and 1 to 10. Steps also cross folder borders: 4 to 5 leaves Long for
    // its parent folder, and 6 to 5 goes from SharedPresets back into FX.
    const Step steps[] = {
        { 10, true, 1, "Kick 2" }, { 1, false, 10, "X" }, { 4, true, 5, "Hit" },
        { 0, true, 1, "Kick 2" },  { 0, false, 10, "X" }, { 6, false, 5, "Hit" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.from) + (step.next ? " next" : " previous"));
        selector.selectItem (step.from);

        // Id 0 is the state with no preset chosen and an empty label. From there next takes the
        // first preset and previous the last.
        if (step.from == 0)
            selector.setShownPreset ({}, false, false);

        step.next ? selector.selectNext() : selector.selectPrevious();
        EXPECT_EQ (selector.getCurrentId(), step.expected);
        EXPECT_EQ (selector.getShownText(), step.shown);
        EXPECT_TRUE (guitest::findMenuItem (selector.getMenu(), step.shown)->isTicked);
    }

    EXPECT_GE (changesAfterPump(), 1);
}

TEST_F (PresetSelectorTest, SelectionShowsThePresetAndTellsTheListeners)
{
    makeTree();
    selector.selectItem (3);

    EXPECT_EQ (selector.getShownText(), "Kick 10") << "a fresh selector builds before it looks the id up";
    EXPECT_EQ (selector.getCurrentPresetPath(), path ("Drums/Kick 10.bvp"));
    EXPECT_EQ (changesAfterPump(), 1);

    // The tree ends at id 10, so 42 has no preset: label and path are emptied rather than kept
    // from the selection before.
    selector.selectItem (42);
    EXPECT_EQ (selector.getShownText(), "");
    EXPECT_EQ (selector.getCurrentPresetPath(), "");
    EXPECT_EQ (changesAfterPump(), 2) << "an id without a preset still tells the listeners";
}

TEST_F (PresetSelectorTest, SelectionSeesPresetsAddedSinceTheLastBuild)
{
    // At first b is alone and has id 1. The later a.bvp sorts ahead of it, so after the rebuild id
    // 1 means a; the selector has to find b again by its file and not by its old number.
    preset ("b.bvp");
    selector.selectItem (1);
    preset ("a.bvp");

    // The step is taken on the menu the user saw (one preset, so back to b), then b gets its new id.
    selector.selectNext();
    EXPECT_EQ (selector.getShownText(), "b");
    EXPECT_EQ (selector.getCurrentId(), 2);
    EXPECT_EQ (guitest::describeMenu (selector.getMenu()), "a [1]\nb [2] *\n---\nOpen presets folder [99999]");
}

TEST_F (PresetSelectorTest, DeferredRebuildForgetsTheIdAtOnceAndListsLater)
{
    preset ("a.bvp");
    preset ("b.bvp");
    selector.selectItem (2);
    preset ("c.bvp");

    // A deferred rebuild drops the id at once, since it may be wrong in the coming list, but
    // leaves the label and the old menu in place until the new list is ready.
    selector.rebuildMenu (true);
    EXPECT_EQ (selector.getCurrentId(), -1);
    EXPECT_EQ (selector.getShownText(), "b") << "the label keeps its text";
    EXPECT_EQ (guitest::findMenuItem (selector.getMenu(), "c"), nullptr);

    // Waits for the new file to turn up, for the selector's own delay plus two seconds of slack on
    // a slow machine.
    ASSERT_TRUE (guitest::pumpUntil ([this] { return guitest::findMenuItem (selector.getMenu(), "c") != nullptr; },
                                     ComboboxSubmenu::deferredRebuildMilliseconds + 2000));
    changes.count = 0;

    selector.rebuildMenu (true);
    // The step counts on from -1 and so reaches 0, not the first preset; the step after it reaches
    // 1, which is a.
    selector.selectNext();
    EXPECT_EQ (selector.getShownText(), "") << "id 0 has no preset";
    EXPECT_EQ (selector.getCurrentPresetPath(), "");
    EXPECT_EQ (changesAfterPump(), 1);

    selector.selectNext();
    EXPECT_EQ (selector.getShownText(), "a");
}

TEST_F (PresetSelectorTest, OpenPresetsFolderOpensItAsOneArgumentAndChangesNothing)
{
    makeTree();
    selector.selectItem (5);
    // Delivers the message from selecting item 5 before the count is reset; otherwise it would be
    // counted against the open item.
    guitest::pumpMessages (30);
    changes.count = 0;
    guitest::RecordingOpener opener;

    // The open item is an action and not a selection, so the current preset, the label and the
    // listeners must be left alone.
    selector.selectItem (ComboboxSubmenu::openFolderId);

    ASSERT_EQ (opener.commands.size(), 1u);
    EXPECT_EQ (opener.commands[0], juce::StringArray (juce::String ("xdg-open"), presets.getFullPathName()));
    EXPECT_EQ (selector.getShownText(), "Hit");
    EXPECT_EQ (selector.getCurrentId(), 5);
    EXPECT_EQ (changesAfterPump(), 0);
}

TEST_F (PresetSelectorTest, AFolderNameThatLooksLikeACommandIsOnlyEverAnArgument)
{
    // Spaces, quotes and shell syntax in one name. The check below wants the path whole, as a
    // single element after the program name, with nothing split, quoted or expanded.
    const auto hostile = juce::File ("~").getChildFile ("Presets $(touch x) `touch y` \"; touch z; \"");
    hostile.createDirectory();
    hostile.getChildFile ("Safe.bvp").replaceWithText ("x");
    // The override replaces the presets folder both for the listing and for the folder that the
    // open item opens.
    selector.rootFolderOverride = hostile.getFullPathName();
    guitest::RecordingOpener opener;

    selector.selectItem (1);
    EXPECT_EQ (selector.getShownText(), "Safe");
    selector.selectItem (ComboboxSubmenu::openFolderId);

    ASSERT_EQ (opener.commands.size(), 1u);
    EXPECT_EQ (opener.commands[0], juce::StringArray (juce::String ("xdg-open"), hostile.getFullPathName()));
}

//==============================================================================
namespace
{
/** Folders outside the presets folder, each holding one preset and links to others, with one
    link to the first from the presets folder. */
class LinkedFolders
{
public:
    // Makes d0, d1 and so on, each with its own p0.bvp, p1.bvp. The folder is added to the vector
    // first because presetOf looks it up there.
    LinkedFolders (const juce::File& outside, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            folders.push_back (outside.getChildFile ("d" + juce::String (i)));
            folders.back().createDirectory();
            presetOf (i).replaceWithText ("<Quorvel_SETTINGS/>");
        }
    }

    juce::File presetOf (int index) const
    {
        return folders[(size_t) index].getChildFile ("p" + juce::String (index) + ".bvp");
    }

    // Puts the link inside the folder "from" and points it at "to". Both must be indices below the
    // count given to the constructor.
    bool link (int from, int to, const juce::String& name) const
    {
        return folders[(size_t) to].createSymbolicLink (folders[(size_t) from].getChildFile (name), true);
    }

    std::vector<juce::File> folders;
};

/** Every preset path the menu lists, in id order. */
juce::StringArray listedPaths (ComboboxSubmenu& selector)
{
    juce::StringArray paths;

    // Goes through the ids by selecting each one, so it moves the selection, sends change messages
    // and leaves the last preset selected. It relies on the ids having no gaps and on the files
    // staying as they were.
    for (int id = 1; id < selector.getNextId(); ++id)
    {
        selector.selectItem (id);
        paths.add (selector.getCurrentPresetPath());
    }

    return paths;
}
} // namespace

TEST_F (PresetSelectorTest, LinkedFoldersAreEachListedOnceHoweverManyRoadsLeadThere)
{
    struct Shape
    {
        const char* name;
        int folders;
        bool mesh; // every folder links to every other; else a chain with two links to the next
    };

    // Both shapes have few folders but a huge number of roads: the chain doubles them at each
    // link, and the mesh has 9 times 8 links, with cycles between all its folders.
    for (const auto& shape : { Shape { "chain", 19, false }, Shape { "mesh", 9, true } })
    {
        SCOPED_TRACE (shape.name);
        // Both shapes use the names d0, d1 and so on, so links from the chain would otherwise
        // remain in the mesh.
        outside.deleteRecursively();
        presets.deleteRecursively();
        presets.createDirectory();
        const LinkedFolders tree (outside, shape.folders);

        for (int from = 0; from < shape.folders; ++from)
        {
            // The last folder of the chain has no next one and gets no links.
            if (! shape.mesh && from + 1 < shape.folders)
            {
                ASSERT_TRUE (tree.link (from, from + 1, "a"));
                ASSERT_TRUE (tree.link (from, from + 1, "b"));
            }

            // The shape is tested in the loop condition, so for a chain this loop does not run at
            // all.
            for (int to = 0; shape.mesh && to < shape.folders; ++to)
                if (to != from)
                {
                    ASSERT_TRUE (tree.link (from, to, "to " + juce::String (to)));
                }
        }

        // The one way in: the other folders can be reached only by following links from the first.
        link (tree.folders[0], "Linked");
        selector.rebuildMenu (false);

        // Before, a chain listed its last folder once for every road to it: 2^18 times.
        ASSERT_EQ (selector.getNextId(), shape.folders + 1) << guitest::describeMenu (selector.getMenu());
        auto paths = listedPaths (selector);
        // The id count already equals the folder count. If it still does without duplicates, and
        // each expected path is found, then each preset is listed exactly once.
        paths.removeDuplicates (false);
        EXPECT_EQ (paths.size(), shape.folders);

        // The expected paths are those of the real folders, so a preset reached through links must
        // be reported under its target's path and not the link's.
        for (int i = 0; i < shape.folders; ++i)
            EXPECT_TRUE (paths.contains (tree.presetOf (i).getFullPathName())) << i;
    }
}

TEST_F (PresetSelectorTest, NamesThatAreNotUtf8AreLeftOut)
{
    // Decoded leniently, C0 AF reads as '/': "a\xc0\xafb.bvp" would show and load as a/b.
    const auto raw = presets.getFullPathName().toStdString();
    // Made with plain system calls on a std::string, so the bytes reach the disk unchanged instead
    // of passing through JUCE's text type.
    ASSERT_EQ (::mkdir ((raw + "/\xc0\xaf").c_str(), 0700), 0);

    // The cases are an overlong slash, a byte that never occurs in UTF-8, an encoded surrogate,
    // and a valid file name inside a folder whose name is not valid. The first literal is split
    // because the b after \xaf would be read as another hex digit.
    for (const auto* name : { "/a\xc0\xaf" "b.bvp", "/\xff.bvp", "/\xed\xa0\x80.bvp", "/\xc0\xaf/x.bvp" })
    {
        const auto fd = ::open ((raw + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE (fd, 0) << name;
        ::close (fd);
    }

    // Valid names beyond ASCII must still be listed. As the only entry it has id 1, which also
    // shows that the skipped names used up no ids.
    preset (juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9.bvp"));
    selector.rebuildMenu (false);

    EXPECT_EQ (guitest::describeMenu (selector.getMenu()),
               juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9 [1]\n---\nOpen presets folder [99999]"));
}

TEST_F (PresetSelectorTest, ABuildEndsWithWhatItHasAfterItsEntryBudget)
{
    const auto crowded = presets.getChildFile ("Crowded");
    crowded.createDirectory();

    // Fifty files more than the selector will scan, so the build must stop inside this folder or
    // before it.
    for (int i = 0; i < ComboboxSubmenu::maximumScannedEntries + 50; ++i)
        ASSERT_TRUE (crowded.getChildFile ("p" + juce::String (i) + ".bvp").create().wasOk());

    // Whether this preset is listed is left open; the checks ask only for some presets, no more
    // than the budget, and a menu that is still completed with its open item.
    preset ("After/Late.bvp");
    selector.rebuildMenu (false);

    EXPECT_GT (selector.getNextId(), 1);
    EXPECT_LE (selector.getNextId() - 1, ComboboxSubmenu::maximumScannedEntries);
    EXPECT_NE (guitest::findMenuItem (selector.getMenu(), "Open presets folder"), nullptr);
}

//==============================================================================
TEST_F (PresetSelectorTest, ShownPresetOfAFreshSelectorIsTickedAndSteppedFrom)
{
    makeTree();
    // Nothing has been built yet, so showing a preset has to build the menu first in order to find
    // its id, 3. That id is also where the next step starts, which leads to 4, Tail.
    selector.setShownPreset (path ("Drums/Kick 10.bvp"), false, false);

    EXPECT_EQ (selector.getShownText(), "Kick 10");
    EXPECT_EQ (selector.getCurrentId(), 3);
    EXPECT_TRUE (guitest::findMenuItem (selector.getMenu(), "Drums > Kick 10")->isTicked);
    EXPECT_EQ (changesAfterPump(), 0) << "showing is not selecting";

    selector.selectNext();
    EXPECT_EQ (selector.getShownText(), "Tail");
}

TEST_F (PresetSelectorTest, ShownPresetRules)
{
    makeTree();
    selector.selectItem (7);

    struct Case
    {
        juce::String path;
        bool showRawText;
        const char* shown;
        int id;
    };

    // The cases build on each other, so their order matters. Init resets the id from 7 to 0, Hit
    // sets it to 5, and the following ones match no entry, or ask for the raw text, and change the
    // label while 5 stays. "drums/kick 10.bvp" shows that paths are matched with case, and the
    // last case finds id 10 again.
    const Case cases[] = {
        { "Init", false, "Init", 0 }, // no Init.bvp
        { path ("FX/Hit.bvp"), false, "Hit", 5 },
        { path ("Snare 1.5 mix.bvp"), true, nullptr, 5 },
        { path ("Gone.bvp"), false, "Gone", 5 },
        { path ("drums/kick 10.bvp"), false, "kick 10", 5 },
        { "C:\\Users\\Someone\\Documents\\Brevantic\\Presets\\Quorvel\\Old.bvp", false, "Old", 5 },
        { path ("Drums"), false, "Drums", 5 },
        { {}, false, "", 5 },
        { "relative/Thing.bvp", false, "Thing", 5 },
        { path ("X.BVP"), false, "X", 10 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        selector.setShownPreset (c.path, c.showRawText, false);
        // A null name means that the label must show the path itself, unshortened.
        EXPECT_EQ (selector.getShownText(), c.shown != nullptr ? juce::String (c.shown) : c.path);
        EXPECT_EQ (selector.getCurrentId(), c.id);
    }
}

TEST_F (PresetSelectorTest, InitTicksTheInitPresetsOwnEntry)
{
    makeTree();
    preset ("Drums/Init.bvp"); // not the one the processor applies
    // "Init" is a name and not a path. It stands for Init.bvp directly in the presets folder, so
    // the one under Drums must not be taken for it.
    selector.setShownPreset ("Init", false, false);
    EXPECT_EQ (selector.getShownText(), "Init");
    EXPECT_EQ (selector.getCurrentId(), 0) << "no Init.bvp in the presets folder";
    EXPECT_EQ (selector.getCurrentPresetPath(), "");
    EXPECT_FALSE (guitest::describeMenu (selector.getMenu()).contains ("*")) << "nothing ticked";

    const auto init = preset ("Init.bvp");
    // The new file is not in the built menu, and the last argument of the next call, false, asks
    // for no rebuild there.
    selector.rebuildMenu (false);
    selector.setShownPreset ("Init", false, false);
    EXPECT_EQ (selector.getCurrentPresetPath(), init.getFullPathName());
    // The line break before the name ties the match to the top level, since entries in folders are
    // indented.
    EXPECT_TRUE (guitest::describeMenu (selector.getMenu())
                     .contains ("\nInit [" + juce::String (selector.getCurrentId()) + "] *\n"))
        << guitest::describeMenu (selector.getMenu());
    EXPECT_FALSE (guitest::findMenuItem (selector.getMenu(), "Drums > Init")->isTicked);
    EXPECT_FALSE (guitest::findMenuItem (selector.getMenu(), "Drums > Kick 2")->isTicked) << "id 1";

    // The top level now reads a, B, Init, Snare 1.5 mix, so the next preset shows that the step
    // began at the ticked entry.
    selector.selectNext();
    EXPECT_EQ (selector.getShownText(), "Snare 1.5 mix") << "steps from the Init preset";
}

TEST_F (PresetSelectorTest, SavedPresetIsListedAndTickedAtOnce)
{
    preset ("a.bvp");
    selector.setShownPreset (path ("a.bvp"), false, false);
    const auto saved = preset ("Drums/New.bvp");

    // The last argument asks for a rebuild first. The menu was built before this file was saved,
    // so without it the path would match no entry.
    selector.setShownPreset (saved.getFullPathName(), false, true);
    EXPECT_EQ (selector.getShownText(), "New");
    EXPECT_EQ (selector.getCurrentPresetPath(), saved.getFullPathName());
}

//==============================================================================
TEST_F (PresetSelectorTest, DisplayNamesAndOrder)
{
    // The extension starts at the last dot, unless that dot begins the name, as in .hidden. Both
    // kinds of slash end a folder part, so paths from another platform work too.
    const std::pair<const char*, const char*> names[] = {
        { "/p/Snare 1.5 mix.bvp", "Snare 1.5 mix" },
        { "/p/q/Kick.bvp", "Kick" },
        { "C:\\p\\Kick.bvp", "Kick" },
        { "/p/.hidden", ".hidden" },
        { "/p/noext", "noext" },
        { "/p/b.", "b" },
        { "plain.bvp", "plain" },
        { "plain", "plain" },
        { "", "" },
    };

    for (const auto& [path, name] : names)
        EXPECT_EQ (ComboboxSubmenu::getDisplayName (path), name) << path;

    // Only the file names are compared, with digits read as numbers, so 2 comes before 10 although
    // /z sorts after /a. Case is ignored, and names that differ in nothing else compare as equal.
    EXPECT_LT (ComboboxSubmenu::compareFileNames ("/z/Kick 2.bvp", "/a/Kick 10.bvp"), 0) << "folders do not count";
    EXPECT_LT (ComboboxSubmenu::compareFileNames ("/p/a.bvp", "/p/B.bvp"), 0);
    EXPECT_EQ (ComboboxSubmenu::compareFileNames ("/p/KICK.bvp", "/q/kick.bvp"), 0);
}

TEST_F (PresetSelectorTest, KitOptionsLeaveOutFoldersAndListSeveralRoots)
{
    makeTree();
    // "fx" does not remove FX, so names are excluded with case. Empty goes because of the other
    // option, and the ids close up: Tail moves from 4 to 1.
    selector.excludedFolderNames = { "Drums", "fx" };
    selector.skipFoldersWithoutPresets = true;
    selector.rebuildMenu (false);

    EXPECT_EQ (guitest::describeMenu (selector.getMenu()),
               "FX >\n  Long >\n    Tail [1]\n  Hit [2]\nSharedPresets >\n  Clap [3]\na [4]\nB [5]\n"
               "Snare 1.5 mix [6]\nX [7]\n---\nOpen presets folder [99999]");

    selector.excludedFolderNames.clear();
    selector.skipFoldersWithoutPresets = false;
    // With a list of roots their contents stand side by side with no heading for the root itself,
    // and the ids run on from one root to the next.
    selector.folderList = { outside.getFullPathName(), path ("FX") };
    selector.rebuildMenu (false);
    EXPECT_EQ (guitest::describeMenu (selector.getMenu()),
               "Clap [1]\nLong >\n  Tail [2]\nHit [3]\n---\nOpen presets folder [99999]");
}

TEST_F (PresetSelectorTest, ClickActionRunsInsteadOfTheMenu)
{
    int clicks = 0;
    selector.clickAction = [&clicks]
    {
        ++clicks;
    };
    guitest::SyntheticMouse (selector).click ({ 3.0f, 3.0f });

    EXPECT_EQ (clicks, 1);
    // The action replaces the whole click, so not even the folder scan takes place.
    EXPECT_FALSE (selector.isMenuBuilt());
}

TEST_F (PresetSelectorTest, AClickWithoutADisplayShowsNoMenu)
{
    // A precondition: with a display attached the click could open a real menu, and the checks
    // below would mean nothing.
    ASSERT_EQ (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "a headless test";
    makeTree();
    selector.setSize (180, 24);

    // JUCE's menu window would look up the missing display and crash.
    guitest::SyntheticMouse (selector).click ({ 3.0f, 3.0f });
    guitest::pumpMessages (30);

    // The call returns true if it had a menu to close, so false shows that none was open.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (changes.count, 0);
}

TEST_F (PresetSelectorTest, MenuOptionsFollowTheSelector)
{
    // Sized before the options are asked for: the selector's width becomes the menu's least width
    // and its height the height of an item.
    selector.setSize (180, 24);
    const auto options = selector.getMenuOptions();

    EXPECT_EQ (options.getTargetComponent(), &selector);
    EXPECT_EQ (options.getMinimumWidth(), 180);
    EXPECT_EQ (options.getMaximumNumColumns(), 2);
    EXPECT_EQ (options.getStandardItemHeight(), 24);
}

TEST_F (PresetSelectorTest, LabelTakesTheMenuLookAndFeel)
{
    juce::LookAndFeel_V4 lookAndFeel;
    selector.setMenuLookAndFeel (&lookAndFeel);

    ASSERT_EQ (selector.getNumChildComponents(), 1);
    EXPECT_EQ (&selector.getChildComponent (0)->getLookAndFeel(), &lookAndFeel);
    // The look-and-feel is local and dies before the fixture's selector, so it must be detached
    // here; JUCE does not keep it alive for the components that use it.
    selector.setMenuLookAndFeel (nullptr);
}
