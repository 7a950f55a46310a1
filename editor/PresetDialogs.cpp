#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (preset dialogs).
void OmbrelAudioProcessorEditor::saveClicked() {}
void OmbrelAudioProcessorEditor::importClicked() {}
void OmbrelAudioProcessorEditor::deleteClicked() {}
