// The spectrum analyser: when a block is analysed, what its window and scaling make
// of known signals, the smoothing and peak decay, the skewed display axis, and
// painting at any size.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "editor/OutputScopeDisplay.h"
#include "tests/EditorTestSupport.h"

namespace
{
using Scope = OutputScopeDisplay;
constexpr int blockSize = Scope::fftSize;
constexpr int points = Scope::scopeSize;

// Level v (0..1) of a bin magnitude m (already divided by the block size).
float levelOf (double magnitude) { return (float) ((20.0 * std::log10 (magnitude) + 100.0) / 100.0); }

void pushBlock (Scope& scope, float (*signal) (int), int count = blockSize)
{
    for (int n = 0; n < count; ++n)
        scope.pushSample (signal (n));
}

float silence (int) { return 0.0f; }
float dc (int) { return 1.0f; }
constexpr int sineBin = 40;
float sineOnBin (int n) { return (float) std::sin (juce::MathConstants<double>::twoPi * sineBin * n / blockSize); }

int firstPointReading (int bin)
{
    for (int i = 0; i < points; ++i)
        if (Scope::binForPoint (i) == bin)
            return i;
    return -1;
}

TEST (OutputScopeDisplay, AnalysesOnThePushAfterEachFullBlock)
{
    Scope scope;
    pushBlock (scope, dc);
    EXPECT_EQ (scope.getLevels()[0], 0.0f) << "2048 samples fill the block; nothing is analysed yet";
    EXPECT_EQ (scope.getPeaks()[0], 0.0f);

    scope.pushSample (1.0f);
    EXPECT_NEAR (scope.getLevels()[0], 0.28f, 1e-4f) << "the 2049th push analyses the first block";
    EXPECT_NEAR (scope.getPeaks()[0], 1.0f, 1e-4f);

    pushBlock (scope, dc, blockSize - 1); // 4096 pushes
    EXPECT_NEAR (scope.getLevels()[0], 0.28f, 1e-4f);

    scope.pushSample (1.0f); // the 4097th
    EXPECT_NEAR (scope.getLevels()[0], 0.28f + 0.72f * 0.28f, 1e-4f);
}

// A Hann window scaled to sum to the block size: a DC block reads 0 dB in bin 0 and
// -6 dB in bin 1; a full-scale sine on a bin reads about -6 dB there and -12 dB in
// the neighbouring bins (a plain window would leave them empty), and little further
// out. The first analysis sets the peak to v and the level to 0.28 v.
TEST (OutputScopeDisplay, WindowAndScaling)
{
    struct Case
    {
        const char* signalName;
        float (*signal) (int);
        int bin;
        float expectedV, tolerance;
    };
    const Case cases[] = {
        { "dc", dc, 0, 1.0f, 1e-3f },
        { "dc", dc, 1, levelOf (0.5), 2e-3f },
        { "sine", sineOnBin, sineBin, levelOf (0.5), 2e-3f },
        { "sine", sineOnBin, sineBin - 1, levelOf (0.25), 2e-3f },
        { "sine", sineOnBin, sineBin + 1, levelOf (0.25), 2e-3f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.signalName) + " bin " + juce::String (c.bin));
        Scope scope;
        pushBlock (scope, c.signal);
        scope.pushSample (0.0f);

        const int point = firstPointReading (c.bin);
        ASSERT_GE (point, 0);
        EXPECT_NEAR (scope.getPeaks()[point], c.expectedV, c.tolerance);
        EXPECT_NEAR (scope.getLevels()[point], 0.28f * c.expectedV, c.tolerance);
    }

    Scope scope;
    pushBlock (scope, sineOnBin);
    scope.pushSample (0.0f);
    for (int i = 0; i < points; ++i)
    {
        if (std::abs (Scope::binForPoint (i) - sineBin) >= 6)
        {
            ASSERT_LT (scope.getPeaks()[i], 0.45f) << "point " << i << " (bin " << Scope::binForPoint (i) << ")";
        }
    }
}

TEST (OutputScopeDisplay, LevelsAndPeaksDecayOneStepPerAnalysis)
{
    Scope scope;
    pushBlock (scope, sineOnBin);
    pushBlock (scope, silence); // its first push analyses the sine

    const int point = firstPointReading (sineBin);
    float level = scope.getLevels()[point];
    float peak = scope.getPeaks()[point];
    ASSERT_GT (level, 0.2f);

    for (int analysis = 0; analysis < 3; ++analysis)
    {
        pushBlock (scope, silence, 1);  // analyses a silent block
        pushBlock (scope, silence, blockSize - 1);
        level *= 0.72f;
        peak *= 0.985f;
        EXPECT_NEAR (scope.getLevels()[point], level, 1e-5f) << "after silent analysis " << analysis + 1;
        EXPECT_NEAR (scope.getPeaks()[point], peak, 1e-5f);
    }

    // A louder block than the decayed peak sets the peak afresh.
    pushBlock (scope, sineOnBin, 1);
    pushBlock (scope, sineOnBin, blockSize - 1);
    pushBlock (scope, silence, 1);
    EXPECT_NEAR (scope.getPeaks()[point], levelOf (0.5), 2e-3f);
}

