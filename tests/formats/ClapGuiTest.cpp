// The gui extension of our CLAP layer, embedding the test plug-in's editor and the product's into
// an X11 window.
#include "ClapHost.h"
#include "EditorHostingSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

using namespace quorvel::claphost;
using quorvel::testing::HeapWatch;

namespace
{
// Opens, resizes, hides and destroys plug-in editors inside a real X11 window and checks the
// result from both sides. HostWindow has its own connection to the X server and asks it for
// windows, sizes and map states, so the plug-in's answers aren't taken on trust. ActivatedPlugin
// supplies the instance and its gui extension, which the tests drive in the order create,
// setParent, show, hide, destroy. Between calls runEventLoop lets the editor's timers and
// descriptors work. The long tests count windows before, during and after, and two of them play
// audio on another thread meanwhile.
class HostWindow
{
public:
    // If no display can be opened, display stays null and window stays 0. The tests check display
    // before anything else, because the query methods use it unchecked.
    HostWindow() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow (display, window);
        // XSync waits until the server has handled the create and map requests, so the window
        // exists before its id goes to the plug-in, which talks to the server separately.
        XSync (display, False);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;

        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    // Counts direct children only, not windows nested deeper. A failed query also gives 0.
    unsigned int countChildren (Window parent) const
    {
        XSync (display, False);

        Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
            return 0;

        // Xlib allocates the list and the caller has to free it; a window without children gives a
        // null list. The count is a separate variable and outlives the list.
        if (children != nullptr)
            XFree (children);

        return count;
    }

    // Top-level windows are the children of the root window, so windows of other programs on the
    // display count too.
    unsigned int countTopLevel() const { return countChildren (DefaultRootWindow (display)); }

    /** The plug-in's window inside the host's, or 0. */
    Window pluginWindow() const
    {
        XSync (display, False);

        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0 || children == nullptr)
            return 0;

        // Copies the id before the list is freed. The server lists children from the bottom of the
        // stack to the top, so with several children this is the lowest; the product's editor is
        // expected to be the only one.
        const auto first = count > 0 ? children[0] : 0;
        XFree (children);
        return first;
    }

    /** IsUnmapped, IsUnviewable or IsViewable, as the X server has it now. */
    int mapState (Window w) const
    {
        XWindowAttributes attributes {};
        // A failed query counts as unmapped. IsUnviewable is a different answer: the window is
        // mapped but one of its ancestors isn't.
        return XGetWindowAttributes (display, w, &attributes) != 0 ? attributes.map_state : IsUnmapped;
    }

    /** Waits up to the given time for the predicate, asking only the X server. */
    bool becomesTrueWithin (int milliseconds, const std::function<bool()>& predicate) const
    {
        // The predicate is tested before the deadline, so it runs at least once, even with a time
        // of 0. The steady clock keeps the limit correct if the system time changes.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

        while (! predicate())
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        return true;
    }

    std::pair<unsigned int, unsigned int> sizeOf (Window w) const
    {
        Window root = 0;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;

        // A failed query gives 0 x 0, which no valid editor size equals. The size excludes the
        // window's border.
        if (XGetGeometry (display, w, &root, &x, &y, &width, &height, &border, &depth) == 0)
            return {};

        return { width, height };
    }

    /** Waits a little for the server to settle on a count, as other clients' windows come and go. */
    unsigned int settledTopLevelCount (unsigned int wanted) const
    {
        // Up to 50 waits of 20 ms, about one second, ending early once the count fits. The count
        // is then read afresh and returned even if it never matched, so the caller's comparison
        // reports the real number.
        for (int attempt = 0; attempt < 50 && countTopLevel() != wanted; ++attempt)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));

        return countTopLevel();
    }

    Display* display = nullptr;
    Window window = 0;
};

/** One instance of a .clap in a host of its own, activated, with its gui extension. */
struct ActivatedPlugin
{
    // gui stays null if the instance isn't valid, if activation fails or if the plug-in has no
    // such extension. One null check in a test therefore covers all of these.
    explicit ActivatedPlugin (const char* file) : module (file), instance (module, host)
    {
        if (instance.isValid() && instance.activate (48000.0, 256))
            gui = instance.extension<clap::PluginGui> (clap::extGui);
    }

