#include "presets/PresetFiles.h"

#include "presets/PresetFolder.h"
#include "presets/PresetTree.h"
#include "presets/PresetXmlReader.h"

#include <algorithm>

namespace ombrel
{
namespace
{
const juce::Identifier bankType { presetBankTreeType };

// What is written must read back: a record whose name or category holds a character
// a preset file cannot carry is refused, as is a document larger than the reader
// accepts (every character beyond ASCII takes up to ten bytes as a reference).
bool isStorable (const Preset& preset)
{
    return isCleanPresetText (preset.name) && isCleanPresetText (preset.category);
}

bool writeTree (const juce::ValueTree& tree, const juce::File& file, juce::int64 maxBytes)
{
    // A refused tree writes nothing and leaves an existing file untouched.
    return tree.isValid() && replaceFileWith (file, [&tree, maxBytes] (juce::OutputStream& out) {
               return writePresetDocument (tree, out) && out.getPosition() <= maxBytes;
           });
}
} // namespace

bool loadPresetFile (const juce::File& file, Preset& out)
{
    auto document = readPresetDocument (file, maxPresetFileBytes);
    if (document.kind != PresetDocument::Kind::preset)
        return false;

    out = std::move (document.presets.front());
    return true;
}

bool savePresetFile (const Preset& preset, const juce::File& file)
{
    return isStorable (preset) && writeTree (presetToValueTree (preset), file, maxPresetFileBytes);
}

bool loadPresetBank (const juce::File& file, std::vector<Preset>& out)
{
    out.clear();

    auto document = readPresetDocument (file, maxBankFileBytes);
    if (document.kind != PresetDocument::Kind::bank)
        return false;

    out = std::move (document.presets);
    for (auto& preset : out)
        preset.isFactory = false;

    return ! out.empty();
}

bool savePresetBank (const std::vector<Preset>& presets, const juce::File& file)
{
    if (presets.empty() || ! std::all_of (presets.begin(), presets.end(), isStorable))
        return false;

    juce::ValueTree bank (bankType);
    for (const auto& preset : presets)
        bank.appendChild (presetToValueTree (preset), nullptr);

    return writeTree (bank, file, maxBankFileBytes);
}

bool userPresetExists (const juce::String& name)
{
    const auto file = presetFileIn (getPresetsFolder(), name);
    return file != juce::File() && file.exists() && ! file.isDirectory();
}

std::vector<Preset> scanPresetFolder (const juce::File& folder)
{
    // The ".xml" match ignores letter case (JUCE's own wildcard match follows the
    // file system's case sensitivity). Linux lists a folder in no particular order;
    // sorting by name keeps the list users see stable from one scan to the next.
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.removeIf ([] (const juce::File& f) { return ! f.getFileName().endsWithIgnoreCase (".xml"); });
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        const int byCase = a.getFileName().compareIgnoreCase (b.getFileName());
        return byCase != 0 ? byCase < 0 : a.getFileName() < b.getFileName();
    });

    std::vector<Preset> presets;
    for (const auto& file : files)
    {
        Preset preset;
        if (loadPresetFile (file, preset))
        {
            preset.isFactory = false;
            presets.push_back (std::move (preset));
        }
    }
    return presets;
}
} // namespace ombrel
