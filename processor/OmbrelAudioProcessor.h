#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <vector>

#include "presets/Preset.h"
#include "processor/RelaxedAtomic.h"
#include "processor/SoundSettings.h"
#include "processor/Voice.h"
#include "processor/VoiceBank.h"

// The plug-in's audio processor: owns the 51 sound settings, the 16 voices, the shared
// noise source, the two LFOs, the effects, the current-preset state, the display
// values and the scope FIFO.
//
// Threads: block processing runs on the host's audio thread under JUCE's callback
// lock (getCallbackLock()), which the VST3 client holds around processBlock. Every
// operation that rewrites voice or effect state from another thread (setters with a
// follow-up, setMonoMode, resetAllVoices, updateEffects, the state restore) takes the
// same lock, so it never runs in the middle of a block. Block processing takes no
// lock of its own.
//
// The sound settings are relaxed atomics, so any thread may read or store one at any
// time: setting stores without a follow-up stay lock-free, and the audio thread reads
// each setting it needs once for each stretch or block it renders. Every change of
// several settings at once (preset application, the state restore) holds the callback
// lock throughout; the host state and a captured preset are read under it too, so
// they hold the settings of one moment, never half of such a change. The pitch wheel
// and the LFO phase increments, which the getters below read from any thread, are
// relaxed atomics as well.
class OmbrelAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numVoices = 16;
    static constexpr int scopeCapacity = 2048;
    static constexpr int scopeReadMax = 1024;
    static constexpr int delayCapacity = 192000;

    OmbrelAudioProcessor();
    ~OmbrelAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Accessors of the sound settings: getX returns the field, setX clamps to the
    // setting's range, stores and then runs the setting's follow-up, every time.
#define OMBREL_DECLARE_ACCESSORS(cppType, settingType, key, Key, lo, hi, def, follow) \
    cppType get##Key() const noexcept { return key; }                                 \
    void set##Key (cppType v);
    OMBREL_SOUND_SETTINGS (OMBREL_DECLARE_ACCESSORS)
