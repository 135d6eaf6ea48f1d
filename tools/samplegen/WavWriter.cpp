/*
 * Builds a whole WAV file in memory, then writes it out in one go. The chunk sizes are computed
 * before the first byte is appended, because each length field comes ahead of the content it
 * measures. Header fields and converted samples are then appended in file order, and the finished
 * buffer goes to a temporary file that takes the target's name.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace samplegen
{
namespace
{
constexpr int bytesPerSample = 3;
constexpr double fullScale = 8388607.0;

class LittleEndianBytes
{
public:
    // Takes exactly four characters, so the view must hold at least that many.
    void tag (std::string_view fourCC) { bytes.insert (bytes.end(), fourCC.begin(), fourCC.begin() + 4); }

    void u16 (std::uint32_t value) { put (value, 2); }
    void u32 (std::uint32_t value) { put (value, 4); }
    void i24 (std::int32_t value) { put ((std::uint32_t) value, 3); }
    void text (std::string_view s) { bytes.insert (bytes.end(), s.begin(), s.end()); }
    void zeros (size_t count) { bytes.insert (bytes.end(), count, 0); }

    std::vector<char> bytes;

private:
    void put (std::uint32_t value, int numBytes)
    {
        for (int i = 0; i < numBytes; ++i)
            bytes.push_back ((char) ((value >> (8 * i)) & 0xff));
    }
};

// 1.0 becomes 8388607 and -1.0 becomes -8388607; the clamp keeps louder samples from wrapping
// round in 24 bits.
std::int32_t toPcm24 (double sample)
{
    return (std::int32_t) std::clamp (std::lround (sample * fullScale), -8388608l, 8388607l);
}
} // namespace

bool writeWav24 (const std::filesystem::path& file, const std::vector<double>& samples, int sampleRate,
                 std::string_view softwareName)
{
    const auto dataBytes = (std::uint32_t) (samples.size() * bytesPerSample);
    const auto dataPad = dataBytes & 1u;

    // ISFT holds the name with its terminating zero, padded to an even size.
    const auto softwareBytes = (std::uint32_t) softwareName.size() + 1;
    const auto softwarePad = softwareBytes & 1u;
    // The 19-character name "Quorvel sample tool" gives 20 bytes with its zero and no pad, so 4 +
    // 8 + 20 = 32 here and 40 with the chunk's own header.
    const auto listBytes = softwareName.empty() ? 0u : 4 + 8 + softwareBytes + softwarePad;
    const auto listChunkBytes = softwareName.empty() ? 0u : 8 + listBytes;

    LittleEndianBytes out;
    out.tag ("RIFF");
    // Counts everything after this field, pad bytes included, while the data chunk's own size
    // leaves its pad out. 43407 untagged frames make 130221 data bytes and one pad, so 130258 is
    // written here.
    out.u32 (4 + (8 + 16) + listChunkBytes + (8 + dataBytes + dataPad));
    out.tag ("WAVE");

    out.tag ("fmt ");
    out.u32 (16);
    out.u16 (1); // PCM
    out.u16 (1); // mono
    out.u32 ((std::uint32_t) sampleRate);
    out.u32 ((std::uint32_t) sampleRate * bytesPerSample);
    out.u16 (bytesPerSample);
    out.u16 (8 * bytesPerSample);

    if (! softwareName.empty())
    {
        out.tag ("LIST");
        out.u32 (listBytes);
        out.tag ("INFO");
        out.tag ("ISFT");
        out.u32 (softwareBytes);
        out.text (softwareName);
        out.zeros (1 + softwarePad);
    }

    out.tag ("data");
    out.u32 (dataBytes);

    for (auto sample : samples)
        out.i24 (toPcm24 (sample));

    out.zeros (dataPad);

    auto temporary = file;
    temporary += ".partial";

    {
        std::ofstream stream (temporary, std::ios::binary | std::ios::trunc);
        stream.write (out.bytes.data(), (std::streamsize) out.bytes.size());
        // Closing flushes what is still buffered, so the check below also catches a late write
        // error.
        stream.close();

        if (! stream)
        {
            std::error_code ignored;
            std::filesystem::remove (temporary, ignored);
            return false;
        }
    }

    std::error_code error;
    std::filesystem::rename (temporary, file, error);

    if (! error)
        return true;

    std::filesystem::remove (temporary, error);
    return false;
}
} // namespace samplegen
