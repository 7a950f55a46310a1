#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "editor/DeviceLayer.h"
#include "editor/LayeredPicture.h"
#include "editor/OutputScopeDisplay.h"
#include "editor/PresetDialogHost.h"
#include "editor/ShownState.h"
#include "processor/OmbrelAudioProcessor.h"

struct OmbrelEditorTestAccess; // white-box access for the tests and benchmarks

// The plug-in window: a knob, button or combo box for every sound setting but the
// chorus, live displays of the filter, the note, the amplitude envelope and the LFOs,
// a spectrum analyser of the output, the preset browser and an about card.
//
// The editor keeps no copy of any setting: each control mirrors one processor field,
// and its callback stores through the setting's setter (which clamps and runs the
// setting's update). Everything here runs on the message thread.
class OmbrelAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   private juce::Timer
{
public:
    static constexpr int designWidth = 2060;
    static constexpr int designHeight = 680;
    static constexpr int minimumWidth = 1800;
    static constexpr int minimumHeight = 600;
    static constexpr int numSections = 26;

    explicit OmbrelAudioProcessorEditor (OmbrelAudioProcessor& p);
    ~OmbrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // The window's own drawing of buttons, combo boxes and knobs. Four knobs (named
    // "cutoff", "osc1Pitch", "pwm" and "reso") also draw a track and a modulation
    // marker at the position their "modVisual" property holds.
    class OmbrelLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox& box) override;
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

        // The scale at which a knob of the given area is drawn: its size against a
        // 72 x 64 knob, limited to 0.75..1.35.
        static float knobScale (float width, float height) noexcept;
    };

    //==============================================================================
    // The four live displays. Each reads the processor when it paints and, on a timer
    // of its own, repaints when what it draws from has changed since it was last
    // asked to; none reacts to the mouse. Each keeps the window under it with its
    // panel, grid and titles, and its frame, as layers drawn once per size
    // (LayeredPicture), and is opaque: its repaints leave the window's own paint out.
    class FilterDisplay : public juce::Component, private juce::Timer
    {
    public:
        FilterDisplay (OmbrelAudioProcessor& p, OmbrelAudioProcessorEditor& e);
        ~FilterDisplay() override;
        void paint (juce::Graphics& g) override;

        // What the display draws from: the curve's mode (0 low-pass, 1 band-pass, 2
        // high-pass), the set and the live cutoff on the frequency axis and the
        // resonance amount. Equal values draw equal pictures.
        struct Values
        {
            int mode = 0;
            float setPosition = 0.0f, livePosition = 0.0f, resonance = 0.0f;

            bool operator== (const Values& o) const noexcept
            {
                return mode == o.mode && setPosition == o.setPosition && livePosition == o.livePosition
                    && resonance == o.resonance;
            }
        };
        Values readValues() const noexcept;

        // The illustrated response for a cutoff position c (0..1 on the log axis) and
        // resonance amount r (0..1), in the plot (px, py, pw, ph).
        static juce::Path buildFilterResponsePath (int filterMode, float c, float r,
                                                   float px, float py, float pw, float ph);

        // Position of a frequency on the 20 Hz .. 20 kHz log axis (0..1, clamped) and
        // the resonance amount (0..1) that lifts the curve's peak.
        static float frequencyPosition (float hz) noexcept;
        static float resonanceAmount (float resonance) noexcept;

        // The plot inside a display of the given size (never a negative size).
        static juce::Rectangle<int> plotArea (int width, int height) noexcept;

    private:
        friend struct ::OmbrelEditorTestAccess;
        void timerCallback() override;
        void paintLayers (juce::Graphics& g, bool useLayers); // useLayers false: everything drawn directly
        OmbrelAudioProcessor& processor;
        OmbrelAudioProcessorEditor& editor;
        ShownState<Values> shown;
        LayeredPicture picture;
    };

    class NoteDisplay : public juce::Component, private juce::Timer
    {
    public:
        NoteDisplay (OmbrelAudioProcessor& p, OmbrelAudioProcessorEditor& e);
        ~NoteDisplay() override;
        void paint (juce::Graphics& g) override;

        // The two value rows ("NOTE: A4", "FREQ: 440.0 Hz", or "--" before any note).
        static juce::String noteText (int note);
        static juce::String frequencyText (float frequencyHz);

        // The last note (-1 for none) and its frequency (0 for none).
        struct Values
        {
            int note = -1;
            float frequency = 0.0f;

            bool operator== (const Values& o) const noexcept { return note == o.note && frequency == o.frequency; }
        };
        Values readValues() const noexcept;

    private:
        friend struct ::OmbrelEditorTestAccess;
        void timerCallback() override;
        void paintLayers (juce::Graphics& g, bool useLayers);
        OmbrelAudioProcessor& processor;
        OmbrelAudioProcessorEditor& editor;
        ShownState<Values> shown;
        LayeredPicture picture;
    };

    class AdsrDisplay : public juce::Component, private juce::Timer
    {
    public:
        AdsrDisplay (OmbrelAudioProcessor& p, OmbrelAudioProcessorEditor& e);
        ~AdsrDisplay() override;
        void paint (juce::Graphics& g) override;

        // The envelope's corners in the plot: start, attack peak, end of decay, end of
        // the sustain plateau (drawn 0.2 s long) and end of release.
        struct EnvelopeShape
        {
            juce::Point<float> start, peak, decayEnd, sustainEnd, releaseEnd;
        };
        static EnvelopeShape envelopeShape (float attack, float decay, float sustain, float release,
                                            juce::Rectangle<float> plot) noexcept;

        // Where the marker of the envelope display stage (0 idle .. 4 release) sits;
        // false for an idle envelope. A release starts where the released voice was.
        static bool envelopeMarker (const EnvelopeShape& shape, int stage, float progress, int releasedStage,
                                    float releasedProgress, juce::Point<float>& marker) noexcept;

        // The four times and the sustain level, and the marker's stage (0 for none),
        // progress, and the stage and progress the release began from; a value the
        // marker does not use in its stage is 0.
        struct Values
        {
            float attack = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
            int stage = 0;
            float progress = 0.0f;
            int releasedStage = 0;
            float releasedProgress = 0.0f;

            bool operator== (const Values& o) const noexcept
            {
                return attack == o.attack && decay == o.decay && sustain == o.sustain && release == o.release
                    && stage == o.stage && progress == o.progress && releasedStage == o.releasedStage
                    && releasedProgress == o.releasedProgress;
            }
        };
        Values readValues() const noexcept;

    private:
        friend struct ::OmbrelEditorTestAccess;
        void timerCallback() override;
        void paintLayers (juce::Graphics& g, bool useLayers);
        OmbrelAudioProcessor& processor;
        OmbrelAudioProcessorEditor& editor;
        ShownState<Values> shown;
        LayeredPicture picture;
    };

    class LfoDisplay : public juce::Component, private juce::Timer
    {
    public:
        LfoDisplay (OmbrelAudioProcessor& p, OmbrelAudioProcessorEditor& e);
        ~LfoDisplay() override;
        void paint (juce::Graphics& g) override;

        // One LFO's waveform over the plot (x0, y0, pw, ph), its current phase
        // (0..1) at the horizontal centre.
        static juce::Path buildLfoWaveformPath (int waveform, float phase, float value, float depth,
                                                float x0, float y0, float pw, float ph);

        // The plot below the title strip, shared with the envelope display.
        static juce::Rectangle<int> plotArea (int width, int height) noexcept;

        // Each LFO's waveform, phase (0..1), output and depth as its curve and dot
        // show them: with depth 0 all four are 0 (a flat line through the middle),
        // and the random waveform (5) has no phase.
        struct Values
        {
            struct Lfo
            {
                int waveform = 0;
                float phase = 0.0f, value = 0.0f, depth = 0.0f;

                bool operator== (const Lfo& o) const noexcept
                {
                    return waveform == o.waveform && phase == o.phase && value == o.value && depth == o.depth;
                }
            };
            Lfo lfo1, lfo2;

            bool operator== (const Values& o) const noexcept { return lfo1 == o.lfo1 && lfo2 == o.lfo2; }
        };
        Values readValues() const noexcept;

    private:
        friend struct ::OmbrelEditorTestAccess;
        void timerCallback() override;
        void paintLayers (juce::Graphics& g, bool useLayers);
        OmbrelAudioProcessor& processor;
        OmbrelAudioProcessorEditor& editor;
        ShownState<Values> shown;
        LayeredPicture picture;
    };

    //==============================================================================
    // The about card, shown over the whole window by the "About" button.
    class AboutOverlay : public juce::Component
    {
    public:
        explicit AboutOverlay (OmbrelAudioProcessorEditor& e);
        ~AboutOverlay() override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        OmbrelAudioProcessorEditor& editor;
        juce::TextButton closeButton { "Close" };
    };

