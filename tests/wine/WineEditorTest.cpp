// The Windows CLAP file's editor under Wine on a virtual X display with a window manager, through
// the Windows editor host: it opens in the host's window, repaints after a parameter change,
// resizes and closes while the host plays on. What it shows is read from the X server itself.
#include "WineSupport.h"

#include <juce_graphics/juce_graphics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using wine::windowsPath;

namespace
{
const juce::File windowsClap = juce::File (QUORVEL_WINDOWS_INSTALL).getChildFile ("Quorvel.clap");

/** The host window's background, which the editor never draws. */
constexpr unsigned long unpainted = 0xff00ff;

/** Pixels of a screen rectangle as the X server holds them, 0xRRGGBB each. */
struct Grab
{
    juce::Rectangle<int> area;
    std::vector<unsigned long> pixels;

    unsigned long at (int x, int y) const { return pixels[(size_t) (y * area.getWidth() + x)]; }

    /** Pixels of the part (relative to the grab) that differ from the other grab's. */
    int differences (const Grab& other, juce::Rectangle<int> part) const
    {
        auto count = 0;

        for (auto y = part.getY(); y < part.getBottom(); ++y)
            for (auto x = part.getX(); x < part.getRight(); ++x)
                count += at (x, y) != other.at (x, y) ? 1 : 0;

        return count;
    }

    /** The share of the grab that shows the host's background. */
    double unpaintedShare() const
    {
        return pixels.empty() ? 1.0
                              : (double) std::count (pixels.begin(), pixels.end(), unpainted) / (double) pixels.size();
    }
};

class XScreen
{
public:
    XScreen() : display (XOpenDisplay (nullptr)) {}

    ~XScreen()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    Grab grab (juce::Rectangle<int> area) const
    {
        Grab result { area, {} };
        XSync (display, False);
        auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

        if (image == nullptr)
            return result;

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                result.pixels.push_back (XGetPixel (image, x, y) & 0xffffff);

        XDestroyImage (image);
        return result;
    }

private:
    Display* display;
};

/** Waits for the host to reach a step, grabs its window's client area and lets it go on. */
std::optional<Grab> grabAt (const juce::File& folder, const char* step, const XScreen& screen,
                            const wine::StartedCommand& host)
{
    const auto ready = folder.getChildFile (juce::String (step) + ".ready");

    for (int waited = 0; ! ready.existsAsFile() && host.isRunning() && waited < 60000; waited += 20)
        juce::Thread::sleep (20);

    const auto numbers = juce::StringArray::fromTokens (ready.loadFileAsString().trim(), false);

    if (numbers.size() != 4)
        return std::nullopt;

    // Wine draws the window's contents a little after the host has served its messages.
    juce::Thread::sleep (300);
    auto grabbed = screen.grab (
        { numbers[0].getIntValue(), numbers[1].getIntValue(), numbers[2].getIntValue(), numbers[3].getIntValue() });
    folder.getChildFile (juce::String (step) + ".done").create();
    return grabbed;
}
} // namespace

TEST (WineClapEditor, OpensRepaintsAfterAParameterChangeResizesAndClosesWhileTheHostPlays)
{
    const XScreen screen;
    ASSERT_TRUE (screen.isOpen()) << "runs on the virtual display of the display tests";
    wine::Prefix prefix;
    ASSERT_TRUE (prefix.isReady());
    const auto pauses = prefix.scratch().getChildFile ("pauses");
    ASSERT_TRUE (pauses.createDirectory());

    auto host = prefix.start (QUORVEL_WINDOWS_CLAP_EDITOR_HOST,
                              { windowsPath (windowsClap), "--pause-at", windowsPath (pauses) },
                              { "DISPLAY=" + juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}) });

    const auto opened = grabAt (pauses, "opened", screen, host);
    const auto unchanged = grabAt (pauses, "unchanged", screen, host);
    const auto changed = grabAt (pauses, "changed", screen, host);
    const auto resized = grabAt (pauses, "resized", screen, host);
    const auto run = host.finish();

    ASSERT_TRUE (run.finished) << run;
    EXPECT_EQ (run.exitCode, 0) << run;
    EXPECT_TRUE (run.says ("editor: made")) << run;
    EXPECT_TRUE (run.says ("shown: 620 x 485")) << run;
    EXPECT_TRUE (run.says ("resized: 930 x 727")) << run;
    EXPECT_TRUE (run.says ("closed: yes")) << run;
    EXPECT_TRUE (run.says ("plays: yes")) << run;
    EXPECT_GT (run.output.fromFirstOccurrenceOf ("blocks: ", false, false).getIntValue(), 100) << run;

    ASSERT_TRUE (opened && unchanged && changed && resized) << run;
    ASSERT_EQ (opened->area.getWidth(), 620);
    ASSERT_EQ (opened->area.getHeight(), 485);

    // The editor fills the window, and without a change its controls look the same a moment
    // later (the pad below them, and its glow, light up with each note the host plays).
    EXPECT_LT (opened->unpaintedShare(), 0.01);
    const juce::Rectangle<int> controls { 0, 0, 620, 295 };
    EXPECT_EQ (unchanged->differences (*opened, controls), 0);

    // Decay turned fully up shows on its knob, which the window had to paint again for.
    const juce::Rectangle<int> decayKnob { 292, 85, 96, 96 };
    EXPECT_GT (changed->differences (*unchanged, decayKnob), 200);
    EXPECT_EQ (changed->differences (*unchanged, controls), changed->differences (*unchanged, decayKnob));

    // The larger editor fills the larger window.
    ASSERT_EQ (resized->area.getWidth(), 930);
    ASSERT_EQ (resized->area.getHeight(), 727);
    EXPECT_LT (resized->unpaintedShare(), 0.01);
}
