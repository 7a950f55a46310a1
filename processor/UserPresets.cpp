#include "processor/OmbrelAudioProcessor.h"

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetTree.h"

// The user-preset operations run on the message thread (or in the constructor). Files
// are read and written without any lock; only applying a preset takes the callback
// lock, inside applyPreset.

void OmbrelAudioProcessor::rescanUserPresets()
{
    userPresets = ombrel::scanPresetFolder (ombrel::getPresetsFolder());
}

bool OmbrelAudioProcessor::importPresetFile (const juce::File& file)
{
    Preset preset;
    if (! ombrel::loadPresetFile (file, preset))
        return false;

    // Names and categories go into the folder clean, so the file, its name and the
    // current preset agree. A file name that leaves no name at all is no name to
    // store the preset under (nor one that could be deleted again).
    preset.name = ombrel::cleanPresetText (preset.name);
    preset.category = ombrel::cleanPresetText (preset.category);
    if (preset.name.trim().isEmpty())
        preset.name = ombrel::cleanPresetText (file.getFileNameWithoutExtension());
    if (preset.name.isEmpty())
        return false;
    if (preset.category.trim().isEmpty())
        preset.category = "User";
    preset.isFactory = false;

    const auto target = ombrel::presetFileIn (ombrel::getPresetsFolder(), preset.name);
    if (target == juce::File() || ! ombrel::savePresetFile (preset, target))
        return false;

    rescanUserPresets();
    {
        const juce::ScopedLock lock (getCallbackLock());
        currentPresetIndex = -1;
        applyPresetSettings (preset);
    }
    return true;
}

bool OmbrelAudioProcessor::saveUserPreset (const juce::String& name, const juce::String& category)
{
    auto preset = captureCurrentSettings();
    preset.name = ombrel::cleanPresetText (name).trim();
    preset.category = ombrel::cleanPresetText (category).trim();
    preset.isFactory = false;

    if (preset.name.isEmpty())
        return false;

    const auto target = ombrel::presetFileIn (ombrel::getPresetsFolder(), preset.name);
    if (target == juce::File() || ! ombrel::savePresetFile (preset, target))
        return false;

    rescanUserPresets();
    {
        const juce::ScopedLock lock (getCallbackLock());
        currentPresetIsFactory = false;
        setCurrentPresetName (preset.name);
        currentPresetIndex = -1;
    }
    return true;
}

bool OmbrelAudioProcessor::deleteCurrentUserPreset()
{
    const auto name = getCurrentPresetName();
    if (currentPresetIsFactory || name.isEmpty())
        return false;

    const auto file = ombrel::presetFileIn (ombrel::getPresetsFolder(), name);
    if (file == juce::File() || ! file.existsAsFile())
        return false;

    // Two names can share one file name ("A/B" and "A_B"): delete the file only when
    // it really holds the current preset.
    Preset stored;
    if (! ombrel::loadPresetFile (file, stored) || stored.name != name)
        return false;

    if (! file.deleteFile())
        return false;

    rescanUserPresets();
    loadFactoryPreset (0);
    return true;
}
