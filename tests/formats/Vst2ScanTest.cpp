// The built VST2 file as Debian's qtractor plug-in scanner sees it.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
const juce::File scanner ("/usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan");

struct ScanResult
{
    int exitCode = -1;
    juce::StringArray lines;
};

// The scanner reads "VST:path" lines on its standard input and prints one line per plug-in.
ScanResult scan (int timesInOneRun)
{
    const auto input = juce::File::createTempFile (".scan");
    juce::String lines;

    for (int i = 0; i < timesInOneRun; ++i)
        lines << "VST:" << QUORVEL_VST2_FILE << "\n";

    input.replaceWithText (lines);

    juce::ChildProcess process;
    ScanResult result;

    if (process.start (juce::StringArray { "/bin/sh", "-c", "exec \"$0\" < \"$1\"", scanner.getFullPathName(),
                                           input.getFullPathName() }))
    {
        result.lines.addLines (process.readAllProcessOutput());
        result.lines.removeEmptyStrings();

        if (process.waitForProcessToFinish (60000))
            result.exitCode = (int) process.getExitCode();
        else
            process.kill();
    }

    input.deleteFile();
    return result;
}
} // namespace

TEST (Vst2Scan, ListsQuorvelAsASynthWithTenParameters)
{
    ASSERT_TRUE (scanner.existsAsFile()) << "qtractor is not installed";

    // Separate runs and repeated loads in one run: the library must survive every unload.
    for (const auto timesInOneRun : { 1, 1, 1, 3 })
    {
        const auto result = scan (timesInOneRun);
        ASSERT_EQ (result.exitCode, 0) << result.lines.joinIntoString ("\n");

        int listed = 0;

        for (const auto& line : result.lines)
        {
            if (! line.startsWith ("VST|"))
                continue;

            // VST|name|audio ins:outs|midi ins:outs|parameter ins:outs|flags|path|index|unique id
            const auto fields = juce::StringArray::fromTokens (line, "|", {});
            ASSERT_GE (fields.size(), 9) << line;
            EXPECT_EQ (fields[1], "Quorvel");
            EXPECT_EQ (fields[2], "0:2");
            EXPECT_EQ (fields[3], "1:1");
            EXPECT_EQ (fields[4], "10:0");
            EXPECT_EQ (fields[6], QUORVEL_VST2_FILE);
            EXPECT_EQ (fields[8], "0x" + juce::String::toHexString ((int) juce::ByteOrder::bigEndianInt ("Wq5N")));
            ++listed;
        }

        EXPECT_EQ (listed, timesInOneRun) << result.lines.joinIntoString ("\n");
    }
}
