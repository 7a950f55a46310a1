// Block processing and MIDI: where events take effect within a block, silence, voice
// allocation, mono mode with its held-note stack and glide, the pitch wheel, the
// reset controllers, bad input (event positions, long blocks, malformed messages, no
// preparation) and what reaches the scope FIFO.
#include <gtest/gtest.h>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/AudioTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using namespace ombrel::test;
using Access = OmbrelProcessorTestAccess;

// Applies messages through a block of no samples, so the voice state can be read right
// after them.
void applyNow (OmbrelAudioProcessor& p, const std::vector<juce::MidiMessage>& messages)
{
    juce::AudioBuffer<float> empty (juce::jmax (1, p.getTotalNumOutputChannels()), 0);
    juce::MidiBuffer midi;
    for (const auto& m : messages)
        midi.addEvent (m, 0);
    p.processBlock (empty, midi);
}

juce::MidiMessage on (int note, int velocity = 100, int channel = 1)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
}

juce::MidiMessage off (int note, int channel = 1)
{
    return juce::MidiMessage::noteOff (channel, note);
}

int activeVoices (const OmbrelAudioProcessor& p)
{
    int n = 0;
    for (int i = 0; i < OmbrelAudioProcessor::numVoices; ++i)
        n += p.getVoice (i).active ? 1 : 0;
    return n;
}

void expectIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "channel " << ch << ", sample " << i;
}
} // namespace

//==============================================================================
TEST (BlockProcessingSilence, WithoutAVoiceEveryOutputIsExactlyZero)
{
    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE (juce::String (channels) + " channel(s)");
        PreparedProcessor fixture (48000.0, 512, channels);
        applyPlainSound (fixture.processor);
        fixture.processor.setDelayEnabled (true);
        fixture.processor.setDelayMix (1.0f);

        const auto out = processBlocks (fixture.processor, 2048, 512);
        EXPECT_EQ (out.getNumChannels(), channels);
        EXPECT_TRUE (isSilent (out, 0, out.getNumSamples()));
    }
}

TEST (BlockProcessingSilence, ANoteOnLeavesEverySampleBeforeItsPositionSilent)
{
    for (const int position : { 1, 300, 511 })
    {
        SCOPED_TRACE ("note on at " + juce::String (position));
        PreparedProcessor fixture (48000.0, 512);
        applyPlainSound (fixture.processor);

        const auto out = processBlocks (fixture.processor, 4096, 512, { noteOn (position, 69) });
        EXPECT_TRUE (isSilent (out, 0, position));
        EXPECT_NE (out.getSample (0, position), 0.0f);
        EXPECT_GT (peak (span (out, 0, position, 2048)), 1e-3f);
    }
}

