/*
 * Fills a CategoryBuilder with pluck presets. addPluckPresets makes one add call per preset and
 * passes it a name and a lambda with no captures. Each lambda writes chosen fields into the Preset
 * reference it receives. Fields a lambda leaves out keep whatever value the Preset holds when it
 * runs; several plucks omit release, attack or oscillator fields and so depend on that incoming
 * state. Every pluck assigns decay, sustain, both velocity amounts and the cutoff, resonance,
 * envelope amount, key-track and drive of the filter. Sustain never exceeds 0.08.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Plucks: near-instant attacks, short decays to (almost) no sustain, the filter envelope doing the pluck.
void addPluckPresets (CategoryBuilder& pluck)
{
    // Crystal Pluck's filterEnvAmount of 0.86 is the largest in this file, with sustain at 0.0 and
    // decay at 0.22. It adds a light reverb at mix 0.12.
    pluck.add ("Crystal Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.22f; p.osc2Detune = 1.0f;
        p.attack = 0.002f; p.decay = 0.22f; p.sustain = 0.0f; p.release = 0.1f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.26f;
        p.cutoff = 5200.0f; p.resonance = 0.42f; p.filterEnvAmount = 0.86f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.72f;
        p.reverbEnabled = true; p.reverbSize = 0.46f; p.reverbDamp = 0.34f; p.reverbMix = 0.12f;
    });

    // Warm Wood Pluck runs a 24dB ladder at drive 0.9 with sustain 0.04 and assigns no effect
    // fields.
    pluck.add ("Warm Wood Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 2.0f;
        p.attack = 0.004f; p.decay = 0.3f; p.sustain = 0.04f; p.release = 0.14f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 2400.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Saw Key Pluck stacks saw on both oscillators with two unison voices at spread 0.16.
    pluck.add ("Saw Key Pluck", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.35f; p.osc2Detune = 5.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.16f;
        p.attack = 0.002f; p.decay = 0.26f; p.sustain = 0.06f; p.release = 0.12f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.18f;
        p.cutoff = 3600.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.7f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f;
    });

    // Muted Pulse Pluck selects pulse but assigns neither pulseWidth nor pwmEnabled, so both are
    // inherited. osc2Detune is also left as it arrived.
    pluck.add ("Muted Pulse Pluck", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = square; p.oscMix = 0.2f;
        p.attack = 0.002f; p.decay = 0.16f; p.sustain = 0.0f; p.release = 0.09f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.2f;
        p.cutoff = 1900.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Bright House Pluck has an attack of 0.001, the shortest value used here, with cutoff 5600
    // and resonance 0.7.
    pluck.add ("Bright House Pluck", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 0.001f; p.decay = 0.2f; p.sustain = 0.02f; p.release = 0.1f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.22f;
        p.cutoff = 5600.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.8f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 1.2f;
    });

    // Soft Bell Pluck assigns no attack, waveType or osc2Detune, so all three are inherited. Its
    // decay of 0.42 is the longest in the file.
    pluck.add ("Soft Bell Pluck", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f;
        p.decay = 0.42f; p.sustain = 0.08f; p.release = 0.18f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.12f;
        p.cutoff = 6000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.reverbEnabled = true; p.reverbSize = 0.6f; p.reverbDamp = 0.3f; p.reverbMix = 0.14f;
    });

    // Short Analog Pluck assigns no release, so the release time comes from the incoming Preset.
    // Its filterEnvAmount is 0.85.
    pluck.add ("Short Analog Pluck", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.002f; p.decay = 0.14f; p.sustain = 0.0f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.2f;
        p.cutoff = 2600.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.85f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.1f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Trance Drop Pluck has the widest osc2Detune in either file, 7.0. It adds delay with time 0.3
    // and feedback 0.26.
    pluck.add ("Trance Drop Pluck", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.45f; p.osc2Detune = 7.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.3f;
        p.attack = 0.002f; p.decay = 0.24f; p.sustain = 0.04f; p.release = 0.14f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.2f;
        p.cutoff = 4400.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.8f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.1f; p.filterSlope = slope24dB;
        p.delayEnabled = true; p.delayTime = 0.3f; p.delayFeedback = 0.26f; p.delayMix = 0.14f;
    });

    // Hollow Key layers square over triangle into a 24dB ladder at resonance 0.55.
    pluck.add ("Hollow Key", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.003f; p.decay = 0.3f; p.sustain = 0.06f; p.release = 0.12f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 3000.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Spark Pluck has the highest pluck cutoff, 7600, and resonance 0.8. It blends white and pink
    // noise, and assigns no release.
    pluck.add ("Spark Pluck", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 0.001f; p.decay = 0.12f; p.sustain = 0.0f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.24f;
        p.cutoff = 7600.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.7f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 1.0f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.02f; p.noiseColor = 0.78f; p.noiseFilterCutoff = 5200.0f;
    });

    // Dusty Pluck filters its white (0.02) and pink (0.04) noise at 2000, just below its 2200 main
    // cutoff.
    pluck.add ("Dusty Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 0.003f; p.decay = 0.22f; p.sustain = 0.02f; p.release = 0.12f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.14f;
        p.cutoff = 2200.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.55f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2000.0f;
    });

    // Wide Pluck Stack uses three unison voices at spread 0.28 with saw and square.
    pluck.add ("Wide Pluck Stack", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.45f; p.osc2Detune = 6.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.28f;
        p.attack = 0.002f; p.decay = 0.28f; p.sustain = 0.04f; p.release = 0.14f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.18f;
        p.cutoff = 4200.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.7f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f;
    });

    // Velvet Pluck pairs a 0.006 attack with a 0.34 decay and a low 2000 cutoff.
    pluck.add ("Velvet Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.006f; p.decay = 0.34f; p.sustain = 0.06f; p.release = 0.16f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.14f;
        p.cutoff = 2000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Tiny Glass assigns no oscillator fields and no release, so waveforms, oscMix, detune and
    // release are all inherited. Its velocityToAmp of 0.28 is the highest in the file.
    pluck.add ("Tiny Glass", [] (Preset& p)
    {
        p.attack = 0.001f; p.decay = 0.14f; p.sustain = 0.0f;
        p.velocityToAmp = 0.28f; p.velocityToFilter = 0.1f;
        p.cutoff = 7000.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.4f;
    });

    // Reso Pick's resonance of 1.45 is the single resonance above 1 in either file. It runs
    // through a 24dB ladder at drive 1.2.
    pluck.add ("Reso Pick", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.2f; p.osc2Detune = 2.0f;
        p.attack = 0.001f; p.decay = 0.2f; p.sustain = 0.0f; p.release = 0.1f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.24f;
        p.cutoff = 2000.0f; p.resonance = 1.45f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.2f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Round Pop Pluck leaves osc2Detune unassigned and uses square over triangle.
    pluck.add ("Round Pop Pluck", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.3f;
        p.attack = 0.003f; p.decay = 0.18f; p.sustain = 0.02f; p.release = 0.1f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 2600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Short PWM Key is the one pluck that sets pwmEnabled. Its pulse-width LFO rate of 0.25 is the
    // fastest LFO rate in either file.
    pluck.add ("Short PWM Key", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.3f; p.pwmEnabled = true;
        p.attack = 0.002f; p.decay = 0.2f; p.sustain = 0.04f; p.release = 0.12f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 3800.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.9f;
        p.lfoRate = 0.25f; p.lfoDepth = 0.14f; p.lfoTarget = toPulseWidth;
    });

    // Arctic Pluck pairs a bright 6400 cutoff with reverb at size 0.72 and damping 0.24.
    pluck.add ("Arctic Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 0.002f; p.decay = 0.3f; p.sustain = 0.02f; p.release = 0.16f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.2f;
        p.cutoff = 6400.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.6f;
        p.reverbEnabled = true; p.reverbSize = 0.72f; p.reverbDamp = 0.24f; p.reverbMix = 0.16f;
    });

    // Club Pluck has the highest filterDrive in either file, 1.3, into a 24dB ladder with
    // resonance 0.75.
    pluck.add ("Club Pluck", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 5.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.2f;
        p.attack = 0.001f; p.decay = 0.16f; p.sustain = 0.0f; p.release = 0.09f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.22f;
        p.cutoff = 2600.0f; p.resonance = 0.75f; p.filterEnvAmount = 0.7f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.3f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Low Key Pluck has the lowest pluck key-track, 0.12.
    pluck.add ("Low Key Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.2f; p.osc2Detune = 2.0f;
        p.attack = 0.004f; p.decay = 0.24f; p.sustain = 0.04f; p.release = 0.12f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.14f;
        p.cutoff = 2000.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Echo Dot Pluck has the highest pluck delay feedback (0.3) and delay mix (0.18). It assigns
    // no osc2WaveType, osc2Detune or release.
    pluck.add ("Echo Dot Pluck", [] (Preset& p)
    {
        p.waveType = square; p.oscMix = 0.2f;
        p.attack = 0.001f; p.decay = 0.13f; p.sustain = 0.0f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.2f;
        p.cutoff = 4800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.8f;
        p.delayEnabled = true; p.delayTime = 0.24f; p.delayFeedback = 0.3f; p.delayMix = 0.18f;
    });

    // Golden Pluck combines triangle and saw through a 24dB ladder, with reverb at size 0.58.
    pluck.add ("Golden Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.004f; p.decay = 0.32f; p.sustain = 0.06f; p.release = 0.16f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.16f;
        p.cutoff = 3200.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.58f; p.reverbDamp = 0.4f; p.reverbMix = 0.12f;
    });

    // Micro Bell has the highest key-track here, 0.22. It inherits waveType and osc2Detune.
    pluck.add ("Micro Bell", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.25f;
        p.attack = 0.001f; p.decay = 0.16f; p.sustain = 0.0f; p.release = 0.1f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.14f;
        p.cutoff = 7200.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.22f;
        p.filterDrive = 0.5f;
    });

    // Stereo Flick uses the widest pluck unison spread, 0.32 over three voices. It adds chorus and
    // a short 0.18 delay.
    pluck.add ("Stereo Flick", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 6.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.32f;
        p.attack = 0.002f; p.decay = 0.18f; p.sustain = 0.02f; p.release = 0.1f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.2f;
        p.cutoff = 5000.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.75f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.9f;
        p.chorusEnabled = true; p.chorusRate = 0.3f; p.chorusDepth = 0.4f; p.chorusMix = 0.2f;
        p.delayEnabled = true; p.delayTime = 0.18f; p.delayFeedback = 0.2f; p.delayMix = 0.12f;
    });

    // Soft Attack Pluck's attack of 0.01 is the slowest attack assigned in this file.
    pluck.add ("Soft Attack Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.01f; p.decay = 0.36f; p.sustain = 0.08f; p.release = 0.16f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.1f;
        p.cutoff = 2400.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
    });

    // Sky Pluck assigns no attack, so attack time is inherited. It enables both delay and reverb.
    pluck.add ("Sky Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.decay = 0.34f; p.sustain = 0.04f; p.release = 0.18f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.18f;
        p.cutoff = 5800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.6f;
        p.delayEnabled = true; p.delayTime = 0.36f; p.delayFeedback = 0.24f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.78f; p.reverbDamp = 0.3f; p.reverbMix = 0.18f;
    });

    // Pluckline assigns no release. It pairs resonance 0.8 with drive 1.2 in a 24dB ladder.
    pluck.add ("Pluckline", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 0.001f; p.decay = 0.15f; p.sustain = 0.0f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.22f;
        p.cutoff = 2200.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.75f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.2f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Dream Pluck is one of two plucks with LFO fields, moving cutoff at rate 0.2. Its reverbSize
    // of 0.82 is the largest among plucks.
    pluck.add ("Dream Pluck", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.18f;
        p.attack = 0.008f; p.decay = 0.4f; p.sustain = 0.06f; p.release = 0.18f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.14f;
        p.cutoff = 3600.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.55f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f;
        p.lfoRate = 0.2f; p.lfoDepth = 0.1f; p.lfoTarget = toCutoff;
        p.delayEnabled = true; p.delayTime = 0.4f; p.delayFeedback = 0.26f; p.delayMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.36f; p.reverbMix = 0.2f;
    });

    // Final Pluck sets osc2 to triangle but leaves waveType inherited from the incoming Preset.
    pluck.add ("Final Pluck", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 0.002f; p.decay = 0.22f; p.sustain = 0.02f; p.release = 0.12f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.2f;
        p.cutoff = 4600.0f; p.resonance = 0.65f; p.filterEnvAmount = 0.8f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f;
    });
}
} // namespace ombrel::factory
