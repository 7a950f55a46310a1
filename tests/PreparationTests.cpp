// Preparation and release: what prepareToPlay retunes and resets, what it leaves
// alone, what releaseResources clears, and how bad host values are met.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/EffectsTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using Access = OmbrelProcessorTestAccess;
using Buffer = juce::AudioBuffer<float>;
using namespace effects_test;
using Filter = juce::dsp::StateVariableTPTFilter<float>;
// Expected LFO increments are rate × 2π / sample rate in radians per sample. For example, 5 Hz at
// 96 kHz gives about 3.27e-4.
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// The effects' output for a fixed input and a silent stretch after it: equal outputs
// mean equal effect tuning and equal effect memories.
Buffer effectsOutput (OmbrelAudioProcessor& p)
{
    // The same arguments every call give two processors identical input, so their outputs can be
    // compared exactly.
    auto signal = noise (2, 4096, 99);
    // Samples 2048 to 4095 of both channels are cleared. Whatever comes out there is only what the
    // chorus, delay and reverb memories still release.
    signal.clear (2048, 2048);
    // Processing works in place. The returned buffer is the processor's output, not the input.
    processInBlocks (p, signal, 256);
    return signal;
}

// A unit impulse on channel 0 followed by zeros. Comparing all 64 outputs exactly reveals both the
// tuning and any leftover filter memory, since a filter with state gives a different response.
std::vector<float> impulseResponse (Filter& f, int n = 64)
{
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        out.push_back (f.processSample (0, i == 0 ? 1.0f : 0.0f));
    return out;
}

// Same impulse for the voices' own filter, whose processSample takes no channel.
std::vector<float> impulseResponse (ombrel::StateVariableFilter& f, int n = 64)
{
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        out.push_back (f.processSample (i == 0 ? 1.0f : 0.0f));
    return out;
}

// A library filter freshly prepared for one channel at the given rate. The voice filters must
// match it sample for sample, so they must follow the same rate-dependent tuning and start with
// empty state.
std::vector<float> referenceResponse (double sampleRate, juce::dsp::StateVariableTPTFilterType type, float cutoff, float resonance)
{
    Filter f;
    f.prepare ({ sampleRate, 512, 1 });
    f.setType (type);
    f.setCutoffFrequency (cutoff);
    f.setResonance (resonance);
    return impulseResponse (f);
}

// Works on the library's envelope (the reference) and on the voices' own.
template <typename EnvelopeType>
std::vector<float> envelopeCurve (EnvelopeType& env, int n = 3000)
{
    // Note-on, then n samples, then note-off and n more, covering attack, decay, sustain and
    // release. At 96 kHz the default 3000 samples are about 31 ms, enough for the 10 ms attack
    // plus 20 ms decay and for the 30 ms release set below.
    std::vector<float> out;
    env.noteOn();
    for (int i = 0; i < n; ++i)
        out.push_back (env.getNextSample());
    env.noteOff();
    for (int i = 0; i < n; ++i)
        out.push_back (env.getNextSample());
    return out;
}

// Non-default settings that reach every rate-dependent part.
void setDistinctSettings (OmbrelAudioProcessor& p)
{
    // Every value differs from the defaults, so a part left at an old tuning shows up. For
    // example, the 0.01 s delay time is what the 960-sample echo check relies on.
    p.setLfoRate (5.0f);
    p.setLfo2Rate (3.0f);
    p.setAttack (0.01f);
    p.setDecay (0.02f);
    p.setSustain (0.5f);
    p.setRelease (0.03f);
    p.setFilterMode (1);
    p.setCutoff (3000.0f);
    p.setResonance (1.2f);
    p.setPulseWidth (0.6f);
    p.setNoiseFilterCutoff (5000.0f);
    p.setChorusEnabled (true);
    p.setChorusMix (0.5f);
    p.setDelayEnabled (true);
    p.setDelayTime (0.01f);
    p.setDelayMix (0.5f);
    p.setReverbEnabled (true);
    p.setReverbMix (0.5f);
}

