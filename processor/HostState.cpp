#include "processor/OmbrelAudioProcessor.h"
#include "processor/HostStateBytes.h"
#include "processor/SettingFields.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// The host state: a fixed binary record that the host saves with its project.
//
// Layout: 40 fields (39 sound settings and currentPresetIndex) in a fixed order,
// without header, version, length or padding; int32 and float32 as four
// little-endian bytes, flags as one byte (written 0 or 1, read as true for any byte
// but 0). That makes 151 bytes, and projects hold records of exactly this form.
//
// Extensions follow, each a four-byte ASCII tag and its fields; a reader that knows
// only the first 151 bytes ignores them, and this reader applies each one only when
// it is there whole and every one before it was too:
// - "OFX1": the 12 chorus, delay and reverb settings in preset-key order (39 bytes);
// - "OBP1": the bypass switch, one flag byte;
// - "OPN1": the current preset: a flag byte (factory or user preset), the name's
//   length in bytes (uint32) and the name in UTF-8.
// A record without the last (every record written before it existed) does not say
// which preset was current: the restore then names none.

namespace
{
using P = OmbrelAudioProcessor;

enum class FieldKind
{
    Int,
    Float,
    Bool
};

// One field of the record: its encoding and the sound setting it holds, whose
// member, range and follow-up apply (-1 for currentPresetIndex, which is stored as
// read and has no follow-up).
struct StateField
{
    FieldKind kind;
    int setting;
};

// The setting of a record field's key; -1 (no key) is currentPresetIndex, -2 an
// unknown key, caught by the consistency check below.
constexpr int settingOf (const char* key) noexcept
{
    if (key == nullptr)
        return -1;

    const int index = ombrel::settingIndex (key);
    return index >= 0 ? index : -2;
}

constexpr FieldKind kindOf (int setting) noexcept
{
    if (setting < 0)
        return FieldKind::Int; // currentPresetIndex (an unknown key fails the consistency check)

    switch (ombrel::soundSettings[setting].type)
    {
        case ombrel::SettingType::Int:   return FieldKind::Int;
        case ombrel::SettingType::Float: return FieldKind::Float;
        case ombrel::SettingType::Bool:  return FieldKind::Bool;
    }
    return FieldKind::Int;
}

// The field of a sound setting by its key; nullptr names currentPresetIndex.
constexpr StateField field (const char* key) noexcept
{
    const int setting = settingOf (key);
    return { kindOf (setting), setting };
}

constexpr std::size_t widthOf (const StateField& f) noexcept
{
    return f.kind == FieldKind::Bool ? 1 : 4;
}

template <std::size_t N>
constexpr std::size_t widthOfFields (const StateField (&fields)[N], int first, int end) noexcept
{
    std::size_t total = 0;
    for (int i = first; i < end; ++i)
        total += widthOf (fields[i]);
    return total;
}

// Every field but currentPresetIndex (an int32 among the record's fields) names a
// sound setting, and no setting comes twice.
template <std::size_t N>
constexpr bool isConsistent (const StateField (&fields)[N], int numRecordFields) noexcept
{
    for (int i = 0; i < (int) N; ++i)
    {
        const auto& f = fields[i];

        if (f.setting == -1)
        {
            if (i >= numRecordFields || f.kind != FieldKind::Int)
                return false;
            continue;
        }

        if (f.setting < 0)
            return false;

        for (int j = 0; j < i; ++j)
            if (fields[j].setting == f.setting)
                return false;
    }
    return true;
}

std::uint32_t readLittleEndian32 (const std::uint8_t* b) noexcept
{
    return (std::uint32_t) b[0] | ((std::uint32_t) b[1] << 8) | ((std::uint32_t) b[2] << 16)
           | ((std::uint32_t) b[3] << 24);
}

void writeLittleEndian32 (std::uint32_t v, std::uint8_t* b) noexcept
{
    b[0] = (std::uint8_t) (v & 0xff);
    b[1] = (std::uint8_t) ((v >> 8) & 0xff);
    b[2] = (std::uint8_t) ((v >> 16) & 0xff);
    b[3] = (std::uint8_t) ((v >> 24) & 0xff);
}

std::uint32_t bitsOf (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return bits;
}

float floatFromBits (std::uint32_t bits) noexcept
{
    float v;
    std::memcpy (&v, &bits, sizeof (v));
    return v;
}

std::int32_t intFromBits (std::uint32_t bits) noexcept
{
    std::int32_t v;
    std::memcpy (&v, &bits, sizeof (v));
    return v;
}
} // namespace

