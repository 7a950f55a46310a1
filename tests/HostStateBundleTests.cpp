// The host state through the built VST3 bundle: ombrel-host loads the module with
// JUCE's VST3 hosting and reads and writes the state through the plug-in's VST3
// component, the way a host saves and restores a project.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/HostRunner.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* d = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (d, d + block.getSize());
}

Bytes readFile (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return bytesOf (block);
}

Bytes stateOf (OmbrelAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return bytesOf (block);
}

std::string hexOf (const Bytes& b)
{
    return juce::String::toHexString (b.data(), (int) b.size()).toStdString();
}

class HostStateBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        directory = juce::File::createTempFile ("ombrel-state");
        ASSERT_TRUE (directory.createDirectory());
        ASSERT_TRUE (juce::File (OMBREL_HOST_PATH).existsAsFile()) << OMBREL_HOST_PATH;
        ASSERT_TRUE (juce::File (OMBREL_BUNDLE_PATH).isDirectory()) << OMBREL_BUNDLE_PATH;
    }

    void TearDown() override { directory.deleteRecursively(); }

    // Sets `record` through the host (when given) and returns the state read back.
    Bytes roundTrip (const Bytes* record, HostRun& run)
    {
        const auto out = directory.getChildFile ("out.bin");
        out.deleteFile();
        juce::StringArray args { "state", OMBREL_BUNDLE_PATH };

        if (record != nullptr)
        {
            const auto in = directory.getChildFile ("in.bin");
            // (replaceWithData would delete the file for an empty record)
            in.deleteFile();
            in.create();
            in.appendData (record->data(), record->size());
            args.addArray (juce::StringArray { "--set", in.getFullPathName() });
        }

        args.addArray (juce::StringArray { "--get", out.getFullPathName() });
        run = runHost (args);
        return readFile (out);
    }

    juce::File directory;
};

TEST_F (HostStateBundle, FreshInstanceGivesItsRecord)
{
    OmbrelAudioProcessor fresh;
    const auto expected = stateOf (fresh);
    ASSERT_EQ (expected.size(), 194u);

    HostRun run;
    const auto got = roundTrip (nullptr, run);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (hexOf (got), hexOf (expected));
    EXPECT_EQ (run.values()["bytes"], "194") << run.output;
}

TEST_F (HostStateBundle, RecordSetThroughTheHostComesBackIdentical)
{
    OmbrelAudioProcessor source;
    source.setCutoff (1234.5f);
    source.setFilterMode (2);
    source.setUnisonVoices (3);
    source.setUnisonSpread (17.25f);
    source.setMonoMode (true);
    source.setLfo2Rate (7.5f);
    source.setPulseWidth (0.6f);
    source.setPwmEnabled (true);
    source.setDelayEnabled (true);
    source.setDelayMix (0.3f);
    source.setReverbEnabled (true);
    source.setReverbSize (0.9f);
    OmbrelProcessorTestAccess::setCurrentPresetIndex (source, 999);
    const auto record = stateOf (source);

    HostRun run;
    const auto got = roundTrip (&record, run);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (hexOf (got), hexOf (record));
}

TEST_F (HostStateBundle, ShortAndGarbageRecordsLeaveAValidState)
{
    OmbrelAudioProcessor fresh;
    const auto freshRecord = stateOf (fresh);

    OmbrelAudioProcessor source;
    source.setGain (1.5f);
    source.setAttack (2.0f);
    source.setFilterBypass (true);
    source.setFilterMode (1);
    source.setLfoRate (12.0f);
    const auto full = stateOf (source);

    // 50 bytes: the fields up to filterBypass come from the record, the rest is the
    // fresh instance's.
    const Bytes shortRecord (full.begin(), full.begin() + 50);
    auto expectedShort = freshRecord;
    std::copy (full.begin(), full.begin() + 49, expectedShort.begin());

    juce::Random random (0x5eed);
    Bytes garbage (1000);
    for (auto& b : garbage)
        b = (std::uint8_t) random.nextInt (256);

    // Bytes that end like the framework's own trailer but are not one.
    Bytes fakeTrailer (full.begin(), full.end());
    for (char c : std::string ("JUCEPrivateData"))
        fakeTrailer.push_back ((std::uint8_t) c);

    struct Case
    {
        const char* name;
        Bytes record;
    };
    const std::vector<Case> cases {
        { "50 bytes", shortRecord },
        { "1000 random bytes", garbage },
        { "one byte", Bytes { 0xFF } },
        { "empty", Bytes {} },
        { "fake trailer", fakeTrailer },
    };

    for (const auto& c : cases)
    {
        HostRun run;
        const auto got = roundTrip (&c.record, run);
        ASSERT_EQ (run.exitCode, 0) << c.name << ": " << run.output;
        ASSERT_EQ (got.size(), 194u) << c.name;

        // Whatever came in, the state read back restores into a new instance and is
        // written out again unchanged: it is a valid record.
        OmbrelAudioProcessor check;
        check.setStateInformation (got.data(), (int) got.size());
        EXPECT_EQ (hexOf (stateOf (check)), hexOf (got)) << c.name;

        if (std::string (c.name) == "50 bytes")
        {
            EXPECT_EQ (hexOf (got), hexOf (expectedShort));
        }
        if (std::string (c.name) == "empty" || std::string (c.name) == "one byte")
        {
            EXPECT_EQ (hexOf (got), hexOf (freshRecord)) << c.name;
        }
    }
}

} // namespace