// Running state of every kind that preparation resets, as a host session leaves it.
void dirtyRunningState (OmbrelAudioProcessor& p)
{
    // Writes every voice field that preparation must reset. Using i % 3 leaves voices 0, 3, 6, …
    // inactive and the rest active, so both kinds are covered. The exact values are read back
    // after a release, e.g. osc1Phase[2] = 3.0 and osc2Increment[3] = 0.04.
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        auto& v = Access::voice (p, i);
        v.active = v.held = (i % 3) != 0;
        v.note = 40 + i;
        v.velocity = 0.3f;
        v.noteFrequency = v.currentFrequency = v.targetFrequency = 100.0 + i;
        v.pulseWidth = 0.9f;
        v.cutoff = 123.0f;
        v.resonance = 1.9f;
        v.fadeLevel = v.fadeTarget = v.smoothedAmplitude = 0.5f;
        v.dcBlockerInput = v.dcBlockerOutput = 0.25f;
        for (int k = 0; k < 4; ++k)
        {
            v.ladderState[k] = 0.1f * (float) k;
            v.osc1Phase[k] = v.osc2Phase[k] = 1.0 + k;
            v.osc1Increment[k] = v.osc2Increment[k] = 0.01 * (k + 1);
        }
        // One sample through each voice filter leaves state in it for preparation to clear.
        v.filter1.processSample (1.0f);
        v.filter2.processSample (1.0f);
    }
    Access::heldNotes (p) = { 60, 64, 67 };
    // A raw wheel value away from the centre 8192 and a bend of −1.5 semitones; preparation must
    // restore 8192 and 0.
    Access::setPitchWheel (p, 1000, -1.5f);
    Access::setLfoState (p, 2.0, 3.0, 0.7f, -0.4f);
    for (int k = 0; k < 3; ++k)
        Access::pinkNoiseState (p)[k] = 0.3f;
    Access::noiseFilter (p).processSample (1.0f);
    // The output is discarded; only the memories left behind in the effects matter here.
    effectsOutput (p); // fills the chorus, the delay lines and the reverb
}

// A fresh voice has no note (−1), velocity 1 and all three frequencies at 440 Hz. Its pulse width,
// cutoff and resonance are copied from the current settings rather than zeroed.
void expectFreshVoices (OmbrelAudioProcessor& p)
{
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        SCOPED_TRACE ("voice " + std::to_string (i));
        const auto& v = p.getVoice (i);
        EXPECT_FALSE (v.active);
        EXPECT_FALSE (v.held);
        EXPECT_EQ (v.note, -1);
        EXPECT_EQ (v.velocity, 1.0f);
        EXPECT_EQ (v.noteFrequency, 440.0);
        EXPECT_EQ (v.currentFrequency, 440.0);
        EXPECT_EQ (v.targetFrequency, 440.0);
        EXPECT_EQ (v.pulseWidth, p.getPulseWidth());
        EXPECT_EQ (v.cutoff, p.getCutoff());
        EXPECT_EQ (v.resonance, p.getResonance());
        EXPECT_EQ (v.fadeLevel, 0.0f);
        EXPECT_EQ (v.fadeTarget, 0.0f);
        EXPECT_EQ (v.smoothedAmplitude, 0.0f);
        EXPECT_EQ (v.dcBlockerInput, 0.0f);
        EXPECT_EQ (v.dcBlockerOutput, 0.0f);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (v.ladderState[k], 0.0f);
            EXPECT_EQ (v.osc1Phase[k], 0.0);
            EXPECT_EQ (v.osc1Increment[k], 0.0);
            EXPECT_EQ (v.osc2Phase[k], 0.0);
            EXPECT_EQ (v.osc2Increment[k], 0.0);
        }
    }
}