    // Members are built from the top down and destroyed from the bottom up, so instance goes
    // before the host and the module it was made from.
    ClapModule module;
    ClapTestHost host;
    ClapInstance instance;
    const clap::PluginGui* gui = nullptr;
};

// A plain sleep with no check. It gives the window manager time to make its own windows before a
// test takes its first count.
void waitForWindowManager (int milliseconds)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

/** The product's editor made, embedded in the host window and shown. */
void openEditorIn (const HostWindow& hostWindow, ActivatedPlugin& plugin)
{
    // A failed ASSERT leaves only this function, not the test that called it; the test is marked
    // as failed but runs on. The order is fixed: an editor has to exist before it gets a parent,
    // and has its parent before it is shown.
    ASSERT_TRUE (plugin.gui->create (plugin.instance.get(), "x11", false));

    clap::Window window {};
    window.api = "x11";
    window.x11 = hostWindow.window;
    ASSERT_TRUE (plugin.gui->setParent (plugin.instance.get(), &window));
    ASSERT_TRUE (plugin.gui->show (plugin.instance.get()));
    // Gives the editor 50 ms of timers and events, so that it has settled before the caller looks
    // at it.
    plugin.instance.runEventLoop (50);
}

std::pair<std::uint32_t, std::uint32_t> sizeOf (const ActivatedPlugin& plugin)
{
    std::uint32_t width = 0, height = 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so can't be used in a
    // function that returns one.
    EXPECT_TRUE (plugin.gui->getSize (plugin.instance.get(), &width, &height));
    return { width, height };
}

// 2147483647, the largest size that still fits a signed 32-bit integer.
constexpr auto int32Max = (std::uint32_t) std::numeric_limits<std::int32_t>::max();
} // namespace

