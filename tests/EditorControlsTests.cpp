/*
 * Tests that moving, clicking or selecting a control writes its processor setting through the
 * setter's clamp and update, and that opening the editor or syncing it from the processor writes
 * nothing. knobCases holds one row per knob with its accessors, range, grid and getter. snapToKnob
 * computes the grid value a knob shows for a stored setting, so the tests can predict both what a
 * knob displays and what its setter stores. Controls are driven with sendNotificationSync or the
 * fixture's click so that their handlers run before the next check. Where derived audio state is
 * compared, prepareToPlay at 48 kHz comes first, and OmbrelProcessorTestAccess reads voices, the
 * noise filter and reverb parameters.
 */
#include "tests/EditorTestSupport.h"
#include "tests/PresetComparison.h"
#include "tests/ProcessorTestAccess.h"

#include <cmath>
#include <functional>

// Every control edits its setting through the setting's clamp and update; the window
// can be synchronised from the processor without writing anything back.

namespace
{
using A = OmbrelEditorTestAccess;
using E = OmbrelAudioProcessorEditor;
using P = OmbrelAudioProcessor;
using PA = OmbrelProcessorTestAccess;

// One row per knob. knob and label are plain function pointers to A's accessors, so a row is tied
// to an editor only when it is called. low, high and step are the slider's range and interval, and
// skewMidPoint is the value at half the knob's travel, with 0 meaning a linear knob. settingLow
// and settingHigh are the limits the setter clamps to, and these can be narrower than the knob's
// range.
struct KnobCase
{
    juce::Slider& (*knob) (E&);
    juce::Label& (*label) (E&);
    const char* labelText;
    double low, high, step, skewMidPoint;
    // A pointer to a const noexcept getter, called as (processor.get()->*k.get)().
    float (P::*get)() const noexcept;
    float settingLow, settingHigh;
};

// The knobs of the window, with the ranges the user sees and the setting's own limits.
const KnobCase knobCases[] = {
    { A::osc1PitchSlider, A::osc1PitchLabel, "Pitch", -24, 24, 0.1, 0, &P::getOsc1Pitch, -24, 24 },
    { A::osc2DetuneSlider, A::osc2DetuneLabel, "OSC2 Detune", -12, 12, 0.1, 0, &P::getOsc2Detune, -12, 12 },
    { A::oscMixSlider, A::oscMixLabel, "OSC Mix", 0, 1, 0.01, 0, &P::getOscMix, 0, 1 },
    { A::glideSlider, A::glideLabel, "Glide", 0, 2, 0.01, 0, &P::getGlideTime, 0, 2 },
    { A::pulseWidthSlider, A::pulseWidthLabel, "PW", 0.05, 0.95, 0.01, 0, &P::getPulseWidth, 0.05f, 0.95f },
    { A::unisonSpreadSlider, A::unisonSpreadLabel, "Spread", 0, 30, 0.01, 0, &P::getUnisonSpread, 0, 30 },
    { A::attackSlider, A::attackLabel, "Attack", 0.001, 5, 0.001, 0, &P::getAttack, 0.003f, 5 },
    { A::decaySlider, A::decayLabel, "Decay", 0, 5, 0.001, 0, &P::getDecay, 0, 5 },
    { A::sustainSlider, A::sustainLabel, "Sustain", 0, 1, 0.01, 0, &P::getSustain, 0, 1 },
    { A::releaseSlider, A::releaseLabel, "Release", 0.02, 5, 0.001, 0, &P::getRelease, 0.02f, 5 },
    { A::cutoffSlider, A::cutoffLabel, "Cutoff", 20, 20000, 1, 1000, &P::getCutoff, 20, 20000 },
    { A::resonanceSlider, A::resonanceLabel, "Resonance", 0.01, 2, 0.01, 0, &P::getResonance, 0.01f, 2 },
    { A::filterEnvSlider, A::filterEnvLabel, "Filter Env", 0, 1, 0.01, 0, &P::getFilterEnvAmount, 0, 1 },
    { A::keyTrackSlider, A::keyTrackLabel, "Key Track", 0, 1, 0.01, 0, &P::getFilterKeyTrack, 0, 1 },
    { A::driveSlider, A::driveLabel, "Drive", 0, 5, 0.01, 0, &P::getFilterDrive, 0, 5 },
    { A::whiteNoiseSlider, A::whiteNoiseLabel, "White", 0, 1, 0.01, 0, &P::getWhiteNoiseMix, 0, 1 },
    { A::pinkNoiseSlider, A::pinkNoiseLabel, "Pink", 0, 1, 0.01, 0, &P::getPinkNoiseMix, 0, 1 },
    { A::noiseColorSlider, A::noiseColorLabel, "Color", 0, 1, 0.01, 0, &P::getNoiseColor, 0, 1 },
    { A::noiseFilterSlider, A::noiseFilterLabel, "N.Filter", 20, 20000, 1, 2000, &P::getNoiseFilterCutoff, 20, 20000 },
    { A::lfo1RateSlider, A::lfo1RateLabel, "LFO1 Rate", 0, 20, 0.01, 0, &P::getLfoRate, 0, 20 },
    { A::lfo1DepthSlider, A::lfo1DepthLabel, "LFO1 Depth", 0, 1, 0.01, 0, &P::getLfoDepth, 0, 1 },
    { A::lfo2RateSlider, A::lfo2RateLabel, "LFO2 Rate", 0, 20, 0.01, 0, &P::getLfo2Rate, 0, 20 },
    { A::lfo2DepthSlider, A::lfo2DepthLabel, "LFO2 Depth", 0, 1, 0.01, 0, &P::getLfo2Depth, 0, 1 },
    { A::velocityToAmpSlider, A::velocityToAmpLabel, "Vel Amp", 0, 1, 0.01, 0, &P::getVelocityToAmp, 0, 1 },
    { A::velocityToFilterSlider, A::velocityToFilterLabel, "Vel Filter", 0, 1, 0.01, 0, &P::getVelocityToFilter, 0, 1 },
    { A::gainSlider, A::gainLabel, "Gain", 0, 2, 0.01, 0, &P::getGain, 0, 2 },
    { A::chorusRateSlider, A::chorusRateLabel, "Rate", 0.01, 10, 0.01, 0, &P::getChorusRate, 0.01f, 10 },
    { A::chorusDepthSlider, A::chorusDepthLabel, "Depth", 0, 1, 0.01, 0, &P::getChorusDepth, 0, 1 },
    { A::chorusMixSlider, A::chorusMixLabel, "Mix", 0, 1, 0.01, 0, &P::getChorusMix, 0, 1 },
    { A::delayTimeSlider, A::delayTimeLabel, "Time", 0.01, 1.5, 0.01, 0, &P::getDelayTime, 0.01f, 1.5f },
    { A::delayFeedbackSlider, A::delayFeedbackLabel, "Feedback", 0, 0.95, 0.01, 0, &P::getDelayFeedback, 0, 0.95f },
    { A::delayMixSlider, A::delayMixLabel, "Mix", 0, 1, 0.01, 0, &P::getDelayMix, 0, 1 },
    { A::reverbSizeSlider, A::reverbSizeLabel, "Size", 0, 1, 0.01, 0, &P::getReverbSize, 0, 1 },
    { A::reverbDampSlider, A::reverbDampLabel, "Damp", 0, 1, 0.01, 0, &P::getReverbDamp, 0, 1 },
    { A::reverbMixSlider, A::reverbMixLabel, "Mix", 0, 1, 0.01, 0, &P::getReverbMix, 0, 1 },
};

// The knob's grid: the range's minimum plus a whole number of steps, half-way going up.
double snapToKnob (const KnobCase& k, double v)
{
    // The +0.5 before floor rounds halves up. For cutoff (low 20, step 1), 99.6 gives 79.6 + 0.5 =
    // 80.1, which floors to 80, so 100.
    const double snapped = k.low + k.step * std::floor ((v - k.low) / k.step + 0.5);
    // jlimit keeps a value beyond either end on the range, so a setting above high shows as high.
    return juce::jlimit (k.low, k.high, snapped);
}
} // namespace