TEST (BlockProcessingSilence, ResetControllersSilenceEveryVoiceFromTheirPosition)
{
    struct Case { int controller; bool mono; };
    const Case cases[] = { { 123, false }, { 120, false }, { 123, true }, { 120, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("controller " + juce::String (c.controller) + (c.mono ? ", mono" : ", poly"));
        PreparedProcessor fixture (48000.0, 512);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setMonoMode (c.mono);
        p.setRelease (2.0f); // a release would still sound long after the reset

        constexpr int resetAt = 4800 + 200;
        const auto out = processBlocks (p, 8192, 512,
                                        { noteOn (0, 60), noteOn (0, 64), noteOn (0, 67),
                                          controller (resetAt, c.controller, 0, 5) });

        EXPECT_GT (peak (span (out, 0, resetAt - 256, 256)), 0.01f);
        EXPECT_TRUE (isSilent (out, resetAt, out.getNumSamples() - resetAt));
        EXPECT_EQ (activeVoices (p), 0);
        EXPECT_TRUE (p.getHeldNotes().empty());
    }
}

TEST (BlockProcessingSilence, VelocityZeroNoteOnReleasesAndTheVoiceFreesItself)
{
    PreparedProcessor fixture (48000.0, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);

    processBlocks (p, 2400, 512, { noteOn (0, 60) });
    ASSERT_TRUE (p.getVoice (0).held);

    applyNow (p, { on (60, 0) });
    const auto& v = p.getVoice (0);
    EXPECT_TRUE (v.active);
    EXPECT_FALSE (v.held);
    EXPECT_EQ (v.displayStage, 4);
    EXPECT_EQ (activeVoices (p), 1);

    // Release (20 ms), then the fade-out: the voice ends by itself and the output is
    // exactly zero again.
    const auto out = processBlocks (p, 24000, 512);
    EXPECT_GT (peak (span (out, 0, 0, 256)), 0.01f);
    EXPECT_EQ (activeVoices (p), 0);
    EXPECT_EQ (v.note, -1);
    EXPECT_TRUE (isSilent (out, 24000 - 2048, 2048));
}

//==============================================================================
TEST (BlockProcessingAllocation, TheSeventeenthNoteStealsFreeThenReleasingThenVoiceZero)
{
    PreparedProcessor fixture (48000.0, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);
    p.setGlideTime (0.1f);

    std::vector<TimedEvent> chord;
    for (int i = 0; i < 16; ++i)
        chord.push_back (noteOn (0, 40 + i));
    processBlocks (p, 512, 512, chord);

    // Free voices are taken in index order; a fresh voice does not glide.
    for (int i = 0; i < 16; ++i)
    {
        const auto& v = p.getVoice (i);
        EXPECT_TRUE (v.active && v.held);
        EXPECT_EQ (v.note, 40 + i);
        EXPECT_DOUBLE_EQ (v.currentFrequency, noteHz (40 + i));
    }

    // All held: voice 0 is cut and restarted, gliding from its old pitch.
    applyNow (p, { on (70) });
    const auto& v0 = p.getVoice (0);
    EXPECT_EQ (v0.note, 70);
    EXPECT_EQ (v0.smoothedAmplitude, 0.0f);
    EXPECT_EQ (v0.fadeLevel, 0.0f);
    EXPECT_DOUBLE_EQ (v0.currentFrequency, noteHz (40));
    EXPECT_DOUBLE_EQ (v0.targetFrequency, noteHz (70));
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ (p.getVoice (i).note, 40 + i);

    // With a releasing voice and no free one, the first releasing voice is taken.
    processBlocks (p, 256, 256, { noteOff (0, 47), noteOff (0, 45) });
    applyNow (p, { on (71) });
    EXPECT_EQ (p.getVoice (5).note, 71);
    EXPECT_TRUE (p.getVoice (5).held);
    EXPECT_FALSE (p.getVoice (7).held);
    EXPECT_EQ (p.getVoice (0).note, 70);

    // A free voice wins over an earlier releasing one.
    Access::voice (p, 11).active = false;
    EXPECT_EQ (Access::findFreeVoice (p), &Access::voice (p, 11));
}

TEST (BlockProcessingAllocation, RepeatedNotesTakeFurtherVoicesAndOneNoteOffReleasesThemAll)
{
    PreparedProcessor fixture (48000.0, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);

    applyNow (p, { on (60, 100, 1), on (60, 90, 1), on (60, 80, 2), on (62) });
    EXPECT_EQ (activeVoices (p), 4);
    EXPECT_FLOAT_EQ (p.getVoice (2).velocity, 80.0f / 127.0f);

    applyNow (p, { off (60, 9) });
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE (p.getVoice (i).held) << "voice " << i;
        EXPECT_EQ (p.getVoice (i).displayStage, 4);
    }
    EXPECT_TRUE (p.getVoice (3).held);

    // A note off for a note nobody plays changes nothing.
    applyNow (p, { off (99) });
    EXPECT_TRUE (p.getVoice (3).held);
    EXPECT_EQ (activeVoices (p), 4);
}