private:
    friend struct OmbrelEditorTestAccess;

    // The refresh tick and its steps: each repaints only what changed.
    void timerCallback() override;
    unsigned int shownStateRestores = 0; // the processor's restore count the controls show

    void refreshModulationMarkers();
    void drainScopeIntoAnalyser();
    void refreshStatusLights();

    //==============================================================================
    // Controls and callbacks.
    void setUpKnobs();
    void setUpButtons();
    void setUpComboBoxes();
    void syncControlsFromProcessor();
    void updateComboBoxes();
    void updateSwitchButtons(); // "PWM", "Bypass" and the effects' "On" buttons
    void updateButtonGroups();  // every group update below
    void updateOsc1WaveButtons();
    void updateOsc2WaveButtons();
    void updateLfo1TargetButtons();
    void updateLfo2TargetButtons();
    void updateMonoButton();
    void updateFilterModeButtons();
    void updateFilterModelButtons();
    void updateFilterSlopeButtons();
    void updateDeleteButton();

    // One knob of a sound setting: its label, range, step, skew and the setting's
    // getter and setter (the setter clamps and runs the setting's update).
    struct KnobBinding
    {
        juce::Slider* knob;
        juce::Label* label;
        const char* labelText;
        double low, high, step;
        double skewMidPoint; // 0: no skew
        float (OmbrelAudioProcessor::*get)() const noexcept;
        void (OmbrelAudioProcessor::*set) (float);
    };
    std::vector<KnobBinding> knobBindings();

    //==============================================================================
    // Layout: a function of the window size alone.
    std::array<juce::Rectangle<int>, numSections> computeSectionBounds() const;
    static std::vector<int> distributeByWeights (int total, const std::vector<int>& weights, int gap);
    using KnobAndLabel = std::pair<juce::Slider*, juce::Label*>;
    void placeSliderWithLabel (juce::Rectangle<int> area, juce::Slider& knob, juce::Label& label,
                               int x, int knobWidth, int knobHeight);
    void layoutSliderRow (juce::Rectangle<int> area, std::initializer_list<KnobAndLabel> pairs,
                          int knobWidth, int knobHeight, int leastGap, int greatestGap);
    void layoutThreeSliderRow (juce::Rectangle<int> section, std::initializer_list<KnobAndLabel> pairs);
    static void fitPanelHeightToContent (juce::Rectangle<int>& section,
                                         const std::vector<juce::Rectangle<int>>& content);
    static void equalisePanelHeights (std::initializer_list<juce::Rectangle<int>*> sections);
    using KnobAndLabelBounds = std::pair<juce::Rectangle<int>, juce::Rectangle<int>>;
    KnobAndLabelBounds knobAndLabelBounds (int x, int knobTop, int knobWidth, int knobHeight) const;
    std::array<KnobAndLabelBounds, 3> threeSliderRowBounds (juce::Rectangle<int> section) const;
    juce::Rectangle<int> contentArea (juce::Rectangle<int> section, int padY) const;
    void placePanels (const std::array<juce::Rectangle<int>, numSections>& table);
    void placeFilterRun (juce::Rectangle<int> section);
    void placeEffectSwitches (juce::Rectangle<int> section);
    float scaleFactorX() const noexcept;
    float scaleFactorY() const noexcept;
    float uniformScale() const noexcept;
    int scaleX (float v) const noexcept;
    int scaleY (float v) const noexcept;
    int scaledButtonWidth (float v) const noexcept;
    int scaledButtonHeight (float v) const noexcept;
    int scaledSliderWidth (float v) const noexcept;
    int scaledSliderHeight() const noexcept;
    int scaledLabelHeight() const noexcept;
    float scaledFontSize (float k, float lo, float hi) const noexcept;

    //==============================================================================
    // Painting. What depends on the window's geometry alone (background, texture,
    // header, panels and knob scales) is drawn once per geometry into `paintingCache`
    // and blitted by `paint`; the glows and LEDs, which follow the processor's
    // settings, and the "PWM" toggle's sync run at every paint, each light only where
    // the paint's clip reaches it. `paintUncached` draws the same picture directly.

    static constexpr int numScaledKnobs = 35;
    static constexpr int numStatusLights = 18;
    // The window's size, the section table, the knobs' and the lit buttons' bounds.
    static constexpr int numGeometryInputs = 1 + numSections + numScaledKnobs + numStatusLights;
    using PaintingGeometry = std::array<juce::Rectangle<int>, numGeometryInputs>;

    void paintUncached (juce::Graphics& g);
    void updatePaintingLayer (float scale); // for the current geometry, at `scale` device pixels per pixel
    void paintBackdrop (juce::Graphics& g, const juce::Component& display); // `g` at the display's origin
    void paintGeometryLayer (juce::Graphics& g, bool withKnobScales) const;
    void paintBackground (juce::Graphics& g) const;
    void paintHeader (juce::Graphics& g) const;
    void paintPanels (juce::Graphics& g) const;
    void paintStatusLights (juce::Graphics& g);
    void paintKnobScales (juce::Graphics& g) const;
    void syncPwmToggleFromProcessor();
    PaintingGeometry currentPaintingGeometry() const;
    bool knobScalesClearOfStatusLights() const;
    template <typename Visitor> void forEachScaledKnob (Visitor&& visit) const;
    template <typename Visitor> void forEachStatusLight (Visitor&& visit) const;

    // Bit i is set when status light i (in drawing order) is lit by the settings.
    juce::uint32 statusLightStates() const;
    void repaintStatusLights (juce::uint32 which);

    struct PaintingCache
    {
        DeviceLayer layer;            // the geometry layer
        bool holdsKnobScales = false;
        PaintingGeometry geometry {}; // what `layer` was drawn from
    };
    PaintingCache paintingCache;

    // The lights the refresh tick last asked the window to show, and the lights a
    // paint has drawn otherwise since (in part of the window, perhaps).
    juce::uint32 shownStatusLights = 0, mixedStatusLights = 0;

    void drawSectionPanel (juce::Graphics& g, juce::Rectangle<int> section, const juce::String& title) const;
    void drawPanelScrews (juce::Graphics& g, juce::Rectangle<int> section) const;
    void drawScrew (juce::Graphics& g, float x, float y) const;
    void drawActiveGlow (juce::Graphics& g, const juce::Component& button, bool lit, juce::Colour colour) const;
    void drawKnobScale (juce::Graphics& g, juce::Rectangle<int> knobBounds) const;

    // The frame every live display draws last, in its accent colour.
    void drawDisplayFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float alpha) const;

    //==============================================================================
    // About card.
    void aboutButtonClicked();
    void setMainControlsVisible (bool visible);
    void hideAboutOverlay();

    //==============================================================================
    // Preset selector. Items carry 1000 + the index of a factory preset and 2000 + the
    // index of a user preset; headings and the separator carry 0.
    static constexpr int factoryPresetIdBase = 1000;
    static constexpr int userPresetIdBase = 2000;
    void refreshPresetList();
    void selectCurrentPreset();
    int currentPresetItemId() const; // 0 when the current preset has no item
    void presetChosen(); // the selector's change handler
    void resetClicked();

    //==============================================================================
    // Preset dialogs. Each dialog's result goes to the operation named after it; the
    // callbacks reach the editor through a safe pointer and do nothing once it is gone.
    void saveClicked();
    void importClicked();
    void deleteClicked();
    void saveDialogClosed (int result, const juce::String& nameText, const juce::String& categoryText);
    void overwriteAnswered (int result, const juce::String& name, const juce::String& category);
    void saveUserPreset (const juce::String& name, const juce::String& category); // reports a failure
    void bankFileChosen (juce::File file, const Preset& record);
    void importFileChosen (const juce::File& file);
    void importPresetBank (const juce::File& bankFile);
    void deleteAnswered (int result);
    void refreshAfterPresetChange();

    // Shows the dialogs, choosers and message boxes, and closes those still open when
    // the editor goes.
    std::unique_ptr<ombrel::PresetDialogHost> presetDialogs = std::make_unique<ombrel::JucePresetDialogHost>();

    //==============================================================================
    // Members, in declaration order.
    OmbrelAudioProcessor& audioProcessor;
    OmbrelLookAndFeel lookAndFeel;

    juce::TextButton osc1SineButton { "Sine" }, osc1SquareButton { "Square" }, osc1TriangleButton { "Triangle" },
        osc1SawButton { "Saw" }, osc1PulseButton { "Pulse" };

    juce::Slider pulseWidthSlider;
    juce::Label pulseWidthLabel;

    juce::Slider gainSlider, attackSlider, decaySlider, sustainSlider, releaseSlider, cutoffSlider, resonanceSlider;
    juce::Label gainLabel, attackLabel, decayLabel, sustainLabel, releaseLabel, cutoffLabel, resonanceLabel;

    juce::Slider lfo1RateSlider, lfo1DepthSlider;
    juce::Label lfo1RateLabel, lfo1DepthLabel;
    juce::Slider lfo2RateSlider, lfo2DepthSlider;
    juce::Label lfo2RateLabel, lfo2DepthLabel;

    juce::Slider velocityToAmpSlider, velocityToFilterSlider;
    juce::Label velocityToAmpLabel, velocityToFilterLabel;

    juce::TextButton lfo1PitchButton { "Pitch" }, lfo1PwmButton { "PWM" }, lfo1CutoffButton { "Cutoff" },
        lfo1ResoButton { "Reso" };
    juce::TextButton lfo2PitchButton { "Pitch" }, lfo2PwmButton { "PWM" }, lfo2CutoffButton { "Cutoff" },
        lfo2ResoButton { "Reso" };

    juce::Slider filterEnvSlider;
    juce::Label filterEnvLabel;

    juce::Slider oscMixSlider, osc2DetuneSlider;
    juce::Label oscMixLabel, osc2DetuneLabel;

    juce::Slider glideSlider;
    juce::Label glideLabel;

    juce::TextButton monoButton { "Mono" };

    juce::ComboBox presetBox;
    juce::TextButton saveButton { "Save" }, importButton { "Import" }, resetButton { "Reset" },
        deleteButton { "Delete" };

    std::unique_ptr<AboutOverlay> aboutOverlay;
    bool aboutVisible = false;
    juce::TextButton aboutButton { "About" };

    juce::TextButton osc2SineButton { "Sine" }, osc2SquareButton { "Square" }, osc2TriangleButton { "Triangle" },
        osc2SawButton { "Saw" }, osc2PulseButton { "Pulse" };

    juce::ComboBox lfo1WaveBox, lfo2WaveBox;

    juce::TextButton lpButton { "LP" }, bpButton { "BP" }, hpButton { "HP" }, svfButton { "SVF" },
        ladderButton { "Ladder" }, slope12Button { "12 dB" }, slope24Button { "24 dB" }, bypassButton { "Bypass" };

    juce::Slider keyTrackSlider;
    juce::Label keyTrackLabel;

    juce::Slider driveSlider;
    juce::Label driveLabel;

    juce::Slider osc1PitchSlider;
    juce::Label osc1PitchLabel;

    juce::TextButton pwmButton { "PWM" };

    juce::Slider whiteNoiseSlider, pinkNoiseSlider, noiseColorSlider, noiseFilterSlider;
    juce::Label whiteNoiseLabel, pinkNoiseLabel, noiseColorLabel, noiseFilterLabel;

    // The chorus controls exist but get no place in the window: presets alone set the
    // chorus.
    juce::TextButton chorusOnButton { "On" };
    juce::Slider chorusRateSlider, chorusDepthSlider, chorusMixSlider;
    juce::Label chorusRateLabel, chorusDepthLabel, chorusMixLabel;

    juce::TextButton delayOnButton { "On" };
    juce::Label delayLabel;
    juce::Slider delayTimeSlider, delayFeedbackSlider, delayMixSlider;
    juce::Label delayTimeLabel, delayFeedbackLabel, delayMixLabel;

    juce::TextButton reverbOnButton { "On" };
    juce::Label reverbLabel;
    juce::Slider reverbSizeSlider, reverbDampSlider, reverbMixSlider;
    juce::Label reverbSizeLabel, reverbDampLabel, reverbMixLabel;

    FilterDisplay filterDisplay { audioProcessor, *this };
    NoteDisplay noteDisplay { audioProcessor, *this };
    AdsrDisplay adsrDisplay { audioProcessor, *this };
    LfoDisplay lfoDisplay { audioProcessor, *this };

    OutputScopeDisplay outputScope;

    juce::Slider unisonSpreadSlider;
    juce::Label unisonSpreadLabel;
    juce::ComboBox unisonVoicesBox;

    std::array<juce::Rectangle<int>, numSections> sectionBounds {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelAudioProcessorEditor)
};
