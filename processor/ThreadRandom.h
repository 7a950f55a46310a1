#pragma once

#include <juce_core/juce_core.h>

namespace ombrel
{
// The calling thread's own random generator. JUCE's system generator is one object
// shared by every thread; the audio thread draws noise, note phases and random LFO
// values from this one instead, so no two threads ever touch the same generator.
juce::Random& threadRandom() noexcept;
} // namespace ombrel
