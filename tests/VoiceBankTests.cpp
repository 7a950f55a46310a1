// The voice bank's two compiled forms, for the x86-64 baseline and for AVX2, render
// the same voices bit for bit: same outputs, same voice state afterwards, same display
// values, through sustained, releasing, finishing and gliding voices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/AudioTestSupport.h"
#include "tests/ProcessorTestAccess.h"
#include "tests/VoiceBankTestAccess.h"
#include "tests/oracle/HeavySound.h"

namespace
{
using Sound = std::function<void (OmbrelAudioProcessor&)>;
// Number of voices in the bank; it sizes both copied voice arrays and the per-voice noise array
// that renderSample reads.
constexpr int numVoices = ombrel::VoiceBank::numVoices;

// Returns the raw bit pattern of a float. Comparing patterns tells 0 from -0, which == treats as
// equal, and lets two identical NaNs match, which == never does. memcpy reads the bits without
// breaking aliasing rules.
std::uint32_t bitsOf (float x)
{
    std::uint32_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

// The same for doubles; overload resolution picks this form for any compared field declared as a
// double.
std::uint64_t bitsOf (double x)
{
    std::uint64_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

// Every field the rendering writes, compared bit for bit.
void expectSameVoice (const Voice& a, const Voice& b, int index)
{
    SCOPED_TRACE (testing::Message() << "voice " << index);
    EXPECT_EQ (a.active, b.active);
    EXPECT_EQ (a.note, b.note);
    EXPECT_EQ (bitsOf (a.currentFrequency), bitsOf (b.currentFrequency));
    // Each of these per-voice arrays is compared over its first four entries.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (bitsOf (a.osc1Phase[k]), bitsOf (b.osc1Phase[k]));
        EXPECT_EQ (bitsOf (a.osc2Phase[k]), bitsOf (b.osc2Phase[k]));
        EXPECT_EQ (bitsOf (a.osc1Increment[k]), bitsOf (b.osc1Increment[k]));
        EXPECT_EQ (bitsOf (a.osc2Increment[k]), bitsOf (b.osc2Increment[k]));
        EXPECT_EQ (bitsOf (a.ladderState[k]), bitsOf (b.ladderState[k]));
    }
    // Pointers to members let one loop cover the scalar float fields; a float field the rendering
    // starts writing must be added here, or a difference in it goes unseen.
    for (float Voice::*field : { &Voice::pulseWidth, &Voice::cutoff, &Voice::resonance, &Voice::fadeLevel,
                                 &Voice::smoothedAmplitude, &Voice::dcBlockerOutput, &Voice::ladderG,
                                 &Voice::ladderK, &Voice::displayProgress })
        EXPECT_EQ (bitsOf (a.*field), bitsOf (b.*field));
    EXPECT_EQ (a.displayStage, b.displayStage);
    EXPECT_EQ (a.ampEnvelope.state, b.ampEnvelope.state);
    EXPECT_EQ (bitsOf (a.ampEnvelope.envelopeValue), bitsOf (b.ampEnvelope.envelopeValue));
    EXPECT_EQ (bitsOf (a.filterEnvelope.envelopeValue), bitsOf (b.filterEnvelope.envelopeValue));
    // Both filter stages are checked through the same pointer-to-member pattern: coefficients g
    // and h and integrators s1 and s2.
    for (auto filter : { &Voice::filter1, &Voice::filter2 })
    {
        EXPECT_EQ (bitsOf ((a.*filter).g), bitsOf ((b.*filter).g));
        EXPECT_EQ (bitsOf ((a.*filter).h), bitsOf ((b.*filter).h));
        EXPECT_EQ (bitsOf ((a.*filter).s1), bitsOf ((b.*filter).s1));
        EXPECT_EQ (bitsOf ((a.*filter).s2), bitsOf ((b.*filter).s2));
    }
}

// One sound to compare: its name for the trace, a setup applied to a fresh processor, and whether
// it plays mono, which adds the legato note and skips the finished-voice count.
struct Case
{
    const char* name;
    Sound sound;
    bool mono = false;
};
} // namespace

TEST (VoiceBank, BaselineAndWideInstructionsRenderIdentically)
{
    // Checks the running CPU, not the build. Running the AVX2 form on a CPU without it would
    // fault.
    if (! __builtin_cpu_supports ("avx2"))
        GTEST_SKIP() << "this processor has no AVX2: only the baseline form runs here";

    const Case cases[] = {
        { "init", [] (OmbrelAudioProcessor&) {} },
        { "heavy", applyHeavySound },
        { "state-variable 24 dB, every cutoff term, lfos on cutoff and resonance", [] (OmbrelAudioProcessor& p) {
              p.setWaveType (3); p.setOsc2WaveType (1); p.setFilterSlope (1); p.setFilterMode (1);
              p.setCutoff (900.0f); p.setFilterEnvAmount (0.5f); p.setFilterKeyTrack (0.7f);
              p.setVelocityToFilter (0.3f); p.setVelocityToAmp (0.6f); p.setLfoTarget (4 | 8); p.setLfoDepth (0.8f);
              p.setLfo2Target (8); p.setLfo2Depth (0.4f); } },
        { "pulse and triangle, pwm, three copies, short release", [] (OmbrelAudioProcessor& p) {
              p.setWaveType (4); p.setOsc2WaveType (2); p.setPwmEnabled (true); p.setLfoTarget (2 | 1);
              p.setLfoDepth (0.6f); p.setUnisonVoices (3); p.setUnisonSpread (20.0f); p.setRelease (0.02f);
              p.setFilterBypass (true); } },
        { "mono with glide, ladder", [] (OmbrelAudioProcessor& p) {
              p.setMonoMode (true); p.setGlideTime (0.2f); p.setWaveType (3); p.setFilterModel (1);
              p.setResonance (1.7f); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a fresh processor. prepareToPlay is called again after the setters, at
        // the fixture's rate and block size.
        ombrel::test::PreparedProcessor fixture (48000.0, 512);
        auto& p = fixture.processor;
        c.sound (p);
        p.prepareToPlay (48000.0, 512);

        // Six notes sounding, two of them released (they finish during the comparison);
        // in mono, a legato note sets the voice gliding.
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        // Notes 40, 45, 50, 55, 60 and 65 with velocities 40 to 115 in steps of 15. For n = 1 that
        // is note 45 at velocity 55; for n = 3, note 55 at velocity 85. Those two are released in
        // the next block.
        for (int n = 0; n < 6; ++n)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 5 * n, (juce::uint8) (40 + 15 * n)), 0);
        // The audio output is discarded; only the voice states these two blocks leave behind are
        // used.
        p.processBlock (buffer, midi);
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOff (1, 45), 0);
        midi.addEvent (juce::MidiMessage::noteOff (1, 55), 0);
        if (c.mono)
            midi.addEvent (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 100), 0);
        p.processBlock (buffer, midi);

