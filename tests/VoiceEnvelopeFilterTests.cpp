// The voices' envelope and state-variable filter against the library classes they
// replace: the same output bit for bit, sample by sample, through note events,
// parameter changes, retuning and resets; and their public working state as the
// whole of what the voice bank must carry.
#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "processor/Envelope.h"
#include "processor/StateVariableFilter.h"

namespace
{
using Params = ombrel::Envelope::Parameters;
using LibraryParams = juce::ADSR::Parameters;

//==============================================================================
// Envelope

struct Step
{
    // One scripted action for both envelopes; only the field belonging to its kind is read, and
    // the others keep their defaults.
    enum Kind { run, noteOn, noteOff, setParameters, setSampleRate, reset } kind;
    int samples = 0;         // run
    Params parameters {};    // setParameters
    double sampleRate = 0.0; // setSampleRate
};

// Aggregate initialisation fills the fields in declaration order, so retune passes 0 samples to
// reach parameters, and rate passes empty parameters to reach sampleRate.
Step run (int n) { return { Step::run, n }; }
Step on() { return { Step::noteOn }; }
Step off() { return { Step::noteOff }; }
Step retune (Params p) { return { Step::setParameters, 0, p }; }
Step rate (double r) { return { Step::setSampleRate, 0, {}, r }; }
Step clear() { return { Step::reset }; }

struct Script
{
    const char* name;
    std::vector<Step> steps;
};

// Brace order follows the library's parameters: attack, decay, sustain, release.
LibraryParams toLibrary (const Params& p) { return { p.attack, p.decay, p.sustain, p.release }; }

// Runs the script on both envelopes, comparing every sample's value and activity; stops
// at the first difference.
void expectSameCurve (ombrel::Envelope& ours, juce::ADSR& library, const std::vector<Step>& steps)
{
    // Counts samples across all run steps, so a failure names its position in the whole curve.
    int sample = 0;

    for (size_t s = 0; s < steps.size(); ++s)
    {
        const auto& step = steps[s];

        switch (step.kind)
        {
            case Step::noteOn:        ours.noteOn();  library.noteOn();  break;
            case Step::noteOff:       ours.noteOff(); library.noteOff(); break;
            case Step::reset:         ours.reset();   library.reset();   break;
            case Step::setSampleRate: ours.setSampleRate (step.sampleRate); library.setSampleRate (step.sampleRate); break;
            case Step::setParameters:
                ours.setParameters (step.parameters);
                library.setParameters (toLibrary (step.parameters));
                break;
            case Step::run:
                for (int i = 0; i < step.samples; ++i, ++sample)
                {
                    const float expected = library.getNextSample();
                    const float actual = ours.getNextSample();

                    // Three conditions per sample: the exact same value, the same activity, and
                    // envelopeValue equal to the sample just returned. The last matters because
                    // the voice bank carries envelopeValue as the running level.
                    if (actual != expected || ours.isActive() != library.isActive()
                        || ours.envelopeValue != actual)
                    {
                        ADD_FAILURE() << "step " << s << ", sample " << sample << ": " << actual << " (state "
                                      << (int) ours.state << ", value " << ours.envelopeValue << ", active "
                                      << ours.isActive() << "), library " << expected << " (active "
                                      << library.isActive() << ")";
                        // Stopping at the first difference keeps one divergence from reporting
                        // every later sample too.
                        return;
                    }
                }
                break;
        }

        // Activity is checked after every step, including event steps that produce no samples, so
        // a change caused by an event alone is still caught.
        if (ours.isActive() != library.isActive())
        {
            ADD_FAILURE() << "activity differs after step " << s;
            return;
        }
    }
}

// 12 parameter sets × 5 rates × 13 scripts make 780 runs, each with a fresh pair.
TEST (Envelope, FollowsTheLibraryEnvelopeBitForBit)
{
    struct ParameterSet { const char* name; Params p; };
    // An empty brace keeps the default values of Params. At 22.05 kHz the very short times of 1e-5
    // s last about 0.22 samples, less than one.
    const ParameterSet parameterSets[] {
        { "defaults", {} },
        { "typical", { 0.01f, 0.05f, 0.6f, 0.2f } },
        { "no attack", { 0.0f, 0.02f, 0.5f, 0.05f } },
        { "no decay", { 0.01f, 0.0f, 0.5f, 0.05f } },
        { "no attack, no decay", { 0.0f, 0.0f, 0.7f, 0.03f } },
        { "sustain 0", { 0.005f, 0.01f, 0.0f, 0.02f } },
        { "sustain 1", { 0.005f, 0.3f, 1.0f, 0.02f } },
        { "no release", { 0.01f, 0.01f, 0.5f, 0.0f } },
        { "all zero", { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "very short", { 1.0e-5f, 2.0e-5f, 0.3f, 1.0e-5f } },
        { "odd lengths", { 0.0013f, 0.0071f, 0.333f, 0.0093f } },
        { "very long", { 20.0f, 30.0f, 0.2f, 40.0f } },
    };

    // Each script places its events or retunings at a particular point in the curve, including
    // events repeated back to back and events sent while the note is idle.
    const Script scripts[] {
        { "held, then released", { on(), run (3000), off(), run (5000) } },
        { "released during the attack", { on(), run (40), off(), run (3000) } },
        { "released early in the decay", { on(), run (600), off(), run (3000) } },
        { "played again while releasing",
          { on(), run (2000), off(), run (300), on(), run (2000), off(), run (6000) } },
        { "attack time removed during the attack",
          { on(), run (30), retune ({ 0.0f, 0.05f, 0.4f, 0.05f }), run (3000), off(), run (3000) } },
        { "sustain raised above the decaying level",
          { on(), run (500), retune ({ 0.01f, 0.5f, 0.95f, 0.05f }), run (1000), off(), run (4000) } },
        { "decay time removed during the decay",
          { on(), run (500), retune ({ 0.01f, 0.0f, 0.3f, 0.05f }), run (1000), off(), run (4000) } },
        { "release time removed while releasing",
          { on(), run (800), off(), run (100), retune ({ 0.01f, 0.01f, 0.5f, 0.0f }), run (200) } },
        { "sustain 0 set while releasing",
          { on(), run (800), off(), run (100), retune ({ 0.01f, 0.01f, 0.0f, 0.5f }), run (200) } },
        { "longer times set mid-note",
          { on(), run (200), retune ({ 0.2f, 0.3f, 0.5f, 0.4f }), run (3000), off(), run (3000) } },
        { "rate changed between notes",
          { on(), run (500), off(), run (5000), rate (11025.0), retune ({ 0.01f, 0.02f, 0.5f, 0.03f }),
            on(), run (1000), off(), run (2000) } },
        { "reset mid-note, then played again",
          { on(), run (300), clear(), run (10), on(), run (500), off(), run (3000) } },
        { "repeated events", { off(), run (10), on(), on(), run (100), off(), off(), run (3000), clear(), clear(), run (5) } },
    };

    const double sampleRates[] { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };

    for (const auto& set : parameterSets)
        for (double sampleRate : sampleRates)
            for (const auto& script : scripts)
            {
                SCOPED_TRACE (std::string (set.name) + " at " + std::to_string (sampleRate) + ": " + script.name);
                // Rate and parameters are set in the same order on both envelopes before the
                // script begins.
                ombrel::Envelope ours;
                juce::ADSR library;
                ours.setSampleRate (sampleRate);
                library.setSampleRate (sampleRate);
                ours.setParameters (set.p);
                library.setParameters (toLibrary (set.p));
                expectSameCurve (ours, library, script.steps);
            }
}

TEST (Envelope, DefaultsMatchTheLibraryEnvelope)
{
    ombrel::Envelope ours;
    juce::ADSR library;
    EXPECT_EQ (ours.getParameters().attack, library.getParameters().attack);
    EXPECT_EQ (ours.getParameters().decay, library.getParameters().decay);
    EXPECT_EQ (ours.getParameters().sustain, library.getParameters().sustain);
    EXPECT_EQ (ours.getParameters().release, library.getParameters().release);
    // Before any noteOn the envelope must report that it is inactive.
    EXPECT_FALSE (ours.isActive());

    // Neither the rate nor the parameters set: 44.1 kHz and the default times.
    expectSameCurve (ours, library, { run (3), on(), run (10000), off(), run (6000) });
}

// The voice bank keeps only `state` and `envelopeValue` per voice: an envelope with the
// same parameters that takes over those two continues exactly as the original.
TEST (Envelope, StateAndValueAreTheWholeRunningState)
{
    const Params parameterSets[] { { 0.01f, 0.05f, 0.6f, 0.2f }, { 0.0f, 0.02f, 0.5f, 0.05f }, { 0.002f, 0.0f, 0.3f, 0.01f } };
    // Hand-over points in samples. 0 is right after noteOn. At 44.1 kHz the first set's attack of
    // 0.01 s lasts 441 samples, so 441 lands at the attack-to-decay boundary.
    const int takeOverAt[] { 0, 1, 100, 441, 1500, 5000 };

    for (const auto& p : parameterSets)
        for (int k : takeOverAt)
        {
            SCOPED_TRACE ("attack " + std::to_string (p.attack) + ", after " + std::to_string (k));
            ombrel::Envelope original, successor;
            for (auto* e : { &original, &successor })
            {
                e->setSampleRate (44100.0);
                e->setParameters (p);
            }

            original.noteOn();
            for (int i = 0; i < k; ++i)
                original.getNextSample();

            // Only these two fields are copied; the rate and parameters were already set equal on
            // both.
            successor.state = original.state;
            successor.envelopeValue = original.envelopeValue;

            // Phase 0 continues the held note for 3000 samples, then both get a noteOff. Phase 1
            // follows the release, ending with a second noteOff.
            for (int phase = 0; phase < 2; ++phase)
            {
                for (int i = 0; i < 3000; ++i)
                {
                    const float expected = original.getNextSample();
                    ASSERT_EQ (successor.getNextSample(), expected) << "phase " << phase << ", sample " << i;
                    // Comparing the state as well shows the two envelopes are in the same stage,
                    // not just at the same level.
                    ASSERT_EQ (successor.state, original.state);
                }
                original.noteOff();
                successor.noteOff();
            }
        }
}

//==============================================================================
// State-variable filter

using LibraryFilter = juce::dsp::StateVariableTPTFilter<float>;
using LibraryType = juce::dsp::StateVariableTPTFilterType;
using Type = ombrel::StateVariableFilterType;

// Any value other than bandpass or highpass maps to lowpass.
LibraryType toLibrary (Type t)
{
    switch (t)
    {
        case Type::bandpass: return LibraryType::bandpass;
        case Type::highpass: return LibraryType::highpass;
        case Type::lowpass:
        default: return LibraryType::lowpass;
    }
}

// Names the filter type for the trace. Any value other than lowpass or bandpass prints as
// highpass.
const char* nameOf (Type t)
{
    return t == Type::lowpass ? "lowpass" : t == Type::bandpass ? "bandpass" : "highpass";
}

// Uniform noise in [-1, 1) with a few impulses and a DC stretch, the same on every call.
std::vector<float> testSignal (int n, std::uint32_t seed = 12345u)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        // 32-bit linear congruential step. Unsigned overflow wraps modulo 2^32, so the sequence is
        // the same on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits range over [0, 2^24). Dividing by 2^23 and subtracting 1 gives [-1, 1),
        // exact in float. For example, 0 maps to -1, and 16777215 maps to just under 1.
        x[(size_t) i] = (float) (seed >> 8) / 8388608.0f - 1.0f;
    }
    // An impulse of 1.0 every 997 samples, starting at sample 0.
    for (int i = 0; i < n; i += 997)
        x[(size_t) i] = 1.0f;
    // 200 samples of 0.5 from the middle; for 4096 samples, indices 2048 to 2247.
    for (int i = n / 2; i < n / 2 + 200 && i < n; ++i)
        x[(size_t) i] = 0.5f;
    return x;
}

