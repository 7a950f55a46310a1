// The effects stage: when each effect runs, what it does to the block, and what its
// memory keeps while it does not run. Driven through processEffects directly, with
// JUCE's own chorus and reverb as the reference for their wet signals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/EffectsTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using Access = OmbrelProcessorTestAccess;
using Buffer = juce::AudioBuffer<float>;
using namespace effects_test;

// Sample rate shared by most tests. Delay times below are converted with it, e.g. 0.01 s × 48000 =
// 480 samples, the length ReferenceChain assumes.
constexpr double rate = 48000.0;
// Block length used both to prepare the processor and to slice long signals in processInBlocks, so
// echoes and reverb tails cross block boundaries.
constexpr int blockSize = 512;

// The buffer is cleared explicitly so every sample starts at exactly 0. The exact-zero peak checks
// after removing expected echoes depend on this.
Buffer silence (int channels, int samples)
{
    Buffer b (channels, samples);
    b.clear();
    return b;
}

// Asks for a single mono output bus. The ASSERT stops the test if the processor refuses the
// layout, since later expectations such as one prepared channel would then be meaningless.
void setMonoOutput (OmbrelAudioProcessor& p)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (p.setBusesLayout (mono));
}

// Lets one test body loop over the three effects and reach each effect's setters through
// setEnabled and setMix.
enum class Effect
{
    chorus,
    delay,
    reverb
};

// Label for SCOPED_TRACE, so a failure names the effect being tested.
const char* nameOf (Effect e)
{
    return e == Effect::chorus ? "chorus" : (e == Effect::delay ? "delay" : "reverb");
}

// Maps the enum to the processor's per-effect enable setter.
void setEnabled (OmbrelAudioProcessor& p, Effect e, bool on)
{
    switch (e)
    {
        case Effect::chorus: p.setChorusEnabled (on); break;
        case Effect::delay:  p.setDelayEnabled (on); break;
        case Effect::reverb: p.setReverbEnabled (on); break;
    }
}

// Maps the enum to the processor's per-effect mix setter.
void setMix (OmbrelAudioProcessor& p, Effect e, float mix)
{
    switch (e)
    {
        case Effect::chorus: p.setChorusMix (mix); break;
        case Effect::delay:  p.setDelayMix (mix); break;
        case Effect::reverb: p.setReverbMix (mix); break;
    }
}

// All three effects on with audible, non-default settings; a 10 ms delay so echoes
// fall into the next block.
void enableAllEffects (OmbrelAudioProcessor& p, float mix)
{
    // These values match ReferenceChain's defaults (rate 1.5, depth 0.7, 480 samples, feedback
    // 0.6, size 0.8, damp 0.3). The processor and the reference must agree on everything except
    // the mixes, which each test sets.
    p.setChorusRate (1.5f);
    p.setChorusDepth (0.7f);
    p.setDelayTime (0.01f);
    p.setDelayFeedback (0.6f);
    p.setReverbSize (0.8f);
    p.setReverbDamp (0.3f);
    // Every effect is enabled with the same mix. Callers that want one effect silent set its mix
    // or enable flag afterwards.
    for (auto e : { Effect::chorus, Effect::delay, Effect::reverb })
    {
        setEnabled (p, e, true);
        setMix (p, e, mix);
    }
}

//==============================================================================
// The effects stage rebuilt from JUCE's effects over the whole signal at once: the
// chorus and the reverb fully wet, blended with their mix; the delay adding its echo
// to the dry signal.
struct ReferenceChain
{
    // Mixes default to 0, which skips that effect in process(), so a test sets only the mixes it
    // wants to hear.
    float chorusMix = 0.0f, delayMix = 0.0f, reverbMix = 0.0f;
    float chorusRate = 1.5f, chorusDepth = 0.7f;
    // 480 samples is 0.01 s at 48 kHz, matching setDelayTime (0.01f) in enableAllEffects. It holds
    // only for the 48 kHz rate passed in the chain test.
    float delaySamples = 480.0f, feedback = 0.6f;
    float reverbSize = 0.8f, reverbDamp = 0.3f;