TEST_F (EditorTest, EveryKnobHasItsRangeValueAndSetting)
{
    processor->loadFactoryPreset (42); // a sound far from the constructor values
    auto& e = openEditor();

    for (const auto& k : knobCases)
    {
        auto& knob = k.knob (e);
        SCOPED_TRACE (k.labelText);
        // The label is found through the same row, so a knob paired with the wrong label fails
        // here.
        EXPECT_EQ (k.label (e).getText(), k.labelText);
        EXPECT_DOUBLE_EQ (knob.getMinimum(), k.low);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), k.high);
        EXPECT_DOUBLE_EQ (knob.getInterval(), k.step);
        // For cutoff, half the knob's travel lands on 1000 Hz, and for the noise filter on 2000
        // Hz. Every other row is linear.
        if (k.skewMidPoint > 0)
            EXPECT_NEAR (knob.proportionOfLengthToValue (0.5), k.skewMidPoint, 1e-6);
        else
            EXPECT_DOUBLE_EQ (knob.getSkewFactor(), 1.0);

        // The knob shows the setting on its grid.
        EXPECT_NEAR (knob.getValue(), snapToKnob (k, (double) (processor.get()->*k.get)()), 1e-9);

        // Moving the knob stores its value through the setting's clamp.
        for (double v : { k.high, k.low, snapToKnob (k, k.low + (k.high - k.low) * 0.37) })
        {
            // sendNotificationSync runs the knob's handler before setValue returns, so the setting
            // can be read at once.
            knob.setValue (v, juce::sendNotificationSync);
            // In this table only attack has a knob minimum (0.001) below its setting minimum
            // (0.003), so for every other row this equals the knob value. For cutoff the third
            // value is 20 + 19980 x 0.37 = 7412.6, which snaps to 7413.
            EXPECT_FLOAT_EQ ((processor.get()->*k.get)(), juce::jlimit (k.settingLow, k.settingHigh, (float) v));
        }
    }

    // The attack knob goes lower than the setting.
    A::attackSlider (e).setValue (0.001, juce::sendNotificationSync);
    // The knob keeps the 0.001 it was set to; only the stored setting is raised.
    EXPECT_DOUBLE_EQ (A::attackSlider (e).getValue(), 0.001);
    EXPECT_FLOAT_EQ (processor->getAttack(), 0.003f);
}