//==============================================================================
TEST (Preparation, ResetsVoicesPitchWheelLfosAndNoise)
{
    OmbrelAudioProcessor p;
    setDistinctSettings (p);
    p.prepareToPlay (44100.0, 256);
    dirtyRunningState (p);

    // What preparation must leave alone: display values, the scope FIFO and the
    // voices' display stage.
    Access::voice (p, 3).displayStage = 2;
    // These display values are set after dirtying, so the later checks show that preparation left
    // them as they were.
    Access::voice (p, 3).displayProgress = 0.4f;
    Access::setLastNote (p, 64);
    // Pushes the values 1 through 8 into the scope FIFO before preparing again.
    for (int i = 1; i <= 8; ++i)
        p.pushScopeSample ((float) i);

    // A different rate and block size, so the reset is checked together with a retune.
    p.prepareToPlay (48000.0, 512);

    expectFreshVoices (p);
    EXPECT_TRUE (p.getHeldNotes().empty());
    EXPECT_EQ (p.getPitchWheelValue(), 8192);
    EXPECT_EQ (p.getPitchBendSemitones(), 0.0f);
    EXPECT_EQ (Access::lfoPhase (p), 0.0);
    EXPECT_EQ (Access::lfo2Phase (p), 0.0);
    EXPECT_EQ (Access::lfoRandomValue (p), 0.0f);
    EXPECT_EQ (Access::lfo2RandomValue (p), 0.0f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (Access::pinkNoiseState (p)[k], 0.0f);

    EXPECT_EQ (p.getVoice (3).displayStage, 2);
    EXPECT_EQ (p.getVoice (3).displayProgress, 0.4f);
    EXPECT_EQ (p.getLastNote(), 64);
    float fifo[OmbrelAudioProcessor::scopeReadMax];
    // The eight pushed values read back as two readings, 4 and 8. This shows preparation did not
    // empty the FIFO.
    ASSERT_EQ (p.readScopeSamples (fifo), 2);
    EXPECT_EQ (fifo[0], 4.0f);
    EXPECT_EQ (fifo[1], 8.0f);

    // No setting changed.
    EXPECT_EQ (p.getCutoff(), 3000.0f);
    EXPECT_EQ (p.getLfoRate(), 5.0f);
    EXPECT_EQ (p.getDelayMix(), 0.5f);
}

// After a second preparation at another rate every rate-dependent part works at the
// new rate exactly as JUCE's own parts freshly tuned to it.
TEST (Preparation, SecondPrepareAtAnotherRateRetunesEverything)
{
    // 96 kHz is more than twice the first rate, so any part still tuned to 44.1 kHz gives a
    // clearly different response.
    constexpr double newRate = 96000.0;
    OmbrelAudioProcessor p;
    setDistinctSettings (p);
    p.prepareToPlay (44100.0, 256);
    p.prepareToPlay (newRate, 512);

    EXPECT_EQ (p.getSampleRateInUse(), newRate);
    // 5 Hz and 3 Hz are the LFO rates from setDistinctSettings, turned into radians per sample at
    // the new rate.
    EXPECT_DOUBLE_EQ (p.getLfoPhaseIncrement(), 5.0 * twoPi / newRate);
    EXPECT_DOUBLE_EQ (p.getLfo2PhaseIncrement(), 3.0 * twoPi / newRate);

    // Filter mode 1 gives a bandpass; the cutoff and resonance are the values set above.
    const auto voiceFilter = referenceResponse (newRate, juce::dsp::StateVariableTPTFilterType::bandpass, 3000.0f, 1.2f);
    // Guards the check below: the reference must really depend on the rate, or an untuned voice
    // filter could pass.
    EXPECT_NE (voiceFilter, referenceResponse (44100.0, juce::dsp::StateVariableTPTFilterType::bandpass, 3000.0f, 1.2f));
    for (int i : { 0, 7, 15 })
    {
        SCOPED_TRACE ("voice " + std::to_string (i));
        EXPECT_EQ (impulseResponse (Access::voice (p, i).filter1), voiceFilter);
        EXPECT_EQ (impulseResponse (Access::voice (p, i).filter2), voiceFilter);

        juce::ADSR reference;
        reference.setSampleRate (newRate);
        reference.setParameters ({ 0.01f, 0.02f, 0.5f, 0.03f });
        const auto expected = envelopeCurve (reference);
        EXPECT_EQ (envelopeCurve (Access::voice (p, i).ampEnvelope), expected);
        EXPECT_EQ (envelopeCurve (Access::voice (p, i).filterEnvelope), expected);
    }
    // The noise filter is a lowpass whose resonance is fixed at 0.7 whatever the settings are.
    EXPECT_EQ (impulseResponse (Access::noiseFilter (p)),
               referenceResponse (newRate, juce::dsp::StateVariableTPTFilterType::lowpass, 5000.0f, 0.7f));

    // The delay's 10 ms now span 960 samples.
    p.setChorusEnabled (false);
    p.setReverbEnabled (false);
    // With the chorus and reverb off and no feedback, only the delay's single echo of the impulse
    // remains.
    p.setDelayFeedback (0.0f);
    // 1200 samples are enough to cover the echo at sample 960.
    Buffer impulse (2, 1200);
    impulse.clear();
    impulse.setSample (0, 0, 1.0f);
    processInBlocks (p, impulse, 512);
    // 0.01 s × 96000 = 960 samples. The dry impulse is only at sample 0, so with a delay mix of
    // 0.5 this sample holds the echo alone, at 0.5.
    EXPECT_FLOAT_EQ (impulse.getSample (0, 960), 0.5f);
}

// A second preparation without a release in between gives the same state as one, and
// nothing of an earlier session at another rate survives either.
TEST (Preparation, PreparingAgainEqualsPreparingOnce)
{
    OmbrelAudioProcessor once;
    setDistinctSettings (once);
    once.prepareToPlay (48000.0, 512);

    OmbrelAudioProcessor again;
    setDistinctSettings (again);
    // The second processor first runs at another rate and block size and is dirtied. It is then
    // prepared twice at the target, so neither the old session nor the repeat may leave a trace.
    again.prepareToPlay (44100.0, 128);
    dirtyRunningState (again);
    again.prepareToPlay (48000.0, 512);
    again.prepareToPlay (48000.0, 512);

    expectFreshVoices (again);
    EXPECT_EQ (Access::preparedBlockSize (again), Access::preparedBlockSize (once));
    EXPECT_EQ (Access::preparedChannels (again), Access::preparedChannels (once));
    EXPECT_EQ (again.getLfoPhaseIncrement(), once.getLfoPhaseIncrement());
    EXPECT_EQ (again.getLfo2PhaseIncrement(), once.getLfo2PhaseIncrement());
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        SCOPED_TRACE ("voice " + std::to_string (i));
        EXPECT_EQ (impulseResponse (Access::voice (again, i).filter1), impulseResponse (Access::voice (once, i).filter1));
        EXPECT_EQ (impulseResponse (Access::voice (again, i).filter2), impulseResponse (Access::voice (once, i).filter2));
        EXPECT_EQ (envelopeCurve (Access::voice (again, i).ampEnvelope, 200), envelopeCurve (Access::voice (once, i).ampEnvelope, 200));
    }
    EXPECT_EQ (impulseResponse (Access::noiseFilter (again)), impulseResponse (Access::noiseFilter (once)));
    // Equal effect outputs show the chorus, delay and reverb hold the same tuning and the same
    // (empty) memories as a single preparation.
    EXPECT_EQ (maxDifference (effectsOutput (again), effectsOutput (once)), 0.0f);
}

