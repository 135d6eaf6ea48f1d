// Runs GoogleTest with JUCE initialised on the main thread, which becomes the message thread.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

int main (int argc, char** argv)
{
    // CTest runs each test of a binary in a process of its own, in parallel: every process gets a
    // home folder of its own below the binary's, so settings, presets and scratch files never meet.
    // The folder is in the build tree whoever starts the binary (CTest, the test discovery during
    // the build, a developer), so no run ever touches the real home.
    const auto own = juce::File (QUORVEL_TEST_HOME).getChildFile ("run-" + juce::String ((int) ::getpid()));
    own.deleteRecursively();
    own.getChildFile (".config").createDirectory();
    ::setenv ("HOME", own.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", own.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    // Without DISPLAY, JUCE opens ":0" whenever one exists (a desktop, or another test's X server):
    // a display that cannot be opened keeps the headless tests headless on any machine.
    ::setenv ("DISPLAY", ":-1", 0);

    // Requests of tests go to the loopback address alone, never through a proxy of the environment.
    ::setenv ("no_proxy", "*", 1);
    ::setenv ("NO_PROXY", "*", 1);

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
