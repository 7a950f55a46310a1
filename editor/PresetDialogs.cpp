#include "editor/OmbrelAudioProcessorEditor.h"

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetTree.h"

namespace
{
const juce::String bankExtension { ".smpresetbank" };
const juce::String defaultCategory { "User" };
const juce::String presetNameField { "presetName" };
const juce::String presetCategoryField { "presetCategory" };

constexpr int savePresetResult = 1;
constexpr int saveToBankResult = 2;
constexpr int confirmResult = 1;

ombrel::AlertDescription saveDialog()
{
    ombrel::AlertDescription alert;
    alert.title = "Save User Preset / Save to Bank";
    alert.message = "Enter preset name and category, then save it either as a single preset or into a preset bank.";
    alert.icon = juce::MessageBoxIconType::NoIcon;
    alert.textFields = { { presetNameField, "Name:", {} } };

    // Id 10 is left out; "Init" is the factory bank's own category and is not offered.
    alert.choiceFields = { { presetCategoryField,
                             "Category:",
                             { { 1, "Bass" },
                               { 2, "Lead" },
                               { 3, "Pad" },
                               { 4, "Pluck" },
                               { 5, "Keys" },
                               { 6, "Percussive" },
                               { 7, "FX / Atmosphere" },
                               { 8, "Drone / Ambient" },
                               { 9, "Experimental" },
                               { 11, defaultCategory } },
                             11 } };

    alert.buttons = { { "Save Preset", savePresetResult, juce::KeyPress (juce::KeyPress::returnKey) },
                      { "Save to Bank", saveToBankResult, {} },
                      { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey) } };
    return alert;
}

ombrel::AlertDescription overwriteQuestion()
{
    ombrel::AlertDescription alert;
    alert.title = "Overwrite Preset";
    alert.message = "A preset with this name already exists. Overwrite?";
    alert.icon = juce::MessageBoxIconType::WarningIcon;
    alert.buttons = { { "Overwrite", confirmResult, {} }, { "Cancel", 0, {} } };
    return alert;
}

ombrel::AlertDescription deleteQuestion()
{
    ombrel::AlertDescription alert;
    alert.title = "Delete User Preset";
    alert.message = "Delete the currently selected user preset?";
    alert.icon = juce::MessageBoxIconType::WarningIcon;
    alert.buttons = { { "Delete", confirmResult, juce::KeyPress (juce::KeyPress::returnKey) },
                      { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey) } };
    return alert;
}

const juce::String bankErrorTitle { "Preset Bank Error" };

// A warning with one "OK" button: what failed, then, after an empty line, why, when
// that is known.
juce::MessageBoxOptions errorBox (const juce::String& title, const juce::String& what, const juce::String& why = {})
{
    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::WarningIcon)
        .withTitle (title)
        .withMessage (why.isEmpty() ? what : what + "\n\n" + why)
        .withButton ("OK");
}

// Why target could not be written, as far as can be seen after the fact; empty when
// nothing in the way is visible (a full disk, say).
juce::String whyCannotWrite (const juce::File& target)
{
    if (target == juce::File())
        return {};
    if (target.isDirectory())
        return target.getFullPathName().quoted() + " is a folder.";
    return ombrel::describeUnwritableFolder (target.getParentDirectory());
}

// The first name of base, base (2), base (3) ... that no user-preset file answers to.
juce::String firstFreePresetName (const juce::String& base)
{
    auto candidate = base;
    for (int n = 2; ombrel::userPresetExists (candidate); ++n)
        candidate = base + " (" + juce::String (n) + ")";
    return candidate;
}
} // namespace

// Both steps select the current preset's item and set the "Delete" button.
void OmbrelAudioProcessorEditor::refreshAfterPresetChange()
{
    refreshPresetList();
    syncControlsFromProcessor();
}

//==============================================================================
void OmbrelAudioProcessorEditor::saveClicked()
{
    presetDialogs->showAlert (saveDialog(), [editor = SafePointer (this)] (const ombrel::AlertOutcome& outcome)
    {
        if (editor != nullptr)
            editor->saveDialogClosed (outcome.result, outcome.fieldText (presetNameField),
                                      outcome.fieldText (presetCategoryField));
    });
}

