#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace quorvel::clap
{
/** A change the plug-in made to one of its own parameters, waiting to be told to the host. */
struct ParameterChange
{
    enum class Kind : std::uint8_t
    {
        value,
        gestureBegin,
        gestureEnd
    };

    Kind kind = Kind::value;
    std::uint32_t index = 0;
    double value = 0.0;
};

/**
    A fixed-size, lock-free queue of parameter changes: any thread may push, any thread may pop,
    and neither ever allocates or waits. A push into a full queue fails; the owner then tells
    the host every current value instead.
*/
class ClapParameterQueue
{
public:
    ClapParameterQueue() noexcept
    {
        for (std::size_t i = 0; i < capacity; ++i)
            cells[i].sequence.store (i, std::memory_order_relaxed);
    }

    bool push (const ParameterChange& change) noexcept
    {
        auto position = tail.load (std::memory_order_relaxed);

        for (;;)
        {
            auto& cell = cells[position % capacity];
            const auto sequence = cell.sequence.load (std::memory_order_acquire);
            const auto difference = (std::intptr_t) sequence - (std::intptr_t) position;

            if (difference == 0)
            {
                if (tail.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                {
                    cell.change = change;
                    cell.sequence.store (position + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (difference < 0)
            {
                return false;
            }
            else
            {
                position = tail.load (std::memory_order_relaxed);
            }
        }
    }

    bool pop (ParameterChange& change) noexcept
    {
        auto position = head.load (std::memory_order_relaxed);

        for (;;)
        {
            auto& cell = cells[position % capacity];
            const auto sequence = cell.sequence.load (std::memory_order_acquire);
            const auto difference = (std::intptr_t) sequence - (std::intptr_t) (position + 1);

            if (difference == 0)
            {
                if (head.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                {
                    change = cell.change;
                    cell.sequence.store (position + capacity, std::memory_order_release);
                    return true;
                }
            }
            else if (difference < 0)
            {
                return false;
            }
            else
            {
                position = head.load (std::memory_order_relaxed);
            }
        }
    }

    static constexpr std::size_t capacity = 1024;

private:
    struct Cell
    {
        std::atomic<std::size_t> sequence { 0 };
        ParameterChange change;
    };

    std::array<Cell, capacity> cells;
    alignas (64) std::atomic<std::size_t> head { 0 };
    alignas (64) std::atomic<std::size_t> tail { 0 };
};
} // namespace quorvel::clap
