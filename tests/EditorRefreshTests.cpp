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

// The window repaints only what changed, as a peer paints what it is asked to: each
// refresh period (the editor's tick and the displays' own timers) the areas asked for
// are painted over the picture so far. With nothing sounding and nothing moving, a
// period asks for nothing at all. After the settings, the display values and the
// analyser have all changed behind the editor's back (as a host's state restore and
// the audio thread change them), and after a paint that drew part of the window from
// values that then went back (an exposed strip), the picture built from those partial
// repaints is the whole window's picture.
class WindowRefresh : public EditorRefresh
{
protected:
    void SetUp() override
    {
        EditorRefresh::SetUp();
        auto& ed = openEditor();
        ed.setVisible (true);
        recorder = &RepaintRecorder::attachTo (ed);
        picture = ed.createComponentSnapshot (ed.getLocalBounds());
    }

    // Runs refresh periods, painting after each what it asked for; returns the area
    // asked for over all of them.
    juce::RectangleList<int> runPeriods (int count)
    {
        juce::RectangleList<int> asked;
        for (int i = 0; i < count; ++i)
        {
            A::refreshPeriod (*editor, period++);
            const auto areas = recorder->take();
            paintRegion (*editor, areas, picture);
            asked.add (areas);
        }
        return asked;
    }

    // Pixels whose channels differ by more than 2 from the whole window's picture: where
    // an area's edge cuts through a shape, the clipped rasteriser may round a pixel of
    // the seam one or two levels differently, the same picture to the eye.
    int differencesFromWholePicture()
    {
        const auto whole = editor->createComponentSnapshot (editor->getLocalBounds());
        auto channelDistance = [] (juce::Colour a, juce::Colour b)
        {
            return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                               std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
        };
        int differences = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                differences += channelDistance (picture.getPixelAt (x, y), whole.getPixelAt (x, y)) > 2 ? 1 : 0;
        return differences;
    }

    RepaintRecorder* recorder = nullptr;
    juce::Image picture;
    int period = 0;
};

TEST_F (WindowRefresh, NothingMovingRepaintsNothing)
{
    runPeriods (6); // the first periods show what the window opened with
    EXPECT_TRUE (runPeriods (12).isEmpty());

    // Audio running in silence keeps feeding the analyser, which stays still.
    fillScope (2047, 0.0f, 0.0f);
    EXPECT_TRUE (runPeriods (6).isEmpty());

    // A setting behind a light repaints that light alone.
    processor->setMonoMode (! processor->getMonoMode());
    const auto mono = runPeriods (1);
    EXPECT_TRUE (A::monoButton (*editor).getBounds().expanded (20).contains (mono.getBounds()))
        << mono.getBounds().toString() << ", the LED below the button";
    EXPECT_TRUE (runPeriods (6).isEmpty());
    EXPECT_EQ (differencesFromWholePicture(), 0);
}

TEST_F (WindowRefresh, RepaintingWhatChangedGivesTheWholeWindowsPicture)
{
    processor->setPwmEnabled (false);
    runPeriods (6);
    const auto before = picture.createCopy();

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
    ProcessorAccess::setEnvelopeDisplay (*processor, 2, 0.4f, 0, 0.0f);
    for (int i = 0; i < 4 * 2047; ++i)
        processor->pushScopeSample (std::sin (0.3f * (float) i));

    // The LFOs and the envelope keep moving from one period to the next.
    auto moveTo = [this] (int i)
    {
        ProcessorAccess::setLfoDisplay (*processor, 0.5 * i, 0.7f - 0.1f * (float) i, 0.25 * i, -0.4f + 0.05f * (float) i);
        ProcessorAccess::setEnvelopeDisplay (*processor, 2, 0.1f * (float) i, 0, 0.0f);
    };
    for (int i = 0; i < 8; ++i)
    {
        moveTo (i);
        EXPECT_FALSE (runPeriods (2).isEmpty()) << "the LFO display follows at least";
    }
    runPeriods (6);
    EXPECT_EQ (differencesFromWholePicture(), 0);
    EXPECT_NE (firstDifference (before, picture), "") << "the changes show";

    // An exposed strip across the LFO display and the filter buttons is painted while
    // the LFOs and a filter setting have moved; they move back before the next tick.
    ProcessorAccess::setLfoDisplay (*processor, 2.0, 0.1f, 1.0, 0.2f);
    processor->setFilterMode (0);
    const auto strip = A::lfoDisplay (*editor).getBounds().withWidth (100).getUnion (
        A::lpButton (*editor).getBounds().expanded (20));
    paintRegion (*editor, juce::RectangleList<int> (strip), picture);
    moveTo (7);
    processor->setFilterMode (2);

    runPeriods (6);
    EXPECT_EQ (differencesFromWholePicture(), 0);
}
} // namespace
