/*
 * Hands each calling thread its own juce::Random, never shared between threads.
 */
#include "processor/ThreadRandom.h"

namespace ombrel
{
juce::Random& threadRandom() noexcept
{
    // Built on the thread's first call, destroyed when that thread exits.
    thread_local juce::Random generator;
    return generator;
}
} // namespace ombrel
