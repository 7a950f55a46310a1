// The factory bank: its layout (names, categories, order), "Init" and one reference
// preset of each category field by field, the statistics the whole bank is designed
// to meet (counts, minima and maxima, per setting and per category), settings that
// must agree with a preset's name, and a short render of every preset through the
// processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "presets/FactoryBank.h"
#include "processor/OmbrelAudioProcessor.h"
#include "tests/ProcessorTestAccess.h"
#include "tests/AudioTestSupport.h"

namespace
{
using Presets = std::vector<const Preset*>;

// Built once, on the first call, and shared by every test in this file. The pointers that Presets
// hold point into this static vector, so they stay valid for the rest of the run.
const std::vector<Preset>& bank()
{
    static const std::vector<Preset> presets = ombrel::createFactoryPresets();
    return presets;
}

// Every preset after "Init".
Presets namedPresets()
{
    // Index 0 is "Init", so the named presets run from index 1 to 224 in bank order.
    Presets result;
    for (size_t i = 1; i < bank().size(); ++i)
        result.push_back (&bank()[i]);
    return result;
}

// Exact, case-sensitive match on the category string, in bank order. An unknown or misspelt
// category returns an empty list rather than failing.
Presets inCategory (const juce::String& category)
{
    Presets result;
    for (const auto& p : bank())
        if (p.category == category)
            result.push_back (&p);
    return result;
}

// at() throws std::out_of_range for an index past the end, so a wrong index fails the test instead
// of reading past the vector.
const Preset& presetAt (int index)
{
    return bank().at ((size_t) index);
}

int countIf (const Presets& presets, const std::function<bool (const Preset&)>& predicate)
{
    // Lets the predicates take a Preset reference while the lists hold pointers.
    return (int) std::count_if (presets.begin(), presets.end(), [&] (const Preset* p) { return predicate (*p); });
}

Presets filter (const Presets& presets, const std::function<bool (const Preset&)>& predicate)
{
    // Keeps the input's order, so front() is the earliest match in bank order.
    Presets result;
    for (const auto* p : presets)
        if (predicate (*p))
            result.push_back (p);
    return result;
}

std::set<std::string> namesOf (const Presets& presets)
{
    // A set drops repeats and order. Both copies of "Slow Aurora" give one entry, so a names check
    // cannot tell whether one or both copies matched.
    std::set<std::string> names;
    for (const auto* p : presets)
        names.insert (p->name.toStdString());
    return names;
}

// Smallest and largest value of a float setting over a set of presets.
struct Range
{
    // Both ends start at 0, the value rangeOf returns for an empty list.
    float low = 0.0f, high = 0.0f;
    // Exact float equality with no tolerance: an expected range matches only if it is the same
    // float literal the bank stores.
    bool operator== (const Range& other) const { return low == other.low && high == other.high; }
};

// Lets a failing EXPECT_EQ print a Range as "low to high".
std::ostream& operator<< (std::ostream& os, const Range& r)
{
    return os << r.low << " to " << r.high;
}

// Reads the setting through a member pointer, so one function serves every float field. Attacks of
// 0.5, 0.002 and 1.1 give { 0.002, 1.1 }.
Range rangeOf (const Presets& presets, float Preset::*setting)
{
    // An empty list gives { 0, 0 }, which would equal an expected Range { 0.0f, 0.0f }.
    // CategoryCharacter asserts that its lists are not empty before comparing.
    if (presets.empty())
        return {};
    // Seeded from the first preset rather than from 0, so a range that never touches 0 is reported
    // as it is.
    Range r { presets.front()->*setting, presets.front()->*setting };
    for (const auto* p : presets)
    {
        r.low = std::min (r.low, p->*setting);
        r.high = std::max (r.high, p->*setting);
    }
    return r;
}

// Either mix above 0 counts as noise; the colour and noise filter settings alone do not.
bool hasNoise (const Preset& p) { return p.whiteNoiseMix > 0.0f || p.pinkNoiseMix > 0.0f; }
// Only the depths count: a rate or target moved with depth 0 does not make an LFO count.
bool hasLfo (const Preset& p) { return p.lfoDepth > 0.0f || p.lfo2Depth > 0.0f; }
// True when either oscillator plays the given waveform code.
bool playsWave (const Preset& p, int wave) { return p.waveType == wave || p.osc2WaveType == wave; }

// The "Init" sound: the default record with 13 settings of its own.
Preset initRecord()
{
    // Every field not set below keeps Preset's own default. A change to such a default therefore
    // changes this record too, and shows in every comparison built on it.
    Preset p;
    p.name = "Init";
    p.category = "Init";
    p.isFactory = true;
    p.pulseWidth = 0.5f;
    p.oscMix = 0.0f;
    p.gain = 1.0f;
    p.attack = 0.005f;
    p.decay = 0.0f;
    p.sustain = 1.0f;
    p.release = 0.08f;
    p.cutoff = 20000.0f;
    p.resonance = 0.01f;
    p.filterDrive = 0.25f;
    p.noiseFilterCutoff = 20000.0f;
    p.chorusRate = 0.35f;
    p.chorusDepth = 0.45f;
    return p;
}

// Compares all 54 fields, naming the field that differs.
void expectSameRecord (const Preset& actual, const Preset& expected)
{
    EXPECT_EQ (actual.name, expected.name);
    EXPECT_EQ (actual.category, expected.category) << actual.name;
    EXPECT_EQ (actual.isFactory, expected.isFactory) << actual.name;
// Each entry of OMBREL_SOUND_SETTINGS passes these eight arguments. Only key is used: once as the
// member, and once stringised by #key so that a failure names the field.
#define OMBREL_EXPECT_FIELD(cppType, settingType, key, Key, lo, hi, def, follow) \
    EXPECT_EQ (actual.key, expected.key) << actual.name << ": " #key;
    // One EXPECT_EQ per listed setting, so a setting added to the list is compared here without
    // further change.
    OMBREL_SOUND_SETTINGS (OMBREL_EXPECT_FIELD)
#undef OMBREL_EXPECT_FIELD
}

//==============================================================================
struct CategoryNames
{
    const char* category;
    // The expected bank index of the category's first name. Each category starts where the
    // previous one ends: 1 + 30 = 31 for Lead, 61 + 36 = 97 for Pluck.
    int firstIndex;
    // Names in bank order; the layout test walks them to compute each index.
    std::vector<const char*> names;
};

const std::vector<CategoryNames>& bankNames()
{
    // A function-local static, built once. It holds the names of each category in bank order, 224
    // in all: 30, 30, 36, 29, 29, 29, 27 and 14.
    static const std::vector<CategoryNames> names {
    { "Bass", 1, {
          "Sub Anchor", "Round Weight", "Punch Current", "Rubber Motion", "Acid Rail", "Driven Mono",
          "Wide Floor", "Dark Pressure", "Tech House Root", "Moving Subline", "Solid Root", "Analog Brick",
          "Snap Bass", "Neo Wave Bass", "Dirty Glide", "Pulse Runner", "Low Tape Bass", "Noir Bass",
          "Noise Edge Bass", "Under Current", "Warehouse Push", "Sub Reactor", "Acid Signal", "Synthline 84",
          "Concrete Bass", "Pulse Grinder", "House Driver", "Shadow Resonance", "Dustline Bass", "Low Motion" } },
    { "Lead", 31, {
          "Bright Mono Lead", "Wide Saw Lead", "Soft Expressive Lead", "Trance Supersaw Lead", "Acid Lead",
          "Glass Lead", "Vintage Square Lead", "PWM Lead", "Sharp Digital Lead", "Smooth Glide Lead",
          "Layered Lead", "Thin Solo Lead", "Ambient Lead", "Reso Lead", "Dual Voice Lead", "Warm Solo Lead",
          "FM Style Lead", "Hard Lead", "Echo Lead", "Bright Pop Lead", "Soft Pulse Lead", "Mono Classic Lead",
          "Airy Lead", "Chorus Lead", "Glitch Lead", "Hybrid Lead", "Noise Lead", "Dream Lead",
          "Wide Glide Lead", "Final Lead" } },
    { "Pad", 61, {
          "Warm Horizon", "Glass Bloom", "Velvet Air", "Slow Aurora", "Nocturne Pad", "Cathedral Wash",
          "Soft PWM Clouds", "Faded Memory", "Silver Sky", "Analog Veil", "Polar Drift", "Hollow Choir",
          "Ocean Glass", "Dusk Strings", "Nebula Choir", "Blue Embers", "Dreamstate", "Cloudline", "Frost Pad",
          "Warm Tape Pad", "Cinema Floor", "Soft Halo", "Moon Chamber", "Quiet Heat", "Mirage Pad",
          "Golden Dust", "Slow Current", "Eternal Blue", "Afterlight", "Aurora Field", "Night Bloom",
          "Soft Prism", "Bloom Chamber", "Deep Lumen", "Sky Blanket", "Endless Fade" } },
    { "Pluck", 97, {
          "Crystal Pluck", "Warm Wood Pluck", "Saw Key Pluck", "Muted Pulse Pluck", "Bright House Pluck",
          "Soft Bell Pluck", "Short Analog Pluck", "Trance Drop Pluck", "Hollow Key", "Spark Pluck",
          "Dusty Pluck", "Wide Pluck Stack", "Velvet Pluck", "Tiny Glass", "Reso Pick", "Round Pop Pluck",
          "Short PWM Key", "Arctic Pluck", "Club Pluck", "Low Key Pluck", "Echo Dot Pluck", "Golden Pluck",
          "Micro Bell", "Stereo Flick", "Soft Attack Pluck", "Sky Pluck", "Pluckline", "Dream Pluck",
          "Final Pluck" } },
    { "Keys", 126, {
          "Warm Poly Keys", "Bright Stage Keys", "Hollow Digital Keys", "Soft EP One", "Soft EP Two",
          "Classic Synth Keys", "Velvet Keys", "Glass Keys", "Muted Keys", "Air Keys", "PWM Keys",
          "Round Chorus Keys", "Tape Keys", "Clean Poly Synth", "Deep Stage Keys", "Ice Keys", "Wide Pop Keys",
          "Dry Studio Keys", "Morning Keys", "Bronze Keys", "Small Room Keys", "Neo Keys", "Dust Keys",
          "Thin Electric Keys", "Slow Felt Keys", "Stereo Electric Keys", "Soft Poly Bell Keys",
          "Studio Hybrid Keys", "Final Keys" } },
    { "FX / Atmosphere", 155, {
          "Air Bloom", "Ghost Chamber", "Crystal Mist", "Dark Pressure Field", "Radio Nebula",
          "Frozen Particles", "Deep Air Drones", "Alien Choir", "Broken Halo", "Shiver Glass", "Dust Horizon",
          "Cosmic Swell", "Night Vapors", "Orbit Signal", "Cold Echo Field", "Machine Fog", "Shimmer Veil",
          "Rust Atmos", "Slow Ice Sweep", "Hollow Bloom", "Vast Ceiling", "Static Aurora", "Sub Fog",
          "Distant Signal", "Grey Swarm", "Sky Fragments", "Outer Chamber", "Falling Dust", "Final Atmos" } },
    { "Drone / Ambient", 184, {
          "Endless Horizon", "Dark Undercurrent", "Frostline", "Dust Cathedral", "Slow Aurora", "Polar Wind",
          "Low Orbit", "Glass Sea", "Tension Field", "Ancient Air", "Moon Chamber", "Celestial Hum",
          "Broken Airshaft", "Melted Light", "Basement Sky", "Silver Drift", "Abyss Bloom", "Soft Machinery",
          "Sky Vessel", "Distant Ice Choir", "Voltage Rain", "Quiet Static", "Buried Choir", "Ambient Ashes",
          "Sunken Light", "Grey Aurora", "Final Drone" } },
    { "Experimental", 211, {
          "Broken Prism", "Radio Glass", "Bent Circuit", "Alien Reed", "Shattered Choir", "Neon Insects",
          "Submarine Lights", "Hollow Sparks", "Warped Vessel", "Dust Modem", "Grey Matter Pad",
          "Fracture Tone", "Crooked Air", "Final Experiment" } },
    };
    return names;
}
} // namespace

