// Rendering speed of the engine: 48 kHz audio in 512-sample blocks through
// processBlock, for a light and a heavy load. Each benchmark reports its real-time
// factor, the seconds of audio rendered per second of CPU time. Every case runs twice:
// on the product's engine, and as "Reference" on the engine as first built (the test
// suite's reference, tests/oracle), so one run shows the old and the new side by side.
#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/oracle/HeavySound.h"
#include "tests/oracle/ReferenceEngine.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;


// The product's processor, or the reference engine with the same settings.
template <typename Engine>
struct EngineUnderTest;

template <>
struct EngineUnderTest<OmbrelAudioProcessor>
{
    explicit EngineUnderTest (OmbrelAudioProcessor& configured) : engine (configured)
    {
        engine.prepareToPlay (rate, blockSize);
    }
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) { engine.processBlock (buffer, midi); }
    OmbrelAudioProcessor& engine;
};

template <>
struct EngineUnderTest<ombrel::test::ReferenceEngine>
{
    explicit EngineUnderTest (OmbrelAudioProcessor& configured) : engine (configured.captureCurrentSettings())
    {
        engine.prepare (rate, blockSize, 2);
    }
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) { engine.processBlock (buffer, midi); }
    ombrel::test::ReferenceEngine engine;
};

// Prepares an engine with the given sound, starts `notes` held notes and renders
// blocks in the timed loop. `eachBlock`, when given, fills the MIDI of every block.
template <typename Engine>
void renderEngine (benchmark::State& state, const std::function<void (OmbrelAudioProcessor&)>& sound, int notes,
                   const std::function<void (juce::MidiBuffer&, std::int64_t)>& eachBlock = {})
{
    auto processor = std::make_unique<OmbrelAudioProcessor>();
    sound (*processor);
    EngineUnderTest<Engine> p (*processor);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int n = 0; n < notes; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * n, (juce::uint8) 100), 0);
    p.process (buffer, midi);

    // Past the attack, so every voice renders at its steady cost.
    midi.clear();
    for (int b = 0; b < 20; ++b)
        p.process (buffer, midi);

    std::int64_t block = 0;
    for (auto _ : state)
    {
        midi.clear();
        if (eachBlock)
            eachBlock (midi, block++);
        p.process (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations() * blockSize / rate,
                                                           benchmark::Counter::kIsRate);
}

void defaultSound (OmbrelAudioProcessor&) {}

using Product = OmbrelAudioProcessor;
using Reference = ombrel::test::ReferenceEngine;

template <typename Engine>
void BM_OneVoiceDefaultSound (benchmark::State& state) { renderEngine<Engine> (state, defaultSound, 1); }
template <typename Engine>
void BM_SixteenVoicesDefaultSound (benchmark::State& state) { renderEngine<Engine> (state, defaultSound, 16); }
template <typename Engine>
void BM_SixteenVoicesHeavySound (benchmark::State& state) { renderEngine<Engine> (state, applyHeavySound, 16); }

// Mono mode with glide: sixteen notes held, and every block a further legato note, so
// voice 0 is always gliding.
template <typename Engine>
void BM_SixteenNotesMonoGlide (benchmark::State& state)
{
    auto monoGlide = [] (OmbrelAudioProcessor& p)
    {
        p.setMonoMode (true);
        p.setGlideTime (0.2f);
    };
    renderEngine<Engine> (state, monoGlide, 16, [] (juce::MidiBuffer& midi, std::int64_t block)
    {
        const int note = 48 + (int) (block % 24);
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    });
}

BENCHMARK_TEMPLATE (BM_OneVoiceDefaultSound, Reference);
BENCHMARK_TEMPLATE (BM_OneVoiceDefaultSound, Product);
BENCHMARK_TEMPLATE (BM_SixteenVoicesDefaultSound, Reference);
BENCHMARK_TEMPLATE (BM_SixteenVoicesDefaultSound, Product);
BENCHMARK_TEMPLATE (BM_SixteenVoicesHeavySound, Reference);
BENCHMARK_TEMPLATE (BM_SixteenVoicesHeavySound, Product);
BENCHMARK_TEMPLATE (BM_SixteenNotesMonoGlide, Reference);
BENCHMARK_TEMPLATE (BM_SixteenNotesMonoGlide, Product);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
