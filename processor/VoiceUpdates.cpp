/*
 * Pushes the processor's settings into the voices' own objects: envelope parameters,
 * state-variable filter type and tuning, and each voice's per-copy oscillator phase increments,
 * which come from the unison offsets, pitch, bend and oscillator 2's detune ratio. It also sets
 * the two LFO phase steps and tunes the noise filter. applyMonoMode and resetVoicePool change the
 * voice pool directly: the first stops voices 1 to 15, the second returns every voice to a silent
 * 440 Hz start. resetAllVoices is the form that takes the audio callback lock.
 */
#include "processor/OmbrelAudioProcessor.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Mode 1 gives bandpass and 2 highpass; 0 and any other value fall back to lowpass.
ombrel::StateVariableFilterType filterTypeFor (int mode) noexcept
{
    switch (mode)
    {
        case 1:  return ombrel::StateVariableFilterType::bandpass;
        case 2:  return ombrel::StateVariableFilterType::highpass;
        default: return ombrel::StateVariableFilterType::lowpass;
    }
}
} // namespace

// A state-variable filter is only stable below half its sample rate; at host rates
// of 40 kHz and below the 20 kHz cutoff range reaches past that, so every
// state-variable filter is tuned to at most 0.49 times the rate. At 44.1 kHz and
// above this never changes a cutoff.
float OmbrelAudioProcessor::safeFilterCutoff (float cutoffHz) const noexcept
{
    // At 32 kHz, for example, the limit is 0.49 × 32000 = 15680 Hz, so a 20000 Hz cutoff is tuned
    // to 15680 Hz.
    return juce::jmin (cutoffHz, (float) (0.49 * sampleRate));
}

void OmbrelAudioProcessor::updateVoiceEnvelopes()
{
    // The amplitude and filter envelopes share one parameter set, including the same sustain
    // level.
    const ombrel::Envelope::Parameters parameters { attack, decay, sustain, release };

    for (auto& v : voices)
    {
        v.ampEnvelopeParameters = parameters;
        v.ampEnvelope.setParameters (v.ampEnvelopeParameters);
        v.filterEnvelopeParameters = parameters;
        v.filterEnvelope.setParameters (v.filterEnvelopeParameters);
    }
}

void OmbrelAudioProcessor::updateVoiceFilters()
{
    const auto type = filterTypeFor (filterMode);
    const auto tunedCutoff = safeFilterCutoff (cutoff);
    // Resonance is floored at 0.01 before it reaches the filters.
    const auto tunedResonance = juce::jmax (resonance.get(), 0.01f);

    for (auto& v : voices)
    {
        v.forgetStageTuning();

        // Both stages get the same type and tuning, whether or not the slope setting uses the
        // second stage.
        for (auto* f : { &v.filter1, &v.filter2 })
        {
            f->setType (type);
            f->setCutoffFrequency (tunedCutoff);
            f->setResonance (tunedResonance);
        }
    }
}

double OmbrelAudioProcessor::unisonOffsetCents (int k, int n) const noexcept
{
    return unisonOffsetCents (k, n, unisonSpread);
}

double OmbrelAudioProcessor::unisonOffsetCents (int k, int n, float spread) noexcept
{
    // A single copy sits at the pitch itself; this also keeps n - 1 from being zero below.
    if (n < 2)
        return 0.0;
    // The copies spread evenly from -spread to +spread cents: with n = 4 and spread 10, k = 0..3
    // gives -10, -3.33, 3.33 and 10.
    return (2.0 * ((double) k / (double) (n - 1)) - 1.0) * (double) spread;
}

double OmbrelAudioProcessor::osc2DetuneFactor() const noexcept
{
    // Cents to a frequency ratio at 1200 cents per octave: 0 gives 1.0, 1200 gives 2.0.
    return std::pow (2.0, (double) osc2Detune / 1200.0);
}

void OmbrelAudioProcessor::updateVoiceIncrements (Voice& voice)
{
    // Clamped to 1..4, the number of increment slots each oscillator has.
    const int count = juce::jlimit (1, 4, unisonVoices.get());
    const float spread = unisonSpread;
    const float base = osc1Pitch + pitchBendSemitones;
    const double detuneFactor = osc2DetuneFactor();

    for (int k = 0; k < count; ++k)
    {
        // The offset is rounded to float before the pitch terms are added, as voiceBankSettings
        // rounds its unison offsets.
        const float semitones = (float) (unisonOffsetCents (k, count, spread) / 100.0) + base;
        const double f = std::exp2 ((double) semitones / 12.0) * voice.currentFrequency;
        // Radians per sample: 440 Hz at 48 kHz gives 440 × 2π / 48000 ≈ 0.0576.
        voice.osc1Increment[k] = f * twoPi / sampleRate;
        voice.osc2Increment[k] = detuneFactor * f * twoPi / sampleRate;
    }

    // Slots beyond the unison count are zeroed.
    for (int k = count; k < 4; ++k)
        voice.osc1Increment[k] = voice.osc2Increment[k] = 0.0;

    // Records the frequency the increments were computed from.
    voice.incrementsCurrent = true;
    voice.incrementsFrequency = voice.currentFrequency;
}

void OmbrelAudioProcessor::updateAllVoiceIncrements()
{
    for (auto& v : voices)
        if (v.active)
            updateVoiceIncrements (v);
}

void OmbrelAudioProcessor::updateNoiseFilter()
{
    // The noise filter's cutoff is clamped the same way; its resonance stays fixed at 0.7.
    noiseFilter.setCutoffFrequency (safeFilterCutoff (noiseFilterCutoff));
    noiseFilter.setResonance (0.7f);
}

void OmbrelAudioProcessor::applyMonoMode()
{
    // The held-note list is emptied whether mono mode is on or off.
    heldNotes.clear();

    if (! monoMode)
        return;

    // Voices 1 to 15 stop at once, without release or fade; voice 0 sounds on as the
    // mono voice.
    for (int i = 1; i < numVoices; ++i)
    {
        auto& v = voices[i];
        v.active = v.held = false;
        v.note = -1;
        v.clearOscillators();
    }
}

void OmbrelAudioProcessor::updateLfoPhaseIncrement()
{
    // For example, 1 Hz at 48 kHz steps the phase by about 0.000131 radians per sample.
    lfoPhaseIncrement = (double) lfoRate * twoPi / sampleRate;
}

void OmbrelAudioProcessor::updateLfo2PhaseIncrement()
{
    lfo2PhaseIncrement = (double) lfo2Rate * twoPi / sampleRate;
}

void OmbrelAudioProcessor::resetAllVoices()
{
    // The lock keeps the reset from running while the audio callback renders; resetVoicePool
    // itself takes no lock.
    const juce::ScopedLock lock (getCallbackLock());
    resetVoicePool();
}

void OmbrelAudioProcessor::resetVoicePool()
{
    heldNotes.clear();

    // Read once, so every voice starts from the same values.
    const float startPulseWidth = pulseWidth, startCutoff = cutoff, startResonance = resonance;

    for (auto& v : voices)
    {
        v.ampEnvelope.reset();
        v.filterEnvelope.reset();
        v.filter1.reset();
        v.filter2.reset();
        v.active = v.held = false;
        v.note = -1;
        v.velocity = 1.0f;
        v.noteFrequency = v.currentFrequency = v.targetFrequency = 440.0;
        v.pulseWidth = startPulseWidth;
        v.cutoff = startCutoff;
        v.resonance = startResonance;
        v.clearLevels();
        v.clearOscillators();
    }
}
