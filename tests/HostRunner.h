#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

// Runs the command-line VST3 host on the built bundle, the way the integration
// tests reach the plug-in through JUCE's VST3 hosting.
struct HostRun
{
    int exitCode = -1;  // the host's exit status; -1 when it did not exit by itself (a crash)
    juce::String output; // standard output and standard error together

    // The "key: value" lines of the output.
    std::map<juce::String, juce::String> values() const
    {
        std::map<juce::String, juce::String> result;
        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.contains (": "))
                result[line.upToFirstOccurrenceOf (": ", false, false).trim()] =
                    line.fromFirstOccurrenceOf (": ", false, false).trim();
        return result;
    }
};

inline juce::File builtBundle()
{
    return juce::File (OMBREL_BUNDLE_PATH);
}

// popen and the raw wait status rather than juce::ChildProcess, whose exit code
// reads 0 for a child killed by a signal: a crashed host must fail the test. With a
// time limit, a host still running after that many seconds is stopped (coreutils'
// timeout, which then exits with 124), so a hanging plug-in fails the test instead of
// stalling it.
//
// Only a host that opens a window (--window) sees the X display. Given one, the
// plug-in's own JUCE message thread connects to it and hears of every other client's
// windows (JUCE follows the root window's substructure), and now and then JUCE 7.0.5
// leaves a few bytes of the event buffers Xlib allocated on that thread unfreed: with
// the tests' hosts running in parallel on one virtual display, the leak checker would
// fail a run now and then, more often on a busy machine.
inline HostRun runHost (const juce::StringArray& arguments, int timeLimitSeconds = 0)
{
    const auto quoted = [] (const juce::String& s) { return "'" + s.replace ("'", "'\\''").toStdString() + "'"; };

    std::string command;
    if (! arguments.contains ("--window"))
        command = "env -u DISPLAY ";
    if (timeLimitSeconds > 0)
        command += "timeout --kill-after=10 " + std::to_string (timeLimitSeconds) + " ";
    command += quoted (OMBREL_HOST_PATH);
    for (const auto& a : arguments)
        command += " " + quoted (a);
    command += " 2>&1";

    HostRun run;
    if (FILE* pipe = ::popen (command.c_str(), "r"))
    {
        std::string output;
        char chunk[4096];
        size_t n;
        while ((n = std::fread (chunk, 1, sizeof (chunk), pipe)) > 0)
            output.append (chunk, n);

        const int status = ::pclose (pipe);
        run.output = juce::String::fromUTF8 (output.data(), (int) output.size());
        run.exitCode = status != -1 && WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }
    return run;
}
