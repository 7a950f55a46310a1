// One refresh tick of the editor at 2060 x 680 with the scope FIFO full: the markers,
// the drain of 1024 samples into the analyser (arranged so that every measured tick
// runs one analysis) and the paint the tick causes, rendered in software the way
// JUCE's Linux peer renders an invalidated region (without the copy to the screen).
// Variants: the tick's own repaint of the live parts of the window, a repaint of the
// whole window, and the tick without painting.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

#include "tests/EditorTestSupport.h"

namespace
{
using A = OmbrelEditorTestAccess;

// Paints the region as the peer would: one image for the region's bounds, cleared
// where it will be drawn, the editor painted with the region as its clip.
void paintRegion (juce::Component& editor, const juce::RectangleList<int>& region, juce::Image& image)
{
    const auto total = region.getBounds();
    if (total.isEmpty())
        return;
    if (image.isNull() || image.getWidth() < total.getWidth() || image.getHeight() < total.getHeight())
        image = juce::Image (juce::Image::ARGB, total.getWidth(), total.getHeight(), false);

    juce::RectangleList<int> clip (region);
    clip.offsetAll (-total.getX(), -total.getY());
    for (auto& r : region)
        image.clear (r - total.getPosition());

    juce::LowLevelGraphicsSoftwareRenderer context (image, -total.getPosition(), clip);
    juce::Graphics g (context);
    editor.paintEntireComponent (g, true);
}

enum class Paint
{
    liveAreas,
    wholeWindow,
    none
};

void refreshTick (benchmark::State& state, Paint paint)
{
    auto processor = std::make_unique<OmbrelAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editorHolder (processor->createEditorIfNeeded());
    auto& editor = dynamic_cast<OmbrelAudioProcessorEditor&> (*editorHolder);

    // Some sound in every display.
    processor->setLfoDepth (0.8f);
    processor->setLfo2Depth (0.5f);
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);
    processor->processBlock (block, midi);
    midi.clear();

    auto& scope = A::outputScope (editor);
    float phase = 0.0f;
    auto nextSample = [&phase]
    {
        phase += 0.05f;
        return 0.5f * std::sin (phase);
    };
    for (int i = 0; i < 1025; ++i) // with a tick's 1024 more, the block completes in the tick
        scope.pushSample (nextSample());

    juce::Image image;
    float drained[OmbrelAudioProcessor::scopeReadMax];
    for (auto _ : state)
    {
        state.PauseTiming();
        while (processor->readScopeSamples (drained) > 0)
        {
        }
        for (int i = 0; i < 4 * 2047; ++i)
            processor->pushScopeSample (nextSample());
        state.ResumeTiming();

        A::timerCallback (editor);
        if (paint != Paint::none)
            paintRegion (editor,
                         paint == Paint::wholeWindow ? juce::RectangleList<int> (editor.getLocalBounds())
                                                     : A::liveRepaintAreas (editor),
                         image);

        state.PauseTiming();
        for (int i = 0; i < 1024; ++i)
            scope.pushSample (nextSample());
        state.ResumeTiming();
    }

    processor->editorBeingDeleted (&editor);
    editorHolder.reset();
    processor->releaseResources();
}

void BM_RefreshTickLiveAreas (benchmark::State& state) { refreshTick (state, Paint::liveAreas); }
void BM_RefreshTickWholeWindow (benchmark::State& state) { refreshTick (state, Paint::wholeWindow); }
void BM_RefreshTickWithoutPaint (benchmark::State& state) { refreshTick (state, Paint::none); }
} // namespace

BENCHMARK (BM_RefreshTickLiveAreas)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RefreshTickWholeWindow)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RefreshTickWithoutPaint)->Unit (benchmark::kMillisecond);
