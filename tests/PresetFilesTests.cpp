// Preset files, the user-preset folder and banks, on the real file system with HOME
// in a temporary folder of each test's own.
#include <gtest/gtest.h>

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetTree.h"
#include "presets/PresetXmlReader.h"
#include "processor/OmbrelAudioProcessor.h"
#include "tests/FileSizeLimit.h"
#include "tests/TemporaryHome.h"

#include <algorithm>
#include <map>
#include <unistd.h>

namespace
{
// Only the name, category and cutoff vary; wave type 3 and reverb on are fixed, so a read-back or
// an applied preset can be checked for fields beyond the three, as the import test does with
// getWaveType() == 3.
Preset makePreset (const juce::String& name, const juce::String& category, float cutoff)
{
    Preset p;
    p.name = name;
    p.category = category;
    p.cutoff = cutoff;
    p.waveType = 3;
    p.reverbEnabled = true;
    return p;
}

// Keeps the list's order, so a comparison with a StringArray also checks the order in which
// presets are listed.
juce::StringArray namesOf (const std::vector<Preset>& presets)
{
    juce::StringArray names;
    for (const auto& p : presets)
        names.add (p.name);
    return names;
}

// Places one raw code point between two strings, so a name can carry characters, such as controls
// or U+FFFE, that a literal could not easily hold.
juce::String withCharacter (const juce::String& before, juce::juce_wchar c, const juce::String& after)
{
    return juce::String (before) + juce::String::charToString (c) + after;
}

// A character as it may come into a name or a category, and whether a preset file can
// carry it. The null character ends a juce::String and so never stands in one.
struct TextCharacter
{
    juce::juce_wchar c;
    // True when the character survives into the saved name, category and file; false when saving
    // drops it.
    bool kept;
};

// Every control character, the characters around the edges of what XML allows and
// a few beyond the basic plane.
std::vector<TextCharacter> textCharacters()
{
    std::vector<TextCharacter> cases;
    // Of the controls below 0x20, only tab, line feed and carriage return are kept, the three that
    // XML 1.0 allows there.
    for (juce::juce_wchar c = 1; c < 0x20; ++c)
        cases.push_back ({ c, c == 0x9 || c == 0xa || c == 0xd });
    // These five are dropped wherever they stand.
    for (juce::juce_wchar c : { 0xd800, 0xdfff, 0xfffe, 0xffff, 0x110000 })
        cases.push_back ({ c, false });
    // Kept even though 0x7f and 0x85 are control characters: they are not refused the way the ones
    // below 0x20 are.
    for (juce::juce_wchar c : { 0x7f, 0x85, 0xd7ff, 0xe000, 0xfffd, 0x10000, 0x1f3b9, 0x10ffff })
        cases.push_back ({ c, true });
    // 31 controls, 5 dropped and 8 kept: 44 cases in all.
    return cases;
}

using PresetFolderRule = TemporaryHome;

TEST_F (PresetFolderRule, FolderIsCreatedUnderTheConfigFolder)
{
    // Checked before the call, so the folder is known to be created by getPresetsFolder() and not
    // left over from setup.
    ASSERT_FALSE (presetsFolder().exists());
    const auto folder = ombrel::getPresetsFolder();
    EXPECT_EQ (folder, presetsFolder());
    EXPECT_TRUE (folder.isDirectory());

    OmbrelAudioProcessor p;
    EXPECT_TRUE (p.getUserPresets().empty());
}

TEST_F (PresetFolderRule, FileNamesFollowTheRuleAndStayInTheFolder)
{
    const auto folder = ombrel::getPresetsFolder();
    // Each of the nine characters in the third case becomes "_"; nothing is trimmed, and dots
    // stay, so ".." plus ".xml" gives "...xml".
    const std::pair<juce::String, juce::String> cases[] {
        { "Lead", "Lead.xml" },
        { "A/B: C?", "A_B_ C_.xml" },
        { "\\/:*?\"<>|", "_________.xml" },
        { "~x", "~x.xml" },
        { "~", "~.xml" },
        { "..", "...xml" },
        { ".", "..xml" },
        { "  spaced . dots  ", "  spaced . dots  .xml" },
        { juce::CharPointer_UTF8 ("\xc3\x89t\xc3\xa9 \xe6\x97\xa5"), juce::CharPointer_UTF8 ("\xc3\x89t\xc3\xa9 \xe6\x97\xa5.xml") },
    };

    for (const auto& [name, fileName] : cases)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (ombrel::presetFileNameFor (name), fileName);
        const auto file = ombrel::presetFileIn (folder, name);
        // Even "." and ".." resolve to a file whose parent is the preset folder, never to the
        // folder itself or above it.
        EXPECT_EQ (file.getParentDirectory(), folder);
        EXPECT_EQ (file.getFileName(), fileName);
    }

