// The window shows the sound and never changes it: opening it writes nothing, every
// knob shows its stored value, and after any host restore the controls and the
// preset box show the restored state, which nothing the window left pending undoes.
#include "tests/EditorTestSupport.h"
#include "tests/PresetComparison.h"

#include <string>
#include <thread>
#include <vector>

namespace
{
using P = OmbrelAudioProcessor;

juce::MemoryBlock stateOf (P& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restore (P& p, const juce::MemoryBlock& record)
{
    p.setStateInformation (record.getData(), (int) record.getSize());
}

int factoryIndexOf (const P& p, const juce::String& name, int occurrence = 0)
{
    const auto& bank = p.getFactoryPresets();
    for (size_t i = 0; i < bank.size(); ++i)
        if (bank[i].name == name && occurrence-- == 0)
            return (int) i;
    ADD_FAILURE() << "no factory preset " << name;
    return 0;
}

// What every control of a window shows, in the order of its children.
std::vector<std::string> controlsShown (juce::Component& window)
{
    std::vector<std::string> shown;
    for (int i = 0; i < window.getNumChildComponents(); ++i)
    {
        auto* child = window.getChildComponent (i);
        const auto name = std::to_string (i) + " ";
        if (auto* knob = dynamic_cast<juce::Slider*> (child))
            shown.push_back (name + "knob " + knob->getTextFromValue (knob->getValue()).toStdString());
        else if (auto* button = dynamic_cast<juce::Button*> (child))
            shown.push_back (name + button->getButtonText().toStdString() + (button->getToggleState() ? " lit" : " dark")
                             + (button->isEnabled() ? "" : " disabled"));
        else if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            shown.push_back (name + "box " + std::to_string (box->getSelectedId()) + " " + box->getText().toStdString());
    }
    return shown;
}

// A sound far from "Init" and from the sound it is restored over: the ladder, mono,
// both LFOs, noise, delay and reverb, the filter bypassed, settings off the knobs' grids.
juce::MemoryBlock distinctRecord (int presetIndex)
{
    P source;
    source.loadFactoryPreset (presetIndex);
    source.setCutoff (3333.3f);
    source.setLfoRate (0.083f);
    source.setAttack (1.2345f);
    source.setSustain (0.333f);
    source.setRelease (3.21f);
    source.setFilterDrive (2.5f);
    source.setFilterModel (1);
    source.setMonoMode (true);
    source.setWaveType (4);
    source.setOsc2WaveType (2);
    source.setLfo2Target (10);
    source.setLfo2Waveform (5);
    source.setUnisonVoices (3);
    source.setPwmEnabled (true);
    source.setFilterBypass (true);
    source.setDelayEnabled (true);
    source.setReverbEnabled (true);
    source.setReverbMix (0.4f);
    return stateOf (source);
}

// The settings a record restores, as a new instance holds them.
Preset settingsOf (const juce::MemoryBlock& record)
{
    P p;
    restore (p, record);
    return p.captureCurrentSettings();
}
} // namespace

TEST_F (EditorTest, EveryFactoryPresetOpensUnchangedAndShowsItsStoredValues)
{
    const auto count = (int) processor->getFactoryPresets().size();
    ASSERT_EQ (count, 225);

    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE (processor->getFactoryPresets()[(size_t) i].name);
        processor->loadFactoryPreset (i);
        const auto stored = processor->captureCurrentSettings();

        auto& e = openEditor();
        A::timerCallback (e); // the first refresh tick
        pumpMessages();
        expectSameSettings (processor->captureCurrentSettings(), stored);

        // Each knob's number is its setting's, to the decimals it shows.
        for (const auto& k : A::knobBindings (e))
            EXPECT_EQ (k.knob->getTextFromValue (k.knob->getValue()),
                       k.knob->getTextFromValue ((double) (processor.get()->*k.get)()))
                << k.labelText << " holds " << (processor.get()->*k.get)();
        closeEditor();
    }
}

TEST_F (EditorTest, RestoreBeforeTheMessageLoopTurnsKeepsTheRestoredSound)
{
    // A host that opens the view and restores its project in one go, before its
    // message loop turns.
    processor->loadFactoryPreset (factoryIndexOf (*processor, "Radio Nebula"));
    const auto record = distinctRecord (factoryIndexOf (*processor, "Slow Aurora"));

    auto& e = openEditor (false);
    restore (*processor, record);
    pumpMessages();
    A::timerCallback (e);
    pumpMessages();

    expectSameSettings (processor->captureCurrentSettings(), settingsOf (record));
}

