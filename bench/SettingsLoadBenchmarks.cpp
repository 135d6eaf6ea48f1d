#include "SettingsLoadBenchmarks.h"

#include "SafeXmlText.h"
#include "SettingsStore.h"

#include <benchmark/benchmark.h>

namespace quorvel::bench
{
namespace
{
/** Both settings files with this many attributes each beside keys the product reads; the
    files must stay within the reader's size limit. */
juce::File writeSettingsFiles (int numAttributes)
{
    const auto documents = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("quorvel-settings-benchmark")
                               .getChildFile (juce::String (numAttributes));
    documents.deleteRecursively();
    documents.createDirectory();
    const SettingsStore store (documents);

    for (const auto& [file, root] : { std::pair { store.getProductSettingsFile(), "Quorvel_GLOBAL_SETTINGS" },
                                      std::pair { store.getGlobalSettingsFile(), "BREVANTIC_GLOBAL_SETTINGS" } })
    {
        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" << root << " WindowSize=\"1.5\" BV-LHMouse=\"1\"";

        // Short scrambled names, so the load has to sort them and the file stays within the
        // size the reader takes.
        for (int i = 0; i < numAttributes; ++i)
            text << " K" << juce::String::toHexString ((int) (((juce::int64) i * 7919) % numAttributes)) << "=\"1\"";

        text << "/>\r\n";
        file.getParentDirectory().createDirectory();
        jassert ((juce::int64) text.getDataSize() <= orvane::maxXmlTextBytes);
        file.replaceWithData (text.getData(), text.getDataSize());
    }

    return documents;
}

void loadSettings (benchmark::State& state)
{
    const auto numAttributes = (int) state.range (0);
    const auto documents = writeSettingsFiles (numAttributes);

    for (auto _ : state)
    {
        // What a processor does at its start: one store, the maker-wide then the product settings.
        SettingsStore store (documents);
        benchmark::DoNotOptimize (store.loadMakerSettings());
        benchmark::DoNotOptimize (store.loadProductSettings());
    }

    state.counters["attributes_per_file"] = numAttributes;
    documents.deleteRecursively();
}
} // namespace

void registerSettingsLoadBenchmarks()
{
    benchmark::RegisterBenchmark ("SettingsLoad", loadSettings)
        ->Arg (40000)
        ->Arg (80000)
        ->Unit (benchmark::kMillisecond);
}
} // namespace quorvel::bench