#define OMBREL_STATE_FIELD(name) field (#name)

struct OmbrelAudioProcessor::StateRecord
{
    // The record's 40 fields in their fixed order (not the preset-key order), then
    // the 12 fields of the effects extension in preset-key order. This one table
    // drives both the writer and the reader.
    static constexpr StateField fields[] = {
        OMBREL_STATE_FIELD (waveType),
        OMBREL_STATE_FIELD (osc2WaveType),
        OMBREL_STATE_FIELD (gain),
        OMBREL_STATE_FIELD (attack),
        OMBREL_STATE_FIELD (decay),
        OMBREL_STATE_FIELD (sustain),
        OMBREL_STATE_FIELD (release),
        OMBREL_STATE_FIELD (cutoff),
        OMBREL_STATE_FIELD (resonance),
        OMBREL_STATE_FIELD (filterEnvAmount),
        OMBREL_STATE_FIELD (filterKeyTrack),
        OMBREL_STATE_FIELD (filterDrive),
        OMBREL_STATE_FIELD (filterBypass),
        OMBREL_STATE_FIELD (filterMode),
        OMBREL_STATE_FIELD (filterModel),
        OMBREL_STATE_FIELD (filterSlope),
        OMBREL_STATE_FIELD (oscMix),
        OMBREL_STATE_FIELD (osc1Pitch),
        OMBREL_STATE_FIELD (osc2Detune),
        OMBREL_STATE_FIELD (glideTime),
        OMBREL_STATE_FIELD (unisonVoices),
        OMBREL_STATE_FIELD (unisonSpread),
        OMBREL_STATE_FIELD (whiteNoiseMix),
        OMBREL_STATE_FIELD (pinkNoiseMix),
        OMBREL_STATE_FIELD (noiseColor),
        OMBREL_STATE_FIELD (noiseFilterCutoff),
        OMBREL_STATE_FIELD (velocityToAmp),
        OMBREL_STATE_FIELD (velocityToFilter),
        OMBREL_STATE_FIELD (monoMode),
        field (nullptr), // currentPresetIndex
        OMBREL_STATE_FIELD (lfoRate),
        OMBREL_STATE_FIELD (lfoDepth),
        OMBREL_STATE_FIELD (lfoTarget),
        OMBREL_STATE_FIELD (lfoWaveform),
        OMBREL_STATE_FIELD (lfo2Rate),
        OMBREL_STATE_FIELD (lfo2Depth),
        OMBREL_STATE_FIELD (lfo2Target),
        OMBREL_STATE_FIELD (lfo2Waveform),
        OMBREL_STATE_FIELD (pulseWidth),
        OMBREL_STATE_FIELD (pwmEnabled),

        OMBREL_STATE_FIELD (chorusEnabled),
        OMBREL_STATE_FIELD (chorusRate),
        OMBREL_STATE_FIELD (chorusDepth),
        OMBREL_STATE_FIELD (chorusMix),
        OMBREL_STATE_FIELD (delayEnabled),
        OMBREL_STATE_FIELD (delayTime),
        OMBREL_STATE_FIELD (delayFeedback),
        OMBREL_STATE_FIELD (delayMix),
        OMBREL_STATE_FIELD (reverbEnabled),
        OMBREL_STATE_FIELD (reverbSize),
        OMBREL_STATE_FIELD (reverbDamp),
        OMBREL_STATE_FIELD (reverbMix),
    };

    static constexpr int numFields = (int) (sizeof (fields) / sizeof (fields[0]));
    static constexpr int numRecordFields = 40;

    static constexpr std::uint8_t effectsTag[4] = { 'O', 'F', 'X', '1' };

