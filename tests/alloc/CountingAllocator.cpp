/*
 * Counts, per thread and only while a ScopedHeapCount is alive, every allocation and deallocation
 * made through the global operators new and delete and through the C allocation functions. The
 * replaced operators and the __wrap_ functions all report to noteAllocation or noteDeallocation,
 * which add to the calling thread's current counts, and then reach the allocator through the
 * __real_ functions. Tests read the totals with counts and clear them with resetCounts.
 */
#include "tests/alloc/CountingAllocator.h"

#include <cstdlib>
#include <new>

// The linker routes every call of the C allocation functions to the __wrap_ versions
// below (see this directory's CMakeLists.txt); the __real_ versions reach the C
// library, or the sanitizer's allocator under AddressSanitizer. The replaced
// operators use the __real_ functions directly, so one allocation counts once.
extern "C"
{
void* __real_malloc (std::size_t);
void* __real_calloc (std::size_t, std::size_t);
void* __real_realloc (void*, std::size_t);
void __real_free (void*);
void* __real_aligned_alloc (std::size_t, std::size_t);
int __real_posix_memalign (void**, std::size_t, std::size_t);
}

namespace ombrel::alloc
{
namespace
{
// Constant-initialised thread-locals: reading them never allocates.
thread_local bool counting = false;
thread_local HeapCounts current;

// Records the size that was asked for, before any rounding, so operator new (0) counts with
// lastSize 0.
void noteAllocation (std::size_t size) noexcept
{
    if (counting)
    {
        ++current.allocations;
        current.lastSize = size;
    }
}

void noteDeallocation (void* p) noexcept
{
    if (counting && p != nullptr)
        ++current.deallocations;
}

// Zero is raised to 1 so that operator new (0) gets a distinct non-null pointer, rather than a
// null that the throwing forms would turn into bad_alloc.
void* allocate (std::size_t size) noexcept
{
    noteAllocation (size);
    return __real_malloc (size == 0 ? 1 : size);
}

void* allocateAligned (std::size_t size, std::align_val_t alignment) noexcept
{
    noteAllocation (size);
    auto align = static_cast<std::size_t> (alignment);
    // posix_memalign needs a power-of-two multiple of sizeof (void*), so smaller alignments are
    // raised; with 8-byte pointers an alignment of 4 becomes 8.
    if (align < sizeof (void*))
        align = sizeof (void*);
    void* p = nullptr;
    // posix_memalign reports failure by its return code; that becomes nullptr here, which the
    // nothrow forms return and the throwing forms turn into bad_alloc.
    return __real_posix_memalign (&p, align, size == 0 ? 1 : size) == 0 ? p : nullptr;
}

// Every delete form ends here, and memory from both malloc and posix_memalign is given back with
// free.
void release (void* p) noexcept
{
    noteDeallocation (p);
    __real_free (p);
}

void* allocateOrThrow (std::size_t size)
{
    if (auto* p = allocate (size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    if (auto* p = allocateAligned (size, alignment))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Counting is a single flag rather than a depth, so the end of any ScopedHeapCount stops counting
// on this thread.
ScopedHeapCount::ScopedHeapCount() noexcept { counting = true; }
ScopedHeapCount::~ScopedHeapCount() { counting = false; }

// Returns a snapshot; counting goes on and the totals are not cleared.
HeapCounts counts() noexcept { return current; }
// Clears the totals without changing whether counting is on.
void resetCounts() noexcept { current = {}; }
} // namespace ombrel::alloc

using ombrel::alloc::allocateAlignedOrThrow;
using ombrel::alloc::allocateAligned;
using ombrel::alloc::allocateOrThrow;
using ombrel::alloc::allocate;
using ombrel::alloc::release;

//==============================================================================
// The C allocation functions.
extern "C"
{
// The wrappers count and then forward their arguments unchanged, with no rounding of zero sizes.
void* __wrap_malloc (std::size_t size)
{
    ombrel::alloc::noteAllocation (size);
    return __real_malloc (size);
}

void* __wrap_calloc (std::size_t count, std::size_t size)
{
    ombrel::alloc::noteAllocation (count * size);
    return __real_calloc (count, size);
}

// realloc counts as one allocation of the new size and never as a deallocation, even when it moves
// or frees the block.
void* __wrap_realloc (void* p, std::size_t size)
{
    ombrel::alloc::noteAllocation (size);
    return __real_realloc (p, size);
}

void __wrap_free (void* p)
{
    ombrel::alloc::noteDeallocation (p);
    __real_free (p);
}

void* __wrap_aligned_alloc (std::size_t alignment, std::size_t size)
{
    ombrel::alloc::noteAllocation (size);
    return __real_aligned_alloc (alignment, size);
}

int __wrap_posix_memalign (void** p, std::size_t alignment, std::size_t size)
{
    ombrel::alloc::noteAllocation (size);
    return __real_posix_memalign (p, alignment, size);
}
}

//==============================================================================
// Every replaceable form of the global operators new and delete.
void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }

// The size and alignment arguments of the delete forms go unused, since free takes the pointer
// alone.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
