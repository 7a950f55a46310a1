// Applying preset records to the processor, capturing its settings, loading factory
// presets and the identity of the current preset.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

#include "LockWaits.h"
#include "ProcessorTestAccess.h"
#include "PresetComparison.h"
#include "presets/PresetKeys.h"

namespace
{
using P = OmbrelAudioProcessor;
using Access = OmbrelProcessorTestAccess;
using ombrel::PresetValueType;
using ombrel::presetKeys;

// Used for the expected increments: frequency × 2π / rate, in radians per sample.
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// A record whose settings are all in range and differ from the constructor values
// and from "Init".
Preset distinctRecord()
{
    // The name and category are set as well, so tests of the current preset name see them; several
    // tests reuse this record as a user preset.
    Preset p;
    p.name = "Distinct";
    p.category = "Test";
    p.waveType = 3;            p.osc2WaveType = 4;          p.pulseWidth = 0.3f;        p.pwmEnabled = true;
    p.gain = 1.25f;            p.attack = 1.5f;             p.decay = 0.5f;             p.sustain = 0.25f;
    p.release = 2.0f;          p.velocityToAmp = 0.4f;      p.velocityToFilter = 0.6f;  p.cutoff = 5000.0f;
    p.resonance = 1.5f;        p.filterEnvAmount = 0.3f;    p.filterKeyTrack = 0.2f;    p.filterDrive = 2.5f;
    p.filterBypass = true;     p.filterMode = 2;            p.filterModel = 1;          p.filterSlope = 1;
    p.oscMix = 0.75f;          p.osc1Pitch = 12.0f;         p.osc2Detune = -7.0f;       p.glideTime = 0.3f;
    p.whiteNoiseMix = 0.1f;    p.pinkNoiseMix = 0.2f;       p.noiseColor = 0.8f;        p.noiseFilterCutoff = 1234.0f;
    // Three unison copies spread over 12 cents are what the oscillator increment example later
    // relies on.
    p.unisonSpread = 12.0f;    p.unisonVoices = 3;          p.monoMode = false;         p.lfoRate = 10.0f;
    p.lfoDepth = 0.5f;         p.lfoTarget = 5;             p.lfoWaveform = 3;          p.lfo2Rate = 0.5f;
    p.lfo2Depth = 0.7f;        p.lfo2Target = 10;           p.lfo2Waveform = 5;         p.chorusEnabled = true;
    p.chorusRate = 2.0f;       p.chorusDepth = 0.9f;        p.chorusMix = 0.6f;         p.delayEnabled = true;
    p.delayTime = 0.5f;        p.delayFeedback = 0.6f;      p.delayMix = 0.3f;          p.reverbEnabled = true;
    p.reverbSize = 0.8f;       p.reverbDamp = 0.3f;         p.reverbMix = 0.4f;
    return p;
}

// The derived state that the update operations compute from a record's settings.
void expectDerivedStateOf (P& p, const Preset& r, double rate)
{
    // The same mode mapping the filters must show: 2 is highpass, 1 bandpass, anything else
    // lowpass.
    const auto filterType = r.filterMode == 2 ? ombrel::StateVariableFilterType::highpass
                          : r.filterMode == 1 ? ombrel::StateVariableFilterType::bandpass
                                              : ombrel::StateVariableFilterType::lowpass;

    for (int i = 0; i < P::numVoices; ++i)
    {
        SCOPED_TRACE (i);
        const auto& v = p.getVoice (i);
        // Both the amplitude and the filter envelope get the record's attack, decay, sustain and
        // release unchanged.
        for (const auto* params : { &v.ampEnvelopeParameters, &v.filterEnvelopeParameters })
        {
            EXPECT_EQ (params->attack, r.attack);
            EXPECT_EQ (params->decay, r.decay);
            EXPECT_EQ (params->sustain, r.sustain);
            EXPECT_EQ (params->release, r.release);
        }
        for (const auto* f : { &v.filter1, &v.filter2 })
        {
            EXPECT_EQ (f->getType(), filterType);
            // Cutoff is capped at 0.49 × rate. At 48 kHz the cap is 23520 Hz, so 5000 Hz passes;
            // at 22050 Hz a 20000 Hz cutoff becomes 10804.5 Hz.
            EXPECT_EQ (f->getCutoffFrequency(), std::min (r.cutoff, (float) (0.49 * rate)));
            EXPECT_EQ (f->getResonance(), r.resonance);
        }
    }

    EXPECT_EQ (Access::noiseFilter (p).getCutoffFrequency(), r.noiseFilterCutoff);
    // The noise filter takes the record's cutoff but keeps its own fixed resonance of 0.7.
    EXPECT_EQ (Access::noiseFilter (p).getResonance(), 0.7f);
    EXPECT_DOUBLE_EQ (p.getLfoPhaseIncrement(), (double) r.lfoRate * twoPi / rate);
    EXPECT_DOUBLE_EQ (p.getLfo2PhaseIncrement(), (double) r.lfo2Rate * twoPi / rate);

    const auto& reverb = Access::reverbParameters (p);
    // A disabled reverb gets room size 0 and wet level 0, but damping is taken from the record
    // either way.
    EXPECT_EQ (reverb.roomSize, r.reverbEnabled ? r.reverbSize : 0.0f);
    EXPECT_EQ (reverb.damping, r.reverbDamp);
    EXPECT_EQ (reverb.wetLevel, r.reverbEnabled ? 1.0f : 0.0f);
}

std::vector<int> activeVoices (const P& p)
{
    std::vector<int> active;
    for (int i = 0; i < P::numVoices; ++i)
        if (p.getVoice (i).active)
            active.push_back (i);
    return active;
}

void playNotes (P& p, std::initializer_list<int> notes)
{
    // One 64-sample block with every note-on at sample 0 on MIDI channel 1, velocity 100.
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    for (int note : notes)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    p.processBlock (buffer, midi);
}

//==============================================================================
TEST (PresetApplication, FreshInstanceStartsFromInit)
{
    P p;
    // The bank's first entry is Init, and a fresh instance starts as that preset, index 0.
    ASSERT_FALSE (p.getFactoryPresets().empty());
    const auto& init = p.getFactoryPresets().front();
    EXPECT_EQ (init.name, "Init");
    EXPECT_EQ (init.category, "Init");
    EXPECT_TRUE (init.isFactory);

    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_EQ (p.getCurrentPresetIndex(), 0);
    EXPECT_TRUE (p.isCurrentPresetFactory());

    // Without any prepareToPlay the derived state must match a rate of 44100 Hz.
    expectSameSettings (p.captureCurrentSettings(), init);
    expectDerivedStateOf (p, init, 44100.0);
}

TEST (PresetApplication, ClampsEverySettingAsItsSetterDoes)
{
    P p;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // Only keys tied to a sound setting (setting ≥ 0) with a numeric value are checked; flags are
    // covered below.
    for (const auto& key : presetKeys)
    {
        if (key.setting < 0 || key.type == PresetValueType::Flag)
            continue;

        SCOPED_TRACE (key.name);
        const auto& info = ombrel::soundSettings[key.setting];
        // The four cases are: below low by more than the range, above high by more than the range,
        // and each bound exactly. For a range of 20 to 20000 the span is 19980, so −19961 must
        // clamp to 20 and 39981 to 20000.
        const double span = (double) info.high - (double) info.low;

        struct Case { double value; float expected; };
        const Case cases[] { { info.low - span - 1.0, info.low }, { info.high + span + 1.0, info.high },
                             { info.low, info.low }, { info.high, info.high } };

        for (const auto& c : cases)
        {
            Preset r;
            // Member pointers from the key table let one loop write and read any field of the
            // record.
            if (key.type == PresetValueType::Int)
                r.*key.intField = (int) c.value;
            else
                r.*key.floatField = (float) c.value;

            p.applyPreset (r);
            const auto captured = p.captureCurrentSettings();
            // Int settings are widened to float so one comparison serves both types.
            EXPECT_EQ (key.type == PresetValueType::Int ? (float) (captured.*key.intField) : captured.*key.floatField, c.expected)
                << "from " << c.value;
        }

        if (key.type == PresetValueType::Float)
        {
            for (const float v : { nan, inf, -inf })
            {
                Preset r;
                r.*key.floatField = v;
                p.applyPreset (r);
                // NaN and −∞ clamp to the low bound, +∞ to the high bound.
                EXPECT_EQ (p.captureCurrentSettings().*key.floatField, std::isinf (v) && v > 0 ? info.high : info.low) << v;
            }
        }
    }

    // Every flag is applied as given, both on and off.
    for (const bool v : { true, false })
    {
        Preset r;
        r.pwmEnabled = r.filterBypass = r.monoMode = r.chorusEnabled = r.delayEnabled = r.reverbEnabled = v;
        p.applyPreset (r);
        EXPECT_EQ (p.getPwmEnabled(), v);
        EXPECT_EQ (p.getFilterBypass(), v);
        EXPECT_EQ (p.getMonoMode(), v);
        EXPECT_EQ (p.getChorusEnabled(), v);
        EXPECT_EQ (p.getDelayEnabled(), v);
        EXPECT_EQ (p.getReverbEnabled(), v);
    }

    // The named cases, all in one record.
    Preset r;
    // All out of range at once: attack 0.002 → 0.003, unison 0 → 1, LFO target 31 → 15, wave −1 →
    // 0, cutoff 5 → 20, detune 30 → 12.
    r.attack = 0.002f;
    r.unisonVoices = 0;
    r.lfoTarget = 31;
    r.waveType = -1;
    r.cutoff = 5.0f;
    r.osc2Detune = 30.0f;
    p.applyPreset (r);
    EXPECT_EQ (p.getAttack(), 0.003f);
    EXPECT_EQ (p.getUnisonVoices(), 1);
    EXPECT_EQ (p.getLfoTarget(), 15);
    EXPECT_EQ (p.getWaveType(), 0);
    EXPECT_EQ (p.getCutoff(), 20.0f);
    EXPECT_EQ (p.getOsc2Detune(), 12.0f);

    // Above the top too: seven unison voices become 4.
    r.unisonVoices = 7;
    p.applyPreset (r);
    EXPECT_EQ (p.getUnisonVoices(), 4);
}

TEST (PresetApplication, CaptureReturnsTheSettingsAsApplied)
{
    P p;
    const auto r = distinctRecord();
    p.applyPreset (r);

    const auto captured = p.captureCurrentSettings();
    expectSameSettings (captured, r);
    // A capture carries settings only. Name and category are empty and the factory flag is false.
    EXPECT_EQ (captured.name, "");
    EXPECT_EQ (captured.category, "");
    EXPECT_FALSE (captured.isFactory);

    // Applying the capture again changes no setting; its empty name becomes current.
    p.applyPreset (captured);
    expectSameSettings (p.captureCurrentSettings(), r);
    EXPECT_EQ (p.getCurrentPresetName(), "");
}

//==============================================================================
TEST (PresetApplication, RecomputesEveryDerivedStateEvenWhenNothingChanged)
{
    P p;
    p.prepareToPlay (48000.0, 256);

    // Voice 3 is made to sound at 440 Hz, so applying a preset must recompute its oscillator
    // increments.
    auto& sounding = Access::voice (p, 3);
    sounding.active = sounding.held = true;
    sounding.currentFrequency = 440.0;

    const auto r = distinctRecord();
    p.applyPreset (r);
    expectDerivedStateOf (p, r, 48000.0);
    // One octave up, the lowest of three unison copies 12 cents below the note.
    const double expectedIncrement = 880.0 * std::pow (2.0, -12.0 / 1200.0) * twoPi / 48000.0;
    EXPECT_NEAR (p.getVoice (3).osc1Increment[0], expectedIncrement, expectedIncrement * 1e-6);
    const double increment = p.getVoice (3).osc1Increment[0];

    // Spoil every derived state, then apply the same settings again: every update
    // runs although no setting changes.
    for (int i = 0; i < P::numVoices; ++i)
    {
        auto& v = Access::voice (p, i);
        // Each derived state gets a value no update from the record would produce, so a skipped
        // update is detected.
        v.ampEnvelopeParameters = v.filterEnvelopeParameters = { 0.1f, 0.1f, 0.1f, 0.1f };
        v.filter1.setCutoffFrequency (100.0f);
        v.filter2.setResonance (0.3f);
        v.filter1.setType (ombrel::StateVariableFilterType::bandpass);
    }
    sounding.osc1Increment[0] = 0.0;
    Access::noiseFilter (p).setCutoffFrequency (50.0f);
    Access::setLfoPhaseIncrements (p, 0.0, 0.0);
    Access::reverbParameters (p).roomSize = 0.123f;
    // A held note is added so that an empty list afterwards shows that applying drops the held
    // notes.
    Access::heldNotes (p).push_back (60);

    p.applyPreset (r);
    expectDerivedStateOf (p, r, 48000.0);
    // Exact equality: the increment is recomputed to the same value as before.
    EXPECT_EQ (p.getVoice (3).osc1Increment[0], increment);
    EXPECT_TRUE (p.getHeldNotes().empty());
}

TEST (PresetApplication, UsesTheRateOfTheLastPreparation)
{
    P p;
    p.prepareToPlay (96000.0, 128);
    const auto r = distinctRecord();
    p.applyPreset (r);
    expectDerivedStateOf (p, r, 96000.0);

    // Below 40 kHz the filters are tuned to at most 0.49 times the rate.
    p.prepareToPlay (22050.0, 128);
    auto high = r;
    // At 22050 Hz the cap is 0.49 × 22050 = 10804.5 Hz, so this 20000 Hz cutoff is expected to be
    // lowered.
    high.cutoff = 20000.0f;
    p.applyPreset (high);
    expectDerivedStateOf (p, high, 22050.0);
}

TEST (PresetApplication, MonoModeIsAppliedEveryTime)
{
    P p;
    p.prepareToPlay (44100.0, 64);
    // Four notes take four voices. The note on voice 0 is kept to show that it survives the switch
    // to mono.
    playNotes (p, { 48, 55, 60, 64 });
    ASSERT_EQ (activeVoices (p).size(), 4u);
    const int voiceZeroNote = p.getVoice (0).note;

    auto mono = distinctRecord();
    mono.monoMode = true;
    // Switching to mono leaves only voice 0 sounding, with its note unchanged, and clears the held
    // notes.
    p.applyPreset (mono);
    EXPECT_TRUE (p.getMonoMode());
    EXPECT_EQ (activeVoices (p), std::vector<int> { 0 });
    EXPECT_EQ (p.getVoice (0).note, voiceZeroNote);
    EXPECT_TRUE (p.getHeldNotes().empty());

    // Mono on again: the held notes are dropped although the mode does not change.
    playNotes (p, { 62, 65 });
    ASSERT_FALSE (p.getHeldNotes().empty());
    p.applyPreset (mono);
    EXPECT_TRUE (p.getHeldNotes().empty());

    // And when the preset turns mono mode off.
    playNotes (p, { 67 });
    ASSERT_FALSE (p.getHeldNotes().empty());
    p.applyPreset (distinctRecord());
    EXPECT_FALSE (p.getMonoMode());
    EXPECT_TRUE (p.getHeldNotes().empty());
}

//==============================================================================
TEST (PresetApplication, CurrentPresetState)
{
    P p;
    const auto& bank = p.getFactoryPresets();
    ASSERT_GT (bank.size(), 5u);

    // applyPreset takes name and flag from the record and leaves the index.
    Access::setCurrentPresetIndex (p, 7);
    // The index is set directly beforehand, so an unchanged 7 afterwards shows that applyPreset
    // only takes the name and factory flag from the record.
    auto user = distinctRecord();
    user.name = "Mine";
    p.applyPreset (user);
    EXPECT_EQ (p.getCurrentPresetName(), "Mine");
    EXPECT_FALSE (p.isCurrentPresetFactory());
    EXPECT_EQ (p.getCurrentPresetIndex(), 7);

    p.applyPreset (bank[3]);
    EXPECT_EQ (p.getCurrentPresetName(), bank[3].name);
    EXPECT_TRUE (p.isCurrentPresetFactory());
    EXPECT_EQ (p.getCurrentPresetIndex(), 7);

    user.name = "";
    p.applyPreset (user);
    EXPECT_EQ (p.getCurrentPresetName(), "");

    // loadFactoryPreset sets all three and applies the preset, clamped: "Acid Rail"
    // stores an attack below the floor.
    p.loadFactoryPreset (5);
    // Factory index 5 stores an attack of 0.002, below the floor; loading it clamps it to 0.003,
    // just as applyPreset would.
    EXPECT_EQ (p.getCurrentPresetIndex(), 5);
    EXPECT_TRUE (p.isCurrentPresetFactory());
    EXPECT_EQ (p.getCurrentPresetName(), "Acid Rail");
    EXPECT_EQ (bank[5].attack, 0.002f);
    EXPECT_EQ (p.getAttack(), 0.003f);
    EXPECT_TRUE (p.getMonoMode());

    p.loadFactoryPreset (0);
    EXPECT_EQ (p.getCurrentPresetIndex(), 0);
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    expectSameSettings (p.captureCurrentSettings(), bank[0]);
}

TEST (PresetApplication, FactoryIndexOutsideTheBankChangesNothing)
{
    P p;
    p.prepareToPlay (44100.0, 64);
    auto user = distinctRecord();
    user.name = "Mine";
    p.applyPreset (user);
    // Index −1 and one sounding note on voice 0 make up the state that a refused load must leave
    // untouched.
    Access::setCurrentPresetIndex (p, -1);
    playNotes (p, { 60 });

    const int count = (int) p.getFactoryPresets().size();
    // Negative, one past the end, further past, and both int extremes. None may change the
    // settings, name, factory flag, index or the sounding voice.
    for (const int index : { -1, count, count + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        SCOPED_TRACE (index);
        p.loadFactoryPreset (index);
        expectSameSettings (p.captureCurrentSettings(), user);
        EXPECT_EQ (p.getCurrentPresetName(), "Mine");
        EXPECT_FALSE (p.isCurrentPresetFactory());
        EXPECT_EQ (p.getCurrentPresetIndex(), -1);
        EXPECT_EQ (activeVoices (p), std::vector<int> { 0 });
    }
}

TEST (PresetApplication, EveryFactoryPresetLoadsWithinRange)
{
    P p;
    const auto& bank = p.getFactoryPresets();

    for (int i = 0; i < (int) bank.size(); ++i)
    {
        SCOPED_TRACE (bank[(size_t) i].name.toStdString());
        EXPECT_TRUE (bank[(size_t) i].isFactory);
        p.loadFactoryPreset (i);
        ASSERT_EQ (p.getCurrentPresetIndex(), i);

        const auto captured = p.captureCurrentSettings();
        for (const auto& key : presetKeys)
        {
            if (key.setting < 0 || key.type == PresetValueType::Flag)
                continue;
            const auto& info = ombrel::soundSettings[key.setting];
            const float v = key.type == PresetValueType::Int ? (float) (captured.*key.intField) : captured.*key.floatField;
            // Every setting captured after a factory load lies within its low-to-high range,
            // whatever the bank stores.
            EXPECT_TRUE (v >= info.low && v <= info.high) << key.name << " " << v;
        }
    }
}

//==============================================================================
// A preset change waits for a block in progress: block processing runs under the
// callback lock, and applying takes it for the whole change.
TEST (PresetApplication, WaitsForTheCallbackLock)
{
    P p;
    auto user = distinctRecord();
    user.name = "Mine";

    // Both passes use one processor, so the second pass starts from the user record applied in the
    // first.
    for (const bool byIndex : { false, true })
    {
        SCOPED_TRACE (byIndex ? "loadFactoryPreset" : "applyPreset");
        // Shared with the changer thread: finished marks the end of the change, and changerId lets
        // the wait helper find that thread.
        std::atomic<bool> finished { false };
        std::atomic<pid_t> changerId { 0 };
        std::thread changer;
        const auto nameBefore = p.getCurrentPresetName();
        {
            // The test thread holds the callback lock as a running block would, for the whole
            // inner scope.
            const juce::ScopedLock blockRunning (p.getCallbackLock());
            changer = std::thread ([&] {
                // Its kernel thread id lets waitUntilWaitingOrFinished see whether this thread is
                // blocked on the lock.
                changerId = currentKernelThreadId();
                if (byIndex)
                    p.loadFactoryPreset (0);
                else
                    p.applyPreset (user);
                finished = true;
            });
            // Returns true once the changer is waiting for the lock or has finished. The two
            // checks after it require the waiting case, with no part of the change done yet.
            EXPECT_TRUE (waitUntilWaitingOrFinished (p.getCallbackLock(), changerId, finished))
                << "the change neither waits for the lock nor finishes";
            EXPECT_FALSE (finished.load());
            EXPECT_EQ (p.getCurrentPresetName(), nameBefore);
        }
        // Leaving the scope released the lock. join waits for the change, after which the name is
        // Init for factory index 0 or Mine for the user record.
        changer.join();
        EXPECT_EQ (p.getCurrentPresetName(), byIndex ? "Init" : "Mine");
    }
}
} // namespace
