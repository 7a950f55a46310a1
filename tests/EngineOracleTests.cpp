// The product's engine against the reference engine (tests/oracle): over a table of
// sounds covering every waveform, both filter models, all slopes and modes, unison,
// mono with glide, every LFO target, noise and the effects, played with chords, the
// pitch wheel, releases and voice stealing, no output sample may differ by more than
// 1e-6 (the engine's tanh and sine are approximations, tests/FastMathTests.cpp, and
// so are the tan and exp that retune its filters, tests/SimdMathTests.cpp).
#include <gtest/gtest.h>

#include <functional>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/AudioTestSupport.h"
#include "tests/ProcessorTestAccess.h"
#include "tests/oracle/HeavySound.h"
#include "tests/oracle/ReferenceEngine.h"

namespace
{
using namespace ombrel::test;
using Sound = std::function<void (OmbrelAudioProcessor&)>;

constexpr double rate = 48000.0;
constexpr int block = 512;
// 188 × 512 = 96256 samples, 2.005 s at 48 kHz. The reference loop below copies whole 512-sample
// chunks into expected, so a length that was not a multiple of block would overrun it.
constexpr int seconds2 = 188 * block; // about two seconds, whole blocks

// A poly phrase built in several steps. A five-note chord is spread 37 samples apart with
// velocities 60, 72, 84, 96 and 108. The pitch wheel moves up to 12288, down to 4096 and back to
// its centre 8192. Two notes are released, then a run of new notes follows. The events are not
// pushed in time order: the offs at 0.7 s follow the wheel at 0.8 s. The reference loop picks them
// by sample, and juce::MidiBuffer::addEvent keeps each block's events sorted by position.
std::vector<TimedEvent> polyPhrase()
{
    std::vector<TimedEvent> e;
    const int chord[] { 48, 55, 60, 64, 67 };
    for (int i = 0; i < 5; ++i)
        e.push_back (noteOn (i * 37, chord[i], 60 + 12 * i));
    e.push_back (pitchWheel ((int) (0.3 * rate), 12288));
    e.push_back (pitchWheel ((int) (0.6 * rate), 4096));
    e.push_back (pitchWheel ((int) (0.8 * rate), 8192));
    e.push_back (noteOff ((int) (0.7 * rate), 48));
    e.push_back (noteOff ((int) (0.7 * rate) + 5, 55));
    // The five chord notes plus these 14 make 19 note-ons. These are notes 70 to 83, 101 samples
    // apart, from sample 43200.
    for (int i = 0; i < 14; ++i) // past the 16 voices: stealing
        e.push_back (noteOn ((int) (0.9 * rate) + 101 * i, 70 + i, 100));
    // Controller 123 is the MIDI All Notes Off message; the lone note at 1.6 s then starts after
    // it.
    e.push_back (controller ((int) (1.5 * rate), 123));
    e.push_back (noteOn ((int) (1.6 * rate), 62, 90));
    e.push_back (noteOff ((int) (1.8 * rate), 62));
    return e;
}

// A legato mono phrase. 55 arrives while 48 is held, and 55 is let go with 48 still down. The
// wheel moves, then 60 arrives over 48. Both are released on the same sample at 1.2 s, and 36
// starts again from silence at 1.3 s.
std::vector<TimedEvent> monoPhrase()
{
    return { noteOn (0, 48, 100), noteOn ((int) (0.3 * rate), 55, 90), noteOff ((int) (0.6 * rate), 55),
             pitchWheel ((int) (0.7 * rate), 10000), noteOn ((int) (0.9 * rate), 60, 80),
             noteOff ((int) (1.2 * rate), 60), noteOff ((int) (1.2 * rate), 48),
             noteOn ((int) (1.3 * rate), 36, 120), noteOff ((int) (1.8 * rate), 36) };
}

struct Case
{
    const char* name;
    Sound sound;
    // Defaults to false, so the poly cases leave it out; true picks monoPhrase instead of
    // polyPhrase.
    bool mono = false;
};

// LFO targets are combined as bit values: 4 | 8 is 12, and 15 sets 1, 2, 4 and 8 together.
const Case cases[] = {
    { "init", [] (OmbrelAudioProcessor&) {} },
    { "square and triangle", [] (OmbrelAudioProcessor& p) { p.setWaveType (1); p.setOsc2WaveType (2); p.setOscMix (0.4f); } },
    { "saw and pulse with pwm", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setOsc2WaveType (4); p.setPwmEnabled (true); p.setLfoTarget (2); p.setLfoDepth (0.7f);
          p.setLfoRate (3.0f); p.setOsc2Detune (-5.0f); } },
    { "state-variable low-pass 24 dB", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setFilterSlope (1); p.setCutoff (800.0f); p.setResonance (1.5f); p.setFilterDrive (2.0f); } },
    { "state-variable band-pass 12 dB", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (1); p.setFilterMode (1); p.setCutoff (1500.0f); p.setResonance (0.3f); } },
    { "state-variable high-pass 24 dB", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setFilterMode (2); p.setFilterSlope (1); p.setCutoff (3000.0f); } },
    { "ladder with drive", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setOsc2WaveType (1); p.setFilterModel (1); p.setCutoff (1200.0f); p.setResonance (1.8f);
          p.setFilterDrive (5.0f); } },
    { "filter bypassed", [] (OmbrelAudioProcessor& p) { p.setWaveType (3); p.setFilterBypass (true); } },
    { "cutoff terms", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setCutoff (400.0f); p.setFilterEnvAmount (0.6f); p.setFilterKeyTrack (0.5f);
          p.setVelocityToFilter (0.4f); p.setVelocityToAmp (0.7f); p.setAttack (0.05f); p.setDecay (0.3f);
          p.setSustain (0.4f); p.setRelease (0.3f); } },
    { "unison 2", [] (OmbrelAudioProcessor& p) { p.setWaveType (3); p.setUnisonVoices (2); p.setUnisonSpread (12.0f); } },
    { "unison 3", [] (OmbrelAudioProcessor& p) { p.setWaveType (4); p.setUnisonVoices (3); p.setUnisonSpread (25.0f); } },
    { "unison 4 with osc pitch", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (2); p.setOsc2WaveType (3); p.setUnisonVoices (4); p.setUnisonSpread (30.0f);
          p.setOsc1Pitch (7.0f); p.setOsc2Detune (12.0f); } },
    { "lfo to pitch, both lfos", [] (OmbrelAudioProcessor& p) {
          p.setLfoTarget (1); p.setLfoDepth (0.8f); p.setLfoRate (6.0f); p.setLfo2Target (1); p.setLfo2Depth (0.4f);
          p.setLfo2Waveform (3); p.setLfo2Rate (11.0f); } },
    { "lfo to cutoff and resonance", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setLfoTarget (4 | 8); p.setLfoDepth (0.9f); p.setLfoWaveform (2); p.setLfo2Target (8);
          p.setLfo2Depth (0.5f); p.setLfo2Waveform (4); p.setResonance (1.2f); } },
    { "random lfo to everything", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (4); p.setPwmEnabled (true); p.setLfoTarget (15); p.setLfoDepth (0.6f); p.setLfoWaveform (5);
          p.setLfoRate (9.0f); p.setLfo2Target (15); p.setLfo2Waveform (5); p.setLfo2Depth (0.3f); p.setLfo2Rate (17.0f); } },
    { "white and pink noise", [] (OmbrelAudioProcessor& p) {
          p.setWhiteNoiseMix (0.5f); p.setPinkNoiseMix (0.7f); p.setNoiseColor (0.8f); p.setNoiseFilterCutoff (3000.0f); } },
    { "chorus, delay and reverb", [] (OmbrelAudioProcessor& p) {
          p.setWaveType (3); p.setChorusEnabled (true); p.setChorusMix (0.6f); p.setDelayEnabled (true);
          p.setDelayTime (0.12f); p.setDelayFeedback (0.6f); p.setDelayMix (0.4f); p.setReverbEnabled (true);
          p.setReverbMix (0.4f); } },
    { "heavy", applyHeavySound },
    { "mono with glide", [] (OmbrelAudioProcessor& p) {
          p.setMonoMode (true); p.setGlideTime (0.15f); p.setWaveType (3); p.setFilterModel (1); }, true },
    { "mono with glide, unison and lfo pitch", [] (OmbrelAudioProcessor& p) {
          p.setMonoMode (true); p.setGlideTime (0.3f); p.setUnisonVoices (3); p.setUnisonSpread (10.0f);
          p.setLfoTarget (1); p.setLfoDepth (0.5f); }, true },
    { "poly with glide", [] (OmbrelAudioProcessor& p) { p.setGlideTime (0.1f); p.setWaveType (1); } },
};
} // namespace

