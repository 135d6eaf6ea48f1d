// The render host tool end to end, and the reading of its command line and scripts.
#include "RenderScript.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace qh = quorvel::hosting;

namespace
{
// Result of one tool run. Tests stream output into their failure messages, so a refused request
// explains itself in the test log.
struct Run
{
    // Stays -1 when the process can't be started or has to be killed after the timeout, so such a
    // run can't pass for one of the exit codes 0, 1 or 2 that the tests expect.
    int exitCode = -1;
    juce::String output;
};

// Takes the arguments by value because it puts the tool's own path in front of them. Callers pass
// just what a user would type after the program name, and an empty list runs the tool bare.
Run runTool (juce::StringArray arguments)
{
    arguments.insert (0, QUORVEL_RENDER_HOST);
    juce::ChildProcess process;
    Run run;

    if (process.start (arguments))
    {
        // Reading goes on until the child closes its output, so the pipe is drained before the
        // wait. In the other order a child with much to print could block on a full pipe and never
        // exit.
        run.output = process.readAllProcessOutput();

        if (process.waitForProcessToFinish (60000))
            run.exitCode = (int) process.getExitCode();
        else
            process.kill();
    }

    return run;
}

// A folder of its own for each test: CTest runs the tests of this binary side by side.
juce::File scratchFolder()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (test->name());
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}
} // namespace

