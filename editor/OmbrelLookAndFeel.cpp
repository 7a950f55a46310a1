#include "editor/OmbrelAudioProcessorEditor.h"

// PENDING (look and feel): the window's own drawing; the base class draws meanwhile.
using LF = OmbrelAudioProcessorEditor::OmbrelLookAndFeel;

void LF::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& c, bool h, bool d)
{
    juce::LookAndFeel_V4::drawButtonBackground (g, b, c, h, d);
}

void LF::drawComboBox (juce::Graphics& g, int w, int h, bool down, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    juce::LookAndFeel_V4::drawComboBox (g, w, h, down, bx, by, bw, bh, box);
}

void LF::drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float pos, float a0, float a1, juce::Slider& s)
{
    juce::LookAndFeel_V4::drawRotarySlider (g, x, y, w, h, pos, a0, a1, s);
}
