#pragma once

#include "ClapRenderer.h"

#include <array>
#include <cstdint>
#include <string>

namespace samplegen
{
constexpr int samplesPerSet = 9;

/** One built-in set: nine claps named prefix_1 to prefix_9. */
struct SampleSet
{
    const char* prefix;
    std::uint64_t seed;
    std::array<int, samplesPerSet> frames;
    std::array<bool, samplesPerSet> tagged; // written with a LIST/INFO chunk
    ClapStyle style;

    std::string fileName (int index) const { return std::string (prefix) + "_" + std::to_string (index + 1); }
};

const std::array<SampleSet, 3>& getSampleSets();
} // namespace samplegen
