/*
 * Fills the atmosphere category. addAtmospherePresets calls add on the CategoryBuilder it is given
 * twenty-nine times, in the order written. Each call passes a name and a lambda that assigns
 * fields of the Preset it is handed. A lambda sets only the fields it names, so anything it skips,
 * such as one oscillator's waveform, an effect switch or reverbDamp, stays as that Preset had it
 * when passed in. Every preset here sets oscMix, osc2Detune, attack, decay, sustain, release,
 * cutoff, resonance, filterEnvAmount, filterKeyTrack and filterDrive. Noise, LFO, unison and
 * effects vary from preset to preset.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Atmospheres: swelling envelopes, noise, slow modulation and plenty of space.
void addAtmospherePresets (CategoryBuilder& atmosphere)
{
    // Assigns waveType but not osc2WaveType, so the second oscillator keeps whatever waveform the
    // received Preset had. Presets that set only osc2WaveType, such as Ghost Chamber, leave the
    // first oscillator's waveform as received instead. Every preset in this file gives
    // velocityToAmp and velocityToFilter the same value, here 0.06.
    atmosphere.add ("Air Bloom", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 1.2f; p.decay = 1.0f; p.sustain = 0.7f; p.release = 2.8f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 5200.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.72f; p.noiseFilterCutoff = 4400.0f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.3f; p.reverbMix = 0.26f;
    });

    // The first preset here to pick the ladder model. Each preset in this file that sets
    // filterModel to ladder also sets slope24dB. Radio Nebula and Slow Ice Sweep set slope24dB
    // alone and so keep the received filterModel. Its reverbSize of 0.94 is matched only by Cosmic
    // Swell and topped only by Outer Chamber (0.95) and Vast Ceiling (0.96).
    atmosphere.add ("Ghost Chamber", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 5.0f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.6f; p.release = 3.2f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2400.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2000.0f;
        p.chorusEnabled = true; p.chorusRate = 0.08f; p.chorusDepth = 0.4f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.44f; p.reverbMix = 0.3f;
    });

    // Assigns no noise mix, so the noise levels stay as received. Chorus and reverb are both
    // switched on, while delay is not assigned.
    atmosphere.add ("Crystal Mist", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.4f; p.osc2Detune = 7.0f;
        p.attack = 0.8f; p.decay = 1.0f; p.sustain = 0.66f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 7200.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.4f;
        p.chorusEnabled = true; p.chorusRate = 0.22f; p.chorusDepth = 0.36f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.22f; p.reverbMix = 0.26f;
    });

    // Switches on no effect, so chorus, delay and reverb stay as received. Its cutoff of 1200 is
    // the lowest in this file. Its filterDrive of 1.6 is second only to Rust Atmos at 1.8.
    atmosphere.add ("Dark Pressure Field", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 1.6f; p.decay = 1.3f; p.sustain = 0.8f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 1200.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 1.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.06f; p.noiseColor = 0.56f; p.noiseFilterCutoff = 1200.0f;
    });

    // Pairs pwmEnabled with an LFO aimed at toPulseWidth. Alien Choir, Orbit Signal, Shimmer Veil
    // and Distant Signal repeat that pairing, each also assigning pulseWidth, here 0.28. The two
    // presets whose LFO targets toCutoff, Cosmic Swell and Slow Ice Sweep, do not set pwmEnabled.
    // Delay is the only effect this preset switches on.
    atmosphere.add ("Radio Nebula", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = pulse; p.oscMix = 0.18f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.28f; p.pwmEnabled = true;
        p.attack = 0.6f; p.decay = 0.8f; p.sustain = 0.62f; p.release = 1.8f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3000.0f; p.resonance = 0.52f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.68f; p.noiseFilterCutoff = 3600.0f;
        p.lfoRate = 0.14f; p.lfoDepth = 0.16f; p.lfoTarget = toPulseWidth;
        p.delayEnabled = true; p.delayTime = 0.22f; p.delayFeedback = 0.22f; p.delayMix = 0.1f;
    });

    // Has the highest cutoff in this file, 8600, and shares the top filterKeyTrack of 0.2 with
    // Shiver Glass. White noise (0.05) outweighs pink (0.02), and its noiseColor of 0.82 is the
    // highest here.
    atmosphere.add ("Frozen Particles", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.25f; p.osc2Detune = 4.0f;
        p.attack = 0.3f; p.decay = 0.9f; p.sustain = 0.4f; p.release = 2.4f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 8600.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.4f;
        p.whiteNoiseMix = 0.05f; p.pinkNoiseMix = 0.02f; p.noiseColor = 0.82f; p.noiseFilterCutoff = 5000.0f;
        p.delayEnabled = true; p.delayTime = 0.16f; p.delayFeedback = 0.28f; p.delayMix = 0.16f;
        p.reverbEnabled = true; p.reverbSize = 0.8f; p.reverbDamp = 0.2f; p.reverbMix = 0.24f;
    });

    // Leaves reverbDamp unassigned, the only reverb preset in this file to do so; the others set
    // reverbSize, reverbDamp and reverbMix together. Along with Dust Horizon, Night Vapors and Sub
    // Fog, it sets pinkNoiseMix without whiteNoiseMix, so white noise stays as received.
    atmosphere.add ("Deep Air Drones", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 1.8f; p.decay = 1.2f; p.sustain = 0.82f; p.release = 3.4f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1600.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.07f; p.noiseColor = 0.62f; p.noiseFilterCutoff = 1400.0f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbMix = 0.26f;
    });

    // Assigns chorusRate and chorusMix but not chorusDepth, so the depth stays as received. Every
    // other chorus preset in this file sets all three.
    atmosphere.add ("Alien Choir", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = pulse; p.oscMix = 0.4f; p.osc2Detune = 8.0f;
        p.pulseWidth = 0.28f; p.pwmEnabled = true;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.7f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 3400.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f;
        p.lfoRate = 0.26f; p.lfoDepth = 0.2f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.3f; p.chorusMix = 0.24f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.36f; p.reverbMix = 0.24f;
    });

    // One of three presets here, with Shiver Glass and Sky Fragments, that switch on chorus, delay
    // and reverb together. Its osc2Detune of 8 ties with Alien Choir and Grey Swarm for the
    // largest in the file.
    atmosphere.add ("Broken Halo", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 8.0f;
        p.attack = 0.5f; p.decay = 0.8f; p.sustain = 0.5f; p.release = 2.2f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 4800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.8f;
        p.chorusEnabled = true; p.chorusRate = 0.26f; p.chorusDepth = 0.4f; p.chorusMix = 0.22f;
        p.delayEnabled = true; p.delayTime = 0.3f; p.delayFeedback = 0.24f; p.delayMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.34f; p.reverbMix = 0.24f;
    });

    atmosphere.add ("Shiver Glass", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.4f; p.osc2Detune = 6.0f;
        p.attack = 0.4f; p.decay = 0.9f; p.sustain = 0.48f; p.release = 2.4f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 6800.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.18f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.4f;
        p.chorusEnabled = true; p.chorusRate = 0.34f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.delayEnabled = true; p.delayTime = 0.2f; p.delayFeedback = 0.2f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.78f; p.reverbDamp = 0.26f; p.reverbMix = 0.22f;
    });

    // Sets pinkNoiseMix without whiteNoiseMix, so white noise stays as received. Reverb is its
    // only effect.
    atmosphere.add ("Dust Horizon", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 1.4f; p.decay = 1.1f; p.sustain = 0.76f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2800.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.06f; p.noiseColor = 0.64f; p.noiseFilterCutoff = 2400.0f;
        p.reverbEnabled = true; p.reverbSize = 0.88f; p.reverbDamp = 0.46f; p.reverbMix = 0.24f;
    });

    // Takes the most unison voices in this file, three. Shimmer Veil and Vast Ceiling set two, and
    // no other preset here assigns unison. It also has the longest attack (2.2) and release (3.8)
    // in the file, and an LFO on toCutoff at rate 0.1 and depth 0.2.
    atmosphere.add ("Cosmic Swell", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = saw; p.oscMix = 0.45f; p.osc2Detune = 6.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.3f;
        p.attack = 2.2f; p.decay = 1.4f; p.sustain = 0.88f; p.release = 3.8f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.1f; p.lfoDepth = 0.2f; p.lfoTarget = toCutoff;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.35f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.38f; p.reverbMix = 0.3f;
    });

    // Its reverbDamp of 0.52 is the highest in this file.
    atmosphere.add ("Night Vapors", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 1.2f; p.decay = 1.0f; p.sustain = 0.7f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2000.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.05f; p.noiseColor = 0.58f; p.noiseFilterCutoff = 1600.0f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.52f; p.reverbMix = 0.24f;
    });

    // Has the shortest attack in this file, 0.2, and switches on delay without reverb. Its
    // delayTime of 0.38 is below Cold Echo Field's 0.46, the longest here.
    atmosphere.add ("Orbit Signal", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.24f; p.pwmEnabled = true;
        p.attack = 0.2f; p.decay = 0.7f; p.sustain = 0.5f; p.release = 1.6f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 4200.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.9f;
        p.lfoRate = 0.32f; p.lfoDepth = 0.22f; p.lfoTarget = toPulseWidth;
        p.delayEnabled = true; p.delayTime = 0.38f; p.delayFeedback = 0.3f; p.delayMix = 0.16f;
    });

    atmosphere.add ("Cold Echo Field", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 0.5f; p.decay = 0.9f; p.sustain = 0.5f; p.release = 2.4f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 5400.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.5f;
        p.delayEnabled = true; p.delayTime = 0.46f; p.delayFeedback = 0.28f; p.delayMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.24f; p.reverbMix = 0.22f;
    });

    // One of five presets here, with Dark Pressure Field, Rust Atmos, Sub Fog and Grey Swarm, that
    // switch on no effect. Instead it sets filterDrive 1.4 and both noise mixes, leaving chorus,
    // delay and reverb as received.
    atmosphere.add ("Machine Fog", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.35f; p.osc2Detune = 7.0f;
        p.attack = 1.0f; p.decay = 1.1f; p.sustain = 0.62f; p.release = 2.6f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 1800.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.4f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.06f; p.noiseColor = 0.54f; p.noiseFilterCutoff = 1000.0f;
    });

    // Combines two unison voices (spread 0.2) with pwmEnabled and an LFO on toPulseWidth. Its
    // pulseWidth of 0.4 is the largest set in this file.
    atmosphere.add ("Shimmer Veil", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.4f; p.pwmEnabled = true;
        p.unisonVoices = 2; p.unisonSpread = 0.2f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.72f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 6400.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.2f; p.lfoDepth = 0.14f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.2f; p.chorusDepth = 0.4f; p.chorusMix = 0.24f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.26f; p.reverbMix = 0.3f;
    });

    // Holds the highest resonance (0.8) and filterDrive (1.8) in this file, both on the ladder
    // model at slope24dB. It switches on no effect.
    atmosphere.add ("Rust Atmos", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 1.2f; p.decay = 1.1f; p.sustain = 0.6f; p.release = 2.6f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2200.0f; p.resonance = 0.8f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.56f; p.noiseFilterCutoff = 1800.0f;
    });

    // Its LFO rate of 0.05 is the slowest here. Its filterEnvAmount of 0.3 ties with Cosmic Swell
    // for the largest. It sets slope24dB but leaves filterModel as received.
    atmosphere.add ("Slow Ice Sweep", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 1.8f; p.decay = 1.3f; p.sustain = 0.74f; p.release = 3.4f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3000.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
        p.lfoRate = 0.05f; p.lfoDepth = 0.24f; p.lfoTarget = toCutoff;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.24f; p.reverbMix = 0.26f;
    });

    atmosphere.add ("Hollow Bloom", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.66f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 3200.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.14f; p.chorusDepth = 0.34f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.4f; p.reverbMix = 0.24f;
    });

    // Has the largest reverbSize (0.96) and reverbMix (0.32) in this file. It assigns waveType
    // only, so the second oscillator keeps its received waveform, and it sets unisonVoices to 2
    // with spread 0.24.
    atmosphere.add ("Vast Ceiling", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.24f;
        p.attack = 1.6f; p.decay = 1.2f; p.sustain = 0.8f; p.release = 3.6f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 4200.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.reverbEnabled = true; p.reverbSize = 0.96f; p.reverbDamp = 0.32f; p.reverbMix = 0.32f;
    });

    atmosphere.add ("Static Aurora", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 1.2f; p.decay = 1.1f; p.sustain = 0.72f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 5000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.8f; p.noiseFilterCutoff = 4800.0f;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.88f; p.reverbDamp = 0.3f; p.reverbMix = 0.26f;
    });

    // Has the lowest noiseFilterCutoff (900), the highest pinkNoiseMix (0.08) and the smallest
    // osc2Detune (2) in this file. It switches on no effect.
    atmosphere.add ("Sub Fog", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 2.0f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.84f; p.release = 3.2f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 1400.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.08f; p.noiseColor = 0.52f; p.noiseFilterCutoff = 900.0f;
    });

    // The fifth preset here to pair pwmEnabled with an LFO on toPulseWidth, using pulseWidth 0.3
    // and LFO depth 0.18. It assigns only osc2WaveType, so the first oscillator keeps its received
    // waveform.
    atmosphere.add ("Distant Signal", [] (Preset& p)
    {
        p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.3f; p.pwmEnabled = true;
        p.attack = 0.7f; p.decay = 0.9f; p.sustain = 0.54f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 3800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.lfoRate = 0.12f; p.lfoDepth = 0.18f; p.lfoTarget = toPulseWidth;
        p.delayEnabled = true; p.delayTime = 0.42f; p.delayFeedback = 0.26f; p.delayMix = 0.16f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.34f; p.reverbMix = 0.24f;
    });

    // Shares the largest osc2Detune (8) and, with Cosmic Swell, the highest oscMix (0.45) in this
    // file.
    atmosphere.add ("Grey Swarm", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.45f; p.osc2Detune = 8.0f;
        p.attack = 0.8f; p.decay = 1.0f; p.sustain = 0.7f; p.release = 2.2f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 2600.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.3f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2200.0f;
    });

    atmosphere.add ("Sky Fragments", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 0.3f; p.decay = 0.8f; p.sustain = 0.34f; p.release = 2.0f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 6000.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.24f; p.chorusDepth = 0.36f; p.chorusMix = 0.18f;
        p.delayEnabled = true; p.delayTime = 0.3f; p.delayFeedback = 0.26f; p.delayMix = 0.16f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.28f; p.reverbMix = 0.24f;
    });

    // Reverb is its only effect. Its reverbSize of 0.95 is second only to Vast Ceiling.
    atmosphere.add ("Outer Chamber", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.7f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3600.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.reverbEnabled = true; p.reverbSize = 0.95f; p.reverbDamp = 0.4f; p.reverbMix = 0.3f;
    });

    atmosphere.add ("Falling Dust", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 0.4f; p.decay = 0.9f; p.sustain = 0.44f; p.release = 2.4f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 4400.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.7f; p.noiseFilterCutoff = 3800.0f;
        p.delayEnabled = true; p.delayTime = 0.34f; p.delayFeedback = 0.24f; p.delayMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.38f; p.reverbMix = 0.22f;
    });

    // The last add call here: a ladder, slope24dB, reverb-only preset. Like several others, it
    // assigns osc2WaveType but not waveType.
    atmosphere.add ("Final Atmos", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 1.2f; p.decay = 1.1f; p.sustain = 0.72f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.4f; p.reverbMix = 0.26f;
    });
}
} // namespace ombrel::factory
