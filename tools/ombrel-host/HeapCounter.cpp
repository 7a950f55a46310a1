#include "HeapCounter.h"

#include <cstddef>
#include <cstring>
#include <dlfcn.h>
#include <new>

// Each replaced function counts the call when the thread is counting, then calls the
// definition that follows this executable in the symbol search order: the C library's,
// or the sanitizer runtime's in a sanitizer build. The executable's definitions take
// precedence over every library's, modules loaded later included.

namespace
{
// Constant-initialised thread-locals of the executable live in static TLS: reading
// them never allocates.
thread_local bool counting = false;
thread_local int64_t calls = 0;

inline void note (bool isCall) noexcept
{
    if (counting && isCall)
        ++calls;
}

// dlsym may itself allocate and release while it looks a function up; the calls made
// meanwhile are served from a fixed arena, and releases are ignored (a few bytes leak).
alignas (std::max_align_t) char bootstrapArena[16384];
std::size_t bootstrapUsed = 0;
bool resolving = false;

void* bootstrapAllocate (std::size_t size) noexcept
{
    const auto aligned = (size + alignof (std::max_align_t) - 1) & ~(alignof (std::max_align_t) - 1);
    if (bootstrapUsed + aligned > sizeof (bootstrapArena))
        return nullptr;
    void* p = bootstrapArena + bootstrapUsed;
    bootstrapUsed += aligned;
    std::memset (p, 0, size);
    return p;
}

bool fromBootstrap (void* p) noexcept
{
    return p >= static_cast<void*> (bootstrapArena) && p < static_cast<void*> (bootstrapArena + sizeof (bootstrapArena));
}

template <typename Function>
Function next (Function& cache, const char* name) noexcept
{
    if (cache == nullptr)
    {
        resolving = true;
        cache = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
        resolving = false;
    }
    return cache;
}

using MallocFunction = void* (*) (std::size_t);
using CallocFunction = void* (*) (std::size_t, std::size_t);
using ReallocFunction = void* (*) (void*, std::size_t);
using FreeFunction = void (*) (void*);
using AlignedAllocFunction = void* (*) (std::size_t, std::size_t);
using PosixMemalignFunction = int (*) (void**, std::size_t, std::size_t);
using NewFunction = void* (*) (std::size_t);
using NewNothrowFunction = void* (*) (std::size_t, const std::nothrow_t&);
using NewAlignedFunction = void* (*) (std::size_t, std::align_val_t);
using DeleteFunction = void (*) (void*);
using DeleteSizedFunction = void (*) (void*, std::size_t);
using DeleteAlignedFunction = void (*) (void*, std::align_val_t);
using DeleteSizedAlignedFunction = void (*) (void*, std::size_t, std::align_val_t);

MallocFunction realMalloc;
CallocFunction realCalloc;
ReallocFunction realRealloc;
FreeFunction realFree;
AlignedAllocFunction realAlignedAlloc, realMemalign;
PosixMemalignFunction realPosixMemalign;
NewFunction realNew, realNewArray;
NewNothrowFunction realNewNothrow, realNewArrayNothrow;
NewAlignedFunction realNewAligned, realNewArrayAligned;
DeleteFunction realDelete, realDeleteArray;
DeleteSizedFunction realDeleteSized, realDeleteArraySized;
DeleteAlignedFunction realDeleteAligned, realDeleteArrayAligned;
DeleteSizedAlignedFunction realDeleteSizedAligned, realDeleteArraySizedAligned;
} // namespace

namespace ombrelhost::heap
{
ScopedCount::ScopedCount() noexcept { counting = true; }
ScopedCount::~ScopedCount() { counting = false; }
int64_t callsOnThisThread() noexcept { return calls; }
} // namespace ombrelhost::heap

extern "C"
{
void* malloc (std::size_t size)
{
    if (resolving)
        return bootstrapAllocate (size);
    note (true);
    return next (realMalloc, "malloc") (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    if (resolving)
        return bootstrapAllocate (count * size);
    note (true);
    return next (realCalloc, "calloc") (count, size);
}

void* realloc (void* p, std::size_t size)
{
    note (true);
    return next (realRealloc, "realloc") (p, size);
}

void free (void* p)
{
    if (p == nullptr || fromBootstrap (p) || resolving)
        return;
    note (true);
    next (realFree, "free") (p);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    note (true);
    return next (realAlignedAlloc, "aligned_alloc") (alignment, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    note (true);
    return next (realMemalign, "memalign") (alignment, size);
}

int posix_memalign (void** p, std::size_t alignment, std::size_t size)
{
    note (true);
    return next (realPosixMemalign, "posix_memalign") (p, alignment, size);
}
}

// The global operators: a sanitizer runtime defines its own, which do not go through
// malloc, so they are counted here as well. Each forwards to the definition it replaces.
void* operator new (std::size_t n) { note (true); return next (realNew, "_Znwm") (n); }
void* operator new[] (std::size_t n) { note (true); return next (realNewArray, "_Znam") (n); }
void* operator new (std::size_t n, const std::nothrow_t& t) noexcept { note (true); return next (realNewNothrow, "_ZnwmRKSt9nothrow_t") (n, t); }
void* operator new[] (std::size_t n, const std::nothrow_t& t) noexcept { note (true); return next (realNewArrayNothrow, "_ZnamRKSt9nothrow_t") (n, t); }
void* operator new (std::size_t n, std::align_val_t a) { note (true); return next (realNewAligned, "_ZnwmSt11align_val_t") (n, a); }
void* operator new[] (std::size_t n, std::align_val_t a) { note (true); return next (realNewArrayAligned, "_ZnamSt11align_val_t") (n, a); }

void operator delete (void* p) noexcept { note (p != nullptr); next (realDelete, "_ZdlPv") (p); }
void operator delete[] (void* p) noexcept { note (p != nullptr); next (realDeleteArray, "_ZdaPv") (p); }
void operator delete (void* p, std::size_t n) noexcept { note (p != nullptr); next (realDeleteSized, "_ZdlPvm") (p, n); }
void operator delete[] (void* p, std::size_t n) noexcept { note (p != nullptr); next (realDeleteArraySized, "_ZdaPvm") (p, n); }
void operator delete (void* p, std::align_val_t a) noexcept { note (p != nullptr); next (realDeleteAligned, "_ZdlPvSt11align_val_t") (p, a); }
void operator delete[] (void* p, std::align_val_t a) noexcept { note (p != nullptr); next (realDeleteArrayAligned, "_ZdaPvSt11align_val_t") (p, a); }
void operator delete (void* p, std::size_t n, std::align_val_t a) noexcept { note (p != nullptr); next (realDeleteSizedAligned, "_ZdlPvmSt11align_val_t") (p, n, a); }
void operator delete[] (void* p, std::size_t n, std::align_val_t a) noexcept { note (p != nullptr); next (realDeleteArraySizedAligned, "_ZdaPvmSt11align_val_t") (p, n, a); }

// The leak checker of a sanitizer build leaves the dynamic linker's own allocations
// alone by looking at who called the allocator; with the counting functions in between
// it no longer sees that for the objects the linker keeps while it loads a module.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:dl_open_worker_begin\n";
}
