#pragma once

#include <gtest/gtest.h>

#include "tests/ProcessorTestAccess.h"

// Signals and comparisons for tests that drive the effects stage directly.
namespace effects_test
{
using Buffer = juce::AudioBuffer<float>;

// Seeded white noise at half scale.
inline Buffer noise (int channels, int samples, int seed)
{
    Buffer b (channels, samples);
    juce::Random random (seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * 0.5f);
    return b;
}

// Runs a long signal through the effects stage in consecutive blocks, in place.
inline void processInBlocks (OmbrelAudioProcessor& p, Buffer& signal, int block)
{
    for (int start = 0; start < signal.getNumSamples(); start += block)
    {
        const int count = juce::jmin (block, signal.getNumSamples() - start);
        Buffer view (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, count);
        OmbrelProcessorTestAccess::processEffects (p, view, count);
    }
}

inline float maxDifference (const Buffer& a, const Buffer& b)
{
    EXPECT_EQ (a.getNumChannels(), b.getNumChannels());
    EXPECT_EQ (a.getNumSamples(), b.getNumSamples());
    float worst = 0.0f;
    for (int ch = 0; ch < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++ch)
        for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return worst;
}

inline float peak (const Buffer& b)
{
    float m = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        m = juce::jmax (m, b.getMagnitude (ch, 0, b.getNumSamples()));
    return m;
}
} // namespace effects_test
