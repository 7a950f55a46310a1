// The 51 sound settings: ranges, constructor values and clamps, driven by one table
// of accessors so every setting is checked the same way.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "presets/PresetKeys.h"
#include "processor/OmbrelAudioProcessor.h"

namespace
{
using ombrel::SettingType;

// Reaches each setting through doubles, so one loop can drive int, float and bool settings alike.
struct Accessor
{
    const char* key;
    std::function<double (const OmbrelAudioProcessor&)> get;
    std::function<void (OmbrelAudioProcessor&, double)> set;
};

// Any nonzero value becomes true for bool. For int, the value is clamped to int's range before the
// cast, because casting an out-of-range double is undefined; for example, -1e10 becomes INT_MIN.
// Other types get a plain cast.
template <typename T>
T fromDouble (double v)
{
    if constexpr (std::is_same_v<T, bool>)
        return v != 0.0;
    else if constexpr (std::is_same_v<T, int>)
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), v);
    else
        return (T) v;
}

// Accessors built from the spelled-out names, so a missing or misnamed accessor fails
// to compile rather than being skipped.
#define ACCESSOR(cppType, settingType, key, Key, lo, hi, def, follow)                                  \
    Accessor { #key, [] (const OmbrelAudioProcessor& p) { return (double) p.get##Key(); },             \
               [] (OmbrelAudioProcessor& p, double v) { p.set##Key (fromDouble<cppType> (v)); } },
const std::vector<Accessor> accessors { OMBREL_SOUND_SETTINGS (ACCESSOR) };
#undef ACCESSOR

// The value of each setting when the constructor has returned, that is after factory
// preset 0, "Init", was applied; in preset-key order.
struct NamedValue
{
    const char* key;
    double value;
};

const NamedValue afterConstruction[] {
    { "waveType", 0 },         { "osc2WaveType", 0 },      { "pulseWidth", 0.5 },      { "pwmEnabled", 0 },
    { "gain", 1.0 },           { "attack", 0.005 },        { "decay", 0 },             { "sustain", 1.0 },
    { "release", 0.08 },       { "velocityToAmp", 0 },     { "velocityToFilter", 0 },  { "cutoff", 20000 },
    { "resonance", 0.01 },     { "filterEnvAmount", 0 },   { "filterKeyTrack", 0 },    { "filterDrive", 0.25 },
    { "filterBypass", 0 },     { "filterMode", 0 },        { "filterModel", 0 },       { "filterSlope", 0 },
    { "oscMix", 0 },           { "osc1Pitch", 0 },         { "osc2Detune", 0 },        { "glideTime", 0 },
    { "whiteNoiseMix", 0 },    { "pinkNoiseMix", 0 },      { "noiseColor", 0.5 },      { "noiseFilterCutoff", 20000 },
    { "unisonSpread", 0 },     { "unisonVoices", 1 },      { "monoMode", 0 },          { "lfoRate", 5.0 },
    { "lfoDepth", 0 },         { "lfoTarget", 0 },         { "lfoWaveform", 0 },       { "lfo2Rate", 5.0 },
    { "lfo2Depth", 0 },        { "lfo2Target", 0 },        { "lfo2Waveform", 0 },      { "chorusEnabled", 0 },
    { "chorusRate", 0.35 },    { "chorusDepth", 0.45 },    { "chorusMix", 0 },         { "delayEnabled", 0 },
    { "delayTime", 0.35 },     { "delayFeedback", 0.25 },  { "delayMix", 0 },          { "reverbEnabled", 0 },
    { "reverbSize", 0.5 },     { "reverbDamp", 0.5 },      { "reverbMix", 0 },
};
// Ties the table's length to the setting count at compile time.
static_assert (std::size (afterConstruction) == 51);

// Spot-checks the ends of the table and the three adjacent filter keys. The type counts must add
// up to 51: 10 ints, 35 floats and 6 bools.
TEST (SoundSettings, TableHasFiftyOneSettingsInKeyOrder)
{
    ASSERT_EQ (ombrel::numSoundSettings, 51);
    EXPECT_STREQ (ombrel::soundSettings[0].key, "waveType");
    EXPECT_STREQ (ombrel::soundSettings[17].key, "filterMode");
    EXPECT_STREQ (ombrel::soundSettings[18].key, "filterModel");
    EXPECT_STREQ (ombrel::soundSettings[19].key, "filterSlope");
    EXPECT_STREQ (ombrel::soundSettings[50].key, "reverbMix");

    int ints = 0, floats = 0, bools = 0;
    for (const auto& s : ombrel::soundSettings)
        (s.type == SettingType::Int ? ints : s.type == SettingType::Float ? floats : bools)++;
    EXPECT_EQ (ints, 10);
    EXPECT_EQ (floats, 35);
    EXPECT_EQ (bools, 6);
}

TEST (SoundSettings, ConstructorValuesAndClampsAtBothEnds)
{
    OmbrelAudioProcessor p;
    // A default-constructed preset record, before any preset is applied.
    const Preset defaultRecord;

    for (int i = 0; i < ombrel::numSoundSettings; ++i)
    {
        const auto& info = ombrel::soundSettings[i];
        const auto& acc = accessors[(size_t) i];
        SCOPED_TRACE (info.key);
        ASSERT_STREQ (acc.key, info.key);
        ASSERT_STREQ (afterConstruction[i].key, info.key);

        // A new instance holds the "Init" sound; the default record holds the values
        // the constructor gives the fields before "Init" is applied.
        EXPECT_EQ (acc.get (p), (double) (float) afterConstruction[i].value);

        // The sound-setting keys start at firstSettingKey within presetKeys. The setting's type
        // decides which member pointer reads the record.
        const auto& key = ombrel::presetKeys[(size_t) (ombrel::firstSettingKey + i)];
        const double recordValue = info.type == SettingType::Int ? (double) (defaultRecord.*key.intField)
                                 : info.type == SettingType::Float ? (double) (defaultRecord.*key.floatField)
                                                                   : (defaultRecord.*key.flagField ? 1.0 : 0.0);
        EXPECT_EQ (recordValue, (double) info.constructorDefault);

        if (info.type == SettingType::Bool)
        {
            acc.set (p, 1.0);
            EXPECT_EQ (acc.get (p), 1.0);
            acc.set (p, 0.0);
            EXPECT_EQ (acc.get (p), 0.0);
            continue;
        }

        const double span = (double) info.high - (double) info.low;
        acc.set (p, (double) info.low - span - 1.0);
        EXPECT_FLOAT_EQ ((float) acc.get (p), info.low);
        acc.set (p, (double) info.high + span + 1.0);
        EXPECT_FLOAT_EQ ((float) acc.get (p), info.high);

        // Int midpoints round down. For unisonVoices (1 to 4), 2.5 becomes 2.
        const double mid = info.type == SettingType::Int ? std::floor ((info.low + info.high) / 2.0)
                                                         : (info.low + info.high) / 2.0;
        acc.set (p, mid);
        EXPECT_FLOAT_EQ ((float) acc.get (p), (float) mid);

        // Only float settings are given NaN and infinities: NaN falls to the low bound and each
        // infinity goes to its nearest bound.
        if (info.type == SettingType::Float)
        {
            acc.set (p, std::numeric_limits<double>::quiet_NaN());
            EXPECT_FLOAT_EQ ((float) acc.get (p), info.low) << "NaN becomes the low bound";
            acc.set (p, std::numeric_limits<double>::infinity());
            EXPECT_FLOAT_EQ ((float) acc.get (p), info.high);
            acc.set (p, -std::numeric_limits<double>::infinity());
            EXPECT_FLOAT_EQ ((float) acc.get (p), info.low);
        }
    }
}

// Pins individual bounds by name, so changing any of these limits in the table also fails here.
TEST (SoundSettings, NamedClampCases)
{
    OmbrelAudioProcessor p;
    p.setAttack (0.001f);      EXPECT_FLOAT_EQ (p.getAttack(), 0.003f);
    p.setRelease (0.0f);       EXPECT_FLOAT_EQ (p.getRelease(), 0.02f);
    p.setResonance (0.0f);     EXPECT_FLOAT_EQ (p.getResonance(), 0.01f);
    p.setPulseWidth (1.0f);    EXPECT_FLOAT_EQ (p.getPulseWidth(), 0.95f);
    p.setCutoff (5.0f);        EXPECT_FLOAT_EQ (p.getCutoff(), 20.0f);
    p.setOsc2Detune (-20.0f);  EXPECT_FLOAT_EQ (p.getOsc2Detune(), -12.0f);
    p.setUnisonVoices (0);     EXPECT_EQ (p.getUnisonVoices(), 1);
    p.setUnisonVoices (7);     EXPECT_EQ (p.getUnisonVoices(), 4);
    p.setFilterMode (-3);      EXPECT_EQ (p.getFilterMode(), 0);
    p.setFilterMode (9);       EXPECT_EQ (p.getFilterMode(), 2);
    p.setLfoTarget (31);       EXPECT_EQ (p.getLfoTarget(), 15);
    p.setLfo2Waveform (6);     EXPECT_EQ (p.getLfo2Waveform(), 5);
    p.setDelayFeedback (1.0f); EXPECT_FLOAT_EQ (p.getDelayFeedback(), 0.95f);
}

// A NaN becomes the low bound. Negative zero clamped into [0, 1] compares equal to 0. The int
// extremes clamp to bounds given as floats: INT_MIN gives 0 and INT_MAX gives 4.
TEST (SoundSettings, ClampHelperNeverPassesNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (ombrel::clampSetting (nan, 0.02f, 5.0f), 0.02f);
    EXPECT_EQ (ombrel::clampSetting (-0.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ (ombrel::clampSetting (std::numeric_limits<float>::infinity(), 0.0f, 2.0f), 2.0f);
    EXPECT_EQ (ombrel::clampSetting (std::numeric_limits<int>::min(), 0.0f, 15.0f), 0);
    EXPECT_EQ (ombrel::clampSetting (std::numeric_limits<int>::max(), 1.0f, 4.0f), 4);
}

TEST (ProcessorIdentity, OverridesAHostSees)
{
    OmbrelAudioProcessor p;
    EXPECT_EQ (p.getName(), "Ombrel");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");

    // There is a single fixed program, so selecting program 5 or renaming program 0 changes
    // nothing that is read back.
    p.setCurrentProgram (5);
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");

    // No input channels, and one stereo output bus named Output.
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
}

TEST (ProcessorIdentity, AcceptsMonoAndStereoOutputOnly)
{
    OmbrelAudioProcessor p;
    struct Case { juce::AudioChannelSet set; bool accepted; };
    const Case cases[] {
        { juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::disabled(), false },
        { juce::AudioChannelSet::createLCR(), false },
        { juce::AudioChannelSet::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.set.getDescription().toStdString());
        // The layout lists only an output bus, so acceptance depends on the output set alone.
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (c.set);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted);
    }

    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // A mono layout is also applied, not just accepted, leaving one output channel.
    ASSERT_TRUE (p.setBusesLayout (mono));
    EXPECT_EQ (p.getTotalNumOutputChannels(), 1);
}

TEST (ProcessorIdentity, FreshInstanceRuntimeState)
{
    OmbrelAudioProcessor p;
    // These are the values before any prepare call: 44100 Hz, -1 for no last note, and 8192, which
    // is the centre of MIDI's 14-bit pitch-wheel range.
    EXPECT_EQ (p.getSampleRateInUse(), 44100.0);
    EXPECT_EQ (p.getLastNote(), -1);
    EXPECT_EQ (p.getDisplayCutoffHz(), 2000.0f);
    EXPECT_EQ (p.getPitchWheelValue(), 8192);
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_EQ (p.getCurrentPresetIndex(), 0);
    EXPECT_TRUE (p.getCurrentPresetIsFactory());
    // The reserve of 128 gives one entry per MIDI note number.
    EXPECT_GE (p.getHeldNotes().capacity(), 128u) << "the mono note stack never allocates on the audio thread";
}
} // namespace