    // Runs chorus, then delay, then reverb over the whole signal in one pass. Comparing against
    // block-wise processing shows that splitting into blocks changes nothing.
    void process (Buffer& signal, double sampleRate) const
    {
        const int n = signal.getNumSamples();

        if (chorusMix > 0.0f)
        {
            // A new chorus is prepared with the full signal length as its maximum block, stereo,
            // fully wet. Its output is then blended with the dry signal using chorusMix.
            juce::dsp::Chorus<float> chorus;
            chorus.setRate (chorusRate);
            chorus.setDepth (chorusDepth);
            chorus.setMix (1.0f);
            chorus.prepare ({ sampleRate, (juce::uint32) n, 2 });
            // The chorus works on a copy, so the untouched signal is still there as the dry half
            // of the blend.
            Buffer wet (signal);
            juce::dsp::AudioBlock<float> block (wet);
            chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
            blend (signal, wet, chorusMix);
        }

        if (delayMix > 0.0f)
        {
            // Each channel gets its own fresh line with room for 192000 samples, so the channels'
            // echoes stay separate.
            for (int ch = 0; ch < signal.getNumChannels(); ++ch)
            {
                juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line (192000);
                line.prepare ({ sampleRate, (juce::uint32) n, 1 });
                line.setDelay (delaySamples);
                for (int i = 0; i < n; ++i)
                {
                    const float x = signal.getSample (ch, i);
                    // Popping before pushing makes an impulse reappear exactly delaySamples later.
                    // With feedback f, the line is fed x + w·f, so echo k has level
                    // delayMix·f^(k−1).
                    const float w = line.popSample (0);
                    line.pushSample (0, x + w * feedback);
                    // The dry sample passes at full level and only the echo is scaled by the mix.
                    // The delay adds to the signal rather than crossfading like the other two
                    // effects.
                    signal.setSample (ch, i, x + w * delayMix);
                }
            }
        }

        if (reverbMix > 0.0f)
        {
            // A fresh reverb is set fully wet with no dry, full width and no freeze, then reset,
            // so its wet output starts from silence and reverbMix alone sets the blend.
            juce::Reverb reverb;
            juce::Reverb::Parameters params;
            params.roomSize = reverbSize;
            params.damping = reverbDamp;
            params.wetLevel = 1.0f;
            params.dryLevel = 0.0f;
            params.width = 1.0f;
            params.freezeMode = 0.0f;
            reverb.setParameters (params);
            reverb.setSampleRate (sampleRate);
            reverb.reset();
            Buffer wet (signal);
            // processStereo reads channels 0 and 1, so the reference needs a two-channel signal
            // whenever the reverb mix is above zero.
            reverb.processStereo (wet.getWritePointer (0), wet.getWritePointer (1), n);
            blend (signal, wet, reverbMix);
        }
    }

    // Linear crossfade on the first two channels only: with mix 0.3 the result is 0.7·dry +
    // 0.3·wet.
    static void blend (Buffer& signal, const Buffer& wet, float mix)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                signal.setSample (ch, i, (1.0f - mix) * signal.getSample (ch, i) + wet.getSample (ch, i) * mix);
    }
};

