// Update operations: which setter recomputes which voice state, unison increments,
// mono mode and the hard reset of the voice pool.
#include <gtest/gtest.h>

#include "tests/ProcessorTestAccess.h"

namespace
{
using Access = OmbrelProcessorTestAccess;
// Converts a frequency to the per-sample phase step in radians that the voices store, as f × 2π /
// rate.
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Writes the voice's fields directly instead of playing a note: active and held, note 69, and
// current, target and note frequency all set to the given value. It leaves the increments alone,
// so a test sees them change only when a setter or updateVoiceIncrements recomputes them.
void makeActive (OmbrelAudioProcessor& p, int index, double frequency)
{
    auto& v = Access::voice (p, index);
    v.active = v.held = true;
    v.note = 69;
    v.currentFrequency = v.targetFrequency = v.noteFrequency = frequency;
}

TEST (VoiceIncrements, UnisonCopiesSpreadEvenlyAroundTheNote)
{
    struct Case { int copies; float spread; std::vector<double> cents; };
    // Copies sit evenly from -spread to +spread, 2 × spread / (copies - 1) apart: four copies at
    // 30 cents step by 20 (-30, -10, 10, 30), and a single copy stays on the note whatever the
    // spread.
    const Case cases[] {
        { 1, 30.0f, { 0.0 } },
        { 2, 20.0f, { -20.0, 20.0 } },
        { 3, 12.0f, { -12.0, 0.0, 12.0 } },
        { 4, 30.0f, { -30.0, -10.0, 10.0, 30.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.copies);
        OmbrelAudioProcessor p;
        p.prepareToPlay (48000.0, 512);
        makeActive (p, 0, 440.0);
        p.setUnisonSpread (c.spread);
        // Both setters come after makeActive, so the increments checked below are the ones these
        // calls computed.
        p.setUnisonVoices (c.copies);

        const auto& v = p.getVoice (0);
        for (int k = 0; k < 4; ++k)
        {
            if (k < c.copies)
            {
                // Copy 0 of two at spread 20 plays 440 × 2^(-20 / 1200), about 434.9 Hz, giving a
                // step of that × 2π / 48000.
                const double expected = 440.0 * std::pow (2.0, c.cents[(size_t) k] / 1200.0) * twoPi / 48000.0;
                EXPECT_NEAR (v.osc1Increment[k], expected, expected * 1e-6) << "copy " << k;
                EXPECT_NEAR (p.unisonOffsetCents (k, c.copies), c.cents[(size_t) k], 1e-9);
            }
            else
            {
                // Copies beyond the count keep a zero increment on both oscillators.
                EXPECT_EQ (v.osc1Increment[k], 0.0) << "copy " << k;
                EXPECT_EQ (v.osc2Increment[k], 0.0) << "copy " << k;
            }
        }
    }
}

TEST (VoiceIncrements, PitchAndDetuneMoveTheRightOscillators)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    makeActive (p, 0, 440.0);
    p.setOsc1Pitch (12.0f);
    const auto& v = p.getVoice (0);
    // +12 semitones doubles 440 Hz to 880 Hz.
    EXPECT_NEAR (v.osc1Increment[0], 880.0 * twoPi / 48000.0, 1e-12);
    EXPECT_NEAR (v.osc2Increment[0], v.osc1Increment[0], 1e-12) << "no detune: both oscillators alike";

    p.setOsc2Detune (12.0f);
    p.setUnisonVoices (3);
    p.setUnisonSpread (10.0f);
    // With 12 cents of detune, each copy's OSC 2 runs 2^(12 / 1200), about 1.00696, times its OSC
    // 1. The unison offset scales both oscillators alike, so the ratio holds for every copy.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR (v.osc2Increment[k] / v.osc1Increment[k], std::pow (2.0, 12.0 / 1200.0), 1e-9);
}

TEST (VoiceIncrements, OnlyActiveVoicesAreRecomputed)
{
    OmbrelAudioProcessor p;
    // No prepareToPlay here, so the expected step below uses 44100 Hz.
    makeActive (p, 2, 220.0);
    auto& idle = Access::voice (p, 5);
    // Voice 5 is never made active, so this marker value shows whether the setter touched it.
    idle.osc1Increment[0] = 0.123;

    p.setOsc1Pitch (7.0f);
    EXPECT_EQ (idle.osc1Increment[0], 0.123);
    // 220 Hz raised 7 semitones is about 329.6 Hz.
    EXPECT_NEAR (p.getVoice (2).osc1Increment[0], 220.0 * std::pow (2.0, 7.0 / 12.0) * twoPi / 44100.0, 1e-12);
}

// Each setter with a follow-up recomputes its derived state, also when the value is
// unchanged; setters without one touch nothing but their field.
TEST (SetterFollowUps, EnvelopesFiltersAndIncrementsFollowEvenUnchangedValues)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (48000.0, 256);

