#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ombrel
{
// The user-preset folder, "Ombrel/Presets" inside the user's application-data folder
// (~/.config on Linux). Created with its missing parents whenever it is missing.
juce::File getPresetsFolder();

// The file-name rule: the preset name with each of \ / : * ? " < > | replaced by "_",
// then ".xml". Nothing is trimmed; different names can share one file name.
juce::String presetFileNameFor (const juce::String& presetName);

// The rule's file for a preset name, directly inside folder. The name is appended to
// the folder's path as it stands (never interpreted as a path of its own, so a
// leading "~" stays a character of the name); a result whose parent is not the folder
// is refused with a default File.
juce::File presetFileIn (const juce::File& folder, const juce::String& presetName);

// Writes a file through a temporary sibling that is then renamed over it, so a failed
// write leaves an existing file untouched. The temporary file is synced to the disk
// before the rename and the folder after it, so a crash leaves the old file or the
// whole new one. writeContent writes the whole content to the stream it is given
// (straight into the file, without a copy of it in memory) and returns false when it
// cannot. The temporary name does not end in ".xml", so a file left behind by a crash
// is never taken for a preset.
bool replaceFileWith (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writeContent);

// Why no new file can be put into folder, as a sentence for the user (naming the
// folder, and the system's reason where it gives one), or empty when a file can be
// created there: a write into it that failed all the same failed for a reason this
// cannot see, such as a full disk. Leaves nothing behind in the folder.
juce::String describeUnwritableFolder (const juce::File& folder);
} // namespace ombrel
