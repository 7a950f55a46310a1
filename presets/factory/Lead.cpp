/*
 * Builds the Lead category in the same way. Each add call copies Init, applies the lambda's fields
 * and appends the result. Presets therefore appear in the order written, and every omitted field
 * falls back to Init rather than to a neighbouring lead. Four leads set monoMode true together
 * with a glideTime. Three set unisonVoices, and two wire the LFO or effects. The rest vary
 * oscillators, envelope and filter only.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Leads: bright, open state-variable filters, full sustain, a few mono leads with glide.
void addLeadPresets (CategoryBuilder& lead)
{
    // monoMode true with a glideTime of 0.06. This is one of the four leads that set mono
    // explicitly.
    lead.add ("Bright Mono Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.monoMode = true; p.glideTime = 0.06f;
        p.attack = 0.004f; p.decay = 0.12f; p.sustain = 0.85f; p.release = 0.14f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.12f;
        p.cutoff = 7000.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.2f;
    });

    // Two saws detuned by 7.0 plus 2 unison voices at 0.3 spread. Both widen the sound, and
    // neither relies on chorus.
    lead.add ("Wide Saw Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.5f; p.osc2Detune = 7.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.3f;
        p.attack = 0.006f; p.decay = 0.1f; p.sustain = 0.9f; p.release = 0.2f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.08f;
        p.cutoff = 6000.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.0f;
    });

    // This has the highest velocityToAmp (0.34) and velocityToFilter (0.24) in Lead, so velocity
    // changes this preset the most.
    lead.add ("Soft Expressive Lead", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.03f; p.decay = 0.15f; p.sustain = 0.8f; p.release = 0.3f;
        p.velocityToAmp = 0.34f; p.velocityToFilter = 0.24f;
        p.cutoff = 1200.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.6f;
    });

    // Only eight fields are written. Decay, sustain, both velocity amounts, resonance,
    // filterEnvAmount, filterKeyTrack and osc2Detune all come from Init. With 4 voices, this has
    // the most unison in this file.
    lead.add ("Trance Supersaw Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.5f;
        p.unisonVoices = 4; p.unisonSpread = 0.4f;
        p.attack = 0.01f; p.release = 0.25f;
        p.cutoff = 9000.0f;
        p.filterDrive = 1.3f;
    });

    // This has the highest resonance (1.3) and filterEnvAmount (0.7) in Lead, plus a 0.08 glide in
    // mono mode.
    lead.add ("Acid Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.15f;
        p.monoMode = true; p.glideTime = 0.08f;
        p.attack = 0.004f; p.decay = 0.14f; p.sustain = 0.7f; p.release = 0.12f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.2f;
        p.cutoff = 2400.0f; p.resonance = 1.3f; p.filterEnvAmount = 0.7f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.5f;
    });

    // osc2WaveType is not written, so oscillator two keeps Init's waveform, mixed at 0.35.
    lead.add ("Glass Lead", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.35f;
        p.attack = 0.01f; p.decay = 0.16f; p.sustain = 0.8f; p.release = 0.35f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.1f;
        p.cutoff = 8000.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.5f;
    });

    // No attack is written. Two squares detuned by 5.0.
    lead.add ("Vintage Square Lead", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 5.0f;
        p.decay = 0.1f; p.sustain = 0.9f; p.release = 0.16f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.1f;
        p.cutoff = 4200.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f;
    });

    // Both oscillators are pulse waves. lfoTarget is toPulseWidth (bit value 2), and lfoDepth is
    // 0.14. lfoRate is not written, so the modulation speed is Init's.
    lead.add ("PWM Lead", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.36f; p.pwmEnabled = true;
        p.decay = 0.1f; p.sustain = 0.9f; p.release = 0.18f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.1f;
        p.cutoff = 5200.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.0f;
        p.lfoDepth = 0.14f; p.lfoTarget = toPulseWidth;
    });

    // An 8.0 detune, shared only with Dual Voice Lead, the widest two-oscillator spread in Lead.
    lead.add ("Sharp Digital Lead", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.35f; p.osc2Detune = 8.0f;
        p.attack = 0.003f; p.decay = 0.08f; p.sustain = 0.85f; p.release = 0.1f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.12f;
        p.cutoff = 8600.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.4f;
    });

    // This has the longest glide among the mono leads (0.16) and the highest sustain in Lead
    // (0.95).
    lead.add ("Smooth Glide Lead", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.monoMode = true; p.glideTime = 0.16f;
        p.attack = 0.012f; p.decay = 0.1f; p.sustain = 0.95f; p.release = 0.22f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.08f;
        p.cutoff = 3200.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.8f;
    });

    lead.add ("Layered Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.5f; p.osc2Detune = 6.0f;
        p.attack = 0.006f; p.decay = 0.12f; p.sustain = 0.9f; p.release = 0.2f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.1f;
        p.cutoff = 5600.0f; p.resonance = 0.65f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.1f;
    });

    // A low oscMix of 0.12 leaves oscillator two barely audible, and resonance 0.9 carries the
    // tone.
    lead.add ("Thin Solo Lead", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.12f; p.osc2Detune = 2.0f;
        p.attack = 0.008f; p.decay = 0.1f; p.sustain = 0.85f; p.release = 0.16f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.12f;
        p.cutoff = 3800.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.5f;
    });

    // This has the slowest attack (0.08) and longest release (0.6) in Lead.
    lead.add ("Ambient Lead", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.4f; p.osc2Detune = 4.0f;
        p.attack = 0.08f; p.decay = 0.2f; p.sustain = 0.8f; p.release = 0.6f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.06f;
        p.cutoff = 2600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
    });

    // No attack is written. Resonance 1.2 is second only to Acid Lead.
    lead.add ("Reso Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.2f; p.osc2Detune = 2.0f;
        p.decay = 0.16f; p.sustain = 0.8f; p.release = 0.16f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.18f;
        p.cutoff = 2000.0f; p.resonance = 1.2f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.1f;
    });

    lead.add ("Dual Voice Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.5f; p.osc2Detune = 8.0f;
        p.attack = 0.006f; p.decay = 0.12f; p.sustain = 0.9f; p.release = 0.2f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.1f;
        p.cutoff = 4800.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.0f;
    });

    // waveType comes from Init, with a triangle on oscillator two.
    lead.add ("Warm Solo Lead", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.attack = 0.015f; p.decay = 0.14f; p.sustain = 0.85f; p.release = 0.28f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 1800.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.25f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.9f;
    });

    // waveType and osc2Detune both come from Init. No field beyond the shared oscillator, envelope
    // and filter set is written.
    lead.add ("FM Style Lead", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.3f;
        p.attack = 0.004f; p.decay = 0.2f; p.sustain = 0.7f; p.release = 0.25f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 7200.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.8f;
    });

    // This has the fastest attack (0.002) and strongest filterDrive (2.0) in Lead. sustain is not
    // written, so Init's value holds.
    lead.add ("Hard Lead", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.45f; p.osc2Detune = 5.0f;
        p.attack = 0.002f; p.decay = 0.06f; p.release = 0.1f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 6400.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 2.0f;
    });

    // The delay is fully specified. waveType, cutoff, filterEnvAmount, filterKeyTrack and
    // velocityToFilter are all left at Init's values.
    lead.add ("Echo Lead", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.006f; p.decay = 0.1f; p.sustain = 0.85f; p.release = 0.3f;
        p.velocityToAmp = 0.12f;
        p.resonance = 0.4f;
        p.filterDrive = 0.8f;
        p.delayEnabled = true; p.delayTime = 0.36f; p.delayFeedback = 0.3f; p.delayMix = 0.2f;
    });

    lead.add ("Bright Pop Lead", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.4f; p.osc2Detune = 4.0f;
        p.attack = 0.004f; p.decay = 0.1f; p.sustain = 0.85f; p.release = 0.15f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.12f;
        p.cutoff = 7800.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f;
    });

    // pulseWidth is set to 0.4, but pwmEnabled and the LFO fields are not written, so whether the
    // width moves depends on Init.
    lead.add ("Soft Pulse Lead", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = triangle; p.oscMix = 0.25f;
        p.pulseWidth = 0.4f;
        p.attack = 0.02f; p.decay = 0.14f; p.sustain = 0.8f; p.release = 0.3f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.12f;
        p.cutoff = 2800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f;
    });

    // The fourth mono lead, with the shortest glide (0.05) and a 0.4 filterEnvAmount.
    lead.add ("Mono Classic Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 6.0f;
        p.monoMode = true; p.glideTime = 0.05f;
        p.decay = 0.16f; p.sustain = 0.8f; p.release = 0.14f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.14f;
        p.cutoff = 3400.0f; p.resonance = 0.85f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.2f;
    });

    lead.add ("Airy Lead", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 2.0f;
        p.attack = 0.05f; p.decay = 0.18f; p.sustain = 0.75f; p.release = 0.45f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.08f;
        p.cutoff = 6800.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.4f;
    });

    // The chorus is enabled with only chorusMix written. chorusRate, chorusDepth, cutoff,
    // filterEnvAmount and filterKeyTrack come from Init.
    lead.add ("Chorus Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 0.008f; p.decay = 0.12f; p.sustain = 0.9f; p.release = 0.25f;
        p.velocityToAmp = 0.12f;
        p.resonance = 0.45f;
        p.filterDrive = 0.7f;
        p.chorusEnabled = true; p.chorusMix = 0.28f;
    });

    // This has the shortest decay in Lead (0.04). release is not written, so it is Init's.
    lead.add ("Glitch Lead", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.45f; p.osc2Detune = 7.0f;
        p.attack = 0.003f; p.decay = 0.04f; p.sustain = 0.7f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.14f;
        p.cutoff = 5000.0f; p.resonance = 1.0f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 1.6f;
    });

    lead.add ("Hybrid Lead", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.45f; p.osc2Detune = 5.0f;
        p.attack = 0.008f; p.decay = 0.14f; p.sustain = 0.85f; p.release = 0.2f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.12f;
        p.cutoff = 4400.0f; p.resonance = 0.65f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.1f;
    });

    // Only whiteNoiseMix is written. pinkNoiseMix, noiseColor and noiseFilterCutoff all keep
    // Init's values.
    lead.add ("Noise Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 0.006f; p.decay = 0.1f; p.sustain = 0.85f; p.release = 0.2f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.1f;
        p.cutoff = 5400.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.0f;
        p.whiteNoiseMix = 0.05f;
    });

    lead.add ("Dream Lead", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 4.0f;
        p.attack = 0.06f; p.decay = 0.2f; p.sustain = 0.8f; p.release = 0.5f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.08f;
        p.cutoff = 3000.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
    });

    // glideTime is set to 0.12, but monoMode is not written, so it stays at Init's value, unlike
    // the four leads that set it true. cutoff also comes from Init.
    lead.add ("Wide Glide Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.5f; p.osc2Detune = 6.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.26f;
        p.glideTime = 0.12f;
        p.attack = 0.008f; p.decay = 0.1f; p.sustain = 0.9f; p.release = 0.3f;
        p.velocityToAmp = 0.12f;
        p.resonance = 0.5f;
        p.filterDrive = 0.8f;
    });

    // This is added last, so it closes the Lead category in bank order.
    lead.add ("Final Lead", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 5.0f;
        p.decay = 0.12f; p.sustain = 0.9f; p.release = 0.2f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.12f;
        p.cutoff = 6200.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.2f;
    });
}
} // namespace ombrel::factory
