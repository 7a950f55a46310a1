#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (painting): background, header, panels, LEDs and knob scales.
void OmbrelAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF2E3238)); }
void OmbrelAudioProcessorEditor::drawSectionPanel (juce::Graphics&, juce::Rectangle<int>, const juce::String&) const {}
void OmbrelAudioProcessorEditor::drawPanelScrews (juce::Graphics&, juce::Rectangle<int>) const {}
void OmbrelAudioProcessorEditor::drawScrew (juce::Graphics&, float, float) const {}
void OmbrelAudioProcessorEditor::drawActiveGlow (juce::Graphics&, const juce::Component&, bool, juce::Colour) const {}
void OmbrelAudioProcessorEditor::drawLedLeftOf (juce::Graphics&, const juce::Component&, bool, juce::Colour) const {}
void OmbrelAudioProcessorEditor::drawLedRightOf (juce::Graphics&, const juce::Component&, bool, juce::Colour) const {}
void OmbrelAudioProcessorEditor::drawLedAbove (juce::Graphics&, const juce::Component&, bool, juce::Colour) const {}
void OmbrelAudioProcessorEditor::drawLedBelow (juce::Graphics&, const juce::Component&, bool, juce::Colour) const {}
void OmbrelAudioProcessorEditor::drawKnobScale (juce::Graphics&, juce::Rectangle<int>) const {}
