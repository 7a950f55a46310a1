#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (refresh timer): modulation markers, scope drain and repaint.
void OmbrelAudioProcessorEditor::timerCallback() {}
