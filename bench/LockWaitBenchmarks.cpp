#include "LockWaitBenchmarks.h"

#include "QuorvelProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quorvel::bench
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr double rate = 96000.0;
constexpr int blockSize = 64;

/** A host's audio thread: renders a block under the callback lock about every 20 µs and notes
    how long it waited for the lock each time. */
class AudioThread
{
public:
    explicit AudioThread (QuorvelProcessor& p) : processor (p)
    {
        waits.reserve (1 << 20);
        thread = std::thread ([this] { run(); });
    }

    /** Stops the thread; then the waits in microseconds, from shortest to longest. */
    std::vector<double> stop()
    {
        running = false;
        thread.join();
        std::sort (waits.begin(), waits.end());
        return waits;
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (256);
        int counter = 0;

        while (running)
        {
            midi.clear();

            if (++counter % 50 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

            // Spinning on the lock measures how long the other side holds it, without the
            // system's wake-up time of a thread that sleeps on it.
            const auto asked = Clock::now();
            auto& lock = processor.getCallbackLock();

            while (! lock.tryEnter())
                ;

            const std::chrono::duration<double, std::micro> waited = Clock::now() - asked;

            if (waits.size() < waits.capacity())
                waits.push_back (waited.count());

            if (processor.isSuspended())
                block.clear();
            else
                processor.processBlock (block, midi);

            lock.exit();

            for (const auto pause = Clock::now() + std::chrono::microseconds (20); Clock::now() < pause;)
                std::this_thread::yield();
        }
    }

    QuorvelProcessor& processor;
    std::atomic<bool> running { true };
    std::vector<double> waits;
    std::thread thread;
};

juce::File scratchFolder()
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("quorvel-lock-benchmark");
    folder.createDirectory();
    return folder;
}

/** A mono WAV of a decaying noise burst, as a user's custom sample. */
juce::File writeCustomSample()
{
    const auto file = scratchFolder().getChildFile ("custom.wav");
    juce::AudioBuffer<float> audio (1, 44100);
    juce::Random random (3);

    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, (random.nextFloat() * 2.0f - 1.0f) * std::exp (-(float) i / 4000.0f));

    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

void measureLockWait (benchmark::State& state, const std::function<void (QuorvelProcessor&)>& operation)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<QuorvelProcessor>();
    processor->setRateAndBufferSizeDetails (rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    processor->setCustomSample (writeCustomSample().getFullPathName());

    AudioThread audio (*processor);

    for (auto _ : state)
        operation (*processor);

    // The longest wait also catches the times the system preempted the message thread while it
    // held the lock; the 99.9th percentile is what the operation itself costs the audio thread.
    const auto waits = audio.stop();

    if (! waits.empty())
    {
        state.counters["wait_p999_us"] = waits[(size_t) ((double) (waits.size() - 1) * 0.999)];
        state.counters["wait_max_us"] = waits.back();
    }
}

juce::MemoryBlock savedState (QuorvelProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
} // namespace

void registerLockWaitBenchmarks()
{
    const auto add = [] (const char* name, std::function<void (QuorvelProcessor&)> operation)
    {
        benchmark::RegisterBenchmark ((std::string ("LockWait/") + name).c_str(),
                                      [operation] (benchmark::State& state) { measureLockWait (state, operation); })
            ->Unit (benchmark::kMicrosecond);
    };

    add ("SaveState", [] (QuorvelProcessor& processor) { benchmark::DoNotOptimize (savedState (processor)); });

    add ("LoadState",
         [] (QuorvelProcessor& processor)
         {
             static const auto state = savedState (processor);
             processor.setStateInformation (state.getData(), (int) state.getSize());
         });

    add ("LoadPreset",
         [] (QuorvelProcessor& processor)
         {
             static const auto preset = scratchFolder().getChildFile ("preset.bvp").getFullPathName();
             static const auto saved = processor.savePreset (preset);
             processor.loadPreset (preset);
         });

    add ("SwapCustomSample",
         [] (QuorvelProcessor& processor)
         {
             static const auto sample = writeCustomSample().getFullPathName();
             processor.setCustomSample (sample);
         });
}
} // namespace quorvel::bench
