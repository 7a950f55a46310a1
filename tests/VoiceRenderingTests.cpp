// The sound engine: pitch and its modulation, the level of each signal path, the
// filters' shapes, the LFOs and noise, and safety at extreme settings. Levels and
// spectra are measured on the rendered output; poly voices start at random phases, so
// nothing here depends on a sample-exact waveform unless mono mode (phase 0) is used.
#include <gtest/gtest.h>

#include <complex>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/AudioTestSupport.h"
#include "tests/ProcessorTestAccess.h"
#include "tests/VoiceBankTestAccess.h"

namespace
{
using namespace ombrel::test;
using Access = OmbrelProcessorTestAccess;

constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Gain of the voice's DC blocker (y = x - x1 + 0.995 y1) at frequency f.
double dcBlockerGain (double f, double rate)
{
    const std::complex<double> z1 = std::polar (1.0, -twoPi * f / rate);
    return std::abs ((1.0 - z1) / (1.0 - 0.995 * z1));
}

// Magnitude of a state-variable stage (bilinear, prewarped) at f for cutoff fc and
// resonance q: 0 low-pass, 1 band-pass (gain q at the cutoff), 2 high-pass.
double svfGain (int mode, double f, double fc, double q, double rate)
{
    const double w = std::tan (juce::MathConstants<double>::pi * f / rate)
                     / std::tan (juce::MathConstants<double>::pi * fc / rate);
    const double denominator = std::sqrt ((1.0 - w * w) * (1.0 - w * w) + (w / q) * (w / q));
    const double numerator = mode == 0 ? 1.0 : (mode == 1 ? w : w * w);
    return numerator / denominator;
}
} // namespace

//==============================================================================
TEST (VoiceRenderingPitch, NoteSoundsAtItsFrequencyAtCommonRates)
{
    struct Case { double rate; int note; };
    const Case cases[] = { { 44100.0, 69 }, { 48000.0, 57 }, { 96000.0, 81 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, note " + juce::String (c.note));
        PreparedProcessor fixture (c.rate);
        applyPlainSound (fixture.processor);

        const auto tail = playAndKeepTail (fixture.processor, c.note, (int) (0.25 * c.rate), 16384);
        EXPECT_NEAR (dominantFrequency (span (tail), c.rate), noteHz (c.note), noteHz (c.note) * 2e-4);
    }
}

TEST (VoiceRenderingPitch, Osc1PitchDetuneAndUnisonPlaceTheirPartials)
{
    // Each case lists where its partials must sit, in cents from the note (880 Hz),
    // and one place where nothing may sound.
    struct Case
    {
        const char* name;
        float osc1Pitch, osc2Detune, oscMix;
        int unison;
        float spread;
        std::vector<double> partialsCents;
        double silentCents;
    };

    const Case cases[] = {
        { "osc1Pitch +7", 7.0f, 0.0f, 0.0f, 1, 0.0f, { 700.0 }, 0.0 },
        { "OSC 2 only, -12 st and +12 cents", -12.0f, 12.0f, 1.0f, 1, 0.0f, { -1188.0 }, -1200.0 },
        { "two copies, spread 30", 0.0f, 0.0f, 0.0f, 2, 30.0f, { -30.0, 30.0 }, 0.0 },
        { "three copies, spread 20, +12 st", 12.0f, 0.0f, 0.0f, 3, 20.0f, { 1180.0, 1200.0, 1220.0 }, 1210.0 },
        { "four copies, spread 30", 0.0f, 0.0f, 0.0f, 4, 30.0f, { -30.0, -10.0, 10.0, 30.0 }, 0.0 },
    };

    constexpr double rate = 44100.0;
    constexpr int note = 81;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setOsc1Pitch (c.osc1Pitch);
        p.setOsc2Detune (c.osc2Detune);
        p.setOscMix (c.oscMix);
        p.setUnisonVoices (c.unison);
        p.setUnisonSpread (c.spread);

        const auto tail = playAndKeepTail (p, note, 11025, 32768);
        const auto at = [&] (double cents) { return noteHz (note) * std::pow (2.0, cents / 1200.0); };

        // Each copy carries 1 / n of the oscillator: the sine's level through the
        // bypassed path (0.5 × 0.65 × 0.78 × 0.72) and the output stage (0.62 × 0.95).
        const double copyLevel = 0.5 * 0.65 * 0.78 * 0.72 * 0.62 * 0.95 / c.unison;

        for (const double cents : c.partialsCents)
            EXPECT_NEAR (toneAmplitude (span (tail), rate, at (cents)), copyLevel, copyLevel * 0.15) << cents << " cents";

        EXPECT_LT (toneAmplitude (span (tail), rate, at (c.silentCents)), copyLevel * 0.15);

        if (c.partialsCents.size() == 1)
        {
            EXPECT_NEAR (dominantFrequency (span (tail), rate), at (c.partialsCents[0]), 0.05);
        }
    }
}

