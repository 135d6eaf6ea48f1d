#pragma once

// Runs the Windows build's programs under Wine, each test in a copy of the run's fresh prefix.

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace wine
{
/** The path a Windows program under Wine reaches this file by (Wine's Z: drive is the root). */
inline juce::String windowsPath (const juce::File& file)
{
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

/** What became of one program run. */
struct Run
{
    bool finished = false; // false: the watchdog stopped it
    int exitCode = -1;
    juce::String output; // stdout and stderr, with Windows line ends made Unix ones

    juce::StringArray lines() const { return juce::StringArray::fromLines (output); }
    bool says (const juce::String& line) const { return lines().contains (line); }
};

inline std::ostream& operator<< (std::ostream& stream, const Run& run)
{
    return stream << (run.finished ? "exit " + juce::String (run.exitCode) : juce::String ("hung")) << "\n"
                  << run.output;
}

/** A command line started with its output going to a file. */
class StartedCommand
{
public:
    StartedCommand (const juce::StringArray& command, const juce::File& logToWrite) : log (logToWrite)
    {
        juce::StringArray shell { "/bin/sh", "-c", "exec \"$@\" > \"$0\" 2>&1", log.getFullPathName() };
        shell.addArray (command);
        started = process.start (shell, 0);
    }

    bool isRunning() const { return started && process.isRunning(); }

    /** Waits for the end under a watchdog, which stops a command that outlives it. */
    Run finish (int timeoutMilliseconds = 120000)
    {
        Run run;

        if (! started)
            return run;

        if (process.waitForProcessToFinish (timeoutMilliseconds))
        {
            run.finished = true;
            run.exitCode = (int) process.getExitCode();
        }
        else
        {
            process.kill();
        }

        run.output = log.loadFileAsString().removeCharacters ("\r");
        return run;
    }

private:
    juce::File log;
    juce::ChildProcess process;
    bool started = false;
};

/** Runs a command line, output to a file, under a watchdog. */
inline Run runCommand (const juce::StringArray& command, const juce::File& log, int timeoutMilliseconds = 120000)
{
    return StartedCommand (command, log).finish (timeoutMilliseconds);
}

/** A copy of the run's fresh Wine prefix for one test, with a scratch folder beside it; both
    go, with the prefix's wineserver, when the test ends. */
class Prefix
{
public:
    Prefix()
        : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getChildFile (::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        folder.deleteRecursively();
        scratch().createDirectory();
        copied = runCommand ({ "cp", "-a", QUORVEL_WINE_TEMPLATE_PREFIX, prefix().getFullPathName() },
                             folder.getChildFile ("copy.log"))
                     .exitCode
                 == 0;
    }

    ~Prefix()
    {
        runCommand (environment ({ "wineserver", "-k" }), folder.getChildFile ("wineserver.log"));
        folder.deleteRecursively();
    }

    bool isReady() const { return copied; }

    juce::File prefix() const { return folder.getChildFile ("prefix"); }
    juce::File scratch() const { return folder.getChildFile ("scratch"); }
    juce::File commonDocuments() const { return prefix().getChildFile ("drive_c/users/Public/Documents"); }
    juce::File makerFolder() const { return commonDocuments().getChildFile ("Brevantic"); }

    /** Runs a Windows program of the build with Wine, without a display unless given one. */
    Run run (const char* program, const juce::StringArray& arguments, const juce::StringArray& extraEnvironment = {},
             int timeoutMilliseconds = 120000) const
    {
        return start (program, arguments, extraEnvironment).finish (timeoutMilliseconds);
    }

    /** The same, started without waiting for it. */
    StartedCommand start (const char* program, const juce::StringArray& arguments,
                          const juce::StringArray& extraEnvironment = {}) const
    {
        juce::StringArray command { QUORVEL_WINE64, program };
        command.addArray (arguments);
        return StartedCommand (environment (command, extraEnvironment), folder.getChildFile ("run.log"));
    }

private:
    juce::StringArray environment (const juce::StringArray& command, const juce::StringArray& extra = {}) const
    {
        juce::StringArray result { "/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                   "WINEPREFIX=" + prefix().getFullPathName(), "WINEDEBUG=-all",
                                   "WINEDLLOVERRIDES=mscoree,mshtml=" };
        result.addArray (extra);
        result.addArray (command);
        return result;
    }

    juce::File folder;
    bool copied = false;
};

/** A 24-bit WAV file read back; empty when it cannot be read. */
inline juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

/** The largest difference between two renders of the same length and channels; infinity otherwise. */
inline float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();

    auto largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}
} // namespace wine
