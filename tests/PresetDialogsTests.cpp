// The preset dialogs' flows: save, overwrite, save to bank, import of files and banks,
// delete. A recording dialog host stands in for the windows and answers them; the
// folder and the processor are checked afterwards. HOME lies in a temporary folder.
#include "tests/FileSizeLimit.h"
#include "tests/PresetBrowserTestSupport.h"
#include "tests/XErrorHandling.h"

#include <map>

namespace
{
// Everything the editor asked of its dialog host. Kept apart from the host, so that
// a dialog can still be answered after the editor (and with it the host) is gone.
struct DialogLog
{
    // One alert the editor asked for, kept with its close callback so a test can answer it later
    // with any result, even after the editor that asked is destroyed.
    struct Alert
    {
        ombrel::AlertDescription description;
        ombrel::PresetDialogHost::AlertCallback onClose;
    };
    struct Chooser
    {
        ombrel::FileChooserDescription description;
        ombrel::PresetDialogHost::FileCallback onChosen;
    };
    // Alerts in the order they were asked for; helpers answer back(), the latest, while tests read
    // earlier ones by position, such as the overwrite question as the second entry.
    std::vector<Alert> alerts;
    // Message boxes carry no callback here and are only recorded; expectErrorBox expects exactly
    // one since the log was created or last cleared.
    std::vector<juce::MessageBoxOptions> messageBoxes;
    // File choosers in the order asked; chooseInLatest finishes back() with a file, and an empty
    // juce::File stands for a cancelled chooser.
    std::vector<Chooser> choosers;
};

// Shows nothing and answers nothing; each request is appended to the shared log and waits there
// until a test calls its callback.
class RecordingDialogHost : public ombrel::PresetDialogHost
{
public:
    // The log is shared with the fixture, so its entries and callbacks outlive this host when the
    // editor that owns the host is closed.
    explicit RecordingDialogHost (std::shared_ptr<DialogLog> l) : log (std::move (l)) {}

    void showAlert (const ombrel::AlertDescription& alert, AlertCallback onClose) override
    {
        // The callback is moved into the log, which then holds the only copy the test can call.
        log->alerts.push_back ({ alert, std::move (onClose) });
    }
    void showMessageBox (const juce::MessageBoxOptions& options) override { log->messageBoxes.push_back (options); }
    void chooseFile (const ombrel::FileChooserDescription& chooser, FileCallback onChosen) override
    {
        log->choosers.push_back ({ chooser, std::move (onChosen) });
    }

private:
    std::shared_ptr<DialogLog> log;
};

// A button as "text|result|key".
std::vector<std::string> buttonsOf (const ombrel::AlertDescription& alert)
{
    // Each button is rendered as text, result and key joined by bars; a button with no key ends in
    // a bare bar, e.g. "Save to Bank|2|".
    std::vector<std::string> buttons;
    for (const auto& b : alert.buttons)
        buttons.push_back ((b.text + "|" + juce::String (b.result) + "|" + b.key.getTextDescription()).toStdString());
    return buttons;
}

// Bank entry names in their stored order, so comparisons also check where a merged entry landed.
std::vector<std::string> namesIn (const std::vector<Preset>& presets)
{
    std::vector<std::string> names;
    for (const auto& p : presets)
        names.push_back (p.name.toStdString());
    return names;
}

// The parent folder is created first so a bank can go into a fresh subfolder; a failing ASSERT
// here ends only this helper, not the calling test.
void writeBank (const juce::File& file, const std::vector<Preset>& presets)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (ombrel::savePresetBank (presets, file));
}

// Writes arbitrary text, used for files that are not presets or banks, such as broken XML or
// notes.
void writeText (const juce::File& file, const juce::String& text)
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (text));
}

// The text expected whenever a chosen bank file cannot be read as a bank with entries.
const juce::String unreadableBankMessage = "The selected preset bank could not be imported.\n\n"
                                           "The file may be invalid, empty, or not in Ombrel preset bank format.";
// The first part of the text expected when a bank was read but none of its entries could be
// stored; a reason may follow after a blank line.
const juce::String nothingImportedMessage = "The preset bank was read, but no presets could be imported.";

// The full path in double quotes, the form the error messages are expected to use.
juce::String quoted (const juce::File& file)
{
    return file.getFullPathName().quoted();
}

// A file where the user-preset folder should be: nothing can be written into it.
void putAFileWhereTheFolderIs()
{
    // The folder is removed and a text file is written at its path, so any later write into the
    // user-preset folder fails with "is a file, not a folder".
    const auto path = ombrel::getPresetsFolder();
    ASSERT_TRUE (path.deleteRecursively());
    writeText (path, "not a folder");
}
} // namespace

// Preset-browser tests that run the dialog flows against the recording host and inspect the log,
// the folder and the processor.
class PresetDialogs : public PresetBrowserTest
{
protected:
    // Opens the editor with the recording host in place of the windows.
    OmbrelAudioProcessorEditor& openWithRecorder()
    {
        auto& e = openEditor();
        // The recorder replaces the editor's host only after the editor is open, so every dialog
        // asked for from here on lands in log.
        A::presetDialogs (e) = std::make_unique<RecordingDialogHost> (log);
        return e;
    }

    // For a case of its own: a new editor and log, and an empty user-preset folder
    // where anything (a file, say) stood before.
    OmbrelAudioProcessorEditor& reopenWithAnEmptyFolder()
    {
        // The old editor is closed before the log is swapped, so its host keeps writing into the
        // old log and nothing from the previous case shows in the new one.
        closeEditor();
        log = std::make_shared<DialogLog>();
        // deleteRecursively removes the path whether a folder or a plain file stands there.
        EXPECT_TRUE (folder().deleteRecursively());
        return openWithRecorder();
    }

    // Closes the latest alert with a button's result and the fields' texts.
    void answer (int result, const juce::String& name = {}, const juce::String& category = "User")
    {
        // Fails the step instead of reading back() of an empty vector.
        ASSERT_FALSE (log->alerts.empty());
        // The close result goes with a map of field name to text, keyed by the save dialog's field
        // names; for a question without fields the texts are passed all the same.
        log->alerts.back().onClose ({ result, { { "presetName", name }, { "presetCategory", category } } });
        // Lets whatever the answer posted asynchronously, such as the selector's notification, run
        // before the caller checks.
        pumpMessages();
    }

    // Finishes the latest file chooser with a file (the empty file: cancelled).
    void chooseInLatest (const juce::File& file)
    {
        ASSERT_FALSE (log->choosers.empty());
        log->choosers.back().onChosen (file);
        pumpMessages();
    }

    void savePreset (OmbrelAudioProcessorEditor& e, const juce::String& name, const juce::String& category = "User")
    {
        // Result 1 is the "Save Preset" button; if an overwrite question follows, it stays open in
        // the log for the caller to answer.
        A::saveButton (e).onClick();
        answer (1, name, category);
    }

    void expectInitIsCurrent (OmbrelAudioProcessorEditor& e)
    {
        EXPECT_EQ (processor->getCurrentPresetName(), "Init");
        EXPECT_TRUE (processor->isCurrentPresetFactory());
        // 1000 is the selector id the tests expect for Init, the first factory preset; user
        // entries start at 2000, as userIdOf computes.
        EXPECT_EQ (A::presetBox (e).getSelectedId(), 1000);
        // A factory preset current keeps the delete button disabled.
        EXPECT_FALSE (A::deleteButton (e).isEnabled());
    }

