#pragma once

#include <string>
#include <vector>

namespace ombrelhost
{

// Writes interleaved 32-bit IEEE float samples as a WAV file:
//
//   offset  0  "RIFF", uint32 file size - 8, "WAVE"
//   offset 12  "fmt ", uint32 18, uint16 3 (IEEE float), uint16 channels,
//              uint32 sample rate, uint32 byte rate, uint16 block align,
//              uint16 32 (bits), uint16 0 (extension size)
//   offset 38  "fact", uint32 4, uint32 frames
//   offset 50  "data", uint32 data size, then the samples (frame 0 ch 0, frame 0 ch 1, ...)
//
// so the samples start at byte 58. All fields little-endian. Throws a HostError
// if the file cannot be written or would exceed the format's 4 GiB limit.
void writeFloatWav (const std::string& path,
                    const std::vector<std::vector<float>>& channels,
                    int sampleRate);

} // namespace ombrelhost
