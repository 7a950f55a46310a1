#include "processor/OmbrelAudioProcessor.h"

namespace
{
// An effect with a mix at or below this share is treated as off: it is neither fed
// nor read, so its memory keeps its content until it runs again.
constexpr float mixThreshold = 0.001f;

// The delay lines hold 192000 samples; the longest delay keeps one sample spare.
constexpr float longestDelaySamples = 191999.0f;

// Blends the wet copy in scratch channels 0 and 1 into the block's first two channels.
void blendStereo (juce::AudioBuffer<float>& buffer, int start, int count,
                  const juce::AudioBuffer<float>& wet, float mix) noexcept
{
    const float dry = 1.0f - mix;

    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = buffer.getWritePointer (ch, start);
        const auto* w = wet.getReadPointer (ch);

        for (int i = 0; i < count; ++i)
            out[i] = dry * out[i] + w[i] * mix;
    }
}
} // namespace

void OmbrelAudioProcessor::updateEffects()
{
    const juce::ScopedLock lock (getCallbackLock());
    applyEffectSettings();
}

void OmbrelAudioProcessor::applyEffectSettings()
{
    // The chorus runs fully wet and the reverb gives its wet signal only; the blends
    // with the dry signal are made by the effects stage.
    chorus.setRate (chorusRate);
    chorus.setDepth (chorusDepth);
    chorus.setMix (chorusEnabled ? 1.0f : 0.0f);

    reverbParameters.roomSize = reverbEnabled ? reverbSize : 0.0f;
    reverbParameters.damping = reverbDamp;
    reverbParameters.wetLevel = reverbEnabled ? 1.0f : 0.0f;
    reverbParameters.dryLevel = 0.0f;
    reverbParameters.width = 1.0f;
    reverbParameters.freezeMode = 0.0f;
    reverb.setParameters (reverbParameters);
}

// Chorus, then delay, then reverb, in place on the first one or two channels. The
// chorus and the reverb work on a wet copy in the scratch buffer that preparation
// sized; a block longer than that is processed in pieces of the prepared size, which
// gives the same result since every effect runs sample by sample.
void OmbrelAudioProcessor::processEffects (juce::AudioBuffer<float>& buffer, int numSamples)
{
    const int channels = juce::jmin (buffer.getNumChannels(), 2);
    const int total = juce::jmin (numSamples, buffer.getNumSamples());
    const int pieceSize = juce::jmin (preparedBlockSize, effectsScratch.getNumSamples());

    // Before the first preparation the effects have no working memory: nothing runs.
    if (channels < 1 || total < 1 || pieceSize < 1)
        return;

    // The settings are read once per block, so a change from the message thread never
    // splits a block between two values.
    const bool stereo = channels == 2 && preparedChannels >= 2;
    const float chorusAmount = chorusMix;
    const float delayAmount = delayMix;
    const float feedback = delayFeedback;
    const float reverbAmount = reverbMix;
    const bool chorusRuns = stereo && chorusEnabled && chorusAmount > mixThreshold;
    const bool delayRuns = delayEnabled && delayAmount > mixThreshold;
    const bool reverbRuns = stereo && reverbEnabled && reverbAmount > mixThreshold;

    if (delayRuns)
    {
        auto d = (float) sampleRate * delayTime;
        d = d < 1.0f ? 1.0f : juce::jmin (d, longestDelaySamples);
        delayLineLeft.setDelay (d);
        delayLineRight.setDelay (d);
    }

    for (int start = 0; start < total; start += pieceSize)
    {
        const int count = juce::jmin (pieceSize, total - start);

        if (chorusRuns)
        {
            for (int ch = 0; ch < 2; ++ch)
                effectsScratch.copyFrom (ch, 0, buffer, ch, start, count);

            auto wet = juce::dsp::AudioBlock<float> (effectsScratch).getSubBlock (0, (size_t) count);
            chorus.process (juce::dsp::ProcessContextReplacing<float> (wet));
            blendStereo (buffer, start, count, effectsScratch, chorusAmount);
        }

        if (delayRuns)
        {
            decltype (&delayLineLeft) lines[2] = { &delayLineLeft, &delayLineRight };

            for (int ch = 0; ch < channels; ++ch)
            {
                auto& line = *lines[ch];
                auto* samples = buffer.getWritePointer (ch, start);

                for (int i = 0; i < count; ++i)
                {
                    const float x = samples[i];
                    const float w = line.popSample (0);
                    line.pushSample (0, x + w * feedback);
                    samples[i] = x + w * delayAmount;
                }
            }
        }

        if (reverbRuns)
        {
            for (int ch = 0; ch < 2; ++ch)
                effectsScratch.copyFrom (ch, 0, buffer, ch, start, count);

            reverb.processStereo (effectsScratch.getWritePointer (0), effectsScratch.getWritePointer (1), count);
            blendStereo (buffer, start, count, effectsScratch, reverbAmount);
        }
    }
}
