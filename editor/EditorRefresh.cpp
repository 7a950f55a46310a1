#include "editor/OmbrelAudioProcessorEditor.h"

#include <cmath>

namespace
{
const juce::Identifier modVisualProperty { "modVisual" };

// A modulation position that is not a number draws the marker at its start.
double markerPosition (float value) noexcept
{
    return std::isfinite (value) ? (double) value : 0.0;
}
} // namespace

// 60 times a second: the modulation markers, the output samples waiting for the
// analyser, and a repaint of the live parts of the window. Everything else repaints
// itself when it changes, so redrawing the whole window each tick (about twice the
// cost in software) would show the same picture.
void OmbrelAudioProcessorEditor::timerCallback()
{
    // A host restore changes the sound without the window's knowing: show it.
    if (const auto restores = audioProcessor.getStateRestoreCount(); restores != shownStateRestores)
    {
        shownStateRestores = restores;
        syncControlsFromProcessor();
    }

    cutoffSlider.getProperties().set (modVisualProperty, markerPosition (audioProcessor.getModVisualCutoff()));
    osc1PitchSlider.getProperties().set (modVisualProperty, markerPosition (audioProcessor.getModVisualPitch()));
    pulseWidthSlider.getProperties().set (modVisualProperty,
                                          markerPosition (audioProcessor.getModVisualPulseWidth()));
    resonanceSlider.getProperties().set (modVisualProperty, markerPosition (audioProcessor.getModVisualResonance()));

    // At most one read's worth per tick; whatever is left waits for the next tick.
    float samples[OmbrelAudioProcessor::scopeReadMax];
    const int count = audioProcessor.readScopeSamples (samples);
    for (int i = 0; i < count; ++i)
        outputScope.pushSample (samples[i]);

    // The analyser is one of the live areas.
    for (const auto& area : liveRepaintAreas())
        repaint (area);
}