// For each case a fresh processor and seeded noise are used. The block-wise output must match the
// one-pass reference within 1e-6, and must differ from the input by more than 0.01 so a bypassed
// chain cannot pass.
TEST (EffectsChain, OutputMatchesJuceEffectsInChainOrder)
{
    struct Case
    {
        const char* name;
        float chorus, delay, reverb;
    };
    const Case cases[] {
        { "chorus alone, fully wet", 1.0f, 0.0f, 0.0f },
        { "chorus blended", 0.3f, 0.0f, 0.0f },
        { "delay alone", 0.0f, 0.5f, 0.0f },
        { "reverb alone, fully wet", 0.0f, 0.0f, 1.0f },
        { "reverb blended", 0.0f, 0.0f, 0.3f },
        { "chorus, delay and reverb", 0.4f, 0.7f, 0.45f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OmbrelAudioProcessor p;
        // All three effects are enabled at mix 0 first, then each case sets its own mixes. An
        // effect with mix 0 is expected to do nothing, as in the reference.
        enableAllEffects (p, 0.0f);
        p.setChorusMix (c.chorus);
        p.setDelayMix (c.delay);
        p.setReverbMix (c.reverb);
        p.prepareToPlay (rate, blockSize);

        // Six blocks of seed-7 noise. The same input feeds both the processor and the reference.
        auto input = noise (2, 6 * blockSize, 7);
        auto output = input;
        processInBlocks (p, output, blockSize);

        ReferenceChain reference;
        reference.chorusMix = c.chorus;
        reference.delayMix = c.delay;
        reference.reverbMix = c.reverb;
        auto expected = input;
        reference.process (expected, rate);

        EXPECT_LT (maxDifference (output, expected), 1.0e-6f);
        EXPECT_GT (maxDifference (output, input), 0.01f) << "the effect changed the signal";
    }
}

// An effect that does not run is neither fed nor read nor cleared: switching it off
// for a while and on again gives exactly what running on without the pause gives.
TEST (EffectsChain, EffectOffOrAtThresholdIsSkippedAndKeepsItsMemory)
{
    // Three ways of not running: switched off, mix at 0.001, or mix 0. The test expects each to
    // leave blocks untouched and keep the effect's state.
    struct Way
    {
        const char* name;
        bool enabled;
        float mix;
    };
    const Way ways[] {
        { "disabled", false, 0.6f },
        { "mix at the threshold 0.001", true, 0.001f },
        { "mix 0", true, 0.0f },
    };

    for (auto effect : { Effect::chorus, Effect::delay, Effect::reverb })
    {
        for (const auto& way : ways)
        {
            SCOPED_TRACE (std::string (nameOf (effect)) + ", " + way.name);

            // Builds the same processor twice. The only difference is whether three skipped blocks
            // come between the first noise block and the silent tail.
            auto run = [&] (bool withPause)
            {
                OmbrelAudioProcessor p;
                // Delay settings are fixed for every effect under test, so both runs start from
                // identical state.
                p.setDelayTime (0.01f);
                p.setDelayFeedback (0.5f);
                setEnabled (p, effect, true);
                setMix (p, effect, 0.6f);
                p.prepareToPlay (rate, blockSize);

                // One noise block fills the effect's memory before any pause.
                auto first = noise (2, blockSize, 1);
                Access::processEffects (p, first, blockSize);

                if (withPause)
                {
                    setEnabled (p, effect, way.enabled);
                    setMix (p, effect, way.mix);
                    // Each of the three pause blocks uses a different seed (2, 3, 4) and must come
                    // back bit for bit unchanged.
                    for (int k = 0; k < 3; ++k)
                    {
                        auto pauseInput = noise (2, blockSize, 2 + k);
                        auto untouched = pauseInput;
                        Access::processEffects (p, pauseInput, blockSize);
                        EXPECT_EQ (maxDifference (pauseInput, untouched), 0.0f) << "the skipped effect left the block alone";
                    }
                    setEnabled (p, effect, true);
                    setMix (p, effect, 0.6f);
                }

                // Four silent blocks (2048 samples) show only what the effect's memory still
                // holds. An exact match between the two runs shows the pause neither fed nor
                // cleared that memory.
                auto tail = silence (2, 4 * blockSize);
                processInBlocks (p, tail, blockSize);
                return tail;
            };

            const auto resumed = run (true);
            const auto continuous = run (false);
            EXPECT_EQ (maxDifference (resumed, continuous), 0.0f);
            // Without this check, two runs of pure silence would match trivially.
            EXPECT_GT (peak (continuous), 1.0e-3f) << "the memory carried sound into the silent blocks";
        }
    }
}

// The delay's memory stays where it stopped: the echo of the last block before the
// pause sounds one delay time after the delay runs again, however long the pause.
TEST (EffectsChain, ReenabledDelayPlaysWhatWasLeft)
{
    OmbrelAudioProcessor p;
    p.setDelayEnabled (true);
    // Feedback 0 gives exactly one echo, and mix 1 gives that echo the impulse's full level.
    p.setDelayTime (0.25f); // 12000 samples
    p.setDelayFeedback (0.0f);
    p.setDelayMix (1.0f);
    p.prepareToPlay (rate, blockSize);

    auto impulse = silence (2, blockSize);
    impulse.setSample (0, 0, 1.0f);
    Access::processEffects (p, impulse, blockSize);

    p.setDelayEnabled (false);
    // 40 blocks is 20480 samples, longer than the 12000-sample delay. Had the line advanced during
    // the pause, the impulse would have left it and noise would have taken its place.
    auto pause = noise (2, 40 * blockSize, 3); // longer than the delay, fed to nothing
    processInBlocks (p, pause, blockSize);

    p.setDelayEnabled (true);
    auto after = silence (2, 12000);
    processInBlocks (p, after, blockSize);

    // The first block already pushed 512 samples after the impulse, so the echo arrives 12000 −
    // 512 = 11488 samples into the resumed signal.
    const int echoAt = 12000 - blockSize;
    EXPECT_FLOAT_EQ (after.getSample (0, echoAt), 1.0f);
    // The expected echo is zeroed so any remaining nonzero sample counts as a leak.
    after.setSample (0, echoAt, 0.0f);
    EXPECT_EQ (peak (after), 0.0f) << "nothing of the pause entered the lines";
}

TEST (EffectsChain, EchoLandsAtTheSetTimeWithinTheLinesCapacity)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        float delayTime;
        int expectedSamples;
    };
    // Expected delays: 0.25 × 48000 = 12000; 0.01 × 48000 = 480; 0.01 × 50 = 0.5, which the test
    // expects to become 1; 1.5 × 192000 = 288000, which it expects to be limited to 191999.
    const Case cases[] {
        { "a quarter second at 48 kHz", 48000.0, 0.25f, 12000 },
        { "the shortest setting at 48 kHz", 48000.0, 0.01f, 480 },
        { "below one sample becomes one sample", 50.0, 0.01f, 1 },
        { "beyond the capacity is cut to 191999", 192000.0, 1.5f, 191999 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OmbrelAudioProcessor p;
        p.setDelayEnabled (true);
        p.setDelayTime (c.delayTime);
        p.setDelayFeedback (0.0f);
        p.setDelayMix (1.0f);
        p.prepareToPlay (c.sampleRate, 4096);

        // 100 extra samples after the echo show that no second echo or other output follows.
        // Opposite-signed impulses on the two channels show each channel echoes its own input.
        auto signal = silence (2, c.expectedSamples + 100);
        signal.setSample (0, 0, 1.0f);
        signal.setSample (1, 0, -0.5f);
        processInBlocks (p, signal, 4096);

        // With the mix at 1 the dry impulse and its echo have the same level.
        EXPECT_EQ (signal.getSample (0, 0), 1.0f);
        EXPECT_FLOAT_EQ (signal.getSample (0, c.expectedSamples), 1.0f);
        EXPECT_FLOAT_EQ (signal.getSample (1, c.expectedSamples), -0.5f);
        signal.setSample (0, 0, 0.0f);
        signal.setSample (1, 0, 0.0f);
        signal.setSample (0, c.expectedSamples, 0.0f);
        signal.setSample (1, c.expectedSamples, 0.0f);
        EXPECT_EQ (peak (signal), 0.0f) << "one echo and nothing else";
    }
}

