// The preset selector: its list, which entry it shows, what choosing an entry and
// "Reset" apply, and the "Delete" button's state. HOME lies in a temporary folder.
#include "tests/PresetBrowserTestSupport.h"

namespace
{
using Entries = std::vector<std::string>;

// Collects the heading entries, which selectorEntries gives with a leading "# ", and strips that
// prefix. For example, "# Bass" becomes "Bass", and "Init=1000" is skipped.
Entries headingsOf (const Entries& entries)
{
    Entries headings;
    // rfind with start position 0 can only match at the front, so this is a prefix test that does
    // not search the rest of the string.
    for (const auto& entry : entries)
        if (entry.rfind ("# ", 0) == 0)
            headings.push_back (entry.substr (2));
    return headings;
}
} // namespace

using PresetSelector = PresetBrowserTest;

// Checks the selector's first part: a "Factory Presets" heading, then one heading per category in
// the listed order, with every factory preset as an item in the order getFactoryPresets returns
// it.
TEST_F (PresetSelector, FactoryPartListsEveryPresetUnderItsCategoryHeadings)
{
    auto& e = openEditor();
    const auto entries = selectorEntries (A::presetBox (e));
    const auto& factory = processor->getFactoryPresets();

    EXPECT_EQ (headingsOf (entries), (Entries { "Factory Presets", "Init", "Bass", "Lead", "Pad", "Pluck", "Keys",
                                                "FX / Atmosphere", "Drone / Ambient", "Experimental" }));

    // Items are the non-heading entries, in the form "name=id".
    Entries items, expectedItems;
    for (const auto& entry : entries)
        if (entry.rfind ("# ", 0) != 0)
            items.push_back (entry);
    // Factory ids are 1000 plus the preset's index. For example, index 5 is shown as id 1005.
    for (size_t i = 0; i < factory.size(); ++i)
        expectedItems.push_back (factory[i].name.toStdString() + "=" + std::to_string (1000 + i));
    EXPECT_EQ (items, expectedItems); // no separator and no user part without user presets
    EXPECT_EQ (entries.front(), "# Factory Presets");
    EXPECT_EQ (items.front(), "Init=1000");
}

// User presets get ids from 2000 by their place among the scanned files. A heading is inserted
// whenever the category differs from the previous user entry's category, including a return to an
// earlier one.
TEST_F (PresetSelector, UserPartFollowsTheFolderWithAHeadingAtEachCategoryChange)
{
    // This test relies on the factory list ending in Experimental. Alpha then shows that the user
    // part still opens its own "# Experimental" heading instead of continuing the factory one.
    ASSERT_EQ (processor->getFactoryPresets().back().category, "Experimental");
    writeUserPreset ("a.xml", makePreset ("Alpha", "Experimental", 300.0f)); // same category as the last factory preset
    writeUserPreset ("b.xml", makePreset ({}, "Bass", 400.0f));               // no name: no entry, but a position
    writeUserPreset ("c.xml", makePreset ("Beta", "Bass", 500.0f));
    writeUserPreset ("d.xml", makePreset ("Gamma", "Experimental", 600.0f));
    writeUserPreset ("e.xml", makePreset ("Delta", {}, 700.0f)); // no category: no heading
    // Rescans so that the processor holds the five files before the editor is built. Without it
    // the selector would list none of them.
    processor->rescanUserPresets();

    auto& e = openEditor();
    const auto entries = selectorEntries (A::presetBox (e));
    // Id 1224 is 1000 plus 224, the index of the last factory preset. Everything after that entry
    // is the user part.
    const auto lastFactory = std::find (entries.begin(), entries.end(),
                                        processor->getFactoryPresets().back().name.toStdString() + "=1224");
    ASSERT_NE (lastFactory, entries.end());

    // The nameless b.xml takes id 2001, so Beta is 2002. Delta, with no category, follows Gamma
    // without a heading.
    EXPECT_EQ (Entries (lastFactory + 1, entries.end()),
               (Entries { "---", "# User Presets", "# Experimental", "Alpha=2000", "# Bass", "Beta=2002",
                          "# Experimental", "Gamma=2003", "Delta=2004" }));
}

