// The host state record: its exact bytes, reading back, clamps, short and long
// records, the extensions (effects, bypass switch, current preset), the follow-ups,
// reads that stay inside the host's buffer, and survival of arbitrary bytes.
//
// The layout below is written out independently of the processor's own field table,
// with explicit offsets, so that a field out of place in either shows up here.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/LockWaits.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using P = OmbrelAudioProcessor;
using Access = OmbrelProcessorTestAccess;
using Bytes = std::vector<std::uint8_t>;

// Each field's offset plus its width gives the next offset, so the record ends where pwmEnabled,
// one byte at offset 150, ends: 150 + 1 = 151.
constexpr int recordSize = 151;
// The 151-byte record, the 4-byte tag at 151 and the 12 effect fields from 155; the last,
// reverbMix, is a float at 190, so 190 + 4 = 194.
constexpr int settingsSize = 194; // the record and the effects extension
// The preset index has a slot in the record at offset 110, but this file adds it by hand wherever
// it lists the settings: the accessor table, constructorValues and distinctValues each name it
// apart from ombrel::soundSettings.
constexpr const char* presetIndexKey = "currentPresetIndex";

// How a field's bytes are read and written: I32 and F32 take four little-endian bytes, Flag takes
// one (see widthOf).
enum class Enc
{
    I32,
    F32,
    Flag
};

// One field of the state bytes; the offset counts from the first byte of the whole state, so the
// extension's offsets already include the record and the tag.
struct FieldLayout
{
    const char* key;
    int offset;
    Enc enc;
};

// The 40 fields of the record, then the tag and the 12 effect settings.
const std::vector<FieldLayout> recordLayout {
    { "waveType", 0, Enc::I32 },          { "osc2WaveType", 4, Enc::I32 },      { "gain", 8, Enc::F32 },
    { "attack", 12, Enc::F32 },           { "decay", 16, Enc::F32 },            { "sustain", 20, Enc::F32 },
    { "release", 24, Enc::F32 },          { "cutoff", 28, Enc::F32 },           { "resonance", 32, Enc::F32 },
    { "filterEnvAmount", 36, Enc::F32 },  { "filterKeyTrack", 40, Enc::F32 },   { "filterDrive", 44, Enc::F32 },
    { "filterBypass", 48, Enc::Flag },    { "filterMode", 49, Enc::I32 },       { "filterModel", 53, Enc::I32 },
    { "filterSlope", 57, Enc::I32 },      { "oscMix", 61, Enc::F32 },           { "osc1Pitch", 65, Enc::F32 },
    { "osc2Detune", 69, Enc::F32 },       { "glideTime", 73, Enc::F32 },        { "unisonVoices", 77, Enc::I32 },
    { "unisonSpread", 81, Enc::F32 },     { "whiteNoiseMix", 85, Enc::F32 },    { "pinkNoiseMix", 89, Enc::F32 },
    { "noiseColor", 93, Enc::F32 },       { "noiseFilterCutoff", 97, Enc::F32 }, { "velocityToAmp", 101, Enc::F32 },
    { "velocityToFilter", 105, Enc::F32 }, { "monoMode", 109, Enc::Flag },      { presetIndexKey, 110, Enc::I32 },
    { "lfoRate", 114, Enc::F32 },         { "lfoDepth", 118, Enc::F32 },        { "lfoTarget", 122, Enc::I32 },
    { "lfoWaveform", 126, Enc::I32 },     { "lfo2Rate", 130, Enc::F32 },        { "lfo2Depth", 134, Enc::F32 },
    { "lfo2Target", 138, Enc::I32 },      { "lfo2Waveform", 142, Enc::I32 },    { "pulseWidth", 146, Enc::F32 },
    { "pwmEnabled", 150, Enc::Flag },
};

// The extension's tag sits right after the record; the effect fields start 4 bytes later, at 155.
constexpr int tagOffset = 151;

// Laid out back to back from 155: a flag takes one byte, so chorusRate follows chorusEnabled at
// 156 and delayEnabled follows chorusMix (164 + 4) at 168.
const std::vector<FieldLayout> extensionLayout {
    { "chorusEnabled", 155, Enc::Flag }, { "chorusRate", 156, Enc::F32 },  { "chorusDepth", 160, Enc::F32 },
    { "chorusMix", 164, Enc::F32 },      { "delayEnabled", 168, Enc::Flag }, { "delayTime", 169, Enc::F32 },
    { "delayFeedback", 173, Enc::F32 },  { "delayMix", 177, Enc::F32 },    { "reverbEnabled", 181, Enc::Flag },
    { "reverbSize", 182, Enc::F32 },     { "reverbDamp", 186, Enc::F32 },  { "reverbMix", 190, Enc::F32 },
};

// Record fields first, then the effects, in offset order; encode, the short-record tests and
// expectValidRecord walk every field through this list.
std::vector<FieldLayout> allFields()
{
    auto all = recordLayout;
    all.insert (all.end(), extensionLayout.begin(), extensionLayout.end());
    return all;
}

// Width in bytes, used to decide whether a field lies wholly before a cut: filterMode at 49 needs
// length 53, so a 50-byte record leaves it out.
int widthOf (Enc e) { return e == Enc::Flag ? 1 : 4; }

// A key missing from soundSettings fails the test, and the first setting is still returned so the
// caller gets a reference to go on with.
const ombrel::SettingInfo& infoOf (const std::string& key)
{
    for (const auto& s : ombrel::soundSettings)
        if (key == s.key)
            return s;
    ADD_FAILURE() << "no setting " << key;
    return ombrel::soundSettings[0];
}

//==============================================================================
// Byte encoding, written out here rather than taken from the processor.
void putU32 (Bytes& b, int offset, std::uint32_t v)
{
    // Little-endian: byte i holds bits 8i to 8i+7, so 999 becomes E7 03 00 00, the bytes the
    // offset test writes for the preset index. The caller must have sized the buffer to offset +
    // 4.
    for (int i = 0; i < 4; ++i)
        b[(size_t) offset + (size_t) i] = (std::uint8_t) (v >> (8 * i));
}

// The inverse of putU32: the bytes are shifted back into place, the lowest first.
std::uint32_t getU32 (const Bytes& b, int offset)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= (std::uint32_t) b[(size_t) offset + (size_t) i] << (8 * i);
    return v;
}

// memcpy moves the float's bits as they are, so NaN payloads and signs reach the record unchanged,
// which the NaN clamp cases rely on.
std::uint32_t floatBits (float f)
{
    std::uint32_t u;
    std::memcpy (&u, &f, 4);
    return u;
}

float bitsToFloat (std::uint32_t u)
{
    float f;
    std::memcpy (&f, &u, 4);
    return f;
}

