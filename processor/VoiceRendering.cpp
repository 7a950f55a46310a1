#include "processor/OmbrelAudioProcessor.h"
#include "processor/FastMath.h"

#include <cmath>

// The sound engine: every sample advances both LFOs, renders each active voice
// (glide, pitch, envelopes, filter targets and smoothing, oscillators, noise, mix,
// filter, drive, amplitude, DC blocker), sums the voices and soft-clips the sum.
// Phases, increments and frequencies are double; all audio arithmetic is float.

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double pi = juce::MathConstants<double>::pi;

// The square's sign, sin (phase) >= 0, for a phase in [0, 2π): sin is positive up to
// and including the double nearest π (which lies just below π) and negative above.
inline bool inFirstHalf (double phase) noexcept
{
    return phase <= pi;
}

// LFO target bits.
constexpr int pitchBit = 1;
constexpr int pulseWidthBit = 2;
constexpr int cutoffBit = 4;
constexpr int resonanceBit = 8;

constexpr int randomLfoWaveform = 5;
constexpr int pulseWaveform = 4;

// Brings a phase that has reached 2π back into [0, 2π). A normal note steps less than
// a full turn per sample and needs a single turn taken off; a copy above the sample
// rate (a high note raised by osc1Pitch, the wheel and unison) steps more than a turn,
// and taking off only one would let the phase, and with it saw and triangle, grow
// without bound.
inline double wrapPhase (double phase) noexcept
{
    return phase >= twoPi ? phase - twoPi * std::floor (phase / twoPi) : phase;
}

float lfoWaveValue (int waveform, double phase, float heldRandom) noexcept
{
    const auto t = (float) (phase / twoPi);

    switch (waveform)
    {
        case 1:  return inFirstHalf (phase) ? 1.0f : -1.0f;
        case 2:  return 1.0f - 2.0f * std::abs (2.0f * t - 1.0f);
        case 3:  return 2.0f * t - 1.0f;
        case 4:  return 1.0f - 2.0f * t;
        case randomLfoWaveform: return heldRandom;
        default: return (float) ombrel::fastmath::sinOfPhase (phase);
    }
}

// One LFO step: the output at the current phase, then the phase advance; the random
// waveform draws its next held value each time the phase wraps.
float advanceLfo (int waveform, ombrel::RelaxedAtomic<double>& phase, double increment, float& heldRandom,
                  juce::Random& random) noexcept
{
    const double current = phase;
    const float value = lfoWaveValue (waveform, current, heldRandom);

    double next = current + increment;

    if (next >= twoPi)
    {
        next = wrapPhase (next);

        if (waveform == randomLfoWaveform)
            heldRandom = 2.0f * random.nextFloat() - 1.0f;
    }

    phase = next;
    return value;
}
} // namespace

//==============================================================================
float OmbrelAudioProcessor::nextLfoValue()
{
    const float value = advanceLfo (lfoWaveform, lfoPhase, lfoPhaseIncrement, lfoRandomValue, audioRandom);
    lfoValue = value;
    return value;
}

float OmbrelAudioProcessor::nextLfo2Value()
{
    const float value = advanceLfo (lfo2Waveform, lfo2Phase, lfo2PhaseIncrement, lfo2RandomValue, audioRandom);
    lfo2Value = value;
    return value;
}

// The sum of each LFO's term value × depth × scale, for the LFOs that have the bit.
float OmbrelAudioProcessor::lfoTerms (int targetBit, float scale, float lfo1, float lfo2) const noexcept
{
    float sum = 0.0f;

    if ((lfoTarget & targetBit) != 0)
        sum += scale * lfo1 * lfoDepth;

    if ((lfo2Target & targetBit) != 0)
        sum += scale * lfo2 * lfo2Depth;

    return sum;
}

