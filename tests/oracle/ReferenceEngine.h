#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

#include "presets/Preset.h"

namespace ombrel::test
{
// The engine as first built, kept as the test suite's reference: a straightforward
// sample-by-sample rendering of the 16 voices (every value computed afresh each
// sample, with the library's functions), note handling, the pitch wheel and the
// effects, for one fixed set of sound settings. The product's engine must sound the
// same as this one. It has no display values, scope or host plumbing.
class ReferenceEngine
{
public:
    explicit ReferenceEngine (const Preset& settings);

    void prepare (double sampleRate, int maximumBlockSize, int outputChannels);
    void processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);

    juce::Random random; // noise, note phases and random LFO values, in the product's order

private:
    struct Voice
    {
        bool active = false, held = false;
        int note = -1;
        float velocity = 1.0f;
        double noteFrequency = 440.0, currentFrequency = 440.0, targetFrequency = 440.0;
        float pulseWidth = 0.25f, cutoff = 2000.0f, resonance = 0.7f;
        float fadeLevel = 0.0f, fadeTarget = 0.0f, smoothedAmplitude = 0.0f;
        float dcBlockerInput = 0.0f, dcBlockerOutput = 0.0f;
        float ladderState[4] = {};
        double osc1Phase[4] = {}, osc1Increment[4] = {}, osc2Phase[4] = {}, osc2Increment[4] = {};
        juce::ADSR ampEnvelope, filterEnvelope;
        juce::ADSR::Parameters ampEnvelopeParameters, filterEnvelopeParameters;
        juce::dsp::StateVariableTPTFilter<float> filter1, filter2;

        void clearOscillators() noexcept;
        void clearLevels() noexcept;
    };

    void renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);
    float renderVoice (Voice& voice, float lfo1, float lfo2);
    float renderOscillator (Voice& voice, int waveform, double* phases, const double* increments, float lfo1, float lfo2);
    float lfoTerms (int targetBit, float scale, float lfo1, float lfo2) const noexcept;
    float advanceLfo (int waveform, double& phase, double increment, float& heldRandom);
    float nextWhiteNoise();
    float nextPinkNoise();
    float nextNoiseSample();
    float processLadder (Voice& voice, float input, float cutoffHz, float res);
    float safeFilterCutoff (float cutoffHz) const noexcept;
    double unisonOffsetCents (int k, int n) const noexcept;
    void updateVoiceIncrements (Voice& voice);
    void handleMidiEvent (const juce::MidiMessageMetadata& event);
    Voice* findFreeVoice();
    void noteOnPoly (int note, float velocity);
    void noteOnMono (int note, float velocity);
    void noteOffPoly (int note);
    void noteOffMono (int note);
    void releaseVoice (Voice& voice);
    void resetVoicePool();
    void processEffects (juce::AudioBuffer<float>& buffer, int numSamples);

    const Preset s; // the sound settings
    double sampleRate = 44100.0;
    int pitchWheelValue = 8192;
    float pitchBendSemitones = 0.0f;
    float pitchBendRange = 2.0f;
    std::vector<int> heldNotes;

    double lfoPhase = 0.0, lfoPhaseIncrement = 0.0, lfo2Phase = 0.0, lfo2PhaseIncrement = 0.0;
    float lfoRandomValue = 0.0f, lfo2RandomValue = 0.0f;

    float pinkNoiseState[3] = {};
    juce::dsp::StateVariableTPTFilter<float> noiseFilter;
    Voice voices[16];

    juce::dsp::Chorus<float> chorus;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLineLeft { 192000 },
        delayLineRight { 192000 };
    juce::Reverb reverb;
    juce::AudioBuffer<float> effectsScratch;
    int preparedBlockSize = 0;
    int preparedChannels = 0;
};
} // namespace ombrel::test