void OmbrelAudioProcessorEditor::saveDialogClosed (int result, const juce::String& nameText,
                                                   const juce::String& categoryText)
{
    // Cleaned as saving cleans them, so the overwrite question asks about the file
    // the save writes, and a bank gets only what it can read back.
    const auto name = ombrel::cleanPresetText (nameText).trim();
    auto category = ombrel::cleanPresetText (categoryText).trim();
    if (category.isEmpty())
        category = defaultCategory;

    if ((result != savePresetResult && result != saveToBankResult) || name.isEmpty())
        return;

    if (result == savePresetResult)
    {
        if (ombrel::userPresetExists (name))
        {
            presetDialogs->showAlert (overwriteQuestion(),
                                      [editor = SafePointer (this), name, category] (const ombrel::AlertOutcome& outcome)
            {
                if (editor != nullptr)
                    editor->overwriteAnswered (outcome.result, name, category);
            });
            return;
        }

        saveUserPreset (name, category);
        return;
    }

    // The bank receives the sound of this moment, whatever happens while the chooser
    // is open.
    auto record = audioProcessor.captureCurrentSettings();
    record.name = name;
    record.category = category;
    record.isFactory = false;

    presetDialogs->chooseFile ({ "Save preset to bank",
                                 ombrel::getPresetsFolder().getChildFile ("UserPresets" + bankExtension),
                                 "*" + bankExtension,
                                 juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                     | juce::FileBrowserComponent::warnAboutOverwriting },
                               [editor = SafePointer (this), record] (const juce::File& file)
    {
        if (editor != nullptr)
            editor->bankFileChosen (file, record);
    });
}

void OmbrelAudioProcessorEditor::overwriteAnswered (int result, const juce::String& name,
                                                    const juce::String& category)
{
    // Saving captures the sound of this moment and replaces the file.
    if (result == confirmResult)
        saveUserPreset (name, category);
}

void OmbrelAudioProcessorEditor::saveUserPreset (const juce::String& name, const juce::String& category)
{
    if (audioProcessor.saveUserPreset (name, category))
    {
        refreshAfterPresetChange();
        return;
    }

    // Nothing changed; the user learns now, not when the preset is missing later.
    presetDialogs->showMessageBox (
        errorBox ("Preset Save Error", "The preset " + name.quoted() + " could not be saved.",
                  whyCannotWrite (ombrel::presetFileIn (ombrel::getPresetsFolder(), name))));
}

void OmbrelAudioProcessorEditor::bankFileChosen (juce::File file, const Preset& record)
{
    if (file.getFullPathName().isEmpty())
        return; // cancelled

    const bool extensionRewritten = ! file.hasFileExtension (bankExtension);
    if (extensionRewritten)
        file = file.withFileExtension (bankExtension);

    const auto failure = [this, &record, &file] (const juce::String& why)
    {
        presetDialogs->showMessageBox (errorBox (bankErrorTitle,
                                                 "The preset " + record.name.quoted() + " could not be saved to the bank "
                                                     + file.getFullPathName().quoted() + ".",
                                                 why));
    };

    // The preset joins the bank in the file: it replaces the first entry of the same
    // name (letter case aside) in place, or comes last.
    std::vector<Preset> bank;
    if (file.existsAsFile())
    {
        const bool readable = ombrel::loadPresetBank (file, bank);

        // The chooser's overwrite warning was about the chosen name, not this one: a
        // file that was never confirmed is replaced only when it is a bank to merge into.
        if (extensionRewritten && ! readable)
        {
            failure ("That file is not a preset bank, so it was left as it is.");
            return;
        }
    }

    const auto sameName = std::find_if (bank.begin(), bank.end(),
                                        [&record] (const Preset& p) { return p.name.equalsIgnoreCase (record.name); });
    if (sameName != bank.end())
        *sameName = record;
    else
        bank.push_back (record);

    // A bank save changes nothing in the processor or the window, whatever happens.
    if (! ombrel::savePresetBank (bank, file))
        failure (whyCannotWrite (file));
}

