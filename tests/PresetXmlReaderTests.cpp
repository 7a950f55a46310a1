// Reading preset documents from disk: what a document gives, what is refused, the
// reader's limits, which files are read at all, and that everything JUCE's writer
// produces reads back exactly as JUCE's own parser reads it.
#include <gtest/gtest.h>

#include "presets/PresetFiles.h"
#include "presets/PresetKeys.h"
#include "presets/PresetTree.h"
#include "presets/PresetXmlReader.h"
#include "processor/OmbrelAudioProcessor.h"
#include "tests/PresetComparison.h"
#include "tests/TemporaryHome.h"

#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <unistd.h>

namespace
{
using ombrel::PresetDocument;
using Kind = ombrel::PresetDocument::Kind;

PresetDocument parse (const juce::String& text)
{
    return ombrel::parsePresetDocument (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

PresetDocument parse (const std::string& bytes)
{
    return ombrel::parsePresetDocument (bytes.data(), bytes.size());
}

bool refused (const PresetDocument& document)
{
    return document.kind == Kind::refused && document.presets.empty();
}

bool readsAsPreset (const juce::File& file, juce::int64 maxBytes)
{
    return ombrel::readPresetDocument (file, maxBytes).kind == Kind::preset;
}

juce::StringArray namesOf (const std::vector<Preset>& presets)
{
    juce::StringArray names;
    for (const auto& p : presets)
        names.add (p.name);
    return names;
}

class PresetXmlReader : public TemporaryHome
{
protected:
    juce::File write (const juce::String& name, const juce::String& text)
    {
        auto f = home.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText (text, false, false, nullptr));
        return f;
    }
};

TEST_F (PresetXmlReader, ReadsAGoodDocument)
{
    const auto f = write ("good.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                      "<PRESETBANK>\r\n  <PRESET name=\"A &amp; B\" cutoff=\"1.0\"/>\r\n"
                                      "  <!-- a <comment> -->\r\n  <PRESET name='x&gt;y'/>\r\n</PRESETBANK>\r\n");
    const auto document = ombrel::readPresetDocument (f, ombrel::maxBankFileBytes);
    EXPECT_EQ (document.kind, Kind::bank);
    EXPECT_EQ (namesOf (document.presets), juce::StringArray ("A & B", "x>y"));
    ASSERT_EQ (document.presets.size(), 2u);
    EXPECT_EQ (document.presets[0].cutoff, 1.0f);
    EXPECT_EQ (document.presets[1].cutoff, Preset().cutoff);
}

// Records come from the "PRESET" elements where the two document forms have them, and
// from their attributes that name a key; the rest is read past.
TEST_F (PresetXmlReader, RecordsComeFromPresetElementsAndKeysOnly)
{
    const auto bank = parse (juce::String ("<PRESETBANK name=\"bank\" cutoff=\"1\">text"
                                           "<PRESET name=\"a\" colour=\"blue\" base64:cutoff=\"AAAA\" Cutoff=\"5\"/>"
                                           "<OTHER name=\"o\"/><![CDATA[<PRESET name=\"cdata\"/>]]>"
                                           "<PRESET name=\"b\" isFactory=\"1\"><PRESET name=\"grandchild\"/></PRESET>"
                                           "</PRESETBANK>"));
    EXPECT_EQ (bank.kind, Kind::bank);
    EXPECT_EQ (namesOf (bank.presets), juce::StringArray ("a", "b"));
    ASSERT_EQ (bank.presets.size(), 2u);
    EXPECT_EQ (bank.presets[0].cutoff, Preset().cutoff) << "base64:cutoff and Cutoff name no key";
    EXPECT_TRUE (bank.presets[1].isFactory) << "the value as read; the bank reader clears it";

    const auto preset = parse (juce::String ("<PRESET gain=\"0.5\" name=\"p\"><PRESET name=\"child\"/></PRESET>"));
    EXPECT_EQ (preset.kind, Kind::preset);
    EXPECT_EQ (namesOf (preset.presets), juce::StringArray ("p"));
    EXPECT_EQ (preset.presets.front().gain, 0.5f);

    const auto empty = parse (juce::String ("<PRESETBANK><OTHER/></PRESETBANK>"));
    EXPECT_EQ (empty.kind, Kind::bank);
    EXPECT_TRUE (empty.presets.empty());

    for (const char* other : { "<preset name=\"x\"/>", "<OTHER><PRESET name=\"x\"/></OTHER>", "<PRESETBANKS/>" })
        EXPECT_TRUE (refused (parse (juce::String (other)))) << other;
}

TEST_F (PresetXmlReader, RefusesHostileDocuments)
{
    const auto secret = write ("secret.txt", "top secret");

    const auto nested = "<PRESET>" + juce::String::repeatedString ("<a>", 100000);

    const std::pair<const char*, juce::String> cases[] {
        { "entity chain",
          "<!DOCTYPE a [<!ENTITY a \"&b;&b;&b;&b;\"><!ENTITY b \"&a;&a;&a;\">]><PRESET name=\"&a;\"/>" },
        { "external definition",
          "<!DOCTYPE PRESET SYSTEM \"" + secret.getFullPathName() + "\"><PRESET name=\"&x;\"/>" },
        { "document type alone", "<!DOCTYPE PRESET><PRESET name=\"x\"/>" },
        { "lower-case declaration", "<!doctype p [<!entity x \"y\">]><PRESET/>" },
        { "entity without doctype", "<PRESET><!ENTITY x \"y\"></PRESET>" },
        { "undeclared entity", "<PRESET name=\"&x;\"/>" },
        { "deep nesting", nested },
        { "unterminated tag", "<PRESET name=\"x" },
        { "repeated attribute", "<PRESET name=\"a\" name=\"b\"/>" },
        { "mismatched end tag", "<PRESETBANK><PRESET></OTHER></PRESETBANK>" },
        { "second root element", "<PRESET name=\"a\"/><PRESET name=\"b\"/>" },
        { "reference to a character XML forbids", "<PRESET name=\"&#1;\"/>" },
    };

    for (const auto& [label, text] : cases)
    {
        SCOPED_TRACE (label);
        EXPECT_TRUE (refused (parse (text)));
        EXPECT_TRUE (refused (ombrel::readPresetDocument (write ("hostile.xml", text), ombrel::maxPresetFileBytes)));
    }

    EXPECT_TRUE (refused (parse (std::string ("<PRESET name=\"\xff\"/>")))) << "not UTF-8";
    EXPECT_EQ (parse (juce::String ("<PRESET><a><b><c/></b></a></PRESET>")).kind, Kind::preset);
}

// The limits of the reader at their edges, in a preset file and in a bank.
TEST_F (PresetXmlReader, NestingAttributeAndBankLimits)
{
    const auto nested = [] (int levelsBelowPreset) {
        return "<PRESET name=\"deep\">" + juce::String::repeatedString ("<a>", levelsBelowPreset)
               + juce::String::repeatedString ("</a>", levelsBelowPreset) + "</PRESET>";
    };
    const auto wide = [] (int attributes) {
        std::string text = "<PRESET name=\"wide\"";
        for (int i = 1; i < attributes; ++i)
            text += " a" + std::to_string (i) + "=\"\"";
        return juce::String (text + "/>");
    };

    struct Case { const char* label; juce::String preset; bool read; };
    const Case cases[] {
        { "nested as deep as allowed", nested (ombrel::maxXmlNesting - 1), true },
        { "nested one level deeper", nested (ombrel::maxXmlNesting), false },
        { "as many attributes as allowed", wide (ombrel::maxXmlAttributes), true },
        { "one attribute more", wide (ombrel::maxXmlAttributes + 1), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto preset = parse (c.preset);
        EXPECT_EQ (preset.kind, c.read ? Kind::preset : Kind::refused);
        if (c.read)
        {
            EXPECT_EQ (namesOf (preset.presets), juce::StringArray (c.preset.contains ("deep") ? "deep" : "wide"));
        }

        // In a bank every element sits one level deeper.
        const bool nesting = juce::String (c.label).startsWith ("nested");
        EXPECT_EQ (parse ("<PRESETBANK>" + c.preset + "</PRESETBANK>").kind,
                   c.read && ! nesting ? Kind::bank : Kind::refused);
    }

    // Presets in a bank, whatever else it holds.
    const auto bank = [] (int presets) {
        return "<PRESETBANK>" + juce::String::repeatedString ("<PRESET/><OTHER/>", presets) + "</PRESETBANK>";
    };
    EXPECT_EQ (parse (bank (ombrel::maxBankPresets)).presets.size(), (size_t) ombrel::maxBankPresets);
    EXPECT_TRUE (refused (parse (bank (ombrel::maxBankPresets + 1))));
}

TEST_F (PresetXmlReader, RefusesWhatIsNotAReadableFileWithinTheCap)
{
    // Documents of exactly a cap and of one byte more.
    const auto sized = [this] (const char* name, const std::string& root, juce::int64 bytes) {
        const std::string start = "<" + root + " name=\"", end = "\"/>";
        const auto text = start + std::string ((size_t) bytes - start.size() - end.size(), 'x') + end;
        const auto file = home.getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (text.data(), text.size()));
        return file;
    };
    const auto atCap = sized ("at-cap.xml", "PRESET", ombrel::maxPresetFileBytes);
    const auto big = sized ("big.xml", "PRESET", ombrel::maxPresetFileBytes + 1);
    ASSERT_EQ (atCap.getSize(), ombrel::maxPresetFileBytes);
    EXPECT_TRUE (readsAsPreset (atCap, ombrel::maxPresetFileBytes));
    EXPECT_FALSE (readsAsPreset (big, ombrel::maxPresetFileBytes));
    EXPECT_TRUE (readsAsPreset (big, ombrel::maxBankFileBytes)) << "the bank cap is larger";

    for (const auto extra : { 0, 1 })
    {
        const auto bank = sized ("bank.xml", "PRESETBANK", ombrel::maxBankFileBytes + extra);
        EXPECT_EQ (ombrel::readPresetDocument (bank, ombrel::maxBankFileBytes).kind, extra == 0 ? Kind::bank : Kind::refused);
        bank.deleteFile();
    }

    const auto folder = home.getChildFile ("folder.xml");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_FALSE (readsAsPreset (folder, ombrel::maxPresetFileBytes));

    const auto dangling = home.getChildFile ("dangling.xml");
    ASSERT_EQ (symlink (home.getChildFile ("nowhere.xml").getFullPathName().toRawUTF8(),
                        dangling.getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (readsAsPreset (dangling, ombrel::maxPresetFileBytes));

    const auto linked = home.getChildFile ("linked.xml");
    ASSERT_EQ (symlink (atCap.getFullPathName().toRawUTF8(), linked.getFullPathName().toRawUTF8()), 0);
    EXPECT_TRUE (readsAsPreset (linked, ombrel::maxPresetFileBytes)) << "a link to a regular file";

    EXPECT_FALSE (readsAsPreset (home.getChildFile ("missing.xml"), ombrel::maxPresetFileBytes));
    EXPECT_FALSE (readsAsPreset (juce::File(), ombrel::maxPresetFileBytes));
    EXPECT_FALSE (readsAsPreset (write ("empty.xml", ""), ombrel::maxPresetFileBytes));
    EXPECT_FALSE (readsAsPreset (write ("text.xml", "not xml at all"), ombrel::maxPresetFileBytes));
}

// Records with every kind of awkward text and value, written by JUCE's writer: the
// files read back as the records they were written from, and as JUCE's own parser
// reads the same text.
TEST_F (PresetXmlReader, EverythingTheWriterProducesReadsBackAsJuceReadsIt)
{
    Preset awkward;
    for (juce::juce_wchar c = 32; c < 127; ++c)
        awkward.name << juce::String::charToString (c);
    for (const auto c : std::initializer_list<juce::juce_wchar> { 9, 10, 13, 127, 0xe9, 0x2603, 0x1d11e, 0xfffd })
        awkward.name << juce::String::charToString (c);
    awkward.category = "  Spaced\tand\r\nbroken  ";
    awkward.isFactory = true;
    awkward.cutoff = std::numeric_limits<float>::max();
    awkward.gain = -0.0f;
    awkward.attack = std::numeric_limits<float>::denorm_min();
    awkward.osc1Pitch = -24.0f;
    awkward.waveType = std::numeric_limits<int>::min();
    awkward.unisonVoices = std::numeric_limits<int>::max();

    OmbrelAudioProcessor processor;
    auto records = processor.getFactoryPresets();
    records.push_back (Preset());
    records.push_back (awkward);

    const auto asJuceReadsIt = [] (const juce::File& file) {
        const auto xml = juce::parseXML (file);
        return xml != nullptr ? ombrel::presetXmlToTree (*xml) : juce::ValueTree();
    };

    const auto bankFile = home.getChildFile ("all.bank");
    ASSERT_TRUE (ombrel::savePresetBank (records, bankFile));
    std::vector<Preset> bank;
    ASSERT_TRUE (ombrel::loadPresetBank (bankFile, bank));
    ASSERT_EQ (bank.size(), records.size());
    const auto juceBank = asJuceReadsIt (bankFile);
    ASSERT_EQ (juceBank.getNumChildren(), (int) records.size());

    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE (records[i].name.substring (0, 20).toStdString());
        const auto file = home.getChildFile ("one.xml");
        ASSERT_TRUE (ombrel::savePresetFile (records[i], file));
        Preset read;
        ASSERT_TRUE (ombrel::loadPresetFile (file, read));

        expectSameRecord (read, records[i]);
        expectSameRecord (read, ombrel::valueTreeToPreset (asJuceReadsIt (file)));

        auto expectedInBank = records[i];
        expectedInBank.isFactory = false;
        expectSameRecord (bank[i], expectedInBank);
        auto juceInBank = ombrel::valueTreeToPreset (juceBank.getChild ((int) i));
        juceInBank.isFactory = false;
        expectSameRecord (bank[i], juceInBank);
    }
}
} // namespace
