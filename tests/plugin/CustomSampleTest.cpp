/*
 * Drives a processor through the ways a custom sample reaches it: setCustomSample with a path,
 * applyClipboardText with a state whose WaveFile names a file, and the locate dialogs that follow
 * when that file isn't found. The first moves Source to the sample and refuses files over six
 * seconds; the other two load longer ones, and locating leaves Source where it was.
 * RecordingLocateUi stands in for the dialogs and keeps their callbacks in a block shared with the
 * test, which therefore decides when the user answers, even after the processor has been
 * destroyed.
 */
#include "ProcessorTestSupport.h"
#include "tests/support/CraftedWav.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorvel::testing;

namespace
{
// Writes a mono file that is zero except for its first sample, so it isn't wholly silent. Its
// length is what the tests vary.
juce::File writeSilence (const juce::File& folder, const juce::String& name, double sampleRate, double seconds)
{
    // Rounded rather than truncated, so a product that lands just under a whole number doesn't
    // lose a frame: 48000 at 6.01 seconds gives 288,480 frames.
    juce::AudioBuffer<float> audio (1, (int) std::lround (sampleRate * seconds));
    audio.clear();
    audio.setSample (0, 0, 0.5f);
    auto file = folder.getChildFile (name);
    writeWav (file, audio, sampleRate);
    return file;
}

/** Records what the processor asks of the user, and answers later. */
struct RecordingLocateUi final : SampleLocateUi
{
    // Lives apart from the UI object because the processor takes ownership of that one through a
    // unique_ptr. The test holds the second reference, so it can read the records and call the
    // stored answers after the processor and its UI are gone.
    struct Shared
    {
        // Read afresh on each canShowDialogs call, so a test can turn windows on or off halfway
        // through.
        bool canShow = true;
        int boxes = 0;
        juce::String title, message, chooserTitle, patterns;
        juce::File chooserStart;
        // Empty until a box has been asked for, then overwritten by each later one. Calling it
        // doesn't clear it, so the same question can be answered twice.
        std::function<void (bool)> answerBox;
        // Stays empty until chooseFile is called, which lets tests check whether a chooser was
        // opened by testing it as a bool.
        std::function<void (const juce::File&)> answerChooser;
    };

    explicit RecordingLocateUi (std::shared_ptr<Shared> s) : shared (std::move (s)) {}

    bool canShowDialogs() const override { return shared->canShow; }

    // Returns at once without calling onAnswer, as an asynchronous dialog would; the processor
    // must not count on an answer by the time this returns.
    void showSampleNotFound (const juce::String& title, const juce::String& message,
                             std::function<void (bool)> onAnswer) override
    {
        ++shared->boxes;
        shared->title = title;
        shared->message = message;
        shared->answerBox = std::move (onAnswer);
    }

    void chooseFile (const juce::String& title, const juce::File& start, const juce::String& patterns,
                     std::function<void (const juce::File&)> onChosen) override
    {
        shared->chooserTitle = title;
        shared->chooserStart = start;
        shared->patterns = patterns;
        shared->answerChooser = std::move (onChosen);
    }

    std::shared_ptr<Shared> shared;
};

// Takes the processor's current state and swaps only the WaveFile path, so applying the text back
// changes the sample and leaves the parameters as they were.
std::string stateWithSample (QuorvelProcessor& processor, const juce::String& path)
{
    auto xml = processor.createStateXml();
    xml->setAttribute ("WaveFile", path);
    return xml->toString().toStdString();
}

} // namespace

TEST (CustomSample, UserRoadAcceptsSixSecondsAndRefusesLonger)
{
    const auto folder = freshFolder ("user-road");
    auto processor = makePreparedProcessor();
    const auto sixSeconds = writeSilence (folder, "six.wav", 48000.0, 6.0);
    // 480 frames more than the 288,000 of the six-second file, so the two lie close on either side
    // of the limit.
    const auto longer = writeSilence (folder, "longer.wav", 48000.0, 6.01);

    EXPECT_TRUE (processor->setCustomSample (sixSeconds.getFullPathName()));
    // A successful load selects the sample by itself: parameter value 0.0 corresponds to source
    // index 3, the index also passed to getSynth and getSampleAudio for the custom sample.
    EXPECT_EQ (processor->getParameters()[source]->getValue(), 0.0f);
    EXPECT_EQ (processor->getSourceIndex(), 3);
    EXPECT_NE (processor->getSynth (6, 3)->getNumSounds(), 0);

    // Moves Source off the sample first; otherwise a refused load that wrongly selected it would
    // leave the value at 0.0 and go unnoticed.
    setParameter (*processor, source, 1.0f);
    EXPECT_FALSE (processor->setCustomSample (longer.getFullPathName()));
    EXPECT_EQ (processor->getCustomSamplePath(), longer.getFullPathName()) << "a refused file still becomes the path";
    EXPECT_EQ (processor->getParameters()[source]->getValue(), 1.0f);
    EXPECT_EQ (processor->getSynth (6, 3)->getNumSounds(), 9) << "the previous sounds stay";
}

