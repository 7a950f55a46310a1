/*
 * Tests the editor as the fixture opens it on its processor: its design size and resize limits,
 * its refresh timer and look-and-feel, the order its children are added in, and its names, styles
 * and colours. They also check how the editor shows processor state when it opens. Each test gets
 * the editor from openEditor and reaches its private members through OmbrelEditorTestAccess,
 * aliased A. Settings the constructor should read are set on the processor before openEditor, and
 * clicks after it check what the controls write. closeEditor followed by pumpMessages lets a test
 * compare settings snapshots taken before teardown and after any messages it leaves.
 */
#include "tests/EditorTestSupport.h"
#include "tests/PresetComparison.h"

#include <vector>

// The editor as a host opens it: size and limits, timer, children in stacking order,
// names and styles.

using A = OmbrelEditorTestAccess;

// The fixed ratio is 2060/680, about 3.029, so the minimum height of 600 already implies a width
// near 1818, above the 1800 minimum width. The maximum equals the design size, so the window can
// only shrink from the size it opens at.
TEST_F (EditorTest, OpensAtDesignSizeWithTheWindowLimits)
{
    auto& e = openEditor();
    EXPECT_EQ (e.getWidth(), 2060);
    EXPECT_EQ (e.getHeight(), 680);
    EXPECT_TRUE (e.isResizable());

    auto* limits = e.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 1800);
    EXPECT_EQ (limits->getMinimumHeight(), 600);
    EXPECT_EQ (limits->getMaximumWidth(), 2060);
    EXPECT_EQ (limits->getMaximumHeight(), 680);
    EXPECT_DOUBLE_EQ (limits->getFixedAspectRatio(), 2060.0 / 680.0);

    // A host asking for more or less than allowed gets the nearest size on the ratio.
    for (auto wanted : { juce::Rectangle<int> (0, 0, 3000, 1000), juce::Rectangle<int> (0, 0, 1000, 300) })
    {
        // 3000x1000 comes back at most 2060x680. 1000x300 is raised until the height reaches 600,
        // where the ratio puts the width near 1818. Widths are whole pixels, so the ratio is
        // checked to 0.01 rather than exactly: 1818/600 is 3.030 against 3.029.
        e.setBoundsConstrained (wanted);
        EXPECT_LE (e.getWidth(), 2060);
        EXPECT_LE (e.getHeight(), 680);
        EXPECT_GE (e.getHeight(), 600);
        EXPECT_NEAR ((double) e.getWidth() / e.getHeight(), 2060.0 / 680.0, 0.01);
    }

    // A 16 ms interval gives about 62 refresh ticks a second.
    EXPECT_TRUE (A::timer (e).isTimerRunning());
    EXPECT_EQ (A::timer (e).getTimerInterval(), 16);
    // Compared by address: the editor must use the very object A::lookAndFeel returns, not just an
    // equal one.
    EXPECT_EQ (&e.getLookAndFeel(), &A::lookAndFeel (e));
}

