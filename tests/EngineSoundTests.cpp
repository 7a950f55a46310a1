// The engine's sound, measured on the rendered output: oscillator shapes and pulse
// width, the cutoff's modulation terms, the LFO shapes, envelope timing, glide speed,
// pink noise and the shared noise source. Mono mode starts its voice at phase 0, so
// those renders are the same every time.
#include <gtest/gtest.h>

#include <cmath>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/AudioTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using namespace ombrel::test;
using Access = OmbrelProcessorTestAccess;

constexpr double rate = 48000.0;
constexpr double pi = juce::MathConstants<double>::pi;

// The plain sound in mono mode: one voice from phase 0, nothing random.
void applyMonoPlainSound (OmbrelAudioProcessor& p)
{
    applyPlainSound (p);
    p.setMonoMode (true);
}

// Amplitudes of harmonics 1..3 of a note's fundamental, relative to the first.
struct Harmonics { double second, third; };

Harmonics harmonicsOf (const juce::AudioBuffer<float>& tail, double f0)
{
    const double h1 = toneAmplitude (span (tail), rate, f0);
    return { toneAmplitude (span (tail), rate, 2.0 * f0) / h1, toneAmplitude (span (tail), rate, 3.0 * f0) / h1 };
}
} // namespace

//==============================================================================
// Each waveform code has its own harmonic series: sine none, square and triangle odd
// harmonics only (1/n and 1/n²), saw every harmonic (1/n), and a pulse of width w the
// harmonic n in proportion to |sin(π n w)| / n.
TEST (EngineSoundOscillators, EachWaveformHasItsHarmonicSeries)
{
    struct Case { const char* name; int waveform; float width; double second, third; };
    const Case cases[] = {
        { "sine", 0, 0.5f, 0.0, 0.0 },
        { "square", 1, 0.5f, 0.0, 1.0 / 3.0 },
        { "triangle", 2, 0.5f, 0.0, 1.0 / 9.0 },
        { "saw", 3, 0.5f, 0.5, 1.0 / 3.0 },
        { "pulse 0.25", 4, 0.25f, std::cos (pi * 0.25), 1.0 / 3.0 },
        { "pulse 0.1", 4, 0.1f, std::cos (pi * 0.1), std::abs (std::sin (3 * pi * 0.1) / (3 * std::sin (pi * 0.1))) },
        { "pulse 0.4", 4, 0.4f, std::cos (pi * 0.4), std::abs (std::sin (3 * pi * 0.4) / (3 * std::sin (pi * 0.4))) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyMonoPlainSound (p);
        p.setWaveType (c.waveform);
        p.setPulseWidth (c.width);
        p.setGain (0.3f); // well below the output's soft clipping

        const auto tail = playAndKeepTail (p, 57, 9600, 16384); // 220 Hz
        const auto h = harmonicsOf (tail, 220.0);
        EXPECT_NEAR (h.second, c.second, 0.02);
        EXPECT_NEAR (h.third, c.third, 0.02);
    }
}

// With PWM on, an LFO on the pulse-width target moves the width by 0.25 × value ×
// depth; without PWM, or without the target, the width stays.
TEST (EngineSoundOscillators, PwmMovesThePulseWidthByTheLfo)
{
    struct Case { const char* name; bool pwm; int target; double width; };
    const Case cases[] = {
        { "pwm on", true, 2, 0.25 + 0.25 * 0.4 },
        { "pwm off", false, 2, 0.25 },
        { "other target", true, 4 | 8, 0.25 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyMonoPlainSound (p);
        p.setWaveType (4);
        p.setPulseWidth (0.25f);
        p.setGain (0.3f);
        p.setPwmEnabled (c.pwm);
        p.setLfoTarget (c.target);
        p.setLfoWaveform (1); // square: +1 for the first half of its slow cycle
        p.setLfoRate (0.1f);
        p.setLfoDepth (0.4f);
        p.setFilterBypass (c.target != 2); // the resonance and cutoff targets need the filter
        p.setCutoff (20000.0f);

        const auto tail = playAndKeepTail (p, 57, 9600, 16384);
        EXPECT_NEAR (harmonicsOf (tail, 220.0).second, std::cos (pi * c.width), 0.02);
    }
}

//==============================================================================
// The cutoff's terms: key tracking 2^((note − 60) × amount / 12), filter envelope
// (amount × env × 4 + 1), velocity (amount × velocity × 3 + 1) and the LFO
// (0.8 × value × depth + 1). A sound with a term sounds, once the smoothing has
// settled, the same as one whose plain cutoff is the product.
TEST (EngineSoundFilter, CutoffTermsFollowTheirFormulas)
{
    struct Case
    {
        const char* name;
        std::function<void (OmbrelAudioProcessor&)> term;
        float cutoff, expected;
        int note, velocity;
    };

    const Case cases[] = {
        { "key tracking", [] (OmbrelAudioProcessor& p) { p.setFilterKeyTrack (1.0f); }, 500.0f, 1000.0f, 72, 100 },
        { "half key tracking", [] (OmbrelAudioProcessor& p) { p.setFilterKeyTrack (0.5f); }, 500.0f, 250.0f, 36, 100 },
        { "filter envelope", [] (OmbrelAudioProcessor& p) { p.setFilterEnvAmount (0.5f); }, 500.0f, 1000.0f, 60, 100 },
        { "velocity", [] (OmbrelAudioProcessor& p) { p.setVelocityToFilter (0.5f); }, 500.0f, 1250.0f, 60, 127 },
        { "lfo", [] (OmbrelAudioProcessor& p) { p.setLfoTarget (4); p.setLfoDepth (0.5f); }, 500.0f, 700.0f, 60, 100 },
    };

    const auto sound = [] (OmbrelAudioProcessor& p, float cutoff)
    {
        applyMonoPlainSound (p);
        p.setWaveType (3);
        p.setGain (0.3f);
        p.setFilterBypass (false);
        p.setCutoff (cutoff);
        p.setSustain (0.5f); // the filter envelope holds 0.5 after an instant decay
        p.setLfoWaveform (1);
        p.setLfoRate (0.1f);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreparedProcessor withTerm (rate), plain (rate);
        sound (withTerm.processor, c.cutoff);
        c.term (withTerm.processor);
        sound (plain.processor, c.expected);

        const auto a = playAndKeepTail (withTerm.processor, c.note, 24000, 4800, c.velocity);
        const auto b = playAndKeepTail (plain.processor, c.note, 24000, 4800, c.velocity);
        EXPECT_GT (rms (span (b)), 0.002);

        float largest = 0.0f;
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (0, i) - b.getSample (0, i)));
        EXPECT_LT (largest, 1e-5f);
    }
}