// Looks at what the extension says without an editor being made. Floating windows are refused by
// isApiSupported and by create alike.
TEST (ClapGui, OffersX11EmbeddingOnly)
{
    ClapModule module (CLAP_TEST_PLUGIN_FILE);
    ASSERT_TRUE (module.isLoaded()) << module.getError();
    ClapTestHost host;
    ClapInstance instance (module, host);
    ASSERT_TRUE (instance.isValid());

    const auto* gui = instance.extension<clap::PluginGui> (clap::extGui);
    ASSERT_NE (gui, nullptr);
    EXPECT_NE (instance.extension<clap::PluginTimerSupport> (clap::extTimerSupport), nullptr);
    EXPECT_NE (instance.extension<clap::PluginPosixFdSupport> (clap::extPosixFdSupport), nullptr);

    EXPECT_TRUE (gui->isApiSupported (instance.get(), "x11", false));
    EXPECT_FALSE (gui->isApiSupported (instance.get(), "x11", true));
    EXPECT_FALSE (gui->isApiSupported (instance.get(), "win32", false));
    EXPECT_FALSE (gui->create (instance.get(), "x11", true));

    const char* api = nullptr;
    // Starts as true, so the check for false passes only if the call has written its answer.
    bool floating = true;
    ASSERT_TRUE (gui->getPreferredApi (instance.get(), &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);

    std::uint32_t width = 0, height = 0;
    // With no editor made there is neither a size to report nor a window to show.
    EXPECT_FALSE (gui->getSize (instance.get(), &width, &height));
    EXPECT_FALSE (gui->show (instance.get()));
}

// Runs four whole lives of the test plug-in's editor in one instance. The inner block ends the
// plug-in before the last count, so windows it keeps while loaded must be gone by then.
TEST (ClapGui, EmbedsResizesAndRemovesTheEditorOverSeveralCycles)
{
    HostWindow hostWindow;
    ASSERT_NE (hostWindow.display, nullptr) << "no X display";
    waitForWindowManager (300);
    const auto topLevelBefore = hostWindow.countTopLevel();

    {
        ActivatedPlugin plugin (CLAP_TEST_PLUGIN_FILE);
        ASSERT_TRUE (plugin.module.isLoaded()) << plugin.module.getError();
        ASSERT_NE (plugin.gui, nullptr);
        auto& host = plugin.host;
        auto& instance = plugin.instance;
        const auto* gui = plugin.gui;
        std::optional<unsigned int> topLevelAfterFirstCycle;

        // JUCE's message loop must run from the timer alone, from the descriptors alone, and from both.
        struct Drive
        {
            bool timer, fds;
        };

        const Drive drives[] = { { true, true }, { true, false }, { false, true }, { true, true } };
        int cycle = 0;

        for (const auto& drive : drives)
        {
            SCOPED_TRACE ("cycle " + std::to_string (cycle) + (drive.timer ? " timer" : "")
                          + (drive.fds ? " fds" : ""));
            // Set before create, since the timer and descriptors are registered by the time create
            // returns, as the checks below show.
            host.offersTimerSupport = drive.timer;
            host.offersPosixFdSupport = drive.fds;

            ASSERT_TRUE (gui->create (instance.get(), "x11", false));
            // A second create is refused while the first editor exists.
            EXPECT_FALSE (gui->create (instance.get(), "x11", false));
            ASSERT_EQ (host.timers.size(), drive.timer ? 1u : 0u);

            // Without a timer the map is empty and begin() must not be dereferenced.
            if (drive.timer)
            {
                EXPECT_EQ (host.timers.begin()->second, 16u);
            }

            EXPECT_EQ (host.fds.empty(), ! drive.fds);

            std::uint32_t width = 0, height = 0;
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 400u);
            EXPECT_EQ (height, 200u);
            EXPECT_TRUE (gui->canResize (instance.get()));

            clap::GuiResizeHints hints {};
            ASSERT_TRUE (gui->getResizeHints (instance.get(), &hints));
            EXPECT_TRUE (hints.canResizeHorizontally && hints.canResizeVertically && hints.preserveAspectRatio);
            // Checks the ratio and not the two numbers, so 2 to 1 and 400 to 200 would both do.
            EXPECT_EQ (hints.aspectRatioWidth, 2 * hints.aspectRatioHeight);

            // The three answers follow from the width: it is held between 100 and 1000 and the
            // height is half of it. So 50 becomes 100 x 50, and 2000 x 100 becomes 1000 x 500,
            // higher than asked.
            struct Adjust
            {
                std::uint32_t width, height, expectedWidth, expectedHeight;
            };

            for (const auto& a :
                 { Adjust { 1000, 1000, 1000, 500 }, Adjust { 50, 50, 100, 50 }, Adjust { 2000, 100, 1000, 500 } })
            {
                width = a.width;
                height = a.height;
                ASSERT_TRUE (gui->adjustSize (instance.get(), &width, &height));
                EXPECT_EQ (width, a.expectedWidth) << a.width << "x" << a.height;
                EXPECT_EQ (height, a.expectedHeight) << a.width << "x" << a.height;
            }

            EXPECT_FALSE (gui->setScale (instance.get(), 2.0));

            clap::Window window {};
            window.api = "x11";
            window.x11 = hostWindow.window;
            ASSERT_TRUE (gui->setParent (instance.get(), &window));
            ASSERT_TRUE (gui->show (instance.get()));
            // At least one child, as the window has to be embedded as soon as show returns, before
            // the event loop has run.
            EXPECT_GE (hostWindow.countChildren (hostWindow.window), 1u);

            // The editor's own timer resizes it, which it asks of the host.
            const auto resizesBefore = host.requests.resize;
            instance.runEventLoop (250);
            // Exactly one more request: the editor grows from 400 x 200 to 500 x 250 once, and the
            // new size is what getSize reports.
            EXPECT_EQ (host.requests.resize, resizesBefore + 1);
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 500u);
            EXPECT_EQ (height, 250u);

            ASSERT_TRUE (gui->setSize (instance.get(), 600, 300));
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 600u);
            EXPECT_EQ (height, 300u);
            // A size set by the host must not come back as a request to the host, so the counter
            // stays where it was.
            EXPECT_EQ (host.requests.resize, resizesBefore + 1);

            instance.runEventLoop (100);
            ASSERT_TRUE (gui->hide (instance.get()));
            instance.runEventLoop (50);
            gui->destroy (instance.get());
            instance.runEventLoop (50);

            // Timers and descriptors that outlived the editor would have the host call into
            // something already destroyed.
            EXPECT_TRUE (host.timers.empty());
            EXPECT_TRUE (host.fds.empty());
            EXPECT_EQ (hostWindow.countChildren (hostWindow.window), 0u);

            const auto topLevel = hostWindow.countTopLevel();

            // The first cycle sets the measure, because windows the plug-in keeps between editors
            // appear with it. A later cycle that leaves one more window behind fails the
            // comparison.
            if (! topLevelAfterFirstCycle.has_value())
                topLevelAfterFirstCycle = topLevel;

            EXPECT_EQ (topLevel, *topLevelAfterFirstCycle);
            ++cycle;
        }

        EXPECT_EQ (host.requests.wrongThread, 0);
    }

    EXPECT_EQ (hostWindow.settledTopLevelCount (topLevelBefore), topLevelBefore);
}