//==============================================================================
float OmbrelAudioProcessor::renderOscillator1 (Voice& voice, float lfo1, float lfo2)
{
    return renderOscillator (voice, waveType, voice.osc1Phase, voice.osc1Increment, lfo1, lfo2);
}

float OmbrelAudioProcessor::renderOscillator2 (Voice& voice, float lfo1, float lfo2)
{
    return renderOscillator (voice, osc2WaveType, voice.osc2Phase, voice.osc2Increment, lfo1, lfo2);
}

// The mean of the oscillator's unison copies at their current phases; each phase then
// advances. The waveforms are computed straight from the phase, without band-limiting.
float OmbrelAudioProcessor::renderOscillator (Voice& voice, int waveform, double* phases, const double* increments,
                                              float lfo1, float lfo2)
{
    const int count = juce::jlimit (1, 4, unisonVoices);
    float sum = 0.0f;

    for (int k = 0; k < count; ++k)
    {
        const double phase = phases[k];
        const auto t = (float) (phase / twoPi);
        float value = 0.0f;

        switch (waveform)
        {
            case 0: value = (float) ombrel::fastmath::sinOfPhase (phase); break;
            case 1: value = inFirstHalf (phase) ? 1.0f : -1.0f; break;
            case 2: value = 1.0f - 2.0f * std::abs (2.0f * t - 1.0f); break;
            case 3: value = 2.0f * t - 1.0f; break;

            case pulseWaveform:
            {
                // The voice's pulse width takes one smoothing step per pulse copy.
                float w = pulseWidth;

                if (pwmEnabled)
                    w = w + lfoTerms (pulseWidthBit, 0.25f, lfo1, lfo2);

                w = juce::jlimit (0.05f, 0.95f, w);
                voice.pulseWidth = voice.pulseWidth + (w - voice.pulseWidth) * 0.0025f;
                const float pw = juce::jlimit (0.05f, 0.95f, voice.pulseWidth);
                modVisualPulseWidth = (pw - 0.05f) / 0.9f;
                value = t < pw ? 1.0f : -1.0f;
                break;
            }

            default: value = 0.0f; break;
        }

        sum += value;
        phases[k] = wrapPhase (phase + increments[k]);
    }

    return sum / (float) count;
}

//==============================================================================
// White noise in [-1, 1).
float OmbrelAudioProcessor::nextWhiteNoise() noexcept
{
    return 2.0f * audioRandom.nextFloat() - 1.0f;
}

float OmbrelAudioProcessor::nextNoiseSample()
{
    const float white = nextWhiteNoise();
    const float pink = nextPinkNoise();
    const float x = (white * whiteNoiseMix + pink * pinkNoiseMix) * (noiseColor * 1.5f + 0.25f);
    return juce::jlimit (-1.0f, 1.0f, noiseFilter.processSample (0, x));
}

// Economy pink-noise filter: three leaky one-pole stages plus a direct share of the
// white input.
float OmbrelAudioProcessor::nextPinkNoise()
{
    const float white = nextWhiteNoise();
    auto& b = pinkNoiseState;

    b[0] = 0.99765f * b[0] + 0.099046f * white;
    b[1] = 0.963f * b[1] + 0.2965164f * white;
    b[2] = 0.57f * b[2] + 1.0526913f * white;

    return juce::jlimit (-1.0f, 1.0f, (b[0] + b[1] + b[2] + 0.1848f * white) * 0.2f);
}

