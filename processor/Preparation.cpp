#include "processor/OmbrelAudioProcessor.h"

void OmbrelAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A host gives a positive rate and block size; anything else keeps the previous
    // rate and counts as a block of one sample rather than dividing by nonsense.
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate = newSampleRate;

    const int maxBlock = juce::jmax (1, maximumExpectedSamplesPerBlock);
    const juce::dsp::ProcessSpec voiceSpec { sampleRate, (juce::uint32) maxBlock, 1 };

    heldNotes.clear();

    lfoPhase = 0.0;
    lfoRandomValue = 0.0f;
    updateLfoPhaseIncrement();
    lfo2Phase = 0.0;
    lfo2RandomValue = 0.0f;
    updateLfo2PhaseIncrement();

    pitchWheelValue = 8192;
    pitchBendSemitones = 0.0f;

    for (auto& v : voices)
    {
        v.active = v.held = false;
        v.note = -1;
        v.velocity = 1.0f;
        v.noteFrequency = v.currentFrequency = v.targetFrequency = 440.0;
        v.pulseWidth = pulseWidth;
        v.cutoff = cutoff;
        v.resonance = resonance;
        v.clearLevels();
        v.clearOscillators();
        v.ampEnvelope.setSampleRate (sampleRate);
        v.filterEnvelope.setSampleRate (sampleRate);

        for (auto* f : { &v.filter1, &v.filter2 })
        {
            f->prepare (voiceSpec);
            f->setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        }
    }

    noiseFilter.reset();
    noiseFilter.prepare (voiceSpec);
    noiseFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);

    for (auto& s : pinkNoiseState)
        s = 0.0f;

    updateNoiseFilter();
    updateVoiceEnvelopes();
    updateVoiceFilters();

    // The effects are prepared for the output's channel count, at least one; the
    // chorus and the reverb need two and run only when prepared for two.
    preparedChannels = juce::jmax (1, getTotalNumOutputChannels());
    preparedBlockSize = maxBlock;
    const juce::dsp::ProcessSpec effectSpec { sampleRate, (juce::uint32) maxBlock, (juce::uint32) preparedChannels };

    chorus.prepare (effectSpec);
    chorus.reset();

    delayLineLeft.prepare (effectSpec);
    delayLineRight.prepare (effectSpec);
    delayLineLeft.reset();
    delayLineRight.reset();

    reverb.setSampleRate (sampleRate);
    reverb.reset();

    effectsScratch.setSize (2, maxBlock);

    updateEffects();
}

void OmbrelAudioProcessor::releaseResources()
{
    chorus.reset();
    delayLineLeft.reset();
    delayLineRight.reset();
    reverb.reset();
}
