#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ombrel
{
// Largest preset file and bank file that are read at all.
inline constexpr juce::int64 maxPresetFileBytes = juce::int64 (1) << 20;
inline constexpr juce::int64 maxBankFileBytes = juce::int64 (64) << 20;

// Deepest element nesting accepted; presets nest two levels, banks three.
inline constexpr int maxXmlNesting = 32;

// Every XML document the plug-in reads from disk goes through here. The file is read
// in full up to maxBytes (counting what was actually read, not what the file claims)
// and parsed from memory, so no external definition or entity is ever fetched.
// Documents that declare a document type or entities, or nest deeper than
// maxXmlNesting, are refused: JUCE's parser expands entity chains without limit and
// recurses once per nesting level. Returns null for anything refused or unreadable.
std::unique_ptr<juce::XmlElement> loadXmlSafely (const juce::File& file, juce::int64 maxBytes);

// The checks alone, on text already in memory.
bool isAcceptableXmlText (const juce::String& text);
} // namespace ombrel