//==============================================================================
// Four one-pole low-pass stages with tanh saturation and resonance fed back from the
// last stage. The cutoff is kept below 19500 Hz, so the stage coefficient stays within
// 0..1 at any rate.
float OmbrelAudioProcessor::processLadder (Voice& voice, float input, float cutoffHz, float res)
{
    // The stage coefficient and the feedback are recomputed only when the cutoff or
    // the resonance they come from has moved.
    if (cutoffHz != voice.ladderCutoff)
    {
        const float fc = juce::jlimit (20.0f, 19500.0f, juce::jlimit (20.0f, 19500.0f, cutoffHz) * 1.08f);
        voice.ladderG = 1.0f - std::exp (fc * -6.2831855f / (float) sampleRate);
        voice.ladderCutoff = cutoffHz;
    }

    if (res != voice.ladderResonance)
    {
        voice.ladderK = std::pow ((juce::jlimit (0.01f, 2.0f, res) - 0.01f) / 1.99f, 1.15f) * 3.2f;
        voice.ladderResonance = res;
    }

    const float g = voice.ladderG;
    const float k = voice.ladderK;

    // Each stage's tanh (1.04 × s) is needed by the stage itself before it moves and by
    // the next stage after it has moved; the value after the move is kept for the next
    // sample, where it is the value before the move.
    auto& s = voice.ladderState;
    auto& t = voice.ladderStageTanh;
    const float u = ombrel::fastmath::tanh ((input - k * s[3]) * 1.18f);

    s[0] = s[0] + (u - t[0]) * g;
    const float t0 = ombrel::fastmath::tanh (s[0] * 1.04f);
    s[1] = s[1] + (t0 - t[1]) * g;
    const float t1 = ombrel::fastmath::tanh (s[1] * 1.04f);
    s[2] = s[2] + (t1 - t[2]) * g;
    const float t2 = ombrel::fastmath::tanh (s[2] * 1.04f);
    s[3] = s[3] + (t2 - ombrel::fastmath::tanh (s[3] * 1.04f)) * g;

    t[0] = t0;
    t[1] = t1;
    t[2] = t2;
    return ombrel::fastmath::tanh (s[3] * 0.96f);
}

//==============================================================================
void OmbrelAudioProcessor::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    // The display values start each call from the settings' own positions; every
    // active voice overwrites them as it renders.
    envDisplayStage = 0;
    envDisplayProgress = 0.0f;
    modVisualCutoff = (std::log (cutoff) - std::log (20.0f)) / (std::log (20000.0f) - std::log (20.0f));
    modVisualPitch = (osc1Pitch + 24.0f) / 48.0f;
    modVisualPulseWidth = (pulseWidth - 0.05f) / 0.9f;
    modVisualResonance = (resonance - 0.01f) / 1.99f;

    if (numSamples < 1)
        return;

    const int numChannels = buffer.getNumChannels();
    float* const* channels = buffer.getArrayOfWritePointers();
    blockDetuneFactor = std::pow (2.0, (double) osc2Detune / 1200.0);
    bool anyVoiceRendered = false;

    for (int i = 0; i < numSamples; ++i)
    {
        const int position = startSample + i;

        // The LFOs run every sample, whether or not a voice sounds.
        const float lfo1 = nextLfoValue();
        const float lfo2 = nextLfo2Value();

        float sum = 0.0f;

        for (auto& voice : voices)
        {
            if (voice.active)
            {
                sum += renderVoice (voice, lfo1, lfo2);
                anyVoiceRendered = true;
            }
        }

        const float y = ombrel::fastmath::tanh (sum * 0.62f * 0.95f);

        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][position] = y;
    }

    // The cutoff display follows the last voice rendered.
    if (anyVoiceRendered)
    {
        const float hz = displayCutoffHz;
        modVisualCutoff = (std::log (hz) - std::log (20.0f)) / (std::log (20000.0f) - std::log (20.0f));
    }
}

