// The voice bank alone: sixteen sounding voices, taken from a processor once their
// notes have started, rendered sample by sample without the processor around them
// (its LFOs, noise source, soft clip and effects), in the form the processor picks
// for this machine and in the baseline (SSE2) form. Reports the real-time factor at
// 48 kHz.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>

#include "processor/OmbrelAudioProcessor.h"
#include "processor/VoiceBank.h"
#include "tests/ProcessorTestAccess.h"
#include "tests/VoiceBankTestAccess.h"
#include "tests/oracle/HeavySound.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

void renderBankAlone (benchmark::State& state, const std::function<void (OmbrelAudioProcessor&)>& sound,
                      bool baselineForm)
{
    auto processor = std::make_unique<OmbrelAudioProcessor>();
    sound (*processor);
    processor->prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int n = 0; n < 16; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * n, (juce::uint8) 100), 0);
    processor->processBlock (buffer, midi);
    midi.clear();
    for (int b = 0; b < 20; ++b)
        processor->processBlock (buffer, midi);

    Voice voices[ombrel::VoiceBank::numVoices];
    for (int i = 0; i < ombrel::VoiceBank::numVoices; ++i)
        voices[i] = processor->getVoice (i);

    const auto settings = OmbrelProcessorTestAccess::voiceBankSettings (*processor);
    auto bank = std::make_unique<ombrel::VoiceBank>();
    if (baselineForm)
        VoiceBankTestAccess::useWideInstructions (*bank, false);

    // LFO values moving as a 5 Hz sine and a 3 Hz triangle would, and a fixed noise
    // pattern: the bank only needs plausible inputs.
    float lfo1[blockSize], lfo2[blockSize], noise[blockSize][ombrel::VoiceBank::numVoices];
    for (int i = 0; i < blockSize; ++i)
    {
        lfo1[i] = (float) std::sin (2.0 * 3.14159265 * 5.0 * i / rate);
        lfo2[i] = (float) (2.0 * std::abs (2.0 * std::fmod (3.0 * i / rate, 1.0) - 1.0) - 1.0);
        for (int v = 0; v < ombrel::VoiceBank::numVoices; ++v)
            noise[i][v] = (float) std::sin (i * 12.9898 + v * 78.233);
    }

    float sink = 0.0f;
    for (auto _ : state)
    {
        bank->begin (voices, settings);
        for (int i = 0; i < blockSize; ++i)
            sink += bank->renderSample (lfo1[i], lfo2[i], noise[i]);
        bank->end();
        benchmark::DoNotOptimize (sink);
    }

    state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations() * blockSize / rate,
                                                           benchmark::Counter::kIsRate);
}

void defaultSound (OmbrelAudioProcessor&) {}

void BM_VoiceBankSixteenVoicesDefaultSound (benchmark::State& state) { renderBankAlone (state, defaultSound, false); }
void BM_VoiceBankSixteenVoicesHeavySound (benchmark::State& state) { renderBankAlone (state, applyHeavySound, false); }
void BM_VoiceBankBaselineSixteenVoicesDefaultSound (benchmark::State& state) { renderBankAlone (state, defaultSound, true); }
void BM_VoiceBankBaselineSixteenVoicesHeavySound (benchmark::State& state) { renderBankAlone (state, applyHeavySound, true); }

BENCHMARK (BM_VoiceBankSixteenVoicesDefaultSound);
BENCHMARK (BM_VoiceBankSixteenVoicesHeavySound);
BENCHMARK (BM_VoiceBankBaselineSixteenVoicesDefaultSound);
BENCHMARK (BM_VoiceBankBaselineSixteenVoicesHeavySound);
} // namespace
