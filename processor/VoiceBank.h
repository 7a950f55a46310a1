#pragma once

#include <cstdint>

#include "processor/SimdMath.h"
#include "processor/Voice.h"

struct VoiceBankTestAccess;

namespace ombrel
{
// The settings the voices render with. The processor reads them once for each
// stretch it renders; the voice bank never sees the processor itself.
struct VoiceBankSettings
{
    double sampleRate = 44100.0;

    int waveType = 0;
    int osc2WaveType = 0;
    int unisonCount = 1;                         // 1..4
    float unisonOffsets[4] = { 0, 0, 0, 0 };     // each copy's detune in semitones
    float osc1Pitch = 0.0f;
    float pitchBendSemitones = 0.0f;
    double detuneFactor = 1.0;                   // oscillator 2's frequency ratio
    float glideTime = 0.0f;

    float pulseWidth = 0.25f;
    bool pwmEnabled = false;
    float oscMix = 0.5f;
    bool noise = false;                          // white or pink noise is mixed in

    float cutoff = 2000.0f;
    float resonance = 0.7f;
    float filterEnvAmount = 0.0f;
    float filterKeyTrack = 0.0f;
    float velocityToFilter = 0.0f;
    float filterDrive = 1.0f;
    bool filterBypass = false;
    int filterModel = 0;                         // 0 state-variable, 1 ladder
    int filterSlope = 0;                         // 1: two state-variable stages

    float attack = 0.01f;                        // the envelope display's timing
    float decay = 0.1f;
    float release = 0.2f;
    float velocityToAmp = 0.0f;
    float gain = 0.7f;

    int lfoTarget = 0;
    float lfoDepth = 0.0f;
    int lfo2Target = 0;
    float lfo2Depth = 0.0f;
};

// What the displays show of the voices: the values of the last voice rendered in the
// last sample that rendered any.
struct VoiceBankDisplay
{
    bool rendered = false;
    int envelopeStage = 0;
    float envelopeProgress = 0.0f;
    float cutoffHz = 0.0f;
    float pitch = 0.0f;          // modVisualPitch
    float resonance = 0.0f;      // modVisualResonance
    bool pulse = false;          // a pulse oscillator rendered: pulseWidth holds its value
    float pulseWidth = 0.0f;     // modVisualPulseWidth
};

// The 16 voices' per-sample work, four voices per vector (a quad). The processor hands
// the voices over for a stretch of samples (begin), renders it sample by sample and
// takes them back (end); between the two the bank's lanes hold the sounding voices'
// state. A voice that finishes during the stretch is written back at once and leaves
// the bank. Everything is computed as the voices would compute it one at a time: the
// same operations in the same order, the outputs summed in voice order. The work is
// compiled for the x86-64 baseline and for AVX2, picked by the CPU it runs on;
// both give the same result. Plain C++: no part of the plug-in framework is needed to
// drive it.
class VoiceBank
{
public:
    static constexpr int numVoices = 16;
    static constexpr int numQuads = numVoices / 4;

    VoiceBank() noexcept;

    // Takes the voices for a stretch: copies the active ones into lanes.
    void begin (Voice* voices, const VoiceBankSettings& settings) noexcept;

    // The lanes still sounding, one bit per voice index.
    std::uint32_t activeVoices() const noexcept { return active; }

    // One sample: every sounding voice renders, with the LFO values of this sample and
    // noise[i] as voice i's noise (read only for sounding voices, and only when the
    // settings mix noise in). Returns the sum of the voices' outputs in voice order.
    float renderSample (float lfo1, float lfo2, const float* noise) noexcept;

    // Writes the sounding voices back; returns the display values of the stretch.
    VoiceBankDisplay end() noexcept;

private:
    friend struct ::VoiceBankTestAccess; // white-box access for the unit tests

    using Float4 = simd::Float4;
    using Double4 = simd::Double4;
    using Int4 = simd::Int4;
    using Long4 = simd::Long4;

    struct EnvelopeLanes
    {
        Int4 state;
        Float4 value, attackRate, decayRate, releaseRate, sustain;
    };

    struct FilterStageLanes
    {
        Float4 g, h, R2, s1, s2;
        Float4 cutoffFrequency, resonance; // the filter's own record of its tuning
        Float4 tunedCutoff, tunedResonance; // what the rendering last tuned it to (NaN: unknown)
        Int4 type;
    };

    // Four voices' state.
    struct alignas (32) Quad
    {
        Double4 currentFrequency, targetFrequency, incrementsFrequency;
        Long4 incrementsCurrent;
        Double4 osc1Phase[4], osc1Increment[4], osc2Phase[4], osc2Increment[4];

        Float4 pulseWidth, cutoff, resonance;
        Float4 fadeLevel, fadeTarget, smoothedAmplitude, dcBlockerInput, dcBlockerOutput;
        Float4 ladderState[4], ladderStageTanh[3], ladderCutoff, ladderResonance, ladderG, ladderK;
        FilterStageLanes stage[2];
        EnvelopeLanes ampEnvelope, filterEnvelope;
        Int4 displayStage;
        Float4 displayProgress;

        // Per voice and constant for the stretch.
        Float4 keyTrackFactor, velocityFactor, velocityGain;
    };

    // Per-sample values shared by every voice.
    struct SampleTerms
    {
        bool pitchModulated;
        float pitch;                 // semitones of oscillator 1 with the LFO terms
        double ratio[4];             // each copy's frequency ratio when modulated
        float pulseTarget;
        bool cutoffModulated;
        float cutoffFactor;
        float resonanceTarget;
    };

    float renderSampleBaseline (float lfo1, float lfo2, const float* noise) noexcept;
    float renderSampleWide (float lfo1, float lfo2, const float* noise) noexcept;
    float renderSampleBody (float lfo1, float lfo2, const float* noise) noexcept;
    void loadLane (int index) noexcept;
    void storeLane (int index) noexcept;
    void finishVoice (int index) noexcept;
    Float4 renderSource (Quad& q, const SampleTerms& terms, const float* noise, Float4& amplitude) noexcept;
    void filterAndDrive (Quad* const* inUse, int count, Float4* signal) noexcept;
    std::uint32_t finishQuad (Quad& q, Float4 y, Float4 a, float* out) noexcept;
    Float4 renderOscillator (Quad& q, int waveform, Double4* phases, const Double4* increments,
                             const SampleTerms& terms) noexcept;
    Float4 processStateVariable (Quad& q, Float4 input) noexcept;
    Float4 processLadder (Quad& q, Float4 input) noexcept;
    void processLadders (Quad* const* inUse, int count, Float4* signal) noexcept;
    void captureDisplay (int index) noexcept;

    float lfoTerms (int targetBit, float scale, float lfo1, float lfo2) const noexcept;

    Quad quads[numQuads] {};
    bool wideInstructions = false; // the CPU has AVX2: the wider form runs
    Voice* voices = nullptr;
    VoiceBankSettings settings;
    std::uint32_t active = 0;

    // Derived from the settings once per stretch.
    double unmodulatedRatio[4] = { 0, 0, 0, 0 };
    float displayIncrement[3] = { 0, 0, 0 }; // attack, decay, release progress per sample
    double glideDivisor = 1.0;                // glide time in samples, at least 1
    float stateVariableCutoffLimit = 0.0f;
    float driveFactor = 0.0f;
    bool anyPulse = false;

    VoiceBankDisplay display;
    int displayLane = 0;         // the last voice rendered so far
    bool displayPending = false; // its values are still to be read from its lanes
};
} // namespace ombrel
