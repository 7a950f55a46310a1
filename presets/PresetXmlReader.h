#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

#include "presets/Preset.h"

namespace ombrel
{
// Largest preset file and bank file that are read at all.
inline constexpr juce::int64 maxPresetFileBytes = juce::int64 (1) << 20;
inline constexpr juce::int64 maxBankFileBytes = juce::int64 (64) << 20;

// Deepest element nesting accepted; a preset file nests one element deep, a bank two.
inline constexpr int maxXmlNesting = 32;

// Most attributes accepted on one element; a preset element has 54.
inline constexpr int maxXmlAttributes = 256;

// Most presets accepted in one bank. A record takes some 220 bytes in memory, and a
// bank file of empty "PRESET" elements would make 7 million of them out of 64 MiB;
// every preset written takes over 1 KB, so no bank written within the cap holds more
// than about 62,000.
inline constexpr int maxBankPresets = 100000;

// What a preset or bank document holds: the record of its "PRESET" root element, or
// the records of the "PRESET" children of its "PRESETBANK" root element in document
// order (none for a bank without such children). Each record is what
// valueTreeToPreset makes of the element's tree, its isFactory value as read.
struct PresetDocument
{
    enum class Kind
    {
        refused, // not a preset document, or one the reader refuses
        preset,
        bank
    };

    Kind kind = Kind::refused;
    std::vector<Preset> presets;
};

// Every preset and bank document the plug-in reads from disk goes through here. The
// XML is parsed by expat, which reads any nesting without recursion and refuses what
// is not well-formed XML (repeated attributes, mismatched or unterminated tags,
// undeclared entities, bad encodings). On top of that the reader refuses a document
// type declaration anywhere (so no entity is ever declared and nothing external is
// ever named), nesting deeper than maxXmlNesting, an element with more than
// maxXmlAttributes attributes and a bank with more than maxBankPresets presets. Any
// other root element is refused too.
//
// Records are made straight from the attributes of the "PRESET" elements, in one pass
// over them. Everything else in the document (other attributes, other or deeper
// elements, text, CDATA, comments, processing instructions) is checked by the parser
// and then left out, so none of it costs more than its parsing.
PresetDocument parsePresetDocument (const char* data, std::size_t size);

// The document of a file on disk. Only a regular file is opened (after following
// links), without blocking and checked again once open, so FIFOs, sockets and
// devices are never read from; the file is read in full up to maxBytes, counting
// what was actually read rather than what the file claims.
PresetDocument readPresetDocument (const juce::File& file, juce::int64 maxBytes);
} // namespace ombrel
