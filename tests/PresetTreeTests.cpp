// The preset keys, the value-tree form of a record and the preset text format:
// writing, exact round trips, and reading trees of every shape without a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "presets/PresetKeys.h"
#include "presets/PresetTree.h"
#include "processor/OmbrelAudioProcessor.h"
#include "tests/PresetComparison.h"

namespace
{
using ombrel::PresetValueType;
using ombrel::presetKeys;

// Copies the bits with memcpy, so any 32-bit pattern, including NaN or infinity, becomes a float
// without a pointer cast.
float floatFromBits (std::uint32_t bits)
{
    float v;
    std::memcpy (&v, &bits, sizeof (v));
    return v;
}

// Linear search by exact name. On a miss it records a failure and returns the first key, so the
// calling test can go on.
const ombrel::PresetKey& keyNamed (const char* name)
{
    for (const auto& key : presetKeys)
        if (std::strcmp (key.name, name) == 0)
            return key;
    ADD_FAILURE() << "no key " << name;
    return presetKeys[0];
}

// Reads each float field through the key's pointer to member. Every key of Float type is checked.
void expectAllFloatsFinite (const Preset& p)
{
    for (const auto& key : presetKeys)
    {
        if (key.type == PresetValueType::Float)
        {
            EXPECT_TRUE (std::isfinite (p.*key.floatField)) << key.name;
        }
    }
}

// On a parse failure it records a failure and returns an invalid tree. The reader turns an invalid
// tree into the defaults, as MissingKeysKeepTheirDefaults checks.
juce::ValueTree treeOfText (const juce::String& documentText)
{
    auto xml = juce::parseXML (documentText);
    if (xml == nullptr)
    {
        ADD_FAILURE() << "the text does not parse";
        return {};
    }
    return ombrel::presetXmlToTree (*xml);
}

// record -> tree -> text -> tree -> record
Preset throughText (const Preset& p)
{
    // Chains the writer, the text form, the XML parser and the reader. A record survives only if
    // every step keeps it.
    return ombrel::valueTreeToPreset (treeOfText (ombrel::presetDocumentText (ombrel::presetToValueTree (p))));
}

// A record read from a PRESET tree holding one property.
Preset readOne (const char* key, const juce::var& value)
{
    // Only the one property is set, so every other field of the result keeps its default.
    juce::ValueTree tree (ombrel::presetTreeType);
    tree.setProperty (key, value, nullptr);
    return ombrel::valueTreeToPreset (tree);
}

// Gives flag, int and float fields as one double so that table cases can compare them. Strings
// give 0 and are not compared this way.
double fieldValue (const Preset& p, const ombrel::PresetKey& key)
{
    switch (key.type)
    {
        case PresetValueType::Flag:   return p.*key.flagField ? 1.0 : 0.0;
        case PresetValueType::Int:    return p.*key.intField;
        case PresetValueType::Float:  return p.*key.floatField;
        case PresetValueType::String: break;
    }
    return 0.0;
}

//==============================================================================
TEST (PresetKeys, FiftyFourKeysInTheirFixedOrder)
{
    // Fifty-four names. The test fixes their order, which is also the property order the writer
    // uses.
    const char* const expected[] = {
        "name", "category", "isFactory", "waveType", "osc2WaveType", "pulseWidth", "pwmEnabled", "gain", "attack",
        "decay", "sustain", "release", "velocityToAmp", "velocityToFilter", "cutoff", "resonance", "filterEnvAmount",
        "filterKeyTrack", "filterDrive", "filterBypass", "filterMode", "filterModel", "filterSlope", "oscMix",
        "osc1Pitch", "osc2Detune", "glideTime", "whiteNoiseMix", "pinkNoiseMix", "noiseColor", "noiseFilterCutoff",
        "unisonSpread", "unisonVoices", "monoMode", "lfoRate", "lfoDepth", "lfoTarget", "lfoWaveform", "lfo2Rate",
        "lfo2Depth", "lfo2Target", "lfo2Waveform", "chorusEnabled", "chorusRate", "chorusDepth", "chorusMix",
        "delayEnabled", "delayTime", "delayFeedback", "delayMix", "reverbEnabled", "reverbSize", "reverbDamp", "reverbMix",
    };
    ASSERT_EQ (std::size (expected), presetKeys.size());

    for (size_t i = 0; i < presetKeys.size(); ++i)
    {
        EXPECT_STREQ (presetKeys[i].name, expected[i]) << i;
        // The first three keys (name, category and isFactory) have setting -1. Every later key has
        // its index minus 3. For example, waveType at index 3 has setting 0, and reverbMix at 53
        // has 50.
        EXPECT_EQ (presetKeys[i].setting, i < 3 ? -1 : (int) i - 3) << i;
    }

    EXPECT_EQ (keyNamed ("name").type, PresetValueType::String);
    EXPECT_EQ (keyNamed ("isFactory").type, PresetValueType::Flag);
    EXPECT_EQ (keyNamed ("filterSlope").type, PresetValueType::Int);
    EXPECT_EQ (keyNamed ("reverbMix").type, PresetValueType::Float);
}

//==============================================================================
TEST (PresetTree, WriterSetsEveryKeyInOrderWithItsType)
{
    Preset p; // empty name and category are written too
    p.cutoff = 12345.678f;
    p.unisonVoices = 3;
    p.monoMode = true;

    const auto tree = ombrel::presetToValueTree (p);
    EXPECT_EQ (tree.getType().toString(), "PRESET");
    EXPECT_EQ (tree.getNumChildren(), 0);
    // One property per key and no children.
    ASSERT_EQ (tree.getNumProperties(), 54);

    for (int i = 0; i < 54; ++i)
    {
        const auto& key = presetKeys[(size_t) i];
        SCOPED_TRACE (key.name);
        // Property i has key i's name, so the tree keeps the key order.
        ASSERT_EQ (tree.getPropertyName (i).toString(), key.name);
        const auto& value = tree.getProperty (key.name);

        switch (key.type)
        {
            case PresetValueType::String: EXPECT_TRUE (value.isString()); EXPECT_EQ (value.toString(), ""); break;
            case PresetValueType::Flag:   EXPECT_TRUE (value.isBool()); break;
            case PresetValueType::Int:    EXPECT_TRUE (value.isInt()); break;
            case PresetValueType::Float:
                // Floats are stored as doubles in the var, and ints and flags keep their own var
                // types.
                EXPECT_TRUE (value.isDouble());
                EXPECT_EQ ((double) value, (double) (p.*key.floatField)) << "the exact widening of the float";
                break;
        }
    }

    EXPECT_EQ ((int) tree.getProperty ("unisonVoices"), 3);
    EXPECT_TRUE ((bool) tree.getProperty ("monoMode"));
}

//==============================================================================
TEST (PresetText, WarmPadWithTheRecordDefaultsInFull)
{
    Preset p;
    p.name = "Warm Pad";
    p.category = "Pad";

    // An XML declaration line, a blank line, then one element with attributes wrapped onto lines
    // indented eight spaces. Lines end in CR LF. Flags and ints appear as integers, whole floats
    // keep ".0", and other floats show the double widening, for example 0.7f as 0.699999988079071.
    const juce::String expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<PRESET name=\"Warm Pad\" category=\"Pad\" isFactory=\"0\" waveType=\"0\" osc2WaveType=\"0\"\r\n"
        "        pulseWidth=\"0.25\" pwmEnabled=\"0\" gain=\"0.699999988079071\" attack=\"0.009999999776482582\"\r\n"
        "        decay=\"0.1000000014901161\" sustain=\"0.800000011920929\" release=\"0.2000000029802322\"\r\n"
        "        velocityToAmp=\"0.0\" velocityToFilter=\"0.0\" cutoff=\"2000.0\" resonance=\"0.699999988079071\"\r\n"
        "        filterEnvAmount=\"0.0\" filterKeyTrack=\"0.0\" filterDrive=\"1.0\"\r\n"
        "        filterBypass=\"0\" filterMode=\"0\" filterModel=\"0\" filterSlope=\"0\"\r\n"
        "        oscMix=\"0.5\" osc1Pitch=\"0.0\" osc2Detune=\"0.0\" glideTime=\"0.0\"\r\n"
        "        whiteNoiseMix=\"0.0\" pinkNoiseMix=\"0.0\" noiseColor=\"0.5\" noiseFilterCutoff=\"8000.0\"\r\n"
        "        unisonSpread=\"0.0\" unisonVoices=\"1\" monoMode=\"0\" lfoRate=\"5.0\"\r\n"
        "        lfoDepth=\"0.0\" lfoTarget=\"0\" lfoWaveform=\"0\" lfo2Rate=\"5.0\" lfo2Depth=\"0.0\"\r\n"
        "        lfo2Target=\"0\" lfo2Waveform=\"0\" chorusEnabled=\"0\" chorusRate=\"0.300000011920929\"\r\n"
        "        chorusDepth=\"0.4000000059604645\" chorusMix=\"0.0\" delayEnabled=\"0\"\r\n"
        "        delayTime=\"0.3499999940395355\" delayFeedback=\"0.25\" delayMix=\"0.0\"\r\n"
        "        reverbEnabled=\"0\" reverbSize=\"0.5\" reverbDamp=\"0.5\" reverbMix=\"0.0\"/>\r\n";

    EXPECT_EQ (ombrel::presetDocumentText (ombrel::presetToValueTree (p)), expected);
}

TEST (PresetText, ElementsWithChildrenIndentThem)
{
    // A bank-shaped tree: the children start two spaces in, their continuation lines
    // ten spaces before the key, the end tag on a line of its own.
    juce::ValueTree bank ("PRESETBANK");
    Preset a, b;
    a.name = "A";
    b.name = "B";
    bank.appendChild (ombrel::presetToValueTree (a), nullptr);
    bank.appendChild (ombrel::presetToValueTree (b), nullptr);

    const auto text = ombrel::presetDocumentText (bank);
    // Inside a bank each child starts two spaces in, and its continuation lines move from eight to
    // ten spaces.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PRESETBANK>\r\n"
                                  "  <PRESET name=\"A\" category=\"\" isFactory=\"0\" waveType=\"0\" osc2WaveType=\"0\"\r\n"
                                  "          pulseWidth=\"0.25\" pwmEnabled=\"0\"")) << text;
    EXPECT_TRUE (text.contains ("reverbMix=\"0.0\"/>\r\n  <PRESET name=\"B\" category=\"\""));
    EXPECT_TRUE (text.endsWith ("reverbMix=\"0.0\"/>\r\n</PRESETBANK>\r\n"));
}

