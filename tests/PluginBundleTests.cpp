// What a VST3 host sees of the built bundle, loaded through JUCE's VST3 hosting.
#include <gtest/gtest.h>

#include "tests/HostRunner.h"

#ifdef OMBREL_HOST_PATH

namespace
{
TEST (PluginBundle, HostSeesTheInstrumentAsSpecified)
{
    // runHost runs the external host tool with a command word and the bundle path. A nonzero exit
    // stops this test at once and prints what the tool wrote, so a load failure is reported
    // instead of a cascade of missing keys.
    const auto run = runHost ({ "info", builtBundle().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    auto v = run.values();

    // Each pair is a key the host tool reports and the exact text it must report. The layout rows
    // show the single output bus taking mono or stereo but no surround set.
    const std::pair<const char*, const char*> expected[] {
        { "name", "Ombrel" },
        { "vendor", "Tessaly" },
        { "version", "1.0.1" },
        { "category", "Instrument" },
        { "isInstrument", "yes" },
        { "numInputBuses", "0" },
        { "numInputChannels", "0" },
        { "numOutputBuses", "1" },
        { "outputBus0.name", "Output" },
        { "outputBus0.channels", "2" },
        { "layout.mono", "accepted" },
        { "layout.stereo", "accepted" },
        { "layout.5.1", "refused" },
        { "layout.7.1", "refused" },
        { "acceptsMidi", "yes" },
        { "producesMidi", "no" },
        { "hasEditor", "yes" },
    };

    // The key is streamed with each failure, so a mismatch names the field it concerns.
    for (const auto& [key, value] : expected)
        EXPECT_EQ (v[key], value) << key;

    // The sound settings are not host parameters: only the bypass switch and the
    // MIDI-controller parameters are there. The switch keeps the VST3 number
    // 0x62797073 it had when JUCE's VST3 client supplied it, so hosts' projects and
    // automation still find it.
    EXPECT_EQ (v["numOtherParameters"], "1");
    EXPECT_EQ (v["bypassParameter"], "Bypass");
    // The total is compared as text: the bypass switch plus however many MIDI-controller
    // parameters the host reports. The test therefore holds for any controller count.
    EXPECT_EQ (v["numParameters"], juce::String (1 + v["numMidiControllerParameters"].getIntValue()));
    // 1652125811 is the decimal form of the VST3 number 0x62797073 named above. A default of 0,
    // the text Off and two steps describe an on/off switch that starts off.
    const std::pair<const char*, const char*> bypass[] {
        { "parameter.0.name", "Bypass" }, { "parameter.0.id", "1652125811" }, { "parameter.0.default", "0" },
        { "parameter.0.text", "Off" },    { "parameter.0.steps", "2" },       { "parameter.0.automatable", "yes" },
        { "parameter.0.bypass", "yes" },
    };
    for (const auto& [key, value] : bypass)
        EXPECT_EQ (v[key], value) << key;
}

TEST (PluginBundle, ModuleExportsTheLinuxEntryPoints)
{
    const auto run = runHost ({ "exports", builtBundle().getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    auto v = run.values();
    // The module path is relative to the bundle root, under the x86_64 Linux folder of the VST3
    // bundle layout.
    EXPECT_EQ (v["module"], "Contents/x86_64-linux/Ombrel.so");
    for (auto* symbol : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        EXPECT_EQ (v[symbol], "present") << symbol;
}

TEST (PluginBundle, RendersAMonoOutput)
{
    // Renders half a second at 44.1 kHz in 256-sample blocks on one output channel. This checks
    // that the mono layout accepted above really renders and that no NaN or infinite sample comes
    // out.
    const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--channels", "1", "--rate", "44100",
                                "--block", "256", "--seconds", "0.5", "--event", "0 on 60 100" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    auto v = run.values();
    EXPECT_EQ (v["channels"], "1");
    EXPECT_EQ (v["nonFinite"], "0");
}

TEST (PluginBundle, MissingOrBrokenBundleFailsCleanly)
{
    // createTempFile only yields an unused path. It is made a directory so both failing cases live
    // under one folder that is removed at the end.
    const auto dir = juce::File::createTempFile ("bundle");
    ASSERT_TRUE (dir.createDirectory());
    const auto notABundle = dir.getChildFile ("Broken.vst3");
    notABundle.getChildFile ("Contents/x86_64-linux").createDirectory();
    // The module has the right name in the right folder but is plain text, so the bundle layout is
    // found and only the load of the shared object fails.
    notABundle.getChildFile ("Contents/x86_64-linux/Broken.so").replaceWithText ("not a shared object");

    // Both a path that does not exist and a module that cannot load must end with exit code 1, a
    // reported failure rather than a success or a signal.
    for (const auto& path : { dir.getChildFile ("Missing.vst3"), notABundle })
    {
        const auto run = runHost ({ "info", path.getFullPathName() });
        EXPECT_EQ (run.exitCode, 1) << path.getFullPathName() << "\n" << run.output;
    }
    // Cleanup still runs when a case fails, because EXPECT_EQ does not end the test.
    dir.deleteRecursively();
}
} // namespace

#endif
