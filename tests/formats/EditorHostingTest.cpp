// The editor of the built VST3 file as JUCE's VST3 hosting shows it: opened in a host window,
// resized and closed over and over while another thread plays, and made where no display exists.
#include "EditorHostingSupport.h"
#include "Vst3Host.h"

#include <gtest/gtest.h>

namespace qh = quorvel::hosting;
using namespace quorvel::testing;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// A failed load is reported here but still returns null, so callers assert on the result before
// using it.
std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto instance = qh::loadVst3 (juce::File (QUORVEL_VST3_BUNDLE), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

/** Blocks through the instance's process call under its callback lock, as a host's audio thread
    makes them, with a note now and then. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& instanceToPlay)
        : instance (instanceToPlay),
          thread ([this] { run(); })
    {
    }

    // Joins the thread even when a fatal assertion leaves the test early. The object must
    // therefore be declared after the instance it plays, so that it is destroyed first.
    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;

        // Lets stop() be called by the test and again by the destructor.
        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::atomic<float> peak { 0.0f };

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        while (running)
        {
            block.clear();
            midi.clear();

            // A note on every 40 blocks is one about every 213 ms of audio (40 x 256 / 48000 s).
            if (blocks % 40 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110), 0);

            {
                // The lock covers only the process call, so the message thread can get it while
                // the block is measured and during the sleep.
                const juce::ScopedLock lock (instance.getCallbackLock());
                instance.processBlock (block, midi);
            }

            for (int channel = 0; channel < 2; ++channel)
            {
                const auto range = block.findMinMax (channel, 0, blockSize);
                // Once false it stays false, so one bad block anywhere in the run is remembered.
                // Only this thread writes these results, which is why separate loads and stores
                // suffice.
                finite = finite && std::isfinite (range.getStart()) && std::isfinite (range.getEnd());
                // The minimum is negated to compare magnitudes: a range of -0.5 to 0.3 gives a
                // peak of 0.5.
                peak = juce::jmax (peak.load(), -range.getStart(), range.getEnd());
            }

            ++blocks;
            // Slightly less than the 5.33 ms a block lasts, so the pace is near real time.
            std::this_thread::sleep_for (std::chrono::microseconds (5300));
        }
    }

    juce::AudioPluginInstance& instance;
    std::atomic<bool> running { true };
    // Declared last because it starts run() on construction, and run() reads the members above.
    std::thread thread;
};

/** A window on the desktop that holds the hosted editor, as a host's plug-in window does. */
class HostWindow : public juce::Component
{
public:
    HostWindow()
    {
        // Larger than the biggest editor size tested, 1240 x 970, so the window never limits the
        // editor.
        setSize (1300, 1000);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
    }

    ~HostWindow() override { removeFromDesktop(); }
};

/** Runs JUCE's message loop, which also serves the hosted plug-in's run loop, until done or the time is up. */
bool pumpUntil (const std::function<bool()>& done, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    // The condition is tested before the clock, so something already true succeeds without running
    // the loop. The 5 ms slices set how soon a change is noticed.
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

void pump (int milliseconds)
{
    // The condition never holds, so this runs the loop for the whole time and the false result
    // carries no meaning.
    pumpUntil ([] { return false; }, milliseconds);
}

// Gives an empty string while the file does not exist, so it can be polled until the editor has
// written it.
juce::String savedSettings()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Brevantic/Settings/Quorvel.bvs")
        .loadFileAsString();
}
} // namespace

TEST (Vst3Editor, OpensResizesAndClosesFiftyTimesWhileTheAudioThreadPlays)
{
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "needs a display";
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    HostWindow host;
    // Lets the host's own window appear first, so that the count below is a steady baseline.
    pump (200);
    const XWindowCount windows;
    const auto windowsBefore = windows.all();
    AudioThread audio (*instance);
    HeapWatch heap;

    constexpr int cycles = 50;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        SCOPED_TRACE ("cycle " + juce::String (cycle));
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        host.addAndMakeVisible (*editor);

        // The editor reaches its size through messages, so it is awaited rather than read right
        // after creation.
        ASSERT_TRUE (pumpUntil ([&] { return editor->getWidth() == 620 && editor->getHeight() == 485; }, 5000))
            << editor->getWidth() << " x " << editor->getHeight();
        EXPECT_GT (windows.all(), windowsBefore);

        // One and a half times full size: 620 x 1.5 = 930, and 485 x 1.5 = 727.5, cut to 727. It
        // is also the 1.5 looked for in the saved settings.
        editor->setSize (930, 727);
        pump (30);
        EXPECT_EQ (editor->getWidth(), 930);
        EXPECT_EQ (editor->getHeight(), 727);

        // The last opening stays long enough for the editor's delayed save of its new scale.
        if (cycle == cycles - 1)
        {
            ASSERT_TRUE (pumpUntil ([] { return savedSettings().contains ("WindowSize=\"1.5\""); }, 5000))
                << savedSettings();
        }

        // The next cycle expects to open at 620 x 485 again.
        editor->setSize (620, 485);
        // The editor leaves its parent before it is deleted, and the loop then runs so that
        // closing work still queued is done before the next opening.
        host.removeChildComponent (editor.get());
        editor.reset();
        pump (20);

        // Ten cycles have passed by now, so one-time caches are not measured. The 40 left may grow
        // the heap by 40 x 4096 + 262144 = 425984 bytes.
        if (cycle == 9)
            heap.start();
    }

    pump (200);
    EXPECT_EQ (windows.settled (windowsBefore), windowsBefore);
    EXPECT_LT (heap.growth(), HeapWatch::allowedGrowthFor (cycles - 10));

    // The thread is joined before its results are read. A peak above 0.01 shows that the notes
    // really sounded, so the finite check was not made on silence alone.
    audio.stop();
    EXPECT_GT (audio.blocks.load(), 100);
    EXPECT_TRUE (audio.finite.load());
    EXPECT_GT (audio.peak.load(), 0.01f);
}

