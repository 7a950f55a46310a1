// The filter, note, envelope and LFO displays: the curves they build, where the
// envelope marker and the LFO dots sit, the note texts, their plots at tiny sizes,
// and the values they read from the processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/EditorTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using E = OmbrelAudioProcessorEditor;
using P = juce::Point<float>;
using ProcessorAccess = OmbrelProcessorTestAccess;

// One element of a juce::Path as its iterator reports it, kept as plain data so a built curve can
// be compared element by element with an expected list.
struct PathElement
{
    juce::Path::Iterator::PathElementType type;
    std::vector<P> points; // control points first, end point last
};

// Walks the path's stored elements in order. juce::Path::Iterator hands back curves as quadratics
// and cubics rather than flattening them, so a quadraticTo keeps its control point for comparison.
// Move and line elements carry one point, quadratics two, cubics three and a close none.
std::vector<PathElement> elementsOf (const juce::Path& path)
{
    std::vector<PathElement> out;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        using T = juce::Path::Iterator;
        switch (it.elementType)
        {
            case T::startNewSubPath: out.push_back ({ it.elementType, { { it.x1, it.y1 } } }); break;
            case T::lineTo: out.push_back ({ it.elementType, { { it.x1, it.y1 } } }); break;
            case T::quadraticTo: out.push_back ({ it.elementType, { { it.x1, it.y1 }, { it.x2, it.y2 } } }); break;
            case T::cubicTo:
                out.push_back ({ it.elementType, { { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } } });
                break;
            case T::closePath: out.push_back ({ it.elementType, {} }); break;
        }
    }
    return out;
}

// Checks each coordinate on its own against an absolute tolerance, so a failure names the axis
// that is off.
void expectNear (P actual, P expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance);
    EXPECT_NEAR (actual.y, expected.y, tolerance);
}

