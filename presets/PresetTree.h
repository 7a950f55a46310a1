#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

#include "presets/Preset.h"

namespace ombrel
{

// The element name of a preset, as tree type and as XML element.
inline constexpr const char* presetTreeType = "PRESET";

// The element name of a bank, whose children are presets.
inline constexpr const char* presetBankTreeType = "PRESETBANK";

//==============================================================================
// The value-tree form of a record: a tree of type "PRESET" with one property per
// preset key, in key order: name and category as strings, the flags as bool, the
// integer settings as int and the float settings as double (the exact widening of
// the float). Every key is set, defaults and empty strings included; no children.
juce::ValueTree presetToValueTree (const Preset& preset);

// The record a tree describes. Starts from the default record; each key present is
// converted to its field's type, matched by exact name, and stored without range
// checks (applying a preset clamps). Unknown properties and child trees are
// ignored; an invalid tree gives the default record.
//
// Text values (as in trees read from files) follow the number rules of JUCE's var:
// an int is the leading decimal integer ("2.7" gives 2, no digits 0), a float the
// decimal number at the start of the text rounded to the nearest float (no number
// 0), a flag is true when that integer is not 0 or the trimmed text is "true" or
// "yes" in any letter case. Integers beyond the 32-bit range saturate. A float that
// is not a finite number (texts like "nan", "inf" or "1e40") reads as the key's
// default, so no record read from a tree ever holds a NaN or an infinity.
Preset valueTreeToPreset (const juce::ValueTree& tree);

// The record of one "PRESET" element read from a file, made straight from its
// attributes as an XML parser delivers them: a null-terminated array of alternating
// UTF-8 names and values. Gives exactly what valueTreeToPreset gives for the
// element's tree (one text property per attribute, the first of repeated names
// counting), without building the tree: attributes that name no key are skipped
// without a look at their value, and numbers are read from the text in place.
Preset presetFromXmlAttributes (const char* const* attributes);

//==============================================================================
// The preset text format: JUCE's default XML text (XmlElement::TextFormat defaults:
// the UTF-8 declaration and an empty line, attributes wrapped after 60 characters,
// CR LF line ends, children indented by two spaces, everything but printable ASCII
// written as character references).

// The element of a tree: named after the tree's type, one attribute per property in
// property order, one child element per child tree. A double is written with 16
// significant digits and trailing zeros removed down to one digit after the point,
// in scientific notation at a magnitude of at least 1e6 or at most 1e-5; every
// other value as its var text. Returns nullptr for an invalid tree.
std::unique_ptr<juce::XmlElement> presetTreeToXml (const juce::ValueTree& tree);

// Writes the whole document of a tree in the preset text format to a stream, as a
// file holds it (pure ASCII); false, with nothing written, for an invalid tree.
bool writePresetDocument (const juce::ValueTree& tree, juce::OutputStream& out);

// The same document as text; empty for an invalid tree.
juce::String presetDocumentText (const juce::ValueTree& tree);

// The tree of an element: named after the element, one string property per
// attribute (the first of repeated names counts), one child tree per child element;
// text content is ignored. Unlike juce::ValueTree::fromXml, an attribute whose name
// starts with "base64:" stays a text property of that name. Parsing a document read
// from disk, with its checks against hostile input, is the file reader's task.
juce::ValueTree presetXmlToTree (const juce::XmlElement& xml);

// The text with every character left out that a preset file cannot carry: the
// control characters other than tab, line feed and carriage return, the surrogate
// code points, U+FFFE, U+FFFF and anything beyond U+10FFFF. The writer would write
// each of them as a character reference that XML forbids, and the reader refuses
// such a file. The result is encoded afresh, so bytes that are not valid UTF-8 are
// taken as JUCE decodes them (and left out where that gives no such character).
// Every name and category is cleaned this way before it goes into a file or a file
// name; the writer refuses text that is not clean.
juce::String cleanPresetText (const juce::String& text);

// Whether cleanPresetText leaves the text exactly as it is, byte for byte.
bool isCleanPresetText (const juce::String& text);

// The text of a double as the preset text format writes it ("0.699999988079071",
// "2000.0", "1.0e6"); "nan", "inf" and "-inf" for values that are not finite.
juce::String presetNumberText (double value);

} // namespace ombrel