//==============================================================================
// Each LFO waveform code, sampled every sample: sine, square, triangle, ramp up, ramp
// down, and the random one holding a value in [-1, 1) from wrap to wrap.
TEST (EngineSoundLfo, EachWaveformFollowsItsShape)
{
    const std::function<double (double)> shapes[] = {
        [] (double t) { return std::sin (2 * pi * t); },
        [] (double t) { return t < 0.5 ? 1.0 : -1.0; },
        [] (double t) { return 1.0 - 2.0 * std::abs (2.0 * t - 1.0); },
        [] (double t) { return 2.0 * t - 1.0; },
        [] (double t) { return 1.0 - 2.0 * t; },
    };
    constexpr float lfoRate = 20.0f; // the fastest: 2400 samples per cycle

    for (int waveform = 0; waveform <= 5; ++waveform)
    {
        SCOPED_TRACE ("waveform " + std::to_string (waveform));
        PreparedProcessor fixture (rate, 1);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setLfoWaveform (waveform);
        p.setLfoRate (lfoRate);

        std::vector<float> values;
        for (int i = 0; i < 6000; ++i)
        {
            processBlocks (p, 1, 1);
            values.push_back (p.getLfoValue());
        }

        if (waveform == 5)
        {
            // Held over each cycle, a fresh value from the first wrap on.
            EXPECT_EQ (values[100], 0.0f);
            EXPECT_EQ (values[2410], values[4790]);
            EXPECT_NE (values[2410], values[4810]);
            for (float v : values)
            {
                EXPECT_GE (v, -1.0f);
                EXPECT_LT (v, 1.0f);
            }
            continue;
        }

        for (int i = 0; i < (int) values.size(); i += 37)
        {
            const double t = std::fmod (i * (double) lfoRate / rate, 1.0);
            if (std::abs (t - 0.5) < 0.003 || t < 0.003 || t > 0.997)
                continue; // at a jump of the square or the ramps
            EXPECT_NEAR (values[(size_t) i], shapes[waveform] (t), 1e-4) << "sample " << i;
        }
    }
}

//==============================================================================
// Attack, decay and release take their set times: the level of a sine rises over the
// attack, falls to the sustain over the decay, and after the note off falls to
// silence over the release (the amplitude smoothing lags each by about 10 ms).
TEST (EngineSoundEnvelope, StagesTakeTheirSetTimes)
{
    PreparedProcessor fixture (rate);
    auto& p = fixture.processor;
    applyMonoPlainSound (p);
    p.setGain (0.3f);
    p.setAttack (0.5f);
    p.setDecay (0.5f);
    p.setSustain (0.5f);
    p.setRelease (0.5f);

    const int offAt = (int) (1.5 * rate);
    const auto out = processBlocks (p, (int) (2.3 * rate), 512, { noteOn (0, 69), noteOff (offAt, 69) });
    const auto levelAt = [&] (double seconds)
    {
        const int window = 480; // 4.4 cycles of the 440 Hz sine
        return rms (span (out, 0, (int) (seconds * rate) - window / 2, window));
    };

    const double sustainLevel = levelAt (1.3);
    const double peakLevel = sustainLevel / 0.5;

    const double lag = 0.0104; // the amplitude smoothing's time constant
    struct Point { double seconds, expected; };
    const Point points[] = {
        { 0.25, (0.25 - lag) / 0.5 },          // attack, half way
        { 0.75, 1.0 - 0.5 * (0.25 - lag) / 0.5 }, // decay, half way
        { 1.3, 0.5 },                          // sustain
        { 1.75, 0.5 * (1.0 - (0.25 - lag) / 0.5) }, // release, half way
    };

    for (const auto& point : points)
        EXPECT_NEAR (levelAt (point.seconds) / peakLevel, point.expected, 0.03) << point.seconds << " s";

    EXPECT_GT (sustainLevel, 0.01);
    EXPECT_LT (levelAt (2.1) / peakLevel, 0.01) << "silent after the release";
}

