#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ombrel
{
// The bytes a host hands to the state restore, read so that no read leaves the host's
// buffer even when the length given with them is wrong.
//
// JUCE's VST3 client keeps a block of its own at the end of the host state, closed by
// a length (eight bytes) and the marker "JUCEPrivateData". On restore it takes the
// length from the host's bytes without a bound and subtracts it from the buffer's
// size, so a damaged or forged length hands the processor a size that runs past the
// buffer. What does hold is that the client only subtracts when the buffer ends with
// the marker. So the bytes are taken in order, and the first place where the marker
// has just ended counts as the end: in a buffer that ends with the marker that end is
// never past the real one, and any other buffer came with its true size.
//
// The cost is that the processor's own bytes must never hold the marker; the writer
// sees to it (the record's fixed fields cannot spell it, being clamped to ranges whose
// bytes are not those letters, and a text that holds it is not written).
class HostStateBytes
{
public:
    static constexpr char endMarker[] = "JUCEPrivateData";
    static constexpr std::size_t endMarkerSize = sizeof (endMarker) - 1;

    HostStateBytes (const void* data, std::size_t claimedSize) noexcept
        : bytes (static_cast<const std::uint8_t*> (data)), claimed (data != nullptr ? claimedSize : 0)
    {
    }

    // True when the count bytes from offset on may be read.
    bool has (std::size_t offset, std::size_t count) noexcept
    {
        if (offset > claimed || count > claimed - offset)
            return false;

        const auto end = offset + count;
        while (checked < end && ! markerEndsAt (checked))
            ++checked;

        return checked >= end;
    }

    const std::uint8_t* at (std::size_t offset) const noexcept { return bytes + offset; }

    // True when a text holds the marker, which the processor's bytes must not.
    static bool holdsEndMarker (const char* text, std::size_t size) noexcept
    {
        for (std::size_t i = 0; i + endMarkerSize <= size; ++i)
            if (std::memcmp (text + i, endMarker, endMarkerSize) == 0)
                return true;
        return false;
    }

private:
    // True when the bytes just before position pos spell the marker (all of them have
    // been checked already, so reading them is safe).
    bool markerEndsAt (std::size_t pos) const noexcept
    {
        return pos >= endMarkerSize && bytes[pos - 1] == (std::uint8_t) endMarker[endMarkerSize - 1]
               && std::memcmp (bytes + pos - endMarkerSize, endMarker, endMarkerSize) == 0;
    }

    const std::uint8_t* bytes;
    std::size_t claimed;
    std::size_t checked = 0; // bytes [0, checked) are known to lie in the host's buffer
};
} // namespace ombrel