//==============================================================================
TEST (FactoryBankLayout, HoldsEveryNameAndCategoryInBankOrder)
{
    // ASSERT stops the test here on a wrong size, before presetAt could throw on an index past the
    // end.
    ASSERT_EQ (bank().size(), 225u);
    EXPECT_EQ (presetAt (0).name, "Init");
    // "Init" is both the name and the category of index 0, outside the eight category lists.
    EXPECT_EQ (presetAt (0).category, "Init");

    int index = 1;
    for (const auto& category : bankNames())
    {
        // A category whose list has gained or lost a name shifts every later first index, so the
        // mismatch shows at the next category.
        EXPECT_EQ (index, category.firstIndex) << category.category;
        for (const auto* name : category.names)
        {
            // Guards presetAt if the lists here hold more names than the bank has presets.
            ASSERT_LT (index, 225);
            EXPECT_EQ (presetAt (index).name, juce::String (name)) << "index " << index;
            // The category is checked per index as well as the name, so a preset named right but
            // filed under the wrong category fails here.
            EXPECT_EQ (presetAt (index).category, juce::String (category.category)) << "index " << index;
            ++index;
        }
    }
    // The lists cover indices 1 to 224 with none left over.
    EXPECT_EQ (index, 225);
    // 224 = 211 + 13, the last of the 14 Experimental names.
    EXPECT_EQ (presetAt (224).name, "Final Experiment");

    for (const auto& p : bank())
    {
        // The loop runs over all 225 records, "Init" included.
        EXPECT_TRUE (p.isFactory) << p.name;
        // The save dialog's own categories never hold a factory preset.
        EXPECT_NE (p.category, "Percussive") << p.name;
        EXPECT_NE (p.category, "User") << p.name;
    }
}

