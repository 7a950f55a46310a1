/*
 * Tests the editor's layout. At the design size it checks every child and every section, and at
 * the smallest size it spot-checks a few of them. It also checks that a layout does not depend on
 * earlier window sizes, that controls keep their size ranges without overlapping, that the effect
 * switches fit their panel at every width, and that the weighted length helper shares space
 * correctly. Children are listed by member name with a kind that selects their size checks, and
 * currentLayout snapshots them, the about overlay and the sections so two layouts can be compared
 * by name. Each history test opens a fresh editor, replays a list of sizes and then sets the size
 * under test, so any state an earlier layout leaves behind shows up as a difference.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/EditorTestSupport.h"

namespace
{
using A = OmbrelEditorTestAccess;
using E = OmbrelAudioProcessorEditor;
using Rect = juce::Rectangle<int>;
using Size = std::pair<int, int>;

// Selects which size range the range test applies to a child. In the overlap check, two children
// of kind label may share one column of pixels.
enum class Kind
{
    button, // text buttons and combo boxes: sized by the button rules
    knob,
    // Only a label's height is bounded; its width is left open.
    label,
    // Displays and the about button: they only have to be non-empty.
    other
};

// One editor child under its member name. The name is the key in Layout::children and the text
// shown in failure messages.
struct Child
{
    std::string name;
    juce::Component* component;
    Kind kind;
};

// Every child the layout places, by member name. The about overlay covers the whole
// window and is checked on its own.
std::vector<Child> laidOutChildren (E& e)
{
    std::vector<Child> children;
// The member name is stringized, so the map key always matches the accessor that is called. The
// statement's semicolon is part of the macro, so the uses below have none, and the macro is
// undefined again after the list.
#define OMBREL_CHILD(member, kind) children.push_back ({ #member, &A::member (e), Kind::kind });
    OMBREL_CHILD (osc1SineButton, button)
    OMBREL_CHILD (osc1SquareButton, button)
    OMBREL_CHILD (osc1TriangleButton, button)
    OMBREL_CHILD (osc1SawButton, button)
    OMBREL_CHILD (osc1PulseButton, button)
    OMBREL_CHILD (osc2SineButton, button)
    OMBREL_CHILD (osc2SquareButton, button)
    OMBREL_CHILD (osc2TriangleButton, button)
    OMBREL_CHILD (osc2SawButton, button)
    OMBREL_CHILD (osc2PulseButton, button)
    OMBREL_CHILD (oscMixSlider, knob)
    OMBREL_CHILD (osc1PitchSlider, knob)
    OMBREL_CHILD (osc2DetuneSlider, knob)
    OMBREL_CHILD (glideSlider, knob)
    OMBREL_CHILD (oscMixLabel, label)
    OMBREL_CHILD (osc1PitchLabel, label)
    OMBREL_CHILD (osc2DetuneLabel, label)
    OMBREL_CHILD (glideLabel, label)
    OMBREL_CHILD (pwmButton, button)
    OMBREL_CHILD (pulseWidthSlider, knob)
    OMBREL_CHILD (pulseWidthLabel, label)
    OMBREL_CHILD (unisonVoicesBox, button)
    OMBREL_CHILD (unisonSpreadSlider, knob)
    OMBREL_CHILD (unisonSpreadLabel, label)
    OMBREL_CHILD (monoButton, button)
    OMBREL_CHILD (importButton, button)
    OMBREL_CHILD (presetBox, button)
    OMBREL_CHILD (saveButton, button)
    OMBREL_CHILD (resetButton, button)
    OMBREL_CHILD (deleteButton, button)
    OMBREL_CHILD (delayOnButton, button)
    OMBREL_CHILD (delayLabel, label)
    OMBREL_CHILD (reverbOnButton, button)
    OMBREL_CHILD (reverbLabel, label)
    OMBREL_CHILD (lfo1WaveBox, button)
    OMBREL_CHILD (lfo2WaveBox, button)
    OMBREL_CHILD (lfo1RateSlider, knob)
    OMBREL_CHILD (lfo1DepthSlider, knob)
    OMBREL_CHILD (lfo1RateLabel, label)
    OMBREL_CHILD (lfo1DepthLabel, label)
    OMBREL_CHILD (lfo2RateSlider, knob)
    OMBREL_CHILD (lfo2DepthSlider, knob)
    OMBREL_CHILD (lfo2RateLabel, label)
    OMBREL_CHILD (lfo2DepthLabel, label)
    OMBREL_CHILD (lfo1PitchButton, button)
    OMBREL_CHILD (lfo1PwmButton, button)
    OMBREL_CHILD (lfo1CutoffButton, button)
    OMBREL_CHILD (lfo1ResoButton, button)
    OMBREL_CHILD (lfo2PitchButton, button)
    OMBREL_CHILD (lfo2PwmButton, button)
    OMBREL_CHILD (lfo2CutoffButton, button)
    OMBREL_CHILD (lfo2ResoButton, button)
    OMBREL_CHILD (delayTimeSlider, knob)
    OMBREL_CHILD (delayFeedbackSlider, knob)
    OMBREL_CHILD (delayMixSlider, knob)
    OMBREL_CHILD (delayTimeLabel, label)
    OMBREL_CHILD (delayFeedbackLabel, label)
    OMBREL_CHILD (delayMixLabel, label)
    OMBREL_CHILD (reverbSizeSlider, knob)
    OMBREL_CHILD (reverbDampSlider, knob)
    OMBREL_CHILD (reverbMixSlider, knob)
    OMBREL_CHILD (reverbSizeLabel, label)
    OMBREL_CHILD (reverbDampLabel, label)
    OMBREL_CHILD (reverbMixLabel, label)
    OMBREL_CHILD (attackSlider, knob)
    OMBREL_CHILD (decaySlider, knob)
    OMBREL_CHILD (sustainSlider, knob)
    OMBREL_CHILD (releaseSlider, knob)
    OMBREL_CHILD (attackLabel, label)
    OMBREL_CHILD (decayLabel, label)
    OMBREL_CHILD (sustainLabel, label)
    OMBREL_CHILD (releaseLabel, label)
    OMBREL_CHILD (whiteNoiseSlider, knob)
    OMBREL_CHILD (pinkNoiseSlider, knob)
    OMBREL_CHILD (noiseColorSlider, knob)
    OMBREL_CHILD (noiseFilterSlider, knob)
    OMBREL_CHILD (whiteNoiseLabel, label)
    OMBREL_CHILD (pinkNoiseLabel, label)
    OMBREL_CHILD (noiseColorLabel, label)
    OMBREL_CHILD (noiseFilterLabel, label)
    OMBREL_CHILD (cutoffSlider, knob)
    OMBREL_CHILD (resonanceSlider, knob)
    OMBREL_CHILD (filterEnvSlider, knob)
    OMBREL_CHILD (driveSlider, knob)
    OMBREL_CHILD (keyTrackSlider, knob)
    OMBREL_CHILD (cutoffLabel, label)
    OMBREL_CHILD (resonanceLabel, label)
    OMBREL_CHILD (filterEnvLabel, label)
    OMBREL_CHILD (driveLabel, label)
    OMBREL_CHILD (keyTrackLabel, label)
    OMBREL_CHILD (bypassButton, button)
    OMBREL_CHILD (lpButton, button)
    OMBREL_CHILD (bpButton, button)
    OMBREL_CHILD (hpButton, button)
    OMBREL_CHILD (svfButton, button)
    OMBREL_CHILD (ladderButton, button)
    OMBREL_CHILD (slope12Button, button)
    OMBREL_CHILD (slope24Button, button)
    OMBREL_CHILD (velocityToAmpSlider, knob)
    OMBREL_CHILD (velocityToFilterSlider, knob)
    OMBREL_CHILD (gainSlider, knob)
    OMBREL_CHILD (velocityToAmpLabel, label)
    OMBREL_CHILD (velocityToFilterLabel, label)
    OMBREL_CHILD (gainLabel, label)
    OMBREL_CHILD (noteDisplay, other)
    OMBREL_CHILD (adsrDisplay, other)
    OMBREL_CHILD (lfoDisplay, other)
    OMBREL_CHILD (filterDisplay, other)
    OMBREL_CHILD (outputScope, other)
    OMBREL_CHILD (aboutButton, other) // scaled, but not held to the button ranges
#undef OMBREL_CHILD
    return children;
}

// Children the window builds but gives no place.
std::vector<juce::Component*> unplacedChildren (E& e)
{
    // The design-size test requires each of these to have empty bounds. The painting tests also
    // depend on the chorus knobs having no place.
    return { &A::chorusOnButton (e),  &A::chorusRateSlider (e), &A::chorusDepthSlider (e), &A::chorusMixSlider (e),
             &A::chorusRateLabel (e), &A::chorusDepthLabel (e), &A::chorusMixLabel (e) };
}

// Everything the layout decides: the bounds of every child and the section table.
struct Layout
{
    // Keyed by member name, plus "aboutOverlay", which currentLayout adds separately because
    // laidOutChildren leaves it out.
    std::map<std::string, Rect> children;
    std::array<Rect, E::numSections> sections;
};

// Only reads bounds and triggers no layout, so it shows what the last resized left behind.
Layout currentLayout (E& e)
{
    Layout layout;
    for (const auto& child : laidOutChildren (e))
        layout.children[child.name] = child.component->getBounds();
    // The overlay is recorded here but kept out of laidOutChildren, so its window-sized bounds
    // escape the size and overlap checks that every listed child must pass.
    layout.children["aboutOverlay"] = A::aboutOverlay (e)->getBounds();
    layout.sections = A::sectionBounds (e);
    return layout;
}

// Rectangles are compared as "x y w h" text, which reads well in a failure.
void expectSameLayout (const Layout& actual, const Layout& expected)
{
    // The counts are compared first because the loop below only walks the expected names. If the
    // actual layout lacks a name, at() throws, and gtest reports that as a test failure.
    EXPECT_EQ (actual.children.size(), expected.children.size());
    for (const auto& [name, bounds] : expected.children)
        EXPECT_EQ (actual.children.at (name).toString(), bounds.toString()) << name;
    // Compared slot by slot so that a failure names the section index.
    for (size_t slot = 0; slot < expected.sections.size(); ++slot)
        EXPECT_EQ (actual.sections[slot].toString(), expected.sections[slot].toString()) << "section " << slot;
}

// setSize lays the editor out again whenever the size changes, so this replays a resize history in
// list order.
void applySizes (E& e, const std::vector<Size>& sizes)
{
    for (const auto& [w, h] : sizes)
        e.setSize (w, h);
}

// The sizes the tests visit: both ends of the window's range and some between, on its
// aspect ratio.
const std::vector<Size> testedSizes { { 2060, 680 }, { 2000, 660 }, { 1960, 647 }, { 1900, 627 }, { 1818, 600 } };

// Window histories before the size under test is set: none beyond the constructor's
// own layout at the design size, a stop at the other end of the range, and a walk
// through sizes between.
const std::vector<std::pair<const char*, std::vector<Size>>> histories {
    { "from the design size", {} },
    { "from the smallest size", { { 1818, 600 } } },
    { "through sizes between", { { 1960, 647 }, { 2060, 680 }, { 1900, 627 }, { 1818, 600 }, { 2000, 660 } } },
};

// Formats a size as "2060 x 680" for the trace text.
std::string describe (Size size) { return std::to_string (size.first) + " x " + std::to_string (size.second); }

class EditorLayout : public EditorTest
{
protected:
    // A layout at the editor's current size from children that hold no bounds at all,
    // as in the very first layout.
    Layout firstLayoutAtCurrentSize()
    {
        // Every placed child is reset to empty bounds. A layout that took anything from a child's
        // old bounds would then differ from the one setSize reached. The section table is not
        // reset.
        for (const auto& child : laidOutChildren (*editor))
            child.component->setBounds ({});
        A::aboutOverlay (*editor)->setBounds ({});
        // resized is called directly because setSize at the size the editor already has would not
        // lay it out again.
        editor->resized();
        return currentLayout (*editor);
    }
};

TEST_F (EditorLayout, DesignSizePlacesEveryChildAndSectionWhateverTheHistory)
{
    Layout expected;
    // Adds or replaces entries by name; a later entry with the same name wins.
    auto put = [&] (std::initializer_list<std::pair<const char*, Rect>> entries)
    {
        for (const auto& [name, bounds] : entries)
            expected.children[name] = bounds;
    };
    // Knobs of a row share a y and a size; each label is 4 left of and 4 below its knob
    // and 8 wider.
    auto putKnobRow = [&] (std::initializer_list<std::pair<const char*, const char*>> knobsAndLabels,
                           std::initializer_list<int> xs, int y, int w)
    {
        // xs must hold at least as many x values as there are pairs, because the iterator is never
        // compared with xs.end().
        auto x = xs.begin();
        for (const auto& [knob, label] : knobsAndLabels)
        {
            // For oscMixSlider at x 530, y 101 and width 68, this gives the knob 530 101 68 64 and
            // oscMixLabel 526 169 76 16.
            put ({ { knob, { *x, y, w, 64 } }, { label, { *x - 4, y + 68, w + 8, 16 } } });
            ++x;
        }
    };

    put ({ { "osc1SineButton", { 27, 113, 58, 26 } },   { "osc1SquareButton", { 91, 113, 70, 26 } },
           { "osc1TriangleButton", { 167, 113, 82, 26 } }, { "osc1SawButton", { 72, 147, 58, 26 } },
           { "osc1PulseButton", { 136, 147, 68, 26 } },  { "osc2SineButton", { 284, 113, 58, 26 } },
           { "osc2SquareButton", { 348, 113, 70, 26 } },  { "osc2TriangleButton", { 424, 113, 82, 26 } },
           { "osc2SawButton", { 329, 147, 58, 26 } },     { "osc2PulseButton", { 393, 147, 68, 26 } } });
    putKnobRow ({ { "oscMixSlider", "oscMixLabel" }, { "osc1PitchSlider", "osc1PitchLabel" },
                  { "osc2DetuneSlider", "osc2DetuneLabel" }, { "glideSlider", "glideLabel" } },
                { 530, 613, 696, 779 }, 101, 68);
    // Written out by hand because these knobs do not form rows. The labels still follow the row
    // rule: pulseWidthLabel is at 946 169 80 16 under its knob at 950 101 72 64.
    put ({ { "pwmButton", { 868, 129, 72, 28 } },
           { "pulseWidthSlider", { 950, 101, 72, 64 } },
           { "pulseWidthLabel", { 946, 169, 80, 16 } },
           { "unisonVoicesBox", { 1069, 130, 66, 26 } },
           { "unisonSpreadSlider", { 1145, 102, 72, 64 } },
           { "unisonSpreadLabel", { 1141, 170, 80, 16 } },
           { "monoButton", { 1272, 129, 70, 28 } },
           { "importButton", { 1410, 113, 50, 26 } },
           { "presetBox", { 1466, 113, 150, 26 } },
           { "saveButton", { 1417, 147, 52, 26 } },
           { "resetButton", { 1475, 147, 70, 26 } },
           { "deleteButton", { 1551, 147, 58, 26 } },
           { "delayOnButton", { 1678, 100, 64, 24 } },
           { "delayLabel", { 1678, 125, 64, 16 } },
           { "reverbOnButton", { 1678, 146, 64, 24 } },
           { "reverbLabel", { 1678, 171, 64, 16 } },
           { "lfo1WaveBox", { 22, 242, 104, 30 } },
           { "lfo2WaveBox", { 596, 242, 104, 30 } } });
    putKnobRow ({ { "lfo1RateSlider", "lfo1RateLabel" }, { "lfo1DepthSlider", "lfo1DepthLabel" } }, { 174, 264 }, 215,
                72);
    putKnobRow ({ { "lfo2RateSlider", "lfo2RateLabel" }, { "lfo2DepthSlider", "lfo2DepthLabel" } }, { 748, 838 }, 215,
                72);
    put ({ { "lfo1PitchButton", { 385, 217, 90, 26 } },  { "lfo1PwmButton", { 481, 217, 90, 26 } },
           { "lfo1CutoffButton", { 385, 255, 90, 26 } }, { "lfo1ResoButton", { 481, 255, 90, 26 } },
           { "lfo2PitchButton", { 959, 217, 90, 26 } },  { "lfo2PwmButton", { 1055, 217, 90, 26 } },
           { "lfo2CutoffButton", { 959, 255, 90, 26 } }, { "lfo2ResoButton", { 1055, 255, 90, 26 } } });
    putKnobRow ({ { "delayTimeSlider", "delayTimeLabel" }, { "delayFeedbackSlider", "delayFeedbackLabel" },
                  { "delayMixSlider", "delayMixLabel" } },
                { 1192, 1272, 1352 }, 215, 72);
    putKnobRow ({ { "reverbSizeSlider", "reverbSizeLabel" }, { "reverbDampSlider", "reverbDampLabel" },
                  { "reverbMixSlider", "reverbMixLabel" } },
                { 1493, 1573, 1653 }, 215, 72);
    putKnobRow ({ { "attackSlider", "attackLabel" }, { "decaySlider", "decayLabel" },
                  { "sustainSlider", "sustainLabel" }, { "releaseSlider", "releaseLabel" } },
                { 188, 274, 360, 446 }, 329, 68);
    putKnobRow ({ { "whiteNoiseSlider", "whiteNoiseLabel" }, { "pinkNoiseSlider", "pinkNoiseLabel" },
                  { "noiseColorSlider", "noiseColorLabel" }, { "noiseFilterSlider", "noiseFilterLabel" } },
                { 583, 669, 755, 841 }, 329, 68);
    putKnobRow ({ { "cutoffSlider", "cutoffLabel" }, { "resonanceSlider", "resonanceLabel" },
                  { "filterEnvSlider", "filterEnvLabel" }, { "driveSlider", "driveLabel" },
                  { "keyTrackSlider", "keyTrackLabel" } },
                { 966, 1052, 1138, 1608, 1696 }, 329, 72);
    put ({ { "bypassButton", { 1232, 350, 78, 26 } },  { "lpButton", { 1336, 331, 64, 24 } },
           { "bpButton", { 1336, 359, 64, 24 } },      { "hpButton", { 1336, 387, 64, 24 } },
           { "svfButton", { 1410, 331, 78, 24 } },     { "ladderButton", { 1410, 387, 78, 24 } },
           { "slope12Button", { 1502, 331, 72, 24 } }, { "slope24Button", { 1502, 359, 72, 24 } } });
    putKnobRow ({ { "velocityToAmpSlider", "velocityToAmpLabel" },
                  { "velocityToFilterSlider", "velocityToFilterLabel" }, { "gainSlider", "gainLabel" } },
                { 1822, 1892, 1962 }, 329, 56);
    // noteDisplay equals section slot 21, and the three lower displays equal slots 22 to 24.
    // outputScope sits inside slot 25 (1765 80 280 224), 10 in from each side, 26 below its top
    // and 8 above its bottom. The overlay covers the whole window.
    put ({ { "noteDisplay", { 15, 306, 134, 112 } },   { "adsrDisplay", { 15, 455, 670, 180 } },
           { "lfoDisplay", { 695, 455, 670, 180 } },   { "filterDisplay", { 1375, 455, 670, 180 } },
           { "outputScope", { 1775, 106, 260, 190 } }, { "aboutButton", { 1953, 35, 74, 24 } },
           { "aboutOverlay", { 0, 0, 2060, 680 } } });

    // The same table that applyDesignGeometry writes, including the empty slot 18. The layout must
    // reproduce it exactly.
    expected.sections = { Rect { 15, 80, 247, 109 },  { 272, 80, 247, 109 },  { 529, 80, 319, 109 },
                          { 1042, 80, 202, 109 },     { 1254, 80, 106, 109 }, { 1370, 80, 286, 109 },
                          { 1666, 80, 89, 109 },      { 15, 192, 118, 112 },  { 143, 192, 224, 112 },
                          { 377, 192, 202, 112 },     { 858, 80, 174, 109 },  { 589, 192, 118, 112 },
                          { 717, 192, 224, 112 },     { 951, 192, 202, 112 }, { 159, 306, 385, 112 },
                          { 554, 306, 385, 112 },     { 948, 306, 838, 112 }, { 1795, 306, 250, 112 },
                          {},                         { 1163, 192, 291, 112 }, { 1464, 192, 291, 112 },
                          { 15, 306, 134, 112 },      { 15, 455, 670, 180 },  { 695, 455, 670, 180 },
                          { 1375, 455, 670, 180 },    { 1765, 80, 280, 224 } };

    // Each history gets a fresh editor, so each one starts from the constructor's own layout.
    for (const auto& [history, sizes] : histories)
    {
        SCOPED_TRACE (history);
        auto& e = openEditor();
        applySizes (e, sizes);
        // In the "from the design size" history nothing changes the size before this point, and
        // setting the size the editor already has lays nothing out again. That case therefore
        // checks the constructor's layout.
        e.setSize (E::designWidth, E::designHeight);

        expectSameLayout (currentLayout (e), expected);
        // The unplaced children must have empty bounds, not merely sit at the origin.
        for (auto* c : unplacedChildren (e))
            EXPECT_TRUE (c->getBounds().isEmpty());
        closeEditor();
    }
}

TEST_F (EditorLayout, SmallestSizeGivesTheSameLayoutWhateverTheHistory)
{
    // Rows 94, 82, 94 and 199 high from y 79, 184, 277 and 382: the sections of rows 1
    // to 3 fill their rows, those of row 4 are 159 high and centred in it.
    struct RowSpan
    {
        size_t slot;
        int y, height;
    };
    // Each entry gives the first slot of a row with the y and height that computeSectionBounds
    // returns. Slot 22 is 159 high and starts at 402, which centres it in row 4 (382, 199 high)
    // because (199 - 159) / 2 = 20.
    const std::vector<RowSpan> computedRows { { 0, 79, 94 }, { 7, 184, 82 }, { 14, 277, 94 }, { 22, 402, 159 } };
    // After the whole layout has run, slot 16 lies at y 273 and is 102 high, not the 277 and 94 of
    // its computed row. The layout therefore adjusts sections after computing them, which is why
    // both stages are checked.
    const std::vector<std::pair<size_t, Rect>> finalSections {
        { 0, { 15, 79, 217, 94 } }, { 16, { 836, 273, 741, 102 } }, { 25, { 1556, 79, 247, 197 } }
    };
    // attackLabel keeps the label rule at this scale: 4 left of attackSlider (163 against 167), 4
    // below it (356 against 296 + 56), and 8 wider (68 against 60).
    const std::vector<std::pair<const char*, Rect>> finalChildren {
        { "osc1SineButton", { 26, 108, 51, 23 } }, { "attackSlider", { 167, 296, 60, 56 } },
        { "attackLabel", { 163, 356, 68, 14 } },   { "outputScope", { 1565, 104, 229, 165 } },
        { "aboutButton", { 1721, 33, 65, 21 } },   { "aboutOverlay", { 0, 0, 1818, 600 } }
    };

    for (const auto& [history, sizes] : histories)
    {
        SCOPED_TRACE (history);
        auto& e = openEditor();
        applySizes (e, sizes);
        e.setSize (1818, 600);

        const auto computed = A::computeSectionBounds (e);
        // Slot 0 is checked whole. At 1818 wide it is 217 wide, against 247 at the design size.
        EXPECT_EQ (computed[0].toString(), "15 79 217 94");
        for (const auto& row : computedRows)
        {
            EXPECT_EQ (computed[row.slot].getY(), row.y) << "computed section " << row.slot;
            EXPECT_EQ (computed[row.slot].getHeight(), row.height) << "computed section " << row.slot;
        }
        const auto layout = currentLayout (e);
        for (const auto& [slot, bounds] : finalSections)
            EXPECT_EQ (layout.sections[slot].toString(), bounds.toString()) << "section " << slot;
        for (const auto& [name, bounds] : finalChildren)
            EXPECT_EQ (layout.children.at (name).toString(), bounds.toString()) << name;
        closeEditor();
    }
}

TEST_F (EditorLayout, EverySizeIsLaidOutAsIfItWereTheFirst)
{
    for (const auto& size : testedSizes)
    {
        for (const auto& [history, sizes] : histories)
        {
            // The combined trace names both the size and the history of a failure.
            SCOPED_TRACE (describe (size) + " " + history);
            auto& e = openEditor();
            applySizes (e, sizes);
            e.setSize (size.first, size.second);
            const auto reached = currentLayout (e);
            // Must run after reached is taken, because it clears and then resets every child's
            // bounds.
            const auto first = firstLayoutAtCurrentSize();
            expectSameLayout (reached, first);
            closeEditor();
        }
    }
}

TEST_F (EditorLayout, ControlsStayInTheirSizeRangesWithoutOverlapping)
{
    // One editor walks all the tested sizes in order, from 2060 x 680 down to 1818 x 600, each
    // layout starting from the previous one.
    auto& e = openEditor();
    for (const auto& size : testedSizes)
    {
        SCOPED_TRACE (describe (size));
        e.setSize (size.first, size.second);
        const auto children = laidOutChildren (e);

        for (const auto& child : children)
        {
            const auto b = child.component->getBounds();
            SCOPED_TRACE (child.name);
            // Every child must lie wholly inside the window.
            EXPECT_TRUE (e.getLocalBounds().contains (b)) << b.toString();
            switch (child.kind)
            {
                case Kind::button:
                    // Buttons and combo boxes share one range: 44 to 180 wide and 22 to 40 high.
                    EXPECT_TRUE (b.getWidth() >= 44 && b.getWidth() <= 180 && b.getHeight() >= 22 && b.getHeight() <= 40)
                        << b.toString();
                    break;
                case Kind::knob:
                    // Knobs must stay 54 to 88 wide and 50 to 80 high.
                    EXPECT_TRUE (b.getWidth() >= 54 && b.getWidth() <= 88 && b.getHeight() >= 50 && b.getHeight() <= 80)
                        << b.toString();
                    break;
                case Kind::label:
                    EXPECT_TRUE (b.getHeight() >= 14 && b.getHeight() <= 22) << b.toString();
                    break;
                case Kind::other:
                    EXPECT_FALSE (b.isEmpty());
                    break;
            }
        }

        // Rectangles that merely touch do not overlap. Labels reach scaleX (4) past their
        // knob on each side while the delay and reverb rows space their knobs scaleX (8)
        // apart; where the rounding makes that gap 7, neighbouring labels share one
        // column of pixels.
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j)
            {
                const auto common = children[i].component->getBounds().getIntersection (
                    children[j].component->getBounds());
                const bool labels = children[i].kind == Kind::label && children[j].kind == Kind::label;
                // The one-column allowance applies only between two labels. A label that overlaps
                // a knob or a button fails, as does any other pair.
                EXPECT_TRUE (common.isEmpty() || (labels && common.getWidth() <= 1))
                    << children[i].name << " overlaps " << children[j].name << " in " << common.toString();
            }

        // Panels fitted to their knobs outgrow rows 2 and 3, which the window's smaller
        // sizes squeeze more than the fixed margins, so there these two rows (and the
        // spectrum column, which reaches the bottom of row 2) share up to 3 rows of
        // pixels. Other sections never overlap.
        auto rowOf = [] (size_t slot)
        {
            // Rows by section slot. Slot 18, the empty section, is row 0, so any product with it
            // is 0. Slot 25, the spectrum column, counts as row 2.
            constexpr int rows[E::numSections] { 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 2, 2, 2, 3, 3, 3,
                                                 3, 0, 2, 2, 3, 4, 4, 4, 2 };
            return rows[slot];
        };
        const auto& sections = A::sectionBounds (e);
        for (size_t i = 0; i < sections.size(); ++i)
            for (size_t j = i + 1; j < sections.size(); ++j)
            {
                const auto common = sections[i].getIntersection (sections[j]);
                // No slot is in row 6, so a product of 6 can only come from rows 2 and 3.
                const bool rows2And3 = rowOf (i) * rowOf (j) == 6; // one in row 2, one in row 3
                EXPECT_TRUE (common.isEmpty() || (rows2And3 && common.getHeight() <= 3))
                    << "sections " << i << " and " << j << " share " << common.toString();
            }
    }
}

// The effect switches and their names stay inside the "FX" panel, below its title
// strip, clear of the corner screws and in order, at every size the window takes:
// every width of its range with the heights its aspect ratio rounds to.
TEST_F (EditorLayout, EffectSwitchesStayInsideTheirPanelAtEverySize)
{
    auto& e = openEditor();
    // Every width from 1818 to the design width, with the aspect-ratio height and one height
    // either side, capped at the design height. For example, width 1818 gives 1818 * 680 / 2060 =
    // 600.1, which rounds to 600, so the heights tried are 599 to 601. Width 2060 tries only 679
    // and 680.
    for (int width = 1818; width <= E::designWidth; ++width)
    {
        const int ratioHeight = juce::roundToInt (width * (double) E::designHeight / E::designWidth);
        for (int height = ratioHeight - 1; height <= juce::jmin (ratioHeight + 1, (int) E::designHeight); ++height)
        {
            e.setSize (width, height);
            // Slot 6 is the panel holding the delay and reverb switches; at the design size it is
            // 1666 80 89 109.
            const auto panel = A::sectionBounds (e)[6];
            // The screw size and inset scale with the smaller axis ratio and are clamped. At 1818
            // x 600, s is 600 / 680, about 0.882, which gives a screw of about 5.7 and an inset of
            // about 3.5.
            const auto s = juce::jmin (width / 2060.0f, height / 680.0f);
            const auto screw = juce::jlimit (5.0f, 9.0f, 6.5f * s), inset = juce::jlimit (3.0f, 6.0f, 4.0f * s);
            // The body starts 18 below the panel's top, under the title strip. The top screws are
            // placed from the panel's top, so they sit inside the strip.
            const auto body = panel.withTrimmedTop (18).toFloat();
            const juce::Rectangle<float> screws[] = {
                { body.getX() + inset, panel.getY() + inset, screw, screw },
                { body.getRight() - screw - inset, panel.getY() + inset, screw, screw },
                { body.getX() + inset, body.getBottom() - screw - inset, screw, screw },
                { body.getRight() - screw - inset, body.getBottom() - screw - inset, screw, screw },
            };

            // top starts at the body's top and then takes each child's bottom, so the four
            // children must be stacked in list order without overlapping vertically.
            int top = panel.getY() + 18;
            const std::pair<const char*, juce::Component*> block[] = { { "delay switch", &A::delayOnButton (e) },
                                                                       { "delay name", &A::delayLabel (e) },
                                                                       { "reverb switch", &A::reverbOnButton (e) },
                                                                       { "reverb name", &A::reverbLabel (e) } };
            for (const auto& [name, c] : block)
            {
                const auto b = c->getBounds();
                SCOPED_TRACE (describe ({ width, height }) + " " + name + " " + b.toString().toStdString());
                // Float containment, because the body came from toFloat and the screws have
                // fractional sizes.
                EXPECT_TRUE (body.contains (b.toFloat()));
                EXPECT_GE (b.getY(), top) << "below the one above";
                for (const auto& r : screws)
                    EXPECT_FALSE (b.toFloat().intersects (r));
                top = b.getBottom();
            }
        }
    }
}

TEST_F (EditorLayout, WeightedLengthsShareWhatTheGapsLeave)
{
    struct Case
    {
        int total;
        std::vector<int> weights;
        int gap;
        std::vector<int> lengths;
    };
    // First case: 8 weights with 7 gaps of 10 leave 1740 - 70 = 1670 to share over a weight sum of
    // 1490. The first share is 220 * 1670 / 1490 = 246.6, which rounds to 247, and the lengths add
    // up to exactly 1670.
    const std::vector<Case> cases {
        // the window's first row at the design size
        { 1740, { 220, 220, 285, 155, 180, 95, 255, 80 }, 10, { 247, 247, 319, 174, 202, 106, 286, 89 } },
        { 5, { 1, 1 }, 0, { 2, 3 } },        // a tie rounds to even; the last takes the rest
        { 7, { 1, 1 }, 0, { 4, 3 } },        // 3.5 rounds up to the even 4
        { 100, { 0, 0, 0 }, 10, { 26, 26, 26 } }, // no weight: equal, truncated shares
        { 10, { 1, 1 }, 20, { 0, 0 } },      // gaps larger than the total leave nothing
        { 50, {}, 10, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (A::distributeByWeights (c.total, c.weights, c.gap), c.lengths) << c.total << " / " << c.gap;
}
} // namespace
