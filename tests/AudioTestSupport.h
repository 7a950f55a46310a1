#pragma once

// Shared helpers for tests that run audio through the processor: a prepared processor,
// a driver that processes a run of blocks with MIDI events placed at absolute sample
// times, and signal analysis (level, peak, tone amplitude, dominant frequency).

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"

namespace ombrel::test
{
//==============================================================================
// A processor with a chosen output layout (1 or 2 channels), prepared for a rate and
// block size.
struct PreparedProcessor
{
    explicit PreparedProcessor (double sampleRate = 48000.0, int blockSize = 512, int outputChannels = 2)
        : rate (sampleRate), block (blockSize)
    {
        if (outputChannels == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.outputBuses.add (juce::AudioChannelSet::mono());
            EXPECT_TRUE (processor.setBusesLayout (mono));
        }

        processor.prepareToPlay (sampleRate, blockSize);
    }

    OmbrelAudioProcessor processor;
    double rate;
    int block;
};

// A sound whose output is easy to predict: one sine on OSC 1 only, filter bypassed,
// instant envelope at full sustain, no velocity, noise, LFO, unison, glide or effect.
// Tests then change only the settings they examine. The setters run their follow-ups,
// so derived voice state is consistent.
inline void applyPlainSound (OmbrelAudioProcessor& p)
{
    p.setWaveType (0);
    p.setOsc2WaveType (0);
    p.setOscMix (0.0f);
    p.setOsc1Pitch (0.0f);
    p.setOsc2Detune (0.0f);
    p.setPulseWidth (0.5f);
    p.setPwmEnabled (false);
    p.setGain (1.0f);
    p.setAttack (0.003f);
    p.setDecay (0.0f);
    p.setSustain (1.0f);
    p.setRelease (0.02f);
    p.setVelocityToAmp (0.0f);
    p.setVelocityToFilter (0.0f);
    p.setCutoff (20000.0f);
    p.setResonance (0.7071068f);
    p.setFilterEnvAmount (0.0f);
    p.setFilterKeyTrack (0.0f);
    p.setFilterDrive (0.25f);
    p.setFilterBypass (true);
    p.setFilterMode (0);
    p.setFilterModel (0);
    p.setFilterSlope (0);
    p.setGlideTime (0.0f);
    p.setWhiteNoiseMix (0.0f);
    p.setPinkNoiseMix (0.0f);
    p.setUnisonVoices (1);
    p.setUnisonSpread (0.0f);
    p.setMonoMode (false);
    p.setLfoDepth (0.0f);
    p.setLfoTarget (0);
    p.setLfoWaveform (0);
    p.setLfo2Depth (0.0f);
    p.setLfo2Target (0);
    p.setLfo2Waveform (0);
    p.setChorusEnabled (false);
    p.setDelayEnabled (false);
    p.setReverbEnabled (false);
}

//==============================================================================
// A MIDI message due at an absolute sample time of a run of blocks. The time may lie
// outside the run (negative, or later); processBlocks then delivers it with the
// block-relative position it implies, as a careless host would.
struct TimedEvent
{
    int sample;
    juce::MidiMessage message;
};

inline TimedEvent noteOn (int sample, int note, int velocity = 100, int channel = 1)
{
    return { sample, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity) };
}

inline TimedEvent noteOff (int sample, int note, int channel = 1)
{
    return { sample, juce::MidiMessage::noteOff (channel, note) };
}

inline TimedEvent pitchWheel (int sample, int value, int channel = 1)
{
    return { sample, juce::MidiMessage::pitchWheel (channel, value) };
}

inline TimedEvent controller (int sample, int number, int value = 0, int channel = 1)
{
    return { sample, juce::MidiMessage::controllerEvent (channel, number, value) };
}

// Processes totalSamples in consecutive blocks of blockSize samples (the last one may
// be shorter) and returns the whole output, one channel per output channel of the
// processor. Each event goes into the block that holds its sample time, at the offset
// within that block; events before the run go into the first block, events after it
// into the last, with the out-of-range offset left as it is.
inline juce::AudioBuffer<float> processBlocks (juce::AudioProcessor& processor, int totalSamples, int blockSize,
                                               const std::vector<TimedEvent>& events = {})
{
    const int channels = juce::jmax (1, processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> output (channels, totalSamples);
    output.clear();

    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const int count = juce::jmin (blockSize, totalSamples - start);
        const bool first = start == 0;
        const bool last = start + count >= totalSamples;

        midi.clear();

        for (const auto& e : events)
        {
            const bool inside = e.sample >= start && e.sample < start + count;

            if (inside || (first && e.sample < start) || (last && e.sample >= start + count))
                midi.addEvent (e.message, e.sample - start);
        }

        block.setSize (channels, count, false, false, true);
        processor.processBlock (block, midi);

        for (int ch = 0; ch < channels; ++ch)
            output.copyFrom (ch, start, block, ch, 0, count);
    }

    return output;
}

