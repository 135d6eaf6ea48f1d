// Counts heap allocations made on this thread while the processor renders.
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;

struct CountingScope
{
    CountingScope()
    {
        allocations = 0;
        counting = true;
    }
    ~CountingScope() { counting = false; }
};
} // namespace

void* operator new (std::size_t size)
{
    if (counting)
        ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

using namespace quorvel::testing;

TEST (RealTime, NoAllocationWhileRenderingNotesAndAutomation)
{
    constexpr int blockSize = 512;
    auto processor = makePreparedProcessor (48000.0, blockSize);
    processor->setLimiter (true);
    setParameter (*processor, repetitionsAmount, 1.0f);
    setParameter (*processor, reverb, 1.0f);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);

    auto& parameters = processor->getParameters();
    juce::Random random (1);

    for (int round = 0; round < 200; ++round)
    {
        midi.clear();
        for (int i = 0; i < 16; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + (i * 7) % 40, (juce::uint8) (1 + i * 8)), i * 31);
        midi.addEvent (juce::MidiMessage::noteOff (1, 40), 400);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 123, 0), 500);

        std::array<float, 10> values {};
        for (auto& v : values)
            v = random.nextFloat();

        const CountingScope scope;

        // Automation delivered with the block, on the audio thread.
        for (int p = 0; p < 9; ++p)
            if (p != source)
                parameters[p]->setValue (values[(size_t) p]);

        {
            const juce::ScopedLock sl (processor->getCallbackLock());
            processor->processBlock (block, midi);
        }

        ASSERT_EQ (allocations, 0) << "round " << round;
    }
}
