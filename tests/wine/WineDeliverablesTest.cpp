// The Windows plug-in files as Windows hosts load them, under Wine: the Windows builds of the
// render host (VST3), the CLAP host and the hostile-input probe (VST2 and the hostile cases),
// compared with the Linux files where both should agree.
#include "WineSupport.h"

#include "NotificationsTestSupport.h"
#include "SoundChecks.h"
#include "formats/hostile/ProbeRun.h"

#include <juce_audio_processors/juce_audio_processors.h>

using wine::windowsPath;

namespace
{
// Paths here are Linux ones, since the test itself runs on Linux; they go through windowsPath
// before a program under Wine sees them. This line has to stay above the three below: they are
// built from it, and globals in one source file are initialised in the order they are written.
const juce::File windowsFiles { QUORVEL_WINDOWS_INSTALL };
// For VST3 the path names a bundle, which the tests load as it stands and again through the
// library in its Contents folder. The CLAP and VST2 paths are handed to the hosts directly.
const juce::File windowsVst3 = windowsFiles.getChildFile ("Quorvel.vst3");
const juce::File windowsClap = windowsFiles.getChildFile ("Quorvel.clap");
const juce::File windowsVst2 = windowsFiles.getChildFile ("Quorvel.dll");

/** The Linux render host or CLAP host, run as the Windows one is. */
wine::Run runOnLinux (const char* program, const juce::StringArray& arguments, const juce::File& folder)
{
    // The program comes first, as in a command line, and the caller's arguments follow in their
    // order. They are passed on untouched, so paths in them must already be in Linux form.
    juce::StringArray command { program };
    command.addArray (arguments);
    // The log has a fixed name, so two Linux runs given the same folder use the same file. The
    // tests read the returned Run instead.
    return wine::runCommand (command, folder.getChildFile ("linux.log"));
}

// Two claps with changed parameters, the second on another MIDI channel.
const char* const renderScript = "rate 48000\nblock 256\nsamples 48000\n"
                                 "param 3 0.25 0\nparam 2 0.3 0\n"
                                 "note 60 0.9 0\nnote 62 0.5 12000 2\n";

// The two platforms' maths libraries round differently; the sound must not.
constexpr float renderTolerance = 1.0e-3f;

// Reads a file in the binary form in which JUCE processors save their state, and gives back the
// XML inside it. Null means either that the file could not be read or that its bytes do not carry
// JUCE's header.
std::unique_ptr<juce::XmlElement> stateXml (const juce::File& file)
{
    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) ? juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize())
                                       : nullptr;
}

// The reverse of stateXml: wraps the XML in JUCE's binary form. The same kind of file therefore
// serves as a --state for the render host and as a --chunk for the VST2 probe.
void writeState (const juce::File& file, const juce::XmlElement& xml)
{
    juce::MemoryBlock bytes;
    juce::AudioProcessor::copyXmlToBinary (xml, bytes);
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

/** A processor state playing the sample at the path as the custom source, with nothing random
    (the built-in sources' noise is seeded anew each time) and no reverb. */
juce::File writeCustomSampleState (const juce::File& file, const juce::String& samplePath)
{
    // Settings not named here, such as Gain and Decay, are not fixed by this file. A test that
    // depends on one has to add it, as the gain test does by reading the file back and setting the
    // attribute.
    juce::XmlElement xml ("Quorvel_SETTINGS");
    // The path is stored exactly as given, so the caller picks the spelling that the reading
    // platform understands: windowsPath for a run under Wine, the full Linux path for a native
    // run.
    xml.setAttribute ("WaveFile", samplePath);
    xml.setAttribute ("Source", 0.0);
    xml.setAttribute ("Randomness", 0.0);
    xml.setAttribute ("Reverb", 0.0);
    writeState (file, xml);
    return file;
}
} // namespace