TEST_F (EditorTest, RestoreWithTheWindowOpenShowsWhatAFreshWindowShows)
{
    const auto record = distinctRecord (factoryIndexOf (*processor, "Low Motion"));

    // The same restore into a processor whose window opens afterwards.
    P reference;
    restore (reference, record);
    std::unique_ptr<juce::AudioProcessorEditor> fresh (reference.createEditorIfNeeded());
    pumpMessages();
    const auto expected = controlsShown (*fresh);

    for (const bool fromAnotherThread : { false, true })
    {
        SCOPED_TRACE (fromAnotherThread ? "restored on another thread" : "restored on the message thread");
        processor->loadFactoryPreset (0);
        auto& e = openEditor();
        ASSERT_NE (controlsShown (e), expected);

        if (fromAnotherThread)
            std::thread ([&] { restore (*processor, record); }).join();
        else
            restore (*processor, record);

        A::timerCallback (e); // one refresh tick
        EXPECT_EQ (controlsShown (e), expected);
        EXPECT_EQ (A::presetBox (e).getText(), "Low Motion");
        pumpMessages();
        expectSameSettings (processor->captureCurrentSettings(), settingsOf (record));

        // A stale switch is gone: the first click on "Mono" switches mono mode off.
        ASSERT_TRUE (processor->getMonoMode());
        click (A::monoButton (e));
        EXPECT_FALSE (processor->getMonoMode());
        closeEditor();
    }
    reference.editorBeingDeleted (fresh.get());
}

TEST_F (EditorTest, ReloadNamesTheCurrentPresetAndResetReturnsToIt)
{
    // "Slow Aurora" stands twice in the bank: the second one is named by its index.
    P saved;
    const int index = factoryIndexOf (saved, "Slow Aurora", 1);
    saved.loadFactoryPreset (index);
    const auto stored = saved.captureCurrentSettings();
    saved.setCutoff (1234.0f); // changed with the knobs before the project was saved
    const auto record = stateOf (saved);

    restore (*processor, record);
    EXPECT_EQ (processor->getCurrentPresetName(), "Slow Aurora");
    auto& e = openEditor();
    EXPECT_EQ (A::presetBox (e).getSelectedId(), 1000 + index);
    EXPECT_FALSE (A::deleteButton (e).isEnabled());
    EXPECT_EQ (processor->getCutoff(), 1234.0f);

    click (A::resetButton (e));
    pumpMessages();
    expectSameSettings (processor->captureCurrentSettings(), stored);
    EXPECT_EQ (A::presetBox (e).getSelectedId(), 1000 + index);
}

TEST_F (EditorTest, ReloadOfAUserPresetNamesItWhenThisMachineHasIt)
{
    P saved;
    saved.loadFactoryPreset (factoryIndexOf (saved, "Low Motion"));
    saved.setGain (0.5f);
    ASSERT_TRUE (saved.saveUserPreset ("Restored Mine", "User"));
    const auto stored = saved.captureCurrentSettings();
    saved.setGain (1.5f);
    const auto record = stateOf (saved);

    processor->rescanUserPresets();
    restore (*processor, record);
    auto& e = openEditor();
    EXPECT_EQ (A::presetBox (e).getText(), "Restored Mine");
    EXPECT_GE (A::presetBox (e).getSelectedId(), 2000);
    EXPECT_TRUE (A::deleteButton (e).isEnabled());

    click (A::resetButton (e));
    pumpMessages();
    expectSameSettings (processor->captureCurrentSettings(), stored);
}

TEST_F (EditorTest, RecordsThatNameNoKnownPresetShowNoneAndResetKeepsTheSound)
{
    P source;
    source.loadFactoryPreset (factoryIndexOf (source, "Low Motion"));
    source.setCutoff (4321.0f);

    // A user preset this machine does not have, and a record of the form written
    // before the current preset was recorded (the settings and effects, 194 bytes).
    ASSERT_TRUE (source.saveUserPreset ("Only Elsewhere", "User"));
    const auto elsewhere = stateOf (source);
    ASSERT_TRUE (source.deleteCurrentUserPreset());
    source.loadFactoryPreset (factoryIndexOf (source, "Low Motion"));
    source.setCutoff (4321.0f);
    const auto full = stateOf (source);
    const juce::MemoryBlock earlier (full.getData(), 194);

    for (const auto* record : { &elsewhere, &earlier })
    {
        SCOPED_TRACE (record == &earlier ? "earlier record" : "user preset of another machine");
        processor->rescanUserPresets();
        processor->loadFactoryPreset (0);
        auto& e = openEditor();
        restore (*processor, *record);
        A::timerCallback (e);
        EXPECT_EQ (A::presetBox (e).getSelectedId(), 0);
        EXPECT_EQ (A::presetBox (e).getText(), "");

        const auto restored = processor->captureCurrentSettings();
        EXPECT_EQ (restored.cutoff, 4321.0f);
        click (A::resetButton (e));
        pumpMessages();
        expectSameSettings (processor->captureCurrentSettings(), restored);
        closeEditor();
    }
}
