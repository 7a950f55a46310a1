/*
 * Fills a CategoryBuilder with pad presets. addPadPresets makes one add call per preset and passes
 * it a display name and a lambda with no captures. Each lambda writes the fields its sound needs
 * into the Preset reference it receives. Any field a lambda leaves out keeps whatever value the
 * Preset already holds when the lambda runs, so a pad that skips the first waveform, the reverb
 * damping or the filter model depends on that incoming state. Every pad here assigns the four
 * envelope stages, both velocity amounts, oscMix, osc2Detune and the cutoff, resonance, envelope
 * amount, key-track and drive of the filter.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Pads: slow attacks and long releases, soft filters, unison, slow LFO movement, chorus and reverb.
void addPadPresets (CategoryBuilder& pad)
{
    // Warm Horizon uses a saw with three unison voices at spread 0.18, fed into a 24dB ladder
    // filter with chorus and reverb. Its release of 2.4 is three times its attack of 0.8, the
    // long-tail shape the header comment describes.
    pad.add ("Warm Horizon", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.18f;
        p.attack = 0.8f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.4f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 2800.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.15f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.78f; p.reverbDamp = 0.4f; p.reverbMix = 0.2f;
    });

    // Glass Bloom assigns no unison, filterModel or filterSlope, so those come from the incoming
    // Preset. It assigns no chorus fields either, so chorusEnabled is whatever the Preset carried
    // in, while delay and reverb are switched on here.
    pad.add ("Glass Bloom", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 2.0f;
        p.attack = 0.45f; p.decay = 0.7f; p.sustain = 0.75f; p.release = 1.6f;
        p.velocityToAmp = 0.14f; p.velocityToFilter = 0.12f;
        p.cutoff = 5200.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.2f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.delayEnabled = true; p.delayTime = 0.32f; p.delayFeedback = 0.2f; p.delayMix = 0.1f;
        p.reverbEnabled = true; p.reverbSize = 0.7f; p.reverbDamp = 0.3f; p.reverbMix = 0.2f;
    });

    // Velvet Air assigns no reverb fields, so reverb state is inherited. Its small pink noise
    // layer (mix 0.04) has a noiseFilterCutoff of 2600, just above the main cutoff of 2400.
    pad.add ("Velvet Air", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.2f; p.osc2Detune = 3.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.12f;
        p.attack = 1.2f; p.decay = 1.1f; p.sustain = 0.82f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 2400.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.5f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.04f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2600.0f;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.24f; p.chorusMix = 0.16f;
    });

    // Slow Aurora's attack of 2.0 ties with Endless Fade for the slowest in this file. lfo2Rate
    // and lfo2Depth are set here but lfo2Target is not, so the second LFO keeps whatever target
    // the incoming Preset gives it.
    pad.add ("Slow Aurora", [] (Preset& p)
    {
        p.waveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.32f; p.pwmEnabled = true;
        p.unisonVoices = 3; p.unisonSpread = 0.2f;
        p.attack = 2.0f; p.decay = 1.2f; p.sustain = 0.82f; p.release = 3.2f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3000.0f; p.resonance = 0.2f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        // The first LFO at rate 0.08 moves pulse width, paired with the pulse waveform, pulseWidth
        // 0.32 and pwmEnabled set just above.
        p.lfoRate = 0.08f; p.lfoDepth = 0.12f; p.lfoTarget = toPulseWidth;
        p.lfo2Rate = 0.05f; p.lfo2Depth = 0.04f;
        p.chorusEnabled = true; p.chorusRate = 0.08f; p.chorusDepth = 0.3f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.38f; p.reverbMix = 0.24f;
    });

    // Nocturne Pad sets osc2WaveType but not waveType, so the first oscillator's waveform is
    // inherited from the incoming Preset.
    pad.add ("Nocturne Pad", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.2f; p.osc2Detune = 3.0f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.78f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 2200.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        // With no pulse waveform set up, this LFO targets cutoff instead, at rate 0.1 and depth
        // 0.12.
        p.lfoRate = 0.1f; p.lfoDepth = 0.12f; p.lfoTarget = toCutoff;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.26f; p.chorusMix = 0.16f;
        // Reverb is enabled here without a reverbDamp value, so damping stays as it arrived.
        p.reverbEnabled = true; p.reverbSize = 0.8f; p.reverbMix = 0.22f;
    });

    // Cathedral Wash has the largest reverbSize in the file (0.96). Its release of 3.6 ties with
    // Endless Fade for the longest. It sets a 24dB filterSlope without choosing a filterModel,
    // which leaves the model as it arrived.
    pad.add ("Cathedral Wash", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 5.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.22f;
        p.attack = 1.6f; p.decay = 1.3f; p.sustain = 0.85f; p.release = 3.6f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.04f;
        p.cutoff = 3400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.96f; p.reverbDamp = 0.3f; p.reverbMix = 0.32f;
    });

    pad.add ("Soft PWM Clouds", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.4f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.38f; p.pwmEnabled = true;
        p.unisonVoices = 2; p.unisonSpread = 0.14f;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.4f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 3200.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.lfoRate = 0.18f; p.lfoDepth = 0.2f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.14f; p.chorusDepth = 0.32f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.74f; p.reverbDamp = 0.42f; p.reverbMix = 0.2f;
    });

    // Faded Memory's osc2Detune of 6.0 is the widest among pads, shared with Dusk Strings and
    // Cinema Floor. It stacks chorus, delay and reverb, but assigns no reverbDamp.
    pad.add ("Faded Memory", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 1.3f; p.decay = 1.2f; p.sustain = 0.75f; p.release = 3.0f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 2000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.35f; p.chorusMix = 0.2f;
        p.delayEnabled = true; p.delayTime = 0.42f; p.delayFeedback = 0.26f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.76f; p.reverbMix = 0.2f;
    });

    // Silver Sky has the highest pad cutoff, 6000. Its key-track of 0.18 is the top value, shared
    // with Glass Bloom and Frost Pad. Filter model and slope are left unassigned.
    pad.add ("Silver Sky", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.16f;
        p.attack = 0.7f; p.decay = 0.9f; p.sustain = 0.8f; p.release = 2.2f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 6000.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.2f; p.chorusDepth = 0.28f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.8f; p.reverbDamp = 0.26f; p.reverbMix = 0.22f;
    });

    // Analog Veil enables chorus but assigns no reverb fields. Its ladder drive of 0.9 is among
    // the heavier pad settings, with only Warm Tape Pad (1.0) and Quiet Heat (1.1) above it.
    pad.add ("Analog Veil", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.36f; p.pwmEnabled = true;
        p.unisonVoices = 3; p.unisonSpread = 0.2f;
        p.attack = 0.8f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.2f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 2600.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.15f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.22f; p.lfoDepth = 0.16f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.16f; p.chorusDepth = 0.35f; p.chorusMix = 0.2f;
    });

    // Polar Drift, like Slow Aurora, sets lfo2Rate 0.11 and lfo2Depth 0.06 without an lfo2Target.
    // Its chorusRate of 0.06 is the slowest chorus rate among the pads.
    pad.add ("Polar Drift", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.34f; p.pwmEnabled = true;
        p.unisonVoices = 2; p.unisonSpread = 0.18f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.8f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3800.0f; p.resonance = 0.22f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.1f; p.lfoDepth = 0.1f; p.lfoTarget = toPulseWidth;
        p.lfo2Rate = 0.11f; p.lfo2Depth = 0.06f;
        p.chorusEnabled = true; p.chorusRate = 0.06f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.88f; p.reverbDamp = 0.3f; p.reverbMix = 0.24f;
    });

    // Hollow Choir has the highest pad resonance, 0.5. Its pink noise layer (0.03) is filtered at
    // 2200, below the 2600 main cutoff. filterSlope is set to 24dB but filterModel is not.
    pad.add ("Hollow Choir", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.2f;
        p.attack = 1.1f; p.decay = 1.1f; p.sustain = 0.82f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 2600.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.03f; p.noiseColor = 0.56f; p.noiseFilterCutoff = 2200.0f;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.38f; p.chorusMix = 0.22f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.44f; p.reverbMix = 0.24f;
    });

    // Ocean Glass, like Nocturne Pad, sets only osc2WaveType, so the first waveform is inherited.
    // A slow 0.07 LFO moves the cutoff, and delay and reverb are both on while no chorus fields
    // are assigned.
    pad.add ("Ocean Glass", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.4f; p.osc2Detune = 2.0f;
        p.attack = 1.2f; p.decay = 1.0f; p.sustain = 0.76f; p.release = 3.0f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 4600.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.07f; p.lfoDepth = 0.14f; p.lfoTarget = toCutoff;
        p.delayEnabled = true; p.delayTime = 0.38f; p.delayFeedback = 0.24f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.3f; p.reverbMix = 0.24f;
    });

    // Dusk Strings has the largest pad oscMix, 0.45. It pairs a 0.42-width pulse on the first
    // oscillator with saw on the second, across three unison voices at spread 0.24.
    pad.add ("Dusk Strings", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = saw; p.oscMix = 0.45f; p.osc2Detune = 6.0f;
        p.pulseWidth = 0.42f; p.pwmEnabled = true;
        p.unisonVoices = 3; p.unisonSpread = 0.24f;
        p.attack = 0.7f; p.decay = 0.9f; p.sustain = 0.84f; p.release = 2.0f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.1f;
        p.cutoff = 3000.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.14f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.16f; p.lfoDepth = 0.12f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.18f; p.chorusDepth = 0.4f; p.chorusMix = 0.22f;
        p.reverbEnabled = true; p.reverbSize = 0.72f; p.reverbDamp = 0.44f; p.reverbMix = 0.18f;
    });

    // Nebula Choir assigns no LFO fields, so any LFO settings carried in the Preset stay as they
    // were. Its reverb uses size 0.92 and mix 0.28.
    pad.add ("Nebula Choir", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.2f;
        p.attack = 1.5f; p.decay = 1.2f; p.sustain = 0.8f; p.release = 3.2f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.08f; p.chorusDepth = 0.35f; p.chorusMix = 0.22f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.36f; p.reverbMix = 0.28f;
    });

    // Blue Embers has the lowest pad cutoff, 1800, driven at 0.9 into a 24dB ladder. It inherits
    // both waveType and reverbDamp from the incoming Preset.
    pad.add ("Blue Embers", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.78f; p.release = 2.4f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 1800.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.25f; p.chorusMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.7f; p.reverbMix = 0.18f;
    });

    // Dreamstate enables chorus, delay (time 0.4, feedback 0.22) and reverb together, over a
    // triangle with two unison voices at spread 0.14.
    pad.add ("Dreamstate", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.14f;
        p.attack = 1.0f; p.decay = 1.1f; p.sustain = 0.8f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 3600.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.delayEnabled = true; p.delayTime = 0.4f; p.delayFeedback = 0.22f; p.delayMix = 0.1f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.34f; p.reverbMix = 0.22f;
    });

    // Cloudline pairs attack 1.2 with sustain 0.84 and release 2.6. It uses chorus and reverb and
    // assigns no delay fields.
    pad.add ("Cloudline", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.12f;
        p.attack = 1.2f; p.decay = 1.0f; p.sustain = 0.84f; p.release = 2.6f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3000.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.3f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.4f; p.reverbMix = 0.22f;
    });

    // Frost Pad mixes white noise (0.03) and pink noise (0.01), with the highest noiseColor among
    // pads (0.74) and a noise cutoff of 4800. It assigns no chorus fields and inherits waveType.
    pad.add ("Frost Pad", [] (Preset& p)
    {
        p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.6f; p.decay = 0.8f; p.sustain = 0.76f; p.release = 2.0f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.1f;
        p.cutoff = 5600.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.5f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.01f; p.noiseColor = 0.74f; p.noiseFilterCutoff = 4800.0f;
        p.reverbEnabled = true; p.reverbSize = 0.78f; p.reverbDamp = 0.22f; p.reverbMix = 0.2f;
    });

    // Warm Tape Pad's LFO rate of 0.05 ties with Slow Current for the slowest. Its chorusDepth of
    // 0.42 is the deepest among pads. It assigns no reverb fields.
    pad.add ("Warm Tape Pad", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.4f; p.pwmEnabled = true;
        p.unisonVoices = 2; p.unisonSpread = 0.18f;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.2f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 2200.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.05f; p.lfoDepth = 0.05f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.08f; p.chorusDepth = 0.42f; p.chorusMix = 0.22f;
    });

    // Cinema Floor has the widest unison spread, 0.26 across three voices. It sets osc2 to saw but
    // leaves waveType inherited.
    pad.add ("Cinema Floor", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.4f; p.osc2Detune = 6.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.26f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.85f; p.release = 3.4f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 2400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.3f; p.chorusMix = 0.16f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.42f; p.reverbMix = 0.26f;
    });

    // Soft Halo uses the narrowest pad unison spread, 0.1 over two saw voices. Its cutoff of 4200
    // keeps it brighter than most pads here.
    pad.add ("Soft Halo", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.4f; p.osc2Detune = 3.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.1f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.82f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 4200.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.14f; p.chorusDepth = 0.3f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.32f; p.reverbMix = 0.24f;
    });

    // Moon Chamber assigns no chorus, delay, LFO or unison fields. Its reverbSize of 0.94 and mix
    // of 0.3 carry the space, and waveType is inherited.
    pad.add ("Moon Chamber", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 1.2f; p.decay = 1.1f; p.sustain = 0.8f; p.release = 3.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2800.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.34f; p.reverbMix = 0.3f;
    });

    // Quiet Heat drives its 24dB ladder hardest of the pads, at 1.1 with a cutoff of 2000. It
    // enables chorus but assigns no reverb fields.
    pad.add ("Quiet Heat", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.2f; p.osc2Detune = 2.0f;
        p.attack = 0.8f; p.decay = 0.9f; p.sustain = 0.8f; p.release = 2.0f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 2000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 1.1f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.24f; p.chorusMix = 0.12f;
    });

    // Mirage Pad runs a cutoff LFO at rate 0.16 and depth 0.18 alongside chorus, delay and reverb.
    // It inherits waveType.
    pad.add ("Mirage Pad", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 1.1f; p.decay = 1.1f; p.sustain = 0.78f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 3200.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f;
        p.lfoRate = 0.16f; p.lfoDepth = 0.18f; p.lfoTarget = toCutoff;
        p.chorusEnabled = true; p.chorusRate = 0.2f; p.chorusDepth = 0.35f; p.chorusMix = 0.18f;
        p.delayEnabled = true; p.delayTime = 0.34f; p.delayFeedback = 0.24f; p.delayMix = 0.1f;
        p.reverbEnabled = true; p.reverbSize = 0.76f; p.reverbDamp = 0.38f; p.reverbMix = 0.2f;
    });

    // Golden Dust's pink noise mix of 0.05 is the largest noise level among pads, filtered at
    // 3400, above its 2600 main cutoff. It enables delay and reverb and assigns no chorus fields.
    pad.add ("Golden Dust", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.6f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 2600.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.05f; p.noiseColor = 0.66f; p.noiseFilterCutoff = 3400.0f;
        p.delayEnabled = true; p.delayTime = 0.28f; p.delayFeedback = 0.18f; p.delayMix = 0.08f;
        p.reverbEnabled = true; p.reverbSize = 0.8f; p.reverbDamp = 0.46f; p.reverbMix = 0.22f;
    });

    // Slow Current pairs attack 1.8 with a cutoff LFO at rate 0.05. Its depth of 0.2 ties with
    // Soft PWM Clouds for the deepest first-LFO depth among pads. It assigns no chorus fields.
    pad.add ("Slow Current", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 1.8f; p.decay = 1.3f; p.sustain = 0.8f; p.release = 3.2f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.05f; p.lfoDepth = 0.2f; p.lfoTarget = toCutoff;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.4f; p.reverbMix = 0.22f;
    });

    // Eternal Blue layers triangle and saw over three unison voices, with sustain 0.86, release
    // 3.4 and reverbSize 0.92.
    pad.add ("Eternal Blue", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.2f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.86f; p.release = 3.4f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2800.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.chorusEnabled = true; p.chorusRate = 0.08f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.36f; p.reverbMix = 0.28f;
    });

    // Afterlight has the longest pad delayTime, 0.46, at feedback 0.26. It inherits waveType while
    // setting osc2 to saw.
    pad.add ("Afterlight", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.14f;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 4400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.6f;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.delayEnabled = true; p.delayTime = 0.46f; p.delayFeedback = 0.26f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.3f; p.reverbMix = 0.22f;
    });

    // Aurora Field is the one pad that assigns lfo2Target. The first LFO moves pulse width while
    // the second (rate 0.08, depth 0.08) moves cutoff. Its resonance of 0.18 is the lowest in the
    // file.
    pad.add ("Aurora Field", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = saw; p.oscMix = 0.26f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.4f; p.pwmEnabled = true;
        p.unisonVoices = 3; p.unisonSpread = 0.16f;
        p.attack = 1.1f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.4f;
        p.velocityToAmp = 0.12f; p.velocityToFilter = 0.1f;
        p.cutoff = 3600.0f; p.resonance = 0.18f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.68f;
        p.lfoRate = 0.12f; p.lfoDepth = 0.14f; p.lfoTarget = toPulseWidth;
        p.lfo2Rate = 0.08f; p.lfo2Depth = 0.08f; p.lfo2Target = toCutoff;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.28f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.36f; p.reverbMix = 0.22f;
    });

    // Night Bloom uses the narrowest pad pulseWidth, 0.3, swept by a 0.14-rate LFO. Its reverbDamp
    // is 0.48.
    pad.add ("Night Bloom", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.3f; p.pwmEnabled = true;
        p.unisonVoices = 2; p.unisonSpread = 0.16f;
        p.attack = 1.0f; p.decay = 1.1f; p.sustain = 0.78f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.06f;
        p.cutoff = 2200.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.lfoRate = 0.14f; p.lfoDepth = 0.16f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.82f; p.reverbDamp = 0.48f; p.reverbMix = 0.22f;
    });

    // Soft Prism uses the widest pad pulseWidth, 0.44, on the second oscillator over a triangle.
    // It pairs this with a 0.2-rate pulse-width LFO.
    pad.add ("Soft Prism", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.44f; p.pwmEnabled = true;
        p.unisonVoices = 2; p.unisonSpread = 0.12f;
        p.attack = 0.7f; p.decay = 0.9f; p.sustain = 0.82f; p.release = 2.2f;
        p.velocityToAmp = 0.1f; p.velocityToFilter = 0.08f;
        p.cutoff = 4800.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.2f; p.lfoDepth = 0.14f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.16f; p.chorusDepth = 0.3f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.76f; p.reverbDamp = 0.3f; p.reverbMix = 0.2f;
    });

    // Bloom Chamber assigns no unison, chorus, delay or LFO fields. It relies on reverb at size
    // 0.94 and mix 0.3.
    pad.add ("Bloom Chamber", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 0.9f; p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.8f;
        p.velocityToAmp = 0.08f; p.velocityToFilter = 0.08f;
        p.cutoff = 3800.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.28f; p.reverbMix = 0.3f;
    });

    // Deep Lumen has the highest pad sustain (0.88) and the highest reverbDamp (0.52). Its decay
    // of 1.4 ties with Endless Fade. It inherits waveType.
    pad.add ("Deep Lumen", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 1.3f; p.decay = 1.4f; p.sustain = 0.88f; p.release = 3.2f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2000.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.88f; p.reverbDamp = 0.52f; p.reverbMix = 0.24f;
    });

    // Sky Blanket adds white (0.01) and pink (0.03) noise with a noise cutoff of 4200, just above
    // its 4000 main cutoff, under three saw voices.
    pad.add ("Sky Blanket", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.unisonVoices = 3; p.unisonSpread = 0.22f;
        p.attack = 1.5f; p.decay = 1.2f; p.sustain = 0.84f; p.release = 3.4f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 4000.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.6f;
        p.whiteNoiseMix = 0.01f; p.pinkNoiseMix = 0.03f; p.noiseColor = 0.7f; p.noiseFilterCutoff = 4200.0f;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.32f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.3f; p.reverbMix = 0.26f;
    });

    // Endless Fade has the lowest pad sustain, 0.7, and the highest delay feedback, 0.28. These
    // sit alongside its attack of 2.0 and release of 3.6. It sets a 24dB slope without a
    // filterModel.
    pad.add ("Endless Fade", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 2.0f; p.decay = 1.4f; p.sustain = 0.7f; p.release = 3.6f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.04f;
        p.cutoff = 3000.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.6f; p.filterSlope = slope24dB;
        p.delayEnabled = true; p.delayTime = 0.44f; p.delayFeedback = 0.28f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.4f; p.reverbMix = 0.3f;
    });
}
} // namespace ombrel::factory