    void expectUserPresetIsCurrent (OmbrelAudioProcessorEditor& e, const juce::String& name)
    {
        EXPECT_EQ (processor->getCurrentPresetName(), name);
        EXPECT_FALSE (processor->isCurrentPresetFactory());
        EXPECT_EQ (A::presetBox (e).getSelectedId(), userIdOf (name));
        // Makes sure the name is in the user list at all, as userIdOf gives -1 when it is not.
        EXPECT_GE (userIdOf (name), 2000);
        EXPECT_TRUE (A::deleteButton (e).isEnabled());
    }

    // The only message box shown since the log was new: a warning with one "OK".
    void expectErrorBox (const juce::String& title, const juce::String& message)
    {
        // Exactly one box, so a case that showed two, or none, fails here.
        ASSERT_EQ (log->messageBoxes.size(), 1u);
        const auto& box = log->messageBoxes[0];
        EXPECT_EQ (box.getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box.getTitle(), title);
        EXPECT_EQ (box.getMessage(), message);
        ASSERT_EQ (box.getNumButtons(), 1);
        EXPECT_EQ (box.getButtonText (0), "OK");
        // The box is expected not to be attached to the editor component.
        EXPECT_EQ (box.getAssociatedComponent(), nullptr);
    }

    void expectBankErrorBox (const juce::String& message) { expectErrorBox ("Preset Bank Error", message); }

    // Shared with the host, so a test can still call callbacks after the editor is gone.
    std::shared_ptr<DialogLog> log = std::make_shared<DialogLog>();
};

TEST_F (PresetDialogs, SaveDialogAsksForNameAndCategory)
{
    auto& e = openWithRecorder();
    A::saveButton (e).onClick();

    // Pressing save opens exactly one alert and no chooser until a button is chosen.
    ASSERT_EQ (log->alerts.size(), 1u);
    const auto& d = log->alerts[0].description;
    EXPECT_EQ (d.title, "Save User Preset / Save to Bank");
    EXPECT_EQ (d.message,
               "Enter preset name and category, then save it either as a single preset or into a preset bank.");
    EXPECT_EQ (d.icon, juce::MessageBoxIconType::NoIcon);

    ASSERT_EQ (d.textFields.size(), 1u);
    EXPECT_EQ (d.textFields[0].name, "presetName");
    EXPECT_EQ (d.textFields[0].label, "Name:");
    EXPECT_EQ (d.textFields[0].text, "");

    ASSERT_EQ (d.choiceFields.size(), 1u);
    EXPECT_EQ (d.choiceFields[0].name, "presetCategory");
    EXPECT_EQ (d.choiceFields[0].label, "Category:");
    // Category ids run 1 to 9 and then 11, with no 10; the dialog returns the chosen id's text as
    // the category.
    const std::vector<std::pair<int, juce::String>> categories { { 1, "Bass" },  { 2, "Lead" },
                                                                 { 3, "Pad" },   { 4, "Pluck" },
                                                                 { 5, "Keys" },  { 6, "Percussive" },
                                                                 { 7, "FX / Atmosphere" },
                                                                 { 8, "Drone / Ambient" },
                                                                 { 9, "Experimental" },
                                                                 { 11, "User" } };
    EXPECT_EQ (d.choiceFields[0].items, categories);
    // Id 11, "User", is preselected.
    EXPECT_EQ (d.choiceFields[0].selectedId, 11);

    // Return triggers "Save Preset", Escape triggers "Cancel", and "Save to Bank" has no key.
    EXPECT_EQ (buttonsOf (d), (std::vector<std::string> { "Save Preset|1|return", "Save to Bank|2|", "Cancel|0|escape" }));
}

// The name and category are stored trimmed (a blank category as "User"), the file
// follows the file-name rule, and the saved preset becomes current and stays current
// after the selector's follow-up, also under the name of a factory preset.
TEST_F (PresetDialogs, SavePresetStoresTheTrimmedNameAndMakesItCurrent)
{
    // The name and category as typed, the file name the save must write, and the name and category
    // stored in it.
    struct Case
    {
        const char* typedName;
        const char* category;
        const char* fileName;
        const char* name;
        const char* storedCategory;
    };
    // Slash, colon and question mark each become an underscore in the file name while the stored
    // name keeps them, so "A/B: C?" is written to "A_B_ C_.xml"; control characters are dropped
    // from name and category, so "\x01Lead\x1f 2\x02" becomes "Lead 2".
    const Case cases[] = {
        { "  Warm Pad  ", "Pad", "Warm Pad.xml", "Warm Pad", "Pad" },
        { "A/B: C?", " Keys ", "A_B_ C_.xml", "A/B: C?", "Keys" },
        { "Sub Anchor", "  ", "Sub Anchor.xml", "Sub Anchor", "User" },
        { "\x01Lead\x1f 2\x02", " Keys\x1e", "Lead 2.xml", "Lead 2", "Keys" },
    };

    auto& e = openWithRecorder();
    // Raised by 0.1 before each save (0.4, 0.5, 0.6, 0.7), so every saved sound differs from the
    // one before.
    float gain = 0.3f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typedName);
        processor->setGain (gain += 0.1f);
        const auto sound = processor->captureCurrentSettings();

        savePreset (e, c.typedName, c.category);

        const auto stored = readPreset (folder().getChildFile (c.fileName));
        EXPECT_EQ (stored.name, c.name);
        EXPECT_EQ (stored.category, c.storedCategory);
        EXPECT_TRUE (sameSound (stored, sound));
        expectUserPresetIsCurrent (e, c.name);
        // After a user save no factory index is current.
        EXPECT_EQ (processor->getCurrentPresetIndex(), -1);
        EXPECT_TRUE (sameSound (processor->captureCurrentSettings(), sound));
    }
    // One alert per case means no overwrite question was asked, as every file name was new.
    EXPECT_EQ (log->alerts.size(), std::size (cases)); // no question was asked
    EXPECT_TRUE (log->messageBoxes.empty());
}

TEST_F (PresetDialogs, EmptyNamesAndCancelSaveNothing)
{
    // Results 1 and 2 with a name that is blank or only control characters, 0 (Cancel) and 3 (no
    // button has it) with a valid name; none of these may write or open a chooser.
    const std::pair<int, const char*> cases[] = { { 1, "   " }, { 2, "" },     { 2, " \t " },     { 0, "Kept" },
                                                  { 3, "Kept" }, { 1, "\x01" }, { 2, " \x1f\x02 " } };

    auto& e = openWithRecorder();
    for (const auto& [result, name] : cases)
    {
        SCOPED_TRACE (name);
        A::saveButton (e).onClick();
        answer (result, name);
    }

    EXPECT_EQ (log->alerts.size(), std::size (cases));
    EXPECT_TRUE (log->choosers.empty());
    EXPECT_TRUE (folderFiles().empty());
    // Nothing changed: Init stays current and deletion stays off.
    expectInitIsCurrent (e);
}