    // A name starting with "~" is written inside the folder, never in the home folder.
    OmbrelAudioProcessor p;
    // "~x" is saved through the processor, the path the window takes, not only through the
    // file-name helpers.
    ASSERT_TRUE (p.saveUserPreset ("~x", ""));
    // (getChildFile would read "~x.xml" as a path in the home folder; the test must not.)
    EXPECT_TRUE (juce::File (folder.getFullPathName() + "/~x.xml").existsAsFile());
    // Nothing of the save may land directly in the temporary home.
    EXPECT_FALSE (home.getChildFile ("x.xml").exists());
    // Exactly one file means the save wrote no second file anywhere in the folder.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

using UserPresets = TemporaryHome;

TEST_F (UserPresets, SaveTrimsAndComesBackFromTheScan)
{
    OmbrelAudioProcessor p;
    // Non-default values, so the read-back proves the file carries them rather than defaults.
    p.setCutoff (1234.0f);
    p.setWaveType (4);
    p.setDelayMix (0.3f);

    // Both name and category are trimmed: "  Lead  " is stored as "Lead" in Lead.xml and " Mono "
    // as "Mono".
    ASSERT_TRUE (p.saveUserPreset ("  Lead  ", " Mono "));
    const auto file = presetsFolder().getChildFile ("Lead.xml");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (p.getCurrentPresetName(), "Lead");
    EXPECT_FALSE (p.getCurrentPresetIsFactory());
    // A user preset has no index; the factory Init preset, current after a delete, has index 0.
    EXPECT_EQ (p.getCurrentPresetIndex(), -1);

    // The list is refreshed by the save itself; no rescan is requested.
    ASSERT_EQ (p.getUserPresets().size(), 1u);
    const auto& saved = p.getUserPresets()[0];
    EXPECT_EQ (saved.name, "Lead");
    EXPECT_EQ (saved.category, "Mono");
    EXPECT_FALSE (saved.isFactory);
    EXPECT_EQ (saved.cutoff, 1234.0f);
    EXPECT_EQ (saved.waveType, 4);
    // Compared with a tolerance, unlike the cutoff, so a value not exactly equal after the round
    // trip still passes.
    EXPECT_FLOAT_EQ (saved.delayMix, 0.3f);

    EXPECT_TRUE (ombrel::userPresetExists ("Lead"));
    EXPECT_FALSE (ombrel::userPresetExists ("  Lead  ")) << "the rule trims nothing";

    // "   " trims to nothing, so the save is refused; the count of one proves no file appeared.
    EXPECT_FALSE (p.saveUserPreset ("   ", "x")) << "a blank name writes nothing";
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), 1);

    ASSERT_TRUE (p.saveUserPreset ("NoCategory", ""));
    Preset read;
    ASSERT_TRUE (ombrel::loadPresetFile (presetsFolder().getChildFile ("NoCategory.xml"), read));
    // An empty category stays empty on save, unlike an import, which fills a blank category with
    // "User".
    EXPECT_EQ (read.category, "");
    EXPECT_TRUE (presetsFolder().getChildFile ("NoCategory.xml").loadFileAsString().contains ("category=\"\""));
}