TEST (PresetText, EscapesAllButPlainPrintableAscii)
{
    // Every printable ASCII character, then control characters and code points above
    // 127 (two bytes, three bytes and beyond the basic plane in UTF-8).
    juce::String name;
    // All printable ASCII, from 32 up to 126.
    for (char c = 32; c < 127; ++c)
        name << juce::String::charToString ((juce::juce_wchar) c);
    name << juce::String::charToString (9) << juce::String::charToString (10) << juce::String::charToString (13)
         << juce::String::charToString (127) << juce::String::charToString (0xe9)
         << juce::String::charToString (0x2603) << juce::String::charToString (0x1d11e);

    juce::String expected;
    for (char c = 32; c < 127; ++c)
    {
        // Only the quote, ampersand and angle brackets get named entities. Caret and backquote are
        // written as numeric references.
        switch (c)
        {
            case '"': expected << "&quot;"; break;
            case '&': expected << "&amp;"; break;
            case '<': expected << "&lt;"; break;
            case '>': expected << "&gt;"; break;
            case '^': expected << "&#94;"; break;
            case '`': expected << "&#96;"; break;
            default:  expected << juce::String::charToString ((juce::juce_wchar) c); break;
        }
    }
    // The rest become decimal numeric references. For example, 0x2603 is 9731 and 0x1d11e is
    // 119070, so no byte of the file is above 127.
    expected << "&#9;&#10;&#13;&#127;&#233;&#9731;&#119070;";

    Preset p;
    p.name = name;
    const auto text = ombrel::presetDocumentText (ombrel::presetToValueTree (p));
    EXPECT_TRUE (text.contains (" name=\"" + expected + "\"")) << text;

    const auto utf8 = text.toStdString();
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        ASSERT_LT ((int) (unsigned char) utf8[i], 128) << "the file is pure ASCII";
        if (utf8[i] == '\n' || utf8[i] == '\r')
        {
            // Each LF must follow a CR, and each CR must precede an LF.
            ASSERT_TRUE (utf8[i] == '\n' ? (i > 0 && utf8[i - 1] == '\r') : (i + 1 < utf8.size() && utf8[i + 1] == '\n'))
                << "every line ends with CR LF, at " << i;
        }
    }

    // The escaped name reads back to the original string, including the code point beyond the
    // basic plane.
    EXPECT_EQ (throughText (p).name, name);
}

