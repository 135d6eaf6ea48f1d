// quorvel-clap-editor-host (Windows): plays a .clap on an audio thread of its own and opens its
// editor as a Windows host does, in a top-level window of the host's, then changes a parameter,
// resizes the editor and closes it, and tells whether the plug-in still plays.
//
//   quorvel-clap-editor-host PLUGIN.clap [--pause-at FOLDER]
//
// --pause-at: at each step the host writes FOLDER/<step>.ready, holding the screen rectangle of
// its window's client area as "x y width height", and waits, its messages served, until
// FOLDER/<step>.done exists; the steps are "opened", "unchanged", "changed" and "resized".
// One "key: value" line per finding:
//   editor: made|refused      what gui.create answered for "win32"
//   shown: WIDTH x HEIGHT     the editor's size once shown in the host's window
//   resized: WIDTH x HEIGHT   its size after the host's window asked for 930 x 727
//   closed: yes               hidden and destroyed
//   blocks: N                 blocks the audio thread processed while the editor was asked for
//   plays: yes|no             a note is heard afterwards, every sample finite

#include "ClapHost.h"
#include "QuorvelParameterIndex.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using namespace quorvel::claphost;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr std::uint32_t blockFrames = 256;

/** The value the parameter changes to while the editor shows: Decay turned fully up. */
constexpr clap::Id changedParameter = quorvel::parameters::decay;
constexpr double changedValue = 1.0;

/** The host's own top-level window; its background is a colour the editor never draws, so an
    area the editor leaves unpainted shows. */
class HostWindow
{
public:
    HostWindow (int clientWidth, int clientHeight)
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW (nullptr);
        windowClass.hbrBackground = ::CreateSolidBrush (RGB (255, 0, 255));
        windowClass.lpszClassName = L"QuorvelClapEditorHost";
        ::RegisterClassW (&windowClass);

        const auto size = outerSize (clientWidth, clientHeight);
        window = ::CreateWindowExW (0, windowClass.lpszClassName, L"Quorvel CLAP editor host", style, 0, 0, size.cx,
                                    size.cy, nullptr, nullptr, windowClass.hInstance, nullptr);

