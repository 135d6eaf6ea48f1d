#pragma once

// WAV files byte by byte, as a broken or hostile file arrives: any channel count, sample format
// and claimed length, whatever the data that follows.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace crafted
{
struct WavHeader
{
    std::uint16_t format = 3; // 1 integer PCM, 3 IEEE float
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 32;
    std::uint32_t claimedDataBytes = 0; // the data chunk's size field; 0 means the data's real size
};

inline void putLittleEndian (std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back ((std::uint8_t) (value >> (8 * i)));
}

inline std::vector<std::uint8_t> wav (const WavHeader& header, const std::vector<std::uint8_t>& data)
{
    const auto blockAlign = (std::uint32_t) header.channels * header.bitsPerSample / 8;
    const auto dataBytes = header.claimedDataBytes != 0 ? header.claimedDataBytes : (std::uint32_t) data.size();

    std::vector<std::uint8_t> out;
    out.reserve (44 + data.size());

    const auto tag = [&out] (const char* name)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back ((std::uint8_t) name[i]);
    };

    tag ("RIFF");
    putLittleEndian (out, 36 + dataBytes, 4);
    tag ("WAVE");
    tag ("fmt ");
    putLittleEndian (out, 16, 4);
    putLittleEndian (out, header.format, 2);
    putLittleEndian (out, header.channels, 2);
    putLittleEndian (out, header.sampleRate, 4);
    putLittleEndian (out, header.sampleRate * blockAlign, 4);
    putLittleEndian (out, blockAlign, 2);
    putLittleEndian (out, header.bitsPerSample, 2);
    tag ("data");
    putLittleEndian (out, dataBytes, 4);
    out.insert (out.end(), data.begin(), data.end());
    return out;
}

/** Mono 32-bit float samples. */
inline std::vector<std::uint8_t> floatWav (const std::vector<float>& samples, std::uint32_t sampleRate = 44100)
{
    std::vector<std::uint8_t> data (samples.size() * sizeof (float));
    std::memcpy (data.data(), samples.data(), data.size());
    return wav ({ 3, 1, sampleRate, 32, 0 }, data);
}
} // namespace crafted