// One sample of one active voice; returns its DC-blocked output. A voice whose
// envelopes have both finished fades out and then returns to the free state here.
float OmbrelAudioProcessor::renderVoice (Voice& voice, float lfo1, float lfo2)
{
    // Glide: each sample covers 1 / (glideTime × rate) of the remaining distance in Hz
    // and never passes the target.
    if (glideTime <= 0.0f)
    {
        voice.currentFrequency = voice.targetFrequency;
    }
    else
    {
        const double step = (voice.targetFrequency - voice.currentFrequency)
                            / std::max ((double) glideTime * sampleRate, 1.0);
        voice.currentFrequency = voice.currentFrequency + step;

        if ((step > 0.0 && voice.currentFrequency > voice.targetFrequency)
            || (step < 0.0 && voice.currentFrequency < voice.targetFrequency))
            voice.currentFrequency = voice.targetFrequency;
    }

    // Pitch modulation computes the increments with the LFO terms added; without it the
    // increments are recomputed only when the pitch has moved (glide) or the last
    // sample modulated them.
    if (((lfoTarget | lfo2Target) & pitchBit) != 0)
    {
        const float mod = lfoTerms (pitchBit, 0.5f, lfo1, lfo2);
        const float s = (pitchBendSemitones + osc1Pitch) + mod;
        const int count = juce::jlimit (1, 4, unisonVoices);
        const double detuneFactor = blockDetuneFactor;
        voice.incrementsCurrent = false;

        for (int k = 0; k < count; ++k)
        {
            const auto dk = (float) (unisonOffsetCents (k, count) / 100.0);
            const double f = std::exp2 ((double) (s + dk) / 12.0) * voice.currentFrequency;
            voice.osc1Increment[k] = f * twoPi / sampleRate;
            voice.osc2Increment[k] = detuneFactor * f * twoPi / sampleRate;
        }

        for (int k = count; k < 4; ++k)
            voice.osc1Increment[k] = voice.osc2Increment[k] = 0.0;

        modVisualPitch = (s + 24.0f) / 48.0f;
    }
    else
    {
        if (! voice.incrementsCurrent || voice.incrementsFrequency != voice.currentFrequency)
            updateVoiceIncrements (voice);

        modVisualPitch = (osc1Pitch + 24.0f) / 48.0f;
    }

    const float a = voice.ampEnvelope.getNextSample();

    // Envelope display stage: its own timing from the settings, not the envelope's.
    {
        const auto sr = (float) sampleRate;
        auto& stage = voice.displayStage;
        auto& progress = voice.displayProgress;

        switch (stage)
        {
            case 1:
                progress = progress + 1.0f / (std::max (attack, 0.0001f) * sr);
                if (progress >= 1.0f) { stage = 2; progress = 0.0f; }
                break;

            case 2:
                progress = progress + 1.0f / (std::max (decay, 0.0001f) * sr);
                if (progress >= 1.0f) { stage = 3; progress = 1.0f; }
                break;

            case 3:
                progress = 1.0f;
                break;

            case 4:
                progress = progress + 1.0f / (std::max (release, 0.0001f) * sr);
                if (progress >= 1.0f) { stage = 0; progress = 0.0f; }
                break;

            default: // idle, or anything unknown
                progress = 0.0f;
                break;
        }

        envDisplayStage = stage;
        envDisplayProgress = progress;
    }

    const float fe = voice.filterEnvelope.getNextSample();

    // Cutoff target.
    float c = cutoff;

    if (filterKeyTrack > 0.0f)
        c = c * std::pow (2.0f, (float) (voice.note - 60) * filterKeyTrack / 12.0f);

    if (filterEnvAmount > 0.0f)
        c = c * (filterEnvAmount * fe * 4.0f + 1.0f);

    if (velocityToFilter > 0.0f)
        c = c * (velocityToFilter * voice.velocity * 3.0f + 1.0f);

    if (((lfoTarget | lfo2Target) & cutoffBit) != 0)
        c = c * (lfoTerms (cutoffBit, 0.8f, lfo1, lfo2) + 1.0f);

    c = juce::jlimit (20.0f, 20000.0f, c);

    // Resonance target.
    float r = resonance;

    if (((lfoTarget | lfo2Target) & resonanceBit) != 0)
        r = (lfoTerms (resonanceBit, 0.35f, lfo1, lfo2) + 1.0f) * r;

    r = juce::jlimit (0.01f, 2.0f, r);
    modVisualResonance = (r - 0.01f) / 1.99f;

    // Smoothing toward the targets.
    voice.cutoff = juce::jlimit (20.0f, 20000.0f, voice.cutoff + (c - voice.cutoff) * 0.01f);
    voice.resonance = juce::jlimit (0.01f, 2.0f, voice.resonance + (r - voice.resonance) * 0.01f);

    displayCutoffHz = voice.cutoff;

    const float osc1 = renderOscillator1 (voice, lfo1, lfo2);
    const float osc2 = renderOscillator2 (voice, lfo1, lfo2);
    // Without white or pink noise the noise path is skipped: it would add 0, and its
    // random numbers are not drawn.
    const float noise = whiteNoiseMix > 0.0f || pinkNoiseMix > 0.0f ? nextNoiseSample() : 0.0f;

    const float pre = (noise * 0.18f + (osc2 * oscMix + (1.0f - oscMix) * osc1) * 0.5f) * 0.65f;

    // Filter path and drive.
    float y = 0.0f;

    if (filterBypass)
    {
        y = pre * 0.78f;
    }
    else
    {
        if (filterModel == 0)
        {
            // The stages in use follow the smoothed values, retuned only when these
            // have moved.
            const float tunedCutoff = safeFilterCutoff (voice.cutoff);
            const int stages = filterSlope == 1 ? 2 : 1;
            ombrel::StateVariableFilter* filters[2] = { &voice.filter1, &voice.filter2 };

            for (int i = 0; i < stages; ++i)
            {
                if (voice.stageCutoff[i] != tunedCutoff)
                {
                    filters[i]->setCutoffFrequency (tunedCutoff);
                    voice.stageCutoff[i] = tunedCutoff;
                }

                if (voice.stageResonance[i] != voice.resonance)
                {
                    filters[i]->setResonance (voice.resonance);
                    voice.stageResonance[i] = voice.resonance;
                }
            }

            y = voice.filter1.processSample (pre);

            if (filterSlope == 1)
                y = voice.filter2.processSample (y);
        }
        else
        {
            y = processLadder (voice, pre, voice.cutoff, voice.resonance);
        }

        y = ombrel::fastmath::tanh (y * ((filterDrive * 1.1f) / 5.0f + 0.65f)) * 0.82f;
    }

    // Amplitude: click-free fade, velocity gain and envelope, smoothed together.
    voice.fadeLevel = juce::jlimit (0.0f, 1.0f, voice.fadeLevel + (voice.fadeTarget - voice.fadeLevel) * 0.0008f);
    const float g = velocityToAmp * voice.velocity + (1.0f - velocityToAmp);
    voice.smoothedAmplitude = juce::jlimit (0.0f, 1.0f,
                                            voice.smoothedAmplitude
                                                + (g * a * voice.fadeLevel - voice.smoothedAmplitude) * 0.002f);

    const float x = voice.smoothedAmplitude * gain * y * 0.72f;

    // DC blocker.
    const float out = x - voice.dcBlockerInput + 0.995f * voice.dcBlockerOutput;
    voice.dcBlockerInput = x;
    voice.dcBlockerOutput = out;

    // End test: once both envelopes have finished the voice fades out, and when its
    // level is inaudible it is free again.
    if (! voice.ampEnvelope.isActive() && ! voice.filterEnvelope.isActive())
    {
        voice.fadeTarget = 0.0f;

        if (std::abs (voice.smoothedAmplitude) < 0.0005f)
        {
            voice.active = voice.held = false;
            voice.note = -1;
            voice.velocity = 1.0f;
            voice.pulseWidth = pulseWidth;
            voice.cutoff = cutoff;
            voice.resonance = resonance;
            voice.clearLevels();
            voice.clearOscillators();
            voice.displayStage = 0;
            voice.displayProgress = 0.0f;
        }
    }

    return out;
}