// getChildren lists children in the order JUCE paints them, each on top of those before it, so
// this order decides what covers what. The about overlay is added right after its button and so
// lies above the controls listed before it.
TEST_F (EditorTest, ChildrenAreAddedInStackingOrder)
{
    auto& e = openEditor();
    std::vector<juce::Component*> expected {
        &A::osc1SineButton (e), &A::osc1SquareButton (e), &A::osc1TriangleButton (e), &A::osc1SawButton (e),
        &A::osc1PulseButton (e),
        &A::gainSlider (e), &A::attackSlider (e), &A::decaySlider (e), &A::sustainSlider (e), &A::releaseSlider (e),
        &A::cutoffSlider (e), &A::resonanceSlider (e),
        &A::gainLabel (e), &A::attackLabel (e), &A::decayLabel (e), &A::sustainLabel (e), &A::releaseLabel (e),
        &A::cutoffLabel (e), &A::resonanceLabel (e),
        &A::lfo1RateSlider (e), &A::lfo1DepthSlider (e), &A::lfo1RateLabel (e), &A::lfo1DepthLabel (e),
        &A::lfo2RateSlider (e), &A::lfo2DepthSlider (e), &A::lfo2RateLabel (e), &A::lfo2DepthLabel (e),
        &A::velocityToAmpSlider (e), &A::velocityToFilterSlider (e), &A::velocityToAmpLabel (e),
        &A::velocityToFilterLabel (e),
        &A::lfo1PitchButton (e), &A::lfo1PwmButton (e), &A::lfo1CutoffButton (e), &A::lfo1ResoButton (e),
        &A::lfo2PitchButton (e), &A::lfo2PwmButton (e), &A::lfo2CutoffButton (e), &A::lfo2ResoButton (e),
        &A::whiteNoiseSlider (e), &A::pinkNoiseSlider (e), &A::noiseColorSlider (e), &A::noiseFilterSlider (e),
        &A::whiteNoiseLabel (e), &A::pinkNoiseLabel (e), &A::noiseColorLabel (e), &A::noiseFilterLabel (e),
        &A::filterEnvSlider (e), &A::filterEnvLabel (e), &A::oscMixSlider (e), &A::osc2DetuneSlider (e),
        &A::oscMixLabel (e), &A::osc2DetuneLabel (e), &A::osc1PitchSlider (e), &A::osc1PitchLabel (e),
        &A::unisonSpreadSlider (e), &A::unisonSpreadLabel (e), &A::unisonVoicesBox (e),
        &A::pulseWidthSlider (e), &A::pulseWidthLabel (e), &A::pwmButton (e), &A::glideSlider (e), &A::glideLabel (e),
        &A::presetBox (e), &A::saveButton (e), &A::importButton (e), &A::resetButton (e), &A::deleteButton (e),
        &A::aboutButton (e), A::aboutOverlay (e).get(),
        &A::osc2SineButton (e), &A::osc2SquareButton (e), &A::osc2TriangleButton (e), &A::osc2SawButton (e),
        &A::osc2PulseButton (e),
        &A::lpButton (e), &A::bpButton (e), &A::hpButton (e), &A::svfButton (e), &A::ladderButton (e),
        &A::slope12Button (e), &A::slope24Button (e), &A::bypassButton (e),
        &A::filterDisplay (e), &A::noteDisplay (e), &A::adsrDisplay (e), &A::lfoDisplay (e), &A::outputScope (e),
        &A::delayOnButton (e), &A::delayLabel (e), &A::delayTimeSlider (e), &A::delayFeedbackSlider (e),
        &A::delayMixSlider (e), &A::delayTimeLabel (e), &A::delayFeedbackLabel (e), &A::delayMixLabel (e),
        &A::reverbOnButton (e), &A::reverbLabel (e), &A::reverbSizeSlider (e), &A::reverbDampSlider (e),
        &A::reverbMixSlider (e), &A::reverbSizeLabel (e), &A::reverbDampLabel (e), &A::reverbMixLabel (e),
        &A::keyTrackSlider (e), &A::keyTrackLabel (e), &A::lfo1WaveBox (e), &A::lfo2WaveBox (e),
        &A::driveSlider (e), &A::driveLabel (e), &A::monoButton (e),
    };

    // JUCE's corner resizer is a child too, and the chorus controls come last: they
    // have no place in the window.
    std::vector<juce::Component*> actual;
    // The corner resizer is skipped wherever JUCE placed it in the list, so its position does not
    // affect the comparison.
    for (auto* child : e.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
            actual.push_back (child);
    // The assert keeps resize from padding the list with null pointers when children are missing.
    // Shrinking it then drops the trailing chorus controls before the exact comparison.
    ASSERT_GE (actual.size(), expected.size());
    actual.resize (expected.size());
    EXPECT_EQ (actual, expected);

    // The overlay is created at construction but starts hidden.
    EXPECT_FALSE (A::aboutOverlay (e)->isVisible());
    for (auto* chorus : std::initializer_list<juce::Component*> { &A::chorusOnButton (e), &A::chorusRateSlider (e),
                                                                   &A::chorusDepthSlider (e), &A::chorusMixSlider (e) })
    {
        // The chorus controls are still children of the editor, but with empty bounds they take no
        // area in the window.
        EXPECT_EQ (chorus->getParentComponent(), &e);
        EXPECT_TRUE (chorus->getBounds().isEmpty());
    }
}

TEST_F (EditorTest, NamesTextsAndStyles)
{
    auto& e = openEditor();

    // The four modulated knobs and the spread knob carry component names.
    EXPECT_EQ (A::cutoffSlider (e).getName(), "cutoff");
    EXPECT_EQ (A::osc1PitchSlider (e).getName(), "osc1Pitch");
    EXPECT_EQ (A::pulseWidthSlider (e).getName(), "pwm");
    EXPECT_EQ (A::resonanceSlider (e).getName(), "reso");
    EXPECT_EQ (A::unisonSpreadSlider (e).getName(), "unisonSpread");
    // Knobs that are not given a name keep the default empty one.
    EXPECT_EQ (A::gainSlider (e).getName(), "");

    // Knob style.
    for (auto* knob : { &A::gainSlider (e), &A::cutoffSlider (e), &A::reverbMixSlider (e), &A::chorusRateSlider (e) })
    {
        // The same settings hold for visible knobs and the hidden chorus rate knob. A sensitivity
        // of 600 means a drag of 600 pixels sweeps the whole range, and velocity mode is off, so
        // drag speed does not scale it.
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (knob->isTextBoxEditable());
        EXPECT_EQ (knob->getTextBoxWidth(), 60);
        EXPECT_EQ (knob->getTextBoxHeight(), 20);
        EXPECT_FALSE (knob->getVelocityBasedMode());
        EXPECT_EQ (knob->getMouseDragSensitivity(), 600);
    }

    // Labels: 11.5 high, centred, dark; the font does not follow later resizes.
    e.setSize (1818, 600);
    // 1818x600 is the minimum height at the design ratio (600 x 2060/680 is about 1817.6), so a
    // font derived from the window size would read differently here.
    for (auto* label : { &A::gainLabel (e), &A::delayLabel (e), &A::reverbLabel (e), &A::unisonSpreadLabel (e),
                         &A::pulseWidthLabel (e) })
    {
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 11.5f);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xFF16181C));
    }
    EXPECT_EQ (A::delayLabel (e).getText(), "Delay");
    EXPECT_EQ (A::reverbLabel (e).getText(), "Reverb");

    // Button colours, the About button's own, and its tooltip.
    auto colour = [] (juce::Button& b, int id) { return b.findColour (id).getARGB(); };
    // The lambda returns raw ARGB words, so the expected values are unsigned literals. The About
    // button differs from the sine button in each of the three colour ids checked for both.
    EXPECT_EQ (colour (A::osc1SineButton (e), juce::TextButton::buttonColourId), 0xFF343C44u);
    EXPECT_EQ (colour (A::osc1SineButton (e), juce::TextButton::buttonOnColourId), 0xFF7E9AAEu);
    EXPECT_EQ (colour (A::osc1SineButton (e), juce::TextButton::textColourOffId), 0xFFF2F4F5u);
    EXPECT_EQ (colour (A::osc1SineButton (e), juce::TextButton::textColourOnId), 0xFFFFFFFFu);
    EXPECT_EQ (colour (A::aboutButton (e), juce::TextButton::buttonColourId), 0xFF4E5C6Cu);
    EXPECT_EQ (colour (A::aboutButton (e), juce::TextButton::buttonOnColourId), 0xFF607284u);
    EXPECT_EQ (colour (A::aboutButton (e), juce::TextButton::textColourOffId), 0xFFE4E8ECu);
    EXPECT_EQ (A::aboutButton (e).getTooltip(), "About Ombrel");

    // The preset box's text and arrow share one colour, while its background and outline are set
    // separately.
    EXPECT_EQ (A::presetBox (e).findColour (juce::ComboBox::backgroundColourId).getARGB(), 0xFF30383Au);
    EXPECT_EQ (A::presetBox (e).findColour (juce::ComboBox::textColourId).getARGB(), 0xFFF5F5EEu);
    EXPECT_EQ (A::presetBox (e).findColour (juce::ComboBox::outlineColourId).getARGB(), 0xFF464646u);
    EXPECT_EQ (A::presetBox (e).findColour (juce::ComboBox::arrowColourId).getARGB(), 0xFFF5F5EEu);
}

