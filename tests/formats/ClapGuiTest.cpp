// The gui extension of our CLAP layer, embedding the test plug-in's editor into an X11 window.
#include "ClapHost.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

using namespace quorvel::claphost;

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
        ClapModule module (CLAP_TEST_PLUGIN_FILE);
        ASSERT_TRUE (module.isLoaded()) << module.getError();
        ClapTestHost host;
        ClapInstance instance (module, host);
        ASSERT_TRUE (instance.isValid());
        ASSERT_TRUE (instance.activate (48000.0, 256));

        const auto* gui = instance.extension<clap::PluginGui> (clap::extGui);
        ASSERT_NE (gui, nullptr);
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
