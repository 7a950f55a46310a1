#include "presets/PresetFolder.h"

#include <cstdio>

namespace ombrel
{
juce::File getPresetsFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("Ombrel")
                            .getChildFile ("Presets");

    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        folder.createDirectory();

    return folder;
}

juce::String presetFileNameFor (const juce::String& presetName)
{
    return presetName.replaceCharacters ("\\/:*?\"<>|", "_________") + ".xml";
}

juce::File presetFileIn (const juce::File& folder, const juce::String& presetName)
{
    const auto base = folder.getFullPathName();
    if (base.isEmpty())
        return {};

    const auto file = juce::File::createFileWithoutCheckingPath (
        base + juce::File::getSeparatorString() + presetFileNameFor (presetName));

    if (file.getParentDirectory() != folder)
        return {};

    return file;
}

bool replaceFileWith (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;

    const auto temporary = file.getSiblingFile (".ombrel-" + juce::String::toHexString (juce::Random().nextInt64())
                                                + ".tmp");
    bool written = false;
    {
        juce::FileOutputStream out (temporary);
        if (out.openedOk())
        {
            out.setPosition (0);
            out.truncate();
            written = writeContent (out) && (out.flush(), out.getStatus().wasOk());
        }
    }

    // rename() replaces the target in one step; the old file stays until it succeeds.
    if (written && std::rename (temporary.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
        return true;

    temporary.deleteFile();
    return false;
}
} // namespace ombrel
