// The places where the kit meets the system: the real-time mouse state and the external opener.
#include "GuiTestSupport.h"

#include <cstdlib>

using orvane::ExternalOpener;
using orvane::RealtimeModifiers;

namespace
{
class SeamTest : public guitest::GuiTest
{
protected:
    // Returns the folder seams/name in the home directory, creating it and any missing parents.
    // Calling it again with the same name gives the same folder with its contents kept.
    juce::File folder (const juce::String& name)
    {
        auto result = juce::File ("~").getChildFile ("seams").getChildFile (name);
        result.createDirectory();
        return result;
    }
};
} // namespace

TEST_F (SeamTest, RealtimeModifiersComeFromJuceUnlessReplaced)
{
    // Reads the real state twice in a row, so a key or button that changes between the two reads
    // would make them differ.
    EXPECT_EQ (RealtimeModifiers::get(), juce::ComponentPeer::getCurrentModifiersRealtime());

    {
        guitest::FakeRealtimeModifiers fake;
        fake.modifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
        EXPECT_TRUE (RealtimeModifiers::get().isRightButtonDown());

        {
            // Sources nest: this one hides the fake until the inner scope ends, and then the fake
            // must answer again, not JUCE. Only the end of the outer scope brings JUCE back.
            RealtimeModifiers::ScopedSource inner ([]
                                                   { return juce::ModifierKeys (juce::ModifierKeys::ctrlModifier); });
            EXPECT_TRUE (RealtimeModifiers::get().isCtrlDown());
        }

        EXPECT_TRUE (RealtimeModifiers::get().isRightButtonDown()) << "the outer source is back";
    }

    EXPECT_EQ (RealtimeModifiers::get(), juce::ComponentPeer::getCurrentModifiersRealtime());
}

// The result takes its keys from the state held now and its buttons from the event. For a
// left-handed user a right button becomes the left one, and a press without the right button gains
// it and loses the left. So shift and left held now, with left and ctrl in the event, give shift
// and left: ctrl was let go and does not count.
TEST_F (SeamTest, APressIsDecidedByItsOwnButtonsAndTheKeysHeldNow)
{
    using Keys = juce::ModifierKeys;
    constexpr auto left = Keys::leftButtonModifier;
    constexpr auto right = Keys::rightButtonModifier;
    constexpr auto middle = Keys::middleButtonModifier;
    constexpr auto shift = Keys::shiftModifier;
    constexpr auto ctrl = Keys::ctrlModifier;

    const struct
    {
        // Plain ints, because joining two flags with | gives an int and no longer a value of the
        // enum.
        int heldNow, ofTheEvent;
        bool leftHanded;
        int decided;
    } cases[] = {
        { 0, right, false, right }, // a quick right click: the button is up again
        { 0, left, false, left },
        { right, left, false, left },                       // the event's buttons, not the ones held now
        { shift | left, left | ctrl, false, shift | left }, // the keys held now, not the event's
        { 0, right, true, left },                           // left-handed: the right button presses
        { 0, left, true, right },                           // and the left one asks for the menu
        { 0, middle, true, middle | right },                // as does any press without the right button
        { ctrl, right, true, ctrl | left },
    };

    guitest::FakeRealtimeModifiers fake;
    juce::Component component;
    guitest::SyntheticMouse mouse (component);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.heldNow) + " " + juce::String (c.ofTheEvent)
                      + (c.leftHanded ? " left-handed" : ""));
        fake.modifiers = Keys (c.heldNow);
        // Compares all the raw flags at once, so a stray extra key or button fails the case as
        // surely as a missing one.
        EXPECT_EQ (RealtimeModifiers::getForPress (mouse.event ({}, Keys (c.ofTheEvent)), c.leftHanded).getRawFlags(),
                   c.decided);
    }
}

TEST_F (SeamTest, OpensAnExistingFolderAsOneArgument)
{
    // The name holds spaces, both kinds of quotes and two forms of command substitution, all of
    // which a shell would interpret. They must arrive unchanged.
    const auto target = folder ("Presets \"$(touch x)\" `id` 'q'");
    guitest::RecordingOpener opener;

    EXPECT_TRUE (ExternalOpener::openFolder (target));

    // Fatal, because the next line reads the first element, which an empty list does not have.
    ASSERT_EQ (opener.commands.size(), 1u);
    // The command is a list of program and path, never one joined string, so the spaces in the
    // path cannot split it into more arguments.
    EXPECT_EQ (opener.commands[0], juce::StringArray (juce::String ("xdg-open"), target.getFullPathName()));
}

TEST_F (SeamTest, RefusesWhatIsNotAnExistingFolder)
{
    guitest::RecordingOpener opener;
    const auto file = folder ("files").getChildFile ("a.bvp");
    file.replaceWithText ("x");

    EXPECT_FALSE (ExternalOpener::openFolder (file));
    // The helper creates "gone" itself; only its child "missing" does not exist. The next case is
    // a File with an empty path.
    EXPECT_FALSE (ExternalOpener::openFolder (folder ("gone").getChildFile ("missing")));
    EXPECT_FALSE (ExternalOpener::openFolder (juce::File()));
    // A refusal must come before the launcher is reached: returning false after trying would still
    // leave a command here.
    EXPECT_TRUE (opener.commands.empty());
}

