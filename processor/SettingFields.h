#pragma once

#include "processor/OmbrelAudioProcessor.h"

namespace ombrel::detail
{
// The processor member of one sound setting; exactly one pointer is set, the one of
// the setting's type.
struct SettingField
{
    int OmbrelAudioProcessor::*intField;
    float OmbrelAudioProcessor::*floatField;
    bool OmbrelAudioProcessor::*flagField;
};

constexpr SettingField settingField (int OmbrelAudioProcessor::*f) noexcept { return { f, nullptr, nullptr }; }
constexpr SettingField settingField (float OmbrelAudioProcessor::*f) noexcept { return { nullptr, f, nullptr }; }
constexpr SettingField settingField (bool OmbrelAudioProcessor::*f) noexcept { return { nullptr, nullptr, f }; }
} // namespace ombrel::detail

// The processor member that holds each sound setting, indexed like
// ombrel::soundSettings (preset-key order). Presets and the host state reach the
// settings through this one table.
struct OmbrelAudioProcessor::SettingFields
{
    using Field = ombrel::detail::SettingField;

#define OMBREL_SETTING_MEMBER(cppType, settingType, key, Key, lo, hi, def, follow) \
    ombrel::detail::settingField (&OmbrelAudioProcessor::key),
    static constexpr Field fields[] = { OMBREL_SOUND_SETTINGS (OMBREL_SETTING_MEMBER) };
#undef OMBREL_SETTING_MEMBER

    static_assert (sizeof (fields) / sizeof (fields[0]) == (size_t) ombrel::numSoundSettings, "one member per setting");
};
