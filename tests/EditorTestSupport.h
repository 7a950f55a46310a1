#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <memory>
#include <string>

#include "editor/OmbrelAudioProcessorEditor.h"
#include "tools/MessagePump.h"

// White-box access to the editor's members and private operations for the tests.
struct OmbrelEditorTestAccess
{
    using E = OmbrelAudioProcessorEditor;

#define OMBREL_EDITOR_MEMBER(name) \
    static auto& name (E& e) { return e.name; }
    OMBREL_EDITOR_MEMBER (osc1SineButton)
    OMBREL_EDITOR_MEMBER (osc1SquareButton)
    OMBREL_EDITOR_MEMBER (osc1TriangleButton)
    OMBREL_EDITOR_MEMBER (osc1SawButton)
    OMBREL_EDITOR_MEMBER (osc1PulseButton)
    OMBREL_EDITOR_MEMBER (pulseWidthSlider)
    OMBREL_EDITOR_MEMBER (pulseWidthLabel)
    OMBREL_EDITOR_MEMBER (gainSlider)
    OMBREL_EDITOR_MEMBER (attackSlider)
    OMBREL_EDITOR_MEMBER (decaySlider)
    OMBREL_EDITOR_MEMBER (sustainSlider)
    OMBREL_EDITOR_MEMBER (releaseSlider)
    OMBREL_EDITOR_MEMBER (cutoffSlider)
    OMBREL_EDITOR_MEMBER (resonanceSlider)
    OMBREL_EDITOR_MEMBER (gainLabel)
    OMBREL_EDITOR_MEMBER (attackLabel)
    OMBREL_EDITOR_MEMBER (decayLabel)
    OMBREL_EDITOR_MEMBER (sustainLabel)
    OMBREL_EDITOR_MEMBER (releaseLabel)
    OMBREL_EDITOR_MEMBER (cutoffLabel)
    OMBREL_EDITOR_MEMBER (resonanceLabel)
    OMBREL_EDITOR_MEMBER (lfo1RateSlider)
    OMBREL_EDITOR_MEMBER (lfo1DepthSlider)
    OMBREL_EDITOR_MEMBER (lfo1RateLabel)
    OMBREL_EDITOR_MEMBER (lfo1DepthLabel)
    OMBREL_EDITOR_MEMBER (lfo2RateSlider)
    OMBREL_EDITOR_MEMBER (lfo2DepthSlider)
    OMBREL_EDITOR_MEMBER (lfo2RateLabel)
    OMBREL_EDITOR_MEMBER (lfo2DepthLabel)
    OMBREL_EDITOR_MEMBER (velocityToAmpSlider)
    OMBREL_EDITOR_MEMBER (velocityToFilterSlider)
    OMBREL_EDITOR_MEMBER (velocityToAmpLabel)
    OMBREL_EDITOR_MEMBER (velocityToFilterLabel)
    OMBREL_EDITOR_MEMBER (lfo1PitchButton)
    OMBREL_EDITOR_MEMBER (lfo1PwmButton)
    OMBREL_EDITOR_MEMBER (lfo1CutoffButton)
    OMBREL_EDITOR_MEMBER (lfo1ResoButton)
    OMBREL_EDITOR_MEMBER (lfo2PitchButton)
    OMBREL_EDITOR_MEMBER (lfo2PwmButton)
    OMBREL_EDITOR_MEMBER (lfo2CutoffButton)
    OMBREL_EDITOR_MEMBER (lfo2ResoButton)
    OMBREL_EDITOR_MEMBER (filterEnvSlider)
    OMBREL_EDITOR_MEMBER (filterEnvLabel)
    OMBREL_EDITOR_MEMBER (oscMixSlider)
    OMBREL_EDITOR_MEMBER (osc2DetuneSlider)
    OMBREL_EDITOR_MEMBER (oscMixLabel)
    OMBREL_EDITOR_MEMBER (osc2DetuneLabel)
    OMBREL_EDITOR_MEMBER (glideSlider)
    OMBREL_EDITOR_MEMBER (glideLabel)
    OMBREL_EDITOR_MEMBER (monoButton)
    OMBREL_EDITOR_MEMBER (presetBox)
    OMBREL_EDITOR_MEMBER (saveButton)
    OMBREL_EDITOR_MEMBER (importButton)
    OMBREL_EDITOR_MEMBER (resetButton)
    OMBREL_EDITOR_MEMBER (deleteButton)
    OMBREL_EDITOR_MEMBER (aboutButton)
    OMBREL_EDITOR_MEMBER (osc2SineButton)
    OMBREL_EDITOR_MEMBER (osc2SquareButton)
    OMBREL_EDITOR_MEMBER (osc2TriangleButton)
    OMBREL_EDITOR_MEMBER (osc2SawButton)
    OMBREL_EDITOR_MEMBER (osc2PulseButton)
    OMBREL_EDITOR_MEMBER (lfo1WaveBox)
    OMBREL_EDITOR_MEMBER (lfo2WaveBox)
    OMBREL_EDITOR_MEMBER (lpButton)
    OMBREL_EDITOR_MEMBER (bpButton)
    OMBREL_EDITOR_MEMBER (hpButton)
    OMBREL_EDITOR_MEMBER (svfButton)
    OMBREL_EDITOR_MEMBER (ladderButton)
    OMBREL_EDITOR_MEMBER (slope12Button)
    OMBREL_EDITOR_MEMBER (slope24Button)
    OMBREL_EDITOR_MEMBER (bypassButton)
    OMBREL_EDITOR_MEMBER (keyTrackSlider)
    OMBREL_EDITOR_MEMBER (keyTrackLabel)
    OMBREL_EDITOR_MEMBER (driveSlider)
    OMBREL_EDITOR_MEMBER (driveLabel)
    OMBREL_EDITOR_MEMBER (osc1PitchSlider)
    OMBREL_EDITOR_MEMBER (osc1PitchLabel)
    OMBREL_EDITOR_MEMBER (pwmButton)
    OMBREL_EDITOR_MEMBER (whiteNoiseSlider)
    OMBREL_EDITOR_MEMBER (pinkNoiseSlider)
    OMBREL_EDITOR_MEMBER (noiseColorSlider)
    OMBREL_EDITOR_MEMBER (noiseFilterSlider)
    OMBREL_EDITOR_MEMBER (whiteNoiseLabel)
    OMBREL_EDITOR_MEMBER (pinkNoiseLabel)
    OMBREL_EDITOR_MEMBER (noiseColorLabel)
    OMBREL_EDITOR_MEMBER (noiseFilterLabel)
    OMBREL_EDITOR_MEMBER (chorusOnButton)
    OMBREL_EDITOR_MEMBER (chorusRateSlider)
    OMBREL_EDITOR_MEMBER (chorusDepthSlider)
    OMBREL_EDITOR_MEMBER (chorusMixSlider)
    OMBREL_EDITOR_MEMBER (chorusRateLabel)
    OMBREL_EDITOR_MEMBER (chorusDepthLabel)
    OMBREL_EDITOR_MEMBER (chorusMixLabel)
    OMBREL_EDITOR_MEMBER (delayOnButton)
    OMBREL_EDITOR_MEMBER (delayLabel)
    OMBREL_EDITOR_MEMBER (delayTimeSlider)
    OMBREL_EDITOR_MEMBER (delayFeedbackSlider)
    OMBREL_EDITOR_MEMBER (delayMixSlider)
    OMBREL_EDITOR_MEMBER (delayTimeLabel)
    OMBREL_EDITOR_MEMBER (delayFeedbackLabel)
    OMBREL_EDITOR_MEMBER (delayMixLabel)
    OMBREL_EDITOR_MEMBER (reverbOnButton)
    OMBREL_EDITOR_MEMBER (reverbLabel)
    OMBREL_EDITOR_MEMBER (reverbSizeSlider)
    OMBREL_EDITOR_MEMBER (reverbDampSlider)
    OMBREL_EDITOR_MEMBER (reverbMixSlider)
    OMBREL_EDITOR_MEMBER (reverbSizeLabel)
    OMBREL_EDITOR_MEMBER (reverbDampLabel)
    OMBREL_EDITOR_MEMBER (reverbMixLabel)
    OMBREL_EDITOR_MEMBER (filterDisplay)
    OMBREL_EDITOR_MEMBER (noteDisplay)
    OMBREL_EDITOR_MEMBER (adsrDisplay)
    OMBREL_EDITOR_MEMBER (lfoDisplay)
    OMBREL_EDITOR_MEMBER (outputScope)
    OMBREL_EDITOR_MEMBER (unisonSpreadSlider)
    OMBREL_EDITOR_MEMBER (unisonSpreadLabel)
    OMBREL_EDITOR_MEMBER (unisonVoicesBox)
    OMBREL_EDITOR_MEMBER (aboutOverlay)
    OMBREL_EDITOR_MEMBER (aboutVisible)
    OMBREL_EDITOR_MEMBER (sectionBounds)
    OMBREL_EDITOR_MEMBER (lookAndFeel)
#undef OMBREL_EDITOR_MEMBER

