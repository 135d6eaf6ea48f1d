#pragma once

// What a host can see of a plug-in's editor from outside: the X windows on the display and the
// process's heap. Free of JUCE, so tests of every format use them.

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::testing
{
/** Counts the windows on the display of $DISPLAY, at every depth below the root. */
class XWindowCount
{
public:
    XWindowCount();
    ~XWindowCount();

    XWindowCount (const XWindowCount&) = delete;
    XWindowCount& operator= (const XWindowCount&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    unsigned int all() const;

    /** The count once it reaches the wanted one or a second has passed: windows go a little
        after their owners let them go. */
    unsigned int settled (unsigned int wanted) const;

private:
    void* display;
};

/** The X pointer of the display of $DISPLAY, moved and pressed as a user's hand does (XTest). */
class XPointer
{
public:
    XPointer();
    ~XPointer();

    XPointer (const XPointer&) = delete;
    XPointer& operator= (const XPointer&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    void moveTo (int screenX, int screenY) const;
    void press() const;
    void release() const;

private:
    void* display;
};

/** What the display of $DISPLAY shows in an area of its root window, row by row, as 0xRRGGBB;
    empty when there is no display. */
std::vector<std::uint32_t> grabScreenPixels (int x, int y, int width, int height);

/** How much the heap in use grows from start() on. An editor that leaks its window or a
    component of it leaves far more behind each time than the caches that settle early. */
class HeapWatch
{
public:
    void start() { startBytes = inUse(); }
    long growth() const { return (long) inUse() - (long) startBytes; }

    /** Heap growth that counts as no leak over this many open-and-close cycles. */
    static long allowedGrowthFor (int cycles) { return 4096L * cycles + 256 * 1024L; }

private:
    static std::size_t inUse() { return mallinfo2().uordblks; }

    std::size_t startBytes = 0;
};
} // namespace quorvel::testing
