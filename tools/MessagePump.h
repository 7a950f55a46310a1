#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of its message loop (Linux): delivers the next waiting message and
// returns false when none is waiting. Programs linking the plug-in's code pump the
// loop with it, since the plug-in build has no modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Delivers every waiting message (asynchronous updates, due timers), for at least the
// given time. Messages posted on this thread are waiting at once; what other threads
// post (JUCE's timer thread) and what the X server sends may come at any time, and a
// timer due within the given time need not have fired by the end of it.
inline void pumpMessages (int milliseconds = 0)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    for (;;)
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        if (juce::Time::getMillisecondCounter() >= end)
            break;
        juce::Thread::sleep (1);
    }
}