// Writes a test value in the field's own encoding; callers write into a buffer that already spans
// the field, usually a saved record or encode's zeroed 194 bytes.
void putValue (Bytes& b, const FieldLayout& f, double v)
{
    switch (f.enc)
    {
        // The double is converted to int32 first, so a negative index such as -1 is stored as its
        // two's-complement bytes FF FF FF FF.
        case Enc::I32:  putU32 (b, f.offset, (std::uint32_t) (std::int32_t) v); break;
        case Enc::F32:  putU32 (b, f.offset, floatBits ((float) v)); break;
        // Writes every non-zero value as 1, the form the processor writes back.
        case Enc::Flag: b[(size_t) f.offset] = v != 0.0 ? 1 : 0; break;
    }
}

// Decodes a field with the same rules putValue uses to write it, so a value that is written and
// then read back compares equal.
double getValue (const Bytes& b, const FieldLayout& f)
{
    switch (f.enc)
    {
        case Enc::I32:  return (double) (std::int32_t) getU32 (b, f.offset);
        case Enc::F32:  return (double) bitsToFloat (getU32 (b, f.offset));
        // The raw byte, not a bool: expectValidRecord checks that a written flag is exactly 0 or
        // 1, and AnyNonZeroFlagByte feeds 2, 0x80 and 0xFF.
        case Enc::Flag: return (double) b[(size_t) f.offset];
    }
    // Every enumerator returns in the switch above; this return only ends the function for the
    // compiler.
    return 0.0;
}

// A linear search by key over record and extension fields alike.
const FieldLayout& layoutOf (const std::string& key)
{
    // Built once on first use; the reference returned stays valid because the vector lives for the
    // rest of the run.
    static const auto all = allFields();
    for (const auto& f : all)
        if (key == f.key)
            return f;
    // An unknown key fails the test and falls back to the first field, so the caller still gets
    // something to write to.
    ADD_FAILURE() << "no field " << key;
    return all[0];
}

// The buffer is taken by value and must already be at least 155 bytes long; encode passes its 194
// zeroed bytes.
Bytes withTag (Bytes b)
{
    std::memcpy (b.data() + tagOffset, "OFX1", 4);
    return b;
}

void appendText (Bytes& b, const std::string& text)
{
    b.insert (b.end(), text.begin(), text.end());
}

// What follows the settings: the bypass switch, then the current preset (factory
// flag, name length, name in UTF-8) unless no preset is named.
Bytes identityTail (bool bypassed, bool factory, const std::string& name)
{
    // Byte layout: "OBP1", the switch byte at +4, then optionally "OPN1" at +5, the factory byte
    // at +9, the length at +10..+13 and the name from +14.
    Bytes b;
    appendText (b, "OBP1");
    b.push_back (bypassed ? 1 : 0);
    // An empty name leaves the preset out entirely, which is how the processor writes a state with
    // no preset behind it.
    if (! name.empty())
    {
        appendText (b, "OPN1");
        b.push_back (factory ? 1 : 0);
        // The four length bytes are made room for first, then filled in place with putU32.
        b.resize (b.size() + 4);
        putU32 (b, (int) b.size() - 4, (std::uint32_t) name.size());
        appendText (b, name);
    }
    return b;
}

// The left side is a copy, so the operands stay unchanged; used to join settings and tails, as in
// encode (values) + initTail.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The tail of a processor that holds "Init" (or any sound set by the setters alone).
const Bytes initTail = identityTail (false, true, "Init");

//==============================================================================
// The processor's settings by key, through the public accessors.
using Values = std::map<std::string, double>;

// A bool setting becomes true for any non-zero value; every other type is a plain cast, which
// truncates a double toward zero for the int settings.
template <typename T>
T fromDouble (double v)
{
    if constexpr (std::is_same_v<T, bool>)
        return v != 0.0;
    else
        return (T) v;
}

// A getter and setter pair by key, with every value carried as a double so that the snapshots
// compare as one map.
struct Accessor
{
    const char* key;
    double (*get) (const P&);
    void (*set) (P&, double);
};