// Feeds the signal from `offset` on through both filters for `count` samples;
// false (after reporting) at the first difference.
bool expectSameOutput (ombrel::StateVariableFilter& ours, LibraryFilter& library, const std::vector<float>& x,
                       int offset, int count)
{
    // The index wraps modulo the signal length, so offset + count may run past its end.
    for (int i = offset; i < offset + count; ++i)
    {
        // The retuning test reads 13 segments of 700 samples, 9100 in all, from a 4096-sample
        // signal, so this wrap is used there.
        const float input = x[(size_t) i % x.size()];
        // Channel 0 is the only channel the library filter was prepared for.
        const float expected = library.processSample (0, input);
        const float actual = ours.processSample (input);

        if (actual != expected)
        {
            ADD_FAILURE() << "sample " << i << ": " << actual << ", library " << expected;
            return false;
        }
    }
    return true;
}

// 4 rates × 3 types × 7 cutoffs × 6 resonances make 504 filter pairs, each run over 4096 samples.
TEST (StateVariableFilter, FollowsTheLibraryFilterBitForBit)
{
    const Type types[] { Type::lowpass, Type::bandpass, Type::highpass };
    const double sampleRates[] { 22050.0, 44100.0, 48000.0, 96000.0 };
    // 0.70710678 is 1/√2 to eight places.
    const float resonances[] { 0.01f, 0.1f, 0.70710678f, 1.0f, 1.37f, 2.0f };
    const auto x = testSignal (4096);

    for (double sampleRate : sampleRates)
    {
        // The last two cutoffs scale with the rate, to reach close to half of it. At 22.05 kHz
        // they are 9922.5 Hz and 10804.5 Hz.
        const float cutoffs[] { 20.0f, 20.5f, 440.0f, 1000.0f, 5123.7f, (float) (0.45 * sampleRate),
                                (float) (0.49 * sampleRate) };

        for (Type type : types)
            for (float cutoff : cutoffs)
                for (float resonance : resonances)
                {
                    SCOPED_TRACE (std::string (nameOf (type)) + " at " + std::to_string (sampleRate) + ", cutoff "
                                  + std::to_string (cutoff) + ", resonance " + std::to_string (resonance));
                    ombrel::StateVariableFilter ours;
                    LibraryFilter library;
                    ours.prepare (sampleRate);
                    // The library takes a spec of rate, maximum block size and channel count; one
                    // channel is enough here.
                    library.prepare ({ sampleRate, 512, 1 });
                    ours.setType (type);
                    library.setType (toLibrary (type));
                    ours.setCutoffFrequency (cutoff);
                    library.setCutoffFrequency (cutoff);
                    ours.setResonance (resonance);
                    library.setResonance (resonance);

                    // The stored values must match after each setter, whatever either side does to
                    // its input.
                    EXPECT_EQ (ours.getCutoffFrequency(), library.getCutoffFrequency());
                    EXPECT_EQ (ours.getResonance(), library.getResonance());
                    expectSameOutput (ours, library, x, 0, (int) x.size());
                }
    }
}