//==============================================================================
TEST (PresetText, RecordsRoundTripExactly)
{
    // Needed only for its factory presets.
    OmbrelAudioProcessor processor;
    ASSERT_FALSE (processor.getFactoryPresets().empty());

    Preset awkward;
    {
        juce::String longName;
        for (int i = 0; i < 200; ++i)
            longName << "A&B \"<" << juce::String::charToString (0xe4) << ">' ";
        awkward.name = longName + juce::String::charToString (0x1f3b9);
        // Leading and trailing spaces, a tab and CR LF must survive unchanged. The round trip does
        // not trim or normalise them.
        awkward.category = "  Spaced\tand\r\nbroken  ";
        awkward.isFactory = true;

        // Extreme and awkward values in every type, none of them clamped.
        const float floats[] = { std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                 -0.0f, 1.0e-5f, 1.0e6f, 999999.94f, 0.1f, -24.0f, 123456.7f, 3.0e9f, 1.1e-5f };
        const int ints[] = { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 9, 100000 };
        int f = 0, n = 0, b = 0;
        for (const auto& key : presetKeys)
        {
            switch (key.type)
            {
                // The counters cycle through each table in key order. The 14th float key gets
                // floats[0] again, the ints repeat every 5, and the flags alternate starting with
                // true.
                case PresetValueType::Float: awkward.*key.floatField = floats[(size_t) (f++) % std::size (floats)]; break;
                case PresetValueType::Int:   awkward.*key.intField = ints[(size_t) (n++) % std::size (ints)]; break;
                case PresetValueType::Flag:  awkward.*key.flagField = (b++ % 2) == 0; break;
                case PresetValueType::String: break;
            }
        }
    }

    // The defaults, a real factory preset and the awkward record. Each is checked through text and
    // through the tree alone.
    const Preset records[] = { Preset(), processor.getFactoryPresets().front(), awkward };
    for (const auto& record : records)
    {
        SCOPED_TRACE (record.name.substring (0, 20).toStdString());
        expectSameRecord (throughText (record), record);
        expectSameRecord (ombrel::valueTreeToPreset (ombrel::presetToValueTree (record)), record);
    }
}

