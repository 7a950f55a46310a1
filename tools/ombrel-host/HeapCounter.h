#pragma once

#include <cstdint>

namespace ombrelhost::heap
{
// Counts the heap calls (allocations and releases through the C functions and the
// global operators new and delete) that the calling thread makes while a
// ScopedCount lives on it. The host executable replaces those functions with ones
// that count and then forward to the allocator that would otherwise have served the
// call, so the calls of a loaded plug-in module are counted as well.
struct ScopedCount
{
    ScopedCount() noexcept;
    ~ScopedCount();
    ScopedCount (const ScopedCount&) = delete;
    ScopedCount& operator= (const ScopedCount&) = delete;
};

// The calling thread's count so far.
int64_t callsOnThisThread() noexcept;
} // namespace ombrelhost::heap
