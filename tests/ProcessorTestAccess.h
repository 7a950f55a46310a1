/*
 * Exposes the processor's private fields and internal steps to the tests through stateless static
 * functions, each taking the processor by reference. Getters return references where a test needs
 * to change state in place, such as voices, the held-note list, the delay lines and the reverb
 * parameters, and return copies for scalar phases and random values. The grouped setters assign
 * raw fields directly, bypassing every setter, so a test can put the processor into an exact
 * modulation, pitch-wheel or display state before calling renderVoices, findFreeVoice or
 * processEffects.
 */
#pragma once

#include "processor/OmbrelAudioProcessor.h"

// White-box access to the processor's private state for the unit tests.
struct OmbrelProcessorTestAccess
{
    using P = OmbrelAudioProcessor;

    // The index goes straight to the voices subscript; this function does no range check.
    static Voice& voice (P& p, int index) { return p.voices[index]; }
    static std::vector<int>& heldNotes (P& p) { return p.heldNotes; }
    static ombrel::StateVariableFilter& noiseFilter (P& p) { return p.noiseFilter; }
    static juce::Reverb::Parameters& reverbParameters (P& p) { return p.reverbParameters; }
    static double lfoPhase (P& p) { return p.lfoPhase; }
    static double lfo2Phase (P& p) { return p.lfo2Phase; }
    static float lfoRandomValue (P& p) { return p.lfoRandomValue; }
    // Writes through the returned pointer change the processor's own noise state.
    static float* pinkNoiseState (P& p) { return p.pinkNoiseState; }
    static juce::Random& audioRandom (P& p) { return p.audioRandom; }
    static void setCurrentPresetIndex (P& p, int index) { p.currentPresetIndex = index; }
    static void setCurrentPreset (P& p, int index, bool factory, const juce::String& name)
    {
        p.currentPresetIndex = index;
        p.currentPresetIsFactory = factory;
        // Only the name goes through a member function; the index and factory flag are assigned as
        // raw fields.
        p.setCurrentPresetName (name);
    }

    static void renderVoices (P& p, juce::AudioBuffer<float>& buffer, int start, int count)
    {
        p.renderVoices (buffer, start, count);
    }
    static Voice* findFreeVoice (P& p) { return p.findFreeVoice(); }
    // Builds the settings from the noise levels current at the time of the call and returns them
    // by value, so later changes to the processor do not affect the result.
    static ombrel::VoiceBankSettings voiceBankSettings (P& p) { return p.voiceBankSettings (p.noiseLevels()); }
    static void processEffects (P& p, juce::AudioBuffer<float>& buffer, int count)
    {
        p.processEffects (buffer, count);
    }

    // Preparation and effects state.
    static int preparedBlockSize (P& p) { return p.preparedBlockSize; }
    static int preparedChannels (P& p) { return p.preparedChannels; }
    using DelayLine = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
    static DelayLine& delayLineLeft (P& p) { return p.delayLineLeft; }
    static DelayLine& delayLineRight (P& p) { return p.delayLineRight; }
    static float lfo2RandomValue (P& p) { return p.lfo2RandomValue; }
    // Sets both LFOs' phases and held random values together, so a test can start modulation from
    // a known point.
    static void setLfoState (P& p, double phase1, double phase2, float random1, float random2)
    {
        p.lfoPhase = phase1;
        p.lfo2Phase = phase2;
        p.lfoRandomValue = random1;
        p.lfo2RandomValue = random2;
    }
    static void setPitchWheel (P& p, int value, float semitones)
    {
        p.pitchWheelValue = value;
        p.pitchBendSemitones = semitones;
    }
    static void setLastNote (P& p, int note) { p.lastNote = note; }

    // Presets.
    static void setLfoPhaseIncrements (P& p, double increment1, double increment2)
    {
        p.lfoPhaseIncrement = increment1;
        p.lfo2PhaseIncrement = increment2;
    }

    // Display values as the audio thread leaves them.
    static void setModVisuals (P& p, float cutoff, float pitch, float pulseWidth, float resonance)
    {
        p.modVisualCutoff = cutoff;
        p.modVisualPitch = pitch;
        p.modVisualPulseWidth = pulseWidth;
        p.modVisualResonance = resonance;
    }
    static void setDisplayCutoffHz (P& p, float hz) { p.displayCutoffHz = hz; }
    static void setLastNoteFrequency (P& p, float hz) { p.lastNoteFreq = hz; }
    static void setLfoDisplay (P& p, double phase1, float value1, double phase2, float value2)
    {
        // These are the same phase fields that setLfoState writes, so whichever call comes last
        // decides the phases.
        p.lfoPhase = phase1;
        p.lfoValue = value1;
        p.lfo2Phase = phase2;
        p.lfo2Value = value2;
    }
    static void setEnvelopeDisplay (P& p, int stage, float progress, int releasedStage, float releasedProgress)
    {
        p.envDisplayStage = stage;
        p.envDisplayProgress = progress;
        p.releasedEnvStage = releasedStage;
        p.releasedEnvProgress = releasedProgress;
    }
};