// Each expansion keeps only the key and the getter and setter built from Key; the other parameters
// of the settings list are unused here, and the trailing comma lets the expansions line up as the
// vector's elements.
#define OMBREL_TEST_ACCESSOR(cppType, settingType, key, Key, lo, hi, def, follow)                       \
    Accessor { #key, [] (const P& p) { return (double) p.get##Key(); },                                 \
               [] (P& p, double v) { p.set##Key (fromDouble<cppType> (v)); } },
// One entry per entry of OMBREL_SOUND_SETTINGS, plus the preset index, which is set through the
// test access class.
const std::vector<Accessor> accessors {
    OMBREL_SOUND_SETTINGS (OMBREL_TEST_ACCESSOR)
    Accessor { presetIndexKey, [] (const P& p) { return (double) p.getCurrentPresetIndex(); },
               [] (P& p, double v) { Access::setCurrentPresetIndex (p, (int) v); } },
};
#undef OMBREL_TEST_ACCESSOR

// Reads every accessor, so two snapshots compare equal only if every setting and the preset index
// agree.
Values snapshot (const P& p)
{
    Values v;
    for (const auto& a : accessors)
        v[a.key] = a.get (p);
    return v;
}

// Only keys present in the map are set, in the accessor table's order, so a partial map leaves the
// other settings as they are.
void applyValues (P& p, const Values& values)
{
    for (const auto& a : accessors)
        if (auto it = values.find (a.key); it != values.end())
            a.set (p, it->second);
}

// Copies whatever getStateInformation wrote into the block, tail included.
Bytes save (P& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    const auto* d = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (d, d + block.getSize());
}

// The size goes to the processor as an int, as a host would hand it.
void restore (P& p, const Bytes& b)
{
    p.setStateInformation (b.data(), (int) b.size());
}

// Gives the 194-byte settings with no bypass or preset tail; Values::at throws if a field has no
// value, so the map must name every field.
Bytes encode (const Values& values)
{
    // Starts from zero bytes, then overwrites every byte through the field list; the tag bytes
    // come last, from withTag.
    Bytes b ((size_t) settingsSize, 0);
    for (const auto& f : allFields())
        putValue (b, f, values.at (f.key));
    return withTag (b);
}

// The value every setting holds after the constructor has set the member defaults.
Values constructorValues()
{
    Values v;
    for (const auto& s : ombrel::soundSettings)
        v[s.key] = (double) s.constructorDefault;
    // The preset index comes after the loop because it is not among soundSettings.
    v[presetIndexKey] = 0;
    return v;
}

// The "Init" sound.
const Values initValues {
    { "waveType", 0 },        { "osc2WaveType", 0 },     { "pulseWidth", 0.5 },     { "pwmEnabled", 0 },
    { "oscMix", 0 },          { "osc1Pitch", 0 },        { "osc2Detune", 0 },       { "glideTime", 0 },
    { "unisonSpread", 0 },    { "unisonVoices", 1 },     { "monoMode", 0 },         { "gain", 1.0 },
    { "attack", 0.005 },      { "decay", 0 },            { "sustain", 1.0 },        { "release", 0.08 },
    { "velocityToAmp", 0 },   { "velocityToFilter", 0 }, { "cutoff", 20000 },       { "resonance", 0.01 },
    { "filterEnvAmount", 0 }, { "filterKeyTrack", 0 },   { "filterDrive", 0.25 },   { "filterBypass", 0 },
    { "filterMode", 0 },      { "filterModel", 0 },      { "filterSlope", 0 },      { "whiteNoiseMix", 0 },
    { "pinkNoiseMix", 0 },    { "noiseColor", 0.5 },     { "noiseFilterCutoff", 20000 },
    { "lfoRate", 5.0 },       { "lfoDepth", 0 },         { "lfoTarget", 0 },        { "lfoWaveform", 0 },
    { "lfo2Rate", 5.0 },      { "lfo2Depth", 0 },        { "lfo2Target", 0 },       { "lfo2Waveform", 0 },
    { "chorusEnabled", 0 },   { "chorusRate", 0.35 },    { "chorusDepth", 0.45 },   { "chorusMix", 0 },
    { "delayEnabled", 0 },    { "delayTime", 0.35 },     { "delayFeedback", 0.25 }, { "delayMix", 0 },
    { "reverbEnabled", 0 },   { "reverbSize", 0.5 },     { "reverbDamp", 0.5 },     { "reverbMix", 0 },
    { presetIndexKey, 0 },
};

// A value in range for every field, none equal to its constructor or "Init" value,
// each exactly representable as float32.
Values distinctValues()
{
    // Numbers the settings from 1, so that each float setting lands at a different fraction of its
    // range.
    Values v;
    int n = 0;
    for (const auto& s : ombrel::soundSettings)
    {
        ++n;
        std::vector<double> candidates;
        switch (s.type)
        {
            case ombrel::SettingType::Bool:  candidates = { 1.0, 0.0 }; break;
            case ombrel::SettingType::Int:   candidates = { s.high, s.low, s.low + 1 }; break;
            // The fraction 0.1 + 0.013n stays below 1 up to n = 69 (0.997); for n = 1 it is 0.113
            // of the range. The cast to float makes the value exact in float32, so the round trip
            // compares with ==.
            case ombrel::SettingType::Float: candidates = { (float) (s.low + (s.high - s.low) * (0.1 + 0.013 * n)), s.high, s.low }; break;
        }
        for (double c : candidates)
        {
            // The "Init" value is cast to float too because the record keeps it as float32: the
            // "Init" release of 0.08 is stored as the nearest float.
            if (c != (double) s.constructorDefault && c != (double) (float) initValues.at (s.key))
            {
                v[s.key] = c;
                break;
            }
        }
        // Fails if every candidate equals one of the two defaults, which would leave the setting
        // out of the map.
        EXPECT_EQ (v.count (s.key), 1u) << s.key;
    }
    // A value no default or factory preset index in these tests takes, so a restore that drops the
    // index shows.
    v[presetIndexKey] = 123456;
    return v;
}

// The 151 bytes that the "Init" sound is known to write.
const char* const initRecordHex =
    "00 00 00 00 00 00 00 00 00 00 80 3F 0A D7 A3 3B 00 00 00 00 00 00 80 3F 0A D7 A3 3D 00 40 9C 46 "
    "0A D7 23 3C 00 00 00 00 00 00 00 00 00 00 80 3E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "3F 00 40 9C 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 A0 40 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 A0 40 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 3F 00";

// Tokens split on spaces; empty tokens from doubled spaces are skipped, and each token becomes one
// byte.
Bytes fromHex (const char* hex)
{
    Bytes b;
    for (const auto& token : juce::StringArray::fromTokens (hex, " ", ""))
        if (token.isNotEmpty())
            b.push_back ((std::uint8_t) token.getHexValue32());
    return b;
}

// Compares in hex so that a failure prints both byte strings in a form that can be read.
std::string hexOf (const Bytes& b)
{
    return juce::String::toHexString (b.data(), (int) b.size()).toStdString();
}

// The preset index counts as a record field, so it is restored from short records like any other
// field.
bool isRecordField (const std::string& key)
{
    for (const auto& f : recordLayout)
        if (key == f.key)
            return true;
    return false;
}

//==============================================================================
TEST (HostState, FreshInstanceWritesTheInitRecord)
{
    // A new instance holds the "Init" sound: the known 151 bytes, then the extension
    // with the "Init" effect settings.
    P p;
    juce::MemoryBlock block (500, true); // what it held before is replaced, not appended to
    p.getStateInformation (block);
    const auto* d = static_cast<const std::uint8_t*> (block.getData());
    const Bytes written (d, d + block.getSize());

    // The first 151 bytes must match the known bytes, not just the processor's own encoding, so a
    // change of layout cannot pass by changing both sides.
    EXPECT_EQ (hexOf (Bytes (written.begin(), written.begin() + recordSize)), hexOf (fromHex (initRecordHex)));
    // The full state: settings in this file's layout, then the bypass switch off and "Init" named
    // as a factory preset.
    EXPECT_EQ (hexOf (written), hexOf (encode (initValues) + initTail));
}

TEST (HostState, InitSoundWritesItsKnownBytes)
{
    const auto known = fromHex (initRecordHex);
    ASSERT_EQ ((int) known.size(), recordSize);

    // From another sound, the "Init" values set through the setters give the known
    // bytes.
    P p;
    // Moving to the distinct values first means each "Init" setter has to change a value, not just
    // leave a default standing.
    applyValues (p, distinctValues());
    applyValues (p, initValues);
    const auto written = save (p);
    ASSERT_GE ((int) written.size(), recordSize);
    EXPECT_EQ (hexOf (Bytes (written.begin(), written.begin() + recordSize)), hexOf (known));

    // The known bytes alone restore the "Init" sound and leave the effects alone.
    P q;
    applyValues (q, distinctValues());
    const auto effectsBefore = snapshot (q);
    // Only the 151 bytes, with no tag, so the effect settings must keep the distinct values set
    // above.
    restore (q, known);
    const auto after = snapshot (q);
    for (const auto& [key, value] : initValues)
    {
        // The expected value goes through float because the record keeps 32-bit floats.
        if (isRecordField (key))
            EXPECT_EQ (after.at (key), (double) (float) value) << key;
        else
            EXPECT_EQ (after.at (key), effectsBefore.at (key)) << key << " kept";
    }
}

TEST (HostState, RoundTripThroughANewInstance)
{
    P a;
    // Prepared at 48000 Hz, so the setters run with a sample rate other than the default.
    a.prepareToPlay (48000.0, 256);
    const auto values = distinctValues();
    applyValues (a, values);
    // Checks first that the setters store each distinct value as given, without clamping, so that
    // any difference after the restore comes from the record.
    ASSERT_EQ (snapshot (a), values);
    const auto saved = save (a);

    P b;
    restore (b, saved);
    EXPECT_EQ (snapshot (b), values);
    // Saving the restored instance must give the same bytes, so a state survives any number of
    // save and load cycles.
    EXPECT_EQ (hexOf (save (b)), hexOf (saved));
    // Matches this file's own encoding followed by the "Init" tail: settings set only through the
    // setters leave "Init" named.
    EXPECT_EQ (hexOf (saved), hexOf (encode (values) + initTail));
}

TEST (HostState, EachFieldAtItsOffset)
{
    struct Case
    {
        int offset;
        Bytes bytes;
        const char* key;
        double expected;
    };
    const std::vector<Case> cases {
        { 48, { 0x01 }, "filterBypass", 1 },
        { 49, { 0x02, 0, 0, 0 }, "filterMode", 2 },
        { 53, { 0x01, 0, 0, 0 }, "filterModel", 1 },
        { 57, { 0x01, 0, 0, 0 }, "filterSlope", 1 },
        { 77, { 0x03, 0, 0, 0 }, "unisonVoices", 3 },
        { 81, { 0x00, 0x00, 0x48, 0x41 }, "unisonSpread", 12.5 },
        { 109, { 0x01 }, "monoMode", 1 },
        { 110, { 0xE7, 0x03, 0, 0 }, presetIndexKey, 999 },
        { 114, { 0x00, 0x00, 0x20, 0x41 }, "lfoRate", 10 },
        { 146, { 0x00, 0x00, 0x40, 0x3F }, "pulseWidth", 0.75 },
        { 150, { 0x01 }, "pwmEnabled", 1 },
        { 155, { 0x01 }, "chorusEnabled", 1 },
        { 168, { 0x01 }, "delayEnabled", 1 },
        { 190, { 0x00, 0x00, 0x00, 0x3F }, "reverbMix", 0.5 },
    };

    for (const auto& c : cases)
    {
        P p;
        // Starts from the fresh instance's own bytes, so every field but the patched one keeps its
        // constructor value.
        auto record = save (p);
        const auto before = snapshot (p);
        // A field read from the wrong offset would change some other key in the snapshot, or leave
        // this one unchanged.
        std::copy (c.bytes.begin(), c.bytes.end(), record.begin() + c.offset);
        restore (p, record);

        auto expected = before;
        expected[c.key] = c.expected;
        // The whole snapshot is compared, so only the patched key may differ from before.
        EXPECT_EQ (snapshot (p), expected) << c.key;
        // The patched value must be written back at the same offset.
        EXPECT_EQ (hexOf (save (p)), hexOf (record)) << c.key;
    }
}

TEST (HostState, ValuesAreClampedOnReading)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double intMin = std::numeric_limits<std::int32_t>::min();
    constexpr double intMax = std::numeric_limits<std::int32_t>::max();

    struct Case
    {
        const char* key;
        double written;
        double restored;
    };
    const std::vector<Case> cases {
        { "cutoff", 30000, 20000 },    { "filterMode", 7, 2 },        { "unisonVoices", 0, 1 },
        { "unisonVoices", intMax, 4 }, { "lfoTarget", -1, 0 },        { "lfo2Waveform", intMin, 0 },
        { "attack", 0, 0.003f },       { "pulseWidth", 1, 0.95f },    { "noiseFilterCutoff", 5, 20 },
        { "lfoRate", 100, 20 },        { "cutoff", inf, 20000 },      { "osc1Pitch", -inf, -24 },
        { "lfo2Rate", -inf, 0 },       { "chorusRate", 100, 10 },     { "delayFeedback", 1, 0.95f },
        { "reverbSize", -inf, 0 },     { "delayTime", inf, 1.5 },
    };

    // Not-a-number bit patterns (quiet, negative, signalling, all ones) become the
    // low bound.
    struct NanCase
    {
        const char* key;
        std::uint32_t bits;
        double restored;
    };
    const std::vector<NanCase> nanCases {
        { "gain", 0x7FC00000u, 0 },       { "resonance", 0x7FC00000u, 0.01f }, { "sustain", 0xFFC00000u, 0 },
        { "osc2Detune", 0x7F800001u, -12 }, { "noiseFilterCutoff", 0xFFFFFFFFu, 20 }, { "delayMix", 0x7FC00000u, 0 },
        { "chorusRate", 0x7FA00000u, 0.01f },
    };

    // write is any callable that patches the saved bytes, which lets value cases and raw NaN bit
    // patterns share one check.
    auto check = [] (const char* key, auto write, double restored, const std::string& context) {
        P p;
        auto record = save (p);
        write (record);
        restore (p, record);
        EXPECT_EQ (snapshot (p).at (key), restored) << key << " from " << context;
        // The clamped value must also be the one written back, read here through this file's own
        // layout.
        EXPECT_EQ (getValue (save (p), layoutOf (key)), restored) << key << " written back, from " << context;
    };

    // A written value out of range comes back as the bound it exceeds: a cutoff of 30000 gives
    // 20000, an attack of 0 gives the float nearest 0.003.
    for (const auto& c : cases)
        check (c.key, [&] (Bytes& b) { putValue (b, layoutOf (c.key), c.written); }, c.restored, std::to_string (c.written));

    // Raw bits are written because a NaN passed through putValue's float conversion might not keep
    // its bit pattern.
    for (const auto& c : nanCases)
        check (c.key, [&] (Bytes& b) { putU32 (b, layoutOf (c.key).offset, c.bits); }, c.restored, std::to_string (c.bits));

    // The LFO increment follows the clamped rate.
    P p;
    auto record = save (p);
    putValue (record, layoutOf ("lfoRate"), 100);
    restore (p, record);
    // No prepareToPlay is called, and the test expects the increment at 44100 Hz: 20 · 2π / 44100
    // for the rate clamped to 20.
    EXPECT_DOUBLE_EQ (p.getLfoPhaseIncrement(), 20.0 * juce::MathConstants<double>::twoPi / 44100.0);
}

TEST (HostState, AnyNonZeroFlagByteIsTrueAndWrittenBackAsOne)
{
    // Every flag in the record and the extension.
    for (const char* key : { "filterBypass", "monoMode", "pwmEnabled", "chorusEnabled", "delayEnabled", "reverbEnabled" })
    {
        for (std::uint8_t byte : { 0x02, 0x80, 0xFF })
        {
            P p;
            auto record = save (p);
            // The flag byte is patched in a saved record, so everything else restores as saved.
            record[(size_t) layoutOf (key).offset] = byte;
            restore (p, record);
            EXPECT_EQ (snapshot (p).at (key), 1.0) << key << " byte " << (int) byte;
            // Written back as 1, so a non-zero byte from the host does not travel on in a later
            // save.
            EXPECT_EQ (save (p)[(size_t) layoutOf (key).offset], 1) << key;
        }
    }
}

TEST (HostState, PresetIndexIsStoredAsReadAndChangesNothingElse)
{
    // The index is taken as stored, with no clamping, even at the int32 extremes and at -1.
    for (double index : { 999.0, -1.0, (double) std::numeric_limits<std::int32_t>::min(),
                          (double) std::numeric_limits<std::int32_t>::max() })
    {
        P p;
        auto record = save (p);
        auto expected = snapshot (p);
        putValue (record, layoutOf (presetIndexKey), index);
        restore (p, record);

        expected[presetIndexKey] = index;
        EXPECT_EQ (snapshot (p), expected) << index;
        // The bytes come back identical, so the index is written back exactly as it was read.
        EXPECT_EQ (hexOf (save (p)), hexOf (record)) << index;
    }
}

TEST (HostState, ShortRecordsRestoreOnlyTheFieldsWhollyPresent)
{
    const auto target = distinctValues();
    const auto source = encode (target);

    // Every length short of the whole settings; at these lengths the extension is never complete
    // and its fields must never change.
    for (int length = 1; length < settingsSize; ++length)
    {
        P p;
        const auto before = snapshot (p);
        restore (p, Bytes (source.begin(), source.begin() + length));

        const auto after = snapshot (p);
        int restored = 0;
        for (const auto& f : allFields())
        {
            // A record field is restored only when its last byte lies within the length:
            // pulseWidth, at 146 and 4 wide, needs length 150.
            const bool whole = isRecordField (f.key) && f.offset + widthOf (f.enc) <= length;
            EXPECT_EQ (after.at (f.key), whole ? target.at (f.key) : before.at (f.key))
                << f.key << " at length " << length;
            restored += whole ? 1 : 0;
        }

        if (length == 50)
        {
            EXPECT_EQ (restored, 13); // up to filterBypass; filterMode has one byte there
        }
    }
}

TEST (HostState, EffectsExtensionAppliesOnlyWhenWhole)
{
    const auto target = distinctValues();
    const auto full = encode (target);

    // The fourth tag byte changed; the tag must match in full.
    auto wrongTag = full;
    wrongTag[(size_t) tagOffset + 3] = '2';
    auto lowerCaseTag = full;
    lowerCaseTag[(size_t) tagOffset] = 'o';
    auto longer = full;
    // Extra bytes past 194 do not stop the extension being read.
    longer.resize (260, 0xAB);
    auto longerWithoutTag = Bytes (full.begin(), full.begin() + recordSize);
    // 200 bytes, enough in length, but with filler where the tag belongs, so length alone does not
    // decide.
    longerWithoutTag.resize (200, 0xAB);

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool applied;
    };
    // "tag only" ends at 155 and "cut in a float" at 175, in the middle of delayFeedback (173 to
    // 177).
    const std::vector<Case> cases {
        { "whole", full, true },
        { "trailing bytes", longer, true },
        { "record only", Bytes (full.begin(), full.begin() + recordSize), false },
        { "200 bytes, no tag", longerWithoutTag, false },
        { "tag only", Bytes (full.begin(), full.begin() + tagOffset + 4), false },
        { "cut in a float", Bytes (full.begin(), full.begin() + 175), false },
        { "last byte missing", Bytes (full.begin(), full.begin() + settingsSize - 1), false },
        { "wrong tag", wrongTag, false },
        { "tag in lower case", lowerCaseTag, false },
    };

    for (const auto& c : cases)
    {
        P p;
        p.prepareToPlay (44100.0, 128);
        const auto before = snapshot (p);
        const auto reverbBefore = Access::reverbParameters (p);
        restore (p, c.bytes);

        const auto after = snapshot (p);
        // The record part is the full target in every case, since every case holds at least 151
        // bytes.
        for (const auto& f : recordLayout)
            EXPECT_EQ (after.at (f.key), target.at (f.key)) << f.key << ", " << c.name;
        for (const auto& f : extensionLayout)
            EXPECT_EQ (after.at (f.key), c.applied ? target.at (f.key) : before.at (f.key)) << f.key << ", " << c.name;

        // The effects take the restored settings at once.
        const auto& reverb = Access::reverbParameters (p);
        if (c.applied)
        {
            EXPECT_FLOAT_EQ (reverb.roomSize, (float) target.at ("reverbSize")) << c.name;
            EXPECT_FLOAT_EQ (reverb.damping, (float) target.at ("reverbDamp")) << c.name;
            // A reverb that is restored has its wet level at 1.0 in every applied case.
            EXPECT_FLOAT_EQ (reverb.wetLevel, 1.0f) << c.name;
        }
        else
        {
            EXPECT_EQ (reverb.roomSize, reverbBefore.roomSize) << c.name;
            EXPECT_EQ (reverb.damping, reverbBefore.damping) << c.name;
            EXPECT_EQ (reverb.wetLevel, reverbBefore.wetLevel) << c.name;
        }
    }
}