TEST (FactoryBankLayout, OnlyTwoNamesOccurTwiceEachWithSettingsOfItsOwn)
{
    // Maps each name to every index it appears at, in ascending order, so at[0] below is always
    // the earlier copy.
    std::map<juce::String, std::vector<int>> indices;
    for (int i = 0; i < (int) bank().size(); ++i)
        indices[presetAt (i).name].push_back (i);

    std::map<juce::String, std::vector<int>> repeated;
    for (const auto& [name, at] : indices)
        if (at.size() > 1)
            repeated[name] = at;

    // 64 is 61 + 3 and 188 is 184 + 4. 83 is 61 + 22 and 194 is 184 + 10. These are the positions
    // within the Pad and Drone / Ambient lists.
    const std::map<juce::String, std::vector<int>> expected { { "Slow Aurora", { 64, 188 } },
                                                              { "Moon Chamber", { 83, 194 } } };
    // Map equality, so a third repeated name, or a third copy of one of these, fails as well.
    EXPECT_EQ (repeated, expected);

    for (const auto& [name, at] : expected)
    {
        // The Pad copy comes first because Pad precedes Drone / Ambient in the bank.
        const auto& pad = presetAt (at[0]);
        const auto& drone = presetAt (at[1]);
        EXPECT_EQ (pad.category, "Pad");
        EXPECT_EQ (drone.category, "Drone / Ambient");
        // Each keeps the character of its own category: the drone swells slower.
        EXPECT_GT (drone.attack, pad.attack) << name;
    }
}

TEST (FactoryBankInit, InitIsTheDefaultRecordWithItsThirteenSettings)
{
    expectSameRecord (presetAt (0), initRecord());
}

