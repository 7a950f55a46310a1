/*
 * Puts the preset browser's alert, message-box and file-chooser requests on screen with JUCE
 * windows. showAlert and showMessageBox build an AlertWindow, record it through track as a
 * SafePointer in openAlerts, then hand it to the modal system, which deletes it on dismissal. That
 * deletion nulls the SafePointer, so getOpenAlerts and the destructor see only live windows. One
 * FileChooser is held at a time in fileChooser, and chooseFile replaces it.
 */
#include "editor/PresetDialogHost.h"

#include <algorithm>

namespace ombrel
{
JucePresetDialogHost::~JucePresetDialogHost()
{
    // A chooser destroyed while open closes its dialog and never calls back.
    fileChooser.reset();

    // Deleting a modal alert ends its modal state; its callback then finds the window
    // gone and does nothing.
    for (auto& alert : openAlerts)
        if (auto* window = alert.getComponent())
            delete window;
}

void JucePresetDialogHost::track (juce::AlertWindow& window)
{
    // Dismissed windows leave null entries behind; pruning them on each new alert keeps the list
    // from growing with every dialog while keeping the rest oldest first.
    openAlerts.erase (std::remove (openAlerts.begin(), openAlerts.end(), nullptr), openAlerts.end());
    openAlerts.emplace_back (&window);
}

std::vector<juce::AlertWindow*> JucePresetDialogHost::getOpenAlerts()
{
    std::vector<juce::AlertWindow*> windows;
    for (auto& alert : openAlerts)
        if (auto* window = alert.getComponent())
            windows.push_back (window);
    return windows;
}

void JucePresetDialogHost::showAlert (const AlertDescription& alert, AlertCallback onClose)
{
    auto window = std::make_unique<juce::AlertWindow> (alert.title, alert.message, alert.icon, nullptr);

    // The field names are copied for the callback because alert is only borrowed for this call and
    // the fields must be found again by name after closing.
    juce::StringArray textFieldNames, choiceFieldNames;
    for (const auto& field : alert.textFields)
    {
        window->addTextEditor (field.name, field.text, field.label);
        textFieldNames.add (field.name);
    }
    for (const auto& field : alert.choiceFields)
    {
        window->addComboBox (field.name, {}, field.label);
        if (auto* box = window->getComboBoxComponent (field.name))
        {
            for (const auto& [id, text] : field.items)
                box->addItem (text, id);
            box->setSelectedId (field.selectedId, juce::dontSendNotification);
        }
        choiceFieldNames.add (field.name);
    }
    for (const auto& button : alert.buttons)
        window->addButton (button.text, button.result, button.key);

    // The modal callback runs before the window is deleted, so the fields are read
    // while they exist. A window deleted first (by this host's destructor) reports
    // nothing.
    juce::Component::SafePointer<juce::AlertWindow> safeWindow (window.get());
    auto* callback = juce::ModalCallbackFunction::create (
        [safeWindow, textFieldNames, choiceFieldNames, onClose = std::move (onClose)] (int result)
        {
            // Without a callback there is no one to report to, so the fields are not read.
            if (safeWindow == nullptr || onClose == nullptr)
                return;

            AlertOutcome outcome;
            outcome.result = result;
            for (const auto& name : textFieldNames)
                if (auto* editor = safeWindow->getTextEditor (name))
                    outcome.fieldTexts.emplace_back (name, editor->getText());
            // A combo box reports its item text, not its id: choosing "Pad" yields "Pad", not 3.
            for (const auto& name : choiceFieldNames)
                if (auto* box = safeWindow->getComboBoxComponent (name))
                    outcome.fieldTexts.emplace_back (name, box->getText());

            onClose (outcome);
        });

    // Tracked while the unique_ptr still owns the window; after release the modal manager owns it
    // and deletes it when dismissed.
    track (*window);
    window.release()->enterModalState (true, callback, true);
}

void JucePresetDialogHost::showMessageBox (const juce::MessageBoxOptions& options)
{
    // The window the toolkit's own asynchronous message box would show, kept track of.
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    std::unique_ptr<juce::AlertWindow> window (lookAndFeel.createAlertWindow (
        options.getTitle(), options.getMessage(), options.getButtonText (0), options.getButtonText (1),
        options.getButtonText (2), options.getIconType(), options.getNumButtons(), nullptr));

    // A look and feel that yields no window shows nothing.
    if (window == nullptr)
        return;

    track (*window);
    window.release()->enterModalState (true, nullptr, true);
}

void JucePresetDialogHost::chooseFile (const FileChooserDescription& chooser, FileCallback onChosen)
{
    // Assigning destroys any earlier chooser, which closes its dialog without calling back.
    fileChooser = std::make_unique<juce::FileChooser> (chooser.title, chooser.initialLocation, chooser.patterns);
    fileChooser->launchAsync (chooser.flags, [onChosen = std::move (onChosen)] (const juce::FileChooser& fc)
    {
        // On cancel, getResult gives the empty file, which is passed on as it is.
        if (onChosen != nullptr)
            onChosen (fc.getResult());
    });
}
} // namespace ombrel
