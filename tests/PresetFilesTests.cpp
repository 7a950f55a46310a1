// Preset files, the user-preset folder and banks, on the real file system with HOME
// in a temporary folder of each test's own.
#include <gtest/gtest.h>

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetTree.h"
#include "presets/PresetXmlReader.h"
#include "processor/OmbrelAudioProcessor.h"
#include "tests/TemporaryHome.h"

#include <unistd.h>

namespace
{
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

juce::StringArray namesOf (const std::vector<Preset>& presets)
{
    juce::StringArray names;
    for (const auto& p : presets)
        names.add (p.name);
    return names;
}

using PresetFolderRule = TemporaryHome;

TEST_F (PresetFolderRule, FolderIsCreatedUnderTheConfigFolder)
{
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
        EXPECT_EQ (file.getParentDirectory(), folder);
        EXPECT_EQ (file.getFileName(), fileName);
    }

    // A name starting with "~" is written inside the folder, never in the home folder.
    OmbrelAudioProcessor p;
    ASSERT_TRUE (p.saveUserPreset ("~x", ""));
    // (getChildFile would read "~x.xml" as a path in the home folder; the test must not.)
    EXPECT_TRUE (juce::File (folder.getFullPathName() + "/~x.xml").existsAsFile());
    EXPECT_FALSE (home.getChildFile ("x.xml").exists());
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 1);
}

using UserPresets = TemporaryHome;

TEST_F (UserPresets, SaveTrimsAndComesBackFromTheScan)
{
    OmbrelAudioProcessor p;
    p.setCutoff (1234.0f);
    p.setWaveType (4);
    p.setDelayMix (0.3f);

    ASSERT_TRUE (p.saveUserPreset ("  Lead  ", " Mono "));
    const auto file = presetsFolder().getChildFile ("Lead.xml");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (p.getCurrentPresetName(), "Lead");
    EXPECT_FALSE (p.getCurrentPresetIsFactory());
    EXPECT_EQ (p.getCurrentPresetIndex(), -1);

    ASSERT_EQ (p.getUserPresets().size(), 1u);
    const auto& saved = p.getUserPresets()[0];
    EXPECT_EQ (saved.name, "Lead");
    EXPECT_EQ (saved.category, "Mono");
    EXPECT_FALSE (saved.isFactory);
    EXPECT_EQ (saved.cutoff, 1234.0f);
    EXPECT_EQ (saved.waveType, 4);
    EXPECT_FLOAT_EQ (saved.delayMix, 0.3f);

    EXPECT_TRUE (ombrel::userPresetExists ("Lead"));
    EXPECT_FALSE (ombrel::userPresetExists ("  Lead  ")) << "the rule trims nothing";

    EXPECT_FALSE (p.saveUserPreset ("   ", "x")) << "a blank name writes nothing";
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), 1);

    ASSERT_TRUE (p.saveUserPreset ("NoCategory", ""));
    Preset read;
    ASSERT_TRUE (ombrel::loadPresetFile (presetsFolder().getChildFile ("NoCategory.xml"), read));
    EXPECT_EQ (read.category, "");
    EXPECT_TRUE (presetsFolder().getChildFile ("NoCategory.xml").loadFileAsString().contains ("category=\"\""));
}

TEST_F (UserPresets, NamesSharingAFileOverwriteIt)
{
    OmbrelAudioProcessor p;
    ASSERT_TRUE (p.saveUserPreset ("A/B", ""));
    ASSERT_TRUE (p.saveUserPreset ("A:B", ""));
    EXPECT_EQ (presetsFolder().findChildFiles (juce::File::findFiles, false).size(), 1);
    ASSERT_EQ (p.getUserPresets().size(), 1u);
    EXPECT_EQ (p.getUserPresets()[0].name, "A:B");

    ASSERT_TRUE (presetsFolder().getChildFile ("Folder.xml").createDirectory());
    EXPECT_FALSE (ombrel::userPresetExists ("Folder"));
}