TEST_F (EditorTest, KnobsRunTheirSettingsUpdate)
{
    auto& e = openEditor();
    // The LFO checks below divide by this 48 kHz rate.
    processor->prepareToPlay (48000.0, 256);
    auto& voice = PA::voice (*processor, 0);

    // A sounding voice, so that its oscillator increments are in use.
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 69, 1.0f), 0);
    processor->processBlock (buffer, midi);
    // Note 69 at velocity 1 on the first sample; the assert checks that it landed on voice 0.
    ASSERT_TRUE (voice.active);
    // This is the baseline for the pitch case: +12 semitones must double it, since 2^(12/12) = 2.
    const double increment = voice.osc1Increment[0];
    ASSERT_GT (increment, 0.0);

    // Each case pairs a knob and value with a check of the derived state that the setting's update
    // should refresh.
    struct Case
    {
        const char* name;
        juce::Slider& (*knob) (E&);
        double value;
        std::function<bool()> updated;
    };
    // The LFO increments are radians per sample: 7.5 Hz gives 7.5 x 2π / 48000, about 0.000982.
    const Case cases[] = {
        { "envelopes", A::attackSlider, 1.25, [&] { return voice.ampEnvelopeParameters.attack == 1.25f; } },
        { "filters (cutoff)", A::cutoffSlider, 3456, [&] { return voice.filter1.getCutoffFrequency() == 3456.0f; } },
        { "filters (resonance)", A::resonanceSlider, 1.5, [&] { return voice.filter1.getResonance() == 1.5f; } },
        { "increments", A::osc1PitchSlider, 12, [&] { return std::abs (voice.osc1Increment[0] - 2.0 * increment) < 1e-9 * increment; } },
        { "LFO 1 increment", A::lfo1RateSlider, 7.5, [&] { return std::abs (processor->getLfoPhaseIncrement() - 7.5 * juce::MathConstants<double>::twoPi / 48000.0) < 1e-12; } },
        { "LFO 2 increment", A::lfo2RateSlider, 0.5, [&] { return std::abs (processor->getLfo2PhaseIncrement() - 0.5 * juce::MathConstants<double>::twoPi / 48000.0) < 1e-12; } },
        { "noise filter", A::noiseFilterSlider, 555, [&] { return PA::noiseFilter (*processor).getCutoffFrequency() == 555.0f; } },
        { "effects", A::reverbDampSlider, 0.83, [&] { return PA::reverbParameters (*processor).damping == 0.83f; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Checked false first, so a value already in place cannot pass without the knob's handler
        // running.
        EXPECT_FALSE (c.updated());
        c.knob (e).setValue (c.value, juce::sendNotificationSync);
        EXPECT_TRUE (c.updated());
    }
}

TEST_F (EditorTest, OpeningTheWindowWritesNothing)
{
    // Settings off their knobs' grids stay as stored: the knob shows the nearest step,
    // and nothing (not even a notification delivered later) writes it back.
    processor->prepareToPlay (48000.0, 256);
    // Each value lies off its knob's grid, so a knob writing back what it shows would change the
    // stored setting.
    processor->setLfoRate (4.373f);
    processor->setCutoff (99.6f);
    processor->setVelocityToAmp (0.004f);
    processor->setChorusRate (0.356f);
    processor->setAttack (0.0034f);
    const auto before = processor->captureCurrentSettings();
    // Derived values are recorded too, since a setter's update recomputes them.
    const double lfoIncrement = processor->getLfoPhaseIncrement();
    const float filterCutoff = PA::voice (*processor, 0).filter1.getCutoffFrequency();

    // What the constructor queued, a refresh tick, and what that queued.
    auto& e = openEditor (false);
    pumpMessages();
    // This runs one refresh tick directly instead of waiting for the 16 ms timer.
    A::timerCallback (e);
    pumpMessages();
    expectSameSettings (processor->captureCurrentSettings(), before);
    EXPECT_EQ (processor->getLfoPhaseIncrement(), lfoIncrement);
    EXPECT_EQ (PA::voice (*processor, 0).filter1.getCutoffFrequency(), filterCutoff);

    // LFO rate 4.373 gives 437.3 + 0.5, which floors to 437, so 4.37. Velocity 0.004 gives 0.4 +
    // 0.5, which floors to 0, so 0. Chorus rate 0.356 from low 0.01 gives 34.6 + 0.5, which floors
    // to 35, so 0.36. Attack 0.0034 from low 0.001 gives 2.4 + 0.5, which floors to 2, so 0.003.
    const std::pair<juce::Slider&, double> shown[] {
        { A::lfo1RateSlider (e), 4.37 },   { A::cutoffSlider (e), 100.0 }, { A::velocityToAmpSlider (e), 0.0 },
        { A::chorusRateSlider (e), 0.36 }, { A::attackSlider (e), 0.003 },
    };
    for (const auto& [knob, value] : shown)
        EXPECT_NEAR (knob.getValue(), value, 1e-9) << knob.getName();

    // Moving a knob writes its own setting, and only that one.
    A::lfo1RateSlider (e).setValue (6.5, juce::sendNotificationSync);
    // The other off-grid settings stay unsnapped, even though their knobs show grid values.
    auto expected = before;
    expected.lfoRate = 6.5f;
    expectSameSettings (processor->captureCurrentSettings(), expected);
}

TEST_F (EditorTest, SyncShowsTheProcessorWithoutWritingBack)
{
    auto& e = openEditor();
    processor->setLfoRate (4.373f);
    processor->setCutoff (99.6f);
    processor->setFilterModel (1);
    processor->setFilterMode (2);
    processor->setWaveType (4);
    processor->setOsc2WaveType (2);
    processor->setLfo2Target (10);
    processor->setMonoMode (true);
    processor->setLfo2Waveform (5);
    processor->setUnisonVoices (3);
    processor->setPwmEnabled (true);
    processor->setFilterBypass (true);
    processor->setDelayEnabled (true);
    processor->setReverbEnabled (true);

    // The sync runs with the editor already open, and the pump delivers anything it queued before
    // the checks.
    A::syncControlsFromProcessor (e);
    pumpMessages();

    EXPECT_NEAR (A::lfo1RateSlider (e).getValue(), 4.37, 1e-9);
    EXPECT_DOUBLE_EQ (A::cutoffSlider (e).getValue(), 100.0);
    EXPECT_FLOAT_EQ (processor->getLfoRate(), 4.373f);
    EXPECT_FLOAT_EQ (processor->getCutoff(), 99.6f);

    // Under the ladder only "LP" shows, whatever mode is stored.
    EXPECT_TRUE (A::lpButton (e).getToggleState());
    EXPECT_FALSE (A::hpButton (e).getToggleState());
    EXPECT_FALSE (A::hpButton (e).isEnabled());
    // The stored mode stays 2, the one that lights HP elsewhere; only the buttons show low-pass.
    EXPECT_EQ (processor->getFilterMode(), 2);

    // Wave type 4 is the fifth button, pulse, and osc 2 type 2 is triangle. LFO 2 target 10 is the
    // PWM bit (2) plus the resonance bit (8).
    EXPECT_TRUE (A::osc1PulseButton (e).getToggleState());
    EXPECT_TRUE (A::osc2TriangleButton (e).getToggleState());
    EXPECT_FALSE (A::osc2SineButton (e).getToggleState());
    EXPECT_FALSE (A::lfo2PitchButton (e).getToggleState());
    EXPECT_TRUE (A::lfo2PwmButton (e).getToggleState());
    EXPECT_FALSE (A::lfo2CutoffButton (e).getToggleState());
    EXPECT_TRUE (A::lfo2ResoButton (e).getToggleState());
    EXPECT_TRUE (A::monoButton (e).getToggleState());
    // Waveform 5 shows as id 6, and unison 3 shows as id 3.
    EXPECT_EQ (A::lfo2WaveBox (e).getSelectedId(), 6);
    EXPECT_EQ (A::unisonVoicesBox (e).getSelectedId(), 3);
    EXPECT_TRUE (A::pwmButton (e).getToggleState());
    EXPECT_TRUE (A::bypassButton (e).getToggleState());
    EXPECT_TRUE (A::delayOnButton (e).getToggleState());
    EXPECT_TRUE (A::reverbOnButton (e).getToggleState());
}

TEST_F (EditorTest, ButtonGroups)
{
    processor->setWaveType (3);
    processor->setLfoTarget (5);
    processor->setFilterMode (2);
    // Mode 2 lights HP and slope 1 lights the 24 dB button; these are the start states the clicks
    // below change.
    processor->setFilterSlope (1);
    auto& e = openEditor();

    // Waveform rows behave as radio groups.
    click (A::osc1SawButton (e));
    // Clicking the already lit saw button leaves it lit and the wave type at 3, because a radio
    // row cannot be turned off.
    EXPECT_TRUE (A::osc1SawButton (e).getToggleState());
    EXPECT_EQ (processor->getWaveType(), 3);
    click (A::osc1PulseButton (e));
    EXPECT_TRUE (A::osc1PulseButton (e).getToggleState());
    EXPECT_FALSE (A::osc1SawButton (e).getToggleState());
    EXPECT_EQ (processor->getWaveType(), 4);
    click (A::osc2SquareButton (e));
    EXPECT_EQ (processor->getOsc2WaveType(), 1);
    EXPECT_FALSE (A::osc2SineButton (e).getToggleState());

    // LFO targets flip one bit each.
    click (A::lfo1CutoffButton (e));
    // 5 minus the cutoff bit (4) leaves 1, and adding the resonance bit (8) then gives 9.
    EXPECT_EQ (processor->getLfoTarget(), 1);
    EXPECT_FALSE (A::lfo1CutoffButton (e).getToggleState());
    click (A::lfo1ResoButton (e));
    EXPECT_EQ (processor->getLfoTarget(), 9);
    EXPECT_TRUE (A::lfo1ResoButton (e).getToggleState());
    click (A::lfo2PwmButton (e));
    // LFO 2 ends at 2, the PWM bit alone.
    EXPECT_EQ (processor->getLfo2Target(), 2);

    // "Ladder" forces low-pass and disables what the ladder has not.
    EXPECT_TRUE (A::hpButton (e).getToggleState());
    click (A::ladderButton (e));
    EXPECT_EQ (processor->getFilterModel(), 1);
    // Choosing the ladder rewrites the stored mode to 0, unlike the sync test, where a mode stored
    // under the ladder is left alone.
    EXPECT_EQ (processor->getFilterMode(), 0);
    EXPECT_TRUE (A::lpButton (e).getToggleState());
    for (auto* b : { &A::bpButton (e), &A::hpButton (e), &A::slope12Button (e), &A::slope24Button (e), &A::svfButton (e) })
        EXPECT_FALSE (b->getToggleState()) << b->getButtonText();
    for (auto* b : { &A::bpButton (e), &A::hpButton (e), &A::slope12Button (e), &A::slope24Button (e) })
        EXPECT_FALSE (b->isEnabled()) << b->getButtonText();

    click (A::svfButton (e));
    EXPECT_EQ (processor->getFilterModel(), 0);
    for (auto* b : { &A::bpButton (e), &A::hpButton (e), &A::slope12Button (e), &A::slope24Button (e) })
        EXPECT_TRUE (b->isEnabled()) << b->getButtonText();
    // Back on SVF, the slope shown is still the stored 1 and the mode stays the low-pass the
    // ladder left.
    EXPECT_TRUE (A::slope24Button (e).getToggleState());
    EXPECT_TRUE (A::lpButton (e).getToggleState());
    EXPECT_TRUE (A::svfButton (e).getToggleState());

    click (A::bpButton (e));
    EXPECT_EQ (processor->getFilterMode(), 1);
    EXPECT_FALSE (A::lpButton (e).getToggleState());
    click (A::slope12Button (e));
    // Slope 0 is the 12 dB button, and the 24 dB button goes dark because the pair acts as a radio
    // group.
    EXPECT_EQ (processor->getFilterSlope(), 0);
    EXPECT_FALSE (A::slope24Button (e).getToggleState());
}

TEST_F (EditorTest, SwitchesAndComboBoxes)
{
    auto& e = openEditor();

    // Each row gives a switch's button accessor and the processor getter it sets.
    struct Case { const char* name; juce::TextButton& (*button) (E&); bool (P::*get)() const noexcept; };
    const Case switches[] = {
        { "Mono", A::monoButton, &P::getMonoMode },
        { "PWM", A::pwmButton, &P::getPwmEnabled },
        { "Bypass", A::bypassButton, &P::getFilterBypass },
        { "Delay", A::delayOnButton, &P::getDelayEnabled },
        { "Reverb", A::reverbOnButton, &P::getReverbEnabled },
    };
    for (const auto& c : switches)
    {
        SCOPED_TRACE (c.name);
        // Two clicks on a freshly opened editor: the first must turn the switch on and the second
        // off, so each switch has to start off.
        for (bool expected : { true, false })
        {
            click (c.button (e));
            EXPECT_EQ ((processor.get()->*c.get)(), expected);
            EXPECT_EQ (c.button (e).getToggleState(), expected);
        }
    }

    // The reverb switch hands the effect settings over.
    click (A::reverbOnButton (e));
    // A third click leaves reverb on, and a wetLevel of 1.0 in the reverb's parameters shows that
    // the settings reached the effect.
    EXPECT_TRUE (processor->getReverbEnabled());
    EXPECT_FLOAT_EQ (PA::reverbParameters (*processor).wetLevel, 1.0f);

    // Waveform combo ids are the waveform index plus one, so id 6 stores 5 and id 4 stores 3.
    // Unison ids equal the voice count.
    A::lfo2WaveBox (e).setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (processor->getLfo2Waveform(), 5);
    A::lfo1WaveBox (e).setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (processor->getLfoWaveform(), 3);
    A::unisonVoicesBox (e).setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (processor->getUnisonVoices(), 3);

    for (auto* box : { &A::lfo1WaveBox (e), &A::lfo2WaveBox (e) })
    {
        // Both LFO boxes list the same six waveforms, in this order, with ids 1 to 6.
        ASSERT_EQ (box->getNumItems(), 6);
        const char* texts[] = { "Sine", "Square", "Triangle", "Ramp Up", "Ramp Down", "Random" };
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ (box->getItemText (i), texts[i]);
            EXPECT_EQ (box->getItemId (i), i + 1);
        }
    }
    // There are four unison choices, and the last reads "4".
    ASSERT_EQ (A::unisonVoicesBox (e).getNumItems(), 4);
    EXPECT_EQ (A::unisonVoicesBox (e).getItemText (3), "4");
}
