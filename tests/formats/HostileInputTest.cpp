// Hostile input through the built plug-in files, as hosts and users' broken files deliver it.
// Each case runs the probe as a child process under a watchdog, without a display, and expects
// no crash, no hang, finite output afterwards and an instance that still plays a built-in source.
#include "hostile/ProbeRun.h"
#include "tests/support/CraftedWav.h"

#include <sys/stat.h>

#include <limits>

using namespace hostile;

namespace
{
const Format* const stateFormats[] = { &vst3, &clap };

std::string text (const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

/** A case's name for its home folder and its trace. */
juce::String caseName (const Format& format, const juce::String& input)
{
    return juce::String (format.name) + "-" + input;
}

/** The words after "key: " on the probe's line for the key. */
juce::StringArray wordsOf (const Outcome& outcome, const juce::String& key)
{
    for (const auto& line : juce::StringArray::fromLines (outcome.output))
        if (line.startsWith (key + ": "))
            return juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (": ", false, false), false);

    return {};
}

double peakOf (const Outcome& outcome)
{
    const auto words = wordsOf (outcome, "peak");
    return words.isEmpty() ? -1.0 : words[0].getDoubleValue();
}

/** The rendering matches a usual one: as loud, with every clap where it belongs. */
void expectPlaysAsUsual (const Outcome& outcome, const Outcome& usual)
{
    EXPECT_NEAR (peakOf (outcome), peakOf (usual), 0.25 * peakOf (usual)) << outcome << usual;

    const auto onsets = wordsOf (outcome, "onsets");
    const auto usualOnsets = wordsOf (usual, "onsets");
    ASSERT_EQ (onsets.size(), 4) << outcome;
    ASSERT_EQ (usualOnsets.size(), 4) << usual;

    for (int i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR (onsets[i].getIntValue(), usualOnsets[i].getIntValue(), 2) << "clap " << i << "\n" << outcome << usual;
}
} // namespace

TEST (HostileInput, DeepNestingInTheStateThePresetAndBothSettingsFiles)
{
    // 100,000 levels in 700 KB: JUCE's recursive parser needs far more stack than any thread has.
    constexpr int depth = 100000;

    struct Case
    {
        const char* input;
        std::function<juce::StringArray (const ProbeHome&)> place;
    };

    const Case cases[] = {
        { "state",
          [] (const ProbeHome& home)
          {
              const auto state = home.write ("deep.state", binaryState (nestedDocument ("Quorvel_SETTINGS", depth)));
              return juce::StringArray { "--state", state.getFullPathName() };
          } },
        { "init-preset",
          [] (const ProbeHome& home)
          {
              home.write (home.getInitPreset(), nestedDocument ("Quorvel_SETTINGS", depth));
              return juce::StringArray();
          } },
        { "maker-settings",
          [] (const ProbeHome& home)
          {
              home.write (home.getSettingsFile ("Brevantic.bvs"), nestedDocument ("BREVANTIC_GLOBAL_SETTINGS", depth));
              return juce::StringArray();
          } },
        { "product-settings",
          [] (const ProbeHome& home)
          {
              home.write (home.getSettingsFile ("Quorvel.bvs"), nestedDocument ("Quorvel_GLOBAL_SETTINGS", depth));
              return juce::StringArray();
          } },
    };

    for (const auto* format : stateFormats)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (caseName (*format, c.input));
            const ProbeHome home (caseName (*format, c.input));
            const auto outcome = runProbe (*format, home, c.place (home));
            expectSurvived (outcome);

            if (format == &clap && juce::String (c.input) == "state")
                EXPECT_TRUE (outcome.says ("state: refused")) << outcome;
        }
    }
}

TEST (HostileInput, SettingsFilesWithEightyThousandAttributes)
{
    // Once minutes of sorting at every start; the benchmark measures the load itself.
    const auto manyAttributes = [] (const std::string& root)
    {
        std::string xml = "<" + root + " WindowSize=\"1.5\"";

        for (int i = 0; i < 80000; ++i)
            xml += " K" + std::to_string ((i * 7919) % 80000) + "=\"1\"";

        return xml + "/>";
    };

    for (const auto* format : stateFormats)
    {
        SCOPED_TRACE (format->name);
        const ProbeHome home (caseName (*format, "many-attributes"));
        home.write (home.getSettingsFile ("Quorvel.bvs"), manyAttributes ("Quorvel_GLOBAL_SETTINGS"));
        home.write (home.getSettingsFile ("Brevantic.bvs"), manyAttributes ("BREVANTIC_GLOBAL_SETTINGS"));
        expectSurvived (runProbe (*format, home, {}, {}, {}, 60000));
    }
}

