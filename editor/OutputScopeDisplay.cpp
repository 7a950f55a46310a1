#include "editor/OutputScopeDisplay.h"

// PENDING (spectrum analyser).
OutputScopeDisplay::OutputScopeDisplay() = default;
OutputScopeDisplay::~OutputScopeDisplay() = default;
void OutputScopeDisplay::pushSample (float) noexcept {}
void OutputScopeDisplay::paint (juce::Graphics&) {}
int OutputScopeDisplay::binForPoint (int) noexcept { return 0; }
void OutputScopeDisplay::analyseBlock() noexcept {}