// Saving onto an existing file asks first; "Cancel" keeps the file, "Overwrite" writes
// the sound of the moment of the answer. A name that only shares the file name asks too.
TEST_F (PresetDialogs, OverwriteIsAskedAndHonoured)
{
    writeUserPreset ("Lead 1.xml", makePreset ("Lead 1", "Lead", 500.0f));
    writeUserPreset ("A_B.xml", makePreset ("A_B", "Lead", 600.0f));
    // The processor reads the folder again so the written files count as existing before the
    // editor opens.
    processor->rescanUserPresets();
    auto& e = openWithRecorder();

    processor->setCutoff (3000.0f);
    // " Lead 1 " trims to "Lead 1", whose file exists, so the save asks before writing.
    savePreset (e, " Lead 1 ", "Pad");
    ASSERT_EQ (log->alerts.size(), 2u);
    const auto& question = log->alerts[1].description;
    EXPECT_EQ (question.title, "Overwrite Preset");
    EXPECT_EQ (question.message, "A preset with this name already exists. Overwrite?");
    EXPECT_EQ (question.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (question.textFields.empty() && question.choiceFields.empty());
    EXPECT_EQ (buttonsOf (question), (std::vector<std::string> { "Overwrite|1|", "Cancel|0|" }));

    // Cancel: the file keeps cutoff 500 and Init stays current.
    answer (0);
    EXPECT_EQ (readPreset (folder().getChildFile ("Lead 1.xml")).cutoff, 500.0f);
    expectInitIsCurrent (e);

    savePreset (e, "Lead 1", "Pad");
    ASSERT_EQ (log->alerts.size(), 4u);
    // The sound changes while the question is open; the file then gets 4000, the sound at the
    // moment of the answer, not the 3000 of the save press.
    processor->setCutoff (4000.0f);
    answer (1);
    const auto stored = readPreset (folder().getChildFile ("Lead 1.xml"));
    EXPECT_EQ (stored.cutoff, 4000.0f);
    EXPECT_EQ (stored.category, "Pad");
    expectUserPresetIsCurrent (e, "Lead 1");

    EXPECT_TRUE (log->messageBoxes.empty());

    // "A/B" maps to the file "A_B.xml", which holds the preset "A_B", so the question comes though
    // the names differ; this and the next question are left unanswered and a new save opens on
    // top.
    savePreset (e, "A/B");
    ASSERT_EQ (log->alerts.size(), 6u);
    EXPECT_EQ (log->alerts[5].description.title, "Overwrite Preset");

    // The question is about the file the save writes: the name as cleaned.
    savePreset (e, "Lead\x01 1");
    // "Lead\x01 1" cleans to "Lead 1", whose file exists, so the question comes again.
    ASSERT_EQ (log->alerts.size(), 8u);
    EXPECT_EQ (log->alerts[7].description.title, "Overwrite Preset");
}

// "Save to Bank" stores the sound of the moment its button was pressed into the chosen
// bank file: a new bank, or merged into the bank there (an entry of the same name,
// letter case aside, is replaced in place). The bank extension is put on a file that
// lacks it; a file under the rewritten name is replaced only when it is a bank, and
// the user is told when it is not.
TEST_F (PresetDialogs, SaveToBankWritesOrMergesTheChosenBank)
{
    // An existing file for the case: a bank of the listed entry names, or, when text is set, a
    // plain file of that text.
    struct Existing
    {
        const char* file = nullptr;
        std::vector<const char*> entries; // a bank of these entries, or
        const char* text = nullptr;        // a file of this text
    };
    // What is chosen in the bank chooser, what stands in the folder beforehand, which file must
    // end up holding which entry names, and whether an error box is due.
    struct Case
    {
        const char* what;
        const char* chosen; // nullptr: cancelled
        Existing existing;
        const char* written; // nullptr: nothing written
        std::vector<std::string> entries;
        bool refused = false; // the file under the rewritten name is no bank: a message says so
    };
    // "Drums.old" is rewritten to "Drums.smpresetbank" and "Bank" gets the extension appended; a
    // file of text under the rewritten name is refused, while a chosen file of text under the
    // exact name is replaced.
    const Case cases[] = {
        { "new bank", "New.smpresetbank", {}, "New.smpresetbank", { "Lead 1" } },
        { "same name in another case replaced in place", "Mine.smpresetbank",
          { "Mine.smpresetbank", { "Pad A", "lead 1", "Bass" } }, "Mine.smpresetbank", { "Pad A", "Lead 1", "Bass" } },
        { "new name appended", "Mine.smpresetbank", { "Mine.smpresetbank", { "Pad A" } }, "Mine.smpresetbank",
          { "Pad A", "Lead 1" } },
        { "other extension replaced", "Drums.old", {}, "Drums.smpresetbank", { "Lead 1" } },
        { "extension appended", "Bank", {}, "Bank.smpresetbank", { "Lead 1" } },
        { "extension in capitals kept", "BANK.SMPRESETBANK", {}, "BANK.SMPRESETBANK", { "Lead 1" } },
        { "rewritten name merges into the bank there", "Drums.old", { "Drums.smpresetbank", { "X" } },
          "Drums.smpresetbank", { "X", "Lead 1" } },
        { "rewritten name never replaces a file that is not a bank", "Drums.old",
          { "Drums.smpresetbank", {}, "my notes" }, nullptr, {}, true },
        { "chosen file that is not a bank is replaced", "Junk.smpresetbank", { "Junk.smpresetbank", {}, "junk" },
          "Junk.smpresetbank", { "Lead 1" } },
        { "cancelled", nullptr, {}, nullptr, {} },
    };

    auto& e = openWithRecorder();
    // Every case gets its own folder (banks0, banks1, ...), so no case sees another's files.
    int row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto dir = home.getChildFile ("banks" + juce::String (row++));
        ASSERT_TRUE (dir.createDirectory());
        if (c.existing.file != nullptr)
        {
            std::vector<Preset> entries;
            for (const auto* name : c.existing.entries)
                entries.push_back (makePreset (name, "Pad", 250.0f));
            if (c.existing.text != nullptr)
                writeText (dir.getChildFile (c.existing.file), c.existing.text);
            else
                writeBank (dir.getChildFile (c.existing.file), entries);
        }

        // The sound when "Save to Bank" is pressed; the 2222 set before the chooser finishes must
        // not reach the bank.
        processor->setCutoff (1111.0f);
        // Cleared each case, so the error-box check sees only this case's box.
        log->messageBoxes.clear();
        const auto choosersBefore = log->choosers.size();
        A::saveButton (e).onClick();
        // Result 2 is "Save to Bank"; the padded name is stored trimmed as "Lead 1".
        answer (2, " Lead 1 ", "Lead");
        ASSERT_EQ (log->choosers.size(), choosersBefore + 1);
        processor->setCutoff (2222.0f);
        // A null chosen name becomes the empty juce::File, the cancelled chooser.
        chooseInLatest (c.chosen != nullptr ? dir.getChildFile (c.chosen) : juce::File());

        if (c.written != nullptr)
        {
            std::vector<Preset> bank;
            ASSERT_TRUE (ombrel::loadPresetBank (dir.getChildFile (c.written), bank));
            EXPECT_EQ (namesIn (bank), c.entries);
            for (const auto& p : bank)
            {
                if (p.name == "Lead 1")
                {
                    EXPECT_EQ (p.category, "Lead");
                    EXPECT_EQ (p.cutoff, 1111.0f); // the sound when the button was pressed
                }
            }
        }

        // Nothing else was written; the existing file is as it was unless it was the target.
        auto files = dir.findChildFiles (juce::File::findFiles, false, "*");
        // One file remains when a bank was written or one stood there before, zero otherwise; a
        // rewritten name never leaves a second file beside the chosen one.
        EXPECT_EQ (files.size(), (c.written != nullptr || c.existing.file != nullptr) ? 1 : 0);
        // A refused text file is left with its exact content.
        if (c.existing.text != nullptr && c.written == nullptr)
        {
            EXPECT_EQ (dir.getChildFile (c.existing.file).loadFileAsString(), c.existing.text);
        }

        if (c.refused)
        {
            // The message names the existing file under the rewritten name, not the chosen one.
            expectBankErrorBox ("The preset \"Lead 1\" could not be saved to the bank "
                                + quoted (dir.getChildFile (c.existing.file))
                                + ".\n\nThat file is not a preset bank, so it was left as it is.");
        }
        else
        {
            EXPECT_TRUE (log->messageBoxes.empty());
        }
    }

    // The bank save leaves the processor, the list and the folder alone.
    expectInitIsCurrent (e);
    // Bank saves write nothing into the user-preset folder.
    EXPECT_TRUE (folderFiles().empty());

    const auto& chooser = log->choosers[0].description;
    EXPECT_EQ (chooser.title, "Save preset to bank");
    // The chooser of the first case opens on "UserPresets.smpresetbank" inside the user-preset
    // folder.
    EXPECT_EQ (chooser.initialLocation, folder().getChildFile ("UserPresets.smpresetbank"));
    EXPECT_EQ (chooser.patterns, "*.smpresetbank");
    // Save mode with the toolkit's own overwrite warning on top of the dialog's checks.
    EXPECT_EQ (chooser.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting);
}

