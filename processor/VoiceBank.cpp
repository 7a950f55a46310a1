#include "processor/VoiceBank.h"

#include <cmath>

// Each lane computes exactly what one voice rendered on its own computes: the same
// float and double operations in the same order (vector arithmetic rounds lane by
// lane as scalar arithmetic does). The only differences are the approximations of
// tan and exp for retuning filters, each within a few units in the last place.
namespace ombrel
{
namespace
{
using simd::Double4;
using simd::Float4;
using simd::Int4;
using simd::Long4;

constexpr double pi = 3.141592653589793238;
constexpr double twoPi = 2.0 * pi;

// LFO target bits.
constexpr int pitchBit = 1;
constexpr int pulseWidthBit = 2;
constexpr int cutoffBit = 4;
constexpr int resonanceBit = 8;

constexpr int pulseWaveform = 4;

// Envelope states, as the envelope class numbers them.
constexpr int idle = 0;
constexpr int attackState = 1;
constexpr int decayState = 2;
constexpr int sustainState = 3;
constexpr int releaseState = 4;

// x kept within [lo, hi], comparing as the processor's scalar code does.
inline float limit (float lo, float hi, float x) noexcept
{
    return x < lo ? lo : (hi < x ? hi : x);
}

inline Int4 lanes (int v) noexcept { return Int4 { v, v, v, v }; }

// Comparisons and selects of double lanes go through the helpers that keep them in
// vector instructions.
using simd::detail::less;
using simd::detail::lessOrEqual;
using simd::detail::select;

inline Long4 notEqual (Double4 a, Double4 b) noexcept
{
    return ~(lessOrEqual (a, b) & lessOrEqual (b, a));
}

inline int lowestBit (std::uint32_t bits) noexcept { return __builtin_ctz (bits); }
inline int highestBit (std::uint32_t bits) noexcept { return 31 - __builtin_clz (bits); }

// Every step of the per-sample work is inlined into both compiled forms of the
// rendering (below): a step left out of line would run in the baseline form only.

// One step of four envelopes: the envelope class's getNextSample, lane by lane.
[[gnu::always_inline]] inline
Float4 stepEnvelope (Int4& state, Float4& value, Float4 attackRate, Float4 decayRate, Float4 releaseRate,
                     Float4 sustain) noexcept
{
    const Float4 one = simd::splat (1.0f);
    const Float4 zero = simd::splat (0.0f);

    const Int4 inAttack = state == attackState;
    const Int4 inDecay = state == decayState;
    const Int4 inSustain = state == sustainState;
    const Int4 inRelease = state == releaseState;

    const Float4 rising = value + attackRate;
    const Float4 falling = value - decayRate;
    const Float4 releasing = value - releaseRate;
    const Int4 attackDone = inAttack & (rising >= one);
    const Int4 decayDone = inDecay & (falling <= sustain);
    const Int4 releaseDone = inRelease & (releasing <= zero);

    Float4 next = value;
    next = inAttack ? (attackDone ? one : rising) : next;
    next = inDecay ? (decayDone ? sustain : falling) : next;
    next = inSustain ? sustain : next;
    next = inRelease ? (releaseDone ? zero : releasing) : next;

    const Int4 afterAttack = decayRate > zero ? lanes (decayState) : lanes (sustainState);
    Int4 nextState = state;
    nextState = attackDone ? afterAttack : nextState;
    nextState = decayDone ? lanes (sustainState) : nextState;
    nextState = releaseDone ? lanes (idle) : nextState;

    state = nextState;
    value = next;
    return state == idle ? zero : next;
}
} // namespace

//==============================================================================
VoiceBank::VoiceBank() noexcept
{
    __builtin_cpu_init();
    wideInstructions = __builtin_cpu_supports ("avx2");
}

void VoiceBank::begin (Voice* newVoices, const VoiceBankSettings& newSettings) noexcept
{
    voices = newVoices;
    settings = newSettings;
    active = 0;
    display = {};
    displayPending = false;

    const auto& s = settings;
    const float base = s.osc1Pitch + s.pitchBendSemitones;

    for (int k = 0; k < 4; ++k)
        unmodulatedRatio[k] = k < s.unisonCount ? std::exp2 ((double) (s.unisonOffsets[k] + base) / 12.0) : 0.0;

    const auto rate = (float) s.sampleRate;
    const float times[3] = { s.attack, s.decay, s.release };

    for (int i = 0; i < 3; ++i)
        displayIncrement[i] = 1.0f / ((times[i] < 0.0001f ? 0.0001f : times[i]) * rate);

    const double glideSamples = (double) s.glideTime * s.sampleRate;
    glideDivisor = glideSamples < 1.0 ? 1.0 : glideSamples;
    stateVariableCutoffLimit = (float) (0.49 * s.sampleRate);
    driveFactor = (s.filterDrive * 1.1f) / 5.0f + 0.65f;
    anyPulse = s.waveType == pulseWaveform || s.osc2WaveType == pulseWaveform;

    for (int i = 0; i < numVoices; ++i)
    {
        if (voices[i].active)
        {
            loadLane (i);
            active |= 1u << i;
        }
    }
}

VoiceBankDisplay VoiceBank::end() noexcept
{
    if (displayPending)
        captureDisplay (displayLane);

    for (auto bits = active; bits != 0; bits &= bits - 1)
        storeLane (lowestBit (bits));

    active = 0;
    voices = nullptr;
    return display;
}

//==============================================================================
void VoiceBank::loadLane (int index) noexcept
{
    Quad& q = quads[index / 4];
    const int l = index % 4;
    const Voice& v = voices[index];
    const auto& s = settings;

    q.currentFrequency[l] = v.currentFrequency;
    q.targetFrequency[l] = v.targetFrequency;
    q.incrementsFrequency[l] = v.incrementsFrequency;
    q.incrementsCurrent[l] = v.incrementsCurrent ? -1 : 0;

    for (int k = 0; k < 4; ++k)
    {
        q.osc1Phase[k][l] = v.osc1Phase[k];
        q.osc1Increment[k][l] = v.osc1Increment[k];
        q.osc2Phase[k][l] = v.osc2Phase[k];
        q.osc2Increment[k][l] = v.osc2Increment[k];
    }

    q.pulseWidth[l] = v.pulseWidth;
    q.cutoff[l] = v.cutoff;
    q.resonance[l] = v.resonance;
    q.fadeLevel[l] = v.fadeLevel;
    q.fadeTarget[l] = v.fadeTarget;
    q.smoothedAmplitude[l] = v.smoothedAmplitude;
    q.dcBlockerInput[l] = v.dcBlockerInput;
    q.dcBlockerOutput[l] = v.dcBlockerOutput;

    for (int k = 0; k < 4; ++k)
        q.ladderState[k][l] = v.ladderState[k];
    for (int k = 0; k < 3; ++k)
        q.ladderStageTanh[k][l] = v.ladderStageTanh[k];

    q.ladderCutoff[l] = v.ladderCutoff;
    q.ladderResonance[l] = v.ladderResonance;
    q.ladderG[l] = v.ladderG;
    q.ladderK[l] = v.ladderK;

    const StateVariableFilter* filters[2] = { &v.filter1, &v.filter2 };

    for (int i = 0; i < 2; ++i)
    {
        auto& st = q.stage[i];
        const auto& f = *filters[i];
        st.g[l] = f.g;
        st.h[l] = f.h;
        st.R2[l] = f.R2;
        st.s1[l] = f.s1;
        st.s2[l] = f.s2;
        st.cutoffFrequency[l] = f.cutoffFrequency;
        st.resonance[l] = f.resonance;
        st.tunedCutoff[l] = v.stageCutoff[i];
        st.tunedResonance[l] = v.stageResonance[i];
        st.type[l] = (int) f.getType();
    }

    auto loadEnvelope = [l] (EnvelopeLanes& e, const Envelope& envelope)
    {
        e.state[l] = (int) envelope.state;
        e.value[l] = envelope.envelopeValue;
        e.attackRate[l] = envelope.attackRate;
        e.decayRate[l] = envelope.decayRate;
        e.releaseRate[l] = envelope.releaseRate;
        e.sustain[l] = envelope.getParameters().sustain;
    };

    loadEnvelope (q.ampEnvelope, v.ampEnvelope);
    loadEnvelope (q.filterEnvelope, v.filterEnvelope);

    q.displayStage[l] = v.displayStage;
    q.displayProgress[l] = v.displayProgress;

    q.keyTrackFactor[l] = s.filterKeyTrack > 0.0f
                              ? std::pow (2.0f, (float) (v.note - 60) * s.filterKeyTrack / 12.0f)
                              : 1.0f;
    q.velocityFactor[l] = s.velocityToFilter * v.velocity * 3.0f + 1.0f;
    q.velocityGain[l] = s.velocityToAmp * v.velocity + (1.0f - s.velocityToAmp);
}

void VoiceBank::storeLane (int index) noexcept
{
    const Quad& q = quads[index / 4];
    const int l = index % 4;
    Voice& v = voices[index];

    v.currentFrequency = q.currentFrequency[l];
    v.incrementsFrequency = q.incrementsFrequency[l];
    v.incrementsCurrent = q.incrementsCurrent[l] != 0;

    for (int k = 0; k < 4; ++k)
    {
        v.osc1Phase[k] = q.osc1Phase[k][l];
        v.osc1Increment[k] = q.osc1Increment[k][l];
        v.osc2Phase[k] = q.osc2Phase[k][l];
        v.osc2Increment[k] = q.osc2Increment[k][l];
    }

    v.pulseWidth = q.pulseWidth[l];
    v.cutoff = q.cutoff[l];
    v.resonance = q.resonance[l];
    v.fadeLevel = q.fadeLevel[l];
    v.fadeTarget = q.fadeTarget[l];
    v.smoothedAmplitude = q.smoothedAmplitude[l];
    v.dcBlockerInput = q.dcBlockerInput[l];
    v.dcBlockerOutput = q.dcBlockerOutput[l];

    for (int k = 0; k < 4; ++k)
        v.ladderState[k] = q.ladderState[k][l];
    for (int k = 0; k < 3; ++k)
        v.ladderStageTanh[k] = q.ladderStageTanh[k][l];

    v.ladderCutoff = q.ladderCutoff[l];
    v.ladderResonance = q.ladderResonance[l];
    v.ladderG = q.ladderG[l];
    v.ladderK = q.ladderK[l];

    StateVariableFilter* filters[2] = { &v.filter1, &v.filter2 };

    for (int i = 0; i < 2; ++i)
    {
        const auto& st = q.stage[i];
        auto& f = *filters[i];
        f.g = st.g[l];
        f.h = st.h[l];
        f.R2 = st.R2[l];
        f.s1 = st.s1[l];
        f.s2 = st.s2[l];
        f.cutoffFrequency = st.cutoffFrequency[l];
        f.resonance = st.resonance[l];
        v.stageCutoff[i] = st.tunedCutoff[l];
        v.stageResonance[i] = st.tunedResonance[l];
    }

    v.ampEnvelope.state = (Envelope::State) q.ampEnvelope.state[l];
    v.ampEnvelope.envelopeValue = q.ampEnvelope.value[l];
    v.filterEnvelope.state = (Envelope::State) q.filterEnvelope.state[l];
    v.filterEnvelope.envelopeValue = q.filterEnvelope.value[l];

    v.displayStage = q.displayStage[l];
    v.displayProgress = q.displayProgress[l];
}

// A voice whose envelopes have finished and whose level has become inaudible goes
// back to the free state.
void VoiceBank::finishVoice (int index) noexcept
{
    storeLane (index);

    Voice& v = voices[index];
    v.active = v.held = false;
    v.note = -1;
    v.velocity = 1.0f;
    v.pulseWidth = settings.pulseWidth;
    v.cutoff = settings.cutoff;
    v.resonance = settings.resonance;
    v.clearLevels();
    v.clearOscillators();
    v.displayStage = 0;
    v.displayProgress = 0.0f;

    active &= ~(1u << index);
}

//==============================================================================
// The sum of each LFO's term value × depth × scale, for the LFOs that have the bit.
float VoiceBank::lfoTerms (int targetBit, float scale, float lfo1, float lfo2) const noexcept
{
    float sum = 0.0f;

    if ((settings.lfoTarget & targetBit) != 0)
        sum += scale * lfo1 * settings.lfoDepth;

    if ((settings.lfo2Target & targetBit) != 0)
        sum += scale * lfo2 * settings.lfo2Depth;

    return sum;
}

// The same work compiled twice: for the x86-64 baseline (SSE2) and for processors with
// AVX2, whose registers hold four doubles. Neither form fuses multiplies and adds, so
// both give the same result.
float VoiceBank::renderSample (float lfo1, float lfo2, const float* noise) noexcept
{
    if (active == 0)
        return 0.0f;

    return wideInstructions ? renderSampleWide (lfo1, lfo2, noise) : renderSampleBaseline (lfo1, lfo2, noise);
}

float VoiceBank::renderSampleBaseline (float lfo1, float lfo2, const float* noise) noexcept
{
    return renderSampleBody (lfo1, lfo2, noise);
}

__attribute__ ((target ("avx2"))) float VoiceBank::renderSampleWide (float lfo1, float lfo2, const float* noise) noexcept
{
    return renderSampleBody (lfo1, lfo2, noise);
}

[[gnu::always_inline]] inline
float VoiceBank::renderSampleBody (float lfo1, float lfo2, const float* noise) noexcept
{
    const auto& s = settings;
    const int targets = s.lfoTarget | s.lfo2Target;
    SampleTerms terms;

    terms.pitchModulated = (targets & pitchBit) != 0;

    if (terms.pitchModulated)
    {
        terms.pitch = (s.pitchBendSemitones + s.osc1Pitch) + lfoTerms (pitchBit, 0.5f, lfo1, lfo2);

        for (int k = 0; k < s.unisonCount; ++k)
            terms.ratio[k] = std::exp2 ((double) (terms.pitch + s.unisonOffsets[k]) / 12.0);
    }
    else
    {
        terms.pitch = s.osc1Pitch;
    }

    float w = s.pulseWidth;

    if (s.pwmEnabled)
        w = w + lfoTerms (pulseWidthBit, 0.25f, lfo1, lfo2);

    terms.pulseTarget = limit (0.05f, 0.95f, w);

    terms.cutoffModulated = (targets & cutoffBit) != 0;
    terms.cutoffFactor = terms.cutoffModulated ? lfoTerms (cutoffBit, 0.8f, lfo1, lfo2) + 1.0f : 1.0f;

    float r = s.resonance;

    if ((targets & resonanceBit) != 0)
        r = (lfoTerms (resonanceBit, 0.35f, lfo1, lfo2) + 1.0f) * r;

    terms.resonanceTarget = limit (0.01f, 2.0f, r);

    const std::uint32_t rendered = active;
    std::uint32_t finished = 0;
    alignas (16) float out[numVoices];

    // The work runs stage by stage over the quads holding sounding voices, so that the
    // long chains of dependent steps (the filters' saturation above all) of different
    // quads overlap in the processor instead of waiting for each other.
    Quad* inUse[numQuads];
    int count = 0;

    for (int i = 0; i < numQuads; ++i)
        if (((rendered >> (4 * i)) & 0xfu) != 0)
            inUse[count++] = &quads[i];

    Float4 signal[numQuads], level[numQuads];

    for (int i = 0; i < count; ++i)
    {
        const auto index = (int) (inUse[i] - quads);
        signal[i] = renderSource (*inUse[i], terms, s.noise ? noise + 4 * index : nullptr, level[i]);
    }

    filterAndDrive (inUse, count, signal);

    for (int i = 0; i < count; ++i)
    {
        const auto index = (int) (inUse[i] - quads);
        finished |= finishQuad (*inUse[i], signal[i], level[i], out + 4 * index) << (4 * index);
    }

    float sum = 0.0f;

    for (auto bits = rendered; bits != 0; bits &= bits - 1)
        sum += out[lowestBit (bits)];

    // The displays follow the last voice rendered; a voice about to be freed is read
    // before it leaves the bank, any other at the end of the stretch.
    displayLane = highestBit (rendered);
    display.rendered = true;
    display.pitch = (terms.pitch + 24.0f) / 48.0f;
    display.resonance = (terms.resonanceTarget - 0.01f) / 1.99f;
    displayPending = true;

    if ((finished & (1u << displayLane)) != 0)
        captureDisplay (displayLane);

    for (auto bits = finished & rendered; bits != 0; bits &= bits - 1)
        finishVoice (lowestBit (bits));

    return sum;
}

void VoiceBank::captureDisplay (int index) noexcept
{
    const Quad& q = quads[index / 4];
    const int l = index % 4;

    display.envelopeStage = q.displayStage[l];
    display.envelopeProgress = q.displayProgress[l];
    display.cutoffHz = q.cutoff[l];
    display.pulse = anyPulse;

    if (anyPulse)
        display.pulseWidth = (limit (0.05f, 0.95f, q.pulseWidth[l]) - 0.05f) / 0.9f;

    displayPending = false;
}

//==============================================================================
// One sample of four voices up to the filter: glide, pitch, envelopes, filter targets
// and smoothing, oscillators and the mix. Returns the mix; `amplitude` receives the
// amplitude envelope's value.
[[gnu::always_inline]] inline
VoiceBank::Float4 VoiceBank::renderSource (Quad& q, const SampleTerms& terms, const float* noise,
                                           Float4& amplitude) noexcept
{
    const auto& s = settings;
    const Float4 zero = simd::splat (0.0f);
    const Float4 one = simd::splat (1.0f);

    // Glide: each sample covers 1 / (glideTime × rate) of the remaining distance in Hz
    // and never passes the target.
    if (s.glideTime <= 0.0f)
    {
        q.currentFrequency = q.targetFrequency;
    }
    else
    {
        const Double4 step = (q.targetFrequency - q.currentFrequency) / simd::splat (glideDivisor);
        const Double4 moved = q.currentFrequency + step;
        const Double4 none = simd::splat (0.0);
        const Long4 passed = (less (none, step) & less (q.targetFrequency, moved))
                             | (less (step, none) & less (moved, q.targetFrequency));
        q.currentFrequency = select (passed, q.targetFrequency, moved);
    }

    // Increments: with pitch modulation every sample; otherwise only where the pitch
    // has moved since they were computed.
    const Double4 twoPiV = simd::splat (twoPi);
    const Double4 rate = simd::splat (s.sampleRate);
    const Double4 detune = simd::splat (s.detuneFactor);

    if (terms.pitchModulated)
    {
        q.incrementsCurrent = Long4 {};

        for (int k = 0; k < s.unisonCount; ++k)
        {
            const Double4 f = simd::splat (terms.ratio[k]) * q.currentFrequency;
            q.osc1Increment[k] = f * twoPiV / rate;
            q.osc2Increment[k] = detune * f * twoPiV / rate;
        }

        for (int k = s.unisonCount; k < 4; ++k)
            q.osc1Increment[k] = q.osc2Increment[k] = Double4 {};
    }
    else
    {
        const Long4 stale = ~q.incrementsCurrent | notEqual (q.incrementsFrequency, q.currentFrequency);

        if (simd::anyLane (stale))
        {
            for (int k = 0; k < s.unisonCount; ++k)
            {
                const Double4 f = simd::splat (unmodulatedRatio[k]) * q.currentFrequency;
                q.osc1Increment[k] = select (stale, f * twoPiV / rate, q.osc1Increment[k]);
                q.osc2Increment[k] = select (stale, detune * f * twoPiV / rate, q.osc2Increment[k]);
            }

            for (int k = s.unisonCount; k < 4; ++k)
            {
                q.osc1Increment[k] = select (stale, Double4 {}, q.osc1Increment[k]);
                q.osc2Increment[k] = select (stale, Double4 {}, q.osc2Increment[k]);
            }

            q.incrementsCurrent = q.incrementsCurrent | stale;
            q.incrementsFrequency = select (stale, q.currentFrequency, q.incrementsFrequency);
        }
    }

    auto& amp = q.ampEnvelope;
    const Float4 a = stepEnvelope (amp.state, amp.value, amp.attackRate, amp.decayRate, amp.releaseRate, amp.sustain);

    // Envelope display stage: its own timing from the settings, not the envelope's.
    {
        const Int4 stage = q.displayStage;
        const Float4 progress = q.displayProgress;
        const Float4 attacking = progress + displayIncrement[0];
        const Float4 decaying = progress + displayIncrement[1];
        const Float4 releasing = progress + displayIncrement[2];
        const Int4 inAttack = stage == 1;
        const Int4 inDecay = stage == 2;
        const Int4 inSustain = stage == 3;
        const Int4 inRelease = stage == 4;
        const Int4 attackDone = inAttack & (attacking >= one);
        const Int4 decayDone = inDecay & (decaying >= one);
        const Int4 releaseDone = inRelease & (releasing >= one);

        Float4 next = zero; // idle, or anything unknown
        next = inAttack ? (attackDone ? zero : attacking) : next;
        next = inDecay ? (decayDone ? one : decaying) : next;
        next = inSustain ? one : next;
        next = inRelease ? (releaseDone ? zero : releasing) : next;

        Int4 nextStage = stage;
        nextStage = attackDone ? lanes (2) : nextStage;
        nextStage = decayDone ? lanes (3) : nextStage;
        nextStage = releaseDone ? lanes (0) : nextStage;

        q.displayStage = nextStage;
        q.displayProgress = next;
    }

    auto& fenv = q.filterEnvelope;
    const Float4 fe = stepEnvelope (fenv.state, fenv.value, fenv.attackRate, fenv.decayRate, fenv.releaseRate,
                                    fenv.sustain);

    // Cutoff target.
    Float4 c = simd::splat (s.cutoff);

    if (s.filterKeyTrack > 0.0f)
        c = c * q.keyTrackFactor;

    if (s.filterEnvAmount > 0.0f)
        c = c * (s.filterEnvAmount * fe * 4.0f + 1.0f);

    if (s.velocityToFilter > 0.0f)
        c = c * q.velocityFactor;

    if (terms.cutoffModulated)
        c = c * terms.cutoffFactor;

    c = simd::clamp (simd::splat (20.0f), simd::splat (20000.0f), c);

    // Smoothing toward the targets.
    q.cutoff = simd::clamp (simd::splat (20.0f), simd::splat (20000.0f), q.cutoff + (c - q.cutoff) * 0.01f);
    q.resonance = simd::clamp (simd::splat (0.01f), simd::splat (2.0f),
                               q.resonance + (terms.resonanceTarget - q.resonance) * 0.01f);

    const Float4 osc1 = renderOscillator (q, s.waveType, q.osc1Phase, q.osc1Increment, terms);
    const Float4 osc2 = renderOscillator (q, s.osc2WaveType, q.osc2Phase, q.osc2Increment, terms);
    Float4 noiseLanes = zero;

    if (noise != nullptr)
        for (int l = 0; l < 4; ++l)
            noiseLanes[l] = noise[l];

    amplitude = a;
    return (noiseLanes * 0.18f + (osc2 * s.oscMix + (1.0f - s.oscMix) * osc1) * 0.5f) * 0.65f;
}

// The filter path and drive of the quads in use, in place.
[[gnu::always_inline]] inline
void VoiceBank::filterAndDrive (Quad* const* inUse, int count, Float4* signal) noexcept
{
    const auto& s = settings;

    if (s.filterBypass)
    {
        for (int i = 0; i < count; ++i)
            signal[i] = signal[i] * 0.78f;

        return;
    }

    if (s.filterModel == 0)
        for (int i = 0; i < count; ++i)
            signal[i] = processStateVariable (*inUse[i], signal[i]);
    else
        processLadders (inUse, count, signal);

    for (int i = 0; i < count; ++i)
        signal[i] = simd::tanh (signal[i] * driveFactor) * 0.82f;
}

// The rest of one sample of four voices: amplitude, DC blocker and the end test. Writes
// their outputs and returns the lanes whose voices have finished (bit per lane).
[[gnu::always_inline]] inline
std::uint32_t VoiceBank::finishQuad (Quad& q, Float4 y, Float4 a, float* out) noexcept
{
    const auto& s = settings;
    const Float4 zero = simd::splat (0.0f);
    const Float4 one = simd::splat (1.0f);
    const auto& amp = q.ampEnvelope;
    const auto& fenv = q.filterEnvelope;

    // Amplitude: click-free fade, velocity gain and envelope, smoothed together.
    q.fadeLevel = simd::clamp (zero, one, q.fadeLevel + (q.fadeTarget - q.fadeLevel) * 0.0008f);
    q.smoothedAmplitude = simd::clamp (zero, one,
                                       q.smoothedAmplitude
                                           + (q.velocityGain * a * q.fadeLevel - q.smoothedAmplitude) * 0.002f);

    const Float4 x = q.smoothedAmplitude * s.gain * y * 0.72f;

    // DC blocker.
    const Float4 result = x - q.dcBlockerInput + 0.995f * q.dcBlockerOutput;
    q.dcBlockerInput = x;
    q.dcBlockerOutput = result;

    for (int l = 0; l < 4; ++l)
        out[l] = result[l];

    // End test: once both envelopes have finished the voice fades out, and when its
    // level is inaudible it is free again.
    const Int4 envelopesDone = (amp.state == idle) & (fenv.state == idle);
    q.fadeTarget = envelopesDone ? zero : q.fadeTarget;
    const Int4 finished = envelopesDone & (simd::abs (q.smoothedAmplitude) < 0.0005f);

    std::uint32_t bits = 0;

    for (int l = 0; l < 4; ++l)
        if (finished[l] != 0)
            bits |= 1u << l;

    return bits;
}

// The mean of the oscillator's unison copies at their current phases; each phase then
// advances. The waveforms are computed straight from the phase, without band-limiting.
[[gnu::always_inline]] inline
VoiceBank::Float4 VoiceBank::renderOscillator (Quad& q, int waveform, Double4* phases, const Double4* increments,
                                               const SampleTerms& terms) noexcept
{
    const int count = settings.unisonCount;
    const Double4 twoPiV = simd::splat (twoPi);
    const Float4 one = simd::splat (1.0f);
    const Float4 minusOne = simd::splat (-1.0f);
    Float4 sum = simd::splat (0.0f);

    for (int k = 0; k < count; ++k)
    {
        const Double4 phase = phases[k];
        Float4 value;

        switch (waveform)
        {
            case 0:
                value = simd::toFloat (simd::sinOfPhase (phase));
                break;

            case 1:
                // Positive up to and including the double nearest π, which lies below π.
                value = simd::narrowMask (lessOrEqual (phase, simd::splat (pi))) ? one : minusOne;
                break;

            case 2:
            {
                const Float4 t = simd::toFloat (phase / twoPiV);
                value = 1.0f - 2.0f * simd::abs (2.0f * t - 1.0f);
                break;
            }

            case 3:
            {
                const Float4 t = simd::toFloat (phase / twoPiV);
                value = 2.0f * t - 1.0f;
                break;
            }

            case pulseWaveform:
            {
                // The voice's pulse width takes one smoothing step per pulse copy.
                const Float4 t = simd::toFloat (phase / twoPiV);
                q.pulseWidth = q.pulseWidth + (terms.pulseTarget - q.pulseWidth) * 0.0025f;
                const Float4 pw = simd::clamp (simd::splat (0.05f), simd::splat (0.95f), q.pulseWidth);
                value = t < pw ? one : minusOne;
                break;
            }

            default:
                value = simd::splat (0.0f);
                break;
        }

        sum = sum + value;

        // The wrap takes off whole turns (a copy above the sample rate steps more than
        // one per sample); most samples wrap no lane, and its division is skipped then.
        const Double4 advanced = phase + increments[k];
        phases[k] = simd::anyLane (lessOrEqual (twoPiV, advanced)) ? simd::wrapPhase (advanced) : advanced;
    }

    return sum / (float) count;
}

//==============================================================================
// The state-variable stages in use follow the smoothed cutoff and resonance, retuned
// only where these have moved; both stages take the same coefficients.
[[gnu::always_inline]] inline
VoiceBank::Float4 VoiceBank::processStateVariable (Quad& q, Float4 input) noexcept
{
    const int stages = settings.filterSlope == 1 ? 2 : 1;
    const Float4 limitV = simd::splat (stateVariableCutoffLimit);
    const Float4 tuned = limitV < q.cutoff ? limitV : q.cutoff;

    Int4 cutoffMoved[2] = {};
    Int4 resonanceMoved[2] = {};
    Int4 anyCutoff = {};
    Int4 anyResonance = {};

    for (int i = 0; i < stages; ++i)
    {
        cutoffMoved[i] = q.stage[i].tunedCutoff != tuned;
        resonanceMoved[i] = q.stage[i].tunedResonance != q.resonance;
        anyCutoff |= cutoffMoved[i];
        anyResonance |= resonanceMoved[i];
    }

    if (simd::anyLane (anyCutoff | anyResonance))
    {
        Float4 g = {};
        Float4 R2 = {};

        if (simd::anyLane (anyCutoff))
            g = simd::toFloat (simd::tanOfAngle (simd::splat (pi) * simd::toDouble (tuned) / simd::splat (settings.sampleRate)));

        if (simd::anyLane (anyResonance))
            R2 = simd::toFloat (1.0 / simd::toDouble (q.resonance));

        for (int i = 0; i < stages; ++i)
        {
            auto& st = q.stage[i];
            const Int4 moved = cutoffMoved[i] | resonanceMoved[i];

            if (! simd::anyLane (moved))
                continue;

            st.g = cutoffMoved[i] ? g : st.g;
            st.cutoffFrequency = cutoffMoved[i] ? tuned : st.cutoffFrequency;
            st.tunedCutoff = cutoffMoved[i] ? tuned : st.tunedCutoff;
            st.R2 = resonanceMoved[i] ? R2 : st.R2;
            st.resonance = resonanceMoved[i] ? q.resonance : st.resonance;
            st.tunedResonance = resonanceMoved[i] ? q.resonance : st.tunedResonance;

            const Double4 denominator = (1.0 + simd::toDouble (st.R2 * st.g)) + simd::toDouble (st.g * st.g);
            st.h = moved ? simd::toFloat (1.0 / denominator) : st.h;
        }
    }

    Float4 y = input;

    for (int i = 0; i < stages; ++i)
    {
        auto& st = q.stage[i];
        const Float4 yHP = st.h * (y - st.s1 * (st.g + st.R2) - st.s2);
        const Float4 yBP = yHP * st.g + st.s1;
        st.s1 = yHP * st.g + yBP;
        const Float4 yLP = yBP * st.g + st.s2;
        st.s2 = yBP * st.g + yLP;
        y = st.type == 1 ? yBP : (st.type == 2 ? yHP : yLP);
    }

    return y;
}

// Inlined into both forms of the rendering like the rest of the per-sample work, and
// kept as a function of its own for the unit tests as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
// Four one-pole low-pass stages with tanh saturation and resonance fed back from the
// last stage. The cutoff is kept below 19500 Hz, so the stage coefficient stays within
// 0..1 at any rate.
[[gnu::always_inline]]
VoiceBank::Float4 VoiceBank::processLadder (Quad& q, Float4 input) noexcept
{
    Quad* const one[] = { &q };
    processLadders (one, 1, &input);
    return input;
}

// The ladders of several quads, each step taken for all of them before the next.
[[gnu::always_inline]] inline
void VoiceBank::processLadders (Quad* const* inUse, int count, Float4* signal) noexcept
{
    // The stage coefficient and the feedback are recomputed only where the cutoff or
    // the resonance they come from has moved.
    for (int i = 0; i < count; ++i)
    {
        Quad& q = *inUse[i];
        const Int4 cutoffMoved = q.cutoff != q.ladderCutoff;

        if (simd::anyLane (cutoffMoved))
        {
            const Float4 lo = simd::splat (20.0f);
            const Float4 hi = simd::splat (19500.0f);
            const Float4 fc = simd::clamp (lo, hi, simd::clamp (lo, hi, q.cutoff) * 1.08f);
            const Float4 g = 1.0f - simd::exp (fc * -6.2831855f / (float) settings.sampleRate);
            q.ladderG = cutoffMoved ? g : q.ladderG;
            q.ladderCutoff = cutoffMoved ? q.cutoff : q.ladderCutoff;
        }

        const Int4 resonanceMoved = q.resonance != q.ladderResonance;

        if (simd::anyLane (resonanceMoved))
        {
            for (int l = 0; l < 4; ++l)
            {
                if (resonanceMoved[l] != 0)
                {
                    const float res = q.resonance[l];
                    q.ladderK[l] = std::pow ((limit (0.01f, 2.0f, res) - 0.01f) / 1.99f, 1.15f) * 3.2f;
                    q.ladderResonance[l] = res;
                }
            }
        }
    }

    // Each stage's tanh (1.04 × s) is needed by the stage itself before it moves and by
    // the next stage after it has moved; the value after the move is kept for the next
    // sample, where it is the value before the move.
    Float4 drive[numQuads], moved[3][numQuads];

    for (int i = 0; i < count; ++i)
    {
        const Quad& q = *inUse[i];
        drive[i] = simd::tanh ((signal[i] - q.ladderK * q.ladderState[3]) * 1.18f);
    }

    for (int stage = 0; stage < 3; ++stage)
    {
        for (int i = 0; i < count; ++i)
        {
            Quad& q = *inUse[i];
            auto& s = q.ladderState[stage];
            s = s + (drive[i] - q.ladderStageTanh[stage]) * q.ladderG;
            moved[stage][i] = simd::tanh (s * 1.04f);
            drive[i] = moved[stage][i];
        }
    }

    for (int i = 0; i < count; ++i)
    {
        Quad& q = *inUse[i];
        auto& s = q.ladderState;
        s[3] = s[3] + (drive[i] - simd::tanh (s[3] * 1.04f)) * q.ladderG;

        for (int stage = 0; stage < 3; ++stage)
            q.ladderStageTanh[stage] = moved[stage][i];

        signal[i] = simd::tanh (s[3] * 0.96f);
    }
}
#pragma GCC diagnostic pop
} // namespace ombrel
