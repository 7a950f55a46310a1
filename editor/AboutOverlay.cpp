#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (about card).
using E = OmbrelAudioProcessorEditor;

E::AboutOverlay::AboutOverlay (E& e) : editor (e) { addAndMakeVisible (closeButton); }
E::AboutOverlay::~AboutOverlay() = default;
void E::AboutOverlay::mouseUp (const juce::MouseEvent&) {}
void E::AboutOverlay::paint (juce::Graphics&) {}
void E::AboutOverlay::resized() {}

void E::aboutButtonClicked() {}
void E::setMainControlsVisible (bool) {}
void E::hideAboutOverlay() {}