// Opening the window shows the current preset, the very entry of it where names repeat,
// and applies nothing: a setting changed since the preset was loaded stays changed.
TEST_F (PresetSelector, OpeningSelectsTheCurrentPresetWithoutApplyingIt)
{
    // Written before any processor in the loop is created. The second case applies it as user
    // preset 0 of the fresh processor.
    writeUserPreset ("Sub Anchor.xml", makePreset ("Sub Anchor", "Bass", 700.0f));

    struct Case
    {
        const char* what;
        // Runs against the fresh processor before the editor opens, so the selector has to find
        // the current preset by itself.
        std::function<int (OmbrelAudioProcessor&)> makeCurrent; // returns the expected id
    };
    const Case cases[] = {
        { "second factory preset of a repeated name",
          [this] (OmbrelAudioProcessor& p)
          {
              // The second argument picks the second preset of that name. The test at 125 confirms
              // it lies after the first.
              const auto index = factoryIndexOf ("Slow Aurora", 1);
              p.loadFactoryPreset (index);
              return 1000 + index;
          } },
        { "user preset named like a factory preset",
          [] (OmbrelAudioProcessor& p)
          {
              p.applyPreset (p.getUserPresets().at (0));
              // 2000 is the id of the first user preset.
              return 2000;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Closed before processor is replaced, so the openEditor below builds an editor for the
        // fresh processor.
        closeEditor();
        processor = std::make_unique<OmbrelAudioProcessor>();
        const auto expectedId = c.makeCurrent (*processor);
        const auto name = processor->getCurrentPresetName();
        const bool factory = processor->isCurrentPresetFactory();
        // Set after loading. If opening the editor applied the preset, gain would move back to the
        // stored value, and the check at 106 would fail.
        processor->setGain (1.37f);

        auto& e = openEditor();
        // Calls the timer callback directly, so the first refresh runs without waiting for a real
        // timer.
        A::timerCallback (e); // the first refresh tick
        pumpMessages();

        EXPECT_EQ (A::presetBox (e).getSelectedId(), expectedId);
        EXPECT_EQ (A::presetBox (e).getText(), name);
        EXPECT_EQ (processor->getGain(), 1.37f);
        EXPECT_EQ (processor->getCurrentPresetName(), name);
        EXPECT_EQ (processor->isCurrentPresetFactory(), factory);
        // Delete is enabled only while the current preset is a user preset.
        EXPECT_EQ (A::deleteButton (e).isEnabled(), ! factory);
    }
}

// The entry chosen is applied and stays the one shown, also where its name repeats;
// "Delete" follows whether the current preset is a user preset.
TEST_F (PresetSelector, ChoosingAnEntryAppliesThatPreset)
{
    writeUserPreset ("Alpha.xml", makePreset ("Alpha", "User", 300.0f));
    writeUserPreset ("Sub Anchor.xml", makePreset ("Sub Anchor", "Bass", 700.0f, 0.25f));
    // After this rescan, user[0] is Alpha and user[1] is Sub Anchor, as the cases below assume.
    processor->rescanUserPresets();
    auto& e = openEditor();

    const auto& factory = processor->getFactoryPresets();
    const auto& user = processor->getUserPresets();
    const auto secondAurora = factoryIndexOf ("Slow Aurora", 1);
    // Guards that a later entry of the repeated name exists. Choosing it then checks that the
    // exact entry, not the first match, stays selected.
    ASSERT_GT (secondAurora, factoryIndexOf ("Slow Aurora"));

    struct Case
    {
        int id;
        // Refers into the vectors read at 122 and 123. No rescan happens during the loop to change
        // them.
        const Preset& stored;
        bool factory;
        int index; // the current index afterwards
    };
    // The order matters. A user choice keeps the index left by the preceding factory choice, so 5
    // follows 1005 and secondAurora follows its own factory case.
    const Case cases[] = {
        { 1005, factory[5], true, 5 },
        { userIdOf ("Alpha"), user[0], false, 5 }, // a user preset leaves the index
        { 1000 + secondAurora, factory[(size_t) secondAurora], true, secondAurora },
        { userIdOf ("Sub Anchor"), user[1], false, secondAurora },
        { 1000, factory[0], true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        choose (e, c.id);
        EXPECT_EQ (processor->getCurrentPresetName(), c.stored.name);
        EXPECT_EQ (processor->isCurrentPresetFactory(), c.factory);
        EXPECT_EQ (processor->getCurrentPresetIndex(), c.index);
        // The captured settings must sound like the stored record after applying, not like the
        // stored record itself.
        EXPECT_TRUE (sameSound (processor->captureCurrentSettings(), appliedForm (c.stored)));
        EXPECT_EQ (A::presetBox (e).getSelectedId(), c.id);
        EXPECT_EQ (A::deleteButton (e).isEnabled(), ! c.factory);
        EXPECT_NEAR (A::cutoffSlider (e).getValue(), c.stored.cutoff, 0.5); // on the knob's grid
    }
}

// "Reset" rereads the folder and returns sound and controls to the stored form of the
// current preset, for a repeated factory name and for user presets alike.
TEST_F (PresetSelector, ResetReturnsToTheStoredFormOfTheCurrentPreset)
{
    // Same two user presets as the choosing test, so userIdOf finds Alpha and Sub Anchor.
    writeUserPreset ("Alpha.xml", makePreset ("Alpha", "User", 300.0f));
    writeUserPreset ("Sub Anchor.xml", makePreset ("Sub Anchor", "Bass", 700.0f, 0.25f));
    processor->rescanUserPresets();
    auto& e = openEditor();
    const auto secondAurora = factoryIndexOf ("Slow Aurora", 1);

    struct Case
    {
        const char* what;
        int id;
        std::function<Preset()> storedAtReset; // may rewrite the file first
    };
    const Case cases[] = {
        { "second factory Slow Aurora", 1000 + secondAurora,
          [&] { return processor->getFactoryPresets()[(size_t) secondAurora]; } },
        { "user preset named like a factory preset", userIdOf ("Sub Anchor"),
          [] { return makePreset ("Sub Anchor", "Bass", 700.0f, 0.25f); } },
        { "user preset whose file changed on disk", userIdOf ("Alpha"),
          [this]
          {
              // Rewritten after Alpha was chosen. Reset must read these new values from disk
              // instead of reapplying what was loaded when Alpha was chosen.
              auto changed = makePreset ("Alpha", "User", 900.0f, 0.75f);
              writeUserPreset ("Alpha.xml", changed);
              return changed;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        choose (e, c.id);
        const auto name = processor->getCurrentPresetName();
        const bool factory = processor->isCurrentPresetFactory();

        // Moves gain and cutoff away from the stored form. The synchronous notification reaches
        // the processor at once, as 195 confirms.
        A::gainSlider (e).setValue (1.9, juce::sendNotificationSync);
        A::cutoffSlider (e).setValue (12345.0, juce::sendNotificationSync);
        ASSERT_EQ (processor->getGain(), 1.9f);

        // Called after the edits and before Reset, so a rewritten file is on disk when Reset
        // rereads the folder.
        const auto stored = c.storedAtReset();
        A::resetButton (e).onClick();
        // Lets any work posted by Reset run before the checks.
        pumpMessages();

        EXPECT_TRUE (sameSound (processor->captureCurrentSettings(), appliedForm (stored)));
        EXPECT_EQ (processor->getCurrentPresetName(), name);
        EXPECT_EQ (processor->isCurrentPresetFactory(), factory);
        EXPECT_EQ (A::presetBox (e).getSelectedId(), c.id);
        EXPECT_NEAR (A::gainSlider (e).getValue(), stored.gain, 0.005); // on the knob's grid
        EXPECT_NEAR (A::cutoffSlider (e).getValue(), stored.cutoff, 0.5);
    }
}

// When the current user file is gone, Reset clears the shown entry and keeps the edited sound and
// the preset's name. Delete stays enabled, and the user part disappears from the list.
TEST_F (PresetSelector, ResetAfterTheCurrentFileWasRemovedKeepsTheSound)
{
    writeUserPreset ("Alpha.xml", makePreset ("Alpha", "User", 300.0f));
    processor->rescanUserPresets();
    auto& e = openEditor();
    choose (e, 2000);
    A::gainSlider (e).setValue (1.9, juce::sendNotificationSync);

    // The file is deleted after Alpha is chosen, so the processor still calls Alpha current while
    // the folder no longer holds it.
    ASSERT_TRUE (folder().getChildFile ("Alpha.xml").deleteFile());
    A::resetButton (e).onClick();
    pumpMessages();

    EXPECT_EQ (A::presetBox (e).getSelectedId(), 0);
    EXPECT_EQ (A::presetBox (e).getText(), "");
    EXPECT_EQ (processor->getGain(), 1.9f);
    EXPECT_EQ (processor->getCurrentPresetName(), "Alpha");
    EXPECT_TRUE (A::deleteButton (e).isEnabled());
    EXPECT_TRUE (processor->getUserPresets().empty());
    // The list now ends at the last factory item, id 1224, with no separator or user part.
    EXPECT_EQ (selectorEntries (A::presetBox (e)).back(), processor->getFactoryPresets().back().name.toStdString() + "=1224");
}

// 1001 user presets give ids 2000 to 3000, so the last one lies past the thousandth user id.
TEST_F (PresetSelector, UserPresetsBeyondTheThousandthCanBeChosen)
{
    // Short files (every other setting at its default) keep the thousand writes quick.
    for (int i = 0; i <= 1000; ++i)
    {
        // Padding to four digits gives names P0000 to P1000.
        const auto name = "P" + juce::String (i).paddedLeft ('0', 4);
        ASSERT_TRUE (folder().getChildFile (name + ".xml")
                         .replaceWithText ("<PRESET name=\"" + name + "\" cutoff=\"" + juce::String (100 + i) + "\"/>"));
    }
    processor->rescanUserPresets();
    ASSERT_EQ (processor->getUserPresets().size(), 1001u);

    auto& e = openEditor();
    // P1000 is the 1001st user preset: 2000 plus 1000 gives 3000.
    EXPECT_EQ (selectorEntries (A::presetBox (e)).back(), "P1000=3000");

    choose (e, 3000);
    EXPECT_EQ (processor->getCurrentPresetName(), "P1000");
    // Its file sets cutoff to 100 plus 1000, which is 1100.
    EXPECT_EQ (processor->getCutoff(), 1100.0f);
    EXPECT_EQ (A::presetBox (e).getSelectedId(), 3000);
}
