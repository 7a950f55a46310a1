// The plug-in's window as a VST3 host opens it, through JUCE's VST3 hosting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/HostRunner.h"

#ifdef OMBREL_HOST_PATH

namespace
{
TEST (EditorBundle, HostOpensAndClosesTheWindow)
{
    // Without a desktop window the view exists but is never attached; with one (on
    // the test script's virtual X server) the editor runs its timers and repaints
    // for a while before the host closes it and releases the plug-in. The sanitizer
    // build fails the run on a leak or a memory error.
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the window test needs an X display (scripts/test.sh runs it under Xvfb)";

    for (const bool window : { false, true })
    {
        SCOPED_TRACE (window ? "window" : "view only");
        juce::StringArray args { "editor", builtBundle().getFullPathName(), "--seconds", "0.5" };
        if (window)
            args.add ("--window");

        const auto run = runHost (args);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        auto v = run.values();
        EXPECT_EQ (v["editorOnDesktop"], window ? "yes" : "no");
        EXPECT_EQ (v["closed"], "yes");
        if (window)
        {
            EXPECT_EQ (v["editorWidth"], "2060");
            EXPECT_EQ (v["editorHeight"], "680");
        }
    }
}

// The measuring run: the plug-in plays held notes in real time on an audio thread
// while the window is open, and the host reports the message thread's CPU time per
// second over the measured time. How long anything took depends on the machine; the
// report must agree with itself, and the stretch ends at its deadline, never before.
// A note count outside 0..64, and a measurement over no time, are usage errors.
TEST (EditorBundle, HostMeasuresTheWindowWhilePlaying)
{
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the window test needs an X display (scripts/test.sh runs it under Xvfb)";

    const auto run = runHost ({ "editor", builtBundle().getFullPathName(), "--window", "--seconds", "0.5", "--notes", "4" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    auto v = run.values();
    EXPECT_EQ (v["notes"], "4");
    EXPECT_EQ (v["closed"], "yes");

    const auto measured = v["measuredSeconds"].getDoubleValue();
    const auto cpu = v["messageThreadCpuSeconds"].getDoubleValue();
    const auto cpuPerSecond = v["messageThreadCpuPerSecond"].getDoubleValue();
    EXPECT_GE (measured, 0.5) << run.output;
    EXPECT_TRUE (std::isfinite (measured)) << run.output;
    EXPECT_GT (cpu, 0.0) << "the open window costs something";
    EXPECT_TRUE (std::isfinite (cpuPerSecond)) << run.output;
    EXPECT_NEAR (cpuPerSecond, cpu / measured, 1.0e-9 * cpuPerSecond);

    // At least the first block, which starts the notes, is played.
    EXPECT_GE (v["audioBlocks"].getIntValue(), 1);
    const auto audioCpuPerSecond = v["audioThreadCpuPerSecond"].getDoubleValue();
    EXPECT_GT (audioCpuPerSecond, 0.0);
    EXPECT_TRUE (std::isfinite (audioCpuPerSecond)) << run.output;

    const std::vector<juce::StringArray> refused {
        { "--notes", "-1" }, { "--notes", "65" }, { "--notes", "many" }, { "--notes", "4", "--seconds", "0" },
    };
    for (const auto& options : refused)
    {
        juce::StringArray args { "editor", builtBundle().getFullPathName() };
        args.addArray (options);
        const auto result = runHost (args);
        EXPECT_EQ (result.exitCode, 2) << options.joinIntoString (" ") << ": " << result.output;
    }
}
} // namespace

#endif
