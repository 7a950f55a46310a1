#include "processor/OmbrelAudioProcessor.h"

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

void OmbrelAudioProcessor::processEffects (juce::AudioBuffer<float>&, int)
{
}
