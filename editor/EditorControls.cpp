/*
 * Connects the editor's knobs, buttons and combo boxes to the processor and keeps them showing its
 * settings. A single table from knobBindings pairs each knob and label with a range, an optional
 * skew midpoint and a getter/setter pair. setUpKnobs styles and loads the knobs from that table,
 * and syncControlsFromProcessor walks it again to refresh them. Button callbacks write a setting
 * and then call an update method that re-reads the processor, so the lit state comes from the
 * stored value rather than from the click. Every refresh uses dontSendNotification, so showing a
 * value never writes it back.
 */
#include "editor/OmbrelAudioProcessorEditor.h"

using P = OmbrelAudioProcessor;

// Returns a fresh table on each call. After the label text come the range's low end, high end and
// step, then a skew midpoint (0 leaves the knob linear, see setUpKnobs), then the processor's
// getter and setter as member pointers. A knob added here is set up and refreshed by
// syncControlsFromProcessor with no other change.
std::vector<OmbrelAudioProcessorEditor::KnobBinding> OmbrelAudioProcessorEditor::knobBindings()
{
    // Cutoff and N.Filter are the only entries with a positive midpoint. Their 1000 and 2000 land
    // at half travel of the 20 to 20000 ranges, which gives the low frequencies most of the knob's
    // sweep.
    return {
        { &osc1PitchSlider, &osc1PitchLabel, "Pitch", -24.0, 24.0, 0.1, 0.0, &P::getOsc1Pitch, &P::setOsc1Pitch },
        { &osc2DetuneSlider, &osc2DetuneLabel, "OSC2 Detune", -12.0, 12.0, 0.1, 0.0, &P::getOsc2Detune, &P::setOsc2Detune },
        { &oscMixSlider, &oscMixLabel, "OSC Mix", 0.0, 1.0, 0.01, 0.0, &P::getOscMix, &P::setOscMix },
        { &glideSlider, &glideLabel, "Glide", 0.0, 2.0, 0.01, 0.0, &P::getGlideTime, &P::setGlideTime },
        { &pulseWidthSlider, &pulseWidthLabel, "PW", 0.05, 0.95, 0.01, 0.0, &P::getPulseWidth, &P::setPulseWidth },
        { &unisonSpreadSlider, &unisonSpreadLabel, "Spread", 0.0, 30.0, 0.01, 0.0, &P::getUnisonSpread, &P::setUnisonSpread },
        // The attack knob reaches down to 0.001; the setting stops at 0.003.
        { &attackSlider, &attackLabel, "Attack", 0.001, 5.0, 0.001, 0.0, &P::getAttack, &P::setAttack },
        { &decaySlider, &decayLabel, "Decay", 0.0, 5.0, 0.001, 0.0, &P::getDecay, &P::setDecay },
        { &sustainSlider, &sustainLabel, "Sustain", 0.0, 1.0, 0.01, 0.0, &P::getSustain, &P::setSustain },
        { &releaseSlider, &releaseLabel, "Release", 0.02, 5.0, 0.001, 0.0, &P::getRelease, &P::setRelease },
        { &cutoffSlider, &cutoffLabel, "Cutoff", 20.0, 20000.0, 1.0, 1000.0, &P::getCutoff, &P::setCutoff },
        { &resonanceSlider, &resonanceLabel, "Resonance", 0.01, 2.0, 0.01, 0.0, &P::getResonance, &P::setResonance },
        { &filterEnvSlider, &filterEnvLabel, "Filter Env", 0.0, 1.0, 0.01, 0.0, &P::getFilterEnvAmount, &P::setFilterEnvAmount },
        { &keyTrackSlider, &keyTrackLabel, "Key Track", 0.0, 1.0, 0.01, 0.0, &P::getFilterKeyTrack, &P::setFilterKeyTrack },
        { &driveSlider, &driveLabel, "Drive", 0.0, 5.0, 0.01, 0.0, &P::getFilterDrive, &P::setFilterDrive },
        { &whiteNoiseSlider, &whiteNoiseLabel, "White", 0.0, 1.0, 0.01, 0.0, &P::getWhiteNoiseMix, &P::setWhiteNoiseMix },
        { &pinkNoiseSlider, &pinkNoiseLabel, "Pink", 0.0, 1.0, 0.01, 0.0, &P::getPinkNoiseMix, &P::setPinkNoiseMix },
        { &noiseColorSlider, &noiseColorLabel, "Color", 0.0, 1.0, 0.01, 0.0, &P::getNoiseColor, &P::setNoiseColor },
        { &noiseFilterSlider, &noiseFilterLabel, "N.Filter", 20.0, 20000.0, 1.0, 2000.0, &P::getNoiseFilterCutoff, &P::setNoiseFilterCutoff },
        { &lfo1RateSlider, &lfo1RateLabel, "LFO1 Rate", 0.0, 20.0, 0.01, 0.0, &P::getLfoRate, &P::setLfoRate },
        { &lfo1DepthSlider, &lfo1DepthLabel, "LFO1 Depth", 0.0, 1.0, 0.01, 0.0, &P::getLfoDepth, &P::setLfoDepth },
        { &lfo2RateSlider, &lfo2RateLabel, "LFO2 Rate", 0.0, 20.0, 0.01, 0.0, &P::getLfo2Rate, &P::setLfo2Rate },
        { &lfo2DepthSlider, &lfo2DepthLabel, "LFO2 Depth", 0.0, 1.0, 0.01, 0.0, &P::getLfo2Depth, &P::setLfo2Depth },
        { &velocityToAmpSlider, &velocityToAmpLabel, "Vel Amp", 0.0, 1.0, 0.01, 0.0, &P::getVelocityToAmp, &P::setVelocityToAmp },
        { &velocityToFilterSlider, &velocityToFilterLabel, "Vel Filter", 0.0, 1.0, 0.01, 0.0, &P::getVelocityToFilter, &P::setVelocityToFilter },
        { &gainSlider, &gainLabel, "Gain", 0.0, 2.0, 0.01, 0.0, &P::getGain, &P::setGain },
        { &chorusRateSlider, &chorusRateLabel, "Rate", 0.01, 10.0, 0.01, 0.0, &P::getChorusRate, &P::setChorusRate },
        { &chorusDepthSlider, &chorusDepthLabel, "Depth", 0.0, 1.0, 0.01, 0.0, &P::getChorusDepth, &P::setChorusDepth },
        { &chorusMixSlider, &chorusMixLabel, "Mix", 0.0, 1.0, 0.01, 0.0, &P::getChorusMix, &P::setChorusMix },
        { &delayTimeSlider, &delayTimeLabel, "Time", 0.01, 1.5, 0.01, 0.0, &P::getDelayTime, &P::setDelayTime },
        { &delayFeedbackSlider, &delayFeedbackLabel, "Feedback", 0.0, 0.95, 0.01, 0.0, &P::getDelayFeedback, &P::setDelayFeedback },
        { &delayMixSlider, &delayMixLabel, "Mix", 0.0, 1.0, 0.01, 0.0, &P::getDelayMix, &P::setDelayMix },
        { &reverbSizeSlider, &reverbSizeLabel, "Size", 0.0, 1.0, 0.01, 0.0, &P::getReverbSize, &P::setReverbSize },
        { &reverbDampSlider, &reverbDampLabel, "Damp", 0.0, 1.0, 0.01, 0.0, &P::getReverbDamp, &P::setReverbDamp },
        { &reverbMixSlider, &reverbMixLabel, "Mix", 0.0, 1.0, 0.01, 0.0, &P::getReverbMix, &P::setReverbMix },
    };
}