//==============================================================================
TEST (WineVst3, ListsTheParametersAndTextsOfTheLinuxFileAndKeepsItsSettingsInTheCommonDocuments)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());

    // Both hosts are asked for the same listing, and each exit code is asserted first, so that a
    // failed run is reported as such and not as a difference in text.
    const auto windows = prefix.run (QUORVEL_WINDOWS_RENDER_HOST, { windowsPath (windowsVst3), "--info" });
    ASSERT_EQ (windows.exitCode, 0) << windows;
    const auto linux = runOnLinux (QUORVEL_RENDER_HOST, { QUORVEL_VST3_BUNDLE, "--info" }, prefix.scratch());
    ASSERT_EQ (linux.exitCode, 0) << linux;

    EXPECT_EQ (windows.output, linux.output);
    // Equality alone would also hold if both listings were wrong in the same way; the fixed counts
    // pin the content. A parameter added to the plug-in changes this line too.
    EXPECT_TRUE (windows.says ("Parameters: 11 (and 2080 that cannot be automated, not listed)")) << windows;

    // The library inside the bundle loads as well.
    const auto inner = prefix.run (QUORVEL_WINDOWS_RENDER_HOST,
                                   { windowsPath (windowsVst3.getChildFile ("Contents/x86_64-win/Quorvel.vst3")), "--info" });
    EXPECT_EQ (inner.output, linux.output) << inner;

    // Nothing in this test writes these files, so the check has to come after the runs above: it
    // is loading the plug-in that leaves them in the maker's folder.
    for (const auto* file : { "Settings/Quorvel.bvs", "Settings/Brevantic.bvs" })
        EXPECT_TRUE (prefix.makerFolder().getChildFile (file).existsAsFile()) << file;

    EXPECT_TRUE (prefix.makerFolder().getChildFile ("Presets/Quorvel").isDirectory());
}

TEST (WineVst3, RendersTheLinuxScenarioWithinASmallTolerance)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto script = prefix.scratch().getChildFile ("claps.txt");
    script.replaceWithText (renderScript);
    const auto windowsWav = prefix.scratch().getChildFile ("windows.wav");
    const auto linuxWav = prefix.scratch().getChildFile ("linux.wav");

    const auto impulse = quorvel::testing::writeImpulseSample (prefix.scratch(), "impulse.wav", 48000.0, 4000);
    // One sample serves both renders, but each platform gets a state of its own because the path
    // inside it is spelled differently. With a custom source and no randomness, the two renders
    // can be compared sample by sample.
    const auto windowsState = writeCustomSampleState (prefix.scratch().getChildFile ("windows.state"), windowsPath (impulse));
    const auto linuxState = writeCustomSampleState (prefix.scratch().getChildFile ("linux.state"), impulse.getFullPathName());

    const auto windows = prefix.run (QUORVEL_WINDOWS_RENDER_HOST,
                                     { windowsPath (windowsVst3), "--state", windowsPath (windowsState), "--script",
                                       windowsPath (script), "--out", windowsPath (windowsWav) });
    ASSERT_EQ (windows.exitCode, 0) << windows;
    const auto linux = runOnLinux (QUORVEL_RENDER_HOST,
                                   { QUORVEL_VST3_BUNDLE, "--state", linuxState.getFullPathName(), "--script",
                                     script.getFullPathName(), "--out", linuxWav.getFullPathName() },
                                   prefix.scratch());
    ASSERT_EQ (linux.exitCode, 0) << linux;

    const auto fromWindows = wine::readWav (windowsWav), fromLinux = wine::readWav (linuxWav);
    // The script asks for 48000 samples, one second at its rate. The length is asserted first
    // because the ranges below rely on it.
    ASSERT_EQ (fromWindows.getNumSamples(), 48000);
    // The arguments are channel, start and length. The first note starts at sample 0 and is looked
    // for in 0 to 12000 on the first channel; the second starts at 12000 and is looked for in the
    // remaining 36000 on the other channel.
    EXPECT_GT (fromWindows.getMagnitude (0, 0, 12000), 0.05f) << "the first note sounds";
    EXPECT_GT (fromWindows.getMagnitude (1, 12000, 36000), 0.02f) << "the second note sounds";
    // The two loudness checks above give this one its meaning: two silent files would also differ
    // by less than the tolerance.
    EXPECT_LT (wine::largestDifference (fromWindows, fromLinux), renderTolerance);
}

