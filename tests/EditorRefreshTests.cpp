// The editor's refresh tick: modulation markers for the four knobs, the drain of the
// processor's scope FIFO into the analyser, and the parts of the window it repaints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tests/EditorTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using ProcessorAccess = OmbrelProcessorTestAccess;

class EditorRefresh : public EditorTest
{
protected:
    // Fills the scope FIFO with `count` kept values first, first + step, ... (the
    // FIFO keeps every fourth push).
    void fillScope (int count, float first = 1.0f, float step = 1.0f)
    {
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 4; ++k)
                processor->pushScopeSample (first + step * (float) i);
    }

    int drainRemaining()
    {
        float rest[OmbrelAudioProcessor::scopeReadMax];
        int total = 0;
        for (int n; (n = processor->readScopeSamples (rest)) > 0;)
            total += n;
        return total;
    }
};

TEST_F (EditorRefresh, MarkersFollowTheModulationValues)
{
    auto& ed = openEditor();
    auto markerOf = [] (juce::Slider& knob) { return knob.getProperties()["modVisual"]; };

    struct Case
    {
        float cutoff, pitch, pulseWidth, resonance;
        double expected[4];
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { 0.1f, 0.2f, 0.3f, 0.4f, { 0.1f, 0.2f, 0.3f, 0.4f } },
        { 0.9f, 0.0f, 1.0f, 0.55f, { 0.9f, 0.0f, 1.0f, 0.55f } },
        // A value that is not a number puts the marker at the start.
        { nan, 0.25f, std::numeric_limits<float>::infinity(), 0.75f, { 0.0, 0.25f, 0.0, 0.75f } },
    };

    for (const auto& c : cases)
    {
        ProcessorAccess::setModVisuals (*processor, c.cutoff, c.pitch, c.pulseWidth, c.resonance);
        A::timerCallback (ed);

        juce::Slider* knobs[] = { &A::cutoffSlider (ed), &A::osc1PitchSlider (ed),
                                  &A::pulseWidthSlider (ed), &A::resonanceSlider (ed) };
        for (int k = 0; k < 4; ++k)
        {
            const auto marker = markerOf (*knobs[k]);
            ASSERT_TRUE (marker.isDouble()) << knobs[k]->getName();
            EXPECT_EQ ((double) marker, c.expected[k]) << knobs[k]->getName();
        }
    }
    EXPECT_TRUE (markerOf (A::gainSlider (ed)).isVoid()) << "only the four modulated knobs get a marker";
}

// The processor's FIFO holds at most 2047 values; a tick moves at most 1024 of them,
// oldest first, and leaves the rest for the next tick.
TEST_F (EditorRefresh, MovesAtMostOneReadOfSamplesPerTick)
{
    auto& ed = openEditor();

    fillScope (2047);
    A::timerCallback (ed);
    float rest[OmbrelAudioProcessor::scopeReadMax];
    ASSERT_EQ (processor->readScopeSamples (rest), 1023);
    EXPECT_EQ (rest[0], 1025.0f) << "the oldest 1024 went to the analyser";

    fillScope (2047);
    A::timerCallback (ed);
    A::timerCallback (ed);
    EXPECT_EQ (drainRemaining(), 0) << "the second tick takes the remaining 1023";

    A::timerCallback (ed); // nothing waiting: nothing moves, nothing breaks
    EXPECT_EQ (drainRemaining(), 0);
}

// Every value taken reaches the analyser: the block it collects is analysed on the
// 2049th value, whichever ticks brought them.
TEST_F (EditorRefresh, AnalyserReceivesEveryValueTaken)
{
    auto& ed = openEditor();
    const auto& scope = A::outputScope (ed);

    fillScope (2047, 1.0f, 0.0f); // a constant block: all of it lands in bin 0
    A::timerCallback (ed);
    A::timerCallback (ed);
    EXPECT_EQ (scope.getLevels()[0], 0.0f);

    fillScope (1, 1.0f); // the 2048th
    A::timerCallback (ed);
    EXPECT_EQ (scope.getLevels()[0], 0.0f);

    fillScope (1, 1.0f); // the 2049th starts the next block and analyses the first
    A::timerCallback (ed);
    EXPECT_NEAR (scope.getLevels()[0], 0.28f, 1e-3f);
    EXPECT_NEAR (scope.getPeaks()[0], 1.0f, 1e-3f);
}

// A tick repaints only the parts of the window whose picture can change between ticks
// (the displays, the analyser, the four modulated knobs, the LEDs and glows that
// painting takes from the settings, and the "PWM" toggle). Repainting just those
// parts over the previous picture must give exactly what a whole repaint gives, after
// the settings, the display values and the analyser have all changed behind the
// editor's back, as a host's state restore and the audio thread do.
TEST_F (EditorRefresh, RepaintingTheLiveAreasGivesTheWholeWindowsPicture)
{
    auto& ed = openEditor();
    processor->setPwmEnabled (false);
    A::timerCallback (ed);
    const auto before = ed.createComponentSnapshot (ed.getLocalBounds());

    processor->setFilterMode (2);
    processor->setFilterSlope (1);
    processor->setFilterBypass (true);
    processor->setMonoMode (true);
    processor->setLfoTarget (5);
    processor->setLfo2Target (10);
    processor->setPwmEnabled (true);
    processor->setLfoDepth (0.9f);
    processor->setLfo2Depth (0.6f);
    ProcessorAccess::setModVisuals (*processor, 0.8f, 0.3f, 0.6f, 0.9f);
    ProcessorAccess::setDisplayCutoffHz (*processor, 450.0f);
    ProcessorAccess::setLastNote (*processor, 64);
    ProcessorAccess::setLastNoteFrequency (*processor, 329.6f);
    ProcessorAccess::setLfoDisplay (*processor, 1.0, 0.7f, 4.0, -0.4f);
    ProcessorAccess::setEnvelopeDisplay (*processor, 2, 0.4f, 0, 0.0f);
    for (int i = 0; i < 4 * 2047; ++i)
        processor->pushScopeSample (std::sin (0.3f * (float) i));
    A::timerCallback (ed);
    A::timerCallback (ed);
    A::timerCallback (ed);

    auto narrowed = before.createCopy();
    {
        juce::Graphics g (narrowed);
        g.reduceClipRegion (A::liveRepaintAreas (ed));
        ed.paintEntireComponent (g, true);
    }
    const auto whole = ed.createComponentSnapshot (ed.getLocalBounds());

    // Where an area's edge cuts through a shape, the clipped rasteriser may round a
    // pixel of the seam one or two levels differently: the same picture to the eye.
    auto channelDistance = [] (juce::Colour a, juce::Colour b)
    {
        return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
    };
    int differences = 0;
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
            differences += channelDistance (narrowed.getPixelAt (x, y), whole.getPixelAt (x, y)) > 2 ? 1 : 0;
    EXPECT_EQ (differences, 0);

    EXPECT_NE (firstDifference (before, whole), "") << "the changes show";
}
} // namespace
