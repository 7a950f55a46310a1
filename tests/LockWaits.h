#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// For tests in which a thread must wait for a lock that the test holds: the thread is
// seen waiting for that lock in the kernel, rather than assumed to be after a while.

// The kernel's id of the calling thread.
inline pid_t currentKernelThreadId() noexcept
{
    return (pid_t) ::syscall (SYS_gettid);
}

// Whether the thread (a kernel thread id of this process) sleeps waiting for the lock.
// A juce::CriticalSection is a pthread mutex and nothing else, and a thread blocked on
// a held pthread mutex sleeps in a futex call on the mutex's first word. While a
// thread is blocked in a system call, /proc/self/task/ID/syscall holds the call's
// number and arguments ("running" while it runs).
inline bool isWaitingFor (const juce::CriticalSection& lock, pid_t thread)
{
    static_assert (sizeof (juce::CriticalSection) == sizeof (pthread_mutex_t), "a CriticalSection is its mutex");

    const auto path = "/proc/self/task/" + std::to_string (thread) + "/syscall";
    const int fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[256] {};
    const auto length = ::read (fd, text, sizeof (text) - 1);
    ::close (fd);
    if (length <= 0)
        return false;

    long number = -1;
    unsigned long long firstArgument = 0;
    return std::sscanf (text, "%ld %llx", &number, &firstArgument) == 2 && number == SYS_futex
           && firstArgument == (unsigned long long) reinterpret_cast<std::uintptr_t> (&lock);
}

// Waits until the thread whose kernel id `thread` holds (0 until the thread has stored
// it) waits for the lock, or until `finished` is set (a thread that went ahead without
// the lock). Returns false when neither has happened after the time limit, which only
// guards against a hang.
inline bool waitUntilWaitingOrFinished (const juce::CriticalSection& lock, const std::atomic<pid_t>& thread,
                                        const std::atomic<bool>& finished,
                                        std::chrono::seconds limit = std::chrono::minutes (2))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (! finished.load())
    {
        if (const auto id = thread.load(); id != 0 && isWaitingFor (lock, id))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }
    return true;
}
