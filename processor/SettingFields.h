#pragma once

#include <type_traits>

#include "processor/OmbrelAudioProcessor.h"

namespace ombrel::detail
{
// The processor member of one sound setting; exactly one pointer is set, the one of
// the setting's type.
struct SettingField
{
    RelaxedAtomic<int> OmbrelAudioProcessor::*intField;
    RelaxedAtomic<float> OmbrelAudioProcessor::*floatField;
    RelaxedAtomic<bool> OmbrelAudioProcessor::*flagField;
};

constexpr SettingField settingField (RelaxedAtomic<int> OmbrelAudioProcessor::*f) noexcept { return { f, nullptr, nullptr }; }
constexpr SettingField settingField (RelaxedAtomic<float> OmbrelAudioProcessor::*f) noexcept { return { nullptr, f, nullptr }; }
constexpr SettingField settingField (RelaxedAtomic<bool> OmbrelAudioProcessor::*f) noexcept { return { nullptr, nullptr, f }; }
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

    // The members are declared by hand in their own order; each must have its
    // setting's type.
#define OMBREL_SETTING_MEMBER_TYPE(cppType, settingType, key, Key, lo, hi, def, follow)                   \
    static_assert (std::is_same_v<decltype (OmbrelAudioProcessor::key), ombrel::RelaxedAtomic<cppType>>, \
                   #key " is a relaxed atomic of its setting's type");
    OMBREL_SOUND_SETTINGS (OMBREL_SETTING_MEMBER_TYPE)
#undef OMBREL_SETTING_MEMBER_TYPE
};