TEST (WineVst3, StatesRoundTripAndALinuxStateRestores)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto folder = prefix.scratch();
    const auto saved = folder.getChildFile ("windows.state");
    const auto again = folder.getChildFile ("again.state");
    const auto fromLinux = folder.getChildFile ("linux.state");
    const auto restoredFromLinux = folder.getChildFile ("restored-from-linux.state");
    // The Linux run below repeats these values by hand with its own output path. Change them in
    // both places, or the comparison of the Windows and Linux states fails. A render of 64 samples
    // is enough, as the audio is not examined.
    const juce::StringArray changes { "--param", "3=0.25", "--param", "5=0.9", "--samples", "64", "--out",
                                      windowsPath (folder.getChildFile ("out.wav")) };

    // The copy is needed because changes is constant. The plug-in path goes in at index 0, where
    // the host's other calls have it, and the option to save the state is added after the complete
    // --out pair.
    auto arguments = changes;
    arguments.insert (0, windowsPath (windowsVst3));
    arguments.addArray ({ "--save-state", windowsPath (saved) });
    ASSERT_EQ (prefix.run (QUORVEL_WINDOWS_RENDER_HOST, arguments).exitCode, 0);
    // This run sets no parameters itself, so the changed values can reach the second file only
    // through the restored state.
    ASSERT_EQ (prefix.run (QUORVEL_WINDOWS_RENDER_HOST, { windowsPath (windowsVst3), "--state", windowsPath (saved),
                                                          "--save-state", windowsPath (again) })
                   .exitCode,
               0);

    ASSERT_EQ (runOnLinux (QUORVEL_RENDER_HOST,
                           { QUORVEL_VST3_BUNDLE, "--param", "3=0.25", "--param", "5=0.9", "--samples", "64", "--out",
                             folder.getChildFile ("linux.wav").getFullPathName(), "--save-state",
                             fromLinux.getFullPathName() },
                           folder)
                   .exitCode,
               0);
    ASSERT_EQ (prefix.run (QUORVEL_WINDOWS_RENDER_HOST, { windowsPath (windowsVst3), "--state", windowsPath (fromLinux),
                                                          "--save-state", windowsPath (restoredFromLinux) })
                   .exitCode,
               0);

    const auto first = stateXml (saved), second = stateXml (again), linux = stateXml (fromLinux),
               restored = stateXml (restoredFromLinux);
    // Checked together before the first dereference, since each of the four is null if its file is
    // missing or malformed.
    ASSERT_TRUE (first != nullptr && second != nullptr && linux != nullptr && restored != nullptr);
    // Parameter 3 was set to 0.25, which binary floating point holds exactly, so plain equality
    // works. The fallback of -1.0 differs from the expected value, so a missing attribute fails
    // the check.
    EXPECT_EQ (first->getDoubleAttribute ("RepetitionsAmount", -1.0), 0.25);
    // The false argument means that the order of attributes counts as well as their names and
    // values. Attributes saved in another order would fail here.
    EXPECT_TRUE (first->isEquivalentTo (second.get(), false)) << first->toString() << second->toString();
    EXPECT_TRUE (first->isEquivalentTo (linux.get(), false)) << first->toString() << linux->toString();
    EXPECT_TRUE (linux->isEquivalentTo (restored.get(), false)) << linux->toString() << restored->toString();
}

TEST (WineVst3, TheCustomSamplePlaysFromAWindowsPath)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto folder = prefix.scratch();
    const auto impulse = quorvel::testing::writeImpulseSample (folder, "impulse.wav", 48000.0, 4000);

    const auto render = [&] (const juce::String& samplePath, const char* name)
    {
        // Each render's state and output are named after it, so the second call does not overwrite
        // the files of the first.
        const auto state = writeCustomSampleState (folder.getChildFile (juce::String (name) + ".state"), samplePath);

        const auto wav = folder.getChildFile (juce::String (name) + ".wav");
        const auto run = prefix.run (QUORVEL_WINDOWS_RENDER_HOST, { windowsPath (windowsVst3), "--state", windowsPath (state),
                                                                    "--rate", "48000", "--samples", "8192", "--note",
                                                                    "60:1:0", "--out", windowsPath (wav) });
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // do not compile in a lambda that returns a buffer.
        EXPECT_EQ (run.exitCode, 0) << run;
        return wine::readWav (wav);
    };

    const auto custom = render (windowsPath (impulse), "custom");
    // No file of this name is ever written, so the state points at a sample that does not exist.
    // The render must still exit with 0 and stay close to silence.
    const auto missing = render (windowsPath (folder.getChildFile ("missing.wav")), "missing");
    ASSERT_EQ (custom.getNumSamples(), 8192);

    // The impulse is heard as claps of single spikes; a missing sample plays nothing.
    EXPECT_FALSE (quorvel::testing::findOnsets (custom).empty());
    // The form with three arguments looks at one channel over a range; the form with two, used for
    // the missing sample, takes the highest level across the channels.
    EXPECT_GT (custom.getMagnitude (0, 0, 8192), 0.1f);
    EXPECT_LT (missing.getMagnitude (0, 8192), 0.001f);
}