//==============================================================================
TEST (BlockProcessingMono, LastNotePriorityPlaysLegatoOnVoiceZero)
{
    constexpr double rate = 48000.0;
    PreparedProcessor fixture (rate, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);
    p.setMonoMode (true);
    p.setAttack (0.5f); // a long attack makes a restart visible in the display stage

    const auto& v = p.getVoice (0);
    const auto pitchNow = [&] (int samples)
    {
        const auto out = processBlocks (p, samples, 512);
        return dominantFrequency (span (out, 0, samples - 8192, 8192), rate);
    };

    applyNow (p, { on (57) });
    processBlocks (p, 4800, 512);
    const float progressBeforeB = v.displayProgress;
    EXPECT_EQ (v.displayStage, 1);

    // B while A is held: no new attack, only the pitch moves.
    applyNow (p, { on (64) });
    EXPECT_EQ (v.note, 64);
    EXPECT_EQ (v.displayStage, 1);
    EXPECT_EQ (v.displayProgress, progressBeforeB);
    EXPECT_DOUBLE_EQ (v.currentFrequency, noteHz (64));
    EXPECT_EQ (p.getHeldNotes(), (std::vector<int> { 57, 64 }));
    EXPECT_EQ (p.getLastNote(), 64);
    EXPECT_NEAR (pitchNow (12288), noteHz (64), 0.1);
    EXPECT_EQ (activeVoices (p), 1);

    // B released: back to A, still without a new attack; lastNote stays B.
    const float progressBeforeReturn = v.displayProgress;
    applyNow (p, { off (64) });
    EXPECT_EQ (v.note, 57);
    EXPECT_TRUE (v.held);
    EXPECT_EQ (v.displayProgress, progressBeforeReturn);
    EXPECT_EQ (p.getLastNote(), 64);
    EXPECT_NEAR (pitchNow (12288), noteHz (57), 0.1);

    // Releasing a note that is not the most recent leaves the voice on its note.
    applyNow (p, { on (60), off (57) });
    EXPECT_EQ (v.note, 60);
    EXPECT_TRUE (v.held);
    EXPECT_EQ (p.getHeldNotes(), (std::vector<int> { 60 }));

    // The last note released: voice 0 releases.
    applyNow (p, { off (60) });
    EXPECT_FALSE (v.held);
    EXPECT_EQ (v.displayStage, 4);
    EXPECT_TRUE (p.getHeldNotes().empty());

    // A note while voice 0 releases restarts the envelopes from where they are; the
    // oscillators run on.
    processBlocks (p, 100, 100);
    const double phase = v.osc1Phase[0];
    applyNow (p, { on (62) });
    EXPECT_TRUE (v.held);
    EXPECT_EQ (v.fadeTarget, 1.0f);
    EXPECT_EQ (v.displayStage, 1);
    EXPECT_EQ (v.displayProgress, 0.0f);
    EXPECT_EQ (v.osc1Phase[0], phase);
    EXPECT_NE (phase, 0.0);
    EXPECT_EQ (activeVoices (p), 1);
}

TEST (BlockProcessingMono, GlideOnlyOnLegatoStealsAndNotesAfterSilence)
{
    constexpr double rate = 48000.0;
    PreparedProcessor fixture (rate, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);
    p.setMonoMode (true);
    p.setGlideTime (0.05f);
    const auto& v = p.getVoice (0);

    // The first note after preparation glides from 440 Hz.
    applyNow (p, { on (57) });
    EXPECT_DOUBLE_EQ (v.currentFrequency, 440.0);
    EXPECT_EQ (v.osc1Phase[0], 0.0); // mono starts a free voice at phase 0
    processBlocks (p, 24000, 512); // ten glide times: within e^-10 of the distance
    EXPECT_NEAR (v.currentFrequency, noteHz (57), 0.02);

    // Legato: glides from where it is toward B, never past it.
    const double beforeLegato = v.currentFrequency;
    applyNow (p, { on (64) });
    EXPECT_EQ (v.currentFrequency, beforeLegato);
    processBlocks (p, 2400, 512);
    EXPECT_GT (v.currentFrequency, noteHz (57));
    EXPECT_LT (v.currentFrequency, noteHz (64));
    processBlocks (p, 24000, 512);
    EXPECT_LE (v.currentFrequency, noteHz (64));
    EXPECT_NEAR (v.currentFrequency, noteHz (64), 0.02);

    // After silence the next note glides from the last pitch.
    applyNow (p, { off (57), off (64) });
    processBlocks (p, 24000, 512);
    ASSERT_FALSE (v.active);
    const double lastPitch = v.currentFrequency;
    EXPECT_NEAR (lastPitch, noteHz (64), 0.02);
    applyNow (p, { on (50) });
    EXPECT_EQ (v.currentFrequency, lastPitch);
    EXPECT_DOUBLE_EQ (v.targetFrequency, noteHz (50));

    // Without glide the pitch jumps.
    applyNow (p, { off (50) });
    processBlocks (p, 24000, 512);
    p.setGlideTime (0.0f);
    applyNow (p, { on (52) });
    EXPECT_DOUBLE_EQ (v.currentFrequency, noteHz (52));
}

//==============================================================================
TEST (BlockProcessingPitchWheel, BendsTwoSemitonesAndReachesSoundingAndNewNotes)
{
    struct Case { int wheel; float semitones; };
    const Case cases[] = { { 0, -2.0f }, { 8192, 0.0f }, { 16383, 2.0f * 8191.0f / 8192.0f }, { 12288, 1.0f } };
    constexpr double rate = 48000.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("wheel " + juce::String (c.wheel));
        PreparedProcessor fixture (rate, 512);
        auto& p = fixture.processor;
        applyPlainSound (p);

        auto out = processBlocks (p, 12000 + 16384, 512, { noteOn (0, 69), pitchWheel (1000, c.wheel) });
        EXPECT_EQ (p.getPitchWheelValue(), c.wheel);
        EXPECT_FLOAT_EQ (p.getPitchBendSemitones(), c.semitones);
        EXPECT_NEAR (dominantFrequency (span (out, 0, 12000, 16384), rate), noteHz (69 + c.semitones), 0.1);

        out = processBlocks (p, 14400 + 16384, 512, { noteOff (0, 69), noteOn (0, 72) });
        EXPECT_NEAR (dominantFrequency (span (out, 0, 14400, 16384), rate), noteHz (72 + c.semitones), 0.1);
    }
}