TEST_F (UserPresets, ImportFillsBlankNameAndCategoryAndBecomesCurrent)
{
    const auto source = home.getChildFile ("elsewhere/Deep Bass.xml");
    ASSERT_TRUE (source.getParentDirectory().createDirectory());
    auto record = makePreset ("", "  ", 90000.0f); // cutoff beyond its range
    record.isFactory = true;
    ASSERT_TRUE (ombrel::savePresetFile (record, source));

    OmbrelAudioProcessor p;
    ASSERT_TRUE (p.importPresetFile (source));
    EXPECT_TRUE (source.existsAsFile()) << "the imported file stays where it was";
    EXPECT_EQ (p.getCurrentPresetName(), "Deep Bass");
    EXPECT_FALSE (p.getCurrentPresetIsFactory());
    EXPECT_EQ (p.getCurrentPresetIndex(), -1);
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
    const auto bank = home.getChildFile ("bank.smpresetbank");
    ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("One", "x", 500.0f) }, bank));
    const auto garbage = home.getChildFile ("garbage.xml");
    ASSERT_TRUE (garbage.replaceWithText ("<PRESET name="));
    const auto wrongCase = home.getChildFile ("wrongcase.xml");
    ASSERT_TRUE (wrongCase.replaceWithText ("<preset name=\"x\"/>"));

    OmbrelAudioProcessor p;
    p.setCutoff (777.0f);
    for (const auto& file : { bank, garbage, wrongCase, home.getChildFile ("missing.xml"), home, juce::File() })
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_FALSE (p.importPresetFile (file));
        EXPECT_EQ (p.getCutoff(), 777.0f);
        EXPECT_EQ (p.getCurrentPresetName(), "Init");
        EXPECT_TRUE (p.getUserPresets().empty());
    }
    EXPECT_TRUE (presetsFolder().findChildFiles (juce::File::findFiles, false).isEmpty());
}

TEST_F (UserPresets, DeleteRemovesOnlyTheCurrentPresetsOwnFile)
{
    OmbrelAudioProcessor p;
    EXPECT_FALSE (p.deleteCurrentUserPreset()) << "a factory preset is current";

    ASSERT_TRUE (p.saveUserPreset ("Keep", ""));
    ASSERT_TRUE (p.saveUserPreset ("Gone", ""));
    p.setCutoff (555.0f);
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
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("A_B", "", 100.0f), presetsFolder().getChildFile ("A_B.xml")));
    EXPECT_FALSE (p.deleteCurrentUserPreset());
    EXPECT_TRUE (presetsFolder().getChildFile ("A_B.xml").exists());
    EXPECT_EQ (p.getCurrentPresetName(), "A/B");

    // The current preset's file has disappeared.
    ASSERT_TRUE (p.saveUserPreset ("Vanishing", ""));
    ASSERT_TRUE (presetsFolder().getChildFile ("Vanishing.xml").deleteFile());
    EXPECT_FALSE (p.deleteCurrentUserPreset());
    EXPECT_EQ (p.getCurrentPresetName(), "Vanishing");
}

using PresetBanks = TemporaryHome;

TEST_F (PresetBanks, WrittenWithTheBankLayoutAndReadBack)
{
    const auto file = home.getChildFile ("two.smpresetbank");
    auto second = makePreset ("Two & <more>", "Pad", 440.0f);
    second.isFactory = true;
    ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("One", "Bass", 100.0f), second }, file));

    const auto lines = juce::StringArray::fromLines (file.loadFileAsString());
    ASSERT_GE (lines.size(), 6);
    EXPECT_EQ (lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ (lines[1], "");
    EXPECT_EQ (lines[2], "<PRESETBANK>");
    int presetStarts = 0;
    for (const auto& line : lines)
        if (line.startsWith ("  <PRESET "))
            ++presetStarts;
    EXPECT_EQ (presetStarts, 2);
    EXPECT_TRUE (lines.contains ("</PRESETBANK>"));
    EXPECT_TRUE (file.loadFileAsString().endsWith ("</PRESETBANK>\r\n"));

    std::vector<Preset> read;
    ASSERT_TRUE (ombrel::loadPresetBank (file, read));
    ASSERT_EQ (read.size(), 2u);
    EXPECT_EQ (read[0].name, "One");
    EXPECT_EQ (read[1].name, "Two & <more>");
    EXPECT_EQ (read[1].cutoff, 440.0f);
    EXPECT_FALSE (read[1].isFactory);
}