TEST (CustomSample, RestoreRoadHasNoLengthLimit)
{
    const auto folder = freshFolder ("restore-road");
    auto processor = makePreparedProcessor();
    // Over the six seconds that setCustomSample accepts, so loading it shows that a state restore
    // doesn't apply that limit.
    const auto seven = writeSilence (folder, "seven.wav", 44100.0, 7.0);

    processor->applyClipboardText (stateWithSample (*processor, seven.getFullPathName()));
    EXPECT_EQ (processor->getCustomSamplePath(), seven.getFullPathName());
    EXPECT_NE (processor->getSampleAudio (0, 3), nullptr);
    EXPECT_EQ (processor->getSynth (0, 3)->getNumSounds(), 1);
    EXPECT_EQ (processor->getSynth (6, 3)->getNumSounds(), 9);
}

TEST (CustomSample, UnusableFilesAreRefused)
{
    const auto folder = freshFolder ("refused");
    const auto good = writeSilence (folder, "good.wav", 48000.0, 0.5);

    const auto aiff = folder.getChildFile ("sample.aiff");
    {
        // The inner scope destroys the writer, which completes the file and closes its stream
        // before the processor tries to read it.
        juce::AiffAudioFormat format;
        juce::AudioBuffer<float> audio (1, 1000);
        audio.clear();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (aiff), 48000.0, 1, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, 1000);
    }

    const auto truncated = folder.getChildFile ("truncated.wav");
    {
        juce::MemoryBlock bytes;
        good.loadFileAsData (bytes);
        // A plain PCM WAV header takes 44 bytes, so the first 30 can't hold a complete header, let
        // alone audio.
        truncated.replaceWithData (bytes.getData(), 30);
    }

    const auto empty = folder.getChildFile ("empty.wav");
    empty.create();

    const auto fifo = folder.getChildFile ("fifo.wav");
    // Opening a FIFO for reading normally blocks until something opens it for writing. A loader
    // that opened the path before checking that it is a regular file would hang here instead of
    // failing.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Carries the right extension, so checking the name or mere existence isn't enough to refuse
    // it.
    const auto directory = folder.getChildFile ("directory.wav");
    directory.createDirectory();

    // A header claiming an absurd rate.
    const auto wildRate = folder.getChildFile ("wild-rate.wav");
    {
        juce::MemoryBlock bytes;
        good.loadFileAsData (bytes);
        const auto* start = static_cast<const char*> (bytes.getData());
        // Searched for instead of assumed at a fixed offset, since other chunks may come before
        // the format chunk.
        const auto fmt = std::string_view (start, bytes.getSize()).find ("fmt ");
        ASSERT_NE (fmt, std::string_view::npos);
        const juce::uint32 absurd = 4000000000u;
        // The sample rate sits 12 bytes past the chunk's start: 4 for the id, 4 for the size, 2
        // for the format tag and 2 for the channel count. memcpy is used because that address need
        // not be aligned.
        memcpy (static_cast<char*> (bytes.getData()) + fmt + 12, &absurd, 4);
        wildRate.replaceWithData (bytes.getData(), bytes.getSize());
    }

    // 1,921 channels of 24 bits in 5.8 KB: JUCE's reader never finishes a read of such frames.
    // A 12-bit file: JUCE's reader decodes nothing of it.
    const auto writeCrafted = [&folder] (const char* name, const crafted::WavHeader& header, size_t dataBytes)
    {
        const auto bytes = crafted::wav (header, std::vector<std::uint8_t> (dataBytes, 0x40));
        const auto file = folder.getChildFile (name);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    };
    // 1921 channels of 3 bytes come to 5,763 bytes, so the data is exactly one frame.
    const auto manyChannels = writeCrafted ("channels.wav", { 1, 1921, 44100, 24, 0 }, 1921 * 3);
    const auto twelveBits = writeCrafted ("twelve.wav", { 1, 2, 44100, 12, 0 }, 3000);

    const juce::StringArray paths {
        aiff.getFullPathName(),         truncated.getFullPathName(),
        empty.getFullPathName(),        fifo.getFullPathName(),
        directory.getFullPathName(),    "relative/good.wav",
        wildRate.getFullPathName(),     folder.getChildFile ("missing.wav").getFullPathName(),
        manyChannels.getFullPathName(), twelveBits.getFullPathName()
    };

    // Each path gets a new processor with a good sample already loaded and Source moved away from
    // it. A refusal must then show three things: the path is replaced, Source stays at 1.0 and the
    // 9 sounds of the good sample remain.
    for (const auto& path : paths)
    {
        auto processor = makePreparedProcessor();
        ASSERT_TRUE (processor->setCustomSample (good.getFullPathName()));
        setParameter (*processor, source, 1.0f);

        EXPECT_FALSE (processor->setCustomSample (path)) << path;
        EXPECT_EQ (processor->getCustomSamplePath(), path);
        EXPECT_EQ (processor->getParameters()[source]->getValue(), 1.0f) << path;
        EXPECT_EQ (processor->getSynth (6, 3)->getNumSounds(), 9) << path;
    }
}

