// Cost of rendering claps, beside a JUCE-only baseline that sounds the same voices for the same
// time, the cost of silence, of constructing a processor, and how long the message thread's
// operations keep the audio thread waiting for the callback lock. Prints the real-time factors,
// our cost over the baseline's and the idle cost over the worst case's.
#include "LockWaitBenchmarks.h"
#include "QuorvelProcessor.h"
#include "QuorvelSamples.h"
#include "SettingsLoadBenchmarks.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>

namespace
{
using quorvel::parameters::Index;

struct Setting
{
    const char* name;
    double rate;
    int block;
};

constexpr Setting settings[] { { "48000Hz_512", 48000.0, 512 }, { "96000Hz_64", 96000.0, 64 } };

constexpr int numLayers = QuorvelProcessor::numLayers;
constexpr int mainLayer = numLayers - 1;
constexpr double secondsPerIteration = 1.0;

//==============================================================================
/** When each layer of one note sounds, from the engine's rules: layer k (0 to 5) starts at
    k × spacing and decays over 4 × spacing, the main layer starts at 6 × spacing and rings on;
    the next note, every notePeriod samples, chokes them all, also those still waiting. */
struct NoteSchedule
{
    struct Span
    {
        int start = 0, end = 0;
    };

    NoteSchedule (int spacing, int period) : notePeriod (period)
    {
        for (int layer = 0; layer < numLayers; ++layer)
        {
            const auto start = layer * spacing;
            const auto length = layer == mainLayer ? period : 4 * spacing;
            spans[(size_t) layer] = { std::min (start, period), std::min (start + length, period) };
        }
    }

    /** Voices sounding on average. */
    double averageVoices() const
    {
        double total = 0;

        for (const auto& span : spans)
            total += span.end - span.start;

        return total / notePeriod;
    }

    /** Calls add (layer, isNoteOn, position in the block) for the layer starts and ends inside
        the block, in time order (an end before a start at the same sample). */
    template <typename Add>
    void forEachEvent (juce::int64 blockStart, int numSamples, Add&& add) const
    {
        const auto blockEnd = blockStart + numSamples;

        for (auto note = std::max ((juce::int64) 0, blockStart / notePeriod - 1); note * notePeriod < blockEnd; ++note)
        {
            for (int layer = 0; layer < numLayers; ++layer)
            {
                const auto& span = spans[(size_t) layer];

                if (span.end <= span.start)
                    continue;

                for (const auto& [isOn, offset] : { std::pair { true, span.start }, std::pair { false, span.end } })
                    if (const auto time = note * notePeriod + offset; time >= blockStart && time < blockEnd)
                        add (layer, isOn, (int) (time - blockStart));
            }
        }
    }

    int notePeriod;
    std::array<Span, numLayers> spans;
};

/** Every layer sounds: notes far enough apart for the main clap to start. */
int sparseNotePeriod (int spacing)
{
    return 8 * spacing;
}

/** Notes faster than the repetitions: layers steal their choked voices for every note. */
int denseNotePeriod (int)
{
    return 600;
}

int layerSpacing (QuorvelProcessor& processor, double rate)
{
    const auto value = processor.getParameters()[Index::repetitionsRate]->getValue();
    return (int) ((double) value * 0.03 * rate);
}

std::unique_ptr<QuorvelProcessor> makeProcessor (const Setting& setting)
{
    auto processor = std::make_unique<QuorvelProcessor>();
    processor->setRateAndBufferSizeDetails (setting.rate, setting.block);
    processor->prepareToPlay (setting.rate, setting.block);
    auto& parameters = processor->getParameters();
    parameters[Index::repetitionsAmount]->setValueNotifyingHost (1.0f); // all seven layers
    parameters[Index::reverb]->setValueNotifyingHost (1.0f);
    parameters[Index::decay]->setValueNotifyingHost (1.0f); // the main clap rings until choked
    processor->setLimiter (true);
    return processor;
}

/** Blocks in one iteration: at least a second of audio. */
int blocksPerIteration (const Setting& setting)
{
    return (int) std::ceil (setting.rate * secondsPerIteration / setting.block);
}

void reportRealTimeFactor (benchmark::State& state, const Setting& setting, double averageVoices)
{
    const auto seconds = (double) blocksPerIteration (setting) * setting.block / setting.rate;
    state.counters["realtime_factor"] =
        benchmark::Counter ((double) state.iterations() * seconds, benchmark::Counter::kIsRate);
    state.counters["voices"] = averageVoices;
}

//==============================================================================
/** Our render with automation of Tone Freq and Tone Gain on every block; notes every
    notePeriod samples, or none. */
void renderOurs (benchmark::State& state, const Setting& setting, int (*notePeriodFor) (int))
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto processor = makeProcessor (setting);
    auto& parameters = processor->getParameters();
    const NoteSchedule schedule (layerSpacing (*processor, setting.rate),
                                 notePeriodFor != nullptr ? notePeriodFor (layerSpacing (*processor, setting.rate))
                                                          : 1);
    juce::AudioBuffer<float> block (2, setting.block);
    juce::MidiBuffer midi;
    midi.ensureSize (256);