// One reference preset of each category, as the settings that differ from "Init".
// Compared over all 51 settings, so a stray setting of the bank shows as well as a
// missing one.
TEST (FactoryBankRows, ReferencePresetsMatchFieldByField)
{

    struct Row
    {
        // A wrong index shows up as a name mismatch, since expectSameRecord compares the name
        // first.
        int index;
        const char* name;
        const char* category;
        // Writes only the settings that differ from "Init".
        std::function<void (Preset&)> setUp;
    };

    // The indices follow from bankNames. Acid Rail is the fifth bass, 1 + 4 = 5. Trance Supersaw
    // Lead is 31 + 3 = 34, and Aurora Field is 61 + 29 = 90.
    const std::vector<Row> rows {
        { 5, "Acid Rail", "Bass", [] (Preset& p) {
              p.waveType = 3; p.osc2WaveType = 3; p.attack = 0.002f; p.decay = 0.11f; p.sustain = 0.2f;
              p.velocityToAmp = 0.12f; p.velocityToFilter = 0.22f; p.cutoff = 620.0f; p.resonance = 1.35f;
              p.filterEnvAmount = 0.92f; p.filterKeyTrack = 0.18f; p.filterDrive = 1.75f; p.filterModel = 1;
              p.filterSlope = 1; p.oscMix = 0.24f; p.osc2Detune = 5.0f; p.glideTime = 0.12f; p.monoMode = true;
          } },
        { 34, "Trance Supersaw Lead", "Lead", [] (Preset& p) {
              p.waveType = 3; p.osc2WaveType = 3; p.attack = 0.01f; p.release = 0.25f; p.cutoff = 9000.0f;
              // A spread of 0.4 and four voices are the bank's maxima. This is the only four-voice
              // preset and the top of the unison spread range.
              p.filterDrive = 1.3f; p.oscMix = 0.5f; p.unisonSpread = 0.4f; p.unisonVoices = 4;
          } },
        { 90, "Aurora Field", "Pad", [] (Preset& p) {
              p.waveType = 4; p.osc2WaveType = 3; p.pulseWidth = 0.4f; p.pwmEnabled = true; p.attack = 1.1f;
              p.decay = 1.0f; p.sustain = 0.8f; p.release = 2.4f; p.velocityToAmp = 0.12f;
              p.velocityToFilter = 0.1f; p.cutoff = 3600.0f; p.resonance = 0.18f; p.filterEnvAmount = 0.08f;
              p.filterKeyTrack = 0.16f; p.filterDrive = 0.68f; p.oscMix = 0.26f; p.osc2Detune = 4.0f;
              // Aurora Field is the only preset with an LFO 2 target, 4, as BothLfos checks.
              p.unisonSpread = 0.16f; p.unisonVoices = 3; p.lfoRate = 0.12f; p.lfoDepth = 0.14f; p.lfoTarget = 2;
              p.lfo2Rate = 0.08f; p.lfo2Depth = 0.08f; p.lfo2Target = 4; p.chorusEnabled = true;
              p.chorusRate = 0.12f; p.chorusDepth = 0.28f; p.chorusMix = 0.2f; p.reverbEnabled = true;
              p.reverbSize = 0.82f; p.reverbDamp = 0.36f; p.reverbMix = 0.22f;
          } },
        { 97, "Crystal Pluck", "Pluck", [] (Preset& p) {
              p.waveType = 2; p.attack = 0.002f; p.decay = 0.22f; p.sustain = 0.0f; p.release = 0.1f;
              p.velocityToAmp = 0.24f; p.velocityToFilter = 0.26f; p.cutoff = 5200.0f; p.resonance = 0.42f;
              p.filterEnvAmount = 0.86f; p.filterKeyTrack = 0.18f; p.filterDrive = 0.72f; p.oscMix = 0.22f;
              p.osc2Detune = 1.0f; p.reverbEnabled = true; p.reverbSize = 0.46f; p.reverbDamp = 0.34f;
              p.reverbMix = 0.12f;
          } },
        { 133, "Glass Keys", "Keys", [] (Preset& p) {
              // Glass Keys leaves waveType at the Init value, which the Glass promise below
              // requires to be 0 or 2.
              p.osc2WaveType = 3; p.attack = 0.003f; p.decay = 0.3f; p.sustain = 0.24f; p.release = 0.22f;
              p.velocityToAmp = 0.3f; p.velocityToFilter = 0.22f; p.cutoff = 6200.0f; p.resonance = 0.4f;
              p.filterEnvAmount = 0.58f; p.filterKeyTrack = 0.24f; p.filterDrive = 0.52f; p.oscMix = 0.12f;
              p.osc2Detune = 1.0f; p.delayEnabled = true; p.delayTime = 0.22f; p.delayFeedback = 0.12f;
              p.delayMix = 0.06f; p.reverbEnabled = true; p.reverbSize = 0.44f; p.reverbDamp = 0.24f;
              p.reverbMix = 0.1f;
          } },
        { 159, "Radio Nebula", "FX / Atmosphere", [] (Preset& p) {
              p.waveType = 1; p.osc2WaveType = 4; p.pulseWidth = 0.28f; p.pwmEnabled = true; p.attack = 0.6f;
              p.decay = 0.8f; p.sustain = 0.62f; p.release = 1.8f; p.velocityToAmp = 0.06f;
              p.velocityToFilter = 0.06f; p.cutoff = 3000.0f; p.resonance = 0.52f; p.filterEnvAmount = 0.08f;
              p.filterKeyTrack = 0.12f; p.filterDrive = 0.8f; p.filterSlope = 1; p.oscMix = 0.18f;
              p.osc2Detune = 3.0f; p.whiteNoiseMix = 0.04f; p.pinkNoiseMix = 0.04f; p.noiseColor = 0.68f;
              p.noiseFilterCutoff = 3600.0f; p.lfoRate = 0.14f; p.lfoDepth = 0.16f; p.lfoTarget = 2;
              p.delayEnabled = true; p.delayTime = 0.22f; p.delayFeedback = 0.22f; p.delayMix = 0.1f;
          } },
        { 184, "Endless Horizon", "Drone / Ambient", [] (Preset& p) {
              // Endless Horizon also leaves waveType at the Init value and changes only the second
              // oscillator's waveform.
              p.osc2WaveType = 2; p.attack = 2.2f; p.decay = 1.4f; p.sustain = 0.88f; p.release = 3.8f;
              p.velocityToAmp = 0.04f; p.velocityToFilter = 0.04f; p.cutoff = 4200.0f; p.resonance = 0.12f;
              p.filterEnvAmount = 0.04f; p.filterKeyTrack = 0.16f; p.filterDrive = 0.36f; p.oscMix = 0.22f;
              p.osc2Detune = 1.0f; p.unisonSpread = 0.08f; p.unisonVoices = 2; p.chorusEnabled = true;
              p.chorusRate = 0.06f; p.chorusDepth = 0.16f; p.chorusMix = 0.12f; p.reverbEnabled = true;
              p.reverbSize = 0.94f; p.reverbDamp = 0.32f; p.reverbMix = 0.28f;
          } },
        { 219, "Warped Vessel", "Experimental", [] (Preset& p) {
              p.waveType = 3; p.osc2WaveType = 4; p.pulseWidth = 0.34f; p.pwmEnabled = true; p.attack = 0.3f;
              p.decay = 0.7f; p.sustain = 0.44f; p.release = 1.0f; p.velocityToAmp = 0.12f;
              p.velocityToFilter = 0.14f; p.cutoff = 3000.0f; p.resonance = 0.46f; p.filterEnvAmount = 0.26f;
              p.filterKeyTrack = 0.14f; p.filterDrive = 0.92f; p.filterModel = 1; p.filterSlope = 1;
              p.oscMix = 0.14f; p.osc2Detune = 4.0f; p.lfoRate = 0.12f; p.lfoDepth = 0.18f; p.lfoTarget = 2;
              p.delayEnabled = true; p.delayTime = 0.28f; p.delayFeedback = 0.18f; p.delayMix = 0.08f;
              p.reverbEnabled = true; p.reverbSize = 0.68f; p.reverbDamp = 0.34f; p.reverbMix = 0.14f;
          } },
    };

    for (const auto& row : rows)
    {
        // Each row only overrides what it lists. The name and category are set here because
        // initRecord sets both to "Init".
        Preset expected = initRecord();
        expected.name = row.name;
        expected.category = row.category;
        row.setUp (expected);
        expectSameRecord (presetAt (row.index), expected);
    }

    // "Punch Current" holds an attack below the setters' range; the record keeps it.
    EXPECT_EQ (presetAt (3).name, "Punch Current");
    // Read straight from the record, so this is the stored 0.002f and not whatever a setter would
    // clamp it to.
    EXPECT_EQ (presetAt (3).attack, 0.002f);
}

//==============================================================================
// The statistics of the 224 named presets.

TEST (FactoryBankStatistics, SomeSettingsNeverLeaveInit)
{
    const auto named = namedPresets();
    // Exact comparisons against the Init values: gain 1, the filter not bypassed, mode 0,
    // oscillator 1 pitch 0 and both LFO waveforms 0.
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.gain != 1.0f; }), 0);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterBypass; }), 0);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterMode != 0; }), 0);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.osc1Pitch != 0.0f; }), 0);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.lfoWaveform != 0 || p.lfo2Waveform != 0; }), 0);
}

TEST (FactoryBankStatistics, WaveformCountsOfBothOscillators)
{
    const auto named = namedPresets();
    std::vector<int> osc1 (5), osc2 (5);
    for (const auto* p : named)
    {
        // Asserted before the counters are indexed, so an out-of-range code stops the test instead
        // of writing past the five counters.
        ASSERT_TRUE (p->waveType >= 0 && p->waveType <= 4) << p->name;
        ASSERT_TRUE (p->osc2WaveType >= 0 && p->osc2WaveType <= 4) << p->name;
        ++osc1[(size_t) p->waveType];
        ++osc2[(size_t) p->osc2WaveType];
    }
    // Sine, square, triangle, saw, pulse.
    EXPECT_EQ (osc1, (std::vector<int> { 49, 38, 66, 52, 19 }));
    // Each row sums to the 224 named presets: 49 + 38 + 66 + 52 + 19 and 60 + 50 + 48 + 47 + 19.
    EXPECT_EQ (osc2, (std::vector<int> { 60, 50, 48, 47, 19 }));
}

