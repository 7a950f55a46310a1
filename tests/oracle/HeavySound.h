#pragma once

#include "processor/OmbrelAudioProcessor.h"

// Both oscillators as saws with four unison copies, the ladder filter at 24 dB with
// drive, white and pink noise, both LFOs on pitch and cutoff, chorus, delay and reverb.
inline void applyHeavySound (OmbrelAudioProcessor& p)
{
    p.setWaveType (3);
    p.setOsc2WaveType (3);
    p.setOscMix (0.5f);
    p.setOsc2Detune (7.0f);
    p.setUnisonVoices (4);
    p.setUnisonSpread (20.0f);
    p.setFilterModel (1);
    p.setFilterSlope (1);
    p.setFilterDrive (3.0f);
    p.setCutoff (3000.0f);
    p.setResonance (1.2f);
    p.setFilterEnvAmount (0.5f);
    p.setWhiteNoiseMix (0.2f);
    p.setPinkNoiseMix (0.2f);
    p.setLfoTarget (1 | 4);
    p.setLfoDepth (0.5f);
    p.setLfoWaveform (1);
    p.setLfo2Target (1 | 4);
    p.setLfo2Depth (0.3f);
    p.setLfo2Waveform (2);
    p.setChorusEnabled (true);
    p.setChorusMix (0.5f);
    p.setDelayEnabled (true);
    p.setDelayTime (0.35f);
    p.setDelayFeedback (0.4f);
    p.setDelayMix (0.3f);
    p.setReverbEnabled (true);
    p.setReverbMix (0.3f);
}
