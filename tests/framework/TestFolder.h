#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

/** An empty folder of the running test's own below HOME; tests of one binary may run at the same time. */
inline juce::File testFolder (const char* area)
{
    const auto folder = juce::File ("~").getChildFile (area).getChildFile (
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}
