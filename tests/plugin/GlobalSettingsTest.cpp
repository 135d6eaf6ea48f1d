/*
 * Writes settings files to disk, builds processors from them and checks what was loaded and what a
 * save puts back. A processor reads its settings while it is constructed, so the file must be in
 * place, or deleted, before the processor is made. The tests share the same file locations, which
 * is why several of them delete the product file when they end. SettingsStore serves both to find
 * the files and to read saved values back from disk.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/inotify.h>
#include <unistd.h>

using namespace quorvel::testing;

namespace
{
void writeProductSettings (const juce::String& attributes)
{
    const auto file = SettingsStore().getProductSettingsFile();
    // On a first run the folder may not exist yet, and writing the file does not create it.
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Quorvel_GLOBAL_SETTINGS " + attributes
                          + "/>\r\n");
}
} // namespace

TEST (GlobalSettings, PlaySettingsAreReadAtStartOnlyWhenGlobal)
{
    const juce::String playSettings =
        "Tuned=\"1\" Velocity=\"1\" Dynamic=\"2x\" OneShot=\"0\" RoundRobin=\"0\" WindowSize=\"5\"";

    writeProductSettings (playSettings + " UseGlobalSettings=\"0\"");
    {
        auto owner = std::make_unique<QuorvelProcessor>();
        auto& processor = *owner;
        EXPECT_FALSE (processor.isUsingGlobalSettings());
        EXPECT_FALSE (processor.isTuned());
        EXPECT_FALSE (processor.isVelocityEnabled());
        EXPECT_EQ (processor.getVelocityCurve(), 0);
        EXPECT_TRUE (processor.isOneShot());
        EXPECT_TRUE (processor.isRoundRobin());
        // WindowSize is taken even with UseGlobalSettings at 0, but 5 is limited to 2.0. The play
        // settings checked above keep their starting values.
        EXPECT_EQ (processor.windowSize, 2.0);
    }

    writeProductSettings (playSettings + " UseGlobalSettings=\"1\"");
    {
        auto owner = std::make_unique<QuorvelProcessor>();
        auto& processor = *owner;
        EXPECT_TRUE (processor.isUsingGlobalSettings());
        EXPECT_TRUE (processor.isTuned());
        EXPECT_TRUE (processor.isVelocityEnabled());
        // "2x" is read by its leading digit and gives curve 2.
        EXPECT_EQ (processor.getVelocityCurve(), 2);
        EXPECT_FALSE (processor.isOneShot());
        EXPECT_FALSE (processor.isRoundRobin());

        // The voices built after the settings were read carry all five play settings: with
        // round robin off, every main-layer note plays the first sample.
        auto* mainLayer = processor.getSynth (6, 0);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        // Three notes in a row would move on to other samples if round robin were still on.
        for (int i = 0; i < 3; ++i)
            render (processor, 512, { { 0, 60, 100 } });
        for (int v = 0; v < mainLayer->getNumVoices(); ++v)
            if (auto sound = mainLayer->getVoice (v)->getCurrentlyPlayingSound())
            {
                EXPECT_EQ (dynamic_cast<orvane::ClapSound*> (sound.get())->getName(), "clap1");
            }
    }

    SettingsStore().getProductSettingsFile().deleteFile();
}

TEST (GlobalSettings, BrokenNumbersLoadAsTheStoreLimitsAndSaveClean)
{
    // One set of odd attributes, the values a processor must load from it and the exact text a
    // save must write. Numbers that are not finite fall back to 1.0 for the window size and 0 for
    // brightness and contrast, while finite ones are brought into range. So a contrast of -inf
    // gives 0.0, but -3 gives the lower limit of -0.5. Dynamic is held between 0 and 2: 99999
    // becomes 2 and -4 becomes 0.
    struct Case
    {
        const char* attributes;
        double windowSize;
        float brightness;
        float contrast;
        int velocityCurve;
        const char* writtenWindowSize;
        const char* writtenBrightness;
        const char* writtenContrast;
    };

    for (const auto& c : { Case { "WindowSize=\"nan\" Brightness=\"nan\" Contrast=\"-inf\" Dynamic=\"99999\"", 1.0,
                                  0.0f, 0.0f, 2, "1.0", "0.0", "0.0" },
                           Case { "WindowSize=\"inf\" Brightness=\"0.7\" Contrast=\"-3\" Dynamic=\"-4\"", 1.0, 0.5f,
                                  -0.5f, 0, "1.0", "0.5", "-0.5" },
                           Case { "WindowSize=\"0.1\" Brightness=\"-0.25\" Contrast=\"NaN\" Dynamic=\"1\"", 0.5, -0.25f,
                                  0.0f, 1, "0.5", "-0.25", "0.0" } })
    {
        // Dynamic is a play setting, so it is loaded from the file only with UseGlobalSettings at
        // 1.
        writeProductSettings (juce::String (c.attributes) + " UseGlobalSettings=\"1\"");

        auto processor = std::make_unique<QuorvelProcessor>();
        EXPECT_EQ (processor->windowSize, c.windowSize) << c.attributes;
        EXPECT_EQ (processor->brightness, c.brightness) << c.attributes;
        EXPECT_EQ (processor->contrast, c.contrast) << c.attributes;
        EXPECT_EQ (processor->getVelocityCurve(), c.velocityCurve) << c.attributes;
        ASSERT_TRUE (processor->saveGlobalSettings()) << c.attributes;

        const auto text = SettingsStore().getProductSettingsFile().loadFileAsString();
        EXPECT_FALSE (text.containsIgnoreCase ("nan") || text.containsIgnoreCase ("inf")) << text;

        // A new store reads the file from disk, so these checks see the written text and not
        // values still held by the processor.
        SettingsStore store;
        store.loadProductSettingsXml();
        EXPECT_EQ (store.getString ("WindowSize", {}), c.writtenWindowSize) << c.attributes;
        EXPECT_EQ (store.getString ("Brightness", {}), c.writtenBrightness) << c.attributes;
        EXPECT_EQ (store.getString ("Contrast", {}), c.writtenContrast) << c.attributes;
        EXPECT_EQ (store.getInt ("Dynamic"), c.velocityCurve) << c.attributes;
    }

    SettingsStore().getProductSettingsFile().deleteFile();
}

TEST (GlobalSettings, SaveWritesEveryKeyAndFirstStartUsesTheDefaultFolder)
{
    SettingsStore().getProductSettingsFile().deleteFile();

    auto owner = std::make_unique<QuorvelProcessor>();
    auto& processor = *owner;
    EXPECT_EQ (processor.getCustomSamplesFolder(), SettingsStore().getCustomSamplesFolder().getFullPathName());
    EXPECT_TRUE (juce::File (processor.getCustomSamplesFolder()).isDirectory());

    processor.windowSize = 1.5;
    // The last part of the test needs this: without it in the file, the next processor would
    // ignore the saved Tuned and Dynamic.
    processor.setUseGlobalSettings (true);
    processor.setTuned (true);
    processor.setVelocityCurve (1);
    ASSERT_TRUE (processor.saveGlobalSettings());

    SettingsStore store;
    store.loadProductSettingsXml();
    EXPECT_EQ (store.getDouble ("WindowSize", 0.0), 1.5);
    // The default passed to each getBool is the opposite of the expected value, so a key that was
    // not written fails its check.
    EXPECT_TRUE (store.getBool ("UseGlobalSettings", false));
    EXPECT_TRUE (store.getBool ("Tuned", false));
    EXPECT_FALSE (store.getBool ("Velocity", true));
    EXPECT_EQ (store.getInt ("Dynamic"), 1);
    EXPECT_TRUE (store.getBool ("OneShot", false));
    EXPECT_TRUE (store.getBool ("RoundRobin", false));
    EXPECT_EQ (store.getString ("CustomSamplePath", {}), processor.getCustomSamplesFolder());

    auto next = std::make_unique<QuorvelProcessor>();
    EXPECT_TRUE (next->isTuned());
    EXPECT_EQ (next->getVelocityCurve(), 1);
    EXPECT_EQ (next->windowSize, 1.5);

    SettingsStore().getProductSettingsFile().deleteFile();
}

TEST (GlobalSettings, StoredBrightnessAndContrastRenderTheSkinBeforeAnEditorOpens)
{
    // The art without brightness or contrast. Expected pixels are computed from it and not from an
    // earlier rendering, so adjustments that pile up would be noticed.
    const auto stored = SharedData::decodeEmbeddedImages();
    const auto pixelOf = [] (const SharedData::ImageSet& set)
    {
        return set.backgroundImage.getPixelAt (620, 300);
    };

    writeProductSettings ("Brightness=\"0.7\" Contrast=\"-0.1\"");
    {
        auto processor = std::make_unique<QuorvelProcessor>();
        // The stored 0.7 is limited to 0.5 before the images are rendered.
        EXPECT_EQ (pixelOf (processor->getSkin().getImages()),
                   SharedData::applyBrightnessContrast (stored.backgroundImage, 0.5f, -0.1f).getPixelAt (620, 300));

        // A second instance shares the images; its settings load renders them again with its values.
        writeProductSettings ("Brightness=\"-0.2\" Contrast=\"0\"");
        auto second = std::make_unique<QuorvelProcessor>();
        EXPECT_EQ (&second->getSkin(), &processor->getSkin());
        // Asked through the first processor on purpose: both point to the same skin, so its images
        // change when the second one loads.
        EXPECT_EQ (pixelOf (processor->getSkin().getImages()),
                   SharedData::applyBrightnessContrast (stored.backgroundImage, -0.2f, 0.0f).getPixelAt (620, 300));

        // Values of 0 leave the images as they are.
        writeProductSettings ("Brightness=\"0\" Contrast=\"0\"");
        auto third = std::make_unique<QuorvelProcessor>();
        // The skin still shows the second instance's rendering at -0.2, which is why it differs
        // from the stored art.
        EXPECT_NE (pixelOf (third->getSkin().getImages()), pixelOf (stored));
    }

    // The instances above are gone with the end of the block, and the file still holds zeros. The
    // plain art seen here therefore comes from images made anew, not from values in the file.
    auto fresh = std::make_unique<QuorvelProcessor>();
    EXPECT_EQ (pixelOf (fresh->getSkin().getImages()), pixelOf (stored)) << "a new instance starts from the stored art";

    SettingsStore().getProductSettingsFile().deleteFile();
}

TEST (GlobalSettings, AProcessorReadsEachSettingsFileOnce)
{
    // The older custom samples key holding two folders is rewritten on the way, as a first start may find it.
    writeProductSettings ("WindowSize=\"1.5\" CustomSamplesPath=\"/first||/second\"");
    const auto maker = SettingsStore().getGlobalSettingsFile();
    maker.replaceWithText ("<BREVANTIC_GLOBAL_SETTINGS BV-LHMouse=\"1\"/>");

    // Every read opens the file; a save writes a temporary file beside it and moves that over
    // it. The folder is watched, so files that replace the first ones are seen too, and so are
    // the closes, without which inotify folds one open into the next.
    const auto watcher = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
    // The watch is added after both files are written, so that opens made by the setup are not
    // counted.
    ASSERT_GE (watcher, 0);
    ASSERT_GE (::inotify_add_watch (watcher, maker.getParentDirectory().getFullPathName().toRawUTF8(),
                                    IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE),
               0);

    const auto processor = std::make_unique<QuorvelProcessor>();
    EXPECT_EQ (processor->windowSize, 1.5);
    EXPECT_TRUE (processor->leftHandedMouse);
    EXPECT_EQ (processor->getCustomSamplesFolder(), "/first");

    std::map<std::string, int> opens;
    // Aligned because the bytes are read as inotify_event structs below.
    alignas (inotify_event) char events[4096];

    // The kernel has queued the events in the meantime. The descriptor does not block, so read
    // returns -1 once the queue is empty, and the loop ends.
    for (auto got = ::read (watcher, events, sizeof (events)); got > 0; got = ::read (watcher, events, sizeof (events)))
    {
        for (auto* at = events; at < events + got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*> (at);

            // Events for the watched folder itself carry no name and have a len of 0.
            if ((event->mask & IN_OPEN) != 0 && event->len > 0)
                ++opens[event->name];

            // Events vary in size: len bytes of padded name follow the fixed struct.
            at += sizeof (inotify_event) + event->len;
        }
    }

    ::close (watcher);
    // A file that was not opened has no entry, and the lookup then adds one with 0, which fails as
    // well. The save made by the key rewrite opens its temporary file under another name and does
    // not add to this count.
    EXPECT_EQ (opens["Quorvel.bvs"], 1);
    EXPECT_EQ (opens["Brevantic.bvs"], 1);
}
