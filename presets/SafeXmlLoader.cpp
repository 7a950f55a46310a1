#include "presets/SafeXmlLoader.h"

#include <cstring>

namespace ombrel
{
namespace
{
// Reads at most maxBytes + 1 bytes so that an oversized file is recognised without
// reading all of it.
bool readBounded (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& out)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    juce::MemoryOutputStream data (out, false);
    char chunk[65536];
    juce::int64 total = 0;

    for (;;)
    {
        const int n = in.read (chunk, (int) sizeof (chunk));
        if (n <= 0)
            break;
        total += n;
        if (total > maxBytes)
            return false;
        data.write (chunk, (size_t) n);
    }

    return ! in.failedToOpen();
}

bool startsWith (const char* p, const char* end, const char* prefix) noexcept
{
    const auto n = std::strlen (prefix);
    return (size_t) (end - p) >= n && std::memcmp (p, prefix, n) == 0;
}

// Moves p past the first occurrence of terminator; false when it never comes.
bool skipPast (const char*& p, const char* end, const char* terminator) noexcept
{
    const auto n = std::strlen (terminator);
    for (; end - p >= (std::ptrdiff_t) n; ++p)
    {
        if (std::memcmp (p, terminator, n) == 0)
        {
            p += n;
            return true;
        }
    }
    return false;
}

// Walks the markup of UTF-8 text and measures element nesting without building
// anything. Every character that matters is ASCII, so bytes are enough.
bool nestingWithinLimit (const char* p, const char* end) noexcept
{
    int depth = 0;

    while ((p = static_cast<const char*> (std::memchr (p, '<', (size_t) (end - p)))) != nullptr)
    {
        if (startsWith (p, end, "<!--"))
        {
            if (! skipPast (p, end, "-->"))
                return false;
            continue;
        }
        if (startsWith (p, end, "<![CDATA["))
        {
            if (! skipPast (p, end, "]]>"))
                return false;
            continue;
        }
        if (startsWith (p, end, "<?"))
        {
            if (! skipPast (p, end, "?>"))
                return false;
            continue;
        }

        const bool closing = end - p > 1 && p[1] == '/';

        // Find the end of the tag, stepping over quoted attribute values.
        const char* q = p + 1;
        char quote = 0;
        for (; q < end; ++q)
        {
            if (quote != 0)
            {
                if (*q == quote)
                    quote = 0;
            }
            else if (*q == '"' || *q == '\'')
                quote = *q;
            else if (*q == '>')
                break;
        }
        if (q >= end)
            return false;

        const bool selfClosing = q[-1] == '/';
        if (closing)
            --depth;
        else if (! selfClosing && ++depth > maxXmlNesting)
            return false;

        p = q + 1;
    }

    return true;
}
} // namespace

bool isAcceptableXmlText (const juce::String& text)
{
    // The writer never produces these; a document that has them is not ours.
    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY"))
        return false;
    const char* utf8 = text.toRawUTF8();
    return nestingWithinLimit (utf8, utf8 + std::strlen (utf8));
}

std::unique_ptr<juce::XmlElement> loadXmlSafely (const juce::File& file, juce::int64 maxBytes)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;

    juce::MemoryBlock data;
    if (! readBounded (file, maxBytes, data))
        return nullptr;

    const auto text = juce::String::createStringFromData (data.getData(), (int) data.getSize());
    if (! isAcceptableXmlText (text))
        return nullptr;

    return juce::parseXML (text);
}
} // namespace ombrel
