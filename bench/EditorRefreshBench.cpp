// One refresh period of the editor at 2060 x 680 while the processor plays in real
// time: the editor's tick (markers, the drain of the scope into the analyser, the
// status lights), the displays' own timers when theirs are due, and the paint of
// what they asked to repaint, rendered in software the way JUCE's Linux peer renders
// an invalidated region (without the copy to the screen). The audio of the period
// (800 samples at 48 kHz, in blocks of 512) runs outside the timing.
//
// Cases: nothing sounding; one note held; 16 notes held with both LFOs moving the
// cutoff, the pitch and the pulse width. For reference, the last case with the whole
// window repainted every period.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "tests/EditorTestSupport.h"

namespace
{
using A = OmbrelEditorTestAccess;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int samplesPerPeriod = 800; // 48 kHz over a 60 Hz tick

enum class Case
{
    idle,
    oneNote,
    sixteenNotesWithLfos,
    sixteenNotesWithLfosWholeWindow
};

void refreshPeriod (benchmark::State& state, Case which)
{
    auto processor = std::make_unique<OmbrelAudioProcessor>();
    std::unique_ptr<juce::AudioProcessorEditor> editorHolder (processor->createEditorIfNeeded());
    auto& editor = dynamic_cast<OmbrelAudioProcessorEditor&> (*editorHolder);
    pumpMessages();
    editor.setVisible (true);
    auto& recorder = RepaintRecorder::attachTo (editor);

    const bool sixteen = which == Case::sixteenNotesWithLfos || which == Case::sixteenNotesWithLfosWholeWindow;
    if (sixteen)
    {
        processor->setLfoDepth (0.6f);
        processor->setLfoTarget (1 | 4); // pitch and cutoff
        processor->setLfo2Depth (0.5f);
        processor->setLfo2Target (2); // pulse width
        processor->setPwmEnabled (true);
    }
    processor->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const int notes = which == Case::idle ? 0 : which == Case::oneNote ? 1 : 16;
    for (int i = 0; i < notes; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 2 * i, (juce::uint8) 100), 0);

    long long samplesDue = 0, samplesDone = 0;
    auto playPeriod = [&]
    {
        for (samplesDue += samplesPerPeriod; samplesDone < samplesDue; samplesDone += blockSize)
        {
            block.clear();
            processor->processBlock (block, midi);
            midi.clear();
        }
    };

    juce::Image image;
    int period = 0;
    auto refreshAndPaint = [&]
    {
        A::refreshPeriod (editor, period++);
        auto region = recorder.take();
        if (which == Case::sixteenNotesWithLfosWholeWindow)
            region = juce::RectangleList<int> (editor.getLocalBounds());

        const auto total = region.getBounds();
        if (total.isEmpty())
            return;
        if (image.isNull() || image.getWidth() < total.getWidth() || image.getHeight() < total.getHeight())
            image = juce::Image (juce::Image::ARGB, total.getWidth(), total.getHeight(), false);
        paintRegion (editor, region, image, total.getPosition());
    };

    // The first periods show what the window opened with.
    for (int i = 0; i < 30; ++i)
    {
        playPeriod();
        refreshAndPaint();
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        playPeriod();
        state.ResumeTiming();

        refreshAndPaint();
    }

    processor->editorBeingDeleted (&editor);
    editorHolder.reset();
    processor->releaseResources();
}

void BM_RefreshPeriodIdle (benchmark::State& state) { refreshPeriod (state, Case::idle); }
void BM_RefreshPeriodOneNote (benchmark::State& state) { refreshPeriod (state, Case::oneNote); }
void BM_RefreshPeriodSixteenNotesLfosMoving (benchmark::State& state)
{
    refreshPeriod (state, Case::sixteenNotesWithLfos);
}
void BM_RefreshPeriodSixteenNotesLfosMovingWholeWindow (benchmark::State& state)
{
    refreshPeriod (state, Case::sixteenNotesWithLfosWholeWindow);
}
} // namespace

BENCHMARK (BM_RefreshPeriodIdle)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RefreshPeriodOneNote)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RefreshPeriodSixteenNotesLfosMoving)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RefreshPeriodSixteenNotesLfosMovingWholeWindow)->Unit (benchmark::kMicrosecond);
