#pragma once

#include <juce_core/juce_core.h>

#include "processor/SoundSettings.h"

// A stored sound: name, category, factory flag and a full copy of the 51 sound
// settings in preset-key order. The record enforces no range; applying it clamps.
// A default-constructed record holds the values the processor's settings have when
// it is constructed.
struct Preset
{
    juce::String name;
    juce::String category;
    bool isFactory = false;

#define OMBREL_PRESET_FIELD(cppType, settingType, key, Key, lo, hi, def, follow) \
    cppType key = ombrel::SettingDefaults::key;
    OMBREL_SOUND_SETTINGS (OMBREL_PRESET_FIELD)
#undef OMBREL_PRESET_FIELD
};
