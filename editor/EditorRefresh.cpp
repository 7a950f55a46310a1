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

    outputScope.repaint();
    for (const auto& area : liveRepaintAreas())
        repaint (area);
}

juce::RectangleList<int> OmbrelAudioProcessorEditor::liveRepaintAreas() const
{
    juce::RectangleList<int> areas;

    for (const juce::Component* c : { (const juce::Component*) &filterDisplay, (const juce::Component*) &noteDisplay,
                                      (const juce::Component*) &adsrDisplay, (const juce::Component*) &lfoDisplay,
                                      (const juce::Component*) &outputScope })
        areas.add (c->getBounds());

    for (const juce::Component* c : { &cutoffSlider, &osc1PitchSlider, &pulseWidthSlider, &resonanceSlider })
        areas.add (c->getBounds());

    // Painting lights an LED (and for the filter buttons a glow) beside these buttons
    // from the processor's settings, and sets the "PWM" toggle from its setting; the
    // dots reach at most 17 pixels past a button.
    constexpr int ledReach = 20;
    for (const juce::Component* c : { &lpButton, &bpButton, &hpButton, &bypassButton, &svfButton, &ladderButton,
                                      &slope12Button, &slope24Button, &monoButton, &lfo1PitchButton, &lfo1PwmButton,
                                      &lfo1CutoffButton, &lfo1ResoButton, &lfo2PitchButton, &lfo2PwmButton,
                                      &lfo2CutoffButton, &lfo2ResoButton, &pwmButton })
        if (! c->getBounds().isEmpty())
            areas.add (c->getBounds().expanded (ledReach));

    areas.clipTo (getLocalBounds());
    return areas;
}
