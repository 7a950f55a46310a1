/*
 * Fills the bass category. addBassPresets calls add on the given CategoryBuilder thirty times, in
 * the order written. Each call passes a name and a lambda that assigns fields of the Preset it is
 * handed. Any field a lambda does not assign stays as that Preset had it, so, for example, presets
 * without an attack line keep the received attack. Every preset here sets filterSlope to
 * slope24dB. Twenty-seven of the thirty set monoMode with a glideTime. None switches on delay or
 * reverb, and only Wide Floor and Low Tape Bass switch on chorus.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Bass: low cutoffs through the 24 dB filters, quick attacks, mostly mono with a short glide.
void addBassPresets (CategoryBuilder& bass)
{
    // Leaves attack, sustain, osc2Detune and velocityToFilter unassigned, so they stay as
    // received. Solid Root, Analog Brick, Dirty Glide and Shadow Resonance likewise skip attack.
    // It assigns osc2WaveType but not waveType, as do Wide Floor, Moving Subline, Noir Bass and
    // Sub Reactor.
    bass.add ("Sub Anchor", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.18f;
        p.monoMode = true; p.glideTime = 0.04f;
        p.decay = 0.2f; p.release = 0.1f;
        p.velocityToAmp = 0.1f;
        p.cutoff = 320.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
    });

    // Its osc2Detune of 1 is the smallest set in this file.
    bass.add ("Round Weight", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 1.0f;
        p.monoMode = true; p.glideTime = 0.05f;
        p.attack = 0.006f; p.decay = 0.18f; p.sustain = 0.85f; p.release = 0.12f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.08f;
        p.cutoff = 520.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterSlope = slope24dB;
    });

    // Its attack of 0.002 is the shortest here. Acid Rail, Tech House Root, Snap Bass, Warehouse
    // Push, Acid Signal and House Driver share that value.
    bass.add ("Punch Current", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.monoMode = true; p.glideTime = 0.03f;
        p.attack = 0.002f; p.decay = 0.14f; p.sustain = 0.45f; p.release = 0.09f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.18f;
        p.cutoff = 700.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.65f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.2f; p.filterSlope = slope24dB;
    });

    // The first of four presets here, with Moving Subline, Under Current and Low Motion, whose LFO
    // targets toCutoff. Its rate of 0.3 is the fastest of the four.
    bass.add ("Rubber Motion", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.2f; p.osc2Detune = 2.0f;
        p.monoMode = true; p.glideTime = 0.08f;
        p.attack = 0.004f; p.decay = 0.16f; p.sustain = 0.75f; p.release = 0.1f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.16f;
        p.cutoff = 900.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.3f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.3f; p.lfoDepth = 0.22f; p.lfoTarget = toCutoff;
    });

    // Has the highest resonance in this file, 1.35. It assigns no release, so release stays as
    // received. Tech House Root, Warehouse Push, Acid Signal and House Driver also skip release.
    bass.add ("Acid Rail", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.24f; p.osc2Detune = 5.0f;
        p.monoMode = true; p.glideTime = 0.12f;
        p.attack = 0.002f; p.decay = 0.11f; p.sustain = 0.2f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.22f;
        p.cutoff = 620.0f; p.resonance = 1.35f; p.filterEnvAmount = 0.92f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.75f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Its filterDrive of 2.0 is the highest here, shared only with Acid Signal.
    bass.add ("Driven Mono", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.monoMode = true; p.glideTime = 0.06f;
        p.attack = 0.004f; p.decay = 0.2f; p.sustain = 0.7f; p.release = 0.1f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.14f;
        p.cutoff = 900.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.15f;
        p.filterDrive = 2.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Assigns neither monoMode nor glideTime, as with Neo Wave Bass and Low Tape Bass, so both
    // stay as received. It is one of two presets here with chorus switched on.
    bass.add ("Wide Floor", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 0.008f; p.decay = 0.22f; p.sustain = 0.8f; p.release = 0.16f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.1f;
        p.cutoff = 800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.2f; p.chorusDepth = 0.3f; p.chorusMix = 0.14f;
    });

    // Has the lowest cutoff in this file, 170. Its filterKeyTrack of 0.2 is the highest here,
    // shared with Synthline 84.
    bass.add ("Dark Pressure", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.25f; p.osc2Detune = 2.0f;
        p.monoMode = true; p.glideTime = 0.07f;
        p.attack = 0.006f; p.decay = 0.24f; p.sustain = 0.9f; p.release = 0.14f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.12f;
        p.cutoff = 170.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.55f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 1.4f; p.filterSlope = slope24dB;
    });

    // Sets waveType and oscMix but no second-oscillator shape or detune, leaving osc2WaveType and
    // osc2Detune as received.
    bass.add ("Tech House Root", [] (Preset& p)
    {
        p.waveType = square; p.oscMix = 0.35f;
        p.monoMode = true; p.glideTime = 0.03f;
        p.attack = 0.002f; p.decay = 0.12f; p.sustain = 0.3f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.16f;
        p.cutoff = 640.0f; p.resonance = 0.65f; p.filterEnvAmount = 0.55f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.0f; p.filterSlope = slope24dB;
    });

    bass.add ("Moving Subline", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.25f;
        p.monoMode = true; p.glideTime = 0.05f;
        p.attack = 0.006f; p.decay = 0.2f; p.sustain = 0.9f; p.release = 0.12f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.06f;
        p.cutoff = 380.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.7f; p.filterSlope = slope24dB;
        p.lfoRate = 0.2f; p.lfoDepth = 0.16f; p.lfoTarget = toCutoff;
    });

    bass.add ("Solid Root", [] (Preset& p)
    {
        p.waveType = square; p.oscMix = 0.4f;
        p.monoMode = true; p.glideTime = 0.04f;
        p.decay = 0.15f; p.sustain = 0.8f; p.release = 0.1f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.1f;
        p.cutoff = 600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.9f; p.filterSlope = slope24dB;
    });

    // One of three unison presets here, with Dirty Glide and Synthline 84, all at two voices. Its
    // spread of 0.06 is the narrowest of them.
    bass.add ("Analog Brick", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.4f; p.osc2Detune = 5.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.06f;
        p.monoMode = true; p.glideTime = 0.05f;
        p.decay = 0.18f; p.sustain = 0.7f; p.release = 0.12f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.14f;
        p.cutoff = 760.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.3f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Has the shortest decay (0.05), the shortest glideTime (0.02), the lowest sustain (0.18) and
    // the highest velocityToAmp (0.22) in this file.
    bass.add ("Snap Bass", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.2f;
        p.monoMode = true; p.glideTime = 0.02f;
        p.attack = 0.002f; p.decay = 0.05f; p.sustain = 0.18f; p.release = 0.07f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.2f;
        p.cutoff = 900.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.8f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.0f; p.filterSlope = slope24dB;
    });

    bass.add ("Neo Wave Bass", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.004f; p.decay = 0.16f; p.sustain = 0.55f; p.release = 0.11f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.14f;
        p.cutoff = 820.0f; p.resonance = 0.65f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.0f; p.filterSlope = slope24dB;
    });

    // Its glideTime of 0.18 is the longest here, and its unison spread of 0.2 is the widest.
    bass.add ("Dirty Glide", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.2f;
        p.monoMode = true; p.glideTime = 0.18f;
        p.decay = 0.2f; p.sustain = 0.75f; p.release = 0.12f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.12f;
        p.cutoff = 680.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // With Pulse Grinder, one of two presets here that switch on pwmEnabled and aim the LFO at
    // toPulseWidth. It uses pulse on both oscillators with pulseWidth 0.3.
    bass.add ("Pulse Runner", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.2f;
        p.pulseWidth = 0.3f; p.pwmEnabled = true;
        p.monoMode = true; p.glideTime = 0.03f;
        p.attack = 0.003f; p.decay = 0.12f; p.sustain = 0.5f; p.release = 0.09f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.14f;
        p.cutoff = 900.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f; p.filterSlope = slope24dB;
        p.lfoRate = 0.3f; p.lfoDepth = 0.16f; p.lfoTarget = toPulseWidth;
    });

    // Switches on chorus at low settings (depth 0.1, mix 0.08). Like Wide Floor and Neo Wave Bass,
    // it leaves monoMode and glideTime as received.
    bass.add ("Low Tape Bass", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.006f; p.decay = 0.2f; p.sustain = 0.8f; p.release = 0.14f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.08f;
        p.cutoff = 450.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.8f; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.1f; p.chorusMix = 0.08f;
    });

    bass.add ("Noir Bass", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.22f;
        p.monoMode = true; p.glideTime = 0.06f;
        p.attack = 0.007f; p.decay = 0.22f; p.sustain = 0.85f; p.release = 0.15f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 300.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.25f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.7f; p.filterSlope = slope24dB;
    });

    // One of two presets here with noise, and the only one that sets whiteNoiseMix.
    bass.add ("Noise Edge Bass", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = triangle; p.oscMix = 0.2f;
        p.monoMode = true; p.glideTime = 0.04f;
        p.attack = 0.004f; p.decay = 0.14f; p.sustain = 0.6f; p.release = 0.1f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.16f;
        p.cutoff = 1100.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.2f; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.7f; p.noiseFilterCutoff = 2800.0f;
    });

    // Its velocityToAmp of 0.08, tied with Low Motion, is the lowest here.
    bass.add ("Under Current", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.2f;
        p.monoMode = true; p.glideTime = 0.08f;
        p.attack = 0.008f; p.decay = 0.24f; p.sustain = 0.9f; p.release = 0.16f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 260.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
        p.lfoRate = 0.12f; p.lfoDepth = 0.2f; p.lfoTarget = toCutoff;
    });

    bass.add ("Warehouse Push", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.monoMode = true; p.glideTime = 0.03f;
        p.attack = 0.002f; p.decay = 0.1f; p.sustain = 0.5f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.16f;
        p.cutoff = 980.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.4f; p.filterSlope = slope24dB;
    });

    // Has the highest sustain here, 0.95, against a cutoff of 240.
    bass.add ("Sub Reactor", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.15f;
        p.monoMode = true; p.glideTime = 0.05f;
        p.attack = 0.004f; p.decay = 0.18f; p.sustain = 0.95f; p.release = 0.12f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 240.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.8f; p.filterSlope = slope24dB;
    });

    // Has the largest filterEnvAmount (0.98) and velocityToFilter (0.24) in this file. Its
    // resonance of 1.2 ranks behind Acid Rail's 1.35 and Shadow Resonance's 1.25.
    bass.add ("Acid Signal", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.15f;
        p.monoMode = true; p.glideTime = 0.1f;
        p.attack = 0.002f; p.decay = 0.13f; p.sustain = 0.4f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.24f;
        p.cutoff = 850.0f; p.resonance = 1.2f; p.filterEnvAmount = 0.98f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 2.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Has the highest cutoff in this file, 1400, and the largest osc2Detune, 7.
    bass.add ("Synthline 84", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 7.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.14f;
        p.monoMode = true; p.glideTime = 0.03f;
        p.attack = 0.004f; p.decay = 0.2f; p.sustain = 0.6f; p.release = 0.12f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.14f;
        p.cutoff = 1400.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.9f; p.filterSlope = slope24dB;
    });

    // Uses square on both oscillators with osc2Detune 5 and filterDrive 1.8 on the ladder model.
    bass.add ("Concrete Bass", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.monoMode = true; p.glideTime = 0.04f;
        p.attack = 0.003f; p.decay = 0.16f; p.sustain = 0.65f; p.release = 0.1f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.12f;
        p.cutoff = 720.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Puts pulse on the first oscillator and saw on the second, with pulseWidth 0.26. Its LFO rate
    // of 0.34 is the fastest in this file.
    bass.add ("Pulse Grinder", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.26f; p.pwmEnabled = true;
        p.monoMode = true; p.glideTime = 0.06f;
        p.attack = 0.003f; p.decay = 0.15f; p.sustain = 0.6f; p.release = 0.1f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.14f;
        p.cutoff = 860.0f; p.resonance = 0.85f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.85f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.34f; p.lfoDepth = 0.2f; p.lfoTarget = toPulseWidth;
    });

    // Its resonance of 0.4 is the lowest here, set against filterDrive 1.8 on the ladder model.
    bass.add ("House Driver", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.25f; p.osc2Detune = 2.0f;
        p.monoMode = true; p.glideTime = 0.03f;
        p.attack = 0.002f; p.decay = 0.11f; p.sustain = 0.55f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.18f;
        p.cutoff = 1200.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Assigns no attack, and no oscillator shape besides waveType. Its resonance of 1.25 is second
    // only to Acid Rail.
    bass.add ("Shadow Resonance", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.2f;
        p.monoMode = true; p.glideTime = 0.09f;
        p.decay = 0.22f; p.sustain = 0.85f; p.release = 0.14f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.16f;
        p.cutoff = 760.0f; p.resonance = 1.25f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Sets pinkNoiseMix, noiseColor and noiseFilterCutoff but not whiteNoiseMix, so white noise
    // stays as received.
    bass.add ("Dustline Bass", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.monoMode = true; p.glideTime = 0.05f;
        p.attack = 0.006f; p.decay = 0.2f; p.sustain = 0.75f; p.release = 0.13f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.1f;
        p.cutoff = 560.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.0f; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.06f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 1800.0f;
    });

    // Has the slowest cutoff LFO here (rate 0.08), along with the longest attack (0.01) and
    // release (0.18) in this file.
    bass.add ("Low Motion", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.2f;
        p.monoMode = true; p.glideTime = 0.07f;
        p.attack = 0.01f; p.decay = 0.24f; p.sustain = 0.9f; p.release = 0.18f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 340.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.7f; p.filterSlope = slope24dB;
        p.lfoRate = 0.08f; p.lfoDepth = 0.18f; p.lfoTarget = toCutoff;
    });
}
} // namespace ombrel::factory