TEST (FactoryBankStatistics, PulseWidthModulationAndPulseWidths)
{
    const auto named = namedPresets();
    const auto pwm = filter (named, [] (const Preset& p) { return p.pwmEnabled; });
    EXPECT_EQ (pwm.size(), 29u);
    // An exact range over the 29 PWM presets only; the widths of the other presets are checked
    // below.
    EXPECT_EQ (rangeOf (pwm, &Preset::pulseWidth), (Range { 0.24f, 0.44f }));

    for (const auto* p : pwm)
    {
        // Every PWM preset drives its width from LFO 1, with target 2 and a non-zero depth; the
        // LFO 2 settings are not looked at here.
        EXPECT_EQ (p->lfoTarget, 2) << p->name;
        EXPECT_GT (p->lfoDepth, 0.0f) << p->name;
    }

    // Without PWM, 0.5 is the Init width. The one preset that differs sits at index 51, which is
    // 31 + 20 in the Lead list.
    const auto otherWidths = filter (named, [] (const Preset& p) { return ! p.pwmEnabled && p.pulseWidth != 0.5f; });
    EXPECT_EQ (namesOf (otherWidths), (std::set<std::string> { "Soft Pulse Lead" }));
    EXPECT_EQ (presetAt (51).name, "Soft Pulse Lead");
    EXPECT_EQ (presetAt (51).pulseWidth, 0.4f);
}

TEST (FactoryBankStatistics, EnvelopeRanges)
{
    const auto named = namedPresets();
    // Exact ranges over the 224 named presets; Init's own 0.005 attack and 0.08 release take no
    // part.
    EXPECT_EQ (rangeOf (named, &Preset::attack), (Range { 0.001f, 2.4f }));
    EXPECT_EQ (rangeOf (named, &Preset::decay), (Range { 0.0f, 1.6f }));
    EXPECT_EQ (rangeOf (named, &Preset::sustain), (Range { 0.0f, 1.0f }));
    EXPECT_EQ (rangeOf (named, &Preset::release), (Range { 0.07f, 4.0f }));

    // Attacks below the setters' 3 ms, kept in the records.
    const auto fast = filter (named, [] (const Preset& p) { return p.attack == 0.001f || p.attack == 0.002f; });
    EXPECT_EQ (fast.size(), 27u);
    std::map<juce::String, int> perCategory;
    for (const auto* p : fast)
        ++perCategory[p->category];
    // 18 + 7 + 1 + 1 = 27, the size checked above. The map comparison also rejects a fast attack
    // in any other category.
    const std::map<juce::String, int> expected { { "Pluck", 18 }, { "Bass", 7 }, { "Lead", 1 }, { "Experimental", 1 } };
    EXPECT_EQ (perCategory, expected);
}

TEST (FactoryBankStatistics, VelocityFilterAndOscillatorRanges)
{
    const auto named = namedPresets();
    EXPECT_EQ (rangeOf (named, &Preset::velocityToAmp), (Range { 0.0f, 0.34f }));
    EXPECT_EQ (rangeOf (named, &Preset::velocityToFilter), (Range { 0.0f, 0.26f }));

    // 20000 is the Init cutoff.
    const auto open = filter (named, [] (const Preset& p) { return p.cutoff == 20000.0f; });
    EXPECT_EQ (namesOf (open), (std::set<std::string> { "Echo Lead", "Chorus Lead", "Wide Glide Lead" }));
    // Leaving the three open presets out makes 9000 the highest cutoff actually set.
    const auto closed = filter (named, [] (const Preset& p) { return p.cutoff != 20000.0f; });
    EXPECT_EQ (rangeOf (closed, &Preset::cutoff), (Range { 170.0f, 9000.0f }));

    EXPECT_EQ (rangeOf (named, &Preset::resonance), (Range { 0.01f, 1.45f }));
    EXPECT_EQ (rangeOf (named, &Preset::filterEnvAmount), (Range { 0.0f, 0.98f }));
    EXPECT_EQ (rangeOf (named, &Preset::filterKeyTrack), (Range { 0.0f, 0.24f }));
    EXPECT_EQ (rangeOf (named, &Preset::filterDrive), (Range { 0.24f, 2.0f }));

    // 86 presets use the ladder and 115 use slope 1, with 85 doing both. So one ladder preset uses
    // slope 0, and 30 presets use slope 1 without the ladder.
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterModel == 1; }), 86);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterSlope == 1; }), 115);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterModel == 1 && p.filterSlope == 1; }), 85);
    // Codes outside 0 and 1 would escape both counts above, so they are ruled out explicitly.
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterModel < 0 || p.filterModel > 1; }), 0);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.filterSlope < 0 || p.filterSlope > 1; }), 0);

    EXPECT_EQ (rangeOf (named, &Preset::oscMix), (Range { 0.0f, 0.5f }));
    EXPECT_EQ (rangeOf (named, &Preset::osc2Detune), (Range { 0.0f, 8.0f }));
    // The detunes are whole numbers: floor leaves each one unchanged.
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.osc2Detune != std::floor (p.osc2Detune); }), 0);
}

TEST (FactoryBankStatistics, MonoAndGlide)
{
    const auto named = namedPresets();
    const auto mono = filter (named, [] (const Preset& p) { return p.monoMode; });
    // 27 bass and 4 lead presets make all 31 mono ones, so no other category uses mono mode.
    EXPECT_EQ (mono.size(), 31u);
    EXPECT_EQ (countIf (mono, [] (const Preset& p) { return p.category == "Bass"; }), 27);
    EXPECT_EQ (countIf (mono, [] (const Preset& p) { return p.category == "Lead"; }), 4);
    EXPECT_EQ (rangeOf (mono, &Preset::glideTime), (Range { 0.02f, 0.18f }));

    // ASSERT on the names first, so front() below is never called on an empty list.
    const auto polyGlide = filter (named, [] (const Preset& p) { return ! p.monoMode && p.glideTime != 0.0f; });
    ASSERT_EQ (namesOf (polyGlide), (std::set<std::string> { "Wide Glide Lead" }));
    EXPECT_EQ (polyGlide.front()->glideTime, 0.12f);
}

