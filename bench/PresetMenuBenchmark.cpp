// The preset menu's build over a presets folder of linked folders: a chain whose folders each
// link twice to the next, and a mesh whose folders all link to one another. Each folder is
// listed once, so the time grows with the folders on disk, not with the roads through them.
#include "ComboboxSubmenu.h"
#include "SettingsStore.h"
#include "tools/support/ScratchHome.h"

#include <benchmark/benchmark.h>

namespace
{
/** Folders d0, d1, ... beside the presets folder, each with one preset, the first linked from it. */
std::vector<juce::File> makeFolders (int count)
{
    const auto presets = SettingsStore().getPresetsFolder();
    const auto outside = presets.getSiblingFile ("Linked Folders");
    presets.deleteRecursively();
    outside.deleteRecursively();
    presets.createDirectory();

    std::vector<juce::File> folders;

    for (int i = 0; i < count; ++i)
    {
        folders.push_back (outside.getChildFile ("d" + juce::String (i)));
        folders.back().createDirectory();
        folders.back().getChildFile ("Preset.bvp").replaceWithText ("<Quorvel_SETTINGS/>");
    }

    folders.front().createSymbolicLink (presets.getChildFile ("Linked"), true);
    return folders;
}

void link (const juce::File& from, const juce::File& to, const juce::String& name)
{
    to.createSymbolicLink (from.getChildFile (name), true);
}

void buildMenu (benchmark::State& state, const std::vector<juce::File>& folders)
{
    orvane::ComboboxSubmenu selector;

    for (auto _ : state)
    {
        selector.rebuildMenu (false);
        benchmark::DoNotOptimize (selector.getNextId());
    }

    if (selector.getNextId() != (int) folders.size() + 1)
        state.SkipWithError ("each folder's preset should be listed once");

    state.SetComplexityN ((benchmark::IterationCount) folders.size());
}

void chain (benchmark::State& state)
{
    const auto folders = makeFolders ((int) state.range (0));

    for (size_t i = 0; i + 1 < folders.size(); ++i)
    {
        link (folders[i], folders[i + 1], "a");
        link (folders[i], folders[i + 1], "b");
    }

    buildMenu (state, folders);
}

void mesh (benchmark::State& state)
{
    const auto folders = makeFolders ((int) state.range (0));

    for (size_t from = 0; from < folders.size(); ++from)
        for (size_t to = 0; to < folders.size(); ++to)
            if (to != from)
                link (folders[from], folders[to], "to " + juce::String ((int) to));

    buildMenu (state, folders);
}
} // namespace

int main (int argc, char** argv)
{
    const quorvel::tools::ScratchHome home ("quorvel-preset-menu-benchmark-home");
    const juce::ScopedJuceInitialiser_GUI gui;

    benchmark::RegisterBenchmark ("PresetMenuChain", chain)
        ->RangeMultiplier (2)
        ->Range (4, 64)
        ->Complexity (benchmark::oN)
        ->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark ("PresetMenuMesh", mesh)
        ->DenseRange (3, 9, 3)
        ->Complexity (benchmark::oNSquared) // the links alone number n (n - 1)
        ->Unit (benchmark::kMicrosecond);

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
