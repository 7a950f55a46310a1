/*
 * Summarises a rendered multichannel buffer. One pass per channel gathers peak, RMS, clip and
 * non-finite counts, leaving non-finite samples out of the levels. Two frame scans, one from each
 * end, find the first and last non-silent frames. A bitwise comparison then checks whether every
 * channel matches the first. The frame count comes from the first channel, so every channel must
 * be at least that long.
 */
#include "SignalStats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ombrelhost
{

SignalStats analyse (const std::vector<std::vector<float>>& channels, double silenceThreshold)
{
    SignalStats stats;

    const auto numChannels = channels.size();
    const auto numFrames = channels.empty() ? size_t { 0 } : channels.front().size();

    stats.channelPeak.assign (numChannels, 0.0);
    stats.channelRms.assign (numChannels, 0.0);

    double totalSquares = 0.0;
    int64_t totalFinite = 0;

    for (size_t c = 0; c < numChannels; ++c)
    {
        double squares = 0.0;
        int64_t finiteCount = 0;

        for (auto sample : channels[c])
        {
            if (! std::isfinite (sample))
            {
                ++stats.nonFinite;
                continue;
            }

            // Widening to double before abs means peaks and sums of squares accumulate in double
            // precision.
            const double magnitude = std::abs ((double) sample);
            stats.channelPeak[c] = std::max (stats.channelPeak[c], magnitude);
            squares += magnitude * magnitude;
            ++finiteCount;

            // Strictly above 1.0: a sample of exactly 1.0 or -1.0 is not counted as clipped.
            if (magnitude > 1.0)
                ++stats.clipped;
        }

        // Only finite samples enter the mean. For example, 0.5, NaN, -0.5 gives sqrt(0.5 / 2) =
        // 0.5. A channel with no finite samples reports 0.
        stats.channelRms[c] = finiteCount > 0 ? std::sqrt (squares / (double) finiteCount) : 0.0;
        stats.peak = std::max (stats.peak, stats.channelPeak[c]);
        totalSquares += squares;
        totalFinite += finiteCount;
    }

    // Squares are pooled over all finite samples of all channels, so this is not the mean of the
    // per-channel RMS values.
    stats.rms = totalFinite > 0 ? std::sqrt (totalSquares / (double) totalFinite) : 0.0;

    // A frame is silent only when every channel's sample is finite and no louder than the
    // threshold. With threshold 0, only exact zeros (including -0.0) are silent.
    auto frameIsSilent = [&] (size_t frame)
    {
        for (auto& channel : channels)
        {
            const auto sample = channel[frame];

            if (! std::isfinite (sample) || std::abs ((double) sample) > silenceThreshold)
                return false;
        }

        return true;
    };

    // firstNonSilent stays -1 when there are no frames or every frame is silent.
    for (size_t frame = 0; frame < numFrames; ++frame)
    {
        if (! frameIsSilent (frame))
        {
            stats.firstNonSilent = (int64_t) frame;
            break;
        }
    }

    // Counting down from numFrames and testing frame - 1 reaches frame 0 without the unsigned
    // index wrapping below zero.
    for (size_t frame = numFrames; frame > 0; --frame)
    {
        if (! frameIsSilent (frame - 1))
        {
            stats.lastNonSilent = (int64_t) (frame - 1);
            break;
        }
    }

    // memcmp compares bit patterns, so 0.0 and -0.0 count as different. Starting at 1 leaves a
    // single channel, or zero frames, reporting identical.
    for (size_t c = 1; c < numChannels; ++c)
        if (numFrames > 0 && std::memcmp (channels[c].data(), channels[0].data(), numFrames * sizeof (float)) != 0)
            stats.channelsIdentical = false;

    return stats;
}

} // namespace ombrelhost