void OmbrelAudioProcessorEditor::setUpKnobs()
{
    for (const auto& k : knobBindings())
    {
        // k.knob points at a member of this editor, so this reference and the callback that
        // captures it stay valid as long as the editor does.
        auto& knob = *k.knob;
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
        knob.setVelocityBasedMode (false);
        // With velocity mode off, a drag of 600 pixels sweeps the whole range, whatever its size.
        knob.setMouseDragSensitivity (600);

        // The knob shows its setting without a notification: opening the window writes
        // nothing, and a setting off the knob's grid (shown at the nearest step) stays
        // as stored until the knob is moved. A notification left pending here would
        // also write the old value over a host restore that came before it arrived.
        knob.setRange (k.low, k.high, k.step);
        // Only a positive midpoint skews the knob; entries with 0 stay linear.
        if (k.skewMidPoint > 0.0)
            knob.setSkewFactorFromMidPoint (k.skewMidPoint);
        // The getter is called through the member pointer, and its float is widened to the
        // slider's double.
        knob.setValue ((double) (audioProcessor.*k.get)(), juce::dontSendNotification);
        // The setter pointer is copied into the callback because k belongs to the temporary table,
        // which is gone once the loop ends. Each move of the knob narrows its value back to float
        // and writes it.
        knob.onValueChange = [&processor = audioProcessor, &knob, set = k.set] { (processor.*set) ((float) knob.getValue()); };

        k.label->setText (k.labelText, juce::dontSendNotification);
    }

    // These two labels have no knob, so the table never sets them; placeEffectSwitches places them
    // under the delay and reverb switches.
    delayLabel.setText ("Delay", juce::dontSendNotification);
    reverbLabel.setText ("Reverb", juce::dontSendNotification);
}