// The number texts are JUCE's own (var's conversion of a double), and each reads
// back as exactly the float it was written from.
TEST (PresetText, EveryFloatTextIsJucesAndReadsBackExactly)
{
    std::vector<float> values { 0.0f, -0.0f, 0.7f, 0.35f, 0.003f, 2000.0f, 12.5f, 1.0e6f, 1.0e-5f, 2.0e-5f, 1.0e-4f,
                                1.0e-3f, 0.01f, 0.1f, 1.0f, 10.0f, 100.0f, 1000.0f, 1.0e4f, 1.0e5f, 999999.94f,
                                std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::denorm_min(), 16777216.0f, 2147483648.0f };

    // A fixed seed keeps the random float sample the same on every run.
    std::mt19937 rng (0x7e57f10au);
    for (int i = 0; i < 20000; ++i)
    {
        // Random bit patterns cover every exponent. NaN and infinity are skipped because the
        // reader replaces them with the default.
        const auto v = floatFromBits (rng());
        if (std::isfinite (v))
            values.push_back (v);
    }
    // Steps of 0.07 from -20.00 to 200.00.
    for (int i = -2000; i <= 20000; i += 7)
        values.push_back ((float) i / 100.0f); // the grid of the settings' knobs

    const auto& cutoff = keyNamed ("cutoff");
    for (const float v : values)
    {
        const auto text = ombrel::presetNumberText ((double) v);
        ASSERT_EQ (text, juce::var ((double) v).toString()) << v;
        // Compares bits, so -0.0 must read back as -0.0 and not as 0.0.
        ASSERT_EQ (bitsOf (readOne ("cutoff", text).*cutoff.floatField), bitsOf (v)) << text;
    }
}