// A file without the bank extension is imported as one preset file, whatever its
// extension. What cannot be imported changes nothing; a file that holds no preset
// says so, while a cancelled chooser or a path that is gone or a folder shows nothing.
TEST_F (PresetDialogs, ImportOfASinglePresetFile)
{
    const auto source = home.getChildFile ("incoming");
    ASSERT_TRUE (source.createDirectory());
    // A ".txt" extension still counts as a single preset file, since only the bank extension
    // selects a bank import.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("Deep Bass", "Bass", 450.0f), source.getChildFile ("Deep Bass.txt")));
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("Other", "Lead", 550.0f), source.getChildFile ("o.xml")));
    // Truncated XML that cannot be parsed.
    writeText (source.getChildFile ("Broken.xml"), "<PRESET name=");

    auto& e = openWithRecorder();
    // Only the unreadable file gives a message box; a missing path, a folder and a cancel show
    // nothing, which is why a single box is expected after the loop.
    const std::pair<juce::File, const char*> failures[] = {
        { source.getChildFile ("Broken.xml"), "unreadable" },
        { source.getChildFile ("Missing.xml"), "missing" },
        { source, "a folder" },
        { juce::File(), "cancelled" },
    };
    for (const auto& [file, what] : failures)
    {
        SCOPED_TRACE (what);
        A::importButton (e).onClick();
        chooseInLatest (file);
        expectInitIsCurrent (e);
        EXPECT_TRUE (folderFiles().empty());
    }
    expectErrorBox ("Preset Import Error",
                    "The file " + quoted (source.getChildFile ("Broken.xml"))
                        + " could not be imported.\n\nIt is not a preset file that Ombrel can read.");
    // Cleared so the successful imports below can be checked to show no box.
    log->messageBoxes.clear();

    // The stored file name follows the name inside the record, not the source file's name: "o.xml"
    // is stored as "Other.xml".
    const std::pair<const char*, const char*> imports[] = { { "Deep Bass.txt", "Deep Bass" }, { "o.xml", "Other" } };
    for (const auto& [fileName, name] : imports)
    {
        SCOPED_TRACE (fileName);
        A::importButton (e).onClick();
        chooseInLatest (source.getChildFile (fileName));
        const auto stored = readPreset (folder().getChildFile (juce::String (name) + ".xml"));
        expectUserPresetIsCurrent (e, name);
        EXPECT_TRUE (sameSound (processor->captureCurrentSettings(), stored));
        // An imported preset leaves no factory index current, as a save does.
        EXPECT_EQ (processor->getCurrentPresetIndex(), -1);
    }
    EXPECT_TRUE (source.getChildFile ("Deep Bass.txt").existsAsFile()); // copied, not moved
    EXPECT_TRUE (log->messageBoxes.empty());

    const auto& chooser = log->choosers[0].description;
    EXPECT_EQ (chooser.title, "Import preset file or preset bank");
    // The import chooser starts in the user-preset folder itself.
    EXPECT_EQ (chooser.initialLocation, folder());
    EXPECT_EQ (chooser.patterns, "*.xml;*.smpresetbank");
    EXPECT_EQ (chooser.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
}

// Every entry of a bank is stored under the first free name formed from its own (or
// the bank's) name, with "User" for a blank category; no file of the folder is
// overwritten, and the first entry stored becomes current and sounds.
TEST_F (PresetDialogs, ImportOfABankStoresEveryEntryUnderAFreeName)
{
    // An existing "Bass" with cutoff 999 that the import must not overwrite.
    writeUserPreset ("Bass.xml", makePreset ("Bass", "Bass", 999.0f));
    processor->rescanUserPresets();
    // A factory preset is loaded so the index it sets can be checked after the import.
    processor->loadFactoryPreset (7);

    // The bank extension in capitals still selects a bank import.
    const auto bankFile = home.getChildFile ("Winter.SMPRESETBANK"); // the extension in any case
    // Traced: the blank first name takes the bank's stem "Winter"; the second, also blank, finds
    // "Winter" taken and gets "Winter (2)"; " Bass " trims to "Bass", taken by the existing file,
    // so "Bass (2)"; the last "Bass" gets "Bass (3)".
    writeBank (bankFile, { makePreset ("", "", 300.0f), makePreset ("  ", " Pad ", 400.0f),
                           makePreset (" Bass ", "  ", 500.0f), makePreset ("Bass", "Bass", 600.0f) });

    auto& e = openWithRecorder();
    A::importButton (e).onClick();
    chooseInLatest (bankFile);

    struct Stored
    {
        const char* file;
        const char* name;
        const char* category;
        float cutoff;
    };
    // A blank category is stored as "User", while " Pad " is stored as it stands.
    const Stored expected[] = {
        { "Winter.xml", "Winter", "User", 300.0f },
        { "Winter (2).xml", "Winter (2)", " Pad ", 400.0f },
        { "Bass (2).xml", "Bass (2)", "User", 500.0f },
        { "Bass (3).xml", "Bass (3)", "Bass", 600.0f },
        { "Bass.xml", "Bass", "Bass", 999.0f }, // untouched
    };
    for (const auto& s : expected)
    {
        SCOPED_TRACE (s.file);
        const auto stored = readPreset (folder().getChildFile (s.file));
        EXPECT_EQ (stored.name, s.name);
        EXPECT_EQ (stored.category, s.category);
        EXPECT_EQ (stored.cutoff, s.cutoff);
        EXPECT_FALSE (stored.isFactory);
    }
    // Five files: the four imported and the untouched "Bass.xml".
    EXPECT_EQ (folderFiles().size(), std::size (expected));

    expectUserPresetIsCurrent (e, "Winter");
    // The import applies the first stored entry's sound (cutoff 300) but leaves the factory index
    // at 7.
    EXPECT_EQ (processor->getCurrentPresetIndex(), 7);
    EXPECT_EQ (processor->getCutoff(), 300.0f);
    EXPECT_TRUE (log->messageBoxes.empty());

    // The same bank again: every entry goes to the next free name.
    A::importButton (e).onClick();
    // Second import traced: "Winter (3)", "Winter (4)", "Bass (4)", then "Bass (5)", so four more
    // files and "Winter (3)" current.
    chooseInLatest (bankFile);
    EXPECT_EQ (folderFiles().size(), std::size (expected) + 4);
    EXPECT_TRUE (folder().getChildFile ("Bass (5).xml").existsAsFile());
    expectUserPresetIsCurrent (e, "Winter (3)");
}