TEST (HostileInput, SamplePathsThatNameNoSampleFile)
{
    // Without a display the "Sample not found" box waits for the editor instead of taking the host down.
    for (const auto* format : stateFormats)
    {
        const ProbeHome home (caseName (*format, "paths"));
        const auto fifo = home.getFolder().getChildFile ("fifo.wav");
        ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        const auto directory = home.getFolder().getChildFile ("folder.wav");
        directory.createDirectory();

        for (const auto& path :
             { home.getFolder().getChildFile ("missing.wav").getFullPathName(), fifo.getFullPathName(),
               directory.getFullPathName(), juce::String ("relative/clap.wav") })
        {
            SCOPED_TRACE (caseName (*format, path));
            const auto state = home.write ("sample.state", stateNamingSample (path));
            const auto outcome = runProbe (*format, home, { "--state", state.getFullPathName() });
            expectSurvived (outcome);

            if (format == &clap)
                EXPECT_TRUE (outcome.says ("state: taken")) << outcome;
        }
    }
}

TEST (HostileInput, WavFilesWhoseHeadersAskTooMuch)
{
    for (const auto* format : stateFormats)
    {
        SCOPED_TRACE (format->name);

        const ProbeHome plainHome (caseName (*format, "plain"));
        const auto plain = runProbe (*format, plainHome);
        expectSurvived (plain);

        // 1,921 channels in 5.8 KB: JUCE's reader loops for ever on frames that wide.
        const ProbeHome channelsHome (caseName (*format, "channels"));
        const auto channels = channelsHome.write (
            "channels.wav",
            text (crafted::wav ({ 1, 1921, 44100, 24, 0 }, std::vector<std::uint8_t> (1921 * 3, 0x40))));
        const auto channelsState =
            channelsHome.write ("channels.state", stateNamingSample (channels.getFullPathName()));
        expectSurvived (
            runProbe (*format, channelsHome, { "--state", channelsState.getFullPathName() }, {}, {}, 60000));

        // 4 KB claiming 30 seconds of stereo float at 384 kHz: hundreds of megabytes if believed.
        constexpr std::uint32_t rate = 384000;
        const ProbeHome hugeHome (caseName (*format, "huge-header"));
        const auto huge = hugeHome.write (
            "huge.wav", text (crafted::wav ({ 3, 2, rate, 32, rate * 30 * 8 }, std::vector<std::uint8_t> (4000))));
        const auto hugeState = hugeHome.write ("huge.state", stateNamingSample (huge.getFullPathName()));
        const auto outcome = runProbe (*format, hugeHome, { "--state", hugeState.getFullPathName() });
        expectSurvived (outcome);

        const auto extraKilobytes = outcome.number ("peak memory kb") - plain.number ("peak memory kb");
        EXPECT_LT (extraKilobytes, 16 * 1024) << "peak memory grew by " << extraKilobytes << " KB\n" << outcome;
    }
}

TEST (HostileInput, FloatWavsWithValuesBeyondRangeLeaveTheOutputFinite)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    for (const auto* format : stateFormats)
    {
        for (const auto& [name, value] :
             { std::pair { "nan", std::numeric_limits<float>::quiet_NaN() }, std::pair { "infinity", infinity },
               std::pair { "minus-infinity", -infinity }, std::pair { "huge", 3e38f } })
        {
            SCOPED_TRACE (caseName (*format, name));
            const ProbeHome home (caseName (*format, name));

            // A clap that plays at once, with the value among its first samples.
            std::vector<float> samples (24000, 0.0f);
            for (size_t i = 0; i < 400; ++i)
                samples[i] = i % 2 == 0 ? 0.5f : -0.5f;
            samples[5] = value;

            const auto sample = home.write ("value.wav", text (crafted::floatWav (samples, 48000)));
            const auto state = home.write ("value.state", stateNamingSample (sample.getFullPathName()));
            expectSurvived (runProbe (*format, home, { "--state", state.getFullPathName() }));
        }
    }
}

TEST (HostileInput, BlocksLargerThanPreparedStayInsideEveryBuffer)
{
    // Prepared for 512 samples, then handed more, as some hosts do; valgrind fails the run for
    // any read or write past a buffer.
    const juce::StringArray valgrind { "valgrind", "-q", "--error-exitcode=99" };

    for (const auto* format : { &vst3, &vst2 })
    {
        for (const auto block : { 1024, 8192 })
        {
            SCOPED_TRACE (juce::String (format->name) + " " + juce::String (block));
            const ProbeHome home (caseName (*format, "block-" + juce::String (block)));
            const auto outcome =
                runProbe (*format, home, { "--prepare", "512", "--block", juce::String (block) }, {}, valgrind, 240000);
            expectSurvived (outcome);
            EXPECT_TRUE (outcome.says ("refused blocks: 0")) << outcome;
        }
    }

    // The CLAP layer refuses such a block and stays usable.
    const ProbeHome home ("clap-block");
    const auto outcome = runProbe (clap, home, { "--prepare", "512", "--block", "8192" });
    EXPECT_EQ (outcome.exitCode, 0) << outcome;
    EXPECT_GT (outcome.number ("refused blocks"), 0) << outcome;
    EXPECT_TRUE (outcome.says ("finite: yes")) << outcome;
}

