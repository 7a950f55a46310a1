// Rendering speed of the engine: 48 kHz audio in 512-sample blocks through
// processBlock, for a light and a heavy load. Each benchmark reports its real-time
// factor, the seconds of audio rendered per second of CPU time.
#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

#include "processor/OmbrelAudioProcessor.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Both oscillators as saws with four unison copies, the ladder filter at 24 dB with
// drive, white and pink noise, both LFOs on pitch and cutoff, chorus, delay and reverb.
void applyHeavySound (OmbrelAudioProcessor& p)
{
    p.setWaveType (3);
    p.setOsc2WaveType (3);
    p.setOscMix (0.5f);
    p.setOsc2Detune (7.0f);
    p.setUnisonVoices (4);
    p.setUnisonSpread (20.0f);
    p.setFilterModel (1);
    p.setFilterSlope (1);
    p.setFilterDrive (3.0f);
    p.setCutoff (3000.0f);
    p.setResonance (1.2f);
    p.setFilterEnvAmount (0.5f);
    p.setWhiteNoiseMix (0.2f);
    p.setPinkNoiseMix (0.2f);
    p.setLfoTarget (1 | 4);
    p.setLfoDepth (0.5f);
    p.setLfoWaveform (1);
    p.setLfo2Target (1 | 4);
    p.setLfo2Depth (0.3f);
    p.setLfo2Waveform (2);
    p.setChorusEnabled (true);
    p.setChorusMix (0.5f);
    p.setDelayEnabled (true);
    p.setDelayTime (0.35f);
    p.setDelayFeedback (0.4f);
    p.setDelayMix (0.3f);
    p.setReverbEnabled (true);
    p.setReverbMix (0.3f);
}

// Prepares a processor with the given sound, starts `notes` held notes and renders
// blocks in the timed loop. `eachBlock`, when given, fills the MIDI of every block.
void renderEngine (benchmark::State& state, const std::function<void (OmbrelAudioProcessor&)>& sound, int notes,
                   const std::function<void (juce::MidiBuffer&, std::int64_t)>& eachBlock = {})
{
    auto processor = std::make_unique<OmbrelAudioProcessor>();
    auto& p = *processor;
    sound (p);
    p.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int n = 0; n < notes; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * n, (juce::uint8) 100), 0);
    p.processBlock (buffer, midi);

    // Past the attack, so every voice renders at its steady cost.
    midi.clear();
    for (int b = 0; b < 20; ++b)
        p.processBlock (buffer, midi);

    std::int64_t block = 0;
    for (auto _ : state)
    {
        midi.clear();
        if (eachBlock)
            eachBlock (midi, block++);
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations() * blockSize / rate,
                                                           benchmark::Counter::kIsRate);
}

void defaultSound (OmbrelAudioProcessor&) {}

void BM_OneVoiceDefaultSound (benchmark::State& state) { renderEngine (state, defaultSound, 1); }
void BM_SixteenVoicesDefaultSound (benchmark::State& state) { renderEngine (state, defaultSound, 16); }
void BM_SixteenVoicesHeavySound (benchmark::State& state) { renderEngine (state, applyHeavySound, 16); }

// Mono mode with glide: sixteen notes held, and every block a further legato note, so
// voice 0 is always gliding.
void BM_SixteenNotesMonoGlide (benchmark::State& state)
{
    auto monoGlide = [] (OmbrelAudioProcessor& p)
    {
        p.setMonoMode (true);
        p.setGlideTime (0.2f);
    };
    renderEngine (state, monoGlide, 16, [] (juce::MidiBuffer& midi, std::int64_t block)
    {
        const int note = 48 + (int) (block % 24);
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    });
}

BENCHMARK (BM_OneVoiceDefaultSound);
BENCHMARK (BM_SixteenVoicesDefaultSound);
BENCHMARK (BM_SixteenVoicesHeavySound);
BENCHMARK (BM_SixteenNotesMonoGlide);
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
