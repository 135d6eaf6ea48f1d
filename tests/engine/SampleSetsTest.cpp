/*
 * Checks the 27 embedded clap samples, three sets of nine, against a table of sizes and against
 * measurements of their sound, then checks that the generator program reproduces them byte for
 * byte. The table drives nearly everything: a set's prefix and an index make a resource name, the
 * name opens a reader over the embedded bytes, and the decoded floats go to small measuring
 * helpers. The generator tests start a separate process that writes into a temporary folder and
 * compare its files with the same resources. A change to the sound therefore needs new embedded
 * data and new table rows together.
 */
#include "QuorvelSamples.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <numeric>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int wavHeaderBytes = 44;
constexpr int infoChunkBytes = 40;

// One set of nine samples: the byte count is that of the whole WAV resource, the frame count that
// of its audio alone. Both arrays use the same index, which is one less than the number in the
// resource name.
struct SetTable
{
    const char* prefix;
    std::array<int, 9> bytes;
    std::array<int, 9> frames;
};

const std::array<SetTable, 3> setTables { {
    { "clap808",
      { 227556, 227736, 227614, 227570, 227644, 227550, 227598, 227558, 227570 },
      { 75837, 75884, 75843, 75842, 75853, 75835, 75838, 75838, 75842 } },
    { "clap909",
      { 130266, 130266, 131682, 131716, 130266, 131722, 131682, 131722, 131722 },
      { 43407, 43407, 43879, 43877, 43407, 43879, 43879, 43879, 43879 } },
    { "clapQV",
      { 132908, 132908, 132908, 132908, 132948, 132908, 132908, 132908, 132908 },
      { 44288, 44288, 44288, 44288, 44288, 44288, 44288, 44288, 44288 } },
} };

// Names count from 1 while the tables count from 0, so index 0 of the first set gives "clap808_1".
// The generator's output files carry the same names.
juce::String resourceName (const SetTable& set, int index)
{
    return juce::String (set.prefix) + "_" + juce::String (index + 1);
}

std::unique_ptr<juce::AudioFormatReader> openEmbedded (const juce::String& name)
{
    int size = 0;
    auto* data = QuorvelSamples::getNamedResource (name.toRawUTF8(), size);

    if (data == nullptr)
        return {};

    juce::WavAudioFormat wav;
    // The stream reads the embedded bytes in place, without a copy, so they must outlive the
    // reader.
    return std::unique_ptr<juce::AudioFormatReader> (
        wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));
}

// Decodes a whole mono resource to floats. An unknown name or an unreadable WAV gives an empty
// vector, so callers check the size before they take a peak or index a frame.
std::vector<float> readEmbedded (const juce::String& name)
{
    auto reader = openEmbedded (name);

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> buffer (1, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, false);
    // The braces hold two pointers, which cannot become floats, so this picks the vector's range
    // constructor and copies the samples out before the buffer goes.
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples() };
}

// Rounds down to whole frames: 0.003 s is 132.3 frames and gives 132.
int framesFor (double seconds)
{
    return (int) (seconds * sampleRate);
}

// Searches from the end for an exact non-zero value, with no threshold, so even the faintest
// dither counts as sound. Gives -1 for an empty or fully silent vector.
int lastNonZeroFrame (const std::vector<float>& samples)
{
    for (auto i = (int) samples.size() - 1; i >= 0; --i)
        if (samples[(size_t) i] != 0.0f)
            return i;

    return -1;
}

// The caller keeps start + length within the vector and length above zero; nothing is checked
// here. Squares are summed in double so that long windows of quiet samples keep their precision.
double rms (const std::vector<float>& samples, int start, int length)
{
    auto sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += (double) samples[(size_t) i] * samples[(size_t) i];

    return std::sqrt (sum / length);
}

