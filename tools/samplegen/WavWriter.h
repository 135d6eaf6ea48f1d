#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace samplegen
{
/** Writes samples in -1..1 as a mono 24-bit PCM WAV file. A non-empty software name is stored
    in a LIST/INFO chunk between the format and the data chunks. The file is written under a
    temporary name and then renamed, so a failure never leaves a partial file; returns false
    on failure. */
bool writeWav24 (const std::filesystem::path& file, const std::vector<double>& samples, int sampleRate,
                 std::string_view softwareName);
} // namespace samplegen