TEST (WineVst3, AnInitPresetInTheCommonDocumentsIsLoaded)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    // The preset has to be in place before the host starts, because the run below passes no preset
    // or state: the plug-in finds the file by its location while loading.
    const auto preset = prefix.makerFolder().getChildFile ("Presets/Quorvel/Init.bvp");
    preset.getParentDirectory().createDirectory();
    // A preset is plain XML text, without the binary wrapping that saved states have.
    preset.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<Quorvel_SETTINGS Decay=\"0.2\" RepetitionsAmount=\"1\" Source=\"1\"/>\r\n");

    const auto state = prefix.scratch().getChildFile ("init.state");
    const auto run =
        prefix.run (QUORVEL_WINDOWS_RENDER_HOST, { windowsPath (windowsVst3), "--save-state", windowsPath (state) });
    ASSERT_EQ (run.exitCode, 0) << run;

    const auto xml = stateXml (state);
    ASSERT_NE (xml, nullptr);
    // 0.2 has no exact binary form, and storing it as a float shifts it by about 3e-9, hence a
    // tolerance here and plain equality for the value 1 below.
    EXPECT_NEAR (xml->getDoubleAttribute ("Decay", -1.0), 0.2, 1.0e-6) << xml->toString();
    EXPECT_EQ (xml->getDoubleAttribute ("RepetitionsAmount", -1.0), 1.0) << xml->toString();
    // The file was written through its Linux path, but the plug-in records the path it sees under
    // Wine. This ties makerFolder to the public documents folder on drive C.
    EXPECT_EQ (xml->getStringAttribute ("Preset"), "C:\\users\\Public\\Documents\\Brevantic\\Presets\\Quorvel\\Init.bvp");
}

//==============================================================================
TEST (WineClap, ListsRendersAndRoundTripsItsStateAsTheLinuxFileDoes)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto windowsWav = prefix.scratch().getChildFile ("windows.wav");
    const auto linuxWav = prefix.scratch().getChildFile ("linux.wav");

    const auto windows =
        prefix.run (QUORVEL_WINDOWS_CLAP_HOST, { windowsPath (windowsClap), "--render", windowsPath (windowsWav) });
    ASSERT_EQ (windows.exitCode, 0) << windows;
    const auto linux = runOnLinux (QUORVEL_CLAP_HOST, { QUORVEL_CLAP_FILE, "--render", linuxWav.getFullPathName() },
                                   prefix.scratch());
    ASSERT_EQ (linux.exitCode, 0) << linux;

    // The same descriptor, parameters and texts; the tool's render plays with the default
    // randomness, so its peak is not compared.
    const auto description = [] (const wine::Run& run)
    {
        juce::StringArray lines;

        // The remaining lines keep their order, so the same parameters listed in a different order
        // also count as a difference.
        for (const auto& line : run.lines())
            if (! line.startsWith ("wrote ") && ! line.startsWith ("rendered "))
                lines.add (line);

        return lines.joinIntoString ("\n");
    };

    EXPECT_EQ (description (windows), description (linux));
    EXPECT_TRUE (windows.says ("parameters: 10")) << windows;
    // The size is exact, so a new attribute in the state, or a default written with more or fewer
    // digits, changes this number.
    EXPECT_TRUE (windows.says ("state: 461 bytes, round trip identical")) << windows;
    EXPECT_TRUE (windows.output.contains (", finite")) << windows;

    const auto rendered = wine::readWav (windowsWav);
    // With randomness at its default the samples themselves cannot be matched, so the renders are
    // held to equal length and the Windows one to a minimum level.
    EXPECT_EQ (rendered.getNumSamples(), wine::readWav (linuxWav).getNumSamples());
    EXPECT_GT (rendered.getMagnitude (0, rendered.getNumSamples()), 0.05f);
    EXPECT_TRUE (prefix.makerFolder().getChildFile ("Settings/Quorvel.bvs").existsAsFile());
}

//==============================================================================
namespace
{
// Puts the format and the plug-in path ahead of the options and repacks the run as a
// hostile::Outcome, the type that expectSurvived and the output readers below accept. Paths within
// the options must already be in Windows form.
hostile::Outcome probe (const wine::Prefix& prefix, const juce::File& plugin, const char* format,
                        const juce::StringArray& arguments = {})
{
    juce::StringArray all { format, windowsPath (plugin) };
    all.addArray (arguments);
    const auto run = prefix.run (QUORVEL_WINDOWS_HOSTILE_PROBE, all);
    return { run.finished, run.exitCode, run.output };
}
} // namespace

TEST (WineVst2, LoadsAndPlays)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    hostile::expectSurvived (probe (prefix, windowsVst2, "vst2"));
}