TEST (Vst3Editor, OpensAtExactlyFullSizeAndTakesExactlyTheScaledSizes)
{
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "needs a display";
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    HostWindow host;
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    host.addAndMakeVisible (*editor);
    // Any width will do here; the pause after it lets the size settle, so the checks see the final
    // size and not a passing one.
    ASSERT_TRUE (pumpUntil ([&] { return editor->getWidth() > 0; }, 5000));
    pump (100);
    EXPECT_EQ (editor->getWidth(), 620);
    EXPECT_EQ (editor->getHeight(), 485);

    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };

    // The host's window asks for a size; the plug-in answers with the size its editor takes.
    for (const auto& c : { Case { 310, 242, 310, 242 }, Case { 775, 606, 775, 606 }, Case { 1240, 970, 1240, 970 },
                           Case { 620, 485, 620, 485 }, Case { 620, 486, 620, 485 }, Case { 310, 243, 310, 242 },
                           Case { 1000, 700, 896, 700 }, Case { 100, 100, 310, 242 }, Case { 1300, 1000, 1240, 970 } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setSize (c.width, c.height);
        pump (30);
        EXPECT_EQ (editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (editor->getHeight(), c.expectedHeight);
    }

    host.removeChildComponent (editor.get());
    editor.reset();
    pump (20);
}

TEST (Vst3Editor, ItsOwnCornerDragEndsAtExactlyTheSmallestAndTheLargestSize)
{
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr) << "needs a display";
    const XPointer pointer;
    // XPointer's moves and presses use the connection unchecked, so this has to stop the test when
    // there is none.
    ASSERT_TRUE (pointer.isOpen());
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    HostWindow host;
    // Starting at the screen's corner leaves the most room for dragging down and right.
    host.setTopLeftPosition (0, 0);
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    host.addAndMakeVisible (*editor);
    ASSERT_TRUE (pumpUntil ([&] { return editor->getWidth() == 620 && editor->getHeight() == 485; }, 5000));
    pump (300);

    // The grip is the editor's lower right corner; the pointer drags it as far as the screen lets.
    const auto origin = editor->getScreenPosition();
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;

    struct Case
    {
        juce::Point<int> target;
        int expectedWidth, expectedHeight;
    };

    // Shrinks, grows to the last pixel of the screen, then shrinks again, so the smallest size is
    // reached from the largest as well.
    for (const auto& c : { Case { origin, 310, 242 }, Case { screen.getBottomRight() - juce::Point (1, 1), 1240, 970 },
                           Case { origin, 310, 242 } })
    {
        SCOPED_TRACE (c.target.toString());
        // Five pixels inside the corner, taken anew for each case because the drag before has
        // changed the size.
        const auto grip = editor->getScreenPosition() + juce::Point (editor->getWidth() - 5, editor->getHeight() - 5);
        pointer.moveTo (grip.x, grip.y);
        // The editor gets time to see the pointer over the grip before the button goes down, and
        // to see the press before the drag starts.
        pump (100);
        pointer.press();
        pump (100);

        for (int step = 1; step <= 10; ++step)
        {
            // Multiplying before dividing keeps the last step exactly on the target. From x = 615
            // to 0, step 1 lands on 615 - 61 = 554 and step 10 on 0.
            const auto at = grip + (c.target - grip) * step / 10;
            pointer.moveTo (at.x, at.y);
            pump (30);
        }

        pointer.release();
        EXPECT_TRUE (pumpUntil ([&] { return editor->getWidth() == c.expectedWidth; }, 2000));
        // Checking again after a pause catches a size that was only passed through or that changes
        // after the release.
        pump (100);
        EXPECT_EQ (editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (editor->getHeight(), c.expectedHeight);
    }

    host.removeChildComponent (editor.get());
    editor.reset();
    pump (20);
}
