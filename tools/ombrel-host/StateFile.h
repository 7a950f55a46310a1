#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace ombrelhost
{

// Whole-file byte I/O for state files; both throw a HostError naming the path.
juce::MemoryBlock readStateFile (const std::string& path);
void writeStateFile (const std::string& path, const juce::MemoryBlock& bytes);

} // namespace ombrelhost
