#include "editor/OmbrelAudioProcessorEditor.h"

#include <cmath>
#include <utility>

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
// analyser, and the status lights. Each part repaints only when what it draws has
// changed, so with nothing sounding and no LFO moving a tick repaints nothing. The
// live displays look after themselves on their own timers, the controls repaint
// themselves when their values change.
void OmbrelAudioProcessorEditor::timerCallback()
{
    // A host restore changes the sound without the window's knowing: show it.
    if (const auto restores = audioProcessor.getStateRestoreCount(); restores != shownStateRestores)
    {
        shownStateRestores = restores;
        syncControlsFromProcessor();
    }

    refreshModulationMarkers();
    drainScopeIntoAnalyser();
    refreshStatusLights();
}

// A knob's marker moves only with its property, which only this tick sets.
void OmbrelAudioProcessorEditor::refreshModulationMarkers()
{
    const std::pair<juce::Slider*, float> markers[] = {
        { &cutoffSlider, audioProcessor.getModVisualCutoff() },
        { &osc1PitchSlider, audioProcessor.getModVisualPitch() },
        { &pulseWidthSlider, audioProcessor.getModVisualPulseWidth() },
        { &resonanceSlider, audioProcessor.getModVisualResonance() },
    };
    for (const auto& [knob, value] : markers)
    {
        const auto position = markerPosition (value);
        auto& knobProperties = knob->getProperties();
        if (const auto* shown = knobProperties.getVarPointer (modVisualProperty);
            shown != nullptr && shown->isDouble() && (double) *shown == position)
            continue;
        knobProperties.set (modVisualProperty, position);
        knob->repaint();
    }
}

// At most one read's worth per tick; whatever is left waits for the next tick. The
// analyser repaints itself when an analysis moves its picture.
void OmbrelAudioProcessorEditor::drainScopeIntoAnalyser()
{
    float samples[OmbrelAudioProcessor::scopeReadMax];
    const int count = audioProcessor.readScopeSamples (samples);
    for (int i = 0; i < count; ++i)
        outputScope.pushSample (samples[i]);
}

// The lights follow the settings, which a host's state restore changes without the
// editor knowing, so they are compared with what the window shows at every tick.
void OmbrelAudioProcessorEditor::refreshStatusLights()
{
    const auto lit = statusLightStates();
    const auto stale = (lit ^ shownStatusLights) | mixedStatusLights;
    shownStatusLights = lit;
    mixedStatusLights = 0;
    if (stale != 0)
        repaintStatusLights (stale);
}