// A block with a NaN or an infinity spreads over every bin; what the analyser shows
// stays within 0..1 and recovers with the next clean block.
TEST (OutputScopeDisplay, NonFiniteSamplesKeepTheLevelsInRange)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        Scope scope;
        pushBlock (scope, sineOnBin);
        scope.pushSample (bad); // analyses the sine; the bad value opens the next block
        pushBlock (scope, sineOnBin, blockSize - 1);
        pushBlock (scope, sineOnBin); // analyses the block with the bad value
        scope.pushSample (0.0f);      // analyses a clean block

        for (int i = 0; i < points; ++i)
        {
            ASSERT_TRUE (std::isfinite (scope.getLevels()[i]) && scope.getLevels()[i] >= 0.0f
                         && scope.getLevels()[i] <= 1.0f) << "point " << i << " level " << scope.getLevels()[i];
            ASSERT_TRUE (std::isfinite (scope.getPeaks()[i]) && scope.getPeaks()[i] >= 0.0f
                         && scope.getPeaks()[i] <= 1.0f) << "point " << i << " peak " << scope.getPeaks()[i];
        }
    }
}

TEST (OutputScopeDisplay, SkewedAxisFavoursTheLowBins)
{
    EXPECT_EQ (Scope::binForPoint (0), 0);
    EXPECT_EQ (Scope::binForPoint (1), 0);
    EXPECT_EQ (Scope::binForPoint (2), 0);
    EXPECT_EQ (Scope::binForPoint (3), 1);
    EXPECT_EQ (Scope::binForPoint (255), 131);
    EXPECT_EQ (Scope::binForPoint (511), 729);

    std::set<int> bins;
    for (int i = 0; i < points; ++i)
    {
        bins.insert (Scope::binForPoint (i));
        if (i > 0)
        {
            ASSERT_GE (Scope::binForPoint (i), Scope::binForPoint (i - 1)) << "point " << i;
        }
    }
    EXPECT_EQ (bins.size(), 372u);
}

// Counts the pixels above the plot's lowest fifth that the curves light up.
int brightPixelsAboveTheBottom (const juce::Image& image)
{
    const int plotBottom = image.getHeight() - 6;
    int count = 0;
    for (int y = 6; y < plotBottom - (image.getHeight() - 12) / 5; ++y)
        for (int x = 6; x < image.getWidth() - 6; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (pixel.getAlpha() > 0xF0 && pixel.getBrightness() > 0.5f)
                ++count;
        }
    return count;
}

TEST (OutputScopeDisplay, PaintsTheLevelsAndAnySize)
{
    Scope scope;
    scope.setSize (320, 160);
    EXPECT_EQ (brightPixelsAboveTheBottom (scope.createComponentSnapshot (scope.getLocalBounds())), 0)
        << "a fresh analyser draws its lines along the bottom";

    pushBlock (scope, sineOnBin);
    pushBlock (scope, sineOnBin);
    pushBlock (scope, sineOnBin, 1);
    EXPECT_GT (brightPixelsAboveTheBottom (scope.createComponentSnapshot (scope.getLocalBounds())), 20);

    // Around the 6-pixel margins the plot shrinks to nothing, never below: its
    // background (the only opaque 0xFF12161A) shows only when it has an area.
    for (int w : { 1, 6, 12, 13, 40 })
        for (int h : { 1, 6, 12, 13, 40 })
        {
            scope.setSize (w, h);
            const auto image = scope.createComponentSnapshot (scope.getLocalBounds());
            int background = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    background += image.getPixelAt (x, y) == juce::Colour (0xFF12161A) ? 1 : 0;
            if (w <= 12 || h <= 12)
            {
                EXPECT_EQ (background, 0) << w << " x " << h;
            }
            else if (w == 40 && h == 40)
            {
                EXPECT_GT (background, 0);
            }
        }
}

// An analysis repaints the analyser only when it moves a point of the picture by
// the rasteriser's step (1/256 pixel): silence into a silent analyser repaints
// nothing, a sound repaints at every analysis, and the silence after it repaints
// while the levels and peaks decay and stops once they lie within that step of the
// bottom. A peak of about 0.94 decaying by 0.985 per analysis takes about 390
// analyses to come within half a pixel of the bottom of a 178-pixel plot, and about
// 750 to come within 1/256 of a pixel.
TEST (OutputScopeDisplay, RepaintsOnlyWhenThePictureMoves)
{
    Scope scope;
    scope.setSize (260, 190);
    scope.setVisible (true);
    auto& recorder = RepaintRecorder::attachTo (scope);
    recorder.take();

    // The index of each block whose push (which analyses the block before) repainted.
    auto repaintingBlocks = [&] (float (*signal) (int), int blocks)
    {
        std::vector<int> repainted;
        for (int b = 0; b < blocks; ++b)
        {
            pushBlock (scope, signal);
            if (! recorder.take().isEmpty())
                repainted.push_back (b);
        }
        return repainted;
    };

    EXPECT_TRUE (repaintingBlocks (silence, 6).empty());
    EXPECT_EQ (repaintingBlocks (sineOnBin, 4), (std::vector<int> { 1, 2, 3 })) << "the first push analyses silence";

    const auto decay = repaintingBlocks (silence, 1200);
    ASSERT_FALSE (decay.empty());
    EXPECT_GE (decay.back(), 390) << "the peaks decay visibly for as long";
    EXPECT_LE (decay.back(), 800) << "and then the analyser stops repainting";
    EXPECT_TRUE (repaintingBlocks (silence, 20).empty());
}
} // namespace