TEST (Preparation, EffectsArePreparedForTheOutputChannelsAtLeastOne)
{
    OmbrelAudioProcessor stereo;
    stereo.prepareToPlay (48000.0, 512);
    EXPECT_EQ (Access::preparedChannels (stereo), 2);

    OmbrelAudioProcessor mono;
    // A layout with one mono output bus, which the processor must accept; the plugin-bundle test
    // lists mono as accepted.
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (mono.setBusesLayout (layout));
    mono.prepareToPlay (48000.0, 512);
    EXPECT_EQ (Access::preparedChannels (mono), 1);
    EXPECT_EQ (Access::preparedBlockSize (mono), 512);
}

// Release empties the chorus, the delay lines and the reverb and nothing else.
TEST (Preparation, ReleaseClearsOnlyTheEffectMemories)
{
    // Builds a processor prepared at 48 kHz and dirtied, so both instances start in the same
    // state.
    auto prepared = []
    {
        auto p = std::make_unique<OmbrelAudioProcessor>();
        setDistinctSettings (*p);
        p->prepareToPlay (48000.0, 512);
        dirtyRunningState (*p);
        return p;
    };

    auto silentBlocks = [] (OmbrelAudioProcessor& p)
    {
        Buffer b (2, 2048);
        b.clear();
        processInBlocks (p, b, 512);
        return b;
    };

    auto kept = prepared();
    // Without a release the dirtied processor is still audible on silent input, so the zero peak
    // checked next is not true by default.
    EXPECT_GT (peak (silentBlocks (*kept)), 1.0e-3f) << "the memories hold sound before a release";

    auto released = prepared();
    released->releaseResources();
    // The peak must be exactly zero, not just small.
    EXPECT_EQ (peak (silentBlocks (*released)), 0.0f) << "chorus, delay lines and reverb are empty";

    // Everything but the effects is as it was.
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
    {
        SCOPED_TRACE ("voice " + std::to_string (i));
        const auto& v = released->getVoice (i);
        // These are the values dirtyRunningState wrote. Voices with i % 3 == 0 stay inactive, the
        // others active.
        EXPECT_EQ (v.active, (i % 3) != 0);
        EXPECT_EQ (v.note, 40 + i);
        EXPECT_EQ (v.velocity, 0.3f);
        EXPECT_EQ (v.currentFrequency, 100.0 + i);
        EXPECT_EQ (v.cutoff, 123.0f);
        EXPECT_EQ (v.fadeLevel, 0.5f);
        EXPECT_EQ (v.osc1Phase[2], 3.0);
        // 0.04 comes from 0.01 × (k + 1) with k = 3.
        EXPECT_EQ (v.osc2Increment[3], 0.04);
        EXPECT_EQ (v.ladderState[1], 0.1f);
    }
    EXPECT_EQ (released->getHeldNotes(), (std::vector<int> { 60, 64, 67 }));
    EXPECT_EQ (released->getPitchWheelValue(), 1000);
    EXPECT_EQ (Access::lfoPhase (*released), 2.0);
    EXPECT_EQ (Access::lfo2RandomValue (*released), -0.4f);
    EXPECT_EQ (Access::pinkNoiseState (*released)[0], 0.3f);
    EXPECT_EQ (released->getSampleRateInUse(), 48000.0);
    EXPECT_EQ (released->getCutoff(), 3000.0f);
}

