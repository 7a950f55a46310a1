#include "processor/OmbrelAudioProcessor.h"
#include "processor/FastMath.h"

#include <cmath>

// The sound engine: every sample advances both LFOs, draws each sounding voice's
// noise, has the voice bank render the voices (glide, pitch, envelopes, filter targets
// and smoothing, oscillators, mix, filter, drive, amplitude, DC blocker) and sum them,
// and soft-clips the sum.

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

constexpr int randomLfoWaveform = 5;

// Brings a phase that has reached 2π back into [0, 2π), the same way the voices'
// oscillators wrap theirs.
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
float OmbrelAudioProcessor::nextLfoValue (int waveform, double phaseIncrement)
{
    const float value = advanceLfo (waveform, lfoPhase, phaseIncrement, lfoRandomValue, audioRandom);
    lfoValue = value;
    return value;
}

float OmbrelAudioProcessor::nextLfo2Value (int waveform, double phaseIncrement)
{
    const float value = advanceLfo (waveform, lfo2Phase, phaseIncrement, lfo2RandomValue, audioRandom);
    lfo2Value = value;
    return value;
}

//==============================================================================
// White noise in [-1, 1).
float OmbrelAudioProcessor::nextWhiteNoise() noexcept
{
    return 2.0f * audioRandom.nextFloat() - 1.0f;
}

OmbrelAudioProcessor::NoiseLevels OmbrelAudioProcessor::noiseLevels() const noexcept
{
    return { whiteNoiseMix, pinkNoiseMix, noiseColor * 1.5f + 0.25f };
}

float OmbrelAudioProcessor::nextNoiseSample (const NoiseLevels& levels)
{
    const float white = nextWhiteNoise();
    const float pink = nextPinkNoise();
    const float x = (white * levels.white + pink * levels.pink) * levels.inputGain;
    return juce::jlimit (-1.0f, 1.0f, noiseFilter.processSample (x));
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
ombrel::VoiceBankSettings OmbrelAudioProcessor::voiceBankSettings (const NoiseLevels& noise) const noexcept
{
    ombrel::VoiceBankSettings s;
    s.sampleRate = sampleRate;
    s.waveType = waveType;
    s.osc2WaveType = osc2WaveType;
    s.unisonCount = juce::jlimit (1, 4, unisonVoices.get());
    const float spread = unisonSpread;

    for (int k = 0; k < s.unisonCount; ++k)
        s.unisonOffsets[k] = (float) (unisonOffsetCents (k, s.unisonCount, spread) / 100.0);

    s.osc1Pitch = osc1Pitch;
    s.pitchBendSemitones = pitchBendSemitones;
    s.detuneFactor = osc2DetuneFactor();
    s.glideTime = glideTime;
    s.pulseWidth = pulseWidth;
    s.pwmEnabled = pwmEnabled;
    s.oscMix = oscMix;
    // Without white or pink noise the noise path is skipped: it would add 0, and its
    // random numbers are not drawn.
    s.noise = noise.white > 0.0f || noise.pink > 0.0f;
    s.cutoff = cutoff;
    s.resonance = resonance;
    s.filterEnvAmount = filterEnvAmount;
    s.filterKeyTrack = filterKeyTrack;
    s.velocityToFilter = velocityToFilter;
    s.filterDrive = filterDrive;
    s.filterBypass = filterBypass;
    s.filterModel = filterModel;
    s.filterSlope = filterSlope;
    s.attack = attack;
    s.decay = decay;
    s.release = release;
    s.velocityToAmp = velocityToAmp;
    s.gain = gain;
    s.lfoTarget = lfoTarget;
    s.lfoDepth = lfoDepth;
    s.lfo2Target = lfo2Target;
    s.lfo2Depth = lfo2Depth;
    return s;
}

void OmbrelAudioProcessor::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    // Every setting is read once for the whole stretch: a change made meanwhile on
    // another thread takes effect from the next stretch on.
    const auto noiseLevel = noiseLevels();
    const auto settings = voiceBankSettings (noiseLevel);
    const int lfoShape = lfoWaveform, lfo2Shape = lfo2Waveform;
    const double lfoStep = lfoPhaseIncrement, lfo2Step = lfo2PhaseIncrement;

    // The display values start each call from the settings' own positions; the voices
    // rendered overwrite them.
    envDisplayStage = 0;
    envDisplayProgress = 0.0f;
    modVisualCutoff = (std::log (settings.cutoff) - std::log (20.0f)) / (std::log (20000.0f) - std::log (20.0f));
    modVisualPitch = (settings.osc1Pitch + 24.0f) / 48.0f;
    modVisualPulseWidth = (settings.pulseWidth - 0.05f) / 0.9f;
    modVisualResonance = (settings.resonance - 0.01f) / 1.99f;

    if (numSamples < 1)
        return;

    const int numChannels = buffer.getNumChannels();
    float* const* channels = buffer.getArrayOfWritePointers();

    voiceBank.begin (voices, settings);

    for (int i = 0; i < numSamples; ++i)
    {
        const int position = startSample + i;

        // The LFOs run every sample, whether or not a voice sounds.
        const float lfo1 = nextLfoValue (lfoShape, lfoStep);
        const float lfo2 = nextLfo2Value (lfo2Shape, lfo2Step);

        // The shared noise source advances once for each sounding voice, in voice order.
        float noise[numVoices] = {};

        if (settings.noise)
            for (auto bits = voiceBank.activeVoices(); bits != 0; bits &= bits - 1)
                noise[__builtin_ctz (bits)] = nextNoiseSample (noiseLevel);

        const float sum = voiceBank.renderSample (lfo1, lfo2, noise);
        const float y = ombrel::fastmath::tanh (sum * 0.62f * 0.95f);

        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][position] = y;
    }

    const auto shown = voiceBank.end();

    if (shown.rendered)
    {
        envDisplayStage = shown.envelopeStage;
        envDisplayProgress = shown.envelopeProgress;
        modVisualPitch = shown.pitch;
        modVisualResonance = shown.resonance;

        if (shown.pulse)
            modVisualPulseWidth = shown.pulseWidth;

        // The cutoff display follows the last voice rendered.
        const float hz = shown.cutoffHz;
        displayCutoffHz = hz;
        modVisualCutoff = (std::log (hz) - std::log (20.0f)) / (std::log (20000.0f) - std::log (20.0f));
    }
}
