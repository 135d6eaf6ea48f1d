// Runs GoogleTest with JUCE initialised on the main thread, which becomes the message thread.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Tests keep their files under HOME; make sure it exists before anything resolves folders in it.
    if (auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {}); home.isNotEmpty())
        juce::File (home).createDirectory();

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
