/*
 * Writes a fixed layout straight into the editor: the section table and the bounds of the filter,
 * mode, "PWM" and LFO target buttons and of every knob, taken from the 2060 x 680 design and
 * scaled separately on each axis. Everything goes through the test access class, so it can run
 * after any setSize and replaces what the layout had placed. Children that are not listed keep the
 * bounds they already had.
 */
#pragma once

#include "tests/EditorTestSupport.h"

// The section table and the bounds of every control that painting reads, as the
// editor's layout places them at 2060 x 680, optionally scaled to another window
// size. Painting tests and the editor benchmark set them themselves, so they do not
// depend on the layout code.
inline void applyDesignGeometry (OmbrelAudioProcessorEditor& e, float scaleX = 1.0f, float scaleY = 1.0f)
{
    using A = OmbrelEditorTestAccess;
    using R = juce::Rectangle<int>;

    // Each of x, y, width and height is scaled on its own axis and rounded to the nearest integer.
    // At scaleX 1818 / 2060 (about 0.8825), a knob at x 188 that is 68 wide becomes x 166 (165.9)
    // and 60 wide (60.01).
    auto scaled = [=] (R r)
    {
        return R (juce::roundToInt ((float) r.getX() * scaleX), juce::roundToInt ((float) r.getY() * scaleY),
                  juce::roundToInt ((float) r.getWidth() * scaleX), juce::roundToInt ((float) r.getHeight() * scaleY));
    };

    // Indexed by section slot, so the order must match the editor's slots. Slot 18 is an empty
    // rectangle and stays empty under any scale. If this list had fewer than numSections entries,
    // the trailing slots would be left as empty rectangles rather than failing to compile.
    const std::array<R, OmbrelAudioProcessorEditor::numSections> sections { {
        { 15, 80, 247, 109 }, { 272, 80, 247, 109 }, { 529, 80, 319, 109 }, { 1042, 80, 202, 109 },
        { 1254, 80, 106, 109 }, { 1370, 80, 286, 109 }, { 1666, 80, 89, 109 }, { 15, 192, 118, 112 },
        { 143, 192, 224, 112 }, { 377, 192, 202, 112 }, { 858, 80, 174, 109 }, { 589, 192, 118, 112 },
        { 717, 192, 224, 112 }, { 951, 192, 202, 112 }, { 159, 306, 385, 112 }, { 554, 306, 385, 112 },
        { 948, 306, 838, 112 }, { 1795, 306, 250, 112 }, { 0, 0, 0, 0 }, { 1163, 192, 291, 112 },
        { 1464, 192, 291, 112 }, { 15, 306, 134, 112 }, { 15, 455, 670, 180 }, { 695, 455, 670, 180 },
        { 1375, 455, 670, 180 }, { 1765, 80, 280, 224 },
    } };
    // Writes through the reference that the access class returns, overwriting whatever the last
    // layout computed for each slot.
    for (size_t i = 0; i < sections.size(); ++i)
        A::sectionBounds (e)[i] = scaled (sections[i]);

    // Each child is held by pointer to juce::Component, so buttons and sliders can share one list
    // with their design rectangles.
    const std::pair<juce::Component*, R> controls[] = {
        // Filter, mono, "PWM" toggle and LFO target buttons.
        { &A::lpButton (e), { 1336, 331, 64, 24 } }, { &A::bpButton (e), { 1336, 359, 64, 24 } },
        { &A::hpButton (e), { 1336, 387, 64, 24 } }, { &A::svfButton (e), { 1410, 331, 78, 24 } },
        { &A::ladderButton (e), { 1410, 387, 78, 24 } }, { &A::slope12Button (e), { 1502, 331, 72, 24 } },
        { &A::slope24Button (e), { 1502, 359, 72, 24 } }, { &A::bypassButton (e), { 1232, 350, 78, 26 } },
        { &A::monoButton (e), { 1272, 129, 70, 28 } }, { &A::pwmButton (e), { 868, 129, 72, 28 } },
        { &A::lfo1PitchButton (e), { 385, 217, 90, 26 } }, { &A::lfo1PwmButton (e), { 481, 217, 90, 26 } },
        { &A::lfo1CutoffButton (e), { 385, 255, 90, 26 } }, { &A::lfo1ResoButton (e), { 481, 255, 90, 26 } },
        { &A::lfo2PitchButton (e), { 959, 217, 90, 26 } }, { &A::lfo2PwmButton (e), { 1055, 217, 90, 26 } },
        { &A::lfo2CutoffButton (e), { 959, 255, 90, 26 } }, { &A::lfo2ResoButton (e), { 1055, 255, 90, 26 } },
        // Knobs.
        { &A::oscMixSlider (e), { 530, 101, 68, 64 } }, { &A::osc1PitchSlider (e), { 613, 101, 68, 64 } },
        { &A::osc2DetuneSlider (e), { 696, 101, 68, 64 } }, { &A::glideSlider (e), { 779, 101, 68, 64 } },
        { &A::pulseWidthSlider (e), { 950, 101, 72, 64 } }, { &A::unisonSpreadSlider (e), { 1145, 102, 72, 64 } },
        { &A::lfo1RateSlider (e), { 174, 215, 72, 64 } }, { &A::lfo1DepthSlider (e), { 264, 215, 72, 64 } },
        { &A::lfo2RateSlider (e), { 748, 215, 72, 64 } }, { &A::lfo2DepthSlider (e), { 838, 215, 72, 64 } },
        { &A::delayTimeSlider (e), { 1192, 215, 72, 64 } }, { &A::delayFeedbackSlider (e), { 1272, 215, 72, 64 } },
        { &A::delayMixSlider (e), { 1352, 215, 72, 64 } }, { &A::reverbSizeSlider (e), { 1493, 215, 72, 64 } },
        { &A::reverbDampSlider (e), { 1573, 215, 72, 64 } }, { &A::reverbMixSlider (e), { 1653, 215, 72, 64 } },
        { &A::attackSlider (e), { 188, 329, 68, 64 } }, { &A::decaySlider (e), { 274, 329, 68, 64 } },
        { &A::sustainSlider (e), { 360, 329, 68, 64 } }, { &A::releaseSlider (e), { 446, 329, 68, 64 } },
        { &A::whiteNoiseSlider (e), { 583, 329, 68, 64 } }, { &A::pinkNoiseSlider (e), { 669, 329, 68, 64 } },
        { &A::noiseColorSlider (e), { 755, 329, 68, 64 } }, { &A::noiseFilterSlider (e), { 841, 329, 68, 64 } },
        { &A::cutoffSlider (e), { 966, 329, 72, 64 } }, { &A::resonanceSlider (e), { 1052, 329, 72, 64 } },
        { &A::filterEnvSlider (e), { 1138, 329, 72, 64 } }, { &A::driveSlider (e), { 1608, 329, 72, 64 } },
        { &A::keyTrackSlider (e), { 1696, 329, 72, 64 } }, { &A::velocityToAmpSlider (e), { 1822, 329, 56, 64 } },
        { &A::velocityToFilterSlider (e), { 1892, 329, 56, 64 } }, { &A::gainSlider (e), { 1962, 329, 56, 64 } },
    };
    // Only the listed children move. Labels, displays and the other children keep whatever bounds
    // they had before this call.
    for (const auto& [component, bounds] : controls)
        component->setBounds (scaled (bounds));
}