TEST (CustomSample, MovedSampleIsFoundByNameInTheSamplesFolder)
{
    const auto samples = freshFolder ("samples-folder");
    const auto clap = writeSilence (samples, "myclap.wav", 48000.0, 0.5);
    auto processor = makePreparedProcessor();
    processor->setCustomSamplesFolder (samples.getFullPathName());
    auto ui = std::make_shared<RecordingLocateUi::Shared>();
    processor->setSampleLocateUi (std::make_unique<RecordingLocateUi> (ui));

    // A Windows path, a Unix path that isn't there and a bare name share only their last part. The
    // Windows one requires splitting at backslashes even where the platform's separator is a
    // slash.
    for (const auto* stored : { "C:\\Users\\someone\\Claps\\myclap.wav", "/gone/elsewhere/myclap.wav", "myclap.wav" })
    {
        processor->applyClipboardText (stateWithSample (*processor, stored));
        EXPECT_EQ (processor->getCustomSamplePath(), clap.getFullPathName()) << stored;
        EXPECT_NE (processor->getSampleAudio (0, 3), nullptr);
    }

    // Finding the file by name has to happen without asking the user.
    EXPECT_EQ (ui->boxes, 0);
}

TEST (CustomSample, SampleNotFoundRoad)
{
    const auto folder = freshFolder ("not-found");
    const auto located = writeSilence (folder, "twenty.wav", 44100.0, 20.0);
    // getChildFile only builds a path; neither the folder "lost" nor the file is created, which
    // matters for the chooser's start below.
    const auto missing = folder.getChildFile ("lost").getChildFile ("clap.wav").getFullPathName();

    auto processor = makePreparedProcessor();
    // An empty samples folder makes the search by name fail, so the processor has to ask.
    processor->setCustomSamplesFolder (freshFolder ("empty-samples").getFullPathName());
    auto ui = std::make_shared<RecordingLocateUi::Shared>();
    processor->setSampleLocateUi (std::make_unique<RecordingLocateUi> (ui));

    processor->applyClipboardText (stateWithSample (*processor, missing));
    EXPECT_EQ (processor->getCustomSamplePath(), missing);
    EXPECT_EQ (processor->getSampleAudio (0, 3), nullptr);
    // Unlike a refused setCustomSample, a restore whose file is missing leaves no sounds for the
    // sample.
    EXPECT_EQ (processor->getSynth (6, 3)->getNumSounds(), 0);

    ASSERT_EQ (ui->boxes, 1);
    EXPECT_EQ (ui->title, "Sample not found");
    EXPECT_EQ (ui->message, "The sample \"clap.wav\" doesn't exists.\n\nOriginal path: " + missing
                                + "\n\nDo you want to locate it?");

    // Cancel changes nothing.
    ui->answerBox (false);
    EXPECT_FALSE (ui->answerChooser);
    EXPECT_EQ (processor->getSampleAudio (0, 3), nullptr);

    // OK opens the chooser; a 20-second file is loaded whatever its length; Source is left alone.
    setParameter (*processor, source, 1.0f);
    // Answers the same box again, which works because the refusal above neither cleared the stored
    // callback nor made the question stale.
    ui->answerBox (true);
    ASSERT_TRUE (ui->answerChooser);
    EXPECT_EQ (ui->chooserTitle, "Locate clap.wav...");
    EXPECT_EQ (ui->patterns, "*.wav");
    // "lost" doesn't exist, so the start climbs one level to the test's own folder and keeps the
    // file name.
    EXPECT_EQ (ui->chooserStart, folder.getChildFile ("clap.wav")) << "the nearest folder that is there";
    ui->answerChooser (located);
    EXPECT_EQ (processor->getCustomSamplePath(), located.getFullPathName());
    EXPECT_NE (processor->getSampleAudio (0, 3), nullptr);
    EXPECT_EQ (processor->getParameters()[source]->getValue(), 1.0f);
}

