/*
 * Replaces the C allocation functions and the global operator new and delete with versions that
 * add to per-thread counters and pass the request to glibc. Counting is off until a CountingScope
 * or the C start function zeroes the counters and turns it on; the counts stay readable after it
 * stops. Since new and delete go through the replaced malloc and free, one new and its delete
 * count as three calls: a new, a malloc and a free.
 */
#include "HeapCallCounting.h"

#include <cerrno>
#include <cstdlib>
#include <new>

namespace quorvel::testing
{
namespace
{
// Initial-exec: reaching these never allocates, also where the counter is preloaded.
[[gnu::tls_model ("initial-exec")]] thread_local bool counting = false;
// Each thread has its own counters and switch, so note needs no lock and other threads'
// allocations do not disturb a count.
[[gnu::tls_model ("initial-exec")]] thread_local HeapCalls calls;

void note (int HeapCalls::*kind)
{
    if (counting)
        ++(calls.*kind);
}
} // namespace

// Scopes on one thread do not nest: an inner one zeroes the counts, and its end stops the outer
// one's counting too.
CountingScope::CountingScope()
{
    quorvel_start_counting_heap_calls();
}

CountingScope::~CountingScope()
{
    counting = false;
}

const HeapCalls& countedHeapCalls()
{
    return calls;
}

std::ostream& operator<< (std::ostream& out, const HeapCalls& c)
{
    return out << "new " << c.news << ", malloc " << c.mallocs << ", calloc " << c.callocs << ", realloc " << c.reallocs
               << ", aligned " << c.alignedAllocs << ", free " << c.frees;
}
} // namespace quorvel::testing

using quorvel::testing::HeapCalls;
using quorvel::testing::note;

// glibc's own entry points, under the names it exports them for replacements like these.
extern "C"
{
    // The replacements must call these names; calling malloc from malloc would recurse without
    // end.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);

    void* malloc (std::size_t size) noexcept
    {
        note (&HeapCalls::mallocs);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        note (&HeapCalls::callocs);
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size) noexcept
    {
        note (&HeapCalls::reallocs);
        return __libc_realloc (p, size);
    }

    void free (void* p) noexcept
    {
        // Freeing null does nothing, so it is not counted as heap work.
        if (p != nullptr)
            note (&HeapCalls::frees);

        __libc_free (p);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        note (&HeapCalls::alignedAllocs);
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        note (&HeapCalls::alignedAllocs);
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        note (&HeapCalls::alignedAllocs);
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : ENOMEM;
    }
}

void* operator new (std::size_t size)
{
    note (&HeapCalls::news);

    // A zero size asks for one byte, because malloc (0) may return null, which here has to mean
    // failure.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    // Counted inside operator new, so an array adds one to news, not two.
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

extern "C" void quorvel_start_counting_heap_calls()
{
    // Zeroed before the switch goes on, so the count starts from nothing.
    quorvel::testing::calls = {};
    quorvel::testing::counting = true;
}

extern "C" int quorvel_stop_counting_heap_calls()
{
    quorvel::testing::counting = false;
    return quorvel::testing::calls.total();
}