TEST (VoiceRenderingPitch, LfoPitchTermsAddHalfASemitonePerUnitAndShowInTheDisplay)
{
    // Both LFOs square from phase 0 (+1 for their first half period): LFO 1 at depth 1
    // adds 0.5 semitone, LFO 2 at depth 0.5 another 0.25.
    constexpr double rate = 44100.0;
    PreparedProcessor fixture (rate);
    auto& p = fixture.processor;
    applyPlainSound (p);

    for (int lfo = 0; lfo < 2; ++lfo)
    {
        lfo == 0 ? p.setLfoRate (0.5f) : p.setLfo2Rate (0.5f);
        lfo == 0 ? p.setLfoWaveform (1) : p.setLfo2Waveform (1);
        lfo == 0 ? p.setLfoDepth (1.0f) : p.setLfo2Depth (0.5f);
        lfo == 0 ? p.setLfoTarget (1) : p.setLfo2Target (1 | 8);
    }

    const auto tail = playAndKeepTail (p, 69, 11025, 16384);
    EXPECT_NEAR (dominantFrequency (span (tail), rate), noteHz (69.75), 0.1);
    EXPECT_FLOAT_EQ (p.getModVisualPitch(), (0.75f + 24.0f) / 48.0f);
    EXPECT_FLOAT_EQ (p.getLfoValue(), 1.0f);
    EXPECT_FLOAT_EQ (p.getLfo2Value(), 1.0f);
    // LFO 2 also raises the resonance target by 0.35 × 0.5.
    EXPECT_NEAR (p.getModVisualResonance(), (0.7071068f * 1.175f - 0.01f) / 1.99f, 1e-5f);
}

//==============================================================================
TEST (VoiceRenderingLevels, SignalPathsScaleAsSpecified)
{
    // One voice on OSC 1 (a sine), settled at full sustain. Its sine reaches the output
    // as tanh (peak of the path × 0.72 × gain × velocity gain × DC blocker × 0.62 × 0.95).
    struct Case
    {
        const char* name;
        bool bypass;
        float drive, gain, velocityToAmp;
        int velocity;
    };

    const Case cases[] = {
        { "bypass, gain 1", true, 0.25f, 1.0f, 0.0f, 100 },
        { "bypass, gain 2", true, 0.25f, 2.0f, 0.0f, 100 },
        { "bypass, velocity to amp 1 at velocity 64", true, 0.25f, 1.0f, 1.0f, 64 },
        { "bypass, velocity to amp 0.5 at velocity 32", true, 0.25f, 1.5f, 0.5f, 32 },
        { "open low-pass, drive 0.25", false, 0.25f, 1.0f, 0.0f, 100 },
        { "open low-pass, drive 5", false, 5.0f, 1.0f, 0.0f, 100 },
    };

    constexpr double rate = 44100.0;
    const double f = noteHz (69);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setFilterBypass (c.bypass);
        p.setFilterDrive (c.drive);
        p.setGain (c.gain);
        p.setVelocityToAmp (c.velocityToAmp);

        const auto tail = playAndKeepTail (p, 69, 13230, 8192, c.velocity);

        const double pre = 0.5 * 0.65;
        const double path = c.bypass ? pre * 0.78
                                     : std::tanh (pre * (c.drive * 1.1 / 5.0 + 0.65)) * 0.82;
        const double velocityGain = c.velocityToAmp * (c.velocity / 127.0) + (1.0 - c.velocityToAmp);
        const double expected = std::tanh (path * 0.72 * c.gain * velocityGain * dcBlockerGain (f, rate) * 0.62 * 0.95);

        EXPECT_NEAR (peak (span (tail)), expected, expected * 0.005);
    }
}

TEST (VoiceRenderingFilters, StateVariableModesAndSlopesShapeTheSpectrum)
{
    // A 3951 Hz sine (note 107) through the state-variable path at cutoff 1000 Hz,
    // resonance 0.7071: one stage, or two in series at 24 dB.
    struct Case { const char* name; int mode, slope; };
    const Case cases[] = {
        { "low-pass 12 dB", 0, 0 }, { "low-pass 24 dB", 0, 1 }, { "band-pass 12 dB", 1, 0 },
        { "high-pass 12 dB", 2, 0 }, { "high-pass 24 dB", 2, 1 },
    };

    constexpr double rate = 44100.0;
    constexpr double fc = 1000.0;
    constexpr double q = 0.7071068;
    const double f = noteHz (107);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setFilterBypass (false);
        p.setFilterDrive (0.25f);
        p.setCutoff ((float) fc);
        p.setFilterMode (c.mode);
        p.setFilterSlope (c.slope);

        const auto tail = playAndKeepTail (p, 107, 13230, 16384);

        const double stage = svfGain (c.mode, f, fc, q, rate);
        const double filtered = 0.5 * 0.65 * (c.slope == 1 ? stage * stage : stage);
        const double driven = std::tanh (filtered * (0.25 * 1.1 / 5.0 + 0.65)) * 0.82;
        const double expected = std::tanh (driven * 0.72 * dcBlockerGain (f, rate) * 0.62 * 0.95);

        EXPECT_NEAR (toneAmplitude (span (tail), rate, f), expected, expected * 0.04);
    }
}