TEST (HostileInput, ExtremeMaximumBlockSizesKeepMemoryBoundedAndTheOutputAsUsual)
{
    // A host's maximum is what it may pass: none, a negative one or the largest int allocates no
    // more than a usual one, and the instance plays as it does after a usual prepare.
    for (const auto* format : { &vst3, &clap, &vst2 })
    {
        const ProbeHome usualHome (caseName (*format, "prepare-usual"));
        const auto usual = runProbe (*format, usualHome, { "--prepare", "512" });
        ASSERT_NO_FATAL_FAILURE (expectSurvived (usual));
        const auto usualMemory = usual.number ("peak memory kb");

        // The last case's blocks are longer than any buffer is prepared for: they go in slices.
        for (const auto [prepare, block] : { std::pair (0, 512), std::pair (-5, 512),
                                             std::pair (std::numeric_limits<int>::max(), 512),
                                             std::pair (std::numeric_limits<int>::max(), 20000) })
        {
            SCOPED_TRACE (juce::String (format->name) + " " + juce::String (prepare) + " " + juce::String (block));
            const ProbeHome home (caseName (*format, "prepare-" + juce::String (prepare) + "-" + juce::String (block)));
            const auto outcome =
                runProbe (*format, home, { "--prepare", juce::String (prepare), "--block", juce::String (block) });
            expectSurvived (outcome);
            EXPECT_TRUE (outcome.says ("refused blocks: 0")) << outcome;
            EXPECT_LT (outcome.number ("peak memory kb"), usualMemory + 64 * 1024) << outcome;
            EXPECT_NEAR (peakOf (outcome), peakOf (usual), 0.25 * peakOf (usual)) << outcome << usual;
        }
    }
}

// Some VST2 hosts give an output channel they do not use no buffer, or the buffer of another.
const char* const vst2OutputsWithoutBuffersOfTheirOwn[] = { "left-missing", "shared" };

TEST (HostileInput, Vst2OutputsWithoutBuffersOfTheirOwnPlayWithoutHeapCallsWhateverTheBlockSizes)
{
    // Whatever maximum the host announced, and however long the blocks it then hands over, the
    // instance makes no heap call while processing and plays every clap in its place.
    const juce::StringArray counter { "LD_PRELOAD=" QUORVEL_HEAP_CALL_COUNTER };
    const ProbeHome usualHome ("vst2-outputs-usual");
    const auto usual = runProbe (vst2, usualHome, { "--prepare", "512" }, counter);
    ASSERT_NO_FATAL_FAILURE (expectSurvived (usual));
    EXPECT_TRUE (usual.says ("heap calls: 0")) << usual;
    const auto usualMemory = usual.number ("peak memory kb");

    for (const auto* outputs : vst2OutputsWithoutBuffersOfTheirOwn)
    {
        for (const auto [prepare, block] :
             { std::pair (512, 512), std::pair (512, 1200), std::pair (512, 20000), std::pair (0, 512),
               std::pair (-5, 512), std::pair (std::numeric_limits<int>::max(), 512),
               std::pair (std::numeric_limits<int>::max(), 20000) })
        {
            const auto name = juce::String (outputs) + "-" + juce::String (prepare) + "-" + juce::String (block);
            SCOPED_TRACE (name);
            const ProbeHome home (caseName (vst2, name));
            const auto outcome = runProbe (
                vst2, home,
                { "--prepare", juce::String (prepare), "--block", juce::String (block), "--outputs", outputs }, counter);
            expectSurvived (outcome);
            EXPECT_TRUE (outcome.says ("refused blocks: 0")) << outcome;
            EXPECT_TRUE (outcome.says ("heap calls: 0")) << outcome;
            EXPECT_LT (outcome.number ("peak memory kb"), usualMemory + 64 * 1024) << outcome;
            expectPlaysAsUsual (outcome, usual);
        }
    }
}

