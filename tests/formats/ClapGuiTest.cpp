// The gui extension of our CLAP layer, embedding the test plug-in's editor and the product's into
// an X11 window.
#include "ClapHost.h"
#include "EditorHostingSupport.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

using namespace quorvel::claphost;
using quorvel::testing::HeapWatch;

namespace
{
class HostWindow
{
public:
    HostWindow() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;

        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    unsigned int countChildren (Window parent) const
    {
        XSync (display, False);

        Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
            return 0;

        if (children != nullptr)
            XFree (children);

        return count;
    }

    unsigned int countTopLevel() const { return countChildren (DefaultRootWindow (display)); }

    /** Waits a little for the server to settle on a count, as other clients' windows come and go. */
    unsigned int settledTopLevelCount (unsigned int wanted) const
    {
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
    explicit ActivatedPlugin (const char* file) : module (file), instance (module, host)
    {
        if (instance.isValid() && instance.activate (48000.0, 256))
            gui = instance.extension<clap::PluginGui> (clap::extGui);
    }

    ClapModule module;
    ClapTestHost host;
    ClapInstance instance;
    const clap::PluginGui* gui = nullptr;
};

void waitForWindowManager (int milliseconds)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}
} // namespace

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
    bool floating = true;
    ASSERT_TRUE (gui->getPreferredApi (instance.get(), &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);

    std::uint32_t width = 0, height = 0;
    EXPECT_FALSE (gui->getSize (instance.get(), &width, &height));
    EXPECT_FALSE (gui->show (instance.get()));
}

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
            host.offersTimerSupport = drive.timer;
            host.offersPosixFdSupport = drive.fds;

            ASSERT_TRUE (gui->create (instance.get(), "x11", false));
            EXPECT_FALSE (gui->create (instance.get(), "x11", false));
            ASSERT_EQ (host.timers.size(), drive.timer ? 1u : 0u);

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
            EXPECT_EQ (hints.aspectRatioWidth, 2 * hints.aspectRatioHeight);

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
            EXPECT_GE (hostWindow.countChildren (hostWindow.window), 1u);

            // The editor's own timer resizes it, which it asks of the host.
            const auto resizesBefore = host.requests.resize;
            instance.runEventLoop (250);
            EXPECT_EQ (host.requests.resize, resizesBefore + 1);
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 500u);
            EXPECT_EQ (height, 250u);

            ASSERT_TRUE (gui->setSize (instance.get(), 600, 300));
            ASSERT_TRUE (gui->getSize (instance.get(), &width, &height));
            EXPECT_EQ (width, 600u);
            EXPECT_EQ (height, 300u);
            EXPECT_EQ (host.requests.resize, resizesBefore + 1);

            instance.runEventLoop (100);
            ASSERT_TRUE (gui->hide (instance.get()));
            instance.runEventLoop (50);
            gui->destroy (instance.get());
            instance.runEventLoop (50);

            EXPECT_TRUE (host.timers.empty());
            EXPECT_TRUE (host.fds.empty());
            EXPECT_EQ (hostWindow.countChildren (hostWindow.window), 0u);

            const auto topLevel = hostWindow.countTopLevel();

            if (! topLevelAfterFirstCycle.has_value())
                topLevelAfterFirstCycle = topLevel;

            EXPECT_EQ (topLevel, *topLevelAfterFirstCycle);
            ++cycle;
        }

        EXPECT_EQ (host.requests.wrongThread, 0);
    }

    EXPECT_EQ (hostWindow.settledTopLevelCount (topLevelBefore), topLevelBefore);
}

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

        // The audio thread plays a note now and then, from its first block to its last.
        std::atomic<bool> playing { true };
        std::atomic<int> blocks { 0 };
        std::atomic<bool> finite { true };
        std::thread audio (
            [&]
            {
                instance.startProcessing();

                while (playing)
                {
                    const auto block =
                        instance.process (256, blocks % 40 == 0 ? EventList().noteOn (0, 60, 0.9) : EventList());
                    finite = finite
                             && std::all_of (block.left.begin(), block.left.end(),
                                             [] (float x) { return std::isfinite (x); });
                    ++blocks;
                    std::this_thread::sleep_for (std::chrono::microseconds (5300));
                }

                instance.stopProcessing();
            });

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
            EXPECT_EQ (width, 1000u);
            EXPECT_EQ (height, 782u);

            ASSERT_TRUE (gui->setParent (instance.get(), &window));
            ASSERT_TRUE (gui->show (instance.get()));
            instance.runEventLoop (30);
            EXPECT_EQ (hostWindow.countChildren (hostWindow.window), 1u);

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

            ASSERT_TRUE (gui->setSize (instance.get(), 620, 485));
            ASSERT_TRUE (gui->hide (instance.get()));
            gui->destroy (instance.get());
            instance.runEventLoop (20);

            EXPECT_EQ (hostWindow.countChildren (hostWindow.window), 0u);
            const auto topLevel = hostWindow.countTopLevel();

            if (! topLevelAfterFirstCycle.has_value())
                topLevelAfterFirstCycle = topLevel;

            EXPECT_EQ (topLevel, *topLevelAfterFirstCycle);

            if (cycle == 9)
                heap.start();
        }

        EXPECT_LT (heap.growth(), HeapWatch::allowedGrowthFor (cycles - 10));
        playing = false;
        audio.join();
        EXPECT_GT (blocks.load(), 100);
        EXPECT_TRUE (finite.load());
        EXPECT_TRUE (host.timers.empty());
        EXPECT_TRUE (host.fds.empty());
        EXPECT_EQ (host.requests.wrongThread, 0);
    }

    EXPECT_EQ (hostWindow.settledTopLevelCount (topLevelBefore), topLevelBefore);
}