// Repeats the life of the product's editor while audio is processed on another thread, looking for
// windows, heap memory, timers or descriptors that pile up, and for sound that stops being finite.
TEST (ClapGui, TheProductsEditorOpensResizesAndClosesFiftyTimesWhileTheAudioThreadPlays)
{
    HostWindow hostWindow;
    ASSERT_NE (hostWindow.display, nullptr) << "no X display";
    waitForWindowManager (300);
    const auto topLevelBefore = hostWindow.countTopLevel();

    {
        ActivatedPlugin plugin (QUORVEL_CLAP_FILE);
        ASSERT_TRUE (plugin.module.isLoaded()) << plugin.module.getError();
        ASSERT_NE (plugin.gui, nullptr);
        auto& host = plugin.host;
        auto& instance = plugin.instance;
        const auto* gui = plugin.gui;

        // Declared after plugin, so it is also destroyed before the instance it plays, even if an
        // ASSERT leaves the test early.
        AudioThread audio (instance);

        clap::Window window {};
        window.api = "x11";
        window.x11 = hostWindow.window;
        std::optional<unsigned int> topLevelAfterFirstCycle;
        HeapWatch heap;
        constexpr int cycles = 50;

        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            SCOPED_TRACE ("cycle " + std::to_string (cycle));
            ASSERT_TRUE (gui->create (instance.get(), "x11", false));

            std::uint32_t width = 0, height = 0;
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 620u);
            EXPECT_EQ (height, 485u);
            EXPECT_TRUE (gui->canResize (instance.get()));

            width = 1000;
            height = 700;
            ASSERT_TRUE (gui->adjustSize (instance.get(), &width, &height));
            // The height limits this request. 896 is the widest that still gives 700, as 896 * 485
            // / 620 is 700 in whole numbers and 897 gives 701.
            EXPECT_EQ (width, 896u);
            EXPECT_EQ (height, 700u);

            ASSERT_TRUE (gui->setParent (instance.get(), &window));
            ASSERT_TRUE (gui->show (instance.get()));
            instance.runEventLoop (30);
            EXPECT_EQ (hostWindow.countChildren (hostWindow.window), 1u);

            // One and a half times the opening size: 620 * 1.5 = 930, and 485 * 1.5 = 727.5 is cut
            // to 727. The last cycle looks for this 1.5 in the settings file.
            ASSERT_TRUE (gui->setSize (instance.get(), 930, 727));
            instance.runEventLoop (20);
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 930u);
            EXPECT_EQ (height, 727u);

            // The last opening stays long enough for the editor's delayed save of its new scale.
            if (cycle == cycles - 1)
            {
                instance.runEventLoop (1800);
                std::ifstream saved (std::string (std::getenv ("HOME")) + "/Documents/Brevantic/Settings/Quorvel.bvs");
                const std::string text { std::istreambuf_iterator<char> (saved), {} };
                EXPECT_NE (text.find ("WindowSize=\"1.5\""), std::string::npos) << text;
            }

            // The editor saves its scale, and each cycle expects to open at 620 x 485, so the size
            // is put back before closing.
            ASSERT_TRUE (gui->setSize (instance.get(), 620, 485));
            ASSERT_TRUE (gui->hide (instance.get()));
            gui->destroy (instance.get());
            instance.runEventLoop (20);

            EXPECT_EQ (hostWindow.countChildren (hostWindow.window), 0u);
            const auto topLevel = hostWindow.countTopLevel();

            if (! topLevelAfterFirstCycle.has_value())
                topLevelAfterFirstCycle = topLevel;

            EXPECT_EQ (topLevel, *topLevelAfterFirstCycle);

            // Measuring starts after the tenth cycle, so memory taken once during the first
            // openings doesn't count. That leaves 40 cycles, which is the number the allowed
            // growth is worked out for.
            if (cycle == 9)
                heap.start();
        }

        EXPECT_LT (heap.growth(), HeapWatch::allowedGrowthFor (cycles - 10));
        audio.stop();
        // Shows that the audio thread really ran; without blocks the check for finite output would
        // say nothing.
        EXPECT_GT (audio.blocks.load(), 100);
        EXPECT_TRUE (audio.finite.load());
        EXPECT_TRUE (host.timers.empty());
        EXPECT_TRUE (host.fds.empty());
        EXPECT_EQ (host.requests.wrongThread, 0);
    }

    EXPECT_EQ (hostWindow.settledTopLevelCount (topLevelBefore), topLevelBefore);
}