void OmbrelAudioProcessorEditor::setUpButtons()
{
    // Each button flips its own state on a click before onClick runs. The callbacks below then
    // write the processor and let an update method overwrite that flipped state.
    auto toggles = [] (juce::TextButton& button, std::function<void()> onClick)
    {
        button.setClickingTogglesState (true);
        button.onClick = std::move (onClick);
    };

    // Waveform rows: a radio group by hand (the click flips the button, the group
    // update then lights exactly the one that matches the setting).
    juce::TextButton* osc1[] = { &osc1SineButton, &osc1SquareButton, &osc1TriangleButton, &osc1SawButton, &osc1PulseButton };
    juce::TextButton* osc2[] = { &osc2SineButton, &osc2SquareButton, &osc2TriangleButton, &osc2SawButton, &osc2PulseButton };
    // Index i is both the button's position and the wave type written. The row order sine, square,
    // triangle, saw, pulse must therefore match the processor's numbering and the rows in
    // updateOsc1WaveButtons and updateOsc2WaveButtons.
    for (int i = 0; i < 5; ++i)
    {
        // Clicking the lit button unlights it, but the setting is unchanged, so the update lights
        // it again.
        toggles (*osc1[i], [this, i] { audioProcessor.setWaveType (i); updateOsc1WaveButtons(); });
        toggles (*osc2[i], [this, i] { audioProcessor.setOsc2WaveType (i); updateOsc2WaveButtons(); });
    }

    // LFO targets: each button flips one bit of the mask.
    juce::TextButton* lfo1[] = { &lfo1PitchButton, &lfo1PwmButton, &lfo1CutoffButton, &lfo1ResoButton };
    juce::TextButton* lfo2[] = { &lfo2PitchButton, &lfo2PwmButton, &lfo2CutoffButton, &lfo2ResoButton };
    for (int i = 0; i < 4; ++i)
    {
        // Bit i belongs to row button i: pitch 1, PWM 2, cutoff 4, reso 8. This is the same
        // decoding as updateLfo1TargetButtons and updateLfo2TargetButtons.
        const int bit = 1 << i;
        toggles (*lfo1[i], [this, bit]
        {
            // From mask 5 (pitch and cutoff), clicking cutoff writes 5 ^ 4 = 1, leaving only pitch
            // on.
            audioProcessor.setLfoTarget (audioProcessor.getLfoTarget() ^ bit);
            updateLfo1TargetButtons();
            repaint();
        });
        toggles (*lfo2[i], [this, bit]
        {
            audioProcessor.setLfo2Target (audioProcessor.getLfo2Target() ^ bit);
            updateLfo2TargetButtons();
            repaint();
        });
    }

    // A switch of one on/off setting: the click stores the button's state, and the
    // button then shows the setting.
    auto settingSwitch = [this, &toggles] (juce::TextButton& button, void (P::*set) (bool),
                                           bool (P::*get)() const noexcept)
    {
        // The callback keeps the editor and button as pointers and the member pointers by value,
        // so it needs none of this function's locals. The flipped state is the value written, and
        // the getter then decides what the button shows.
        toggles (button, [editor = this, switchButton = &button, set, get]
        {
            auto& synth = editor->audioProcessor;
            (synth.*set) (switchButton->getToggleState());
            switchButton->setToggleState ((synth.*get)(), juce::dontSendNotification);
            editor->repaint();
        });
    };

    // The mono switch is relit by updateMonoButton inside updateButtonGroups, not by
    // updateSwitchButtons.
    settingSwitch (monoButton, &P::setMonoMode, &P::getMonoMode);
    settingSwitch (pwmButton, &P::setPwmEnabled, &P::getPwmEnabled);

    juce::TextButton* modes[] = { &lpButton, &bpButton, &hpButton };
    // i is the filter mode written: 0 for LP, 1 for BP, 2 for HP, matching
    // updateFilterModeButtons.
    for (int i = 0; i < 3; ++i)
        toggles (*modes[i], [this, i]
        {
            audioProcessor.setFilterMode (i); // retunes the voice filters
            updateFilterModeButtons();
            repaint();
        });

    // A model change alters which mode and slope buttons are enabled and lit, so all three groups
    // are refreshed, not only the model pair.
    auto modelChanged = [this]
    {
        updateFilterModelButtons();
        updateFilterModeButtons();
        updateFilterSlopeButtons();
        repaint();
    };
    toggles (svfButton, [this, modelChanged]
    {
        // Choosing SVF keeps the stored mode, which is LP if the ladder button was pressed before.
        audioProcessor.setFilterModel (0);
        modelChanged();
    });
    toggles (ladderButton, [this, modelChanged]
    {
        // The ladder is a low-pass filter only.
        audioProcessor.setFilterModel (1);
        // The mode is overwritten rather than kept, so going back to SVF later starts in low-pass.
        audioProcessor.setFilterMode (0); // retunes the voice filters
        modelChanged();
    });

    juce::TextButton* slopes[] = { &slope12Button, &slope24Button };
    // Index 0 and 1 are the slope values written, matching updateFilterSlopeButtons; with the
    // ladder model that update also disables these buttons.
    for (int i = 0; i < 2; ++i)
        toggles (*slopes[i], [this, i]
        {
            audioProcessor.setFilterSlope (i); // retunes the voice filters
            updateFilterSlopeButtons();
            repaint();
        });

    settingSwitch (bypassButton, &P::setFilterBypass, &P::getFilterBypass);
    settingSwitch (delayOnButton, &P::setDelayEnabled, &P::getDelayEnabled);
    settingSwitch (reverbOnButton, &P::setReverbEnabled, &P::getReverbEnabled); // updates the effects
    settingSwitch (chorusOnButton, &P::setChorusEnabled, &P::getChorusEnabled); // updates the effects
}

