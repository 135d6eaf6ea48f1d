// Writes the 27 built-in clap samples (clap808_1 ... clapQV_9, no extension) into a folder.
#include "SampleSets.h"
#include "WavWriter.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
// Stored in the files whose size leaves room for a LIST/INFO chunk.
constexpr std::string_view softwareName = "Quorvel sample tool";
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        // Exit code 2 means wrong arguments; 1 means that the folder or a file could not be
        // written.
        return 2;
    }

    const std::filesystem::path folder (argv[1]);
    std::error_code error;
    std::filesystem::create_directories (folder, error);

    if (error || ! std::filesystem::is_directory (folder))
    {
        std::cerr << "cannot create folder " << folder << "\n";
        return 1;
    }

    for (const auto& set : samplegen::getSampleSets())
    {
        for (int index = 0; index < samplegen::samplesPerSet; ++index)
        {
            // Index stays below 16, so sets with different seeds never share a clap's seed, and
            // each clap can be rendered without the ones before it.
            samplegen::Random random (set.seed * 16 + (std::uint64_t) index);
            const auto recipe = samplegen::ClapRecipe::draw (set.style, random);
            // The noise continues the sequence that the recipe was drawn from. One more or one
            // fewer draw in the recipe therefore changes the noise of the clap as well.
            const auto samples = samplegen::renderClap (recipe, set.frames[(size_t) index], random);
            const auto file = folder / set.fileName (index);

            if (! samplegen::writeWav24 (file, samples, samplegen::sampleRate,
                                         set.tagged[(size_t) index] ? softwareName : std::string_view()))
            {
                std::cerr << "cannot write " << file << "\n";
                // Stops at the first failure; files already written stay in the folder.
                return 1;
            }
        }
    }

    return 0;
}