TEST (EngineOracle, EngineSoundsAsTheReferenceOverTheTableOfSounds)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh fixture for each case, so nothing set or played for one sound carries into the
        // next.
        PreparedProcessor fixture (rate, block);
        auto& p = fixture.processor;
        c.sound (p);

        // The reference is built from the processor's settings after c.sound has run, so both
        // engines play the same sound.
        ReferenceEngine reference (p.captureCurrentSettings());
        reference.prepare (rate, block, 2);
        p.prepareToPlay (rate, block); // both start from a clean preparation
        // Both random generators are seeded with 1234 only after both preparations, so their draws
        // start from the same state.
        OmbrelProcessorTestAccess::audioRandom (p).setSeed (1234);
        reference.random.setSeed (1234);

        const auto events = c.mono ? monoPhrase() : polyPhrase();
        const auto engine = processBlocks (p, seconds2, block, events);

        juce::AudioBuffer<float> expected (2, seconds2), chunk (2, block);
        juce::MidiBuffer midi;
        // The reference is fed the same events block by block, each moved to its offset within its
        // block. The wheel at 0.3 s is sample 14400; it lands in the block starting at 14336, at
        // offset 64.
        for (int start = 0; start < seconds2; start += block)
        {
            midi.clear();
            for (const auto& e : events)
                if (e.sample >= start && e.sample < start + block)
                    midi.addEvent (e.message, e.sample - start);
            reference.processBlock (chunk, midi);
            for (int ch = 0; ch < 2; ++ch)
                expected.copyFrom (ch, start, chunk, ch, 0, block);
        }

        // Without this check, two silent renders would pass the comparison.
        EXPECT_GT (rms (span (expected)), 0.001) << "the phrase is heard";

        float largest = 0.0f;
        int where = -1;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < seconds2; ++i)
            {
                const float d = std::abs (engine.getSample (ch, i) - expected.getSample (ch, i));
                // d > largest is false for a NaN, so the isnan test is what lets a NaN reach
                // largest. Once it has, no finite d beats it and the EXPECT_LE below fails. where
                // keeps the sample index only, not the channel.
                if (d > largest || std::isnan (d))
                {
                    largest = d;
                    where = i;
                }
            }

        EXPECT_LE (largest, 1e-6f) << "largest difference at sample " << where;
    }
}