TEST_F (SeamTest, ReportsALauncherThatFailed)
{
    // This opener notes the command but reports failure, and that result has to come back through
    // both functions. The two recorded commands show that neither was refused beforehand.
    guitest::RecordingOpener opener (false);
    EXPECT_FALSE (ExternalOpener::openFolder (folder ("any")));
    EXPECT_FALSE (ExternalOpener::openWebAddress ("https://example.com/"));
    EXPECT_EQ (opener.commands.size(), 2u);
}

TEST_F (SeamTest, OpensOnlyHttpsAddressesOfUrlSafeCharacters)
{
    // Pairs an address with whether it may be opened. The scheme must be https in lower case at
    // the very start, something other than a slash must follow it, and spaces, quotes, backquotes,
    // $, brackets, semicolons, pipes, line breaks and non-ASCII characters are refused.
    const std::pair<const char*, bool> addresses[] = {
        { "https://example.com", true },
        { "https://www.example.com/news/2024/item-7_a~b.html?id=12&lang=en#top", true },
        { "https://example.com/a%20b,c+d=e@f:8", true },
        { "http://example.com/", false },
        { "HTTPS://example.com/", false },
        { "https://", false },
        { "https:///etc/passwd", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { " https://example.com/", false },
        { "https://example.com/$(touch x)", false },
        { "https://example.com/`touch x`", false },
        { "https://example.com/\"; touch x; \"", false },
        { "https://example.com/'x'", false },
        { "https://example.com/a b", false },
        { "https://example.com/a\nb", false },
        { "https://example.com/a|b", false },
        { "https://example.com/\xc3\xa9", false },
    };

    for (const auto& [address, safe] : addresses)
    {
        // A new recorder per address, so the count below is 0 or 1 and not a running total.
        guitest::RecordingOpener opener;
        // The last address holds two bytes that form one non-ASCII character in UTF-8, so the text
        // has to be decoded as such.
        const auto text = juce::String::fromUTF8 (address);
        EXPECT_EQ (ExternalOpener::isSafeWebAddress (text), safe) << address;
        EXPECT_EQ (ExternalOpener::openWebAddress (text), safe) << address;
        EXPECT_EQ (opener.commands.size(), safe ? 1u : 0u) << address;

        // A plain condition and not a fatal check, so one address that fails does not hide the
        // results of those after it.
        if (safe && ! opener.commands.empty())
        {
            EXPECT_EQ (opener.commands[0], juce::StringArray (juce::String ("xdg-open"), text));
        }
    }
}

// The default launcher, with a stand-in xdg-open on PATH that only writes down its arguments.
TEST_F (SeamTest, DefaultLauncherStartsXdgOpenWithoutAShell)
{
    const auto bin = folder ("bin");
    const auto recorded = bin.getChildFile ("arguments");
    const auto stub = bin.getChildFile ("xdg-open");
    // The stub writes its argument count and first argument to a part file and then renames it.
    // The test waits for the final name, so it never reads a half-written file. The explicit "\n"
    // keeps carriage returns out of the script's first line, which would otherwise name no valid
    // interpreter.
    stub.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/arguments.part\"\n"
                          "mv \"$(dirname \"$0\")/arguments.part\" \"$(dirname \"$0\")/arguments\"\n",
                          false, false, "\n");
    ASSERT_TRUE (stub.setExecutePermission (true));

    const auto workFolder = folder ("work");
    const auto target = folder ("Presets $(touch pwned) `touch pwned2` \"; touch pwned3; \"");
    // The stub's folder goes in front of the old path instead of replacing it, because the script
    // itself still needs dirname and mv from there.
    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    const auto oldWorkFolder = juce::File::getCurrentWorkingDirectory();
    ::setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    workFolder.setAsCurrentWorkingDirectory();

    // The launcher may return before the stub has run, so the changed path and working folder stay
    // in place until the file appears. Both are restored before the first fatal check, which would
    // otherwise leave them changed for the tests that follow.
    const auto opened = ExternalOpener::openFolder (target);
    const auto finished = guitest::pumpUntil ([&] { return recorded.existsAsFile(); });

    ::setenv ("PATH", oldPath.toRawUTF8(), 1);
    oldWorkFolder.setAsCurrentWorkingDirectory();

    EXPECT_TRUE (opened);
    ASSERT_TRUE (finished);
    // The count 1 shows that the path, spaces and quotes included, came as a single argument; the
    // second line shows it came unaltered.
    EXPECT_EQ (recorded.loadFileAsString(), "1\n" + target.getFullPathName() + "\n");
    // A shell that ran one of the embedded touch commands would have left a file in this working
    // folder.
    EXPECT_EQ (workFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "nothing ran";

    for (const auto& name : { "pwned", "pwned2", "pwned3" })
        EXPECT_FALSE (target.getParentDirectory().getChildFile (name).exists()) << name;
}

TEST_F (SeamTest, DefaultLauncherReportsAMissingXdgOpen)
{
    // With this empty folder as the whole path, no xdg-open can be found. The target does exist,
    // so the false must come from the failed start and not from the check of the folder.
    const auto empty = folder ("emptybin");
    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ::setenv ("PATH", empty.getFullPathName().toRawUTF8(), 1);

    const auto opened = ExternalOpener::openFolder (folder ("target"));

    ::setenv ("PATH", oldPath.toRawUTF8(), 1);
    EXPECT_FALSE (opened);
}
