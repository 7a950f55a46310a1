#include "editor/OmbrelAudioProcessorEditor.h"

namespace
{
// One part of the selector: for each preset in list order, a heading whenever the
// category changes (starting from none, and never an empty one), then an item with
// the preset's name and the id idBase + its index. A nameless preset gets no item but
// keeps its index.
void addPresetItems (juce::ComboBox& box, const std::vector<Preset>& presets, int idBase)
{
    juce::String previousCategory;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& preset = presets[i];
        if (preset.category != previousCategory)
        {
            if (preset.category.isNotEmpty())
                box.addSectionHeading (preset.category);
            previousCategory = preset.category;
        }
        if (preset.name.isNotEmpty())
            box.addItem (preset.name, idBase + (int) i);
    }
}

// The index of the first preset of the list with exactly this name, or -1.
int firstIndexNamed (const std::vector<Preset>& presets, const juce::String& name)
{
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name)
            return (int) i;
    return -1;
}
} // namespace

void OmbrelAudioProcessorEditor::refreshPresetList()
{
    // Clearing a selector that showed an item queues one change notification: once the
    // caller has returned, the preset selected below is applied again.
    presetBox.clear (juce::sendNotificationAsync);

    presetBox.addSectionHeading ("Factory Presets");
    addPresetItems (presetBox, audioProcessor.getFactoryPresets(), factoryPresetIdBase);

    if (const auto& userPresets = audioProcessor.getUserPresets(); ! userPresets.empty())
    {
        presetBox.addSeparator();
        presetBox.addSectionHeading ("User Presets");
        addPresetItems (presetBox, userPresets, userPresetIdBase);
    }

    selectCurrentPreset();
    updateDeleteButton();
}

// The current preset is known by name and factory flag, and for a factory preset also
// by its index: names repeat (within the factory bank, and between user and factory
// presets), and the item selected here is the one the follow-up notification applies.
int OmbrelAudioProcessorEditor::currentPresetItemId() const
{
    const auto name = audioProcessor.getCurrentPresetName();
    if (name.isEmpty())
        return 0;

    if (audioProcessor.isCurrentPresetFactory())
    {
        const auto& factory = audioProcessor.getFactoryPresets();
        const auto index = audioProcessor.getCurrentPresetIndex();
        if (index >= 0 && (size_t) index < factory.size() && factory[(size_t) index].name == name)
            return factoryPresetIdBase + index;

        const auto first = firstIndexNamed (factory, name);
        return first >= 0 ? factoryPresetIdBase + first : 0;
    }

    const auto first = firstIndexNamed (audioProcessor.getUserPresets(), name);
    return first >= 0 ? userPresetIdBase + first : 0;
}

void OmbrelAudioProcessorEditor::selectCurrentPreset()
{
    // A current preset without an item (none named, or a user preset this machine does
    // not have) shows no preset rather than the one shown before.
    presetBox.setSelectedId (currentPresetItemId(), juce::dontSendNotification);
}

void OmbrelAudioProcessorEditor::presetChosen()
{
    const auto id = presetBox.getSelectedId();

    if (id >= factoryPresetIdBase && id < userPresetIdBase)
    {
        const auto index = id - factoryPresetIdBase;
        if ((size_t) index >= audioProcessor.getFactoryPresets().size())
            return;
        audioProcessor.loadFactoryPreset (index);
    }
    else if (id >= userPresetIdBase)
    {
        const auto index = (size_t) (id - userPresetIdBase);
        const auto& userPresets = audioProcessor.getUserPresets();
        if (index >= userPresets.size())
            return;
        // The current index stays: it names the last factory preset chosen.
        audioProcessor.applyPreset (userPresets[index]);
    }
    else
    {
        return; // nothing selected, or a heading
    }

    syncControlsFromProcessor(); // selects the preset's item and sets the "Delete" button
}

void OmbrelAudioProcessorEditor::resetClicked()
{
    // Applies nothing itself: the rebuild's follow-up notification applies the current
    // preset as stored (a user preset as just reread from its file), which discards the
    // changes made with the controls since it was loaded.
    audioProcessor.rescanUserPresets();
    refreshAfterPresetChange();
}