// An entry that cannot be written is skipped, and the user is told; the first one
// stored is applied.
TEST_F (PresetDialogs, BankImportSkipsEntriesThatCannotBeWritten)
{
    // A folder under X's file name makes writing "X.xml" fail; folderFiles lists it too, since it
    // finds folders as well as files.
    ASSERT_TRUE (folder().getChildFile ("X.xml").createDirectory()); // X's file cannot be written
    const auto bankFile = home.getChildFile ("Mixed.smpresetbank");
    writeBank (bankFile, { makePreset ("X", "Lead", 300.0f), makePreset ("Z", "Lead", 400.0f) });

    auto& e = openWithRecorder();
    A::importButton (e).onClick();
    chooseInLatest (bankFile);

    // X is skipped, so Z, the first entry stored, becomes current and sounds.
    expectUserPresetIsCurrent (e, "Z");
    EXPECT_EQ (processor->getCutoff(), 400.0f);
    EXPECT_EQ (folderFiles(), (std::vector<std::string> { "X.xml", "Z.xml" }));
    // The message counts the failures against the bank's entry count and names the path that
    // blocked the write.
    expectBankErrorBox ("1 of the 2 presets in the bank " + quoted (bankFile) + " could not be imported.\n\n"
                        + quoted (folder().getChildFile ("X.xml")) + " is a folder.");
}

// Names go into banks and into the folder cleaned of what a file cannot carry: a
// bank saved from the window reads back whole, and entries named after their bank
// file are listed, current and deletable.
TEST_F (PresetDialogs, BanksTakeAndGiveCleanedNames)
{
    const auto savedBank = home.getChildFile ("Mine.smpresetbank");
    writeBank (savedBank, { makePreset ("Keep", "Bass", 250.0f) });

    auto& e = openWithRecorder();
    A::saveButton (e).onClick();
    // Control characters are dropped: "Pad\x01 A\x1f" is stored as "Pad A" and "Pad\x02" as "Pad".
    answer (2, "Pad\x01 A\x1f", "Pad\x02");
    chooseInLatest (savedBank);

    std::vector<Preset> bank;
    ASSERT_TRUE (ombrel::loadPresetBank (savedBank, bank));
    // The existing entry stays first and the new one is appended.
    EXPECT_EQ (namesIn (bank), (std::vector<std::string> { "Keep", "Pad A" }));
    EXPECT_EQ (bank.back().category, "Pad");

    // The bank's stem cleans to "Winter", which names its blank-named entry.
    const auto importedBank = home.getChildFile ("Win\x01ter.smpresetbank");
    writeBank (importedBank, { makePreset ("", "", 300.0f), makePreset ("Named", "Lead", 400.0f) });
    A::importButton (e).onClick();
    chooseInLatest (importedBank);

    EXPECT_EQ (folderFiles(), (std::vector<std::string> { "Named.xml", "Winter.xml" }));
    expectUserPresetIsCurrent (e, "Winter");
    EXPECT_TRUE (log->messageBoxes.empty());

    // Deleting the imported "Winter" removes its file and makes Init current again, leaving
    // "Named".
    A::deleteButton (e).onClick();
    answer (1);
    EXPECT_EQ (folderFiles(), std::vector<std::string> { "Named.xml" });
    expectInitIsCurrent (e);
}

TEST_F (PresetDialogs, BankImportErrorsShowTheirMessageBox)
{
    // A bank file name, a function writing what the case needs (in the bank or the folder), and
    // the full message expected.
    struct Case
    {
        const char* what;
        const char* fileName;
        std::function<void (const juce::File&)> write;
        juce::String message;
    };
    // Contents that are not a bank with entries give the unreadable-bank text; a bank whose
    // entries all fail to be stored gives the nothing-imported text, with a reason when one can be
    // named.
    const Case cases[] = {
        { "not XML", "Broken.smpresetbank", [] (const juce::File& f) { writeText (f, "not a bank"); },
          unreadableBankMessage },
        { "a single preset file", "Single.smpresetbank",
          [] (const juce::File& f) { ASSERT_TRUE (ombrel::savePresetFile (makePreset ("S", "Pad", 300.0f), f)); },
          unreadableBankMessage },
        { "a bank without presets", "Empty.smpresetbank",
          [] (const juce::File& f) { writeText (f, "<PRESETBANK><OTHER/></PRESETBANK>"); }, unreadableBankMessage },
        { "no entry could be written", "Blocked.smpresetbank",
          [] (const juce::File& f)
          {
              // Runs after the reopen has emptied the folder, so the blocking folder survives into
              // the import.
              ASSERT_TRUE (folder().getChildFile ("X.xml").createDirectory());
              writeBank (f, { makePreset ("X", "Pad", 300.0f) });
          },
          nothingImportedMessage + "\n\n" + quoted (folder().getChildFile ("X.xml")) + " is a folder." },
        { "the preset folder is a file", "Any.smpresetbank",
          [] (const juce::File& f)
          {
              writeBank (f, { makePreset ("A", "Pad", 300.0f), makePreset ("B", "Pad", 400.0f) });
              // Replaces the user-preset folder with a file after the bank is written to HOME, so
              // every entry fails.
              putAFileWhereTheFolderIs();
          },
          nothingImportedMessage + "\n\n" + quoted (folder()) + " is a file, not a folder." },
        { "no name to store an entry under", " .smpresetbank",
          [] (const juce::File& f) { writeBank (f, { makePreset ("", "Pad", 300.0f), makePreset (" ", "", 400.0f) }); },
          nothingImportedMessage },
        { "a bank name that cleans to nothing", "\x01\x1f.smpresetbank",
          [] (const juce::File& f) { writeBank (f, { makePreset ("", "Pad", 300.0f) }); }, nothingImportedMessage },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh editor, log and empty folder per case, so exactly this case's box is seen and a
        // file left at the folder path by an earlier case is gone.
        auto& e = reopenWithAnEmptyFolder();
        const auto bankFile = home.getChildFile (c.fileName);
        c.write (bankFile);
        // May hold a blocking folder the case made; the import must add nothing to it.
        const auto filesBefore = folderFiles();

        A::importButton (e).onClick();
        chooseInLatest (bankFile);

        expectBankErrorBox (c.message);
        expectInitIsCurrent (e);
        EXPECT_EQ (folderFiles(), filesBefore);
    }
}

