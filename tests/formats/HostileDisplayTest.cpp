// A state naming a sample that is not there, through the built plug-in files with the real
// "Sample not found" box: shown where a display and a window manager are, never shown where it
// would take the host down. Runs on a virtual display with a window manager; the case without
// one starts a bare X server of its own.
#include "hostile/ProbeRun.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace hostile;

namespace
{
/** An X server without a window manager. Never on :0, where JUCE programs without a display
    look for one: the search starts at a number drawn from the process id, and Xvfb, which exits
    at once when another server holds its number, writes the number once it takes connections. */
class BareXServer
{
public:
    BareXServer()
    {
        for (auto number = 6000 + (int) ::getpid() % 3000, attempts = 0; attempts < 50; ++number, ++attempts)
        {
            server = std::make_unique<juce::ChildProcess>();

            if (! server->start ({ "Xvfb", ":" + juce::String (number), "-displayfd", "1", "-nolisten", "tcp",
                                   "-screen", "0", "800x600x24" },
                                 juce::ChildProcess::wantStdOut))
                return;

            char digits[16] {};

            if (server->readProcessOutput (digits, (int) sizeof (digits) - 1) > 0)
            {
                display = ":" + juce::String (digits).trim();
                return;
            }

            server->waitForProcessToFinish (1000);
        }
    }

    ~BareXServer()
    {
        if (server != nullptr)
            server->kill();
    }

    juce::String display;

private:
    std::unique_ptr<juce::ChildProcess> server;
};

/** The kinds of path a state may name where no sample file is, in a home of their own. */
juce::StringArray pathsWithoutSample (const ProbeHome& home)
{
    const auto fifo = home.getFolder().getChildFile ("fifo.wav");
    ::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600);
    const auto directory = home.getFolder().getChildFile ("folder.wav");
    directory.createDirectory();

    return { home.getFolder().getChildFile ("missing.wav").getFullPathName(), fifo.getFullPathName(),
             directory.getFullPathName() };
}

void expectBox (const Format& format, const juce::String& display, bool shown)
{
    const ProbeHome home (juce::String (format.name) + (shown ? "-box" : "-no-box"));

    for (const auto& path : pathsWithoutSample (home))
    {
        SCOPED_TRACE (juce::String (format.name) + " " + path);
        const auto state = home.write ("sample.state", stateNamingSample (path));
        const auto outcome =
            runProbe (format, home, { "--state", state.getFullPathName(), "--window", "Sample not found" },
                      { "DISPLAY=" + display });
        expectSurvived (outcome);
        EXPECT_TRUE (outcome.says (shown ? "window: shown" : "window: absent")) << outcome;
    }
}
} // namespace

TEST (HostileDisplay, SampleNotFoundBoxWithAWindowManager)
{
    const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    ASSERT_TRUE (display.isNotEmpty()) << "runs on the virtual display of the display tests";

    for (const auto* format : { &vst3, &clap })
        expectBox (*format, display, true);
}

TEST (HostileDisplay, AnInitPresetNamingAMissingSampleWaitsForTheEditor)
{
    const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    ASSERT_TRUE (display.isNotEmpty()) << "runs on the virtual display of the display tests";

    for (const auto* format : { &vst3, &clap })
    {
        SCOPED_TRACE (format->name);
        const ProbeHome home (juce::String (format->name) + "-init-missing-sample");
        juce::XmlElement preset ("Quorvel_SETTINGS");
        preset.setAttribute ("Source", 0);
        preset.setAttribute ("WaveFile", home.getFolder().getChildFile ("missing.wav").getFullPathName());
        home.write (home.getInitPreset(), preset.toString().toStdString());

        // Instances made and destroyed, as a host's scan makes them: no window.
        for (int instance = 0; instance < 2; ++instance)
        {
            const auto made = runProbe (*format, home, { "--window", "Sample not found" }, { "DISPLAY=" + display });
            expectSurvived (made);
            EXPECT_TRUE (made.says ("window: absent")) << made;
        }

        // The report waits for the editor.
        const auto opened = runProbe (*format, home, { "--window", "Sample not found", "--editor", "1" },
                                      { "DISPLAY=" + display });
        expectSurvived (opened);
        EXPECT_TRUE (opened.says ("window: absent")) << opened;
        EXPECT_TRUE (opened.says ("window after editor: shown")) << opened;
    }
}

TEST (HostileDisplay, NoBoxWithoutAWindowManager)
{
    const BareXServer server;
    ASSERT_TRUE (server.display.isNotEmpty()) << "Xvfb did not start";

    for (const auto* format : { &vst3, &clap })
        expectBox (*format, server.display, false);
}

namespace
{
/** The editor opened three times in a row on a display with a window manager, from a home whose
    maker-wide settings file says whether OpenGL is on. The display is the display tests' own,
    or one started for the run without GLX. */
struct EditorRun
{
    Outcome outcome;
    juce::String makerSettings; // the file as the run left it
};

EditorRun openEditorThreeTimes (const Format& format, bool openGLOn, bool withGlx)
{
    const ProbeHome home (juce::String (format.name) + "-opengl-" + (openGLOn ? "on" : "off")
                          + (withGlx ? "" : "-no-glx"));
    const auto makerFile = home.getSettingsFile ("Brevantic.bvs");
    home.write (makerFile, std::string ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BREVANTIC_GLOBAL_SETTINGS BV-AccelerateGUI=\"")
                               + (openGLOn ? "1" : "0") + "\"/>\r\n");

    juce::StringArray environment, runUnder;

    if (withGlx)
    {
        environment.add ("DISPLAY=" + juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}));
    }
    else
    {
        environment.add ("QUORVEL_XVFB_OPTIONS=-extension GLX");
        runUnder.add (QUORVEL_SOURCE_DIR "/tests/support/run-with-display.sh");
    }

    auto outcome = runProbe (format, home, { "--editor", "3" }, environment, runUnder);
    return { std::move (outcome), makerFile.loadFileAsString() };
}

void expectThreeOpenings (const EditorRun& run)
{
    expectSurvived (run.outcome);
    EXPECT_TRUE (run.outcome.says ("editor opened: 3")) << run.outcome;
}
} // namespace

TEST (HostileDisplay, OpenGLOnWhereTheDisplayHasNoGlxDrawsWithoutIt)
{
    for (const auto* format : { &vst3, &clap })
    {
        SCOPED_TRACE (format->name);
        const auto without = openEditorThreeTimes (*format, false, false);
        const auto on = openEditorThreeTimes (*format, true, false);
        expectThreeOpenings (without);
        expectThreeOpenings (on);

        // No OpenGL window, and the setting stays as the user chose it.
        EXPECT_EQ (on.outcome.number ("editor windows"), without.outcome.number ("editor windows")) << on.outcome;
        EXPECT_TRUE (on.makerSettings.contains ("BV-AccelerateGUI=\"1\"")) << on.makerSettings;
    }
}

TEST (HostileDisplay, OpenGLOnWhereTheDisplayHasGlxDrawsThroughIt)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
        << "runs on the virtual display of the display tests";

    for (const auto* format : { &vst3, &clap })
    {
        SCOPED_TRACE (format->name);
        const auto without = openEditorThreeTimes (*format, false, true);
        const auto on = openEditorThreeTimes (*format, true, true);
        expectThreeOpenings (without);
        expectThreeOpenings (on);

        // OpenGL draws into a window of its own inside the editor's.
        EXPECT_GT (without.outcome.number ("editor windows"), 0) << without.outcome;
        EXPECT_EQ (on.outcome.number ("editor windows"), without.outcome.number ("editor windows") + 1) << on.outcome;
    }
}
