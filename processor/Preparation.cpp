#include "processor/OmbrelAudioProcessor.h"

namespace
{
// JUCE's reverb sizes its comb and all-pass stages from the whole-number sample rate:
// below about 196 Hz its shortest stage gets no sample at all (its processing would
// then divide by zero), and above about 1.3 MHz the sizes overflow; the chorus sizes
// its delay memory from the rate too. Both are tuned within these bounds, which every
// real host rate lies inside.
constexpr double lowestEffectRate = 200.0;
constexpr double highestEffectRate = 1000000.0;

// The effects' working memory (the wet copy and the chorus's buffers) grows with the
// block size; a larger block is processed in pieces of this size, so an absurd size
// from a host cannot exhaust memory.
constexpr int largestWorkingBlock = 65536;
} // namespace

void OmbrelAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A host gives a positive rate and block size; anything else keeps the previous
    // rate and counts as a block of one sample rather than dividing by nonsense.
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate = newSampleRate;

    const int maxBlock = juce::jlimit (1, largestWorkingBlock, maximumExpectedSamplesPerBlock);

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
            f->prepare (sampleRate);
            f->setType (ombrel::StateVariableFilterType::lowpass);
        }
    }

    noiseFilter.reset();
    noiseFilter.prepare (sampleRate);
    noiseFilter.setType (ombrel::StateVariableFilterType::lowpass);

    for (auto& s : pinkNoiseState)
        s = 0.0f;

    updateNoiseFilter();
    updateVoiceEnvelopes();
    updateVoiceFilters(); // also marks the voices' filter and ladder tuning as unknown

    // The effects are prepared for the output's channel count, at least one; the
    // chorus and the reverb need two and run only when prepared for two.
    preparedChannels = juce::jmax (1, getTotalNumOutputChannels());
    preparedBlockSize = maxBlock;
    const double effectRate = juce::jlimit (lowestEffectRate, highestEffectRate, sampleRate);
    const juce::dsp::ProcessSpec effectSpec { effectRate, (juce::uint32) maxBlock, (juce::uint32) preparedChannels };

    chorus.prepare (effectSpec);
    chorus.reset();

    delayLineLeft.prepare (effectSpec);
    delayLineRight.prepare (effectSpec);
    delayLineLeft.reset();
    delayLineRight.reset();

    reverb.setSampleRate (effectRate);
    reverb.reset();

    effectsScratch.setSize (2, maxBlock);

    updateEffects();
}

void OmbrelAudioProcessor::releaseResources()
{
    clearEffectMemory();
}

void OmbrelAudioProcessor::clearEffectMemory()
{
    chorus.reset();
    delayLineLeft.reset();
    delayLineRight.reset();
    reverb.reset();
}
