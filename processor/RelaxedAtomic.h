#pragma once

#include <atomic>

namespace ombrel
{
// A value that one thread stores and others read without a lock: the sound settings
// (stored by the message or state thread, read by the audio thread) and the display
// values (the other way round). Each load and store is a whole, untorn value; no
// ordering with other values is promised, which the readers accept. Reads and writes
// look like those of a plain field and cost what a plain field's do on x86 (relaxed
// loads and stores are ordinary moves).
template <typename T>
class RelaxedAtomic
{
public:
    explicit constexpr RelaxedAtomic (T initial = T()) noexcept : value (initial) {}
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
    static_assert (std::atomic<T>::is_always_lock_free, "shared values must be lock-free");
};
} // namespace ombrel
