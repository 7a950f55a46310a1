// The audio thread of the built bundle as a host runs it: ombrel-host loads the module
// with JUCE's VST3 hosting, renders on a thread of its own and counts the heap calls
// made on that thread inside the plug-in's process calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/HostRunner.h"

#ifdef OMBREL_HOST_PATH

namespace
{
constexpr int bypassParameter = 0; // the wrapper's bypass, the first host parameter

class BundleAudioThread : public ::testing::Test
{
protected:
    void SetUp() override
    {
        directory = juce::File::createTempFile ("ombrel-audio-thread");
        ASSERT_TRUE (directory.createDirectory());
    }

    void TearDown() override { directory.deleteRecursively(); }

    // The host state record of a factory preset, as the processor writes it.
    juce::File stateOfFactoryPreset (int index)
    {
        OmbrelAudioProcessor processor;
        processor.loadFactoryPreset (index);
        juce::MemoryBlock record;
        processor.getStateInformation (record);
        const auto file = directory.getChildFile ("preset-" + juce::String (index) + ".state");
        file.replaceWithData (record.getData(), record.getSize());
        return file;
    }

    juce::File eventFile (const juce::String& text)
    {
        const auto file = directory.getChildFile ("events-" + juce::String (++files) + ".txt");
        file.replaceWithText (text);
        return file;
    }

    juce::File directory;
    int files = 0;
};

// Chords past the 16 voices, note offs, pitch-wheel sweeps, the sustain pedal and the
// two reset controllers, and the host bypass switched on and off with notes played
// and released while it is on.
juce::String busySession()
{
    juce::String text;
    for (int round = 0; round < 4; ++round)
    {
        const int t = round * 400; // milliseconds
        for (int k = 0; k < 20; ++k)
            text << (t + k) << "ms on " << (36 + 3 * k) << " " << (40 + 4 * k) << "\n";
        text << (t + 60) << "ms bend " << (round * 4000) << "\n";
        text << (t + 80) << "ms cc 64 127\n";
        for (int k = 0; k < 10; ++k)
            text << (t + 100 + k) << "ms off " << (36 + 6 * k) << "\n";
        text << (t + 150) << "ms param " << bypassParameter << " 1\n";
        text << (t + 160) << "ms on 60 100\n";
        text << (t + 200) << "ms off 60\n";
        text << (t + 230) << "ms param " << bypassParameter << " 0\n";
        text << (t + 250) << "ms cc " << (round % 2 == 0 ? 123 : 120) << " 0\n";
        text << (t + 300) << "ms on 64 90\n";
        text << (t + 350) << "ms off 64\n";
    }
    return text;
}

// Nothing on the audio thread touches the heap, from the first note on, for sounds of
// every kind: the plain start-up sound, a mono bass with glide, and sounds with noise,
// LFOs, unison and effects, in blocks of changing size.
TEST_F (BundleAudioThread, RenderingMakesNoHeapCalls)
{
    const auto events = eventFile (busySession());
    OmbrelAudioProcessor reference;
    const auto& bank = reference.getFactoryPresets();

    std::vector<int> presets { 0 };
    for (const char* category : { "Bass", "Pad", "FX / Atmosphere", "Experimental" })
    {
        const auto it = std::find_if (bank.begin(), bank.end(), [&] (const Preset& p) { return p.category == category; });
        ASSERT_NE (it, bank.end()) << category;
        presets.push_back ((int) (it - bank.begin()));
    }

    for (const int preset : presets)
    {
        SCOPED_TRACE ("factory preset " + std::to_string (preset));
        const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--seconds", "1.8",
                                    "--block", "512,1,7,2048,300", "--events", events.getFullPathName(),
                                    "--state", stateOfFactoryPreset (preset).getFullPathName(),
                                    "--count-allocations" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        auto v = run.values();
        EXPECT_EQ (v["nonFinite"], "0");
        EXPECT_GT (v["peak"].getDoubleValue(), 0.001) << "the session is heard";
        EXPECT_EQ (v["audioThreadHeapCalls"], "0");
    }
}

// A note released while the host bypasses the plug-in never receives its note off:
// the output is silent from the bypass on, and stays silent after it ends, while a
// note pressed after the bypass plays normally.
TEST_F (BundleAudioThread, NoteReleasedDuringBypassDoesNotHang)
{
    constexpr int rate = 48000;
    constexpr int block = 256;

    struct Case
    {
        const char* name;
        juce::String events;
        int silentFrom;      // last sample that may sound, at most
        int soundsAfter;     // a sample after which sound must still come, or -1
    };

    const Case cases[] {
        { "held through the bypass",
          "0 on 60 100\n0 on 67 100\n0.3s param 0 1\n0.5s off 60\n0.5s off 67\n0.7s param 0 0\n",
          (int) (0.3 * rate) + block, -1 },
        { "note pressed after it",
          "0 on 60 100\n0.3s param 0 1\n0.5s off 60\n0.7s param 0 0\n1.0s on 72 100\n1.2s off 72\n",
          -1, rate },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto run = runHost ({ "render", builtBundle().getFullPathName(), "--rate", juce::String (rate),
                                    "--block", juce::String (block), "--seconds", "2",
                                    "--events", eventFile (c.events).getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        auto v = run.values();
        const int last = v["lastNonSilent"].getIntValue();

        if (c.silentFrom >= 0)
        {
            EXPECT_GT (last, 0) << "the note sounds before the bypass";
            EXPECT_LE (last, c.silentFrom);
        }

        if (c.soundsAfter >= 0)
        {
            EXPECT_GT (last, c.soundsAfter);
        }
    }
}
} // namespace

#endif
