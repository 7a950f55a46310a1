#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

namespace ombrelhost
{

// Plug-in state travels through three wrappings on its way to a JUCE-based host:
//
//  raw        the bytes the plug-in's AudioProcessor::getStateInformation writes
//             (and setStateInformation reads). This is what the tests reason about.
//
//  component  what the plug-in's VST3 IComponent::getState puts into the host's
//             stream. JUCE's VST3 client appends a private trailer to the raw bytes:
//
//                raw bytes
//                int64 LE   0                  marker, lets older readers stop here
//                N bytes    private ValueTree  (bypass state; N may be 0)
//                int64 LE   N
//                15 bytes   "JUCEPrivateData"  no terminator
//
//             On setState the client strips exactly this trailer when the stream
//             ends with the magic, and hands the rest to setStateInformation.
//
//  host       what the hosted instance's getStateInformation returns in a JUCE
//             host: an XML element <VST3PluginState> whose <IComponent> and
//             <IEditController> children hold the two streams in base64, stored with
//             AudioProcessor::copyXmlToBinary. This is what a JUCE host saves into
//             a session.
//
// Reading and writing always go through the hosted instance's
// getStateInformation / setStateInformation, i.e. through the plug-in's VST3
// component and controller, the way a host saves and restores a session.
enum class StateFormat { raw, component, host };

StateFormat parseStateFormat (const std::string& name);   // "raw" | "component" | "host"
const char* toString (StateFormat format);

juce::MemoryBlock readState (juce::AudioPluginInstance& plugin, StateFormat format);
void writeState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& bytes, StateFormat format);

// The conversions between the wrappings, exposed for clarity of the above.
juce::MemoryBlock componentStreamFromHostBlob (const juce::MemoryBlock& hostBlob);
juce::MemoryBlock rawFromComponentStream (const juce::MemoryBlock& componentStream);
juce::MemoryBlock componentStreamFromRaw (const juce::MemoryBlock& raw);
juce::MemoryBlock hostBlobFromComponentStream (const juce::MemoryBlock& componentStream);

} // namespace ombrelhost
