#pragma once

#include "processor/Envelope.h"
#include "processor/StateVariableFilter.h"

#include <limits>

// One of the processor's 16 voices. A voice is free while `active` is false,
// sounding while `active` and `held` are set, and releasing while `active` is set
// and `held` is clear.
struct Voice
{
    bool active = false;
    bool held = false;
    int note = -1;
    float velocity = 1.0f;

    double noteFrequency = 440.0;
    double currentFrequency = 440.0; // glides toward targetFrequency
    double targetFrequency = 440.0;

    // Smoothed per-voice copies of the settings of the same names.
    float pulseWidth = 0.25f;
    float cutoff = 2000.0f;
    float resonance = 0.7f;

    float fadeLevel = 0.0f; // click-free fade, 0..1
    float fadeTarget = 0.0f;
    float smoothedAmplitude = 0.0f;

    float dcBlockerInput = 0.0f;
    float dcBlockerOutput = 0.0f;

    float ladderState[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    // tanh (1.04 × stage) of ladder stages 0 to 2, kept from the sample that set them:
    // the next sample needs them again.
    float ladderStageTanh[3] = { 0.0f, 0.0f, 0.0f };

    // The ladder's stage coefficient and feedback and the cutoff and resonance they
    // were computed from (NaN: not yet); both depend on the sample rate as well, which
    // preparation changes only while it clears them.
    float ladderCutoff = std::numeric_limits<float>::quiet_NaN();
    float ladderResonance = std::numeric_limits<float>::quiet_NaN();
    float ladderG = 0.0f;
    float ladderK = 0.0f;

    // Phase (radians) and phase step per sample of each of the four unison copies.
    double osc1Phase[4] = { 0.0, 0.0, 0.0, 0.0 };
    double osc1Increment[4] = { 0.0, 0.0, 0.0, 0.0 };
    double osc2Phase[4] = { 0.0, 0.0, 0.0, 0.0 };
    double osc2Increment[4] = { 0.0, 0.0, 0.0, 0.0 };

    ombrel::Envelope ampEnvelope;
    ombrel::Envelope::Parameters ampEnvelopeParameters;
    ombrel::Envelope filterEnvelope;
    ombrel::Envelope::Parameters filterEnvelopeParameters;

    ombrel::StateVariableFilter filter1;
    ombrel::StateVariableFilter filter2; // in series with filter1 at 24 dB

    // The cutoff and resonance each state-variable stage was last tuned to by the
    // rendering; NaN when anything else has tuned it since. A stage is retuned only
    // when the values differ.
    float stageCutoff[2] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN() };
    float stageResonance[2] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN() };

    // The increments hold the unmodulated pitch of incrementsFrequency when
    // incrementsCurrent is set; pitch modulation and clearing reset the flag.
    bool incrementsCurrent = false;
    double incrementsFrequency = 0.0;

    // Envelope stage for the display: 0 idle, 1 attack, 2 decay, 3 sustain, 4 release.
    int displayStage = 0;
    float displayProgress = 0.0f;

    // All eight phases and all eight increments to 0.
    void clearOscillators() noexcept
    {
        for (int k = 0; k < 4; ++k)
            osc1Phase[k] = osc1Increment[k] = osc2Phase[k] = osc2Increment[k] = 0.0;
        incrementsCurrent = false;
    }

    // Marks both state-variable stages as tuned from outside the rendering.
    void forgetStageTuning() noexcept
    {
        for (int i = 0; i < 2; ++i)
            stageCutoff[i] = stageResonance[i] = std::numeric_limits<float>::quiet_NaN();
        ladderCutoff = ladderResonance = std::numeric_limits<float>::quiet_NaN();
    }

    // Fade, amplitude smoothing, DC blocker and ladder state to 0.
    void clearLevels() noexcept
    {
        fadeLevel = fadeTarget = smoothedAmplitude = 0.0f;
        dcBlockerInput = dcBlockerOutput = 0.0f;
        for (auto& s : ladderState)
            s = 0.0f;
        for (auto& t : ladderStageTanh)
            t = 0.0f;
    }
};