// One pair of filters goes through every change in turn, with no fresh start. Each change begins
// from the integrators and settings left by the earlier ones and is followed by 700 samples.
TEST (StateVariableFilter, FollowsTheLibraryFilterThroughRetuningAndResets)
{
    struct Change
    {
        const char* name;
        std::function<void (ombrel::StateVariableFilter&, LibraryFilter&)> apply;
    };

    // Order matters, since every change inherits the rate, type and values set before it. 21609 is
    // 0.49 × 44100, applied while the filters still run at 44.1 kHz.
    const Change changes[] {
        { "cutoff down", [] (auto& a, auto& b) { a.setCutoffFrequency (150.0f); b.setCutoffFrequency (150.0f); } },
        { "resonance up", [] (auto& a, auto& b) { a.setResonance (1.9f); b.setResonance (1.9f); } },
        { "to bandpass", [] (auto& a, auto& b) { a.setType (Type::bandpass); b.setType (LibraryType::bandpass); } },
        { "cutoff to 0.49 of 44.1 kHz", [] (auto& a, auto& b) { a.setCutoffFrequency (21609.0f); b.setCutoffFrequency (21609.0f); } },
        { "to highpass", [] (auto& a, auto& b) { a.setType (Type::highpass); b.setType (LibraryType::highpass); } },
        { "resonance to 0.01", [] (auto& a, auto& b) { a.setResonance (0.01f); b.setResonance (0.01f); } },
        { "reset", [] (auto& a, auto& b) { a.reset(); b.reset(); } },
        { "cutoff to 20 Hz", [] (auto& a, auto& b) { a.setCutoffFrequency (20.0f); b.setCutoffFrequency (20.0f); } },
        { "prepared at 96 kHz", [] (auto& a, auto& b) { a.prepare (96000.0); b.prepare ({ 96000.0, 512, 1 }); } },
        { "to lowpass", [] (auto& a, auto& b) { a.setType (Type::lowpass); b.setType (LibraryType::lowpass); } },
        { "cutoff up", [] (auto& a, auto& b) { a.setCutoffFrequency (9000.0f); b.setCutoffFrequency (9000.0f); } },
        { "prepared at 22.05 kHz", [] (auto& a, auto& b) { a.prepare (22050.0); b.prepare ({ 22050.0, 512, 1 }); } },
    };

    const auto x = testSignal (4096, 777u);
    ombrel::StateVariableFilter ours;
    LibraryFilter library;
    ours.prepare (44100.0);
    library.prepare ({ 44100.0, 512, 1 });
    ours.setResonance (0.9f);
    library.setResonance (0.9f);

    // The offset moves through the signal, so each segment after a change gets new input.
    int offset = 0;
    ASSERT_TRUE (expectSameOutput (ours, library, x, offset, 700));
    offset += 700;

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        change.apply (ours, library);
        EXPECT_EQ (ours.getCutoffFrequency(), library.getCutoffFrequency());
        EXPECT_EQ (ours.getResonance(), library.getResonance());
        // The test stops at the first diverging segment, since every later segment would differ as
        // well.
        ASSERT_TRUE (expectSameOutput (ours, library, x, offset, 700));
        offset += 700;
    }
}