namespace
{
/** The Linux probe, run as the Windows one is. */
hostile::Outcome probeOnLinux (const juce::File& folder, const juce::StringArray& arguments)
{
    // The format and the plug-in are fixed, so this serves the VST2 comparisons alone. Paths in
    // the arguments stay in Linux form.
    juce::StringArray all { QUORVEL_LINUX_HOSTILE_PROBE, "vst2", QUORVEL_VST2_FILE };
    all.addArray (arguments);
    const auto run = wine::runCommand (all, folder.getChildFile ("linux.log"));
    return { run.finished, run.exitCode, run.output };
}

// The space after the word matters: a summary line starting with "parameters:" is not taken for an
// entry. Output without entries gives an empty list, so a caller should check the size as well as
// equality.
juce::StringArray parameterLines (const hostile::Outcome& outcome)
{
    juce::StringArray lines;

    for (const auto& line : juce::StringArray::fromLines (outcome.output))
        if (line.startsWith ("parameter "))
            lines.add (line);

    return lines;
}

/** The peaks of the quarters rendered after the chunk was restored. */
std::vector<double> chunkPeaksOf (const hostile::Outcome& outcome)
{
    // A line "chunk peaks: 0.1 0.2 0.3 0.4" is cut after its first ": " and split at the spaces,
    // giving four numbers. Without such a line the result is empty, so check the size before
    // indexing.
    std::vector<double> peaks;

    for (const auto& line : juce::StringArray::fromLines (outcome.output))
        if (line.startsWith ("chunk peaks: "))
            for (const auto& word : juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (": ", false, false), false))
                peaks.push_back (word.getDoubleValue());

    return peaks;
}

/** A state with every parameter but the bypass away from its default, and no sample. */
juce::File writeChangedState (const juce::File& file)
{
    juce::XmlElement xml ("Quorvel_SETTINGS");

    // These nine and the bypass make up the ten parameters that the listing test expects. The
    // chunk test looks for the Decay and RepetitionsAmount values again in the saved files, so
    // change them together.
    for (const auto& [attribute, value] : { std::pair { "ToneFreq", 0.8 }, std::pair { "ToneGain", 0.1 },
                                             std::pair { "Decay", 0.2 }, std::pair { "RepetitionsAmount", 0.25 },
                                             std::pair { "RepetitionsRate", 0.9 }, std::pair { "Randomness", 0.0 },
                                             std::pair { "Reverb", 0.6 }, std::pair { "Gain", 0.35 },
                                             std::pair { "Source", 1.0 } })
        xml.setAttribute (attribute, value);

    writeState (file, xml);
    return file;
}
} // namespace

TEST (WineVst2, ListsTheParametersAndTextsOfTheLinuxFile)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto changed = writeChangedState (prefix.scratch().getChildFile ("changed.state"));

    // At the defaults and after a chunk moved every value.
    for (const auto& chunk : { juce::StringArray(), juce::StringArray { "--chunk", changed.getFullPathName() } })
    {
        SCOPED_TRACE (chunk.joinIntoString (" "));
        auto windowsArguments = chunk;

        // The chunk list is { "--chunk", path }, so index 1 is the Linux path, replaced here by
        // its Windows spelling. The guard matters for the run at the defaults: setting index 1 of
        // an empty list would append the path as a stray argument.
        if (! chunk.isEmpty())
            windowsArguments.set (1, windowsPath (changed));

        windowsArguments.addArray ({ "--list-parameters", "yes" });
        const auto windows = probe (prefix, windowsVst2, "vst2", windowsArguments);
        ASSERT_EQ (windows.exitCode, 0) << windows;

        auto linuxArguments = chunk;
        linuxArguments.addArray ({ "--list-parameters", "yes" });
        const auto linux = probeOnLinux (prefix.scratch(), linuxArguments);
        ASSERT_EQ (linux.exitCode, 0) << linux;

        const auto listed = parameterLines (windows);
        EXPECT_EQ (listed, parameterLines (linux));
        // Asserted before the entries are indexed; it also rules out two empty lists having passed
        // as equal. The two checks after it pin the first and last positions, and with them the
        // numbering.
        ASSERT_EQ (listed.size(), 10) << windows;
        EXPECT_TRUE (listed[0].startsWith ("parameter 0: Tone Freq | ")) << listed[0];
        EXPECT_TRUE (listed[9].startsWith ("parameter 9: Bypass | ")) << listed[9];
    }
}