TEST (VoiceRenderingFilters, LadderIsALowPassThatIgnoresModeAndSlope)
{
    // Mono mode starts the voice at phase 0, so two runs compare sample for sample.
    constexpr double rate = 44100.0;
    const auto render = [] (float cutoffHz, int mode, int slope)
    {
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setMonoMode (true);
        p.setFilterBypass (false);
        p.setFilterModel (1);
        p.setResonance (0.01f);
        p.setCutoff (cutoffHz);
        p.setFilterMode (mode);
        p.setFilterSlope (slope);
        return playAndKeepTail (p, 107, 13230, 16384);
    };

    const auto lowPass = render (1000.0f, 0, 0);
    const auto highPassSettings = render (1000.0f, 2, 1);

    for (int i = 0; i < lowPass.getNumSamples(); ++i)
        ASSERT_EQ (lowPass.getSample (0, i), highPassSettings.getSample (0, i)) << "sample " << i;

    // Four poles at about 1080 Hz take a 3951 Hz tone far below its open level.
    const auto open = render (20000.0f, 0, 0);
    const double f = noteHz (107);
    EXPECT_GT (toneAmplitude (span (open), rate, f), 0.05);
    EXPECT_LT (toneAmplitude (span (lowPass), rate, f), 0.02 * toneAmplitude (span (open), rate, f));
}

TEST (VoiceRenderingLadder, CoefficientAndSteadyStateFollowTheirFormulas)
{
    // First step from rest: s0 = tanh (1.18 x) × G, G = 1 - exp (-2π fc / rate) with
    // fc the cutoff limited to 20..19500, × 1.08, and limited again.
    struct CoefficientCase { float cutoff, effective; };
    const CoefficientCase coefficientCases[] = { { 100.0f, 108.0f }, { 5.0f, 21.6f }, { 19000.0f, 19500.0f }, { 30000.0f, 19500.0f } };

    for (const auto& c : coefficientCases)
    {
        Voice v;
        VoiceBankTestAccess::processLadder (44100.0, v, 0.5f, c.cutoff, 0.01f);
        const double g = 1.0 - std::exp (-twoPi * c.effective / 44100.0);
        EXPECT_NEAR (v.ladderState[0], std::tanh (0.5 * 1.18) * g, 1e-6) << "cutoff " << c.cutoff;
    }

    // Held input x: every stage settles at s = 1.18 x / (1.04 + 1.18 k), the output at
    // tanh (0.96 s), with k = ((resonance - 0.01) / 1.99)^1.15 × 3.2.
    for (const float resonance : { 0.01f, 1.0f, 1.6f })
    {
        Voice v;
        float y = 0.0f;
        for (int i = 0; i < 20000; ++i)
            y = VoiceBankTestAccess::processLadder (44100.0, v, 0.01f, 1000.0f, resonance);

        const double k = std::pow ((double) (resonance - 0.01f) / 1.99, 1.15) * 3.2;
        const double s = 1.18 * 0.01 / (1.04 + 1.18 * k);
        EXPECT_NEAR (y, std::tanh (0.96 * s), 1e-6) << "resonance " << resonance;
    }
}