TEST_F (UserPresets, NamesSharingAFileOverwriteIt)
{
    OmbrelAudioProcessor p;
    // "A/B" and "A:B" both map to A_B.xml, so the second save overwrites the first.
    ASSERT_TRUE (p.saveUserPreset ("A/B", ""));
    ASSERT_TRUE (p.saveUserPreset ("A:B", ""));
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), 1);
    ASSERT_EQ (p.getUserPresets().size(), 1u);
    // The listed name comes from inside the file, not from the file name.
    EXPECT_EQ (p.getUserPresets()[0].name, "A:B");

    // A directory with a preset's file name does not count as that preset: userPresetExists()
    // looks for a file.
    ASSERT_TRUE (presetsFolder().getChildFile ("Folder.xml").createDirectory());
    EXPECT_FALSE (ombrel::userPresetExists ("Folder"));
}

TEST_F (UserPresets, ImportFillsBlankNameAndCategoryAndBecomesCurrent)
{
    // The record's name is blank, so the import must take "Deep Bass" from this file name.
    const auto source = home.getChildFile ("elsewhere/Deep Bass.xml");
    ASSERT_TRUE (source.getParentDirectory().createDirectory());
    // The category "  " trims to blank and is stored as "User".
    auto record = makePreset ("", "  ", 90000.0f); // cutoff beyond its range
    // Set in the source so the import can be shown to clear it.
    record.isFactory = true;
    ASSERT_TRUE (ombrel::savePresetFile (record, source));

    OmbrelAudioProcessor p;
    ASSERT_TRUE (p.importPresetFile (source));
    EXPECT_TRUE (source.existsAsFile()) << "the imported file stays where it was";
    EXPECT_EQ (p.getCurrentPresetName(), "Deep Bass");
    EXPECT_FALSE (p.getCurrentPresetIsFactory());
    EXPECT_EQ (p.getCurrentPresetIndex(), -1);
    // 90000 is applied as 20000 to the processor, while the copy kept in the folder stays at
    // 90000.
    EXPECT_EQ (p.getCutoff(), 20000.0f) << "applied with its clamp";
    EXPECT_EQ (p.getWaveType(), 3);

    Preset stored;
    ASSERT_TRUE (ombrel::loadPresetFile (presetsFolder().getChildFile ("Deep Bass.xml"), stored));
    EXPECT_EQ (stored.name, "Deep Bass");
    EXPECT_EQ (stored.category, "User");
    EXPECT_FALSE (stored.isFactory);
    EXPECT_EQ (stored.cutoff, 90000.0f) << "files keep values unclamped";

    // A second import of the same rule name replaces the file.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("Deep Bass", "Bass", 300.0f), source));
    ASSERT_TRUE (p.importPresetFile (source));
    ASSERT_EQ (p.getUserPresets().size(), 1u);
    EXPECT_EQ (p.getUserPresets()[0].cutoff, 300.0f);
    EXPECT_EQ (p.getUserPresets()[0].category, "Bass");
}

TEST_F (UserPresets, ImportOfWhatIsNotAPresetChangesNothing)
{
    // A bank is not a single preset and must be refused by the importer.
    const auto bank = home.getChildFile ("bank.smpresetbank");
    ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("One", "x", 500.0f) }, bank));
    const auto garbage = home.getChildFile ("garbage.xml");
    ASSERT_TRUE (garbage.replaceWithText ("<PRESET name="));
    const auto wrongCase = home.getChildFile ("wrongcase.xml");
    // The root element is lowercase, and it is refused, so the root name is matched with its case.
    ASSERT_TRUE (wrongCase.replaceWithText ("<preset name=\"x\"/>"));

    OmbrelAudioProcessor p;
    p.setCutoff (777.0f);
    // Also a missing file, a directory (home) and a default-constructed juce::File; each failure
    // must leave the cutoff, the current name and the list untouched.
    for (const auto& file : { bank, garbage, wrongCase, home.getChildFile ("missing.xml"), home, juce::File() })
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_FALSE (p.importPresetFile (file));
        EXPECT_EQ (p.getCutoff(), 777.0f);
        EXPECT_EQ (p.getCurrentPresetName(), "Init");
        EXPECT_TRUE (p.getUserPresets().empty());
    }
    // No failed import leaves a file in the preset folder.
    EXPECT_TRUE (presetsFolder().findChildFiles (juce::File::findFiles, false).isEmpty());
}