//==============================================================================
// Glide covers 1 / (glideTime × rate) of the remaining distance each sample: after t
// seconds the pitch has moved by 1 − e^(−t / glideTime) of the way, neither faster nor
// slower. The first note glides too, from the voice's start at 440 Hz.
TEST (EngineSoundGlide, LegatoGlideMovesAtItsSetSpeed)
{
    PreparedProcessor fixture (rate);
    auto& p = fixture.processor;
    applyMonoPlainSound (p);
    p.setGain (0.3f);
    p.setGlideTime (0.4f);

    const int legatoAt = (int) (0.3 * rate);
    const auto out = processBlocks (p, (int) (2.0 * rate), 512, { noteOn (0, 57), noteOn (legatoAt, 69) });

    const double legatoStart = 220.0 + 220.0 * std::exp (-0.3 / 0.4);

    for (const double t : { 0.2, 0.4, 0.8 })
    {
        const int window = 2048;
        const int centre = legatoAt + (int) (t * rate);
        const double expected = 440.0 - (440.0 - legatoStart) * std::exp (-t / 0.4);
        EXPECT_NEAR (dominantFrequency (span (out, 0, centre - window / 2, window), rate, 100.0), expected,
                     expected * 0.02) << t << " s";
    }
}

//==============================================================================
// Pink noise has equal power per octave, white noise twice the power per octave up.
TEST (EngineSoundNoise, PinkNoiseFallsThreeDecibelsPerOctave)
{
    const auto octaveRatio = [] (float white, float pink)
    {
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setWhiteNoiseMix (white);
        p.setPinkNoiseMix (pink);
        p.setNoiseColor (0.0f);
        p.setNoiseFilterCutoff (20000.0f);
        p.setOscMix (0.0f);
        const auto out = playAndKeepTail (p, 0, 4800, 1 << 17); // an 8 Hz sine the bands leave out

        constexpr int order = 12, size = 1 << order;
        juce::dsp::FFT fft (order);
        std::vector<double> power (size / 2, 0.0);
        std::vector<float> frame (2 * size);
        for (int start = 0; start + size <= out.getNumSamples(); start += size / 2)
        {
            for (int i = 0; i < size; ++i)
                frame[(size_t) i] = out.getSample (0, start + i) * (float) (0.5 - 0.5 * std::cos (2 * pi * i / size));
            std::fill (frame.begin() + size, frame.end(), 0.0f);
            fft.performFrequencyOnlyForwardTransform (frame.data());
            for (int k = 0; k < size / 2; ++k)
                power[(size_t) k] += (double) frame[(size_t) k] * frame[(size_t) k];
        }

        const auto band = [&] (double lo, double hi)
        {
            double sum = 0.0;
            for (int k = (int) (lo * size / rate); k < (int) (hi * size / rate); ++k)
                sum += power[(size_t) k];
            return sum;
        };
        return band (4000.0, 8000.0) / band (500.0, 1000.0);
    };

    EXPECT_NEAR (octaveRatio (0.0f, 0.5f), 1.0, 0.35) << "pink: the same power three octaves up";
    EXPECT_NEAR (octaveRatio (0.5f, 0.0f), 8.0, 2.0) << "white: eight times the power three octaves up";
}

// The one noise source advances once per active voice and sample (a white and a pink
// draw each) while either noise level is above 0, and not at all without noise; note
// ons draw their eight phases from the same generator.
TEST (EngineSoundNoise, SharedSourceAdvancesOncePerActiveVoice)
{
    struct Case { int voices; float white, pink; int drawsPerVoiceSample; };
    const Case cases[] = { { 1, 0.3f, 0.3f, 2 }, { 3, 0.0f, 0.3f, 2 }, { 16, 0.3f, 0.0f, 2 }, { 5, 0.0f, 0.0f, 0 } };

    for (const auto& c : cases)
    {
        const int voices = c.voices;
        SCOPED_TRACE (std::to_string (voices) + " voices");
        PreparedProcessor fixture (rate);
        auto& p = fixture.processor;
        applyPlainSound (p);
        p.setWhiteNoiseMix (c.white);
        p.setPinkNoiseMix (c.pink);
        Access::audioRandom (p).setSeed (7);

        std::vector<TimedEvent> notes;
        for (int v = 0; v < voices; ++v)
            notes.push_back (noteOn (0, 40 + v));
        constexpr int samples = 1000;
        processBlocks (p, samples, 500, notes);

        juce::Random reference (7);
        for (int draw = 0; draw < voices * 8 + voices * samples * c.drawsPerVoiceSample; ++draw)
            reference.nextInt();
        EXPECT_EQ (Access::audioRandom (p).nextInt(), reference.nextInt());
    }
}
