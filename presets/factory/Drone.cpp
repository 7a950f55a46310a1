/*
 * Builds the drone category by calling add on the given CategoryBuilder once per sound, passing a
 * name and a lambda that captures nothing and writes parameters into the Preset it is handed. A
 * lambda assigns only the fields it names. Every other field keeps whatever value the Preset
 * arrived with, so entries that skip waveType, osc2WaveType, reverbDamp or the effect flags depend
 * on that incoming state. The function returns nothing, and no values are shared between entries.
 */
#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel::factory
{
// Drones: the slowest envelopes, high sustain, long releases and large reverbs.
void addDronePresets (CategoryBuilder& drone)
{
    // Endless Horizon leaves waveType unassigned, so oscillator 1 keeps its incoming shape and
    // only osc2 is set, to triangle. Its osc2Detune of 1.0 is the smallest in this category, where
    // detune runs up to 8.0 in Tension Field.
    drone.add ("Endless Horizon", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.22f; p.osc2Detune = 1.0f;
        // This is one of three drones that set unison. Celestial Hum uses 3 voices, and this entry
        // and Distant Ice Choir use 2.
        p.unisonVoices = 2; p.unisonSpread = 0.08f;
        // Across the drones, attack runs from 0.9 (Soft Machinery) to 2.4 (Slow Aurora) and
        // release from 2.0 to 4.0. This entry's 2.2 attack and 3.8 release sit near the top of
        // both ranges.
        p.attack = 2.2f; p.decay = 1.4f; p.sustain = 0.88f; p.release = 3.8f;
        // Both velocity amounts are 0.04 in every drone except Soft Machinery and Voltage Rain,
        // which use 0.06.
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 4200.0f; p.resonance = 0.12f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.36f;
        p.chorusEnabled = true; p.chorusRate = 0.06f; p.chorusDepth = 0.16f; p.chorusMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.32f; p.reverbMix = 0.28f;
    });

    // Dark Undercurrent assigns no reverb, delay or chorus fields, so those effects stay as
    // received. Tension Field and Soft Machinery are written the same way.
    drone.add ("Dark Undercurrent", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 1.6f; p.decay = 1.2f; p.sustain = 0.86f; p.release = 3.2f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1000.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.08f;
        // Every drone that selects the ladder model also sets slope24dB. In Experimental.cpp, Bent
        // Circuit is the exception.
        p.filterDrive = 1.2f; p.filterModel = ladder; p.filterSlope = slope24dB;
        // Only pinkNoiseMix is set, so whiteNoiseMix keeps its incoming value. Ancient Air and
        // Basement Sky follow the same pattern.
        p.pinkNoiseMix = 0.06f; p.noiseColor = 0.54f; p.noiseFilterCutoff = 1100.0f;
    });

    // Frostline sets waveType but not osc2WaveType, so the second oscillator's shape is inherited.
    // Its two noise layers are equal, at 0.03 white and 0.03 pink.
    drone.add ("Frostline", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.8f; p.release = 3.4f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 6400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.4f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.03f; p.noiseColor = 0.78f; p.noiseFilterCutoff = 4600.0f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.22f; p.reverbMix = 0.26f;
    });

    // Dust Cathedral's reverbSize of 0.96 ties Moon Chamber's for the largest drone reverb. Its
    // reverbMix of 0.32 ties Moon Chamber's as the highest mix.
    drone.add ("Dust Cathedral", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 2.0f; p.decay = 1.4f; p.sustain = 0.84f; p.release = 3.8f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2600.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.62f; p.noiseFilterCutoff = 2600.0f;
        p.reverbEnabled = true; p.reverbSize = 0.96f; p.reverbDamp = 0.42f; p.reverbMix = 0.32f;
    });

    // Slow Aurora has the longest attack (2.4) and release (4.0) of all drones. It uses pulse on
    // oscillator 1 with width 0.36.
    drone.add ("Slow Aurora", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        // Every preset in both files that sets pwmEnabled also points lfoTarget at toPulseWidth.
        p.pulseWidth = 0.36f; p.pwmEnabled = true;
        p.attack = 2.4f; p.decay = 1.6f; p.sustain = 0.86f; p.release = 4.0f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 3400.0f; p.resonance = 0.2f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.06f; p.lfoDepth = 0.1f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.05f; p.chorusDepth = 0.24f; p.chorusMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.34f; p.reverbMix = 0.28f;
    });

    // Polar Wind shares its attack, decay and release (1.8, 1.3, 3.6) with Ambient Ashes, but it
    // sets no delay fields.
    drone.add ("Polar Wind", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 4.0f;
        p.attack = 1.8f; p.decay = 1.3f; p.sustain = 0.8f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2200.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.06f; p.noiseColor = 0.74f; p.noiseFilterCutoff = 3000.0f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.3f; p.reverbMix = 0.26f;
    });

    // Low Orbit is one of two drones whose delay and reverb are both enabled while chorus is left
    // as received. Sunken Light is the other.
    drone.add ("Low Orbit", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 1.6f; p.decay = 1.2f; p.sustain = 0.9f; p.release = 3.4f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1400.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        // This LFO targets toCutoff rather than pulse width. Only this entry and Tension Field do
        // so among the drones.
        p.lfoRate = 0.06f; p.lfoDepth = 0.16f; p.lfoTarget = toCutoff;
        p.delayEnabled = true; p.delayTime = 0.44f; p.delayFeedback = 0.24f; p.delayMix = 0.1f;
        // reverbDamp is not assigned, so damping comes from the incoming Preset. Broken Airshaft
        // and Sunken Light also omit it.
        p.reverbEnabled = true; p.reverbSize = 0.88f; p.reverbMix = 0.22f;
    });

    // Glass Sea's oscMix of 0.4 is the highest among drones, whose values range from 0.22 (Endless
    // Horizon) up to 0.4. Glass Sea and Sky Vessel are the only drones that enable chorus, delay
    // and reverb together.
    drone.add ("Glass Sea", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.4f; p.osc2Detune = 3.0f;
        p.attack = 1.2f; p.decay = 1.1f; p.sustain = 0.82f; p.release = 3.2f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 7200.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.18f;
        p.filterDrive = 0.4f;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.3f; p.chorusMix = 0.16f;
        p.delayEnabled = true; p.delayTime = 0.36f; p.delayFeedback = 0.22f; p.delayMix = 0.1f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.24f; p.reverbMix = 0.26f;
    });

    // Tension Field holds three drone maximums: resonance 0.9, filterDrive 1.6 and osc2Detune 8.0.
    // It sets no effect fields, so reverb, delay and chorus stay as received.
    drone.add ("Tension Field", [] (Preset& p)
    {
        p.waveType = saw; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 8.0f;
        p.attack = 1.2f; p.decay = 1.0f; p.sustain = 0.78f; p.release = 2.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1800.0f; p.resonance = 0.9f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 1.6f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.58f; p.noiseFilterCutoff = 1500.0f;
        // An lfoRate of 0.18 is the fastest LFO among the drones, which otherwise range from 0.06
        // to 0.12.
        p.lfoRate = 0.18f; p.lfoDepth = 0.14f; p.lfoTarget = toCutoff;
    });

    // Ancient Air assigns neither filterModel nor filterSlope, so its filter type and slope depend
    // entirely on the incoming Preset. osc2WaveType is also left unassigned.
    drone.add ("Ancient Air", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 2.0f;
        p.attack = 1.8f; p.decay = 1.2f; p.sustain = 0.84f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 3000.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.5f;
        p.pinkNoiseMix = 0.06f; p.noiseColor = 0.7f; p.noiseFilterCutoff = 3200.0f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.38f; p.reverbMix = 0.28f;
    });

    // Moon Chamber sets slope24dB without naming a filterModel, so the slope is paired with
    // whichever model the Preset arrived with.
    drone.add ("Moon Chamber", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.attack = 2.0f; p.decay = 1.4f; p.sustain = 0.88f; p.release = 3.8f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2400.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.5f; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.96f; p.reverbDamp = 0.3f; p.reverbMix = 0.32f;
    });

    // Celestial Hum uses the most unison voices among drones: 3 voices at spread 0.14. It also
    // combines pulse-width LFO motion with chorus.
    drone.add ("Celestial Hum", [] (Preset& p)
    {
        p.waveType = pulse; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.pulseWidth = 0.38f; p.pwmEnabled = true;
        p.unisonVoices = 3; p.unisonSpread = 0.14f;
        p.attack = 1.6f; p.decay = 1.3f; p.sustain = 0.88f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 4600.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.1f; p.lfoDepth = 0.12f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.08f; p.chorusDepth = 0.26f; p.chorusMix = 0.16f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.3f; p.reverbMix = 0.26f;
    });

    // Broken Airshaft has a shorter envelope than most drones (attack 1.0, release 2.4) and a
    // sustain of 0.66. Only Voltage Rain goes lower, at 0.62. reverbDamp is left unassigned.
    drone.add ("Broken Airshaft", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 7.0f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.66f; p.release = 2.4f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2000.0f; p.resonance = 0.6f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 1.2f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2000.0f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbMix = 0.22f;
    });

    // Melted Light's chorusDepth of 0.36 is the deepest among drones. Its chorusMix of 0.2 ties
    // Distant Ice Choir's for the highest mix.
    drone.add ("Melted Light", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.8f; p.release = 3.4f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 5200.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.12f; p.chorusDepth = 0.36f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.32f; p.reverbMix = 0.28f;
    });

    // Basement Sky's reverbSize of 0.84 is the smallest drone reverb. Its reverbDamp of 0.56 is
    // second only to Abyss Bloom's 0.58.
    drone.add ("Basement Sky", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.25f; p.osc2Detune = 3.0f;
        p.attack = 1.6f; p.decay = 1.2f; p.sustain = 0.82f; p.release = 3.2f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1600.0f; p.resonance = 0.45f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.pinkNoiseMix = 0.05f; p.noiseColor = 0.56f; p.noiseFilterCutoff = 1300.0f;
        p.reverbEnabled = true; p.reverbSize = 0.84f; p.reverbDamp = 0.56f; p.reverbMix = 0.22f;
    });

    // Silver Drift has the highest drone cutoff (8000) and the lowest filterDrive (0.24). Unlike
    // Slow Aurora, the pulse shape sits on oscillator 2 while oscillator 1 is triangle.
    drone.add ("Silver Drift", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.42f; p.pwmEnabled = true;
        p.attack = 1.4f; p.decay = 1.2f; p.sustain = 0.84f; p.release = 3.4f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 8000.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.24f;
        p.lfoRate = 0.08f; p.lfoDepth = 0.1f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.22f; p.reverbMix = 0.26f;
    });

    // Abyss Bloom holds the highest sustain (0.92) and the highest reverbDamp (0.58) of any drone.
    // waveType is left as received.
    drone.add ("Abyss Bloom", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 2.2f; p.decay = 1.4f; p.sustain = 0.92f; p.release = 3.8f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1200.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.1f; p.filterKeyTrack = 0.08f;
        p.filterDrive = 0.9f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.58f; p.reverbMix = 0.3f;
    });

    // Soft Machinery has the shortest drone envelope (attack 0.9, release 2.0). It uses 0.06
    // velocity amounts and sets no effect fields.
    drone.add ("Soft Machinery", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 0.9f; p.decay = 0.9f; p.sustain = 0.7f; p.release = 2.0f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 2400.0f; p.resonance = 0.5f; p.filterEnvAmount = 0.08f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 1.0f; p.filterModel = ladder; p.filterSlope = slope24dB;
    });

    // Sky Vessel is the second drone, after Glass Sea, to enable chorus, delay and reverb
    // together. Its pulse width of 0.34 is modulated by the LFO at rate 0.12.
    drone.add ("Sky Vessel", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = pulse; p.oscMix = 0.35f; p.osc2Detune = 4.0f;
        p.pulseWidth = 0.34f; p.pwmEnabled = true;
        p.attack = 1.6f; p.decay = 1.2f; p.sustain = 0.86f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 5600.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.16f;
        p.filterDrive = 0.5f;
        p.lfoRate = 0.12f; p.lfoDepth = 0.12f; p.lfoTarget = toPulseWidth;
        p.chorusEnabled = true; p.chorusRate = 0.1f; p.chorusDepth = 0.3f; p.chorusMix = 0.18f;
        p.delayEnabled = true; p.delayTime = 0.4f; p.delayFeedback = 0.26f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.28f; p.reverbMix = 0.28f;
    });

    // Distant Ice Choir pairs 2 unison voices at spread 0.12 with a 0.34-deep chorus and a
    // reverbMix of 0.3.
    drone.add ("Distant Ice Choir", [] (Preset& p)
    {
        p.waveType = triangle; p.osc2WaveType = square; p.oscMix = 0.35f; p.osc2Detune = 3.0f;
        p.unisonVoices = 2; p.unisonSpread = 0.12f;
        p.attack = 2.0f; p.decay = 1.4f; p.sustain = 0.82f; p.release = 3.8f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 4400.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.5f;
        p.chorusEnabled = true; p.chorusRate = 0.06f; p.chorusDepth = 0.34f; p.chorusMix = 0.2f;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.24f; p.reverbMix = 0.3f;
    });

    // Voltage Rain has the lowest drone sustain (0.62), the largest filterEnvAmount (0.12) and the
    // most white noise (0.05). It also uses the shortest drone delayTime, 0.3.
    drone.add ("Voltage Rain", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 6.0f;
        p.attack = 1.0f; p.decay = 1.0f; p.sustain = 0.62f; p.release = 2.4f;
        p.velocityToAmp = 0.06f; p.velocityToFilter = 0.06f;
        p.cutoff = 3600.0f; p.resonance = 0.55f; p.filterEnvAmount = 0.12f; p.filterKeyTrack = 0.14f;
        p.filterDrive = 0.9f;
        p.whiteNoiseMix = 0.05f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.72f; p.noiseFilterCutoff = 4000.0f;
        p.delayEnabled = true; p.delayTime = 0.3f; p.delayFeedback = 0.28f; p.delayMix = 0.14f;
        p.reverbEnabled = true; p.reverbSize = 0.86f; p.reverbDamp = 0.36f; p.reverbMix = 0.24f;
    });

    // Quiet Static uses the highest drone noiseColor (0.8) and noiseFilterCutoff (5000). Its white
    // and pink noise levels are equal, at 0.03 each.
    drone.add ("Quiet Static", [] (Preset& p)
    {
        p.osc2WaveType = triangle; p.oscMix = 0.25f; p.osc2Detune = 2.0f;
        p.attack = 1.6f; p.decay = 1.2f; p.sustain = 0.8f; p.release = 3.2f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 3000.0f; p.resonance = 0.25f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.4f;
        p.whiteNoiseMix = 0.03f; p.pinkNoiseMix = 0.03f; p.noiseColor = 0.8f; p.noiseFilterCutoff = 5000.0f;
        p.reverbEnabled = true; p.reverbSize = 0.88f; p.reverbDamp = 0.4f; p.reverbMix = 0.24f;
    });

    // Buried Choir sets no noise, LFO, chorus or delay fields, so those stay as received. Sound
    // comes from square and triangle through a ladder filter with reverb.
    drone.add ("Buried Choir", [] (Preset& p)
    {
        p.waveType = square; p.osc2WaveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.attack = 2.0f; p.decay = 1.4f; p.sustain = 0.86f; p.release = 3.8f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 1800.0f; p.resonance = 0.4f; p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.54f; p.reverbMix = 0.3f;
    });

    // Ambient Ashes has the longest delayTime (0.46) and the highest delayFeedback (0.3) among
    // drones.
    drone.add ("Ambient Ashes", [] (Preset& p)
    {
        p.waveType = triangle; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 1.8f; p.decay = 1.3f; p.sustain = 0.84f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2600.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.05f; p.noiseColor = 0.64f; p.noiseFilterCutoff = 2400.0f;
        p.delayEnabled = true; p.delayTime = 0.46f; p.delayFeedback = 0.3f; p.delayMix = 0.12f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbDamp = 0.44f; p.reverbMix = 0.28f;
    });

    // Sunken Light leaves both waveType and reverbDamp unassigned, so both come from the incoming
    // Preset.
    drone.add ("Sunken Light", [] (Preset& p)
    {
        p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 3.0f;
        p.attack = 1.8f; p.decay = 1.3f; p.sustain = 0.88f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2000.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.1f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.delayEnabled = true; p.delayTime = 0.42f; p.delayFeedback = 0.26f; p.delayMix = 0.1f;
        p.reverbEnabled = true; p.reverbSize = 0.92f; p.reverbMix = 0.26f;
    });

    // Grey Aurora's pulseWidth of 0.3 is the narrowest among drones, which otherwise range up to
    // 0.42 in Silver Drift.
    drone.add ("Grey Aurora", [] (Preset& p)
    {
        p.waveType = pulse; p.osc2WaveType = saw; p.oscMix = 0.3f; p.osc2Detune = 5.0f;
        p.pulseWidth = 0.3f; p.pwmEnabled = true;
        p.attack = 1.8f; p.decay = 1.3f; p.sustain = 0.82f; p.release = 3.6f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 2800.0f; p.resonance = 0.35f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.8f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.whiteNoiseMix = 0.02f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.6f; p.noiseFilterCutoff = 2800.0f;
        p.lfoRate = 0.07f; p.lfoDepth = 0.14f; p.lfoTarget = toPulseWidth;
        p.reverbEnabled = true; p.reverbSize = 0.9f; p.reverbDamp = 0.42f; p.reverbMix = 0.26f;
    });

    // Final Drone is the last add call. It sets saw on oscillator 1 only and assigns no noise,
    // LFO, chorus or delay fields.
    drone.add ("Final Drone", [] (Preset& p)
    {
        p.waveType = saw; p.oscMix = 0.3f; p.osc2Detune = 4.0f;
        p.attack = 2.0f; p.decay = 1.4f; p.sustain = 0.88f; p.release = 3.8f;
        p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f;
        p.cutoff = 3200.0f; p.resonance = 0.3f; p.filterEnvAmount = 0.06f; p.filterKeyTrack = 0.12f;
        p.filterDrive = 0.7f; p.filterModel = ladder; p.filterSlope = slope24dB;
        p.reverbEnabled = true; p.reverbSize = 0.94f; p.reverbDamp = 0.36f; p.reverbMix = 0.3f;
    });
}
} // namespace ombrel::factory