TEST (PresetText, NumberTexts)
{
    struct Case { double value; const char* text; };
    // Doubles made from floats show their widening. Magnitudes from 1e6 upward and below about
    // 1e-5 use an exponent, while 2e-5 stays positional. Whole values keep ".0", and -0.0 keeps
    // its sign.
    const Case cases[] {
        { 0.7f, "0.699999988079071" },  { 0.35f, "0.3499999940395355" }, { 0.003f, "0.003000000026077032" },
        { 2000.0f, "2000.0" },          { 12.5f, "12.5" },               { 0.0, "0.0" },
        { -0.0, "-0.0" },               { -24.0f, "-24.0" },             { 123456.7f, "123456.703125" },
        { 1.0e6f, "1.0e6" },            { 1.0e-5f, "9.999999747378752e-6" }, { 2.0e-5f, "0.0000199999994947575" },
        { 3.0e9f, "3.0e9" },            { std::numeric_limits<float>::max(), "3.402823466385289e38" },
        { std::numeric_limits<double>::quiet_NaN(), "nan" },
        { std::numeric_limits<double>::infinity(), "inf" }, { -std::numeric_limits<double>::infinity(), "-inf" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ombrel::presetNumberText (c.value), c.text);
}

//==============================================================================
TEST (PresetReader, MissingKeysKeepTheirDefaults)
{
    const Preset defaults;

    // An invalid tree, an empty PRESET tree and an empty element all give the defaults.
    expectSameRecord (ombrel::valueTreeToPreset (juce::ValueTree()), defaults);
    expectSameRecord (ombrel::valueTreeToPreset (juce::ValueTree ("PRESET")), defaults);
    expectSameRecord (ombrel::valueTreeToPreset (treeOfText ("<PRESET/>")), defaults);

    // Without cutoff and name; a key in another letter case counts as missing.
    const auto read = ombrel::valueTreeToPreset (treeOfText ("<PRESET category=\"Bass\" Cutoff=\"100\" NAME=\"x\" waveType=\"3\"/>"));
    EXPECT_EQ (read.cutoff, 2000.0f);
    EXPECT_EQ (read.name, "");
    EXPECT_EQ (read.category, "Bass");
    EXPECT_EQ (read.waveType, 3);
    EXPECT_EQ (read.attack, defaults.attack);
}

TEST (PresetReader, UnknownPropertiesAndChildrenAreIgnored)
{
    Preset p;
    p.name = "Kept";
    p.cutoff = 440.0f;

    auto tree = ombrel::presetToValueTree (p);
    tree.setProperty ("colour", "blue", nullptr);
    // A property whose name merely ends in a key's name is a different property and is ignored.
    tree.setProperty ("base64:cutoff", "AAAA", nullptr);
    juce::ValueTree child ("PRESET");
    child.setProperty ("cutoff", 99.0, nullptr);
    // The reader looks only at the element's own properties, so the child's cutoff of 99 does not
    // count.
    tree.appendChild (child, nullptr);

    expectSameRecord (ombrel::valueTreeToPreset (tree), p);
    // Also through text, so the extras survive writing and still change nothing.
    expectSameRecord (ombrel::valueTreeToPreset (treeOfText (ombrel::presetDocumentText (tree))), p);
}

TEST (PresetReader, ElementToTree)
{
    // Text content between the children must not become a child, and the base64: attribute stays a
    // plain property under its full name.
    const auto tree = treeOfText ("<PRESET name=\"a\" base64:cutoff=\"AAAA\" gain=\"1.5\">text"
                                  "<PRESET cutoff=\"5\"/>more<OTHER/></PRESET>");
    EXPECT_EQ (tree.getType().toString(), "PRESET");
    // The parser leaves attribute values as strings, so the reader converts "1.5" to 1.5f itself.
    EXPECT_TRUE (tree.getProperty ("gain").isString());
    EXPECT_EQ (tree.getProperty ("base64:cutoff").toString(), "AAAA") << "no binary property named cutoff";
    EXPECT_FALSE (tree.hasProperty ("cutoff"));
    ASSERT_EQ (tree.getNumChildren(), 2) << "text content is no child";
    EXPECT_EQ (tree.getChild (0).getProperty ("cutoff").toString(), "5");
    EXPECT_EQ (tree.getChild (1).getType().toString(), "OTHER");

    const auto read = ombrel::valueTreeToPreset (tree);
    EXPECT_EQ (read.cutoff, 2000.0f);
    EXPECT_EQ (read.gain, 1.5f);
}

// Text values as a file gives them, by the number rules of JUCE's var; a float that
// is not a finite number reads as the key's default.
TEST (PresetReader, TextValues)
{
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    const double floatMax = std::numeric_limits<float>::max();

    struct Case { const char* key; const char* text; double expected; };
    // Ints take leading digits after optional whitespace and a minus sign, reject a plus sign, and
    // stop at a dot or 'e'. Out-of-range values clamp to int limits. Floats accept a plus sign, a
    // leading or trailing dot and exponents, and ignore trailing text. Results beyond the float
    // range or not finite give the key's default: 2000 for cutoff, 0.7 for gain. Flags are true
    // for true or yes in any case, or for a nonzero integer start, so "0.9" and "yes please" read
    // false.
    const Case cases[] {
        { "waveType", "9", 9 },               { "waveType", "2.7", 2 },            { "waveType", "abc", 0 },
        { "waveType", "  -3x", -3 },          { "waveType", "", 0 },               { "waveType", "+4", 0 },
        { "waveType", "1e3", 1 },             { "waveType", "99999999999", intMax },
        { "waveType", "-2147483648", intMin }, { "waveType", "-99999999999", intMin },
        { "cutoff", "abc", 0 },               { "cutoff", "12.5kHz", 12.5 },       { "cutoff", " \t-7", -7 },
        { "cutoff", "+5", 5 },                { "cutoff", ".5", 0.5 },             { "cutoff", "5.", 5 },
        { "cutoff", "1e3", 1000 },            { "cutoff", "1E-2", 0.01f },         { "cutoff", "1e", 1 },
        { "cutoff", "2e+", 2 },               { "cutoff", "0x10", 0 },             { "cutoff", "-", 0 },
        { "cutoff", "1e-400", 0 },            { "cutoff", "3.4028235e38", floatMax },
        { "cutoff", "1e40", 2000 },           { "cutoff", "-1e40", 2000 },         { "cutoff", "3.4028236e38", 2000 },
        { "cutoff", "1e99999999999999999999", 2000 },
        { "cutoff", "nan", 2000 },            { "cutoff", "-NaN", 2000 },          { "cutoff", "inf", 2000 },
        { "cutoff", "-Infinity", 2000 },      { "gain", "nan(0x1)", 0.7f },
        { "pwmEnabled", "true", 1 },          { "pwmEnabled", "TRUE", 1 },         { "pwmEnabled", " Yes ", 1 },
        { "pwmEnabled", "2", 1 },             { "pwmEnabled", "-1", 1 },           { "pwmEnabled", "1abc", 1 },
        { "pwmEnabled", "false", 0 },         { "pwmEnabled", "no", 0 },           { "pwmEnabled", "", 0 },
        { "pwmEnabled", "0", 0 },             { "pwmEnabled", "0.9", 0 },          { "pwmEnabled", "yes please", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.key) + " \"" + c.text + "\"");
        const auto& key = keyNamed (c.key);
        const auto read = ombrel::valueTreeToPreset (treeOfText (juce::String ("<PRESET ") + c.key + "=\"" + c.text + "\"/>"));
        // Floats are compared by bits, so 0.01f must be exactly the float nearest 1E-2. Other
        // types are compared as doubles.
        if (key.type == PresetValueType::Float)
            EXPECT_EQ (bitsOf (read.*key.floatField), bitsOf ((float) c.expected));
        else
            EXPECT_EQ (fieldValue (read, key), c.expected);
        // Each case also leaves every float field finite, not just the key being read.
        expectAllFloatsFinite (read);
    }

    // A number text far longer than any double's digits.
    EXPECT_EQ (readOne ("cutoff", juce::String::repeatedString ("7", 5000)).cutoff, 2000.0f);
    // Underflow to zero gives 0, not the default, because zero is finite.
    EXPECT_EQ (readOne ("cutoff", "0." + juce::String::repeatedString ("0", 5000) + "1").cutoff, 0.0f);
    // A long text still rounds to the nearest float, here exactly 0.002f.
    EXPECT_EQ (readOne ("attack", "0.0020000000949949026").attack, 0.002f);
}