// Zero-lag normalised cross-correlation over the shorter length.
double correlation (const std::vector<float>& a, const std::vector<float>& b)
{
    const auto length = std::min (a.size(), b.size());
    auto ab = 0.0, aa = 0.0, bb = 0.0;

    for (size_t i = 0; i < length; ++i)
    {
        ab += (double) a[i] * b[i];
        aa += (double) a[i] * a[i];
        bb += (double) b[i] * b[i];
    }

    // Dividing by both energies makes the result independent of level: 1 for the same shape, -1
    // for the same shape inverted. A silent input gives 0 / 0, a NaN, which fails the comparison
    // made with it.
    return ab / std::sqrt (aa * bb);
}

// Sign changes per second: a rough measure of brightness.
double zeroCrossingRate (const std::vector<float>& samples, int length)
{
    int crossings = 0;

    // Zero counts as positive, so 0.1, 0, -0.1, 0.1 has two crossings. The caller keeps length
    // within the vector.
    for (int i = 1; i < length; ++i)
        if ((samples[(size_t) i - 1] < 0.0f) != (samples[(size_t) i] < 0.0f))
            ++crossings;

    // For example, 1000 crossings in 8820 frames (0.2 s) give 5000 per second.
    return crossings * sampleRate / length;
}

template <typename Function>
void forEachSample (Function&& check)
{
    for (const auto& set : setTables)
        for (int index = 0; index < 9; ++index)
        {
            // Adds the resource name to failures inside the callback. An ASSERT in the callback
            // returns from that one call only, so the loop goes on to the next sample.
            SCOPED_TRACE (resourceName (set, index).toStdString());
            check (set, index);
        }
}
} // namespace

TEST (SampleSets, EveryResourceIsAMono24BitWavOfTheTabledSize)
{
    // Three sets of nine; a resource added without a table row would otherwise go unnoticed.
    EXPECT_EQ (QuorvelSamples::namedResourceListSize, 27);

    forEachSample (
        [] (const SetTable& set, int index)
        {
            const auto name = resourceName (set, index);
            int size = 0;
            ASSERT_NE (QuorvelSamples::getNamedResource (name.toRawUTF8(), size), nullptr);
            EXPECT_EQ (size, set.bytes[(size_t) index]);

            auto reader = openEmbedded (name);
            ASSERT_NE (reader, nullptr);
            EXPECT_EQ (reader->numChannels, 1u);
            EXPECT_EQ (reader->sampleRate, sampleRate);
            EXPECT_EQ (reader->bitsPerSample, 24u);
            EXPECT_FALSE (reader->usesFloatingPointData);
            EXPECT_EQ (reader->lengthInSamples, set.frames[(size_t) index]);

            // A plain header and padded data, plus a LIST/INFO chunk where the size has room for it.
            const auto dataBytes = set.frames[(size_t) index] * 3;
            // RIFF chunks are padded to an even length. The first 808 clap has 75837 * 3 = 227511
            // data bytes, so one pad byte and the 44-byte header give 227556. The second has
            // 227652 bytes, needs no pad, and reaches its 227736 only with the 40-byte info chunk.
            const auto plainBytes = wavHeaderBytes + dataBytes + (dataBytes & 1);
            const auto hasInfo = reader->metadataValues.containsKey (juce::WavAudioFormat::riffInfoSoftware);
            EXPECT_EQ (size, plainBytes + (hasInfo ? infoChunkBytes : 0));

            if (hasInfo)
            {
                EXPECT_TRUE (reader->metadataValues[juce::WavAudioFormat::riffInfoSoftware].isNotEmpty());
            }
        });
}