TEST_F (UserPresets, DeleteRemovesOnlyTheCurrentPresetsOwnFile)
{
    OmbrelAudioProcessor p;
    // The processor starts on a factory preset, which is never deleted.
    EXPECT_FALSE (p.deleteCurrentUserPreset()) << "a factory preset is current";

    ASSERT_TRUE (p.saveUserPreset ("Keep", ""));
    ASSERT_TRUE (p.saveUserPreset ("Gone", ""));
    // Changed so the test can show that the delete applies the Init sound and discards this edit.
    p.setCutoff (555.0f);
    // "Gone" is current because it was saved last; "Keep" stays on disk.
    ASSERT_TRUE (p.deleteCurrentUserPreset());
    EXPECT_FALSE (presetsFolder().getChildFile ("Gone.xml").exists());
    EXPECT_TRUE (presetsFolder().getChildFile ("Keep.xml").exists());
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_TRUE (p.getCurrentPresetIsFactory());
    EXPECT_EQ (p.getCurrentPresetIndex(), 0);
    EXPECT_EQ (p.getCutoff(), p.getFactoryPresets()[0].cutoff) << "the Init sound is applied";
    EXPECT_EQ (namesOf (p.getUserPresets()), juce::StringArray ("Keep"));

    // "A/B" is current, but A_B.xml holds the preset "A_B": it is not deleted.
    ASSERT_TRUE (p.saveUserPreset ("A/B", ""));
    // Overwrites the file that "A/B" just wrote with a preset named "A_B"; deletion compares the
    // name inside the file with the current name and refuses.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("A_B", "", 100.0f), presetsFolder().getChildFile ("A_B.xml")));
    EXPECT_FALSE (p.deleteCurrentUserPreset());
    EXPECT_TRUE (presetsFolder().getChildFile ("A_B.xml").exists());
    EXPECT_EQ (p.getCurrentPresetName(), "A/B");

    // The current preset's file has disappeared.
    ASSERT_TRUE (p.saveUserPreset ("Vanishing", ""));
    // The file is removed behind the processor's back, so the delete finds nothing and the current
    // name stays.
    ASSERT_TRUE (presetsFolder().getChildFile ("Vanishing.xml").deleteFile());
    EXPECT_FALSE (p.deleteCurrentUserPreset());
    EXPECT_EQ (p.getCurrentPresetName(), "Vanishing");
}

// A name or category holding characters a preset file cannot carry is saved without
// them: the file name, the name in the file and the current name agree, and the
// preset is listed now, listed by a new instance and can be deleted.
TEST_F (UserPresets, SavedNamesKeepWhatAFileCarriesAndAreListedAndDeletable)
{
    OmbrelAudioProcessor p;
    // Keyed by the cleaned name, so the fresh instance can confirm each listed preset once and its
    // category.
    std::map<juce::String, juce::String> expected; // name -> category

    for (const auto& [c, kept] : textCharacters())
    {
        // The hex prefix makes each of the 44 names distinct, so every case writes its own file.
        const auto hex = juce::String::toHexString ((int) c);
        SCOPED_TRACE (hex);
        const auto keptText = kept ? juce::String::charToString (c) : juce::String();
        // For a dropped character only it goes and its spaces stay: for 0x1 the name saved as "1
        // \x01 end" is expected as "1  end", with two spaces, and the category "Ca\x01t" as "Cat".
        const auto name = hex + " " + keptText + " end", category = "Ca" + keptText + "t";

        ASSERT_TRUE (p.saveUserPreset (withCharacter (hex + " ", c, " end"), withCharacter ("Ca", c, "t")));
        EXPECT_EQ (p.getCurrentPresetName(), name);
        // The file is found under the cleaned name, so file name, stored name and current name
        // agree.
        EXPECT_TRUE (ombrel::presetFileIn (presetsFolder(), name).existsAsFile());

        const auto& listed = p.getUserPresets();
        const auto found = std::find_if (listed.begin(), listed.end(), [&] (const Preset& x) { return x.name == name; });
        ASSERT_NE (found, listed.end()) << "listed after the save";
        EXPECT_EQ (found->category, category);
        expected[name] = category;
    }

    // Names with nothing else are blank once cleaned: nothing is saved.
    for (juce::juce_wchar c : { 0x1, 0x1f, 0xfffe })
    {
        SCOPED_TRACE ((int) c);
        EXPECT_FALSE (p.saveUserPreset (withCharacter (" ", c, " "), "Cat"));
    }
    // One file per accepted case and none for the three refused names.
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), (int) expected.size());

    // A new instance reads only what is on disk, so this checks the files, not the first
    // instance's cached list.
    OmbrelAudioProcessor fresh;
    const auto listed = fresh.getUserPresets();
    ASSERT_EQ (listed.size(), expected.size());
    for (const auto& preset : listed)
    {
        SCOPED_TRACE (preset.name);
        ASSERT_EQ (expected.count (preset.name), 1u);
        EXPECT_EQ (preset.category, expected[preset.name]);

        // What the window does: pick it, then delete it.
        fresh.applyPreset (preset);
        EXPECT_TRUE (fresh.deleteCurrentUserPreset());
    }
    // With the "*" pattern every file counts; all 44 were deleted.
    EXPECT_TRUE (presetsFolder().findChildFiles (juce::File::findFiles, false, "*").isEmpty());
}