//==============================================================================
void OmbrelAudioProcessorEditor::importClicked()
{
    presetDialogs->chooseFile ({ "Import preset file or preset bank",
                                 ombrel::getPresetsFolder(),
                                 "*.xml;*" + bankExtension,
                                 juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles },
                               [editor = SafePointer (this)] (const juce::File& file)
    {
        if (editor != nullptr)
            editor->importFileChosen (file);
    });
}

void OmbrelAudioProcessorEditor::importFileChosen (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
        return;

    if (file.hasFileExtension (bankExtension))
    {
        importPresetBank (file);
        return;
    }

    // Any other file is taken for a single preset file.
    if (audioProcessor.importPresetFile (file))
    {
        refreshAfterPresetChange();
        return;
    }

    Preset preset;
    presetDialogs->showMessageBox (
        errorBox ("Preset Import Error", "The file " + file.getFullPathName().quoted() + " could not be imported.",
                  ombrel::loadPresetFile (file, preset) ? ombrel::describeUnwritableFolder (ombrel::getPresetsFolder())
                                                        : "It is not a preset file that Ombrel can read."));
}

void OmbrelAudioProcessorEditor::importPresetBank (const juce::File& bankFile)
{
    std::vector<Preset> bank;
    if (! ombrel::loadPresetBank (bankFile, bank))
    {
        presetDialogs->showMessageBox (errorBox (
            bankErrorTitle,
            "The selected preset bank could not be imported.\n\n"
            "The file may be invalid, empty, or not in Ombrel preset bank format."));
        return;
    }

    // Every entry gets a name no file of the folder answers to yet, so entries that
    // share a name are stored side by side and no existing file is overwritten.
    const auto folder = ombrel::getPresetsFolder();
    int imported = 0, skipped = 0;
    Preset first;
    juce::String whySkipped; // why the first entry skipped was, where known

    const auto skip = [&skipped, &whySkipped] (const juce::String& why)
    {
        if (skipped++ == 0)
            whySkipped = why;
    };

    for (auto preset : bank)
    {
        preset.name = ombrel::cleanPresetText (preset.name);
        preset.category = ombrel::cleanPresetText (preset.category);
        if (preset.name.trim().isEmpty())
            preset.name = ombrel::cleanPresetText (bankFile.getFileNameWithoutExtension());
        if (preset.category.trim().isEmpty())
            preset.category = defaultCategory;
        preset.isFactory = false;

        const auto base = preset.name.trim();
        if (base.isEmpty())
        {
            skip ({}); // no name to store it under
            continue;
        }

        preset.name = firstFreePresetName (base);

        const auto target = ombrel::presetFileIn (folder, preset.name);
        if (target == juce::File() || ! ombrel::savePresetFile (preset, target))
        {
            skip (whyCannotWrite (target));
            continue;
        }

        if (imported++ == 0)
            first = preset;
    }

    if (imported == 0)
    {
        presetDialogs->showMessageBox (
            errorBox (bankErrorTitle, "The preset bank was read, but no presets could be imported.", whySkipped));
        return;
    }

    audioProcessor.rescanUserPresets();
    audioProcessor.applyPreset (first);
    refreshAfterPresetChange();

    // The others are in place; the user learns how many are missing.
    if (skipped > 0)
        presetDialogs->showMessageBox (errorBox (bankErrorTitle,
                                                 juce::String (skipped) + " of the " + juce::String ((int) bank.size())
                                                     + " presets in the bank " + bankFile.getFullPathName().quoted()
                                                     + " could not be imported.",
                                                 whySkipped));
}

//==============================================================================
void OmbrelAudioProcessorEditor::deleteClicked()
{
    if (audioProcessor.isCurrentPresetFactory())
        return;

    presetDialogs->showAlert (deleteQuestion(), [editor = SafePointer (this)] (const ombrel::AlertOutcome& outcome)
    {
        if (editor != nullptr)
            editor->deleteAnswered (outcome.result);
    });
}

void OmbrelAudioProcessorEditor::deleteAnswered (int result)
{
    // On success the current preset is factory preset 0.
    if (result == confirmResult && audioProcessor.deleteCurrentUserPreset())
        refreshAfterPresetChange();
}