TEST (CustomSample, TheLocateChooserStartsAtTheNearestFolderThatIsThere)
{
    const auto folder = freshFolder ("locate-start");
    folder.getChildFile ("kept").createDirectory();
    const auto kept = folder.getChildFile ("kept").getFullPathName();
    // A random name makes it practically certain that no such folder exists, so the climb has to
    // go all the way to the root.
    const auto root = juce::File ("/nowhere-" + juce::String (juce::Random::getSystemRandom().nextInt64())).getFullPathName();

    // Each pair is the stored path and the expected start: the nearest existing folder plus the
    // original file name. The tilde case matters because juce::File reads a path beginning with
    // "~" as a home path on POSIX systems, so resolving that name as a child would leave the
    // folder. In the last case nothing exists below "/", which gives "/b.wav".
    const std::pair<juce::String, juce::String> cases[] = {
        { kept + "/clap.wav", kept + "/clap.wav" },
        { kept + "/gone/deeper/clap.wav", kept + "/clap.wav" },
        { kept + "/gone/~clap.wav", kept + "/~clap.wav" },
        { root + "/a/b.wav", "/b.wav" },
    };

    for (const auto& [missing, start] : cases)
    {
        SCOPED_TRACE (missing);
        auto processor = makePreparedProcessor();
        auto ui = std::make_shared<RecordingLocateUi::Shared>();
        processor->setSampleLocateUi (std::make_unique<RecordingLocateUi> (ui));

        processor->applyClipboardText (stateWithSample (*processor, missing));
        ASSERT_TRUE (ui->answerBox);
        ui->answerBox (true);
        EXPECT_EQ (ui->chooserStart.getFullPathName(), start);
    }
}

TEST (CustomSample, WithoutWindowsTheReportWaitsForTheEditor)
{
    const auto folder = freshFolder ("pending");
    const auto missing = folder.getChildFile ("gone.wav").getFullPathName();
    const auto other = folder.getChildFile ("other.wav").getFullPathName();
    const auto located = writeSilence (folder, "found.wav", 44100.0, 0.5);

    auto processor = makePreparedProcessor();
    auto ui = std::make_shared<RecordingLocateUi::Shared>();
    ui->canShow = false;
    processor->setSampleLocateUi (std::make_unique<RecordingLocateUi> (ui));
    EXPECT_FALSE (processor->hasPendingSampleNotFound());

    // Two failures in a row while nothing can be shown. Only one report is kept, and the later one
    // replaces the earlier, as the message check for gone.wav confirms.
    processor->applyClipboardText (stateWithSample (*processor, other));
    processor->applyClipboardText (stateWithSample (*processor, missing));
    EXPECT_EQ (ui->boxes, 0);
    ASSERT_TRUE (processor->hasPendingSampleNotFound());

    // An editor opening where windows still cannot be shown keeps the report.
    processor->showPendingSampleNotFound();
    EXPECT_EQ (ui->boxes, 0);
    ASSERT_TRUE (processor->hasPendingSampleNotFound());

    // The latest report is shown once, with the usual answer roads.
    ui->canShow = true;
    processor->showPendingSampleNotFound();
    ASSERT_EQ (ui->boxes, 1);
    EXPECT_TRUE (ui->message.contains ("\"gone.wav\"")) << ui->message;
    EXPECT_FALSE (processor->hasPendingSampleNotFound());
    // Showing the report used it up, so a second call, as from an editor being reopened, must not
    // ask again.
    processor->showPendingSampleNotFound();
    EXPECT_EQ (ui->boxes, 1);

    ui->answerBox (true);
    ASSERT_TRUE (ui->answerChooser);
    ui->answerChooser (located);
    EXPECT_EQ (processor->getCustomSamplePath(), located.getFullPathName());

    // A sample taken before the editor opens makes the report stale.
    ui->canShow = false;
    processor->applyClipboardText (stateWithSample (*processor, missing));
    ASSERT_TRUE (processor->hasPendingSampleNotFound());
    // Clearing the sample drops the waiting report too. Otherwise the next editor would ask about
    // a file the processor no longer refers to.
    processor->clearCustomSample();
    EXPECT_FALSE (processor->hasPendingSampleNotFound());
    ui->canShow = true;
    processor->showPendingSampleNotFound();
    EXPECT_EQ (ui->boxes, 1);
}

