#pragma once

// Counts every heap call made on a thread while it counts: operator new and delete, and the C
// library's malloc, calloc, realloc, free and aligned allocations, which JUCE's containers call
// directly. Linked into a test program, or preloaded (LD_PRELOAD) into one a test runs, where
// the C functions below are found by name.

#include <ostream>

namespace quorvel::testing
{
struct HeapCalls
{
    int news = 0, mallocs = 0, callocs = 0, reallocs = 0, alignedAllocs = 0, frees = 0;

    int total() const { return news + mallocs + callocs + reallocs + alignedAllocs + frees; }
};

/** Counts the heap calls of this thread for its lifetime. */
struct CountingScope
{
    CountingScope();
    ~CountingScope();
};

/** This thread's heap calls since its last CountingScope began. */
const HeapCalls& countedHeapCalls();

std::ostream& operator<< (std::ostream& out, const HeapCalls& calls);
} // namespace quorvel::testing

extern "C"
{
    /** Starts counting this thread's heap calls from zero. */
    void quorvel_start_counting_heap_calls();

    /** Stops counting and gives the number of heap calls counted. */
    int quorvel_stop_counting_heap_calls();
}
