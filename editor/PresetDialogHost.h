#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ombrel
{
// What the preset browser asks the user, as plain data: the editor decides every text,
// icon, field and button, and a dialog host puts it on screen.

// A button of an alert: its text, the value it closes the alert with and its shortcut
// key (none when invalid).
struct AlertButton
{
    juce::String text;
    int result = 0;
    juce::KeyPress key;
};

// A text editor of an alert, found again by its name.
struct AlertTextField
{
    juce::String name, label, text;
};

// A combo box of an alert, found again by its name: its items (id, text) in order and
// the id selected when the alert opens.
struct AlertChoiceField
{
    juce::String name, label;
    std::vector<std::pair<int, juce::String>> items;
    int selectedId = 0;
};

// A modal alert window; fields stand above the buttons in the order given.
struct AlertDescription
{
    juce::String title, message;
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
    std::vector<AlertTextField> textFields;
    std::vector<AlertChoiceField> choiceFields;
    std::vector<AlertButton> buttons;
};

// How an alert ended: the value of the button that closed it (0 for Escape or when
// it was closed otherwise) and the text each field showed at that moment, by name.
struct AlertOutcome
{
    int result = 0;
    std::vector<std::pair<juce::String, juce::String>> fieldTexts;

    juce::String fieldText (const juce::String& name) const
    {
        for (const auto& [fieldName, text] : fieldTexts)
            if (fieldName == name)
                return text;
        return {};
    }
};

// A file chooser: title, starting file or folder, wildcard patterns and the
// juce::FileBrowserComponent mode flags.
struct FileChooserDescription
{
    juce::String title;
    juce::File initialLocation;
    juce::String patterns;
    int flags = 0;
};

// Shows the preset browser's alerts, message boxes and file choosers. Everything runs
// on the message thread and returns at once; results arrive later in the callbacks.
// Whatever is still open when the host is destroyed closes with it, and its callback
// never runs with a result chosen by the user.
class PresetDialogHost
{
public:
    using AlertCallback = std::function<void (const AlertOutcome&)>;
    using FileCallback = std::function<void (const juce::File&)>;

    virtual ~PresetDialogHost() = default;

    // A modal alert; onClose receives its outcome.
    virtual void showAlert (const AlertDescription& alert, AlertCallback onClose) = 0;

    // A message box with the options' icon, title, message and buttons, and no callback.
    virtual void showMessageBox (const juce::MessageBoxOptions& options) = 0;

    // A file chooser; onChosen receives the chosen file, or the empty file when the
    // chooser was cancelled.
    virtual void chooseFile (const FileChooserDescription& chooser, FileCallback onChosen) = 0;
};

// The toolkit's alert windows and file chooser (the platform's dialog where JUCE has
// one). It owns what it opens: its destructor closes every alert window and the file
// chooser still open. A new chooser replaces one that is still open, which then closes
// without a result.
class JucePresetDialogHost : public PresetDialogHost
{
public:
    JucePresetDialogHost() = default;
    ~JucePresetDialogHost() override;

    void showAlert (const AlertDescription& alert, AlertCallback onClose) override;
    void showMessageBox (const juce::MessageBoxOptions& options) override;
    void chooseFile (const FileChooserDescription& chooser, FileCallback onChosen) override;

    // The alert windows open now, oldest first.
    std::vector<juce::AlertWindow*> getOpenAlerts();

private:
    void track (juce::AlertWindow& window);

    std::vector<juce::Component::SafePointer<juce::AlertWindow>> openAlerts;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JucePresetDialogHost)
};
} // namespace ombrel