TEST (EffectsChain, EachEchoIsFeedbackTimesTheOneBefore)
{
    // 480 samples is the 0.01 s delay at 48 kHz.
    constexpr int d = 480;
    constexpr float mix = 0.7f;

    // Feedback 0 leaves only the first echo. With 0.5 the echoes are 0.7, 0.35, 0.175 and so on.
    // With 0.95 they decay slowly enough to test the repeated products.
    for (float feedback : { 0.0f, 0.5f, 0.95f })
    {
        SCOPED_TRACE (feedback);
        OmbrelAudioProcessor p;
        p.setDelayEnabled (true);
        p.setDelayTime (0.01f);
        p.setDelayFeedback (feedback);
        p.setDelayMix (mix);
        p.prepareToPlay (rate, blockSize);

        // 6·480 + 1 = 2881 samples reach the sixth echo at sample 2880. The 512-sample blocks put
        // most echoes in a different block from their source.
        auto signal = silence (2, 6 * d + 1);
        signal.setSample (0, 0, 1.0f);
        processInBlocks (p, signal, blockSize);

        EXPECT_EQ (signal.getSample (0, 0), 1.0f) << "the dry signal passes at full level";
        for (int k = 1; k <= 6; ++k)
        {
            const float expected = mix * std::pow (feedback, (float) (k - 1));
            EXPECT_NEAR (signal.getSample (0, k * d), expected, 1.0e-6f) << "echo " << k;
            signal.setSample (0, k * d, 0.0f);
        }
        signal.setSample (0, 0, 0.0f);
        EXPECT_EQ (peak (signal), 0.0f);
    }
}