TEST (HostileInput, Vst2OutputsWithoutBuffersOfTheirOwnStayInsideEveryBuffer)
{
    // No maximum, or blocks far longer than the announced one: valgrind fails the run for any
    // read or write past a buffer.
    const juce::StringArray valgrind { "valgrind", "-q", "--error-exitcode=99" };

    for (const auto* outputs : vst2OutputsWithoutBuffersOfTheirOwn)
    {
        for (const auto [prepare, block] : { std::pair (0, 512), std::pair (512, 20000) })
        {
            const auto name = juce::String (outputs) + "-" + juce::String (prepare) + "-" + juce::String (block);
            SCOPED_TRACE (name);
            const ProbeHome home (caseName (vst2, "valgrind-" + name));
            const auto outcome = runProbe (
                vst2, home,
                { "--prepare", juce::String (prepare), "--block", juce::String (block), "--outputs", outputs }, {},
                valgrind, 240000);
            expectSurvived (outcome);
            EXPECT_TRUE (outcome.says ("refused blocks: 0")) << outcome;
        }
    }
}

TEST (HostileInput, Vst2BlocksHandedOverAfterProcessingWasSuspendedComeBackSilent)
{
    const ProbeHome home ("vst2-suspended");
    const auto outcome = runProbe (vst2, home, { "--suspend-between", "yes" });
    EXPECT_EQ (outcome.exitCode, 0) << outcome;
    EXPECT_TRUE (outcome.says ("finite: yes")) << outcome;
    EXPECT_TRUE (outcome.says ("peak: 0")) << outcome;
}

TEST (HostileInput, AClapStateCutShortIsRefused)
{
    const ProbeHome home ("clap-cut-state");
    const auto whole = binaryState ("<Quorvel_SETTINGS ToneFreq=\"0.5\" Decay=\"0.2\" Source=\"1\" WaveFile=\"\"/>");
    const auto cut = home.write ("cut.state", whole.substr (0, whole.size() / 2));

    const auto outcome = runProbe (clap, home, { "--state", cut.getFullPathName() });
    expectSurvived (outcome);
    EXPECT_TRUE (outcome.says ("state: refused")) << outcome;

    const auto wholeState = home.write ("whole.state", whole);
    EXPECT_TRUE (runProbe (clap, home, { "--state", wholeState.getFullPathName() }).says ("state: taken"));
}

TEST (HostileInput, Vst2ChunksRoundTripAndBrokenOnesLeaveItPlaying)
{
    const ProbeHome home ("vst2-chunks");
    const auto whole = binaryState ("<Quorvel_SETTINGS ToneFreq=\"0.5\" Decay=\"0.2\" Source=\"1\" WaveFile=\"\"/>");
    const auto given = home.write ("given.chunk", whole);
    const auto saved = home.getFolder().getChildFile ("saved.chunk");
    const auto again = home.getFolder().getChildFile ("again.chunk");

    const auto restored = runProbe (vst2, home, { "--chunk", given.getFullPathName(), "--save-chunk",
                                                  saved.getFullPathName(), "--list-parameters", "yes" });
    expectSurvived (restored);
    const auto atDefaults = runProbe (vst2, home, { "--list-parameters", "yes" });
    const auto decayLine = [] (const Outcome& outcome)
    {
        for (const auto& line : juce::StringArray::fromLines (outcome.output))
            if (line.startsWith ("parameter 2: Decay | "))
                return line;

        return juce::String();
    };
    EXPECT_NE (decayLine (restored), "") << restored;
    EXPECT_NE (decayLine (restored), decayLine (atDefaults)) << restored << atDefaults;
    EXPECT_TRUE (restored.output.contains ("parameter 9: Bypass | ")) << restored;
    expectSurvived (runProbe (vst2, home, { "--chunk", saved.getFullPathName(), "--save-chunk", again.getFullPathName() }));

    juce::MemoryBlock first, second;
    ASSERT_TRUE (saved.loadFileAsData (first) && again.loadFileAsData (second));
    // JUCE's binary form: an 8-byte header, then the text and its zero.
    ASSERT_GT (first.getSize(), 9u);
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (first.getData()) + 8,
                                                             (int) first.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    EXPECT_NEAR (xml->getDoubleAttribute ("Decay", -1.0), 0.2, 1.0e-6) << xml->toString();
    EXPECT_EQ (first, second);

    for (const auto& [name, bytes] : { std::pair { "cut", whole.substr (0, whole.size() / 2) },
                                       std::pair { "deep", binaryState (nestedDocument ("Quorvel_SETTINGS", 100000)) } })
    {
        SCOPED_TRACE (name);
        const auto broken = home.write (juce::String (name) + ".chunk", bytes);
        expectSurvived (runProbe (vst2, home, { "--chunk", broken.getFullPathName() }));
    }
}
