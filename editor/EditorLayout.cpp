#include "editor/OmbrelAudioProcessorEditor.h"

// Scale factors of the window against its design size, formed in single precision.
float OmbrelAudioProcessorEditor::scaleFactorX() const noexcept { return (float) getWidth() / (float) designWidth; }
float OmbrelAudioProcessorEditor::scaleFactorY() const noexcept { return (float) getHeight() / (float) designHeight; }
float OmbrelAudioProcessorEditor::uniformScale() const noexcept { return juce::jmin (scaleFactorX(), scaleFactorY()); }

namespace
{
// Rounds a single-precision product to the nearest integer, ties to even.
int roundProduct (float product) noexcept { return juce::roundToInt ((double) product); }

// Below the lower bound gives the lower bound, otherwise limited to the upper bound.
template <typename T>
T clampSize (T value, T lo, T hi) noexcept { return value < lo ? lo : juce::jmin (value, hi); }
} // namespace

int OmbrelAudioProcessorEditor::scaleX (float v) const noexcept { return roundProduct (scaleFactorX() * v); }
int OmbrelAudioProcessorEditor::scaleY (float v) const noexcept { return roundProduct (scaleFactorY() * v); }
int OmbrelAudioProcessorEditor::scaledButtonWidth (float v) const noexcept { return clampSize (scaleX (v), 44, 180); }
int OmbrelAudioProcessorEditor::scaledButtonHeight (float v) const noexcept { return clampSize (scaleY (v), 22, 40); }
int OmbrelAudioProcessorEditor::scaledSliderWidth (float v) const noexcept { return clampSize (scaleX (v), 54, 88); }
int OmbrelAudioProcessorEditor::scaledSliderHeight() const noexcept { return clampSize (scaleY (64.0f), 50, 80); }
int OmbrelAudioProcessorEditor::scaledLabelHeight() const noexcept { return clampSize (scaleY (16.0f), 14, 22); }

float OmbrelAudioProcessorEditor::scaledFontSize (float k, float lo, float hi) const noexcept
{
    return clampSize (uniformScale() * k, lo, hi);
}

// PENDING (layout): section table and placement of every child.
void OmbrelAudioProcessorEditor::resized() {}
std::array<juce::Rectangle<int>, OmbrelAudioProcessorEditor::numSections> OmbrelAudioProcessorEditor::computeSectionBounds() const { return {}; }
std::vector<int> OmbrelAudioProcessorEditor::distributeByWeights (int, const std::vector<int>&, int) { return {}; }
void OmbrelAudioProcessorEditor::placeSliderWithLabel (juce::Rectangle<int>, juce::Slider&, juce::Label&, int, int, int) {}
void OmbrelAudioProcessorEditor::layoutSliderRow (juce::Rectangle<int>, std::initializer_list<KnobAndLabel>, int, int, int, int) {}
void OmbrelAudioProcessorEditor::layoutThreeSliderRow (juce::Rectangle<int>, std::initializer_list<KnobAndLabel>) {}
void OmbrelAudioProcessorEditor::fitPanelHeightToContent (juce::Rectangle<int>&, std::initializer_list<juce::Rectangle<int>>) {}
void OmbrelAudioProcessorEditor::equalisePanelHeights (std::initializer_list<juce::Rectangle<int>*>) {}