    juce::int64 position = 0;
    float sweep = 0.0f;

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerIteration (setting); ++b)
        {
            midi.clear();

            if (notePeriodFor != nullptr)
                schedule.forEachEvent (position, setting.block,
                                       [&] (int layer, bool isOn, int offset)
                                       {
                                           if (layer == 0 && isOn)
                                               midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110),
                                                              offset);
                                       });

            sweep = std::fmod (sweep + 0.01f, 1.0f);
            parameters[Index::toneFreq]->setValue (sweep);
            parameters[Index::toneGain]->setValue (1.0f - sweep);

            const juce::ScopedLock sl (processor->getCallbackLock());
            processor->processBlock (block, midi);
            position += setting.block;
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealTimeFactor (state, setting, notePeriodFor != nullptr ? schedule.averageVoices() : 0.0);
}

/** JUCE's synthesiser, its note-offs ending the voice at once. A SamplerVoice released with no
    release time reads on through its sample in silence to the sample's end (1.7 s, so that every
    voice would run all the time); our layers' voices are silent from their end on, and so are these. */
class StoppingSynthesiser final : public juce::Synthesiser
{
public:
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool) override
    {
        juce::Synthesiser::noteOff (midiChannel, midiNoteNumber, velocity, false);
    }
};

/** What a user could build from JUCE alone: sampler voices and JUCE's reverb, each layer's
    clap a sound of its own, started and stopped when our layer's voice starts and falls silent. */
void renderJuceBaseline (benchmark::State& state, const Setting& setting, int (*notePeriodFor) (int))
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto spacing = layerSpacing (*makeProcessor (setting), setting.rate);
    const NoteSchedule schedule (spacing, notePeriodFor (spacing));

    juce::WavAudioFormat wav;
    StoppingSynthesiser synth;

    for (int layer = 0; layer < numLayers; ++layer)
    {
        int size = 0;
        const auto* data = QuorvelSamples::getNamedResource (("clap808_" + juce::String (layer + 1)).toRawUTF8(), size);
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));
        juce::BigInteger note;
        note.setBit (60 + layer);
        synth.addSound (
            new juce::SamplerSound ("clap" + juce::String (layer + 1), *reader, note, 60, 0.0001, 0.0, 10.0));
    }

    // Twice the layers, so that a voice ending and one starting on the same sample never steal.
    for (int i = 0; i < 2 * numLayers; ++i)
        synth.addVoice (new juce::SamplerVoice());

    synth.setCurrentPlaybackSampleRate (setting.rate);
    juce::Reverb reverb;
    reverb.setSampleRate (setting.rate);
    juce::AudioBuffer<float> block (2, setting.block);
    juce::MidiBuffer midi;
    midi.ensureSize (256);
    juce::int64 position = 0;

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerIteration (setting); ++b)
        {
            midi.clear();
            schedule.forEachEvent (position, setting.block,
                                   [&] (int layer, bool isOn, int offset)
                                   {
                                       midi.addEvent (isOn
                                                          ? juce::MidiMessage::noteOn (1, 60 + layer, (juce::uint8) 110)
                                                          : juce::MidiMessage::noteOff (1, 60 + layer),
                                                      offset);
                                   });

            block.clear();
            synth.renderNextBlock (block, midi, 0, setting.block);
            reverb.processStereo (block.getWritePointer (0), block.getWritePointer (1), setting.block);
            position += setting.block;
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealTimeFactor (state, setting, schedule.averageVoices());
}