        // Both banks start from identical copies. The processor's own voices stay as they were and
        // serve below as the state before the comparison.
        Voice baselineVoices[numVoices], wideVoices[numVoices];
        for (int i = 0; i < numVoices; ++i)
            baselineVoices[i] = wideVoices[i] = p.getVoice (i);

        const auto settings = OmbrelProcessorTestAccess::voiceBankSettings (p);
        auto baseline = std::make_unique<ombrel::VoiceBank>();
        auto wide = std::make_unique<ombrel::VoiceBank>();
        // Fresh banks that differ only in the form they use, so any mismatch comes from that
        // choice.
        VoiceBankTestAccess::useWideInstructions (*baseline, false);
        VoiceBankTestAccess::useWideInstructions (*wide, true);

        int sample = 0;
        int mismatches = 0;
        // 40 stretches of 600 samples make 24000 samples, half a second at 48 kHz. Each stretch is
        // bracketed by begin and end, so the display values end returns are compared 40 times.
        for (int stretch = 0; stretch < 40; ++stretch)
        {
            baseline->begin (baselineVoices, settings);
            wide->begin (wideVoices, settings);

            for (int i = 0; i < 600; ++i, ++sample)
            {
                // Fixed sine sequences serve as the LFO and per-voice noise inputs, the same for
                // both banks.
                const auto lfo1 = (float) std::sin (sample * 0.0021);
                const auto lfo2 = (float) std::sin (sample * 0.0007 + 1.0);
                float noise[numVoices];
                for (int v = 0; v < numVoices; ++v)
                    noise[v] = (float) std::sin (sample * 0.37 + v);

                const float a = baseline->renderSample (lfo1, lfo2, noise);
                const float b = wide->renderSample (lfo1, lfo2, noise);
                // Mismatches are counted rather than asserted per sample, so one divergence does
                // not report thousands of failures.
                if (bitsOf (a) != bitsOf (b))
                    ++mismatches;
            }

            const auto shownBaseline = baseline->end();
            const auto shownWide = wide->end();
            EXPECT_EQ (shownBaseline.envelopeStage, shownWide.envelopeStage);
            EXPECT_EQ (bitsOf (shownBaseline.cutoffHz), bitsOf (shownWide.cutoffHz));
            EXPECT_EQ (bitsOf (shownBaseline.pulseWidth), bitsOf (shownWide.pulseWidth));
        }

        EXPECT_EQ (mismatches, 0);

        int finished = 0;
        for (int i = 0; i < numVoices; ++i)
        {
            expectSameVoice (baselineVoices[i], wideVoices[i], i);
            // A finished voice is one that was active before the comparison and is inactive in the
            // baseline copy afterwards.
            if (! baselineVoices[i].active && p.getVoice (i).active)
                ++finished;
        }

        // The count of two is checked only for the polyphonic cases.
        if (! c.mono)
        {
            EXPECT_EQ (finished, 2) << "the two released voices finished during the comparison";
        }
    }
}