void OmbrelAudioProcessorEditor::setUpComboBoxes()
{
    for (auto* box : { &lfo1WaveBox, &lfo2WaveBox })
    {
        // IDs start at 1 because a JUCE combo box reserves 0 for no selection. The six names get
        // IDs 1 to 6, and the LFO waveform is the ID minus 1.
        int id = 1;
        for (auto* text : { "Sine", "Square", "Triangle", "Ramp Up", "Ramp Down", "Random" })
            box->addItem (text, id++);
    }
    // The voice count is its own ID, 1 to 4, with no offset.
    for (int i = 1; i <= 4; ++i)
        unisonVoicesBox.addItem (juce::String (i), i);

    // The selection is loaded before any onChange is assigned and without notification, so opening
    // the editor writes nothing.
    updateComboBoxes();

    lfo1WaveBox.onChange = [this] { audioProcessor.setLfoWaveform (lfo1WaveBox.getSelectedId() - 1); };
    lfo2WaveBox.onChange = [this] { audioProcessor.setLfo2Waveform (lfo2WaveBox.getSelectedId() - 1); };
    unisonVoicesBox.onChange = [this] { audioProcessor.setUnisonVoices (unisonVoicesBox.getSelectedId()); };
}

//==============================================================================
void OmbrelAudioProcessorEditor::syncControlsFromProcessor()
{
    // Re-reads every knob through the same table as setUpKnobs, then every box and button. Nothing
    // here sends a notification, so refreshing never writes a setting.
    for (const auto& k : knobBindings())
        k.knob->setValue ((double) (audioProcessor.*k.get)(), juce::dontSendNotification);

    updateComboBoxes();
    updateSwitchButtons();
    updateButtonGroups();
    updateDeleteButton();

    selectCurrentPreset();
    repaint();
}

//==============================================================================
namespace
{
// Sets a button's lit state without notification, so no onClick fires and lighting a button never
// writes a setting.
void light (juce::Button& button, bool lit)
{
    button.setToggleState (lit, juce::dontSendNotification);
}
} // namespace

void OmbrelAudioProcessorEditor::updateComboBoxes()
{
    // Processor waveforms count from 0, so 1 is added to reach the item IDs set up in
    // setUpComboBoxes.
    lfo1WaveBox.setSelectedId (audioProcessor.getLfoWaveform() + 1, juce::dontSendNotification);
    lfo2WaveBox.setSelectedId (audioProcessor.getLfo2Waveform() + 1, juce::dontSendNotification);
    unisonVoicesBox.setSelectedId (audioProcessor.getUnisonVoices(), juce::dontSendNotification);
}

