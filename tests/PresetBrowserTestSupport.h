#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetTree.h"
#include "tests/EditorTestSupport.h"
#include "tests/TemporaryHome.h"

// A record with the default settings but for cutoff and gain, which tell records apart.
inline Preset makePreset (const juce::String& name, const juce::String& category, float cutoff, float gain = 0.5f)
{
    Preset p;
    p.name = name;
    p.category = category;
    p.cutoff = cutoff;
    p.gain = gain;
    return p;
}

// The settings a record gives when it is applied (clamped to their ranges).
inline Preset appliedForm (const Preset& p)
{
    OmbrelAudioProcessor scratch;
    scratch.applyPreset (p);
    return scratch.captureCurrentSettings();
}

// The 51 settings of two records compared exactly; name, category and flag aside.
inline ::testing::AssertionResult sameSound (const Preset& a, const Preset& b)
{
    auto settingsOf = [] (const Preset& p)
    {
        auto tree = ombrel::presetToValueTree (p);
        for (const auto* key : { "name", "category", "isFactory" })
            tree.removeProperty (key, nullptr);
        return tree;
    };
    const auto ta = settingsOf (a), tb = settingsOf (b);
    if (ta.isEquivalentTo (tb))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n" << ta.toXmlString() << "\nvs\n" << tb.toXmlString();
}

// The selector's list as text: "# heading", "---" for the separator, "name=id" for an
// item.
inline std::vector<std::string> selectorEntries (juce::ComboBox& box)
{
    std::vector<std::string> entries;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            entries.push_back ("---");
        else if (item.isSectionHeader)
            entries.push_back ("# " + item.text.toStdString());
        else
            entries.push_back (item.text.toStdString() + "=" + std::to_string (item.itemID));
    }
    return entries;
}

// An editor test whose HOME, and with it the user-preset folder, is a fresh temporary
// folder set before the processor scans it.
class PresetBrowserTest : public EditorTest
{
protected:
    void SetUp() override
    {
        temporaryHome.emplace();
        home = temporaryHome->folder();
        ASSERT_TRUE (home.isDirectory());
        ASSERT_TRUE (folder().isDirectory());
        EditorTest::SetUp();
    }

    void TearDown() override
    {
        EditorTest::TearDown();
        pumpMessages(); // what the closed editor left queued
        temporaryHome.reset();
    }

    static juce::File folder() { return ombrel::getPresetsFolder(); }

    // Writes a preset file into the user-preset folder under the given file name.
    static void writeUserPreset (const juce::String& fileName, const Preset& p)
    {
        ASSERT_TRUE (ombrel::savePresetFile (p, folder().getChildFile (fileName)));
    }

    static Preset readPreset (const juce::File& file)
    {
        Preset p;
        EXPECT_TRUE (ombrel::loadPresetFile (file, p)) << file.getFullPathName();
        return p;
    }

    // The names of the files in the user-preset folder, sorted.
    static std::vector<std::string> folderFiles()
    {
        std::vector<std::string> names;
        for (const auto& f : folder().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.push_back (f.getFileName().toStdString());
        std::sort (names.begin(), names.end());
        return names;
    }

    // Picks a selector entry the way its pop-up does, and lets the notification arrive.
    static void choose (OmbrelAudioProcessorEditor& e, int id)
    {
        A::presetBox (e).setSelectedId (id, juce::sendNotificationAsync);
        pumpMessages();
    }

    // The selector id of the first user preset of that name, or -1.
    int userIdOf (const juce::String& name) const
    {
        const auto& user = processor->getUserPresets();
        for (size_t i = 0; i < user.size(); ++i)
            if (user[i].name == name)
                return 2000 + (int) i;
        return -1;
    }

    // The position of the n-th (0-based) factory preset of that name, or -1.
    int factoryIndexOf (const juce::String& name, int occurrence = 0) const
    {
        const auto& factory = processor->getFactoryPresets();
        for (size_t i = 0; i < factory.size(); ++i)
            if (factory[i].name == name && occurrence-- == 0)
                return (int) i;
        return -1;
    }

    std::optional<ScopedTemporaryHome> temporaryHome;
    juce::File home;
};