//==============================================================================
TEST (VoiceRenderingSafety, ExtremeNotesAndSettingsStayFiniteAndBelowFullScale)
{
    // Note 127 raised by osc1Pitch +24, the full bend and four copies spread 30 cents
    // sits above the sample rate: its phases step more than a full turn per sample.
    struct Case
    {
        const char* name;
        double rate;
        int wave;
        bool bypass;
        int model;
    };

    const Case cases[] = {
        { "saw, bypass", 44100.0, 3, true, 0 },
        { "triangle, bypass", 44100.0, 2, true, 0 },
        { "pulse with PWM, state-variable", 44100.0, 4, false, 0 },
        { "saw, ladder", 44100.0, 3, false, 1 },
        { "saw, state-variable at 22050 Hz", 22050.0, 3, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor fixture (c.rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setWaveType (c.wave);
        p.setOsc2WaveType (c.wave);
        p.setOscMix (0.5f);
        p.setOsc1Pitch (24.0f);
        p.setOsc2Detune (12.0f);
        p.setUnisonVoices (4);
        p.setUnisonSpread (30.0f);
        p.setGain (2.0f);
        p.setFilterBypass (c.bypass);
        p.setFilterModel (c.model);
        p.setFilterDrive (5.0f);
        p.setResonance (2.0f);
        p.setPwmEnabled (true);
        p.setWhiteNoiseMix (1.0f);
        p.setPinkNoiseMix (1.0f);
        p.setFilterKeyTrack (1.0f);
        p.setFilterEnvAmount (1.0f);
        p.setVelocityToFilter (1.0f);
        p.setLfoTarget (15);
        p.setLfoDepth (1.0f);
        p.setLfoRate (20.0f);

        const auto out = processBlocks (p, 8192, 512, { pitchWheel (0, 16383), noteOn (0, 127, 127) });

        EXPECT_TRUE (allFinite (out));
        EXPECT_LT (peak (span (out)), 1.0f);
        EXPECT_GT (rms (span (out, 0, 4096, 4096)), 0.01);

        const auto& v = p.getVoice (0);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_GE (v.osc1Phase[k], 0.0);
            EXPECT_LT (v.osc1Phase[k], twoPi);
            EXPECT_GE (v.osc2Phase[k], 0.0);
            EXPECT_LT (v.osc2Phase[k], twoPi);
        }
    }
}

//==============================================================================
TEST (VoiceRenderingLfo, LfosRunWithoutVoicesWhileEverythingElseStandsStill)
{
    constexpr double rate = 48000.0;
    PreparedProcessor fixture (rate);
    auto& p = fixture.processor;
    applyPlainSound (p);
    p.setLfoRate (20.0f);
    p.setLfoWaveform (3);   // ramp up
    p.setLfo2Rate (10.0f);
    p.setLfo2Waveform (5);  // random: holds 0 until its first wrap

    // In 2000 samples neither LFO wraps (2400 and 4800 samples per cycle).
    const auto out = processBlocks (p, 2000, 500);

    EXPECT_TRUE (isSilent (out, 0, out.getNumSamples()));
    const double increment1 = 20.0 * twoPi / rate;
    EXPECT_NEAR (Access::lfoPhase (p), 2000 * increment1, 1e-9);
    EXPECT_NEAR (p.getLfoValue(), 2.0 * (1999 * increment1 / twoPi) - 1.0, 1e-5);
    EXPECT_EQ (p.getLfo2Value(), 0.0f);

    // The noise does not advance without a voice; the display values hold the
    // settings' own positions and an idle envelope.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (Access::pinkNoiseState (p)[i], 0.0f);

    EXPECT_EQ (p.getEnvDisplayStage(), 0);
    EXPECT_EQ (p.getEnvDisplayProgress(), 0.0f);
    EXPECT_FLOAT_EQ (p.getModVisualCutoff(), 1.0f);
    EXPECT_FLOAT_EQ (p.getModVisualPitch(), 0.5f);
    EXPECT_FLOAT_EQ (p.getModVisualPulseWidth(), 0.5f);

    // Past its first wrap the random LFO holds a fresh value in [-1, 1).
    processBlocks (p, 3000, 500);
    EXPECT_NE (p.getLfo2Value(), 0.0f);
    EXPECT_GE (p.getLfo2Value(), -1.0f);
    EXPECT_LT (p.getLfo2Value(), 1.0f);
    EXPECT_GE (Access::lfoPhase (p), 0.0);
    EXPECT_LT (Access::lfoPhase (p), twoPi);
}

TEST (VoiceRenderingNoise, NoiseLevelFollowsTheColourGain)
{
    // White noise beside a low sine: the first difference of the output removes most
    // of the sine and keeps the noise, whose level follows noiseColor × 1.5 + 0.25. The
    // white level of 0.4 keeps the noise below the limit of ±1 at either colour.
    constexpr double rate = 44100.0;
    const auto noiseLevel = [] (float colour)
    {
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setWhiteNoiseMix (0.4f);
        p.setNoiseColor (colour);
        p.setNoiseFilterCutoff (20000.0f);
        const auto tail = playAndKeepTail (p, 33, 8820, 16384);

        juce::AudioBuffer<float> difference (1, tail.getNumSamples() - 1);
        for (int i = 1; i < tail.getNumSamples(); ++i)
            difference.setSample (0, i - 1, tail.getSample (0, i) - tail.getSample (0, i - 1));
        return rms (span (difference));
    };

    const double quiet = noiseLevel (0.0f);
    const double loud = noiseLevel (1.0f);
    EXPECT_GT (quiet, 1e-3);
    EXPECT_NEAR (loud / quiet, 1.75 / 0.25, 0.7);
}
