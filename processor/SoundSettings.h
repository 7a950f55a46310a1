#pragma once

#include <algorithm>
#include <cmath>

namespace ombrel
{

enum class SettingType
{
    Int,
    Float,
    Bool
};

// What a setter does after it has stored its value: the derived voice or effect
// state that depends on the setting is recomputed at once.
enum class FollowUp
{
    None,
    Envelopes,   // updateVoiceEnvelopes
    Filters,     // updateVoiceFilters
    Increments,  // updateAllVoiceIncrements
    NoiseFilter, // retune the shared noise filter
    Mono,        // empty the held-note stack, free voices 1..15 when switched on
    Lfo1,        // LFO 1 phase increment
    Lfo2,        // LFO 2 phase increment
    Effects      // updateEffects
};

// The 51 sound settings in preset-key order, the one place where their ranges and
// defaults stand. Columns: C++ type, setting type, key, key with a capital first
// letter (accessor names), low bound, high bound, the value the constructor gives,
// and the setter's follow-up.
#define OMBREL_SOUND_SETTINGS(X)                                                     \
    X (int,   Int,   waveType,          WaveType,          0.0f,   4.0f,     0.0f,   None)        \
    X (int,   Int,   osc2WaveType,      Osc2WaveType,      0.0f,   4.0f,     0.0f,   None)        \
    X (float, Float, pulseWidth,        PulseWidth,        0.05f,  0.95f,    0.25f,  None)        \
    X (bool,  Bool,  pwmEnabled,        PwmEnabled,        0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, gain,              Gain,              0.0f,   2.0f,     0.7f,   None)        \
    X (float, Float, attack,            Attack,            0.003f, 5.0f,     0.01f,  Envelopes)   \
    X (float, Float, decay,             Decay,             0.0f,   5.0f,     0.1f,   Envelopes)   \
    X (float, Float, sustain,           Sustain,           0.0f,   1.0f,     0.8f,   Envelopes)   \
    X (float, Float, release,           Release,           0.02f,  5.0f,     0.2f,   Envelopes)   \
    X (float, Float, velocityToAmp,     VelocityToAmp,     0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, velocityToFilter,  VelocityToFilter,  0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, cutoff,            Cutoff,            20.0f,  20000.0f, 2000.0f, Filters)    \
    X (float, Float, resonance,         Resonance,         0.01f,  2.0f,     0.7f,   Filters)     \
    X (float, Float, filterEnvAmount,   FilterEnvAmount,   0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, filterKeyTrack,    FilterKeyTrack,    0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, filterDrive,       FilterDrive,       0.0f,   5.0f,     1.0f,   None)        \
    X (bool,  Bool,  filterBypass,      FilterBypass,      0.0f,   1.0f,     0.0f,   None)        \
    X (int,   Int,   filterMode,        FilterMode,        0.0f,   2.0f,     0.0f,   Filters)     \
    X (int,   Int,   filterModel,       FilterModel,       0.0f,   1.0f,     0.0f,   None)        \
    X (int,   Int,   filterSlope,       FilterSlope,       0.0f,   1.0f,     0.0f,   Filters)     \
    X (float, Float, oscMix,            OscMix,            0.0f,   1.0f,     0.5f,   None)        \
    X (float, Float, osc1Pitch,         Osc1Pitch,         -24.0f, 24.0f,    0.0f,   Increments)  \
    X (float, Float, osc2Detune,        Osc2Detune,        -12.0f, 12.0f,    0.0f,   Increments)  \
    X (float, Float, glideTime,         GlideTime,         0.0f,   2.0f,     0.0f,   None)        \
    X (float, Float, whiteNoiseMix,     WhiteNoiseMix,     0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, pinkNoiseMix,      PinkNoiseMix,      0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, noiseColor,        NoiseColor,        0.0f,   1.0f,     0.5f,   None)        \
    X (float, Float, noiseFilterCutoff, NoiseFilterCutoff, 20.0f,  20000.0f, 8000.0f, NoiseFilter) \
    X (float, Float, unisonSpread,      UnisonSpread,      0.0f,   30.0f,    0.0f,   Increments)  \
    X (int,   Int,   unisonVoices,      UnisonVoices,      1.0f,   4.0f,     1.0f,   Increments)  \
    X (bool,  Bool,  monoMode,          MonoMode,          0.0f,   1.0f,     0.0f,   Mono)        \
    X (float, Float, lfoRate,           LfoRate,           0.0f,   20.0f,    5.0f,   Lfo1)        \
    X (float, Float, lfoDepth,          LfoDepth,          0.0f,   1.0f,     0.0f,   None)        \
    X (int,   Int,   lfoTarget,         LfoTarget,         0.0f,   15.0f,    0.0f,   None)        \
    X (int,   Int,   lfoWaveform,       LfoWaveform,       0.0f,   5.0f,     0.0f,   None)        \
    X (float, Float, lfo2Rate,          Lfo2Rate,          0.0f,   20.0f,    5.0f,   Lfo2)        \
    X (float, Float, lfo2Depth,         Lfo2Depth,         0.0f,   1.0f,     0.0f,   None)        \
    X (int,   Int,   lfo2Target,        Lfo2Target,        0.0f,   15.0f,    0.0f,   None)        \
    X (int,   Int,   lfo2Waveform,      Lfo2Waveform,      0.0f,   5.0f,     0.0f,   None)        \
    X (bool,  Bool,  chorusEnabled,     ChorusEnabled,     0.0f,   1.0f,     0.0f,   Effects)     \
    X (float, Float, chorusRate,        ChorusRate,        0.01f,  10.0f,    0.3f,   Effects)     \
    X (float, Float, chorusDepth,       ChorusDepth,       0.0f,   1.0f,     0.4f,   Effects)     \
    X (float, Float, chorusMix,         ChorusMix,         0.0f,   1.0f,     0.0f,   Effects)     \
    X (bool,  Bool,  delayEnabled,      DelayEnabled,      0.0f,   1.0f,     0.0f,   None)        \
    X (float, Float, delayTime,         DelayTime,         0.01f,  1.5f,     0.35f,  None)        \
    X (float, Float, delayFeedback,     DelayFeedback,     0.0f,   0.95f,    0.25f,  None)        \
    X (float, Float, delayMix,          DelayMix,          0.0f,   1.0f,     0.0f,   None)        \
    X (bool,  Bool,  reverbEnabled,     ReverbEnabled,     0.0f,   1.0f,     0.0f,   Effects)     \
    X (float, Float, reverbSize,        ReverbSize,        0.0f,   1.0f,     0.5f,   Effects)     \
    X (float, Float, reverbDamp,        ReverbDamp,        0.0f,   1.0f,     0.5f,   Effects)     \
    X (float, Float, reverbMix,         ReverbMix,         0.0f,   1.0f,     0.0f,   Effects)

struct SettingInfo
{
    const char* key;
    SettingType type;
    float low;
    float high;
    float constructorDefault;
    FollowUp followUp;
};

#define OMBREL_SETTING_INFO(cppType, settingType, key, Key, lo, hi, def, follow) \
    SettingInfo { #key, SettingType::settingType, lo, hi, def, FollowUp::follow },

inline constexpr SettingInfo soundSettings[] = { OMBREL_SOUND_SETTINGS (OMBREL_SETTING_INFO) };

#undef OMBREL_SETTING_INFO

inline constexpr int numSoundSettings = (int) (sizeof (soundSettings) / sizeof (soundSettings[0]));
static_assert (numSoundSettings == 51, "there are 51 sound settings");

// The index in soundSettings of the setting named key, -1 for a name that is not a
// setting.
constexpr int settingIndex (const char* key) noexcept
{
    for (int i = 0; i < numSoundSettings; ++i)
    {
        const char* a = soundSettings[i].key;
        const char* b = key;
        while (*a != 0 && *a == *b)
        {
            ++a;
            ++b;
        }
        if (*a == *b)
            return i;
    }
    return -1;
}

// The value each setting field holds when the constructor has set the member defaults.
namespace SettingDefaults
{
#define OMBREL_SETTING_DEFAULT(cppType, settingType, key, Key, lo, hi, def, follow) \
    inline constexpr cppType key = static_cast<cppType> (def);
    OMBREL_SOUND_SETTINGS (OMBREL_SETTING_DEFAULT)
#undef OMBREL_SETTING_DEFAULT
} // namespace SettingDefaults

// The one clamp that every entry point applies (setters, preset application, state
// restore). A float that is not a number becomes the low bound, so no NaN ever
// reaches a setting; infinities clamp to the bounds.
inline float clampSetting (float v, float lo, float hi) noexcept
{
    if (std::isnan (v))
        return lo;
    return v < lo ? lo : std::min (hi, v);
}

inline int clampSetting (int v, float lo, float hi) noexcept
{
    const int low = (int) lo, high = (int) hi;
    return v < low ? low : (v > high ? high : v);
}

inline bool clampSetting (bool v, float, float) noexcept
{
    return v;
}

} // namespace ombrel