// Ties two calls together: setSize takes a size exactly when adjustSize gives it back unchanged. A
// refused size has to leave both the reported size and the window as they were.
TEST (ClapGui, SetSizeTakesOnlyWhatAdjustSizeWouldAnswerAndTheHostLives)
{
    HostWindow hostWindow;
    ASSERT_NE (hostWindow.display, nullptr) << "no X display";
    ActivatedPlugin plugin (QUORVEL_CLAP_FILE);
    ASSERT_NE (plugin.gui, nullptr);
    openEditorIn (hostWindow, plugin);
    const auto* gui = plugin.gui;

    // Some refusals have one cause only. 20000 x 15645 keeps the aspect but is too large, 620 x
    // 486 is one row too high, and 1241 x 970 is one column too wide.
    struct Case
    {
        std::uint32_t width, height;
        bool taken;
    };

    for (const auto& c : { Case { 0, 0, false },
                           Case { 20000, 15645, false },
                           Case { 30000, 23470, false },
                           Case { 40000, 31290, false },
                           Case { 100, int32Max, false },
                           Case { int32Max, 100, false },
                           Case { int32Max, int32Max, false },
                           Case { 0xffffffffu, 0xffffffffu, false },
                           Case { 930, 388, false },
                           Case { 620, 486, false },
                           Case { 310, 243, false },
                           Case { 1241, 970, false },
                           Case { 309, 241, false },
                           Case { 310, 242, true },
                           Case { 775, 606, true },
                           Case { 1240, 970, true },
                           Case { 930, 727, true },
                           Case { 620, 485, true } })
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        // Read anew for each case, as the size to fall back on is the one the last accepted case
        // left.
        const auto before = sizeOf (plugin);

        // Copies, because adjustSize writes its answer over the values passed in, and the request
        // is still needed afterwards.
        auto adjustedWidth = c.width, adjustedHeight = c.height;
        ASSERT_TRUE (gui->adjustSize (plugin.instance.get(), &adjustedWidth, &adjustedHeight));
        EXPECT_EQ (adjustedWidth == c.width && adjustedHeight == c.height, c.taken);

        EXPECT_EQ (gui->setSize (plugin.instance.get(), c.width, c.height), c.taken);
        plugin.instance.runEventLoop (40); // the first repaint at the new size

        const auto after = sizeOf (plugin);
        EXPECT_EQ (after, c.taken ? std::pair (c.width, c.height) : before);
        // The X server's own figure has to agree with getSize, so a size that was noted but never
        // reached the window fails here.
        EXPECT_EQ (hostWindow.sizeOf (hostWindow.pluginWindow()), after);
        EXPECT_GE (after.first, 310u);
        EXPECT_LE (after.first, 1240u);
        EXPECT_GE (after.second, 242u);
        EXPECT_LE (after.second, 970u);
    }

    gui->destroy (plugin.instance.get());
    EXPECT_EQ (plugin.host.requests.wrongThread, 0);
}

