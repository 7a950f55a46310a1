#pragma once

#include <cstdint>
#include <vector>

namespace ombrelhost
{

// Figures a test needs to judge a render without reading the WAV back.
//
// A frame is "non-silent" when any channel's sample is non-finite or has a
// magnitude above the threshold (default 0: any sample that is not exactly zero).
// peak and rms cover the finite samples of all channels; non-finite samples are
// only counted, so one NaN does not hide the rest of the signal.
struct SignalStats
{
    double peak = 0.0;
    double rms = 0.0;
    std::vector<double> channelPeak;
    std::vector<double> channelRms;
    int64_t firstNonSilent = -1;    // frame index
    int64_t lastNonSilent = -1;
    bool channelsIdentical = true;  // bit-for-bit; trivially true for one channel
    int64_t nonFinite = 0;          // NaN or infinite samples, all channels
    int64_t clipped = 0;            // finite samples with magnitude above 1.0
};

SignalStats analyse (const std::vector<std::vector<float>>& channels, double silenceThreshold);

} // namespace ombrelhost