// Trees built in code may hold values of any type.
TEST (PresetReader, ValuesOfOtherTypes)
{
    juce::Array<juce::var> array;
    array.add (5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case { const char* key; juce::var value; double expected; };
    // Non-string vars are converted by value. A bool counts as 1, 2^40 is exact for a float but
    // clamps for an int, and doubles truncate toward zero or clamp. NaN gives 0 for waveType, and
    // infinity gives 1, the default, for unisonVoices. A void var or an array gives 0. Unlike the
    // text "0.9", the double 0.5 makes a flag true.
    const Case cases[] {
        { "cutoff", 300, 300 },                   { "cutoff", true, 1 },                 { "cutoff", (juce::int64) 1 << 40, 1099511627776.0 },
        { "cutoff", nan, 2000 },                  { "cutoff", -inf, 2000 },              { "cutoff", 1.0e300, 2000 },
        { "cutoff", juce::var(), 0 },             { "cutoff", juce::var (array), 0 },
        { "waveType", 2.9, 2 },                   { "waveType", -2.9, -2 },              { "waveType", 1.0e20, std::numeric_limits<int>::max() },
        { "waveType", -1.0e20, std::numeric_limits<int>::min() }, { "waveType", nan, 0 },  { "unisonVoices", inf, 1 },
        { "waveType", (juce::int64) 1 << 40, std::numeric_limits<int>::max() },          { "waveType", true, 1 },
        { "pwmEnabled", 0.5, 1 },                 { "pwmEnabled", 0, 0 },                { "pwmEnabled", 7, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.key) + " " + c.value.toString().toStdString());
        const auto& key = keyNamed (c.key);
        const auto read = readOne (c.key, c.value);
        if (key.type == PresetValueType::Float)
            EXPECT_EQ (bitsOf (read.*key.floatField), bitsOf ((float) c.expected));
        else
            EXPECT_EQ (fieldValue (read, key), c.expected);
        expectAllFloatsFinite (read);
    }

    EXPECT_EQ (readOne ("name", 42).name, "42");
    // A name given as a number takes var's text for it, the same text the number writer produces.
    EXPECT_EQ (readOne ("name", 0.7f).name, "0.699999988079071");
    EXPECT_EQ (readOne ("name", nan).name, "nan");
    EXPECT_EQ (readOne ("category", juce::var()).category, "");
    // A string is read by the text rules for flags, so "no" is false.
    EXPECT_FALSE (readOne ("isFactory", "no").isFactory);
}