TEST (FactoryBankStatistics, Noise)
{
    const auto named = namedPresets();
    // 42 noisy presets with 31 white and 41 pink: 31 + 41 − 42 = 30 presets carry both.
    const auto noisy = filter (named, hasNoise);
    EXPECT_EQ (noisy.size(), 42u);

    const auto white = filter (named, [] (const Preset& p) { return p.whiteNoiseMix > 0.0f; });
    const auto pink = filter (named, [] (const Preset& p) { return p.pinkNoiseMix > 0.0f; });
    EXPECT_EQ (white.size(), 31u);
    EXPECT_EQ (rangeOf (white, &Preset::whiteNoiseMix), (Range { 0.01f, 0.05f }));
    EXPECT_EQ (pink.size(), 41u);
    EXPECT_EQ (rangeOf (pink, &Preset::pinkNoiseMix), (Range { 0.01f, 0.08f }));

    // Noise Lead, index 57 (31 + 26), is the one noisy preset whose shaping stays at the Init
    // values. It is therefore left out of these ranges and checked on its own.
    const auto shaped = filter (noisy, [] (const Preset& p) { return p.name != "Noise Lead"; });
    EXPECT_EQ (shaped.size(), 41u);
    EXPECT_EQ (rangeOf (shaped, &Preset::noiseColor), (Range { 0.52f, 0.82f }));
    EXPECT_EQ (rangeOf (shaped, &Preset::noiseFilterCutoff), (Range { 900.0f, 5200.0f }));

    const auto& noiseLead = presetAt (57);
    EXPECT_EQ (noiseLead.name, "Noise Lead");
    EXPECT_TRUE (hasNoise (noiseLead));
    // 0.5 and 20000 are the Init shaping values, which the final check below requires of every
    // preset without noise.
    EXPECT_EQ (noiseLead.noiseColor, 0.5f);
    EXPECT_EQ (noiseLead.noiseFilterCutoff, 20000.0f);

    // Without noise the noise shaping stays at "Init".
    EXPECT_EQ (countIf (named, [] (const Preset& p) {
                   return ! hasNoise (p) && (p.noiseColor != 0.5f || p.noiseFilterCutoff != 20000.0f);
               }), 0);
}

TEST (FactoryBankStatistics, Unison)
{
    const auto named = namedPresets();
    // 26 + 15 + 1 = 42 stacked presets. Every other named preset has one voice, as the range check
    // below requires.
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.unisonVoices == 2; }), 26);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.unisonVoices == 3; }), 15);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.unisonVoices == 4; }), 1);
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.unisonVoices < 1 || p.unisonVoices > 4; }), 0);

    const auto stacked = filter (named, [] (const Preset& p) { return p.unisonVoices > 1; });
    EXPECT_EQ (rangeOf (stacked, &Preset::unisonSpread), (Range { 0.06f, 0.4f }));
    // A single voice keeps the spread at 0, so a spread left over on a one-voice preset fails.
    EXPECT_EQ (countIf (named, [] (const Preset& p) { return p.unisonVoices == 1 && p.unisonSpread != 0.0f; }), 0);
}

TEST (FactoryBankStatistics, BothLfos)
{
    const auto named = namedPresets();
    const auto lfo1 = filter (named, [] (const Preset& p) { return p.lfoDepth > 0.0f; });
    // 29 presets with target 2 plus 15 with target 4 make 44, so every LFO 1 in use has one of
    // these two targets.
    EXPECT_EQ (lfo1.size(), 44u);
    EXPECT_EQ (countIf (lfo1, [] (const Preset& p) { return p.lfoTarget == 2; }), 29);
    EXPECT_EQ (countIf (lfo1, [] (const Preset& p) { return p.lfoTarget == 4; }), 15);
    EXPECT_EQ (rangeOf (lfo1, &Preset::lfoDepth), (Range { 0.05f, 0.24f }));

    // PWM Lead, index 38 (31 + 7), runs LFO 1 at rate 5, the rate Init keeps. Leaving it out makes
    // 0.34 the fastest rate otherwise set.
    const auto slow = filter (lfo1, [] (const Preset& p) { return p.name != "PWM Lead"; });
    EXPECT_EQ (slow.size(), 43u);
    EXPECT_EQ (rangeOf (slow, &Preset::lfoRate), (Range { 0.05f, 0.34f }));
    EXPECT_EQ (presetAt (38).name, "PWM Lead");
    EXPECT_EQ (presetAt (38).lfoRate, 5.0f);
    EXPECT_GT (presetAt (38).lfoDepth, 0.0f);

    // Without depth LFO 1 stays at "Init".
    EXPECT_EQ (countIf (named, [] (const Preset& p) {
                   // An unused LFO 1 keeps target 0 and rate 5, the values it has in Init.
                   return p.lfoDepth == 0.0f && (p.lfoTarget != 0 || p.lfoRate != 5.0f);
               }), 0);

    // Any departure from Init counts here, not only a non-zero depth, so a rate or target left set
    // with no depth is caught too.
    const auto lfo2 = filter (named, [] (const Preset& p) {
        return p.lfo2Depth != 0.0f || p.lfo2Rate != 5.0f || p.lfo2Target != 0;
    });
    EXPECT_EQ (namesOf (lfo2), (std::set<std::string> { "Slow Aurora", "Polar Drift", "Aurora Field" }));
    // namesOf merges the two "Slow Aurora" copies. This category check shows that the drone copy
    // is not among the matches.
    EXPECT_EQ (countIf (lfo2, [] (const Preset& p) { return p.category != "Pad"; }), 0);
    EXPECT_EQ (rangeOf (lfo2, &Preset::lfo2Rate), (Range { 0.05f, 0.11f }));
    EXPECT_EQ (rangeOf (lfo2, &Preset::lfo2Depth), (Range { 0.04f, 0.08f }));
    // ASSERT first, so front() below never reads an empty list.
    const auto targeted = filter (lfo2, [] (const Preset& p) { return p.lfo2Target != 0; });
    ASSERT_EQ (namesOf (targeted), (std::set<std::string> { "Aurora Field" }));
    EXPECT_EQ (targeted.front()->lfo2Target, 4);
}

TEST (FactoryBankStatistics, EffectsCountsRangesAndInitValuesWhenOff)
{
    // Member pointers let one loop check the enable flag and the three settings of each effect.
    struct Effect
    {
        const char* name;
        bool Preset::*enabled;
        float Preset::*settings[3];
        int count;
        Range ranges[3];
    };

    // The enabled counts 56, 38 and 99 match the sums of the chorus, delay and reverb columns of
    // CategoryCharacter.
    const Effect effects[] {
        { "chorus", &Preset::chorusEnabled, { &Preset::chorusRate, &Preset::chorusDepth, &Preset::chorusMix }, 56,
          { { 0.05f, 0.35f }, { 0.1f, 0.45f }, { 0.08f, 0.28f } } },
        { "delay", &Preset::delayEnabled, { &Preset::delayTime, &Preset::delayFeedback, &Preset::delayMix }, 38,
          { { 0.14f, 0.46f }, { 0.1f, 0.3f }, { 0.06f, 0.2f } } },
        { "reverb", &Preset::reverbEnabled, { &Preset::reverbSize, &Preset::reverbDamp, &Preset::reverbMix }, 99,
          { { 0.28f, 0.96f }, { 0.2f, 0.58f }, { 0.06f, 0.32f } } },
    };

    const auto named = namedPresets();
    const auto init = initRecord();

    for (const auto& effect : effects)
    {
        const auto on = filter (named, [&] (const Preset& p) { return p.*effect.enabled; });
        EXPECT_EQ ((int) on.size(), effect.count) << effect.name;

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (rangeOf (on, effect.settings[i]), effect.ranges[i]) << effect.name << " setting " << i;
            // An effect that is off keeps all three of its settings at the Init record's values.
            // For the chorus, Init's rate 0.35 and depth 0.45 are also the top of the enabled
            // range.
            EXPECT_EQ (countIf (named, [&] (const Preset& p) {
                           return ! (p.*effect.enabled) && p.*effect.settings[i] != init.*effect.settings[i];
                       }), 0) << effect.name << " setting " << i << " moved while off";
        }
    }
}

