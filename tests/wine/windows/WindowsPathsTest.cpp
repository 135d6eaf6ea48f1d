// The product's Windows roads as its Windows build takes them, run under Wine by the Linux
// build's Wine tests: presets in the common documents folder, the export, Delete through the
// recycle bin and the notifications request through WinINet. The Wine test gives the address of
// its loopback server in QUORVEL_NOTICES_ADDRESS and checks from outside what Wine did with the
// recycle bin and the request.
#include "NotificationProtocol.h"
#include "ProcessorTestSupport.h"
#include "SettingsStore.h"
#include "Trash.h"

#include <gtest/gtest.h>

using namespace quorvel::testing;

namespace
{
/** The common documents folder as Windows names it, lower-cased. */
juce::String commonDocuments()
{
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getFullPathName().toLowerCase();
}
} // namespace

TEST (WindowsPaths, ThePresetsFolderIsInTheCommonDocuments)
{
    EXPECT_EQ (commonDocuments(), "c:\\users\\public\\documents");
    EXPECT_EQ (SettingsStore().getPresetsFolder().getFullPathName().toLowerCase(),
               commonDocuments() + "\\brevantic\\presets\\quorvel");
}

TEST (WindowsPaths, APresetSavedInTheCommonDocumentsLoadsIntoAnotherInstance)
{
    const auto preset = SettingsStore().getPresetsFolder().getChildFile ("Windows Claps.bvp");
    auto saving = makePreparedProcessor();
    setParameter (*saving, decay, 0.8f);
    setParameter (*saving, repetitionsAmount, 0.5f);
    ASSERT_EQ (saving->savePreset (preset.getFullPathName()), juce::String());
    ASSERT_TRUE (preset.existsAsFile());
    EXPECT_TRUE (preset.loadFileAsString().contains ("\r\n")) << "Windows line ends";

    auto loading = makePreparedProcessor();
    loading->loadPreset (preset.getFullPathName());
    EXPECT_NEAR (loading->getParameters()[decay]->getValue(), 0.8f, 1.0e-6f);
    EXPECT_NEAR (loading->getParameters()[repetitionsAmount]->getValue(), 0.5f, 1.0e-6f);
}

TEST (WindowsPaths, TheExportWritesAReadableWavInTheCommonDocuments)
{
    const auto wav = juce::File (commonDocuments()).getChildFile ("Export").getChildFile ("clap.wav");
    wav.getParentDirectory().createDirectory();
    auto processor = makePreparedProcessor (44100.0);
    setParameter (*processor, decay, 0.0f);
    setParameter (*processor, source, 1.0f); // "808"

    ASSERT_TRUE (processor->startExport (wav.getFullPathName()));
    processor->waitForExport();
    ASSERT_TRUE (processor->didLastExportSucceed());

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::FileInputStream (wav), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->lengthInSamples, QuorvelProcessor::getExportLength (44100.0, 0.0f));

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);
}

TEST (WindowsPaths, DeleteMovesThePresetToTheRecycleBin)
{
    const auto preset = SettingsStore().getPresetsFolder().getChildFile ("Recycled Claps.bvp");
    ASSERT_EQ (makePreparedProcessor()->savePreset (preset.getFullPathName()), juce::String());

    EXPECT_TRUE (orvane::Trash::moveToTrash (preset));
    EXPECT_FALSE (preset.exists());
    EXPECT_FALSE (orvane::Trash::moveToTrash (preset)) << "nothing is left to move";
}

TEST (WindowsPaths, NotificationsAskTheLoopbackServerThroughWinInet)
{
    // Every processor of this build asks a loopback port alone.
    EXPECT_TRUE (orvane::PluginNotifications::getDefaultBaseAddress().startsWith ("http://127.0.0.1:"));

    const auto address = juce::SystemStats::getEnvironmentVariable ("QUORVEL_NOTICES_ADDRESS", {});
    ASSERT_TRUE (address.startsWith ("http://127.0.0.1:")) << "the Wine test gives its loopback server";

    const auto documents = juce::File (commonDocuments()).getChildFile ("Notices");
    orvane::PluginNotifications::Options options;
    options.baseAddress = address;
    options.documentsFolder = documents;
    orvane::PluginNotifications notifications (orvane::notices::productIdentifier, options);
    notifications.checkAndStart (true);

    ASSERT_TRUE (notifications.waitForFetch (20000));
    ASSERT_EQ (notifications.getNumNotifications(), 1);
    EXPECT_EQ (notifications.getNotifications()[0].title, "New Version Available: v.1.6.0");
    EXPECT_TRUE (SettingsStore (documents).getNotificationsFile().loadFileAsString().contains ("1.6.0"));
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
