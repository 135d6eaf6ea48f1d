// The editor's costs on the message thread: opening it (construction, a window on the desktop
// and its first frame; the skin is decoded once per process, before), one full repaint of the
// main window at 1x and at 2x, and the load of an open editor left alone, whose 55 ms refresh
// must repaint nothing while nothing changes. With a display (the CI run has one) the editor is
// shown in a real window; without one it is measured off screen.
#include "QuorvelEditor.h"
#include "QuorvelPluginWindow.h"
#include "QuorvelProcessor.h"
#include "tools/support/PaintCounter.h"
#include "tools/support/ScratchHome.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace juce
{
// One step of JUCE's own blocking message loop (juce_linux_Messaging.cpp), as runDispatchLoop
// takes it: it waits for the next message or event and dispatches it. MessageManager's
// runDispatchLoopUntil polls with a sleep of 1 ms instead, which would cost more than the editor.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// One processor for every benchmark, made and released in main while JUCE runs.
QuorvelProcessor* processorUnderTest = nullptr;

QuorvelProcessor& sharedProcessor()
{
    return *processorUnderTest;
}

void showOnDesktop (juce::Component& editor)
{
    if (! hasDisplay())
        return;

    editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor.setVisible (true);
    editor.getPeer()->performAnyPendingRepaintsNow();
}

/** Runs the message loop as a host's event loop does, waiting while nothing happens. */
void runMessageLoop (int milliseconds)
{
    struct Alarm final : juce::Timer
    {
        void timerCallback() override { stopTimer(); }
    } alarm; // wakes the loop at the end

    alarm.startTimer (milliseconds);
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

void openEditor (benchmark::State& state)
{
    auto& processor = sharedProcessor();
    processor.getSkin().getImages();

    for (auto _ : state)
    {
        auto editor = std::make_unique<QuorvelEditor> (processor);
        showOnDesktop (*editor);

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

void repaintWindow (benchmark::State& state)
{
    const auto scale = (float) state.range (0);
    QuorvelEditor editor (sharedProcessor());
    auto& window = editor.getWindow();
    juce::Image frame (juce::Image::ARGB, juce::roundToInt (620 * scale), juce::roundToInt (485 * scale), false);

    for (auto _ : state)
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (scale));
        window.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (frame.getPixelData());
    }
}

void idleOpenEditor (benchmark::State& state)
{
    QuorvelEditor editor (sharedProcessor());
    quorvel::tools::PaintCounter counter;
    editor.getWindow().addAndMakeVisible (counter);
    counter.setBounds (editor.getWindow().getLocalBounds());
    showOnDesktop (editor);

    // Past the delayed settings save and JUCE's splash screen, which fades out over seconds on
    // its first showing in a process.
    const auto showsSplashScreen = [&editor]
    {
        for (auto* child : editor.getChildren())
            if (dynamic_cast<juce::JUCESplashScreen*> (child) != nullptr)
                return true;

        return false;
    };

    for (int wait = 0; wait < 100 && showsSplashScreen(); ++wait)
        runMessageLoop (100);

    runMessageLoop (2000);

    for (auto _ : state)
    {
        counter.paints = 0;
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        const auto cpuStart = threadSeconds();
        runMessageLoop (3000);
        const auto cpu = threadSeconds() - cpuStart;
        const auto wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
        state.SetIterationTime (wall);
        state.counters["load_percent_of_a_core"] = 100.0 * cpu / wall;
        state.counters["frames_painted"] = (double) counter.paints;
    }
}
} // namespace

int main (int argc, char** argv)
{
    const quorvel::tools::ScratchHome home ("quorvel-editor-benchmark-home");
    const juce::ScopedJuceInitialiser_GUI gui;
    quorvel::tools::ScratchHome::switchNotificationsOff();
    const auto processor = std::make_unique<QuorvelProcessor>();
    processorUnderTest = processor.get();

    benchmark::RegisterBenchmark ("OpenEditor", openEditor)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("RepaintWindow", repaintWindow)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("IdleOpenEditor", idleOpenEditor)
        ->Iterations (1)
        ->UseManualTime()
        ->Unit (benchmark::kSecond);

    std::printf ("display: %s\n", hasDisplay() ? "yes" : "no (measured off screen)");
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