// A nameless preset imported from a file takes the file's name as cleaned; a file
// name that leaves nothing is no name to store the preset under.
TEST_F (UserPresets, ImportTakesTheCleanedFileName)
{
    const auto source = home.getChildFile ("elsewhere");
    ASSERT_TRUE (source.createDirectory());

    // The file name without ".xml" is cleaned like a saved name: 0x1 between "Deep" and "Bass" is
    // dropped with no space put in, giving "DeepBass"; nullptr marks a name that cleans to
    // nothing.
    const std::pair<juce::String, const char*> cases[] = {
        { withCharacter ("Deep", 0x1, "Bass.xml"), "DeepBass" },
        { withCharacter ("Lead", 0x1f, " 2.xml"), "Lead 2" },
        { withCharacter ("Pad", 0xfffe, ".xml"), "Pad" },
        { withCharacter ("", 0x1, ".xml"), nullptr },
    };

    for (const auto& [fileName, name] : cases)
    {
        SCOPED_TRACE (fileName.toStdString());
        const auto file = source.getChildFile (fileName);
        // Blank name and category, so the file name supplies the name and "User" the category.
        ASSERT_TRUE (ombrel::savePresetFile (makePreset ("", "", 500.0f), file));

        OmbrelAudioProcessor p;
        p.setCutoff (777.0f);
        // "\x01.xml" leaves no name, so the import is refused and the processor keeps its state.
        if (name == nullptr)
        {
            EXPECT_FALSE (p.importPresetFile (file));
            EXPECT_EQ (p.getCurrentPresetName(), "Init");
            EXPECT_EQ (p.getCutoff(), 777.0f);
            EXPECT_TRUE (presetsFolder().findChildFiles (juce::File::findFiles, false, "*").isEmpty());
            continue;
        }

        ASSERT_TRUE (p.importPresetFile (file));
        EXPECT_EQ (p.getCurrentPresetName(), name);
        EXPECT_EQ (namesOf (p.getUserPresets()), juce::StringArray (name));
        EXPECT_TRUE (presetsFolder().getChildFile (juce::String (name) + ".xml").existsAsFile());

        OmbrelAudioProcessor fresh;
        ASSERT_EQ (namesOf (fresh.getUserPresets()), juce::StringArray (name));
        // Reads the category from the file written by the import, so the "User" fill was stored,
        // not only shown.
        EXPECT_EQ (fresh.getUserPresets()[0].category, "User");
        fresh.applyPreset (fresh.getUserPresets()[0]);
        EXPECT_TRUE (fresh.deleteCurrentUserPreset());
    }
}

using PresetBanks = TemporaryHome;