TEST (CustomSample, LateAnswersDoNothing)
{
    const auto folder = freshFolder ("late");
    const auto located = writeSilence (folder, "late.wav", 44100.0, 0.5);
    const auto missing = folder.getChildFile ("nowhere.wav").getFullPathName();
    // Declared outside the block below so that the callbacks outlive the processor they were made
    // by.
    auto ui = std::make_shared<RecordingLocateUi::Shared>();

    {
        auto processor = makePreparedProcessor();
        processor->setSampleLocateUi (std::make_unique<RecordingLocateUi> (ui));
        processor->applyClipboardText (stateWithSample (*processor, missing));
        ASSERT_EQ (ui->boxes, 1);

        // Another sample taken since: the old question's answer is stale.
        processor->clearCustomSample();
        ui->answerBox (true);
        // The answer was yes, yet no chooser may open, because clearCustomSample came between the
        // question and the answer.
        EXPECT_FALSE (ui->answerChooser);
        EXPECT_EQ (processor->getCustomSamplePath(), "");

        // Raises a new question, whose callback replaces the stale one. This time the sample is
        // cleared after the chooser has opened, so the chosen file is what arrives too late.
        processor->applyClipboardText (stateWithSample (*processor, missing));
        ui->answerBox (true);
        ASSERT_TRUE (ui->answerChooser);
        processor->clearCustomSample();
        ui->answerChooser (located);
        EXPECT_EQ (processor->getCustomSamplePath(), "");

        // Leaves a question open as the processor is destroyed at the end of this scope.
        processor->applyClipboardText (stateWithSample (*processor, missing));
    }

    // The processor is gone: both answers do nothing (and do not crash).
    ui->answerBox (true);
    // Still holds the chooser callback from the earlier question, since calling it didn't empty
    // it, so this runs against a destroyed processor as well.
    if (ui->answerChooser)
        ui->answerChooser (located);
    SUCCEED();
}

TEST (CustomSample, ClearForgetsTheSampleAndTheStateSavesItEmpty)
{
    const auto folder = freshFolder ("clear");
    auto processor = makePreparedProcessor();
    ASSERT_TRUE (processor->setCustomSample (writeSilence (folder, "a.wav", 48000.0, 0.5).getFullPathName()));

    processor->clearCustomSample();
    EXPECT_EQ (processor->getCustomSamplePath(), "");
    EXPECT_EQ (processor->getSynth (6, 3)->getNumSounds(), 0);
    // The fallback "unset" tells an attribute that is present but empty from one that is absent.
    EXPECT_EQ (processor->createStateXml()->getStringAttribute ("WaveFile", "unset"), "");
    // Loading the sample had moved Source onto it and clearing isn't followed by a change of
    // Source, so this note plays the now empty custom source and must stay below the silence
    // threshold.
    EXPECT_LT (render (*processor, 4096, { { 0 } }).getMagnitude (0, 4096), silence);
}

TEST (CustomSample, ImpulseRendersDeterministically)
{
    const auto folder = freshFolder ("deterministic");
    const auto impulse = writeImpulseSample (folder, "impulse.wav", 48000.0, 4000);

    // Builds a new processor for each render, so nothing left over from the first, such as tails
    // or voices, can affect the second.
    auto renderOnce = [&]
    {
        auto processor = makePreparedProcessor();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns a buffer.
        EXPECT_TRUE (processor->setCustomSample (impulse.getFullPathName()));
        makeDeterministic (*processor);
        return render (*processor, 8192, { { 0 }, { 3000, 64, 90 } });
    };

    const auto a = renderOnce();
    const auto b = renderOnce();

    // Compares exactly, without a tolerance: the same steps on two processors must give identical
    // samples. The fatal assertion stops at the first difference and prints its index.
    for (int i = 0; i < a.getNumSamples(); ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}
