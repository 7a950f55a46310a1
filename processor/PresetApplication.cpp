#include "processor/OmbrelAudioProcessor.h"

#include "presets/FactoryBank.h"
#include "presets/PresetKeys.h"
#include "processor/SettingFields.h"

// Applying a preset record to the sound, capturing the sound as a record, and the
// factory bank with the identity of the current preset.

using P = OmbrelAudioProcessor;

struct OmbrelAudioProcessor::PresetSettingFields
{
    static constexpr const auto& fields = SettingFields::fields;

    static void store (P& p, const Preset& preset, const ombrel::PresetKey& key) noexcept
    {
        const auto& info = ombrel::soundSettings[key.setting];
        const auto& f = fields[key.setting];

        switch (key.type)
        {
            case ombrel::PresetValueType::Int:    p.*f.intField = ombrel::clampSetting (preset.*key.intField, info.low, info.high); break;
            case ombrel::PresetValueType::Float:  p.*f.floatField = ombrel::clampSetting (preset.*key.floatField, info.low, info.high); break;
            case ombrel::PresetValueType::Flag:   p.*f.flagField = preset.*key.flagField; break;
            case ombrel::PresetValueType::String: break;
        }
    }

    // Copies one setting into the record as it stands.
    static void capture (const P& p, Preset& preset, const ombrel::PresetKey& key) noexcept
    {
        const auto& f = fields[key.setting];

        switch (key.type)
        {
            case ombrel::PresetValueType::Int:    preset.*key.intField = p.*f.intField; break;
            case ombrel::PresetValueType::Float:  preset.*key.floatField = p.*f.floatField; break;
            case ombrel::PresetValueType::Flag:   preset.*key.flagField = p.*f.flagField; break;
            case ombrel::PresetValueType::String: break;
        }
    }
};

//==============================================================================
void OmbrelAudioProcessor::applyPreset (const Preset& preset)
{
    // The update operations rewrite voice, filter, effect and held-note state that
    // block processing uses: the whole change runs under the lock that block
    // processing runs under.
    const juce::ScopedLock lock (getCallbackLock());
    applyPresetSettings (preset);
}

void OmbrelAudioProcessor::applyPresetSettings (const Preset& preset)
{
    setCurrentPresetName (preset.name);
    currentPresetIsFactory = preset.isFactory;

    // The settings in preset-key order, each as its setter stores it: clamped, then
    // its follow-up, also when the value did not change (mono mode thus always
    // empties the held-note stack). Each update sees the settings as they stand at
    // that moment...
    for (const auto& key : ombrel::presetKeys)
    {
        if (key.setting < 0)
            continue;

        PresetSettingFields::store (*this, preset, key);
        runFollowUp (ombrel::soundSettings[key.setting].followUp);
    }

    // ...so a final pass recomputes every derived state from the complete settings.
    updateAllVoiceIncrements();
    updateNoiseFilter();
    updateVoiceFilters();
    updateVoiceEnvelopes();
    applyEffectSettings();
}

Preset OmbrelAudioProcessor::captureCurrentSettings() const
{
    Preset preset;

    // Under the lock that every change of several settings holds: the record holds
    // the settings of one moment, not half of a preset or state being applied.
    const juce::ScopedLock lock (getCallbackLock());

    for (const auto& key : ombrel::presetKeys)
        if (key.setting >= 0)
            PresetSettingFields::capture (*this, preset, key);

    return preset;
}

void OmbrelAudioProcessor::loadFactoryPreset (int index)
{
    if (index < 0 || index >= (int) factoryPresets.size())
        return;

    const auto& preset = factoryPresets[(size_t) index];

    const juce::ScopedLock lock (getCallbackLock());
    currentPresetIndex = index;
    currentPresetIsFactory = true;
    setCurrentPresetName (preset.name);
    applyPresetSettings (preset);
}

void OmbrelAudioProcessor::buildFactoryPresets()
{
    factoryPresets = ombrel::createFactoryPresets();
}