TEST (WineVst2, ChunksRoundTripAndALinuxChunkRestores)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto folder = prefix.scratch();
    const auto changed = writeChangedState (folder.getChildFile ("changed.state"));
    const auto saved = folder.getChildFile ("windows.chunk");
    const auto again = folder.getChildFile ("again.chunk");
    const auto fromLinux = folder.getChildFile ("linux.chunk");
    const auto restoredFromLinux = folder.getChildFile ("restored-from-linux.chunk");

    // Loads one chunk and saves another in a single probe run, so each call starts from a fresh
    // instance and what it saves can come only from the file it was given or from defaults.
    const auto windowsRoundTrip = [&] (const juce::File& from, const juce::File& to)
    {
        const auto outcome =
            probe (prefix, windowsVst2, "vst2", { "--chunk", windowsPath (from), "--save-chunk", windowsPath (to) });
        EXPECT_EQ (outcome.exitCode, 0) << outcome;
        hostile::expectSurvived (outcome);
    };

    // The order matters, as each call reads what an earlier step wrote. The handwritten file need
    // not match what the plug-in saves byte for byte, so identical bytes are asked of the two
    // files the plug-in saved.
    windowsRoundTrip (changed, saved);
    windowsRoundTrip (saved, again);
    const auto linux = probeOnLinux (folder, { "--chunk", changed.getFullPathName(), "--save-chunk",
                                               fromLinux.getFullPathName() });
    ASSERT_EQ (linux.exitCode, 0) << linux;
    windowsRoundTrip (fromLinux, restoredFromLinux);

    juce::MemoryBlock first, second;
    ASSERT_TRUE (saved.loadFileAsData (first) && again.loadFileAsData (second));
    EXPECT_EQ (first, second) << "a saved chunk restored into a fresh instance saves the same bytes";

    const auto windowsXml = stateXml (saved), linuxXml = stateXml (fromLinux), restored = stateXml (restoredFromLinux);
    ASSERT_TRUE (windowsXml != nullptr && linuxXml != nullptr && restored != nullptr);
    EXPECT_NEAR (windowsXml->getDoubleAttribute ("Decay", -1.0), 0.2, 1.0e-6) << windowsXml->toString();
    EXPECT_EQ (windowsXml->getDoubleAttribute ("RepetitionsAmount", -1.0), 0.25) << windowsXml->toString();
    // Between platforms the parsed XML is compared and not the bytes, though attribute order still
    // counts.
    EXPECT_TRUE (windowsXml->isEquivalentTo (linuxXml.get(), false)) << windowsXml->toString() << linuxXml->toString();
    EXPECT_TRUE (linuxXml->isEquivalentTo (restored.get(), false)) << linuxXml->toString() << restored->toString();
}

TEST (WineVst2, RendersARestoredChunkAsTheLinuxFileDoes)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto folder = prefix.scratch();
    const auto impulse = quorvel::testing::writeImpulseSample (folder, "impulse.wav", 48000.0, 4000);

    // The chunk's peak on each platform, the custom sample named by the platform's own path.
    const auto peaks = [&] (const char* name, double gain)
    {
        const auto chunk = [&] (const juce::String& samplePath, const juce::String& platform)
        {
            const auto file =
                writeCustomSampleState (folder.getChildFile (juce::String (name) + "-" + platform + ".chunk"), samplePath);
            // The shared writer sets no gain, so the state is read back, given one and written
            // over the same file, for example unity-windows.chunk.
            auto xml = stateXml (file);
            xml->setAttribute ("Gain", gain);
            writeState (file, *xml);
            return file;
        };

        // Two conversions are needed: the inner one for the sample path stored in the state, the
        // outer one for the path of the state file on the probe's command line.
        const auto windows = probe (prefix, windowsVst2, "vst2", { "--chunk", windowsPath (chunk (windowsPath (impulse), "windows")) });
        const auto linux = probeOnLinux (folder, { "--chunk", chunk (impulse.getFullPathName(), "linux").getFullPathName() });
        EXPECT_EQ (windows.exitCode, 0) << windows;
        EXPECT_EQ (linux.exitCode, 0) << linux;
        const auto fromWindows = chunkPeaksOf (windows), fromLinux = chunkPeaksOf (linux);
        EXPECT_EQ (fromWindows.size(), 4u) << windows;
        EXPECT_EQ (fromLinux.size(), 4u) << linux;

        // Bounded by the shorter list, so that a run which printed too few peaks is reported by
        // the size checks above without reading past the end.
        for (size_t i = 0; i < std::min (fromWindows.size(), fromLinux.size()); ++i)
            EXPECT_NEAR (fromWindows[i], fromLinux[i], renderTolerance) << name << ", quarter " << i;

        // Returning the Windows peaks is enough: the Linux ones have just been held to within the
        // tolerance of them.
        return fromWindows;
    };

    const auto unity = peaks ("unity", 0.71);
    const auto quiet = peaks ("quiet", 0.3);
    // The sizes are asserted here, in the test body, where ASSERT can stop the test before index 3
    // is read.
    ASSERT_TRUE (unity.size() == 4 && quiet.size() == 4);

    // The gain glides from where it was, so the last quarter's clap shows the restored one.
    EXPECT_GT (unity[3], 0.05) << "the sample sounds";
    // A relative limit, so it does not depend on how loud the sample is: with a last peak of 0.4
    // at the higher gain, the lower gain has to stay under 0.2.
    EXPECT_LT (quiet[3], 0.5 * unity[3]) << "the restored gain is heard";
}

