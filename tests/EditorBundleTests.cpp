// The plug-in's window as a VST3 host opens it, through JUCE's VST3 hosting.
#include <gtest/gtest.h>

#include <cstdlib>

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
// second over the measured time. A note count outside 0..64 is a usage error.
TEST (EditorBundle, HostMeasuresTheWindowWhilePlaying)
{
    ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "the window test needs an X display (scripts/test.sh runs it under Xvfb)";

    const auto run = runHost ({ "editor", builtBundle().getFullPathName(), "--window", "--seconds", "0.5", "--notes", "4" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    auto v = run.values();
    EXPECT_EQ (v["notes"], "4");
    EXPECT_NEAR (v["measuredSeconds"].getDoubleValue(), 0.5, 0.1);
    EXPECT_GT (v["messageThreadCpuSeconds"].getDoubleValue(), 0.0) << "the open window costs something";
    EXPECT_GT (v["messageThreadCpuPerSecond"].getDoubleValue(), 0.0);
    // A warm-up second and the measured half second of 512-sample blocks at 48 kHz.
    EXPECT_GE (v["audioBlocks"].getIntValue(), 100);
    EXPECT_EQ (v["closed"], "yes");

    for (const char* bad : { "-1", "65", "many" })
    {
        const auto refused = runHost ({ "editor", builtBundle().getFullPathName(), "--notes", bad });
        EXPECT_EQ (refused.exitCode, 2) << bad << ": " << refused.output;
    }
}
} // namespace

#endif