// The character of each category: ranges attained (minimum and maximum) and counts.
TEST (FactoryBankStatistics, CategoryCharacter)
{
    struct Character
    {
        const char* category;
        // The lowest and highest value reached in the category, compared exactly.
        Range attack, decay, sustain, release, cutoff;
        // Counts of presets in the category with each feature. These are mono mode, the ladder
        // model, slope 1, more than one unison voice, noise, an LFO in use, and each effect
        // enabled.
        int mono, ladder, slope24, unison, noise, lfo, chorus, delay, reverb;
    };

    // Each count column sums to its bank-wide total: mono 27 + 4 = 31, ladder 86, slope 1 115,
    // unison 42, noise 42, LFO 44, chorus 56, delay 38 and reverb 99. The 30 Bass presets at slope
    // 1 are every bass preset.
    const Character table[] {
        { "Bass", { 0.002f, 0.01f }, { 0.05f, 0.24f }, { 0.18f, 1.0f }, { 0.07f, 0.18f }, { 170.0f, 1400.0f },
          27, 10, 30, 3, 2, 6, 2, 0, 0 },
        { "Lead", { 0.002f, 0.08f }, { 0.0f, 0.2f }, { 0.7f, 1.0f }, { 0.08f, 0.6f }, { 1200.0f, 20000.0f },
          4, 0, 0, 3, 1, 1, 1, 1, 0 },
        { "Pad", { 0.45f, 2.0f }, { 0.7f, 1.4f }, { 0.7f, 0.88f }, { 1.6f, 3.6f }, { 1800.0f, 6000.0f },
          0, 16, 19, 22, 5, 13, 26, 8, 32 },
        { "Pluck", { 0.001f, 0.01f }, { 0.12f, 0.42f }, { 0.0f, 0.08f }, { 0.08f, 0.18f }, { 1900.0f, 7600.0f },
          0, 12, 13, 6, 2, 2, 1, 5, 6 },
        { "Keys", { 0.003f, 0.012f }, { 0.24f, 0.48f }, { 0.18f, 0.42f }, { 0.18f, 0.3f }, { 1800.0f, 6600.0f },
          0, 15, 15, 1, 2, 1, 6, 2, 6 },
        { "FX / Atmosphere", { 0.2f, 2.2f }, { 0.7f, 1.4f }, { 0.34f, 0.88f }, { 1.6f, 3.8f }, { 1200.0f, 8600.0f },
          0, 12, 14, 3, 14, 7, 10, 9, 22 },
        { "Drone / Ambient", { 0.9f, 2.4f }, { 0.9f, 1.6f }, { 0.62f, 0.92f }, { 2.0f, 4.0f }, { 1000.0f, 8000.0f },
          0, 14, 15, 3, 12, 7, 8, 6, 24 },
        { "Experimental", { 0.002f, 1.1f }, { 0.18f, 0.9f }, { 0.1f, 0.72f }, { 0.2f, 1.8f }, { 1800.0f, 7800.0f },
          0, 7, 9, 1, 4, 7, 2, 7, 9 },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (c.category);
        const auto presets = inCategory (c.category);
        // An empty list would give the Range { 0, 0 } and zero counts. A misspelt category is
        // therefore stopped here, instead of passing or failing for the wrong reason.
        ASSERT_FALSE (presets.empty());

        EXPECT_EQ (rangeOf (presets, &Preset::attack), c.attack);
        EXPECT_EQ (rangeOf (presets, &Preset::decay), c.decay);
        EXPECT_EQ (rangeOf (presets, &Preset::sustain), c.sustain);
        EXPECT_EQ (rangeOf (presets, &Preset::release), c.release);
        EXPECT_EQ (rangeOf (presets, &Preset::cutoff), c.cutoff);

        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.monoMode; }), c.mono);
        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.filterModel == 1; }), c.ladder);
        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.filterSlope == 1; }), c.slope24);
        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.unisonVoices > 1; }), c.unison);
        EXPECT_EQ (countIf (presets, hasNoise), c.noise);
        // hasLfo counts the LFO 2 depth too, so this column counts presets with either LFO in use.
        EXPECT_EQ (countIf (presets, hasLfo), c.lfo);
        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.chorusEnabled; }), c.chorus);
        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.delayEnabled; }), c.delay);
        EXPECT_EQ (countIf (presets, [] (const Preset& p) { return p.reverbEnabled; }), c.reverb);
    }
}