// A save, an overwrite, a bank save or an import that cannot write its file tells the
// user what failed and, where it can be seen, why; the processor, the list and every
// file stay as they were.
TEST_F (PresetDialogs, FailedWritesSayWhatFailedAndWhy)
{
    // Sources for the failing cases: a preset to import, a text file used as a parent folder, and
    // a folder carrying the bank extension.
    const auto incoming = home.getChildFile ("Incoming.xml");
    const auto notAFolder = home.getChildFile ("notes.txt");
    const auto aFolder = home.getChildFile ("Folder.smpresetbank");
    writeText (notAFolder, "my notes");
    ASSERT_TRUE (aFolder.createDirectory());
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("Incoming", "Lead", 450.0f), incoming));

    // Builds each case's action with its name bound; the returned lambda also needs this for
    // savePreset.
    const auto saveAs = [this] (const char* name)
    {
        return [this, name] (OmbrelAudioProcessorEditor& e) { savePreset (e, name); };
    };
    // A full bank save: open, answer "Save to Bank" with "Warm Pad", then pick the given file.
    const auto saveToBank = [this] (juce::File file)
    {
        return [this, file] (OmbrelAudioProcessorEditor& e)
        {
            A::saveButton (e).onClick();
            answer (2, "Warm Pad");
            chooseInLatest (file);
        };
    };
    // The first part of every bank-save error, naming the preset and the chosen bank.
    const auto savedToBank = [] (const juce::File& bank)
    { return "The preset \"Warm Pad\" could not be saved to the bank " + quoted (bank) + "."; };

    struct Case
    {
        const char* what;
        std::function<void()> breakSomething;
        std::function<void (OmbrelAudioProcessorEditor&)> act;
        const char* title;
        juce::String message;
    };
    // The two middle cases need nothing broken, since their chosen paths already make the write
    // impossible.
    const Case cases[] = {
        { "save into a preset folder that is a file", putAFileWhereTheFolderIs, saveAs ("Warm Pad"),
          "Preset Save Error",
          "The preset \"Warm Pad\" could not be saved.\n\n" + quoted (folder()) + " is a file, not a folder." },
        { "save where a folder has the preset's file name",
          [] { ASSERT_TRUE (folder().getChildFile ("Warm Pad.xml").createDirectory()); }, saveAs ("  Warm Pad "),
          "Preset Save Error",
          "The preset \"Warm Pad\" could not be saved.\n\n" + quoted (folder().getChildFile ("Warm Pad.xml"))
              + " is a folder." },
        { "bank save into a folder that is a file", {}, saveToBank (notAFolder.getChildFile ("Bank.smpresetbank")),
          "Preset Bank Error",
          savedToBank (notAFolder.getChildFile ("Bank.smpresetbank")) + "\n\n" + quoted (notAFolder)
              + " is a file, not a folder." },
        { "bank save onto a folder", {}, saveToBank (aFolder), "Preset Bank Error",
          savedToBank (aFolder) + "\n\n" + quoted (aFolder) + " is a folder." },
        { "import into a preset folder that is a file", putAFileWhereTheFolderIs,
          [this, incoming] (OmbrelAudioProcessorEditor& e)
          {
              A::importButton (e).onClick();
              chooseInLatest (incoming);
          },
          "Preset Import Error",
          "The file " + quoted (incoming) + " could not be imported.\n\n" + quoted (folder())
              + " is a file, not a folder." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenWithAnEmptyFolder();
        // An empty std::function means there is nothing to break for that case.
        if (c.breakSomething)
            c.breakSomething();
        const auto filesBefore = folderFiles();

        c.act (e);

        expectErrorBox (c.title, c.message);
        expectInitIsCurrent (e);
        // No user preset was added to the list by a failed write.
        EXPECT_TRUE (processor->getUserPresets().empty());
        EXPECT_EQ (folderFiles(), filesBefore);
    }
    // The text file used as a parent folder keeps its content.
    EXPECT_EQ (notAFolder.loadFileAsString(), "my notes");
    // Nothing was written into the folder carrying the bank extension.
    EXPECT_EQ (aFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// A write that fails for a reason that cannot be seen from outside (here the process
// may write no more than a few bytes to a file, as on a full disk) still tells the user
// what failed, and the file that was there stays whole.
TEST_F (PresetDialogs, FailedWritesWithoutAVisibleReasonStillSaySo)
{
    writeUserPreset ("Warm Pad.xml", makePreset ("Warm Pad", "Pad", 500.0f));
    const auto bankFile = home.getChildFile ("Mine.smpresetbank");
    writeBank (bankFile, { makePreset ("Keep", "Bass", 250.0f) });
    // The processor lists the written file, so the save below meets the overwrite question.
    processor->rescanUserPresets();
    auto& e = openWithRecorder();
    processor->setCutoff (3000.0f);

    {
        // The limit holds only within this block; it is lifted before the checks below read the
        // files back.
        const FileSizeLimit limit (100);
        savePreset (e, "Warm Pad");
        // Result 1 on the overwrite question, the write that fails under the limit.
        answer (1); // overwrite
    }
    expectErrorBox ("Preset Save Error", "The preset \"Warm Pad\" could not be saved.");
    // The file that was there keeps its old cutoff of 500.
    EXPECT_EQ (readPreset (folder().getChildFile ("Warm Pad.xml")).cutoff, 500.0f);
    EXPECT_EQ (folderFiles(), std::vector<std::string> { "Warm Pad.xml" });

    // Cleared so the bank error is the only box checked next.
    log->messageBoxes.clear();
    {
        const FileSizeLimit limit (100);
        A::saveButton (e).onClick();
        answer (2, "Lead 1");
        chooseInLatest (bankFile);
    }
    expectBankErrorBox ("The preset \"Lead 1\" could not be saved to the bank " + quoted (bankFile) + ".");
    std::vector<Preset> bank;
    ASSERT_TRUE (ombrel::loadPresetBank (bankFile, bank));
    EXPECT_EQ (namesIn (bank), std::vector<std::string> { "Keep" });
    // HOME holds only the bank file: no partial or temporary file was left beside it.
    EXPECT_EQ (home.findChildFiles (juce::File::findFiles, false, "*").size(), 1); // no temporary file left

    expectInitIsCurrent (e);
}

TEST_F (PresetDialogs, DeleteAsksAndDeletesTheCurrentUserPreset)
{
    writeUserPreset ("Alpha.xml", makePreset ("Alpha", "User", 300.0f));
    writeUserPreset ("Beta.xml", makePreset ("Beta", "User", 400.0f));
    processor->rescanUserPresets();
    auto& e = openWithRecorder();

    // Init, a factory preset, is current, so the click asks nothing.
    A::deleteButton (e).onClick(); // a factory preset is current: no question
    EXPECT_TRUE (log->alerts.empty());

    // Makes Alpha current through the selector, as a user pick would.
    choose (e, userIdOf ("Alpha"));
    EXPECT_TRUE (A::deleteButton (e).isEnabled());
    A::deleteButton (e).onClick();
    ASSERT_EQ (log->alerts.size(), 1u);
    const auto& question = log->alerts[0].description;
    EXPECT_EQ (question.title, "Delete User Preset");
    EXPECT_EQ (question.message, "Delete the currently selected user preset?");
    EXPECT_EQ (question.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (buttonsOf (question), (std::vector<std::string> { "Delete|1|return", "Cancel|0|escape" }));

    // Cancel keeps the file and Alpha current.
    answer (0);
    EXPECT_TRUE (folder().getChildFile ("Alpha.xml").existsAsFile());
    EXPECT_EQ (processor->getCurrentPresetName(), "Alpha");

    A::deleteButton (e).onClick();
    answer (1);
    EXPECT_FALSE (folder().getChildFile ("Alpha.xml").existsAsFile());
    expectInitIsCurrent (e);
    // After a delete the first factory preset becomes current.
    EXPECT_EQ (processor->getCurrentPresetIndex(), 0);
    // Compared with that preset's applied form, since applying it clamps its values to their
    // ranges.
    EXPECT_TRUE (sameSound (processor->captureCurrentSettings(), appliedForm (processor->getFactoryPresets()[0])));
    EXPECT_EQ (userIdOf ("Alpha"), -1);

    // The file already gone: nothing changes.
    choose (e, userIdOf ("Beta"));
    // The file is removed outside the processor, so the answered delete finds nothing to delete
    // and Beta stays current and deletable.
    ASSERT_TRUE (folder().getChildFile ("Beta.xml").deleteFile());
    A::deleteButton (e).onClick();
    answer (1);
    EXPECT_EQ (processor->getCurrentPresetName(), "Beta");
    EXPECT_FALSE (processor->isCurrentPresetFactory());
    EXPECT_TRUE (A::deleteButton (e).isEnabled());
}

//==============================================================================
// A dialog answered after its editor was destroyed (the host closed the window while it
// was open) must neither crash nor write anything.
TEST_F (PresetDialogs, DialogsFinishedAfterTheEditorIsGoneDoNothing)
{
    const auto source = home.getChildFile ("incoming");
    ASSERT_TRUE (source.createDirectory());
    // The source for the late import, outside the user-preset folder.
    ASSERT_TRUE (ombrel::savePresetFile (makePreset ("Late Import", "Lead", 450.0f), source.getChildFile ("Late.xml")));
    // The only file the folder may hold after every case, with its cutoff of 500.
    writeUserPreset ("Taken.xml", makePreset ("Taken", "Lead", 500.0f));
    // A bank path that no case may create.
    const auto bankFile = home.getChildFile ("Late.smpresetbank");

    struct Case
    {
        const char* what;
        std::function<void (OmbrelAudioProcessorEditor&)> open; // leaves the dialog open
        std::function<void (DialogLog&)> finish;
    };
    // Builds finish functions that call the latest alert's callback straight through the log, as
    // no editor exists by then.
    auto answerLatest = [] (int result, const char* name)
    {
        return [result, name] (DialogLog& l)
        { l.alerts.back().onClose ({ result, { { "presetName", name }, { "presetCategory", "Pad" } } }); };
    };
    // Each open step leaves exactly one dialog waiting; the finish step answers it after the
    // editor is closed.
    const Case cases[] = {
        { "save dialog, Save Preset", [] (auto& e) { A::saveButton (e).onClick(); }, answerLatest (1, "Late") },
        { "save dialog, Save to Bank", [] (auto& e) { A::saveButton (e).onClick(); }, answerLatest (2, "Late") },
        { "overwrite question",
          [this] (auto& e)
          {
              A::saveButton (e).onClick();
              answer (1, "Taken");
          },
          answerLatest (1, "") },
        { "bank chooser",
          [this] (auto& e)
          {
              A::saveButton (e).onClick();
              answer (2, "Late");
          },
          [bankFile] (DialogLog& l) { l.choosers.back().onChosen (bankFile); } },
        { "import chooser", [] (auto& e) { A::importButton (e).onClick(); },
          [source] (DialogLog& l) { l.choosers.back().onChosen (source.getChildFile ("Late.xml")); } },
        { "delete question",
          [this] (auto& e)
          {
              // Makes a record named "Taken" current so the delete question can open.
              processor->applyPreset (makePreset ("Taken", "Lead", 500.0f));
              A::deleteButton (e).onClick();
          },
          answerLatest (1, "") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from factory preset 3, so the current name has a known value before and
        // after.
        processor->loadFactoryPreset (3);
        // A fresh log per case, so the counts below belong to this case only.
        log = std::make_shared<DialogLog>();
        auto& e = openWithRecorder();
        c.open (e);
        const auto alertsOpen = log->alerts.size(), choosersOpen = log->choosers.size();
        ASSERT_GT (alertsOpen + choosersOpen, 0u);
        const auto current = processor->getCurrentPresetName();

        // The editor goes first; only then is the dialog answered through the log.
        closeEditor();
        c.finish (*log);
        pumpMessages();

        // The late answer opened no further alert or chooser.
        EXPECT_EQ (log->alerts.size(), alertsOpen); // nothing new was opened
        EXPECT_EQ (log->choosers.size(), choosersOpen);
        EXPECT_EQ (folderFiles(), std::vector<std::string> { "Taken.xml" });
        EXPECT_EQ (readPreset (folder().getChildFile ("Taken.xml")).cutoff, 500.0f);
        EXPECT_FALSE (bankFile.exists());
        EXPECT_EQ (processor->getCurrentPresetName(), current);
    }
}

//==============================================================================
// A few flows through the toolkit's real alert windows (these need an X display).
namespace
{
// The toolkit's windows, with a file chooser that answers at once.
class AnsweringChooserHost : public ombrel::JucePresetDialogHost
{
public:
    // Uses the toolkit's alerts and message boxes but answers every chooser at once, inside
    // chooseFile, with the fixed file.
    explicit AnsweringChooserHost (juce::File f) : answer (std::move (f)) {}
    void chooseFile (const ombrel::FileChooserDescription&, FileCallback onChosen) override { onChosen (answer); }

private:
    juce::File answer;
};

// Searches only the window's direct children for a text button with exactly that text; nullptr
// when there is none.
juce::TextButton* buttonNamed (juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// A button as "text|result|shortcuts" (r: Return, e: Escape).
std::vector<std::string> buttonsOf (juce::AlertWindow& window, std::initializer_list<const char*> texts)
{
    std::vector<std::string> buttons;
    for (const auto* text : texts)
    {
        auto* b = buttonNamed (window, text);
        if (b == nullptr)
        {
            // A missing button shows in the compared list as "<text> missing" instead of ending
            // the helper.
            buttons.push_back (std::string (text) + " missing");
            continue;
        }
        std::string keys;
        if (b->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)))
            keys += "r";
        if (b->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)))
            keys += "e";
        // The test expects the button's command ID to equal the result the dialog description gave
        // it.
        buttons.push_back (std::string (text) + "|" + std::to_string (b->getCommandID()) + "|" + keys);
    }
    return buttons;
}

int openModalCount()
{
    // How many components the toolkit currently runs modally.
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}
} // namespace

class PresetDialogWindows : public PresetBrowserTest
{
protected:
    void SetUp() override
    {
        // The parent's setup runs first so its teardown stays paired even when the test is
        // skipped.
        PresetBrowserTest::SetUp();
        // Without a DISPLAY no window can open, so the test is skipped.
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        ignoreXErrors(); // a bare X server has no window manager
    }

    std::vector<juce::AlertWindow*> openAlerts (OmbrelAudioProcessorEditor& e)
    {
        // When the editor's host is not a JucePresetDialogHost, no open alerts are reported.
        auto* host = dynamic_cast<ombrel::JucePresetDialogHost*> (A::presetDialogs (e).get());
        return host != nullptr ? host->getOpenAlerts() : std::vector<juce::AlertWindow*> {};
    }

    juce::AlertWindow* latestAlert (OmbrelAudioProcessorEditor& e)
    {
        const auto alerts = openAlerts (e);
        return alerts.empty() ? nullptr : alerts.back();
    }

    static void click (juce::AlertWindow& window, const juce::String& text)
    {
        auto* button = buttonNamed (window, text);
        ASSERT_NE (button, nullptr) << text;
        // triggerClick delivers the click asynchronously, so the pump is what runs the button's
        // action.
        button->triggerClick();
        pumpMessages();
    }

    // Opens the save dialog and fills it in.
    juce::AlertWindow* fillSaveDialog (OmbrelAudioProcessorEditor& e, const juce::String& name, int categoryId)
    {
        A::saveButton (e).onClick();
        auto* dialog = latestAlert (e);
        // With no alert opened, the dialog is returned as nullptr and left unfilled, for the
        // caller to check.
        if (dialog != nullptr)
        {
            dialog->getTextEditor ("presetName")->setText (name);
            dialog->getComboBoxComponent ("presetCategory")->setSelectedId (categoryId);
        }
        return dialog;
    }
};

TEST_F (PresetDialogWindows, SaveAndOverwriteThroughTheRealWindows)
{
    // Opened without the recorder, so the editor's own host shows real windows.
    auto& e = openEditor();
    A::saveButton (e).onClick();

    auto* dialog = latestAlert (e);
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isCurrentlyModal());
    EXPECT_EQ (dialog->getName(), "Save User Preset / Save to Bank");
    EXPECT_EQ (dialog->getDescription(), "Save User Preset / Save to Bank. Enter preset name and category, then save "
                                         "it either as a single preset or into a preset bank.");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    ASSERT_NE (dialog->getTextEditor ("presetName"), nullptr);
    EXPECT_EQ (dialog->getTextEditorContents ("presetName"), "");
    auto* categories = dialog->getComboBoxComponent ("presetCategory");
    ASSERT_NE (categories, nullptr);
    // Ten categories; the tenth, at index 9, has id 11 and shows "User" as the preselected text.
    EXPECT_EQ (categories->getNumItems(), 10);
    EXPECT_EQ (categories->getItemId (9), 11);
    EXPECT_EQ (categories->getText(), "User");
    EXPECT_EQ (dialog->getNumButtons(), 3);
    EXPECT_EQ (buttonsOf (*dialog, { "Save Preset", "Save to Bank", "Cancel" }),
               (std::vector<std::string> { "Save Preset|1|r", "Save to Bank|2|", "Cancel|0|e" }));

    dialog->getTextEditor ("presetName")->setText ("  Real Pad  ");
    // Id 5 is "Keys", which the file must store.
    categories->setSelectedId (5); // "Keys"
    click (*dialog, "Save Preset");

    // Saving a new name closes the dialog without asking anything more.
    EXPECT_TRUE (openAlerts (e).empty());
    EXPECT_EQ (readPreset (folder().getChildFile ("Real Pad.xml")).category, "Keys");
    EXPECT_EQ (processor->getCurrentPresetName(), "Real Pad");

    // A new sound, then the same name with category 3, "Pad", so the overwrite question appears
    // and the file must change in both.
    processor->setCutoff (4321.0f);
    dialog = fillSaveDialog (e, "Real Pad", 3);
    ASSERT_NE (dialog, nullptr);
    click (*dialog, "Save Preset");

    auto* question = latestAlert (e);
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getName(), "Overwrite Preset");
    EXPECT_EQ (question->getDescription(), "Overwrite Preset. A preset with this name already exists. Overwrite?");
    EXPECT_EQ (question->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (buttonsOf (*question, { "Overwrite", "Cancel" }),
               (std::vector<std::string> { "Overwrite|1|", "Cancel|0|" }));
    click (*question, "Overwrite");

    EXPECT_TRUE (openAlerts (e).empty());
    const auto stored = readPreset (folder().getChildFile ("Real Pad.xml"));
    EXPECT_EQ (stored.cutoff, 4321.0f);
    EXPECT_EQ (stored.category, "Pad");
}

