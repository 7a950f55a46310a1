#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrelhost
{

// One timed input for a render. Grammar, one event per line ('#' starts a comment,
// blank lines are ignored):
//
//   <time> on   <note 0..127> <velocity 0..127> [channel 1..16]
//   <time> off  <note 0..127> [channel]
//   <time> bend <value 0..16383, 8192 = centre> [channel]
//   <time> cc   <controller 0..127> <value 0..127> [channel]
//   <time> pressure     <value 0..127> [channel]              (channel aftertouch)
//   <time> polypressure <note 0..127> <value 0..127> [channel]
//   <time> param <parameter index> <normalised value 0..1>    (host automation)
//
// <time> is a sample index (e.g. 24000), or seconds with an "s" suffix (0.5s) or
// milliseconds with "ms" (500ms), rounded to the nearest sample. Channel defaults
// to 1. Parameter indices are the ones `ombrel-host info` lists.
struct HostEvent
{
    enum class Kind { noteOn, noteOff, pitchBend, controller, channelPressure, polyPressure, parameter };

    int64_t time = 0;
    Kind kind = Kind::noteOn;
    int channel = 1;
    int number = 0;       // note, controller or parameter index
    int value = 0;        // velocity, bend, controller or pressure value
    double normalised = 0.0;
    size_t order = 0;     // position in the input, keeps same-time events in order

    bool isMidi() const noexcept { return kind != Kind::parameter; }

    // Control changes travel through JUCE's VST3 hosting as parameter changes,
    // which it applies at the start of the block they fall in.
    bool isControl() const noexcept { return kind != Kind::noteOn && kind != Kind::noteOff; }

    juce::MidiMessage toMidiMessage() const;
};

// Parses one line; returns false for a blank or comment-only line. Throws a
// usage error naming `where` (e.g. "events.txt:3") for anything malformed.
bool parseEventLine (const std::string& line, double sampleRate, const std::string& where, HostEvent& result);

// Reads a whole event file. Throws on unreadable files or malformed lines.
std::vector<HostEvent> readEventFile (const std::string& path, double sampleRate);

// Orders events by time, keeping the input order for events at the same time.
void sortEvents (std::vector<HostEvent>& events);

} // namespace ombrelhost