    // These values differ from the settings, so matching values afterwards show the setter pushed
    // its parameters into every voice.
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
        Access::voice (p, i).ampEnvelopeParameters = { 9.0f, 9.0f, 0.1f, 9.0f };
    // Re-setting the attack to its own value still copies the amp and filter envelope parameters
    // to each voice, release and sustain included.
    p.setAttack (p.getAttack());
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        const auto& v = p.getVoice (i);
        EXPECT_EQ (v.ampEnvelopeParameters.attack, p.getAttack());
        EXPECT_EQ (v.filterEnvelopeParameters.release, p.getRelease());
        EXPECT_EQ (v.ampEnvelopeParameters.sustain, p.getSustain());
    }

    makeActive (p, 0, 440.0);
    // Zeroing the step, then re-setting the spread unchanged, shows that the spread setter
    // recomputes the increments.
    Access::voice (p, 0).osc1Increment[0] = 0.0;
    p.setUnisonSpread (p.getUnisonSpread());
    EXPECT_GT (p.getVoice (0).osc1Increment[0], 0.0);

    // Mode 1 sets both state-variable stages of every voice to band-pass. Mode 2 sets them to
    // high-pass, checked here on voice 15's second stage.
    p.setFilterMode (1);
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        EXPECT_EQ (p.getVoice (i).filter1.getType(), ombrel::StateVariableFilterType::bandpass);
        EXPECT_EQ (p.getVoice (i).filter2.getType(), ombrel::StateVariableFilterType::bandpass);
    }
    p.setFilterMode (2);
    EXPECT_EQ (p.getVoice (15).filter2.getType(), ombrel::StateVariableFilterType::highpass);

    p.setCutoff (1234.0f);
    p.setResonance (1.5f);
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        EXPECT_EQ (p.getVoice (i).filter1.getCutoffFrequency(), 1234.0f);
        EXPECT_EQ (p.getVoice (i).filter2.getResonance(), 1.5f);
    }
}

TEST (SetterFollowUps, SettersWithoutFollowUpChangeNoVoiceState)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    makeActive (p, 1, 330.0);
    // A full copy of voice 1 taken before the setters, compared field by field afterwards.
    const auto before = p.getVoice (1);

    p.setFilterModel (1);
    p.setGlideTime (1.0f);
    p.setGain (1.5f);
    p.setDelayEnabled (true);
    p.setDelayTime (0.8f);
    p.setDelayFeedback (0.5f);
    p.setDelayMix (0.5f);
    p.setWaveType (3);

    const auto& after = p.getVoice (1);
    // Compares the increment arrays byte for byte.
    EXPECT_EQ (std::memcmp (before.osc1Increment, after.osc1Increment, sizeof (before.osc1Increment)), 0);
    EXPECT_EQ (before.filter1.getType(), after.filter1.getType());
    EXPECT_EQ (before.ampEnvelopeParameters.attack, after.ampEnvelopeParameters.attack);
    EXPECT_TRUE (after.active);
}

TEST (SetterFollowUps, StateVariableFiltersStayBelowHalfTheRate)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (32000.0, 256);
    // At 32000 Hz the half rate is 16000 Hz, so a 20000 Hz request reaches both filters as 0.49 ×
    // 32000 = 15680 Hz.
    p.setCutoff (20000.0f);
    p.setNoiseFilterCutoff (20000.0f);
    EXPECT_EQ (p.getCutoff(), 20000.0f) << "the setting keeps its value";
    EXPECT_FLOAT_EQ (p.getVoice (0).filter1.getCutoffFrequency(), 0.49f * 32000.0f);
    EXPECT_FLOAT_EQ (Access::noiseFilter (p).getCutoffFrequency(), 0.49f * 32000.0f);

    // At 44100 Hz the limit is 0.49 × 44100, about 21609 Hz. Preparing again therefore passes the
    // stored 20000 Hz through unlimited.
    p.prepareToPlay (44100.0, 256);
    EXPECT_EQ (p.getVoice (0).filter1.getCutoffFrequency(), 20000.0f) << "unchanged at 44.1 kHz and above";
}

TEST (SetterFollowUps, NoiseFilterAndLfoRates)
{
    OmbrelAudioProcessor p;
    // 10 Hz is below the 20 Hz floor. Both the stored setting and the noise filter take 20 Hz, and
    // the filter's resonance is 0.7.
    p.setNoiseFilterCutoff (10.0f);
    EXPECT_EQ (p.getNoiseFilterCutoff(), 20.0f);
    EXPECT_EQ (Access::noiseFilter (p).getCutoffFrequency(), 20.0f);
    EXPECT_FLOAT_EQ (Access::noiseFilter (p).getResonance(), 0.7f);

    p.prepareToPlay (48000.0, 128);
    // 25 Hz is clamped to the 20 Hz ceiling, giving a step of 20 × 2π / 48000, about 0.002618 rad
    // per sample.
    p.setLfoRate (25.0f);
    EXPECT_EQ (p.getLfoRate(), 20.0f);
    EXPECT_DOUBLE_EQ (p.getLfoPhaseIncrement(), 20.0 * twoPi / 48000.0);
    // Rate 0 gives a zero step, so LFO 2 stands still.
    p.setLfo2Rate (0.0f);
    EXPECT_EQ (p.getLfo2PhaseIncrement(), 0.0);
}

