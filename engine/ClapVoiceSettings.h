#pragma once

#include <atomic>
#include <cstdint>

namespace orvane
{
/** Settings that every voice of an engine follows alike: the tone filter's frequency and gain,
    the tone offset and the randomness. Set once on any thread for all the voices that share it;
    each voice takes a changed tone setting over at the start of its next block (by the setting's
    change count, so that an unchanged one costs a voice one load), and reads the offset and the
    randomness when a note starts. */
class ClapVoiceSettings
{
public:
    /** A value and how many times it was set; set on any thread, read on the rendering thread. */
    class Counted
    {
    public:
        explicit Counted (float initial) noexcept : value (initial) {}

        void set (float newValue) noexcept
        {
            value.store (newValue, std::memory_order_relaxed);
            changes.fetch_add (1, std::memory_order_release);
        }

        float get() const noexcept { return value.load (std::memory_order_relaxed); }

        /** Calls apply with the value when it was set since the count seen last, and notes the count. */
        template <typename Apply>
        void applyIfChanged (std::uint32_t& seen, Apply&& apply) const
        {
            if (const auto count = changes.load (std::memory_order_acquire); count != seen)
            {
                seen = count;
                apply (get());
            }
        }

    private:
        std::atomic<float> value;
        std::atomic<std::uint32_t> changes { 0 };
    };

    Counted toneFrequency { 1.0f };
    Counted toneGain { 0.0f };
    std::atomic<float> toneOffset { 0.0f };
    std::atomic<float> randomness { 0.0f };
};
} // namespace orvane