TEST (SampleSets, EveryClapStartsWithItsTransientAndDecaysToExactSilence)
{
    forEachSample (
        [] (const SetTable& set, int index)
        {
            const auto samples = readEmbedded (resourceName (set, index));
            ASSERT_EQ ((int) samples.size(), set.frames[(size_t) index]);

            // Compares absolute values, so a negative peak counts too. The size check above
            // guarantees a non-empty range, which the dereference needs.
            const auto peakAt = std::max_element (samples.begin(), samples.end(),
                                                  [] (float a, float b) { return std::abs (a) < std::abs (b); });
            const auto peak = std::abs (*peakAt);
            const auto peakDecibels = juce::Decibels::gainToDecibels (peak);
            // The distance from the first sample is the frame of the peak, which must come before
            // frame 1323.
            EXPECT_LT (peakAt - samples.begin(), framesFor (0.03));
            EXPECT_GE (peakDecibels, -3.5f);
            EXPECT_LE (peakDecibels, -0.5f);

            // The first burst begins at frame 0 and reaches at least half the peak within 3 ms.
            EXPECT_NE (samples[0], 0.0f);
            const auto firstBurst = std::max_element (samples.begin(), samples.begin() + framesFor (0.003),
                                                      [] (float a, float b) { return std::abs (a) < std::abs (b); });
            EXPECT_GT (std::abs (*firstBurst), 0.5f * peak);

            // Exact zeros for at least the last 100 ms, so the end of the sample never cuts sound.
            const auto lastSound = lastNonZeroFrame (samples);
            // With 44288 frames the last sound may be at frame 39877 at the latest, which leaves
            // 4410 zeros.
            EXPECT_LT (lastSound, (int) samples.size() - framesFor (0.1));

            // The 0.0 start value makes the sum run in double; an integer 0 would cut every
            // partial sum to a whole number. A mean near zero means no constant offset.
            const auto mean = std::accumulate (samples.begin(), samples.end(), 0.0) / (double) samples.size();
            EXPECT_LT (std::abs (mean), 1.0e-4);

            // After the bursts the tail only falls: 50 ms windows never grow by more than noise does.
            const auto window = framesFor (0.05);
            // Window 0 holds the bursts and is skipped, so the reference level comes from the
            // second 50 ms, frames 2205 to 4409.
            auto previous = rms (samples, window, window);

            // Stops before a window would pass the last sound, so the closing silence is not
            // measured as part of the decay.
            for (auto start = 2 * window; start + window <= lastSound; start += window)
            {
                const auto level = rms (samples, start, window);
                EXPECT_LT (level, 1.25 * previous) << "window at " << start;
                previous = level;
            }
        });
}

TEST (SampleSets, The808SetRingsLongestAndThe909SetIsBrightest)
{
    // Averages over the nine claps of a set: where the last non-zero frame lies, and how often the
    // signal changes sign.
    struct Character
    {
        double tailEndSeconds = 0.0, crossingsPerSecond = 0.0;
    };
    std::array<Character, 3> sets;

    for (size_t s = 0; s < setTables.size(); ++s)
    {
        for (int index = 0; index < 9; ++index)
        {
            const auto samples = readEmbedded (resourceName (setTables[s], index));
            ASSERT_FALSE (samples.empty());
            // Dividing each term by 9 as it is added leaves the mean in the sum, with no later
            // step.
            sets[s].tailEndSeconds += lastNonZeroFrame (samples) / sampleRate / 9.0;
            // Uses the first 200 ms of each clap, so differing lengths of tail and silence do not
            // dilute the rate.
            sets[s].crossingsPerSecond += zeroCrossingRate (samples, framesFor (0.2)) / 9.0;
        }
    }

    // The names bind by position and so rely on the order of the rows in setTables.
    const auto& [clap808, clap909, clapQV] = sets;
    EXPECT_NEAR (clap808.tailEndSeconds, 1.1, 0.1);
    EXPECT_NEAR (clap909.tailEndSeconds, 0.7, 0.1);
    EXPECT_GT (clapQV.tailEndSeconds, clap909.tailEndSeconds);
    EXPECT_LT (clapQV.tailEndSeconds, clap808.tailEndSeconds);
    EXPECT_GT (clap909.crossingsPerSecond, clapQV.crossingsPerSecond);
    EXPECT_GT (clapQV.crossingsPerSecond, clap808.crossingsPerSecond);
}

