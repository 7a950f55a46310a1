/*
 * Builds the Keys category. addKeysPresets calls add on the CategoryBuilder once per preset, and
 * each lambda writes only the fields it names onto a fresh copy of Init. Any field a lambda leaves
 * out therefore keeps Init's value, never the previous preset's. The builder appends each result
 * in call order, so moving an add call moves that preset within the bank. The lambdas capture
 * nothing and read nothing but the Preset they are handed, which keeps every entry independent of
 * its neighbours.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Keys: fast attacks, medium decays to a moderate sustain, velocity on level and brightness.
void addKeysPresets (CategoryBuilder& keys)
{
    // No attack is written, so this preset takes Init's attack. Every Keys preset that selects the
    // ladder model also sets slope24dB; the header names filterSlope as the state-variable slope,
    // and both values are stored with the preset as given.
    keys.add ("Warm Poly Keys", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.decay = 0.4f; p.sustain = 0.36f; p.release = 0.26f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.18f;
        p.cutoff = 2600.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // filterModel and filterSlope are not written, so this entry uses Init's model and slope. The
    // same applies to every Keys preset below that omits those two fields.
    keys.add ("Bright Stage Keys", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.004f; p.decay = 0.36f; p.sustain = 0.3f; p.release = 0.24f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.2f;
        p.cutoff = 5400.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.8f;
    });

    // Both oscillators are square, so the 6.0 osc2Detune is the only difference between them, and
    // oscMix 0.4 sets their balance.
    keys.add ("Hollow Digital Keys", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 6.0f;
        p.attack = 0.003f; p.decay = 0.3f; p.sustain = 0.28f; p.release = 0.2f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.16f;
        p.cutoff = 4400.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.8f;
    });

    // waveType is not written, so oscillator one keeps Init's waveform while oscillator two is a
    // triangle. All four chorus fields are set, so none of them depends on Init.
    keys.add ("Soft EP One", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.004f; p.decay = 0.44f; p.sustain = 0.3f; p.release = 0.28f;
        p.velocityToAmp = 0.3f; p.velocityToFilter = 0.16f;
        p.cutoff = 2800.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.3f; p.chorusDepth = 0.3f; p.chorusMix = 0.14f;
    });

    // No attack is written here, so it comes from Init. Only oscillator one is given a waveform
    // (triangle); osc2WaveType stays at Init's value.
    keys.add ("Soft EP Two", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.decay = 0.48f; p.sustain = 0.34f; p.release = 0.3f;
        p.velocityToAmp = 0.3f; p.velocityToFilter = 0.18f;
        p.cutoff = 3200.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.25f; p.chorusDepth = 0.35f; p.chorusMix = 0.16f;
    });

    // Saw against square, with the highest filterEnvAmount in Keys after Glass Keys (0.58).
    keys.add ("Classic Synth Keys", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 5.0f;
        p.attack = 0.004f; p.decay = 0.34f; p.sustain = 0.4f; p.release = 0.24f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.2f;
        p.cutoff = 3000.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.55f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // An attack of 0.008, against the 0.003 to 0.006 most Keys presets use, softens the onset
    // without leaving the fast-attack range of this category.
    keys.add ("Velvet Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 0.008f; p.decay = 0.4f; p.sustain = 0.38f; p.release = 0.28f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.14f;
        p.cutoff = 2200.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // waveType is Init's. Delay and reverb are both enabled, and every delay and reverb field they
    // use is written here. A low oscMix of 0.12 keeps the saw on oscillator two faint.
    keys.add ("Glass Keys", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.12f; p.osc2Detune = 1.0f;
        p.attack = 0.003f; p.decay = 0.3f; p.sustain = 0.24f; p.release = 0.22f;
        p.velocityToAmp = 0.3f; p.velocityToFilter = 0.22f;
        p.cutoff = 6200.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.58f; p.filterKeyTrack = 0.24f;
        p.filterDrive = 0.52f;
        p.delayEnabled = true; p.delayTime = 0.22f; p.delayFeedback = 0.12f; p.delayMix = 0.06f;
        p.reverbEnabled = true; p.reverbSize = 0.44f; p.reverbDamp = 0.24f; p.reverbMix = 0.1f;
    });

    // This preset has the lowest cutoff (1800), shortest decay (0.24) and lowest sustain (0.18) of
    // all Keys presets, which gives it its damped character.
    keys.add ("Muted Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 2.0f;
        p.attack = 0.004f; p.decay = 0.24f; p.sustain = 0.18f; p.release = 0.18f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.18f;
        p.cutoff = 1800.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // The noise mix, colour and noise filter cutoff are all written, so Init's noise settings do
    // not leak in. Pink noise (0.03) sits above white noise (0.01).
    keys.add ("Air Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.01f; p.decay = 0.42f; p.sustain = 0.36f; p.release = 0.28f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.12f;
        p.cutoff = 6000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.5f;
        p.whiteNoiseMix = 0.01f; p.pinkNoiseMix = 0.03f; p.noiseColor = 0.76f; p.noiseFilterCutoff = 4600.0f;
        p.reverbEnabled = true; p.reverbSize = 0.62f; p.reverbDamp = 0.3f; p.reverbMix = 0.14f;
    });

    // lfoTarget holds LFO target bits. toPulseWidth is 2, so only pulse width is modulated. Adding
    // a target means OR-ing bits: for example, toPulseWidth | toCutoff gives 2 | 4 = 6. pwmEnabled
    // is set alongside, with a 0.34 base width. No attack is written.
    keys.add ("PWM Keys", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.34f; p.pwmEnabled = true;
        p.decay = 0.36f; p.sustain = 0.34f; p.release = 0.24f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.16f;
        p.cutoff = 3600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.8f;
        p.lfoRate = 0.3f; p.lfoDepth = 0.12f; p.lfoTarget = toPulseWidth;
    });

    // This has the highest chorusMix in Keys (0.24). No attack is written, so Init's attack
    // applies.
    keys.add ("Round Chorus Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.decay = 0.38f; p.sustain = 0.34f; p.release = 0.26f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.16f;
        p.cutoff = 3000.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.32f; p.chorusDepth = 0.4f; p.chorusMix = 0.24f;
    });

    // waveType comes from Init. A chorusRate of 0.12 is the slowest chorus rate in this file.
    keys.add ("Tape Keys", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.25f; p.osc2Detune = 4.0f;
        p.attack = 0.006f; p.decay = 0.4f; p.sustain = 0.32f; p.release = 0.26f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.14f;
        p.cutoff = 2400.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.35f; p.chorusMix = 0.18f;
    });

    // Uses the state-variable or Init filter settings (no model or slope written), paired with a
    // wider 6.0 detune between square and saw.
    keys.add ("Clean Poly Synth", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.4f; p.osc2Detune = 6.0f;
        p.attack = 0.004f; p.decay = 0.32f; p.sustain = 0.42f; p.release = 0.22f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.18f;
        p.cutoff = 4800.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.7f;
    });

    // No attack is written. A single saw with osc2Detune 2.0 runs into the ladder filter at a
    // drive of 1.0.
    keys.add ("Deep Stage Keys", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.decay = 0.44f; p.sustain = 0.38f; p.release = 0.28f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.2f;
        p.cutoff = 2000.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // The highest cutoff in Keys (6600). It enables both delay and reverb, with every field of
    // each set here.
    keys.add ("Ice Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.4f; p.osc2Detune = 4.0f;
        p.attack = 0.003f; p.decay = 0.34f; p.sustain = 0.26f; p.release = 0.24f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.2f;
        p.cutoff = 6600.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.22f;
        p.filterDrive = 0.5f;
        p.delayEnabled = true; p.delayTime = 0.28f; p.delayFeedback = 0.2f; p.delayMix = 0.1f;
        p.reverbEnabled = true; p.reverbSize = 0.68f; p.reverbDamp = 0.22f; p.reverbMix = 0.16f;
    });

    // This is the only Keys preset that writes unisonVoices: 2 voices with a spread of 0.22,
    // layered with the chorus.
    keys.add ("Wide Pop Keys", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 5.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.22f;
        p.attack = 0.004f; p.decay = 0.34f; p.sustain = 0.34f; p.release = 0.24f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.18f;
        p.cutoff = 5000.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.8f;
        p.chorusEnabled = true; p.chorusRate = 0.28f; p.chorusDepth = 0.38f; p.chorusMix = 0.2f;
    });

    // No effect flag is written, so whether chorus, delay or reverb run depends on Init's flags.
    keys.add ("Dry Studio Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.004f; p.decay = 0.3f; p.sustain = 0.3f; p.release = 0.2f;
        p.velocityToAmp = 0.28f; p.velocityToFilter = 0.2f;
        p.cutoff = 3800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.7f;
    });

    // Reverb is enabled with all three reverb fields written; delay and chorus stay at Init's
    // state.
    keys.add ("Morning Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 2.0f;
        p.attack = 0.006f; p.decay = 0.4f; p.sustain = 0.36f; p.release = 0.28f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.14f;
        p.cutoff = 4600.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.35f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.reverbEnabled = true; p.reverbSize = 0.56f; p.reverbDamp = 0.32f; p.reverbMix = 0.12f;
    });

    // The strongest filterDrive in Keys (1.2), through the 24 dB ladder setting.
    keys.add ("Bronze Keys", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 0.004f; p.decay = 0.36f; p.sustain = 0.3f; p.release = 0.24f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.2f;
        p.cutoff = 2800.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.55f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.2f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // The smallest reverbSize (0.28) and heaviest reverbDamp (0.58) among the Keys reverbs, mixed
    // in at only 0.06.
    keys.add ("Small Room Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.decay = 0.34f; p.sustain = 0.32f; p.release = 0.24f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.18f;
        p.cutoff = 3600.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.6f;
        p.reverbEnabled = true; p.reverbSize = 0.28f; p.reverbDamp = 0.58f; p.reverbMix = 0.06f;
    });

    // Square over triangle through the ladder at a drive of 1.0, with no effects written.
    keys.add ("Neo Keys", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 0.004f; p.decay = 0.32f; p.sustain = 0.32f; p.release = 0.22f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.2f;
        p.cutoff = 3400.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Like Air Keys, this adds noise, but the noise filter cutoff is 1600 instead of 4600, and
    // noiseColor is 0.58 instead of 0.76.
    keys.add ("Dust Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.006f; p.decay = 0.36f; p.sustain = 0.3f; p.release = 0.26f;
        p.velocityToAmp = 0.22f; p.velocityToFilter = 0.14f;
        p.cutoff = 2400.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.58f; p.noiseFilterCutoff = 1600.0f;
    });

    // Neither osc2WaveType nor osc2Detune is written, so oscillator two takes both values from
    // Init, mixed at 0.2.
    keys.add ("Thin Electric Keys", [] (Preset& p)
    {
        p.waveType = square; p.oscMix = 0.2f;
        p.attack = 0.003f; p.decay = 0.28f; p.sustain = 0.22f; p.release = 0.2f;
        p.velocityToAmp = 0.28f; p.velocityToFilter = 0.2f;
        p.cutoff = 5200.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.6f;
    });

    // The longest attack in Keys (0.012), with the lowest velocityToFilter (0.12) and resonance
    // (0.35).
    keys.add ("Slow Felt Keys", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.012f; p.decay = 0.46f; p.sustain = 0.4f; p.release = 0.3f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.12f;
        p.cutoff = 2000.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // The chorus is enabled with depth and mix, but chorusRate is not written, so the rate comes
    // from Init. waveType also comes from Init.
    keys.add ("Stereo Electric Keys", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.004f; p.decay = 0.4f; p.sustain = 0.32f; p.release = 0.26f;
        p.velocityToAmp = 0.28f; p.velocityToFilter = 0.18f;
        p.cutoff = 4000.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.6f;
        p.chorusEnabled = true; p.chorusDepth = 0.42f; p.chorusMix = 0.22f;
    });

    // waveType and osc2Detune are both left at Init's values; only the second oscillator's
    // waveform is chosen.
    keys.add ("Soft Poly Bell Keys", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f;
        p.attack = 0.004f; p.decay = 0.46f; p.sustain = 0.26f; p.release = 0.28f;
        p.velocityToAmp = 0.26f; p.velocityToFilter = 0.16f;
        p.cutoff = 5800.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.5f;
        p.reverbEnabled = true; p.reverbSize = 0.58f; p.reverbDamp = 0.3f; p.reverbMix = 0.14f;
    });

    // waveType comes from Init. The rest follows the ladder pattern shared with Neo Keys, at a
    // lower cutoff of 3200.
    keys.add ("Studio Hybrid Keys", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 0.004f; p.decay = 0.34f; p.sustain = 0.34f; p.release = 0.24f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.2f;
        p.cutoff = 3200.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // This is added last, so it is the final entry of the Keys category in the bank.
    keys.add ("Final Keys", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 0.004f; p.decay = 0.36f; p.sustain = 0.34f; p.release = 0.24f;
        p.velocityToAmp = 0.24f; p.velocityToFilter = 0.2f;
        p.cutoff = 3400.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });
}
} // namespace ombrel::factory