TEST_F (PresetBanks, WrittenWithTheBankLayoutAndReadBack)
{
    const auto file = home.getChildFile ("two.smpresetbank");
    // "&" and "<" must be escaped in the bank and restored on reading.
    auto second = makePreset ("Two & <more>", "Pad", 440.0f);
    // Set so that reading back can be shown to clear the flag.
    second.isFactory = true;
    ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("One", "Bass", 100.0f), second }, file));

    const auto lines = juce::StringArray::fromLines (file.loadFileAsString());
    ASSERT_GE (lines.size(), 6);
    // The layout is an XML declaration, a blank line, then the PRESETBANK root.
    EXPECT_EQ (lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ (lines[1], "");
    EXPECT_EQ (lines[2], "<PRESETBANK>");
    int presetStarts = 0;
    for (const auto& line : lines)
        if (line.startsWith ("  <PRESET "))
            ++presetStarts;
    EXPECT_EQ (presetStarts, 2);
    EXPECT_TRUE (lines.contains ("</PRESETBANK>"));
    // The document ends with the closing root and a CRLF line end.
    EXPECT_TRUE (file.loadFileAsString().endsWith ("</PRESETBANK>\r\n"));

    std::vector<Preset> read;
    ASSERT_TRUE (ombrel::loadPresetBank (file, read));
    ASSERT_EQ (read.size(), 2u);
    EXPECT_EQ (read[0].name, "One");
    EXPECT_EQ (read[1].name, "Two & <more>");
    EXPECT_EQ (read[1].cutoff, 440.0f);
    // Loading never keeps the factory flag written in the file.
    EXPECT_FALSE (read[1].isFactory);
}

TEST_F (PresetBanks, OnlyPresetChildrenCountAndEmptyListsAreRefused)
{
    const auto mixed = home.getChildFile ("mixed.smpresetbank");
    ASSERT_TRUE (mixed.replaceWithText ("<PRESETBANK><PRESET name=\"a\"/><OTHER name=\"b\"/><PRESET name=\"c\" "
                                        "isFactory=\"1\"/></PRESETBANK>"));
    // Pre-filled, so the result shows that loading replaces the list rather than appending to it.
    std::vector<Preset> read { Preset() };
    ASSERT_TRUE (ombrel::loadPresetBank (mixed, read));
    // The OTHER child is skipped and the order of the PRESET children is kept.
    EXPECT_EQ (namesOf (read), juce::StringArray ("a", "c"));
    // isFactory="1" in the file is still read as false.
    EXPECT_FALSE (read[1].isFactory);

    const auto none = home.getChildFile ("none.smpresetbank");
    ASSERT_TRUE (none.replaceWithText ("<PRESETBANK><OTHER/></PRESETBANK>"));
    const auto single = home.getChildFile ("single.xml");
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("solo", "", 1.0f), single));
    // A bank without PRESET children, a single preset file and a missing file are each refused;
    // read held two presets before the first of them.
    for (const auto& file : { none, single, home.getChildFile ("missing") })
    {
        EXPECT_FALSE (ombrel::loadPresetBank (file, read));
        EXPECT_TRUE (read.empty()) << "the list is empty after every failure";
    }

    const auto existing = home.getChildFile ("existing.smpresetbank");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));
    // An empty list is refused before anything is written, so the existing file keeps its text.
    EXPECT_FALSE (ombrel::savePresetBank ({}, existing));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
}

TEST_F (PresetBanks, WritesLeaveNoTemporaryFilesBehind)
{
    const auto target = home.getChildFile ("a.xml");
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("old", "", 1.0f), target));
    // The second save replaces the first file in place.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("new", "", 2.0f), target));
    Preset read;
    ASSERT_TRUE (ombrel::loadPresetFile (target, read));
    EXPECT_EQ (read.name, "new");

    // Saving does not create a missing parent folder.
    EXPECT_FALSE (ombrel::savePresetFile (makePreset ("x", "", 1.0f), home.getChildFile ("missing/a.xml")));
    EXPECT_FALSE (ombrel::savePresetFile (makePreset ("x", "", 1.0f), home)) << "a folder is never replaced";
    EXPECT_TRUE (home.isDirectory());

    // Only a.xml: the failed and repeated saves left no extra file in home; folders are not
    // counted.
    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

