#pragma once

#include <bit>
#include <cstdint>

namespace samplegen
{
// xoshiro256** seeded through splitmix64: a given seed yields the same sequence everywhere, so
// every build writes the same sample bytes.
class Random
{
public:
    explicit Random (std::uint64_t seed)
    {
        for (auto& word : state)
            word = splitMix (seed);
    }

    std::uint64_t nextBits()
    {
        const auto result = std::rotl (state[1] * 5, 7) * 9;
        const auto shifted = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= shifted;
        state[3] = std::rotl (state[3], 45);
        return result;
    }

    /** Uniform in [0, 1). */
    double nextDouble() { return (double) (nextBits() >> 11) * 0x1.0p-53; }

    /** Uniform in [-1, 1). */
    double nextBipolar() { return nextDouble() * 2.0 - 1.0; }

    double nextRange (double low, double high) { return low + (high - low) * nextDouble(); }

    /** Uniform over low..high, both included. */
    int nextInt (int low, int high) { return low + (int) (nextBits() % (std::uint64_t) (high - low + 1)); }

private:
    static std::uint64_t splitMix (std::uint64_t& x)
    {
        auto z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t state[4];
};
} // namespace samplegen