TEST (StateVariableFilter, DefaultsMatchTheLibraryFilter)
{
    ombrel::StateVariableFilter ours;
    LibraryFilter library;
    EXPECT_EQ (ours.getType(), Type::lowpass);
    EXPECT_EQ (library.getType(), LibraryType::lowpass);
    EXPECT_EQ (ours.getCutoffFrequency(), library.getCutoffFrequency());
    EXPECT_EQ (ours.getResonance(), library.getResonance());
    // The sample rate before prepare is called is 44.1 kHz.
    EXPECT_EQ (ours.sampleRate, 44100.0);

    // The library filter's integrators start away from 0 until prepared or reset; the
    // coefficients from construction are what is compared here.
    library.reset();
    // Both filters are fed 2048 samples from the start of the noise signal.
    expectSameOutput (ours, library, testSignal (2048), 0, 2048);
}

// The voice bank retunes a stage by writing the cutoff, the resonance and the
// coefficients from coefficientsFor(); that must equal retuning through the setters,
// mid-stream, with the integrators carried on.
TEST (StateVariableFilter, CoefficientsForEqualsTheSetters)
{
    struct Case { double sampleRate; float cutoff, resonance; };
    const Case cases[] {
        { 44100.0, 1000.0f, 0.70710678f }, { 44100.0, 20.0f, 0.01f },   { 48000.0, 23520.0f, 2.0f },
        { 96000.0, 7777.7f, 1.3f },        { 22050.0, 10804.5f, 0.5f }, { 192000.0, 31.4f, 0.05f },
    };
    // Each case's 48 kHz and 22.05 kHz cutoffs are 0.49 of the rate: 23520 Hz and 10804.5 Hz.
    const auto x = testSignal (2048, 4242u);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.sampleRate) + ", " + std::to_string (c.cutoff) + ", " + std::to_string (c.resonance));
        ombrel::StateVariableFilter viaSetters, viaFields;
        // Both filters get the same settings and the same first 500 samples, so their integrators
        // match when the retuning happens.
        for (auto* f : { &viaSetters, &viaFields })
        {
            f->prepare (c.sampleRate);
            f->setType (Type::bandpass);
            f->setCutoffFrequency (300.0f);
            f->setResonance (0.8f);
            for (int i = 0; i < 500; ++i)
                f->processSample (x[(size_t) i]);
        }

        viaSetters.setCutoffFrequency (c.cutoff);
        viaSetters.setResonance (c.resonance);

        // The static coefficientsFor returns g, h and R2 for a rate, cutoff and resonance. Here
        // they are written straight into the fields, bypassing the setters.
        const auto k = ombrel::StateVariableFilter::coefficientsFor (c.sampleRate, c.cutoff, c.resonance);
        viaFields.cutoffFrequency = c.cutoff;
        viaFields.resonance = c.resonance;
        viaFields.g = k.g;
        viaFields.h = k.h;
        viaFields.R2 = k.R2;

        // The coefficients must be exactly equal, not just close, for the outputs below to match
        // bit for bit.
        EXPECT_EQ (viaFields.g, viaSetters.g);
        EXPECT_EQ (viaFields.h, viaSetters.h);
        EXPECT_EQ (viaFields.R2, viaSetters.R2);
        EXPECT_EQ (viaFields.getCutoffFrequency(), c.cutoff);
        EXPECT_EQ (viaFields.getResonance(), c.resonance);

        // Processing continues from sample 500 with the integrators carried over, so equal outputs
        // show that writing the fields is a full retune.
        for (int i = 500; i < 2048; ++i)
        {
            const float expected = viaSetters.processSample (x[(size_t) i]);
            ASSERT_EQ (viaFields.processSample (x[(size_t) i]), expected) << "sample " << i;
        }
    }
}
} // namespace
