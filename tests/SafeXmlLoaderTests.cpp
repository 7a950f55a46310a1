// Reading XML from disk: hostile and broken files are refused quickly and safely,
// good documents come through whole.
#include <gtest/gtest.h>

#include "presets/SafeXmlLoader.h"
#include "tests/TemporaryHome.h"

#include <unistd.h>

namespace
{
using ombrel::loadXmlSafely;

// Every file these tests write goes into the fixture's temporary home folder.
class SafeXmlLoader : public TemporaryHome
{
protected:
    juce::File write (const juce::String& name, const juce::String& text)
    {
        auto f = home.getChildFile (name);
        // Both false flags and the null line-ending argument write the text byte for byte, so the
        // CRLF endings in the good document reach the loader unchanged. EXPECT rather than ASSERT
        // lets the test carry on and reach the loader's checks.
        EXPECT_TRUE (f.replaceWithText (text, false, false, nullptr));
        return f;
    }
};

TEST_F (SafeXmlLoader, ReadsAGoodDocument)
{
    // Covers an XML declaration, CRLF line endings, a comment holding angle brackets, a
    // single-quoted attribute, and the predefined entities &amp; and &gt;, which must decode to &
    // and >.
    const auto f = write ("good.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                      "<PRESETBANK>\r\n  <PRESET name=\"A &amp; B\" cutoff=\"1.0\"/>\r\n"
                                      "  <!-- a <comment> -->\r\n  <PRESET name='x&gt;y'/>\r\n</PRESETBANK>\r\n");
    auto xml = loadXmlSafely (f, ombrel::maxBankFileBytes);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PRESETBANK");
    // The comment is not an element, so exactly two PRESET children remain.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("name"), "A & B");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("name"), "x>y");
}

TEST_F (SafeXmlLoader, RefusesHostileDocuments)
{
    const auto secret = write ("secret.txt", "top secret");

    // Opens 100000 elements and never closes them.
    const auto nested = juce::String::repeatedString ("<a>", 100000);

    // Each text must fail the cheap text check and also fail a full load from disk. The first case
    // defines two entities that expand each other in a loop. The second points its external subset
    // at a real file in the same folder.
    const std::pair<const char*, juce::String> cases[] {
        { "entity chain",
          "<!DOCTYPE a [<!ENTITY a \"&b;&b;&b;&b;\"><!ENTITY b \"&a;&a;&a;\">]><PRESET name=\"&a;\"/>" },
        { "external definition",
          "<!DOCTYPE PRESET SYSTEM \"" + secret.getFullPathName() + "\"><PRESET name=\"&x;\"/>" },
        { "lower-case declaration", "<!doctype p [<!entity x \"y\">]><PRESET/>" },
        { "entity without doctype", "<PRESET><!ENTITY x \"y\"></PRESET>" },
        { "deep nesting", nested },
        { "unterminated tag", "<PRESET name=\"x" },
    };

    for (const auto& [label, text] : cases)
    {
        SCOPED_TRACE (label);
        EXPECT_FALSE (ombrel::isAcceptableXmlText (text));
        // Each case overwrites the same hostile.xml before loading it.
        EXPECT_EQ (loadXmlSafely (write ("hostile.xml", text), ombrel::maxPresetFileBytes), nullptr);
    }

    // A small well-formed nested document still passes, so the refusals above cannot come from a
    // checker that rejects everything.
    EXPECT_TRUE (ombrel::isAcceptableXmlText ("<a><b><c/></b></a>"));
}

TEST_F (SafeXmlLoader, RefusesWhatIsNotAReadableFileWithinTheCap)
{
    const auto big = home.getChildFile ("big.xml");
    {
        juce::FileOutputStream out (big);
        out.writeText ("<PRESET name=\"", false, false, nullptr);
        const juce::String padding = juce::String::repeatedString ("x", 1 << 16);
        // 17 blocks of 65536 bytes plus the 17 bytes of markup come to 1,114,129 bytes. The inner
        // scope destroys the stream, which flushes it before the size is read.
        for (int i = 0; i < 17; ++i)
            out.writeText (padding, false, false, nullptr);
        out.writeText ("\"/>", false, false, nullptr);
    }
    ASSERT_GT (big.getSize(), ombrel::maxPresetFileBytes);
    EXPECT_EQ (loadXmlSafely (big, ombrel::maxPresetFileBytes), nullptr);
    // The same file loads under the bank cap, so the first refusal comes from the size limit and
    // not from the content.
    EXPECT_NE (loadXmlSafely (big, ombrel::maxBankFileBytes), nullptr) << "the bank cap is larger";

    const auto folder = home.getChildFile ("folder.xml");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_EQ (loadXmlSafely (folder, ombrel::maxPresetFileBytes), nullptr);

    const auto dangling = home.getChildFile ("dangling.xml");
    // Creates a POSIX symlink whose target does not exist.
    ASSERT_EQ (symlink (home.getChildFile ("nowhere.xml").getFullPathName().toRawUTF8(),
                        dangling.getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (loadXmlSafely (dangling, ombrel::maxPresetFileBytes), nullptr);

    EXPECT_EQ (loadXmlSafely (home.getChildFile ("missing.xml"), ombrel::maxPresetFileBytes), nullptr);
    // A default-constructed File has no path.
    EXPECT_EQ (loadXmlSafely (juce::File(), ombrel::maxPresetFileBytes), nullptr);
    EXPECT_EQ (loadXmlSafely (write ("empty.xml", ""), ombrel::maxPresetFileBytes), nullptr);
    EXPECT_EQ (loadXmlSafely (write ("text.xml", "not xml at all"), ombrel::maxPresetFileBytes), nullptr);
}
} // namespace
