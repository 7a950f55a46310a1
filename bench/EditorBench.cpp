// Cost of one full paint of the editor's own picture at 2060 x 680, through JUCE's
// software renderer into an image as a host window gets it: the geometry layer
// blitted with the lights drawn over it, against everything drawn directly. The
// window repaints whole when it opens, is resized or is uncovered; the refresh
// benchmark measures what it repaints while open.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/EditorTestSupport.h"

namespace
{
// An editor at the design size with the design geometry, painted into an image of the
// given format: RGB as an X11 window's, or ARGB.
void paintEditor (benchmark::State& state, bool cached)
{
    const auto format = state.range (0) == 0 ? juce::Image::RGB : juce::Image::ARGB;
    auto processor = std::make_unique<OmbrelAudioProcessor>();
    std::unique_ptr<OmbrelAudioProcessorEditor> editor (
        dynamic_cast<OmbrelAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    pumpMessages();

    juce::Image image (format, editor->getWidth(), editor->getHeight(), true);
    {
        juce::Graphics g (image);
        editor->paint (g); // draws the geometry layer once
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        if (cached)
            editor->paint (g);
        else
            OmbrelEditorTestAccess::paintUncached (*editor, g);
        benchmark::ClobberMemory();
    }
    state.SetLabel (format == juce::Image::RGB ? "into RGB" : "into ARGB");

    processor->editorBeingDeleted (editor.get());
    editor.reset();
}

void BM_EditorPaintCached (benchmark::State& state) { paintEditor (state, true); }
void BM_EditorPaintUncached (benchmark::State& state) { paintEditor (state, false); }

BENCHMARK (BM_EditorPaintCached)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorPaintUncached)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
