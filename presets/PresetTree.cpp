#include "presets/PresetTree.h"

#include <bitset>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "presets/PresetKeys.h"

namespace ombrel
{
namespace
{
// Property names of the keys, made once: an Identifier looks its text up in JUCE's
// string pool.
const std::array<juce::Identifier, numPresetKeys>& keyIdentifiers()
{
    static const auto identifiers = [] {
        std::array<juce::Identifier, numPresetKeys> ids;
        for (size_t i = 0; i < ids.size(); ++i)
            ids[i] = juce::Identifier (presetKeys[i].name);
        return ids;
    }();
    return identifiers;
}

// The index of each key by its name.
const std::unordered_map<std::string_view, size_t>& keyIndices()
{
    static const auto indices = [] {
        std::unordered_map<std::string_view, size_t> map;
        for (size_t i = 0; i < presetKeys.size(); ++i)
            map.emplace (presetKeys[i].name, i);
        return map;
    }();
    return indices;
}

bool isDigit (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}

//==============================================================================
// The leading decimal integer of a text, after leading white space and an optional
// minus sign, as JUCE's String::getIntValue reads it; where that wraps around (and
// for "-2147483648" overflows), this saturates at the 32-bit limits.
int leadingInteger (juce::CharPointer_UTF8 text) noexcept
{
    auto p = text.findEndOfWhitespace();
    const bool negative = *p == '-';
    if (negative)
        ++p;

    const juce::int64 limit = negative ? 2147483648LL : 2147483647LL;
    juce::int64 magnitude = 0;

    while (isDigit (*p))
    {
        magnitude = std::min (limit, magnitude * 10 + (juce::int64) (*p - '0'));
        ++p;
    }

    return (int) (negative ? -magnitude : magnitude);
}

// Whether a text starts with a word, in any letter case.
bool startsWithWord (juce::CharPointer_UTF8 p, const char* word) noexcept
{
    for (; *word != 0; ++word, ++p)
        if (juce::CharacterFunctions::toLowerCase (*p) != (juce::juce_wchar) *word)
            return false;
    return true;
}

// Decimal exponent of the leading digit of a number token whose value is not zero:
// tells an overflow from an underflow when the value is out of the double's range.
bool tokenOverflows (std::string_view token) noexcept
{
    long long power = 0;
    bool found = false;
    int integerDigits = 0;
    size_t i = 0;

    for (; i < token.size() && isDigit ((juce::juce_wchar) token[i]); ++i)
    {
        if (! found && token[i] != '0')
        {
            found = true;
            power = -integerDigits; // corrected below by the number of integer digits
        }
        ++integerDigits;
    }

    if (found)
        power += integerDigits - 1;

    if (i < token.size() && token[i] == '.')
    {
        int position = 0;
        for (++i; i < token.size() && isDigit ((juce::juce_wchar) token[i]); ++i)
        {
            --position;
            if (! found && token[i] != '0')
            {
                found = true;
                power = position;
            }
        }
    }

    long long exponent = 0;
    bool negativeExponent = false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E'))
    {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            negativeExponent = token[i++] == '-';
        for (; i < token.size() && isDigit ((juce::juce_wchar) token[i]); ++i)
            exponent = std::min (1000000LL, exponent * 10 + (token[i] - '0'));
    }

    return power + (negativeExponent ? -exponent : exponent) > 0;
}

// The decimal number at the start of a text as a double, as JUCE's
// String::getDoubleValue reads it: leading white space, an optional sign, digits with
// an optional point and an optional exponent; "nan" and "inf" in any letter case;
// 0 when no number stands there. Parsed with correct rounding and without locale.
double leadingNumber (juce::CharPointer_UTF8 text) noexcept
{
    auto p = text.findEndOfWhitespace();
    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    if (startsWithWord (p, "nan"))
        return std::numeric_limits<double>::quiet_NaN();

    if (startsWithWord (p, "inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // The number's characters are all ASCII, one byte each in UTF-8, so the token is
    // the run of bytes from here to where it ends.
    const char* const tokenStart = p.getAddress();
    bool anyDigit = false;

    while (isDigit (*p))
    {
        anyDigit = true;
        ++p;
    }

    if (*p == '.')
    {
        ++p;

        while (isDigit (*p))
        {
            anyDigit = true;
            ++p;
        }
    }

    if (! anyDigit)
        return 0.0;

    // An exponent counts only with at least one digit.
    if (*p == 'e' || *p == 'E')
    {
        auto q = p + 1;

        if (*q == '+' || *q == '-')
            ++q;

        if (isDigit (*q))
        {
            while (isDigit (*q))
                ++q;
            p = q;
        }
    }

    const std::string_view token (tokenStart, (size_t) (p.getAddress() - tokenStart));
    double value = 0.0;
    const auto result = std::from_chars (token.data(), token.data() + token.size(), value, std::chars_format::general);

    if (result.ec == std::errc::result_out_of_range)
        value = tokenOverflows (token) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;

    return negative ? -value : value;
}

// A double rounded to the nearest float; the fallback when the result is not a
// finite number.
float finiteFloat (double value, float fallback) noexcept
{
    if (! std::isfinite (value))
        return fallback;

    constexpr double largest = (double) std::numeric_limits<float>::max();
    const double magnitude = std::abs (value);

    if (magnitude <= largest)
        return (float) value;

    // Beyond the largest float, rounding to nearest reaches infinity at half a step
    // past it (2^128 - 2^103).
    if (magnitude < 0x1.ffffffp127)
        return value < 0.0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();

    return fallback;
}

//==============================================================================
// A text value, as a file gives it, stored in the key's field by the rules above.
// Numbers are read straight from the text; the flag rule needs the trimmed text.
void readText (Preset& preset, const PresetKey& key, juce::CharPointer_UTF8 text)
{
    switch (key.type)
    {
        case PresetValueType::String:
            preset.*key.stringField = juce::String (text);
            break;
        case PresetValueType::Flag:
        {
            const auto trimmed = juce::String (text).trim();
            preset.*key.flagField = leadingInteger (text) != 0 || trimmed.equalsIgnoreCase ("true")
                                    || trimmed.equalsIgnoreCase ("yes");
            break;
        }
        case PresetValueType::Int:
            preset.*key.intField = leadingInteger (text);
            break;
        case PresetValueType::Float:
            preset.*key.floatField = finiteFloat (leadingNumber (text), preset.*key.floatField);
            break;
    }
}

// Conversions of other values by JUCE's var conversions, except that doubles that are
// not finite give the fallback and doubles and 64-bit integers beyond the int range
// saturate, where a plain cast would be undefined.
juce::String stringFrom (const juce::var& value)
{
    if (value.isDouble())
        return presetNumberText ((double) value);
    return value.toString();
}

int intFrom (const juce::var& value, int fallback)
{
    if (value.isDouble())
    {
        const double d = value;
        if (! std::isfinite (d))
            return fallback;
        if (d >= 2147483647.0)
            return std::numeric_limits<int>::max();
        if (d <= -2147483648.0)
            return std::numeric_limits<int>::min();
        return (int) d;
    }

    if (value.isInt64())
        return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), (juce::int64) value);

    return (int) value;
}

void readValue (Preset& preset, const PresetKey& key, const juce::var& value)
{
    if (value.isString())
        return readText (preset, key, value.toString().getCharPointer());

    switch (key.type)
    {
        case PresetValueType::String: preset.*key.stringField = stringFrom (value); break;
        case PresetValueType::Flag:   preset.*key.flagField = (bool) value; break;
        case PresetValueType::Int:    preset.*key.intField = intFrom (value, preset.*key.intField); break;
        case PresetValueType::Float:  preset.*key.floatField = finiteFloat ((double) value, preset.*key.floatField); break;
    }
}

} // namespace

//==============================================================================
juce::String presetNumberText (double value)
{
    if (std::isnan (value))
        return "nan";
    if (std::isinf (value))
        return value > 0.0 ? "inf" : "-inf";
    if (value == 0.0)
        return std::signbit (value) ? "-0.0" : "0.0";

    // 16 significant digits, correctly rounded: "d.ddddddddddddddde+xx".
    char buffer[48];
    const double magnitude = std::abs (value);
    const auto end = std::to_chars (buffer, buffer + sizeof (buffer), magnitude, std::chars_format::scientific, 15).ptr;
    const std::string scientific (buffer, end);
    const auto ePosition = scientific.find ('e');

    std::string digits = scientific.substr (0, 1) + scientific.substr (2, ePosition - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    int exponent = 0;
    for (size_t i = ePosition + 2; i < scientific.size(); ++i)
        exponent = exponent * 10 + (scientific[i] - '0');
    if (scientific[ePosition + 1] == '-')
        exponent = -exponent;

    std::string text = value < 0.0 ? "-" : "";

    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
    {
        text += digits[0];
        text += '.';
        text += digits.size() > 1 ? digits.substr (1) : "0";
        text += 'e' + std::to_string (exponent);
    }
    else if (exponent >= 0)
    {
        const auto integerDigits = (size_t) exponent + 1;
        if (digits.size() < integerDigits)
            digits.append (integerDigits - digits.size(), '0');

        text += digits.substr (0, integerDigits) + '.';
        text += digits.size() > integerDigits ? digits.substr (integerDigits) : "0";
    }
    else
    {
        text += "0." + std::string ((size_t) (-exponent - 1), '0') + digits;
    }

    return juce::String (text);
}

juce::ValueTree presetToValueTree (const Preset& preset)
{
    juce::ValueTree tree (presetTreeType);
    const auto& ids = keyIdentifiers();

    for (size_t i = 0; i < presetKeys.size(); ++i)
    {
        const auto& key = presetKeys[i];

        switch (key.type)
        {
            case PresetValueType::String: tree.setProperty (ids[i], preset.*key.stringField, nullptr); break;
            case PresetValueType::Flag:   tree.setProperty (ids[i], preset.*key.flagField, nullptr); break;
            case PresetValueType::Int:    tree.setProperty (ids[i], preset.*key.intField, nullptr); break;
            case PresetValueType::Float:  tree.setProperty (ids[i], (double) (preset.*key.floatField), nullptr); break;
        }
    }

    return tree;
}

Preset valueTreeToPreset (const juce::ValueTree& tree)
{
    Preset preset;
    const auto& ids = keyIdentifiers();

    for (size_t i = 0; i < presetKeys.size(); ++i)
    {
        // A missing key (or an invalid tree) leaves the default.
        if (const auto* value = tree.getPropertyPointer (ids[i]))
            readValue (preset, presetKeys[i], *value);
    }

    return preset;
}

Preset presetFromXmlAttributes (const char* const* attributes)
{
    Preset preset;
    std::bitset<numPresetKeys> seen;
    const auto& indices = keyIndices();

    for (auto attribute = attributes; *attribute != nullptr; attribute += 2)
    {
        const auto found = indices.find (attribute[0]);
        if (found == indices.end() || seen[found->second])
            continue; // not a key, or a repeated name: the first one counts

        seen.set (found->second);
        readText (preset, presetKeys[found->second], juce::CharPointer_UTF8 (attribute[1]));
    }

    return preset;
}

//==============================================================================
juce::String cleanPresetText (const juce::String& text)
{
    // XML 1.0 knows these characters only (its Char production); expat refuses a
    // reference to any other.
    const auto isXmlCharacter = [] (juce::uint32 c) {
        return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
               || (c >= 0x10000 && c <= 0x10ffff);
    };

    // Walked to the terminating null rather than to the first character decoded as
    // 0, which a byte that is not valid UTF-8 can give: the text goes on after it.
    std::vector<juce::juce_wchar> kept;
    auto p = text.getCharPointer();
    const auto end = p.findTerminatingNull();
    while (p.getAddress() < end.getAddress())
    {
        const auto c = p.getAndAdvance();
        if (isXmlCharacter ((juce::uint32) c))
            kept.push_back (c);
    }
    kept.push_back (0);

    return juce::String (juce::CharPointer_UTF32 (kept.data()));
}

bool isCleanPresetText (const juce::String& text)
{
    // ASCII text is clean unless it holds a control character; anything else is
    // compared with its cleaned form.
    const auto* raw = text.toRawUTF8();
    for (auto* p = reinterpret_cast<const unsigned char*> (raw); *p != 0; ++p)
        if (*p >= 0x80 || (*p < 0x20 && *p != 0x9 && *p != 0xa && *p != 0xd))
            return std::strcmp (cleanPresetText (text).toRawUTF8(), raw) == 0;

    return true;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> presetTreeToXml (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return nullptr;

    auto xml = std::make_unique<juce::XmlElement> (tree.getType());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        xml->setAttribute (name, value.isDouble() ? presetNumberText ((double) value) : value.toString());
    }

    // addChildElement walks the whole list of children for every child it appends;
    // prepending from the last child backwards builds the same list in linear time.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (auto childXml = presetTreeToXml (tree.getChild (i)))
            xml->prependChildElement (childXml.release());

    return xml;
}

bool writePresetDocument (const juce::ValueTree& tree, juce::OutputStream& out)
{
    const auto xml = presetTreeToXml (tree);
    if (xml == nullptr)
        return false;

    xml->writeTo (out, juce::XmlElement::TextFormat());
    return true;
}

juce::String presetDocumentText (const juce::ValueTree& tree)
{
    // What XmlElement::toString does, through the same writer as the files.
    juce::MemoryOutputStream text;
    return writePresetDocument (tree, text) ? text.toUTF8() : juce::String();
}

juce::ValueTree presetXmlToTree (const juce::XmlElement& xml)
{
    if (xml.isTextElement())
        return {};

    juce::ValueTree tree (xml.getTagName());

    for (int i = 0; i < xml.getNumAttributes(); ++i)
    {
        const juce::Identifier name (xml.getAttributeName (i));
        if (! tree.hasProperty (name))
            tree.setProperty (name, xml.getAttributeValue (i), nullptr);
    }

    for (const auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (presetXmlToTree (*child), nullptr);

    return tree;
}

} // namespace ombrel