// setState goes through Button's state-change path, the same one that mouse entry, exit and clicks
// take, without sending real mouse events.
TEST_F (EditorTest, HoverColourFollowsTheButtonStateWhereAttached)
{
    auto& e = openEditor();

    // A state change (the mouse arriving and leaving, or a click) sets the resting hover
    // colour on the buttons that have the rule; the LFO 1 targets and "Mono" keep theirs.
    struct Case { juce::TextButton* button; juce::uint32 afterStateChange; };
    // The last three expect the same value that NamesTextsAndStyles reads as the sine button's
    // buttonColourId at open. The buttons with the rule end on a different colour.
    const Case cases[] = {
        { &A::osc1SawButton (e), 0xFF46505A }, { &A::osc2PulseButton (e), 0xFF46505A },
        { &A::lfo2ResoButton (e), 0xFF46505A }, { &A::pwmButton (e), 0xFF46505A },
        { &A::ladderButton (e), 0xFF46505A }, { &A::bypassButton (e), 0xFF46505A },
        { &A::delayOnButton (e), 0xFF46505A }, { &A::reverbOnButton (e), 0xFF46505A },
        { &A::saveButton (e), 0xFF46505A }, { &A::aboutButton (e), 0xFF46505A },
        { &A::lfo1PitchButton (e), 0xFF343C44 }, { &A::lfo1ResoButton (e), 0xFF343C44 },
        { &A::monoButton (e), 0xFF343C44 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button->getButtonText().toStdString());
        // Over and then normal makes two transitions, so the rule runs even for a button that
        // started in the normal state.
        c.button->setState (juce::Button::buttonOver);
        c.button->setState (juce::Button::buttonNormal);
        EXPECT_EQ (c.button->findColour (juce::TextButton::buttonColourId).getARGB(), c.afterStateChange);
    }
}

