#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (preset selector).
void OmbrelAudioProcessorEditor::refreshPresetList() {}
void OmbrelAudioProcessorEditor::selectCurrentPreset() {}
void OmbrelAudioProcessorEditor::presetChosen() {}
void OmbrelAudioProcessorEditor::resetClicked() {}
