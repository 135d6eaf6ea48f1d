#pragma once

// Runs the hostile-input probe on a built plug-in file as a child process under a watchdog,
// in a home folder of its own where a case puts the files a broken installation would hold.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

namespace hostile
{
struct Format
{
    const char* name; // the probe's format argument
    const char* file;
};

inline const Format vst3 { "vst3", QUORVEL_VST3_BUNDLE };
inline const Format clap { "clap", QUORVEL_CLAP_FILE };
inline const Format vst2 { "vst2", QUORVEL_VST2_FILE };

/** What became of one probe run. */
struct Outcome
{
    bool finished = false; // false: the watchdog stopped it
    int exitCode = -1;
    juce::String output;

    bool says (const juce::String& line) const { return juce::StringArray::fromLines (output).contains (line); }

    /** The number after "key: " on the probe's line for the key, or -1. */
    juce::int64 number (const juce::String& key) const
    {
        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.startsWith (key + ": "))
                return line.fromFirstOccurrenceOf (": ", false, false).getLargeIntValue();

        return -1;
    }
};

inline std::ostream& operator<< (std::ostream& stream, const Outcome& outcome)
{
    return stream << (outcome.finished ? "exit " + juce::String (outcome.exitCode) : juce::String ("hung")) << "\n"
                  << outcome.output;
}

/** A fresh home folder for one run, with the maker's documents folders where the product looks. */
class ProbeHome
{
public:
    explicit ProbeHome (const juce::String& name)
        : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("probe-" + name))
    {
        folder.deleteRecursively();
        folder.getChildFile (".config").createDirectory();
    }

    juce::File getFolder() const { return folder; }
    juce::File getMakerFolder() const { return folder.getChildFile ("Documents").getChildFile ("Brevantic"); }
    juce::File getSettingsFile (const char* name) const
    {
        return getMakerFolder().getChildFile ("Settings").getChildFile (name);
    }
    juce::File getInitPreset() const
    {
        return getMakerFolder().getChildFile ("Presets").getChildFile ("Quorvel").getChildFile ("Init.bvp");
    }

    /** Writes the bytes to a file below this home, creating its folders. */
    juce::File write (const juce::File& file, const std::string& bytes) const
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    juce::File write (const juce::String& relativePath, const std::string& bytes) const
    {
        return write (folder.getChildFile (relativePath), bytes);
    }

private:
    juce::File folder;
};

/** Runs the probe on a plug-in file from the home folder, without a display unless the
    environment names one, optionally under a checking tool such as valgrind. */
inline Outcome runProbe (const Format& format, const ProbeHome& home, const juce::StringArray& probeArguments = {},
                         const juce::StringArray& environment = {}, const juce::StringArray& runUnder = {},
                         int timeoutMilliseconds = 120000)
{
    // Its output goes to a file, so a probe that writes a lot can never block on a full pipe.
    const auto log = home.getFolder().getChildFile ("probe.log");

    juce::StringArray command { "/bin/sh",
                                "-c",
                                "exec \"$@\" > \"$0\" 2>&1",
                                log.getFullPathName(),
                                "/usr/bin/env",
                                "-u",
                                "DISPLAY",
                                "HOME=" + home.getFolder().getFullPathName(),
                                "XDG_CONFIG_HOME=" + home.getFolder().getChildFile (".config").getFullPathName() };
    command.addArray (environment);
    command.addArray (runUnder);
    command.addArray ({ QUORVEL_HOSTILE_PROBE, format.name, format.file });
    command.addArray (probeArguments);

    Outcome outcome;
    juce::ChildProcess process;

    if (! process.start (command, 0))
        return outcome;

    if (process.waitForProcessToFinish (timeoutMilliseconds))
    {
        outcome.finished = true;
        outcome.exitCode = (int) process.getExitCode();
    }
    else
    {
        process.kill();
    }

    outcome.output = log.loadFileAsString();
    return outcome;
}

/** JUCE's binary XML form of a state: magic number, text length, the text and a zero. */
inline std::string binaryState (const std::string& xml)
{
    std::string block ("\x56\x43\x32\x21", 4);
    const auto length = (juce::uint32) xml.size() + 1;

    for (int i = 0; i < 4; ++i)
        block.push_back ((char) (length >> (8 * i)));

    return block + xml + std::string (1, '\0');
}

/** The product's state element choosing the custom source and naming a sample file. */
inline std::string stateNamingSample (const juce::String& path)
{
    juce::XmlElement state ("Quorvel_SETTINGS");
    state.setAttribute ("Source", 0);
    state.setAttribute ("WaveFile", path);
    return binaryState (state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString());
}

/** An element of the given root name holding a chain of elements nested depth deep. */
inline std::string nestedDocument (const std::string& rootName, int depth)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + rootName + " Decay=\"0.2\">";

    for (int i = 0; i < depth; ++i)
        xml += "<a>";

    for (int i = 0; i < depth; ++i)
        xml += "</a>";

    return xml + "</" + rootName + ">\r\n";
}

/** The probe ran to its end without crashing, hanging or poisoning the output, and the
    instance still plays a built-in source. */
inline void expectSurvived (const Outcome& outcome)
{
    EXPECT_TRUE (outcome.finished) << "the probe hung";
    EXPECT_EQ (outcome.exitCode, 0) << outcome;
    EXPECT_TRUE (outcome.says ("finite: yes")) << outcome;
    EXPECT_TRUE (outcome.says ("plays: yes")) << outcome;
}
} // namespace hostile