TEST_F (EditorTest, OpensShowingTheSoundAsItIs)
{
    // Reopening the window on a sound with these switches on shows them lit.
    processor->setFilterBypass (true);
    processor->setDelayEnabled (true);
    processor->setReverbEnabled (true);
    processor->setPwmEnabled (true);
    processor->setMonoMode (true);
    // Wave type 3 is the fourth button of the row, saw.
    processor->setWaveType (3);
    // The LFO target is a bit mask: 5 sets the pitch bit (1) and the cutoff bit (4) but not the
    // PWM bit (2), which is what the three LFO 1 checks read back.
    processor->setLfoTarget (5);
    processor->setFilterModel (1);
    auto& e = openEditor();

    EXPECT_TRUE (A::bypassButton (e).getToggleState());
    EXPECT_TRUE (A::delayOnButton (e).getToggleState());
    EXPECT_TRUE (A::reverbOnButton (e).getToggleState());
    EXPECT_TRUE (A::pwmButton (e).getToggleState());
    EXPECT_TRUE (A::monoButton (e).getToggleState());
    EXPECT_TRUE (A::osc1SawButton (e).getToggleState());
    EXPECT_FALSE (A::osc1SineButton (e).getToggleState());
    EXPECT_TRUE (A::lfo1PitchButton (e).getToggleState());
    EXPECT_TRUE (A::lfo1CutoffButton (e).getToggleState());
    EXPECT_FALSE (A::lfo1PwmButton (e).getToggleState());
    EXPECT_TRUE (A::ladderButton (e).getToggleState());
    // Model 1 is the ladder, and under it the slope buttons are disabled.
    EXPECT_FALSE (A::slope12Button (e).isEnabled());

    // A clicked switch then changes what it shows and what sounds.
    click (A::reverbOnButton (e));
    // One click turns reverb off in the processor and unlights the button.
    EXPECT_FALSE (processor->getReverbEnabled());
    EXPECT_FALSE (A::reverbOnButton (e).getToggleState());
}

TEST_F (EditorTest, DeleteIsEnabledOnlyForAUserPreset)
{
    {
        // This editor is closed before saving, so the next one is built after the user preset has
        // become current.
        auto& e = openEditor();
        EXPECT_FALSE (A::deleteButton (e).isEnabled()); // "Init", a factory preset
        closeEditor();
    }

    // Saving makes "Mine" the current preset, and the delete button's state on the next open
    // depends on that.
    ASSERT_TRUE (processor->saveUserPreset ("Mine", "User"));
    auto& e = openEditor();
    EXPECT_TRUE (A::deleteButton (e).isEnabled());
    EXPECT_TRUE (processor->getUserPresets().size() >= 1u);
    // deleteCurrentUserPreset removes the preset saved above, which is still the current one.
    ASSERT_TRUE (processor->deleteCurrentUserPreset());
}

TEST_F (EditorTest, ClosingWritesNothingBack)
{
    processor->loadFactoryPreset (10);
    auto& e = openEditor(); // delivers whatever the constructor posted
    juce::ignoreUnused (e);
    // The snapshot is taken after opening, so only closing and the messages it leaves are under
    // test.
    const auto before = processor->captureCurrentSettings();
    closeEditor();
    // This delivers anything the destructor posted before the second snapshot is taken.
    pumpMessages();
    const auto after = processor->captureCurrentSettings();
    expectSameSettings (after, before);
}