//==============================================================================
TEST (BlockProcessingBadInput, EventPositionsOutsideTheBlockCountAsItsEdges)
{
    // Mono mode starts at phase 0 without random draws, so runs compare exactly.
    const auto prepared = []
    {
        auto fixture = std::make_unique<PreparedProcessor> (48000.0, 512);
        applyPlainSound (fixture->processor);
        fixture->processor.setMonoMode (true);
        return fixture;
    };

    // Before the block: as if at its first sample.
    {
        auto reference = prepared();
        auto early = prepared();
        expectIdentical (processBlocks (early->processor, 2048, 512, { noteOn (-50, 69) }),
                         processBlocks (reference->processor, 2048, 512, { noteOn (0, 69) }));
    }

    // Far beyond the block: applied after the block, so it sounds from the next one.
    {
        auto reference = prepared();
        auto late = prepared();

        juce::AudioBuffer<float> first (2, 512), second (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (on (69), 5000);
        late->processor.processBlock (first, midi);
        midi.clear();
        late->processor.processBlock (second, midi);

        juce::AudioBuffer<float> joined (2, 1024);
        for (int ch = 0; ch < 2; ++ch)
        {
            joined.copyFrom (ch, 0, first, ch, 0, 512);
            joined.copyFrom (ch, 512, second, ch, 0, 512);
        }

        expectIdentical (joined, processBlocks (reference->processor, 1024, 512, { noteOn (512, 69) }));
        EXPECT_TRUE (isSilent (joined, 0, 512));
    }
}

TEST (BlockProcessingBadInput, MalformedAndUnhandledMessagesAreIgnored)
{
    PreparedProcessor fixture (48000.0, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);

    const std::vector<std::vector<juce::uint8>> messages = {
        { 0x90 },                   // note on cut short
        { 0x90, 60 },               // note on without velocity
        { 0x90, 0xC5, 0x64 },       // data byte above 127
        { 0x91, 60, 0xFF },         // velocity above 127
        { 0xE0, 0x7F, 0xFF },       // pitch wheel with a bad data byte
        { 0xB0, 64, 127 },          // sustain pedal
        { 0xC0, 5 },                // program change
        { 0xD0, 90 },               // channel pressure
        { 0xF0, 0x7E, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF7 }, // system exclusive
        { 0xF8 },                   // clock
    };

    juce::MidiBuffer midi;
    for (size_t i = 0; i < messages.size(); ++i)
        midi.addEvent (messages[i].data(), (int) messages[i].size(), (int) i * 10);

    juce::AudioBuffer<float> block (2, 512);
    p.processBlock (block, midi);

    EXPECT_EQ (activeVoices (p), 0);
    EXPECT_EQ (p.getPitchWheelValue(), 8192);
    EXPECT_EQ (p.getLastNote(), -1);
    EXPECT_TRUE (isSilent (block, 0, 512));
}

TEST (BlockProcessingBadInput, ABlockLongerThanPreparedEqualsThePreparedSizedBlocks)
{
    // Events before, on and after chunk boundaries, and one at the very end; the delay
    // carries its memory from chunk to chunk.
    const std::vector<TimedEvent> events = {
        noteOn (10, 60), pitchWheel (64, 12000), noteOn (300, 67), pitchWheel (511, 4000),
        noteOff (700, 67), noteOff (701, 60), noteOn (900, 62), pitchWheel (1000, 8192),
    };

    const auto run = [&] (int blockSize)
    {
        PreparedProcessor fixture (48000.0, 64);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setMonoMode (true);
        p.setDelayEnabled (true);
        p.setDelayTime (0.002f);
        p.setDelayFeedback (0.5f);
        p.setDelayMix (0.5f);

        auto out = processBlocks (p, 1000, blockSize, events);
        const auto after = processBlocks (p, 256, 256);
        out.setSize (out.getNumChannels(), 1256, true, true);
        for (int ch = 0; ch < out.getNumChannels(); ++ch)
            out.copyFrom (ch, 1000, after, ch, 0, 256);

        EXPECT_EQ (p.getPitchWheelValue(), 8192);
        return out;
    };

    const auto whole = run (1000);
    const auto pieces = run (64);
    expectIdentical (whole, pieces);
    EXPECT_GT (peak (span (whole)), 0.02f);
}

TEST (BlockProcessingBadInput, LongBlocksWithEveryEffectStaySafe)
{
    PreparedProcessor fixture (48000.0, 256);
    auto& p = fixture.processor;
    applyPlainSound (p);
    p.setChorusEnabled (true);
    p.setChorusMix (1.0f);
    p.setDelayEnabled (true);
    p.setDelayMix (1.0f);
    p.setReverbEnabled (true);
    p.setReverbMix (1.0f);

    const auto out = processBlocks (p, 3 * 4099, 4099,
                                    { noteOn (0, 60), noteOn (4200, 64), noteOff (8000, 60), noteOn (12000, 67) });
    EXPECT_TRUE (allFinite (out));
    EXPECT_GT (rms (span (out)), 1e-3);
    EXPECT_LT (peak (span (out)), 4.0f);
}

TEST (BlockProcessingBadInput, BeforePreparationVoicesRenderAt44100WithoutEffects)
{
    // Mono mode keeps the two runs sample-identical; the effects would change the
    // second one if they ran.
    const auto render = [] (bool effects)
    {
        OmbrelAudioProcessor p;
        applyPlainSound (p);
        p.setMonoMode (true);
        p.setChorusEnabled (effects);
        p.setChorusMix (1.0f);
        p.setDelayEnabled (effects);
        p.setDelayMix (1.0f);
        p.setReverbEnabled (effects);
        p.setReverbMix (1.0f);

        applyNow (p, {}); // a block of no samples
        return processBlocks (p, 16384 + 4096, 2048, { noteOn (0, 69) });
    };

    const auto plain = render (false);
    const auto withEffects = render (true);
    expectIdentical (plain, withEffects);
    EXPECT_TRUE (allFinite (plain));
    EXPECT_NEAR (dominantFrequency (span (plain, 0, 4096, 16384), 44100.0), 440.0, 0.1);
}

//==============================================================================
TEST (BlockProcessingScope, TheFifoReceivesEveryFourthFinishedSampleOnce)
{
    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE (juce::String (channels) + " channel(s)");
        PreparedProcessor fixture (48000.0, 512, channels);
        auto& p = fixture.processor;
        applyPlainSound (p);
        // A short delay at full mix makes the finished output differ from the voices'.
        p.setDelayEnabled (true);
        p.setDelayTime (0.001f);
        p.setDelayMix (1.0f);

        const auto out = processBlocks (p, 1024, 512, { noteOn (0, 69) });

        std::vector<float> fifo (OmbrelAudioProcessor::scopeReadMax);
        ASSERT_EQ (p.readScopeSamples (fifo.data()), 256);

        for (int k = 0; k < 256; ++k)
        {
            const int i = 4 * k + 3;
            const float expected = channels == 2 ? (out.getSample (0, i) + out.getSample (1, i)) * 0.5f
                                                 : out.getSample (0, i);
            ASSERT_EQ (fifo[(size_t) k], expected) << "value " << k;
        }
    }
}

