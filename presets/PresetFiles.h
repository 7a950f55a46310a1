#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "presets/Preset.h"

namespace ombrel
{
// Preset files hold one "PRESET" element; bank files a "PRESETBANK" element with one
// "PRESET" child per preset. Both are written in the preset text format and read
// through the preset XML reader. Every operation reports failure with false only.

// Reads a preset file into out; on failure out is unchanged. The isFactory value of
// the file is kept; callers decide.
bool loadPresetFile (const juce::File& file, Preset& out);

// Writes a preset file, replacing an existing one only when the new text is whole.
// Refuses (false, nothing written) a record whose name or category is not clean (see
// cleanPresetText) and a file larger than the reader accepts: what is written reads
// back.
bool savePresetFile (const Preset& preset, const juce::File& file);

// Reads every "PRESET" child of a bank in document order, each with isFactory false;
// other children are skipped. out is cleared first; true when it holds a preset.
bool loadPresetBank (const juce::File& file, std::vector<Preset>& out);

// Writes a bank of the presets in list order; an empty list writes nothing, and so
// does one that savePresetFile would refuse for any of its records or its size.
bool savePresetBank (const std::vector<Preset>& presets, const juce::File& file);

// True when something that is not a folder exists at the file-name rule's path for
// name (untrimmed) in the user-preset folder.
bool userPresetExists (const juce::String& name);

// The valid presets among the "*.xml" files directly in folder (any letter case,
// hidden files included), each with isFactory false, in file-name order without
// regard to case. Files that cannot be read as a preset are skipped.
std::vector<Preset> scanPresetFolder (const juce::File& folder);
} // namespace ombrel