/** Constructs processors one after the other; with `beside`, while another instance lives, so
    that what the instances of a process share (the built-in samples, the skin images) is made
    once already and only the instance's own part is counted. */
void constructProcessor (benchmark::State& state, bool beside)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto other = beside ? std::make_unique<QuorvelProcessor>() : nullptr;
    double bytes = 0;

    // Large blocks are mapped rather than taken from the heap: count both.
    const auto inUse = []
    {
        const auto info = mallinfo2();
        return (double) info.uordblks + (double) info.hblkhd;
    };

    for (auto _ : state)
    {
        const auto before = inUse();
        auto processor = std::make_unique<QuorvelProcessor>();
        bytes = inUse() - before;
        benchmark::DoNotOptimize (processor.get());

        // Construction only: the destruction, which waits for the instance's threads, is not timed.
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }

    state.counters["heap_bytes"] = bytes;
}

//==============================================================================
/** Remembers the CPU time of each run, to print the ratios at the end. */
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();

        ConsoleReporter::ReportRuns (runs);
    }

    void printRatios() const
    {
        std::printf ("\nCPU time ratios of this run (our cost over the baseline's, idle over the worst case):\n");

        for (const auto& setting : settings)
        {
            const auto name = std::string ("/") + setting.name;

            for (const auto* kind : { "WorstCase", "Dense" })
                printRatio (std::string ("Our cost / JUCE baseline cost, ") + kind + name, std::string (kind) + name,
                            std::string ("JuceBaseline") + kind + name);

            printRatio ("Idle cost / worst-case cost" + name, "Idle" + name, "WorstCase" + name);

            if (const auto idle = cpuTimes.find ("Idle" + name); idle != cpuTimes.end())
                std::printf ("Idle cost%s = %.3f ms of CPU per iteration (a second of audio)\n", name.c_str(),
                             idle->second);
        }
    }

private:
    void printRatio (const std::string& label, const std::string& numerator, const std::string& denominator) const
    {
        const auto a = cpuTimes.find (numerator);
        const auto b = cpuTimes.find (denominator);

        if (a != cpuTimes.end() && b != cpuTimes.end())
            std::printf ("%s = %.3f\n", label.c_str(), a->second / b->second);
    }

    std::map<std::string, double> cpuTimes;
};
} // namespace

int main (int argc, char** argv)
{
    for (const auto& setting : settings)
    {
        const auto add = [&setting] (const std::string& kind, auto render, int (*notePeriodFor) (int))
        {
            benchmark::RegisterBenchmark ((kind + "/" + setting.name).c_str(),
                                          [&setting, render, notePeriodFor] (benchmark::State& state)
                                          { render (state, setting, notePeriodFor); })
                ->Unit (benchmark::kMillisecond);
        };

        add ("WorstCase", renderOurs, sparseNotePeriod);
        add ("JuceBaselineWorstCase", renderJuceBaseline, sparseNotePeriod);
        add ("Dense", renderOurs, denseNotePeriod);
        add ("JuceBaselineDense", renderJuceBaseline, denseNotePeriod);
        add ("Idle", renderOurs, nullptr);
    }

    benchmark::RegisterBenchmark ("ConstructProcessor/First",
                                  [] (benchmark::State& state) { constructProcessor (state, false); })
        ->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("ConstructProcessor/BesideAnother",
                                  [] (benchmark::State& state) { constructProcessor (state, true); })
        ->Unit (benchmark::kMillisecond);
    quorvel::bench::registerLockWaitBenchmarks();
    quorvel::bench::registerSettingsLoadBenchmarks();

    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