TEST (HostState, NoDataChangesNothing)
{
    P p;
    applyValues (p, distinctValues());
    const auto before = save (p);
    const auto valuesBefore = snapshot (p);
    P fresh;
    const auto other = save (fresh);

    // A null pointer with a size, a zero size and negative sizes each leave the state as it was.
    p.setStateInformation (nullptr, settingsSize);
    p.setStateInformation (other.data(), 0);
    p.setStateInformation (other.data(), -1);
    p.setStateInformation (other.data(), std::numeric_limits<int>::min());

    EXPECT_EQ (snapshot (p), valuesBefore);
    EXPECT_EQ (hexOf (save (p)), hexOf (before));
}

TEST (HostState, RestoreRunsTheFollowUps)
{
    P p;
    p.prepareToPlay (48000.0, 256);

    // A voice made to sound by hand, so the test can see that the restore recomputes its pitch
    // increment.
    auto& sounding = Access::voice (p, 3);
    sounding.active = sounding.held = true;
    sounding.currentFrequency = 440.0;

    auto values = constructorValues();
    values["attack"] = 1.5;
    values["decay"] = 0.5;
    values["sustain"] = 0.25;
    values["release"] = 2.0;
    values["cutoff"] = 5000;
    values["resonance"] = 1.5;
    values["filterMode"] = 2;
    // Twelve semitones up doubles the 440 Hz voice, hence 880 · 2π / 48000 below.
    values["osc1Pitch"] = 12;
    values["noiseFilterCutoff"] = 1234;
    values["lfoRate"] = 10;
    values["lfo2Rate"] = 0.5;
    restore (p, encode (values));

    const double twoPi = juce::MathConstants<double>::twoPi;
    // The first, a sounding and the last voice: the envelope and filter settings reach every
    // voice, not only active ones.
    for (int i : { 0, 3, 15 })
    {
        const auto& v = p.getVoice (i);
        EXPECT_EQ (v.ampEnvelopeParameters.attack, 1.5f);
        EXPECT_EQ (v.ampEnvelopeParameters.decay, 0.5f);
        EXPECT_EQ (v.filterEnvelopeParameters.sustain, 0.25f);
        EXPECT_EQ (v.filterEnvelopeParameters.release, 2.0f);
        EXPECT_EQ (v.filter1.getCutoffFrequency(), 5000.0f);
        EXPECT_EQ (v.filter2.getResonance(), 1.5f);
        EXPECT_EQ (v.filter1.getType(), ombrel::StateVariableFilterType::highpass);
    }
    EXPECT_DOUBLE_EQ (p.getVoice (3).osc1Increment[0], 880.0 * twoPi / 48000.0);
    EXPECT_EQ (Access::noiseFilter (p).getCutoffFrequency(), 1234.0f);
    EXPECT_DOUBLE_EQ (p.getLfoPhaseIncrement(), 10.0 * twoPi / 48000.0);
    EXPECT_DOUBLE_EQ (p.getLfo2PhaseIncrement(), 0.5 * twoPi / 48000.0);
}