TEST (SetterFollowUps, EffectSettersReachTheReverb)
{
    OmbrelAudioProcessor p;
    p.setReverbSize (0.8f);
    // The size is stored, but the reverb gets room size 0 until it is enabled. Enabling it applies
    // the stored 0.8 with a wet level of 1 and a dry level of 0.
    EXPECT_EQ (Access::reverbParameters (p).roomSize, 0.0f) << "room size 0 while the reverb is off";
    p.setReverbEnabled (true);
    EXPECT_FLOAT_EQ (Access::reverbParameters (p).roomSize, 0.8f);
    EXPECT_EQ (Access::reverbParameters (p).wetLevel, 1.0f);
    EXPECT_EQ (Access::reverbParameters (p).dryLevel, 0.0f);
    p.setReverbDamp (0.25f);
    EXPECT_FLOAT_EQ (Access::reverbParameters (p).damping, 0.25f);
}

TEST (MonoMode, SwitchingOnFreesVoicesOneToFifteenAtOnce)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    // Three voices sound, each with a nonzero phase and a half-finished fade, and two notes are
    // held.
    for (int i : { 0, 3, 7 })
    {
        makeActive (p, i, 440.0);
        p.updateVoiceIncrements (Access::voice (p, i));
        Access::voice (p, i).osc1Phase[0] = 1.0;
        Access::voice (p, i).fadeLevel = 0.5f;
    }
    Access::heldNotes (p) = { 60, 64 };

    // Switching on clears the held notes and leaves voice 0 as it was. It frees the other voices
    // (inactive, not held, note -1, phases and increments zeroed) but keeps their fade level.
    p.setMonoMode (true);
    EXPECT_TRUE (p.getHeldNotes().empty());
    EXPECT_TRUE (p.getVoice (0).active);
    EXPECT_EQ (p.getVoice (0).osc1Phase[0], 1.0) << "voice 0 sounds on";
    for (int i : { 3, 7 })
    {
        const auto& v = p.getVoice (i);
        EXPECT_FALSE (v.active);
        EXPECT_FALSE (v.held);
        EXPECT_EQ (v.note, -1);
        EXPECT_EQ (v.osc1Phase[0], 0.0);
        EXPECT_EQ (v.osc2Increment[0], 0.0);
        EXPECT_EQ (v.fadeLevel, 0.5f) << "nothing else of the voice changes";
    }

    makeActive (p, 4, 440.0);
    Access::heldNotes (p) = { 61 };
    // Switching off empties the held-note list but leaves every voice sounding.
    p.setMonoMode (false);
    EXPECT_TRUE (p.getVoice (4).active) << "switching off changes no voice";
    EXPECT_TRUE (p.getHeldNotes().empty());
}

TEST (ResetAllVoices, HardResetKeepsDisplayStageAndTakesTheSettings)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    // The settings are changed before the reset, so each voice must come back with these values
    // instead of its defaults.
    p.setPulseWidth (0.4f);
    p.setCutoff (900.0f);
    p.setResonance (1.2f);
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        makeActive (p, i, 100.0 + i);
        auto& v = Access::voice (p, i);
        v.displayStage = 3;
        v.displayProgress = 0.5f;
        v.ladderState[2] = 0.3f;
        v.smoothedAmplitude = 0.9f;
        v.osc2Phase[3] = 2.0;
        v.ampEnvelope.noteOn();
    }
    Access::heldNotes (p) = { 60 };

    // Returns each voice to rest: inactive, note -1, velocity 1, 440 Hz, ladder and smoothed
    // amplitude at zero, phases zero, envelope idle. Only the display stage and progress keep
    // their values.
    p.resetAllVoices();

    EXPECT_TRUE (p.getHeldNotes().empty());
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        SCOPED_TRACE (i);
        const auto& v = p.getVoice (i);
        EXPECT_FALSE (v.active);
        EXPECT_EQ (v.note, -1);
        EXPECT_EQ (v.velocity, 1.0f);
        EXPECT_EQ (v.currentFrequency, 440.0);
        EXPECT_EQ (v.pulseWidth, 0.4f);
        EXPECT_EQ (v.cutoff, 900.0f);
        EXPECT_EQ (v.resonance, 1.2f);
        EXPECT_EQ (v.ladderState[2], 0.0f);
        EXPECT_EQ (v.smoothedAmplitude, 0.0f);
        EXPECT_EQ (v.osc2Phase[3], 0.0);
        EXPECT_FALSE (v.ampEnvelope.isActive());
        EXPECT_EQ (v.displayStage, 3);
        EXPECT_EQ (v.displayProgress, 0.5f);
    }
}
} // namespace