    static juce::Timer& timer (E& e) { return e; }
    static void timerCallback (E& e) { e.timerCallback(); }
    static void syncControlsFromProcessor (E& e) { e.syncControlsFromProcessor(); }
    static auto knobBindings (E& e) { return e.knobBindings(); }
    static auto computeSectionBounds (E& e) { return e.computeSectionBounds(); }
    static void refreshPresetList (E& e) { e.refreshPresetList(); }
    static void selectCurrentPreset (E& e) { e.selectCurrentPreset(); }
    static void hideAboutOverlay (E& e) { e.hideAboutOverlay(); }
    static auto distributeByWeights (int total, const std::vector<int>& weights, int gap)
    {
        return E::distributeByWeights (total, weights, gap);
    }
    static auto& presetDialogs (E& e) { return e.presetDialogs; }
    static void paintUncached (E& e, juce::Graphics& g) { e.paintUncached (g); }
    static const juce::Image& paintingLayer (E& e) { return e.paintingCache.layer.getImage(); }
    static bool paintingLayerHoldsKnobScales (E& e) { return e.paintingCache.holdsKnobScales; }
    static void aboutButtonClicked (E& e) { e.aboutButtonClicked(); }
    static juce::uint32 statusLightStates (E& e) { return e.statusLightStates(); }