#undef OMBREL_DECLARE_ACCESSORS

    //==============================================================================
    // Update operations: recompute derived voice state from the settings. They take
    // no lock; callers outside block processing hold the callback lock (the setters
    // do).
    void updateVoiceEnvelopes();
    void updateVoiceFilters();
    void updateAllVoiceIncrements();
    void updateVoiceIncrements (Voice& voice);
    void updateNoiseFilter();
    void updateLfoPhaseIncrement();
    void updateLfo2PhaseIncrement();

    // Hard reset of the voice pool; takes the callback lock.
    void resetAllVoices();

    // Hands the chorus and reverb settings to the two effects; takes the callback lock.
    void updateEffects();

    // Detune of unison copy k of n copies, in cents: with the unisonSpread setting,
    // or with a spread the caller has read once for all copies.
    double unisonOffsetCents (int k, int n) const noexcept;
    static double unisonOffsetCents (int k, int n, float spread) noexcept;

    //==============================================================================
    // Display values and the scope FIFO, published for the editor.
    float getModVisualCutoff() const noexcept { return modVisualCutoff; }
    float getModVisualPitch() const noexcept { return modVisualPitch; }
    float getModVisualPulseWidth() const noexcept { return modVisualPulseWidth; }
    float getModVisualResonance() const noexcept { return modVisualResonance; }
    float getDisplayCutoffHz() const noexcept { return displayCutoffHz; }
    float getLastNoteFreq() const noexcept { return lastNoteFreq; }
    juce::String getLastNoteName() const;
    float getLfoValue() const noexcept { return lfoValue; }
    float getLfo2Value() const noexcept { return lfo2Value; }
    float getLfoPhaseNormalised() const noexcept;
    float getLfo2PhaseNormalised() const noexcept;
    int getEnvDisplayStage() const noexcept { return envDisplayStage; }
    float getEnvDisplayProgress() const noexcept { return envDisplayProgress; }
    int getReleasedEnvStage() const noexcept { return releasedEnvStage; }
    float getReleasedEnvProgress() const noexcept { return releasedEnvProgress; }

    void pushScopeSample (float value) noexcept;
    int readScopeSamples (float* destination) noexcept;

    //==============================================================================
    // Read access for the editor and the tests.
    double getSampleRateInUse() const noexcept { return sampleRate; }
    const Voice& getVoice (int index) const noexcept { return voices[index]; }
    int getPitchWheelValue() const noexcept { return pitchWheelValue; }
    float getPitchBendSemitones() const noexcept { return pitchBendSemitones; }
    double getLfoPhaseIncrement() const noexcept { return lfoPhaseIncrement; }
    double getLfo2PhaseIncrement() const noexcept { return lfo2PhaseIncrement; }
    const std::vector<int>& getHeldNotes() const noexcept { return heldNotes; }
    int getLastNote() const noexcept { return lastNote; }
    int getCurrentPresetIndex() const noexcept { return currentPresetIndex; }
    bool getCurrentPresetIsFactory() const noexcept { return currentPresetIsFactory; }
    juce::String getCurrentPresetName() const;

    // Counts the host state restores so far. A restore stores its settings first and
    // then advances the count, so a reader on another thread that sees the new count
    // also sees what was restored: the editor compares it at every refresh tick and
    // shows the restored sound.
    unsigned int getStateRestoreCount() const noexcept { return stateRestoreCount.load (std::memory_order_acquire); }

    // The switch that bypasses the whole instrument, the one parameter the host sees
    // besides the MIDI controllers. While it is on, blocks render silence.
    juce::AudioProcessorParameter* getBypassParameter() const override;

    //==============================================================================
    // Presets. applyPreset makes a record the current sound: name and factory flag
    // from the record, then every setting clamped and followed by its setter's
    // update, in preset-key order, then a final pass of every update operation.
    // loadFactoryPreset makes a factory preset current by index (any index outside
    // the bank changes nothing). Both take the callback lock for the whole change.
    // captureCurrentSettings returns a default record holding the 51 settings as
    // they are, unclamped and without any update.
    void applyPreset (const Preset& preset);
    Preset captureCurrentSettings() const;
    void loadFactoryPreset (int index);
    bool isCurrentPresetFactory() const noexcept { return currentPresetIsFactory; }
    const std::vector<Preset>& getFactoryPresets() const noexcept { return factoryPresets; }
    const std::vector<Preset>& getUserPresets() const noexcept { return userPresets; }

    // User presets in the user-preset folder (message thread). rescanUserPresets
    // rebuilds the user list from the folder. The other three report success; on
    // failure nothing changes. importPresetFile copies a preset file into the folder
    // and makes it current; saveUserPreset stores the current sound under a name;
    // deleteCurrentUserPreset removes the current user preset's own file and returns
    // to "Init".
    void rescanUserPresets();
    bool importPresetFile (const juce::File& file);
    bool saveUserPreset (const juce::String& name, const juce::String& category);
    bool deleteCurrentUserPreset();

