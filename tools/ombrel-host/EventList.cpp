/*
 * Turns the text of an event file into HostEvent values. readEventFile passes each line, labelled
 * file:line, to parseEventLine, which strips '#' comments, splits the line on whitespace, converts
 * the time to a sample index and checks each field against its range. Any malformed line throws a
 * usage error through malformed, so a file yields either all its events or an exception.
 * sortEvents stamps each event's input position and stable-sorts by time, and toMidiMessage
 * converts the MIDI kinds to JUCE messages.
 */
#include "EventList.h"
#include "Arguments.h"
#include "HostError.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace ombrelhost
{

namespace
{
    [[noreturn]] void malformed (const std::string& where, const std::string& why)
    {
        usageError ("bad event at " + where + ": " + why);
    }

    bool endsWith (const std::string& s, const std::string& suffix)
    {
        // Requires s to be strictly longer than suffix, so a bare "s" or "ms" token has no number
        // before the suffix and falls through to parseInteger.
        return s.size() > suffix.size() && s.compare (s.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    int64_t parseTime (const std::string& token, double sampleRate, const std::string& where)
    {
        double seconds = 0.0;

        // Any token ending in "ms" also ends in "s", so the millis check below decides which
        // suffix to strip. Example at 48000 Hz: "500ms" gives 0.5 s and llround(24000.0) = 24000;
        // "0.5s" gives the same.
        if (endsWith (token, "ms") || endsWith (token, "s"))
        {
            const bool millis = endsWith (token, "ms");
            const auto number = parseNumber (token.substr (0, token.size() - (millis ? 2 : 1)));

            if (! number || *number < 0.0)
                malformed (where, "time '" + token + "' is not a non-negative duration");

            seconds = millis ? *number / 1000.0 : *number;

            // Keeps the product below 2^53 (about 9.007e15), where a double holds every whole
            // number exactly and the rounded result fits in int64_t.
            if (seconds * sampleRate > 9.0e15)
                malformed (where, "time '" + token + "' is too large");

            return std::llround (seconds * sampleRate);
        }

        const auto samples = parseInteger (token);

        if (! samples || *samples < 0)
            malformed (where, "time '" + token + "' is not a sample index (use an 's' or 'ms' suffix for seconds)");

        return *samples;
    }

    int parseField (const std::string& token, const char* what, int min, int max, const std::string& where)
    {
        const auto value = parseInteger (token);

        if (! value || *value < min || *value > max)
            malformed (where, std::string (what) + " '" + token + "' must be an integer from "
                                + std::to_string (min) + " to " + std::to_string (max));

        // The range check has already bounded the value by int min and max, so the cast keeps it
        // unchanged.
        return (int) *value;
    }

    std::vector<std::string> tokenise (const std::string& line)
    {
        std::istringstream stream (line);
        std::vector<std::string> tokens;

        // operator>> skips any run of whitespace, so tabs and repeated spaces separate fields the
        // same way one space does.
        for (std::string token; stream >> token;)
            tokens.push_back (token);

        return tokens;
    }
}

juce::MidiMessage HostEvent::toMidiMessage() const
{
    switch (kind)
    {
        case Kind::noteOn:          return juce::MidiMessage::noteOn (channel, number, (juce::uint8) value);
        case Kind::noteOff:         return juce::MidiMessage::noteOff (channel, number);
        case Kind::pitchBend:       return juce::MidiMessage::pitchWheel (channel, value);
        case Kind::controller:      return juce::MidiMessage::controllerEvent (channel, number, value);
        case Kind::channelPressure: return juce::MidiMessage::channelPressureChange (channel, value);
        case Kind::polyPressure:    return juce::MidiMessage::aftertouchChange (channel, number, value);
        // Parameter events have no MIDI form; they reach the assertion and get a
        // default-constructed message. isMidi() is false for exactly this kind.
        case Kind::parameter:       break;
    }

    jassertfalse;
    return {};
}

bool parseEventLine (const std::string& line, double sampleRate, const std::string& where, HostEvent& result)
{
    // find returns npos when the line has no '#', and substr(0, npos) keeps the whole line.
    const auto tokens = tokenise (line.substr (0, line.find ('#')));

    // Blank and comment-only lines return false and leave result untouched.
    if (tokens.empty())
        return false;

    if (tokens.size() < 2)
        malformed (where, "expected '<time> <kind> ...'");

    // Built in a local and copied into result only after every field passes, so a line that throws
    // never changes the caller's event.
    HostEvent event;
    event.time = parseTime (tokens[0], sampleRate, where);

    const auto& kind = tokens[1];
    // Example at 48000 Hz: "0.5s on 60 100 2" gives time 24000, kind "on" and fields 60, 100, 2.
    // expectFields(2, true, ...) accepts the three fields and takes channel 2 from the last one.
    std::vector<std::string> fields (tokens.begin() + 2, tokens.end());

    // Each kind has its required fields, then optionally a MIDI channel.
    auto expectFields = [&] (size_t required, bool channelAllowed, const char* shape)
    {
        if (fields.size() < required || fields.size() > required + (channelAllowed ? 1 : 0))
            malformed (where, "expected '<time> " + kind + " " + shape + "'");

        // The channel is parsed before the kind's own fields, so a line with both a bad channel
        // and a bad note reports the channel.
        if (channelAllowed && fields.size() == required + 1)
            event.channel = parseField (fields.back(), "channel", 1, 16, where);
    };

    if (kind == "on")
    {
        expectFields (2, true, "<note> <velocity> [channel]");
        event.kind = HostEvent::Kind::noteOn;
        event.number = parseField (fields[0], "note", 0, 127, where);
        event.value = parseField (fields[1], "velocity", 0, 127, where);
    }
    else if (kind == "off")
    {
        expectFields (1, true, "<note> [channel]");
        event.kind = HostEvent::Kind::noteOff;
        event.number = parseField (fields[0], "note", 0, 127, where);
    }
    else if (kind == "bend")
    {
        expectFields (1, true, "<value 0..16383> [channel]");
        event.kind = HostEvent::Kind::pitchBend;
        event.value = parseField (fields[0], "bend value", 0, 16383, where);
    }
    else if (kind == "cc")
    {
        expectFields (2, true, "<controller> <value> [channel]");
        event.kind = HostEvent::Kind::controller;
        event.number = parseField (fields[0], "controller", 0, 127, where);
        event.value = parseField (fields[1], "controller value", 0, 127, where);
    }
    else if (kind == "pressure")
    {
        expectFields (1, true, "<value> [channel]");
        event.kind = HostEvent::Kind::channelPressure;
        event.value = parseField (fields[0], "pressure", 0, 127, where);
    }
    else if (kind == "polypressure")
    {
        expectFields (2, true, "<note> <value> [channel]");
        event.kind = HostEvent::Kind::polyPressure;
        event.number = parseField (fields[0], "note", 0, 127, where);
        event.value = parseField (fields[1], "pressure", 0, 127, where);
    }
    else if (kind == "param")
    {
        expectFields (2, false, "<parameter index> <value 0..1>");
        event.kind = HostEvent::Kind::parameter;
        // Only the range is checked here; the index is not compared with any plug-in's parameter
        // count.
        event.number = parseField (fields[0], "parameter index", 0, 1 << 30, where);

        const auto value = parseNumber (fields[1]);

        if (! value || *value < 0.0 || *value > 1.0)
            malformed (where, "parameter value '" + fields[1] + "' must be a number from 0 to 1");

        event.normalised = *value;
    }
    else
    {
        malformed (where, "unknown event kind '" + kind + "' (on, off, bend, cc, pressure, polypressure, param)");
    }

    result = event;
    return true;
}

std::vector<HostEvent> readEventFile (const std::string& path, double sampleRate)
{
    // Both checks must pass: existsAsFile, on the path resolved against the working directory,
    // rejects missing paths and directories, and the stream must also have opened.
    const auto asFile = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    std::ifstream file (path);

    if (! asFile.existsAsFile() || ! file)
        failure ("cannot read event file " + path);

    std::vector<HostEvent> events;
    std::string line;

    // Counting starts at 1 and includes blank and comment lines, so each label matches the line
    // number an editor shows.
    for (int lineNumber = 1; std::getline (file, line); ++lineNumber)
    {
        HostEvent event;

        if (parseEventLine (line, sampleRate, path + ":" + std::to_string (lineNumber), event))
            events.push_back (event);
    }

    // getline stops on end of file or on an error; bad() separates a read error from the normal
    // end.
    if (file.bad())
        failure ("error while reading event file " + path);

    return events;
}

void sortEvents (std::vector<HostEvent>& events)
{
    // Positions are stamped before sorting, so order keeps each event's place in the input.
    for (size_t i = 0; i < events.size(); ++i)
        events[i].order = i;

    // The comparison uses time only, and stable_sort keeps equal elements in place, so an off and
    // an on at the same sample stay in the order they were written.
    std::stable_sort (events.begin(), events.end(),
                      [] (const HostEvent& a, const HostEvent& b) { return a.time < b.time; });
}

} // namespace ombrelhost