// The chorus and the reverb need a stereo pair: prepared for one channel, or given a
// one-channel block, they never run, while the delay still does.
TEST (EffectsChain, ChorusAndReverbRunOnlyOnStereoOutput)
{
    struct Case
    {
        const char* name;
        bool monoProcessor;
        int bufferChannels;
    };
    // A mismatch between processor and block, in either direction, is expected to keep the chorus
    // and reverb out.
    const Case cases[] {
        { "stereo processor, one-channel block", false, 1 },
        { "mono processor, one-channel block", true, 1 },
        { "mono processor, two-channel block", true, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OmbrelAudioProcessor p;
        if (c.monoProcessor)
            setMonoOutput (p);
        // Chorus and reverb fully wet with the delay off. Any effect on the output would come only
        // from those two.
        enableAllEffects (p, 1.0f);
        p.setDelayEnabled (false);
        p.prepareToPlay (rate, blockSize);
        EXPECT_EQ (Access::preparedChannels (p), c.monoProcessor ? 1 : 2);

        auto signal = noise (c.bufferChannels, 4 * blockSize, 5);
        const auto input = signal;
        processInBlocks (p, signal, blockSize);
        EXPECT_EQ (maxDifference (signal, input), 0.0f) << "chorus and reverb stayed out";

        // The delay runs on every channel it is given, the second one included.
        p.setDelayEnabled (true);
        p.setDelayFeedback (0.0f);
        auto impulse = silence (c.bufferChannels, 600);
        for (int ch = 0; ch < c.bufferChannels; ++ch)
            impulse.setSample (ch, 0, 1.0f);
        processInBlocks (p, impulse, blockSize);
        for (int ch = 0; ch < c.bufferChannels; ++ch)
            EXPECT_FLOAT_EQ (impulse.getSample (ch, 480), 1.0f) << "channel " << ch;
        // clear(0, 1) and clear(480, 1) zero those samples on every channel, removing the dry
        // impulses and their echoes before the peak check.
        impulse.clear (0, 1);
        impulse.clear (480, 1);
        EXPECT_EQ (peak (impulse), 0.0f) << "only the delay's echo was added";

        // Both lines take the delay length, also with one channel.
        EXPECT_EQ (Access::delayLineLeft (p).getDelay(), 480.0f);
        EXPECT_EQ (Access::delayLineRight (p).getDelay(), 480.0f);
    }
}

TEST (EffectsChain, ChannelsBeyondTheSecondAreNeverTouched)
{
    OmbrelAudioProcessor p;
    enableAllEffects (p, 0.8f);
    p.prepareToPlay (rate, blockSize);

    // A four-channel block with all three effects at 0.8. The test expects channels 2 and 3 to
    // come back unchanged.
    auto signal = noise (4, 4 * blockSize, 11);
    const auto input = signal;
    processInBlocks (p, signal, blockSize);

    // ASSERT_EQ stops at the first mismatch instead of reporting thousands of samples.
    for (int ch = 2; ch < 4; ++ch)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_EQ (signal.getSample (ch, i), input.getSample (ch, i)) << "channel " << ch << ", sample " << i;
}

// A block longer than the prepared size is processed in pieces with the same result
// as shorter blocks; a count beyond the buffer is limited to the buffer; before the
// first preparation nothing runs.
TEST (EffectsChain, LongOrOddBlocksStayInsideTheWorkingMemory)
{
    // Same settings and noise each time. Only the prepared block size and the length of each
    // processEffects call vary.
    auto processed = [] (int preparedSize, int callSize)
    {
        OmbrelAudioProcessor p;
        enableAllEffects (p, 0.5f);
        p.prepareToPlay (rate, preparedSize);
        auto signal = noise (2, 3000, 13);
        processInBlocks (p, signal, callSize);
        return signal;
    };

    const auto inPreparedBlocks = processed (64, 64);
    // 3000 samples in one call, in 1000-sample calls, and with a 3000-sample preparation must all
    // match 64-sample processing bit for bit.
    EXPECT_EQ (maxDifference (processed (64, 3000), inPreparedBlocks), 0.0f);
    EXPECT_EQ (maxDifference (processed (64, 1000), inPreparedBlocks), 0.0f);
    EXPECT_EQ (maxDifference (processed (3000, 3000), inPreparedBlocks), 0.0f);

    {
        OmbrelAudioProcessor p;
        enableAllEffects (p, 0.5f);
        p.prepareToPlay (rate, blockSize);
        auto small = noise (2, 100, 17);
        auto reference = small;
        // A count beyond the buffer is expected to behave like the buffer's real length. An
        // identical processor q given count 100 provides the comparison.
        Access::processEffects (p, small, 5000); // more samples than the buffer holds

        OmbrelAudioProcessor q;
        enableAllEffects (q, 0.5f);
        q.prepareToPlay (rate, blockSize);
        Access::processEffects (q, reference, 100);
        EXPECT_EQ (maxDifference (small, reference), 0.0f);

        auto nothing = noise (2, 100, 19);
        const auto untouched = nothing;
        // Zero and negative counts must leave the buffer unchanged.
        Access::processEffects (p, nothing, 0);
        Access::processEffects (p, nothing, -7);
        EXPECT_EQ (maxDifference (nothing, untouched), 0.0f);

        // A zero-channel buffer has no expectation attached; the test requires only that the call
        // returns.
        Buffer noChannels (0, 100);
        Access::processEffects (p, noChannels, 100);
    }

    {
        // Without prepareToPlay, even fully wet effects must leave the block unchanged.
        OmbrelAudioProcessor unprepared;
        enableAllEffects (unprepared, 1.0f);
        auto signal = noise (2, blockSize, 23);
        const auto input = signal;
        Access::processEffects (unprepared, signal, blockSize);
        EXPECT_EQ (maxDifference (signal, input), 0.0f);
    }
}
} // namespace
