#pragma once

#include <juce_core/juce_core.h>

#include <map>

// Runs the command-line VST3 host on the built bundle, the way the integration
// tests reach the plug-in through JUCE's VST3 hosting.
struct HostRun
{
    int exitCode = -1;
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

inline HostRun runHost (juce::StringArray arguments, int timeoutMs = 120000)
{
    arguments.insert (0, OMBREL_HOST_PATH);
    HostRun run;
    juce::ChildProcess process;
    if (! process.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.output = process.readAllProcessOutput();
    if (process.waitForProcessToFinish (timeoutMs))
        run.exitCode = (int) process.getExitCode();
    else
        process.kill();
    return run;
}
