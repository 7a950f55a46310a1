/*
 * Writes channels as a 32-bit float WAV file. It first checks the channel count, that all channels
 * have equal length, and that the sizes fit the 32-bit RIFF fields. It then builds the 58-byte
 * header in memory and opens the file only after that, so a failed check leaves no file behind.
 * Samples are interleaved and written in fixed-size chunks. The file is closed explicitly so that
 * a close error is reported; on any earlier throw, FileCloser closes it.
 */
#include "WavWriter.h"
#include "HostError.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>

namespace ombrelhost
{

namespace
{
    // Bytes are shifted out lowest first, so fields are little-endian whatever the host byte
    // order.
    struct ByteSink
    {
        std::vector<unsigned char> bytes;

        void tag (const char* fourCC)    { bytes.insert (bytes.end(), fourCC, fourCC + 4); }
        // The argument is uint32 but only its low 16 bits are written.
        void u16 (uint32_t v)            { for (int i = 0; i < 2; ++i) bytes.push_back ((unsigned char) ((v >> (8 * i)) & 0xff)); }
        void u32 (uint32_t v)            { for (int i = 0; i < 4; ++i) bytes.push_back ((unsigned char) ((v >> (8 * i)) & 0xff)); }

        // memcpy copies the float's bit pattern, so NaN and infinity reach the file unchanged.
        void f32 (float f)
        {
            uint32_t v;
            std::memcpy (&v, &f, sizeof (v));
            u32 (v);
        }
    };

    // As the deleter of the unique_ptr, this closes the file on every throw path that comes before
    // the explicit fclose.
    struct FileCloser { void operator() (std::FILE* f) const { if (f != nullptr) std::fclose (f); } };
}

void writeFloatWav (const std::string& path, const std::vector<std::vector<float>>& channels, int sampleRate)
{
    const auto numChannels = static_cast<uint64_t> (channels.size());
    const auto numFrames = channels.empty() ? uint64_t { 0 } : static_cast<uint64_t> (channels.front().size());

    // The channel count is stored in a uint16 field, so 65535 is the most that fits.
    if (numChannels == 0 || numChannels > 0xffff)
        failure ("cannot write a WAV file with " + std::to_string (numChannels) + " channels");

    for (auto& c : channels)
        if (c.size() != numFrames)
            failure ("internal error: channels of different lengths");

    // 12 (RIFF header) + 26 (fmt chunk: 8 + 18) + 12 (fact chunk) + 8 (data chunk header) = 58.
    const uint64_t headerSize = 58;
    const uint64_t dataSize = numFrames * numChannels * 4;

    // The sizes are computed in 64 bits so that overflow is caught before truncation to 32 bits.
    // For stereo at 48000 Hz (384000 bytes per second), the limit is reached after about 11184
    // seconds.
    if (dataSize + headerSize - 8 > 0xffffffffull)
        failure ("render too long for a WAV file (over 4 GiB of samples)");

    ByteSink header;
    header.tag ("RIFF");
    header.u32 ((uint32_t) (headerSize - 8 + dataSize));
    header.tag ("WAVE");

    header.tag ("fmt ");
    // The size 18 includes the 2-byte extension-size field written last in this chunk.
    header.u32 (18);
    header.u16 (3);                                            // WAVE_FORMAT_IEEE_FLOAT
    header.u16 ((uint32_t) numChannels);
    header.u32 ((uint32_t) sampleRate);
    // The product is formed in 64 bits before truncation. For example, 48000 * 2 * 4 = 384000.
    header.u32 ((uint32_t) ((uint64_t) sampleRate * numChannels * 4));   // bytes per second
    header.u16 ((uint32_t) (numChannels * 4));                 // bytes per frame
    header.u16 (32);
    header.u16 (0);

    header.tag ("fact");
    header.u32 (4);
    // The size check above keeps the frame count within 32 bits.
    header.u32 ((uint32_t) numFrames);

    header.tag ("data");
    header.u32 ((uint32_t) dataSize);

    std::unique_ptr<std::FILE, FileCloser> file (std::fopen (path.c_str(), "wb"));

    if (file == nullptr)
        failure ("cannot open " + path + " for writing: " + std::strerror (errno));

    auto writeAll = [&] (const std::vector<unsigned char>& bytes)
    {
        // A short count from fwrite is treated as a write error.
        if (! bytes.empty() && std::fwrite (bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            failure ("cannot write " + path + ": " + std::strerror (errno));
    };

    writeAll (header.bytes);

    // Interleave in chunks to keep memory bounded for long renders.
    constexpr uint64_t framesPerChunk = 16384;
    ByteSink chunk;

    for (uint64_t start = 0; start < numFrames; start += framesPerChunk)
    {
        // clear keeps the capacity, so the buffer is reused. Each chunk holds 16384 * channels * 4
        // bytes, which is 128 KiB for stereo.
        chunk.bytes.clear();
        const auto end = std::min (numFrames, start + framesPerChunk);

        for (auto frame = start; frame < end; ++frame)
            for (auto& c : channels)
                chunk.f32 (c[frame]);

        writeAll (chunk.bytes);
    }

    // Releasing first stops the deleter from closing the file a second time. It also lets the
    // result of fclose, which flushes buffered data, be checked.
    auto* raw = file.release();

    if (std::fclose (raw) != 0)
        failure ("cannot finish writing " + path + ": " + std::strerror (errno));
}

} // namespace ombrelhost