// Needs an editor but no parent window, so create alone is enough.
TEST (ClapGui, AdjustSizeAlwaysFitsInsideTheRequestAndKeepsTheAspect)
{
    HostWindow hostWindow;
    ASSERT_NE (hostWindow.display, nullptr) << "no X display";
    ActivatedPlugin plugin (QUORVEL_CLAP_FILE);
    ASSERT_NE (plugin.gui, nullptr);
    ASSERT_TRUE (plugin.gui->create (plugin.instance.get(), "x11", false));

    // The expected width is the largest that is no wider than asked and whose height, width * 485
    // / 620 cut to a whole number, is no higher than asked, held between 310 and 1240. For 930 x
    // 388 that is 497, which gives 388, while 498 gives 389.
    struct Case
    {
        std::uint32_t width, height, expectedWidth, expectedHeight;
    };

    // Larger, smaller, off-aspect either way, below the minimum, above the maximum.
    for (const auto& c : { Case { 930, 388, 497, 388 },
                           Case { 310, 242, 310, 242 },
                           Case { 620, 485, 620, 485 },
                           Case { 775, 606, 775, 606 },
                           Case { 1240, 970, 1240, 970 },
                           Case { 620, 486, 620, 485 },
                           Case { 700, 485, 621, 485 },
                           Case { 1000, 700, 896, 700 },
                           Case { 400, 900, 400, 312 },
                           Case { 500, 300, 384, 300 },
                           Case { 100, 50, 310, 242 },
                           Case { 0, 0, 310, 242 },
                           Case { 3000, 3000, 1240, 970 },
                           Case { int32Max, int32Max, 1240, 970 },
                           Case { 0xffffffffu, 500, 640, 500 } })
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        auto width = c.width, height = c.height;
        ASSERT_TRUE (plugin.gui->adjustSize (plugin.instance.get(), &width, &height));
        EXPECT_EQ (width, c.expectedWidth);
        EXPECT_EQ (height, c.expectedHeight);

        // Inside the request whenever the request reaches the minimum, and at the aspect.
        if (c.width >= 310 && c.height >= 242)
        {
            EXPECT_LE (width, c.width);
            EXPECT_LE (height, c.height);
        }

        // Multiplying before dividing keeps the fraction until the end: 310 * 485 / 620 is 242,
        // from 242.5. With a width of at most 1240 the product stays far within 32 bits.
        EXPECT_EQ (height, width * 485 / 620);
        // An adjusted size has to be accepted as it is. This also changes the editor's size from
        // case to case, so the fixed expectations show that the answer depends on the request and
        // not on the current size.
        EXPECT_EQ (plugin.gui->setSize (plugin.instance.get(), width, height), true);
    }

    plugin.gui->destroy (plugin.instance.get());
}

// Uses 775 x 606, a size other than the opening one, so a refused scale that resets or doubles the
// editor would show both in getSize and in the X window.
TEST (ClapGui, SetScaleIsRefusedAndTheSizeStaysWhatTheWindowShows)
{
    HostWindow hostWindow;
    ASSERT_NE (hostWindow.display, nullptr) << "no X display";
    ActivatedPlugin plugin (QUORVEL_CLAP_FILE);
    ASSERT_NE (plugin.gui, nullptr);
    openEditorIn (hostWindow, plugin);
    ASSERT_TRUE (plugin.gui->setSize (plugin.instance.get(), 775, 606));
    plugin.instance.runEventLoop (50);

    EXPECT_FALSE (plugin.gui->setScale (plugin.instance.get(), 2.0));
    plugin.instance.runEventLoop (100);

    const auto reported = sizeOf (plugin);
    EXPECT_EQ (reported, std::pair (775u, 606u));
    EXPECT_EQ (hostWindow.sizeOf (hostWindow.pluginWindow()), reported);

    plugin.gui->destroy (plugin.instance.get());
}