TEST (WineHostileInput, BrokenStatesPresetsAndSettingsLeaveEveryFilePlaying)
{
    constexpr int depth = 100000;

    // place writes a case's files into the prefix it is given and returns the extra probe
    // arguments. The prefix is a parameter because the loop below makes a new one for each run,
    // long after this table is built.
    struct Case
    {
        const char* name;
        std::function<juce::StringArray (const wine::Prefix&)> place;
    };

    // The length is passed explicitly, so zero bytes inside a binary state are kept. The folder is
    // created first because the plug-in, which would otherwise make it, may not have run in this
    // prefix yet.
    const auto writeFile = [] (const juce::File& file, const std::string& bytes)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    };

    const Case cases[] = {
        { "deep state",
          [&] (const wine::Prefix& p)
          {
              const auto state = writeFile (p.scratch().getChildFile ("deep.state"),
                                            hostile::binaryState (hostile::nestedDocument ("Quorvel_SETTINGS", depth)));
              return juce::StringArray { "--state", windowsPath (state) };
          } },
        { "truncated state",
          [&] (const wine::Prefix& p)
          {
              // Starts from a complete document and keeps the first half of its bytes, so the
              // beginning is well formed and the end is missing.
              const auto whole = hostile::binaryState ("<Quorvel_SETTINGS Decay=\"0.2\" Source=\"1\" WaveFile=\"\"/>");
              const auto state = writeFile (p.scratch().getChildFile ("cut.state"), whole.substr (0, whole.size() / 2));
              return juce::StringArray { "--state", windowsPath (state) };
          } },
        { "sample naming a device",
          [&] (const wine::Prefix& p)
          {
              // Without the C++ escapes the path reads \\.\CON, the Windows name of the console
              // device, which is not an ordinary file.
              const auto state =
                  writeFile (p.scratch().getChildFile ("device.state"), hostile::stateNamingSample ("\\\\.\\CON"));
              return juce::StringArray { "--state", windowsPath (state) };
          } },
        { "deep init preset",
          [&] (const wine::Prefix& p)
          {
              // No arguments are returned for the preset and settings cases: the plug-in reads
              // these files because of where they lie. They hold bare XML, unlike the states.
              writeFile (p.makerFolder().getChildFile ("Presets/Quorvel/Init.bvp"),
                         hostile::nestedDocument ("Quorvel_SETTINGS", depth));
              return juce::StringArray();
          } },
        { "deep maker settings",
          [&] (const wine::Prefix& p)
          {
              writeFile (p.makerFolder().getChildFile ("Settings/Brevantic.bvs"),
                         hostile::nestedDocument ("BREVANTIC_GLOBAL_SETTINGS", depth));
              return juce::StringArray();
          } },
        { "deep product settings",
          [&] (const wine::Prefix& p)
          {
              writeFile (p.makerFolder().getChildFile ("Settings/Quorvel.bvs"),
                         hostile::nestedDocument ("Quorvel_SETTINGS", depth));
              return juce::StringArray();
          } },
    };

    for (const auto& c : cases)
    {
        for (const auto& [format, file] : { std::pair { "vst3", windowsVst3 }, std::pair { "clap", windowsClap } })
        {
            SCOPED_TRACE (juce::String (c.name) + " through " + format);
            // A new prefix for each case and format, since a broken preset or settings file left
            // behind would also be loaded by the runs after it.
            wine::Prefix prefix;
            ASSERT_TRUE (prefix.isReady());
            // place is evaluated as an argument, so the case's files exist before the probe
            // starts.
            hostile::expectSurvived (probe (prefix, file, format, c.place (prefix)));
        }
    }
}

