#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (live displays).
using E = OmbrelAudioProcessorEditor;

E::FilterDisplay::FilterDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e) {}
E::FilterDisplay::~FilterDisplay() { stopTimer(); }
void E::FilterDisplay::paint (juce::Graphics&) {}
void E::FilterDisplay::timerCallback() { repaint(); }
juce::Path E::FilterDisplay::buildFilterResponsePath (int, float, float, float, float, float, float) { return {}; }

E::NoteDisplay::NoteDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e) {}
E::NoteDisplay::~NoteDisplay() { stopTimer(); }
void E::NoteDisplay::paint (juce::Graphics&) {}
void E::NoteDisplay::timerCallback() { repaint(); }
juce::String E::NoteDisplay::noteText (int) { return {}; }
juce::String E::NoteDisplay::frequencyText (float) { return {}; }

E::AdsrDisplay::AdsrDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e) {}
E::AdsrDisplay::~AdsrDisplay() { stopTimer(); }
void E::AdsrDisplay::paint (juce::Graphics&) {}
void E::AdsrDisplay::timerCallback() { repaint(); }

E::LfoDisplay::LfoDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e) {}
E::LfoDisplay::~LfoDisplay() { stopTimer(); }
void E::LfoDisplay::paint (juce::Graphics&) {}
void E::LfoDisplay::timerCallback() { repaint(); }
juce::Path E::LfoDisplay::buildLfoWaveformPath (int, float, float, float, float, float, float, float) { return {}; }

void E::drawDisplayFrame (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float) const {}
