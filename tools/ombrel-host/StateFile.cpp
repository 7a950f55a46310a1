/*
 * Reads and writes whole state files as byte blocks. Relative paths resolve against the current
 * working directory, and every failure throws with the path in the message.
 */
#include "StateFile.h"
#include "HostError.h"

#include <limits>

namespace ombrelhost
{

namespace
{
    // getChildFile keeps an absolute path as given and joins a relative one to the working
    // directory.
    juce::File resolve (const std::string& path)
    {
        // An empty name is reported as a usage error rather than a file failure.
        if (path.empty())
            usageError ("empty file name");

        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    }
}

juce::MemoryBlock readStateFile (const std::string& path)
{
    const auto file = resolve (path);

    if (! file.existsAsFile())
        failure ("state file not found: " + path);

    // The plug-in API carries state sizes as int.
    if (file.getSize() > std::numeric_limits<int>::max() / 2)
        failure ("state file too large: " + path);

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        failure ("cannot read state file " + path);

    return bytes;
}

void writeStateFile (const std::string& path, const juce::MemoryBlock& bytes)
{
    const auto file = resolve (path);

    if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
        failure ("cannot write " + path);
}

} // namespace ombrelhost