// Plays one note from sample 0 for settle + analysed samples, in blocks of 512, and
// returns the analysed tail of channel 0.
inline juce::AudioBuffer<float> playAndKeepTail (juce::AudioProcessor& processor, int note, int settle, int analysed,
                                                 int velocity = 100)
{
    const auto out = processBlocks (processor, settle + analysed, 512, { noteOn (0, note, velocity) });
    juce::AudioBuffer<float> tail (1, analysed);
    tail.copyFrom (0, 0, out, 0, settle, analysed);
    return tail;
}

//==============================================================================
// Signal analysis on a run of samples.
struct Span
{
    const float* data;
    int size;
};

inline Span span (const juce::AudioBuffer<float>& buffer, int channel, int start, int count)
{
    jassert (start >= 0 && start + count <= buffer.getNumSamples());
    return { buffer.getReadPointer (channel, start), count };
}

inline Span span (const juce::AudioBuffer<float>& buffer, int channel = 0)
{
    return { buffer.getReadPointer (channel), buffer.getNumSamples() };
}

inline double rms (Span s)
{
    double sum = 0.0;
    for (int i = 0; i < s.size; ++i)
        sum += (double) s.data[i] * (double) s.data[i];
    return s.size > 0 ? std::sqrt (sum / s.size) : 0.0;
}

inline float peak (Span s)
{
    float m = 0.0f;
    for (int i = 0; i < s.size; ++i)
        m = std::max (m, std::abs (s.data[i]));
    return m;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

// True when every sample of every channel in [start, start + count) is exactly 0.
inline bool isSilent (const juce::AudioBuffer<float>& buffer, int start, int count)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = start; i < start + count; ++i)
            if (buffer.getSample (ch, i) != 0.0f)
                return false;
    return true;
}

namespace detail
{
// A Hann-windowed copy of a span and the sum of its window, for repeated single-bin
// measurements.
struct Windowed
{
    explicit Windowed (Span s) : samples ((size_t) std::max (0, s.size))
    {
        for (int i = 0; i < s.size; ++i)
        {
            const double window = s.size > 1
                ? 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (s.size - 1))
                : 1.0;
            samples[(size_t) i] = window * s.data[i];
            windowSum += window;
        }
    }

    // Goertzel's single-bin transform at any frequency.
    double amplitudeAt (double sampleRate, double frequency) const
    {
        if (windowSum <= 0.0)
            return 0.0;

        const double coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * frequency / sampleRate);
        double s1 = 0.0, s2 = 0.0;

        for (const double x : samples)
        {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }

        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        return 2.0 * std::sqrt (std::max (0.0, power)) / windowSum;
    }

    std::vector<double> samples;
    double windowSum = 0.0;
};
} // namespace detail

// The amplitude of the component at `frequency` (Hz), measured through a Hann window:
// a sine of amplitude A at that frequency gives A; components more than two window
// bins (2 × rate / size) away leak little into it.
inline double toneAmplitude (Span s, double sampleRate, double frequency)
{
    return detail::Windowed (s).amplitudeAt (sampleRate, frequency);
}

// The frequency (Hz) of the strongest component between minHz and the Nyquist rate:
// the peak bin of a Hann-windowed FFT over the largest power-of-two prefix, refined by
// a golden-section search of the tone amplitude within one bin on either side.
inline double dominantFrequency (Span s, double sampleRate, double minHz = 20.0)
{
    int order = 0;
    while ((2 << order) <= s.size && order < 20)
        ++order;

    if (order < 4)
        return 0.0;

    const int size = 1 << order;
    const detail::Windowed windowed ({ s.data, size });

    juce::dsp::FFT fft (order);
    std::vector<float> data ((size_t) size * 2, 0.0f);

    for (int i = 0; i < size; ++i)
        data[(size_t) i] = (float) windowed.samples[(size_t) i];

    fft.performFrequencyOnlyForwardTransform (data.data(), true);

    const double binHz = sampleRate / size;
    const int firstBin = juce::jmax (1, (int) std::ceil (minHz / binHz));
    int best = firstBin;

    for (int b = firstBin; b < size / 2; ++b)
        if (data[(size_t) b] > data[(size_t) best])
            best = b;

    double lo = (best - 1) * binHz, hi = (best + 1) * binHz;
    const double ratio = 0.6180339887498949;

    for (int iteration = 0; iteration < 40; ++iteration)
    {
        const double a = hi - ratio * (hi - lo);
        const double b = lo + ratio * (hi - lo);

        if (windowed.amplitudeAt (sampleRate, a) < windowed.amplitudeAt (sampleRate, b))
            lo = a;
        else
            hi = b;
    }

    return 0.5 * (lo + hi);
}

// Frequency in Hz of MIDI note n.
inline double noteHz (double note)
{
    return 440.0 * std::pow (2.0, (note - 69.0) / 12.0);
}
} // namespace ombrel::test