    // A live display's own timer tick, its paint with every layer drawn directly (as a
    // context that takes no blit gets it), and its fixed underlay.
    template <typename Display>
    static void displayTick (Display& d) { d.timerCallback(); }
    template <typename Display>
    static void paintDirectly (Display& d, juce::Graphics& g) { d.paintLayers (g, false); }
    template <typename Display>
    static const juce::Image& displayUnderlay (Display& d) { return d.picture.getUnderlay(); }

    // One refresh period of the window: the editor's tick, and the displays' own
    // timers when theirs are due (33 ms and 50 ms against the tick's 16 ms: every
    // second and every third tick). `tick` counts from 0.
    static void refreshPeriod (E& e, int tick)
    {
        e.timerCallback();
        if (tick % 2 == 1)
        {
            displayTick (e.filterDisplay);
            displayTick (e.lfoDisplay);
        }
        if (tick % 3 == 2)
        {
            displayTick (e.noteDisplay);
            displayTick (e.adsrDisplay);
        }
    }
};

// Collects the areas a component and its children ask to repaint, as the window's
// peer does, so that a test or benchmark can paint just those. The component owns
// the recorder once it is attached (JUCE's cached image slot) and must be visible
// for repaints to reach it.
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    static RepaintRecorder& attachTo (juce::Component& c)
    {
        auto* recorder = new RepaintRecorder (c);
        c.setCachedComponentImage (recorder);
        return *recorder;
    }

    // The areas asked for since the last call, in the component's coordinates.
    juce::RectangleList<int> take()
    {
        auto taken = areas;
        areas.clear();
        taken.clipTo (component.getLocalBounds());
        return taken;
    }

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        areas.add (component.getLocalBounds());
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return false;
    }
    void releaseResources() override {}

private:
    explicit RepaintRecorder (juce::Component& c) : component (c) {}

    juce::Component& component;
    juce::RectangleList<int> areas;
};

// Paints a region of a component as the window's peer does: the region's pixels of
// `target` (which holds the component's pixel `targetOrigin` at its top left) are
// cleared, then the component and its children paint with the region as the clip.
inline void paintRegion (juce::Component& component, const juce::RectangleList<int>& region, juce::Image& target,
                         juce::Point<int> targetOrigin = {})
{
    if (region.isEmpty())
        return;
    juce::RectangleList<int> clip (region);
    clip.offsetAll (-targetOrigin.getX(), -targetOrigin.getY());
    for (const auto& r : clip)
        target.clear (r);

    juce::LowLevelGraphicsSoftwareRenderer context (target, -targetOrigin, clip);
    juce::Graphics g (context);
    component.paintEntireComponent (g, true);
}

// A button clicked as a user clicks it: the click arrives through the message loop.
inline void click (juce::Button& button)
{
    button.triggerClick();
    pumpMessages();
}

// The first differing pixel of two images, or an empty text when they are equal.
inline std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return "sizes differ";
    auto describe = [] (juce::Colour c) { return c.toDisplayString (true).toStdString(); };
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    std::string first;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
            {
                if (count++ == 0)
                    first = "at " + std::to_string (x) + "," + std::to_string (y) + ": " + describe (da.getPixelColour (x, y))
                          + " vs " + describe (db.getPixelColour (x, y));
            }
    return count == 0 ? std::string() : std::to_string (count) + " pixels differ, first " + first;
}

// The pixel that holds the point at the given angle (0 at twelve o'clock, clockwise) and
// distance from (cx, cy).
inline juce::Point<int> pixelAt (float cx, float cy, float angle, float distance)
{
    return { (int) std::floor (cx + distance * std::sin (angle)), (int) std::floor (cy - distance * std::cos (angle)) };
}

// A processor with its editor opened the way a host opens it; the editor is closed the
// way JUCE's VST3 client closes it.
class EditorTest : public ::testing::Test
{
protected:
    using A = OmbrelEditorTestAccess;

    void SetUp() override { processor = std::make_unique<OmbrelAudioProcessor>(); }

    void TearDown() override
    {
        closeEditor();
        processor.reset();
    }

    // Opens the editor and delivers what its constructor posted (the knobs' first
    // values), as the message loop of a host would.
    OmbrelAudioProcessorEditor& openEditor (bool deliverMessages = true)
    {
        editor = dynamic_cast<OmbrelAudioProcessorEditor*> (processor->createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        if (deliverMessages)
            pumpMessages();
        return *editor;
    }

    void closeEditor()
    {
        if (editor != nullptr)
        {
            processor->editorBeingDeleted (editor);
            delete editor;
            editor = nullptr;
        }
    }

    std::unique_ptr<OmbrelAudioProcessor> processor;
    OmbrelAudioProcessorEditor* editor = nullptr;
};