TEST (SampleSets, TheNineClapsOfASetAreDistinct)
{
    for (const auto& set : setTables)
    {
        std::vector<std::vector<float>> claps;

        for (int index = 0; index < 9; ++index)
            claps.push_back (readEmbedded (resourceName (set, index)));

        // Starting b after a visits each pair once, 36 pairs in a set. The absolute value also
        // catches a clap that is an inverted copy of another.
        for (size_t a = 0; a < claps.size(); ++a)
            for (size_t b = a + 1; b < claps.size(); ++b)
                EXPECT_LT (std::abs (correlation (claps[a], claps[b])), 0.5)
                    << set.prefix << " samples " << a + 1 << " and " << b + 1;
    }
}

namespace
{
// Test binaries run in parallel: every run gets a name no other process can pick.
juce::File uniqueTempFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile ("samplegen-" + juce::Uuid().toString());
}

// Runs the generator once on its own folder, records how that went, and deletes the folder when it
// goes out of scope. The output is readable only while the object lives.
struct GeneratorRun
{
    // Member initialisers run before this body, so folder already has its name although it is
    // declared further down.
    GeneratorRun()
    {
        juce::ChildProcess process;
        started = process.start (juce::StringArray { QUORVEL_SAMPLEGEN, folder.getFullPathName() });

        if (started)
        {
            // Waits for at most a minute; on a timeout finished stays false, which the test checks
            // before it looks at the exit code.
            finished = process.waitForProcessToFinish (60000);
            exitCode = (int) process.getExitCode();
        }
    }

    ~GeneratorRun() { folder.deleteRecursively(); }

    juce::File folder = uniqueTempFile();
    bool started = false, finished = false;
    // Stays -1, which is no success code, when the process could not be started.
    int exitCode = -1;
};
} // namespace

TEST (SampleGenerator, WritesTheEmbeddedBytesOnEveryRun)
{
    GeneratorRun first, second;

    // Pointers rather than values: a list of values would hold copies, and their destructors would
    // delete the output folders before the files are compared.
    for (const auto* run : { &first, &second })
    {
        ASSERT_TRUE (run->started && run->finished);
        ASSERT_EQ (run->exitCode, 0);
    }

    EXPECT_EQ (first.folder.getNumberOfChildFiles (juce::File::findFiles), 27);

    forEachSample (
        [&] (const SetTable& set, int index)
        {
            const auto name = resourceName (set, index);
            juce::MemoryBlock firstBytes, secondBytes;
            ASSERT_TRUE (first.folder.getChildFile (name).loadFileAsData (firstBytes));
            ASSERT_TRUE (second.folder.getChildFile (name).loadFileAsData (secondBytes));
            // Two runs must agree with each other, which shows output that depends on time, random
            // seeds or leftover memory.
            EXPECT_TRUE (firstBytes == secondBytes);

            int size = 0;
            auto* embedded = QuorvelSamples::getNamedResource (name.toRawUTF8(), size);
            ASSERT_NE (embedded, nullptr);
            // The match covers length as well as content, so the embedded data must be exactly
            // what the generator writes now.
            EXPECT_TRUE (firstBytes.matches (embedded, (size_t) size));
        });
}

TEST (SampleGenerator, FailsWhenItCannotCreateTheFolder)
{
    const auto blocker = uniqueTempFile();
    // A plain file sits where the generator needs a parent folder, so "out" cannot be created
    // beneath it.
    ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));

    juce::ChildProcess process;
    ASSERT_TRUE (
        process.start (juce::StringArray { QUORVEL_SAMPLEGEN, blocker.getChildFile ("out").getFullPathName() }));
    ASSERT_TRUE (process.waitForProcessToFinish (60000));
    EXPECT_NE (process.getExitCode(), 0u);
    // The generator must fail without replacing or changing the file in its way.
    EXPECT_EQ (blocker.loadFileAsString(), "a file, not a folder");
    blocker.deleteFile();
}