// A sample rate that is not finite or not above 0 keeps the previous rate; a block
// size below 1 counts as 1. Either way the processor is fully prepared and works.
TEST (Preparation, BadHostValuesKeepAWorkingProcessor)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        double sampleRate;
        int blockSize;
        double rateInUse;
        int preparedBlock;
    };
    // A bad rate keeps the 48 kHz of the earlier preparation. A block size below 1, down to the
    // lowest int, becomes 1 while a valid 96 kHz rate is taken.
    const Case cases[] {
        { "NaN rate", nan, 512, 48000.0, 512 },
        { "infinite rate", inf, 512, 48000.0, 512 },
        { "minus infinite rate", -inf, 512, 48000.0, 512 },
        { "zero rate", 0.0, 512, 48000.0, 512 },
        { "negative rate", -44100.0, 512, 48000.0, 512 },
        { "zero block", 96000.0, 0, 96000.0, 1 },
        { "negative block", 96000.0, -5, 96000.0, 1 },
        { "lowest int block", 96000.0, std::numeric_limits<int>::min(), 96000.0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OmbrelAudioProcessor p;
        setDistinctSettings (p);
        p.prepareToPlay (48000.0, 512);
        dirtyRunningState (p);

        p.prepareToPlay (c.sampleRate, c.blockSize);

        EXPECT_EQ (p.getSampleRateInUse(), c.rateInUse);
        EXPECT_EQ (Access::preparedBlockSize (p), c.preparedBlock);
        // The LFO is retuned to whichever rate stays in use. For example, the NaN case keeps 48
        // kHz and gives 5 × 2π / 48000.
        EXPECT_DOUBLE_EQ (p.getLfoPhaseIncrement(), 5.0 * twoPi / c.rateInUse);
        expectFreshVoices (p);

        // The effects work as after a clean preparation at the rate in use.
        OmbrelAudioProcessor clean;
        setDistinctSettings (clean);
        // A processor prepared only once and cleanly at the rate in use. Its effect output must
        // match the one that went through a bad preparation.
        clean.prepareToPlay (c.rateInUse, 512);
        EXPECT_EQ (maxDifference (effectsOutput (p), effectsOutput (clean)), 0.0f);
    }
}

// Rates and block sizes far outside what hosts use still prepare and process without
// a crash, an overflow or an exhausted memory.
TEST (Preparation, ExtremeRatesAndBlockSizesProcessSafely)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        int blockSize;
    };
    // Valid but extreme values. 1 Hz and 5 MHz stretch the rate-dependent sizes, and the largest
    // int block must prepare without allocating for that many samples.
    const Case cases[] {
        { "100 Hz", 100.0, 512 },
        { "1 Hz", 1.0, 512 },
        { "5 MHz", 5.0e6, 512 },
        { "largest int block", 48000.0, std::numeric_limits<int>::max() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OmbrelAudioProcessor p;
        setDistinctSettings (p);
        p.prepareToPlay (c.sampleRate, c.blockSize);
        // Unlike the bad values above, finite positive rates are kept exactly as given.
        EXPECT_EQ (p.getSampleRateInUse(), c.sampleRate);
        EXPECT_GE (Access::preparedBlockSize (p), 1);

        auto out = effectsOutput (p);
        // Every sample of both channels must be finite. The positive peak then shows that sound
        // still passes through the effects.
        bool finite = true;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < out.getNumSamples(); ++i)
                finite = finite && std::isfinite (out.getSample (ch, i));
        EXPECT_TRUE (finite);
        EXPECT_GT (peak (out), 0.0f);
    }
}
} // namespace