// Mono is not refreshed here; updateButtonGroups lights it through updateMonoButton.
void OmbrelAudioProcessorEditor::updateSwitchButtons()
{
    pwmButton.setToggleState (audioProcessor.getPwmEnabled(), juce::dontSendNotification);
    bypassButton.setToggleState (audioProcessor.getFilterBypass(), juce::dontSendNotification);
    chorusOnButton.setToggleState (audioProcessor.getChorusEnabled(), juce::dontSendNotification);
    delayOnButton.setToggleState (audioProcessor.getDelayEnabled(), juce::dontSendNotification);
    reverbOnButton.setToggleState (audioProcessor.getReverbEnabled(), juce::dontSendNotification);
}

void OmbrelAudioProcessorEditor::updateButtonGroups()
{
    // Each update reads its setting from the processor, not from other buttons, so the order of
    // these calls does not matter.
    updateOsc1WaveButtons();
    updateLfo1TargetButtons();
    updateLfo2TargetButtons();
    updateMonoButton();
    updateOsc2WaveButtons();
    updateFilterModeButtons();
    updateFilterModelButtons();
    updateFilterSlopeButtons();
}

void OmbrelAudioProcessorEditor::updateOsc1WaveButtons()
{
    const int wave = audioProcessor.getWaveType();
    juce::TextButton* row[] = { &osc1SineButton, &osc1SquareButton, &osc1TriangleButton, &osc1SawButton, &osc1PulseButton };
    // A wave number outside 0 to 4 lights no button.
    for (int i = 0; i < 5; ++i)
        light (*row[i], wave == i);
}

void OmbrelAudioProcessorEditor::updateOsc2WaveButtons()
{
    const int wave = audioProcessor.getOsc2WaveType();
    juce::TextButton* row[] = { &osc2SineButton, &osc2SquareButton, &osc2TriangleButton, &osc2SawButton, &osc2PulseButton };
    for (int i = 0; i < 5; ++i)
        light (*row[i], wave == i);
}

void OmbrelAudioProcessorEditor::updateLfo1TargetButtons()
{
    const int mask = audioProcessor.getLfoTarget();
    juce::TextButton* row[] = { &lfo1PitchButton, &lfo1PwmButton, &lfo1CutoffButton, &lfo1ResoButton };
    // Bit i lights row button i, so mask 6 lights PWM and cutoff.
    for (int i = 0; i < 4; ++i)
        light (*row[i], (mask & (1 << i)) != 0);
}

void OmbrelAudioProcessorEditor::updateLfo2TargetButtons()
{
    const int mask = audioProcessor.getLfo2Target();
    juce::TextButton* row[] = { &lfo2PitchButton, &lfo2PwmButton, &lfo2CutoffButton, &lfo2ResoButton };
    for (int i = 0; i < 4; ++i)
        light (*row[i], (mask & (1 << i)) != 0);
}

void OmbrelAudioProcessorEditor::updateMonoButton()
{
    light (monoButton, audioProcessor.getMonoMode());
}

void OmbrelAudioProcessorEditor::updateFilterModeButtons()
{
    // With the ladder model, BP and HP are disabled and LP is lit whatever mode is stored. With
    // SVF, only the button matching the mode is lit, and a mode outside 0 to 2 lights none.
    const bool ladder = audioProcessor.getFilterModel() == 1;
    const int mode = audioProcessor.getFilterMode();
    lpButton.setEnabled (true);
    bpButton.setEnabled (! ladder);
    hpButton.setEnabled (! ladder);
    light (lpButton, ladder || mode == 0);
    light (bpButton, ! ladder && mode == 1);
    light (hpButton, ! ladder && mode == 2);
}

void OmbrelAudioProcessorEditor::updateFilterModelButtons()
{
    const int model = audioProcessor.getFilterModel();
    // A model other than 0 or 1 lights neither button.
    light (svfButton, model == 0);
    light (ladderButton, model == 1);
}

void OmbrelAudioProcessorEditor::updateFilterSlopeButtons()
{
    const bool ladder = audioProcessor.getFilterModel() == 1;
    const int slope = audioProcessor.getFilterSlope();
    // With the ladder, both slope buttons are disabled and unlit, so no slope is shown.
    slope12Button.setEnabled (! ladder);
    slope24Button.setEnabled (! ladder);
    light (slope12Button, ! ladder && slope == 0);
    light (slope24Button, ! ladder && slope == 1);
}

void OmbrelAudioProcessorEditor::updateDeleteButton()
{
    // The button is greyed out while the current preset is a factory one, so factory presets
    // cannot be deleted from here.
    deleteButton.setEnabled (! audioProcessor.isCurrentPresetFactory());
}
