#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <pthread.h>

// A thread stack that is ample for code that reads documents without recursion, also
// with AddressSanitizer's larger frames, and far too small for code that recurses
// once per nesting level of a hostile document (such code then crashes the test
// instead of passing by luck on a large main-thread stack).
inline constexpr std::size_t smallStackBytes = 256 * 1024;

// Runs fn to its end on a fresh thread with a stack of stackBytes.
inline void runOnSmallStack (const std::function<void()>& fn, std::size_t stackBytes = smallStackBytes)
{
    pthread_attr_t attributes;
    ASSERT_EQ (pthread_attr_init (&attributes), 0);
    ASSERT_EQ (pthread_attr_setstacksize (&attributes, stackBytes), 0);

    pthread_t thread;
    const int created = pthread_create (
        &thread, &attributes,
        [] (void* f) -> void* {
            (*static_cast<const std::function<void()>*> (f))();
            return nullptr;
        },
        const_cast<std::function<void()>*> (&fn));
    pthread_attr_destroy (&attributes);

    ASSERT_EQ (created, 0);
    ASSERT_EQ (pthread_join (thread, nullptr), 0);
}