//==============================================================================
// Points of the response are (u, level) in the plot: u from the left, level from the
// bottom, both 0..1.
TEST (FilterDisplay, ResponseCurveOfEachMode)
{
    // The plot is offset from the origin, so the expected points also test that px and py are
    // added: at (0.5, 0.45) is (110, 75).
    constexpr float px = 10, py = 20, pw = 200, ph = 100;
    // Screen y grows downward, so level 1 maps to the plot's top at y 20 and level 0 to its bottom
    // at y 120.
    auto at = [] (float u, float level) { return P (px + u * pw, py + ph - level * ph); };
    using T = juce::Path::Iterator;

    struct Case
    {
        const char* name;
        int mode;
        float c, r;
        std::vector<PathElement> expected;
    };
    // In the expected lists, the bend's control point or peak sits at u equal to c. For low- and
    // high-pass its level is 0.15 + 0.75 r, so r 0.4 gives 0.45 and r 1 gives 0.9. The edge rows
    // show points that would leave 0..1 held at the edge: the low-pass shoulder at 0.05 - 0.1
    // lands at 0, the high-pass end at 0.95 + 0.1 lands at 1, and the band-pass control at 0.1 -
    // 0.18 lands at 0.
    const Case cases[] = {
        { "low-pass", 0, 0.5f, 0.4f,
          { { T::startNewSubPath, { at (0, 0.82f) } }, { T::lineTo, { at (0.4f, 0.82f) } },
            { T::quadraticTo, { at (0.5f, 0.45f), at (0.62f, 0.18f) } }, { T::lineTo, { at (1, 0.05f) } } } },
        { "low-pass at the left edge", 0, 0.05f, 0.0f,
          { { T::startNewSubPath, { at (0, 0.82f) } }, { T::lineTo, { at (0, 0.82f) } },
            { T::quadraticTo, { at (0.05f, 0.15f), at (0.17f, 0.18f) } }, { T::lineTo, { at (1, 0.05f) } } } },
        { "band-pass", 1, 0.5f, 0.4f,
          { { T::startNewSubPath, { at (0, 0.04f) } },
            { T::quadraticTo, { at (0.32f, 0.04f), at (0.5f, 0.57f) } },
            { T::quadraticTo, { at (0.68f, 0.04f), at (1, 0.04f) } } } },
        { "band-pass near the left edge", 1, 0.1f, 1.0f,
          { { T::startNewSubPath, { at (0, 0.04f) } }, { T::quadraticTo, { at (0, 0.04f), at (0.1f, 0.9f) } },
            { T::quadraticTo, { at (0.28f, 0.04f), at (1, 0.04f) } } } },
        { "high-pass", 2, 0.5f, 0.4f,
          { { T::startNewSubPath, { at (0, 0.05f) } }, { T::lineTo, { at (0.38f, 0.05f) } },
            { T::quadraticTo, { at (0.5f, 0.45f), at (0.6f, 0.82f) } }, { T::lineTo, { at (1, 0.82f) } } } },
        { "high-pass at the right edge", 2, 0.95f, 1.0f,
          { { T::startNewSubPath, { at (0, 0.05f) } }, { T::lineTo, { at (0.83f, 0.05f) } },
            { T::quadraticTo, { at (0.95f, 0.9f), at (1, 0.82f) } }, { T::lineTo, { at (1, 0.82f) } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto actual = elementsOf (E::FilterDisplay::buildFilterResponsePath (c.mode, c.c, c.r, px, py, pw, ph));
        // ASSERT rather than EXPECT, because the loop below indexes both lists by i; a mismatch in
        // count or type ends the test before any out-of-range read.
        ASSERT_EQ (actual.size(), c.expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
        {
            SCOPED_TRACE ("element " + std::to_string (i));
            ASSERT_EQ (actual[i].type, c.expected[i].type);
            ASSERT_EQ (actual[i].points.size(), c.expected[i].points.size());
            for (size_t k = 0; k < actual[i].points.size(); ++k)
                expectNear (actual[i].points[k], c.expected[i].points[k]);
        }
    }
}

TEST (FilterDisplay, LogFrequencyAxisAndResonanceAmount)
{
    struct Axis
    {
        float hz, position;
    };
    // The axis spans three decades from 20 Hz to 20 kHz on a log scale, position log10 (hz / 20) /
    // 3. So 200 Hz, one decade in, is 1/3, and 632.4555 Hz, 20 times the square root of 1000, is
    // 0.5. Frequencies outside the range are held at 0 and 1.
    for (const auto& a : { Axis { 20.0f, 0.0f }, Axis { 20000.0f, 1.0f }, Axis { 5.0f, 0.0f }, Axis { 96000.0f, 1.0f },
                           Axis { 632.4555f, 0.5f }, Axis { 200.0f, 1.0f / 3.0f } })
        EXPECT_NEAR (E::FilterDisplay::frequencyPosition (a.hz), a.position, 1e-5f) << a.hz << " Hz";

    struct Amount
    {
        float resonance, r;
    };
    // The expected amounts rise linearly from 0 at resonance 0.1 to 1 at 2, (resonance - 0.1) /
    // 1.9, so 1.05 gives 0.95 / 1.9 = 0.5. Values beyond either end are held at 0 or 1.
    for (const auto& a : { Amount { 0.01f, 0.0f }, Amount { 0.1f, 0.0f }, Amount { 1.05f, 0.5f },
                           Amount { 2.0f, 1.0f }, Amount { 3.0f, 1.0f } })
        EXPECT_NEAR (E::FilterDisplay::resonanceAmount (a.resonance), a.r, 1e-6f) << "resonance " << a.resonance;
}

//==============================================================================
// The LFO curve transcribed from its waveform table, for every waveform at a few
// phases: 128 points across the plot, the LFO's phase at the centre.
TEST (LfoDisplay, WaveformCurveOfEachShape)
{
    constexpr float x0 = 12, y0 = 30, pw = 254, ph = 100, depth = 0.8f, value = 0.4f;
    // Reference model of each waveform over one cycle s in 0..1, returning -1..1: 0 sine, 1
    // square, 2 triangle from -1 at s 0 up to 1 at s 0.5, 3 ramp up, 4 ramp down, and any other
    // index a flat line at the LFO's current value.
    auto waveValue = [] (int w, double s)
    {
        const double sine = std::sin (juce::MathConstants<double>::twoPi * s);
        switch (w)
        {
            case 0: return sine;
            case 1: return sine >= 0.0 ? 1.0 : -1.0;
            case 2: return 1.0 - 2.0 * std::abs (2.0 * s - 1.0);
            case 3: return 2.0 * s - 1.0;
            case 4: return 1.0 - 2.0 * s;
            default: return (double) value;
        }
    };

    // Index 5 reaches the default branch, so the flat current-value line is checked too.
    for (int w = 0; w <= 5; ++w)
        for (float phase : { 0.0f, 0.3f, 0.875f })
        {
            SCOPED_TRACE ("waveform " + std::to_string (w) + " phase " + std::to_string (phase));
            const auto elements =
                elementsOf (E::LfoDisplay::buildLfoWaveformPath (w, phase, value, depth, x0, y0, pw, ph));
            // One startNewSubPath followed by 127 lineTo steps.
            ASSERT_EQ (elements.size(), 128u);
            EXPECT_EQ (elements[0].type, juce::Path::Iterator::startNewSubPath);

            for (int i = 0; i < 128; ++i)
            {
                if (i > 0)
                {
                    ASSERT_EQ (elements[(size_t) i].type, juce::Path::Iterator::lineTo);
                }
                // Dividing by 127 puts the first point on the plot's left edge and the last on its
                // right edge.
                const double t = i / 127.0;
                // The window spans one cycle centred on the phase, so at t 0.5, s equals phase.
                // Wrapping keeps s in 0..1: phase 0.875 at t 1 gives 1.375, wrapped to 0.375.
                double s = t - 0.5 + phase;
                s -= std::floor (s);
                // Scales the wave by depth and maps -1..1 to a level of 0..1. A sine peak at depth
                // 0.8 gives level 0.9, so y = 30 + 0.1 × 100 = 40.
                const double level = (waveValue (w, s) * depth + 1.0) / 2.0;
                expectNear (elements[(size_t) i].points[0], P (x0 + (float) t * pw, y0 + (float) (1.0 - level) * ph),
                            2e-3f);
            }
        }

    // Hand-checked anchors: a sine whose phase is a quarter peaks at the centre and
    // starts and ends at its trough; a ramp up at phase 0.5 climbs from the bottom.
    const auto sine = elementsOf (E::LfoDisplay::buildLfoWaveformPath (0, 0.25f, 0.0f, 1.0f, 0, 0, 127, 100));
    // At phase 0.25 both ends sit at s = 0.75, the sine's trough, so level 0 and y 100 at x 0 and
    // at x 127.
    expectNear (sine.front().points[0], { 0, 100 });
    expectNear (sine.back().points[0], { 127, 100 });
    // Index 63 is t = 63/127, just left of the centre. There s is about 0.246 and the sine is
    // within about 0.0003 of its peak, so y is near 0.
    EXPECT_LT (sine[63].points[0].y, 0.1f);
    const auto ramp = elementsOf (E::LfoDisplay::buildLfoWaveformPath (3, 0.5f, 0.0f, 1.0f, 0, 0, 127, 100));
    expectNear (ramp[0].points[0], { 0, 100 });
    // With phase 0.5 the ramp's s equals t, so its level is t: point 100 has t = 100/127 and y =
    // 100 - 100 × 100/127.
    expectNear (ramp[100].points[0], { 100, 100.0f - 100.0f * 100.0f / 127.0f }, 2e-3f);

    // Depth 0 flattens every shape through the middle.
    for (int w = 0; w <= 5; ++w)
        for (const auto& e : elementsOf (E::LfoDisplay::buildLfoWaveformPath (w, 0.3f, 0.9f, 0.0f, 0, 0, 127, 100)))
            ASSERT_NEAR (e.points[0].y, 50.0f, 1e-4f) << "waveform " << w;
}

//==============================================================================
TEST (AdsrDisplay, EnvelopeCorners)
{
    // The plot runs from x 12 to 212 and y 24 to 124.
    const juce::Rectangle<float> plot (12, 24, 200, 100);

    // A short attack, no decay, full sustain: the decay is a point, and the plateau
    // takes 0.2 s of the 0.223 s shown.
    const auto shortShape = E::AdsrDisplay::envelopeShape (0.003f, 0.0f, 1.0f, 0.02f, plot);
    // The shown time is 0.003 + 0 + 0.2 + 0.02 = 0.223 s, so each corner's x is 12 plus 200 times
    // its time so far over 0.223. The peak sits 8 pixels below the plot's top.
    expectNear (shortShape.start, { 12, 124 });
    expectNear (shortShape.peak, { 12 + 200 * 0.003f / 0.223f, 32 });
    // With no decay time the decay ends where it starts.
    expectNear (shortShape.decayEnd, shortShape.peak);
    EXPECT_NEAR (shortShape.sustainEnd.x - shortShape.decayEnd.x, 200 * 0.2f / 0.223f, 1e-3f);
    // Full sustain holds the plateau at the peak's height.
    expectNear (shortShape.sustainEnd, { shortShape.sustainEnd.x, 32 });
    // The release ends on the plot's bottom-right corner, so the times fill the whole width.
    expectNear (shortShape.releaseEnd, { 212, 124 });

    // Sustain 0 sits 4 pixels above the bottom, a half sustain midway up to the peak.
    EXPECT_NEAR (E::AdsrDisplay::envelopeShape (1, 1, 0.0f, 1, plot).sustainEnd.y, 120.0f, 1e-4f);
    // The plateau's y runs from 120 for sustain 0 to the peak's 32 for sustain 1; half is (120 +
    // 32) / 2 = 76.
    EXPECT_NEAR (E::AdsrDisplay::envelopeShape (1, 1, 0.5f, 1, plot).sustainEnd.y, 76.0f, 1e-4f);
}

TEST (AdsrDisplay, MarkerFollowsTheStageAndWhereTheReleaseBegan)
{
    // Times 1, 1, (0.2), 2 over 420 pixels: corners at x 100, 200, 220, 420; peak at
    // y 8, half sustain at 52, bottom at 100.
    const auto shape = E::AdsrDisplay::envelopeShape (1.0f, 1.0f, 0.5f, 2.0f, { 0, 0, 420, 100 });

    // releasedStage and releasedProgress give the stage and progress the envelope had when its
    // release began, with 0 where that is unknown. shown is what envelopeMarker is expected to
    // return.
    struct Case
    {
        int stage;
        float progress;
        int releasedStage;
        float releasedProgress;
        bool shown;
        P at;
    };
    // Within a stage the marker moves linearly between its corners: a quarter down the decay is x
    // 100 + 0.25 × 100 = 125, y 8 + 0.25 × (52 - 8) = 19. Release lines run from where the release
    // began to (420, 100). From the decay's end (200, 52) halfway is (310, 76). From mid-plateau
    // (210, 52) it is (315, 76), and the sustain progress 0.2 does not move that start. A negative
    // progress rests on the release's start.
    const Case cases[] = {
        { 0, 0.5f, 0, 0.0f, false, {} },                  // idle: no marker
        { 1, 0.5f, 0, 0.0f, true, { 50, 54 } },           // halfway up the attack
        { 1, 1.7f, 0, 0.0f, true, { 100, 8 } },           // progress clamped to 1
        { 2, 0.25f, 0, 0.0f, true, { 125, 19 } },         // a quarter down the decay
        { 3, 0.9f, 0, 0.0f, true, { 210, 52 } },          // sustain rests mid-plateau
        { 4, 0.5f, 0, 0.0f, true, { 320, 76 } },          // unknown release start: end of plateau
        { 4, -0.3f, 1, 0.5f, true, { 50, 54 } },          // released halfway up the attack
        { 4, 0.5f, 2, 1.0f, true, { 310, 76 } },          // released at the end of the decay
        { 4, 0.5f, 3, 0.2f, true, { 315, 76 } },          // released while sustaining
        { 4, 1.0f, 3, 0.0f, true, { 420, 100 } },         // the release ends at the bottom right
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("stage " + std::to_string (c.stage) + " released " + std::to_string (c.releasedStage));
        P marker;
        // envelopeMarker returns whether a marker is drawn and writes its position into marker;
        // the position is only compared when one is shown.
        ASSERT_EQ (E::AdsrDisplay::envelopeMarker (shape, c.stage, c.progress, c.releasedStage, c.releasedProgress,
                                                   marker),
                   c.shown);
        if (c.shown)
            expectNear (marker, c.at);
    }
}

//==============================================================================
TEST (NoteDisplay, NoteAndFrequencyTexts)
{
    struct NoteCase
    {
        int note;
        const char* text;
    };
    // Note names follow the MIDI convention with 60 as C4, so the octave is note / 12 - 1: 0 is
    // C-1 and 127 is G9. Sharps are spelled with # and -1 gives dashes.
    for (const auto& c : { NoteCase { -1, "NOTE: --" }, NoteCase { 69, "NOTE: A4" }, NoteCase { 70, "NOTE: A#4" },
                           NoteCase { 60, "NOTE: C4" }, NoteCase { 0, "NOTE: C-1" }, NoteCase { 127, "NOTE: G9" } })
        EXPECT_EQ (E::NoteDisplay::noteText (c.note), juce::String (c.text)) << "note " << c.note;

    struct FrequencyCase
    {
        float hz;
        const char* text;
    };
    // Zero and negative frequencies show dashes; others print with one rounded decimal, so
    // 261.6256 gives 261.6 and 1234.56 gives 1234.6.
    for (const auto& c : { FrequencyCase { 0.0f, "FREQ: --" }, FrequencyCase { -3.0f, "FREQ: --" },
                           FrequencyCase { 440.0f, "FREQ: 440.0 Hz" }, FrequencyCase { 261.6256f, "FREQ: 261.6 Hz" },
                           FrequencyCase { 1234.56f, "FREQ: 1234.6 Hz" } })
        EXPECT_EQ (E::NoteDisplay::frequencyText (c.hz), juce::String (c.text)) << c.hz << " Hz";
}

//==============================================================================
// The displays of an open editor, painted on their own.
class LiveDisplays : public EditorTest
{
protected:
    // Resizes the display before rendering it, so the picture is the one for that size; the
    // display keeps that size afterwards.
    static juce::Image snapshot (juce::Component& display, int width, int height)
    {
        display.setSize (width, height);
        return display.createComponentSnapshot (display.getLocalBounds());
    }

    // Compares red, green and blue within a tolerance, ignoring alpha, and prints the actual
    // colour on failure.
    static void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance = 24)
    {
        EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << actual.toDisplayString (true);
    }
};

// A display too small for its margins gets a plot of zero width or height, never a
// negative one, and still paints.
TEST_F (LiveDisplays, TinyDisplaysGetAnEmptyPlotAndStillPaint)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> filterPlot, titledPlot; // titled: envelope and LFO displays
    };
    // At 300 x 120 the margins show: 12 at each side and 24 above, with 12 below the filter plot
    // and 10 below the titled one. 24 x 36 is exactly the filter's margins and leaves a zero-size
    // plot; 25 x 37 is one pixel more each way.
    const Case cases[] = {
        { 0, 0, { 12, 12, 0, 0 }, { 12, 10, 0, 0 } },
        { 24, 36, { 12, 24, 0, 0 }, { 12, 24, 0, 2 } },
        { 25, 37, { 12, 24, 1, 1 }, { 12, 24, 1, 3 } },
        { 28, 34, { 12, 22, 4, 0 }, { 12, 24, 4, 0 } },
        { 300, 120, { 12, 24, 276, 84 }, { 12, 24, 276, 86 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (E::FilterDisplay::plotArea (c.width, c.height), c.filterPlot) << c.width << " x " << c.height;
        EXPECT_EQ (E::LfoDisplay::plotArea (c.width, c.height), c.titledPlot) << c.width << " x " << c.height;
    }

    // Painting them at such sizes must not trip the sanitizers.
    auto& ed = openEditor();
    // The sizes straddle the margin thresholds from the table above. Only the width is compared,
    // but each snapshot still paints the display at that size.
    for (juce::Component* display : { (juce::Component*) &A::filterDisplay (ed),
                                      (juce::Component*) &A::noteDisplay (ed),
                                      (juce::Component*) &A::adsrDisplay (ed),
                                      (juce::Component*) &A::lfoDisplay (ed) })
        for (int w : { 1, 8, 16, 24, 25, 40 })
            for (int h : { 1, 8, 16, 34, 37, 40 })
                EXPECT_EQ (snapshot (*display, w, h).getWidth(), w);
}

TEST_F (LiveDisplays, EnvelopeMarkerIsPaintedWhereTheStageSays)
{
    auto& ed = openEditor();
    auto& display = A::adsrDisplay (ed);
    processor->setAttack (1.0f);
    processor->setDecay (1.0f);
    processor->setSustain (0.5f);
    processor->setRelease (2.0f);

    // The envelope display has the titled plot, so its plot at 300 x 120 is the LFO display's.
    // Stage 3 draws the marker at the plateau's midpoint, as in the marker test.
    const auto plot = E::LfoDisplay::plotArea (300, 120).toFloat();
    const auto shape = E::AdsrDisplay::envelopeShape (1.0f, 1.0f, 0.5f, 2.0f, plot);
    const auto midPlateau = (shape.decayEnd + shape.sustainEnd) / 2.0f;
    // The sampled pixel sits 2.5 pixels right of the plateau's midpoint at the plateau's height,
    // where the marker is drawn and, without it, the curve.
    const int x = juce::roundToInt (midPlateau.x + 2.5f), y = juce::roundToInt (midPlateau.y);

    // Stage 3 with no recorded release start; as the marker test shows, a sustain's progress does
    // not move its marker.
    ProcessorAccess::setEnvelopeDisplay (*processor, 3, 0.7f, 0, 0.0f);
    expectColourNear (snapshot (display, 300, 120).getPixelAt (x, y), juce::Colour (0xFF78FFB4));

    SCOPED_TRACE ("without a marker the plateau's curve shows");
    // Stage 0 is idle, which shows no marker.
    ProcessorAccess::setEnvelopeDisplay (*processor, 0, 0.7f, 0, 0.0f);
    expectColourNear (snapshot (display, 300, 120).getPixelAt (x, y), juce::Colour (0xFFDC78FF));
}

TEST_F (LiveDisplays, LfoDotsSitAtTheCurrentOutputs)
{
    auto& ed = openEditor();
    auto& display = A::lfoDisplay (ed);
    processor->setLfoDepth (1.0f);
    processor->setLfo2Depth (0.0f);
    processor->setLfoWaveform (0);
    processor->setLfo2Waveform (0);
    ProcessorAccess::setLfoDisplay (*processor, 0.0, 0.5f, 0.0, 0.9f);

    // Plot for a 300 x 140 display, the same size as the snapshot below.
    const auto plot = E::LfoDisplay::plotArea (300, 140).toFloat();
    const float cx = plot.getCentreX();
    const auto image = snapshot (display, 300, 140);

    // LFO 1 at 0.5 with full depth sits a quarter down; LFO 2 with no depth in the middle.
    const int y1 = juce::roundToInt (plot.getY() + 0.25f * plot.getHeight());
    // Level (0.5 × 1 + 1) / 2 = 0.75 puts the dot a quarter of the plot's height below its top, as
    // the waveform curve maps levels. Both samples are one pixel right of and below the dot's
    // centre at the plot's centre x.
    expectColourNear (image.getPixelAt (juce::roundToInt (cx + 1), y1 + 1), juce::Colour (0xFFFFD2FF));
    const int y2 = juce::roundToInt (plot.getCentreY());
    expectColourNear (image.getPixelAt (juce::roundToInt (cx + 1), y2 + 1), juce::Colour (0xFFD2FFE1));
}

TEST_F (LiveDisplays, NoteDisplayShowsTheLastNote)
{
    auto& ed = openEditor();
    auto& display = A::noteDisplay (ed);

    // The A#4 snapshot changes only the note and keeps 440 Hz, so its difference from a4 comes
    // from the note text alone.
    const auto before = snapshot (display, 200, 60);
    ProcessorAccess::setLastNote (*processor, 69);
    ProcessorAccess::setLastNoteFrequency (*processor, 440.0f);
    const auto a4 = snapshot (display, 200, 60);
    ProcessorAccess::setLastNote (*processor, 70);
    const auto aSharp4 = snapshot (display, 200, 60);

    // firstDifference gives an empty string when the two images match.
    EXPECT_NE (firstDifference (before, a4), "");
    EXPECT_NE (firstDifference (a4, aSharp4), "");
}

// Values the audio thread left as NaN or infinity are drawn as their defaults.
TEST_F (LiveDisplays, NonFiniteValuesAreDrawnAsTheirDefaults)
{
    auto& ed = openEditor();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    processor->setLfoDepth (0.7f);
    processor->setLfo2Depth (0.7f);
    // Waveform 5 draws LFO 1 as a flat line at its current output, so the output value appears in
    // the picture.
    processor->setLfoWaveform (5);
    processor->setLfo2Waveform (0);

    struct Case
    {
        const char* name;
        juce::Component* display;
        std::function<void (OmbrelAudioProcessor&, float)> set;
        // fallback is the value a non-finite one must be drawn as; other is a different finite
        // value.
        float fallback, other;
    };
    // The expected defaults: cutoff 2000 Hz, note frequency 0 (which shows dashes), envelope
    // progress 0 in a release from an unknown start, and LFO phases and outputs 0.
    const Case cases[] = {
        { "live cutoff", &A::filterDisplay (ed), ProcessorAccess::setDisplayCutoffHz, 2000.0f, 300.0f },
        { "note frequency", &A::noteDisplay (ed), ProcessorAccess::setLastNoteFrequency, 0.0f, 440.0f },
        { "envelope progress", &A::adsrDisplay (ed),
          [] (OmbrelAudioProcessor& p, float v) { ProcessorAccess::setEnvelopeDisplay (p, 4, v, 0, 0.0f); }, 0.0f,
          0.6f },
        { "LFO outputs and phases", &A::lfoDisplay (ed),
          [] (OmbrelAudioProcessor& p, float v) { ProcessorAccess::setLfoDisplay (p, (double) v, v, (double) v, v); },
          0.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.set (*processor, c.fallback);
        const auto expected = snapshot (*c.display, 260, 120);
        c.set (*processor, c.other);
        // Matching the fallback picture below would prove nothing unless a finite value visibly
        // changes the display, so this must hold first.
        ASSERT_NE (firstDifference (snapshot (*c.display, 260, 120), expected), "") << "the value shows";

        // Each of NaN, +infinity and -infinity must give exactly the fallback's picture.
        for (float bad : { nan, inf, -inf })
        {
            c.set (*processor, bad);
            EXPECT_EQ (firstDifference (snapshot (*c.display, 260, 120), expected), "") << bad;
        }
    }
}

//==============================================================================
// Each display's timer repaints it when a value it draws from has changed since it
// was last asked to, and not when only values its picture ignores have changed: the
// LFO phase at depth 0 or with the random waveform, the envelope's progress while it
// sustains, a cutoff below the axis's 20 Hz, the same note again.
TEST_F (LiveDisplays, TimersRepaintOnlyWhenThePictureChanges)
{
    auto& ed = openEditor();
    // Made visible so the displays' repaint requests reach the editor, where the recorder collects
    // them.
    ed.setVisible (true);
    auto& recorder = RepaintRecorder::attachTo (ed);
    processor->setLfoDepth (0.0f);
    processor->setLfo2Depth (0.0f);
    processor->setLfoWaveform (0);
    processor->setLfo2Waveform (0);
    // Starts the envelope sustaining, so a later progress change in stage 3 can be checked as
    // ignored.
    ProcessorAccess::setEnvelopeDisplay (*processor, 3, 0.2f, 0, 0.0f);

    juce::Component* displays[] = { &A::filterDisplay (ed), &A::noteDisplay (ed), &A::adsrDisplay (ed),
                                     &A::lfoDisplay (ed) };
    // Runs each display's timer step by hand instead of waiting on the message loop, then takes
    // the regions asked for since the last call.
    auto tickAll = [&]
    {
        A::displayTick (A::filterDisplay (ed));
        A::displayTick (A::noteDisplay (ed));
        A::displayTick (A::adsrDisplay (ed));
        A::displayTick (A::lfoDisplay (ed));
        return recorder.take();
    };
    // The first round absorbs the changes made during setup; the second shows that the starting
    // state is quiet.
    tickAll();
    ASSERT_TRUE (tickAll().isEmpty());

    struct Case
    {
        const char* name;
        std::function<void (OmbrelAudioProcessor&)> change;
        juce::Component* repainted; // nullptr: none
    };
    using PA = ProcessorAccess;
    // Cases run in order on shared state, so each starts from the one before. The depths stay 0
    // until the LFO 1 depth case. The cutoff steps through 900, 12 and 5 Hz; 12 and 5 both sit at
    // the axis's 0 position, so only the first step below 20 Hz repaints. Under the random
    // waveform, phases are ignored but the output is drawn.
    const Case cases[] = {
        { "LFO phases and outputs at depth 0", [] (auto& p) { PA::setLfoDisplay (p, 1.0, 0.5f, 2.0, -0.5f); }, nullptr },
        { "LFO 1 waveform at depth 0", [] (auto& p) { p.setLfoWaveform (3); }, nullptr },
        { "LFO 1 depth", [] (auto& p) { p.setLfoDepth (0.5f); }, displays[3] },
        { "LFO phases", [] (auto& p) { PA::setLfoDisplay (p, 1.5, 0.5f, 2.5, -0.5f); }, displays[3] },
        { "random waveform", [] (auto& p) { p.setLfoWaveform (5); }, displays[3] },
        { "phases under the random waveform", [] (auto& p) { PA::setLfoDisplay (p, 0.5, 0.5f, 1.5, -0.5f); },
          nullptr },
        { "output under the random waveform", [] (auto& p) { PA::setLfoDisplay (p, 0.5, 0.25f, 1.5, -0.5f); },
          displays[3] },
        { "progress while sustaining", [] (auto& p) { PA::setEnvelopeDisplay (p, 3, 0.9f, 0, 0.0f); }, nullptr },
        { "attack progress", [] (auto& p) { PA::setEnvelopeDisplay (p, 1, 0.3f, 0, 0.0f); }, displays[2] },
        { "release time", [] (auto& p) { p.setRelease (1.5f); }, displays[2] },
        { "live cutoff", [] (auto& p) { PA::setDisplayCutoffHz (p, 900.0f); }, displays[0] },
        { "live cutoff below the axis", [] (auto& p) { PA::setDisplayCutoffHz (p, 12.0f); }, displays[0] },
        { "lower still", [] (auto& p) { PA::setDisplayCutoffHz (p, 5.0f); }, nullptr },
        { "filter mode", [] (auto& p) { p.setFilterMode (1); }, displays[0] },
        { "a note", [] (auto& p) { PA::setLastNote (p, 69); PA::setLastNoteFrequency (p, 440.0f); }, displays[1] },
        { "the same note again", [] (auto& p) { PA::setLastNote (p, 69); PA::setLastNoteFrequency (p, 440.0f); },
          nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.change (*processor);
        const auto asked = tickAll();
        for (auto* display : displays)
            EXPECT_EQ (asked.intersectsRectangle (display->getBounds()), display == c.repainted)
                << "display at " << display->getBounds().toString();
        EXPECT_TRUE (tickAll().isEmpty()) << "once asked, a display waits for the next change";
    }
}

// The displays blit their fixed layers (the window under them with their panel,
// grid and titles; their frame) around the live content: the picture is the one
// drawn directly, up to a level of rounding where layers meet, at the window's
// scales that map the displays onto whole device pixels.
TEST_F (LiveDisplays, LayersGiveTheDirectlyDrawnPicture)
{
    auto& ed = openEditor();
    processor->setLfoDepth (0.7f);
    processor->setLfo2Depth (0.4f);
    processor->setLfoWaveform (2);
    ProcessorAccess::setLfoDisplay (*processor, 1.0, 0.3f, 2.0, -0.6f);
    ProcessorAccess::setEnvelopeDisplay (*processor, 2, 0.4f, 0, 0.0f);
    ProcessorAccess::setDisplayCutoffHz (*processor, 700.0f);
    ProcessorAccess::setLastNote (*processor, 57);
    ProcessorAccess::setLastNoteFrequency (*processor, 220.0f);

    // Largest difference over red, green and blue, ignoring alpha.
    auto channelDistance = [] (juce::Colour a, juce::Colour b)
    {
        return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()) });
    };

    for (const float scale : { 1.0f, 2.0f })
    {
        auto check = [&] (auto& display, const char* name)
        {
            SCOPED_TRACE (std::string (name) + " at scale " + std::to_string (scale));
            auto picture = [&] (bool layers)
            {
                // An opaque RGB image at the scaled size, cleared first, so both pictures start
                // from the same pixels.
                juce::Image image (juce::Image::RGB, juce::roundToInt (display.getWidth() * scale),
                                   juce::roundToInt (display.getHeight() * scale), true);
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                // paintEntireComponent takes the normal painting route; the other branch draws
                // everything directly.
                if (layers)
                    display.paintEntireComponent (g, true);
                else
                    A::paintDirectly (display, g);
                return image;
            };
            const auto layered = picture (true), direct = picture (false);
            // An underlay as wide as the scaled image shows it was built for this scale; at scale
            // 2 that is twice the display's width.
            EXPECT_EQ (A::displayUnderlay (display).getWidth(), layered.getWidth()) << "the layers were used";

            int differences = 0, worst = 0;
            for (int y = 0; y < layered.getHeight(); ++y)
                for (int x = 0; x < layered.getWidth(); ++x)
                {
                    const auto d = channelDistance (layered.getPixelAt (x, y), direct.getPixelAt (x, y));
                    worst = juce::jmax (worst, d);
                    // Pixels within 2 levels on every channel count as equal, the allowance for
                    // rounding where layers meet; worst is reported so a failure shows its size.
                    differences += d > 2 ? 1 : 0;
                }
            EXPECT_EQ (differences, 0) << "largest difference " << worst;
        };
        check (A::filterDisplay (ed), "filter");
        check (A::noteDisplay (ed), "note");
        check (A::adsrDisplay (ed), "envelope");
        check (A::lfoDisplay (ed), "LFO");
    }
}
} // namespace