private:
    friend struct OmbrelProcessorTestAccess; // white-box access for the unit tests

    template <typename T>
    void storeSetting (ombrel::RelaxedAtomic<T>& field, T value, float lo, float hi, ombrel::FollowUp followUp);
    void runFollowUp (ombrel::FollowUp followUp);
    void applyMonoMode();         // the voice side of setMonoMode
    void resetVoicePool();        // resetAllVoices without the lock (audio thread)
    void applyEffectSettings();   // updateEffects without the lock
    float safeFilterCutoff (float cutoffHz) const noexcept;
    double osc2DetuneFactor() const noexcept; // oscillator 2's frequency ratio, 2^(osc2Detune / 1200)

    // The layout of the host state record and its reading and writing (HostState.cpp).
    struct StateRecord;

    // Presets (PresetApplication.cpp): the processor field of each sound setting, the
    // factory bank's construction and applyPreset without the lock.
    struct SettingFields; // the member of each sound setting (SettingFields.h)
    struct PresetSettingFields;
    void buildFactoryPresets();
    void applyPresetSettings (const Preset& preset);

    //==============================================================================
    // Block processing, rendering and effects (audio thread).
    void renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);
    float nextLfoValue (int waveform, double phaseIncrement);
    float nextLfo2Value (int waveform, double phaseIncrement);
    float nextWhiteNoise() noexcept;

    // The noise source's settings, read once for each stretch rendered.
    struct NoiseLevels
    {
        float white;
        float pink;
        float inputGain; // from noiseColor
    };
    NoiseLevels noiseLevels() const noexcept;
    float nextNoiseSample (const NoiseLevels& levels);
    float nextPinkNoise();
    Voice* findFreeVoice();
    void processEffects (juce::AudioBuffer<float>& buffer, int numSamples);

    // The settings the voice bank renders the next stretch with, beside the noise
    // levels read for the same stretch (VoiceRendering.cpp).
    ombrel::VoiceBankSettings voiceBankSettings (const NoiseLevels& noise) const noexcept;

    // Block processing helpers (BlockProcessing.cpp, NoteHandling.cpp).
    void finishChunk (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);
    void handleMidiEvent (const juce::MidiMessageMetadata& event);
    void followPitchWheel (int value) noexcept; // the wheel's position and the bend it gives
    void clearEffectMemory();                   // chorus, delay lines and reverb to silence
    double announceNote (int note);
    void noteOnPoly (int note, float velocity);
    void noteOnMono (int note, float velocity);
    void noteOffPoly (int note);
    void noteOffMono (int note);
    void releaseVoice (Voice& voice);

    //==============================================================================
    // Fields in declaration order.
    ombrel::RelaxedAtomic<int> pitchWheelValue { 8192 };
    ombrel::RelaxedAtomic<float> pitchBendSemitones { 0.0f };
    float pitchBendRange = 2.0f;

    ombrel::RelaxedAtomic<int> waveType { ombrel::SettingDefaults::waveType };
    ombrel::RelaxedAtomic<int> osc2WaveType { ombrel::SettingDefaults::osc2WaveType };
    ombrel::RelaxedAtomic<float> pulseWidth { ombrel::SettingDefaults::pulseWidth };
    ombrel::RelaxedAtomic<bool> pwmEnabled { ombrel::SettingDefaults::pwmEnabled };
    ombrel::RelaxedAtomic<float> gain { ombrel::SettingDefaults::gain };
    ombrel::RelaxedAtomic<float> attack { ombrel::SettingDefaults::attack };
    ombrel::RelaxedAtomic<float> decay { ombrel::SettingDefaults::decay };
    ombrel::RelaxedAtomic<float> sustain { ombrel::SettingDefaults::sustain };
    ombrel::RelaxedAtomic<float> release { ombrel::SettingDefaults::release };
    ombrel::RelaxedAtomic<float> velocityToAmp { ombrel::SettingDefaults::velocityToAmp };
    ombrel::RelaxedAtomic<float> velocityToFilter { ombrel::SettingDefaults::velocityToFilter };
    ombrel::RelaxedAtomic<float> cutoff { ombrel::SettingDefaults::cutoff };
    ombrel::RelaxedAtomic<float> resonance { ombrel::SettingDefaults::resonance };
    ombrel::RelaxedAtomic<float> filterEnvAmount { ombrel::SettingDefaults::filterEnvAmount };
    ombrel::RelaxedAtomic<float> filterKeyTrack { ombrel::SettingDefaults::filterKeyTrack };
    ombrel::RelaxedAtomic<float> filterDrive { ombrel::SettingDefaults::filterDrive };
    ombrel::RelaxedAtomic<bool> filterBypass { ombrel::SettingDefaults::filterBypass };

    ombrel::RelaxedAtomic<int> filterMode { ombrel::SettingDefaults::filterMode };
    ombrel::RelaxedAtomic<int> filterSlope { ombrel::SettingDefaults::filterSlope };
    ombrel::RelaxedAtomic<int> filterModel { ombrel::SettingDefaults::filterModel };

    ombrel::RelaxedAtomic<float> oscMix { ombrel::SettingDefaults::oscMix };
    ombrel::RelaxedAtomic<float> osc1Pitch { ombrel::SettingDefaults::osc1Pitch };
    ombrel::RelaxedAtomic<float> osc2Detune { ombrel::SettingDefaults::osc2Detune };
    ombrel::RelaxedAtomic<float> glideTime { ombrel::SettingDefaults::glideTime };
    ombrel::RelaxedAtomic<float> whiteNoiseMix { ombrel::SettingDefaults::whiteNoiseMix };
    ombrel::RelaxedAtomic<float> pinkNoiseMix { ombrel::SettingDefaults::pinkNoiseMix };
    ombrel::RelaxedAtomic<float> noiseColor { ombrel::SettingDefaults::noiseColor };
    ombrel::RelaxedAtomic<float> noiseFilterCutoff { ombrel::SettingDefaults::noiseFilterCutoff };

    // The audio thread's own random generator: noise, note phases and the random LFO
    // values. Only block processing draws from it; a member rather than a thread-local,
    // whose first use per thread inside a loaded module would allocate.
    juce::Random audioRandom;

    float pinkNoiseState[3] = { 0.0f, 0.0f, 0.0f };
    ombrel::StateVariableFilter noiseFilter;

    ombrel::RelaxedAtomic<bool> chorusEnabled { ombrel::SettingDefaults::chorusEnabled };
    ombrel::RelaxedAtomic<float> chorusRate { ombrel::SettingDefaults::chorusRate };
    ombrel::RelaxedAtomic<float> chorusDepth { ombrel::SettingDefaults::chorusDepth };
    ombrel::RelaxedAtomic<float> chorusMix { ombrel::SettingDefaults::chorusMix };
    ombrel::RelaxedAtomic<bool> delayEnabled { ombrel::SettingDefaults::delayEnabled };
    ombrel::RelaxedAtomic<float> delayTime { ombrel::SettingDefaults::delayTime };
    ombrel::RelaxedAtomic<float> delayFeedback { ombrel::SettingDefaults::delayFeedback };
    ombrel::RelaxedAtomic<float> delayMix { ombrel::SettingDefaults::delayMix };
    ombrel::RelaxedAtomic<bool> reverbEnabled { ombrel::SettingDefaults::reverbEnabled };
    ombrel::RelaxedAtomic<float> reverbSize { ombrel::SettingDefaults::reverbSize };
    ombrel::RelaxedAtomic<float> reverbDamp { ombrel::SettingDefaults::reverbDamp };
    ombrel::RelaxedAtomic<float> reverbMix { ombrel::SettingDefaults::reverbMix };

    ombrel::RelaxedAtomic<float> unisonSpread { ombrel::SettingDefaults::unisonSpread };
    ombrel::RelaxedAtomic<int> unisonVoices { ombrel::SettingDefaults::unisonVoices };
    ombrel::RelaxedAtomic<bool> monoMode { ombrel::SettingDefaults::monoMode };

    std::vector<int> heldNotes; // mono mode's note stack, most recent last

    // The current preset's identity. It is written under the callback lock (with the
    // settings it names) and, since the host state records it and the editor shows
    // it from other threads, the name also under its own lock.
    ombrel::RelaxedAtomic<int> currentPresetIndex { 0 };
    ombrel::RelaxedAtomic<bool> currentPresetIsFactory { true };
    juce::String currentPresetName { "Init" };
    juce::CriticalSection presetNameLock;
    void setCurrentPresetName (const juce::String& name);
    std::vector<Preset> factoryPresets; // the factory bank, filled once by the constructor
    std::vector<Preset> userPresets;    // the user presets of the preset folder

    ombrel::RelaxedAtomic<float> lfoRate { ombrel::SettingDefaults::lfoRate };
    ombrel::RelaxedAtomic<float> lfoDepth { ombrel::SettingDefaults::lfoDepth };
    ombrel::RelaxedAtomic<int> lfoTarget { ombrel::SettingDefaults::lfoTarget };
    ombrel::RelaxedAtomic<double> lfoPhase { 0.0 };
    ombrel::RelaxedAtomic<double> lfoPhaseIncrement { 0.0 };

    ombrel::RelaxedAtomic<float> lfo2Rate { ombrel::SettingDefaults::lfo2Rate };
    ombrel::RelaxedAtomic<float> lfo2Depth { ombrel::SettingDefaults::lfo2Depth };
    ombrel::RelaxedAtomic<int> lfo2Target { ombrel::SettingDefaults::lfo2Target };
    ombrel::RelaxedAtomic<double> lfo2Phase { 0.0 };
    ombrel::RelaxedAtomic<double> lfo2PhaseIncrement { 0.0 };

    double sampleRate = 44100.0;

    juce::dsp::Chorus<float> chorus;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLineLeft { delayCapacity };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLineRight { delayCapacity };
    juce::Reverb reverb;
    juce::Reverb::Parameters reverbParameters;

    Voice voices[numVoices];
    ombrel::VoiceBank voiceBank; // the voices' per-sample work, while a stretch renders

    ombrel::RelaxedAtomic<int> lfoWaveform { ombrel::SettingDefaults::lfoWaveform };
    float lfoRandomValue = 0.0f;
    ombrel::RelaxedAtomic<int> lfo2Waveform { ombrel::SettingDefaults::lfo2Waveform };
    float lfo2RandomValue = 0.0f;

    // Display values: written by the audio thread, read by the editor.
    ombrel::RelaxedAtomic<float> modVisualCutoff { 0.0f };
    ombrel::RelaxedAtomic<float> modVisualPitch { 0.0f };
    ombrel::RelaxedAtomic<float> modVisualPulseWidth { 0.0f };
    ombrel::RelaxedAtomic<float> modVisualResonance { 0.0f };
    ombrel::RelaxedAtomic<float> displayCutoffHz { 2000.0f };
    ombrel::RelaxedAtomic<int> lastNote { -1 };
    ombrel::RelaxedAtomic<float> lastNoteFreq { 0.0f };
    ombrel::RelaxedAtomic<float> lfoValue { 0.0f };
    ombrel::RelaxedAtomic<float> lfo2Value { 0.0f };
    ombrel::RelaxedAtomic<int> envDisplayStage { 0 };
    ombrel::RelaxedAtomic<float> envDisplayProgress { 0.0f };
    ombrel::RelaxedAtomic<int> releasedEnvStage { 0 };
    ombrel::RelaxedAtomic<float> releasedEnvProgress { 0.0f };

    float scopeBuffer[scopeCapacity] = {};
    juce::AbstractFifo scopeFifo { scopeCapacity };
    int scopeDecimationCounter = 0;

    // Preparation state beyond the sample rate: the largest block the effects were
    // prepared for (0 until the first prepareToPlay) and their channel count.
    int preparedBlockSize = 0;
    int preparedChannels = 0;

    // Set by the first bypassed block, once voices and effects are silenced; cleared
    // by the next processed block (audio thread).
    bool bypassSilenced = false;

    juce::AudioParameterBool* bypassParameter = nullptr; // owned by the processor's parameter list
    std::atomic<unsigned int> stateRestoreCount { 0 };
    juce::AudioBuffer<float> effectsScratch; // two-channel wet copy for chorus and reverb

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelAudioProcessor)
};
