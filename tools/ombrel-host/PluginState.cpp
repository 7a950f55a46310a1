/*
 * Plug-in state is converted here between the three wrappings the header describes, and read or
 * written through the hosted instance. Reading always starts from the host blob and unwraps it
 * step by step: the XML becomes a base64-decoded component stream, and the component stream
 * becomes raw bytes once the private trailer is stripped. Writing recurses the other way: raw
 * bytes get an empty trailer, the component stream is wrapped in XML, and only the host case calls
 * `setStateInformation`. Malformed input stops with a one-line failure.
 */
#include "PluginState.h"
#include "HostError.h"

#include <cstring>

namespace ombrelhost
{

namespace
{
    constexpr const char* privateDataMagic = "JUCEPrivateData";
    // Covers the magic's characters without a terminator; `memcmp` compares exactly this many
    // bytes.
    constexpr size_t magicSize = 15;   // strlen (privateDataMagic)
    constexpr size_t lengthFieldSize = sizeof (int64_t);

    constexpr const char* hostStateTag = "VST3PluginState";
    constexpr const char* componentTag = "IComponent";

    // `p[0]` is the least significant byte: the loop shifts in byte 7 first and byte 0 last. For
    // example, 05 followed by seven 00 bytes gives 5.
    int64_t readInt64LE (const char* p)
    {
        uint64_t v = 0;

        for (int i = 7; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char> (p[i]);

        return static_cast<int64_t> (v);
    }

    // The inverse of `readInt64LE`: byte i holds bits 8i to 8i+7, least significant first.
    void appendInt64LE (juce::MemoryBlock& block, int64_t value)
    {
        char bytes[8];
        auto v = static_cast<uint64_t> (value);

        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<char> ((v >> (8 * i)) & 0xff);

        block.append (bytes, sizeof (bytes));
    }
}

StateFormat parseStateFormat (const std::string& name)
{
    if (name == "raw")        return StateFormat::raw;
    if (name == "component")  return StateFormat::component;
    if (name == "host")       return StateFormat::host;

    usageError ("state format must be raw, component or host, got '" + name + "'");
}

const char* toString (StateFormat format)
{
    switch (format)
    {
        case StateFormat::raw:        return "raw";
        case StateFormat::component:  return "component";
        case StateFormat::host:       return "host";
    }

    // Reached only for a value outside the enum; every named value returns inside the switch.
    return "raw";
}

juce::MemoryBlock componentStreamFromHostBlob (const juce::MemoryBlock& hostBlob)
{
    // A null result means the blob is not in JUCE's binary XML form.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlob.getData(), (int) hostBlob.getSize());

    if (xml == nullptr || ! xml->hasTagName (hostStateTag))
        failure ("the host's saved state is not a VST3PluginState element");

    // Only the component stream is extracted; an `IEditController` child is never read.
    const auto* component = xml->getChildByName (componentTag);

    if (component == nullptr)
        failure ("the plug-in's component returned no state (getState failed)");

    juce::MemoryBlock stream;

    if (! stream.fromBase64Encoding (component->getAllSubText()))
        failure ("the host's saved component state is not valid base64");

    return stream;
}

juce::MemoryBlock rawFromComponentStream (const juce::MemoryBlock& componentStream)
{
    const auto* data = static_cast<const char*> (componentStream.getData());
    const auto size = componentStream.getSize();

    // The smallest possible trailer is 8 + 8 + 15 = 31 bytes: the marker, the length and the
    // magic, with an empty private part.
    const auto trailerMinimum = lengthFieldSize + lengthFieldSize + magicSize;

    if (size < trailerMinimum || std::memcmp (data + size - magicSize, privateDataMagic, magicSize) != 0)
        return componentStream;   // no trailer: the stream is the plug-in's own bytes

    // The length field sits just in front of the magic.
    const auto privateSize = readInt64LE (data + size - magicSize - lengthFieldSize);

    // Bounding the length by size minus 31 keeps `markerAt` from going below zero. For example,
    // size 100 with length 10 gives 100 − 15 − 8 − 10 − 8 = 59 raw bytes.
    if (privateSize < 0 || static_cast<uint64_t> (privateSize) > size - trailerMinimum)
        failure ("the component state's private trailer has an impossible length");

    const auto markerAt = size - magicSize - lengthFieldSize - static_cast<size_t> (privateSize) - lengthFieldSize;

    // The bytes right after the raw part have to be the zero marker; otherwise the length and
    // magic did not describe a real trailer.
    if (readInt64LE (data + markerAt) != 0)
        failure ("the component state's private trailer does not start with its zero marker");

    return juce::MemoryBlock (data, markerAt);
}

juce::MemoryBlock componentStreamFromRaw (const juce::MemoryBlock& raw)
{
    // An empty private section: the client then strips the trailer and passes the
    // raw bytes on untouched, even raw bytes that happen to end with the magic.
    // The bypass state is left as it is.
    juce::MemoryBlock stream (raw);
    // The zero marker.
    appendInt64LE (stream, 0);
    // A private length of 0, so exactly the 31-byte minimum trailer follows the raw bytes.
    appendInt64LE (stream, 0);
    stream.append (privateDataMagic, magicSize);
    return stream;
}

juce::MemoryBlock hostBlobFromComponentStream (const juce::MemoryBlock& componentStream)
{
    // Only the component part is given: the hosted instance then calls
    // IComponent::setState and IEditController::setComponentState, and leaves the
    // controller's own state alone.
    juce::XmlElement state (hostStateTag);
    // Stores the stream as base64 text content, which is what `componentStreamFromHostBlob`
    // decodes.
    state.createNewChildElement (componentTag)->addTextElement (componentStream.toBase64Encoding());

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (state, blob);
    return blob;
}

juce::MemoryBlock readState (juce::AudioPluginInstance& plugin, StateFormat format)
{
    JUCE_ASSERT_MESSAGE_THREAD

    juce::MemoryBlock hostBlob;
    // Every format starts from the full host blob; the component and raw formats only unwrap it.
    plugin.getStateInformation (hostBlob);

    if (format == StateFormat::host)
        return hostBlob;

    const auto stream = componentStreamFromHostBlob (hostBlob);
    // Raw takes two steps: host blob to component stream, then the trailer is stripped.
    return format == StateFormat::component ? stream : rawFromComponentStream (stream);
}

void writeState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& bytes, StateFormat format)
{
    JUCE_ASSERT_MESSAGE_THREAD

    switch (format)
    {
        case StateFormat::host:
        {
            // The hosted instance ignores a blob it cannot parse without telling
            // anyone; a test that meant to load a state must hear about that.
            const auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());

            // These checks match what `componentStreamFromHostBlob` requires, so any blob accepted
            // here could also be read back.
            if (xml == nullptr || ! xml->hasTagName (hostStateTag) || xml->getChildByName (componentTag) == nullptr)
                failure ("the state given as host format is not a saved VST3PluginState with an IComponent part");

            plugin.setStateInformation (bytes.getData(), (int) bytes.getSize());
            break;
        }

        case StateFormat::component:
            // The recursion is at most two levels deep: raw wraps into component, component into
            // host, and only host calls the plug-in.
            writeState (plugin, hostBlobFromComponentStream (bytes), StateFormat::host);
            break;

        case StateFormat::raw:
            writeState (plugin, componentStreamFromRaw (bytes), StateFormat::component);
            break;
    }
}

} // namespace ombrelhost
