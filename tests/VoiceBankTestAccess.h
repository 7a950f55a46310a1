#pragma once

#include "processor/VoiceBank.h"

// White-box access to the voice bank for the unit tests.
struct VoiceBankTestAccess
{
    // One step of the ladder filter of voice v alone, at the given rate, with the given
    // cutoff and resonance as the voice's smoothed values; returns the filter's output.
    static float processLadder (double sampleRate, Voice& v, float input, float cutoffHz, float res)
    {
        ombrel::VoiceBank bank;
        bank.settings.sampleRate = sampleRate;
        bank.voices = &v;
        bank.loadLane (0);

        auto& q = bank.quads[0];
        q.cutoff[0] = cutoffHz;
        q.resonance[0] = res;
        const auto y = bank.processLadder (q, ombrel::simd::splat (input));

        bank.storeLane (0);
        bank.voices = nullptr;
        return y[0];
    }

    // Chooses the baseline (SSE2) or the AVX2 form of the per-sample work.
    static void useWideInstructions (ombrel::VoiceBank& bank, bool wide) { bank.wideInstructions = wide; }
};