// Checks that hide, show, setSize and destroy each take effect on the server by themselves, within
// 100 ms and without the plug-in's event loop. A request left waiting in the plug-in's own buffer
// would miss that limit.
TEST (ClapGui, EachHideUnmapsAtOnceAndEachDestroyLeavesNoWindowOverTwentyCyclesWhileTheAudioThreadPlays)
{
    HostWindow hostWindow;
    ASSERT_NE (hostWindow.display, nullptr) << "no X display";
    // The window manager maps the host's window when it is ready, later on a loaded machine.
    ASSERT_TRUE (hostWindow.becomesTrueWithin (10000, [&] { return hostWindow.mapState (hostWindow.window) == IsViewable; }));
    waitForWindowManager (300);
    const auto topLevelBefore = hostWindow.countTopLevel();

    {
        ActivatedPlugin plugin (QUORVEL_CLAP_FILE);
        ASSERT_NE (plugin.gui, nullptr);
        const auto* gui = plugin.gui;
        AudioThread audio (plugin.instance);

        // After each call the host sends the plug-in nothing: its event loop does not run, so
        // only what the call itself sent reaches the X server.
        for (int cycle = 0; cycle < 20; ++cycle)
        {
            SCOPED_TRACE ("cycle " + std::to_string (cycle));
            openEditorIn (hostWindow, plugin);
            // Taken once per cycle and used for the checks that follow, so show after hide has to
            // bring back this same window, not a new one.
            const auto window = hostWindow.pluginWindow();
            ASSERT_NE (window, 0u);
            // Viewable needs the host's window to be mapped as well, which is why the test waited
            // for that at the start.
            EXPECT_EQ (hostWindow.mapState (window), IsViewable);

            ASSERT_TRUE (gui->hide (plugin.instance.get()));
            EXPECT_TRUE (hostWindow.becomesTrueWithin (100, [&] { return hostWindow.mapState (window) == IsUnmapped; }));

            ASSERT_TRUE (gui->show (plugin.instance.get()));
            EXPECT_TRUE (hostWindow.becomesTrueWithin (100, [&] { return hostWindow.mapState (window) == IsViewable; }));

            // The smallest size allowed, half of 620 x 485 with the height cut from 242.5.
            ASSERT_TRUE (gui->setSize (plugin.instance.get(), 310, 242));
            EXPECT_TRUE (hostWindow.becomesTrueWithin (
                100, [&] { return hostWindow.sizeOf (window) == std::pair (310u, 242u); }));

            ASSERT_TRUE (gui->hide (plugin.instance.get()));
            EXPECT_TRUE (hostWindow.becomesTrueWithin (100, [&] { return hostWindow.mapState (window) == IsUnmapped; }));

            gui->destroy (plugin.instance.get());
            EXPECT_TRUE (hostWindow.becomesTrueWithin (
                100, [&] { return hostWindow.countChildren (hostWindow.window) == 0; }));
        }

        // Stopped before its results are read, so the counts are final.
        audio.stop();
        EXPECT_GT (audio.blocks.load(), 20);
        EXPECT_TRUE (audio.finite.load());
        // The event loop hasn't run since the last destroy, so destroy itself has to unregister
        // the timers and descriptors.
        EXPECT_TRUE (plugin.host.timers.empty());
        EXPECT_TRUE (plugin.host.fds.empty());
    }

    // Counted after the inner block has ended the plug-in, with up to a second for the server to
    // catch up.
    EXPECT_EQ (hostWindow.settledTopLevelCount (topLevelBefore), topLevelBefore);
}