// A preset file and a bank in place, each holding the preset "old", for saves over
// them that fail.
class FailedSaves : public TemporaryHome
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so home exists before the files are written into it.
        TemporaryHome::SetUp();
        target = home.getChildFile ("old.xml");
        bank = home.getChildFile ("old.smpresetbank");
        // An ASSERT failing here stops the test before it runs on missing files.
        ASSERT_TRUE (ombrel::savePresetFile (makePreset ("old", "", 1.0f), target));
        ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("old", "", 1.0f) }, bank));
        targetText = target.loadFileAsString();
        bankText = bank.loadFileAsString();
    }

    // Compares the exact text, so any rewrite, even with equal content, fails.
    void expectOldFilesInPlace() const
    {
        EXPECT_EQ (target.loadFileAsString(), targetText);
        EXPECT_EQ (bank.loadFileAsString(), bankText);
    }

    juce::File target, bank;
    juce::String targetText, bankText;
};

// The writer refuses what the reader would not read back: a name or category that is
// not clean, and a document beyond the reader's size cap.
TEST_F (FailedSaves, WhatWouldNotReadBackIsNeverWritten)
{
    // Each of these is written as an 8-byte character reference: 120,000 of them fit
    // the cap of a preset file, 140,000 do not.
    const auto wide = [] (int count) { return juce::String::repeatedString (juce::String::charToString (0x4e00), count); };
    // 120000 characters fit the cap and the category reads back in full.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("wide", wide (120000), 1.0f), home.getChildFile ("wide.xml")));
    Preset read;
    ASSERT_TRUE (ombrel::loadPresetFile (home.getChildFile ("wide.xml"), read));
    EXPECT_EQ (read.category, wide (120000));

    // Saved directly through the file writer, which refuses them, unlike saveUserPreset(), which
    // drops such characters before saving.
    const std::pair<const char*, Preset> unclean[] = {
        { "control character in the name", makePreset (withCharacter ("a", 0x1, "b"), "", 2.0f) },
        { "U+FFFE in the category", makePreset ("a", withCharacter ("c", 0xfffe, ""), 2.0f) },
    };
    for (const auto& [what, preset] : unclean)
    {
        SCOPED_TRACE (what);
        EXPECT_FALSE (ombrel::savePresetFile (preset, target));
        // One unclean preset among clean ones makes the whole bank save fail.
        EXPECT_FALSE (ombrel::savePresetBank ({ makePreset ("fine", "", 3.0f), preset }, bank));
    }
    // 140000 characters go beyond the cap and the save fails.
    EXPECT_FALSE (ombrel::savePresetFile (makePreset ("a", wide (140000), 2.0f), target));
    expectOldFilesInPlace();

    // A file within the reader's cap whose category only grows beyond it once written
    // with character references is not imported.
    const auto source = home.getChildFile ("grows.xml");
    // Written raw, with no line-ending change, so the source stays under the cap, as the next line
    // checks; stored with character references it would exceed the cap, so the import refuses it.
    ASSERT_TRUE (source.replaceWithText ("<PRESET name=\"Grows\" category=\"" + wide (140000) + "\"/>", false, false,
                                         nullptr));
    ASSERT_LE (source.getSize(), ombrel::maxPresetFileBytes);
    OmbrelAudioProcessor p;
    EXPECT_FALSE (p.importPresetFile (source));
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_TRUE (presetsFolder().findChildFiles (juce::File::findFiles, false, "*").isEmpty());

    // Four files: old.xml, old.smpresetbank, wide.xml and grows.xml.
    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*").size(), 4) << "no temporary file is left";
}

// A write cut short (here by a file size limit) fails the save: the old file stays,
// and no temporary file is left. The same save without the limit writes the whole
// document.
TEST_F (FailedSaves, AShortWriteLeavesTheOldFileInPlace)
{
    const auto replacement = makePreset ("new", "Pad", 2.0f);
    // One hundred presets, so the bank write is long enough to go beyond the writer's buffer.
    std::vector<Preset> manyPresets (100, replacement); // more than the writer buffers at once
    {
        // The limit lasts only for this block; both saves hit it and fail.
        const FileSizeLimit limit (500);
        EXPECT_FALSE (ombrel::savePresetFile (replacement, target));
        EXPECT_FALSE (ombrel::savePresetBank (manyPresets, bank));
    }
    expectOldFilesInPlace();
    // Only the two original files: the cut-short writes left nothing behind.
    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*").size(), 2);

    ASSERT_TRUE (ombrel::savePresetFile (replacement, target));
    // The file holds exactly the document text built from the preset's tree.
    EXPECT_EQ (target.loadFileAsString(), ombrel::presetDocumentText (ombrel::presetToValueTree (replacement)));
    ASSERT_TRUE (ombrel::savePresetBank (manyPresets, bank));
    std::vector<Preset> read;
    ASSERT_TRUE (ombrel::loadPresetBank (bank, read));
    // All 100 presets are read back once the limit is gone.
    EXPECT_EQ (read.size(), manyPresets.size());
}