//==============================================================================
// A preset's name promises a sound; these are the promises a setting can keep.
TEST (FactoryBankSound, SettingsKeepWhatTheNamesPromise)
{

    struct Promise
    {
        std::vector<const char*> words; // any of these whole words in the name
        const char* what;
        std::function<bool (const Preset&)> holds;
    };

    // Matching is by whole word, so "Dusty" and "Dustline" must be listed beside "Dust". A name
    // can trigger several promises: "Soft PWM Clouds" triggers both the pulse promise and the
    // modulation promise.
    const std::vector<Promise> promises {
        { { "Sub" }, "a sine or triangle through a low cutoff", [] (const Preset& p) {
              return (p.waveType == 0 || p.waveType == 2) && p.cutoff <= 1400.0f; } },
        { { "Saw", "Supersaw" }, "a saw", [] (const Preset& p) { return playsWave (p, 3); } },
        { { "Square" }, "a square", [] (const Preset& p) { return playsWave (p, 1); } },
        { { "Pulse", "PWM" }, "a pulse", [] (const Preset& p) { return playsWave (p, 4); } },
        { { "PWM" }, "pulse-width modulation", [] (const Preset& p) { return p.pwmEnabled; } },
        { { "Glide" }, "glide", [] (const Preset& p) { return p.glideTime > 0.0f; } },
        { { "Mono" }, "mono mode", [] (const Preset& p) { return p.monoMode; } },
        { { "Acid" }, "a resonant saw", [] (const Preset& p) { return p.waveType == 3 && p.resonance >= 1.0f; } },
        { { "Reso", "Resonance" }, "high resonance", [] (const Preset& p) { return p.resonance >= 1.0f; } },
        { { "Noise", "Dust", "Dusty", "Dustline", "Static", "Fog" }, "noise", hasNoise },
        { { "Echo" }, "the delay", [] (const Preset& p) { return p.delayEnabled; } },
        { { "Chorus", "Tape" }, "the chorus", [] (const Preset& p) { return p.chorusEnabled; } },
        { { "Wide", "Stereo" }, "unison or chorus", [] (const Preset& p) {
              return p.unisonVoices > 1 || p.chorusEnabled; } },
        { { "Chamber", "Cathedral", "Room" }, "the reverb", [] (const Preset& p) { return p.reverbEnabled; } },
        { { "Dry" }, "no effect", [] (const Preset& p) {
              return ! p.chorusEnabled && ! p.delayEnabled && ! p.reverbEnabled; } },
        { { "Bell", "Glass", "Crystal" }, "a sine or triangle first oscillator", [] (const Preset& p) {
              return p.waveType == 0 || p.waveType == 2; } },
    };

    int promisesChecked = 0;
    // Runs over all 225 records, Init included; its one word triggers no promise.
    for (const auto& p : bank())
    {
        // Splits on single spaces with no quote characters. StringArray::contains then matches
        // whole tokens case-sensitively, so "Pulse Runner" triggers the pulse promise and a word
        // such as "Pulsar" would not.
        const auto words = juce::StringArray::fromTokens (p.name, " ", "");
        for (const auto& promise : promises)
        {
            const bool named = std::any_of (promise.words.begin(), promise.words.end(),
                                            [&] (const char* w) { return words.contains (w); });
            if (! named)
                continue;
            // Counts matches, not presets: a name that triggers two promises counts twice.
            ++promisesChecked;
            EXPECT_TRUE (promise.holds (p)) << p.name << " should have " << promise.what;
        }
    }
    // A floor on the matches, so a break in the word splitting, which would leave every check
    // above unrun, still fails.
    EXPECT_GT (promisesChecked, 60);

    // A pulse width (modulated or not) is heard only on a pulse oscillator.
    for (const auto* p : filter (namedPresets(), [] (const Preset& x) { return x.pwmEnabled || x.pulseWidth != 0.5f; }))
        EXPECT_TRUE (playsWave (*p, 4)) << p->name;

    // Plucks die away, pads and drones swell, basses stay low and mono basses glide.
    for (const auto* p : inCategory ("Pluck"))
        EXPECT_LE (p->sustain, 0.08f) << p->name;
    // Pads need an attack of at least 0.45 s, the lowest pad attack in CategoryCharacter.
    for (const auto* p : inCategory ("Pad"))
        EXPECT_GE (p->attack, 0.45f) << p->name;
    // Drones need a release of at least 2 s, the lowest release in their row of CategoryCharacter.
    for (const auto* p : inCategory ("Drone / Ambient"))
        EXPECT_GE (p->release, 2.0f) << p->name;
    for (const auto* p : inCategory ("Bass"))
        EXPECT_TRUE (p->filterSlope == 1 && p->cutoff <= 1400.0f && (! p->monoMode || p->glideTime > 0.0f)) << p->name;
}

//==============================================================================
namespace
{
// Makes a record the processor's sound through the setters (clamps and follow-ups).
void applyThroughSetters (OmbrelAudioProcessor& processor, const Preset& preset)
{
// Token pasting builds each setter name from Key, so the entry with Key Cutoff calls setCutoff
// (preset.cutoff). The calls run in the order of the list.
#define OMBREL_APPLY_SETTING(cppType, settingType, key, Key, lo, hi, def, follow) processor.set##Key (preset.key);
    OMBREL_SOUND_SETTINGS (OMBREL_APPLY_SETTING)
#undef OMBREL_APPLY_SETTING
}
} // namespace

// Every preset played as its category is played (a low note for a bass, one note for
// a lead, a triad otherwise), held until its attack has come through: the output stays
// finite, is heard and never reaches the output limiter's ceiling. The note phases are
// drawn from a seeded generator, so the run is the same every time.
TEST (FactoryBankSound, EveryPresetPlaysCleanly)
{
    using namespace ombrel::test;
    // At 22050 Hz the longest render, for a 2.4 s attack, is (2.4 + 0.25) × 22050 = 58432 held
    // samples plus 2205 released ones.
    constexpr double rate = 22050.0;
    constexpr int block = 512;
    constexpr int window = 1024;

    // One processor plays the whole bank. applyThroughSetters calls every setter, so each preset
    // overwrites all of the previous one's settings.
    OmbrelAudioProcessor processor;

    for (const auto& preset : bank())
    {
        SCOPED_TRACE (preset.name.toStdString());
        applyThroughSetters (processor, preset);
        processor.prepareToPlay (rate, block); // a clean start: voices, LFOs, noise and effects
        // Seeded after the preparation, so every preset's random draws start from the same state.
        OmbrelProcessorTestAccess::audioRandom (processor).setSeed (225);

        // A C major triad by default; basses play 36 alone and leads play 67 alone.
        std::vector<int> notes { 60, 64, 67 };
        if (preset.category == "Bass")
            notes = { 36 };
        else if (preset.category == "Lead")
            notes = { 67 };

        // The hold covers the attack plus 0.25 s, with the attack capped at 2.5 s. The bank's
        // longest attack is 2.4 s, so no preset of this bank reaches the cap.
        const int held = (int) ((std::min (preset.attack, 2.5f) + 0.25f) * (float) rate);
        const int released = (int) (0.1 * rate);

        std::vector<TimedEvent> events;
        for (const int n : notes)
        {
            events.push_back (noteOn (0, n, 100));
            // Every note is released at the same sample, held. After that, 0.1 s of the release is
            // rendered.
            events.push_back (noteOff (held, n));
        }

        const auto out = processBlocks (processor, held + released, block, events);
        // ASSERT returns from the whole test, so a non-finite render stops the remaining presets
        // from being played.
        ASSERT_TRUE (allFinite (out));
        // The peak covers the release tail as well as the held part.
        EXPECT_LT (peak (span (out)), 0.99f);

        double loudest = 0.0;
        // Windows of 1024 samples, half overlapping, over the held part of channel 0 only. A slow
        // attack is therefore judged by its loudest stretch rather than by its start.
        for (int start = 0; start + window <= held; start += window / 2)
            loudest = std::max (loudest, rms (span (out, 0, start, window)));
        EXPECT_GT (loudest, 0.001) << "near silent";
    }
}