TEST (BlockProcessingDisplay, NoteValuesAndReleasedMarkersStayUntilTheNextNoteOn)
{
    PreparedProcessor fixture (48000.0, 512);
    auto& p = fixture.processor;
    applyPlainSound (p);
    p.setAttack (0.01f);

    applyNow (p, { on (60) });
    EXPECT_EQ (p.getLastNote(), 60);
    EXPECT_FLOAT_EQ (p.getLastNoteFreq(), (float) noteHz (60));

    // 240 of the attack's 480 samples.
    processBlocks (p, 240, 240);
    EXPECT_EQ (p.getEnvDisplayStage(), 1);
    EXPECT_NEAR (p.getEnvDisplayProgress(), 0.5f, 1e-3f);

    processBlocks (p, 2048, 512);
    EXPECT_EQ (p.getEnvDisplayStage(), 3);

    applyNow (p, { off (60) });
    EXPECT_EQ (p.getReleasedEnvStage(), 3);
    EXPECT_EQ (p.getReleasedEnvProgress(), 1.0f);

    // The markers outlive the release and the voice's end.
    processBlocks (p, 24000, 512);
    EXPECT_EQ (activeVoices (p), 0);
    EXPECT_EQ (p.getEnvDisplayStage(), 0);
    EXPECT_EQ (p.getReleasedEnvStage(), 3);
    EXPECT_EQ (p.getReleasedEnvProgress(), 1.0f);

    applyNow (p, { on (62) });
    EXPECT_EQ (p.getReleasedEnvStage(), 0);
    EXPECT_EQ (p.getReleasedEnvProgress(), 0.0f);
    EXPECT_EQ (p.getLastNote(), 62);
}