    static constexpr std::size_t recordSize = widthOfFields (fields, 0, numRecordFields);
    static constexpr std::size_t withEffectsSize = recordSize + sizeof (effectsTag) + widthOfFields (fields, numRecordFields, numFields);

    static_assert (numFields == 52, "40 record fields and 12 effect settings");
    static_assert (isConsistent (fields, numRecordFields), "every field names a distinct setting");
    static_assert (recordSize == 151, "the record is 151 bytes");
    static_assert (withEffectsSize == 194, "the record with the effects extension is 194 bytes");

    static int intValue (const P& p, const StateField& f) noexcept
    {
        return f.setting >= 0 ? (p.*SettingFields::fields[f.setting].intField).get() : p.currentPresetIndex.get();
    }

    static void writeField (const P& p, const StateField& f, std::uint8_t* out) noexcept
    {
        switch (f.kind)
        {
            case FieldKind::Int:   writeLittleEndian32 ((std::uint32_t) intValue (p, f), out); break;
            case FieldKind::Float: writeLittleEndian32 (bitsOf (p.*SettingFields::fields[f.setting].floatField), out); break;
            case FieldKind::Bool:  out[0] = (p.*SettingFields::fields[f.setting].flagField) ? 1 : 0; break;
        }
    }

    // Stores the field read from `in` with its setting's clamp; with `followUp` the
    // setting's follow-up runs at once, before the next field is read. The caller
    // holds the callback lock, so only the unlocked internals are called here.
    static void readField (P& p, const StateField& f, const std::uint8_t* in, bool followUp)
    {
        const auto* info = f.setting >= 0 ? &ombrel::soundSettings[f.setting] : nullptr;

        switch (f.kind)
        {
            case FieldKind::Int:
            {
                const auto value = (int) intFromBits (readLittleEndian32 (in));
                if (info != nullptr)
                    p.*SettingFields::fields[f.setting].intField = ombrel::clampSetting (value, info->low, info->high);
                else
                    p.currentPresetIndex = value;
                break;
            }
            case FieldKind::Float:
                p.*SettingFields::fields[f.setting].floatField = ombrel::clampSetting (floatFromBits (readLittleEndian32 (in)), info->low, info->high);
                break;
            case FieldKind::Bool:
                p.*SettingFields::fields[f.setting].flagField = in[0] != 0;
                break;
        }

        if (followUp && info != nullptr)
            p.runFollowUp (info->followUp);
    }

    static constexpr std::uint8_t bypassTag[4] = { 'O', 'B', 'P', '1' };
    static constexpr std::uint8_t presetTag[4] = { 'O', 'P', 'N', '1' };

    // The longest preset name the record carries; a longer one (or one that holds the
    // end marker of JUCE's block, see HostStateBytes) is left out, and the restore then
    // names no preset.
    static constexpr std::size_t maxNameBytes = 65535;

    // What the record holds beyond the settings, taken in one go by the writer and
    // handed over in one go by the reader.
    struct Identity
    {
        std::optional<bool> bypassed; // empty: the record does not hold the switch
        bool factory = true;
        juce::String name;            // empty: the record names no preset
    };

    static void append (std::vector<std::uint8_t>& out, const void* bytes, std::size_t size)
    {
        const auto* b = static_cast<const std::uint8_t*> (bytes);
        out.insert (out.end(), b, b + size);
    }

    static std::vector<std::uint8_t> write (const P& p, const Identity& identity)
    {
        std::vector<std::uint8_t> out (withEffectsSize);
        auto* at = out.data();

        for (int i = 0; i < numRecordFields; ++i)
        {
            writeField (p, fields[i], at);
            at += widthOf (fields[i]);
        }

        std::memcpy (at, effectsTag, sizeof (effectsTag));
        at += sizeof (effectsTag);

        for (int i = numRecordFields; i < numFields; ++i)
        {
            writeField (p, fields[i], at);
            at += widthOf (fields[i]);
        }

        append (out, bypassTag, sizeof (bypassTag));
        out.push_back (identity.bypassed.value_or (false) ? 1 : 0);

        const auto* name = identity.name.toRawUTF8();
        const auto nameSize = std::strlen (name);
        if (nameSize > 0 && nameSize <= maxNameBytes && ! ombrel::HostStateBytes::holdsEndMarker (name, nameSize))
        {
            std::uint8_t header[5] = { (std::uint8_t) (identity.factory ? 1 : 0) };
            writeLittleEndian32 ((std::uint32_t) nameSize, header + 1);
            append (out, presetTag, sizeof (presetTag));
            append (out, header, sizeof (header));
            append (out, name, nameSize);
        }

        return out;
    }