// A file's records are made from the attributes directly; they must be the records
// the element's tree gives, text for text.
TEST (PresetReader, AttributesGiveTheRecordOfTheirTree)
{
    // Each text is checked under every key, so each type's parsing of the same characters is
    // compared between the two readers. The last two texts add UTF-8 bytes and surrounding
    // whitespace.
    const char* const texts[] = {
        "", "0", "1", "-1", "9", "2.7", "  -3x", "+4", "abc", "true", " Yes ", "TRUE x", "no", "0.9", "1e3", "1E-2",
        "1e", "2e+", ".5", "5.", "0x10", "-", "99999999999", "-2147483648", "1e-400", "3.4028235e38", "3.4028236e38",
        "1e40", "nan", "-Infinity", "0.699999988079071", "2000.0", "1.0e6", "9.999999747378752e-6",
        "\xc3\xa9t\xc3\xa9 \xf0\x9d\x84\x9e", "\t7\r\n",
    };

    for (const auto& key : presetKeys)
    {
        for (const char* text : texts)
        {
            SCOPED_TRACE (std::string (key.name) + " \"" + text + "\"");
            // Name and value pairs ending in nullptr, with values as raw UTF-8. The tree gets the
            // same text decoded with fromUTF8, so both readers see identical characters.
            const char* attributes[] = { "colour", "blue", key.name, text, nullptr };
            juce::ValueTree tree (ombrel::presetTreeType);
            tree.setProperty ("colour", "blue", nullptr);
            tree.setProperty (key.name, juce::String::fromUTF8 (text), nullptr);
            expectSameRecord (ombrel::presetFromXmlAttributes (attributes), ombrel::valueTreeToPreset (tree));
        }
    }

    // The first of repeated names counts, as it does for the tree of an element.
    const char* repeated[] = { "cutoff", "100", "name", "a", "cutoff", "200", "name", "b", nullptr };
    // Later copies of cutoff and name are ignored.
    const auto read = ombrel::presetFromXmlAttributes (repeated);
    EXPECT_EQ (read.cutoff, 100.0f);
    EXPECT_EQ (read.name, "a");

    const char* none[] = { nullptr };
    // An empty attribute list gives the default record.
    expectSameRecord (ombrel::presetFromXmlAttributes (none), Preset());
}
} // namespace