        if (window != nullptr)
            ::ShowWindow (window, SW_SHOWNORMAL);
    }

    ~HostWindow()
    {
        if (window != nullptr)
            ::DestroyWindow (window);
    }

    HWND get() const noexcept { return window; }

    void setClientSize (int width, int height) const
    {
        const auto size = outerSize (width, height);
        ::SetWindowPos (window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    /** The client area in screen coordinates. */
    RECT clientOnScreen() const
    {
        RECT client {};
        ::GetClientRect (window, &client);
        POINT origin {};
        ::ClientToScreen (window, &origin);
        ::OffsetRect (&client, origin.x, origin.y);
        return client;
    }

private:
    static constexpr DWORD style = WS_OVERLAPPEDWINDOW;

    static SIZE outerSize (int clientWidth, int clientHeight)
    {
        RECT bounds { 0, 0, clientWidth, clientHeight };
        ::AdjustWindowRect (&bounds, style, FALSE);
        return { bounds.right - bounds.left, bounds.bottom - bounds.top };
    }

    HWND window = nullptr;
};

/** Writes FOLDER/<step>.ready and serves messages until FOLDER/<step>.done exists (a minute at most). */
void pauseAt (ClapInstance& instance, const std::string& folder, const char* step, const HostWindow& window)
{
    if (folder.empty())
        return;

    const auto client = window.clientOnScreen();
    const auto done = folder + "\\" + step + ".done";
    const auto ready = folder + "\\" + step + ".ready";
    std::ofstream (ready + ".part") << client.left << " " << client.top << " " << client.right - client.left << " "
                                    << client.bottom - client.top << "\n";
    ::MoveFileExA ((ready + ".part").c_str(), ready.c_str(), MOVEFILE_REPLACE_EXISTING);

    for (int waited = 0; waited < 60000 && ::GetFileAttributesA (done.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 20)
        instance.runEventLoop (20);
}

std::pair<std::uint32_t, std::uint32_t> sizeOf (const clap::PluginGui& gui, const ClapInstance& instance)
{
    std::uint32_t width = 0, height = 0;
    gui.getSize (instance.get(), &width, &height);
    return { width, height };
}

/** Shows the made editor in a host window, changes a parameter, resizes and closes it. */
bool showChangeResizeAndClose (const clap::PluginGui& gui, ClapInstance& instance, AudioThread& audio,
                               const std::string& pauseFolder)
{
    auto [width, height] = sizeOf (gui, instance);
    const HostWindow window ((int) width, (int) height);

    if (window.get() == nullptr)
    {
        std::printf ("host window: none\n");
        gui.destroy (instance.get());
        return false;
    }

    clap::Window parent {};
    parent.api = clap::windowApiWin32;
    parent.win32 = window.get();

    if (! gui.setParent (instance.get(), &parent) || ! gui.show (instance.get()))
    {
        gui.destroy (instance.get());
        return false;
    }

    instance.runEventLoop (1500);
    std::tie (width, height) = sizeOf (gui, instance);
    std::printf ("shown: %u x %u\n", width, height);
    std::fflush (stdout);

    pauseAt (instance, pauseFolder, "opened", window);
    instance.runEventLoop (300);
    pauseAt (instance, pauseFolder, "unchanged", window);

    audio.setParameter (changedParameter, changedValue);
    instance.runEventLoop (800);
    pauseAt (instance, pauseFolder, "changed", window);

    std::uint32_t newWidth = 930, newHeight = 727;

    if (gui.adjustSize (instance.get(), &newWidth, &newHeight) && gui.setSize (instance.get(), newWidth, newHeight))
        window.setClientSize ((int) newWidth, (int) newHeight);

    instance.runEventLoop (800);
    std::tie (width, height) = sizeOf (gui, instance);
    std::printf ("resized: %u x %u\n", width, height);
    std::fflush (stdout);
    pauseAt (instance, pauseFolder, "resized", window);

    gui.hide (instance.get());
    instance.runEventLoop (100);
    gui.destroy (instance.get());
    instance.runEventLoop (100);
    std::printf ("closed: yes\n");
    return true;
}

/** A note on the built-in source, a second long, through the instance's own process calls. */
bool stillPlays (ClapInstance& instance)
{
    instance.startProcessing();
    float peak = 0.0f;
    bool finite = true;

    for (std::uint32_t position = 0; position < (std::uint32_t) sampleRate; position += blockFrames)
    {
        EventList events;

        if (position == 0)
            events.paramValue (0, quorvel::parameters::source, 1.0).noteOn (0, 60, 0.9);

        const auto block = instance.process (blockFrames, events);
        finite = finite && block.status != clap::processError;

        for (std::size_t i = 0; i < block.left.size(); ++i)
        {
            finite = finite && std::isfinite (block.left[i]) && std::isfinite (block.right[i]);
            peak = std::max ({ peak, std::abs (block.left[i]), std::abs (block.right[i]) });
        }
    }

    instance.stopProcessing();
    return finite && peak > 0.01f;
}
} // namespace

int main (int argc, char** argv)
{
    std::string plugin, pauseFolder;
    bool understood = true;

    for (int i = 1; i < argc && understood; ++i)
    {
        const std::string argument = argv[i];

        if (argument == "--pause-at" && i + 1 < argc)
            pauseFolder = argv[++i];
        else if (plugin.empty() && argument.rfind ("--", 0) != 0)
            plugin = argument;
        else
            understood = false;
    }

    if (plugin.empty() || ! understood)
    {
        std::fprintf (stderr, "usage: quorvel-clap-editor-host PLUGIN.clap [--pause-at FOLDER]\n");
        return 2;
    }

    ClapModule module (plugin);

    if (! module.isLoaded())
    {
        std::fprintf (stderr, "%s\n", module.getError().c_str());
        return 1;
    }

    ClapTestHost host;
    ClapInstance instance (module, host);
    const auto* gui = instance.extension<clap::PluginGui> (clap::extGui);

    if (! instance.isValid() || gui == nullptr || ! instance.activate (sampleRate, blockFrames))
    {
        std::fprintf (stderr, "the plug-in could not be made and activated\n");
        return 1;
    }

    bool finite = true;

    {
        AudioThread audio (instance);

        // A host asks for the editor first and makes its window for the size the editor has.
        const auto made = gui->create (instance.get(), clap::windowApiWin32, false);
        std::printf ("editor: %s\n", made ? "made" : "refused");
        std::fflush (stdout);

        if (made)
            showChangeResizeAndClose (*gui, instance, audio, pauseFolder);
        else
            instance.runEventLoop (500);

        audio.stop();
        finite = audio.finite;
        std::printf ("blocks: %d\n", audio.blocks.load());
    }

    std::printf ("plays: %s\n", finite && stillPlays (instance) ? "yes" : "no");
    return 0;
}