    // Reads the record's fields into the processor (the caller holds the callback
    // lock) and returns what it says beyond the settings.
    static Identity read (P& p, ombrel::HostStateBytes& in)
    {
        Identity identity;

        // A short record restores the fields wholly present; the field cut by the end
        // and every later one keep their values.
        std::size_t offset = 0;

        for (int i = 0; i < numRecordFields; ++i)
        {
            const auto width = widthOf (fields[i]);
            if (! in.has (offset, width))
                return identity;

            readField (p, fields[i], in.at (offset), true);
            offset += width;
        }

        // Each extension counts only when it is there whole.
        auto tagged = [&in, &offset] (const std::uint8_t (&tag)[4], std::size_t size)
        {
            if (! in.has (offset, sizeof (tag) + size) || std::memcmp (in.at (offset), tag, sizeof (tag)) != 0)
                return false;
            offset += sizeof (tag);
            return true;
        };

        if (! tagged (effectsTag, withEffectsSize - recordSize - sizeof (effectsTag)))
            return identity;

        for (int i = numRecordFields; i < numFields; ++i)
        {
            readField (p, fields[i], in.at (offset), false);
            offset += widthOf (fields[i]);
        }
        p.applyEffectSettings();

        if (! tagged (bypassTag, 1))
            return identity;
        identity.bypassed = *in.at (offset) != 0;
        offset += 1;

        if (! tagged (presetTag, 5))
            return identity;
        const bool factory = *in.at (offset) != 0;
        const auto nameSize = (std::size_t) readLittleEndian32 (in.at (offset + 1));
        offset += 5;

        // A name that is empty, not whole, not UTF-8, or holds a zero byte names no
        // preset.
        if (nameSize == 0 || nameSize > maxNameBytes || ! in.has (offset, nameSize))
            return identity;
        const auto* name = reinterpret_cast<const char*> (in.at (offset));
        if (std::memchr (name, 0, nameSize) != nullptr || ! juce::CharPointer_UTF8::isValidString (name, (int) nameSize))
            return identity;

        identity.factory = factory;
        identity.name = juce::String::fromUTF8 (name, (int) nameSize);
        return identity;
    }
};

#undef OMBREL_STATE_FIELD

void OmbrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Read under the lock that every change of several settings holds (a preset or a
    // state being applied), so the record holds the sound of one moment.
    std::vector<std::uint8_t> bytes;
    {
        const juce::ScopedLock lock (getCallbackLock());
        StateRecord::Identity identity;
        identity.bypassed = bypassParameter->get();
        identity.factory = currentPresetIsFactory;
        identity.name = getCurrentPresetName();
        bytes = StateRecord::write (*this, identity);
    }
    destData.replaceAll (bytes.data(), bytes.size());
}

void OmbrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    ombrel::HostStateBytes bytes (data, (std::size_t) sizeInBytes);
    StateRecord::Identity identity;

    {
        // The restore rewrites voice state and the held-note stack, and may free
        // voices: the whole of it runs under the lock that block processing runs under.
        const juce::ScopedLock lock (getCallbackLock());
        identity = StateRecord::read (*this, bytes);

        // The current preset is the one the record names; a record that names none
        // leaves no preset current (with the factory flag, so nothing can be deleted),
        // and "Reset" then keeps the restored sound.
        currentPresetIsFactory = identity.name.isEmpty() || identity.factory;
        setCurrentPresetName (identity.name);
    }

    // The switch tells its host, outside the lock.
    if (const auto bypassed = identity.bypassed; bypassed.has_value() && bypassParameter->get() != *bypassed)
        bypassParameter->setValueNotifyingHost (*bypassed ? 1.0f : 0.0f);

    stateRestoreCount.fetch_add (1, std::memory_order_release);
}
