// The processor used from several threads at once, as a host and the editor use it:
// one thread renders blocks under the callback lock (as JUCE's VST3 client does),
// one changes every setting, applies presets and saves user presets (the message
// thread), one saves and restores the host state (the host's state thread). Built
// with ThreadSanitizer, the run fails on any access to shared state that is neither
// atomic nor under a common lock; in every build, each host state saved meanwhile
// must hold the sound of one moment.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

// Blocks as a host hands them over, each processed under the processor's callback
// lock: chords past the 16 voices, releases, pitch-wheel moves and the all-notes-off
// controller, so voices start, glide, release and reset while settings change.
void renderBlocks (OmbrelAudioProcessor& p, int numBlocks)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        midi.clear();

        if (b % 8 == 0)
            for (int k = 0; k < 6; ++k)
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (b / 8 * 7 + k * 5) % 60, (juce::uint8) 100), k * 32);
        if (b % 8 == 5)
            for (int k = 0; k < 3; ++k)
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (b / 8 * 7 + k * 5) % 60), k * 40);
        if (b % 4 == 2)
            midi.addEvent (juce::MidiMessage::pitchWheel (1, (b * 977) % 16384), 100);
        if (b % 64 == 63)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 200);

        const juce::ScopedLock lock (p.getCallbackLock());
        p.processBlock (buffer, midi);
    }
}

// A value of a setting's range that moves with the step: ints and flags go through
// their values, floats sweep the range.
template <typename T>
T valueFor (float lo, float hi, int step)
{
    if constexpr (std::is_same_v<T, bool>)
        return step % 2 == 1;
    else if constexpr (std::is_same_v<T, int>)
        return (int) lo + step % ((int) hi - (int) lo + 1);
    else
        return lo + (hi - lo) * (float) (step % 17) / 16.0f;
}

// What the editor does on the message thread: store each of the 51 settings through
// its setter (with and without follow-up), read them back and read the displays and
// the scope.
void changeEverySetting (OmbrelAudioProcessor& p, int step)
{
    float sum = 0.0f;

#define OMBREL_CHANGE_SETTING(cppType, settingType, key, Key, lo, hi, def, follow) \
    p.set##Key (valueFor<cppType> (lo, hi, step));                                  \
    sum += (float) p.get##Key();
    OMBREL_SOUND_SETTINGS (OMBREL_CHANGE_SETTING)
#undef OMBREL_CHANGE_SETTING

    sum += p.getModVisualCutoff() + p.getModVisualPitch() + p.getModVisualPulseWidth() + p.getModVisualResonance()
           + p.getDisplayCutoffHz() + p.getLastNoteFreq() + p.getLfoValue() + p.getLfo2Value()
           + p.getLfoPhaseNormalised() + p.getLfo2PhaseNormalised() + p.getEnvDisplayProgress()
           + p.getReleasedEnvProgress() + (float) (p.getEnvDisplayStage() + p.getReleasedEnvStage())
           + p.getPitchBendSemitones() + (float) p.getPitchWheelValue()
           + (float) (p.getLfoPhaseIncrement() + p.getLfo2PhaseIncrement());
    sum += (float) p.getLastNoteName().length();

    float scope[OmbrelAudioProcessor::scopeReadMax];
    p.readScopeSamples (scope);

    EXPECT_TRUE (std::isfinite (sum));
}

juce::MemoryBlock stateOf (OmbrelAudioProcessor& p)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    return state;
}

// A sound in which every setting differs from the one in `a`: the other end of its
// range, the other flag.
Preset oppositeOf (const Preset& a)
{
    Preset b = a;
#define OMBREL_OPPOSITE_SETTING(cppType, settingType, key, Key, lo, hi, def, follow) \
    b.key = a.key == static_cast<cppType> (hi) ? static_cast<cppType> (lo) : static_cast<cppType> (hi);
    OMBREL_SOUND_SETTINGS (OMBREL_OPPOSITE_SETTING)
#undef OMBREL_OPPOSITE_SETTING
    return b;
}
} // namespace

TEST (Concurrency, RenderingWhileSettingsPresetsAndStateChange)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (rate, blockSize);

    // Host states to restore: a few factory sounds, and a record cut short.
    std::vector<juce::MemoryBlock> states;
    {
        OmbrelAudioProcessor source;
        for (int index : { 3, 40, 120, 200 })
        {
            source.loadFactoryPreset (index);
            states.push_back (stateOf (source));
        }
        states.emplace_back (states[1].getData(), 50);
    }

    const int numFactory = (int) p.getFactoryPresets().size();
    ASSERT_GT (numFactory, 200);

    std::thread audio ([&] { renderBlocks (p, 3000); });

    std::thread message ([&] {
        for (int step = 0; step < 300; ++step)
        {
            changeEverySetting (p, step);

            if (step % 10 == 3)
                p.loadFactoryPreset ((step * 37) % numFactory);
            if (step % 10 == 7)
                p.applyPreset (oppositeOf (p.captureCurrentSettings()));
            if (step % 50 == 20)
            {
                EXPECT_TRUE (p.saveUserPreset ("Threads " + juce::String (step % 3), "Test"));
            }
            if (step % 50 == 45)
                p.rescanUserPresets();
        }
    });

    std::thread hostState ([&] {
        for (int i = 0; i < 2000; ++i)
        {
            if (i % 2 == 0)
            {
                EXPECT_GE (stateOf (p).getSize(), (size_t) 151);
            }
            else
                p.setStateInformation (states[(size_t) (i / 2) % states.size()].getData(),
                                       (int) states[(size_t) (i / 2) % states.size()].getSize());
        }
    });

    audio.join();
    message.join();
    hostState.join();

    EXPECT_FALSE (p.getUserPresets().empty());
}

// A host saving while a preset is being applied gets the sound before or after it,
// never a mixture: two sounds that differ in every setting are applied by turns on
// one thread while another saves the host state, and every record saved is one of
// the two sounds' records.
TEST (Concurrency, HostStateHoldsTheSoundOfOneMoment)
{
    OmbrelAudioProcessor p;
    p.prepareToPlay (rate, blockSize);

    const Preset first = p.captureCurrentSettings();
    const Preset second = oppositeOf (first);

    p.applyPreset (second);
    const auto secondState = stateOf (p);
    p.applyPreset (first);
    const auto firstState = stateOf (p);
    ASSERT_NE (firstState, secondState);

    std::atomic<int> mixedRecords { 0 };

    std::thread message ([&] {
        for (int i = 0; i < 2000; ++i)
            p.applyPreset (i % 2 == 0 ? second : first);
    });

    std::thread hostState ([&] {
        for (int i = 0; i < 20000; ++i)
        {
            const auto state = stateOf (p);
            if (state != firstState && state != secondState)
                ++mixedRecords;
        }
    });

    message.join();
    hostState.join();

    EXPECT_EQ (mixedRecords.load(), 0);
}
