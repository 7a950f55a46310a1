#include "editor/OmbrelAudioProcessorEditor.h"

#include "editor/EditorFonts.h"

namespace
{
constexpr juce::uint32 buttonColour = 0xFF343C44;
constexpr juce::uint32 buttonOnColour = 0xFF7E9AAE;
constexpr juce::uint32 buttonTextColour = 0xFFF2F4F5;
constexpr juce::uint32 hoverColour = 0xFF5A646E;
constexpr juce::uint32 restColour = 0xFF46505A;

void styleButton (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnColour));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (buttonTextColour));
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}

// Once the mouse has reached a button, its colour follows the hover state: lighter
// under the mouse, a little lighter than the initial colour at rest.
void attachHoverColour (juce::TextButton& button)
{
    button.onStateChange = [&button]
    {
        button.setColour (juce::TextButton::buttonColourId,
                          juce::Colour (button.isMouseOver (false) ? hoverColour : restColour));
    };
}
} // namespace

OmbrelAudioProcessorEditor::OmbrelAudioProcessorEditor (OmbrelAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    // The controls are set from the processor below: a restore before this point is
    // already shown.
    shownStateRestores = p.getStateRestoreCount();

    setSize (designWidth, designHeight);
    setResizable (true, true);
    if (auto* limits = getConstrainer())
    {
        limits->setSizeLimits (minimumWidth, minimumHeight, designWidth, designHeight);
        limits->setFixedAspectRatio ((double) designWidth / (double) designHeight);
    }
    startTimerHz (60);
    setLookAndFeel (&lookAndFeel);

    // Every text button gets the common colours, after the hover rule where it has one.
    auto addButton = [this] (juce::TextButton& button, bool hover)
    {
        addAndMakeVisible (button);
        if (hover)
            attachHoverColour (button);
        styleButton (button);
    };
    auto addAll = [this] (std::initializer_list<juce::Component*> components)
    {
        for (auto* c : components)
            addAndMakeVisible (c);
    };

    // Children in stacking order: a later child lies above an earlier one.
    for (auto* b : { &osc1SineButton, &osc1SquareButton, &osc1TriangleButton, &osc1SawButton, &osc1PulseButton })
        addButton (*b, true);
    addAll ({ &gainSlider, &attackSlider, &decaySlider, &sustainSlider, &releaseSlider, &cutoffSlider,
              &resonanceSlider, &gainLabel, &attackLabel, &decayLabel, &sustainLabel, &releaseLabel, &cutoffLabel,
              &resonanceLabel });
    addAll ({ &lfo1RateSlider, &lfo1DepthSlider, &lfo1RateLabel, &lfo1DepthLabel, &lfo2RateSlider, &lfo2DepthSlider,
              &lfo2RateLabel, &lfo2DepthLabel });
    addAll ({ &velocityToAmpSlider, &velocityToFilterSlider, &velocityToAmpLabel, &velocityToFilterLabel });
    for (auto* b : { &lfo1PitchButton, &lfo1PwmButton, &lfo1CutoffButton, &lfo1ResoButton })
        addButton (*b, false);
    for (auto* b : { &lfo2PitchButton, &lfo2PwmButton, &lfo2CutoffButton, &lfo2ResoButton })
        addButton (*b, true);
    addAll ({ &whiteNoiseSlider, &pinkNoiseSlider, &noiseColorSlider, &noiseFilterSlider, &whiteNoiseLabel,
              &pinkNoiseLabel, &noiseColorLabel, &noiseFilterLabel });
    addAll ({ &filterEnvSlider, &filterEnvLabel, &oscMixSlider, &osc2DetuneSlider, &oscMixLabel, &osc2DetuneLabel,
              &osc1PitchSlider, &osc1PitchLabel, &unisonSpreadSlider, &unisonSpreadLabel, &unisonVoicesBox,
              &pulseWidthSlider, &pulseWidthLabel });
    addButton (pwmButton, true);
    addAll ({ &glideSlider, &glideLabel, &presetBox });
    for (auto* b : { &saveButton, &importButton, &resetButton, &deleteButton, &aboutButton })
        addButton (*b, true);

    aboutButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF4E5C6C));
    aboutButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xFF607284));
    aboutButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFE4E8EC));
    aboutButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    aboutButton.setTooltip ("About Ombrel");
    aboutButton.onClick = [this] { aboutButtonClicked(); };
    aboutOverlay = std::make_unique<AboutOverlay> (*this);
    addAndMakeVisible (*aboutOverlay);
    aboutOverlay->setVisible (false);

    for (auto* b : { &osc2SineButton, &osc2SquareButton, &osc2TriangleButton, &osc2SawButton, &osc2PulseButton,
                     &lpButton, &bpButton, &hpButton, &svfButton, &ladderButton, &slope12Button, &slope24Button,
                     &bypassButton })
        addButton (*b, true);
    addAll ({ &filterDisplay, &noteDisplay, &adsrDisplay, &lfoDisplay, &outputScope });
    addButton (delayOnButton, true);
    addAll ({ &delayLabel, &delayTimeSlider, &delayFeedbackSlider, &delayMixSlider, &delayTimeLabel,
              &delayFeedbackLabel, &delayMixLabel });
    addButton (reverbOnButton, true);
    addAll ({ &reverbLabel, &reverbSizeSlider, &reverbDampSlider, &reverbMixSlider, &reverbSizeLabel,
              &reverbDampLabel, &reverbMixLabel });
    addAll ({ &keyTrackSlider, &keyTrackLabel, &lfo1WaveBox, &lfo2WaveBox, &driveSlider, &driveLabel });
    addButton (monoButton, false);

    // The chorus controls have no bounds, so they never show.
    addButton (chorusOnButton, true);
    addAll ({ &chorusRateSlider, &chorusDepthSlider, &chorusMixSlider, &chorusRateLabel, &chorusDepthLabel,
              &chorusMixLabel });

    setUpKnobs();
    setUpButtons();
    setUpComboBoxes();

    // Filling the selector before its handler is installed applies nothing.
    refreshPresetList();
    presetBox.onChange = [this] { presetChosen(); };
    saveButton.onClick = [this] { saveClicked(); };
    importButton.onClick = [this] { importClicked(); };
    resetButton.onClick = [this] { resetClicked(); };
    deleteButton.onClick = [this] { deleteClicked(); };

    cutoffSlider.setName ("cutoff");
    osc1PitchSlider.setName ("osc1Pitch");
    pulseWidthSlider.setName ("pwm");
    resonanceSlider.setName ("reso");
    unisonSpreadSlider.setName ("unisonSpread");

    presetBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF30383A));
    presetBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xFFF5F5EE));
    presetBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFF464646));
    presetBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFF5F5EE));

    // Label font from the window's size now (the design size), fixed from then on.
    const float labelHeight = scaledFontSize (11.5f, 9.5f, 14.0f);
    for (auto* label : { &pulseWidthLabel, &gainLabel, &attackLabel, &decayLabel, &sustainLabel, &releaseLabel,
                         &cutoffLabel, &resonanceLabel, &lfo1RateLabel, &lfo1DepthLabel, &lfo2RateLabel,
                         &lfo2DepthLabel, &velocityToAmpLabel, &velocityToFilterLabel, &filterEnvLabel, &oscMixLabel,
                         &osc2DetuneLabel, &glideLabel, &keyTrackLabel, &driveLabel, &osc1PitchLabel,
                         &whiteNoiseLabel, &pinkNoiseLabel, &noiseColorLabel, &noiseFilterLabel, &delayLabel,
                         &delayTimeLabel, &delayFeedbackLabel, &delayMixLabel, &reverbLabel, &reverbSizeLabel,
                         &reverbDampLabel, &reverbMixLabel, &unisonSpreadLabel })
    {
        label->setFont (ombrel::editorFont (labelHeight));
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colour (0xFF16181C));
    }

    // The window opens showing the sound as it is: the single switches follow their
    // settings from the start, not only after the first preset operation.
    updateButtonGroups();
    updateSwitchButtons();

    selectCurrentPreset();
    updateDeleteButton();

    // Lay out once more now that every child is set up (the first layout ran inside
    // setSize, before the about card existed).
    resized();
}

OmbrelAudioProcessorEditor::~OmbrelAudioProcessorEditor()
{
    setLookAndFeel (nullptr);
}
