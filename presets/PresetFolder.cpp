#include "presets/PresetFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ombrel
{
namespace
{
// A buffered stream onto a file descriptor it does not own. juce::FileOutputStream
// keeps its descriptor to itself and takes a short write for a whole one; this one
// writes on after a short write and remembers a failure, so a file that did not get
// its whole content is never put in place.
class DescriptorOutputStream final : public juce::OutputStream
{
public:
    explicit DescriptorOutputStream (int descriptor) : fd (descriptor), buffer (bufferSize) {}

    bool write (const void* data, size_t numBytes) override
    {
        if (numBytes == 0)
            return ok;

        if (used + numBytes > bufferSize && ! writeBuffered())
            return false;

        if (numBytes >= bufferSize)
        {
            if (! writeAll (static_cast<const char*> (data), numBytes))
                return false;
        }
        else
        {
            std::memcpy (buffer.data() + used, data, numBytes);
            used += numBytes;
        }

        position += (juce::int64) numBytes;
        return true;
    }

    // Writes out what the buffer holds; false when this or any earlier write failed.
    bool writeBuffered()
    {
        const auto pending = used;
        used = 0;
        return writeAll (buffer.data(), pending) && ok;
    }

    void flush() override { writeBuffered(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override { return newPosition == position; }

private:
    static constexpr size_t bufferSize = 65536;

    bool writeAll (const char* data, size_t numBytes)
    {
        while (ok && numBytes > 0)
        {
            const auto n = ::write (fd, data, numBytes);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ok = false;
            else
            {
                data += n;
                numBytes -= (size_t) n;
            }
        }
        return ok;
    }

    int fd;
    std::vector<char> buffer;
    size_t used = 0;
    juce::int64 position = 0;
    bool ok = true;
};

// A new file of its own beside file (never one that happens to exist under that name),
// open for writing; -1 with errno set when none can be made. The name does not end in
// ".xml", so a file left behind by a crash is never taken for a preset.
int createTemporarySibling (const juce::File& file, juce::File& temporary)
{
    temporary = file.getSiblingFile (".ombrel-" + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp");
    return ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

// Makes a rename in the folder durable. The renamed file's content is on the disk
// already, so when this fails (some file systems cannot sync a folder) a crash can
// cost the new name (the old file, or none, is found instead) but never leaves a
// damaged file; the replacement has happened and is reported as done.
void syncFolder (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync (fd);
        ::close (fd);
    }
}
} // namespace

juce::File getPresetsFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("Ombrel")
                            .getChildFile ("Presets");

    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        folder.createDirectory();

    return folder;
}

juce::String presetFileNameFor (const juce::String& presetName)
{
    return presetName.replaceCharacters ("\\/:*?\"<>|", "_________") + ".xml";
}

juce::File presetFileIn (const juce::File& folder, const juce::String& presetName)
{
    const auto base = folder.getFullPathName();
    if (base.isEmpty())
        return {};

    const auto file = juce::File::createFileWithoutCheckingPath (
        base + juce::File::getSeparatorString() + presetFileNameFor (presetName));

    if (file.getParentDirectory() != folder)
        return {};

    return file;
}

bool replaceFileWith (const juce::File& file, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;

    juce::File temporary;
    const int fd = createTemporarySibling (file, temporary);
    if (fd < 0)
        return false;

    bool written = false;
    {
        DescriptorOutputStream out (fd);
        written = writeContent (out) && out.writeBuffered();
    }

    // The content reaches the disk before the name points at it, so a crash after the
    // rename finds the whole new file, never an empty or a partial one. Some file
    // systems report a failed write-back only when the file is closed.
    written = ::fsync (fd) == 0 && written;
    written = ::close (fd) == 0 && written;

    // rename() replaces the target in one step; the old file stays until it succeeds.
    if (written && std::rename (temporary.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
    {
        syncFolder (file.getParentDirectory());
        return true;
    }

    temporary.deleteFile();
    return false;
}

juce::String describeUnwritableFolder (const juce::File& folder)
{
    const auto quoted = folder.getFullPathName().quoted();
    if (folder.existsAsFile())
        return quoted + " is a file, not a folder.";
    if (! folder.isDirectory())
        return "The folder " + quoted + " does not exist.";

    // Trying is the only sure test: permissions, a read-only medium or a full table of
    // files all show only when a file is created.
    juce::File probe;
    const int fd = createTemporarySibling (folder.getChildFile ("probe"), probe);
    if (fd < 0)
    {
        const auto reason = juce::String (std::strerror (errno));
        return "The folder " + quoted + " cannot be written (" + reason + ").";
    }

    ::close (fd);
    probe.deleteFile();
    return {};
}
} // namespace ombrel