using PresetFolderScan = TemporaryHome;

TEST_F (PresetFolderScan, ListsGoodFilesAndSkipsEverythingElse)
{
    const auto folder = ombrel::getPresetsFolder();
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("x", "", 1.0f), folder.getChildFile ("x.xml")));
    // Listed, so the extension is matched regardless of case.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("y", "", 1.0f), folder.getChildFile ("y.XML")));
    // A hidden file is listed like any other.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("hidden", "", 1.0f), folder.getChildFile (".hidden.xml")));
    auto factoryFlagged = makePreset ("Warm", "", 1.0f);
    factoryFlagged.isFactory = true;
    // Listed as "Warm", the name inside the file, with the factory flag cleared.
    ASSERT_TRUE (ombrel::savePresetFile (factoryFlagged, folder.getChildFile ("Deep Bass.xml")));
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("text", "", 1.0f), folder.getChildFile ("z.txt")));
    ASSERT_TRUE (folder.getChildFile ("sub").createDirectory());
    // Not listed: the scan does not enter subfolders.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("nested", "", 1.0f), folder.getChildFile ("sub/n.xml")));
    // A bank with a .xml name is skipped; its root is not PRESET.
    ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("inBank", "", 1.0f) }, folder.getChildFile ("bank.xml")));

    // Hostile and broken files beside them.
    const auto secret = home.getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("secret"));
    // Entities that expand into each other must neither hang the scan nor list the file.
    ASSERT_TRUE (folder.getChildFile ("chain.xml").replaceWithText (
        "<!DOCTYPE a [<!ENTITY a \"&b;&b;&b;&b;\"><!ENTITY b \"&a;&a;&a;\">]><PRESET name=\"&a;\"/>"));
    // An external DTD must not be read; the file is skipped.
    ASSERT_TRUE (folder.getChildFile ("external.xml").replaceWithText (
        "<!DOCTYPE PRESET SYSTEM \"" + secret.getFullPathName() + "\"><PRESET name=\"&x;\"/>"));
    // 100000 nested elements are skipped without failing the scan.
    ASSERT_TRUE (folder.getChildFile ("deep.xml").replaceWithText (juce::String::repeatedString ("<PRESET>", 100000)));
    ASSERT_TRUE (folder.getChildFile ("big.xml").replaceWithText (
        "<PRESET name=\"" + juce::String::repeatedString ("b", (int) ombrel::maxPresetFileBytes) + "\"/>"));
    ASSERT_TRUE (folder.getChildFile ("folder.xml").createDirectory());
    // A symlink to a missing target; POSIX symlink() returns 0 on success.
    ASSERT_EQ (symlink ("/nonexistent/target.xml", folder.getChildFile ("dangling.xml").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (folder.getChildFile ("truncated.xml").replaceWithText ("<PRESET name=\"t"));

    const auto presets = ombrel::scanPresetFolder (folder);
    // Only the four readable presets are listed, in this order.
    EXPECT_EQ (namesOf (presets), juce::StringArray ("hidden", "Warm", "x", "y"));
    for (const auto& preset : presets)
        EXPECT_FALSE (preset.isFactory);

    // A new instance starts normally with such a folder.
    OmbrelAudioProcessor p;
    EXPECT_EQ (namesOf (p.getUserPresets()), juce::StringArray ("hidden", "Warm", "x", "y"));
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_TRUE (p.getCurrentPresetIsFactory());

    // "Warm" is listed from Deep Bass.xml; deleting it looks for Warm.xml and fails.
    p.applyPreset (presets[1]);
    EXPECT_FALSE (p.deleteCurrentUserPreset());
    EXPECT_TRUE (folder.getChildFile ("Deep Bass.xml").existsAsFile());
}
} // namespace
