// Cost of the worst-case render, of a JUCE-only baseline playing the same claps, and of
// constructing a processor. Prints the real-time factors and our cost over the baseline's.
#include "QuorvelProcessor.h"
#include "QuorvelSamples.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>

namespace
{
constexpr int noteSpacing = 600;
constexpr double secondsPerIteration = 1.0;

struct Setting
{
    double rate;
    int block;
};

std::unique_ptr<QuorvelProcessor> makeWorstCase (const Setting& setting)
{
    auto processor = std::make_unique<QuorvelProcessor>();
    processor->setRateAndBufferSizeDetails (setting.rate, setting.block);
    processor->prepareToPlay (setting.rate, setting.block);
    auto& parameters = processor->getParameters();
    parameters[3]->setValueNotifyingHost (1.0f); // all seven layers
    parameters[6]->setValueNotifyingHost (1.0f); // full reverb
    processor->setLimiter (true);
    return processor;
}

void renderWorstCase (benchmark::State& state, const Setting& setting)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = makeWorstCase (setting);
    auto& parameters = processor->getParameters();
    juce::AudioBuffer<float> block (2, setting.block);
    juce::MidiBuffer midi;
    midi.ensureSize (256);

    const auto blocksPerIteration = (int) (setting.rate * secondsPerIteration) / setting.block;
    juce::int64 position = 0;
    float sweep = 0.0f;

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerIteration; ++b)
        {
            midi.clear();
            for (auto next = (position + noteSpacing - 1) / noteSpacing * noteSpacing; next < position + setting.block;
                 next += noteSpacing)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110), (int) (next - position));

            sweep = std::fmod (sweep + 0.01f, 1.0f);
            parameters[0]->setValue (sweep);        // Tone Freq
            parameters[1]->setValue (1.0f - sweep); // Tone Gain

            const juce::ScopedLock sl (processor->getCallbackLock());
            processor->processBlock (block, midi);
            position += setting.block;
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.counters["realtime_factor"] =
        benchmark::Counter ((double) state.iterations() * secondsPerIteration, benchmark::Counter::kIsRate);
}

/** What a user could build from JUCE alone: seven sampler voices and JUCE's reverb. */
void renderJuceBaseline (benchmark::State& state, const Setting& setting)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::WavAudioFormat wav;
    juce::Synthesiser synth;
    juce::BigInteger notes;
    notes.setRange (0, 128, true);

    for (int i = 0; i < 7; ++i)
    {
        int size = 0;
        const auto* data = QuorvelSamples::getNamedResource (("clap808_" + juce::String (i + 1)).toRawUTF8(), size);
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));
        synth.addSound (new juce::SamplerSound ("clap" + juce::String (i + 1), *reader, notes, 60, 0.0001, 0.1, 10.0));
        synth.addVoice (new juce::SamplerVoice());
    }

    synth.setCurrentPlaybackSampleRate (setting.rate);
    juce::Reverb reverb;
    reverb.setSampleRate (setting.rate);
    juce::AudioBuffer<float> block (2, setting.block);
    juce::MidiBuffer midi;
    midi.ensureSize (256);

    const auto blocksPerIteration = (int) (setting.rate * secondsPerIteration) / setting.block;
    juce::int64 position = 0;

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerIteration; ++b)
        {
            midi.clear();
            for (auto next = (position + noteSpacing - 1) / noteSpacing * noteSpacing; next < position + setting.block;
                 next += noteSpacing)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110), (int) (next - position));

            block.clear();
            synth.renderNextBlock (block, midi, 0, setting.block);
            reverb.processStereo (block.getWritePointer (0), block.getWritePointer (1), setting.block);
            position += setting.block;
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.counters["realtime_factor"] =
        benchmark::Counter ((double) state.iterations() * secondsPerIteration, benchmark::Counter::kIsRate);
}

void constructProcessor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    double bytes = 0;

    for (auto _ : state)
    {
        const auto before = mallinfo2().uordblks;
        auto processor = std::make_unique<QuorvelProcessor>();
        bytes = (double) (mallinfo2().uordblks - before);
        benchmark::DoNotOptimize (processor.get());
    }

    state.counters["heap_bytes"] = bytes;
}

/** Remembers the CPU time of each run, to print our cost over the baseline's at the end. */
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();

        ConsoleReporter::ReportRuns (runs);
    }

    void printRatios() const
    {
        for (const auto* setting : { "48000Hz_512", "96000Hz_64" })
        {
            const auto ours = cpuTimes.find (std::string ("WorstCase/") + setting);
            const auto baseline = cpuTimes.find (std::string ("JuceBaseline/") + setting);

            if (ours != cpuTimes.end() && baseline != cpuTimes.end())
                std::printf ("%s: our cost / JUCE baseline cost = %.2f\n", setting, ours->second / baseline->second);
        }
    }

private:
    std::map<std::string, double> cpuTimes;
};
} // namespace

int main (int argc, char** argv)
{
    const std::pair<const char*, Setting> settings[] { { "48000Hz_512", { 48000.0, 512 } },
                                                       { "96000Hz_64", { 96000.0, 64 } } };

    for (const auto& [name, setting] : settings)
    {
        benchmark::RegisterBenchmark ((std::string ("WorstCase/") + name).c_str(),
                                      [s = setting] (benchmark::State& state) { renderWorstCase (state, s); })
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("JuceBaseline/") + name).c_str(),
                                      [s = setting] (benchmark::State& state) { renderJuceBaseline (state, s); })
            ->Unit (benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark ("ConstructProcessor", constructProcessor)->Unit (benchmark::kMillisecond);

    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
