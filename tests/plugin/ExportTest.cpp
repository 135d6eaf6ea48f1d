/*
 * Exports claps to WAV files and reads them back to check format, length, level and content.
 * exportTo starts an export, blocks until it is over and returns its outcome; readWav loads the
 * file with its header values. An export runs on another thread, so a test must wait for it, or
 * destroy the processor, before it looks at the file. Expected lengths come from getExportLength,
 * which the first test pins to plain numbers.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

using namespace quorvel::testing;

namespace
{
struct WavInfo
{
    int channels = 0, bits = 0;
    double rate = 0;
    juce::int64 frames = 0;
    juce::AudioBuffer<float> audio;
};

WavInfo readWav (const juce::File& file)
{
    WavInfo info;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::FileInputStream (file), true));

    // A file that can't be read gives zero counts and an empty buffer, so callers see the failure
    // as a wrong frame count or rate.
    if (reader == nullptr)
        return info;

    info.channels = (int) reader->numChannels;
    info.bits = (int) reader->bitsPerSample;
    info.rate = reader->sampleRate;
    info.frames = reader->lengthInSamples;
    info.audio.setSize (info.channels, (int) info.frames);
    reader->read (&info.audio, 0, (int) info.frames, 0, true, true);
    return info;
}

bool exportTo (QuorvelProcessor& processor, const juce::File& file)
{
    // A refused request starts nothing, so didLastExportSucceed would have no result of this call
    // to report.
    if (! processor.startExport (file.getFullPathName()))
        return false;

    processor.waitForExport();
    return processor.didLastExportSucceed();
}

std::unique_ptr<QuorvelProcessor> impulseProcessor (double rate)
{
    auto processor = makePreparedProcessor (rate);
    const auto sample = writeImpulseSample (freshFolder ("export-impulse"), "impulse.wav", rate, 4000);
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns a processor.
    EXPECT_TRUE (processor->setCustomSample (sample.getFullPathName()));
    makeDeterministic (*processor);
    return processor;
}
} // namespace

TEST (Export, LengthRule)
{
    EXPECT_EQ (QuorvelProcessor::getExportLength (44100.0, 0.0f), 44100);
    EXPECT_EQ (QuorvelProcessor::getExportLength (44100.0, 1.0f), 88200);
    EXPECT_EQ (QuorvelProcessor::getExportLength (48000.0, 0.5f), 72000);
    // 0.7f lies slightly below 0.7, so 44100 * (1 + 0.7f) is about 74969.9995 and is cut down to
    // 74969, not rounded to 74970.
    EXPECT_EQ (QuorvelProcessor::getExportLength (44100.0, 0.7f), 74969);
}

TEST (Export, FileFormatAndLength)
{
    const auto folder = freshFolder ("export-format");

    for (auto rate : { 44100.0, 48000.0 })
    {
        for (auto decayValue : { 0.0f, 0.5f, 0.7f, 1.0f })
        {
            auto processor = makePreparedProcessor (rate);
            setParameter (*processor, decay, decayValue);
            // The passes share one file name: the first pass at 48000 Hz has to replace 88200
            // frames with 48000.
            const auto file = folder.getChildFile ("clap.wav");
            ASSERT_TRUE (exportTo (*processor, file));

            const auto info = readWav (file);
            EXPECT_EQ (info.channels, 2);
            EXPECT_EQ (info.bits, 24);
            EXPECT_EQ (info.rate, rate);
            EXPECT_EQ (info.frames, QuorvelProcessor::getExportLength (rate, decayValue)) << rate << " " << decayValue;
            EXPECT_GT (info.audio.getMagnitude (0, (int) info.frames), 0.01f);
        }
    }

    // Before any prepare the processor runs at 44100 Hz.
    auto unprepared = std::make_unique<QuorvelProcessor>();
    const auto file = folder.getChildFile ("unprepared.wav");
    ASSERT_TRUE (exportTo (*unprepared, file));
    EXPECT_EQ (readWav (file).rate, 44100.0);
}

TEST (Export, ContentEqualsALiveRenderOfTheSameClap)
{
    const auto folder = freshFolder ("export-content");
    auto exporter = impulseProcessor (48000.0);
    auto live = impulseProcessor (48000.0);
    setParameter (*exporter, repetitionsAmount, 0.0f);
    setParameter (*live, repetitionsAmount, 0.0f);
    // Both processors render the same 4096 frames with the same settings first, so that they reach
    // the clap in matching states.
    render (*exporter, 4096);
    render (*live, 4096);

    const auto file = folder.getChildFile ("content.wav");
    ASSERT_TRUE (exportTo (*exporter, file));
    const auto exported = readWav (file);
    const auto rendered = render (*live, (int) exported.frames, { { 0, 60, 127 } });

    // A 24-bit step is 2^-23, about 1.2e-7. The tolerance of 2.0e-7 leaves room for rounding to
    // the file's format, but not for a difference of two steps.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < (int) exported.frames; ++i)
            ASSERT_NEAR (exported.audio.getSample (channel, i), rendered.getSample (channel, i), 2.0e-7f) << i;

    EXPECT_EQ (findOnsets (exported.audio).size(), 1u) << "Repetitions Amount below 0.1: the main clap only";
}

TEST (Export, SoftClipShapesTheFile)
{
    const auto folder = freshFolder ("export-clip");
    auto peakOf = [&] (bool clip)
    {
        auto processor = makePreparedProcessor (48000.0);
        setParameter (*processor, gain, 1.0f);
        setParameter (*processor, toneGain, 1.0f);
        processor->setLimiter (clip);
        const auto file = folder.getChildFile (clip ? "clipped.wav" : "raw.wav");
        EXPECT_TRUE (exportTo (*processor, file));
        const auto info = readWav (file);
        return info.audio.getMagnitude (0, (int) info.frames);
    };

    EXPECT_LT (peakOf (true), 0.9999f);
    EXPECT_GT (peakOf (false), peakOf (true));
}

TEST (Export, ExistingFileIsReplacedWhole)
{
    const auto folder = freshFolder ("export-replace");
    const auto file = folder.getChildFile ("existing.wav");
    // 4 MiB of old content against 44100 frames * 2 channels * 3 bytes = 264600 bytes of new. An
    // export that wrote over the front without cutting the file would fail the size check below,
    // which allows 1024 bytes for the header.
    juce::MemoryBlock junk (4 * 1024 * 1024, true);
    file.replaceWithData (junk.getData(), junk.getSize());

    auto processor = makePreparedProcessor (44100.0);
    setParameter (*processor, decay, 0.0f);
    ASSERT_TRUE (exportTo (*processor, file));

    const auto info = readWav (file);
    EXPECT_EQ (info.frames, 44100);
    EXPECT_LT (file.getSize(), 44100 * 6 + 1024);
}

TEST (Export, FailureRoads)
{
    const auto folder = freshFolder ("export-fail");
    auto processor = makePreparedProcessor (44100.0);

    const auto directory = folder.getChildFile ("dir.wav");
    directory.createDirectory();
    // With a child in it, the directory shows by its survival that the failed export neither
    // deleted nor replaced the target.
    directory.getChildFile ("keep").create();
    EXPECT_FALSE (exportTo (*processor, directory));
    EXPECT_TRUE (directory.getChildFile ("keep").existsAsFile());

    EXPECT_FALSE (exportTo (*processor, juce::File()));

    const auto locked = folder.getChildFile ("locked");
    locked.createDirectory();
    locked.setReadOnly (true);
    // A user such as root can write in spite of the read-only mode, and the export could then
    // succeed, so the checks are left out in that case.
    if (! locked.hasWriteAccess())
    {
        EXPECT_FALSE (exportTo (*processor, locked.getChildFile ("clap.wav")));
        EXPECT_EQ (locked.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }
    locked.setReadOnly (false);
}

TEST (Export, SecondRequestWhileRunningChangesNothing)
{
    const auto folder = freshFolder ("export-second");
    auto processor = makePreparedProcessor (44100.0);
    const auto first = folder.getChildFile ("first.wav");
    const auto second = folder.getChildFile ("second.wav");

    {
        // Holding the callback lock keeps the export waiting for its path.
        const juce::ScopedLock sl (processor->getCallbackLock());
        ASSERT_TRUE (processor->startExport (first.getFullPathName()));
        EXPECT_TRUE (processor->isExporting());
        EXPECT_FALSE (processor->startExport (second.getFullPathName()));
    }

    // The wait comes after the lock is released. Inside the block it would wait for an export that
    // is itself waiting for the lock.
    processor->waitForExport();
    EXPECT_TRUE (first.existsAsFile());
    EXPECT_FALSE (second.exists());
}

TEST (Export, VoicesRingOnIntoTheLiveOutput)
{
    const auto folder = freshFolder ("export-ring");
    auto processor = makePreparedProcessor (44100.0);
    makeDeterministic (*processor);
    setParameter (*processor, decay, 0.0f); // a one-second export of a longer clap
    setParameter (*processor, repetitionsAmount, 1.0f);
    setParameter (*processor, reverb, 1.0f);
    ASSERT_TRUE (exportTo (*processor, folder.getChildFile ("ring.wav")));

    // No note is sent here, so the sound has to come from voices that the export started and left
    // running.
    const auto after = render (*processor, 4096);
    EXPECT_GT (after.getMagnitude (0, 4096), 0.0f);
}

TEST (Export, DestroyingTheProcessorCompletesTheFile)
{
    const auto folder = freshFolder ("export-destroy");
    const auto file = folder.getChildFile ("destroyed.wav");

    {
        auto processor = makePreparedProcessor (48000.0);
        ASSERT_TRUE (processor->startExport (file.getFullPathName()));
    }

    // Nothing waited for the export; the end of the block destroyed the processor, which has to
    // finish the file first. Decay was not set, so its starting value of 0.5 gives 48000 * 1.5 =
    // 72000 frames.
    EXPECT_EQ (readWav (file).frames, QuorvelProcessor::getExportLength (48000.0, 0.5f));
}
