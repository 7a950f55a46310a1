/*
 * Builds the experimental category on the CategoryBuilder it receives, with one add call per
 * sound, each passing a name and a lambda that captures nothing and writes into the Preset
 * reference. Fields a lambda skips keep the value the Preset arrived with; Bent Circuit's attack
 * and Shattered Choir's chorusDepth both depend on that. Compared with the drones, attacks here
 * are far shorter (down to 0.002) and velocity amounts larger (velocityToAmp up to 0.2,
 * velocityToFilter up to 0.22).
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Experimental: unusual envelopes, pulse-width and cutoff motion, resonant ladders and echoes.
void addExperimentalPresets (CategoryBuilder& experimental)
{
    // Broken Prism has a 0.01 attack and velocity amounts of 0.2 on both targets. It sets no
    // filterModel, so a filterEnvAmount of 0.4 drives whatever filter type was inherited.
    experimental.add ("Broken Prism", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 8.0f;
        p.attack = 0.01f; p.decay = 0.4f; p.sustain = 0.3f; p.release = 0.8f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.2f;
        p.cutoff = 5600.0f; p.resonance = 0.7f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.8f;
        p.delayEnabled = true; p.delayTime = 0.18f; p.delayFeedback = 0.3f; p.delayMix = 0.16f;
        p.reverbEnabled = true; p.reverbSize = 0.74f; p.reverbDamp = 0.3f; p.reverbMix = 0.2f;
    });

    // Radio Glass leaves waveType and every reverb field unassigned; delay is its only effect set
    // here.
    experimental.add ("Radio Glass", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 7.0f;
        p.attack = 0.02f; p.decay = 0.5f; p.sustain = 0.4f; p.release = 1.0f;
        p.velocityToAmp = 0.16f; p.velocityToFilter = 0.16f;
        p.cutoff = 7800.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 0.5f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.02f; p.noiseColor = 0.76f; p.noiseFilterCutoff = 3000.0f;
        p.delayEnabled = true; p.delayTime = 0.26f; p.delayFeedback = 0.22f; p.delayMix = 0.12f;
    });

    // Bent Circuit's resonance of 1.1 is the highest in either file. Bent Circuit is also the only
    // ladder preset that leaves filterSlope as received.
    experimental.add ("Bent Circuit", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = pulse; p.oscMix = 0.4f; p.osc2Detune = 6.0f;
        p.pulseWidth = 0.26f; p.pwmEnabled = true;
        // attack is not assigned. This is the only preset in either file without one, so the
        // incoming Preset's attack applies.
        p.decay = 0.3f; p.sustain = 0.5f; p.release = 0.4f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.18f;
        p.cutoff = 2600.0f; p.resonance = 1.1f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.6f; p.filterModel = ladder;
        p.lfoRate = 0.34f; p.lfoDepth = 0.24f; p.lfoTarget = toPulseWidth;
    });

    // Alien Reed uses pulse on oscillator 1 at width 0.3, with the LFO sweeping pulse width at
    // rate 0.22 and depth 0.18.
    experimental.add ("Alien Reed", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.3f; p.pwmEnabled = true;
        p.attack = 0.06f; p.decay = 0.6f; p.sustain = 0.6f; p.release = 0.6f;
        p.velocityToAmp = 0.18f; p.velocityToFilter = 0.16f;
        p.cutoff = 2400.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.2f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.22f; p.lfoDepth = 0.18f; p.lfoTarget = toPulseWidth;
        p.reverbEnabled = true; p.reverbSize = 0.6f; p.reverbDamp = 0.4f; p.reverbMix = 0.14f;
    });

    // Shattered Choir sets chorusRate and chorusMix but not chorusDepth, which stays as received.
    // Its unisonSpread of 0.34 and chorusRate of 0.3 are the largest in either file.
    experimental.add ("Shattered Choir", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 8.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.34f;
        p.attack = 0.6f; p.decay = 0.8f; p.sustain = 0.6f; p.release = 1.6f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 3800.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.chorusEnabled = true; p.chorusRate = 0.3f; p.chorusMix = 0.26f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.38f; p.reverbMix = 0.26f;
    });

    // Neon Insects puts pulse on both oscillators. Its sustain of 0.1 is the lowest here, and its
    // filterEnvAmount of 0.6 and velocityToFilter of 0.22 are the highest in either file.
    experimental.add ("Neon Insects", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 8.0f;
        p.pulseWidth = 0.24f; p.pwmEnabled = true;
        p.attack = 0.004f; p.decay = 0.18f; p.sustain = 0.1f; p.release = 0.2f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.22f;
        p.cutoff = 6400.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.6f; p.filterKeyTrack = 0.2f;
        p.filterDrive = 1.0f;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.02f; p.noiseColor = 0.8f; p.noiseFilterCutoff = 4800.0f;
        p.lfoRate = 0.3f; p.lfoDepth = 0.22f; p.lfoTarget = toPulseWidth;
        p.delayEnabled = true; p.delayTime = 0.14f; p.delayFeedback = 0.24f; p.delayMix = 0.12f;
    });

    // Submarine Lights leaves waveType and reverbDamp unassigned. Its LFO moves cutoff rather than
    // pulse width.
    experimental.add ("Submarine Lights", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.attack = 0.5f; p.decay = 0.8f; p.sustain = 0.6f; p.release = 1.8f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 1800.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.18f; p.lfoDepth = 0.2f; p.lfoTarget = toCutoff;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbMix = 0.22f;
    });

    // Hollow Sparks sets slope24dB without a filterModel. It pairs a 0.003 attack with a 0.5
    // filterEnvAmount.
    experimental.add ("Hollow Sparks", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 0.003f; p.decay = 0.26f; p.sustain = 0.2f; p.release = 0.6f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.2f;
        p.cutoff = 5000.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.5f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.7f; p.filterSlope = slope24dB;
        p.delayEnabled = true; p.delayTime = 0.2f; p.delayFeedback = 0.24f; p.delayMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.66f; p.reverbDamp = 0.3f; p.reverbMix = 0.16f;
    });

    // Warped Vessel's oscMix of 0.14 is the lowest in either file.
    experimental.add ("Warped Vessel", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = pulse; p.oscMix = 0.14f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.34f; p.pwmEnabled = true;
        p.attack = 0.3f; p.decay = 0.7f; p.sustain = 0.44f; p.release = 1.0f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.14f;
        p.cutoff = 3000.0f; p.resonance = 0.46f; p.filterEnvAmount = 0.26f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.92f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.12f; p.lfoDepth = 0.18f; p.lfoTarget = toPulseWidth;
        p.delayEnabled = true; p.delayTime = 0.28f; p.delayFeedback = 0.18f; p.delayMix = 0.08f;
        p.reverbEnabled = true; p.reverbSize = 0.68f; p.reverbDamp = 0.34f; p.reverbMix = 0.14f;
    });

    // Dust Modem sets no reverb, delay, chorus or LFO fields, so all of those stay as received.
    // Its release is 0.3.
    experimental.add ("Dust Modem", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 7.0f;
        p.attack = 0.01f; p.decay = 0.3f; p.sustain = 0.4f; p.release = 0.3f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.14f;
        p.cutoff = 3200.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.4f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 1.5f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2400.0f;
    });

    // Grey Matter Pad has the longest attack in this category, at 1.1. It is the only experimental
    // preset that combines chorus with pulse-width LFO motion.
    experimental.add ("Grey Matter Pad", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.36f; p.pwmEnabled = true;
        p.attack = 1.1f; p.decay = 0.9f; p.sustain = 0.72f; p.release = 1.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 2800.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.1f; p.lfoDepth = 0.16f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.14f; p.chorusDepth = 0.36f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.42f; p.reverbMix = 0.22f;
    });

    // Fracture Tone's 0.002 attack is the shortest in either file. Its filterDrive of 1.6 ties
    // Bent Circuit's for the highest, and its delayFeedback of 0.1 is the lowest anywhere.
    experimental.add ("Fracture Tone", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.4f; p.osc2Detune = 8.0f;
        p.attack = 0.002f; p.decay = 0.22f; p.sustain = 0.3f; p.release = 0.3f;
        p.velocityToAmp = 0.2f; p.velocityToFilter = 0.2f;
        p.cutoff = 3200.0f; p.resonance = 1.0f; p.filterEnvAmount = 0.45f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 1.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.delayEnabled = true; p.delayTime = 0.16f; p.delayFeedback = 0.1f; p.delayMix = 0.1f;
    });

    // Crooked Air sets slope24dB without a filterModel. Its LFO moves cutoff at rate 0.26 and
    // depth 0.2.
    experimental.add ("Crooked Air", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 0.4f; p.decay = 0.7f; p.sustain = 0.5f; p.release = 1.4f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 3600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.7f; p.noiseFilterCutoff = 3400.0f;
        p.lfoRate = 0.26f; p.lfoDepth = 0.2f; p.lfoTarget = toCutoff;
        p.reverbEnabled = true; p.reverbSize = 0.78f; p.reverbDamp = 0.36f; p.reverbMix = 0.2f;
    });

    // Final Experiment uses square on both oscillators, detuned by 6.0. It sets slope24dB without
    // naming a filterModel.
    experimental.add ("Final Experiment", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 6.0f;
        p.attack = 0.2f; p.decay = 0.6f; p.sustain = 0.5f; p.release = 1.2f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.14f;
        p.cutoff = 4400.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.3f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.9f; p.filterSlope = slope24dB;
        p.delayEnabled = true; p.delayTime = 0.32f; p.delayFeedback = 0.26f; p.delayMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.8f; p.reverbDamp = 0.34f; p.reverbMix = 0.2f;
    });
}
} // namespace ombrel::factory
