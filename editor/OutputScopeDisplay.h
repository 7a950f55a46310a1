#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The spectrum analyser of the window's SPECTRUM panel. The editor's refresh timer
// hands it the output samples one at a time; every full block of 2048 samples is
// windowed, transformed and condensed into 512 smoothed levels with decaying peaks,
// which paint draws. An analysis repaints the analyser only when it moves a point of
// the picture. Message thread only; collecting and analysing allocate nothing.
class OutputScopeDisplay : public juce::Component
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int scopeSize = 512;

    OutputScopeDisplay();
    ~OutputScopeDisplay() override;

    // Collects one sample; analyses and repaints on the push after a block is full.
    void pushSample (float sample) noexcept;

    void paint (juce::Graphics& g) override;

    const float* getLevels() const noexcept { return levels; }
    const float* getPeaks() const noexcept { return peaks; }

    // The transform bin that display point i reads.
    static int binForPoint (int i) noexcept;

private:
    void analyseBlock() noexcept;
    bool pictureMoved() const noexcept; // the levels or peaks against those last shown

    juce::dsp::FFT forwardFFT { fftOrder };
    juce::dsp::WindowingFunction<float> window { (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    float fifo[fftSize] = {};
    float fftData[2 * fftSize] = {};
    float levels[scopeSize] = {};
    float peaks[scopeSize] = {};
    int fifoIndex = 0;
    bool nextFFTBlockReady = false;

    float shownLevels[scopeSize] = {}; // what the analyser was last asked to show
    float shownPeaks[scopeSize] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputScopeDisplay)
};