// Script and command line are combined here: the rate, block size, two notes and a parameter
// change come from the file, while layout, length, a third note and the output path come from
// options.
TEST (RenderHost, WritesAStereoWavOfTheRequestedLength)
{
    const auto folder = scratchFolder();
    const auto script = folder.getChildFile ("claps.txt");
    // With blocks of 100, a render of 12345 samples ends in a partial block of 45. The note at
    // 2500 lies past the end of the 777-sample render, and in the empty render every event does;
    // the tool must still exit with 0.
    script.replaceWithText ("# two claps\nrate 48000\nblock 100\nnote 60 0.9 0\nnote 62 0.4 2500 3\nparam 3 0.25 10\n");

    struct Case
    {
        const char* layout;
        int samples;
    };

    for (const auto& c : { Case { "stereo", 12345 }, Case { "mono", 777 }, Case { "stereo", 0 } })
    {
        SCOPED_TRACE (juce::String (c.layout) + " " + juce::String (c.samples));
        const auto wavFile = folder.getChildFile ("out.wav");
        // The cases share one file name, so the old file goes first. Otherwise a run that wrote
        // nothing could be judged by the previous case's file.
        wavFile.deleteFile();

        const auto run =
            runTool ({ QUORVEL_VST3_BUNDLE, "--script", script.getFullPathName(), "--layout", c.layout, "--samples",
                       juce::String (c.samples), "--note", "48:1:5", "--out", wavFile.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // The plug-in declares a MIDI output, yet notes going in must not come out again.
        EXPECT_TRUE (run.output.contains ("MIDI events out: 0")) << run.output;

        juce::WavAudioFormat wav;
        // The reader takes ownership of the released stream; the true flag has the stream deleted
        // as well if no reader can be made from it.
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (wavFile.createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        // Two channels are expected in the mono case too: the layout option sets the plug-in's
        // output, not the channel count of the file.
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        EXPECT_EQ (reader->sampleRate, 48000.0);
        EXPECT_EQ (reader->lengthInSamples, c.samples);

        // A request for 0 samples still gets a buffer of one cleared sample, and reading 0 samples
        // into it must succeed. The length check above is what proves that the file is empty.
        juce::AudioBuffer<float> audio (2, juce::jmax (1, c.samples));
        audio.clear();
        ASSERT_TRUE (reader->read (&audio, 0, c.samples, 0, true, true));
        if (c.samples > 0)
        {
            EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f) << "the notes are heard";
        }
    }
}

TEST (RenderHost, PrintsTheProductAndItsParameters)
{
    const auto run = runTool ({ QUORVEL_VST3_FILE, "--info" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // Eleven parameters are the product's ten, at indices 0 to 9, plus the bypass that the format
    // layer adds. The ids are string hashes: parameter 0 has the ID "0", whose single character
    // has code 48, and "9" gives 57.
    for (const auto* line : { "Name: Quorvel", "Vendor: Brevantic", "Version: 1.5.3", "Instrument: yes", "MIDI in: yes",
                              "MIDI out: yes", "Parameters: 11", "0 \"Tone Freq\" id 48 default 0 \"500Hz\"",
                              "7 \"Gain\" id 55 default 0.71 \"0.0dB\"", "9 \"Bypass\" id 57 default 0 \"off\"" })
        EXPECT_TRUE (run.output.contains (line)) << line << "\n" << run.output;
}

// Three runs make three state files: untouched, changed by parameters, and loaded from the changed
// one then saved again. The second must differ from the first and equal the third.
TEST (RenderHost, SavesTheProcessorStateAndRestoresItBeforeRendering)
{
    const auto folder = scratchFolder();
    const auto initial = folder.getChildFile ("initial.state");
    const auto changed = folder.getChildFile ("changed.state");
    const auto again = folder.getChildFile ("again.state");

    // Saving a state is a complete request by itself; no output file is needed.
    ASSERT_EQ (runTool ({ QUORVEL_VST3_BUNDLE, "--save-state", initial.getFullPathName() }).exitCode, 0);
    // Parameter changes take effect in the render.
    ASSERT_EQ (runTool ({ QUORVEL_VST3_BUNDLE, "--param", "3=0.25", "--param", "5=0.9", "--samples", "64", "--out",
                          folder.getChildFile ("out.wav").getFullPathName(), "--save-state", changed.getFullPathName() })
                   .exitCode,
               0);
    const auto restored =
        runTool ({ QUORVEL_VST3_BUNDLE, "--state", changed.getFullPathName(), "--save-state", again.getFullPathName() });
    ASSERT_EQ (restored.exitCode, 0) << restored.output;

    // Yields null when the file is missing or does not hold JUCE's binary XML, so the assertion
    // below must come before the pointers are used.
    const auto xmlOf = [] (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
    };

    const auto first = xmlOf (initial), second = xmlOf (changed), third = xmlOf (again);
    ASSERT_TRUE (first != nullptr && second != nullptr && third != nullptr);
    // The false flag makes the order of attributes count in the comparison.
    EXPECT_FALSE (first->isEquivalentTo (second.get(), false)) << "the parameter changes are in the state";
    EXPECT_TRUE (second->isEquivalentTo (third.get(), false)) << second->toString() << third->toString();

    // A state file that can't be read fails the run even though --info alone would succeed.
    const auto unreadable = runTool ({ QUORVEL_VST3_BUNDLE, "--state", folder.getChildFile ("missing.state").getFullPathName(),
                                       "--info" });
    EXPECT_EQ (unreadable.exitCode, 1) << unreadable.output;
}

// Exit code 2 means that the request itself can't be understood or is incomplete; 1 means that it
// reads well but fails once the plug-in is involved.
TEST (RenderHost, RefusesBadRequestsWithoutWritingAFile)
{
    const auto folder = scratchFolder();
    const auto wavFile = folder.getChildFile ("never.wav");
    const auto out = wavFile.getFullPathName();

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
    };

    // A missing script counts as a bad request, since it is part of reading the command line.
    // Index 99999 is well formed and can be refused only against the plug-in's real parameters,
    // hence 1. The bare bundle path gives 2 because it asks for no result.
    const Case cases[] = {
        { {}, 2 },
        { { QUORVEL_VST3_BUNDLE }, 2 },
        { { QUORVEL_VST3_BUNDLE, "--out", out, "--note", "60:2:0" }, 2 },
        { { QUORVEL_VST3_BUNDLE, "--out", out, "--rate", "fast" }, 2 },
        { { QUORVEL_VST3_BUNDLE, "--out", out, "--colour", "red" }, 2 },
        { { QUORVEL_VST3_BUNDLE, "--out", out, "--script", folder.getChildFile ("missing.txt").getFullPathName() }, 2 },
        { { QUORVEL_VST3_BUNDLE, "--out", out, "--param", "99999=0.5" }, 1 },
        { { folder.getChildFile ("missing.vst3").getFullPathName(), "--out", out }, 1 },
    };

    for (const auto& c : cases)
    {
        const auto run = runTool (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode) << c.arguments.joinIntoString (" ") << "\n" << run.output;
        EXPECT_FALSE (wavFile.exists()) << c.arguments.joinIntoString (" ");
    }
}

// The script also covers what surrounds instructions: a trailing comment, a blank line and leading
// spaces.
TEST (RenderScript, ReadsEveryInstruction)
{
    qh::RenderRequest request;
    const auto error = qh::applyScript (request, "plugin /tmp/a.vst3\n"
                                                 "out /tmp/b.wav   # the result\n"
                                                 "\n"
                                                 "  rate 96000\n"
                                                 "block 64\n"
                                                 "samples 1000\n"
                                                 "layout mono\n"
                                                 "param 2 0.75\n"
                                                 "param 9 1 500\n"
                                                 "note 60 0.5 10\n"
                                                 "note 127 1 999 16\n"
                                                 "state /tmp/c.state\n"
                                                 "save-state /tmp/d.state\n"
                                                 "info\n");
    ASSERT_TRUE (error.isEmpty()) << error;

    EXPECT_EQ (request.plugin, juce::File ("/tmp/a.vst3"));
    EXPECT_EQ (request.output, juce::File ("/tmp/b.wav"));
    EXPECT_EQ (request.stateInput, juce::File ("/tmp/c.state"));
    EXPECT_EQ (request.stateOutput, juce::File ("/tmp/d.state"));
    EXPECT_EQ (request.sampleRate, 96000.0);
    EXPECT_EQ (request.blockSize, 64);
    EXPECT_EQ (request.numSamples, 1000);
    EXPECT_TRUE (request.monoOutput);
    EXPECT_TRUE (request.printInfo);

    ASSERT_EQ (request.parameterChanges.size(), 2u);
    EXPECT_EQ (request.parameterChanges[0].index, 2);
    // Exact comparison works because 0.75, like the other fractions used in these tests of
    // reading, has an exact binary form.
    EXPECT_EQ (request.parameterChanges[0].normalisedValue, 0.75f);
    // The position of a parameter change may be left out and is then 0; a note must give its
    // position, but its channel may be left out and is then 1.
    EXPECT_EQ (request.parameterChanges[0].samplePosition, 0);
    EXPECT_EQ (request.parameterChanges[1].samplePosition, 500);

    ASSERT_EQ (request.notes.size(), 2u);
    EXPECT_EQ (request.notes[0].noteNumber, 60);
    EXPECT_EQ (request.notes[0].velocity, 0.5f);
    EXPECT_EQ (request.notes[0].samplePosition, 10);
    EXPECT_EQ (request.notes[0].channel, 1);
    EXPECT_EQ (request.notes[1].channel, 16);
}

// The same fields are packed into one argument: note:velocity:position:channel for notes and
// index=value@position for parameters. The bare first argument is the plug-in. No output is named
// here, and reading the options alone does not object to that.
TEST (RenderScript, CommandLineOptionsMirrorTheInstructions)
{
    qh::RenderRequest request;
    const auto error = qh::applyCommandLine (request, { "/tmp/a.vst3", "--note", "61:0.25:30:2", "--param", "4=0.5@64",
                                                        "--param", "1=1", "--samples", "5", "--layout", "stereo" });
    ASSERT_TRUE (error.isEmpty()) << error;

    EXPECT_EQ (request.plugin, juce::File ("/tmp/a.vst3"));
    EXPECT_FALSE (request.monoOutput);
    EXPECT_EQ (request.numSamples, 5);
    ASSERT_EQ (request.notes.size(), 1u);
    EXPECT_EQ (request.notes[0].noteNumber, 61);
    EXPECT_EQ (request.notes[0].velocity, 0.25f);
    EXPECT_EQ (request.notes[0].samplePosition, 30);
    EXPECT_EQ (request.notes[0].channel, 2);
    ASSERT_EQ (request.parameterChanges.size(), 2u);
    EXPECT_EQ (request.parameterChanges[0].index, 4);
    EXPECT_EQ (request.parameterChanges[0].samplePosition, 64);
    EXPECT_EQ (request.parameterChanges[1].normalisedValue, 1.0f);
}

// Covers values just outside their range (note 128, channel 17, position -1), missing or surplus
// fields, trailing characters as in "10x", a velocity that is not a number, and an unknown word.
TEST (RenderScript, RefusesMalformedInstructions)
{
    for (const auto* line :
         { "note 128 1 0", "note 60 1.5 0", "note 60 1 -1", "note 60 1", "note 60 1 0 17", "param -1 0.5", "param 1 2",
           "param 1", "rate 0", "rate 1e9", "block 0", "samples -5", "samples 10x", "rate 1-2", "note 60 nan 0",
           "layout surround", "info now", "plugin", "state", "save-state", "volume 11" })
    {
        qh::RenderRequest request;
        const auto error = qh::applyInstruction (request, line);
        // The message must quote the refused line, so that a user can find it in a long script.
        EXPECT_TRUE (error.contains (line)) << line << ": " << error;
        // A refused instruction must leave the request as it was, with no half-read note or
        // parameter change added.
        EXPECT_TRUE (request.notes.empty() && request.parameterChanges.empty()) << line;
        EXPECT_EQ (request.numSamples, qh::RenderRequest().numSamples) << line;
    }

    qh::RenderRequest request;
    EXPECT_TRUE (qh::applyScript (request, "rate 44100\nnote x\n").contains ("line 2"));
    EXPECT_FALSE (qh::applyCommandLine (request, { "a.vst3", "b.vst3" }).isEmpty());
    EXPECT_FALSE (qh::applyCommandLine (request, { "a.vst3", "--out" }).isEmpty());
}
