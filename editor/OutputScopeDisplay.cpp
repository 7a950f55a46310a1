#include "editor/OutputScopeDisplay.h"

#include <algorithm>
#include <cmath>
#include <iterator>

OutputScopeDisplay::OutputScopeDisplay() = default;
OutputScopeDisplay::~OutputScopeDisplay() = default;

// A block is taken for analysis on the push after its last sample, which already
// belongs to the next block; blocks never overlap.
void OutputScopeDisplay::pushSample (float sample) noexcept
{
    if (fifoIndex == fftSize)
    {
        if (! nextFFTBlockReady)
        {
            std::fill (std::begin (fftData), std::end (fftData), 0.0f);
            std::copy (std::begin (fifo), std::end (fifo), std::begin (fftData));
            nextFFTBlockReady = true;
        }
        fifoIndex = 0;
    }

    fifo[fifoIndex++] = sample;

    if (nextFFTBlockReady)
        analyseBlock();
}

// Display points run along a skewed axis that gives the low frequencies more room;
// the last point reads about 71% of the way to Nyquist.
int OutputScopeDisplay::binForPoint (int i) noexcept
{
    const float skew = 1.0f - std::exp (std::log (1.0f - (float) i / (float) scopeSize) * 0.2f);
    return juce::jlimit (0, fftSize / 2 - 1, (int) (skew * (float) (fftSize / 2)));
}

// One step of smoothing and peak decay per analysed block. A bin that is not a
// finite number reads as silence or full scale (the decibel conversion floors NaN),
// so levels and peaks stay within 0..1.
void OutputScopeDisplay::analyseBlock() noexcept
{
    window.multiplyWithWindowingTable (fftData, (size_t) fftSize);
    forwardFFT.performFrequencyOnlyForwardTransform (fftData);

    for (int i = 0; i < scopeSize; ++i)
    {
        const float magnitude = fftData[binForPoint (i)] / (float) fftSize;
        const float decibels = juce::Decibels::gainToDecibels (magnitude, -100.0f);
        const float v = juce::jlimit (0.0f, 1.0f, (decibels + 100.0f) / 100.0f);

        levels[i] = 0.28f * v + 0.72f * levels[i];
        peaks[i] = juce::jlimit (0.0f, 1.0f, v > peaks[i] ? v : 0.985f * peaks[i]);
    }

    nextFFTBlockReady = false;
    if (pictureMoved())
    {
        std::copy (std::begin (levels), std::end (levels), std::begin (shownLevels));
        std::copy (std::begin (peaks), std::end (peaks), std::begin (shownPeaks));
        repaint();
    }
}

// A point moves when its height in the plot changes by at least the rasteriser's
// step of 1/256 pixel. Silence thus stops repainting once the decaying levels and
// peaks lie within that step of the bottom; before, every analysis that moves them
// repaints.
bool OutputScopeDisplay::pictureMoved() const noexcept
{
    const float steps = 256.0f * (float) juce::jmax (getHeight() - 12, 0);
    auto step = [steps] (float v) { return std::lround (v * steps); };
    for (int i = 0; i < scopeSize; ++i)
        if (step (levels[i]) != step (shownLevels[i]) || step (peaks[i]) != step (shownPeaks[i]))
            return true;
    return false;
}

void OutputScopeDisplay::paint (juce::Graphics& g)
{
    const float w = (float) juce::jmax (getWidth() - 12, 0);
    const float h = (float) juce::jmax (getHeight() - 12, 0);
    const juce::Rectangle<float> plot { 6.0f, 6.0f, w, h };
    const float bottom = 6.0f + h;

    g.setColour (juce::Colour (0xFF12161A));
    g.fillRoundedRectangle (plot, 6.0f);
    g.setColour (juce::Colour (0x18FFFFFF));
    g.drawRoundedRectangle (plot, 6.0f, 1.0f);

    g.setColour (juce::Colour (0x12FFFFFF));
    for (int i = 1; i <= 3; ++i)
    {
        const float y = 6.0f + (float) i * h / 4.0f;
        g.drawLine (6.0f, y, 6.0f + w, y, 1.0f);
    }
    for (int i = 1; i <= 5; ++i)
    {
        const float x = 6.0f + (float) i * w / 6.0f;
        g.drawLine (x, 6.0f, x, bottom, 1.0f);
    }

    juce::Path levelLine, area, peakLine;
    levelLine.preallocateSpace (3 * scopeSize);
    area.preallocateSpace (3 * scopeSize + 12);
    peakLine.preallocateSpace (3 * scopeSize);

    area.startNewSubPath (6.0f, bottom);
    for (int i = 0; i < scopeSize; ++i)
    {
        const float x = 6.0f + (float) i / (float) (scopeSize - 1) * w;
        const float levelY = bottom - h * levels[i];
        const float peakY = bottom - h * peaks[i];

        if (i == 0)
        {
            levelLine.startNewSubPath (x, levelY);
            peakLine.startNewSubPath (x, peakY);
        }
        else
        {
            levelLine.lineTo (x, levelY);
            peakLine.lineTo (x, peakY);
        }
        area.lineTo (x, levelY);
    }
    area.lineTo (6.0f + w, bottom);
    area.closeSubPath();

    juce::ColourGradient areaFill (juce::Colour (0x5A5078FF), 6.0f, 6.0f, juce::Colour (0x14B478FF), 6.0f + w, bottom,
                                   false);
    areaFill.addColour (0.5, juce::Colour (0x3778FFFF));
    g.setGradientFill (areaFill);
    g.fillPath (area);

    g.setColour (juce::Colour (0x2478DCFF));
    g.strokePath (levelLine, juce::PathStrokeType (6.0f));
    g.setColour (juce::Colour (0x18A08CFF));
    g.strokePath (levelLine, juce::PathStrokeType (10.0f));
    g.setColour (juce::Colour (0x5AFFFFFF));
    g.strokePath (peakLine, juce::PathStrokeType (1.0f));

    juce::ColourGradient lineFill (juce::Colour (0xFF5078FF), 6.0f, 0.0f, juce::Colour (0xFF78FFFF), 6.0f + w, 0.0f,
                                   false);
    lineFill.addColour (0.75, juce::Colour (0xFFB478FF));
    g.setGradientFill (lineFill);
    g.strokePath (levelLine, juce::PathStrokeType (2.5f));
}
