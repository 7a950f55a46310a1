#pragma once

#include <cstddef>

// Counts the heap operations of the calling thread while a ScopedHeapCount is alive:
// every operator new and delete (all forms) and every call of the C allocation
// functions. Other threads and the rest of the time go uncounted.
namespace ombrel::alloc
{
struct HeapCounts
{
    long allocations = 0;
    long deallocations = 0;
    std::size_t lastSize = 0; // size of the last allocation counted
};

class ScopedHeapCount
{
public:
    ScopedHeapCount() noexcept;
    ~ScopedHeapCount();
    ScopedHeapCount (const ScopedHeapCount&) = delete;
    ScopedHeapCount& operator= (const ScopedHeapCount&) = delete;
};

// The counts gathered on this thread since the last reset.
HeapCounts counts() noexcept;
void resetCounts() noexcept;
} // namespace ombrel::alloc
