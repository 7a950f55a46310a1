#pragma once

#include <array>

#include "presets/Preset.h"

namespace ombrel
{

// The type of a preset key's value: how the record holds it, how the value tree
// stores it and how it is read back.
enum class PresetValueType
{
    String,
    Flag,
    Int,
    Float
};

// One preset key: its name (the value-tree property and the XML attribute), its
// value type, the record field that holds it and, for the 51 sound settings, the
// index of the setting in ombrel::soundSettings (range, follow-up). Exactly one of
// the four field pointers is set, the one of the key's type.
struct PresetKey
{
    const char* name;
    PresetValueType type;
    juce::String Preset::*stringField;
    bool Preset::*flagField;
    int Preset::*intField;
    float Preset::*floatField;
    int setting; // -1 for name, category and isFactory
};

inline constexpr int numPresetKeys = 54;
inline constexpr int firstSettingKey = 3; // name, category and isFactory come first

namespace detail
{
    constexpr PresetKey presetKey (const char* name, juce::String Preset::*field) noexcept
    {
        return { name, PresetValueType::String, field, nullptr, nullptr, nullptr, -1 };
    }

    constexpr PresetKey presetKey (const char* name, bool Preset::*field) noexcept
    {
        return { name, PresetValueType::Flag, nullptr, field, nullptr, nullptr, -1 };
    }

    constexpr PresetKey presetKey (const char* name, int Preset::*field) noexcept
    {
        return { name, PresetValueType::Int, nullptr, nullptr, field, nullptr, -1 };
    }

    constexpr PresetKey presetKey (const char* name, float Preset::*field) noexcept
    {
        return { name, PresetValueType::Float, nullptr, nullptr, nullptr, field, -1 };
    }

    constexpr std::array<PresetKey, numPresetKeys> buildPresetKeys() noexcept
    {
        std::array<PresetKey, numPresetKeys> keys {
            presetKey ("name", &Preset::name),
            presetKey ("category", &Preset::category),
            presetKey ("isFactory", &Preset::isFactory),
#define OMBREL_PRESET_KEY(cppType, settingType, key, Key, lo, hi, def, follow) presetKey (#key, &Preset::key),
            OMBREL_SOUND_SETTINGS (OMBREL_PRESET_KEY)
#undef OMBREL_PRESET_KEY
        };

        // The settings follow the three identity keys in the settings table's order.
        for (int i = firstSettingKey; i < numPresetKeys; ++i)
            keys[(size_t) i].setting = i - firstSettingKey;

        return keys;
    }

    constexpr bool sameType (PresetValueType keyType, SettingType settingType) noexcept
    {
        switch (settingType)
        {
            case SettingType::Int:   return keyType == PresetValueType::Int;
            case SettingType::Float: return keyType == PresetValueType::Float;
            case SettingType::Bool:  return keyType == PresetValueType::Flag;
        }
        return false;
    }
} // namespace detail

// The 54 preset keys in their fixed order: name, category, isFactory, then the 51
// sound settings in preset-key order. This one table drives the value-tree form,
// the text form, applying a preset and capturing the current settings.
inline constexpr std::array<PresetKey, numPresetKeys> presetKeys = detail::buildPresetKeys();

namespace detail
{
    constexpr bool keysMatchSettings() noexcept
    {
        for (int i = firstSettingKey; i < numPresetKeys; ++i)
        {
            const auto& key = presetKeys[(size_t) i];
            const auto& setting = soundSettings[key.setting];
            if (settingIndex (key.name) != key.setting || ! sameType (key.type, setting.type))
                return false;
        }
        return true;
    }

    constexpr int countKeys (PresetValueType type) noexcept
    {
        int n = 0;
        for (const auto& key : presetKeys)
            n += key.type == type ? 1 : 0;
        return n;
    }
} // namespace detail

static_assert (numPresetKeys == firstSettingKey + numSoundSettings, "three identity keys and the 51 settings");
static_assert (detail::keysMatchSettings(), "each setting key names its setting and has its type");
static_assert (detail::countKeys (PresetValueType::String) == 2 && detail::countKeys (PresetValueType::Flag) == 7
                   && detail::countKeys (PresetValueType::Int) == 10 && detail::countKeys (PresetValueType::Float) == 35,
               "2 strings, 7 flags, 10 integer and 35 float settings");

} // namespace ombrel