TEST_F (PresetDialogWindows, BankErrorInARealMessageBox)
{
    const auto bankFile = home.getChildFile ("Broken.smpresetbank");
    writeText (bankFile, "not a bank");
    auto& e = openEditor();
    // The chooser answers at once with the broken bank, so the import goes straight to the error
    // box.
    A::presetDialogs (e) = std::make_unique<AnsweringChooserHost> (bankFile);

    A::importButton (e).onClick();
    auto* box = latestAlert (e);
    ASSERT_NE (box, nullptr);
    // The error box is open as a modal window after the import click returns.
    EXPECT_TRUE (box->isCurrentlyModal());
    EXPECT_EQ (box->getName(), "Preset Bank Error");
    EXPECT_EQ (box->getDescription(), "Preset Bank Error. " + unreadableBankMessage);
    EXPECT_EQ (box->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (box->getNumButtons(), 1);
    click (*box, "OK");
    EXPECT_TRUE (openAlerts (e).empty());
}

// Closing the editor closes whatever dialog it has open; nothing runs or is written
// afterwards.
TEST_F (PresetDialogWindows, OpenDialogsCloseWithTheEditor)
{
    writeUserPreset ("Taken.xml", makePreset ("Taken", "Lead", 500.0f));
    // "Taken" must be listed so the overwrite and delete cases can reach their questions.
    processor->rescanUserPresets();
    const auto brokenBank = home.getChildFile ("Broken.smpresetbank");
    writeText (brokenBank, "not a bank");

    struct Case
    {
        const char* what;
        std::function<void (OmbrelAudioProcessorEditor&)> open;
        // Whether the opened dialog is expected to be the one modal component.
        bool modal = true;
    };
    const Case cases[] = {
        { "save dialog", [this] (auto& e) { fillSaveDialog (e, "Late", 1); } },
        { "overwrite question",
          [this] (auto& e)
          {
              if (auto* dialog = fillSaveDialog (e, "Taken", 1))
                  click (*dialog, "Save Preset");
          } },
        { "delete question",
          [this] (auto& e)
          {
              // The only user preset, "Taken", made current so the delete question opens.
              processor->applyPreset (processor->getUserPresets().at (0));
              A::deleteButton (e).onClick();
          } },
        { "message box",
          [brokenBank] (auto& e)
          {
              // The answering host makes the import go straight to the error message box.
              A::presetDialogs (e) = std::make_unique<AnsweringChooserHost> (brokenBank);
              A::importButton (e).onClick();
          } },
        // JUCE's own dialog box is modal; a platform dialog runs in a process of its own.
        { "file chooser", [] (auto& e) { A::importButton (e).onClick(); },
          ! juce::FileChooser::isPlatformDialogAvailable() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from factory preset 0, whose name must still be current after the
        // close.
        processor->loadFactoryPreset (0);
        auto& e = openEditor();
        c.open (e);
        if (c.modal)
        {
            EXPECT_EQ (openModalCount(), 1);
        }
        const auto current = processor->getCurrentPresetName();

        closeEditor();
        // Closed windows queue their deletion, which must run before the modal count can reach
        // zero.
        pumpMessages(); // the closed windows' deletion, queued as they closed

        EXPECT_EQ (openModalCount(), 0);
        // Closing wrote nothing: the folder still holds only "Taken.xml", unchanged.
        EXPECT_EQ (folderFiles(), std::vector<std::string> { "Taken.xml" });
        EXPECT_EQ (readPreset (folder().getChildFile ("Taken.xml")).cutoff, 500.0f);
        EXPECT_EQ (processor->getCurrentPresetName(), current);
    }
}