TEST (HostState, MonoModeRestoreLeavesOnlyVoiceZeroSounding)
{
    P p;
    p.prepareToPlay (44100.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);

    juce::MidiBuffer chord;
    for (int note : { 48, 55, 60, 64 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    // Four notes held at once, so four voices sound before mono mode arrives.
    p.processBlock (buffer, chord);

    auto activeVoices = [&p] {
        std::vector<int> active;
        for (int i = 0; i < P::numVoices; ++i)
            if (p.getVoice (i).active)
                active.push_back (i);
        return active;
    };
    ASSERT_EQ (activeVoices().size(), 4u);
    ASSERT_TRUE (p.getVoice (0).active);
    // The note voice 0 plays now; mono mode must keep it rather than start it again.
    const int monoNote = p.getVoice (0).note;

    auto values = constructorValues();
    values["monoMode"] = 1;
    restore (p, encode (values));

    EXPECT_TRUE (p.getMonoMode());
    EXPECT_TRUE (p.getHeldNotes().empty());
    EXPECT_EQ (activeVoices(), std::vector<int> { 0 });
    EXPECT_EQ (p.getVoice (0).note, monoNote);
    // The freed voices are reset as well as silenced: no note and no increment.
    for (int i = 1; i < P::numVoices; ++i)
    {
        EXPECT_EQ (p.getVoice (i).note, -1) << i;
        EXPECT_EQ (p.getVoice (i).osc1Increment[0], 0.0) << i;
    }

    // The freed voices stay silent in the blocks that follow.
    juce::MidiBuffer none;
    p.processBlock (buffer, none);
    EXPECT_EQ (activeVoices(), std::vector<int> { 0 });
}

TEST (HostState, RestoreWaitsForTheCallbackLock)
{
    P p;
    const auto record = encode (distinctValues());
    std::atomic<bool> finished { false };
    // The restorer's kernel thread id, so that the helper can see that this thread is waiting on
    // the lock.
    std::atomic<pid_t> restorerId { 0 };

    std::thread restorer;
    {
        const juce::ScopedLock blockRunning (p.getCallbackLock());
        restorer = std::thread ([&] {
            // Set before the restore starts, so the waiting helper knows which thread to look for.
            restorerId = currentKernelThreadId();
            restore (p, record);
            finished = true;
        });
        // Passes once the restorer is blocked on the callback lock or has finished; the next lines
        // then require that it did not finish.
        EXPECT_TRUE (waitUntilWaitingOrFinished (p.getCallbackLock(), restorerId, finished))
            << "the restore neither waits for the lock nor finishes";
        EXPECT_FALSE (finished.load());
        // Still the constructor's index, not 123456, so nothing of the record was applied while
        // the lock was held.
        EXPECT_EQ (p.getCurrentPresetIndex(), 0);
    }
    restorer.join();
    // Once the lock is released, the whole record is applied.
    EXPECT_EQ (snapshot (p), distinctValues());
}

//==============================================================================
// The current preset and the bypass switch travel with the sound.

void expectValidRecord (const Bytes& b, const std::string& context);

// The preset a processor names as current: its name, whether it is a factory preset, and its
// index.
struct Identity
{
    juce::String name;
    bool factory;
    int index;
};

// Compares all three parts, each with its own failure message.
void expectIdentity (const P& p, const Identity& expected, const std::string& context)
{
    EXPECT_EQ (p.getCurrentPresetName(), expected.name) << context;
    EXPECT_EQ (p.isCurrentPresetFactory(), expected.factory) << context;
    EXPECT_EQ (p.getCurrentPresetIndex(), expected.index) << context;
}

// The preset a restore makes current when the record names none.
const Identity noPreset { {}, true, 0 };

TEST (HostState, CurrentPresetComesBackWithTheSound)
{
    const auto userName = juce::String::fromUTF8 ("\xc3\x9c" "ber Pad \xe2\x98\x82 \xe9\x9b\xa8"); // non-ASCII
    // 65535 bytes are still stored; one more and the name is left out of the record, as the "name
    // too long" case expects.
    const auto longest = juce::String::repeatedString ("a", 65535);

    struct Case
    {
        const char* context;
        juce::String name;
        bool factory;
        int index;
        bool named; // false: the record leaves the name out
    };
    const Case cases[] {
        { "factory preset", "Low Motion", true, 17, true },
        { "user preset", "My Pad", false, -1, true },
        { "user preset chosen after a factory one", "My Pad", false, 42, true },
        { "non-ASCII name", userName, false, -1, true },
        { "longest name", longest, false, -1, true },
        { "name too long", longest + "a", false, -1, false },
        { "name holding the framework's end marker", "My JUCEPrivateData Pad", false, -1, false },
        { "no name", {}, true, 3, false },
    };

    for (const auto& c : cases)
    {
        P a;
        applyValues (a, distinctValues());
        Access::setCurrentPreset (a, c.index, c.factory, c.name);
        const auto saved = save (a);

        P b;
        restore (b, saved);
        auto expected = distinctValues();
        expected[presetIndexKey] = c.index;
        EXPECT_EQ (snapshot (b), expected) << c.context;
        // A name that cannot be stored leaves an empty factory identity; the index still comes
        // from the settings record.
        expectIdentity (b, c.named ? Identity { c.name, c.factory, c.index } : Identity { {}, true, c.index }, c.context);

        // Written back as it came.
        EXPECT_EQ (hexOf (save (b)), hexOf (c.named ? saved : encode (expected) + identityTail (false, true, {}))) << c.context;
    }
}

TEST (HostState, RecordsThatNameNoPresetLeaveNoneCurrent)
{
    const auto values = distinctValues();
    const auto settings = encode (values);
    const auto named = settings + identityTail (false, false, "Mine");
    // The name starts at 194 + 5 + 9 = 208, after the switch (4 + 1 bytes) and "OPN1", the factory
    // byte and the 4-byte length.
    const auto nameAt = (size_t) settingsSize + 5 + 9;

    auto lengthPastTheEnd = named;
    // The length field sits at 204, just before the name; 5 claims one byte more than "Mine"
    // holds.
    putU32 (lengthPastTheEnd, (int) nameAt - 4, 5);
    auto hugeLength = named;
    putU32 (hugeLength, (int) nameAt - 4, 0xFFFFFFFFu);
    auto notUtf8 = named;
    // Replaces two bytes of the name so that it is no longer valid UTF-8.
    notUtf8[nameAt + 1] = 0xC3;
    notUtf8[nameAt + 2] = 0x28;
    auto zeroByte = named;
    zeroByte[nameAt + 1] = 0;
    auto wrongTag = named;
    // The last character of the preset tag, which then no longer matches.
    wrongTag[(size_t) settingsSize + 5 + 3] = '2';
    auto bypassCut = named;
    // Keeps "OBP1" but drops the switch byte at 198.
    bypassCut.resize ((size_t) settingsSize + 4);

    const std::pair<const char*, Bytes> cases[] {
        { "151 bytes, as the first projects were saved", Bytes (settings.begin(), settings.begin() + recordSize) },
        { "194 bytes, with the effects", settings },
        { "with the switch, without a preset", settings + identityTail (false, true, {}) },
        { "name shorter than its length", lengthPastTheEnd },
        { "length of 4 GiB", hugeLength },
        { "name not UTF-8", notUtf8 },
        { "zero byte in the name", zeroByte },
        { "unknown preset tag", wrongTag },
        { "switch cut short", bypassCut },
    };

    for (const auto& [context, record] : cases)
    {
        P p;
        // A factory preset made current first, so that a restore which kept it would show.
        p.loadFactoryPreset (17);
        restore (p, record);
        const auto after = snapshot (p);
        for (const auto& f : recordLayout) // the sound is restored all the same
            EXPECT_EQ (after.at (f.key), values.at (f.key)) << f.key << ", " << context;
        // Every malformed or missing preset part gives the same result: no name, factory, and the
        // record's index.
        expectIdentity (p, { {}, true, (int) values.at (presetIndexKey) }, context);
    }
}

TEST (HostState, BypassSwitchComesBackWithTheRecord)
{
    P a;
    auto* bypass = a.getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    bypass->setValueNotifyingHost (1.0f);
    const auto saved = save (a);
    // The switch byte follows "OBP1" at 194 + 4.
    EXPECT_EQ (saved[(size_t) settingsSize + 4], 1);

    P b;
    restore (b, saved);
    EXPECT_EQ (b.getBypassParameter()->getValue(), 1.0f);
    EXPECT_EQ (hexOf (save (b)), hexOf (saved));

    // A record without the switch leaves it as it is, a record with it sets it.
    restore (b, Bytes (saved.begin(), saved.begin() + settingsSize));
    EXPECT_EQ (b.getBypassParameter()->getValue(), 1.0f);
    auto off = saved;
    // The same record with the switch byte off turns the switch off.
    off[(size_t) settingsSize + 4] = 0;
    restore (b, off);
    EXPECT_EQ (b.getBypassParameter()->getValue(), 0.0f);
}

// The host's bytes in a buffer of exactly their size, so that AddressSanitizer
// reports any read past them.
struct ExactBuffer
{
    // Owns exactly b.size() bytes on the heap, with nothing behind them, so any read past the end
    // lands outside the allocation.
    explicit ExactBuffer (const Bytes& b) : data (new std::uint8_t[b.size()]), size (b.size())
    {
        std::copy (b.begin(), b.end(), data.get());
    }
    std::unique_ptr<std::uint8_t[]> data;
    size_t size;
};

TEST (HostState, ReadsStopAtTheFrameworkTrailerWhateverSizeIsClaimed)
{
    // JUCE's VST3 client hands over a size computed from a length in the host's
    // bytes; when that length is wrong the size runs past the buffer, which always
    // ends with the client's marker. The record is read up to the marker at most.
    const std::string marker = "JUCEPrivateData";
    const auto values = distinctValues();
    const auto full = encode (values) + identityTail (true, false, "Mine");

    struct Case
    {
        const char* context;
        Bytes buffer;
        int claimed;
        int cut; // where the record's bytes end and the marker begins
        bool bypass, preset;
    };
    // The first length bytes of the full state, followed by the 15-character marker.
    auto cutAt = [&full, &marker] (size_t length) {
        Bytes b (full.begin(), full.begin() + (long) length);
        appendText (b, marker);
        return b;
    };
    const int fullLength = (int) full.size();
    // fullLength + 15 is exactly the buffer, marker included; the cut at settingsSize + 11 falls
    // in the name's 4-byte length, which starts at 203.
    const Case cases[] {
        { "whole record, claimed far beyond", cutAt (full.size()), 1 << 30, fullLength, true, true },
        { "whole record, claimed as the buffer", cutAt (full.size()), fullLength + 15, fullLength, true, true },
        { "cut in the name's length", cutAt (settingsSize + 11), 1 << 20, settingsSize + 11, true, false },
        { "cut in the effects", cutAt (170), fullLength, 170, false, false },
        { "cut in the record", cutAt (50), settingsSize, 50, false, false },
        { "the marker alone", cutAt (0), 300, 0, false, false },
    };

    for (const auto& c : cases)
    {
        P p;
        const auto before = snapshot (p);
        const ExactBuffer buffer (c.buffer);
        p.setStateInformation (buffer.data.get(), c.claimed);

        // Fields before the cut are the record's; the marker's own bytes may be read as
        // fields (they are in the buffer) and only need to give a valid sound; nothing
        // after the marker is read.
        const auto after = snapshot (p);
        // The extension counts only when all 194 settings bytes precede the marker.
        const bool effectsWhole = c.cut >= settingsSize;
        for (const auto& f : allFields())
        {
            const int end = f.offset + widthOf (f.enc);
            if (! isRecordField (f.key))
            {
                EXPECT_EQ (after.at (f.key), effectsWhole ? values.at (f.key) : before.at (f.key)) << f.key << ", " << c.context;
            }
            else if (end <= c.cut)
            {
                EXPECT_EQ (after.at (f.key), values.at (f.key)) << f.key << ", " << c.context;
            }
            else if (f.offset >= c.cut + 15)
            {
                // Fields that start at or past cut + 15 lie beyond the marker's 15 bytes and must
                // keep their values; fields that overlap the marker are not checked.
                EXPECT_EQ (after.at (f.key), before.at (f.key)) << f.key << ", " << c.context;
            }
        }
        expectValidRecord (save (p), c.context);
        // The switch is on only when its byte at 198 precedes the marker: true for the cut at 205,
        // false for the cut at 170.
        EXPECT_EQ (p.getBypassParameter()->getValue(), c.bypass ? 1.0f : 0.0f) << c.context;
        EXPECT_EQ (p.getCurrentPresetName(), c.preset ? "Mine" : "") << c.context;
    }
}

//==============================================================================
// Whatever bytes arrive, the processor is left with a valid state that it writes
// back as a valid record, and it renders finite samples.
void expectValidRecord (const Bytes& b, const std::string& context)
{
    // The shortest valid state: the settings and the switch, with no preset.
    ASSERT_GE ((int) b.size(), settingsSize + 5) << context;
    ASSERT_EQ (std::memcmp (b.data() + tagOffset, "OFX1", 4), 0) << context;

    // The tail: the switch, and a preset only with a name that is whole, UTF-8 and
    // free of zero bytes.
    ASSERT_EQ (std::memcmp (b.data() + settingsSize, "OBP1", 4), 0) << context;
    ASSERT_LE (b[(size_t) settingsSize + 4], 1) << context;
    // Any byte after the switch must be a complete preset part, checked by rebuilding it with
    // identityTail from its own flags and name.
    if ((int) b.size() > settingsSize + 5)
    {
        const Bytes tail (b.begin() + settingsSize, b.end());
        // 14 bytes of tail reach the end of the length field: "OBP1", the switch, "OPN1", the
        // factory byte and the 4-byte length.
        ASSERT_GE (tail.size(), 14u) << context;
        const std::string name (tail.begin() + 14, tail.end());
        // Rebuilding checks the tags and that the length equals the name's size at once.
        ASSERT_EQ (hexOf (tail), hexOf (identityTail (tail[4] != 0, tail[9] != 0, name))) << context;
        ASSERT_EQ (name.find ('\0'), std::string::npos) << context;
        ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (name.data(), (int) name.size())) << context;
    }

    for (const auto& f : allFields())
    {
        const double v = getValue (b, f);
        if (f.enc == Enc::Flag)
        {
            // A flag must be written as exactly 0 or 1.
            ASSERT_TRUE (v == 0.0 || v == 1.0) << f.key << " " << context;
        }
        else if (std::string (f.key) != presetIndexKey)
        {
            // Each value must be a number within its setting's range; the preset index has no
            // range and is skipped.
            const auto& info = infoOf (f.key);
            ASSERT_FALSE (std::isnan (v)) << f.key << " " << context;
            ASSERT_GE (v, (double) info.low) << f.key << " " << context;
            ASSERT_LE (v, (double) info.high) << f.key << " " << context;
        }
    }
}

TEST (HostState, SurvivesRandomAndMutatedRecords)
{
    std::mt19937 rng (0x5eed1234u);
    auto uniform = [&rng] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (rng); };

    // Bit patterns written into float fields, including NaN and infinity forms.
    const std::uint32_t specials[] = { 0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0x7F800000u, 0xFF800000u,
                                       0x00000001u, 0x80000000u, 0x7F7FFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu };

    // Three seeds: constructor values with no tail, distinct values with the switch on and a user
    // preset, and "Init" with its tail.
    const Bytes seeds[] = { encode (constructorValues()), encode (distinctValues()) + identityTail (true, false, "Mine"),
                            encode (initValues) + initTail };

    // One processor for every iteration, so whatever one restore leaves behind meets the next
    // restore and the next block.
    P p;
    p.prepareToPlay (44100.0, 32);
    juce::AudioBuffer<float> buffer (2, 32);

    constexpr int iterations = 10000;
    for (int i = 0; i < iterations; ++i)
    {
        Bytes record;
        const int kind = uniform (0, 4);

        if (kind == 0) // random bytes of a random length
        {
            record.resize ((size_t) uniform (0, 260));
            for (auto& byte : record)
                byte = (std::uint8_t) uniform (0, 255);
        }
        else
        {
            // Seeds are at least 194 bytes, so each offset drawn below stays inside the record.
            record = seeds[uniform (0, 2)];

            const int size = (int) record.size();

            if (kind == 1) // flipped bytes
                for (int n = uniform (1, 12); n > 0; --n)
                    record[(size_t) uniform (0, size - 1)] ^= (std::uint8_t) uniform (1, 255);

            // Offsets up to size - 4, so every 4-byte write fits in the record.
            if (kind == 2) // NaN, infinity and extreme patterns at any offset
                for (int n = uniform (1, 8); n > 0; --n)
                    putU32 (record, uniform (0, size - 4), specials[uniform (0, 9)]);

            // Between 0 and size - 1 bytes kept, so the record always comes in short.
            if (kind == 3) // truncated
                record.resize ((size_t) uniform (0, size - 1));

            if (kind == 4) // patterns in every float field, then a random cut or tail
            {
                for (const auto& f : allFields())
                    if (f.enc != Enc::Flag)
                        putU32 (record, f.offset, specials[uniform (0, 9)]);
                // Cut to 151 to 230 bytes; bytes added past the seed take one random value.
                record.resize ((size_t) uniform (recordSize, 230), (std::uint8_t) uniform (0, 255));
            }
        }

        const auto context = "iteration " + std::to_string (i) + ", record " + hexOf (record);
        // An empty record is handed on as a null pointer with size 0.
        p.setStateInformation (record.empty() ? nullptr : record.data(), (int) record.size());

        const auto written = save (p);
        expectValidRecord (written, context);
        // An ASSERT inside expectValidRecord only leaves that helper, so the loop stops here on a
        // fatal failure.
        if (::testing::Test::HasFatalFailure())
            return;

        juce::MidiBuffer midi;
        if (i % 3 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + uniform (0, 48), (juce::uint8) uniform (1, 127)), uniform (0, 31));
        if (i % 7 == 0)
            midi.addEvent (juce::MidiMessage::allNotesOff (1), 31);
        p.processBlock (buffer, midi);

        // Every sample of the block that follows must be finite, whatever state the record left
        // behind.
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int s = 0; s < buffer.getNumSamples(); ++s)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, s))) << context;
    }
}

} // namespace
