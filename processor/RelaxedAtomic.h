#pragma once

#include <atomic>

namespace ombrel
{
// A value that the audio thread publishes and the editor reads. Each load and store
// is a whole, untorn value; no ordering with other values is promised, which the
// displays accept. Reads and writes look like those of a plain field.
template <typename T>
class RelaxedAtomic
{
public:
    constexpr RelaxedAtomic (T initial = T()) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator= (const RelaxedAtomic&) = delete;

    RelaxedAtomic& operator= (T v) noexcept
    {
        value.store (v, std::memory_order_relaxed);
        return *this;
    }

    operator T() const noexcept { return value.load (std::memory_order_relaxed); }
    T get() const noexcept { return value.load (std::memory_order_relaxed); }

private:
    std::atomic<T> value;
    static_assert (std::atomic<T>::is_always_lock_free, "published values must be lock-free");
};
} // namespace ombrel