TEST (WineHostileInput, BlocksLargerThanPreparedPlayInVst3AndVst2AndAreRefusedByClap)
{
    // Each block is sixteen times the size the plug-in was prepared for.
    const juce::StringArray larger { "--prepare", "512", "--block", "8192" };

    for (const auto& [format, file] : { std::pair { "vst3", windowsVst3 }, std::pair { "vst2", windowsVst2 } })
    {
        SCOPED_TRACE (format);
        wine::Prefix prefix;
        ASSERT_TRUE (prefix.isReady());
        const auto outcome = probe (prefix, file, format, larger);
        hostile::expectSurvived (outcome);
        // Surviving is not enough for these two formats: the count shows that the large blocks
        // were actually processed.
        EXPECT_TRUE (outcome.says ("refused blocks: 0")) << outcome;
    }

    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto outcome = probe (prefix, windowsClap, "clap", larger);
    EXPECT_EQ (outcome.exitCode, 0) << outcome;
    // For CLAP at least one block must be turned down, while the host still exits with 0 and the
    // output stays finite.
    EXPECT_GT (outcome.number ("refused blocks"), 0) << outcome;
    EXPECT_TRUE (outcome.says ("finite: yes")) << outcome;
}

//==============================================================================
TEST (WineClap, RefusesItsEditorWithoutADisplayAndTheHostPlaysOn)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    // No DISPLAY is handed to this run, whereas the editor test passes one to the same host.
    const auto run = prefix.run (QUORVEL_WINDOWS_CLAP_EDITOR_HOST, { windowsPath (windowsClap) });

    ASSERT_TRUE (run.finished) << run;
    EXPECT_EQ (run.exitCode, 0) << run;
    EXPECT_TRUE (run.says ("editor: refused")) << run;
    // Reads the digits that follow "blocks: ". If the text is absent the remainder is empty and
    // converts to 0, which fails the check.
    EXPECT_GT (run.output.fromFirstOccurrenceOf ("blocks: ", false, false).getIntValue(), 0) << run;
    EXPECT_TRUE (run.says ("plays: yes")) << run;
}

//==============================================================================
TEST (WineWindowsPaths, PresetsTheExportTheRecycleBinAndNotificationsTakeTheirWindowsRoads)
{
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    // The server must exist before the program runs, as its address is passed in the environment.
    // It holds one prepared answer, matching the single request expected at the end.
    quorvel::testing::LoopbackHttpServer server (
        { { 200, quorvel::testing::noticeDocument ("1.6.0", "update", "\r\n") } });

    // Wine's recycle bin is the desktop trash of the home it runs with: a scratch one.
    const auto home = prefix.scratch().getChildFile ("home");
    // XDG_DATA_HOME takes precedence over HOME when the trash folder is looked up, so both are
    // set, and both point into the scratch folder.
    const auto dataHome = home.getChildFile (".local/share");
    const auto run = prefix.run (QUORVEL_WINDOWS_PATHS_TESTS, {},
                                 { "QUORVEL_NOTICES_ADDRESS=" + server.getAddress(), "HOME=" + home.getFullPathName(),
                                   "XDG_DATA_HOME=" + dataHome.getFullPathName() });
    ASSERT_TRUE (run.finished) << run;
    EXPECT_EQ (run.exitCode, 0) << run;
    // The count is part of the check, so adding a test to the Windows program means changing it
    // here.
    EXPECT_TRUE (run.output.contains ("[  PASSED  ] 5 tests.")) << run;

    EXPECT_TRUE (prefix.makerFolder().getChildFile ("Presets/Quorvel/Windows Claps.bvp").existsAsFile());
    // The recycled preset is followed from both ends: gone from the presets folder here, and
    // present in the trash with its record below.
    EXPECT_FALSE (prefix.makerFolder().getChildFile ("Presets/Quorvel/Recycled Claps.bvp").exists());
    EXPECT_TRUE (dataHome.getChildFile ("Trash/files/Recycled Claps.bvp").existsAsFile());
    // The trash record stores the original path percent-encoded, so the space in the name appears
    // as %20. Just the end of the path is compared, as its beginning depends on where the prefix
    // lies.
    EXPECT_TRUE (dataHome.getChildFile ("Trash/info/Recycled Claps.bvp.trashinfo")
                     .loadFileAsString()
                     .contains ("/users/Public/Documents/Brevantic/Presets/Quorvel/Recycled%20Claps.bvp"));

    // One request, the product's, to the loopback server.
    const auto requests = server.getRequests();
    // Read after the program has ended, so a late second request would be counted too. The size is
    // asserted before the first entry is used.
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].path,
               std::string ("/notices/") + orvane::notices::productIdentifier + orvane::notices::fileExtension);
}