TEST_F (PresetBanks, OnlyPresetChildrenCountAndEmptyListsAreRefused)
{
    const auto mixed = home.getChildFile ("mixed.smpresetbank");
    ASSERT_TRUE (mixed.replaceWithText ("<PRESETBANK><PRESET name=\"a\"/><OTHER name=\"b\"/><PRESET name=\"c\" "
                                        "isFactory=\"1\"/></PRESETBANK>"));
    std::vector<Preset> read { Preset() };
    ASSERT_TRUE (ombrel::loadPresetBank (mixed, read));
    EXPECT_EQ (namesOf (read), juce::StringArray ("a", "c"));
    EXPECT_FALSE (read[1].isFactory);

    const auto none = home.getChildFile ("none.smpresetbank");
    ASSERT_TRUE (none.replaceWithText ("<PRESETBANK><OTHER/></PRESETBANK>"));
    const auto single = home.getChildFile ("single.xml");
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("solo", "", 1.0f), single));
    for (const auto& file : { none, single, home.getChildFile ("missing") })
    {
        EXPECT_FALSE (ombrel::loadPresetBank (file, read));
        EXPECT_TRUE (read.empty()) << "the list is empty after every failure";
    }

    const auto existing = home.getChildFile ("existing.smpresetbank");
    ASSERT_TRUE (existing.replaceWithText ("keep me"));
    EXPECT_FALSE (ombrel::savePresetBank ({}, existing));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
}

TEST_F (PresetBanks, WritesLeaveNoTemporaryFilesBehind)
{
    const auto target = home.getChildFile ("a.xml");
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("old", "", 1.0f), target));
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("new", "", 2.0f), target));
    Preset read;
    ASSERT_TRUE (ombrel::loadPresetFile (target, read));
    EXPECT_EQ (read.name, "new");

    EXPECT_FALSE (ombrel::savePresetFile (makePreset ("x", "", 1.0f), home.getChildFile ("missing/a.xml")));
    EXPECT_FALSE (ombrel::savePresetFile (makePreset ("x", "", 1.0f), home)) << "a folder is never replaced";
    EXPECT_TRUE (home.isDirectory());

    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

using PresetFolderScan = TemporaryHome;

TEST_F (PresetFolderScan, ListsGoodFilesAndSkipsEverythingElse)
{
    const auto folder = ombrel::getPresetsFolder();
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("x", "", 1.0f), folder.getChildFile ("x.xml")));
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("y", "", 1.0f), folder.getChildFile ("y.XML")));
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("hidden", "", 1.0f), folder.getChildFile (".hidden.xml")));
    auto factoryFlagged = makePreset ("Warm", "", 1.0f);
    factoryFlagged.isFactory = true;
    ASSERT_TRUE (ombrel::savePresetFile (factoryFlagged, folder.getChildFile ("Deep Bass.xml")));
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("text", "", 1.0f), folder.getChildFile ("z.txt")));
    ASSERT_TRUE (folder.getChildFile ("sub").createDirectory());
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("nested", "", 1.0f), folder.getChildFile ("sub/n.xml")));
    ASSERT_TRUE (ombrel::savePresetBank ({ makePreset ("inBank", "", 1.0f) }, folder.getChildFile ("bank.xml")));

    // Hostile and broken files beside them.
    const auto secret = home.getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("secret"));
    ASSERT_TRUE (folder.getChildFile ("chain.xml").replaceWithText (
        "<!DOCTYPE a [<!ENTITY a \"&b;&b;&b;&b;\"><!ENTITY b \"&a;&a;&a;\">]><PRESET name=\"&a;\"/>"));
    ASSERT_TRUE (folder.getChildFile ("external.xml").replaceWithText (
        "<!DOCTYPE PRESET SYSTEM \"" + secret.getFullPathName() + "\"><PRESET name=\"&x;\"/>"));
    ASSERT_TRUE (folder.getChildFile ("deep.xml").replaceWithText (juce::String::repeatedString ("<PRESET>", 100000)));
    ASSERT_TRUE (folder.getChildFile ("big.xml").replaceWithText (
        "<PRESET name=\"" + juce::String::repeatedString ("b", (int) ombrel::maxPresetFileBytes) + "\"/>"));
    ASSERT_TRUE (folder.getChildFile ("folder.xml").createDirectory());
    ASSERT_EQ (symlink ("/nonexistent/target.xml", folder.getChildFile ("dangling.xml").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (folder.getChildFile ("truncated.xml").replaceWithText ("<PRESET name=\"t"));

    const auto presets = ombrel::scanPresetFolder (folder);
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
